# Sourced by the display scripts of compositors that refuse to run as root (sway, KWin, cage): run as root,
# their session runs as an ordinary user of the tests' own, larko-e2e (made once for every run on the
# machine); run by an ordinary user, the session is that user's. Every process of a session carries the mark
# LARKO_E2E_RUN=$e2e_tmp in its environment, by which session_end finds what the run left.
#   session_user_ready          makes the user when run as root
#   session_command_for ENV...  sets session_command: a command prefix that runs a command with exactly ENV
#                               (and the mark), as the session's user
#   session_program PROGRAM DIR PROGRAM's path when the session's user can run it there, or else a copy in DIR
#   session_marked / session_end  the pids of the run's marked processes, one a line / ends them all
session_user=larko-e2e

session_user_ready() {
  [[ $(id -u) == 0 ]] || return 0
  command -v setpriv >/dev/null || { echo "e2e: setpriv is missing (util-linux)" >&2; return 1; }
  (
    flock 9
    id -u "$session_user" >/dev/null 2>&1 ||
      useradd --system --user-group --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin \
        "$session_user"
  ) 9>/run/lock/larko-e2e-user.lock || { echo "e2e: could not make the test user $session_user" >&2; return 1; }
}

session_command=()
session_command_for() {
  session_command=(env -i "$@" LARKO_E2E_RUN="$e2e_tmp")
  if [[ $(id -u) == 0 ]]; then
    session_command=(setpriv --reuid="$session_user" --regid="$session_user" --init-groups -- "${session_command[@]}")
  fi
}

# Gives the session's user what lies under $1 (when run as root).
session_owns() { [[ $(id -u) != 0 ]] || chown -R "$session_user:" "$@"; }

# session_program PROGRAM DIR: PROGRAM's path when the session's user can run it there; otherwise (a directory
# on the way closed to other users, as a clone in /root is) a copy of it in DIR, said on stderr.
session_program() {
  local program dir part parts
  program=$(realpath "$1")
  if "${session_command[@]}" test -x "$program"; then echo "$program"; return 0; fi
  # The first directory on the way down that is closed to it.
  IFS=/ read -ra parts <<<"$(dirname "$program")"
  dir=
  for part in "${parts[@]}"; do
    [[ -n $part ]] || continue
    dir=$dir/$part
    "${session_command[@]}" test -x "$dir" || break
  done
  echo "e2e: $session_user cannot reach $program ($dir is closed to it: chmod o+x $dir); running a copy" >&2
  mkdir -p "$2"
  cp "$program" "$2/"
  session_owns "$2"
  echo "$2/$(basename "$program")"
}

# The pids of what the session's user runs with this run's mark (the compositor, what it started, what the
# tests started), one a line; not zombies, whose environment is gone.
session_marked() {
  local p
  for p in /proc/[0-9]*; do
    [[ ${p#/proc/} == "$$" ]] && continue
    grep -qzxF "LARKO_E2E_RUN=$e2e_tmp" "$p/environ" 2>/dev/null && echo "${p#/proc/}"
  done
  return 0
}

session_end() {
  local signal pids i
  for signal in TERM KILL; do
    pids=$(session_marked)
    [[ -n $pids ]] || break
    kill "-$signal" $pids 2>/dev/null || true
    for i in $(seq 40); do
      [[ -z $(session_marked) ]] && break
      sleep 0.05
    done
  done
}
