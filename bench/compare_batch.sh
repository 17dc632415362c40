#!/usr/bin/env bash
# The batch mode as whole processes, on schedules made by batch_bench:
#   bench/compare_batch.sh BUILD_DIR
# Prints the peak resident memory of --lote on 1,000,000 rows against 10,000
# (streaming keeps it flat), the time of --memorias for 1,000 piles against
# 500 (linear), and the time of --dimensionar on the 10,000 rows (a search
# with the default lists for each), with how many cores were busy meanwhile.
set -euo pipefail
build="${1:?uso: compare_batch.sh BUILD_DIR}"
garno7="$build/app/garno7"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# As a user runs it: no display at all.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

for rows in 10000 1000000 500 1000; do
  "$build/bench/batch_bench" --planilha "$rows" "$work/$rows.csv"
done

# The median of three runs of GNU time's fields ($1: format) for the rest.
median_of_three() {
  local format="$1"
  shift
  for _ in 1 2 3; do
    /usr/bin/time -f "$format" -o "$work/time" "$@" >/dev/null 2>&1 || true
    tail -n 1 "$work/time"
  done | sort -n | sed -n 2p
}

small_kib="$(median_of_three '%M' "$garno7" --lote "$work/10000.csv" --saida "$work/saida.csv")"
large_kib="$(median_of_three '%M' "$garno7" --lote "$work/1000000.csv" --saida "$work/saida.csv")"

# Wall seconds, CPU seconds (user + system) and the cores busy meanwhile of
# garno7 with the arguments given. The CPU seconds hold whatever else the
# machine was doing away from the ratio; the wall time does not. An exit
# status of 1 (rows without a result) still counts.
timed() {
  /usr/bin/time -f '%e %U %S' -o "$work/time" "$garno7" "$@" >/dev/null 2>&1 || true
  awk '{ printf "%.2f %.2f %.2f\n", $1, $2 + $3, ($2 + $3) / $1 }' "$work/time"
}
reports() {
  rm -rf "$work/memorias"
  timed --lote "$work/$1.csv" --saida "$work/saida.csv" --memorias "$work/memorias"
}
# The median of three runs of a command printing "wall cpu cores".
median_of_three_runs() {
  for _ in 1 2 3; do "$@"; done | sort -n | sed -n 2p
}
read -r half_s half_cpu half_cores < <(median_of_three_runs reports 500)
read -r full_s full_cpu full_cores < <(median_of_three_runs reports 1000)
read -r design_s design_cpu design_cores < \
  <(median_of_three_runs timed --dimensionar "$work/10000.csv" --saida "$work/dimensionada.csv")

verdict() { awk -v r="$1" -v limit="$2" 'BEGIN { print (r <= limit ? "OK" : "FALHOU") }'; }

echo "Metas / targets:"
memory="$(awk -v a="$large_kib" -v b="$small_kib" 'BEGIN { printf "%.2f", a / b }')"
printf 'lote, pico de memória, 1 000 000 / 10 000 linhas: %d KiB / %d KiB = %sx (meta <= 1.20x) %s\n' \
  "$large_kib" "$small_kib" "$memory" "$(verdict "$memory" 1.20)"
linear="$(awk -v a="$full_s" -v b="$half_s" 'BEGIN { printf "%.2f", a / b }')"
printf 'memórias, 1000 / 500 PDFs: %s s / %s s = %sx (meta <= 1.60x) %s\n' \
  "$full_s" "$half_s" "$linear" "$(verdict "$linear" 1.60)"
cpu="$(awk -v a="$full_cpu" -v b="$half_cpu" 'BEGIN { printf "%.2f", a / b }')"
printf 'memórias, 1000 / 500 PDFs em tempo de CPU: %s s / %s s = %sx (linear: 2.00x)\n' "$full_cpu" "$half_cpu" "$cpu"
printf 'memórias, núcleos ocupados: %s com 1000 PDFs, %s com 500, de %d\n' "$full_cores" "$half_cores" "$(nproc)"
printf 'dimensionar, 10 000 estacas: %s s (CPU %s s, %s núcleos ocupados de %d) (meta <= 60 s) %s\n' \
  "$design_s" "$design_cpu" "$design_cores" "$(nproc)" "$(verdict "$design_s" 60)"
