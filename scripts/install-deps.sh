#!/usr/bin/env bash
# Installs what building, running and testing Tavrel needs on Debian 12.
# Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config lld
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev libqt6svg6
  libgtest-dev libgmock-dev googletest
  clang-14 libclang-rt-14-dev clang-format clang-tidy shellcheck
  xvfb xdotool x11-utils imagemagick xterm libxtst-dev openbox
  dosbox
  libsystemd-dev dbus-daemon dbus-bin
  librsvg2-bin desktop-file-utils appstream dpkg-dev lintian man-db
  adwaita-icon-theme
  weston libweston-10-dev qt6-wayland adwaita-qt6
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
