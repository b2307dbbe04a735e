#!/usr/bin/env bash
# Kills a saving loop with SIGKILL at random moments and checks after each kill
# that the save file loads cleanly and holds the last record saved (or the one
# being saved when the kill came).
#
#   run_save_crash_test.sh TOOL [KILLS] [MAX_DELAY_MS]
#
# TOOL is the save_crash_tool program; KILLS defaults to 200, MAX_DELAY_MS (the
# longest run before a kill) to 40.
set -euo pipefail

tool=${1:?usage: run_save_crash_test.sh TOOL [KILLS] [MAX_DELAY_MS]}
kills=${2:-200}
max_delay_ms=${3:-40}

work=$(mktemp -d "${TMPDIR:-/tmp}/vevo-save-crash-XXXXXX")
trap 'rm -rf "$work"' EXIT
data="$work/data"
mkdir -p "$data"

fail() {
    echo "save crash test FAILED at kill $1: $2" >&2
    exit 1
}

previous=none
for ((kill_number = 1; kill_number <= kills; kill_number++)); do
    "$tool" write "$data" >"$work/saved" 2>"$work/log" &
    writer=$!
    sleep "$(printf '0.%03d' $((RANDOM % (max_delay_ms + 1))))"
    kill -KILL "$writer" 2>/dev/null || true
    wait "$writer" 2>/dev/null || true

    if grep -q '^\[error\]' "$work/log"; then fail "$kill_number" "$(grep '^\[error\]' "$work/log")"; fi
    found=$("$tool" check "$data" 2>"$work/check") || fail "$kill_number" "$(cat "$work/check")"
    # The check took the folder's lock, which clears what the kill left; no
    # kill ever damages the save.
    leftover=$(find "$data" -name 'cachebash1.tmp*' | wc -l)
    [[ $leftover -eq 0 ]] || fail "$kill_number" "$leftover temporary files left behind"
    [[ ! -e "$data/cachebash1.damaged" ]] || fail "$kill_number" "the save was set aside as damaged"

    # The file holds the last record whose save returned, or the next one when
    # the kill came after its rename.
    last=$(tail -n 1 "$work/saved")
    [[ -n "$last" ]] || last=$previous
    if [[ "$last" == none ]]; then
        [[ "$found" == none || "$found" == 1 ]] || fail "$kill_number" "found $found, expected none or 1"
    elif [[ "$found" != "$last" && "$found" != "$((last + 1))" ]]; then
        fail "$kill_number" "found record $found, expected $last or $((last + 1))"
    fi
    previous=$found
done
echo "save crash test passed: $kills kills, last record $previous"
