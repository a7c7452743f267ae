# Sourced by the end-to-end scripts: starts Xvfb with the screen given in XVFB_SCREEN (default 1024x768x24) on
# the first free display number from LARKO_E2E_DISPLAY up when it is set (a run that needs more displays, and
# runs beside it, take the next free ones), else from a random start in 100..899, so that runs beside each
# other rarely meet; exports DISPLAY, and stops the server when the script exits. Where none starts, it says
# why: every number taken, or what the last server it started said as it ended.
# Also gives the run its own Windows directory and runtime directory, so that no real settings are touched
# and no running instance counts as another one. On exit, whatever the script left running is ended.
# Then the checks the scripts share: fail (with the program's stderr), geometry, screenshots, another program's
# window kept from view, the password prompt.
# Every wait is for an event (a window, an exit, a picture), polled, up to e2e_patience seconds: a busy
# machine (ctest at the machine's parallelism, a CPU hog on every core) can take many times the usual
# fraction of a second, and a run that passes never waits for the bound.
e2e_patience=${E2E_PATIENCE:-30}

xvfb_screen=${XVFB_SCREEN:-1024x768x24}
xvfb_pid=
e2e_tmp=$(mktemp -d)
export LARKO_WINDIR=$e2e_tmp/windir XDG_RUNTIME_DIR=$e2e_tmp/run
mkdir -p "$LARKO_WINDIR" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

xvfb_stop() {
  # A run that failed half-way may leave the program under test running: end the script's own children first.
  local job
  for job in $(jobs -p); do
    [[ $job == "$xvfb_pid" ]] || kill -KILL "$job" 2>/dev/null || true
  done
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$e2e_tmp"
}
trap xvfb_stop EXIT

# wait_until SECONDS COMMAND...: runs COMMAND every 50 ms until it succeeds; 1 if SECONDS pass first.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS <= deadline)) || return 1
    sleep 0.05
  done
}

# Whether process $1 (any process, not only this shell's child) still runs. One that has ended but that its
# parent has not reaped yet is a zombie, which kill -0 still finds: an orphaned saver (its daemon's helper
# ended first) is reaped by init, and the init of some machines reaps only every two seconds or so.
process_runs() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [[ -n $stat && ${stat:0:1} != Z && ${stat:0:1} != X ]]
}
process_ended() { ! process_runs "$1"; }

