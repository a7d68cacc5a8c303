#!/usr/bin/env bash
# Builds the Windows libraries Brevink links against from the source packages Debian serves, with
# Debian's MinGW-w64 compilers, into a prefix outside the clone (scripts/windows-prefix.sh names
# it; BREVINK_WINDOWS_PREFIX chooses another). Qt is the same version as the host's Qt, whose
# tools (moc, rcc, uic) the cross build uses. Each part is built once: a finished part leaves a
# stamp in the prefix, and a complete prefix is reused as it is. Release builds only.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

# apt-get source needs Debian's source index, which a fresh machine does not list.
sources_list() {
    local list=/etc/apt/sources.list.d/brevink-src.sources
    apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Version:' && return
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' \
        'Suites: bookworm bookworm-updates' 'Components: main' \
        'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' | "${sudo[@]}" tee "$list" >/dev/null
    "${sudo[@]}" apt-get update -q
}

scripts/install-deps.sh
scripts/install-deps.sh scripts/packages-windows.txt
sources_list

prefix=$(scripts/windows-prefix.sh)
work="${BREVINK_WINDOWS_WORK:-${XDG_CACHE_HOME:-$HOME/.cache}/brevink/mingw-work}"
toolchain="$root/cmake/windows-mingw.cmake"
jobs=$(nproc)
mkdir -p "$prefix" "$work"
export BREVINK_WINDOWS_PREFIX="$prefix"

