#!/usr/bin/env bash
# End-to-end runs of the screen-saver password on a real (virtual) display: Xvfb, driven with xdotool.
# usage: run_password_e2e.sh PROGRAM [CASE]
#   prompt    (the default) PROGRAM /s with "PWProtected=1" and a stored password: a mouse movement brings up
#             the grey prompt in the middle of the black screen; a wrong password brings up the notice over
#             it, and after its OK the saver runs on, black again; the next movement asks again, and the right
#             password typed in another letter case ends the saver with exit code 0.
#   keyboard  PROGRAM with no arguments and no control.ini: the keyboard alone (Alt+P, Alt+S, typing, Tab,
#             Enter, Enter) switches the protection on and sets a password; then PROGRAM /s asks for it, and
#             the password typed in another letter case ends the saver with exit code 0.
#   moved     PROGRAM /s protected, with control.ini moved away while it runs: a mouse movement still brings
#             up the prompt, the empty password brings up the notice, and the password stored at the start
#             ends the saver with exit code 0.
# Screenshots go to $E2E_ARTIFACTS when it is set.
set -euo pipefail
program=$1
case_name=password-${2:-prompt}
here=$(dirname "$0")
source "$here/xvfb_display.sh"

expect_running() {  # $1: what just happened
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || { exit_code_of "$pid" 1; fail "the saver ended (exit code $rc) after $1"; }
}

start_saver() {
  "$program" /s 2>"$e2e_tmp/stderr" &
  pid=$!
  visible_window_of "$pid" >/dev/null || fail "no visible window appeared"
  wait_for_first_frame "$case_name-first-frame"
}

# The saver recorded the pointer when it came up under it: a movement by one pixel asks for the password.
ask_for_password() {  # $1: screenshot name
  xdotool mousemove_relative 1 0
  expect_running "a mouse movement with the password protection on"
  expect_prompt "$1"
}

xvfb_start
read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/{split($2, d, "x"); print d[1], d[2]}')

case $case_name in
  password-prompt)
    # The stored form of "Secret", as EncodePassword makes it and the change-password dialog writes it.
    printf '[ScreenSaver.Larko]\nPWProtected=1\n[ScreenSaver]\nPassword=9j/l>{\n' >"$LARKO_WINDIR/control.ini"
    start_saver
    ask_for_password password-prompt

    xdotool type --delay 30 wrong; xdotool key Return
    expect_running "a wrong password"
    notice_shows() {
      screenshot password-notice >/dev/null
      changed=$(compare -metric AE "$e2e_tmp/password-prompt.png" "$e2e_tmp/password-notice.png" null: 2>&1 || true)
      (( ${changed%% *} > 1000 ))
    }
    wait_until "$e2e_patience" notice_shows ||
      fail "no notice over the prompt after a wrong password ($changed pixels changed)"

    xdotool key Return
    expect_running "the notice's OK"
    screen_black() { mean=$(screenshot password-after-notice); awk -v m="$mean" 'BEGIN{exit !(m < 0.05)}'; }
    wait_until "$e2e_patience" screen_black || fail "the screen is not black after the notice (mean brightness $mean)"

    xdotool mousemove 600 500
    expect_running "a movement after the notice"
    expect_prompt password-prompt-again
    xdotool type --delay 30 sECRET; xdotool key Return
    exit_code_of "$pid"
    [[ $rc == 0 ]] || fail "exit code $rc after the right password, 0 expected"
    ;;
  password-moved)
    printf '[ScreenSaver.Larko]\nPWProtected=1\n[ScreenSaver]\nPassword=9j/l>{\n' >"$LARKO_WINDIR/control.ini"
    start_saver
    mv "$LARKO_WINDIR/control.ini" "$LARKO_WINDIR/control.ini.moved"
    ask_for_password password-moved-prompt
    xdotool key Return
    expect_running "the empty password with control.ini moved away"
    moved_notice_shows() {
      screenshot password-moved-notice >/dev/null
      changed=$(compare -metric AE "$e2e_tmp/password-moved-prompt.png" "$e2e_tmp/password-moved-notice.png" \
                  null: 2>&1 || true)
      (( ${changed%% *} > 1000 ))
    }
    wait_until "$e2e_patience" moved_notice_shows ||
      fail "no notice after the empty password ($changed pixels changed)"
    xdotool key Return
    expect_running "the notice's OK"
    xdotool mousemove 600 500
    expect_prompt password-moved-prompt-again
    xdotool type --delay 30 secret; xdotool key Return
    exit_code_of "$pid"
    [[ $rc == 0 ]] || fail "exit code $rc after the password stored at the start, 0 expected"
    ;;
  password-keyboard)
    "$program" 2>"$e2e_tmp/stderr" &
    pid=$!
    settings=$(window_named "$pid" Setting) || fail "no settings window appeared"
    has_focus "$settings" || fail "the settings window does not have the keyboard"
    xdotool key alt+p alt+s
    change=$(window_named "$pid" "Change Password") || fail "Alt+P, Alt+S opened no change-password dialog"
    has_focus "$change" || fail "the change-password dialog does not have the keyboard"
    xdotool type --delay 30 Kitten; xdotool key Tab; xdotool type --delay 30 kITTEN; xdotool key Return
    visible_count "$pid" 1 || fail "Enter did not close the change-password dialog"
    has_focus "$settings" || fail "the settings window did not get the keyboard back"
    xdotool key Return
    exit_code_of "$pid"
    [[ $rc == 0 ]] || fail "exit code $rc after OK in the settings, 0 expected"
    grep -qx "PWProtected=1" "$LARKO_WINDIR/control.ini" || fail "the password option was not stored"
    grep -q "^Password=." "$LARKO_WINDIR/control.ini" || fail "no password was stored"

    start_saver
    ask_for_password keyboard-prompt
    xdotool type --delay 30 kitten; xdotool key Return
    exit_code_of "$pid"
    [[ $rc == 0 ]] || fail "exit code $rc after the password set by keyboard, 0 expected"
    ;;
  *)
    fail "unknown case"
    ;;
esac
echo "e2e $case_name: passed"
