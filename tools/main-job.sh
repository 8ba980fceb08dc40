#!/usr/bin/env bash
# The suite's main job, shown to a new user: a real conversion.
#  1. builds the engine, the information helper and the reference plug-ins
#     (64-bit, run under Wine);
#  2. makes a 10-second stereo sample with sox and gives it ID tags (the
#     engine's own tag options, in a first quiet conversion);
#  3. converts it WAVE to WAVE through a DSP chain (live Gain, then the
#     non-live Normalize), with the engine's console progress and completion
#     line;
#  4. shows the destination's tags and properties as the shell's info tip
#     reads them (TipfetchInfo);
#  5. gives the tagged sample a cover picture (TipfetchInfo's tag writing,
#     as the tag editor does), converts it to FLAC and back to WAVE, and
#     shows the FLAC file's and the WAVE file's tags and properties;
#  6. takes the user's path from the shell: "Convert To" on three selected
#     files (TvxShell.dll registered with regsvr32) starts Tunemill, whose
#     window converts them to FLAC with Rendermill; its rows and summary
#     are printed and the results tested with flac -t.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/deps.sh"
cd "$root"
cmake --preset win64 >/dev/null
cmake --build --preset win64 --target Rendermill TipfetchInfo tvw_wave_decoder tvw_wave_encoder \
  tvw_dsp_Gain tvw_dsp_Normalize tvf_flac_decoder tvf_flac_encoder Tunemill TvxShell ConvertToDemo >/dev/null
build=$root/build/win64
bin=$build/bin
"$root/tools/wine-env.sh" "$build/wineprefix" "$(cat "$build/tv-display.txt")" >/dev/null
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64

work=$build/mainjob
rm -rf "$work" && mkdir -p "$work"
winpath() { echo "Z:${1//\//\\}"; }
sox -q -n -r 44100 -c 2 -b 16 "$work/tone.wav" synth 10 sine 440 sine 660 gain -12
# The engine's options keep their quoted values only when they reach it
# unchanged, so each run is a line of a batch file, as a user would type it.
cat > "$work/job.bat" <<BAT
@echo off
"$(winpath "$bin/Rendermill.exe")" -silent -infile="$(winpath "$work/tone.wav")" -outfile="$(winpath "$work/sample.wav")" -convert_to="WAVE" -tag="ARTIST=Tonvera Demo Band" -tag="TITLE=Two Tones" -tag="ALBUM=Main Job" -tag="YEAR=2026" -tag="GENRE=Electronic" -tag="replaygain_track_gain=-3.20 dB"
echo == Converting sample.wav to converted.wav: live Gain -3 dB, then Normalize to -1 dBFS
"$(winpath "$bin/Rendermill.exe")" -infile="$(winpath "$work/sample.wav")" -outfile="$(winpath "$work/converted.wav")" -convert_to="WAVE" -dspeffect1="Gain=db=-3" -dspeffect2="Normalize=peak=-1" -tag="COMMENT=Converted by Rendermill"
BAT
"$wine" cmd /c "$(winpath "$work/job.bat")"
[ -s "$work/converted.wav" ] || { echo "The conversion wrote no file." >&2; exit 1; }

# The info tip of one file, as TipfetchInfo answers the shell.
tip() {
  printf '%s\r\n' "$(winpath "$1")" | iconv -f utf-8 -t utf-16le > "$work/request.tmp"
  "$wine" "$bin/TipfetchInfo.exe" --Tipfetch="$(winpath "$work/request.tmp")"
  iconv -f utf-16le -t utf-8 "$work/request.tmp" | tr '\r\t' '\n ' | sed 's/  */ /g'
  echo
}

echo
echo "== The destination as the info tip shows it (TipfetchInfo)"
tip "$work/converted.wav"
echo
echo "== sox reads the destination too"
soxi "$work/converted.wav" | sed -n '/Channels/,/Encoding/p'

echo
echo
echo "== Giving sample.wav a cover picture (TipfetchInfo SetTags, as the tag editor writes tags)"
convert -size 120x120 gradient:navy-gold "$work/cover.png"
/usr/bin/python3 - "$(winpath "$work/sample.wav")" "$work/cover.png" "$work/settags.tmp" <<'PY'
import struct, sys
def text(s): return s.encode('utf-16-le') + b'\0\0'
def element(name, value, data=b''):
    body = text(name) + text(value) + data
    return struct.pack('<I', 4 + len(body)) + body
block = struct.pack('<i', 1) + element('_albumart_1_Front Album Cover', '', open(sys.argv[2], 'rb').read())
path = (sys.argv[1] + '\r\n').encode('utf-16-le')
open(sys.argv[3], 'wb').write(struct.pack('<I', len(block)) + block + struct.pack('<I', 0x12945633) + path)
PY
"$wine" "$bin/TipfetchInfo.exe" --SetTags="$(winpath "$work/settags.tmp")"

cat > "$work/flac.bat" <<BAT
@echo off
echo == Converting sample.wav to sample.flac (level 8, verified)
"$(winpath "$bin/Rendermill.exe")" -infile="$(winpath "$work/sample.wav")" -outfile="$(winpath "$work/sample.flac")" -convert_to="FLAC" -level=8 -verify
echo == Converting sample.flac back to roundtrip.wav
"$(winpath "$bin/Rendermill.exe")" -infile="$(winpath "$work/sample.flac")" -outfile="$(winpath "$work/roundtrip.wav")" -convert_to="WAVE"
BAT
"$wine" cmd /c "$(winpath "$work/flac.bat")"
[ -s "$work/roundtrip.wav" ] || { echo "The FLAC round trip wrote no file." >&2; exit 1; }

echo
echo "== sample.flac as the info tip shows it"
tip "$work/sample.flac"
echo
if command -v metaflac >/dev/null; then
  echo "== metaflac reads sample.flac's tags and picture"
  metaflac --export-tags-to=- "$work/sample.flac"
  metaflac --list --block-type=PICTURE "$work/sample.flac" | grep -E "type: [0-9]+ \(|MIME|width|height"
  echo
fi
echo "== roundtrip.wav as the info tip shows it"
tip "$work/roundtrip.wav"
echo
if cmp -s <(sox "$work/sample.wav" -t raw -) <(sox "$work/roundtrip.wav" -t raw -); then
  echo "roundtrip.wav holds exactly the samples of sample.wav."
else
  echo "roundtrip.wav differs from sample.wav!" >&2
  exit 1
fi

echo
echo
echo "== Convert To from the shell: three selected files, TvxShell's menu command, Tunemill's window"
export DISPLAY=:$(cat "$build/tv-display.txt")
mkdir -p "$work/selection" "$work/shell-out"
takes=()
for n in 1 2 3; do
  sox -q -n -r 44100 -c 2 -b 16 "$work/selection/take $n.wav" synth $((n + 1)) sine $((220 * n)) gain -12
  takes+=("$(winpath "$work/selection/take $n.wav")")
done
"$wine" "$build/tests/ConvertToDemo.exe" "$(winpath "$bin/TvxShell.dll")" FLAC "$(winpath "$work/shell-out")" \
  "${takes[@]}" | tr -d '\r'
for n in 1 2 3; do
  flac -t -s "$work/shell-out/take $n.flac" || { echo "take $n.flac fails flac -t" >&2; exit 1; }
  echo "take $n.flac: flac -t passes, $(metaflac --show-total-samples "$work/shell-out/take $n.flac") samples"
done
