#!/bin/sh
# make-seeds.sh <make-scene program>
# Writes the seed corpus of the scene reader's fuzz target: the scenes of the descriptions
# here in each block format, and damaged copies of them (cut short, counts too large).
set -e
tool=$1
here=$(cd "$(dirname "$0")" && pwd)
out=$here/../corpus
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
cp "$here"/*.png "$work"
for format in png jpeg jpeg.zlib; do
  for scene in small grid; do
    { echo "FORMAT = '$format'"; cat "$here/$scene.lua"; } > "$work/$scene.lua"
    "$tool" "$work/$scene.lua" "$out/good-$scene-$format.wp"
  done
done
# Cut inside the header, the static section and the animations (small png scene: the static
# section ends at 96, the animation records follow).
good=$out/good-small-png.wp
for length in 0 9 30 60 100 120 150; do
  head -c $length "$good" > "$out/bad-small-cut-at-$length"
done
# A 32-bit number set to 0xFFFFFFFF: static columns (14), animation count (22), the first
# animation's frame count (100) and its first group's block count (105).
for at in 14 22 100 105; do
  cp "$good" "$out/bad-small-ffffffff-at-$at"
  printf '\377\377\377\377' | dd of="$out/bad-small-ffffffff-at-$at" bs=1 seek=$at conv=notrunc 2>/dev/null
done
