#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages the project needs that are missing:
# what builds and runs the program, and with --tests what tests, benchmarks
# and fuzzes it. Installs nothing when everything is there; never prompts.
# clang-format is pinned to one major version (tools/check-format.sh says
# why), one that Debian 12 and Ubuntu 24.04 both ship.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-translations-l10n libgl-dev
  fonts-dejavu-core fonts-liberation2
)
if [[ "${1:-}" == "--tests" ]]; then
  packages+=(
    libgtest-dev libgmock-dev libbenchmark-dev libgmp-dev
    xvfb xauth poppler-utils hyperfine shared-mime-info desktop-file-utils time
    clang clang-format-14
  )
fi

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'ok installed'
}

updated=false
install_missing() {
  local missing=()
  for package in "$@"; do
    installed "$package" || missing+=("$package")
  done
  [[ ${#missing[@]} -eq 0 ]] && return 0

  echo "Instalando / installing: ${missing[*]}"
  local as_root=()
  if [[ $(id -u) -ne 0 ]]; then
    if ! command -v sudo >/dev/null; then
      echo "Faltam pacotes; instale-os como root / missing packages, install them as root:" >&2
      echo "  apt-get install ${missing[*]}" >&2
      exit 1
    fi
    as_root=(sudo)
  fi
  if [[ $updated == false ]]; then
    "${as_root[@]}" apt-get update -q </dev/null
    updated=true
  fi
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
}

install_missing "${packages[@]}"

# libFuzzer's runtime comes in a package named after the clang release
# (libclang-rt-14-dev on Debian 12, libclang-rt-18-dev on Ubuntu 24.04), so it
# is chosen once clang is there to ask.
if [[ "${1:-}" == "--tests" ]]; then
  clang_major="$(clang -dumpversion | cut -d. -f1)"
  runtime="libclang-rt-${clang_major}-dev"
  if apt-cache show "$runtime" >/dev/null 2>&1; then
    install_missing "$runtime"
  fi
fi
