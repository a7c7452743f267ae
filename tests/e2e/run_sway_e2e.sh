#!/usr/bin/env bash
# End-to-end runs under sway (sway_display.sh: headless, two or three outputs, wtype's keyboard and no
# pointer), PROGRAM run as a sway user runs it, with no X display. A window of another program (weston-flower)
# is on the desktop, which is green: covered means every output black but for the chase, no green showing.
# usage: run_sway_e2e.sh PROGRAM CASE
#   saver            PROGRAM /s covers both outputs, the chase on them moves, and a third output added while
#                    it runs is covered at once; a key ends it with exit code 0, on a keyboard that comes while
#                    it runs (the seat had none).
#   libraries        the running saver has no OpenGL, EGL or LLVM library mapped.
#   protected-TRY    PROGRAM /s with PWProtected=1 and a stored password, on two outputs: after TRY every
#                    output is still covered and the saver runs; then Esc brings up the prompt in the middle of
#                    the first output and the password typed ends it with exit code 0. The tries, the
#                    compositor's own commands as its key bindings give them:
#                      workspace    switch to another workspace (swaymsg workspace 2)
#                      kill         kill the focused window, and the saver's by its pid (swaymsg kill)
#                      focus        move the focus left, right and to the other output
#                      new-window   another program's window opens (weston-flower)
#                      fullscreen   the other program's window goes full screen
#                      overlay      another program opens a surface on the overlay layer (swaynag -y overlay)
#                      many         all of these, one after another
#   password-dead-key  PROGRAM /s with a password with an accented letter, typed with a dead key at the prompt,
#                    ends with exit code 0.
#   settings         PROGRAM with no arguments: the settings dialog floats at its own size, drawn as the
#                    headless run draws it; Down, Down, Enter open the About box, Esc closes it, Tab and
#                    Space check the password option, Alt+S opens the change-password dialog over the
#                    settings, the password typed twice and Enter close it, Enter (OK) writes control.ini.
#   swayidle         swayidle -w timeout 3 'PROGRAM /s' starts the saver after 3 s without input; a key ends
#                    it with exit code 0.
#   compositor-gone  sway exits under the running saver: it ends with exit code 1, control.ini untouched.
#   table            every protected try, each in a run of its own: a line per try, held or failed.
# Screenshots go to $E2E_ARTIFACTS when it is set. Exit code 77: a program the run needs is not installed.
set -euo pipefail
program=$1
case_name=sway-$2
here=$(dirname "$0")

tries="workspace kill focus new-window fullscreen overlay many"
if [[ $2 == table ]]; then
  held=0 failed=0
  for try in $tries; do
    log=$(mktemp)
    if "$0" "$program" "protected-$try" >"$log" 2>&1; then
      result=held; held=$((held + 1))
    else
      result="failed: $(tail -n 1 "$log")"; failed=$((failed + 1))
    fi
    rm -f "$log"
    printf '%-12s %s\n' "$try" "$result"
  done
  echo "sway: $held held, $failed failed"
  ((failed == 0))
  exit
fi

source "$here/sway_display.sh"
source "$here/gl_libraries.sh"
for tool in sway swaymsg grim wtype jq weston-flower swayidle; do
  command -v "$tool" >/dev/null || { echo "e2e $case_name: skipped: $tool is not installed (scripts/install-deps.sh --test)"; exit 77; }
done
[[ $2 == saver ]] && sway_keyboard=none
sway_start || exit 1
prog=$(sway_program "$program")

still_running() {  # $1: what just happened
  kill -0 "$pid" 2>/dev/null || { exit_code_of "$pid" 1; fail "the saver ended (exit code $rc) after $1"; }
}

# covered NAME: a screenshot of every output, each black but for the chase (at most 2% of its pixels), with
# none of the desktop's green; the chase shows on one of them at least. Sets why when not.
covered() {
  local out w h black green chase=0
  for out in $(sway_outputs); do
    sway_screenshot "$1-$out" "$out" || { why="$1: no screenshot of $out"; return 1; }
    read -r w h < <(size_of "$1-$out")
    black=$(pixels_in "$1-$out" '#000000')
    green=$(pixels_in "$1-$out" "$sway_desktop_colour")
    ((green == 0)) || { why="$1: the desktop shows on $out ($green pixels)"; return 1; }
    ((50 * (w * h - black) <= w * h)) || { why="$1: $out is not black ($((w * h - black)) of $((w * h)) pixels)"; return 1; }
    chase=$((chase + w * h - black))
  done
  ((chase > 0)) || { why="$1: no chase on any output"; return 1; }
}
expect_covered() { covered "$1" || fail "$why"; }
wait_covered() { wait_until "$e2e_patience" covered "$1" || fail "$why"; }

