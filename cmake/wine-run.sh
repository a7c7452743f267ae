#!/bin/sh
# wine-run.sh PREFIX PROGRAM [ARGUMENT...]: runs a Windows program of the cross build under Wine, in the
# build's own Wine prefix, which is made on first use. Made once for all: programs started side by side (the
# test discovery of a parallel build, ctest -j) wait for the first to finish making it.
set -e
prefix=$1
shift
# Wine's own errors only: they go to the test's output, which ctest shows when the test fails.
export WINEPREFIX="$prefix" WINEDEBUG="${WINEDEBUG:--all,err+all}"
if [ ! -f "$prefix/system.reg" ]; then
  mkdir -p "$(dirname "$prefix")"
  # wineboot -i makes the prefix (about ten seconds); wineserver -w waits until it is written out.
  flock "$prefix.lock" sh -c '[ -f "$WINEPREFIX/system.reg" ] || { wineboot -i && wineserver -w; }' >/dev/null 2>&1
fi
# Without address-space randomisation: now and then a randomised layout put something where Wine's fixed
# shared page must go ("failed to map the shared user data: c0000018"), and the program died before main.
exec setarch "$(uname -m)" -R wine "$@"
