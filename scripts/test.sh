#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the plain build, the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the profile-file fuzzer for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
fuzz_seconds=${LARKO_FUZZ_SECONDS:-60}

scripts/install-deps.sh --test

echo "== build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLARKO_SANITIZE=ON -DLARKO_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE e2e

echo "== fuzz the profile-file reader and writer for ${fuzz_seconds} s"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLARKO_FUZZ=ON \
  -DLARKO_BENCH=OFF -DLARKO_SDL=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target profile_fuzzer
corpus=$(mktemp -d)
cp fuzz/corpus/profile/* "$corpus"/
build-fuzz/fuzz/profile_fuzzer -max_total_time="$fuzz_seconds" -timeout=10 "$corpus"
rm -rf "$corpus"
echo "== all tests passed"
