# Sourced by the install and package checks: a temporary directory removed on exit, failure reports, the
# check that the tools a check needs are installed, and the list of files an installation holds.

dist_tmp=$(mktemp -d)
trap 'rm -rf "$dist_tmp"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh --test installs it)"
  done
}

# The files (and the link) of an installation, relative to its prefix, one a line, sorted.
expected_files() {
  LC_ALL=C sort "$(dirname "${BASH_SOURCE[0]}")/installed_files.txt"
}
