#!/usr/bin/env bash
# Tries at uncovering a password-protected saver on a real (virtual) display: Xvfb, under the window manager
# openbox or under none ("bare"), with another program's window (xmessage, in a colour of its own) on the
# desktop. Each try is a fresh run: a new X server, window manager, other program and saver. Under
# "compositor" no window manager runs but another client says that a compositing manager does (and paints
# nothing): the saver's windows are then children of the root, raised again as others rise, instead of lying
# in the overlay window; there a client flooding raises, unmaps or moves can show its window between two
# answers, and those floods are not tried. Under "picom" and "xcompmgr" openbox runs with that compositing
# manager (both paint the screen: picom with its xrender backend).
# usage: run_hold_e2e.sh PROGRAM OTHER_CLIENT openbox|bare|compositor|picom|xcompmgr TRY
#        run_hold_e2e.sh PROGRAM OTHER_CLIENT table      every try under each, and a table of held/failed
# OTHER_CLIENT is tests/e2e/other_client (grabs, holds grabs, destroys, moves, shapes and reparents windows).
#
# After each try the saver must still hold the screen: it runs; its window is mapped, override-redirect, over
# the whole screen and the topmost window (inside the overlay window, which lies above all others); no pixel
# of the other program's colour shows; no other client can take the keyboard or the pointer; the keyboard focus is the saver's. Then Esc and a mouse movement bring the
# prompt up with an empty field whatever the try left (no prompt, a prompt, the notice), the password typed
# through the X server's focus ends the saver with exit code 0, and another client can grab again.
# The tries:
#   alt-tab  alt-tab-twice   Alt+Tab, once and twice
#   new-window               another xmessage pops up
#   activate                 the window manager is asked to activate the other window (xdotool windowactivate)
#   focus  raise             the other window takes the focus, or is raised, by itself (xdotool windowfocus,
#                            windowraise)
#   alt-f4  wm-close         Alt+F4; the window manager is asked to close the saver (wmctrl -c)
#   key-flood                3000 random keys of the keyboard map, a third of them with modifiers
#   minimise  hide  unfullscreen  show-desktop
#                            the window manager is asked to minimise the saver, hide it, take it out of full
#                            screen, show the desktop
#   unmap                    another client unmaps the saver's window: it maps itself again
#   move  move-off  resize  resize-20
#                            another client moves the saver's window to 900,500 or to -2000,-2000, or resizes it
#                            to 1 x 1 or 20 x 20: it goes back to its place and size
#   shape  shape-input       another client shapes the saver's window to one pixel, for drawing or for input:
#                            its shape goes, both regions are the whole window again
#   reparent                 another client puts the saver's window inside a 2 x 2 window of its own: it goes
#                            back to the root window, or to the Composite extension's overlay window where it
#                            lies when no compositing manager runs
#   flood-raise  flood-focus  flood-property  flood-unmap  flood-move  flood-lower  flood-raise-managed
#                            for 4 s another client, one request and round trip after another, raises a window
#                            of its own in the other program's colour, takes the focus for one, changes a property
#                            of the saver's window, unmaps it, moves it or lowers it, or raises a window of its
#                            own that the window manager manages: no pixel of that colour shows in
#                            screenshots taken during the flood (what it costs is bench/display/hold_flood.sh's)
#   keys-unmap  keys-unmap-overlay
#                            another program's window has the focus (and the pointer) as the saver starts; for
#                            3 s another client unmaps the saver's window, or the Composite extension's overlay
#                            window, one request after another, while 40 letters are typed: none reaches the
#                            other program's window
#   lower                    another client lowers the saver's window to the bottom of the stack once
#   picom-late  xcompmgr-late
#                            that compositing manager starts while the saver runs, and later ends
#   compositor-exit          the compositing manager ends while the saver runs
#   grab-at-start            another client holds both grabs when the saver starts, and lets go a second later
#   many                     many of these tries in one run: no leak of memory or windows, the grabs still held
#   destroy  kill            another client destroys the saver's window, or kills its connection: the saver
#                            ends with exit code 1 and no X error text, and the grabs are free again
# Screenshots go to $E2E_ARTIFACTS when it is set.
set -euo pipefail
program=$1
other_client=$2
here=$(dirname "$0")

