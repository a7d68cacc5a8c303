# Cross compiling for 64-bit Windows with Debian's MinGW-w64 (posix threads, which std::thread and
# Qt's own threading need). The libraries come from the prefix that scripts/windows-toolchain.sh
# builds; BREVINK_WINDOWS_PREFIX chooses another one.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_triple}-windres)

if(DEFINED ENV{BREVINK_WINDOWS_PREFIX} AND NOT "$ENV{BREVINK_WINDOWS_PREFIX}" STREQUAL "")
    set(BREVINK_WINDOWS_PREFIX "$ENV{BREVINK_WINDOWS_PREFIX}")
else()
    execute_process(COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/../scripts/windows-prefix.sh"
        OUTPUT_VARIABLE BREVINK_WINDOWS_PREFIX OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()

# Libraries and headers are found in the prefix and the compiler's own tree only; programs (the
# host's moc, rcc and uic through QT_HOST_PATH) on the build machine.
set(CMAKE_FIND_ROOT_PATH "${BREVINK_WINDOWS_PREFIX}" /usr/${_triple})
set(CMAKE_PREFIX_PATH "${BREVINK_WINDOWS_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt's cross build takes its tools from the host's Qt of the same version.
set(QT_HOST_PATH /usr CACHE PATH "")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")
