#!/usr/bin/env bash
# Builds the circuit reader's fuzz target with clang (build-fuzz) and runs it on a copy of
# the committed corpus (fuzz/corpus), so that what it discovers does not touch the tree.
#
#   scripts/fuzz.sh --bounded        60 seconds, as ./test.sh runs it
#   scripts/fuzz.sh --minutes N      N minutes
#   scripts/fuzz.sh --seconds N      N seconds
#
# A finding stops the run with a non-zero status; its input is kept in build-fuzz/findings/
# (add it to fuzz/corpus/ as a regression case once it is fixed). FUZZ_BUILD_JOBS sets the
# build's parallelism (2 by default).
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_TO_RUN=60
while [ $# -gt 0 ]; do
  case "$1" in
    --bounded) SECONDS_TO_RUN=60 ;;
    --minutes) SECONDS_TO_RUN=$(( $2 * 60 )); shift ;;
    --seconds) SECONDS_TO_RUN=$2; shift ;;
    *) echo "usage: $0 [--bounded | --minutes N | --seconds N]" >&2; exit 2 ;;
  esac
  shift
done

BUILD=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKESTRUNE_FUZZ=ON -DKESTRUNE_WITH_QT=OFF -DKESTRUNE_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "${FUZZ_BUILD_JOBS:-2}" --target fuzz_circuit_reader

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cp -r fuzz/corpus "$WORK/corpus"
mkdir -p "$BUILD/findings"

echo "Fuzzing the circuit reader for ${SECONDS_TO_RUN} s"
ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$BUILD/fuzz/fuzz_circuit_reader" "$WORK/corpus" \
  -dict=fuzz/circuit.dict -max_total_time="$SECONDS_TO_RUN" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$BUILD/findings/" -print_final_stats=1
echo "Fuzzing: no findings in ${SECONDS_TO_RUN} s"
