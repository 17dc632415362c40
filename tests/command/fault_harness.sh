# Sourced by the fault tables (file_faults.sh, document_faults.sh,
# tests/app/output_faults.sh): who may run which case on this machine, and
# the loop that runs each case where it can. The sourcing script defines
#
#   cases            "name|needs|..." a case; needs is self, user (not root:
#                    as root the case runs its programs as nobody), mount (a
#                    small tmpfs in a private mount namespace) or root-mount
#                    (the same, and root in it for real: a device made with
#                    mknod, a program run as nobody)
#   run_case ROOT CASE   one case in the folder ROOT, reporting with fail
#
# then calls run_fault_cases PROGRAM... "$@". Its variables for run_case:
# probe (a copy of the first program that nobody may run), programs (the
# folder of the copies of them all, by their names), as_user, user_id and
# group_id. Cases that cannot run here are named, and the test then ends as
# skipped (exit 77) unless another case failed.

readonly skipped_exit=77

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Sets user_id and group_id to whom the cases that need one run as: nobody
# as root, else the user; can_drop says whether root can become nobody.
choose_user() {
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
}

run_fault_cases() { # PROGRAM... [--on-tmpfs ROOT CASE PROGRAMS_COPIED]
  local built=()
  while (($# > 0)) && [[ $1 != --on-tmpfs ]]; do
    built+=("$1")
    shift
  done
  choose_user

  # Inside a private mount namespace: one case on a fresh tmpfs.
  if [[ ${1:-} == --on-tmpfs ]]; then
    local root="$2" entry="$3" options=size=256k
    programs="$4"
    probe="$programs/$(basename "${built[0]}")"
    [[ $entry == "no free inodes"* ]] && options=size=256k,nr_inodes=16
    mount -t tmpfs -o "$options" garno7-faults "$root"
    run_case "$root" "$entry"
    exit $((failures > 0))
  fi

  base="$(mktemp -d)"
  trap 'chmod -R u+w "$base" 2>/dev/null; rm -rf "$base"' EXIT
  chmod 755 "$base" # nobody must reach the programs and the folders
  programs="$base/programs"
  mkdir "$programs"
  chmod 755 "$programs"
  local program
  for program in "${built[@]}"; do
    cp "$program" "$programs/"
    chmod 755 "$programs/$(basename "$program")"
  done
  probe="$programs/$(basename "${built[0]}")"

  local skipped=()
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
      mount | root-mount)
        if [[ $can_mount == false ]]; then
          skipped+=("$name: no tmpfs in a private mount namespace (${namespace[*]}: $mount_error)")
          continue
        fi
        if [[ $needs == root-mount && ($(id -u) -ne 0 || $can_drop == false) ]]; then
          skipped+=("$name: needs root, and nobody to drop to, to make a device or close a folder to a user")
          continue
        fi
        "${namespace[@]}" "$0" "${built[@]}" --on-tmpfs "$root" "$entry" "$programs" || failures=$((failures + 1))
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
