#!/usr/bin/env bash
# The page's clip folders: two packings of the same clips give the same bytes (the encoder
# picks a random stream serial), the long clip becomes Ogg Vorbis and still decodes, and a
# folder without clips is kept. Skipped (77) without the converter of the browser build.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
pack=$here/../../scripts/web/pack-sounds.sh
if ! command -v sndfile-convert >/dev/null || ! command -v sndfile-info >/dev/null; then
  echo "skipped: no sndfile-convert (bash scripts/web/deps.sh installs it)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/from/Screen1" "$work/from/Screen2"
# A second of a falling tone: long enough to be packed as Ogg Vorbis.
python3 - "$work/from/Screen1/tone.wav" <<'PY'
import math, struct, sys, wave
with wave.open(sys.argv[1], 'wb') as out:
    out.setnchannels(1); out.setsampwidth(2); out.setframerate(48000)
    out.writeframes(b''.join(struct.pack('<h', int(12000 * math.sin(i * (0.06 - i * 1e-7))))
                             for i in range(48000)))
PY
cp "$work/from/Screen1/tone.wav" "$work/from/Screen1/short.wav"
truncate -s 2000 "$work/from/Screen1/short.wav"

bash "$pack" "$work/from" "$work/first"
sleep 1 # another second: a serial drawn from the clock would differ
bash "$pack" "$work/from" "$work/second"

fail() { echo "FAIL: $*"; exit 1; }
[ -f "$work/first/Screen1/tone.ogg" ] || fail "the long clip was not packed as Ogg"
[ -f "$work/first/Screen1/short.wav" ] || fail "the short clip was not kept as it is"
[ -d "$work/first/Screen2" ] || fail "the folder without clips was dropped"
diff -r "$work/first" "$work/second" >/dev/null || fail "two packings of the same clips differ"
sndfile-info "$work/first/Screen1/tone.ogg" | grep -q "Frames *: 48000\|PCM end *: 48000" ||
  fail "the Ogg clip does not decode to its second: $(sndfile-info "$work/first/Screen1/tone.ogg")"
echo "packed sounds: same bytes twice, Ogg decodes, empty folder kept"
