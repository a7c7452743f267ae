# The time of the first drawing request (PolyFillRectangle or PutImage) that a program wrote to its X
# connection, from `strace -ttt -f -e trace=execve,write,writev,sendmsg -e write=FD` output, in milliseconds
# after its execve. Requests are walked by their length fields; the first write on a connection is the
# connection set-up, which is no request.
function flush_call(   i, n, op, len) {
  if (!in_call) return
  in_call = 0
  if (!setup_done) { setup_done = 1; nbytes = 0; return }
  # Requests may be split across writes: the walk goes on where the last one ended.
  for (i = 0; i < nbytes; i++) pending[npending++] = bytes[i]
  nbytes = 0
  while (npending - at >= 4) {
    op = pending[at]
    len = (pending[at + 2] + 256 * pending[at + 3]) * 4
    if (len == 0) {  # BIG-REQUESTS: the length follows
      if (npending - at < 8) break
      len = (pending[at + 4] + 256 * pending[at + 5] + 65536 * pending[at + 6] + 16777216 * pending[at + 7]) * 4
    }
    if (op == 70 || op == 72) { found = call_time; exit }
    at += len
  }
}
BEGIN { setup_done = 0; npending = 0; at = 0; hexdigits = "0123456789abcdef" }
/ execve\(/ && !exec_time { exec_time = $2 }
/ (write|writev|sendmsg)\(/ { flush_call(); if (exec_time) { in_call = 1; call_time = $2 }; next }
/^ \| [0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]  / {
  if (!in_call) next
  for (i = 3; i <= 18 && i <= NF; i++) {
    if ($i !~ /^[0-9a-f][0-9a-f]$/) break
    bytes[nbytes++] = (index(hexdigits, substr($i, 1, 1)) - 1) * 16 + index(hexdigits, substr($i, 2, 1)) - 1
  }
  next
}
/^ \* / { next }
{ flush_call() }
END {
  if (!found) flush_call()
  if (found && exec_time) printf "%.1f\n", (found - exec_time) * 1000
}