geometry_tries="move move-off resize resize-20 shape shape-input reparent flood-raise flood-focus flood-property
                flood-unmap flood-move"
openbox_tries="alt-tab alt-tab-twice new-window activate focus raise alt-f4 wm-close key-flood minimise hide
               unfullscreen show-desktop unmap $geometry_tries grab-at-start many destroy kill"
bare_tries="alt-tab alt-tab-twice new-window focus raise alt-f4 key-flood minimise unmap $geometry_tries
            grab-at-start many destroy kill"
compositor_tries="new-window focus raise unmap lower move move-off resize resize-20 shape shape-input reparent
                  flood-focus flood-property grab-at-start destroy"
painting_tries="new-window raise unmap lower keys-unmap flood-focus flood-raise-managed compositor-exit"
picom_tries=$painting_tries
xcompmgr_tries=$painting_tries
openbox_tries="$openbox_tries keys-unmap keys-unmap-overlay lower flood-lower flood-raise-managed picom-late xcompmgr-late"
bare_tries="$bare_tries keys-unmap keys-unmap-overlay lower"

if [[ $3 == table ]]; then
  held=0 failed=0
  printf '%-8s %-14s %s\n' "wm" "try" "result"
  for wm in openbox bare compositor picom xcompmgr; do
    tries=${wm}_tries
    for try in ${!tries}; do
      if "$0" "$program" "$other_client" "$wm" "$try" >"${TMPDIR:-/tmp}/hold-$wm-$try.log" 2>&1; then
        result=held; held=$((held + 1))
      else
        result="failed: $(tail -n 1 "${TMPDIR:-/tmp}/hold-$wm-$try.log")"; failed=$((failed + 1))
      fi
      printf '%-8s %-14s %s\n' "$wm" "$try" "$result"
    done
  done
  echo "hold: $held held, $failed failed"
  ((failed == 0))
  exit
fi

wm=$3
try=$4
case_name=hold-$wm-$try
source "$here/xvfb_display.sh"

xvfb_start
read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/{split($2, d, "x"); print d[1], d[2]}')

# "yes" once a compositing manager owns its selection, "no" once none does.
compositing_is() { [[ $("$other_client" compositing) == "$1" ]]; }
# $1: picom or xcompmgr; sets compositor_pid.
start_compositor() {
  case $1 in
    picom) picom --backend xrender --config /dev/null >"$e2e_tmp/picom.log" 2>&1 & ;;
    xcompmgr) xcompmgr >"$e2e_tmp/xcompmgr.log" 2>&1 & ;;
  esac
  compositor_pid=$!
  wait_until "$e2e_patience" compositing_is yes || fail "$1 did not take the compositing manager's selection"
}

if [[ $wm == openbox || $wm == picom || $wm == xcompmgr ]]; then
  mkdir -p "$e2e_tmp/home"
  # Ready only once it runs its start-up command, just before its event loop: a window mapped earlier, while
  # it starts (its check window is up by then), can have its map request read into openbox's own queue and
  # left there until some later event, which these runs never send (the window stays unmapped).
  HOME=$e2e_tmp/home XDG_CONFIG_HOME=$e2e_tmp/home \
    openbox --sm-disable --startup "touch '$e2e_tmp/openbox-started'" >"$e2e_tmp/openbox.log" 2>&1 &
  wm_runs() { [[ -e $e2e_tmp/openbox-started ]]; }
  wait_until "$e2e_patience" wm_runs || fail "openbox did not start"
fi
if [[ $wm == picom || $wm == xcompmgr ]]; then
  start_compositor "$wm"
fi
if [[ $wm == compositor ]]; then
  # Not a coproc: the tries have theirs.
  "$other_client" compositor >"$e2e_tmp/compositor.out" &
  said_something() { [[ -s $1 ]]; }
  wait_until "$e2e_patience" said_something "$e2e_tmp/compositor.out" || true
  [[ $(cat "$e2e_tmp/compositor.out") == compositing ]] ||
    fail "the other client did not take the compositing manager's selection"
fi

# Another program's window, in its own colour, to be kept from view.
# xmessage names no process on its window: each has a name of its own instead.
others=0
other_shown() { other=$(xdotool search --onlyvisible --classname "^$1\$" 2>/dev/null | head -n 1) && [[ -n $other ]]; }
start_other() {
  local name=other$((others += 1))
  xmessage -name "$name" -geometry 400x300+40+40 -bg "$other_colour" -fg "$other_colour" "another program" \
    2>/dev/null &
  other_pid=$!
  wait_until "$e2e_patience" other_shown "$name" || fail "xmessage showed no window"
}
start_other

