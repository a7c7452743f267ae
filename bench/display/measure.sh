#!/usr/bin/env bash
# Whole-process figures of the saver on virtual displays: CPU of one core (utime + stime over wall time, from
# /proc) of the program and of the display server, peak resident size (VmHWM), time from launch to the first
# frame, and bytes sent to the display per tick (the changed rectangles, as the X11 backend counts them), at
# the default delay and at 10 ms. Measures the saver (larko /s) where the tree has it and the display probe
# (the X11 backend alone), and the saver in the display mode for saver daemons on the root window (larko
# --root, ended by SIGTERM as a daemon ends it: the time from the signal to the exit is the last column). The GL
# column says whether OpenGL, EGL, Mesa's drivers or LLVM were mapped into the program at the end of its run.
# usage: bench/display/measure.sh [SECONDS] [DISPLAY...]    (default 60 s on 1920x1080)
#        bench/display/measure.sh --over-time [SECONDS] [DISPLAY...]   (default 300 s on 1920x1080,
#            3840x2160@1, 3840x2160@2 and 7680x4320): memory over time, see over_time below
#        bench/display/measure.sh --syscalls [SECONDS]   (default 10 s): system calls per tick, see syscalls below
#        bench/display/measure.sh --cpu-rounds [SECONDS] [ROUNDS]   (default 30 s, 3 rounds): the saver's CPU at
#            the default delay on X11, Weston and sway at 1920x1080, one after another in each round, see
#            cpu_rounds below
#        bench/display/measure.sh --goals [SECONDS] [DISPLAY...]   (default 20 s, ROUNDS=3, on 1920x1080 and
#            7680x4320): the X11 backend's goals beside popsquares in one run, see goals below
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
mode=table
case ${1:-} in
  --over-time) mode=over-time; shift ;;
  --over-time-one) mode=over-time-one; shift ;;
  --syscalls) mode=syscalls; shift ;;
  --cpu-rounds) mode=cpu-rounds; shift ;;
  --goals) mode=goals; shift ;;
esac
default_seconds=60
[[ $mode == over-time* ]] && default_seconds=300
[[ $mode == syscalls ]] && default_seconds=10
[[ $mode == cpu-rounds ]] && default_seconds=30
[[ $mode == goals ]] && default_seconds=20
seconds=${1:-$default_seconds}
shift || true
if [[ $mode == cpu-rounds ]]; then
  rounds=${1:-3}
  shift || true
