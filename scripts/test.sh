#!/usr/bin/env bash
# Installs what is missing, builds and runs every test suite.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" "$@"
ctest --test-dir "${RUVI_BUILD_DIR:-$root/build}" --output-on-failure -j "$(nproc)"
