#!/usr/bin/env bash
# usage: check_install.sh BUILD_DIR [PREFIX]
# Installs the built tree into a temporary prefix (or takes the installation already made into PREFIX, by the
# README's own command) and checks what a desktop gets: exactly the expected files, the saver-directory link
# to the program, the program stripped, the menu and saver entries and XScreenSaver's description as their
# validators take them, a manual page that renders without a warning and describes every option of --help,
# and the icons at 32, 64 and 128 pixels, each an exact whole-pixel enlargement of the first.
set -euo pipefail
build=$1
source "$(dirname "$0")/dist_checks.sh"
need_tools desktop-file-validate xmllint man identify convert compare readelf

if [[ -n ${2:-} ]]; then
  prefix=$2
else
  prefix=$dist_tmp/prefix
  cmake --install "$build" --prefix "$prefix" >"$dist_tmp/install.log" || { cat "$dist_tmp/install.log" >&2; fail "cmake --install failed"; }
fi

installed=$(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort)
[[ $installed == "$(expected_files)" ]] ||
  fail "installed files differ from the list (< expected, > installed):"$'\n'"$(diff <(expected_files) <(echo "$installed"))"

# The link: relative, and reaching the installed program.
link=$prefix/libexec/xscreensaver/larko
[[ -L $link ]] || fail "libexec/xscreensaver/larko is not a symbolic link"
[[ $(readlink "$link") != /* ]] || fail "libexec/xscreensaver/larko points to an absolute path: $(readlink "$link")"
[[ $(readlink -f "$link") == "$(readlink -f "$prefix/bin/larko")" ]] || fail "libexec/xscreensaver/larko does not reach bin/larko"
version_text=$("$link" --version) || fail "the program does not run through the link"

# The program, stripped: no debugging sections, no symbol table (what remains is what the loader needs).
sections=$(readelf -S -W "$prefix/bin/larko" | { grep -oE '\.(debug_[a-z_]+|symtab|comment)\b' || true; } | sort -u | tr '\n' ' ')
[[ -z $sections ]] || fail "bin/larko is installed unstripped: it has $sections"
# --version: the program's name and version first, as a user and a packager look for them, then the module's
# description, of the same version.
version=${version_text%%$'\n'*}
version=${version#larko }
[[ $version_text == "larko $version"$'\n'"SCRNSAVE:Larko $version" && $version =~ ^[0-9][0-9.]*$ ]] ||
  fail "--version through the link printed \"$version_text\""

# Menu entry and saver entry: accepted by the validator (hints allowed), with the commands a desktop runs.
check_desktop_file() {
  local file=$prefix/share/applications/$1 key
  shift
  local report
  report=$(desktop-file-validate "$file" 2>&1) || fail "desktop-file-validate rejects $file:"$'\n'"$report"
  ! grep -Eq ': (error|warning):' <<<"$report" || fail "desktop-file-validate on $file:"$'\n'"$report"
  for key in "$@"; do
    grep -qxF "$key" "$file" || fail "$file has no line \"$key\""
  done
}
check_desktop_file larko.desktop "Name=Larko Screen Saver Settings" "Exec=larko" "Icon=larko" "Type=Application"
check_desktop_file screensavers/larko.desktop "Exec=larko --root" "Categories=Screensaver;" "Type=Application"

# XScreenSaver's description: well-formed, naming this program, its display mode and the settings' place.
xml=$prefix/share/xscreensaver/config/larko.xml
xmllint --noout "$xml" 2>"$dist_tmp/xmllint" || fail "xmllint rejects larko.xml: $(cat "$dist_tmp/xmllint")"
xpath() { xmllint --xpath "$1" "$xml"; }
[[ $(xpath 'string(/screensaver/@name)') == larko ]] || fail "larko.xml: the screensaver is not named larko"
[[ $(xpath 'string(/screensaver/@_label)') == Larko ]] || fail "larko.xml: the label is not Larko"
[[ $(xpath 'string(/screensaver/command/@arg)') == --root ]] || fail "larko.xml: the command's argument is not --root"
xpath 'string(/screensaver/_description)' | tr -s ' \n' '  ' | grep -qF '"Larko Screen Saver Settings"' ||
  fail "larko.xml: the description does not name the menu entry"

# The manual page: no warning from the formatter, every section, every option of --help, the program's version
# (the project's, so that the program's own version is checked against it).
page=$prefix/share/man/man6/larko.6.gz
warnings=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "$page" 2>&1 >"$dist_tmp/page.txt") || fail "man cannot render the page"
[[ -z $warnings ]] || fail "man --warnings on the page:"$'\n'"$warnings"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES ENVIRONMENT "EXIT STATUS" EXAMPLES SECURITY; do
  grep -qx "$section" "$dist_tmp/page.txt" || fail "the manual page has no $section section"
done
for option in $("$prefix/bin/larko" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u) --root -root --window-id -window-id; do
  grep -qE -- "(^|[^a-z-])$option([^a-z-]|$)" "$dist_tmp/page.txt" || fail "the manual page does not describe $option"
done
grep -qE "^Larko $version +" "$dist_tmp/page.txt" || fail "the manual page's footer does not say Larko $version"

# The icons: square PNGs with transparency; 64 and 128 are the 32 enlarged by whole pixels, exactly.
icon() { echo "$prefix/share/icons/hicolor/$1x$1/apps/larko.png"; }
for size in 32 64 128; do
  read -r format w h alpha < <(identify -format '%m %w %h %A\n' "$(icon "$size")")
  [[ "$format $w $h" == "PNG $size $size" ]] || fail "the ${size}px icon is a $format of ${w}x$h"
  [[ $alpha =~ ^(True|Blend)$ ]] || fail "the ${size}px icon has no transparency"
done
corner=$(convert "$(icon 32)" -format '%[fx:p{0,0}.a]' info:)
[[ $corner == 0 ]] || fail "the icon's top left corner is not transparent (alpha $corner)"
for size in 64 128; do
  convert "$(icon 32)" -sample "${size}x$size" "$dist_tmp/enlarged-$size.png"
  diff_pixels=$(compare -metric AE "$dist_tmp/enlarged-$size.png" "$(icon "$size")" null: 2>&1) || true
  [[ $diff_pixels == 0 ]] || fail "the ${size}px icon is not the 32px one enlarged by whole pixels ($diff_pixels pixels differ)"
done
echo "installed and checked: $(echo "$installed" | wc -l) files"
