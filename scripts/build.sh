#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given as $RUVI_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${RUVI_BUILD_DIR:-$root/build}"
launcher=()
# A compiler cache, when the machine has one, makes rebuilds in fresh trees quick.
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${RUVI_BUILD_TYPE:-RelWithDebInfo}" "${launcher[@]}" "$@" >/dev/null
# RUVI_JOBS caps the parallel jobs on a shared machine; the build tool's default otherwise.
cmake --build "$dir" --parallel ${RUVI_JOBS:-}
