#!/usr/bin/env bash
# Every file the program writes, at a path where something else is: a
# character device, a FIFO with a reader, a socket, a folder, a file in a
# folder its user may not write, a full disk; for each output (GARNO7.TXT
# from Calcular, a schedule's --saida, a schedule's report in --memorias, a
# document from Salvar). A device or a FIFO keeps its kind and the FIFO's
# reader gets the bytes; anything else is refused with its reason, and the
# folder keeps its old bytes with no temporary file left.
#
#   output_faults.sh GARNO7 CALCULAR_PROBE DOCUMENT_SAVE_PROBE FAULT_TOOLS
#
# Each case runs in a private mount namespace on a small tmpfs of its own
# (fault_harness.sh); the device and the read-only folder need root for real
# (mknod, and nobody to drop to). Cases that cannot run here are named and
# skipped.
set -euo pipefail

: "${4:?usage: output_faults.sh GARNO7 CALCULAR_PROBE DOCUMENT_SAVE_PROBE FAULT_TOOLS}"
source "$(dirname "$0")/../command/fault_harness.sh"

readonly no_space='Não há mais espaço no dispositivo'
readonly old_bytes='de uma gravação anterior'
readonly schedule=$'estaca;Be;De;gf;P;M;Nf;Np;ol;ot;cob\nE1;40;1000;1,4;300;15;12;18;10;5;5\n'

# kind | needs
readonly kinds=(
  "character device|root-mount"
  "FIFO with a reader|mount"
  "socket|mount"
  "folder|mount"
  "file in a read-only folder|root-mount"
  "full disk|mount"
)
readonly outputs=("GARNO7.TXT" "--saida" "report" "Salvar")

cases=()
for kind_entry in "${kinds[@]}"; do
  IFS='|' read -r kind needs <<<"$kind_entry"
  for output in "${outputs[@]}"; do
    cases+=("$output at a $kind|$needs|$kind|$output")
  done
done

file_of() { # output
  case $1 in
    GARNO7.TXT) echo GARNO7.TXT ;;
    --saida) echo saida.csv ;;
    report) echo E1.pdf ;;
    Salvar) echo E12.garno7 ;;
  esac
}

as_case_user() {
  if [[ $as_user == true ]]; then
    setpriv --reuid="$user_id" --regid="$group_id" --clear-groups "$@"
  else
    "$@"
  fi
}

# Writes the output into folder ROOT/work (or, for the reference, into
# FOLDER); sets written (true or false) and said (the reason shown).
write_output() { # output root folder
  local output=$1 root=$2 folder=$3 reply status
  local garno7=(env -u DISPLAY -u WAYLAND_DISPLAY "$programs/garno7")
  case $output in
    GARNO7.TXT)
      reply="$(cd "$folder" && printf 'run\n' | as_case_user "$programs/calcular_probe" | sed -n 2p)"
      written=false
      if [[ $reply == completed$'\t'* ]]; then written=true; fi
      said="${reply##*$'\t'}"
      ;;
    --saida | report)
      local arguments=(--lote "$root/input/entrada.csv" --saida "$folder/saida.csv")
      if [[ $output == report ]]; then
        arguments=(--lote "$root/input/entrada.csv" --saida /dev/null --memorias "$folder")
      fi
      status=0
      said="$(as_case_user "${garno7[@]}" "${arguments[@]}" 2>&1 >/dev/null)" || status=$?
      written=false
      if [[ $status -eq 0 ]]; then written=true; fi
      ;;
    Salvar)
      reply="$(as_case_user "$programs/document_save_probe" save "$folder/E12.garno7")"
      written=false
      if [[ $reply == saved ]]; then written=true; fi
      said="${reply#not-saved$'\t'}"
      ;;
  esac
}

# Every entry under a folder with its type and mode, then the checksum of
# every regular file: equal snapshots mean nothing was written, replaced or
# left behind.
snapshot() {
  (cd "$1" && find . -mindepth 1 -printf '%p %y %m\n' | LC_ALL=C sort &&
    find . -type f -exec sha256sum {} + | LC_ALL=C sort)
}

