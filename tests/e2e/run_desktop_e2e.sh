#!/usr/bin/env bash
# End-to-end runs on the Wayland desktops beside sway and Weston, each with two outputs: KWin (kwin_display.sh),
# mutter nested in Xvfb (mutter_display.sh) and cage on Xvfb (cage_display.sh). PROGRAM runs in the
# desktop's session with no X display.
# usage: run_desktop_e2e.sh kwin|mutter|cage PROGRAM CASE
#   saver      PROGRAM /s covers every output: each black but for the chase (at most 2% of its pixels), none
#              of the desktop showing; the chase moves; a movement of the pointer by one pixel ends it with
#              exit code 0.
#   settings   PROGRAM with no arguments: the settings dialog is drawn as the headless run draws it; Down,
#              Down, Enter open the About box, under which the dialog's caption is inactive, all of it, and
#              Esc closes it, after which the dialog is drawn as headless again; Enter (OK) ends it with exit
#              code 0 and the settings written.
#   protected  PROGRAM /s with PWProtected=1 and a stored password: Esc brings up the prompt in the middle of
#              the first output, the rest black; a wrong password brings up the notice, whose OK leaves the
#              saver running and black; Esc asks again, and the password typed in another letter case ends it
#              with exit code 0.
# Screenshots go to $E2E_ARTIFACTS when it is set. Exit code 77: a program the run needs is not installed.
set -euo pipefail
desktop=$1
program=$2
case_name=$desktop-$3
here=$(dirname "$0")
case $desktop in
  kwin) needs=(kwin_wayland kbuildsycoca5 dbus-daemon swaybg) ;;
  mutter) needs=(mutter Xvfb xdotool dbus-run-session) ;;
  cage) needs=(cage Xvfb xdotool) ;;
  *) echo "usage: run_desktop_e2e.sh kwin|mutter|cage PROGRAM CASE" >&2; exit 2 ;;
esac
for tool in "${needs[@]}" convert compare; do
  command -v "$tool" >/dev/null || { echo "e2e $case_name: skipped: $tool is not installed (scripts/install-deps.sh --test)"; exit 77; }
done
if [[ $desktop == kwin && ! -x ${KWIN_FAKE_INPUT:-} ]]; then
  echo "e2e $case_name: skipped: KWin's test tools are not built (plasma-wayland-protocols, scripts/install-deps.sh --test)"
  exit 77
fi
source "$here/${desktop}_display.sh"
desktop_start || exit 1
prog=$(desktop_program "$program")

still_running() {  # $1: what just happened
  kill -0 "$pid" 2>/dev/null || { exit_code_of "$pid" 1; fail "the saver ended (exit code $rc) after $1"; }
}

