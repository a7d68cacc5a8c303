#!/usr/bin/env bash
# Installs what is missing, builds Brevink with its tests and runs the whole suite under the
# offscreen platform, with a temporary HOME so no real settings or documents are touched.
# Extra arguments go to ctest (for example: -R tst_shell).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME="$home" QT_QPA_PLATFORM=offscreen ctest --preset dev "$@"
