#!/usr/bin/env bash
# Installs the Debian 12 packages vorlen needs to build, run and test. Needs root or sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-private-dev qt6-base-dev-tools libqt6test6 libgl-dev
  libsdl2-dev libx11-dev
  libgtest-dev libbenchmark-dev
  espeak-ng fonts-liberation
  xvfb xdotool x11-xkb-utils x11-xserver-utils x11-utils imagemagick python3
  openbox sway wtype grim qt6-wayland # end-to-end runs with a window manager and on Wayland
  clang libclang-rt-14-dev llvm # fuzzing: libFuzzer, the sanitizers' runtimes, llvm-symbolizer
  clang-tidy # the naming convention of src/ (scripts/lint-names.sh)
  dpkg-dev file lintian desktop-file-utils # the Debian package: CPack's dependencies, its checks
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
