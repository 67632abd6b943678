#!/usr/bin/env bash
# Sets up, builds and starts the game. Arguments go to the game, e.g.
#   scripts/play.sh --headless --seconds 10
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh dev -DSTRIKELINE_TESTS=OFF -DSTRIKELINE_BENCH=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF >&2
exec build/app/strikeline "$@"
