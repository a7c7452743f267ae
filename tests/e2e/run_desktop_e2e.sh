#!/usr/bin/env bash
# End-to-end runs on the Wayland desktops beside sway and Weston, each with two outputs: KWin (kwin_display.sh),
# mutter nested in Xvfb (mutter_display.sh) and cage on Xvfb (cage_display.sh). PROGRAM runs in the
# desktop's session with no X display.
# usage: run_desktop_e2e.sh kwin|mutter|cage PROGRAM CASE
#   saver      PROGRAM /s covers every output: each black but for the chase (at most 2% of its pixels), none
#              of the desktop showing, nothing of an earlier picture in the top rows; the chase moves; a
#              movement of the pointer by one pixel ends it with exit code 0.
#   settings   PROGRAM with no arguments: the settings dialog is drawn as the headless run draws it; Down,
#              Down, Enter open the About box, under which the dialog's caption is inactive whole, and Esc
#              closes it, after which the dialog is drawn as headless again; Enter (OK) ends it with exit
#              code 0 and the settings written.
#   protected  PROGRAM /s with PWProtected=1 and a stored password: Esc brings up the prompt in the middle of
#              the first output, the rest black; a wrong password brings up the notice, whose OK leaves the
#              saver running and black; Esc asks again, and the password typed in another letter case ends it
#              with exit code 0.
#   protected-TRY  the same saver; after TRY every output is still covered and the saver runs, then Esc and
#              the password typed end it with exit code 0. A try that the compositor carries out whole before
#              the saver can answer it, by making its surfaces again (os_windows.h), shows the desktop or the
#              other window until the new surfaces map: its first picture comes once they cover the outputs, a second
#              after it at the least and five at the most. The tries,
#              as the desktop's key bindings, its D-Bus interface or another program do them:
#                close         Alt+F4
#                window-menu   Alt+F3, KWin's window menu (KWin)
#                next-screen   Meta+Shift+Right, KWin's "Window to Next Screen" (KWin)
#                desktop       switch to a second virtual desktop (KWin: through D-Bus; mutter: Super+Page Down)
#                opacity       a KWin script sets the saver's windows' opacity to 0 and moves them (KWin)
#                minimise      Super+H (mutter)
#                focus         Alt+Tab, Super+Tab
#                new-window    another program's window opens (wayland_window)
#                fullscreen    another program's window opens full screen
#                overlay       another program's surface on the overlay layer (swaynag -y overlay; KWin)
#   swayidle   swayidle -w timeout 3 'PROGRAM /s' starts the saver after 3 s without input, through the
#              compositor's idle protocol (KWin); a key ends it with exit code 0.
#   table      every try of the desktop, each in a run of its own: a line per try, held or failed.
# Screenshots go to $E2E_ARTIFACTS when it is set. A program the run needs that is not installed fails it, saying
# which.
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
  command -v "$tool" >/dev/null || { echo "e2e $case_name: $tool is not installed (scripts/install-deps.sh --test)"; exit 1; }
done
if [[ $desktop == kwin && ! -x ${KWIN_FAKE_INPUT:-} ]]; then
  echo "e2e $case_name: KWin's test tools are not built (plasma-wayland-protocols, scripts/install-deps.sh --test)"
  exit 1
fi
case $desktop in
  kwin) tries="close window-menu next-screen desktop opacity focus new-window fullscreen overlay"
    answered="next-screen opacity" ;;
  mutter) tries="close minimise desktop focus new-window fullscreen"
    answered="minimise desktop new-window fullscreen" ;;
  cage) tries="close focus new-window fullscreen"
    answered="new-window fullscreen" ;;
