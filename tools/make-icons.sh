#!/bin/sh
# Builds the program's icons in Images/ from the drawings in Images/src/.
# Each .ico holds a 16x16 and a 32x32 image, 32 bits per pixel with alpha.
# A drawing NAME-16.svg, where present, is used for the 16x16 image in place of NAME.svg.
# Needs ImageMagick's convert with its SVG coder. Run from anywhere: sh tools/make-icons.sh [FOLDER]
# (into FOLDER in place of Images/, when given).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
src="$root/Images/src"
out=${1:-$root/Images}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# ImageMagick leaves magick-* files in its temporary folder: this one goes at the end.
export TMPDIR="$tmp" MAGICK_TEMPORARY_PATH="$tmp"

for name in Zorv Point Check W95Info W95Quest; do
  big="$src/$name.svg"
  small="$src/$name-16.svg"
  [ -e "$small" ] || small="$big"
  # Render at a high density and scale down, for clean anti-aliased edges.
  convert -background none -density 768 "$big"   -resize 32x32 -strip "PNG32:$tmp/$name-32.png"
  convert -background none -density 768 "$small" -resize 16x16 -strip "PNG32:$tmp/$name-16.png"
  convert "$tmp/$name-16.png" "$tmp/$name-32.png" "ICO:$out/$name.ico"
  echo "$out/$name.ico"
done
