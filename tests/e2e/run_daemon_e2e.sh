#!/usr/bin/env bash
# End-to-end runs of the display mode for saver daemons (--root, --window-id) on Xvfb.
# usage: run_daemon_e2e.sh PROGRAM PREVIEW_PANE preview|destroyed|root|refused|xscreensaver|mate OTHER_CLIENT
# OTHER_CLIENT is tests/e2e/other_client, which makes the InputOnly window.
#   preview       PROGRAM --window-id on a plain X window that another program owns (PREVIEW_PANE, inside a
#                 frame of its own): the chase shows in it and nothing outside it changes; of the events on it
#                 the program selects no key, button or pointer event; a resize is followed (the chase reaches
#                 the new part); SIGTERM ends it with exit code 0 (the time it took is printed); nothing on its
#                 standard error, and no D-Bus daemon was started for it although there is no session bus.
#   destroyed     the window destroyed under the running program ends it with exit code 0 and no X error.
#   root          PROGRAM --root without XSCREENSAVER_WINDOW draws the chase on the root window; SIGTERM ends it.
#   refused       a malformed window id ends with exit code 2, a window that does not exist with 3, an InputOnly
#                 window (which nothing can draw on) with 3, each with one line that says why.
#   xscreensaver  the real XScreenSaver daemon, as an ordinary user (as root the script makes the user
#                 larko-e2e), with a fresh ~/.xscreensaver whose programs: line names PROGRAM --root:
#                 xscreensaver-command -activate starts it on the daemon's window, which covers the screen, the
#                 chase moves on the screen, -deactivate ends it; twice.
#   mate          the same with MATE's screensaver in a D-Bus session of its own, the saver picked through a
#                 saver entry (Exec=NAME --root) and a link in /usr/libexec/xscreensaver, where alone MATE runs
#                 savers from; as root only (exit code 77, skipped, otherwise).
# Screenshots go to $E2E_ARTIFACTS when it is set.
set -euo pipefail
program=$(realpath "$1")
pane_helper=$(realpath "$2")
case_name=$3
other_client=$(realpath "$4")
here=$(dirname "$0")
source "$here/xvfb_display.sh"

xvfb_start

# A fast chase, so that it covers a window within seconds: a step of the default 9 pixels every 10 ms.
fast_settings() {  # $1: the Windows directory
  mkdir -p "$1"
  printf '[ScreenSaver.Larko]\r\nMiliSecond=10\r\n' >"$1/control.ini"
}

shoot() {  # $1: name; writes $e2e_tmp/$1.png
  xwd -root -silent | convert xwd:- "$e2e_tmp/$1.png"
  if [[ -n ${E2E_ARTIFACTS:-} ]]; then mkdir -p "$E2E_ARTIFACTS"; cp "$e2e_tmp/$1.png" "$E2E_ARTIFACTS/daemon-$1.png"; fi
}

# How many pixels of shot $1 in the rectangle W H X Y are not black.
lit_pixels() {
  convert "$e2e_tmp/$1.png" -crop "${2}x${3}+${4}+${5}" +repage -fill black -opaque black -fill white +opaque black \
    -format "%[fx:int(mean*w*h+0.5)]" info:
}

# How many pixels of shot $1 in the rectangle W H X Y have the colour $6 (#rrggbb).
pixels_of_colour() {
  convert "$e2e_tmp/$1.png" -crop "${2}x${3}+${4}+${5}" +repage -fill black +opaque "$6" -fill white -opaque "$6" \
    -format "%[fx:int(mean*w*h+0.5)]" info:
}

# How many pixels differ between shots $1 and $2.
changed_pixels() {
  compare -metric AE "$e2e_tmp/$1.png" "$e2e_tmp/$2.png" null: 2>&1 || true
}

# How many pixels differ between shots $1 and $2 outside the rectangle W H X Y.
changed_outside() {
  local box="rectangle $5,$6 $(($5 + $3 - 1)),$(($6 + $4 - 1))"
  convert "$e2e_tmp/$1.png" -fill magenta -draw "$box" "$e2e_tmp/$1-masked.png"
  convert "$e2e_tmp/$2.png" -fill magenta -draw "$box" "$e2e_tmp/$2-masked.png"
  changed_pixels "$1-masked" "$2-masked"
}

