#!/usr/bin/env bash
# Builds Kestrune and runs every test: the normal build, then the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
bash scripts/check_format.sh
JOBS=$(nproc)
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRUNE_WERROR=ON
cmake --build build -j "$JOBS"
ctest --test-dir build --output-on-failure -j "$JOBS"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKESTRUNE_SANITIZE=ON -DKESTRUNE_BENCH=OFF -DKESTRUNE_WERROR=ON
cmake --build build-asan -j "$JOBS"
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$JOBS"

if [ -x scripts/fuzz.sh ]; then
  bash scripts/fuzz.sh --bounded
fi
echo "All tests passed."
