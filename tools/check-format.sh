#!/usr/bin/env bash
# Fails when a C++ file of the project is not as clang-format would write it.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
else
  mapfile -t files < <(find calc command report window app batch tests bench fuzz -name '*.cpp' -o -name '*.h' 2>/dev/null)
fi
existing=()
for file in "${files[@]}"; do
  [[ -f "$file" ]] && existing+=("$file")
done
clang-format --dry-run -Werror "${existing[@]}"
echo "${#existing[@]} arquivos formatados / files formatted"
