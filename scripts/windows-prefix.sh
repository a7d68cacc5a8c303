#!/usr/bin/env bash
# Prints the folder of the Windows libraries: BREVINK_WINDOWS_PREFIX, else one named after the
# versions it is built from, so a new Qt or compiler gets a prefix of its own.
set -euo pipefail
if [ -n "${BREVINK_WINDOWS_PREFIX:-}" ]; then
    echo "$BREVINK_WINDOWS_PREFIX"
    exit 0
fi
qt=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null | sed 's/[+-].*//')
gcc=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix 2>/dev/null | sed 's/[+-].*//')
echo "${XDG_CACHE_HOME:-$HOME/.cache}/brevink/mingw-qt${qt:-unknown}-gcc${gcc:-unknown}"
