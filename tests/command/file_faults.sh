#!/usr/bin/env bash
# Calcular under file-system faults. For each case the real command
# (calcular_probe, the worked example) starts in a working folder holding an
# earlier GARNO7.TXT, the folder is broken, Calcular runs, the fault is mended
# and Calcular runs again. Each case checks that the faulty run left the
# folder exactly as it was (the old file byte for byte, or no file where there
# was none, and no temporary file), showed the file-failure message with the
# system's reason, and that the run after mending wrote the new file.
#
#   file_faults.sh PROBE
#
# Permissions do not stop root, so as root the cases that need them run the
# probe as nobody. A full file system is a small tmpfs mounted in a private
# mount namespace (unshare -m as root, unshare -rm as a normal user). Cases
# that cannot run on this machine are named, and the test then ends as
# skipped (exit 77) unless another case failed.
set -euo pipefail

: "${1:?usage: file_faults.sh PROBE}"
source "$(dirname "$0")/fault_harness.sh"

readonly not_saved='Não foi possível gravar o arquivo GARNO7.TXT'
readonly written='O arquivo GARNO7.TXT foi escrito na pasta de trabalho'
readonly no_space='Não há mais espaço no dispositivo'

# case | runs as (self, user: not root, mount: on a tmpfs) | command | reason
# shown (a pattern: * stands for the folder's path)
readonly cases=(
  "read-only folder|user|run|GARNO7.TXT poderia ser alterado, mas a pasta * não: o arquivo novo é preparado na pasta antes de substituir o antigo, que fica como estava"
  "GARNO7.TXT is a folder|self|run|GARNO7.TXT é uma pasta"
  "GARNO7.TXT is read-only|user|run|O arquivo existente GARNO7.TXT não pode ser gravado"
  "GARNO7.TXT is a symbolic link|self|run|GARNO7.TXT é um link simbólico; por segurança, o programa não grava através dele"
  "GARNO7.TXT is a FIFO nobody reads|self|run|nenhum programa está lendo o FIFO GARNO7.TXT"
  "full disk|mount|run|$no_space"
  "a few KB free, 40 000 characters in Hb|mount|run-long|$no_space"
  "no free inodes|mount|run|$no_space"
  "working folder deleted|self|run|a pasta de trabalho não existe mais"
)

readonly old_bytes=$'GARNO7.TXT de uma execução anterior\r\n'

# The worked example's file; Hb (line 3) as the command typed it.
expected_file() {
  local hb=80
  [[ $1 == run-long ]] && hb="$(printf '8%.0s' $(seq 40000))"
  printf '40\r\n1000\r\n%s\r\n60\r\n20\r\n10\r\n16\r\n5\r\n5\r\n 5 \r\n 17 \r\n 19 \r\n 98 \r\n 54 \r\n' "$hb"
}

# Every entry under a folder with its type, mode and link target, then the
# checksum of every regular file: two equal snapshots mean nothing was
# written, replaced, left behind or followed.
snapshot() {
  (cd "$1" && find . -mindepth 1 -printf '%p %y %m %l\n' | LC_ALL=C sort &&
    find . -type f -exec sha256sum {} + | LC_ALL=C sort)
}

# Each case has a root folder: work/ is the probe's working folder, elsewhere/
# holds what a link may point at, filler/ what fills a tmpfs.
prepare() { # root case
  local root=$1 name=$2
  mkdir -p "$root/work" "$root/elsewhere" "$root/filler"
  case $name in
    "GARNO7.TXT is a folder" | "GARNO7.TXT is a FIFO"* | "working folder deleted") ;; # no earlier file
    "GARNO7.TXT is a symbolic link") printf %s "$old_bytes" >"$root/elsewhere/precious" ;;
    *) printf %s "$old_bytes" >"$root/work/GARNO7.TXT" ;;
  esac
  if [[ $as_user == true ]]; then
    chown -R "$user_id:$group_id" "$root/work"
  fi
}

