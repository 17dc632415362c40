#!/usr/bin/env bash
# Builds the release build and installs GARNO7 under a prefix:
# tools/install.sh [PREFIX], /usr/local by default (~/.local for one user).
# Puts bin/garno7 on the PATH, the launcher in share/applications, the
# document type application/x-garno7 in share/mime and the icons in
# share/icons, then refreshes the desktop's caches of them.
set -euo pipefail
cd "$(dirname "$0")/.."
prefix="${1:-/usr/local}"
tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release

as_root=()
probe="$prefix"
while [[ ! -e "$probe" ]]; do probe="$(dirname "$probe")"; done
if [[ ! -w "$probe" ]]; then
  command -v sudo >/dev/null || { echo "Sem permissão de escrita em $prefix / cannot write to $prefix" >&2; exit 1; }
  as_root=(sudo)
fi
"${as_root[@]}" cmake --install build/release --prefix "$prefix"

# The desktop reads these caches, not the files; a missing tool only means
# the desktop has none to refresh.
if command -v update-mime-database >/dev/null; then
  "${as_root[@]}" update-mime-database "$prefix/share/mime"
fi
if command -v update-desktop-database >/dev/null; then
  "${as_root[@]}" update-desktop-database -q "$prefix/share/applications"
fi
if command -v gtk-update-icon-cache >/dev/null; then
  "${as_root[@]}" gtk-update-icon-cache -q -t -f "$prefix/share/icons/hicolor" || true
fi
echo "GARNO7 instalado / installed: $prefix/bin/garno7"
case ":$PATH:" in
  *":$prefix/bin:"*) ;;
  *) echo "$prefix/bin não está no PATH / is not on the PATH" >&2 ;;
esac