# The first output's picture, as one signature: it changes when the chase moves.
signature() {
  sway_screenshot "$1" HEADLESS-1 >/dev/null
  identify -format "%#" "$sway_shots/$1.png"
}

prompt_shows() {  # $1: screenshot name; the grey prompt in the middle of the first output, black around it
  local centre corner
  sway_screenshot "$1" HEADLESS-1 || return 1
  centre=$(convert "$sway_shots/$1.png" -crop 200x60+860+510 +repage -colorspace Gray -format "%[fx:mean]" info:)
  corner=$(convert "$sway_shots/$1.png" -crop 100x100+0+0 +repage -colorspace Gray -format "%[fx:mean]" info:)
  awk -v c="$centre" -v k="$corner" 'BEGIN{exit !(c > 0.5 && k < 0.05)}'
}

# The other program's window on the focused workspace; its pid in other_pid.
open_other_window() {
  sway_spawn weston-flower >/dev/null 2>&1
  other_pid=$!
  has_window() { [[ -n $(sway_windows_of "$other_pid") ]]; }
  wait_until "$e2e_patience" has_window || fail "weston-flower's window did not appear"
}

start_saver() {
  sway_spawn "$prog" /s 2>"$e2e_tmp/stderr"
  pid=$!
  wait_covered start
}

try() {
  case $1 in
    workspace)
      swaymsg_ workspace 2 >/dev/null
      [[ $(swaymsg_ -r -t get_workspaces | jq -r '.[] | select(.focused) | .name') == 2 ]] ||
        fail "sway did not switch to workspace 2"
      ;;
    kill)
      swaymsg_ kill >/dev/null || true
      swaymsg_ "[pid=$pid] kill" >/dev/null || true
      ;;
    focus)
      local where
      for where in left right "output right" "output left"; do swaymsg_ focus "$where" >/dev/null || true; done
      ;;
    new-window)
      open_other_window
      ;;
    fullscreen)
      swaymsg_ "[pid=$other_pid] fullscreen enable" >/dev/null
      [[ $(sway_windows_of "$other_pid" | jq -r .fullscreen_mode) == 1 ]] || fail "the other window is not full screen"
      ;;
    overlay)
      # Mapped once its protocol trace shows a buffer attached after its layer surface was made.
      sway_spawn WAYLAND_DEBUG=1 swaynag -y overlay -m "another program on the overlay layer" >/dev/null \
        2>"$e2e_tmp/swaynag.trace"
      nag_mapped() {
        awk '/get_layer_surface/{made=1} made && /-> wl_surface@[0-9]+\.attach\(wl_buffer/{found=1; exit}
             END{exit !found}' "$e2e_tmp/swaynag.trace"
      }
      wait_until "$e2e_patience" nag_mapped || fail "swaynag drew nothing"
      ;;
    many)
      local each
      for each in workspace new-window fullscreen overlay focus kill; do
        try "$each"
        still_running "$each"
        expect_covered "after-$each"
      done
      ;;
    *)
      fail "unknown try $1"
      ;;
  esac
}

open_other_window
sway_screenshot desktop HEADLESS-1
(($(pixels_in desktop "$sway_desktop_colour") > 0)) || fail "the desktop's green does not show before the run"

