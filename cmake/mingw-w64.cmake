# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake && cmake --build build-win
# writes build-win/larko.scr.
# The build-time tools are then built for the build machine by a nested build (cmake/HostTools.cmake).
# Programs are linked statically (the C++ runtime and winpthread inside, no DLL beside them), and the
# tests run under Wine where it is installed.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LARKO_MINGW_TARGET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${LARKO_MINGW_TARGET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LARKO_MINGW_TARGET}-g++-posix)
set(CMAKE_RC_COMPILER ${LARKO_MINGW_TARGET}-windres)

# Libraries and headers of the target only (Debian's libz-mingw-w64-dev and the like); programs of the host.
set(CMAKE_FIND_ROOT_PATH /usr/${LARKO_MINGW_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} /usr/${LARKO_MINGW_TARGET}/lib/pkgconfig)

# Everything linked in: the C++ runtime, libgcc, winpthread and the target's libraries (zlib), found as static
# archives only, so that a program needs no DLL beside it but Windows' own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
# A program to hand out, unless asked otherwise: optimised, without its symbols.
set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT -s)

# A Wine prefix of the build's own, so that runs of the tests touch no one's ~/.wine, and quiet Wine.
find_program(LARKO_WINE wine)
if(LARKO_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix WINEDEBUG=-all ${LARKO_WINE})
endif()
