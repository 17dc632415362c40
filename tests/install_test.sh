#!/usr/bin/env bash
# Installs the program into a scratch prefix and checks what the desktop
# sees: the program in bin/ (the launcher runs it from the PATH), the
# launcher valid and taking a file, its icon, and *.garno7 files of the
# type application/x-garno7, which the launcher opens.
# Usage: tests/install_test.sh BUILD_DIRECTORY
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
[[ -x "$prefix/bin/garno7" ]] || { echo "bin/garno7 was not installed" >&2; exit 1; }
[[ -f "$prefix/share/icons/hicolor/scalable/apps/garno7.svg" ]] || { echo "the icon was not installed" >&2; exit 1; }
desktop_file="$prefix/share/applications/garno7.desktop"
desktop-file-validate "$desktop_file"
grep -qx 'MimeType=application/x-garno7;' "$desktop_file" || { echo "the launcher names no document type" >&2; exit 1; }
grep -qx 'Exec=garno7 %f' "$desktop_file" || { echo "the launcher passes no file to the program" >&2; exit 1; }

update-mime-database "$prefix/share/mime"
grep -q ':application/x-garno7:\*\.garno7$' "$prefix/share/mime/globs2" \
  || { echo "*.garno7 is not registered as application/x-garno7" >&2; exit 1; }
grep -q '<sub-class-of type="application/json"/>' "$prefix/share/mime/application/x-garno7.xml" \
  || { echo "application/x-garno7 is not declared as JSON" >&2; exit 1; }
echo "application/x-garno7 registrado / registered"
