#!/usr/bin/env bash
# Installs what is missing, builds the release build and starts GARNO7.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/app/garno7 "$@"
