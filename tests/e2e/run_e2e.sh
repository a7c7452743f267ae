#!/usr/bin/env bash
# One end-to-end run of a built program on a real (virtual) display: Xvfb, driven with xdotool.
# usage: run_e2e.sh PROGRAM saver|settings|signal
#   saver     PROGRAM /s shows one visible window covering the whole screen, mostly black; moving the
#             mouse ends it with exit code 0.
#   settings  PROGRAM with no arguments shows a visible window smaller than the screen, not black; Esc
#             ends it with exit code 0.
#   signal    PROGRAM /s ends with exit code 0 on SIGTERM.
# Screenshots go to $E2E_ARTIFACTS when it is set.
set -euo pipefail
program=$1
case_name=$2
here=$(dirname "$0")
source "$here/xvfb_display.sh"

fail() { echo "e2e $case_name: $*" >&2; [[ -s $e2e_tmp/stderr ]] && sed 's/^/  program: /' "$e2e_tmp/stderr" >&2; exit 1; }

geometry() {  # prints "X Y W H" of window $1
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}

screenshot() {  # $1: name; prints the mean brightness of the screen, 0 to 1
  local png=$e2e_tmp/$1.png
  import -window root "$png"
  [[ -n ${E2E_ARTIFACTS:-} ]] && mkdir -p "$E2E_ARTIFACTS" && cp "$png" "$E2E_ARTIFACTS/"
  convert "$png" -colorspace Gray -format "%[fx:mean]" info:
}

xvfb_start
read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/{split($2, d, "x"); print d[1], d[2]}')

case $case_name in
  saver)
    "$program" /s 2>"$e2e_tmp/stderr" &
    pid=$!
    win=$(visible_window_of "$pid") || fail "no visible window appeared"
    read -r x y w h < <(geometry "$win")
    [[ "$x $y $w $h" == "0 0 $screen_w $screen_h" ]] || fail "window at $x,$y size ${w}x$h, not the whole screen"
    sleep 0.5
    mean=$(screenshot saver)
    awk -v m="$mean" 'BEGIN{exit !(m < 0.05)}' || fail "the screen is not black (mean brightness $mean)"
    [[ $(xdotool search --onlyvisible --pid "$pid" | wc -l) == 1 ]] || fail "more than one visible window"
    # The first movement is only recorded; the next one ends the saver.
    xdotool mousemove 100 100; sleep 0.3; xdotool mousemove 400 300
    exit_code_of "$pid" 5
    [[ $rc == 0 ]] || fail "exit code $rc after the mouse moved, 0 expected"
    ;;
  settings)
    "$program" 2>"$e2e_tmp/stderr" &
    pid=$!
    win=$(visible_window_of "$pid") || fail "no visible window appeared"
    read -r x y w h < <(geometry "$win")
    (( w < screen_w && h < screen_h )) || fail "the settings window is ${w}x$h, as large as the screen"
    sleep 0.5
    mean=$(screenshot settings)
    awk -v m="$mean" 'BEGIN{exit !(m > 0.001)}' || fail "nothing is drawn (mean brightness $mean)"
    xdotool key --window "$win" Escape
    exit_code_of "$pid" 5
    [[ $rc == 0 ]] || fail "exit code $rc after Esc, 0 expected"
    ;;
  signal)
    "$program" /s 2>"$e2e_tmp/stderr" &
    pid=$!
    visible_window_of "$pid" >/dev/null || fail "no visible window appeared"
    kill -TERM "$pid"
    exit_code_of "$pid" 5
    [[ $rc == 0 ]] || fail "exit code $rc after SIGTERM, 0 expected"
    ;;
  *)
    echo "usage: run_e2e.sh PROGRAM saver|settings|signal" >&2
    exit 2
    ;;
esac
echo "e2e $case_name: passed"
