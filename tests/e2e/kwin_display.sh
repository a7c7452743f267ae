# Sourced by the end-to-end scripts that run under KWin: KWin 5.27 on its virtual backend with two outputs of
# 1920 x 1080 side by side (Virtual-0 at 0,0, Virtual-1 at 1920,0), compositing with OpenGL on llvmpipe as a
# Plasma session does, in a D-Bus session of its own. The desktop is a solid green (desktop_colour, swaybg on
# the background layer) that the saver must hide. KWin refuses to run as root: the session runs as the tests'
# user (session_user.sh), with a home and a runtime directory of the run's own.
# The installed kwin_wayland carries the file capability cap_sys_resource, which a sandbox without it in its
# bounding set cannot grant (exec fails with EPERM): the session runs a copy, which drops it.
# Keys and the pointer come through KWin's fake-input protocol (kwin_fake_input, which KWin serves to any
# client with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1); pictures through its ScreenShot2 D-Bus interface
# (kwin_screenshot), which KWin answers only for a program whose desktop entry names the interface, found in
# KService's cache: kbuildsycoca5 builds it at the start, and KWin checks USER and LOGNAME too.
# The tools' paths come in KWIN_FAKE_INPUT and KWIN_SCREENSHOT (the e2e tests set them).
# The interface every desktop script offers (cage_display.sh and mutter_display.sh too):
#   desktop_start               starts the compositor; desktop_outputs: "WxH+X+Y" of each output
#   desktop_program PROGRAM     the path by which the session can run PROGRAM
#   desktop_spawn COMMAND...    COMMAND in the session, in the background ($! is its pid)
#   desktop_screenshot NAME     the whole desktop into $desktop_shots/NAME.png (and $E2E_ARTIFACTS)
#   desktop_key KEY...          keys as xdotool names them (Return, Escape, alt+s), desktop_type TEXT
#   desktop_move X Y, desktop_move_by DX DY, desktop_click   the pointer, in the desktop's coordinates
#   desktop_control_ini         the session's control.ini; desktop_put_ini TEXT writes it as the user's file
here=${here:-$(dirname "${BASH_SOURCE[0]}")}
declare -F xvfb_stop >/dev/null || source "$here/xvfb_display.sh"
source "$here/wait_until.sh"
source "$here/session_user.sh"

desktop_name=KWin
desktop_colour='#20A060'
desktop_outputs=(1920x1080+0+0 1920x1080+1920+0)
kwin_dir=$e2e_tmp/kwin
kwin_home=$kwin_dir/home
kwin_run=$kwin_dir/run
kwin_bin=$kwin_dir/bin
desktop_shots=$kwin_dir/shots
desktop_control_ini=$kwin_home/.config/larko/control.ini
kwin_socket=wayland-larko-e2e

desktop_stop() { session_end; xvfb_stop; }
trap desktop_stop EXIT

desktop_spawn() { "${session_command[@]}" "$@" & }
on_desktop() { "${session_command[@]}" "$@"; }
desktop_program() { session_program "$1" "$kwin_bin"; }

