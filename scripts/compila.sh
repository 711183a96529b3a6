#!/usr/bin/env bash
# Configures (once) and builds into build/.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
dir=${XEVA_BUILD:-$raiz/build}
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$raiz" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
fi
cmake --build "$dir" -j "${XEVA_JOBS:-$(nproc)}"