# The display numbers to try, one a line: 800 of them, from LARKO_E2E_DISPLAY up, or from a random start in
# 100..899 and round.
xvfb_candidates() {
  local i
  if [[ -n ${LARKO_E2E_DISPLAY:-} ]]; then
    [[ $LARKO_E2E_DISPLAY =~ ^[0-9]+$ ]] || { echo "e2e: LARKO_E2E_DISPLAY must be a display number" >&2; return 1; }
    for i in $(seq 0 799); do echo $((10#$LARKO_E2E_DISPLAY + i)); done
    return 0
  fi
  local start=$((100 + RANDOM % 800))
  for i in $(seq 0 799); do echo $((100 + (start - 100 + i) % 800)); done
}

# Whether display number $1 is in use (or being set up) by an X server of anyone's.
display_taken() { [[ -e /tmp/.X$1-lock || -e /tmp/.X11-unix/X$1 ]]; }

# Why no server started, for the message of a start that failed: `$1` the server, the numbers tried, how many
# were taken and the last failure of a server that was started (empty: none was).
display_start_failed() {
  local server=$1 first=$2 last=$3 taken=$4 failure=$5
  if [[ -n $failure ]]; then
    echo "e2e: could not start $server: $failure" >&2
  elif ((taken > 0)); then
    echo "e2e: could not start $server: every display from :$first to :$last is taken" >&2
  else
    echo "e2e: could not start $server: no display number to try" >&2
  fi
}

xvfb_start() {
  local n candidates first last taken=0 tries=0 failure=
  candidates=$(xvfb_candidates) || return 1
  first=$(head -n1 <<<"$candidates") last=$(tail -n1 <<<"$candidates")
  for n in $candidates; do
    if display_taken "$n"; then ((++taken)); continue; fi
    (( ++tries <= 5 )) || break
    # -noreset: a server that resets when its last client leaves closes the connection of a client that comes
    # in meanwhile (a daemon started just as xdpyinfo ends dies at once, more often the busier the machine).
    Xvfb ":$n" -screen 0 "$xvfb_screen" -nolisten tcp -noreset >"$e2e_tmp/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local deadline=$((SECONDS + e2e_patience))
    failure="Xvfb on :$n did not answer within $e2e_patience s"
    while ((SECONDS <= deadline)); do
      # Ours only when its lock file names it: another server may have taken the number at the same moment.
      if [[ -e /tmp/.X11-unix/X$n && $(tr -d ' \n' </tmp/.X$n-lock 2>/dev/null) == "$xvfb_pid" ]] &&
         xdpyinfo -display ":$n" >/dev/null 2>&1; then
        export DISPLAY=":$n"
        return 0
      fi
      if ! kill -0 "$xvfb_pid" 2>/dev/null; then
        failure="Xvfb on :$n ended, saying:"$'\n'"$(head -n 10 "$e2e_tmp/xvfb.log" | sed 's/^/  Xvfb: /')"
        [[ -s $e2e_tmp/xvfb.log ]] || failure="Xvfb on :$n ended without a word"
        break
      fi
      sleep 0.05
    done
    kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
    # Lost the race for the number to another server: the next one. Any other end would come again.
    display_taken "$n" || break
    ((++taken))
  done
  display_start_failed Xvfb "$first" "$last" "$taken" "$failure"
  return 1
}

# The visible windows of process $1, decimal, one a line. A held screen's windows lie inside the Composite
# extension's overlay window, which the X server leaves out of the root's children and xdotool does not see:
# there other_client looks, where the run gives its path in E2E_OTHER_CLIENT (the e2e tests do).
windows_of() {
  local ids
  ids=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null || true)
  [[ -z $ids && -n ${E2E_OTHER_CLIENT:-} ]] && ids=$("$E2E_OTHER_CLIENT" windows "$1" 2>/dev/null || true)
  [[ -z $ids ]] || echo "$ids"
}

# The id of a visible window of process $1, waiting for it while the process runs.
visible_window_of() {
  local deadline=$((SECONDS + e2e_patience)) ids
  while :; do
    ids=$(windows_of "$1")
    if [[ -n $ids ]]; then echo "$ids" | head -n1; return 0; fi
    kill -0 "$1" 2>/dev/null && ((SECONDS <= deadline)) || return 1
    sleep 0.05
  done
}

# Waits up to $2 seconds, or e2e_patience if that is longer, for process $1 (a child of this shell) to end;
# sets rc to its exit code, or to "running" (and then kills it).
exit_code_of() {
  local limit=${2:-0}
  ((limit >= e2e_patience)) || limit=$e2e_patience
  if wait_until "$limit" process_ended "$1"; then
    rc=0
    wait "$1" || rc=$?
    return 0
  fi
  rc=running
  kill -KILL "$1" 2>/dev/null || true
}

# Sends SIGTERM to $1 (a child of this shell) and waits up to e2e_patience seconds for it to end: sets rc to
# its exit code (or "running", and then kills it) and term_ms to the time it took, to a few milliseconds.
end_by_sigterm() {
  local t0 t1
  t0=$(date +%s%N)
  kill -TERM "$1"
  while kill -0 "$1" 2>/dev/null && (( $(date +%s%N) - t0 < e2e_patience * 1000000000 )); do sleep 0.001; done
  t1=$(date +%s%N)
  term_ms=$(( (t1 - t0) / 1000000 ))
  if kill -0 "$1" 2>/dev/null; then
    rc=running
    kill -KILL "$1" 2>/dev/null || true
  else
    rc=0
    wait "$1" || rc=$?
  fi
}

fail() { echo "e2e $case_name: $*" >&2; [[ -s $e2e_tmp/stderr ]] && sed 's/^/  program: /' "$e2e_tmp/stderr" >&2; exit 1; }

geometry() {  # prints "X Y W H" of window $1
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}

screenshot() {  # $1: name; prints the mean brightness of the screen, 0 to 1
  local png=$e2e_tmp/$1.png
  import -window root "$png"
  [[ -n ${E2E_ARTIFACTS:-} ]] && mkdir -p "$E2E_ARTIFACTS" && cp "$png" "$E2E_ARTIFACTS/"
  convert "$png" -colorspace Gray -format "%[fx:mean]" info:
}

# The id of the visible window of process $1 whose title is $2, waiting for it.
window_named() {
  local deadline=$((SECONDS + e2e_patience)) id
  while :; do
    for id in $(windows_of "$1"); do
      [[ $(xdotool getwindowname "$id") == "$2" ]] && { echo "$id"; return 0; }
    done
    ((SECONDS <= deadline)) || return 1
    sleep 0.05
  done
}

# The topmost visible window of process $1, as a decimal id (xwininfo lists the root's children top first).
top_window_of() {
  local id
  for id in $(xwininfo -root -children | awk '/^ +0x/{print $1}'); do
    if xdotool search --onlyvisible --pid "$1" 2>/dev/null | grep -qx "$((id))"; then echo $((id)); return 0; fi
  done
  return 1
}

# Waits until window $1 has the keyboard.
window_has_focus() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]]; }
has_focus() { wait_until "$e2e_patience" window_has_focus "$1"; }

