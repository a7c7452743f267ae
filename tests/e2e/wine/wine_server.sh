#!/bin/sh
# wine_server.sh start|stop PREFIX: the one wineserver that every Windows program of a test run shares in
# PREFIX, started before them and ended after them.
# A wineserver that Wine starts on demand begins to end 3 s after its last program has gone, and a busy
# machine leaves such gaps between tests. From then on it refuses to create processes (CreateProcess fails
# with ERROR_SHUTDOWN_IN_PROGRESS, even for a program that came in meanwhile), soon closes its socket, and
# the programs started after that wait until it is gone or fail to connect. This one stays until it is
# stopped, or ends on its own ten minutes after its last program, should a run be cut short.
set -e
case $1 in
  start)
    export WINEPREFIX="$2" WINEDEBUG=-all
    # Made on first use by wine-run.sh; the server it leaves, and any server left from before, is ended.
    "$(dirname "$0")/../../../cmake/wine-run.sh" "$2" cmd /c exit >/dev/null 2>&1
    wineserver -k 2>/dev/null || true
    wineserver -w
    # With no descriptor of the test's output: a server holding it would keep ctest waiting for the test.
    wineserver -p600 </dev/null >/dev/null 2>&1
    # Wine's own services start now, not beside the first tests.
    "$(dirname "$0")/../../../cmake/wine-run.sh" "$2" cmd /c exit >/dev/null 2>&1
    ;;
  stop)
    WINEPREFIX="$2" wineserver -k 2>/dev/null || true
    ;;
  *)
    echo "usage: wine_server.sh start|stop PREFIX" >&2
    exit 2
    ;;
esac