break_folder() { # root case
  local root=$1 name=$2
  case $name in
    "read-only folder") chmod a-w "$root/work" ;;
    "GARNO7.TXT is a folder") mkdir "$root/work/GARNO7.TXT" ;;
    "GARNO7.TXT is read-only") chmod a-w "$root/work/GARNO7.TXT" ;;
    "GARNO7.TXT is a symbolic link") ln -s ../elsewhere/precious "$root/work/GARNO7.TXT" ;;
    # The window never waits for a reader: it would hang with the typed data.
    "GARNO7.TXT is a FIFO nobody reads") mkfifo "$root/work/GARNO7.TXT" ;;
    "full disk")
      dd if=/dev/zero of="$root/filler/blocks" bs=4k 2>/dev/null || true
      [[ $(stat -f -c %a "$root") -eq 0 ]] || fail "$name: the tmpfs still has free blocks"
      ;;
    "a few KB free"*)
      dd if=/dev/zero of="$root/filler/spare" bs=4k count=2 2>/dev/null
      dd if=/dev/zero of="$root/filler/blocks" bs=4k 2>/dev/null || true
      rm "$root/filler/spare"
      [[ $(stat -f -c %a "$root") -ge 2 && $(stat -f -c %a "$root") -le 4 ]] ||
        fail "$name: $(stat -f -c %a "$root") free blocks, not a few"
      ;;
    "no free inodes")
      local n=0
      while touch "$root/filler/$n" 2>/dev/null; do n=$((n + 1)); done
      [[ $(stat -f -c %d "$root") -eq 0 ]] || fail "$name: the tmpfs still has free inodes"
      ;;
    "working folder deleted") rmdir "$root/work" ;;
  esac
}

mend_folder() { # root case
  local root=$1 name=$2
  case $name in
    "read-only folder") chmod u+w "$root/work" ;;
    "GARNO7.TXT is a folder") rmdir "$root/work/GARNO7.TXT" ;;
    "GARNO7.TXT is read-only") chmod u+w "$root/work/GARNO7.TXT" ;;
    "GARNO7.TXT is a symbolic link" | "GARNO7.TXT is a FIFO"*) rm "$root/work/GARNO7.TXT" ;;
    "full disk" | "a few KB free"* | "no free inodes") rm -rf "$root/filler" ;;
    "working folder deleted") mkdir "$root/work" ;;
  esac
}

start_probe() { # folder
  local folder=$1
  if [[ $as_user == true ]]; then
    coproc PROBE { cd "$folder" && exec setpriv --reuid="$user_id" --regid="$group_id" --clear-groups "$probe"; }
  else
    coproc PROBE { cd "$folder" && exec "$probe"; }
  fi
  local ready=
  IFS= read -r ready <&"${PROBE[0]}" || true
  [[ $ready == ready ]] || fail "the probe did not start in $folder"
}

# Sends one command; sets outcome, first and second from the probe's reply.
ask_probe() { # command
  local reply
  printf '%s\n' "$1" >&"${PROBE[1]}"
  IFS= read -r reply <&"${PROBE[0]}" || {
    fail "the probe ended without a reply"
    return 1
  }
  IFS=$'\t' read -r outcome first second <<<"$reply"
}

stop_probe() {
  local pid=$PROBE_PID input=${PROBE[1]}
  exec {input}>&-
  wait "$pid" || fail "the probe exited with status $?"
}

run_case() { # root case
  local root=$1 entry=$2
  local name needs command reason
  IFS='|' read -r name needs command reason <<<"$entry"
  as_user=false
  [[ $needs == user && $(id -u) -eq 0 ]] && as_user=true

  prepare "$root" "$name"
  local folder
  folder="$(cd "$root/work" && pwd -P)"
  start_probe "$folder"
  local at_root_before=false
  [[ -e /GARNO7.TXT ]] && at_root_before=true

  break_folder "$root" "$name"
  local before
  before="$(snapshot "$root")"
  ask_probe "$command" || {
    stop_probe
    return
  }
  [[ $outcome == file-not-saved ]] || fail "$name: outcome $outcome"
  [[ $first == "$not_saved" ]] || fail "$name: first line '$first'"
  # shellcheck disable=SC2053 # the reason is a pattern
  [[ $second == $reason ]] || fail "$name: reason '$second', expected '$reason'"
  [[ "$(snapshot "$root")" == "$before" ]] || fail "$name: the folder changed"
  [[ $at_root_before == true || ! -e /GARNO7.TXT ]] || fail "$name: /GARNO7.TXT was written"

  mend_folder "$root" "$name"
  ask_probe "$command" || {
    stop_probe
    return
  }
  if [[ $name == "working folder deleted" ]]; then
    # The process's folder is gone for good; one of the same name is another folder.
    [[ $outcome == file-not-saved && $second == "$reason" ]] ||
      fail "$name: after a new folder took its name: $outcome, '$second'"
    [[ -z "$(ls -A "$root/work")" ]] || fail "$name: the new folder of the same name was written"
  else
    [[ $outcome == completed && $first == "$written" && $second == "$folder/GARNO7.TXT" ]] ||
      fail "$name: after mending: $outcome, '$first', '$second'"
    cmp -s <(expected_file "$command") "$root/work/GARNO7.TXT" || fail "$name: after mending, wrong GARNO7.TXT"
  fi
  stop_probe
}

run_fault_cases "$@"
