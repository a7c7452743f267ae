#!/usr/bin/env bash
# usage: check_package.sh BUILD_DIR [PACKAGE_DIR]
# Builds the Debian package with cpack into a temporary directory (or takes the one that the README's own
# command made in PACKAGE_DIR) and checks it: named
# larko_<version>_<arch>.deb, every file under /usr and exactly the files of an installation, the relative
# saver-directory link, and a control record with the maintainer, a description, computed dependencies and the
# size of what it installs.
set -euo pipefail
build=$1
source "$(dirname "$0")/dist_checks.sh"
need_tools cpack dpkg-deb dpkg-shlibdeps dpkg

package "$build" "${2:-}"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == larko ]] || fail "the package is called \"$(field Package)\""
[[ $(field Version) == "$version" ]] || fail "the package's version is \"$(field Version)\", not $version"
[[ $(field Maintainer) == "Larko developers <"*">" ]] || fail "the maintainer is \"$(field Maintainer)\""
[[ $(field Description | wc -l) -ge 3 ]] || fail "the package has no long description"
[[ $(field Depends) == *libxcb1* && $(field Depends) == *libc6* ]] ||
  fail "the dependencies were not computed from the program's libraries: \"$(field Depends)\""

listing=$(dpkg-deb -c "$deb")
# Installed-Size: what the package installs, in KiB as Debian's tools count it (each file's size rounded up,
# each directory and link 1), not the program counted again through its link.
installed_kib=$(awk '$6 != "./" { if ($1 ~ /^-/) kib += int(($3 + 1023) / 1024); else kib += 1 } END { print kib }' <<<"$listing")
[[ $(field Installed-Size) == "$installed_kib" ]] ||
  fail "the package's Installed-Size is $(field Installed-Size) KiB, its files come to $installed_kib KiB"
paths=$(awk '{print $6}' <<<"$listing")
outside=$(grep -v -e '^\./usr/' -e '^\./$' <<<"$paths" || true)
[[ -z $outside ]] || fail "the package holds files outside /usr:"$'\n'"$outside"
files=$(awk '$1 !~ /^d/ {print $6}' <<<"$listing" | sed 's|^\./usr/||' | LC_ALL=C sort)
[[ $files == "$(expected_files)" ]] ||
  fail "packaged files differ from the list (< expected, > packaged):"$'\n'"$(diff <(expected_files) <(echo "$files"))"
grep -qE ' \./usr/libexec/xscreensaver/larko -> \.\./\.\./bin/larko$' <<<"$listing" ||
  fail "the package's libexec/xscreensaver/larko is not a relative link to bin/larko"
echo "packaged and checked: $(basename "$deb"), $(echo "$files" | wc -l) files"
