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
  libsdl2-dev libimgui-dev libstb-dev libgl-dev libgl1-mesa-dri xvfb xauth xdotool
  # The installed game's manual page (from --help) and icon (PNGs from the SVG drawing).
  help2man librsvg2-bin)
scripts/install_packages.sh "${packages[@]}"

preset="$1"
shift
# A compiler cache, where one is installed, makes rebuilding a tree cheap.
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake --preset "$preset" "${launcher[@]}" "$@"
cmake --build --preset "$preset" -j "$(nproc)"
