# Sourced by the end-to-end scripts that run under cage: cage 0.1.4 on wlroots' X11 backend in an Xvfb screen
# of 2048 x 768, drawing with pixman (its headless backend draws nothing), with two outputs of 1024 x 768 side
# by side: wlroots makes a window for each, both at the screen's top-left, and the second is moved right of
# the first. cage's kiosk program is another program's window in one colour (wayland_window, its path in
# WAYLAND_WINDOW; the e2e tests set it), which cage stretches over its outputs: the saver must hide it. Pictures
# are of the Xvfb screen; xdotool's pointer and keys reach cage through its windows. cage refuses to run as
# root and has no option to name its socket (it takes the first free wayland-N): the session runs as the tests'
# user (session_user.sh) with a runtime directory of its own. The interface is the one every desktop script
# offers: kwin_display.sh describes it.
here=${here:-$(dirname "${BASH_SOURCE[0]}")}
declare -F xvfb_stop >/dev/null || source "$here/xvfb_display.sh"
source "$here/wait_until.sh"
source "$here/session_user.sh"
source "$here/nested_display.sh"

desktop_name=cage
desktop_colour='#20A060'
desktop_outputs=(1024x768+0+0 1024x768+1024+0)

desktop_start() {
  local tool socket windows
  for tool in cage Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (scripts/install-deps.sh --test)" >&2; return 1; }
  done
  [[ -x ${WAYLAND_WINDOW:-} ]] || { echo "e2e: the tests' wayland_window is not built" >&2; return 1; }
  xvfb_screen=2048x768x24
  nested_session_ready || return 1
  local kiosk
  kiosk=$(desktop_program "$WAYLAND_WINDOW")
  desktop_spawn env WLR_BACKENDS=x11 WLR_X11_OUTPUTS=2 WLR_RENDERER=pixman cage -- "$kiosk" \
    >"$e2e_tmp/cage.log" 2>&1
  cage_pid=$!
  cage_windows() {  # both of its windows there; the second (the later, higher id) moved right of the first
    kill -0 "$cage_pid" 2>/dev/null || return 2
    socket=$(find "$nested_run" -maxdepth 1 -type s -name 'wayland-*' -printf '%f\n' 2>/dev/null | head -n1)
    windows=$(xwininfo -root -children | awk '/^ +0x/{print $1}' | sort) || return 1
    [[ -n $socket && $(wc -l <<<"$windows") == 2 ]]
  }
  kiosk_shows() {
    desktop_screenshot cage-up &&
      (($(pixels_in cage-up "$desktop_colour" "${desktop_outputs[0]}") > 700000)) &&
      (($(pixels_in cage-up "$desktop_colour" "${desktop_outputs[1]}") > 700000))
  }
  if wait_until "$e2e_patience" cage_windows; then
    xdotool windowmove "$(tail -n1 <<<"$windows")" 1024 0
    nested_command_for WAYLAND_DISPLAY="$socket"
    wait_until "$e2e_patience" kiosk_shows && return 0
    echo "e2e: cage's kiosk program does not show on both outputs" >&2
  fi
  echo "e2e: cage did not start" >&2
  sed 's/^/  cage: /' "$e2e_tmp/cage.log" >&2 2>/dev/null || true
  return 1
}
