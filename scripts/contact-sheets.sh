#!/usr/bin/env bash
# Contact sheets of every screen at several window shapes: one offscreen run of
# the game per screen and shape, with screenshots at three moments, then one
# sheet per shape (ImageMagick's montage) and the plain-band share of each shot.
#
#   bash scripts/contact-sheets.sh [OUT_DIR]     (default: build/contact-sheets)
#
# SCREENS="3 7" and SHAPES="800x800" narrow it down; JOBS (default 3) runs that
# many games at once; VEVO is the game to run (default build/app/vevo).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build/contact-sheets}"
vevo="${VEVO:-$root/build/app/vevo}"
jobs="${JOBS:-3}"
screens="${SCREENS:-0 1 2 3 4 5 6 7 8 9 10 11 12 13}"
shapes="${SHAPES:-1920x1080 1280x590 1600x600 800x800 720x1280}"

if ! command -v montage >/dev/null; then
    if [ "$(id -u)" = 0 ]; then
        apt-get install -y imagemagick
    else
        echo "montage is missing: sudo apt-get install imagemagick" >&2
        exit 1
    fi
fi
[ -x "$vevo" ] || { echo "no game at $vevo: build it first (bash scripts/build.sh)" >&2; exit 1; }

# Seconds since the game's start of each screen's start, middle and late
# moments (the screen opens about a second in). Screens that wait for the
# player stay at their first state; the sheets show their layout.
moments() {
    case "$1" in
        0) echo "1.5 4 6" ;;
        2) echo "2 8 16" ;;
        4 | 6) echo "1.5 4 7" ;;
        5) echo "2 5 9" ;;
        7) echo "2 6 12" ;;
        8) echo "2 8 16" ;;
        13) echo "2 10 20" ;;
        *) echo "2 5 9" ;;
    esac
}

shoot() {  # screen shape
    local screen="$1" shape="$2" dir="$out/$2" replay t last i=0
    mkdir -p "$dir"
    replay="$(mktemp)"
    for t in $(moments "$screen"); do
        i=$((i + 1))
        echo "at $t screenshot $dir/screen$(printf %02d "$screen")_$i.png" >>"$replay"
        last="$t"
    done
    echo "at $(echo "$last + 0.3" | bc) quit" >>"$replay"
    local data
    data="$(mktemp -d)"
    SDL_VIDEODRIVER=offscreen "$vevo" --data-dir "$data" --seed 1 --window "$shape" \
        --screen "$screen" --replay "$replay" >/dev/null 2>&1 ||
        echo "screen $screen at $shape: the game exited with an error" >&2
    rm -rf "$replay" "$data"
}
export -f shoot moments
export out vevo

for shape in $shapes; do
    for screen in $screens; do echo "$screen $shape"; done
done | xargs -P "$jobs" -n 2 bash -c 'shoot "$0" "$1"'

for shape in $shapes; do
    montage "$out/$shape"/screen*_*.png -tile 3x -geometry 480x480+6+6 -background '#4A3152' \
        "$out/sheet_$shape.png"
    python3 "$root/scripts/plain-bands.py" "$out/$shape"/screen*_*.png >"$out/bands_$shape.txt"
done
echo "sheets and band shares in $out"
