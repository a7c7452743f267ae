#!/usr/bin/env bash
# End-to-end runs of the saver on a desktop of two monitors side by side: Xorg's dummy driver (run as root),
# 2048 x 768 made of two 1024 x 768 monitors, driven with xdotool.
# usage: run_monitors_e2e.sh PROGRAM covered|move-first|move-second|key
#   covered      with another program's window on the second monitor, PROGRAM /s shows one window on each
#                monitor, at its bounds, and the whole 2048 x 768 screen is the saver's, mostly black, the
#                other window hidden; SIGTERM ends it with exit code 0.
#   move-first   the mouse moving by one pixel on the first monitor ends the saver with exit code 0.
#   move-second  the same on the second monitor.
#   key          a key press ends it with exit code 0.
# Screenshots go to $E2E_ARTIFACTS when it is set.
set -euo pipefail
program=$1
case_name=monitors-$2
here=$(dirname "$0")
source "$here/xorg_dummy_display.sh"

xorg_dummy_start || exit 1

start_saver() {
  "$program" /s 2>"$e2e_tmp/stderr" &
  pid=$!
  visible_window_of "$pid" >/dev/null || fail "no visible window appeared: $(cat "$e2e_tmp/stderr"; kill -0 $pid 2>/dev/null && echo running || { wait $pid; echo "exit $?"; })"
  visible_count "$pid" 2 || fail "not one window for each of the two monitors"
  wait_for_first_frame "$case_name-first-frame"
}

expect_end() {  # $1: what was done
  exit_code_of "$pid"
  [[ $rc == 0 ]] || fail "exit code $rc after $1, 0 expected"
}

case $2 in
  covered)
    xmessage -geometry +1200+300 "another program on the second monitor" 2>/dev/null &
    wait_until "$e2e_patience" xdotool search --onlyvisible --name xmessage >/dev/null 2>&1 ||
      fail "the other program's window did not come up"
    start_saver
    geometries=$(for w in $(xdotool search --onlyvisible --pid "$pid"); do geometry "$w"; done | sort -n)
    [[ $geometries == $'0 0 1024 768\n1024 0 1024 768' ]] ||
      fail "the saver's windows are not the two monitors: $(tr '\n' ';' <<<"$geometries")"
    # Once the saver has painted its windows.
    covered() {
      mean=$(screenshot monitors)
      other=$(region_brightness monitors 402x60+1200+300)
      awk -v m="$mean" -v o="$other" 'BEGIN{exit !(m < 0.05 && o < 0.05)}'
    }
    wait_until "$e2e_patience" covered || true
    awk -v m="$mean" 'BEGIN{exit !(m < 0.05)}' || fail "the 2048x768 screen is not black (mean brightness $mean)"
    awk -v m="$other" 'BEGIN{exit !(m < 0.05)}' || fail "the other program's window shows ($other)"
    kill -TERM "$pid"
    expect_end SIGTERM
    ;;
  move-first|move-second)
    [[ $2 == move-first ]] && x=300 || x=1300
    xdotool mousemove "$x" 300
    start_saver
    # The platform's own move, when the saver came up under the pointer, recorded it: one pixel ends it.
    xdotool mousemove_relative 1 0
    expect_end "the mouse moved by one pixel at x $x"
    ;;
  key)
    start_saver
    xdotool key shift
    expect_end "a key press"
    ;;
  *)
    echo "usage: run_monitors_e2e.sh PROGRAM covered|move-first|move-second|key" >&2
    exit 2
    ;;
esac
echo "e2e $case_name: passed"
