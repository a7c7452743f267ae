#!/usr/bin/env bash
# Whole-process figures of the Windows build's saver (larko.scr /s) under Wine on a 1920 x 1080 virtual
# display: CPU of one core (utime + stime over wall time, from /proc) from the 5th second on, and memory at
# the end, resident (RSS) and proportional (PSS: shared pages split between their users, so that the Wine
# processes' common DLLs count once), of larko.scr alone and of the whole Wine process tree (wineserver,
# the desktop's explorer.exe, the services, larko.scr); and the X server's CPU beside them.
# Also larko.scr's private memory (Private_Clean + Private_Dirty: what the process alone holds, Windows' private
# bytes as Linux counts them) at 10 s, 30 s, 60 s, 2 min and 5 min, those that fall within the run.
# usage: bench/wine/measure_wine.sh [SECONDS] [SCR]    (default 40 s and build-win/larko.scr, which
#        `cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake && cmake --build build-win` makes)
#   LARKO_WINE_SCREEN=WxH  the virtual display's size (default 1920x1080)
#   LARKO_WINE_DELAY=MS    the saver's delay (default 90)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-40}
scr=$(realpath "${2:-$root/build-win/larko.scr}")
[[ -f $scr ]] || { echo "measure_wine: no $scr (build it first)" >&2; exit 1; }
settle=5

screen=${LARKO_WINE_SCREEN:-1920x1080}
delay=${LARKO_WINE_DELAY:-90}
[[ $screen =~ ^[0-9]+x[0-9]+$ && $delay =~ ^[0-9]+$ ]] ||
  { echo "measure_wine: LARKO_WINE_SCREEN must be WxH and LARKO_WINE_DELAY a number of ms" >&2; exit 2; }
XVFB_SCREEN=${screen}x24
source "$root/tests/e2e/xvfb_display.sh"
xvfb_start
# A prefix of its own, so that nothing else runs in its Wine; made like the tests' (about ten seconds). The X
# server started before it, so that its processes alone carry the prefix in their environment.
export WINEDEBUG=-all WINEPREFIX=$e2e_tmp/wine-prefix
wineboot -i >/dev/null 2>&1
wineserver -w
measure_stop() { wineserver -k 2>/dev/null || true; xvfb_stop; }
trap measure_stop EXIT
hz=$(getconf CLK_TCK)

cpu_ticks() {  # utime + stime of process $1, in clock ticks (fields after the command name's parenthesis)
  sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null | awk '{print $12 + $13}'
}
# The processes of this Wine: those whose environment names its prefix.
wine_tree() {
  local p
  for p in /proc/[0-9]*; do
    { tr '\0' '\n' <"$p/environ"; } 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" && echo "${p#/proc/}"
  done
  return 0
}
name_of() { { tr '\0' ' ' <"/proc/$1/cmdline"; } 2>/dev/null | awk '{print $1}' | sed 's/.*[\\/]//'; }
sum_ticks() { local t=0 p; for p in "$@"; do t=$((t + $(cpu_ticks "$p" || echo 0))); done; echo "$t"; }
kb() {  # field $2 (VmRSS, VmHWM from status; Pss or Private from smaps_rollup) of process $1, in kB
  case $2 in
    Pss) awk '/^Pss:/{print $2}' "/proc/$1/smaps_rollup" ;;
    Private) awk '/^Private_(Clean|Dirty):/{t += $2} END {print t}' "/proc/$1/smaps_rollup" ;;
    *) awk -v f="$2:" '$1 == f {print $2}' "/proc/$1/status" ;;
  esac
}
sum_kb() { local f=$1 t=0 p; shift; for p in "$@"; do t=$((t + $(kb "$p" "$f" || echo 0))); done; echo "$t"; }

