#!/usr/bin/env bash
# usage: check_lintian.sh BUILD_DIR [PACKAGE_DIR]
# Runs lintian, Debian's package checker, on the package (made by cpack into a temporary directory, or the
# one in PACKAGE_DIR), its informational tags included, so that the hardening of the program (fortified
# functions, bind now, PIE, read-only relocations) and its stripping are checked too. Fails on any tag but
# the allowed ones below, each of which has its reason.
set -euo pipefail
build=$1
source "$(dirname "$0")/dist_checks.sh"
need_tools cpack dpkg lintian

package "$build" "${2:-}"

# "<severity>: larko: <tag> <context>" lines. The allowed ones:
#   no-copyright-file: the project has no licence text to install yet.
#   spelling-error-in-binary, typo-in-manual-page: "milisecond" and "MiliSecond" are the settings dialog's
#   own label ("Delay (in milisecond):") and the key of control.ini that the other savers share, spelt so.
#   embedded-library zlib: linked in, so that a running saver maps one library fewer; it only compresses
#   the program's own screenshots (--screenshot), and inflates nothing it reads.
allowed='^(E: larko: no-copyright-file|E: larko: embedded-library zlib \[usr/bin/larko\]|I: larko: spelling-error-in-binary milisecond millisecond \[usr/bin/larko\]|I: larko: typo-in-manual-page MiliSecond Millisecond \[usr/share/man/man6/larko\.6\.gz:[0-9]+\])$'
# The tags are judged here, so lintian fails only when it could not check the package.
report=$(lintian --display-info --tag-display-limit 0 --fail-on none "$deb" 2>&1) ||
  fail "lintian could not check the package:"$'\n'"$report"
tags=$(grep -E '^[EWIPX]: ' <<<"$report" || true)
unexpected=$(grep -vE "$allowed" <<<"$tags" || true)
[[ -z $unexpected ]] || fail "lintian reports:"$'\n'"$unexpected"
echo "lintian: $(basename "$deb") has no tag but the allowed ones:"$'\n'"$tags"
