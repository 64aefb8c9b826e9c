#!/usr/bin/env bash
# Makes dialing.gif, the dial window's animated icon: a handset whose sound
# waves grow frame by frame. Run by hand (ImageMagick); the result is kept in
# the tree.
set -euo pipefail
cd "$(dirname "$0")"
im=/usr/bin/convert
frames=()
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for n in 0 1 2 3; do
  draw=(-fill '#204080' -stroke '#102040' -draw 'roundrectangle 4,10 12,28 3,3' -draw 'roundrectangle 4,6 14,12 2,2'
        -draw 'roundrectangle 4,26 14,32 2,2')
  for ((w = 1; w <= n; w++)); do
    r=$((4 + 4 * w))
    draw+=(-fill none -stroke '#c02020' -strokewidth 2 -draw "arc $((14 - r)),$((19 - r)) $((14 + r)),$((19 + r)) -40,40")
  done
  "$im" -size 32x36 xc:'#c0c0c0' "${draw[@]}" -crop 32x32+0+2 +repage "$tmp/f$n.gif"
  frames+=("$tmp/f$n.gif")
done
"$im" -delay 25 -loop 0 "${frames[@]}" -transparent '#c0c0c0' dialing.gif
