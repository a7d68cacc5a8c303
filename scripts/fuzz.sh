#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address and undefined-behaviour sanitizers) and runs each
# for the given number of seconds (60 by default), starting from its seed corpus in
# tools/fuzz/corpus. Fails on a crash, a broken check, a hang (over 1 s for one input) or a
# leak; the input that did it is kept under build/fuzz/artifacts. Inputs found interesting are
# kept under build/fuzz/corpus between runs.
set -euo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
mkdir -p build/fuzz/artifacts
failed=()
for seeds in tools/fuzz/corpus/*/; do
    target=$(basename "$seeds")
    corpus=build/fuzz/corpus/$target
    mkdir -p "$corpus"
    echo "== $target: ${seconds} s"
    if ! build/fuzz/tools/fuzz/"$target" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 \
        -max_len=65536 -print_final_stats=1 -artifact_prefix=build/fuzz/artifacts/"$target"- \
        "$corpus" "$seeds" 2>build/fuzz/"$target".log; then
        tail -n 60 build/fuzz/"$target".log
        failed+=("$target")
    else
        grep -E '^stat::(number_of_executed_units|new_units_added)' build/fuzz/"$target".log || true
    fi
done
if ((${#failed[@]})); then
    echo "Fuzzing failed: ${failed[*]} (inputs under build/fuzz/artifacts)" >&2
    exit 1
fi
