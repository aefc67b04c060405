#!/usr/bin/env bash
# Renders every sprite and sound of the game from the sources in art/.
# Sprites: the Python generators write SVG files into art/svg/, rsvg-convert turns each into a PNG
# at the size it is drawn and pngquant packs it; the large painted pictures (the three full-screen
# backgrounds, the card faces, the end pictures) are then written as lossy WebP at quality 85,
# the UI pieces on grained paper at quality 90, every other one as lossless WebP, under the same
# .png address (SDL_image tells the format by the file's first bytes).
# Sounds: sox synthesises them (Ogg Vorbis under their .wav and .mp3 addresses). The results are
# committed, so a player's build needs none of these tools.
#   art/build.sh            everything
#   art/build.sh sprites    only the sprites
#   art/build.sh audio      only the sounds
#   art/build.sh webp       only the WebP step, over the sprites already rendered
#   art/build.sh contact    the contact sheet art/contact.png of every sprite (also made by "all")
set -euo pipefail
ART="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ROOT="$(dirname "$ART")"
SPRITES="$ROOT/Assets/HotUpDate/Sprites"
AUDIO="$ROOT/Assets/HotUpDate/Audio"
what="${1:-all}"

need() {
    command -v "$1" >/dev/null 2>&1 && return 0
    echo "build.sh: '$1' is missing; install Debian's $2 (apt-get install -y $2)" >&2
    exit 1
}

# Lossy WebP for the pictures where it counts: smooth painted areas a full screen or a card in
# size, where quality 85 shows no difference at the sizes drawn and takes three quarters off;
# and the UI pieces on grained paper (title, book rows and cells, picture frame), whose grain a
# palette or lossless coder stores pixel by pixel: at quality 90 (their ink lines and seals kept
# sharp) they lose two thirds and look the same at the size drawn.
# Flat icons and frames stay exact (lossless below).
WEBP_LARGE="MainBackground Background LoadBackground CardFace CardBack win lose"
WEBP_PAPER="Title Ach_BookItem_F Ach_BookItem_T CardPictureFrame People_BookItem_Unlocked Ending_BookItem_Unlocked PeopleAndEnding"
webp_lossy() { # quality names...
    local quality="$1"; shift
    for name in "$@"; do
        png="$SPRITES/$name.png"
        [ -f "$png" ] || continue
        # Already WebP (RIFF....WEBP): nothing to do; else encode the pngquant output once.
        [ "$(head -c 4 "$png")" = "RIFF" ] && continue
        cwebp -quiet -q "$quality" -m 6 -sharp_yuv -alpha_q 100 -metadata none "$png" -o "$png.webp"
        mv "$png.webp" "$png"
    done
}
webp_large() {
    webp_lossy 85 $WEBP_LARGE
    webp_lossy 90 $WEBP_PAPER
}

# Every other picture (flat icons, frames, portraits, event and ending pictures) stays palette
# exact but is stored as lossless WebP when that is smaller (a sixth off on these): the decoded
# pixels are the pngquant output's, byte for byte (-exact keeps the colour under clear pixels).
webp_lossless() {
    find "$SPRITES" -name '*.png' -print0 | while IFS= read -r -d '' png; do
        [ "$(head -c 4 "$png")" = "RIFF" ] && continue
        cwebp -quiet -lossless -z 9 -exact -metadata none "$png" -o "$png.webp"
        if [ "$(stat -c %s "$png.webp")" -lt "$(stat -c %s "$png")" ]; then mv "$png.webp" "$png"; else rm -f "$png.webp"; fi
    done
}

sprites() {
    need python3 python3
    need rsvg-convert librsvg2-bin
    need pngquant pngquant
    need cwebp webp
    fc-list : family | grep "Noto Serif CJK SC" >/dev/null || {
        echo "build.sh: font 'Noto Serif CJK SC' is missing; install fonts-noto-cjk" >&2; exit 1; }
    rm -rf "$ART/svg"
    python3 "$ART/gen_ui.py"
    python3 "$ART/gen_content.py" "$ROOT/Assets/HotUpDate/Tables/SpriteList.txt"
    mkdir -p "$SPRITES"
    # render in parallel; each SVG carries its own pixel size
    (cd "$ART/svg/Sprites" && find . -name '*.svg' -print0) |
        SVGDIR="$ART/svg/Sprites" OUTDIR="$SPRITES" xargs -0 -P "$(nproc)" -n 1 sh -c '
            rel="${1#./}"; png="$OUTDIR/${rel%.svg}.png"
            mkdir -p "$(dirname "$png")"
            rsvg-convert -o "$png.raw" "$SVGDIR/$rel" || { echo "render failed: $rel" >&2; exit 255; }
            # (the render is kept as .raw: pngquant writes its result through OUTPUT.tmp)
            # palette PNG with alpha: a quarter of the size, no visible loss on these flat pictures
            pngquant --quality 75-98 --speed 1 --strip --force --output "$png" "$png.raw" || cp "$png.raw" "$png"
            # The content pictures (flat colour, drawn on the card): a coarser palette (quality
            # 60-85, still 43 dB or more from the render) is kept where its lossless WebP, the
            # form they ship in, is the smaller: a sixth off the content, nothing seen at card size.
            case "$rel" in Portrait/*|Event/*|Ending/*|Buff/*)
                if pngquant --quality 60-85 --speed 1 --strip --force --output "$png.q.png" "$png.raw"; then
                    cwebp -quiet -lossless -z 9 -exact -metadata none "$png" -o "$png.a.webp"
                    cwebp -quiet -lossless -z 9 -exact -metadata none "$png.q.png" -o "$png.b.webp"
                    [ "$(stat -c %s "$png.b.webp")" -lt "$(stat -c %s "$png.a.webp")" ] && mv "$png.q.png" "$png"
                fi
                rm -f "$png.q.png" "$png.a.webp" "$png.b.webp" ;;
            esac
            rm -f "$png.raw"' sh
    webp_large
    webp_lossless
    # content pictures whose line left the sprite list go away with it
    for dir in Portrait Event Ending Buff; do
        [ -d "$SPRITES/$dir" ] || continue
        find "$SPRITES/$dir" -name '*.png' -print0 | while IFS= read -r -d '' png; do
            rel="${png#"$SPRITES"/}"
            [ -f "$ART/svg/Sprites/${rel%.png}.svg" ] || { echo "removing stale $rel"; rm -f "$png"; }
        done
    done
    echo "sprites: $(cd "$ART/svg/Sprites" && find . -name '*.svg' | wc -l) rendered into $SPRITES"
}

audio() {
    need sox sox
    need python3 python3
    mkdir -p "$AUDIO"
    python3 "$ART/gen_audio.py" "$AUDIO"
}

contact() {
    CELL=150 COLS=12 python3 "$ART/contact.py" "$ART/contact.png"
    echo "contact sheet: $ART/contact.png"
}

case "$what" in
    all) sprites; audio; contact ;;
    sprites) sprites ;;
    audio) audio ;;
    webp) need cwebp webp; webp_large; webp_lossless ;;
    contact) contact ;;
    *) echo "usage: art/build.sh [all|sprites|audio|webp|contact]" >&2; exit 2 ;;
esac
