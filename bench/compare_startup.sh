#!/usr/bin/env bash
# Compares GARNO7's startup with the floor of any Qt Widgets program, as
# whole processes on the offscreen platform:
#   bench/compare_startup.sh BUILD_DIR [REPORT_NANOSECONDS]
# Prints the ratio of mean wall times (hyperfine) and of peak resident memory
# (the median of what the probes report), and, when the time of the report
# benchmark is given, that time against the floor.
set -euo pipefail
build="${1:?uso: compare_startup.sh BUILD_DIR [REPORT_NANOSECONDS]}"
report_ns="${2:-}"
floor="$build/bench/startup_floor_probe"
window="$build/bench/startup_window_probe"
export QT_QPA_PLATFORM=offscreen

csv="$(mktemp)"
trap 'rm -f "$csv"' EXIT
hyperfine -N --warmup 5 --runs 40 --export-csv "$csv" \
  --command-name "piso (janela vazia com um QLineEdit)" "$floor" \
  --command-name "janela do GARNO7" "$window"

# Column 2 of hyperfine's CSV is the mean in seconds; row 2 the floor, row 3 GARNO7.
floor_s="$(awk -F, 'NR == 2 { print $2 }' "$csv")"
window_s="$(awk -F, 'NR == 3 { print $2 }' "$csv")"

median_rss() {
  for _ in 1 2 3 4 5 6 7; do "$1"; done | sort -n | sed -n 4p
}
floor_kib="$(median_rss "$floor")"
window_kib="$(median_rss "$window")"

verdict() { awk -v r="$1" -v limit="$2" 'BEGIN { print (r <= limit ? "OK" : "FALHOU") }'; }

echo
echo "Metas / targets:"
wall="$(awk -v a="$window_s" -v b="$floor_s" 'BEGIN { printf "%.2f", a / b }')"
printf 'partida, tempo: %.1f ms / %.1f ms = %sx (meta <= 1.30x) %s\n' \
  "$(awk -v s="$window_s" 'BEGIN { print s * 1000 }')" "$(awk -v s="$floor_s" 'BEGIN { print s * 1000 }')" \
  "$wall" "$(verdict "$wall" 1.30)"
memory="$(awk -v a="$window_kib" -v b="$floor_kib" 'BEGIN { printf "%.2f", a / b }')"
printf 'partida, pico de memória: %d KiB / %d KiB = %sx (meta <= 1.20x) %s\n' \
  "$window_kib" "$floor_kib" "$memory" "$(verdict "$memory" 1.20)"
if [[ -n "$report_ns" ]]; then
  report="$(awk -v a="$report_ns" -v b="$floor_s" 'BEGIN { printf "%.2f", a / 1e9 / b }')"
  printf 'relatório em PDF / piso da partida: %.1f ms / %.1f ms = %sx (meta < 1.00x) %s\n' \
    "$(awk -v n="$report_ns" 'BEGIN { print n / 1e6 }')" "$(awk -v s="$floor_s" 'BEGIN { print s * 1000 }')" \
    "$report" "$(awk -v r="$report" 'BEGIN { print (r < 1 ? "OK" : "FALHOU") }')"
fi
