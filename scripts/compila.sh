#!/usr/bin/env bash
# Configures (once) and builds into build/.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
dir=${XEVA_BUILD:-$raiz/build}
# Paths relative to the clone, so a fresh clone (or another worktree) hits the same cache;
# the precompiled headers need the sloppiness to be cacheable at all.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$raiz}
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
# Every compilation hashes the precompiled header it includes (hundreds of megabytes): hashed
# once per file while it does not change, not once per compilation.
export CCACHE_INODECACHE=${CCACHE_INODECACHE:-true}
# XEVA_TIPO: the build type of a new build folder (the test run asks for CI).
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$raiz" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${XEVA_TIPO:-RelWithDebInfo}" "$@"
fi
cmake --build "$dir" -j "${XEVA_JOBS:-$(nproc)}"
