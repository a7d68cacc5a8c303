#!/usr/bin/env bash
# Builds the Windows installer (scripts/package-windows.sh) and tries it under Wine the way a user
# meets it: a silent install (/S) into a fresh Wine prefix, the installed files, the Start menu
# shortcut and the uninstaller checked, the installed program started in a virtual display, its
# window photographed (build/windows/installed-home.png), closed, the program uninstalled, and
# the user's Documents\brevink.db checked to stay. Fails at the first step that does not hold.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
installer=$(scripts/package-windows.sh | tail -n 1)
echo "installer: $installer ($(du -h "$installer" | cut -f1))"

wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x860x24 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
trap '"$wineserver" -k 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" WINEPREFIX="$work/prefix" HOME="$work/home" WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$HOME"
"$wine" wineboot --init >/dev/null 2>&1
"$wineserver" -w
# The profile's Documents is a folder of its own, not a link to this machine's home.
while IFS= read -r -d '' link; do rm "$link" && mkdir "$link"; done \
    < <(find "$WINEPREFIX/drive_c/users" -maxdepth 2 -type l -print0)
fail() { echo "FAIL: $*" >&2; exit 1; }

"$wine" "$installer" /S >/dev/null 2>&1
"$wineserver" -w
program="$WINEPREFIX/drive_c/Program Files/Brevink"
for file in bin/brevink.exe bin/Qt6Core.dll bin/Qt6Widgets.dll bin/platforms/qwindows.dll \
    bin/translations/qtbase_ru.qm Uninstall.exe; do
    [ -f "$program/$file" ] || fail "not installed: $file"
done
echo "installed: $(du -sh "$program" | cut -f1) in C:\\Program Files\\Brevink"
shortcut=$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -iname 'Brevink.lnk' -print -quit)
[ -n "$shortcut" ] || fail "no Start menu shortcut"
echo "shortcut: ${shortcut#"$WINEPREFIX/drive_c/"}"

documents=$(find "$WINEPREFIX/drive_c/users" -mindepth 2 -maxdepth 2 -name Documents -print -quit)
"$wine" "$program/bin/brevink.exe" >/dev/null 2>&1 &
for _ in $(seq 60); do [ -f "$documents/brevink.db" ] && break; sleep 1; done
[ -f "$documents/brevink.db" ] || fail "the program made no Documents\\brevink.db"
sleep 5 # the home page drawn
import -window root "$root/build/windows/installed-home.png"
echo "screenshot: build/windows/installed-home.png"
# Closed as a user closes it: the window asked to close, not the process killed.
"$wine" taskkill /im brevink.exe >/dev/null 2>&1 || true
for _ in $(seq 30); do pgrep -f 'Brevink/bin/brevink.exe' >/dev/null || break; sleep 1; done
! pgrep -f 'Brevink/bin/brevink.exe' >/dev/null || fail "the program did not end when closed"

"$wine" "$program/Uninstall.exe" /S >/dev/null 2>&1
"$wineserver" -w
[ ! -f "$program/bin/brevink.exe" ] || fail "the uninstaller left the program"
[ -f "$documents/brevink.db" ] || fail "uninstalling removed Documents\\brevink.db"
echo "uninstalled; Documents\\brevink.db stays"
