#!/usr/bin/env bash
# Puts next to the Windows executables in a folder what they need to start, as windeployqt
# would (it cannot run here): the DLLs they import, found with objdump and followed through the
# DLLs' own imports, from the Windows prefix and the MinGW runtime; Qt's platform, style and image
# plugins; Qt's Russian translations. Usage: scripts/windows-deploy.sh <folder>
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
folder=$1
prefix=$("$root/scripts/windows-prefix.sh")
objdump=x86_64-w64-mingw32-objdump
search=("$prefix/bin" /usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib)

# The plugins Qt loads at start from beside the executable.
for plugin in platforms/qwindows.dll platforms/qoffscreen.dll platforms/qminimal.dll \
    styles/qwindowsvistastyle.dll imageformats/qico.dll imageformats/qjpeg.dll imageformats/qgif.dll; do
    mkdir -p "$folder/$(dirname "$plugin")"
    cp -u "$prefix/plugins/$plugin" "$folder/$plugin"
done
# Qt's own texts in Russian: the program loads them from translations/ beside it.
mkdir -p "$folder/translations"
for qm in qtbase_ru.qm qt_ru.qm; do
    if [ -f "/usr/share/qt6/translations/$qm" ]; then
        cp -u "/usr/share/qt6/translations/$qm" "$folder/translations/"
    fi
done

# Follows the imports of every executable and plugin until nothing new is needed. Windows' own
# DLLs are not in the search folders and are left to the system.
declare -A copied=()
pending=()
while IFS= read -r -d '' binary; do pending+=("$binary"); done < <(find "$folder" -name '*.exe' -print0 -o -name '*.dll' -print0)
while ((${#pending[@]} > 0)); do
    binary=${pending[0]}
    pending=("${pending[@]:1}")
    while read -r dll; do
        key=${dll,,}
        [ -n "${copied[$key]:-}" ] && continue
        copied[$key]=1
        for dir in "${search[@]}"; do
            if [ -f "$dir/$dll" ]; then
                cp -u "$dir/$dll" "$folder/"
                pending+=("$folder/$dll")
                break
            fi
        done
    done < <("$objdump" -p "$binary" | sed -n 's/^\s*DLL Name: //p')
done
