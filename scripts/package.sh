#!/usr/bin/env bash
# Builds the Debian package of Brevink from a release build: build/package/brevink_<version>_amd64.deb.
# Its dependencies are the packages of the libraries the program links (dpkg-shlibdeps).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
scripts/install-deps.sh
cmake --preset release -B build/package -DCMAKE_INSTALL_PREFIX=/usr
cmake --build build/package
(cd build/package && cpack -G DEB)
ls -1 "$root"/build/package/brevink_*.deb
