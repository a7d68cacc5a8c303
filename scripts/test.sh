#!/usr/bin/env bash
# Installs what is missing, builds Brevink with its tests and runs the whole suite under the
# offscreen platform, with a temporary HOME so no real settings or documents are touched.
# Extra arguments go to ctest (for example: -R tst_shell). Without them, each fuzz target then
# runs for BREVINK_FUZZ_SECONDS (60 by default; 0 skips the fuzzing).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME="$home" QT_QPA_PLATFORM=offscreen ctest --preset dev "$@"
fuzz_seconds=${BREVINK_FUZZ_SECONDS:-60}
if (($# == 0 && fuzz_seconds > 0)); then
    scripts/fuzz.sh "$fuzz_seconds"
fi