# covered NAME: a picture of the desktop in which every output is black but for the chase (at most 2% of its
# pixels), with none of the desktop's own colour; the chase shows on one of them at least. Sets why when not.
covered() {
  local out w h black chase=0 i=0 colour
  kill -0 "$pid" 2>/dev/null || { why="the saver ended"; return 2; }
  desktop_screenshot "$1" || { why="$1: no picture of the desktop"; return 1; }
  for out in "${desktop_outputs[@]}"; do
    i=$((i + 1))
    w=${out%%x*} h=${out#*x} h=${h%%+*}
    black=$(pixels_in "$1" '#000000' "$out")
    if [[ -n ${desktop_colour:-} ]]; then
      colour=$(pixels_in "$1" "$desktop_colour" "$out")
      ((colour == 0)) || { why="$1: the desktop shows on output $i ($colour pixels)"; return 1; }
    fi
    ((50 * (w * h - black) <= w * h)) || { why="$1: output $i is not black ($((w * h - black)) of $((w * h)) pixels)"; return 1; }
    chase=$((chase + w * h - black))
  done
  ((chase > 0)) || { why="$1: no chase on any output"; return 1; }
}
wait_covered() { wait_until "$e2e_patience" covered "$1" || { still_running "it started"; fail "$why"; }; }
signature() { identify -format "%#" "$desktop_shots/$1.png"; }

first_output=${desktop_outputs[0]}
first_w=${first_output%%x*} first_h=${first_output#*x} first_h=${first_h%%+*}
# The grey prompt in the middle of the first output, black around it (its top-left corner).
prompt_shows() {
  local centre corner
  kill -0 "$pid" 2>/dev/null || return 2
  desktop_screenshot "$1" || return 1
  centre=$(convert "$desktop_shots/$1.png" -crop "200x60+$((first_w / 2 - 100))+$((first_h / 2 - 30))" +repage \
             -colorspace Gray -format "%[fx:mean]" info:)
  corner=$(convert "$desktop_shots/$1.png" -crop 100x100+0+0 +repage -colorspace Gray -format "%[fx:mean]" info:)
  awk -v c="$centre" -v k="$corner" 'BEGIN{exit !(c > 0.5 && k < 0.05)}'
}

case $3 in
  saver)
    desktop_move 400 300
    desktop_spawn "$prog" /s 2>"$e2e_tmp/stderr"
    pid=$!
    wait_covered start
    first=$(signature start)
    moved() { covered later && [[ $(signature later) != "$first" ]]; }
    wait_until "$e2e_patience" moved || { still_running "it started"; fail "the chase does not move (${why:-})"; }
    desktop_move_by 1 0
    exit_code_of "$pid" 5
    [[ $rc == 0 ]] || fail "exit code $rc after the pointer moved, 0 expected"
    ;;
  settings)
    # The dialog as the headless run draws it, on a black screen: its picture, and where its caption lies in it.
    mkdir -p "$e2e_tmp/headless"
    LARKO_WINDIR=$e2e_tmp/headless "$program" --headless --screen=800x600 --screenshot="$desktop_shots/headless.png" \
      2>"$e2e_tmp/stderr" || fail "the headless run failed"
    read -r hw hh hx hy < <(convert "$desktop_shots/headless.png" -trim -format "%w %h %X %Y\n" info:)
    # The frame's outer line is black like the screen around it: the dialog is one pixel larger each way.
    w=$((hw + 2)) h=$((hh + 2)) dx=$((hx - 1)) dy=$((hy - 1))
    crop_to headless "${w}x$h+$dx+$dy" expected
    caption_box() {  # $1: picture; "X Y" of the top-left of its active caption's blue, or nothing
      convert "$desktop_shots/$1.png" -fill black +opaque '#000080' -fill white -opaque '#000080' -trim \
        -format "%X %Y" info: 2>/dev/null | grep -v '^0 0$' || true
    }
    read -r ex ey < <(caption_box expected)
    desktop_move 3000 900
    desktop_spawn "$prog" 2>"$e2e_tmp/stderr"
    pid=$!
    drawn_as_headless() {  # $1: picture name
      local at
      kill -0 "$pid" 2>/dev/null || return 2
      desktop_screenshot "$1" || return 1
      at=$(caption_box "$1")
      [[ -n $at ]] || return 1
      read -r cx cy <<<"$at"
      crop_to "$1" "${w}x$h+$((cx - ex))+$((cy - ey))" "$1-dialog"
      [[ $(compare -metric AE "$desktop_shots/$1-dialog.png" "$desktop_shots/expected.png" null: 2>&1) == 0 ]]
    }
    wait_until "$e2e_patience" drawn_as_headless settings ||
      { still_running "it started"; fail "the settings dialog is not drawn as in the headless run (settings-dialog.png)"; }
    # The active caption's blue moves to the About box: where it lies is no longer where the dialog's did.
    settings_at="$cx $cy"
    # cage puts every window at the origin, the About box's blue where the dialog's began: there the blue is
    # the About box's, narrower than the dialog's.
    blue_width() { convert "$desktop_shots/$1.png" -fill black +opaque '#000080' -trim -format "%w" info: 2>/dev/null; }
    settings_width=$(blue_width settings)
    desktop_key Down Down Return
    about_shows() {
      desktop_screenshot about || return 1
      [[ $(caption_box about) != "$settings_at" || $(blue_width about) != "$settings_width" ]]
    }
    wait_until "$e2e_patience" about_shows || fail "Down, Down, Enter opened no About box"
    # Under the About box the dialog's caption is inactive, all of it: none of the active blue is left in the
    # lower half of its band, where the About box lies over it in the program's own screen. Where the
    # compositor puts the About box over the dialog (all the blue within the dialog), it hides that band.
    caption_inactive() {
      local bw bh bx by
      desktop_screenshot about-caption || return 1
      read -r bw bh bx by < <(convert "$desktop_shots/about-caption.png" -fill black +opaque '#000080' \
        -fill white -opaque '#000080' -trim -format "%w %h %X %Y\n" info:)
      bx=${bx#+} by=${by#+}
      local left=$((cx - ex)) top=$((cy - ey))
      ((bx >= left && by >= top && bx + bw <= left + w && by + bh <= top + h)) && return 0
      stale=$(pixels_in about-caption '#000080' "200x8+$((cx + 30))+$((cy + 9))")
      ((stale == 0))
    }
    wait_until "$e2e_patience" caption_inactive ||
      fail "with the About box open, $stale pixels of the dialog's caption keep the active blue (about-caption.png)"
    desktop_key Escape
    # The focus stays on About as the box closes; Shift+Tab twice brings it back to OK, as it was at the start.
    about_closed() { desktop_screenshot about-closed && [[ $(caption_box about-closed) == "$settings_at" ]]; }
    wait_until "$e2e_patience" about_closed || fail "Esc did not close the About box, or the dialog did not become active again"
    desktop_key shift+Tab shift+Tab
    wait_until "$e2e_patience" drawn_as_headless settings-again ||
      fail "after the About box closed, the settings dialog is not drawn as in the headless run (settings-again-dialog.png)"
    desktop_key Return
    exit_code_of "$pid" 5
    [[ $rc == 0 ]] || fail "exit code $rc after OK, 0 expected"
    grep -q "^MiliSecond=" "$desktop_control_ini" 2>/dev/null || fail "OK did not write the settings"
    ;;
  protected)
    # The stored form of "Secret", as the change-password dialog writes it.
    desktop_put_ini '[ScreenSaver.Larko]\nPWProtected=1\n[ScreenSaver]\nPassword=9j/l>{\n'
    desktop_move 400 300
    desktop_spawn "$prog" /s 2>"$e2e_tmp/stderr"
    pid=$!
    wait_covered start
    desktop_key Escape
    wait_until "$e2e_patience" prompt_shows prompt || { still_running "Esc"; fail "Esc brought up no prompt in the middle of the first output"; }
    desktop_type wrong
    desktop_key Return
    notice_shows() {
      kill -0 "$pid" 2>/dev/null || return 2
      desktop_screenshot notice || return 1
      changed=$(compare -metric AE "$desktop_shots/prompt.png" "$desktop_shots/notice.png" null: 2>&1 || true)
      ((${changed%% *} > 1000))
    }
    wait_until "$e2e_patience" notice_shows || { still_running "a wrong password"; fail "no notice over the prompt after a wrong password"; }
    desktop_key Return
    wait_until "$e2e_patience" covered after-notice || { still_running "the notice's OK"; fail "$why"; }
    desktop_key Escape
    wait_until "$e2e_patience" prompt_shows prompt-again || { still_running "Esc again"; fail "Esc brought up no prompt again"; }
    desktop_type sECRET
    desktop_key Return
    exit_code_of "$pid" 5
    [[ $rc == 0 ]] || fail "exit code $rc after the right password, 0 expected"
    ;;
  *)
    fail "unknown case"
    ;;
esac
echo "e2e $case_name: passed"