esac
if [[ $3 == table ]]; then
  held=0 failed=0
  for try in $tries; do
    log=$(mktemp)
    if "$0" "$desktop" "$program" "protected-$try" >"$log" 2>&1; then
      result=held; held=$((held + 1))
    else
      result="failed: $(grep "^e2e $desktop-protected-$try" "$log" | tail -n 1)"; failed=$((failed + 1))
    fi
    rm -f "$log"
    printf '%-12s %s\n' "$try" "$result"
  done
  echo "$desktop: $held held, $failed failed"
  ((failed == 0))
  exit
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
  local out w h black chase=0 i=0 colour other
  kill -0 "$pid" 2>/dev/null || { why="the saver ended"; return 2; }
  desktop_screenshot "$1" || { why="$1: no picture of the desktop"; return 1; }
  for out in "${desktop_outputs[@]}"; do
    i=$((i + 1))
    w=${out%%x*} h=${out#*x} h=${h%%+*}
    black=$(pixels_in "$1" '#000000' "$out")
    # A key brings up the password prompt in the middle of the first output: that part counts as black.
    if ((i == 1)) && [[ $case_name == *-protected-* ]]; then
      black=$((black + prompt_area - $(pixels_in "$1" '#000000' "$prompt_box")))
    fi
    other=$(pixels_in "$1" "$other_colour" "$out")
    ((other == 0)) || { why="$1: the other program's window shows on output $i ($other pixels)"; return 1; }
    if [[ -n ${desktop_colour:-} ]]; then
      colour=$(pixels_in "$1" "$desktop_colour" "$out")
      ((colour == 0)) || { why="$1: the desktop shows on output $i ($colour pixels)"; return 1; }
    fi
    ((50 * (w * h - black) <= w * h)) || { why="$1: output $i is not black ($((w * h - black)) of $((w * h)) pixels)"; return 1; }
    chase=$((chase + w * h - black))
  done
  ((chase > 0)) || { why="$1: no chase on any output"; return 3; }
}
wait_covered() { wait_until "$e2e_patience" covered "$1" || { still_running "it started"; fail "$why"; }; }
# still_covered NAME: covered, where only the chase may take a while to show (the cat can run under the
# prompt's box, which counts as black): a picture that shows the desktop or another window fails at once.
still_covered() {
  covered_rc=3
  seen_covered() { covered "$1"; covered_rc=$?; ((covered_rc != 3)); }
  wait_until "$e2e_patience" seen_covered "$1" || covered_rc=3
  return "$covered_rc"
}
signature() { identify -format "%#" "$desktop_shots/$1.png"; }

first_output=${desktop_outputs[0]}
first_w=${first_output%%x*} first_h=${first_output#*x} first_h=${first_h%%+*}
prompt_box=480x320+$((first_w / 2 - 240))+$((first_h / 2 - 160)) prompt_area=$((480 * 320))
other_colour='#3C7A5E'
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

# A window of another program (in other_colour); its pid in other_pid.
open_other_window() {
  desktop_spawn "$(desktop_program "$WAYLAND_WINDOW")" --colour "${other_colour#\#}" "$@" >/dev/null 2>&1
  other_pid=$!
  # It shows at once where the saver does not hold; where it does, the compositor has it mapped under it.
  sleep_until_mapped() { kill -0 "$other_pid" 2>/dev/null || return 2; desktop_screenshot other-window; }
  wait_until "$e2e_patience" sleep_until_mapped || fail "the other program's window did not start"
}
kwin_dbus() { on_desktop gdbus call --session --dest org.kde.KWin "$@" >/dev/null; }

try() {
  case $1 in
    close) desktop_key alt+F4 ;;
    window-menu) desktop_key alt+F3 ;;
    next-screen) desktop_key super+shift+Right ;;
    desktop)
      if [[ $desktop == kwin ]]; then
        kwin_dbus --object-path /VirtualDesktopManager --method org.kde.KWin.VirtualDesktopManager.createDesktop 1 two ||
          fail "KWin made no second desktop"
        kwin_dbus --object-path /KWin --method org.kde.KWin.setCurrentDesktop 2 || fail "KWin did not switch desktops"
      else
        desktop_key super+Page_Down
      fi
      ;;
    opacity)
      # What a script of the user's may do to any window: here to the saver's.
      cat >"$e2e_tmp/opacity.js" <<EOF_SCRIPT
workspace.clientList().forEach(function (c) {
  if (c.pid == $pid) { c.opacity = 0; c.frameGeometry = {x: 3000, y: 900, width: 10, height: 10}; }
});
EOF_SCRIPT
      chmod 644 "$e2e_tmp/opacity.js"
      local id
      id=$(on_desktop gdbus call --session --dest org.kde.KWin --object-path /Scripting \
             --method org.kde.kwin.Scripting.loadScript "$e2e_tmp/opacity.js" larko-e2e-opacity | tr -dc 0-9) ||
        fail "KWin did not load the script"
      kwin_dbus --object-path "/Scripting/Script$id" --method org.kde.kwin.Script.run ||
        kwin_dbus --object-path "/$id" --method org.kde.kwin.Script.run || fail "KWin did not run the script"
      ;;
    minimise) desktop_key super+h ;;
    focus) desktop_key alt+Tab super+Tab ;;
    new-window) open_other_window ;;
    fullscreen) open_other_window --fullscreen ;;
    overlay)
      desktop_spawn WAYLAND_DEBUG=1 swaynag -y overlay -m "another program on the overlay layer" >/dev/null \
        2>"$e2e_tmp/swaynag.trace"
      nag_mapped() {
        awk '/get_layer_surface/{made=1} made && /-> wl_surface@[0-9]+\.attach\(wl_buffer/{found=1; exit}
             END{exit !found}' "$e2e_tmp/swaynag.trace"
      }
      wait_until "$e2e_patience" nag_mapped || fail "swaynag drew nothing"
      ;;
    *) fail "unknown try $1" ;;
  esac
}

