#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UBSan) and runs each
# for a bounded time: tools/fuzz.sh [seconds per target, default 60] [target...].
# With no target named, all of them run.
# The seed corpus in fuzz/corpus/ is only read; what the fuzzer finds goes to
# build/fuzz/corpus/, and inputs that break a target to build/fuzz/crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
[[ ${#targets[@]} -eq 0 ]] && targets=(run_calculation calculate read_document schedule read_boring_log)
tools/install-deps.sh --tests
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

declare -A max_len=([run_calculation]=4096 [calculate]=80 [read_document]=4096 [schedule]=8192 [read_boring_log]=4096)
failed=()
for target in "${targets[@]}"; do
  corpus="build/fuzz/corpus/$target"
  crashes="build/fuzz/crashes/$target/"
  mkdir -p "$corpus" "$crashes"
  # A target's dictionary gives the fuzzer the words of its format.
  dictionary=()
  [[ -f "fuzz/$target.dict" ]] && dictionary=(-dict="fuzz/$target.dict")
  echo "== fuzz_$target: ${seconds} s"
  if ! "build/fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len="${max_len[$target]}" \
      -timeout=10 "${dictionary[@]}" -artifact_prefix="$crashes" -print_final_stats=1 \
      "$corpus" "fuzz/corpus/$target"; then
    failed+=("$target")
  fi
done

if [[ ${#failed[@]} -gt 0 ]]; then
  echo "Falhas encontradas / failures found in: ${failed[*]} (entradas em build/fuzz/crashes/)" >&2
  exit 1
fi
echo "Nenhuma falha / no failures"
