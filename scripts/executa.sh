#!/usr/bin/env bash
# Installs what the program needs, builds, creates the demo installation when there is none and starts the program.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
"$raiz/scripts/instala-dependencias.sh" programa
"$raiz/scripts/compila.sh"
dir=${XEVA_BUILD:-$raiz/build}
inst=${XEVA_INSTALACAO:-$raiz/instalacao-demo}
if [ ! -f "$inst/Empresa.db" ]; then
  "$dir/demo/xeva_demo" "$inst"
fi
exec "$dir/xeva" --instalacao "$inst" "$@"
