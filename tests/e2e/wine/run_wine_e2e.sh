#!/usr/bin/env bash
# One run of the Windows build's larko.scr under Wine on a real (virtual) display: Xvfb, driven with xdotool.
# usage: run_wine_e2e.sh CASE PREFIX SCR [HOST]
#   module    SCR needs no DLL but Windows' own, and --version says its name and version, then its module
#             description as its version resource does, "SCRNSAVE:Larko 1.0".
#   saver     SCR /s covers the screen with a black window that shows the target and the cat; a mouse
#             movement ends it with exit code 0.
#   settings  SCR with no argument (as Explorer opens it) shows the "Setting" window; Enter writes the three
#             keys into control.ini under the prefix's %APPDATA%\Larko, made for it, with the bytes the Linux
#             build writes but for CRLF line ends, as Windows programs write a new file; with a control.ini
#             there already, every other byte of it is kept, its line ends too.
#   scaled    SCR /s on a desktop at 200 % draws every pixel as 2 x 2 (the target doubled in the middle).
#   password  SCR /a 0 (older Windows' change password) shows the "Setting" dialog, as every command line
#             but the saver's does; its "Set Password..." opens "Change Password", where a new password typed
#             twice and Enter store its scrambled form, the same as on Linux; Esc then ends with exit code 0.
#   report    a preview window that does not exist (SCR /p 99999999) is reported in the terms of Windows' own
#             command line: one line on standard error when there is one, a message box when there is none
#             (as Windows starts a saver), which Enter closes; exit code 3.
#   rule      every other command line but the saver's switch, the control panel's switches without a window
#             or with a handle that is no number included (/p, /c:abc, /a:abc), shows the "Setting" dialog, as
#             the Linux build does; Esc ends it with exit code 0.
#   preview   HOST (preview_host) SCR: SCR /p HWND draws in the host's window, two at once, input ends
#             neither, and both end with exit code 0 when the host's window goes (see preview_host.cpp).
#   owner     HOST (owner_host) SCR: SCR /c:HWND and SCR /a HWND show "Setting" owned by the host's window,
#             and end with exit code 0 when it is closed (see owner_host.cpp).
# PREFIX is the cross build's Wine prefix of the tests without a display; the runs on the display have a
# prefix of their own beside it (PREFIX-display), so that no Wine of theirs ever runs without the display.
# Screenshots go to $E2E_ARTIFACTS when it is set.
set -euo pipefail
case_name=wine-$1
prefix=$2
scr=$3
host=${4:-}
here=$(dirname "$0")
# A desktop large enough that a scale of 2 leaves USER its 640 x 480.
[[ $1 == scaled ]] && XVFB_SCREEN=1920x1080x24
source "$here/../xvfb_display.sh"

