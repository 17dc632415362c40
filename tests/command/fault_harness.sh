# Sourced by the fault tables (file_faults.sh, document_faults.sh): who may
# run which case on this machine, and the loop that runs each case where it
# can. The sourcing script defines
#
#   cases            "name|needs|..." a case; needs is self, user (not root:
#                    as root the case runs its probe as nobody) or mount (a
#                    small tmpfs in a private mount namespace)
#   run_case ROOT CASE   one case in the folder ROOT, reporting with fail
#
# then calls run_fault_cases "$@". Its variables for run_case: probe (a copy
# of the probe that nobody may run), as_user, user_id and group_id. Cases
# that cannot run here are named, and the test then ends as skipped (exit
# 77) unless another case failed.

readonly skipped_exit=77

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

run_fault_cases() { # PROBE [--on-tmpfs ROOT CASE PROBE_COPY]
  local probe_built="$1"

  # Inside a private mount namespace: one case on a fresh tmpfs.
  if [[ ${2:-} == --on-tmpfs ]]; then
    local root="$3" entry="$4" options=size=256k
    probe="$5"
    [[ $entry == "no free inodes"* ]] && options=size=256k,nr_inodes=16
    mount -t tmpfs -o "$options" garno7-faults "$root"
    run_case "$root" "$entry"
    exit $((failures > 0))
  fi

  base="$(mktemp -d)"
  trap 'chmod -R u+w "$base" 2>/dev/null; rm -rf "$base"' EXIT
  chmod 755 "$base" # nobody must reach the probe and the folders
  probe="$base/$(basename "$probe_built")"
  cp "$probe_built" "$probe"
  chmod 755 "$probe"

  local skipped=()
  user_id=$(id -u)
  group_id=$(id -g)
  local can_drop=true
  if [[ $user_id -eq 0 ]]; then
    if id nobody >/dev/null 2>&1 && command -v setpriv >/dev/null; then
      user_id=$(id -u nobody)
      group_id=$(id -g nobody)
    else
      can_drop=false
    fi
  fi
  local namespace=(unshare -m)
  [[ $(id -u) -eq 0 ]] || namespace=(unshare -rm)
  mkdir "$base/try"
  local can_mount=true mount_error
  mount_error="$("${namespace[@]}" mount -t tmpfs -o size=4k garno7-try "$base/try" 2>&1)" || can_mount=false

  local index entry name needs root
  for index in "${!cases[@]}"; do
    entry="${cases[$index]}"
    IFS='|' read -r name needs _ <<<"$entry"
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
        run_case "$root" "$entry"
        ;;
      mount)
        if [[ $can_mount == false ]]; then
          skipped+=("$name: no tmpfs in a private mount namespace (${namespace[*]}: $mount_error)")
          continue
        fi
        "${namespace[@]}" "$0" "$probe_built" --on-tmpfs "$root" "$entry" "$probe" || failures=$((failures + 1))
        ;;
      *) run_case "$root" "$entry" ;;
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
}