# Unpacks a Debian source package into $work/<package> (once) and prints its folder.
unpacked() {
    local package=$1
    local dir="$work/$package"
    if [ ! -f "$dir/.unpacked" ]; then
        rm -rf "$dir"
        mkdir -p "$dir"
        (cd "$dir" && apt-get source --download-only "$package" >/dev/null)
        local archive
        archive=$(ls "$dir"/*.orig.tar.* | grep -v -- '-www\.' | head -n 1)
        tar -xf "$archive" -C "$dir"
        touch "$dir/.unpacked"
    fi
    find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# Runs one part unless its stamp says it is built, and says how long it took.
part() {
    local name=$1
    shift
    if [ -f "$prefix/.built-$name" ]; then
        echo "== $name: already built"
        return
    fi
    echo "== $name: building"
    local started=$SECONDS
    "$@"
    touch "$prefix/.built-$name"
    echo "== $name: built in $((SECONDS - started)) s"
}

cmake_part() {
    local source=$1 build=$2
    shift 2
    cmake -S "$source" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
    cmake --build "$build" -j "$jobs"
    cmake --install "$build"
}

# Static zlib: Debian's source leaves out the win32 folder that the DLL's resources come from.
build_zlib() {
    local src build="$work/build-zlib"
    src=$(unpacked zlib)
    cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release
    cmake --build "$build" -j "$jobs" --target zlibstatic
    mkdir -p "$prefix/lib" "$prefix/include"
    cp "$build/libzlibstatic.a" "$prefix/lib/libz.a"
    cp "$src/zlib.h" "$build/zconf.h" "$prefix/include/"
}

# SQLite's one-file amalgamation is made on the host (it is the same for every platform), then
# compiled as a DLL with the options the host's SQLite has that the program relies on.
build_sqlite() {
    local src build="$work/build-sqlite"
    src=$(unpacked sqlite3)
    rm -rf "$build" && mkdir -p "$build"
    (cd "$build" && "$src/configure" >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
    local cc=x86_64-w64-mingw32-gcc-posix
    local flags=(-O2 -DSQLITE_API=__declspec\(dllexport\) -DSQLITE_ENABLE_COLUMN_METADATA
        -DSQLITE_ENABLE_FTS5 -DSQLITE_ENABLE_JSON1 -DSQLITE_ENABLE_RTREE -DSQLITE_THREADSAFE=1
        -DSQLITE_ENABLE_DBSTAT_VTAB -DSQLITE_DEFAULT_FOREIGN_KEYS=0)
    "$cc" "${flags[@]}" -shared -o "$build/libsqlite3.dll" "$build/sqlite3.c" \
        -Wl,--out-implib,"$build/libsqlite3.dll.a"
    mkdir -p "$prefix/bin" "$prefix/lib" "$prefix/include"
    cp "$build/libsqlite3.dll" "$prefix/bin/"
    cp "$build/libsqlite3.dll.a" "$prefix/lib/"
    cp "$build/sqlite3.h" "$build/sqlite3ext.h" "$prefix/include/"
}

build_sqlitecpp() {
    local src
    src=$(unpacked sqlitecpp)
    cmake_part "$src" "$work/build-sqlitecpp" -DSQLITECPP_INTERNAL_SQLITE=OFF \
        -DSQLITECPP_RUN_CPPLINT=OFF -DSQLITECPP_RUN_CPPCHECK=OFF -DSQLITECPP_BUILD_TESTS=OFF \
        -DSQLITECPP_BUILD_EXAMPLES=OFF -DSQLITECPP_USE_STACK_PROTECTION=OFF \
        -DSQLite3_INCLUDE_DIR="$prefix/include" -DSQLite3_LIBRARY="$prefix/lib/libsqlite3.dll.a"
}

build_xlsxwriter() {
    local src
    src=$(unpacked libxlsxwriter)
    # Under MinGW the library opens its files with the 8-bit API, so a name in UTF-8 (the program
    # passes one, as MSVC's build reads it) with Cyrillic in it named another file. Built here as
    # MSVC builds it: through the wide API and minizip's Win32 file functions.
    sed -i '/^#ifdef __MINGW32__$/,/^#endif$/{/^#ifdef __MINGW32__$/d;/^#undef _WIN32$/d;/^#endif$/d}' \
        "$src/src/packager.c" "$src/src/utility.c"
    sed -i '/third_party\/minizip\/zip.c)/{n;s/if(MSVC)/if(WIN32)/}' "$src/CMakeLists.txt"
    cmake_part "$src" "$work/build-xlsxwriter" -DBUILD_SHARED_LIBS=ON -DUSE_SYSTEM_MINIZIP=OFF \
        -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF -DZLIB_ROOT="$prefix"
    # The program finds libxlsxwriter through pkg-config, as on Linux.
    mkdir -p "$prefix/lib/pkgconfig"
    cat >"$prefix/lib/pkgconfig/xlsxwriter.pc" <<PC
prefix=$prefix
Name: xlsxwriter
Description: A C library for creating Excel XLSX files
Version: $(basename "$src" | sed 's/.*_//')
Cflags: -I\${prefix}/include
Libs: -L\${prefix}/lib -lxlsxwriter
PC
}

# The payment QR code's encoder, a static library without its command-line tool.
build_qrencode() {
    local src
    src=$(unpacked qrencode)
    cmake_part "$src" "$work/build-qrencode" -DWITH_TOOLS=OFF -DBUILD_SHARED_LIBS=OFF -DWITHOUT_PNG=ON
}

# Only the modules the program uses; no SQL drivers (SQLite is reached through SQLiteCpp), no
# D-Bus, no OpenGL, no TLS (the local socket of the single instance is all it networks), no
# tablet events (Debian's source leaves out the Wintab header the Windows plugin needs for them).
build_qtbase() {
    local src
    src=$(unpacked qt6-base)
    cmake_part "$src" "$work/build-qtbase" -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_QMAKE_TARGET_MKSPEC=win32-g++ -DBUILD_WITH_PCH=ON \
        -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF \
        -DFEATURE_ssl=OFF -DFEATURE_openssl=OFF -DFEATURE_schannel=OFF -DFEATURE_system_zlib=OFF \
        -DFEATURE_system_pcre2=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
        -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF -DFEATURE_sql_sqlite=OFF \
        -DFEATURE_tabletevent=OFF -DFEATURE_testlib=ON -DFEATURE_printsupport=ON -DFEATURE_concurrent=ON
}

started=$SECONDS
part zlib build_zlib
part sqlite build_sqlite
part sqlitecpp build_sqlitecpp
part xlsxwriter-wide-names build_xlsxwriter
part qrencode build_qrencode
part qtbase build_qtbase
echo "Windows libraries in $prefix ($((SECONDS - started)) s)"
