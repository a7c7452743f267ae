# Sourced by the end-to-end scripts that run on Wayland: Weston (its X11 backend, drawing with pixman) in a
# window of an Xvfb screen, its output 800 x 600 (or the size given) at the screen's top-left. Brings in
# xvfb_display.sh (the run's directories, the cleanup, the shared checks); weston_start [W H] starts Xvfb
# and Weston on a socket of its own in the run's XDG_RUNTIME_DIR and sets WAYLAND_SOCKET_NAME, weston_pid
# and wayland_env; its keyboard has the layout weston_keyboard_layout (an XKB name: de) when that is set.
# Screenshots are of the Xvfb screen; xdotool's pointer and keys reach Weston through its window. Programs
# under test run through on_wayland, without DISPLAY, so that they cannot take X11 instead.
# weston_headless_start starts Weston's headless backend instead, with no X server: it offers no wl_seat.
here=${here:-$(dirname "${BASH_SOURCE[0]}")}
declare -F xvfb_stop >/dev/null || source "$here/xvfb_display.sh"
source "$here/wait_until.sh"

weston_pid=
weston_stop() {
  # Weston's own clients (its shell, its keyboard) end with it.
  if [[ -n $weston_pid ]]; then kill "$weston_pid" 2>/dev/null || true; wait "$weston_pid" 2>/dev/null || true; fi
  xvfb_stop
}
trap weston_stop EXIT

# weston_launch READY ARGUMENT...: Weston with those arguments on a socket of its own, up once its socket is
# there and READY (a command) succeeds.
weston_launch() {
  local ready=$1
  shift
  command -v weston >/dev/null || { echo "e2e: weston is missing (scripts/install-deps.sh --test)" >&2; return 1; }
  WAYLAND_SOCKET_NAME=larko-e2e-$$
  wayland_env=(env -u DISPLAY WAYLAND_DISPLAY="$WAYLAND_SOCKET_NAME" DBUS_SESSION_BUS_ADDRESS=disabled:)
  weston --socket="$WAYLAND_SOCKET_NAME" --idle-time=0 --no-config "$@" >"$e2e_tmp/weston.log" 2>&1 &
  weston_pid=$!
  weston_up() {
    kill -0 "$weston_pid" 2>/dev/null || return 2
    [[ -S $XDG_RUNTIME_DIR/$WAYLAND_SOCKET_NAME ]] && "$ready"
  }
  wait_until "$e2e_patience" weston_up && return 0
  echo "e2e: Weston did not start ($*)" >&2
  sed 's/^/  weston: /' "$e2e_tmp/weston.log" >&2 2>/dev/null || true
  return 1
}

weston_start() {
  weston_width=${1:-800} weston_height=${2:-600}
  # The X screen holds Weston's window whole.
  xvfb_screen=$((weston_width > 1024 ? weston_width : 1024))x$((weston_height > 768 ? weston_height : 768))x24
  xvfb_start || return 1
  # Weston's X11 backend takes the X server's keymap.
  if [[ -n ${weston_keyboard_layout:-} ]]; then setxkbmap -layout "$weston_keyboard_layout" || return 1; fi
  weston_launch weston_desktop_drawn --backend=x11-backend.so --width="$weston_width" --height="$weston_height" \
    --use-pixman
}

# Weston's window is there and its shell has drawn the desktop (not black).
weston_desktop_drawn() {
  xwininfo -root -children | grep -q "Weston Compositor" &&
    import -window root -crop "${weston_width}x$weston_height+0+0" "$e2e_tmp/weston-up.png" 2>/dev/null &&
    awk -v m="$(convert "$e2e_tmp/weston-up.png" -colorspace Gray -format "%[fx:mean]" info:)" 'BEGIN{exit !(m > 0.05)}'
}

weston_headless_start() { weston_launch true --backend=headless-backend.so; }

# on_wayland COMMAND...: COMMAND on Weston alone. "${wayland_env[@]}" COMMAND... is the same in one process.
on_wayland() { "${wayland_env[@]}" "$@"; }
