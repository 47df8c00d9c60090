#!/usr/bin/env bash
# Installs the Debian packages that building and testing Tinweave need, when missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libncurses-dev libsdl2-dev zlib1g-dev libpng-dev libcairo2-dev
  libcli11-dev libcups2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libvterm-dev tmux dialog
  libx11-dev console-data xvfb xauth xdotool
  cups-daemon cups-client
  scdoc dpkg-dev lintian
  clang libclang-rt-dev clang-format clang-tidy
  # The virtual printer: outline faces through fontconfig; Ghostscript's dot-matrix drivers
  # and poppler's pdftotext and pdfinfo as the independent clients of its tests.
  libfontconfig-dev fonts-urw-base35 ghostscript poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
