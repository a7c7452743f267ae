# Reads the summary that `strace -c` writes and prints the calls made (the table's rows), then the count of
# calls per tick, for a run of `secs` seconds at a tick every `delay` ms (-v secs=S -v delay=MS). The total
# line has an errors column only when some call failed: the count of calls is its fourth field either way.
/^-+/ { n++; next }
n == 1 && NF >= 5 { print }
n == 2 && $NF == "total" {
  ticks = secs * 1000 / delay
  printf "%d system calls in %d s, %d ticks: %.1f a tick\n", $4, secs, ticks, $4 / ticks
}
