#!/usr/bin/env bash
# End-to-end runs of the saver at a display scale on a real (virtual) display: Xvfb, driven with xdotool.
# usage: run_scale_e2e.sh PROGRAM option|gdk|xft|headless|too-small
# The first frame (the mouse icon at the pointer, the cat at the top left; the delay is long enough that it
# stays) is drawn at scale 1, then at scale 2 asked for by --scale=2 (option), GDK_SCALE=2 (gdk) or the X
# resource Xft.dpi at 192 (xft): its target and cat must cover exactly four times the pixels, and moving the
# mouse by one of the screen's pixels ends the saver with exit code 0. headless: the settings at --scale=2
# on the display and in a headless run of the display's size at --scale=2 are the same picture, pixel for
# pixel. too-small: on a display of 7 x 5 pixels, --scale=8 is refused in one line with the exit code of a bad
# option, and the desktop's GDK_SCALE=8 comes down to what fits, the saver running.
# Screenshots go to $E2E_ARTIFACTS when it is set.
set -euo pipefail
program=$1
case_name=scale-$2
here=$(dirname "$0")
[[ $2 == too-small ]] && XVFB_SCREEN=7x5x24
source "$here/xvfb_display.sh"

xvfb_start
printf '[ScreenSaver.Larko]\nMiliSecond=30000\n' >"$LARKO_WINDIR/control.ini"
unset GDK_SCALE

lit_pixels() {  # $1: screenshot name; prints how many pixels are not black
  convert "$e2e_tmp/$1.png" -fill white +opaque black -format "%[fx:round(mean*w*h)]" info:
}

# first_frame NAME [ENV...] -- [OPTION...]: the lit pixels of the saver's first frame; the saver then ends.
first_frame() {
  local name=$1 envs=() opts=()
  shift
  while [[ $# -gt 0 && $1 != -- ]]; do envs+=("$1"); shift; done
  [[ $# -gt 0 ]] && shift
  opts=("$@")
  xdotool mousemove 400 300
  env "${envs[@]}" "$program" "${opts[@]}" /s 2>"$e2e_tmp/stderr" &
  pid=$!
  visible_window_of "$pid" >/dev/null || fail "$name: no visible window appeared"
  # The first frame, once drawn whole: two shots a moment apart agree, with something lit.
  local lit=0 before=-1
  frame_drawn() {
    screenshot "$name" >/dev/null
    before=$lit
    lit=$(lit_pixels "$name")
    ((lit > 0 && lit == before))
  }
  wait_until "$e2e_patience" frame_drawn || fail "$name: no steady first frame (last $before, then $lit lit pixels)"
  # The saver recorded the pointer when it came up under it: one of its pixels, two of the display's at
  # scale 2, ends it.
  xdotool mousemove_relative 2 0
  exit_code_of "$pid"
  [[ $rc == 0 ]] || fail "$name: exit code $rc after the mouse moved, 0 expected"
  echo "$lit"
}

# The settings at scale 2 on the display, and headless on a display of the same size at the same scale: the
# same picture, pixel for pixel.
if [[ $2 == headless ]]; then
  rm -f "$LARKO_WINDIR/control.ini"
  "$program" --scale=2 2>"$e2e_tmp/stderr" &
  pid=$!
  visible_window_of "$pid" >/dev/null || fail "no settings window appeared"
  read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/{split($2, d, "x"); print d[1], d[2]}')
  "$program" --headless --screen="${screen_w}x$screen_h" --scale=2 --screenshot="$e2e_tmp/headless.png" \
    2>"$e2e_tmp/headless-stderr" || { cat "$e2e_tmp/headless-stderr" >&2; fail "the headless run failed"; }
  # The display's picture, once the settings are drawn on it.
  same_picture() {
    screenshot settings-scale2 >/dev/null
    differing=$(compare -metric AE "$e2e_tmp/settings-scale2.png" "$e2e_tmp/headless.png" null: 2>&1 || true)
    [[ $differing == 0 ]]
  }
  wait_until "$e2e_patience" same_picture ||
    fail "the headless picture differs from the display's in $differing pixels"
  xdotool key Escape
  exit_code_of "$pid"
  [[ $rc == 0 ]] || fail "exit code $rc after Esc, 0 expected"
  echo "e2e $case_name: passed"
  exit 0
fi

if [[ $2 == too-small ]]; then
  rc=0
  "$program" --scale=8 /s 2>"$e2e_tmp/stderr" || rc=$?
  [[ $rc == 2 ]] || fail "--scale=8 on a 7x5 display: exit code $rc, 2 expected"
  expected="larko: the display of 7x5 pixels is too small for --scale=8 (it takes --scale=5 at most)"
  [[ $(cat "$e2e_tmp/stderr") == "$expected" ]] || fail "--scale=8 on a 7x5 display: not the one line \"$expected\""
  GDK_SCALE=8 "$program" /s 2>"$e2e_tmp/stderr" &
  pid=$!
  visible_window_of "$pid" >/dev/null || fail "GDK_SCALE=8 on a 7x5 display: no visible window appeared"
  end_by_sigterm "$pid"
  [[ $rc == 0 ]] || fail "GDK_SCALE=8 on a 7x5 display: exit code $rc after SIGTERM, 0 expected"
  echo "e2e $case_name: passed"
  exit 0
fi

plain=$(first_frame scale1 GDK_SCALE=)
case $2 in
  option) scaled=$(first_frame scale2-option -- --scale=2) ;;
  gdk) scaled=$(first_frame scale2-gdk GDK_SCALE=2) ;;
  xft)
    command -v xrdb >/dev/null || fail "xrdb is missing (scripts/install-deps.sh --test)"
    # Kept for the run: the server does not reset when its last client leaves (xvfb_display.sh).
    echo "Xft.dpi: 192" | xrdb -nocpp -merge
    scaled=$(first_frame scale2-xft GDK_SCALE=)
    ;;
  *)
    echo "usage: run_scale_e2e.sh PROGRAM option|gdk|xft|headless|too-small" >&2
    exit 2
    ;;
esac
(( plain > 0 )) || fail "nothing is drawn at scale 1"
(( scaled == 4 * plain )) || fail "at scale 2 the first frame covers $scaled pixels, not 4 x $plain"
echo "e2e $case_name: passed ($plain pixels at scale 1, $scaled at scale 2)"
