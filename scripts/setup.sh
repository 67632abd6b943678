#!/usr/bin/env bash
# Installs the Debian packages Strikeline builds with (when any is missing),
# then configures and builds one build tree from a preset of CMakePresets.json
# (dev: build/, sanitize: build-sanitize/, fuzz: build-fuzz/).
#   scripts/setup.sh PRESET [extra CMake arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake g++ make pkg-config libsqlite3-dev nlohmann-json3-dev libcli11-dev libbullet-dev
  libgtest-dev libgmock-dev libbenchmark-dev librecast-dev clang clang-format
  # The desktop front end, the X server without a screen that its tests and CI draw on, and
  # xdotool, the hand that moves its pointer and presses its keys in the window tests.
  libsdl2-dev libimgui-dev libstb-dev libgl-dev libgl1-mesa-dri xvfb xauth xdotool)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

preset="$1"
shift
# A compiler cache, where one is installed, makes rebuilding a tree cheap.
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake --preset "$preset" "${launcher[@]}" "$@"
cmake --build --preset "$preset" -j "$(nproc)"
