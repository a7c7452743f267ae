#!/usr/bin/env bash
# What a flood of requests from another X client costs the protected saver (larko /s with PWProtected=1) and the
# X server: CPU of one core (utime + stime over wall time, from /proc) of the saver, of the X server and of the
# attacker, over SECONDS of each flood, on Xvfb 1024 x 768 with no window manager, beside the same flood with
# no saver running (what the attacker alone costs the X server). The floods are tests/e2e/other_client's:
# raise (an override-redirect window raising itself), focus (a window taking the focus), property (a property
# of the saver's window changed), unmap (the saver's window unmapped), move (the saver's window moved), lower
# (the saver's window lowered), unmap-overlay (the overlay window unmapped), raise-managed (a window managed by
# the window manager raising itself), map (a window unmapped and mapped on top again every 2 ms),
# overlay-child (another client's child of the overlay window raising itself), each one request and one round
# trip after another; and picom-late, xcompmgr-late: that compositing manager started as the flood, once.
# The last column is how many requests a second the attacker made.
# With LARKO_FLOOD_COMPOSITOR=1 another client says that a compositing manager runs (and paints nothing), with
# picom or xcompmgr that one runs (picom with its xrender backend): the saver's windows are then children of
# the root, raised again as others rise, instead of lying in the Composite extension's overlay window. With
# LARKO_FLOOD_WM=openbox openbox manages the windows.
# usage: bench/display/hold_flood.sh [SECONDS] [KIND...]    (default 30 s, every kind but the late ones)
# Builds Release in build-bench, or measures what is built there already with LARKO_BENCH_SKIP_BUILD=1.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-30}
shift || true
kinds=("$@")
((${#kinds[@]})) || kinds=(raise focus property unmap move lower unmap-overlay raise-managed map overlay-child)
build=${LARKO_BENCH_BUILD:-$root/build-bench}
if [[ ${LARKO_BENCH_SKIP_BUILD:-0} != 1 ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target larko e2e_other_client >/dev/null
fi
program=$build/larko
attacker=$build/tests/e2e/e2e_other_client
export E2E_OTHER_CLIENT=$attacker  # where the held screen's windows are found (xvfb_display.sh)

here=$root/tests/e2e
case_name=hold-flood
source "$here/xvfb_display.sh"
xvfb_start
server_pid=$xvfb_pid
hz=$(getconf CLK_TCK)
printf '[ScreenSaver.Larko]\nPWProtected=1\n[ScreenSaver]\nPassword=9j/l>{\n' >"$LARKO_WINDIR/control.ini"

cpu_ticks() {  # utime + stime of process $1, in clock ticks
  local rest
  rest=$(sed 's/^.*) //' "/proc/$1/stat")
  awk '{print $12 + $13}' <<<"$rest"
}
percent() { awk -v t="$1" -v hz="$hz" -v s="$2" 'BEGIN{printf "%.1f%%", 100 * t / hz / s}'; }

# flood KIND WITH_SAVER: one line of figures.
flood() {
  local kind=$1 with=$2 pid= target= x0 x1 l0 l1 a0 a1 t0 t1 line count
  if [[ $with == yes ]]; then
    "$program" /s 2>"$e2e_tmp/stderr" &
    pid=$!
    target=$(visible_window_of "$pid") || fail "the saver showed no window"
    sleep 1
  else
    # Without the saver the flood needs a window all the same: one of its own for the kinds that take one.
    xmessage -name floodtarget -geometry 400x300+40+40 target 2>/dev/null &
    pid=$!
    for _ in $(seq 100); do
      target=$(xdotool search --onlyvisible --classname '^floodtarget$' 2>/dev/null | head -n 1) && [[ -n $target ]] && break
      sleep 0.05
    done
    [[ -n $target ]] || fail "xmessage showed no window"
  fi
  local attack_pid
  if [[ $kind == *-late ]]; then
    start_compositor "${kind%-late}"
    attack_pid=$compositor_pid
  else
    # Flooding a little longer than measured, so that it still runs at both ends of the measurement.
    coproc attack { exec "$attacker" flood "$kind" $((seconds + 2)) "$target"; }
    attack_pid=$attack_PID
    read -r line <&"${attack[0]}"
    [[ $line == flooding ]] || fail "the attacker did not start ($line)"
  fi
  t0=$(date +%s%N); x0=$(cpu_ticks "$server_pid"); l0=$(cpu_ticks "$pid"); a0=$(cpu_ticks "$attack_pid")
  sleep "$seconds"
  t1=$(date +%s%N); x1=$(cpu_ticks "$server_pid"); l1=$(cpu_ticks "$pid"); a1=$(cpu_ticks "$attack_pid")
  if [[ $kind == *-late ]]; then
    count=-
    kill "$attack_pid"
    wait_until 10 compositing_is no || fail "the compositing manager did not end"
  else
    read -r line <&"${attack[0]}"
    count=$(( ${line#* } / (seconds + 2) ))
  fi
  local wall
  wall=$(awk -v a="$t0" -v b="$t1" 'BEGIN{print (b - a) / 1e9}')
  printf '%-9s %-7s %9s %9s %9s %10s\n' "$kind" "$with" \
    "$([[ $with == yes ]] && percent $((l1 - l0)) "$wall" || echo -)" "$(percent $((x1 - x0)) "$wall")" \
    "$(percent $((a1 - a0)) "$wall")" "$count"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  wait "$attack_pid" 2>/dev/null || true
}

# "yes" once a compositing manager owns its selection, "no" once none does.
compositing_is() { [[ $("$attacker" compositing) == "$1" ]]; }
start_compositor() {  # $1: picom or xcompmgr; sets compositor_pid
  case $1 in
    picom) picom --backend xrender --config /dev/null >"$e2e_tmp/picom.log" 2>&1 & ;;
    xcompmgr) xcompmgr >"$e2e_tmp/xcompmgr.log" 2>&1 & ;;
    *) fail "unknown compositing manager $1" ;;
  esac
  compositor_pid=$!
  wait_until 10 compositing_is yes || fail "$1 did not take the compositing manager's selection"
}

mode="no window manager"
if [[ ${LARKO_FLOOD_WM:-} == openbox ]]; then
  mkdir -p "$e2e_tmp/home"
  HOME=$e2e_tmp/home XDG_CONFIG_HOME=$e2e_tmp/home \
    openbox --sm-disable --startup "touch '$e2e_tmp/openbox-started'" >"$e2e_tmp/openbox.log" 2>&1 &
  openbox_started() { [[ -e $e2e_tmp/openbox-started ]]; }
  wait_until 10 openbox_started || fail "openbox did not start"
  mode=openbox
fi
case ${LARKO_FLOOD_COMPOSITOR:-0} in
  picom|xcompmgr)
    start_compositor "$LARKO_FLOOD_COMPOSITOR"
    mode="$mode, $LARKO_FLOOD_COMPOSITOR"
    ;;
esac
if [[ ${LARKO_FLOOD_COMPOSITOR:-0} == 1 ]]; then
  # Not a coproc: the floods have theirs.
  "$attacker" compositor >"$e2e_tmp/compositor.out" &
  for _ in $(seq 100); do [[ -s $e2e_tmp/compositor.out ]] && break; sleep 0.05; done
  [[ $(cat "$e2e_tmp/compositor.out") == compositing ]] || fail "the compositing manager's selection was not taken"
  mode="$mode, a compositing manager's selection held"
fi
echo "$seconds s per flood, Xvfb 1024x768, $mode"
printf '%-9s %-7s %9s %9s %9s %10s\n' flood saver larko "X server" attacker "requests/s"
for kind in "${kinds[@]}"; do
  flood "$kind" no
  flood "$kind" yes
done
