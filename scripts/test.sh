#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test once: the tests of
# the shipped programs (the playtest tool's scripts, the game in real
# windows) in the release tree; the GoogleTest programs (label "unit"), which
# are most of the compiling, only in an AddressSanitizer +
# UndefinedBehaviorSanitizer tree. The tests labelled "slow" (more seeds of
# the standard set's rounds) run only when asked (ctest -L slow). Each stage
# prints how long it took.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

started=$SECONDS
stage_start=$SECONDS
timings=()
stage_done() {
  local took=$((SECONDS - stage_start))
  timings+=("$(printf '%-28s %4d s' "$1" "$took")")
  echo "== $1: ${took} s"
  stage_start=$SECONDS
}

# Runs one tree's tests; the GoogleTest results of the run are counted after.
run_tests() {
  local dir="$1"; shift
  rm -rf "$dir/Testing/gtest"
  local status=0
  ctest --test-dir "$dir" --parallel "$jobs" --test-output-size-failed 4000000 "$@" || status=$?
  python3 scripts/count_tests.py "$dir" --totals "$totals"
  return $status
}

bash scripts/setup.sh
stage_done "set-up"

# A source out of .clang-format's layout fails the run before anything builds.
bash scripts/check_format.sh
stage_done "format check"

# .clang-tidy's checks on every engine source a change touches: a branch's
# commits since it left main; on main (a fresh clone too) every commit since
# the one .ci/tidy-base names, however many came in one push; uncommitted
# edits. They run on all cores; the compile commands come from the release
# tree, configured here before it builds.
source scripts/release-options.sh
cmake -S . -B build/release -G Ninja "${RELEASE_OPTIONS[@]}" -DPELLORIN_UNIT_TESTS=OFF >/dev/null
python3 scripts/check_tidy.py --build build/release
stage_done "tidy"

jobs="$(nproc)"
totals="$(mktemp)"
trap 'rm -f "$totals"' EXIT
export CTEST_OUTPUT_ON_FAILURE=1

# Both trees batch the engine's and the tests' sources. The release tree's
# options are play.sh's too (scripts/release-options.sh): what the game run
# built is not built again.
source scripts/release-options.sh
bash scripts/build.sh build/release "${RELEASE_OPTIONS[@]}"
stage_done "release build"
run_tests build/release --timeout 300 -LE slow
stage_done "release tests"

# The sanitizer tree copies the release tree's data folder instead of making
# its own (the generator plays every round for its thumbnail).
bash scripts/build.sh build/sanitize -DCMAKE_BUILD_TYPE=Debug -DPELLORIN_SANITIZE=ON -DPELLORIN_BENCH=OFF \
  -DPELLORIN_UNITY=ON -DPELLORIN_TEST_UNITY=ON -DPELLORIN_UNIT_TESTS=ON \
  "-DPELLORIN_GAME_DATA_FROM=$root/build/release/host/Data" -- unit_tests
stage_done "sanitizer build"
ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_tests build/sanitize --timeout 600 -L unit -LE slow
stage_done "sanitizer tests"

# The audio output mixes on SDL's callback thread: the sound and platform
# tests again under ThreadSanitizer.
bash scripts/build.sh build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLORIN_TSAN=ON -DPELLORIN_BENCH=OFF \
  -DPELLORIN_UNITY=ON -DPELLORIN_TEST_UNITY=ON -DPELLORIN_UNIT_TESTS=ON \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1" \
  "-DPELLORIN_GAME_DATA_FROM=$root/build/release/host/Data" -- test_sound test_platform
stage_done "thread sanitizer build"
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  run_tests build/tsan --timeout 600 -R '^test_(sound|platform)\.'
stage_done "thread sanitizer tests"

printf '%s\n' "${timings[@]}"
echo "total $((SECONDS - started)) s"
awk '{ ran += $1; failed += $2; skipped += $3 }
     END { printf "googletest: %d passed, %d failed, %d skipped\n", ran - failed - skipped, failed, skipped }' "$totals"