# The bytes the FIFO's reader got, against what a plain file gets.
check_received() { # output root
  local output=$1 root=$2
  case $output in
    GARNO7.TXT | --saida)
      mkdir "$root/reference"
      write_output "$output" "$root" "$root/reference"
      cmp -s "$root/reference/$(file_of "$output")" "$root/received" ||
        fail "$name: the reader got other bytes than a file gets"
      ;;
    report)
      # Painted at another time than any reference: a whole PDF is enough.
      [[ "$(head -c 5 "$root/received")" == %PDF- ]] && tail -c 32 "$root/received" | grep -q '%%EOF' ||
        fail "$name: the reader got no whole PDF"
      ;;
    Salvar)
      [[ "$("$programs/document_save_probe" check "$root/received")" == same ]] ||
        fail "$name: the reader got another document"
      ;;
  esac
}

run_case() { # root entry
  local root=$1 name needs kind output
  IFS='|' read -r name needs kind output <<<"$2"
  as_user=false
  if [[ $kind == "file in a read-only folder" ]]; then as_user=true; fi
  mkdir -p "$root/work" "$root/input" "$root/filler"
  printf %s "$schedule" >"$root/input/entrada.csv"
  chmod -R a+rX "$root/input"
  local file target
  file="$(file_of "$output")"
  target="$root/work/$file"

  local reader_fd='' reason
  case $kind in
    "character device")
      mknod -m 666 "$target" c 1 3 # the null device
      ;;
    "FIFO with a reader")
      mkfifo -m 666 "$target"
      exec {reader_fd}< <("$programs/fault_tools" read-fifo "$target" "$root/received")
      local ready=''
      IFS= read -r ready <&"$reader_fd" || true
      [[ $ready == ready ]] || fail "$name: the FIFO's reader did not start"
      ;;
    socket)
      "$programs/fault_tools" bind-socket "$target"
      reason="*$file é um socket; o programa só grava em arquivos comuns, dispositivos de caractere e FIFOs*"
      ;;
    folder)
      mkdir "$target"
      printf %s "$old_bytes" >"$target/dentro"
      reason="*$file é uma pasta*"
      ;;
    "file in a read-only folder")
      printf %s "$old_bytes" >"$target"
      chown -R "$user_id:$group_id" "$root/work"
      chmod a-w "$root/work"
      reason="*$file poderia ser alterado, mas a pasta * não: *"
      if [[ $output == report ]]; then reason="*não foi possível gravar na pasta *: Permissão negada*"; fi
      ;;
    "full disk")
      printf %s "$old_bytes" >"$target"
      dd if=/dev/zero of="$root/filler/blocks" bs=4k 2>/dev/null || true
      [[ $(stat -f -c %a "$root") -eq 0 ]] || fail "$name: the tmpfs still has free blocks"
      reason="*$no_space*"
      ;;
  esac

  local before kind_before
  before="$(snapshot "$root/work")"
  kind_before="$(stat -c %F "$target")"
  write_output "$output" "$root" "$root/work"

  case $kind in
    "character device" | "FIFO with a reader")
      [[ $written == true ]] || fail "$name: not written: $said"
      [[ "$(stat -c %F "$target")" == "$kind_before" ]] || fail "$name: now a $(stat -c %F "$target")"
      if [[ -n $reader_fd ]]; then
        if [[ $written == false ]]; then : >"$target"; fi # lets the reader end
        local done=''
        IFS= read -r done <&"$reader_fd" || true
        [[ $done == done ]] || fail "$name: the FIFO's reader did not end"
        if [[ $written == true ]]; then check_received "$output" "$root"; fi
      fi
      ;;
    *)
      [[ $written == false ]] || fail "$name: written"
      # shellcheck disable=SC2053 # the reason is a pattern
      [[ $said == $reason ]] || fail "$name: reason '$said', expected '$reason'"
      ;;
  esac
  [[ "$(snapshot "$root/work")" == "$before" ]] || fail "$name: the folder changed"
}

run_fault_cases "$@"
