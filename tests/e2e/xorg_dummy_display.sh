# Sourced by the end-to-end scripts that need two monitors: Xvfb cannot make a second CRTC, Xorg's dummy
# driver can. Brings in xvfb_display.sh (the run's directories, the cleanup, the shared checks) and starts
# Xorg instead of Xvfb: a 2048 x 768 screen of two 1024 x 768 monitors side by side (DUMMY0 the primary,
# DUMMY1 right of it), on the first free display number as xvfb_start picks them; exports DISPLAY. The
# server is stopped when the script exits, as Xvfb is.
# Xorg needs root here (it opens no VT and takes no input device of the machine: AutoAddDevices off).
here=${here:-$(dirname "${BASH_SOURCE[0]}")}
source "$here/xvfb_display.sh"

xorg_dummy_config() {
  cat <<'EOF'
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 32768
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-1000.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 2048 768
  EndSubSection
EndSection
EOF
}

xorg_dummy_start() {
  [[ $(id -u) == 0 ]] || { echo "e2e: Xorg's dummy driver runs as root only (two monitors need it)" >&2; return 1; }
  command -v Xorg >/dev/null && command -v xrandr >/dev/null ||
    { echo "e2e: Xorg or xrandr is missing (scripts/install-deps.sh --test)" >&2; return 1; }
  local conf=$e2e_tmp/xorg.conf n candidates first last taken=0 tries=0 failure=
  xorg_dummy_config >"$conf"
  mkdir -p "$e2e_tmp/xorg.conf.d"
  candidates=$(xvfb_candidates) || return 1
  first=$(head -n1 <<<"$candidates") last=$(tail -n1 <<<"$candidates")
  for n in $candidates; do
    if display_taken "$n"; then ((++taken)); continue; fi
    (( ++tries <= 5 )) || break
    # An absolute -config is taken from root; an empty -configdir keeps the machine's snippets out.
    Xorg ":$n" -config "$conf" -configdir "$e2e_tmp/xorg.conf.d" -noreset -nolisten tcp -novtswitch \
      -logfile "$e2e_tmp/xorg.log" >"$e2e_tmp/xorg.out" 2>&1 &
    xvfb_pid=$!
    local deadline=$((SECONDS + e2e_patience))
    failure="Xorg on :$n did not answer within $e2e_patience s"
    while ((SECONDS <= deadline)); do
      if [[ -e /tmp/.X11-unix/X$n && $(tr -d ' \n' </tmp/.X$n-lock 2>/dev/null) == "$xvfb_pid" ]] &&
         xdpyinfo -display ":$n" >/dev/null 2>&1; then
        export DISPLAY=":$n"
        xrandr --newmode 1024x768_60 63.50 1024 1072 1176 1328 768 771 775 798 -hsync +vsync &&
          xrandr --addmode DUMMY1 1024x768_60 &&
          xrandr --output DUMMY1 --mode 1024x768_60 --right-of DUMMY0 ||
          { echo "e2e: xrandr could not add the second monitor" >&2; return 1; }
        [[ $(xrandr --listmonitors | head -n1) == "Monitors: 2" ]] ||
          { echo "e2e: the server does not list two monitors" >&2; xrandr --listmonitors >&2; return 1; }
        return 0
      fi
      if ! kill -0 "$xvfb_pid" 2>/dev/null; then
        failure="Xorg with the dummy driver on :$n ended, saying:"$'\n'"$(
          { cat "$e2e_tmp/xorg.out"; grep '(EE)' "$e2e_tmp/xorg.log"; } 2>/dev/null | head -n 10 | sed 's/^/  Xorg: /')"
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
  display_start_failed "Xorg with the dummy driver" "$first" "$last" "$taken" "$failure"
  return 1
}
