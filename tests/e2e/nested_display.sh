# Sourced by the desktop scripts of compositors nested in an Xvfb screen (mutter_display.sh, cage_display.sh):
# the session's directories and user, pictures of the Xvfb screen, keys and pointer through xdotool into the
# compositor's windows. The Xvfb screen's coordinates are the desktop's.
nested_dir=$e2e_tmp/nested
nested_home=$nested_dir/home
nested_run=$nested_dir/run
desktop_shots=$nested_dir/shots
desktop_control_ini=$nested_home/.config/larko/control.ini

desktop_stop() { session_end; xvfb_stop; }
trap desktop_stop EXIT
desktop_spawn() { "${session_command[@]}" "$@" & }
on_desktop() { "${session_command[@]}" "$@"; }
desktop_program() { session_program "$1" "$nested_dir/bin"; }

# nested_command_for ENV...: the session's command, with the session's own environment and ENV.
nested_command_for() {
  session_command_for HOME="$nested_home" XDG_RUNTIME_DIR="$nested_run" PATH=/usr/local/bin:/usr/bin:/bin \
    LANG=C.UTF-8 USER="$session_user" LOGNAME="$session_user" DBUS_SESSION_BUS_ADDRESS=disabled: "$@"
}

# The X server and the session's directories up; the compositor's command (which needs DISPLAY) set.
nested_session_ready() {
  session_user_ready || return 1
  xvfb_start || return 1
  mkdir -p "$nested_home" "$nested_run" "$desktop_shots"
  chmod 711 "$e2e_tmp"
  chmod 700 "$nested_run"
  session_owns "$nested_dir"
  nested_command_for DISPLAY="$DISPLAY"
}

desktop_screenshot() {
  local png=$desktop_shots/$1.png
  import -window root "$png" 2>/dev/null || return 1
  [[ -n ${E2E_ARTIFACTS:-} ]] && mkdir -p "$E2E_ARTIFACTS" && cp "$png" "$E2E_ARTIFACTS/"
  return 0
}

desktop_key() { xdotool key --delay 20 "$@"; }
desktop_type() { xdotool type --delay 30 "$1"; }
desktop_move() { xdotool mousemove "$1" "$2"; }
desktop_move_by() { xdotool mousemove_relative -- "$1" "$2"; }
desktop_click() { xdotool click 1; }

desktop_put_ini() {
  mkdir -p "$(dirname "$desktop_control_ini")"
  printf '%b' "$1" >"$desktop_control_ini"
  session_owns "$nested_home/.config"
}

source "$here/desktop_pictures.sh"
