#!/usr/bin/env bash
# With no pictures and no sounds beside it, the game still plays the whole
# story: the loaders warn about what is missing and the game goes on.
set -euo pipefail
vevo=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/bin" "$dir/share/vevo/audio" "$dir/share/vevo/pictures"
cp "$vevo" "$dir/bin/vevo"
"$dir/bin/vevo" --headless --autoplay --seed 4 --data-dir "$dir/data" > "$dir/log" 2>&1 || {
    tail -n 30 "$dir/log"; echo "vevo --autoplay failed without its content"; exit 1; }
fail=0
grep -q "Autoplay: the story is over (1)" "$dir/log" || { echo "the story did not finish"; fail=1; }
grep -q "Audio clip folder not found" "$dir/log" || { echo "no warning about the missing sounds"; fail=1; }
if grep -n "^\[error\]" "$dir/log"; then echo "error lines were written"; fail=1; fi
[ $fail -eq 0 ] || { tail -n 30 "$dir/log"; exit 1; }
echo "1 passed, 0 failed"