# Waits until process $1 shows only $2 visible windows.
shows_windows() { [[ $(windows_of "$1" | wc -l) == "$2" ]]; }
visible_count() { wait_until "$e2e_patience" shows_windows "$1" "$2"; }

# Waits until shot $1 of the screen shows something lit: the saver's first frame (the target at the pointer,
# the cat). Its message loop then runs, and it has taken in the pointer where it came up under it.
screen_lit() {
  screenshot "$1" >/dev/null
  (( $(convert "$e2e_tmp/$1.png" -fill white +opaque black -format "%[fx:round(mean*w*h)]" info:) > 0 ))
}
wait_for_first_frame() { wait_until "$e2e_patience" screen_lit "$1" || fail "$1: nothing is drawn on the screen"; }

region_brightness() {  # $1: screenshot name, $2: WxH+X+Y; prints the region's mean brightness, 0 to 1
  convert "$e2e_tmp/$1.png" -crop "$2" +repage -colorspace Gray -format "%[fx:mean]" info:
}

# Another program's window, in a colour that no sprite, icon or dialog of the saver has.
other_colour='#3c7a5e'
# $1: a screenshot's name, $2: what is going on. No pixel of the other program's colour shows.
expect_covered() {
  local count
  screenshot "$1" >/dev/null
  count=$(convert "$e2e_tmp/$1.png" -fill black +opaque "$other_colour" -fill white -opaque "$other_colour" \
            -format "%[fx:int(mean*w*h+0.5)]" info:)
  ((count == 0)) || fail "$2: $count pixels of the other program show"
}

# $1: screenshot name. The password prompt is centred on the screen (screen_w x screen_h), the saver black
# around it: waited for, shot after shot.
prompt_shows() {
  screenshot "$1" >/dev/null
  centre=$(region_brightness "$1" "200x60+$(( screen_w / 2 - 100 ))+$(( screen_h / 2 - 30 ))")
  corner=$(region_brightness "$1" "100x100+0+0")
  awk -v c="$centre" -v k="$corner" 'BEGIN{exit !(c > 0.5 && k < 0.05)}'
}
expect_prompt() {
  local centre corner
  wait_until "$e2e_patience" prompt_shows "$1" && return 0
  awk -v c="$centre" 'BEGIN{exit !(c > 0.5)}' || fail "$1: no grey prompt in the middle (brightness $centre)"
  fail "$1: the saver is not black around it ($corner)"
}
