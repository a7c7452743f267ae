# Sourced by the end-to-end scripts that run under sway, and by bench/display/measure.sh: sway 1.7 on wlroots'
# headless backend, drawing with pixman, with no Xwayland and no pointer. Its first output HEADLESS-1 is
# 1920 x 1080 (or the size given to sway_start); outputs added with `swaymsg create_output` are HEADLESS-2
# (1280 x 720, right of it) and HEADLESS-3 (1024 x 768, right of that). The desktop is a solid green
# (sway_desktop_colour) that the saver must hide. The seat's keyboards are virtual: one that stays (a wtype
# that waits), as a desktop has its keyboard, unless sway_keyboard=none is set before sway_start; and one for
# each sway_type or sway_key, which brings its own keymap as on-screen keyboards do.
# sway refuses to run as root: run as root, the session runs as an ordinary user of the tests' own,
# larko-e2e (made once), with a runtime directory and a home of the run's own (control.ini is
# $sway_home/.config/larko/control.ini), so runs beside each other share no socket, lock or settings. Run by an
# ordinary user, the session is that user's.
# Brings in xvfb_display.sh for the run's directory, its cleanup and the shared checks (fail, exit_code_of);
# no X server is started. sway_start [W H] starts sway and sets sway_env; on_sway COMMAND... runs COMMAND in
# the session as its user ("${sway_command[@]}" COMMAND... in one process), sway_spawn COMMAND... the same in
# the background ($! is COMMAND's pid); sway_program PROGRAM gives the path by which the session's user can
# run PROGRAM. On exit, every process of the session ends.
here=${here:-$(dirname "${BASH_SOURCE[0]}")}
declare -F xvfb_stop >/dev/null || source "$here/xvfb_display.sh"
source "$here/wait_until.sh"
source "$here/session_user.sh"

sway_user=$session_user
sway_desktop_colour='#20A060'
sway_dir=$e2e_tmp/sway
sway_home=$sway_dir/home
sway_run=$sway_dir/run
sway_shots=$sway_dir/shots
sway_control_ini=$sway_home/.config/larko/control.ini
sway_pid=
sway_env=()

sway_user_ready() { session_user_ready; }
sway_command=()
sway_set_command() {
  session_command_for "${sway_env[@]}"
  sway_command=("${session_command[@]}")
}
on_sway() { "${sway_command[@]}" "$@"; }
# sway_spawn COMMAND...: on_sway COMMAND in the background, as the shell's own job: $! is COMMAND's pid.
sway_spawn() { "${sway_command[@]}" "$@" & }
sway_marked() { session_marked; }
sway_end() { session_end; sway_pid=; }
sway_stop() { sway_end; xvfb_stop; }
trap sway_stop EXIT
sway_program() { session_program "$1" "$sway_dir/bin"; }

sway_start() {
  local width=${1:-1920} height=${2:-1080} tool
  for tool in sway swaymsg grim wtype jq; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (scripts/install-deps.sh --test)" >&2; return 1; }
  done
  sway_user_ready || return 1
  rm -rf "$sway_run"
  mkdir -p "$sway_home" "$sway_run" "$sway_shots"
  cat >"$sway_dir/config" <<EOF
xwayland disable
output HEADLESS-1 resolution ${width}x$height position 0 0
output HEADLESS-2 resolution 1280x720 position $width 0
output HEADLESS-3 resolution 1024x768 position $((width + 1280)) 0
output * bg $sway_desktop_colour solid_color
EOF
  # The run's directory is open to the session's user only as far as its own part of it.
  chmod 711 "$e2e_tmp"
  chmod 700 "$sway_run"
  [[ $(id -u) == 0 ]] && chown -R "$sway_user:" "$sway_dir"
  on_sway test -w "$sway_run" ||
    { echo "e2e: $sway_user cannot reach the run's directory $sway_dir (TMPDIR=${TMPDIR:-/tmp})" >&2; return 1; }
  sway_env=(HOME="$sway_home" XDG_RUNTIME_DIR="$sway_run" PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8
            DBUS_SESSION_BUS_ADDRESS=disabled:)
  sway_set_command
  sway_spawn WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 sway -c "$sway_dir/config" \
    >"$e2e_tmp/sway.log" 2>&1
  sway_pid=$!
  # Up once both its sockets are there and it answers; a private runtime directory holds no one else's.
  local socket ipc
  sway_sockets() {
    socket=$(find "$sway_run" -maxdepth 1 -type s -name 'wayland-*' -printf '%f\n' 2>/dev/null | head -n1)
    ipc=$(find "$sway_run" -maxdepth 1 -type s -name 'sway-ipc.*.sock' 2>/dev/null | head -n1)
    [[ -n $socket && -n $ipc ]] || { kill -0 "$sway_pid" 2>/dev/null || return 2; return 1; }
  }
  if wait_until "$e2e_patience" sway_sockets; then
    sway_env+=(WAYLAND_DISPLAY="$socket" SWAYSOCK="$ipc")
    sway_set_command
    if wait_until "$e2e_patience" sway_output_active HEADLESS-1; then
      [[ ${sway_keyboard:-} == none ]] && return 0
      sway_spawn wtype -s 3000000 >/dev/null 2>&1
      wait_until "$e2e_patience" sway_has_keyboard && return 0
    fi
  fi
  echo "e2e: sway did not start" >&2
  sed 's/^/  sway: /' "$e2e_tmp/sway.log" >&2 2>/dev/null || true
  return 1
}

