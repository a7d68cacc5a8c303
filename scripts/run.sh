#!/usr/bin/env bash
# Installs what is missing, builds a release build of Brevink and starts it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
scripts/install-deps.sh
cmake --preset release
cmake --build --preset release
exec build/release/src/app/brevink "$@"
