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
# Permissions do not stop root, so as root the read-only folder is saved to
# as nobody. A full disk is a small tmpfs in a private mount namespace
# (unshare -m as root, unshare -rm as a normal user). Cases that cannot run
# on this machine are named, and the test then ends as skipped (exit 77)
# unless another case failed.
set -euo pipefail

probe_built="${1:?usage: document_faults.sh PROBE}"
readonly skipped_exit=77
readonly no_space='Não há mais espaço no dispositivo'

# case | needs (user: not root, mount: a tmpfs) | reason shown
readonly cases=(
  "read-only folder|user|Permissão negada"
  "full disk|mount|$no_space"
  "no free inodes|mount|$no_space"
)

readonly old_bytes='{"formato": "GARNO7", "versao": "1.0", "de": "uma gravação anterior"}'

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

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

run_case() { # root spec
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
  [[ $reply == $'not-saved\t'"$reason" ]] || fail "$name: '$reply', expected not-saved and '$reason'"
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

# Inside a private mount namespace: one case on a fresh tmpfs.
if [[ ${2:-} == --on-tmpfs ]]; then
  root="$3"
  spec="$4"
  probe="$5"
  as_user=false
  case $spec in
    "no free inodes"*) options=size=256k,nr_inodes=16 ;;
    *) options=size=256k ;;
  esac
  mount -t tmpfs -o "$options" garno7-document-faults "$root"
  run_case "$root" "$spec"
  exit $((failures > 0))
fi

base="$(mktemp -d)"
trap 'chmod -R u+w "$base" 2>/dev/null; rm -rf "$base"' EXIT
chmod 755 "$base" # nobody must reach the probe and the folders
probe="$base/document_save_probe"
cp "$probe_built" "$probe"
chmod 755 "$probe"

skipped=()
user_id=$(id -u)
group_id=$(id -g)
can_drop=true
if [[ $user_id -eq 0 ]]; then
  if id nobody >/dev/null 2>&1 && command -v setpriv >/dev/null; then
    user_id=$(id -u nobody)
    group_id=$(id -g nobody)
  else
    can_drop=false
  fi
fi
namespace=(unshare -m)
[[ $(id -u) -eq 0 ]] || namespace=(unshare -rm)
mkdir "$base/try"
can_mount=true
mount_error="$("${namespace[@]}" mount -t tmpfs -o size=4k garno7-try "$base/try" 2>&1)" || can_mount=false

for index in "${!cases[@]}"; do
  spec="${cases[$index]}"
  IFS='|' read -r name needs _ <<<"$spec"
  root="$base/case-$index"
  mkdir "$root"
  chmod 755 "$root"
  echo "== $name"
  case $needs in
    user)
      if [[ $can_drop == false ]]; then
        skipped+=("$name: as root with no nobody user or no setpriv to drop to")
        continue
      fi
      run_case "$root" "$spec"
      ;;
    mount)
      if [[ $can_mount == false ]]; then
        skipped+=("$name: no tmpfs in a private mount namespace (${namespace[*]}: $mount_error)")
        continue
      fi
      "${namespace[@]}" "$0" "$probe_built" --on-tmpfs "$root" "$spec" "$probe" || failures=$((failures + 1))
      ;;
  esac
done

if ((failures > 0)); then
  echo "$failures failure(s)" >&2
  exit 1
fi
if ((${#skipped[@]} > 0)); then
  echo "SKIPPED, the other cases passed:"
  printf '  %s\n' "${skipped[@]}"
  exit $skipped_exit
fi
echo "every case passed"
