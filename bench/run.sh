#!/usr/bin/env bash
# Builds the benchmarks in release mode (build-bench) and runs them all, printing one line
# per figure: its name, the value measured and the target.
#
#   bench/run.sh            build, run, print the figures
#   bench/run.sh --raw      also show Google Benchmark's own tables
#
# BENCH_BUILD_JOBS sets the build's parallelism (2 by default). Each benchmark runs
# BENCH_REPETITIONS times (5 by default), the runs of a program interleaved at random, and
# the median is the figure: on a shared machine one run can land on a busy moment.
set -euo pipefail
cd "$(dirname "$0")/.."
RAW=0
[ "${1:-}" = "--raw" ] && RAW=1

BUILD=build-bench
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRUNE_BENCH=ON >/dev/null
cmake --build "$BUILD" -j "${BENCH_BUILD_JOBS:-2}" --target bench_simulation bench_files bench_paint bench_clipboard bench_undo bench_timing bench_vectors bench_analysis >/dev/null

REPEAT=(--benchmark_repetitions="${BENCH_REPETITIONS:-5}" --benchmark_enable_random_interleaving=true)
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
export QT_QPA_PLATFORM=offscreen
for b in bench_simulation bench_paint bench_files bench_clipboard bench_undo bench_timing bench_vectors bench_analysis; do
  if [ "$RAW" = 1 ]; then
    "$BUILD/bench/$b" "${REPEAT[@]}" --benchmark_out="$OUT/$b.json" --benchmark_out_format=json
  else
    "$BUILD/bench/$b" "${REPEAT[@]}" --benchmark_out="$OUT/$b.json" --benchmark_out_format=json >/dev/null 2>&1
  fi
done
python3 bench/report.py "$OUT"/bench_simulation.json "$OUT"/bench_paint.json "$OUT"/bench_files.json "$OUT"/bench_clipboard.json "$OUT"/bench_undo.json "$OUT"/bench_timing.json "$OUT"/bench_vectors.json "$OUT"/bench_analysis.json
