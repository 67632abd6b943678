#!/usr/bin/env bash
# Sets up and runs the whole test suite twice: a normal build, then one with
# AddressSanitizer and UndefinedBehaviorSanitizer. Between the two it checks
# the Debian package made from the normal build (scripts/package_check.sh). Then fuzzes the content
# loader, the profile listing and the scenario parser for a bounded time each
# (FUZZ_SECONDS, default 60) in a clang build of their own; a finding fails the run and leaves the
# input that caused it in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"

# The test builds treat every compiler warning as an error.
scripts/setup.sh dev -DSTRIKELINE_TESTS=ON -DSTRIKELINE_BENCH=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
# Layout is settled by .clang-format (installed by the set-up above): a source
# that differs from it fails the run (clang-format -i FILE puts it right).
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
ctest --preset dev -j "$jobs"
# The Debian package, from the dev tree just built: lintian, then level 1
# played by the program and content unpacked from it.
scripts/package_check.sh

scripts/setup.sh sanitize -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
ctest --preset sanitize -j "$jobs"

# Line tables only (in the preset): stack traces keep file and line, and the build takes less time.
scripts/setup.sh fuzz -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
seconds="${FUZZ_SECONDS:-60}"
corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
mkdir -p "$corpus/content" "$corpus/prefs" "$corpus/prefs-seed" "$corpus/scenario" build-fuzz/findings
# The profile seeds are real profiles: a first run's, written by the game itself.
build/app/strikeline --headless --seconds 1 --seed 1 --content content \
  --profile "$corpus/prefs-seed/profile.db" >/dev/null 2>&1
fuzz_options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
  -artifact_prefix=build-fuzz/findings/)
# The fuzzers run side by side (each is one process), so fuzzing adds about a minute.
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Their scratch folders go under the corpus folder, removed on exit.
export TMPDIR="$corpus"
build-fuzz/fuzz/content_loader_fuzz "${fuzz_options[@]}" -dict=fuzz/content.dict "$corpus/content" \
  content/scenes content/templates content/data tests/data/bad >build-fuzz/findings/content_loader.log 2>&1 &
content_pid=$!
build-fuzz/fuzz/prefs_listing_fuzz "${fuzz_options[@]}" "$corpus/prefs" "$corpus/prefs-seed" \
  >build-fuzz/findings/prefs_listing.log 2>&1 &
prefs_pid=$!
# The scenario seeds are the suite's own scripts (read with their subfolders:
# the runner's failures and the scripts played after a restart).
build-fuzz/fuzz/scenario_parser_fuzz "${fuzz_options[@]}" "$corpus/scenario" tests/scenarios \
  >build-fuzz/findings/scenario_parser.log 2>&1 &
scenario_pid=$!
# Waits for one fuzzer: its figures when it found nothing, else its report.
finish() {
  if wait "$2"; then
    grep -E "^(Done|stat::)" "build-fuzz/findings/$1.log" | sed "s/^/$1: /"
    return 0
  fi
  echo "$1: the fuzzer found a problem:"
  tail -60 "build-fuzz/findings/$1.log"
  return 1
}
status=0
finish content_loader "$content_pid" || status=1
finish prefs_listing "$prefs_pid" || status=1
finish scenario_parser "$scenario_pid" || status=1
exit "$status"
