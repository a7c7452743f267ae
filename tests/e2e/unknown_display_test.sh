#!/bin/bash
# The built program, started on a display that does not exist, says which one and ends with the platform's
# "no display" exit code. Usage: unknown_display_test.sh PROGRAM
set -u
program=$1
# A display number that nothing serves; far above the numbers the X server runs of the tests take.
for n in $(shuf -i 6000-6999 -n 50); do
  [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] || break
done
err=$(mktemp)
trap 'rm -f "$err"' EXIT
rc=0
# No session bus, as a saver daemon starts it.
env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR DISPLAY=":$n" DBUS_SESSION_BUS_ADDRESS=disabled: LARKO_WINDIR=/nonexistent \
  "$program" /s 2>"$err" || rc=$?
expected="larko: cannot open the display :$n (--headless runs without one)"
if [[ $rc != 3 ]] || ! grep -qxF "$expected" "$err"; then
  echo "exit code $rc (expected 3); stderr:" >&2
  sed 's/^/  /' "$err" >&2
  echo "expected the line: $expected" >&2
  exit 1
fi
