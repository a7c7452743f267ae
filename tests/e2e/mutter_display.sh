# Sourced by the end-to-end scripts that run under mutter: mutter 43 nested in an Xvfb screen of 3840 x 1080,
# as a Wayland compositor only (no Xwayland), with two dummy monitors of 1920 x 1080 side by side, in a D-Bus
# session of its own. Its desktop is mutter's own background (not black) that the saver must hide. Pictures are
# of the Xvfb screen, which mutter's window fills; xdotool's pointer and keys reach mutter through that window.
# The session runs as the tests' user (session_user.sh), as KWin's and cage's do. The interface is the one every
# desktop script offers: kwin_display.sh describes it.
here=${here:-$(dirname "${BASH_SOURCE[0]}")}
declare -F xvfb_stop >/dev/null || source "$here/xvfb_display.sh"
source "$here/wait_until.sh"
source "$here/session_user.sh"
source "$here/nested_display.sh"

desktop_name=mutter
desktop_colour=
desktop_outputs=(1920x1080+0+0 1920x1080+1920+0)
mutter_socket=wayland-larko-e2e

desktop_start() {
  local tool
  for tool in mutter dbus-run-session Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (scripts/install-deps.sh --test)" >&2; return 1; }
  done
  xvfb_screen=3840x1080x24
  nested_session_ready || return 1
  desktop_spawn env MUTTER_DEBUG_NUM_DUMMY_MONITORS=2 MUTTER_DEBUG_DUMMY_MODE_SPECS=1920x1080 \
    dbus-run-session -- mutter --nested --wayland --no-x11 --wayland-display "$mutter_socket" \
    >"$e2e_tmp/mutter.log" 2>&1
  mutter_pid=$!
  # Up once its socket is there and its window shows its background on both monitors.
  mutter_up() {
    kill -0 "$mutter_pid" 2>/dev/null || return 2
    [[ -S $nested_run/$mutter_socket ]] && xwininfo -root -children | grep -q '"mutter"' &&
      desktop_screenshot mutter-up &&
      (($(pixels_in mutter-up '#000000' "${desktop_outputs[0]}") < 1000)) &&
      (($(pixels_in mutter-up '#000000' "${desktop_outputs[1]}") < 1000))
  }
  if wait_until "$e2e_patience" mutter_up; then
    nested_command_for WAYLAND_DISPLAY="$mutter_socket"
    return 0
  fi
  echo "e2e: mutter did not start" >&2
  sed 's/^/  mutter: /' "$e2e_tmp/mutter.log" >&2 2>/dev/null || true
  return 1
}
