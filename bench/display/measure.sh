#!/usr/bin/env bash
# Whole-process figures of the saver on virtual displays: CPU of one core (utime + stime over wall time, from
# /proc) of the program and of the display server, peak resident size (VmHWM), time from launch to the first
# frame, and bytes sent to the display per tick (the changed rectangles, as the SDL backend counts them), at
# the default delay and at 10 ms. Measures the saver (larko /s) where the tree has it and the display probe
# (the SDL backend alone, on X11), and the saver in the display mode for saver daemons on the root window (larko
# --root, ended by SIGTERM as a daemon ends it: the time from the signal to the exit is the last column). The GL
# column says whether OpenGL, EGL, Mesa's drivers or LLVM were mapped into the program at the end of its run.
# usage: bench/display/measure.sh [SECONDS] [DISPLAY...]    (default 60 s on 1920x1080)
#   DISPLAY  WxH: an Xvfb screen of that size; WxH@N: the same shown at scale N (--scale=N for the saver,
#            GDK_SCALE=N for the probe); wayland:WxH: Weston's output of that size on Xvfb (weston_display.sh),
#            where the server's CPU is Weston's; sway:WxH: sway headless with one output of that size
#            (sway_display.sh; as root, the saver runs as the tests' user), where the server's CPU is sway's.
#            On Wayland the first frame, unless the program reports it, is the first commit of a buffer to
#            the saver's surface, from the protocol trace of a run of its own (first_saver_commit.awk).
#   e.g. bench/display/measure.sh 60 1920x1080 3840x2160@1 3840x2160@2 wayland:1920x1080 sway:1920x1080
# Builds Release in build-bench, or measures what is built there already with LARKO_BENCH_SKIP_BUILD=1.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}
shift || true
displays=("$@")
((${#displays[@]})) || displays=(1920x1080)
build=${LARKO_BENCH_BUILD:-$root/build-bench}
for d in "${displays[@]}"; do
  [[ $d =~ ^[0-9]+x[0-9]+(@[1-8])?$ || $d =~ ^(wayland|sway):[0-9]+x[0-9]+$ ]] ||
    { echo "measure.sh: not a display: $d (WxH, WxH@N, wayland:WxH, sway:WxH)" >&2; exit 2; }
done

if [[ ${LARKO_BENCH_SKIP_BUILD:-0} != 1 ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  targets=(display_sprite_probe)
  # Listed first, searched after: grep -q closing the pipe early would fail the listing under pipefail.
  all_targets=$(ninja -C "$build" -t targets all 2>/dev/null)
  if grep -q '^larko:' <<<"$all_targets"; then targets+=(larko); fi
  cmake --build "$build" --target "${targets[@]}" >/dev/null
fi

here=$root/tests/e2e
source "$here/weston_display.sh"
source "$here/sway_display.sh"
source "$here/gl_libraries.sh"
trap 'sway_end; weston_stop' EXIT
hz=$(getconf CLK_TCK)

cpu_ticks() {  # utime + stime of process $1, in clock ticks (fields after the command name's parenthesis)
  local rest
  rest=$(sed 's/^.*) //' "/proc/$1/stat")
  awk '{print $12 + $13}' <<<"$rest"
}

# The server of one display up, its process in server_pid; the one before stopped.
server_pid=
open_display() {  # $1: a DISPLAY argument
  if [[ -n $weston_pid ]]; then kill "$weston_pid" 2>/dev/null || true; wait "$weston_pid" 2>/dev/null || true; fi
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  sway_end
  weston_pid= xvfb_pid=
  local size=${1#*:}
  size=${size%@*}
  if [[ $1 == wayland:* ]]; then
    weston_start "${size%x*}" "${size#*x}"
    server_pid=$weston_pid
    run=("${wayland_env[@]}")
  elif [[ $1 == sway:* ]]; then
    sway_start "${size%x*}" "${size#*x}"
    server_pid=$sway_pid
    run=("${sway_command[@]}")
  else
    xvfb_screen=${size}x24
    xvfb_start
    server_pid=$xvfb_pid
    run=(env)
  fi
}

# A Windows directory for one run, with the delay given, that the program's user can write.
settings_dir() {  # $1: the delay
  local windir
  windir=$(mktemp -d)
  printf '[ScreenSaver.Larko]\nMiliSecond=%s\n' "$1" >"$windir/control.ini"
  [[ $(id -u) == 0 && $where == sway:* ]] && chmod 755 "$windir" && chown -R "$sway_user:" "$windir"
  echo "$windir"
}

# The first frame from the protocol trace of a run of its own: milliseconds from the launch.
first_frame_from_trace() {  # COMMAND...
  local windir trace pid t0 stamp i
  windir=$(settings_dir 90)
  trace=$e2e_tmp/trace
  t0=$(date +%s%N)
  "${run[@]}" LARKO_WINDIR="$windir" WAYLAND_DEBUG=1 "$@" 2>"$trace" &
  pid=$!
  for i in $(seq 200); do
    stamp=$(awk -f "$root/bench/display/first_saver_commit.awk" "$trace")
    [[ -n $stamp ]] && break
    sleep 0.05
  done
  end_by_sigterm "$pid"
  rm -rf "$windir"
  [[ -n $stamp ]] || return 0
  # The trace's clock is the wall clock's microseconds modulo 2^32.
  awk -v t0="$t0" -v stamp="$stamp" 'BEGIN {
    wrap = 4294967296; printf "%.0f\n", ((stamp * 1000 - (t0 / 1000) % wrap + wrap) % wrap) / 1000 }'
}

# measure NAME DELAY_MS SCALE mouse|key|sigterm COMMAND...: one run of $seconds ended by a mouse movement, a key
# or SIGTERM, then a row of the table.
measure() {
  local name=$1 delay=$2 scale=$3 ending=$4
  shift 4
  local windir
  windir=$(settings_dir "$delay")
  local err=$e2e_tmp/$name-$delay.err
  local x0 t0 pid
  # On the display (inside Weston's window), so that the end's movement reaches the program.
  [[ $ending == mouse ]] && xdotool mousemove 100 100
  x0=$(cpu_ticks "$server_pid")
  t0=$(date +%s.%N)
  "${run[@]}" LARKO_WINDIR="$windir" LARKO_REPORT_FIRST_FRAME=1 LARKO_REPORT_DISPLAY_BYTES=1 "$@" 2>"$err" &
  pid=$!
  sleep "$seconds"
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "$name at $delay ms ended early:" >&2; cat "$err" >&2; return 1
  fi
  local ticks t1 hwm x1 gl
  ticks=$(cpu_ticks "$pid")
  hwm=$(awk '/^VmHWM/{print $2}' "/proc/$pid/status")
  t1=$(date +%s.%N)
  x1=$(cpu_ticks "$server_pid")
  gl=no
  [[ -n $(gl_libraries_of "$pid") ]] && gl=yes
  term_ms=-
  if [[ $ending == sigterm ]]; then
    end_by_sigterm "$pid"
  elif [[ $ending == key ]]; then
    sway_key space
    exit_code_of "$pid" 5
  else
    # One of the screen's pixels ends it: $scale of the display's.
    xdotool mousemove_relative "$scale" 0
    exit_code_of "$pid" 5
  fi
  local first first_ms= presents=- median=- p95=-
  first=$(awk '/first frame at/{print $5}' "$err" | tr -d ,)
  if [[ -n $first ]]; then
    first_ms=$(awk -v first="$first" -v t0="$t0" 'BEGIN{printf "%.0f\n", (first - t0) * 1000}')
  elif [[ $where == wayland:* || $where == sway:* ]]; then
    first_ms=$(first_frame_from_trace "$@")
  fi
  if grep -q "display:" "$err"; then
    read -r presents median p95 < <(awk '/display:/{print $3, $8, $10}' "$err" | tr -d ,)
  fi
  awk -v name="$name" -v delay="$delay" -v ticks="$ticks" -v xticks="$((x1 - x0))" -v hz="$hz" -v t0="$t0" \
      -v t1="$t1" -v hwm="$hwm" -v first="$first_ms" -v presents="$presents" -v median="$median" -v p95="$p95" \
      -v rc="$rc" -v where="$where" -v term="$term_ms" -v gl="$gl" 'BEGIN {
    wall = t1 - t0
    printf "%-22s %-20s %5d ms %8.2f%% %8.2f%% %8.1f MB %9s %9s %11s %11s %5s %9s %4s\n", name, where, delay,
      100 * ticks / hz / wall, 100 * xticks / hz / wall, hwm / 1024, first == "" ? "-" : first " ms", presents,
      median == "-" ? "-" : median " B", p95 == "-" ? "-" : p95 " B", rc,
      term == "-" ? "-" : term " ms", gl
  }'
  rm -rf "$windir"
}

echo "$seconds s per run ($(nproc) cores); bytes are per present (one present per tick); the server is Xvfb, Weston or sway"
printf "%-22s %-20s %8s %9s %9s %11s %9s %9s %11s %11s %5s %9s %4s\n" program display delay CPU server "peak RSS" \
  "1st frame" presents median p95 exit SIGTERM GL
for d in "${displays[@]}"; do
  open_display "$d"
  scale=1
  [[ $d == *@* ]] && scale=${d#*@}
  where=$d
  [[ $d == *@* || $d == *:* ]] || where=$d@1
  ending=mouse program=$build/larko
  if [[ $d == sway:* ]]; then
    ending=key
    program=$(sway_program "$program")
  fi
  for delay in 90 10; do
    # The probe is the SDL backend's, which serves X11.
    if [[ $d != *:* ]]; then
      measure display_sprite_probe "$delay" "$scale" mouse GDK_SCALE="$scale" "$build/display_sprite_probe" /s "$delay"
    fi
    if [[ -x $build/larko ]]; then
      measure larko "$delay" "$scale" "$ending" "$program" --scale="$scale" /s
      # As a daemon runs it, without a session bus (X11 only: a daemon's window is an X window).
      if [[ $d != *:* ]]; then
        measure "larko --root" "$delay" 1 sigterm env -u XSCREENSAVER_WINDOW -u DBUS_SESSION_BUS_ADDRESS \
          "$build/larko" --root
      fi
    fi
  done
done
echo "goals at 1920x1080: at 90 ms CPU <= 0.3% (on Wayland <= 1.5 times X11's in the same run), peak RSS <= 16 MB," \
  "first frame <= 100 ms, <= 16384 B per tick, SIGTERM to exit <= 100 ms, no GL; at 10 ms CPU <= 2%"
