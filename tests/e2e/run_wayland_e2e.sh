#!/usr/bin/env bash
# End-to-end runs on Weston: its X11 backend on Xvfb (weston_display.sh), PROGRAM with no X display to fall back
# on (the runs under sway are run_sway_e2e.sh's).
# usage: run_wayland_e2e.sh PROGRAM saver|libraries|settings-enter|settings-esc|no-seat|password-TYPING
#   saver           PROGRAM /s covers Weston's output, black but for the chase, which moves, and hides the
#                   pointer; moving the mouse ends it with exit code 0.
#   libraries       the running saver has no OpenGL, EGL or LLVM library mapped.
#   settings-enter  PROGRAM with no arguments shows the grey settings dialog with its blue caption; Enter
#                   ends it with exit code 0 and the settings written.
#   settings-esc    the same, and Esc ends it with exit code 0 and nothing written.
#   no-seat         PROGRAM /s on Weston's headless backend, which offers no seat: one line on stderr that
#                   names the seat, exit code 3.
#   password-TYPING PROGRAM /s with PWProtected=1 and a stored password, on a German keyboard: Esc brings up
#                   the prompt, and the password typed there as TYPING says ends it with exit code 0:
#                     dead-key     "café", the accent a dead key before the e
#                     caps-lock    "STRASSE" with the sharp s, Caps Lock on
#                     shift-click  a capital X, the Shift let go as the last key, then a click at the field's
#                                  start and y: "yX" (a Shift still read as down selects the X instead)
# Screenshots (of the Xvfb screen that Weston's window is on) go to $E2E_ARTIFACTS when it is set. Exit code
# 77: a program the run needs is not installed.
set -euo pipefail
program=$1
case_name=wayland-$2
here=$(dirname "$0")
source "$here/weston_display.sh"
source "$here/gl_libraries.sh"
source "$here/wait_until.sh"
for tool in weston Xvfb xdotool convert setxkbmap; do
  command -v "$tool" >/dev/null || { echo "e2e $case_name: skipped: $tool is not installed (scripts/install-deps.sh --test)"; exit 77; }
done

if [[ $2 == no-seat ]]; then
  weston_headless_start || exit 1
  rc=0
  timeout 20 "${wayland_env[@]}" "$program" /s 2>"$e2e_tmp/stderr" || rc=$?
  [[ $rc == 3 ]] || fail "exit code $rc with no seat, 3 expected"
  lines=$(wc -l <"$e2e_tmp/stderr")
  [[ $lines == 1 ]] && grep -qi "seat" "$e2e_tmp/stderr" || fail "not one line naming the missing seat"
  echo "e2e $case_name: passed"
  exit 0
fi

[[ $2 == password-* ]] && weston_keyboard_layout=de
weston_start || exit 1
output=800x600+0+0

region_brightness() {  # $1: screenshot name, $2: WxH+X+Y; prints the region's mean brightness, 0 to 1
  convert "$e2e_tmp/$1.png" -crop "$2" +repage -colorspace Gray -format "%[fx:mean]" info:
}
pixels_of() {  # $1: screenshot name, $2: colour (#RRGGBB); prints how many pixels of Weston's output have it
  convert "$e2e_tmp/$1.png" -crop "$output" +repage -fill black +opaque "$2" -fill white -opaque "$2" \
    -format "%[fx:round(mean*w*h)]" info:
}
still_running() { kill -0 "$pid" 2>/dev/null || { exit_code_of "$pid" 1; fail "it ended (exit code $rc) on its own"; }; }

# covered NAME: Weston's output in screenshot NAME is black with the chase on it. Sets mean.
covered() {
  kill -0 "$pid" 2>/dev/null || return 2
  screenshot "$1" >/dev/null
  mean=$(region_brightness "$1" "$output")
  awk -v m="$mean" 'BEGIN{exit !(m < 0.05 && m > 0)}'
}
signature() { convert "$e2e_tmp/$1.png" -crop "$output" +repage -format "%#" info:; }

