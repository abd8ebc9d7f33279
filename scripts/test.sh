#!/usr/bin/env bash
# Installs what is missing, builds and runs every test suite.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" "$@"
# RUVI_TEST_EXCLUDE: a pattern of tests to leave out (a slow build runs the long ones elsewhere).
ctest --test-dir "${RUVI_BUILD_DIR:-$root/build}" --output-on-failure -j "$(nproc)" ${RUVI_TEST_EXCLUDE:+-E "$RUVI_TEST_EXCLUDE"}
