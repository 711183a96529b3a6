#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
"$raiz/scripts/instala-dependencias.sh"
"$raiz/scripts/compila.sh"
dir=${XEVA_BUILD:-$raiz/build}
cd "$dir"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 300