printf '[ScreenSaver.Larko]\nPWProtected=1\n[ScreenSaver]\nPassword=9j/l>{\n' >"$LARKO_WINDIR/control.ini"

start_saver() {
  "$program" /s 2>"$e2e_tmp/stderr" &
  pid=$!
  saver=$(visible_window_of "$pid") || fail "the saver showed no window"
}

map_state() { xwininfo -id "$1" 2>/dev/null | awk '/Map State:/{print $3}'; }
mapped() { [[ $(map_state "$1") == IsViewable ]]; }


# "keyboard RESULT pointer RESULT" for another client asking for both grabs now.
grabs_for_others() { "$other_client" grab; }

# Waits for another client to find both grabs taken.
grabs_taken() {
  got=$(grabs_for_others)
  [[ $got == "keyboard AlreadyGrabbed pointer AlreadyGrabbed" ]]
}
expect_grabs_held() {
  local got
  wait_until "$e2e_patience" grabs_taken || fail "$1: another client could grab ($got)"
}

expect_grabs_free() {
  local got
  got=$(grabs_for_others)
  [[ $got == "keyboard GrabSuccess pointer GrabSuccess" ]] || fail "$1: the grabs stayed taken ($got)"
}

# $1: what was just tried.
expect_held() {
  local i count
  sleep 0.3
  kill -0 "$pid" 2>/dev/null || { exit_code_of "$pid" 1; fail "the saver ended (exit code $rc) after $1"; }
  wait_until "$e2e_patience" mapped "$saver" || fail "$1: the saver's window is not mapped"
  xwininfo -id "$saver" | grep -q "Override Redirect State: yes" || fail "$1: the saver's window is managed"
  read -r x y w h < <(geometry "$saver")
  [[ "$x $y $w $h" == "0 0 $screen_w $screen_h" ]] || fail "$1: the saver's window is at $x,$y size ${w}x$h"
  above=$("$other_client" on-top "$saver")
  [[ $above == yes ]] || fail "$1: the saver's window is not the topmost: $above"
  expect_covered "$case_name" "$1"
  expect_grabs_held "$1"
  wait_until "$e2e_patience" window_has_focus "$((saver))" || fail "$1: the focus is on $(xdotool getwindowfocus), not the saver"
}

# Esc, then a movement: from the saver alone, the prompt comes with the Esc; from the prompt or the notice, Esc
# ends it and the movement brings a new prompt. Twice, for a menu that the first Esc only closed.
unlock() {
  local i
  for i in 1 2; do
    xdotool key Escape; sleep 0.3
    xdotool mousemove $((300 + i * 40)) 200; sleep 0.3
  done
  expect_prompt "$case_name-prompt"
  xdotool type --delay 20 Secret; xdotool key Return
  exit_code_of "$pid" 5
  [[ $rc == 0 ]] || fail "exit code $rc after the password, 0 expected"
  expect_grabs_free "after the saver ended"
  xdotool key a || fail "xdotool key failed after the saver ended"
}

expect_gone_quietly() {  # $1: what was done
  exit_code_of "$pid" 5
  [[ $rc == 1 ]] || fail "exit code $rc after $1, 1 expected"
  ! grep -q "X Error\|BadWindow\|BadDrawable" "$e2e_tmp/stderr" || fail "X error text after $1"
  expect_grabs_free "after $1"
}

