#!/usr/bin/env bash
# Fails when a C++ file of the project is not as clang-format would write it.
# Each clang-format major version lays some code out differently, so one
# version is the project's: the same files pass or fail on every machine.
# CLANG_FORMAT names the program to use; by default clang-format-14, or
# clang-format when it is that version.
set -euo pipefail
cd "$(dirname "$0")/.."
required=14

major_of() {
  "$1" --version 2>/dev/null | sed -n 's/.*clang-format version \([0-9][0-9]*\)\..*/\1/p' | head -n 1
}

candidates=("${CLANG_FORMAT:-}" "clang-format-$required" clang-format)
clang_format=""
found=()
for candidate in "${candidates[@]}"; do
  [[ -n "$candidate" ]] && command -v "$candidate" >/dev/null || continue
  major="$(major_of "$candidate")"
  if [[ "$major" == "$required" ]]; then
    clang_format="$candidate"
    break
  fi
  found+=("$candidate ${major:-?}")
done
if [[ -z "$clang_format" ]]; then
  others="${found[*]:-nenhum / none}"
  echo "O formato do código é o do clang-format $required, e cada versão formata um pouco diferente;" \
       "encontrado: $others. Instale-o com tools/install-deps.sh --tests (pacote clang-format-$required)." >&2
  echo "The code is formatted by clang-format $required, and each version formats a little differently;" \
       "found: $others. Install it with tools/install-deps.sh --tests (package clang-format-$required)." >&2
  exit 1
fi

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
else
  mapfile -t files < <(find calc command report window app batch tests bench fuzz -name '*.cpp' -o -name '*.h' 2>/dev/null)
fi
existing=()
for file in "${files[@]}"; do
  [[ -f "$file" ]] && existing+=("$file")
done
"$clang_format" --dry-run -Werror "${existing[@]}"
echo "${#existing[@]} arquivos formatados pelo clang-format $required / files formatted"
