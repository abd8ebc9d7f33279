#!/usr/bin/env bash
# Installs the Debian packages the game needs; silent when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config python3 lld
  zlib1g-dev nlohmann-json3-dev libfmt-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libfontconfig-dev fonts-noto-cjk
  libgtest-dev libgmock-dev libbenchmark-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev
)
# The window check (scripts/window-check.sh): a virtual X server, synthetic input, window read-back.
window_check_packages=(xvfb xauth xdotool imagemagick)
packages+=("${window_check_packages[@]}")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
