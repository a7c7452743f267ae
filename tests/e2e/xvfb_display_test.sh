#!/usr/bin/env bash
# The virtual displays that the end-to-end runs start (xvfb_display.sh), as the test command's
# LARKO_E2E_DISPLAY sets them: the first run takes that number, a second display of the same run and a run
# beside it the next free ones, a number someone else holds is passed by; and a server that cannot start is
# reported with its own words, not as a taken number.
set -euo pipefail
here=$(dirname "$0")
case_name=xvfb-display
source "$here/xvfb_display.sh"

# A first number with the next few free, away from the numbers the runs take by default (100..899).
free_run() {
  local i
  for i in 0 1 2 3; do ! display_taken $(($1 + i)) || return 1; done
}
for n in $(shuf -i 900-5000 -n 50); do free_run "$n" && break; done
free_run "$n" || fail "no four free display numbers in a row"
export LARKO_E2E_DISPLAY=$n

# Two displays of one run, as run_e2e.sh's "displays" keeps the first while it starts the second.
xvfb_start || fail "the first display did not start"
[[ $DISPLAY == ":$n" ]] || fail "the first display is $DISPLAY, :$n expected"
first_server=$xvfb_pid
xvfb_start || fail "a second display beside :$n did not start"
[[ $DISPLAY == ":$((n + 1))" ]] || fail "the second display is $DISPLAY, :$((n + 1)) expected"
xdpyinfo -display ":$n" >/dev/null 2>&1 || fail "the first display stopped answering"
second_server=$xvfb_pid

# Another run beside it, while both are held: the next free number.
other=$(LARKO_E2E_DISPLAY=$n bash -c "source '$here/xvfb_display.sh'; xvfb_start && echo \$DISPLAY") ||
  fail "a run beside two displays from :$n could not start one"
[[ $other == ":$((n + 2))" ]] || fail "the run beside them took $other, :$((n + 2)) expected"
kill "$first_server" "$second_server"
wait "$first_server" "$second_server" 2>/dev/null || true
xvfb_pid=

# A server that cannot start at all: said with its own words, and not taken for a number in use.
said=$(XVFB_SCREEN=bogus bash -c "source '$here/xvfb_display.sh'; xvfb_start" 2>&1) &&
  fail "Xvfb with a bogus screen started"
grep -qF "e2e: could not start Xvfb: Xvfb on :$n ended, saying:" <<<"$said" ||
  fail "a failed start says: $said"
grep -qF "Xvfb: Invalid screen configuration bogus" <<<"$said" || fail "Xvfb's own words are not shown: $said"
! grep -q "taken" <<<"$said" || fail "a server that failed is said to be taken: $said"

# A number that is not one.
said=$(LARKO_E2E_DISPLAY=x1 bash -c "source '$here/xvfb_display.sh'; xvfb_start" 2>&1) && fail "LARKO_E2E_DISPLAY=x1 was taken"
[[ $said == "e2e: LARKO_E2E_DISPLAY must be a display number" ]] || fail "LARKO_E2E_DISPLAY=x1 says: $said"
echo "e2e $case_name: passed"
