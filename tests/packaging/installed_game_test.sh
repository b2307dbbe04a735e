#!/usr/bin/env bash
# installed_game_test.sh BUILD_DIR SOURCE_DIR: installs the game into a
# temporary DESTDIR, moves the installed tree to another folder, hides the
# source tree's and the build's data from it, and plays the whole story there.
# The installed desktop entry and metadata must validate, and every file a
# desktop expects must be in its place.
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
problem() { echo "$1"; fail=1; }

DESTDIR="$dir/stage" cmake --install "$build" --prefix /usr > "$dir/install.log" 2>&1 || {
    cat "$dir/install.log"; echo "cmake --install failed"; exit 1; }
mkdir -p "$dir/elsewhere"
mv "$dir/stage/usr" "$dir/elsewhere/prefix"
root=$dir/elsewhere/prefix
id=$(sed -n 's/^VEVO_APP_ID:STRING=//p' "$build/CMakeCache.txt")

# The files of an installed game.
expected=(
    bin/vevo
    share/vevo/audio/General share/vevo/pictures/main_menu/logo.svg
    share/vevo/fonts/DejaVuSans.ttf share/vevo/fonts/DejaVuSans-Bold.ttf share/vevo/vevo.png
    "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
    "share/icons/hicolor/scalable/apps/$id.svg"
    share/man/man6/vevo.6 share/doc/vevo/copyright
)
for size in 48 64 128 256 512; do expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png"); done
for file in "${expected[@]}"; do
    [ -e "$root/$file" ] || problem "not installed: $file"
done
for size in 48 64 128 256 512; do
    file "$root/share/icons/hicolor/${size}x${size}/apps/$id.png" | grep -q "PNG image data, $size x $size" ||
        problem "the ${size}px icon is not a ${size}x${size} PNG"
done
find "$root" -type l | grep -q . && problem "the installed tree holds links: $(find "$root" -type l | head -3)"
# The clips the build made are all there, and none of the source tree's recipes.
[ "$(find "$root/share/vevo/audio" -type f | wc -l)" -eq "$(find -L "$build/assets/audio" -type f | wc -l)" ] ||
    problem "the installed clips are not the build's"
find "$root/share/vevo" -name '*.sfx' -o -name 'README*' | grep -q . && problem "source files were installed"

desktop-file-validate "$root/share/applications/$id.desktop" || problem "desktop-file-validate failed"
appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" > "$dir/appstream.log" 2>&1 || {
    cat "$dir/appstream.log"; problem "appstreamcli validate failed"; }

# The manual page is the usage text: every option of --help is in it.
for option in $("$root/bin/vevo" --help | grep -o '^  --[a-z-]*'); do
    grep -q -- "${option//-/\\\\-}" "$root/share/man/man6/vevo.6" || problem "the manual page lacks $option"
done

# No data path of the build machine is compiled in (a debug build's own
# source file names may be).
for path in "$source/assets" "$build/assets" "$build/share"; do
    grep -qF "$path" "$root/bin/vevo" && problem "the executable names $path"
done

# The whole story, from the moved tree, with the source's and the build's data
# out of sight (an empty folder mounted over each, in a mount namespace).
play=(env -u VEVO_DATA_DIR "$root/bin/vevo" --headless --autoplay --seed 3 --data-dir "$dir/save")
hide="mount -t tmpfs none '$source/assets' && mount -t tmpfs none '$build/assets' && mount -t tmpfs none '$build/share' && exec \"\$@\""
if unshare --mount --map-root-user true 2> /dev/null; then
    unshare --mount --map-root-user sh -c "$hide" sh "${play[@]}" > "$dir/log" 2>&1 || {
        tail -n 30 "$dir/log"; problem "the moved game did not play through"; }
else
    echo "note: no mount namespace here; the source's data stays in sight"
    "${play[@]}" > "$dir/log" 2>&1 || { tail -n 30 "$dir/log"; problem "the moved game did not play through"; }
fi
grep -q "Autoplay: the story is over (1)" "$dir/log" || problem "the story did not come back to the menu"
grep -n "Audio clip folder not found\|^\[error\]" "$dir/log" && problem "the moved game lacked its data"

# Without its data the game says where it looked, and stops.
mv "$root/share/vevo" "$dir/away"
status=0
env -u VEVO_DATA_DIR "$root/bin/vevo" --headless --data-dir "$dir/save" > "$dir/missing.log" 2>&1 || status=$?
[ $status -eq 1 ] || problem "without its data the game exited with $status, not 1"
grep -qF "looked in $root/share/vevo" "$dir/missing.log" || {
    cat "$dir/missing.log"; problem "the missing data's message does not name where it looked"; }
[ "$(wc -l < "$dir/missing.log")" -eq 1 ] || problem "the missing data took more than one line"

[ $fail -eq 0 ] || exit 1
echo "1 passed, 0 failed"