# Waits until the chase shows and moves: two shots, NAME-a and NAME-b, a moment apart, with lit pixels in the
# rectangle W H X Y of the second and some pixel changed between them. Sets chase_fault to what was missing.
chase_moves() {  # NAME W H X Y
  local deadline=$((SECONDS + e2e_patience))
  while :; do
    shoot "$1-a"
    sleep 0.3
    shoot "$1-b"
    if (( $(lit_pixels "$1-b" "$2" "$3" "$4" "$5") == 0 )); then
      chase_fault="no chase"
    elif [[ $(changed_pixels "$1-a" "$1-b") == 0 ]]; then
      chase_fault="the picture does not move"
    else
      return 0
    fi
    ((SECONDS <= deadline)) || return 1
  done
}

# Whether the pane at W H X Y is drawn on and all painted over in a new shot NAME: lit pixels, and none of its
# own colour left.
pane_painted() {  # NAME W H X Y
  shoot "$1"
  (( $(lit_pixels "$@") > 0 && $(pixels_of_colour "$@" '#203040') == 0 ))
}

# Processes that D-Bus autolaunching leaves behind for this display.
dbus_left_for_display() {
  local pid
  for pid in $(pgrep -x dbus-daemon || true) $(pgrep -x dbus-launch || true); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "DISPLAY=$DISPLAY" && echo "$pid"
  done
  return 0
}

expect_quiet() {
  [[ ! -s $e2e_tmp/stderr ]] || fail "the program wrote on its standard error"
}

# For the real daemons, which run savers as an ordinary user (as root XScreenSaver refuses to): that user
# (larko-e2e, made when the script runs as root), a directory of the run's own with a copy of the program and
# a home with fast settings. Sets user_dir, home, as_user (the command prefix that becomes the user) and
# user_env; the daemon started later goes in daemon, which the end of the script stops first, with SIGTERM,
# so that it stops its saver too.
prepare_daemon_user() {
  user_dir=$(mktemp -d)
  daemon=
  saver_link=
  trap end_daemon EXIT
  chmod 755 "$user_dir"
  as_user=()
  if [[ $(id -u) == 0 ]]; then
    # Another run may make the user at the same moment.
    getent passwd larko-e2e >/dev/null || useradd --system --no-create-home --home-dir /nonexistent \
      --shell /usr/sbin/nologin larko-e2e 2>/dev/null || getent passwd larko-e2e >/dev/null ||
      fail "cannot make the user larko-e2e"
    # setpriv becomes the program it runs, so that the daemon's own pid is known and can be ended.
    as_user=(setpriv --reuid=larko-e2e --regid=larko-e2e --init-groups)
  fi
  home=$user_dir/home
  mkdir -p "$home/windir" "$home/run"
  cp "$program" "$user_dir/larko"
  chmod 755 "$user_dir/larko"
  fast_settings "$home/windir"
  user_env=(env -i PATH=/usr/bin:/bin HOME="$home" DISPLAY="$DISPLAY" LARKO_WINDIR="$home/windir"
            XDG_RUNTIME_DIR="$home/run")
}

