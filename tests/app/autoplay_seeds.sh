#!/usr/bin/env bash
# Many whole stories played by the autoplayer headless, each from its own
# seed: every one must come back to the menu with no error line. Seeds that
# once stuck on Nubo are among them. SEEDS=N plays seeds 1..N besides those.
set -euo pipefail
vevo=$1
count=${SEEDS:-100}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
story() {  # seed [extra flags]
    local seed=$1 log="$dir/$1$2.log"
    shift
    if ! "$vevo" --headless --autoplay --seed "$seed" --data-dir "$dir/data$seed$*" "$@" \
        > "$log" 2>&1; then
        echo "seed $seed $*: vevo failed"; tail -n 5 "$log"; return 1
    fi
    if grep -q "^\[error\]" "$log"; then echo "seed $seed $*: error lines"; return 1; fi
    rm -rf "$dir/data$seed$*"
}
export -f story
export vevo dir
fail=0
{ printf '%s\n' 89 239 299 1120; seq 1 "$count"; } |
    xargs -P 3 -I{} bash -c 'story {}' || fail=1
story 74 --screen 12 || fail=1
[ $fail -eq 0 ] || exit 1
echo "$((count + 5)) stories passed"
