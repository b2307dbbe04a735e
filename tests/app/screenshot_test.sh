#!/usr/bin/env bash
# Offscreen, the game draws as on a screen: screenshots of the first launch
# and of a returning player's menu are written and show a picture.
set -euo pipefail
vevo=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# The rasterised pictures the game keeps between runs stay in the test folder.
export XDG_CACHE_HOME="$dir/cache"

shot() {  # shot NAME SECONDS: a screenshot of the menu at that time
    "$vevo" --data-dir "$dir/data" --window 960x540 --screenshot "$dir/$1.png" --at "$2" \
        --max-seconds "$(awk "BEGIN { print $2 + 0.2 }")" 2> "$dir/$1.log"
    grep -q "Screenshot written to $dir/$1.png" "$dir/$1.log" || { cat "$dir/$1.log"; exit 1; }
    # A plain or empty frame compresses to almost nothing; a drawn menu does not.
    local size
    size=$(stat -c %s "$dir/$1.png")
    [ "$size" -gt 30000 ] || { echo "$1.png is only $size bytes"; exit 1; }
}

shot first_launch 3      # the earphone message over the menu
# Press play headless, so that the save holds progress: new game and continue.
printf 'at 6 tap PlayButton\n' > "$dir/play.txt"
"$vevo" --headless --data-dir "$dir/data" --replay "$dir/play.txt" --max-seconds 9 2> /dev/null
shot returning 1.5
if grep -q "not found (no .svg\|cannot be read" "$dir/first_launch.log" "$dir/returning.log"; then
    echo "a picture was missing"
    exit 1
fi
echo "1 passed, 0 failed"