swaymsg_() { on_sway swaymsg "$@"; }

sway_output_active() {  # $1: an output's name
  swaymsg_ -r -t get_outputs 2>/dev/null | jq -e --arg n "$1" 'any(.[]; .name == $n and .active)' >/dev/null
}

sway_has_keyboard() {
  swaymsg_ -r -t get_seats 2>/dev/null | jq -e 'any(.[]; .capabilities >= 2)' >/dev/null
}

sway_outputs() {  # the active outputs' names, one a line
  swaymsg_ -r -t get_outputs | jq -r '.[] | select(.active) | .name'
}

# sway_create_output: one more headless output, its name printed once it is up.
sway_create_output() {
  local before after name
  before=$(sway_outputs)
  swaymsg_ create_output >/dev/null || return 1
  new_output() {
    after=$(sway_outputs)
    name=$(comm -13 <(sort <<<"$before") <(sort <<<"$after") | head -n1)
    [[ -n $name ]]
  }
  wait_until "$e2e_patience" new_output || return 1
  echo "$name"
}

# The windows (views) of process $1 in the tree, one JSON object a line, lowest first; floating ones carry
# "floating": true.
sway_windows_of() {
  swaymsg_ -r -t get_tree | jq -c --argjson pid "$1" '
    recurse(.nodes[]?, .floating_nodes[]?) | select(.pid? == $pid) | . + {floating: (.type == "floating_con")}'
}

# Screenshot NAME of output $2 into $sway_shots/NAME.png (and $E2E_ARTIFACTS when set).
sway_screenshot() {
  local png=$sway_shots/$1.png
  on_sway grim -o "$2" "$png" || return 1
  [[ -n ${E2E_ARTIFACTS:-} ]] && mkdir -p "$E2E_ARTIFACTS" && cp "$png" "$E2E_ARTIFACTS/"
  return 0
}

pixels_in() {  # $1: screenshot name, $2: colour; prints how many of the screenshot's pixels have it
  # The difference from a plane of that colour is 0 in every channel exactly there.
  convert "$sway_shots/$1.png" -alpha off \( +clone -fill "$2" -colorize 100 \) -compose difference -composite \
    -separate -evaluate-sequence max -threshold 0 -negate -precision 16 -format "%[fx:round(mean*w*h)]" info:
}

size_of() {  # $1: screenshot name; prints "W H"
  identify -format "%w %h\n" "$sway_shots/$1.png"
}

# sway_type TEXT / sway_key KEY...: through the virtual-keyboard protocol, as an on-screen keyboard types.
sway_type() { on_sway wtype -d 20 -- "$1"; }
sway_key() { local k args=(); for k in "$@"; do args+=(-k "$k"); done; on_sway wtype "${args[@]}"; }

# The session's control.ini: written as its user's file, so that the program can rewrite it.
sway_put_ini() {
  mkdir -p "$(dirname "$sway_control_ini")"
  printf '%b' "$1" >"$sway_control_ini"
  [[ $(id -u) == 0 ]] && chown -R "$sway_user:" "$sway_home/.config"
  return 0
}