# Once the home is written: it becomes the user's.
own_home() {
  [[ ${#as_user[@]} == 0 ]] || chown -R larko-e2e "$home"
  chmod 700 "$home/run"
}

# A daemon that must be asked to quit, so that what it started goes with it, defines quit_daemon.
end_daemon() {
  local i
  if [[ -n $daemon ]] && kill -0 "$daemon" 2>/dev/null; then
    if [[ $(type -t quit_daemon) == function ]]; then
      quit_daemon
      for i in $(seq 100); do kill -0 "$daemon" 2>/dev/null || break; sleep 0.05; done
    fi
    kill -TERM "$daemon" 2>/dev/null || true
    wait "$daemon" 2>/dev/null || true
  fi
  [[ -z $saver_link ]] || rm -f "$saver_link"
  xvfb_stop
  rm -rf "$user_dir"
}

# Two cycles of ACTIVATE and DEACTIVATE through command_daemon: the saver, whose command line is
# SAVER_COMMAND, runs on the daemon's window, which covers the screen (and is override-redirect when the
# fourth argument says override-redirect: MATE's is a window that asks to be full-screen instead); the chase
# moves on the screen; the saver is gone after the deactivation and the daemon runs on. Nothing of the
# saver's in the daemon's log ($home/daemon.log), which takes the saver's standard error.
saver_cycles() {  # ACTIVATE DEACTIVATE SAVER_COMMAND [override-redirect]
  local activate=$1 deactivate=$2 command=$3 override=${4:-} cycle pid window info x y w h screen_w screen_h
  read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/{split($2, d, "x"); print d[1], d[2]}')
  for cycle in 1 2; do
    command_daemon "$activate" || fail "cycle $cycle: $activate failed"
    pid=
    wait_until "$e2e_patience" saver_started "$command" || fail "cycle $cycle: the daemon did not start the saver"
    window=$(tr '\0' '\n' <"/proc/$pid/environ" | sed -n 's/^XSCREENSAVER_WINDOW=//p')
    [[ -n $window ]] || fail "cycle $cycle: the saver has no XSCREENSAVER_WINDOW"
    info=$(xwininfo -id "$window")
    read -r x y w h < <(geometry "$window")
    [[ "$x $y $w $h" == "0 0 $screen_w $screen_h" ]] || fail "cycle $cycle: the daemon's window is ${w}x$h at $x,$y"
    [[ -z $override ]] || grep -q 'Override Redirect State: yes' <<<"$info" ||
      fail "cycle $cycle: the daemon's window is not override-redirect"
    chase_moves "$case_name-$cycle" "$screen_w" "$screen_h" 0 0 || fail "cycle $cycle: $chase_fault on the screen"
    command_daemon "$deactivate" || fail "cycle $cycle: $deactivate failed"
    wait_until "$e2e_patience" process_ended "$pid" || fail "cycle $cycle: the saver still runs after $deactivate"
    kill -0 "$daemon" 2>/dev/null || fail "cycle $cycle: the daemon ended"
  done
  if grep -E 'larko:|X Error' "$home/daemon.log" >&2; then fail "the saver wrote errors (above)"; fi
}

# Whether the saver whose command line is $1 runs; sets pid to it. The saver of an earlier cycle, ended but not
# reaped yet, is not it.
saver_started() {
  local candidate
  for candidate in $(pgrep -f "^$1\$" || true); do
    process_runs "$candidate" && { pid=$candidate; return 0; }
  done
  return 1
}

start_pane() {  # X Y W H [W2 H2]: starts the preview pane; sets pane_pid and pane_id
  # Made before it starts: the background job opens its output only once it runs.
  : >"$e2e_tmp/pane.out"
  "$pane_helper" "$@" >>"$e2e_tmp/pane.out" 2>"$e2e_tmp/pane.err" &
  pane_pid=$!
  local deadline=$((SECONDS + e2e_patience))
  while kill -0 "$pane_pid" 2>/dev/null && ((SECONDS <= deadline)); do
    pane_id=$(head -n1 "$e2e_tmp/pane.out")
    [[ -n $pane_id ]] && return 0
    sleep 0.05
  done
  cat "$e2e_tmp/pane.err" >&2
  fail "the preview pane did not come up"
}

case $case_name in
  preview)
    read -r px py pw ph pw2 ph2 <<<"100 80 320 200 560 360"
    start_pane $px $py $pw $ph $pw2 $ph2
    shoot before
    fast_settings "$LARKO_WINDIR"
    env -u DBUS_SESSION_BUS_ADDRESS -u XSCREENSAVER_WINDOW "$program" --window-id "$pane_id" 2>"$e2e_tmp/stderr" &
    pid=$!
    painted_or_ended() { ! kill -0 "$pid" 2>/dev/null || pane_painted running $pw $ph $px $py; }
    wait_until "$e2e_patience" painted_or_ended || true
    kill -0 "$pid" 2>/dev/null || { exit_code_of "$pid" 0; fail "it ended at once (exit code $rc)"; }
    (( $(lit_pixels running $pw $ph $px $py) > 0 )) || fail "nothing is drawn in the window"
    (( $(pixels_of_colour running $pw $ph $px $py '#203040') == 0 )) || fail "the window is not all painted over"
    changed=$(changed_outside before running $pw $ph $px $py)
    [[ $changed == 0 ]] || fail "$changed pixels outside the window changed"
    kill -HUP "$pane_pid"
    wait_until "$e2e_patience" grep -q '^others:' "$e2e_tmp/pane.out" || true
    others=$(sed -n 's/^others: //p' "$e2e_tmp/pane.out")
    [[ -n $others ]] || fail "the preview pane did not tell the event masks"
    # KeyPress up to KeymapState: the key, button, pointer and crossing events.
    (( (others & 0x7fff) == 0 )) || fail "input events were selected on the window (mask $others)"

    kill -USR1 "$pane_pid"
    new_part_reached() {
      shoot resized
      (( $(lit_pixels resized $((pw2 - pw)) $ph2 $((px + pw)) $py) +
         $(lit_pixels resized $pw $((ph2 - ph)) $px $((py + ph))) > 0 ))
    }
    # The new part: right of the old width, and below the old height. The chase goes there once it picks a
    # target there, which it does at two catches in three.
    wait_until "$e2e_patience" new_part_reached || fail "the chase did not reach the part the resize added"
    wait_until "$e2e_patience" pane_painted resized $pw2 $ph2 $px $py || fail "the new part is not painted over"
    changed=$(changed_outside before resized $pw2 $ph2 $px $py)
    [[ $changed == 0 ]] || fail "$changed pixels outside the resized window changed"

    end_by_sigterm "$pid"
    [[ $rc == 0 ]] || fail "exit code $rc after SIGTERM, 0 expected"
    echo "SIGTERM to exit: $term_ms ms"
    expect_quiet
    left=$(dbus_left_for_display)
    [[ -z $left ]] || fail "D-Bus processes were started for the run: $left"
    ;;
  destroyed)
    start_pane 100 80 320 200
    fast_settings "$LARKO_WINDIR"
    "$program" --window-id "$pane_id" 2>"$e2e_tmp/stderr" &
    pid=$!
    # Destroyed once the program draws in it.
    wait_until "$e2e_patience" pane_painted drawing 320 200 100 80 || fail "nothing is drawn in the window"
    kill -USR2 "$pane_pid"
    exit_code_of "$pid"
    [[ $rc == 0 ]] || fail "exit code $rc after the window was destroyed, 0 expected"
    grep -qx destroyed "$e2e_tmp/pane.out" || fail "the preview pane did not see its window go"
    expect_quiet
    ;;
  root)
    fast_settings "$LARKO_WINDIR"
    read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/{split($2, d, "x"); print d[1], d[2]}')
    env -u XSCREENSAVER_WINDOW "$program" --root 2>"$e2e_tmp/stderr" &
    pid=$!
    chase_moves root "$screen_w" "$screen_h" 0 0 || fail "$chase_fault on the root window"
    [[ -z $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true) ]] || fail "a window of its own"
    end_by_sigterm "$pid"
    [[ $rc == 0 ]] || fail "exit code $rc after SIGTERM, 0 expected"
    expect_quiet
    ;;
  refused)
    expect_refusal() {  # EXIT_CODE LINE ARGUMENT...
      local code=$1 line=$2 got=0
      shift 2
      "$program" "$@" 2>"$e2e_tmp/stderr" || got=$?
      [[ $got == "$code" ]] || fail "$*: exit code $got, $code expected"
      [[ $(cat "$e2e_tmp/stderr") == "$line" ]] || fail "$*: said \"$(cat "$e2e_tmp/stderr")\", not \"$line\""
    }
    expect_refusal 2 'larko: --window-id wants a window id, 0x... in hex or decimal, not "0xzz"' --window-id 0xzz
    expect_refusal 2 'larko: -window-id needs a window id after it' -window-id
    expect_refusal 3 "larko: cannot draw on the window 0x7ffffff: the display $DISPLAY has no such window" \
      --window-id 0x7FFFFFF
    XSCREENSAVER_WINDOW=0x7ffffff expect_refusal 3 \
      "larko: cannot draw on the window 0x7ffffff: the display $DISPLAY has no such window" --root
    XSCREENSAVER_WINDOW=window expect_refusal 2 \
      'larko: XSCREENSAVER_WINDOW wants a window id, 0x... in hex or decimal, not "window"' -root
    coproc input_only { exec "$other_client" input-only; }
    read -r id <&"${input_only[0]}"
    [[ $id == 0x* ]] || fail "the other client made no InputOnly window ($id)"
    expect_refusal 3 "larko: cannot draw on the window $id: it is an InputOnly window, which shows nothing" \
      --window-id "$id"
    XSCREENSAVER_WINDOW=$id expect_refusal 3 \
      "larko: cannot draw on the window $id: it is an InputOnly window, which shows nothing" --root
    ;;
  xscreensaver)
    for tool in xscreensaver xscreensaver-command xwininfo; do
      command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh --test)"
    done
    prepare_daemon_user
    # Written afresh for each run: the daemon reads the file again only when its time stamp changes.
    cat >"$home/.xscreensaver" <<EOF
