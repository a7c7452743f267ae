#!/bin/bash
# The system calls a tick, as measure.sh --syscalls reads them from summaries that strace -c wrote: one where
# no call failed (the total line has no errors column) and one where some did.
# Usage: syscall_summary_test.sh SCRIPT DATA-DIR
set -u
script=$1 data=$2
status=0
while IFS='|' read -r summary expected; do
  got=$(awk -v secs=10 -v delay=90 -f "$script" "$data/$summary" | tail -n 1)
  if [[ $got != "$expected" ]]; then
    echo "$summary: \"$got\", expected \"$expected\"" >&2
    status=1
  fi
done <<'CASES'
strace_summary_no_errors.txt|4 system calls in 10 s, 111 ticks: 0.0 a tick
strace_summary_with_errors.txt|53 system calls in 10 s, 111 ticks: 0.5 a tick
CASES
exit "$status"