printf '[ScreenSaver.Larko]\nMiliSecond=%s\nDistance=9\nPWProtected=0\n' "$delay" >"$LARKO_WINDIR/control.ini"
started=$(date +%s.%N)
wine "$scr" /s 2>"$e2e_tmp/stderr" &
pid=$!
sleep "$settle"
kill -0 "$pid" 2>/dev/null || { cat "$e2e_tmp/stderr" >&2; echo "measure_wine: the saver ended early" >&2; exit 1; }
mapfile -t tree < <(wine_tree)
declare -A start_ticks
for p in "${tree[@]}"; do start_ticks[$p]=$(cpu_ticks "$p" || echo 0); done
t0=$(date +%s.%N)
own0=$(cpu_ticks "$pid")
all0=$(sum_ticks "${tree[@]}")
x0=$(cpu_ticks "$xvfb_pid")
private_samples=
for at in 10 30 60 120 300; do
  ((at <= seconds)) || break
  sleep "$(awk -v t="$started" -v at="$at" -v now="$(date +%s.%N)" 'BEGIN { d = t + at - now; print (d > 0 ? d : 0) }')"
  private_samples+="$(awk -v at="$at" -v kb="$(kb "$pid" Private || echo 0)" 'BEGIN { printf " %ds %.1f MB", at, kb / 1024 }')"
done
sleep "$(awk -v t="$started" -v at="$seconds" -v now="$(date +%s.%N)" 'BEGIN { d = t + at - now; print (d > 0 ? d : 0) }')"
mapfile -t tree < <(wine_tree)
t1=$(date +%s.%N)
own1=$(cpu_ticks "$pid")
all1=$(sum_ticks "${tree[@]}")
x1=$(cpu_ticks "$xvfb_pid")
own_rss=$(kb "$pid" VmRSS) own_hwm=$(kb "$pid" VmHWM) own_pss=$(kb "$pid" Pss) own_private=$(kb "$pid" Private)
all_rss=$(sum_kb VmRSS "${tree[@]}") all_pss=$(sum_kb Pss "${tree[@]}")
names=$(for p in "${tree[@]}"; do name_of "$p"; done | sort | uniq -c |
        awk '{printf "%s%s%s", sep, $2, ($1 > 1 ? " x" $1 : ""); sep = ", "}')
# Each process of the tree: its CPU over the measured time and its memory at the end.
each=$(for p in "${tree[@]}"; do
         printf '%s %s %s %s\n' "$(name_of "$p")" $(( $(cpu_ticks "$p" || echo 0) - ${start_ticks[$p]:-0} )) \
           "$(kb "$p" VmRSS || echo 0)" "$(kb "$p" Pss || echo 0)"
       done)
xdotool mousemove_relative 1 0
exit_code_of "$pid" 10
awk -v hz="$hz" -v t0="$t0" -v t1="$t1" -v own=$((own1 - own0)) -v all=$((all1 - all0)) -v x=$((x1 - x0)) \
    -v orss="$own_rss" -v ohwm="$own_hwm" -v opss="$own_pss" -v arss="$all_rss" -v apss="$all_pss" \
    -v n="${#tree[@]}" -v names="$names" -v secs="$seconds" -v settle="$settle" -v rc="$rc" -v screen="$screen" \
    -v delay="$delay" -v oprivate="$own_private" -v samples="$private_samples" 'BEGIN {
  wall = t1 - t0
  printf "larko.scr /s under Wine, %s at a %d ms delay, %d s (CPU from the %dth second on), exit code %s\n", screen,
         delay, secs, settle, rc
  printf "  larko.scr alone:        %5.2f%% of a core, RSS %.1f MB (peak %.1f MB), PSS %.1f MB, private %.1f MB\n",
         100 * own / hz / wall, orss / 1024, ohwm / 1024, opss / 1024, oprivate / 1024
  printf "  larko.scr private over time:%s\n", samples
  printf "  Wine tree (%d: %s): %5.2f%% of a core, RSS %.1f MB, PSS %.1f MB\n", n, names,
         100 * all / hz / wall, arss / 1024, apss / 1024
  printf "  X server:               %5.2f%% of a core\n", 100 * x / hz / wall
}'
awk -v hz="$hz" -v t0="$t0" -v t1="$t1" '{ printf "    %-16s %5.2f%% of a core, RSS %6.1f MB, PSS %6.1f MB\n", $1, 100 * $2 / hz / (t1 - t0), $3 / 1024, $4 / 1024 }' <<<"$each"