mode:		one
selected:	0
lock:		False
splash:		False
fade:		False
unfade:		False
timeout:	0:30:00
programs:	$user_dir/larko --root \n
EOF
    own_home
    # A session of its own: as it ends, the daemon signals its whole process group.
    setsid "${as_user[@]}" "${user_env[@]}" xscreensaver --no-splash --verbose --log "$home/daemon.log" \
      >/dev/null 2>&1 &
    daemon=$!
    command_daemon() { "${as_user[@]}" "${user_env[@]}" xscreensaver-command "$@" >/dev/null 2>&1; }
    wait_until "$e2e_patience" command_daemon -version || {
      sed 's/^/  daemon: /' "$home/daemon.log" >&2 2>/dev/null || true
      fail "XScreenSaver did not come up$(kill -0 "$daemon" 2>/dev/null || echo " (it ended)")"
    }
    saver_cycles -activate -deactivate "$user_dir/larko --root" override-redirect
    ;;
  mate)
    for tool in mate-screensaver mate-screensaver-command dbus-run-session gsettings xwininfo; do
      command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh --test)"
    done
    # MATE runs a saver only from its system's saver directories: a link there, which needs root.
    saver_dir=/usr/libexec/xscreensaver
    if [[ ! -w $saver_dir ]]; then
      echo "skipped: MATE's screensaver runs savers only from $saver_dir, which this user cannot write to"
      exit 77
    fi
    prepare_daemon_user
    # A name of this run's own: neither an installed Larko nor a run beside this one is taken for it.
    name=larko-e2e-$$
    saver_link=$saver_dir/$name
    ln -s "$user_dir/larko" "$saver_link"
    mkdir -p "$user_dir/share/applications/screensavers"
    cat >"$user_dir/share/applications/screensavers/$name.desktop" <<EOF
