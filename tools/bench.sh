#!/usr/bin/env bash
# Installs what is missing, builds the optimised benchmarks (preset bench) and
# runs them: calculate, number reading and formatting, the Calcular run
# against a bare QSaveFile write, the Dimensionar search of one pile, the
# report PDF, the startup of the main window against the floor of a bare Qt
# window, then the batch mode against a floor that reads and writes the same
# CSV, its memory on a large schedule, its reports and --dimensionar on
# 10,000 rows. Each part ends with its targets, measured as ratios within
# this one run.
# Extra arguments go to the benchmarks, e.g. --benchmark_repetitions=5.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --tests
cmake --preset bench >/dev/null
cmake --build --preset bench

export QT_QPA_PLATFORM=offscreen
build/bench/bench/command_bench "$@"
echo
build/bench/bench/design_search_bench "$@"
echo

report_csv="$(mktemp)"
trap 'rm -f "$report_csv"' EXIT
build/bench/bench/report_bench --benchmark_out="$report_csv" --benchmark_out_format=csv "$@"
# The median when repeated, else the one run: real_time in column 3, its unit in 5.
report_ns="$(awk -F, '/^"reportPdfBench(_median)?"/ {
  scale = $5 == "s" ? 1e9 : $5 == "ms" ? 1e6 : $5 == "us" ? 1e3 : 1
  ns = $3 * scale
} END { print ns }' "$report_csv")"
echo

bench/compare_startup.sh build/bench "$report_ns"
echo

build/bench/bench/batch_bench "$@"
echo
bench/compare_batch.sh build/bench
