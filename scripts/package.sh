#!/usr/bin/env bash
# Builds the Debian package from the dev build tree (build/): the program, its
# content, the menu entry, the icon and the manual page, with the dependencies
# taken from the shared libraries the program links. Prints the package's path
# as its last line: build/strikeline_VERSION_amd64.deb.
#   scripts/package.sh [extra CMake arguments for the dev tree...]
set -euo pipefail
cd "$(dirname "$0")/.."
# dpkg-shlibdeps (in dpkg-dev) turns the linked libraries into dependencies.
scripts/install_packages.sh dpkg-dev >&2
scripts/setup.sh dev "$@" >&2
rm -f build/strikeline_*.deb
(cd build && cpack -G DEB >&2)
ls build/strikeline_*.deb
