#!/usr/bin/env bash
# pack-sounds.sh FROM TO: the clip folders for the page, every clip longer than
# a short effect in Ogg Vorbis (about a tenth of the size), the rest as made.
# The loader finds a clip by its name whatever the extension.
set -euo pipefail
from=$1
to=$2
smallest=65536 # bytes: below this a WAV clip costs less than its decoding
stamp=$to.stamp
if [ -f "$stamp" ] && [ -z "$(find "$from" -newer "$stamp" -print -quit)" ]; then
  exit 0
fi
rm -rf "$to"
mkdir -p "$to"
(cd "$from" && find . -type f -name '*.wav' -o -type f -name '*.ogg' -o -type f -name '*.flac') |
  while read -r clip; do
    mkdir -p "$to/$(dirname "$clip")"
    if [[ $clip == *.wav ]] && [ "$(stat -c %s "$from/$clip")" -ge $smallest ]; then
      sndfile-convert -vorbis "$from/$clip" "$to/${clip%.wav}.ogg" >/dev/null
    else
      cp "$from/$clip" "$to/$clip"
    fi
  done
touch "$stamp"
