#!/usr/bin/env bash
# Salvar under file-system faults. For each case a folder holds an earlier
# E12.garno7; the folder is broken, the worked example's document is saved
# over it (document_save_probe, the function the window's Salvar calls), the
# fault is mended and the document saved again. Each case checks that the
# failed save gave the system's reason and left the folder exactly as it was
# (the old document byte for byte, no temporary file), and that the save
# after mending wrote a document that opens as the one saved.
#
#   document_faults.sh PROBE
#
# As root the read-only folder is saved to as nobody; a full disk is a small
# tmpfs in a private mount namespace (fault_harness.sh).
set -euo pipefail

: "${1:?usage: document_faults.sh PROBE}"
source "$(dirname "$0")/fault_harness.sh"
readonly no_space='Não há mais espaço no dispositivo'

# case | needs (user: not root, mount: a tmpfs) | reason shown (a pattern)
readonly cases=(
  "read-only folder|user|E12.garno7 poderia ser alterado, mas a pasta * não: *"
  "full disk|mount|$no_space"
  "no free inodes|mount|$no_space"
)

readonly old_bytes='{"formato": "GARNO7", "versao": "1.0", "de": "uma gravação anterior"}'

snapshot() { # folder
  (cd "$1" && find . -mindepth 1 -printf '%p %y %m\n' | LC_ALL=C sort &&
    find . -type f -exec sha256sum {} + | LC_ALL=C sort)
}

probe() { # command path
  if [[ $as_user == true ]]; then
    setpriv --reuid="$user_id" --regid="$group_id" --clear-groups "$probe" "$@"
  else
    "$probe" "$@"
  fi
}

run_case() { # root entry
  local root=$1 name needs reason
  IFS='|' read -r name needs reason <<<"$2"
  as_user=false
  [[ $needs == user && $(id -u) -eq 0 ]] && as_user=true
  mkdir -p "$root/work" "$root/filler"
  printf %s "$old_bytes" >"$root/work/E12.garno7"
  [[ $as_user == true ]] && chown -R "$user_id:$group_id" "$root/work"
  local document="$root/work/E12.garno7"

  case $name in
    "read-only folder") chmod a-w "$root/work" ;;
    "full disk")
      dd if=/dev/zero of="$root/filler/blocks" bs=4k 2>/dev/null || true
      [[ $(stat -f -c %a "$root") -eq 0 ]] || fail "$name: the tmpfs still has free blocks"
      ;;
    "no free inodes")
      local n=0
      while touch "$root/filler/$n" 2>/dev/null; do n=$((n + 1)); done
      [[ $(stat -f -c %d "$root") -eq 0 ]] || fail "$name: the tmpfs still has free inodes"
      ;;
  esac
  local before
  before="$(snapshot "$root/work")"
  local reply
  reply="$(probe save "$document")"
  # shellcheck disable=SC2053 # the reason is a pattern
  [[ $reply == $'not-saved\t'$reason ]] || fail "$name: '$reply', expected not-saved and '$reason'"
  [[ "$(snapshot "$root/work")" == "$before" ]] || fail "$name: the folder changed"

  case $name in
    "read-only folder") chmod u+w "$root/work" ;;
    *) rm -rf "$root/filler" ;;
  esac
  reply="$(probe save "$document")"
  [[ $reply == saved ]] || fail "$name: after mending: '$reply'"
  reply="$(probe check "$document")"
  [[ $reply == same ]] || fail "$name: after mending, the document opens as '$reply'"
}

run_fault_cases "$@"
