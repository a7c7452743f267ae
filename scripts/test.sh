#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the plain build, the README's own commands in its
# order on a fresh copy of the tree, the same tests under AddressSanitizer and UndefinedBehaviorSanitizer, the
# profile-file fuzzer for a bounded time, and the cross build for Windows (larko.scr) with its tests under Wine.
#   LARKO_JOBS           parallel jobs for every build and test run (default: the number of cores)
#   LARKO_FUZZ_SECONDS   how long the fuzzer runs (default 60)
#   LARKO_E2E_DISPLAY    the first X display number for the end-to-end runs, each taking the first free one
#                        from there up (default: free ones from a random start)
# One line per stage; each stage's full output goes to a log in its build directory, and what failed is shown
# from it. Stops at the first stage that fails.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${LARKO_JOBS:-$(nproc)}
fuzz_seconds=${LARKO_FUZZ_SECONDS:-60}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "test.sh: LARKO_JOBS must be a positive whole number, not \"$jobs\"" >&2
  exit 2
fi
if ! [[ $fuzz_seconds =~ ^[0-9]+$ ]]; then
  echo "test.sh: LARKO_FUZZ_SECONDS must be a whole number of seconds, not \"$fuzz_seconds\"" >&2
  exit 2
fi

scripts/install-deps.sh --test

started=$SECONDS
summary=()

duration() { printf '%dm%02ds' $(($1 / 60)) $(($1 % 60)); }

# stage_done NAME RESULT: prints the stage's line, with the time since stage_started, and keeps it for the
# summary.
stage_done() {
  local line
  line=$(printf '%-12s %-64s %s' "$1" "$2" "$(duration $((SECONDS - stage_started)))")
  echo "$line"
  summary+=("$line")
}

finish() {
  local status=$1
  echo
  echo "== summary ($jobs jobs, $(duration $((SECONDS - started))) in all)"
  printf '%s\n' "${summary[@]}"
  if ((status == 0)); then echo "== all tests passed"; else echo "== FAILED (logs under build*/)"; fi
  exit "$status"
}

# build NAME DIR CMAKE-ARGS...: configures and builds DIR; on failure shows what the compiler said.
build() {
  local name=$1 dir=$2
  shift 2
  local log=$dir/test-build.log
  stage_started=$SECONDS
  mkdir -p "$dir"
  if { cmake -S . -B "$dir" -G Ninja "$@" && cmake --build "$dir" -j"$jobs" ${build_target:+--target "$build_target"}; } \
      >"$log" 2>&1; then
    stage_done "$name" "built"
    return 0
  fi
  stage_done "$name" "FAILED (log: $log)"
  echo "-- $log, from the first failure:"
  if grep -q '^FAILED: ' "$log"; then
    sed -n '/^FAILED: /,$p' "$log" | head -n 150
  else
    tail -n 60 "$log"
  fi
  finish 1
}

# run_tests NAME DIR CTEST-ARGS...: runs ctest in DIR; on failure shows the failed tests with their output.
run_tests() {
  local name=$1 dir=$2
  shift 2
  local log=$dir/test-ctest.log status=0
  stage_started=$SECONDS
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" "$@" >"$log" 2>&1 || status=$?
  local counts passed failed total skipped
  counts=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n1 || true)
  failed=$(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"$counts")
  total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$counts")
  skipped=$(grep -cE '^[[:space:]]*[0-9]+ - .*\(Skipped\)$' "$log" || true)
  if [[ -z $counts ]]; then
    stage_done "$name" "FAILED: no tests ran (log: $log)"
    tail -n 40 "$log"
    finish 1
  fi
  passed=$((total - failed - skipped))
  if ((status == 0)); then
    stage_done "$name" "$passed passed, $skipped skipped"
    return 0
  fi
  stage_done "$name" "$passed passed, $failed FAILED, $skipped skipped (log: $log)"
  # Each failed test's status line and the output that --output-on-failure put after it.
  awk '/^ +Start +[0-9]+: / { next }
       /^ *[0-9]+\/[0-9]+ Test +#/ { show = $0 !~ / Passed +[0-9.]+ sec$/ && $0 !~ /\*\*\*Skipped/ }
       /^[0-9]+% tests passed/ { show = 0 }
       show' "$log" | sed -E 's/ \.{4,}/ .../' | head -n 400
  sed -n '/^The following tests FAILED:/,$p' "$log"
  finish 1
}

build "build" build -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_tests "tests" build

# The README's own commands in its order, on a copy of this tree as a fresh clone has it: scripts/run.sh /s
# (headless), the installation into a prefix, the Debian package, the installation's removal. Its tree is
# removed when all went well.
stage_started=$SECONDS
mkdir -p build-readme
readme_log=build-readme/test-readme.log
if LARKO_JOBS=$jobs tests/dist/check_readme_order.sh . build-readme/work >"$readme_log" 2>&1; then
  rm -rf build-readme/work
  stage_done "readme" "run.sh /s, cmake --install, cpack -G DEB, removal: as the README says"
else
  stage_done "readme" "FAILED (log: $readme_log)"
  grep -v '^\[' "$readme_log" | tail -n 60
  finish 1
fi

build "build-asan" build-asan -DCMAKE_BUILD_TYPE=Debug -DLARKO_SANITIZE=ON -DLARKO_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_tests "tests-asan" build-asan -LE e2e

CC=clang CXX=clang++ build_target=profile_fuzzer \
  build "build-fuzz" build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLARKO_FUZZ=ON -DLARKO_BENCH=OFF -DLARKO_X11=OFF
stage_started=$SECONDS
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp fuzz/corpus/profile/* "$corpus"/
fuzz_log=build-fuzz/test-fuzz.log
if build-fuzz/fuzz/profile_fuzzer -max_total_time="$fuzz_seconds" -timeout=10 "$corpus" >"$fuzz_log" 2>&1; then
  runs=$(grep -oE '^Done [0-9]+ runs' "$fuzz_log" | grep -oE '[0-9]+' || echo "?")
  stage_done "fuzz" "$runs inputs in ${fuzz_seconds} s, no fault"
else
  stage_done "fuzz" "FAILED (log: $fuzz_log)"
  tail -n 60 "$fuzz_log"
  finish 1
fi

# Cross-built for Windows with mingw-w64, and tested under Wine: the platform's tests, larko.scr on a virtual
# display, and the README's pictures, which must come out as the Linux build draws them.
build "build-wine" build-wine -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release
run_tests "tests-wine" build-wine
finish 0
