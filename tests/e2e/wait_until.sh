# Sourced by the Wayland end-to-end scripts. wait_until SECONDS COMMAND... runs COMMAND every 50 ms until it
# succeeds (0), answers 2 (it gives up: 1) or SECONDS have passed (1): the event a step needs, with a generous
# bound, rather than a fixed time.
wait_until() {
  local deadline=$((SECONDS + $1)) rc
  while :; do
    rc=0
    "${@:2}" || rc=$?
    ((rc == 0)) && return 0
    ((rc == 2 || SECONDS > deadline)) && return 1
    sleep 0.05
  done
}