desktop_start() {
  local tool
  for tool in kwin_wayland dbus-daemon kbuildsycoca5 swaybg; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (scripts/install-deps.sh --test)" >&2; return 1; }
  done
  for tool in "${KWIN_FAKE_INPUT:-}" "${KWIN_SCREENSHOT:-}"; do
    [[ -x $tool ]] || { echo "e2e: KWin's test tools are not built (plasma-wayland-protocols, GIO)" >&2; return 1; }
  done
  session_user_ready || return 1
  mkdir -p "$kwin_home/.local/share/applications" "$kwin_run" "$kwin_bin" "$desktop_shots"
  # Copies: the binary without its file capability, the tools where the user can reach them, and at the path
  # that the screenshot tool's desktop entry names.
  cp "$(command -v kwin_wayland)" "$KWIN_FAKE_INPUT" "$KWIN_SCREENSHOT" "$kwin_bin/"
  kwin_input=$kwin_bin/$(basename "$KWIN_FAKE_INPUT")
  kwin_shooter=$kwin_bin/$(basename "$KWIN_SCREENSHOT")
  cat >"$kwin_home/.local/share/applications/larko-e2e-screenshot.desktop" <<EOF
[Desktop Entry]
Type=Application
Name=Larko end-to-end screenshots
Exec=$kwin_shooter
NoDisplay=true
X-KDE-DBUS-Restricted-Interfaces=org.kde.KWin.ScreenShot2
EOF
  chmod 711 "$e2e_tmp"
  chmod 700 "$kwin_run"
  session_owns "$kwin_dir"
  session_command_for HOME="$kwin_home" XDG_RUNTIME_DIR="$kwin_run" PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 \
    USER="$session_user" LOGNAME="$session_user" DBUS_SESSION_BUS_ADDRESS="unix:path=$kwin_run/bus" \
    WAYLAND_DISPLAY="$kwin_socket" KWIN_WAYLAND_NO_PERMISSION_CHECKS=1
  desktop_spawn dbus-daemon --session --nofork --address="unix:path=$kwin_run/bus" >"$e2e_tmp/dbus.log" 2>&1
  bus_up() { [[ -S $kwin_run/bus ]]; }
  wait_until "$e2e_patience" bus_up || { echo "e2e: the D-Bus session did not start" >&2; return 1; }
  on_desktop kbuildsycoca5 >"$e2e_tmp/kbuildsycoca5.log" 2>&1 ||
    { echo "e2e: kbuildsycoca5 failed" >&2; sed 's/^/  kbuildsycoca5: /' "$e2e_tmp/kbuildsycoca5.log" >&2; return 1; }
  desktop_spawn "$kwin_bin/kwin_wayland" --virtual --width 1920 --height 1080 --output-count 2 \
    --socket "$kwin_socket" --no-lockscreen >"$e2e_tmp/kwin.log" 2>&1
  kwin_pid=$!
  kwin_up() {
    kill -0 "$kwin_pid" 2>/dev/null || return 2
    [[ -S $kwin_run/$kwin_socket ]] && desktop_screenshot kwin-up 2>/dev/null
  }
  if wait_until "$e2e_patience" kwin_up; then
    # The seat's keyboard and pointer, as a desktop has them (kwin_fake_input.cpp says why one must stay).
    desktop_spawn "$kwin_input" hold >/dev/null 2>&1
    desktop_spawn swaybg -c "$desktop_colour" >/dev/null 2>&1
    green() { desktop_screenshot desktop && (($(pixels_in desktop "$desktop_colour") > 3000000)); }
    wait_until "$e2e_patience" green && return 0
    echo "e2e: swaybg's green does not show on KWin's outputs" >&2
  fi
  echo "e2e: KWin did not start" >&2
  sed 's/^/  kwin: /' "$e2e_tmp/kwin.log" >&2 2>/dev/null || true
  return 1
}

desktop_screenshot() {
  local png=$desktop_shots/$1.png
  on_desktop "$kwin_shooter" "$desktop_shots/$1.ppm" || return 1
  convert "$desktop_shots/$1.ppm" "$png" && rm -f "$desktop_shots/$1.ppm" || return 1
  [[ -n ${E2E_ARTIFACTS:-} ]] && mkdir -p "$E2E_ARTIFACTS" && cp "$png" "$E2E_ARTIFACTS/"
  return 0
}

desktop_key() { local k args=(); for k in "$@"; do args+=(key "$k"); done; on_desktop "$kwin_input" "${args[@]}"; }
desktop_type() { on_desktop "$kwin_input" type "$1"; }
desktop_move() { on_desktop "$kwin_input" move "$1" "$2"; }
desktop_move_by() { on_desktop "$kwin_input" move-by "$1" "$2"; }
desktop_click() { on_desktop "$kwin_input" click; }

desktop_put_ini() {
  mkdir -p "$(dirname "$desktop_control_ini")"
  printf '%b' "$1" >"$desktop_control_ini"
  session_owns "$kwin_home/.config"
}

source "$here/desktop_pictures.sh"
