#!/usr/bin/env bash
# A headless run is exactly repeatable, and a run recorded with --record plays
# back to the same log; broken input exits with status 2 and the usage.
set -euo pipefail
vevo=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

cat > "$dir/input.txt" <<'REPLAY'
# play, open the dating app in bed and swipe a card
at 6 tap PlayButton
at 13.5 tap UISmallPhone
at 15 tap UIApproveButton
at 16 key Escape
REPLAY

run() {  # run NAME REPLAY [extra flags]
    local name=$1 replay=$2
    shift 2
    "$vevo" --headless --seed 7 --data-dir "$dir/$name" --replay "$replay" --max-seconds 17 "$@" \
        2> "$dir/$name.log"
}

run first "$dir/input.txt" --record "$dir/recorded.txt"
run again "$dir/input.txt"
run replayed "$dir/recorded.txt"

grep -q "From SlidingApp to WaitingForAppSlide" "$dir/first.log" || { echo "the run did not swipe a card"; exit 1; }
diff "$dir/first.log" "$dir/again.log" || { echo "the same replay gave another log"; exit 1; }
diff "$dir/first.log" "$dir/replayed.log" || { echo "the recording played back differently"; exit 1; }

# A run by the keys alone, and one by the pad alone, recorded and played back:
# the same log line for line, and nothing in the recordings is a pointer's.
for input in keys pad; do
    "$vevo" --headless --autoplay --input "$input" --seed 7 --data-dir "$dir/by-$input" \
        --record "$dir/$input.txt" --max-seconds 40 2> "$dir/by-$input.log"
    "$vevo" --headless --seed 7 --data-dir "$dir/back-$input" --replay "$dir/$input.txt" \
        --max-seconds 40 2> "$dir/back-$input.log"
    grep -q "Starting screen: 1$" "$dir/by-$input.log" || { echo "$input: the run never left the menu"; exit 1; }
    grep -v "Autoplay: " "$dir/by-$input.log" | diff - "$dir/back-$input.log" ||
        { echo "$input: the recording played back differently"; exit 1; }
    if grep -Eq " (press|move|release|tap|drag) " "$dir/$input.txt"; then
        echo "$input: the recording holds pointer input"; exit 1
    fi
done
grep -q " paddown South$" "$dir/pad.txt" || { echo "pad: no South press was recorded"; exit 1; }
grep -q " keydown Return$" "$dir/keys.txt" || { echo "keys: no Return press was recorded"; exit 1; }

expect_usage_error() {  # expect_usage_error WHAT ARGS...
    local what=$1
    shift
    set +e
    "$vevo" "$@" > "$dir/out.txt" 2>&1
    local status=$?
    set -e
    if [ "$status" -ne 2 ] || ! grep -q "Usage: vevo" "$dir/out.txt"; then
        echo "$what: expected status 2 and the usage, got $status"
        cat "$dir/out.txt"
        exit 1
    fi
}
printf 'at 1 tap PlayButton\nat two quit\n' > "$dir/broken.txt"
expect_usage_error "broken replay" --headless --replay "$dir/broken.txt"
expect_usage_error "missing replay" --headless --replay "$dir/nowhere.txt"
expect_usage_error "wrong flag" --bogus
expect_usage_error "replay naming a folder" --headless --replay "$dir"
printf 'at 1 drag 0 0 100 100 1e7\n' > "$dir/endless_drag.txt"
expect_usage_error "impossible drag" --headless --replay "$dir/endless_drag.txt"
expect_usage_error "unwritable audio" --headless --audio-out "$dir/nowhere/out.wav" --max-seconds 1
grep -q "^vevo: cannot write the audio file" "$dir/out.txt" || { echo "no vevo: message"; exit 1; }

# A recording that cannot be written is a failure of the run.
set +e
"$vevo" --headless --data-dir "$dir/full" --record /dev/full --max-seconds 1 > "$dir/out.txt" 2>&1
status=$?
set -e
if [ "$status" -ne 1 ] || ! grep -q "^vevo: the replay file /dev/full was not fully written" "$dir/out.txt"; then
    echo "recording to a full disk: expected status 1 and the message, got $status"
    cat "$dir/out.txt"
    exit 1
fi
grep -q "line 2: expected 'at SECONDS COMMAND'" <("$vevo" --headless --replay "$dir/broken.txt" 2>&1 || true)
echo "1 passed, 0 failed"
