#!/usr/bin/env bash
# Builds Brevink and its tests for Windows (the Windows libraries first, when they are missing)
# and runs every test executable under Wine: Qt's Windows platform in a virtual display, a fresh
# Wine prefix and a temporary user profile, so nothing of this machine's own settings is touched.
# Fails when a test fails. Extra arguments: the names of the tests to run (all by default).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
scripts/windows-toolchain.sh
cmake --preset windows
cmake --build build/windows
tests=build/windows/tests
scripts/windows-deploy.sh "$tests"
scripts/windows-deploy.sh build/windows/src/app # tst_single_instance starts the program itself

wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
work=$(mktemp -d)
trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$work"' EXIT
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine hands no QT_* variable to a Windows program, so the tests run on Qt's own Windows platform,
# as the program does, with real windows: a virtual X display when there is no other, larger than
# the widest window a test opens (1301 pixels).
if [ -z "${DISPLAY:-}" ]; then
    Xvfb -displayfd 3 -screen 0 1920x1200x24 3>"$work/display" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
    export DISPLAY=":$(cat "$work/display")"
    trap '"$wineserver" -k 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
fi
# A test that hangs under Wine is a failure, not a stuck run. Qt Test's own limit for one test
# function (five minutes) gives way to it: the random actions' 2 000 steps take longer under Wine.
limit=${BREVINK_WINE_TEST_SECONDS:-900}
export QTEST_FUNCTION_TIMEOUT=$((limit * 1000))
# Wine makes a prefix (its C: drive, registry and user profile) on the first start, which takes a
# while: made once here. Before each test executable its user profile and the user's registry go
# back to how they were made, so no settings, registry keys or Documents carry over.
# Wine links the profile's Documents, Desktop and the like to the Unix home: a temporary home
# here, and the links replaced by folders of their own, so nothing a test does reaches this
# machine's files.
export WINEPREFIX="$work/prefix" HOME="$work/home"
mkdir -p "$HOME"
"$wine" wineboot --init >/dev/null 2>&1
"$wineserver" -w
while IFS= read -r -d '' link; do
    rm "$link" && mkdir "$link"
done < <(find "$WINEPREFIX/drive_c/users" -maxdepth 2 -type l -print0)
tar -C "$WINEPREFIX/drive_c" -cf "$work/users.tar" users
cp "$WINEPREFIX/user.reg" "$work/user.reg"

names=("$@")
if ((${#names[@]} == 0)); then
    while IFS= read -r exe; do names+=("$(basename "$exe" .exe)"); done < <(ls "$tests"/tst_*.exe)
fi
failed=()
for name in "${names[@]}"; do
    started=$SECONDS
    rm -rf "$WINEPREFIX/drive_c/users"
    tar -C "$WINEPREFIX/drive_c" -xf "$work/users.tar"
    cp "$work/user.reg" "$WINEPREFIX/user.reg"
    # Wine does not pass a console program's output down a pipe reliably: the report goes to a
    # file (Z: is Wine's drive of the Unix root).
    if timeout "$limit" "$wine" "$tests/$name.exe" -o "Z:$work/$name.log,txt" >/dev/null 2>&1; then
        echo "PASS $name ($((SECONDS - started)) s)"
    else
        echo "FAIL $name ($((SECONDS - started)) s)"
        grep -E '^(FAIL!|   Loc|   Actual|   Expected|QFATAL|Totals)' "$work/$name.log" | head -n 60 ||
            tail -n 40 "$work/$name.log"
        failed+=("$name")
    fi
    # The registry is written back when the server ends: end it before the next reset.
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
done
if ((${#failed[@]} > 0)); then
    echo "Failed under Wine: ${failed[*]}"
    exit 1
fi
echo "All ${#names[@]} test executables passed under Wine"