fi
displays=("$@")
if ! ((${#displays[@]})); then
  displays=(1920x1080)
  [[ $mode == over-time ]] && displays=(1920x1080 3840x2160@1 3840x2160@2 7680x4320)
  [[ $mode == goals ]] && displays=(1920x1080 7680x4320)
fi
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

# --- Memory over time and system calls per tick -------------------------------------------------------------
# over_time_one DISPLAY: the saver (larko /s at a 10 ms delay, or LARKO_BENCH_DELAY's) on one Xvfb and
# popsquares (XScreenSaver's display mode, -root) on another of the same size, side by side for $seconds; the
# resident size (VmRSS) of each program and of each X server at 10 s, 30 s, 60 s, 2 min and 5 min (the samples
# within the run), the peak (VmHWM) at the end and the CPU of each from 10 s on. One line, for over_time.
popsquares=/usr/libexec/xscreensaver/popsquares
rss_mb() { awk '/^VmRSS/{printf "%.1f", $2 / 1024}' "/proc/$1/status" 2>/dev/null || echo -; }
hwm_mb() { awk '/^VmHWM/{printf "%.1f", $2 / 1024}' "/proc/$1/status" 2>/dev/null || echo -; }
# CPU time of every thread of process $1 in nanoseconds (the scheduler's own count: clock ticks are too coarse
# for a program that takes a tenth of a percent).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{t += $1} END {printf "%.0f", t}'; }
sleep_until() { sleep "$(awk -v t="$1" -v at="$2" -v now="$(date +%s.%N)" 'BEGIN { d = t + at - now; print (d > 0 ? d : 0) }')"; }
over_time_one() {
  local d=$1 size=${1%@*} scale=1
  [[ $d == *@* ]] && scale=${d#*@}
  xvfb_screen=${size}x24
  xvfb_start
  local saver_x=$xvfb_pid saver_display=$DISPLAY
  local keep_tmp=$e2e_tmp
  # The second server: xvfb_start keeps one in xvfb_pid, which the exit trap stops; this one is stopped here.
  xvfb_start
  pop_x=$xvfb_pid
  local pop_display=$DISPLAY
  xvfb_pid=$saver_x
  trap 'kill "$pop_x" 2>/dev/null || true; xvfb_stop' EXIT
  local windir
  windir=$(mktemp -d)
  printf '[ScreenSaver.Larko]\nMiliSecond=%s\n' "${LARKO_BENCH_DELAY:-10}" >"$windir/control.ini"
  DISPLAY=$saver_display xdotool mousemove 100 100
  local t0 x0 px0 s0=0 p0=0 started
  t0=$(date +%s.%N) started=$t0
  DISPLAY=$saver_display LARKO_WINDIR="$windir" "$build/larko" --scale="$scale" /s 2>"$keep_tmp/larko.err" &
  local saver=$!
  DISPLAY=$pop_display "$popsquares" -root 2>/dev/null &
  local pop=$!
  x0=$(cpu_ns "$saver_x") px0=$(cpu_ns "$pop_x")
  local samples=() at
  for at in 10 30 60 120 300; do
    ((at <= seconds)) || break
    sleep_until "$started" "$at"
    kill -0 "$saver" 2>/dev/null || { echo "larko ended early on $d:" >&2; cat "$keep_tmp/larko.err" >&2; return 1; }
    samples+=("$(rss_mb "$saver")/$(rss_mb "$pop")/$(rss_mb "$saver_x")/$(rss_mb "$pop_x")")
    # The CPU counts from the first sample on: the programs' start is not what they cost as they run.
    if ((at == 10)); then
      t0=$(date +%s.%N) s0=$(cpu_ns "$saver") p0=$(cpu_ns "$pop") x0=$(cpu_ns "$saver_x") px0=$(cpu_ns "$pop_x")
    fi
  done
  sleep_until "$started" "$seconds"
  local t1 ticks pticks xticks pxticks
  t1=$(date +%s.%N)
  ticks=$(( $(cpu_ns "$saver") - s0 )) pticks=$(( $(cpu_ns "$pop") - p0 ))
  xticks=$(( $(cpu_ns "$saver_x") - x0 )) pxticks=$(( $(cpu_ns "$pop_x") - px0 ))
  local peak ppeak xpeak pxpeak
  peak=$(hwm_mb "$saver") ppeak=$(hwm_mb "$pop") xpeak=$(hwm_mb "$saver_x") pxpeak=$(hwm_mb "$pop_x")
  kill "$pop" 2>/dev/null || true
  DISPLAY=$saver_display xdotool mousemove_relative "$scale" 0
  exit_code_of "$saver" 5
  local cpu
  cpu=$(awk -v a="$ticks" -v b="$pticks" -v c="$xticks" -v e="$pxticks" -v t0="$t0" -v t1="$t1" \
    'BEGIN { w = (t1 - t0) * 1e9; printf "%.3f%%/%.3f%%/%.3f%%/%.3f%%", 100*a/w, 100*b/w, 100*c/w, 100*e/w }')
  printf '%s|%s|%s|%s|%s|%s|%s|%s\n' "$d" "${samples[*]}" "$peak" "$ppeak" "$xpeak" "$pxpeak" "$cpu" "$rc"
  rm -rf "$windir"
}

# over_time: every display's over_time_one at once, each pair of servers apart, then the table: for each
# display the saver's RSS at each sample with popsquares' beside it (larko / popsquares), both peaks, the X
# servers' RSS at the last sample, and the CPU of larko, popsquares and their X servers (from 10 s on).
over_time() {
  local outputs=() d i
  for d in "${displays[@]}"; do
    outputs+=("$(mktemp)")
    LARKO_BENCH_SKIP_BUILD=1 LARKO_BENCH_BUILD="$build" "$0" --over-time-one "$seconds" "$d" >"${outputs[-1]}" &
  done
  wait
  echo "larko /s at a ${LARKO_BENCH_DELAY:-10} ms delay beside popsquares -root, each on an Xvfb of its own, all displays at once" \
    "($(nproc) cores), $seconds s; MB resident, larko / popsquares"
  printf '%-14s %-13s %-13s %-13s %-13s %-13s %-13s %-17s %-30s %s\n' display 10s 30s 60s 2min 5min peak \
    "X servers" "CPU larko/pop/X(larko)/X(pop)" exit
  for i in "${!outputs[@]}"; do
    local samples peak ppeak xpeak pxpeak cpu rc
    IFS='|' read -r d samples peak ppeak xpeak pxpeak cpu rc <"${outputs[i]}" || { echo "${displays[i]}: no result"; continue; }
    local cells=() s x_end=- a b xa xb
    for s in $samples; do IFS=/ read -r a b xa xb <<<"$s"; cells+=("$a / $b"); x_end="$xa / $xb"; done
    while ((${#cells[@]} < 5)); do cells+=(-); done
    printf '%-14s %-13s %-13s %-13s %-13s %-13s %-13s %-17s %-30s %s\n' "$d" "${cells[@]}" "$peak / $ppeak" \
      "$x_end" "$cpu" "$rc"
    rm -f "${outputs[i]}"
  done
}

# syscalls: larko /s at the default delay on a 1920x1080 Xvfb under strace -c -f for $seconds (attached to
# every thread once the saver runs); the calls per tick (ticks counted as the delay divides the time), and the
# calls made most.
syscalls() {
  xvfb_screen=1920x1080x24
  xvfb_start
  local windir out
  windir=$(mktemp -d) out=$e2e_tmp/strace.txt
  printf '[ScreenSaver.Larko]\nMiliSecond=90\n' >"$windir/control.ini"
  xdotool mousemove 100 100
  LARKO_WINDIR="$windir" "$build/larko" /s 2>"$e2e_tmp/larko.err" &
  local pid=$!
  sleep 1
  timeout -s INT "$seconds" strace -c -f -p "$(ls "/proc/$pid/task" | paste -sd,)" -o "$out" 2>/dev/null || true
  xdotool mousemove_relative 1 0
  exit_code_of "$pid" 5
  awk -v secs="$seconds" -v delay=90 -f "$root/bench/display/syscall_summary.awk" "$out"
  rm -rf "$windir"
}

# cpu_rounds: larko /s at the default delay for $seconds on 1920x1080 X11 (Xvfb), Weston and sway, one after
# another, $rounds times over; the CPU counted by the scheduler (clock ticks are too coarse at a tenth of a
# percent) from the second second on, so that the start is left out. A line per run, then each display's mean
# and its ratio to X11's.
cpu_rounds() {
  local round d pid windir s0 s1 t0 t1 results=$e2e_tmp/cpu-rounds program
  : >"$results"
  echo "larko /s at 90 ms, $seconds s a run, $rounds rounds ($(nproc) cores); CPU of one core"
  for round in $(seq "$rounds"); do
    for d in 1920x1080 wayland:1920x1080 sway:1920x1080; do
      open_display "$d"
      where=$d program=$build/larko
      [[ $d == sway:* ]] && program=$(sway_program "$program")
      windir=$(settings_dir 90)
      [[ $d == sway:* ]] || xdotool mousemove 100 100
      "${run[@]}" LARKO_WINDIR="$windir" "$program" /s 2>"$e2e_tmp/cpu-rounds.err" &
      pid=$!
      sleep 1
      s0=$(cpu_ns "$pid") t0=$(date +%s.%N)
      sleep "$seconds"
      s1=$(cpu_ns "$pid") t1=$(date +%s.%N)
      kill -0 "$pid" 2>/dev/null || { echo "larko ended early on $d:" >&2; cat "$e2e_tmp/cpu-rounds.err" >&2; return 1; }
      end_by_sigterm "$pid"
      rm -rf "$windir"
      awk -v r="$round" -v d="$d" -v a="$s0" -v b="$s1" -v t0="$t0" -v t1="$t1" \
        'BEGIN { printf "%s %s %.4f\n", r, d, 100 * (b - a) / ((t1 - t0) * 1e9) }' | tee -a "$results"
    done
  done
  awk '{ sum[$2] += $3; n[$2]++ } END {
    x = sum["1920x1080"] / n["1920x1080"]
    for (d in sum) printf "%-20s mean %.4f%%, %.2f times X11'"'"'s\n", d, sum[d] / n[d], (sum[d] / n[d]) / x }' "$results" | sort
}


# --- The X11 backend's goals beside popsquares ---------------------------------------------------------------
# goals: on an Xvfb of each display's size, larko /s and popsquares -root (XScreenSaver's display mode) one
# after the other, ROUNDS times (default 3) for $seconds each, at their default delays (larko 90 ms, popsquares
# 25 ms) and at 10 ms (popsquares -delay 10000); the medians of the CPU of one core (the scheduler's count,
# from 2 s into the run), the peak resident size (VmHWM), the shared libraries mapped (distinct .so files in
# /proc/PID/maps), the time from exec to the first drawing request on the X connection (PolyFillRectangle or
# PutImage, under strace --seccomp-bpf for both: first_drawing.awk), and the system calls a tick (strace -c
# for $seconds at the default delay, ticks counted as the delay divides the time). Then the goals, each as
# larko's figure against popsquares' in the same run.
popsquares_delay_us=25000
median() { tr ' ' '\n' | awk 'NF' | sort -g | awk '{v[NR] = $1} END {print NR ? v[int((NR + 1) / 2)] : "-"}'; }
libraries_of() { grep -o '/[^ ]*\.so[.0-9]*$' "/proc/$1/maps" 2>/dev/null | sort -u | wc -l; }
# goal_run NAME DELAY_MS: one run of $seconds; prints "CPU% PEAK_MB LIBRARIES".
goal_run() {
  local name=$1 delay=$2 windir pid c0 c1 t0 t1 hwm libs
  windir=$(settings_dir "$delay")
  xdotool mousemove 100 100
  if [[ $name == larko ]]; then
    LARKO_WINDIR="$windir" "$build/larko" /s 2>"$e2e_tmp/goal.err" &
  else
    "$popsquares" -root -delay $((delay == 10 ? 10000 : popsquares_delay_us)) 2>/dev/null &
  fi
  pid=$!
  sleep 2
  c0=$(cpu_ns "$pid") t0=$(date +%s.%N)
  sleep "$seconds"
  c1=$(cpu_ns "$pid") t1=$(date +%s.%N)
  hwm=$(hwm_mb "$pid") libs=$(libraries_of "$pid")
  if [[ $name == larko ]]; then xdotool mousemove_relative 1 0; exit_code_of "$pid" 5; else end_by_sigterm "$pid"; fi
  rm -rf "$windir"
  awk -v a="$c0" -v b="$c1" -v t0="$t0" -v t1="$t1" -v h="$hwm" -v l="$libs" \
    'BEGIN { printf "%.3f %s %s\n", 100 * (b - a) / ((t1 - t0) * 1e9), h, l }'
}
# goal_first_frame NAME: milliseconds from exec to the first drawing request.
goal_first_frame() {
  local windir trace=$e2e_tmp/first.strace
  windir=$(settings_dir 90)
  local command=("$popsquares" -root)
  [[ $1 == larko ]] && command=(env LARKO_WINDIR="$windir" "$build/larko" /s)
  timeout -s TERM 2 strace --seccomp-bpf -ttt -f -e trace=execve,write,writev,sendmsg -e write=all -o "$trace" \
    "${command[@]}" >/dev/null 2>&1 || true
  awk -f "$root/bench/display/first_drawing.awk" "$trace"
  rm -rf "$windir"
}
# goal_syscalls NAME: system calls a tick at the default delay.
goal_syscalls() {
  local windir out=$e2e_tmp/goal.strace pid delay=90
  windir=$(settings_dir 90)
  xdotool mousemove 100 100
  if [[ $1 == larko ]]; then
    LARKO_WINDIR="$windir" "$build/larko" /s 2>/dev/null &
  else
    delay=$((popsquares_delay_us / 1000))
    "$popsquares" -root 2>/dev/null &
  fi
  pid=$!
  sleep 2
  timeout -s INT "$seconds" strace -c -f -p "$(ls "/proc/$pid/task" | paste -sd,)" -o "$out" 2>/dev/null || true
  if [[ $1 == larko ]]; then xdotool mousemove_relative 1 0; exit_code_of "$pid" 5; else end_by_sigterm "$pid"; fi
  rm -rf "$windir"
  [[ -n ${LARKO_BENCH_DEBUG:-} ]] && cat "$out" >&2
  awk -v secs="$seconds" -v delay="$delay" '/total/ { printf "%.2f\n", $4 / (secs * 1000 / delay) }' "$out"
}
goals() {
  local rounds=${ROUNDS:-3} d r name delay where=x11
  echo "larko /s and popsquares -root one after the other on one Xvfb, $rounds rounds of $seconds s, medians ($(nproc) cores)"
  printf '%-10s %-10s %-6s %9s %9s %9s %11s %9s\n' display program delay CPU "peak RSS" libraries "1st frame" calls/tick
  for d in "${displays[@]}"; do
    xvfb_screen=${d}x24
    xvfb_start
    declare -A cpu=() rss=() libs=() first=() calls=()
    for delay in 90 10; do
      for r in $(seq "$rounds"); do
        for name in larko popsquares; do
          read -r c h l < <(goal_run "$name" "$delay")
          cpu[$name$delay]+="$c " rss[$name$delay]+="$h " libs[$name$delay]+="$l "
        done
      done
    done
    for r in $(seq "$rounds"); do
      for name in larko popsquares; do first[$name]+="$(goal_first_frame "$name") "; done
    done
    for name in larko popsquares; do calls[$name]=$(goal_syscalls "$name"); done
    local row=() m
    for delay in 90 10; do
      for name in larko popsquares; do
        printf '%-10s %-10s %-6s %8s%% %6s MB %9s %8s ms %9s\n' "$d" "$name" \
          "$([[ $delay == 90 ]] && echo default || echo "10 ms")" "$(median <<<"${cpu[$name$delay]}")" \
          "$(median <<<"${rss[$name$delay]}")" "$(median <<<"${libs[$name$delay]}")" \
          "$([[ $delay == 90 ]] && median <<<"${first[$name]}" || echo -)" \
          "$([[ $delay == 90 ]] && echo "${calls[$name]}" || echo -)"
      done
    done
    awk -v lc="$(median <<<"${cpu[larko90]}")" -v pc="$(median <<<"${cpu[popsquares90]}")" \
        -v lc10="$(median <<<"${cpu[larko10]}")" -v pc10="$(median <<<"${cpu[popsquares10]}")" \
        -v lr="$(tr ' ' '\n' <<<"${rss[larko90]} ${rss[larko10]}" | sort -g | tail -n1)" \
        -v pr="$(tr ' ' '\n' <<<"${rss[popsquares90]} ${rss[popsquares10]}" | sort -g | tail -n1)" \
        -v ll="$(median <<<"${libs[larko90]}")" -v lf="$(median <<<"${first[larko]}")" \
        -v pf="$(median <<<"${first[popsquares]}")" -v calls="${calls[larko]}" -v d="$d" 'BEGIN {
      printf "goals on %s: peak RSS %.1f <= %.1f MB %s; libraries %d <= 15 %s; first frame %.1f <= 2 x %.1f ms %s;\n",
        d, lr, pr, lr <= pr ? "yes" : "NO", ll, ll <= 15 ? "yes" : "NO", lf, pf, lf <= 2 * pf ? "yes" : "NO"
      printf "  calls a tick %.2f <= 3 %s; CPU %.3f%% <= 0.3 x %.3f%% %s; at 10 ms %.3f%% <= 0.6 x %.3f%% %s\n",
        calls, calls <= 3 ? "yes" : "NO", lc, pc, lc <= 0.3 * pc ? "yes" : "NO", lc10, pc10, lc10 <= 0.6 * pc10 ? "yes" : "NO"
    }'
    unset cpu rss libs first calls
    kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
  done
}

case $mode in
  cpu-rounds) cpu_rounds; exit ;;
  goals) goals; exit ;;
  over-time-one) over_time_one "${displays[0]}"; exit ;;
  over-time) over_time; exit ;;
  syscalls) syscalls; exit ;;
esac
# ------------------------------------------------------------------------------------------------------------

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
    # The probe is the X11 backend's.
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
