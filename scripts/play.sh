#!/usr/bin/env bash
# Installs what is missing, builds and starts the game. Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
exec "${RUVI_BUILD_DIR:-$root/build}/ruvi" "$@"
