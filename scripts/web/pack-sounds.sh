#!/usr/bin/env bash
# pack-sounds.sh FROM TO: the clip folders for the page, every clip longer than
# a short effect in Ogg Vorbis (about a tenth of the size), the rest as made.
# The loader finds a clip by its name whatever the extension. Every folder is kept, empty ones
# too, and the same clips pack to the same bytes (the encoder's random stream serial replaced).
set -euo pipefail
from=$1
to=$2
smallest=32768 # bytes: below this a WAV clip costs less than its decoding (ahead, in slices)
stamp=$to.stamp
here=$(cd "$(dirname "$0")" && pwd)
# Packed again when a clip or this recipe changed.
if [ -f "$stamp" ] && [ -z "$(find "$from" "$0" "$here/ogg-serial.py" -newer "$stamp" -print -quit)" ]; then
  exit 0
fi
rm -rf "$to"
mkdir -p "$to"
(cd "$from" && find . -mindepth 1 -type d) | while read -r folder; do mkdir -p "$to/$folder"; done
(cd "$from" && find . -type f -name '*.wav' -o -type f -name '*.ogg' -o -type f -name '*.flac') |
  while read -r clip; do
    mkdir -p "$to/$(dirname "$clip")"
    if [[ $clip == *.wav ]] && [ "$(stat -c %s "$from/$clip")" -ge $smallest ]; then
      sndfile-convert -vorbis "$from/$clip" "$to/${clip%.wav}.ogg" >/dev/null
      python3 "$here/ogg-serial.py" "$to/${clip%.wav}.ogg"
    else
      cp "$from/$clip" "$to/$clip"
    fi
  done
touch "$stamp"
