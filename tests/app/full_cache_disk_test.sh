#!/usr/bin/env bash
# A cache folder on a full file system: the game turns the graphics driver's
# shader cache off with one warning, and draws and quits as usual. Each run has
# a tiny tmpfs of its own in a private mount namespace, so nothing on the
# machine fills up; that needs root, and the test is skipped without it.
set -euo pipefail
vevo=$1
if [ "$(id -u)" != 0 ]; then
    echo "skipped: mounting a tmpfs in a private mount namespace needs root"
    exit 77
fi
if ! unshare -m true 2> /dev/null; then
    echo "skipped: this machine allows no private mount namespace (unshare -m)"
    exit 77
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
unset MESA_SHADER_CACHE_DISABLE MESA_GLSL_CACHE_DISABLE MESA_SHADER_CACHE_DIR MESA_GLSL_CACHE_DIR
failed=0

# run NAME SIZE FILL_KB: the menu drawn with XDG_CACHE_HOME on a tmpfs of SIZE
# of which FILL_KB are taken (a fill larger than the disk fills it whole).
run() {
    local name=$1 size=$2 fill=$3 cache="$dir/$1-cache"
    mkdir -p "$cache"
    set +e
    unshare -m bash -c '
        mount -t tmpfs -o size="$1" tmpfs "$2" || exit 90
        dd if=/dev/zero of="$2/fill" bs=1k count="$3" 2> /dev/null
        XDG_CACHE_HOME="$2" timeout 120 "$4" --data-dir "$5/data" --window 640x360 \
            --screenshot "$5/$6.png" --at 1.5 --max-seconds 2.5
    ' run "$size" "$cache" "$fill" "$vevo" "$dir" "$name" 2> "$dir/$name.log"
    status=$?
    set -e
    if [ "$status" = 90 ]; then
        echo "skipped: tmpfs cannot be mounted here"
        exit 77
    fi
    if [ "$status" != 0 ]; then
        echo "FAIL $name: exit status $status"
        tail -5 "$dir/$name.log"
        failed=1
    fi
    if ! grep -q "Screenshot written to $dir/$name.png" "$dir/$name.log"; then
        echo "FAIL $name: no screenshot"
        failed=1
    fi
}

warned() { grep -c "the graphics driver's shader cache is turned off" "$dir/$1.log" || true; }

run full 256k 100000           # not a byte left
run nearly_full 4m 3500        # about half a megabyte left
run roomy 64m 0                # the driver keeps its cache
for name in full nearly_full; do
    if [ "$(warned $name)" != 1 ]; then
        echo "FAIL $name: expected one warning about the shader cache"
        failed=1
    fi
done
if [ "$(warned roomy)" != 0 ]; then
    echo "FAIL roomy: the shader cache was turned off with room to spare"
    failed=1
fi
[ "$failed" = 0 ] && echo "3 passed, 0 failed"
exit "$failed"