case $2 in
  saver)
    xdotool mousemove 400 300
    on_wayland "$program" /s 2>"$e2e_tmp/stderr" &
    pid=$!
    wait_until "$e2e_patience" covered wayland-saver || { still_running; fail "Weston's output is not black with the chase on it (mean brightness $mean)"; }
    first=$(signature wayland-saver)
    # Once the chase has moved, the pointer's entry (sent as the saver's surface was shown) has been read.
    moved() { covered wayland-saver-later && [[ $(signature wayland-saver-later) != "$first" ]]; }
    wait_until "$e2e_patience" moved || { still_running; fail "the chase does not move"; }
    # Weston draws the pointer into its output: hidden, the spot below and right of it is black (in one of the
    # two screenshots at least, should the chase pass through it in the other).
    pointer=$(region_brightness wayland-saver 24x24+400+300)
    pointer_later=$(region_brightness wayland-saver-later 24x24+400+300)
    awk -v a="$pointer" -v b="$pointer_later" 'BEGIN{exit !(a == 0 || b == 0)}' || fail "the pointer shows"
    # The pointer's entry into the saver's window only said where it is: a movement by one pixel ends it.
    xdotool mousemove_relative 1 0
    exit_code_of "$pid" 5
    [[ $rc == 0 ]] || fail "exit code $rc after the mouse moved, 0 expected"
    ;;
  libraries)
    xdotool mousemove 400 300
    "${wayland_env[@]}" "$program" /s 2>"$e2e_tmp/stderr" &
    pid=$!
    wait_until "$e2e_patience" covered wayland-libraries || { still_running; fail "the saver does not cover Weston's output"; }
    libraries=$(gl_libraries_of "$pid")
    [[ -z $libraries ]] || fail "the saver has these mapped: $(echo $libraries)"
    first=$(signature wayland-libraries)
    moved() { covered wayland-libraries-later && [[ $(signature wayland-libraries-later) != "$first" ]]; }
    wait_until "$e2e_patience" moved || { still_running; fail "the chase does not move"; }
    xdotool mousemove_relative 1 0
    exit_code_of "$pid" 5
    [[ $rc == 0 ]] || fail "exit code $rc after the mouse moved, 0 expected"
    ;;
  settings-enter|settings-esc)
    xdotool mousemove 700 550
    on_wayland "$program" 2>"$e2e_tmp/stderr" &
    pid=$!
    # Weston gives the keyboard to a window as it shows it.
    dialog_shows() {
      kill -0 "$pid" 2>/dev/null || return 2
      screenshot wayland-settings >/dev/null
      face=$(pixels_of wayland-settings '#C0C0C0')
      caption=$(pixels_of wayland-settings '#000080')
      ((face > 20000 && caption > 3000))
    }
    wait_until "$e2e_patience" dialog_shows ||
      { still_running; fail "no settings dialog shows ($face pixels of its grey, $caption of its caption's blue)"; }
    if [[ $2 == settings-enter ]]; then key=Return; else key=Escape; fi
    xdotool key "$key"
    exit_code_of "$pid" 5
    [[ $rc == 0 ]] || fail "exit code $rc after $key, 0 expected"
    if [[ $key == Return ]]; then
      grep -q "^MiliSecond=" "$LARKO_WINDIR/control.ini" 2>/dev/null || fail "Enter did not write the settings"
    else
      [[ ! -e $LARKO_WINDIR/control.ini ]] || fail "Esc wrote the settings"
    fi
    ;;
  password-dead-key|password-caps-lock|password-shift-click)
    # The stored forms, as the change-password dialog writes them.
    case $2 in
      password-dead-key) stored='i\xE0\xCC\xA3' ;;
      password-caps-lock) stored='\xA1\xF2\xA6\xF4\xB5j' ;;
      password-shift-click) stored='Z+' ;;
    esac
    printf '[ScreenSaver.Larko]\nPWProtected=1\n[ScreenSaver]\nPassword=%b\n' "$stored" >"$LARKO_WINDIR/control.ini"
    on_wayland "$program" /s 2>"$e2e_tmp/stderr" &
    pid=$!
    wait_until "$e2e_patience" covered wayland-protected || { still_running; fail "the saver does not cover Weston's output"; }
    xdotool key Escape
    # The prompt in the middle of Weston's output, its password field 118 x 20 at 380, 306.
    prompt_up() {
      screenshot wayland-prompt >/dev/null
      awk -v f="$(region_brightness wayland-prompt 110x14+384+309)" 'BEGIN{exit !(f > 0.9)}'
    }
    wait_until "$e2e_patience" prompt_up || { still_running; fail "Esc brought up no prompt with its password field"; }
    case $2 in
      password-dead-key) xdotool key --delay 30 c a f dead_acute e ;;
      password-caps-lock) xdotool key --delay 30 Caps_Lock s t r a ssharp e ;;
      password-shift-click)
        xdotool keydown shift key x keyup shift
        # Weston's pointer follows the X pointer's movements: from the output's corner to the field's start.
        xdotool mousemove_relative -- -1000 -1000
        xdotool mousemove_relative 381 316 click 1
        xdotool key y
        ;;
    esac
    xdotool key Return
    exit_code_of "$pid" 5
    [[ $rc == 0 ]] || fail "exit code $rc after the password typed ($2), 0 expected"
    ;;
  *)
    echo "usage: run_wayland_e2e.sh PROGRAM saver|libraries|settings-enter|settings-esc|no-seat|password-TYPING" >&2
    exit 2
    ;;
esac
echo "e2e $case_name: passed"
