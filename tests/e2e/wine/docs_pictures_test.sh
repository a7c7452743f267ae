#!/usr/bin/env bash
# The README's pictures as the Windows build draws them, under Wine, compared pixel by pixel with docs/, which
# the Linux build draws (and its docs_pictures_match keeps so): the two builds must show the same pixels.
# usage: docs_pictures_test.sh WINE_RUN PREFIX LARKO_DOCS_PICTURES DOCS_DIR DRAW_DIR
set -euo pipefail
wine_run=$1 prefix=$2 drawer=$3 docs=$4 drawn=$5
rm -rf "$drawn"
mkdir -p "$drawn"
# A scene that cannot be drawn fails the run, naming its pictures.
"$wine_run" "$prefix" "$drawer" draw "$drawn" || exit 1
faults=0
drawn_count=0
for picture in "$drawn"/*.png; do
  [[ -f $picture ]] || continue
  name=$(basename "$picture")
  drawn_count=$((drawn_count + 1))
  if [[ ! -f $docs/$name ]]; then
    echo "$name: drawn, but docs/ has no such picture" >&2
    faults=$((faults + 1))
    continue
  fi
  # The count of differing pixels (ImageMagick prints it on stderr; different sizes are an error).
  differing=$(compare -metric AE "$docs/$name" "$picture" null: 2>&1) || true
  if [[ $differing != 0 ]]; then
    echo "docs/$name: the Windows build draws it otherwise ($differing differing pixels)" >&2
    faults=$((faults + 1))
  fi
done
((drawn_count > 0)) || { echo "the Windows build drew no picture" >&2; exit 1; }
((faults == 0)) || exit 1
echo "$drawn_count pictures, the same pixels in both builds"
