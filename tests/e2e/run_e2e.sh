#!/usr/bin/env bash
# One end-to-end run of a built program on a real (virtual) display: Xvfb, driven with xdotool.
# usage: run_e2e.sh PROGRAM saver|settings|signal|signals-held|dialogs|displays|settings-lock
#   saver     PROGRAM /s shows one visible window covering the whole screen, mostly black; moving the
#             mouse ends it with exit code 0.
#   settings  PROGRAM with no arguments shows a visible window smaller than the screen, not black; Esc
#             ends it with exit code 0.
#   signal    PROGRAM /s ends with exit code 0 on SIGTERM.
#   signals-held  PROGRAM /s runs on, its screen black, after SIGHUP (its terminal closed), SIGPIPE and
#             SIGALRM; then SIGTERM ends it with exit code 0, and so does SIGINT in a second run.
#   dialogs   PROGRAM with no arguments: Alt+A opens the About box above the settings with the keyboard, Esc
#             gives the keyboard back, and Close from its system menu closes it with the mouse; Alt+P checks
#             the password box, Alt+S opens "Change Password" above it, typing shows in it, Esc closes it; a
#             press and drag on the caption breaks nothing; a move by the OS is followed (the change-password
#             dialog opens at the same place relative to the settings); Enter ends it with exit code 0 and the
#             password option in control.ini.
#   displays  one instance per display: with PROGRAM /s running, a second PROGRAM /s and PROGRAM (the
#             settings) on the same display, by any of its names (:N, :N.0, unix:N), end at once with exit code 0;
#             PROGRAM /s on a second display (a second Xvfb) runs, with a window of its own.
#   settings-lock  another program (flock) holds the writers' lock beside control.ini: Enter in the settings
#             waits, and meanwhile the dialog paints again what a window over it covered (no pixel of that
#             window is left); then it says that the settings could not be saved, control.ini as it was;
#             with the lock let go, Enter saves and ends it with exit code 0.
# Screenshots go to $E2E_ARTIFACTS when it is set.
set -euo pipefail
program=$1
case_name=$2
here=$(dirname "$0")
source "$here/xvfb_display.sh"

xvfb_start
read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/{split($2, d, "x"); print d[1], d[2]}')

# SIGTERM ends process $1 with exit code 0 ($2: where, for the message).
ends_by_sigterm() {
  kill -TERM "$1"
  exit_code_of "$1"
  [[ $rc == 0 ]] || fail "exit code $rc after SIGTERM${2:+ $2}, 0 expected"
}

