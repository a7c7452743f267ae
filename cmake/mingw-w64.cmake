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

# Everything linked in: the C++ runtime, libgcc, winpthread and zlib (its static archive), so that a program
# needs no DLL beside it but Windows' own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(ZLIB_USE_STATIC_LIBS ON)
# A program to hand out, unless asked otherwise: optimised, without its symbols.
set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT -s)

# The tests run under Wine, in a Wine prefix of the build's own (made on first use by cmake/wine-run.sh), so
# that they touch no one's ~/.wine.
find_program(LARKO_WINE wine)
if(LARKO_WINE)
  set(LARKO_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${LARKO_WINE_PREFIX})
endif()