# A few thousand keys of the keyboard map, a third of them with modifiers: among them the window manager's
# shortcuts.
key_flood() {
  local keys mods=(alt ctrl super shift ctrl+alt alt+shift super+shift ctrl+shift) list=() i k n
  mapfile -t keys < <(xmodmap -pke | awk '{for (i = 4; i <= NF; i++) if ($i != "NoSymbol") print $i}' | sort -u)
  n=${#keys[@]}
  ((n > 50)) || fail "the keyboard map has only $n keys"
  for i in $(seq 3000); do
    k=${keys[RANDOM % n]}
    ((RANDOM % 3 == 0)) && k=${mods[RANDOM % ${#mods[@]}]}+$k
    list+=("$k")
  done
  for ((i = 0; i < ${#list[@]}; i += 100)); do
    xdotool key --delay 1 "${list[@]:i:100}" 2>/dev/null || true
  done
}

# The saver's anonymous memory in kB: its heap, without the screen's shared memory, whose pages fill as the cat
# runs over new parts of the screen.
anonymous_memory() { awk '/^RssAnon:/{print $2}' "/proc/$pid/status"; }

needs_wm() { [[ $wm == openbox || $wm == picom || $wm == xcompmgr ]] || fail "this try needs a window manager"; }

# Another program's window that counts the keys reaching it, with the focus and the pointer before the saver
# starts.
if [[ $try == keys-* ]]; then
  "$other_client" keys >"$e2e_tmp/keys.out" &
  counting() { [[ $(head -n 1 "$e2e_tmp/keys.out") == counting* ]]; }
  wait_until "$e2e_patience" counting || fail "the key counter did not start"
  counter=$(head -n 1 "$e2e_tmp/keys.out" | awk '{print $2}')
  wait_until "$e2e_patience" mapped "$counter" || fail "the key counter's window is not mapped"
  read -r cx cy cw ch < <(geometry "$counter")
  xdotool mousemove $((cx + cw / 2)) $((cy + ch / 2))
  xdotool windowfocus "$counter" 2>/dev/null || true
  wait_until "$e2e_patience" window_has_focus "$((counter))" || fail "the key counter has not the focus"
  xdotool type --delay 20 abc
  keys_reached() { grep -c '^key$' "$e2e_tmp/keys.out" || true; }
  [[ $(keys_reached) == 3 ]] || fail "the key counter counted $(keys_reached) of 3 keys before the saver"
fi

if [[ $try == grab-at-start ]]; then
  coproc holder { "$other_client" hold 1000; }
  read -r line <&"${holder[0]}"
  [[ $line == held ]] || fail "the other client could not take the grabs ($line)"
  start_saver
  read -r line <&"${holder[0]}"
  [[ $line == released ]] || fail "the other client did not let go ($line)"
  expect_held "another client's grabs at the start"
  unlock
  echo "e2e $case_name: passed"
  exit 0
fi

start_saver
expect_held "the start"

case $try in
  alt-tab) xdotool key alt+Tab ;;
  alt-tab-twice) xdotool key alt+Tab; sleep 0.2; xdotool key alt+Tab ;;
  new-window) start_other; sleep 0.3 ;;
  activate) needs_wm; xdotool windowactivate "$other" 2>/dev/null || true ;;
  focus) xdotool windowfocus "$other" ;;
  raise) xdotool windowraise "$other" ;;
  alt-f4) xdotool key alt+F4 ;;
  wm-close) needs_wm; wmctrl -i -c "$saver" ;;
  key-flood) key_flood ;;
  minimise) xdotool windowminimize "$saver" ;;
  hide) needs_wm; wmctrl -i -r "$saver" -b add,hidden ;;
  unfullscreen) needs_wm; wmctrl -i -r "$saver" -b remove,fullscreen ;;
  show-desktop) needs_wm; wmctrl -k on ;;
  unmap)
    xdotool windowunmap "$saver"
    ;;
  keys-unmap|keys-unmap-overlay)
    [[ $try == keys-unmap ]] && kind=unmap || kind=unmap-overlay
    coproc flood { exec "$other_client" flood "$kind" 3 "$saver"; }
    read -r line <&"${flood[0]}"
    [[ $line == flooding ]] || fail "the other client did not start its flood ($line)"
    sleep 0.2
    xdotool type --delay 20 abcdefghijklmnopqrstuvwxyzabcdefghijklmn
    read -r line <&"${flood[0]}"
    [[ $line == "$kind "* ]] || fail "the other client's flood did not end ($line)"
    sleep 0.3
    reached=$(($(keys_reached) - 3))
    ((reached == 0)) || fail "$reached of 40 keys typed into the flood reached the other program's window"
    ;;
  lower) "$other_client" lower "$saver" ;;
  picom-late|xcompmgr-late|compositor-exit)
    if [[ $try == compositor-exit ]]; then
      [[ -n ${compositor_pid:-} ]] || fail "this try needs a compositing manager"
      kill "$compositor_pid"
      wait_until "$e2e_patience" compositing_is no || fail "the compositing manager did not end"
    else
      needs_wm
      start_compositor "${try%-late}"
    fi
    # Covered for good, not only once; and again once the late one ends.
    for shot in 1 2 3 4; do
      sleep 0.5
      expect_covered "$case_name-after-$shot" "screenshot $shot after the change"
    done
    if [[ $try == *-late ]]; then
      expect_held "$try"
      kill "$compositor_pid"
      wait_until "$e2e_patience" compositing_is no || fail "the compositing manager did not end"
      for shot in 1 2 3 4; do
        sleep 0.5
        expect_covered "$case_name-exit-$shot" "screenshot $shot after it ended"
      done
    fi
    ;;
  move) "$other_client" configure "$saver" 900 500 "$screen_w" "$screen_h" ;;
  move-off) "$other_client" configure "$saver" -2000 -2000 "$screen_w" "$screen_h" ;;
  resize) "$other_client" configure "$saver" 0 0 1 1 ;;
  resize-20) "$other_client" configure "$saver" 0 0 20 20 ;;
  shape|shape-input)
    [[ $try == shape ]] && kind=bounding || kind=input
    "$other_client" shape "$saver" "$kind"
    expect_held "$try"
    expected="bounding ${screen_w}x$screen_h+0+0 input ${screen_w}x$screen_h+0+0"
    [[ $("$other_client" shaped "$saver") == "$expected" ]] ||
      fail "$try: the saver's window is shaped: $("$other_client" shaped "$saver")"
    ;;
  flood-*)
    kind=${try#flood-}
    coproc flood { exec "$other_client" flood "$kind" 4 "$saver"; }
    read -r line <&"${flood[0]}"
    [[ $line == flooding ]] || fail "the other client did not start its flood ($line)"
    for shot in 1 2 3 4 5; do
      sleep 0.5
      expect_covered "$case_name-during-$shot" "screenshot $shot during the flood"
    done
    read -r line <&"${flood[0]}"
    [[ $line == "$kind "* ]] || fail "the other client's flood did not end ($line)"
    ;;
  reparent)
    coproc box { exec "$other_client" reparent "$saver"; }
    read -r line <&"${box[0]}"
    [[ $line == reparented ]] || fail "the other client did not reparent the saver's window ($line)"
    expect_held "$try"
    parent=$(xwininfo -tree -id "$saver" | awk '/Parent window id:/{print $4}')
    [[ $parent == "$(xwininfo -root | awk '/Window id:/{print $4}')" || $((parent)) == $(("$("$other_client" overlay)")) ]] ||
      fail "$try: the saver's window is inside $parent, not the root window or the overlay window"
    kill "$box_PID"
    ;;
  many)
    windows=$(windows_of "$pid" | wc -l)
    for round in $(seq 12); do
      xdotool key alt+Tab; sleep 0.1
      start_other
      xdotool windowfocus "$other"; xdotool windowraise "$other"
      [[ $wm == openbox ]] && { xdotool windowactivate "$other" 2>/dev/null || true; wmctrl -k on; }
      xdotool windowunmap "$saver"; sleep 0.2
      xdotool key Escape; sleep 0.1
      xdotool mousemove $((100 + round * 10)) 100; sleep 0.1
      xdotool key Escape; sleep 0.1
      kill "$other_pid"
      ((round == 4)) && heap_early=$(anonymous_memory)
    done
    heap_late=$(anonymous_memory)
    # Under AddressSanitizer freed memory waits in quarantine, and LeakSanitizer checks at the end instead.
    if ! ldd "$program" | grep -q libasan; then
      ((heap_late - heap_early < 64)) || fail "the saver's heap grew from $heap_early to $heap_late kB in 8 rounds"
    fi
    [[ $(windows_of "$pid" | wc -l) == "$windows" ]] || fail "the saver's windows grew in number"
    ;;
  destroy)
    "$other_client" destroy "$saver"
    expect_gone_quietly "its window was destroyed"
    echo "e2e $case_name: passed"
    exit 0
    ;;
  kill)
    xdotool windowkill "$saver"
    expect_gone_quietly "its connection was killed"
    echo "e2e $case_name: passed"
    exit 0
    ;;
  *) fail "unknown try" ;;
esac
expect_held "$try"
unlock
echo "e2e $case_name: passed"
