#!/usr/bin/env bash
# package_test.sh DEB [--install]: the Debian package holds the installed
# game's files and names its libraries. With --install (CI's throwaway
# machine: it changes the system) it is installed with apt-get, plays the whole
# story from the menu entry's command, and is removed without a trace.
set -euo pipefail
deb=$(realpath "$1")
install=${2:-}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
problem() { echo "$1"; fail=1; }

dpkg-deb --contents "$deb" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' > "$dir/contents"
id=$(dpkg-deb --contents "$deb" | grep -o 'usr/share/applications/[^ ]*\.desktop' | sed 's|.*/||; s|\.desktop$||')
[ -n "$id" ] || problem "no desktop entry in the package"
expected=(
    ./usr/bin/vevo ./usr/share/vevo/fonts/DejaVuSans.ttf ./usr/share/vevo/fonts/DejaVuSans-Bold.ttf ./usr/share/vevo/vevo.png
    ./usr/share/vevo/pictures/main_menu/logo.svg ./usr/share/vevo/audio/General/
    "./usr/share/applications/$id.desktop" "./usr/share/metainfo/$id.metainfo.xml"
    "./usr/share/icons/hicolor/scalable/apps/$id.svg"
    ./usr/share/man/man6/vevo.6 ./usr/share/doc/vevo/copyright
)
for size in 48 64 128 256 512; do expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/$id.png"); done
for file in "${expected[@]}"; do
    grep -qxF -- "$file" "$dir/contents" || problem "not in the package: $file"
done
# The longer clips are packed as Ogg Vorbis.
grep -q '^./usr/share/vevo/audio/.*\.ogg$' "$dir/contents" || problem "no packed clips in the package"

depends=$(dpkg-deb --field "$deb" Depends)
for library in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsndfile1 libssl3 libpugixml1v5; do
    [[ $depends == *"$library "* || $depends == *"$library," || $depends == *"$library" ]] ||
        problem "the package does not depend on $library: $depends"
done
[ "$(dpkg-deb --field "$deb" Section)" = games ] || problem "the package is not in the games section"
[ -n "$(dpkg-deb --field "$deb" Description)" ] || problem "the package has no description"

if [ "$install" = --install ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y "$deb" > "$dir/apt.log" 2>&1 || { tail -n 20 "$dir/apt.log"; problem "apt-get install failed"; }
    exec_line=$(sed -n 's/^Exec=//p' "/usr/share/applications/$id.desktop")
    # shellcheck disable=SC2086
    env -u VEVO_DATA_DIR PATH=/usr/bin:/bin $exec_line --headless --autoplay --seed 5 --data-dir "$dir/save" > "$dir/log" 2>&1 ||
        { tail -n 20 "$dir/log"; problem "the installed game did not play"; }
    grep -q "Autoplay: the story is over (1)" "$dir/log" || problem "the installed game did not finish the story"
    apt-get remove -y vevo > "$dir/apt.log" 2>&1 || { tail -n 20 "$dir/apt.log"; problem "apt-get remove failed"; }
    for file in "${expected[@]}"; do
        [ -e "/${file#./}" ] && problem "left behind after removal: /${file#./}"
    done
    [ -e /usr/share/vevo ] && problem "left behind after removal: /usr/share/vevo"
fi

[ $fail -eq 0 ] || exit 1
echo "1 passed, 0 failed"