# The display's own prefix: a copy of the tests' prefix, made once, under a lock; by hard links (no room
# taken) but for the registry files, which are copied. Wine rewrites a hard-linked registry file in place, so
# linked, the two prefixes' servers wrote each other's registry, and a server starting beside the tests
# could read one half rewritten.
display_prefix=$prefix-display
export WINEDEBUG=-all WINEPREFIX=$display_prefix
(
  flock 9
  if [[ ! -f $prefix/system.reg ]]; then
    WINEPREFIX=$prefix wineboot -i >/dev/null 2>&1 && WINEPREFIX=$prefix wineserver -w
  fi
  if [[ ! -f $display_prefix/system.reg ]]; then
    rm -rf "$display_prefix"
    cp -al "$prefix" "$display_prefix" 2>/dev/null || cp -a "$prefix" "$display_prefix"
  fi
  for registry in "$display_prefix"/*.reg; do
    if [[ $(stat -c %h "$registry") != 1 ]]; then cp -p "$registry" "$registry.new" && mv -f "$registry.new" "$registry"; fi
  done
) 9>"$prefix.lock"
# A Wine left from an earlier run would keep the desktop of its display; every run starts and ends its own,
# one server for all of its programs.
wine_stop() { "$here/wine_server.sh" stop "$display_prefix"; xvfb_stop; }
trap wine_stop EXIT

# Wine without address-space randomisation, as cmake/wine-run.sh runs it: a randomised layout now and then
# takes the place of Wine's fixed shared page, and the program dies before it starts.
wine() { setarch "$(uname -m)" -R wine "$@"; }

# The Windows form of a path of this machine, on Wine's drive Z:.
windows_path() { local p; p=$(realpath "$1"); echo "Z:${p//\//\\}"; }

# The id of the visible top-level window named $1, waiting for it while the program runs: a window that is
# not mapped yet cannot take the keyboard (SetInputFocus fails with BadMatch).
wine_window() {
  local deadline=$((SECONDS + e2e_patience)) id
  while :; do
    id=$(xwininfo -root -children 2>/dev/null | awk -v n=" \"$1\": " 'index($0, n) {print $1; exit}')
    if [[ -n $id ]] && xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      echo "$id"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null && ((SECONDS <= deadline)) || return 1
    sleep 0.05
  done
}

# Gives the keyboard to window $1, as a window manager would, once it is mapped (Wine lists a window before it
# maps it, and X refuses the focus to an unmapped one).
window_takes_focus() {
  xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' && xdotool windowfocus --sync "$1" 2>/dev/null
}
wine_focus() { wait_until "$e2e_patience" window_takes_focus "$1" || fail "window $1 could not be given the keyboard"; }

# Whether no top-level window is named $1.
window_gone() { ! xwininfo -root -children 2>/dev/null | grep -qF " \"$1\": "; }

# Where the program's control.ini is when $LARKO_WINDIR is not set: %APPDATA%\Larko of the prefix's user.
appdata_larko() {
  local users=$display_prefix/drive_c/users user
  for user in "$users"/*; do
    [[ $(basename "$user") == Public ]] && continue
    echo "$user/AppData/Roaming/Larko"
    return 0
  done
  return 1
}

# Counts the pixels of screenshot $1 that are not black, in region $2 (WxH+X+Y, or the whole screen).
lit_pixels() {
  convert "$e2e_tmp/$1.png" ${2:+-crop "$2" +repage} -colorspace Gray -threshold 1% -format "%[fx:mean*w*h]" info: |
    awk '{printf "%d", $1}'
}

xvfb_start
"$here/wine_server.sh" start "$display_prefix" || fail "cannot start Wine in $display_prefix"
read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/{split($2, d, "x"); print d[1], d[2]}')

case $1 in
  module)
    dlls=$(x86_64-w64-mingw32-objdump -p "$scr" | awk '/DLL Name:/{print toupper($3)}' | sort -u | tr '\n' ' ')
    for dll in $dlls; do
      case $dll in
        KERNEL32.DLL|USER32.DLL|GDI32.DLL|MSVCRT.DLL|SHELL32.DLL|OLE32.DLL|ADVAPI32.DLL) ;;
        *) fail "larko.scr needs $dll, which Windows does not have (all: $dlls)" ;;
      esac
    done
    said=$(wine "$scr" --version 2>"$e2e_tmp/stderr" | tr -d '\r')
    [[ $said == $'larko 1.0\nSCRNSAVE:Larko 1.0' ]] || fail "--version says \"$said\""
    description=${said#*$'\n'}
    strings -el "$scr" | grep -A1 -x FileDescription | grep -qx "$description" ||
      fail "the version resource's FileDescription is not \"$description\""
    ;;
  saver)
    wine "$scr" /s 2>"$e2e_tmp/stderr" &
    pid=$!
    win=$(wine_window ScreenSaver.Larko) || fail "no saver window appeared"
    read -r x y w h < <(geometry "$win")
    [[ "$x $y $w $h" == "0 0 $screen_w $screen_h" ]] || fail "window at $x,$y size ${w}x$h, not the whole screen"
    # The target where the pointer was (Xvfb starts it in the middle), the cat on its way from the top left.
    saver_drawn() {
      mean=$(screenshot saver)
      target=$(lit_pixels saver "64x64+$(( screen_w / 2 - 32 ))+$(( screen_h / 2 - 32 ))")
      all=$(lit_pixels saver)
      (( target > 20 && all - target > 20 ))
    }
    wait_until "$e2e_patience" saver_drawn || true
    awk -v m="$mean" 'BEGIN{exit !(m < 0.05)}' || fail "the screen is not black (mean brightness $mean)"
    (( target > 20 )) || fail "no target in the middle of the screen ($target lit pixels there)"
    (( all - target > 20 )) || fail "no cat on the screen ($(( all - target )) lit pixels beside the target)"
    xdotool mousemove_relative 3 0
    exit_code_of "$pid"
    [[ $rc == 0 ]] || fail "exit code $rc after the mouse moved, 0 expected"
    ;;
  scaled)
    # A desktop at 200 % (192 dots per inch): USER's screen is half as wide and high, and every pixel of it
    # shows as 2 x 2 of the desktop's.
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1 ||
      fail "cannot set the desktop's DPI"
    # The runs after this one see 100 % again, whatever happens here.
    trap "wine reg delete 'HKCU\\Control Panel\\Desktop' /v LogPixels /f >/dev/null 2>&1; wine_stop" EXIT
    wine "$scr" /s 2>"$e2e_tmp/stderr" &
    pid=$!
    win=$(wine_window ScreenSaver.Larko) || fail "no saver window appeared"
    # The target (32 x 32) where the pointer was, 64 x 64 on the desktop.
    target_drawn() {
      screenshot scaled >/dev/null
      target=$(lit_pixels scaled "128x128+$(( screen_w / 2 - 64 ))+$(( screen_h / 2 - 64 ))")
      (( target > 80 ))
    }
    wait_until "$e2e_patience" target_drawn || fail "no doubled target in the middle of the screen ($target lit pixels there)"
    doubled=$e2e_tmp/doubled.png
    convert "$e2e_tmp/scaled.png" -sample 50% -sample 200% "$doubled"
    differing=$(compare -metric AE "$e2e_tmp/scaled.png" "$doubled" null: 2>&1) || true
    [[ $differing == 0 ]] || fail "the picture is not drawn in 2 x 2 blocks ($differing pixels differ)"
    xdotool mousemove_relative 4 0
    exit_code_of "$pid"
    [[ $rc == 0 ]] || fail "exit code $rc after the mouse moved, 0 expected"
    ;;
  settings)
    unset LARKO_WINDIR
    larko_dir=$(appdata_larko) || fail "the prefix has no user"
    rm -rf "$larko_dir"
    # Windows' own settings programs start it so; with no argument (Explorer's Configure) it is the same.
    for run in new kept; do
      if [[ $run == kept ]]; then
        printf '; mine\r\n[ScreenSaver.Larko]\r\nMiliSecond=40\r\n\r\n[Other]\r\nx=1\r\n' >"$larko_dir/control.ini"
        expected=$'; mine\r\n[ScreenSaver.Larko]\r\nMiliSecond=40\r\nDistance=9\r\nPWProtected=0\r\n\r\n[Other]\r\nx=1\r\n'
        wine "$scr" /c:0 2>"$e2e_tmp/stderr" &
      else
        expected=$'[ScreenSaver.Larko]\r\nMiliSecond=90\r\nDistance=9\r\nPWProtected=0\r\n'
        wine "$scr" 2>"$e2e_tmp/stderr" &
      fi
      pid=$!
      win=$(wine_window Setting) || fail "no \"Setting\" window appeared"
      read -r x y w h < <(geometry "$win")
      (( w < screen_w && h < screen_h )) || fail "the settings window is ${w}x$h, as large as the screen"
      dialog_drawn() {
        screenshot "settings-$run" >/dev/null
        grey=$(convert "$e2e_tmp/settings-$run.png" -crop "${w}x$h+$x+$y" +repage -fill black +opaque '#C0C0C0' \
               -fill white -opaque '#C0C0C0' -colorspace Gray -format "%[fx:mean]" info:)
        awk -v g="$grey" 'BEGIN{exit !(g > 0.5)}'
      }
      wait_until "$e2e_patience" dialog_drawn || fail "the settings window is not the grey dialog ($grey grey)"
      # Without a window manager no one hands out the keyboard: the test does what a window manager would.
      xdotool windowfocus --sync "$win"
      xdotool key Return
      exit_code_of "$pid"
      [[ $rc == 0 ]] || fail "exit code $rc after Enter, 0 expected"
      [[ -f $larko_dir/control.ini ]] || fail "no control.ini in %APPDATA%\\Larko ($larko_dir)"
      [[ $(cat "$larko_dir/control.ini"; echo .) == "$expected." ]] ||
        fail "control.ini ($run) holds $(od -c "$larko_dir/control.ini" | head -c 600)"
    done
    ;;
  password)
    # Protection on, so that "Set Password..." is enabled.
    printf '[ScreenSaver.Larko]\nPWProtected=1\n' >"$LARKO_WINDIR/control.ini"
    wine "$scr" /a 0 2>"$e2e_tmp/stderr" &
    pid=$!
    win=$(wine_window Setting) || fail "no \"Setting\" window appeared"
    wine_focus "$win"
    # From OK along the tab order (Cancel, About, Password) to "Set Password...", and pressed.
    xdotool key Tab Tab Tab Tab space
    win=$(wine_window "Change Password") || fail "no \"Change Password\" window appeared"
    wine_focus "$win"
    # First-password state: the focus is in the new-password field; the retyped password may differ in case.
    xdotool type --delay 50 'ab'
    xdotool key Tab
    xdotool type --delay 50 'AB'
    xdotool key Return
    wait_until "$e2e_patience" window_gone "Change Password" || fail "\"Change Password\" stayed open after Enter"
    win=$(wine_window Setting) || fail "the \"Setting\" window is gone"
    wine_focus "$win"
    xdotool key Escape
    exit_code_of "$pid" 10
    [[ $rc == 0 ]] || fail "exit code $rc after Esc, 0 expected"
    # "ab" scrambled as the shared form has it (the password encoding's tests work it out by hand), in the
    # file's own LF line ends.
    [[ $(cat "$LARKO_WINDIR/control.ini" 2>/dev/null) == $'[ScreenSaver.Larko]\nPWProtected=1\n[ScreenSaver]\nPassword=A*' ]] ||
      fail "control.ini holds $(od -c "$LARKO_WINDIR/control.ini" 2>&1 | head -c 400)"
    ;;
  report)
    rc=0
    wine "$scr" /p 99999999 2>"$e2e_tmp/stderr" || rc=$?
    [[ $rc == 3 ]] || fail "exit code $rc for a preview window that does not exist, 3 expected"
    said=$(tr -d '\r' <"$e2e_tmp/stderr")
    [[ $said == "larko: the preview window 99999999 does not exist" ]] || fail "standard error says \"$said\""
    : >"$e2e_tmp/stderr"
    # Started as Explorer and the control panel start it, with no standard handles (Wine gives a program
    # started from a shell handles even for a closed descriptor); start /wait ends with the program's code.
    wine start /wait /unix "$scr" /p 99999999 &
    pid=$!
    win=$(wine_window Larko) || fail "no message box \"Larko\" appeared without a standard error"
    wine_focus "$win"
    xdotool key Return
    exit_code_of "$pid" 10
    [[ $rc == 3 ]] || fail "exit code $rc after the message box, 3 expected"
    ;;
  rule)
    for args in "/p" "/c:abc" "/a:abc" "/p pane"; do
      # shellcheck disable=SC2086 # the arguments, split at the blank
      wine "$scr" $args 2>"$e2e_tmp/stderr" &
      pid=$!
      win=$(wine_window Setting) || fail "$args: no \"Setting\" window appeared"
      wine_focus "$win"
      xdotool key Escape
      exit_code_of "$pid" 10
      [[ $rc == 0 ]] || fail "$args: exit code $rc after Esc, 0 expected"
    done
    ;;
  preview|owner)
    out=$(wine "$host" "$(windows_path "$scr")" 2>"$e2e_tmp/stderr" | tr -d '\r') || { echo "$out" >&2; fail "the $1 host failed"; }
    echo "$out"
    ;;
  *)
    fail "no case $1"
    ;;
esac
