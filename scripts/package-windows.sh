#!/usr/bin/env bash
# Builds the Windows installer of Brevink on this Debian machine: the Windows libraries (when
# missing), the program with the `windows` preset, then NSIS through CPack. Prints the
# installer's path: build/windows/brevink-<version>-win64.exe.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
scripts/windows-toolchain.sh
cmake --preset windows
cmake --build build/windows --target brevink
(cd build/windows && cpack -G NSIS)
ls -1 "$root"/build/windows/brevink-*-win64.exe