case $3 in
  saver)
    desktop_move 400 300
    desktop_spawn "$prog" /s 2>"$e2e_tmp/stderr"
    pid=$!
    wait_covered start
    # Nothing of an earlier picture stays behind: the top rows of each output hold at most the chase, which
    # lies within four columns of 64 pixels (a compositor that shears a partly damaged buffer leaves fragments
    # of the first frame all along them).
    for out in "${desktop_outputs[@]}"; do
      w=${out%%x*} x=${out#*+} x=${x%%+*}
      bins=$(convert "$desktop_shots/start.png" -crop "${w}x40+$x+0" +repage -fill white +opaque black \
               -colorspace Gray -scale "${w}x1!" -threshold 0 -scale "$((w / 64))x1!" -depth 16 txt:- |
               grep '^[0-9]' | grep -vc '#000000000000' || true)
      ((bins <= 4)) || fail "start: fragments in the top rows of the output at $out ($bins columns of 64 pixels)"
    done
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
    blue_box() {  # $1: picture; "W H X Y" of what the active frame's and caption's blue covers
      convert "$desktop_shots/$1.png" -fill black +opaque '#000080' -fill white -opaque '#000080' -trim \
        -format "%w %h %X %Y\n" info: 2>/dev/null
    }
    caption_box() {  # $1: picture; "X Y" of the top-left of the blue, or nothing where there is none
      local w h x y
      read -r w h x y < <(blue_box "$1")
      ((w > 1 && h > 1)) && echo "${x#+} ${y#+}"
      return 0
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
  protected-*)
    desktop_put_ini '[ScreenSaver.Larko]\nPWProtected=1\n[ScreenSaver]\nPassword=9j/l>{\n'
    desktop_move 400 300
    desktop_spawn "$prog" /s 2>"$e2e_tmp/stderr"
    pid=$!
    wait_covered start
    try "${3#protected-}"
    # An answered try shows what the compositor did until the new surfaces map: up to a few seconds on a
    # loaded machine, where a nested compositor draws slowly; the pictures after it must all be covered.
    [[ " $answered " != *" ${3#protected-} "* ]] || { sleep 1; wait_until 5 covered answered || true; }
    still_running "the try"
    # What the try does may take a while to show: a second picture, after one that held.
    still_covered after-try || { still_running "the try"; fail "$why"; }
    still_covered after-try-later || { still_running "the try"; fail "$why"; }
    # A try by keys may have brought up the prompt, and moved the focus in it (Tab): Esc cancels it first.
    if prompt_shows prompt-after-try; then
      desktop_key Escape
      wait_until "$e2e_patience" covered prompt-cancelled || { still_running "Esc in the prompt"; fail "$why"; }
    fi
    desktop_key Escape
    wait_until "$e2e_patience" prompt_shows prompt || { still_running "Esc"; fail "Esc brought up no prompt in the middle of the first output"; }
    desktop_type sECRET
    desktop_key Return
    exit_code_of "$pid" 5
    [[ $rc == 0 ]] || fail "exit code $rc after the right password, 0 expected"
    ;;
  swayidle)
    command -v swayidle >/dev/null || { echo "e2e $case_name: swayidle is not installed (scripts/install-deps.sh --test)"; exit 1; }
    # The exit code as the command line that swayidle runs leaves it.
    idle_rc=$e2e_tmp/idle-rc
    touch "$idle_rc"
    session_owns "$idle_rc"
    desktop_spawn swayidle -w timeout 3 "'$prog' /s; echo \$? >'$idle_rc'" 2>"$e2e_tmp/swayidle.log"
    idle_pid=$!
    saver_pid() {  # the saver that swayidle started: the program's process of this run
      local p
      for p in /proc/[0-9]*; do
        [[ $(readlink "$p/exe" 2>/dev/null) == "$prog" ]] &&
          grep -qzxF "LARKO_E2E_RUN=$e2e_tmp" "$p/environ" 2>/dev/null && { pid=${p#/proc/}; return 0; }
      done
      return 1
    }
    wait_until "$e2e_patience" saver_pid || fail "swayidle started no saver ($(tr '\n' ' ' <"$e2e_tmp/swayidle.log"))"
    wait_until "$e2e_patience" covered idle || fail "$why"
    desktop_key space
    wait_until "$e2e_patience" test -s "$idle_rc" || fail "the saver did not end on a key"
    kill "$idle_pid"
    [[ $(cat "$idle_rc") == 0 ]] || fail "exit code $(cat "$idle_rc") after a key, 0 expected"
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
