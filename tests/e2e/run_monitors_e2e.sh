#!/usr/bin/env bash
# End-to-end runs of the saver on a desktop of two monitors side by side: Xorg's dummy driver (run as root),
# 2048 x 768 made of two 1024 x 768 monitors, driven with xdotool.
# usage: run_monitors_e2e.sh PROGRAM covered|move-first|move-second|key|added|removed
#   covered      with another program's window on the second monitor, PROGRAM /s shows one window on each
#                monitor, at its bounds, and the whole 2048 x 768 screen is the saver's, mostly black, the
#                other window hidden; SIGTERM ends it with exit code 0.
#   move-first   the mouse moving by one pixel on the first monitor ends the saver with exit code 0.
#   move-second  the same on the second monitor.
#   key          a key press ends it with exit code 0.
#   added        the protected saver runs on one monitor, another program's window (in a colour of its own)
#                waiting off the screen where a second monitor will be; the second monitor is switched on
#                (xrandr --fb 2048x768 --output DUMMY1 --mode 1024x768_60 --right-of DUMMY0): at once it has
#                a saver window of its own at its bounds and no pixel of the other window shows; it takes
#                another mode (800 x 600) and its window follows; it is switched off again, and its window
#                goes. Then the password typed ends the saver with exit code 0.
#   removed      the same from two monitors: the second switched off while the saver runs loses its window.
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

# Waits until the saver's windows lie at $1 (each "X Y W H", sorted, ";" between them).
windows_lie_at() {
  got=$(for w in $(windows_of "$pid"); do geometry "$w"; done | sort -n | paste -sd ';')
  [[ $got == "$1" ]]
}
expect_windows() {
  local got
  wait_until "$e2e_patience" windows_lie_at "$1" || fail "$2: the saver's windows lie at \"$got\", not \"$1\""
}

# Esc and a movement bring the prompt up on the primary monitor; the password ends the saver with 0.
unlock() {
  xdotool key Escape; sleep 0.3
  xdotool mousemove 300 200; sleep 0.3
  screen_w=1024 screen_h=768 expect_prompt "$case_name-prompt"
  xdotool type --delay 20 Secret; xdotool key Return
  expect_end "the password"
}

case $2 in
  added|removed)
    printf '[ScreenSaver.Larko]\nPWProtected=1\n[ScreenSaver]\nPassword=9j/l>{\n' >"$LARKO_WINDIR/control.ini"
    xrandr --newmode 800x600_60 38.25 800 832 912 1024 600 603 607 624 -hsync +vsync &&
      xrandr --addmode DUMMY1 800x600_60 || fail "xrandr could not add the mode 800x600"
    [[ $2 == added ]] && xrandr --output DUMMY1 --off --fb 1024x768
    xmessage -name monitors-other -geometry 400x300+1200+200 -bg "$other_colour" -fg "$other_colour" \
      "another program" 2>/dev/null &
    "$program" /s 2>"$e2e_tmp/stderr" &
    pid=$!
    visible_window_of "$pid" >/dev/null || fail "no visible window appeared"
    if [[ $2 == added ]]; then
      expect_windows "0 0 1024 768" "at the start"
      xrandr --fb 2048x768 --output DUMMY1 --mode 1024x768_60 --right-of DUMMY0
      expect_windows "0 0 1024 768;1024 0 1024 768" "a monitor switched on"
      expect_covered monitors-added "a monitor switched on"
      xrandr --output DUMMY1 --mode 800x600_60
      expect_windows "0 0 1024 768;1024 0 800 600" "the second monitor at 800x600"
      expect_covered monitors-resized "the second monitor at 800x600"
    else
      expect_windows "0 0 1024 768;1024 0 1024 768" "at the start"
      expect_covered monitors-two "at the start"
    fi
    xrandr --output DUMMY1 --off --fb 1024x768
    expect_windows "0 0 1024 768" "the second monitor switched off"
    expect_covered monitors-removed "the second monitor switched off"
    kill -0 "$pid" 2>/dev/null || { exit_code_of "$pid" 1; fail "the saver ended (exit code $rc)"; }
    unlock
    ;;
  covered)
    xmessage -geometry +1200+300 "another program on the second monitor" 2>/dev/null &
    wait_until "$e2e_patience" xdotool search --onlyvisible --name xmessage >/dev/null 2>&1 ||
      fail "the other program's window did not come up"
    start_saver
    geometries=$(for w in $(windows_of "$pid"); do geometry "$w"; done | sort -n)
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
    echo "usage: run_monitors_e2e.sh PROGRAM covered|move-first|move-second|key|added|removed" >&2
    exit 2
    ;;
esac
echo "e2e $case_name: passed"
