#!/usr/bin/env bash
# The post office and the therapist played from replays with fixed seeds,
# headless: each screen reaches its finish (and, started with --screen, goes
# back to the menu) with every press landing and no error or warning line.
set -euo pipefail
vevo=$1
replays=$(dirname "$0")/replays
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
play() {  # screen replay finish-line
    local log="$dir/$1.log"
    "$vevo" --headless --seed 5 --data-dir "$dir/data$1" --screen "$1" --replay "$replays/$2" \
        > "$log" 2>&1 || { echo "screen $1: vevo failed"; tail -n 20 "$log"; fail=1; return; }
    grep -q "^\[info\] Starting screen: $1\$" "$log" || { echo "screen $1 never started"; fail=1; }
    grep -q "^\[info\] $3" "$log" || { echo "screen $1 did not finish"; fail=1; }
    grep -q "^\[info\] Screen changed from: $1 to: 0\$" "$log" || { echo "screen $1: no way back"; fail=1; }
    if grep -n "^\[error\]\|^\[warning\]" "$log"; then echo "screen $1 wrote errors or warnings"; fail=1; fi
}
play 9 post_office.replay "Screen 10 finished"
play 10 therapist.replay "Screen 11 finished"
grep -c "From PutPaper to TakePaper" "$dir/9.log" | grep -qx 3 || { echo "not three letters stamped"; fail=1; }
[ "$(grep -c "From Choosing to Talking" "$dir/10.log")" -ge 6 ] || { echo "fewer than six talks"; fail=1; }
[ $fail -eq 0 ] || exit 1
echo "2 passed, 0 failed"
