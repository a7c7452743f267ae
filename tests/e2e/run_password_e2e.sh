#!/usr/bin/env bash
# End-to-end run of the password prompt on a real (virtual) display: Xvfb, driven with xdotool.
# usage: run_password_e2e.sh PROGRAM
#   PROGRAM /s with "PWProtected=1" and a stored password: a mouse movement brings up the grey prompt in the
#   middle of the black screen; a wrong password brings up the notice over it, and after its OK the saver
#   runs on, black again; the next movement asks again, and the right password typed in another letter
#   case ends the saver with exit code 0.
# Screenshots go to $E2E_ARTIFACTS when it is set.
set -euo pipefail
program=$1
case_name=password
here=$(dirname "$0")
source "$here/xvfb_display.sh"

# The stored form of "Secret", as EncodePassword makes it and the change-password dialog writes it.
cat >"$LARKO_WINDIR/control.ini" <<'INI'
[ScreenSaver.Larko]
PWProtected=1
[ScreenSaver]
Password=9j/l>{
INI

region_brightness() {  # $1: screenshot name, $2: WxH+X+Y; prints the region's mean brightness, 0 to 1
  convert "$e2e_tmp/$1.png" -crop "$2" +repage -colorspace Gray -format "%[fx:mean]" info:
}

expect_running() {  # $1: what just happened
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || { exit_code_of "$pid" 1; fail "the saver ended (exit code $rc) after $1"; }
}

expect_prompt() {  # $1: screenshot name; the prompt is centred on the screen, the saver black around it
  local centre corner
  screenshot "$1" >/dev/null
  centre=$(region_brightness "$1" "200x60+$(( screen_w / 2 - 100 ))+$(( screen_h / 2 - 30 ))")
  corner=$(region_brightness "$1" "100x100+0+0")
  awk -v c="$centre" 'BEGIN{exit !(c > 0.5)}' || fail "$1: no grey prompt in the middle (brightness $centre)"
  awk -v c="$corner" 'BEGIN{exit !(c < 0.05)}' || fail "$1: the saver is not black around it ($corner)"
}

xvfb_start
read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/{split($2, d, "x"); print d[1], d[2]}')

"$program" /s 2>"$e2e_tmp/stderr" &
pid=$!
visible_window_of "$pid" >/dev/null || fail "no visible window appeared"
sleep 0.5
# The first movement is only recorded; the next one asks for the password.
xdotool mousemove 100 100; sleep 0.3; xdotool mousemove 400 300
expect_running "a mouse movement with the password protection on"
expect_prompt password-prompt

xdotool type --delay 30 wrong; xdotool key Return
expect_running "a wrong password"
screenshot password-notice >/dev/null
changed=$(compare -metric AE "$e2e_tmp/password-prompt.png" "$e2e_tmp/password-notice.png" null: 2>&1 || true)
(( ${changed%% *} > 1000 )) || fail "no notice over the prompt after a wrong password ($changed pixels changed)"

xdotool key Return
expect_running "the notice's OK"
mean=$(screenshot password-after-notice)
awk -v m="$mean" 'BEGIN{exit !(m < 0.05)}' || fail "the screen is not black after the notice (mean brightness $mean)"

xdotool mousemove 600 500
expect_running "a movement after the notice"
expect_prompt password-prompt-again
xdotool type --delay 30 sECRET; xdotool key Return
exit_code_of "$pid" 5
[[ $rc == 0 ]] || fail "exit code $rc after the right password, 0 expected"
echo "e2e $case_name: passed"
