#!/usr/bin/env bash
# Draws the board images under src/images/ with ImageMagick (Debian: imagemagick,
# fonts-dejavu-core): the square textures from seeded fractal noise, the pieces and the
# banner's pieces from the chess symbols of the DejaVu Sans font.
#   marble011.jpg, marble022.jpg  dark and light square textures, 60 x 60
#   [BW]{Pawn,Rook,Knight,Bishop,Queen,King}.gif  pieces, 60 x 60, transparent
#   kwe.gif  the main window's banner
# The output is committed; run this again only to change the pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
IM=/usr/bin/convert-im6.q16
[ -x "$IM" ] || IM=/usr/bin/convert
FONT=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
out=src/images
mkdir -p "$out"

# Marble: a seeded fractal plasma in grey, swirled into veins, mapped onto two tones.
marmol() {  # seed, dark tone, light tone, file
  "$IM" -size 60x60 -seed "$1" plasma:fractal -modulate 100,0 -blur 0x1.2 -swirl 120 \
    -auto-level +level-colors "$2","$3" -type TrueColor -strip -quality 92 "$out/$4"
}
marmol 11 "rgb(96,66,46)" "rgb(150,112,80)" marble011.jpg
marmol 22 "rgb(212,196,168)" "rgb(246,238,222)" marble022.jpg

# Pieces: the solid glyphs (U+265A..U+265F), a white piece white with a black rim, a
# black piece black with a light rim, so that both read on either texture. GIF keeps one-bit transparency only, so the
# alpha channel is cut at one half.
declare -A SOLIDO=([King]=$'\u265A' [Queen]=$'\u265B' [Rook]=$'\u265C' [Bishop]=$'\u265D' [Knight]=$'\u265E' [Pawn]=$'\u265F')
for p in Pawn Rook Knight Bishop Queen King; do
  "$IM" -size 60x60 xc:none -font "$FONT" -pointsize 52 -gravity center \
    -fill white -stroke white -strokewidth 4 -annotate +0+2 "${SOLIDO[$p]}" \
    -stroke none -fill black -annotate +0+2 "${SOLIDO[$p]}" \
    -channel A -threshold 50% +channel -strip "$out/B$p.gif"
  "$IM" -size 60x60 xc:none -font "$FONT" -pointsize 52 -gravity center \
    -fill black -stroke black -strokewidth 4 -annotate +0+2 "${SOLIDO[$p]}" \
    -stroke none -fill white -annotate +0+2 "${SOLIDO[$p]}" \
    -channel A -threshold 50% +channel -strip "$out/W$p.gif"
done

# Banner: a row of pieces over a strip of squares.
"$IM" -size 420x140 xc:"rgb(236,236,236)" \
  \( -size 420x140 pattern:checkerboard -auto-level \
     +level-colors "rgb(150,112,80)","rgb(240,230,210)" -scale 300% -crop 420x140+0+0 +repage \) -composite \
  -font "$FONT" -pointsize 96 -gravity center \
  -fill white -stroke black -strokewidth 2 -annotate -140+0 $'\u265A' -annotate +0+0 $'\u265B' \
  -stroke "rgb(240,230,210)" -strokewidth 3 -fill black -annotate +140+0 $'\u265E' \
  -colors 64 -strip "$out/kwe.gif"
