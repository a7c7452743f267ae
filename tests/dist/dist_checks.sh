# Sourced by the install and package checks: a temporary directory removed on exit, failure reports, the
# check that the tools a check needs are installed, the list of files an installation holds, and the package.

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

# package BUILD_DIR [PACKAGE_DIR]: sets deb to the Debian package of the build, made by cpack into the
# temporary directory, or the one already in PACKAGE_DIR; and version to the version it must have.
package() {
  local build=$1 packages=${2:-}
  if [[ -z $packages ]]; then
    packages=$dist_tmp
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "$packages" >"$dist_tmp/cpack.log" 2>&1 ||
      { cat "$dist_tmp/cpack.log" >&2; fail "cpack -G DEB failed"; }
  fi
  version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
  [[ -n $version ]] || fail "CPackConfig.cmake names no version"
  deb=$packages/larko_${version}_$(dpkg --print-architecture).deb
  [[ -f $deb ]] || fail "no $(basename "$deb"); cpack wrote: $(cd "$packages" && ls -- *.deb 2>/dev/null)"
}