[Desktop Entry]
Type=Application
Name=Larko under test
Exec=$name --root
TryExec=$name
Categories=Screensaver;
EOF
    # In a session bus of its own, whose address the script hands out for the commands.
    cat >"$user_dir/session.sh" <<EOF
gsettings set org.mate.screensaver mode single
gsettings set org.mate.screensaver themes "['screensavers-$name']"
gsettings set org.mate.screensaver lock-enabled false
echo "\$DBUS_SESSION_BUS_ADDRESS" >"$home/bus"
exec mate-screensaver --no-daemon
EOF
    own_home
    user_env+=(XDG_DATA_DIRS="$user_dir/share:/usr/share")
    setsid "${as_user[@]}" "${user_env[@]}" dbus-run-session -- sh "$user_dir/session.sh" >"$home/daemon.log" 2>&1 &
    daemon=$!
    wait_until "$e2e_patience" test -s "$home/bus" || fail "MATE's session did not come up"
    user_env+=(DBUS_SESSION_BUS_ADDRESS="$(cat "$home/bus")")
    command_daemon() { "${as_user[@]}" "${user_env[@]}" mate-screensaver-command "$@" >/dev/null 2>&1; }
    # The session ends, and its bus and the services it started with it, once the daemon has quit.
    quit_daemon() { command_daemon --exit || true; }
    wait_until "$e2e_patience" command_daemon --query || fail "MATE's screensaver did not come up"
    saver_cycles --activate --deactivate "$name --root"
    quit_daemon
    wait_until "$e2e_patience" process_ended "$daemon" || fail "MATE's session did not end when its screensaver quit"
    wait "$daemon" 2>/dev/null || true
    daemon=
    ;;
  *)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
