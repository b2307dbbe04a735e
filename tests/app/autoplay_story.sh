#!/usr/bin/env bash
# The whole story, played by the autoplayer headless: menu, every screen's
# finish, the credits and back to the menu, with no error line on the way.
# Flags after the program go to it (--input keys: the keys alone).
set -euo pipefail
vevo=$1
shift
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$vevo" --headless --autoplay --seed 7 --data-dir "$dir/data" "$@" > "$dir/log" 2>&1 || {
    tail -n 40 "$dir/log"; echo "vevo --autoplay failed"; exit 1; }
fail=0
for screen in $(seq 0 13); do
    grep -q "^\[info\] Starting screen: $screen\$" "$dir/log" || { echo "screen $screen never started"; fail=1; }
done
for screen in $(seq 0 12); do
    grep -q "Screen changed from: $screen to: $((screen + 1))\$" "$dir/log" || { echo "screen $screen did not lead on"; fail=1; }
done
grep -q "Screen changed from: 13 to: 0\$" "$dir/log" || { echo "the park did not lead back to the menu"; fail=1; }
scenes=$(grep -o "Loading new scene: [A-Za-z0-9]*" "$dir/log" | tr '\n' ' ')
[ "$scenes" = "Loading new scene: Chapter1 Loading new scene: Chapter2 Loading new scene: Main " ] || {
    echo "scenes loaded: $scenes"; fail=1; }
grep -q "Autoplay: the story is over (1)" "$dir/log" || { echo "the story did not come back to the menu"; fail=1; }
if grep -n "^\[error\]" "$dir/log"; then echo "error lines were written"; fail=1; fi
[ $fail -eq 0 ] || { tail -n 40 "$dir/log"; exit 1; }
echo "1 passed, 0 failed"
