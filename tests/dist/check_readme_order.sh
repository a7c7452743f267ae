#!/usr/bin/env bash
# usage: check_readme_order.sh SOURCE_DIR WORK_DIR
# The README's commands in the README's order, on a copy of SOURCE_DIR as a fresh clone has it (its tracked
# and new files, no build tree), in WORK_DIR (emptied first): `scripts/run.sh /s` without a display (the
# headless run), `cmake --install build --prefix PREFIX`, then `(cd build && cpack -G DEB)`. Each must work
# with only what run.sh built, and what they made is checked as check_install.sh and check_package.sh check
# it; then the installation's removal takes away every file it made. Before all that, an installation from a
# build tree with nothing built must fail and install nothing.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/dist_checks.sh"
need_tools git tar identify
source_dir=$(realpath "$1")
rm -rf "$2"
mkdir -p "$2"
work=$(realpath "$2")
clone=$work/clone
prefix=$work/prefix

step() { echo "== $*"; }

step "copy of the source tree"
mkdir -p "$clone"
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard | tar --null --ignore-failed-read -T - -cf -) |
  tar -xf - -C "$clone"
[[ -x $clone/scripts/run.sh ]] || fail "the copy has no scripts/run.sh"

step "an installation from a configured tree with nothing built"
cmake -S "$clone" -B "$clone/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if cmake --install "$clone/build" --prefix "$work/unbuilt" >"$work/unbuilt.log" 2>&1; then
  fail "cmake --install of a tree with nothing built succeeded"
fi
tr -s ' \n' '  ' <"$work/unbuilt.log" | grep -q 'is not built: build the larko target first' ||
  fail "cmake --install of an unbuilt tree did not say why:"$'\n'"$(cat "$work/unbuilt.log")"
left=$(find "$work/unbuilt" ! -type d 2>/dev/null || true)
[[ -z $left ]] || fail "the failed installation left files behind:"$'\n'"$left"

step "scripts/run.sh /s, without a display"
(cd "$clone" && env -u DISPLAY -u WAYLAND_DISPLAY scripts/run.sh /s) || fail "scripts/run.sh /s failed"
read -r format width height < <(identify -format '%m %w %h\n' "$clone/build/larko-headless.png") ||
  fail "run.sh wrote no screenshot of its headless run"
[[ "$format $width $height" == "PNG 640 480" ]] || fail "the headless screenshot is a $format of ${width}x$height"

step "cmake --install build --prefix PREFIX"
(cd "$clone" && cmake --install build --prefix "$prefix") || fail "cmake --install after run.sh failed"

step "(cd build && cpack -G DEB)"
(cd "$clone/build" && cpack -G DEB) || fail "cpack -G DEB after run.sh failed"

step "what they made"
"$here/check_install.sh" "$clone/build" "$prefix"
"$here/check_package.sh" "$clone/build" "$clone/build"
"$here/check_lintian.sh" "$clone/build" "$clone/build"

# After the package, whose making rewrites build/install_manifest.txt with the package's own files.
step "the way back: cmake --install build --prefix PREFIX && xargs -d '\n' rm -f -- <build/install_manifest.txt"
(cd "$clone" && cmake --install build --prefix "$prefix" >/dev/null && xargs -d '\n' rm -f -- <build/install_manifest.txt) ||
  fail "the removal of the installation failed"
left=$(find "$prefix" ! -type d)
[[ -z $left ]] || fail "the removal left files behind:"$'\n'"$left"
echo "the README's order works: run, install, package, remove"