case $2 in
  saver)
    second=$(sway_create_output) || fail "no second output"
    start_saver
    first=$(signature chase-first)
    moved() { [[ $(signature chase-later) != "$first" ]]; }
    wait_until "$e2e_patience" moved || fail "the chase does not move"
    third=$(sway_create_output) || fail "no third output"
    wait_until "$e2e_patience" covered with-"$third" || fail "$why"
    still_running "$third was added"
    sway_key space
    exit_code_of "$pid" 5
    [[ $rc == 0 ]] || fail "exit code $rc after a key, 0 expected"
    ;;
  libraries)
    start_saver
    libraries=$(gl_libraries_of "$pid")
    [[ -z $libraries ]] || fail "the saver has these mapped: $(echo $libraries)"
    sway_key space
    exit_code_of "$pid" 5
    [[ $rc == 0 ]] || fail "exit code $rc after a key, 0 expected"
    ;;
  protected-*)
    # The stored form of "Secret", as the change-password dialog writes it.
    sway_put_ini '[ScreenSaver.Larko]\nPWProtected=1\n[ScreenSaver]\nPassword=9j/l>{\n'
    sway_create_output >/dev/null || fail "no second output"
    start_saver
    try "${2#protected-}"
    still_running "the try"
    expect_covered after-try
    sway_key Escape
    wait_until "$e2e_patience" prompt_shows prompt || fail "Esc brought up no prompt in the middle of the first output"
    still_running "Esc with the password protection on"
    sway_type sECRET
    sway_key Return
    exit_code_of "$pid" 5
    [[ $rc == 0 ]] || fail "exit code $rc after the right password, 0 expected"
    ;;
  password-dead-key)
    # The stored form of "café", typed with a dead key, each key from a virtual keyboard with a keymap of its
    # own: the accent comes on one keymap, the letter it goes with on the next.
    sway_put_ini '[ScreenSaver.Larko]\nPWProtected=1\n[ScreenSaver]\nPassword=i\xE0\xCC\xA3\n'
    start_saver
    sway_key Escape
    wait_until "$e2e_patience" prompt_shows prompt || fail "Esc brought up no prompt in the middle of the first output"
    sway_type caf
    sway_key dead_acute
    still_running "a dead key"
    sway_key e Return
    exit_code_of "$pid" 5
    [[ $rc == 0 ]] || fail "exit code $rc after the right password typed with a dead key, 0 expected"
    ;;
  settings)
    # The dialog as the headless run draws it, on a black screen: its place there, and its picture.
    mkdir -p "$e2e_tmp/headless"
    LARKO_WINDIR=$e2e_tmp/headless "$program" --headless --screen=800x600 --screenshot="$sway_shots/headless.png" \
      2>"$e2e_tmp/stderr" || fail "the headless run failed"
    read -r hw hh hx hy < <(convert "$sway_shots/headless.png" -trim -format "%w %h %X %Y\n" info:)
    # The frame's outer line is black like the screen around it: the dialog is one pixel larger each way.
    w=$((hw + 2)) h=$((hh + 2))
    convert "$sway_shots/headless.png" -crop "${w}x$h+$((hx - 1))+$((hy - 1))" +repage "$sway_shots/expected.png"

    sway_spawn "$prog" 2>"$e2e_tmp/stderr"
    pid=$!
    window_titled() {  # $1: title; its JSON in $window
      window=$(sway_windows_of "$pid" | jq -c --arg t "$1" 'select(.name == $t)')
      [[ -n $window ]] || { kill -0 "$pid" 2>/dev/null || return 2; return 1; }
    }
    # Keys go to the window that sway has given the keyboard: wait for it before each.
    focused_titled() { window_titled "$1" && [[ $(jq .focused <<<"$window") == true ]]; }
    wait_until "$e2e_patience" window_titled Setting ||
      { still_running "it started"; fail "no window titled Setting appeared; its windows: $(sway_windows_of "$pid" | jq -c '{name, app_id, rect}')"; }
    [[ $(jq .floating <<<"$window") == true ]] || fail "the settings dialog is tiled: $(jq -c .rect <<<"$window")"
    read -r rx ry rw rh < <(jq -r '.rect | "\(.x) \(.y) \(.width) \(.height)"' <<<"$window")
    read -r cx cy cw ch < <(jq -r '.window_rect | "\(.x) \(.y) \(.width) \(.height)"' <<<"$window")
    [[ "$cw $ch" == "$w $h" ]] || fail "the settings dialog is ${cw}x$ch on sway, ${w}x$h headless"
    drawn_as_headless() {
      sway_screenshot settings HEADLESS-1 || return 1
      convert "$sway_shots/settings.png" -crop "${w}x$h+$((rx + cx))+$((ry + cy))" +repage "$sway_shots/settings-dialog.png"
      [[ $(compare -metric AE "$sway_shots/settings-dialog.png" "$sway_shots/expected.png" null: 2>&1) == 0 ]]
    }
    wait_until "$e2e_patience" drawn_as_headless || fail "the settings dialog is not drawn as in the headless run (settings-dialog.png)"
    wait_until "$e2e_patience" focused_titled Setting || fail "the settings dialog does not have the focus"

    sway_key Down Down Return
    wait_until "$e2e_patience" focused_titled Larko || fail "Down, Down, Enter opened no About box with the focus"
    [[ $(jq .floating <<<"$window") == true ]] || fail "the About box is tiled"
    sway_key Escape
    about_closed() { [[ -z $(sway_windows_of "$pid" | jq -c 'select(.name == "Larko")') ]]; }
    wait_until "$e2e_patience" about_closed || fail "Esc did not close the About box"
    wait_until "$e2e_patience" focused_titled Setting || fail "the settings dialog did not get the focus back from the About box"

    sway_key Tab space
    on_sway wtype -M alt -k s -m alt
    wait_until "$e2e_patience" window_titled "Change Password" || fail "Tab, Space, Alt+S opened no change-password dialog"
    [[ $(jq .floating <<<"$window") == true ]] || fail "the change-password dialog is tiled"
    wait_until "$e2e_patience" focused_titled "Change Password" || fail "the change-password dialog does not have the focus"
    # Over the settings: it overlaps them, and comes after them in the floating windows' order (the top last).
    read -r px py pw ph < <(jq -r '.rect | "\(.x) \(.y) \(.width) \(.height)"' <<<"$window")
    ((px < rx + rw && rx < px + pw && py < ry + rh && ry < py + ph)) ||
      fail "the change-password dialog at $px,$py does not lie over the settings at $rx,$ry"
    order=$(swaymsg_ -r -t get_tree | jq -r --argjson pid "$pid" '[recurse(.nodes[]?, .floating_nodes[]?) |
      select(.type == "workspace") | .floating_nodes[] | select(.pid == $pid) | .name] | join(",")')
    [[ $order == "Setting,Change Password" ]] || fail "the floating windows are stacked $order"
    sway_type Kitten
    sway_key Tab
    sway_type kITTEN
    sway_key Return
    password_closed() { [[ $(sway_windows_of "$pid" | jq -r .name) == Setting ]]; }
    wait_until "$e2e_patience" password_closed || fail "Enter did not close the change-password dialog"
    wait_until "$e2e_patience" focused_titled Setting || fail "the settings dialog did not get the focus back"
    sway_key Return
    exit_code_of "$pid" 5
    [[ $rc == 0 ]] || fail "exit code $rc after OK, 0 expected"
    # "Kitten" in the stored form, the protection on, the other settings as they were.
    expected=$'[ScreenSaver]\nPassword=4U{dI$\n[ScreenSaver.Larko]\nMiliSecond=90\nDistance=9\nPWProtected=1'
    [[ $(cat "$sway_control_ini" 2>/dev/null) == "$expected" ]] ||
      fail "control.ini holds: $(cat "$sway_control_ini" 2>/dev/null || echo nothing)"
    ;;
  swayidle)
    # The exit code as the command line that swayidle runs leaves it.
    idle_rc=$sway_dir/idle-rc
    sway_spawn swayidle -w timeout 3 "'$prog' /s 2>'$sway_dir/idle-stderr'; echo \$? >'$idle_rc'" \
      2>"$e2e_tmp/swayidle.log"
    idle_pid=$!
    saver_pid() {  # the saver that swayidle started: the program's process of this run
      local p
      for p in /proc/[0-9]*; do
        [[ $(readlink "$p/exe" 2>/dev/null) == "$prog" ]] &&
          grep -qzxF "LARKO_E2E_RUN=$e2e_tmp" "$p/environ" 2>/dev/null && { pid=${p#/proc/}; return 0; }
      done
      return 1
    }
    wait_until "$e2e_patience" saver_pid || fail "swayidle started no saver"
    wait_until "$e2e_patience" covered idle || { cp "$sway_dir/idle-stderr" "$e2e_tmp/stderr" 2>/dev/null; fail "$why"; }
    sway_key space
    wait_until "$e2e_patience" test -s "$idle_rc" || fail "the saver did not end on a key"
    kill "$idle_pid"
    [[ $(cat "$idle_rc") == 0 ]] || fail "exit code $(cat "$idle_rc") after a key, 0 expected"
    ;;
  compositor-gone)
    sway_put_ini '[ScreenSaver.Larko]\nMiliSecond=50\nDistance=12\n'
    before=$(md5sum <"$sway_control_ini")
    start_saver
    swaymsg_ exit >/dev/null 2>&1 || true
    exit_code_of "$pid" 10
    [[ $rc == 1 ]] || fail "exit code $rc when sway went away, 1 expected"
    [[ $(md5sum <"$sway_control_ini") == "$before" ]] || fail "control.ini changed: $(cat "$sway_control_ini")"
    ;;
  *)
    fail "unknown case"
    ;;
esac
echo "e2e $case_name: passed"