case $case_name in
  saver)
    "$program" /s 2>"$e2e_tmp/stderr" &
    pid=$!
    win=$(visible_window_of "$pid") || fail "no visible window appeared"
    read -r x y w h < <(geometry "$win")
    [[ "$x $y $w $h" == "0 0 $screen_w $screen_h" ]] || fail "window at $x,$y size ${w}x$h, not the whole screen"
    # Not waited for: this case also runs programs that draw nothing on their black screen (larko-frame).
    sleep 0.5
    mean=$(screenshot saver)
    awk -v m="$mean" 'BEGIN{exit !(m < 0.05)}' || fail "the screen is not black (mean brightness $mean)"
    [[ $(windows_of "$pid" | wc -l) == 1 ]] || fail "more than one visible window"
    # The platform's own move, when the saver came up under the pointer, recorded it: one pixel ends it.
    xdotool mousemove_relative 1 0
    exit_code_of "$pid"
    [[ $rc == 0 ]] || fail "exit code $rc after the mouse moved, 0 expected"
    ;;
  settings)
    "$program" 2>"$e2e_tmp/stderr" &
    pid=$!
    win=$(visible_window_of "$pid") || fail "no visible window appeared"
    read -r x y w h < <(geometry "$win")
    (( w < screen_w && h < screen_h )) || fail "the settings window is ${w}x$h, as large as the screen"
    drawn() { mean=$(screenshot settings); awk -v m="$mean" 'BEGIN{exit !(m > 0.001)}'; }
    wait_until "$e2e_patience" drawn || fail "nothing is drawn (mean brightness $mean)"
    # Through the keyboard, not sent to the window: a window that closes on the press is gone before a sent
    # release could reach it, and xdotool fails on that.
    has_focus "$win" || fail "the settings window does not have the keyboard"
    xdotool key Escape
    exit_code_of "$pid"
    [[ $rc == 0 ]] || fail "exit code $rc after Esc, 0 expected"
    ;;
  signal)
    "$program" /s 2>"$e2e_tmp/stderr" &
    pid=$!
    visible_window_of "$pid" >/dev/null || fail "no visible window appeared"
    ends_by_sigterm "$pid"
    ;;
  signals-held)
    "$program" /s 2>"$e2e_tmp/stderr" &
    pid=$!
    win=$(visible_window_of "$pid") || fail "no visible window appeared"
    for sig in HUP PIPE ALRM; do
      kill -"$sig" "$pid"
      sleep 0.3
      kill -0 "$pid" 2>/dev/null || { exit_code_of "$pid" 1; fail "SIG$sig ended the saver (exit code $rc)"; }
    done
    windows_of "$pid" | grep -qx "$win" || fail "the saver's window went after the signals"
    mean=$(screenshot signals-held)
    awk -v m="$mean" 'BEGIN{exit !(m < 0.05)}' || fail "the screen is not black after the signals ($mean)"
    kill -TERM "$pid"
    exit_code_of "$pid"
    [[ $rc == 0 ]] || fail "exit code $rc after SIGTERM, 0 expected"
    # A script's background job starts with SIGINT ignored; the saver gets it as a terminal would give it.
    env --default-signal=INT "$program" /s 2>"$e2e_tmp/stderr" &
    pid=$!
    visible_window_of "$pid" >/dev/null || fail "no visible window appeared in the second run"
    kill -INT "$pid"
    exit_code_of "$pid"
    [[ $rc == 0 ]] || fail "exit code $rc after SIGINT, 0 expected"
    ;;
  dialogs)
    "$program" 2>"$e2e_tmp/stderr" &
    pid=$!
    settings=$(window_named "$pid" Setting) || fail "no settings window appeared"
    has_focus "$settings" || fail "the settings window does not have the keyboard"
    xdotool key alt+a
    about=$(window_named "$pid" Larko) || fail "Alt+A opened no About box"
    has_focus "$about" || fail "the About box does not have the keyboard"
    [[ $(top_window_of "$pid") == $((about)) ]] || fail "the About box is not above the settings window"
    screenshot about >/dev/null
    xdotool key Escape
    visible_count "$pid" 1 || fail "Esc did not close the About box"
    has_focus "$settings" || fail "the settings window did not get the keyboard back from the About box"
    # The mouse closes the About box, which has no button, through its system menu: the menu is a window of
    # its own above it; its last item is Close.
    xdotool key alt+a
    about=$(window_named "$pid" Larko) || fail "Alt+A opened no About box the second time"
    read -r ax ay _ < <(geometry "$about")
    xdotool mousemove $((ax + 10)) $((ay + 10)) click 1
    visible_count "$pid" 3 || fail "a click on the system-menu box opened no menu"
    menu=$(top_window_of "$pid")
    [[ $menu != $((about)) ]] || fail "the menu is not above the About box"
    screenshot about-system-menu >/dev/null
    read -r mx my _ mh < <(geometry "$menu")
    xdotool mousemove $((mx + 20)) $((my + mh - 8)) click 1
    visible_count "$pid" 1 || fail "Close in the system menu did not close the About box"
    has_focus "$settings" || fail "the settings window did not get the keyboard back from the system menu"
    xdotool key alt+p alt+s
    change=$(window_named "$pid" "Change Password") || fail "Alt+P, Alt+S opened no change-password dialog"
    has_focus "$change" || fail "the change-password dialog does not have the keyboard"
    read -r sx sy _ < <(geometry "$settings")
    read -r cx cy _ < <(geometry "$change")
    [[ $(top_window_of "$pid") == $((change)) ]] || fail "the change-password dialog is not above the settings"
    xdotool type --delay 30 abc
    screenshot typed >/dev/null
    xdotool key Escape
    visible_count "$pid" 1 || fail "Esc did not close the change-password dialog"
    has_focus "$settings" || fail "the settings window did not get the keyboard back"
    ! grep -q "^Password=" "$LARKO_WINDIR/control.ini" 2>/dev/null || fail "Esc stored a password"
    # No window manager: the caption drag has nobody to move the window; it must leave everything working.
    xdotool mousemove $((sx + 80)) $((sy + 8)) mousedown 1 mousemove $((sx + 120)) $((sy + 40)) mouseup 1
    xdotool windowmove "$settings" 100 80
    read -r mx my _ < <(geometry "$settings")
    xdotool key alt+s
    change=$(window_named "$pid" "Change Password") || fail "Alt+S opened no change-password dialog after the move"
    read -r nx ny _ < <(geometry "$change")
    [[ "$((nx - mx)) $((ny - my))" == "$((cx - sx)) $((cy - sy))" ]] ||
      fail "after the move to $mx,$my the change-password dialog opened at $nx,$ny: USER missed the move"
    # Typing reaches the dialog: the same new password twice and Enter store it.
    xdotool type --delay 30 abc; xdotool key Tab; xdotool type --delay 30 abc; xdotool key Return
    visible_count "$pid" 1 || fail "Enter did not close the change-password dialog"
    has_focus "$settings" || fail "the settings window did not get the keyboard back"
    grep -q "^Password=." "$LARKO_WINDIR/control.ini" || fail "the typed password was not stored"
    xdotool key Return
    exit_code_of "$pid"
    [[ $rc == 0 ]] || fail "exit code $rc after Enter, 0 expected"
    grep -qx "PWProtected=1" "$LARKO_WINDIR/control.ini" || fail "OK did not keep the password option"
    ;;
  displays)
    first_display=$DISPLAY
    "$program" /s 2>"$e2e_tmp/stderr" &
    pid=$!
    visible_window_of "$pid" >/dev/null || fail "no saver window on $first_display"
    # The same display under each of its names.
    for second_display in "$first_display" "$first_display.0" "unix$first_display"; do
      for second_args in /s ""; do
        DISPLAY=$second_display "$program" $second_args 2>"$e2e_tmp/stderr" &
        second=$!
        exit_code_of "$second"
        [[ $rc == 0 ]] ||
          fail "a second \"${second_args:-(settings)}\" on $second_display: exit code $rc, 0 expected at once"
      done
    done
    kill -0 "$pid" 2>/dev/null || fail "the first saver ended"
    first_server=$xvfb_pid
    xvfb_start
    "$program" /s 2>"$e2e_tmp/stderr" &
    other=$!
    visible_window_of "$other" >/dev/null || fail "the saver on $first_display kept one from starting on $DISPLAY"
    ends_by_sigterm "$other" "on $DISPLAY"
    ends_by_sigterm "$pid" "on $first_display"
    kill "$first_server"
    wait "$first_server" 2>/dev/null || true
    ;;
  settings-lock)
    ini=$LARKO_WINDIR/control.ini lock=$LARKO_WINDIR/.control.ini.lock
    printf '[ScreenSaver.Larko]\nMiliSecond=90\nDistance=9\nPWProtected=0\n' >"$ini"
    before=$(cat "$ini")
    "$program" 2>"$e2e_tmp/stderr" &
    pid=$!
    settings=$(window_named "$pid" Setting) || fail "no settings window appeared"
    has_focus "$settings" || fail "the settings window does not have the keyboard"
    read -r x y w h < <(geometry "$settings")
    # The holder is the process that has the lock: when it is killed, the lock goes with it.
    (exec 9>"$lock" && flock 9 && exec sleep 600) &
    holder=$!
    lock_held() { ! flock -n "$lock" true; }
    wait_until "$e2e_patience" lock_held || fail "the other program did not take the lock"
    xdotool key Return
    # A window over the dialog while the save waits, then gone: only a program that still answers its display
    # paints the dialog again.
    # xmessage names no process on its window: it is found by a name of its own.
    xmessage -name cover -geometry "${w}x$h+$x+$y" -bg "$other_colour" -fg "$other_colour" cover 2>/dev/null &
    cover=$!
    cover_shown() { [[ -n $(xdotool search --onlyvisible --classname '^cover$' 2>/dev/null) ]]; }
    wait_until "$e2e_patience" cover_shown || fail "the covering window did not appear"
    kill "$cover"
    wait "$cover" 2>/dev/null || true
    cover_gone() { ! cover_shown; }
    wait_until "$e2e_patience" cover_gone || fail "the covering window did not go"
    repainted() {
      screenshot waiting >/dev/null
      (( $(convert "$e2e_tmp/waiting.png" -fill black +opaque "$other_colour" -fill white -opaque "$other_colour" \
             -format "%[fx:int(mean*w*h+0.5)]" info:) == 0 ))
    }
    wait_until 1 repainted || fail "the dialog was not painted again while the save waited"
    visible_count "$pid" 2 || fail "no message box came when the wait ended"
    [[ $(cat "$ini") == "$before" ]] || fail "control.ini changed while another program held the lock"
    xdotool key Return
    visible_count "$pid" 1 || fail "the message box did not close"
    kill "$holder"
    wait "$holder" 2>/dev/null || true
    has_focus "$settings" || fail "the settings window did not get the keyboard back"
    xdotool key Return
    exit_code_of "$pid"
    [[ $rc == 0 ]] || fail "exit code $rc after Enter with the lock let go, 0 expected"
    ;;
  *)
    echo "usage: run_e2e.sh PROGRAM saver|settings|signal|signals-held|dialogs|displays" >&2
    exit 2
    ;;
esac
echo "e2e $case_name: passed"
