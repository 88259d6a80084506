#!/usr/bin/env bash
# Draws the maker's pictures of the stand-in resource module (24-bit BMP, what LoadImage
# takes from a module) and the sample medium's animation. The results are committed; run this
# again only to change them. Needs ImageMagick and python3.
#   standins/kxres_art/draw.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
plain=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
bmp() { convert "$@" -alpha off -type TrueColor "BMP3:$out"; }
cd "$here"

# The window behind the wizard: the maker's colours, stretched to the screen (its title is a
# text object of the background window).
out=background.bmp
bmp -size 400x300 gradient:'#0b2a4a'-'#1f6f8b' \
  -fill '#ffffff22' -draw 'circle 330,250 330,120' -fill '#ffffff18' -draw 'circle 60,40 60,-60'

# Logo on the pages; magenta is its transparent colour.
out=logo.bmp
bmp -size 168x44 xc:'#ff00ff' -fill '#0b2a4a' -draw 'roundrectangle 0,4 40,40 8,8' \
  -fill white -draw 'rectangle 9,16 31,28' -fill '#1f6f8b' -draw 'rectangle 13,10 27,16' \
  -fill white -draw 'rectangle 13,28 27,34' \
  -font "$font" -pointsize 22 -fill '#0b2a4a' -annotate +48+31 'Orvane'

# Side picture of the welcome and finish pages.
out=side.bmp
bmp -size 150x360 gradient:'#1f6f8b'-'#0b2a4a' \
  -fill '#ffffff30' -draw 'roundrectangle 25,120 125,200 10,10' \
  -fill '#ffffff50' -draw 'rectangle 40,100 110,125' -fill white -draw 'rectangle 40,190 110,230' \
  -fill '#0b2a4a' -draw 'line 50,205 100,205' -draw 'line 50,215 90,215' \
  -font "$font" -pointsize 18 -fill white -annotate +22+320 'LP-2040'

# The start-up window's picture.
out=init.bmp
bmp -size 360x80 gradient:'#0b2a4a'-'#1f6f8b' \
  -font "$font" -pointsize 24 -fill white -annotate +16+36 'Orvane' \
  -font "$plain" -pointsize 11 -fill '#cfe6ef' -annotate +18+60 'Preparing the LP-2040 printer software...'

# Link pictures: off, on (pointer over it), clicked; on the pages' white.
arrow() {  # fill colour, ring colour
  bmp -size 16x16 xc:white -fill "$1" -stroke "$2" -draw 'circle 7.5,7.5 7.5,1' \
    -stroke white -strokewidth 2 -draw 'line 5,7.5 10,7.5' -draw 'line 8,5 10.5,7.5' -draw 'line 8,10 10.5,7.5'
}
out=link_off.bmp; arrow '#1f6f8b' '#0b2a4a'
out=link_on.bmp; arrow '#e0702a' '#a04010'
out=link_clicked.bmp; arrow '#0b2a4a' '#000000'

# Check images of the check-box list: four 16x16 cells (unchecked, checked, fixed grey,
# fixed), on the list's white; the radio images of the single-choice list likewise.
box() {  # frame, fill, mark colour or none
  local mark=()
  [ "$3" != none ] && mark=(-stroke "$3" -strokewidth 2 -fill none -draw 'polyline 4,8 7,11 12,4')
  convert -size 16x16 xc:white -fill "$2" -stroke "$1" -draw 'rectangle 1,1 14,14' "${mark[@]}" -alpha off "$4"
}
ring() {  # frame, fill, dot colour or none
  local dot=()
  [ "$3" != none ] && dot=(-stroke none -fill "$3" -draw 'circle 7.5,7.5 7.5,4.5')
  convert -size 16x16 xc:white -fill "$2" -stroke "$1" -draw 'circle 7.5,7.5 7.5,1.5' "${dot[@]}" -alpha off "$4"
}
tmp=$(mktemp -d)
box '#0b2a4a' white none "$tmp/c0.png"; box '#0b2a4a' white '#1f6f8b' "$tmp/c1.png"
box '#a0a0a0' '#e8e8e8' '#a0a0a0' "$tmp/c2.png"; box '#707070' '#d8d8d8' '#404040' "$tmp/c3.png"
out=check.bmp; bmp "$tmp"/c0.png "$tmp"/c1.png "$tmp"/c2.png "$tmp"/c3.png +append
out=check_r.bmp; bmp "$tmp"/c0.png "$tmp"/c1.png "$tmp"/c2.png "$tmp"/c3.png -flop +append
ring '#0b2a4a' white none "$tmp/r0.png"; ring '#0b2a4a' white '#1f6f8b' "$tmp/r1.png"
ring '#a0a0a0' '#e8e8e8' '#a0a0a0' "$tmp/r2.png"; ring '#707070' '#d8d8d8' '#404040' "$tmp/r3.png"
out=radio.bmp; bmp "$tmp"/r0.png "$tmp"/r1.png "$tmp"/r2.png "$tmp"/r3.png +append
rm -rf "$tmp"

# The animation of the copy and install pages: an uncompressed AVI (what the system's
# animation control plays without a codec).
python3 "$here/make_avi.py" "$top/sample-medium/data/printing.avi"
