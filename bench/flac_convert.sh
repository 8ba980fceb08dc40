#!/usr/bin/env bash
# Times FLAC encoding (level 5) and decoding by the native flac tool and by
# Rendermill with the FLAC plug-ins, on the same files in the same run: the
# source WAVE is encoded by both, and the plug-in's FLAC file is decoded by
# both. Both sides use the same libFLAC version, so the ratio is the cost of
# Wine, the engine and the plug-in around the library.
#   bench/flac_convert.sh [BUILD_DIR] [SECONDS]
# BUILD_DIR defaults to build/win64, SECONDS (length of the generated
# 44.1 kHz 16-bit stereo source) to 3600. Prints, per job: seconds (the
# better of two runs), realtime factor, ratio to the native tool's time for
# the same job, CPU time (user + system, the better of two) and its ratio,
# peak memory.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build/win64}")
length=${2:-3600}
bin=$build/bin
work=$build/bench/flac_convert
wine=/usr/lib/wine/wine64
mkdir -p "$work"

for tool in sox flac; do
  [ -x "$(command -v $tool)" ] || { echo "$tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
for f in Rendermill.exe decoder/FLAC.dll encoder/FLAC.dll decoder/WAVE.dll encoder/WAVE.dll; do
  [ -e "$bin/$f" ] || { echo "missing $bin/$f: build the suite first" >&2; exit 1; }
done
display=$(cat "$build/tv-display.txt" 2>/dev/null || echo 99)
"$root/tools/wine-env.sh" "$build/wineprefix" "$display" >/dev/null
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# Music-like material: noise on one channel, a tone on the other (pure tones would compress to
# almost nothing and time only the frame loop).
src=$work/source.wav
if [ ! -f "$src" ] || [ "$(soxi -D "$src" | cut -d. -f1)" != "$length" ]; then
  echo "Generating a ${length} s 44.1 kHz 16-bit stereo source..."
  sox -n -r 44100 -c 2 -b 16 "$src" synth "$length" pinknoise sine 554 gain -6
fi
winpath() { printf 'Z:%s' "$(realpath -m "$1" | tr / '\\')"; }

measure() {  # command...; sets secs, cpu (user + system) and peak_kb
  local log=$work/time.log user sys
  /usr/bin/time -f '%e %M %U %S' -o "$log" "$@" >/dev/null 2>"$work/stderr.log" || {
    echo "failed: $*" >&2
    cat "$work/stderr.log" >&2
    return 1
  }
  read -r secs peak_kb user sys <"$log"
  cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')
}

report() {  # name seconds native_seconds peak_kb cpu native_cpu
  awk -v n="$1" -v s="$2" -v x="$3" -v m="$4" -v c="$5" -v xc="$6" -v len="$length" 'BEGIN {
    if (s <= 0) s = 0.01
    printf "%-24s %7.2f s %7.1fx realtime %5.2f x native | CPU %7.2f s %5.2f x native | %6.1f MB peak\n",
      n, s, len / s, (x > 0 ? s / x : 0), c, (xc > 0 ? c / xc : 0), m / 1024 }'
}

# Each job runs twice, the two programs taking turns, and the faster run
# counts: the machine is shared, and a burst of other work should not decide
# the ratio.
best() {  # variable name, seconds
  local current=${!1:-}
  if [ -z "$current" ] || awk -v a="$2" -v b="$current" 'BEGIN { exit !(a < b) }'; then printf -v "$1" '%s' "$2"; fi
}
native_encode= native_encode_kb= ours_encode= ours_encode_kb= native_decode= native_decode_kb= ours_decode= ours_decode_kb=
native_encode_cpu= ours_encode_cpu= native_decode_cpu= ours_decode_cpu=
for round in 1 2; do
  rm -f "$work/native.flac" "$work/ours.flac" "$work/native.wav" "$work/ours.wav"
  measure flac -s -5 -o "$work/native.flac" "$src"
  best native_encode "$secs"; best native_encode_cpu "$cpu"; native_encode_kb=$peak_kb
  measure "$wine" "$bin/Rendermill.exe" -silent -infile="$(winpath "$src")" -outfile="$(winpath "$work/ours.flac")" \
    -convert_to="FLAC" -level=5
  [ -s "$work/ours.flac" ] || { echo "Rendermill wrote no FLAC file" >&2; cat "$work/stderr.log" >&2; exit 1; }
  best ours_encode "$secs"; best ours_encode_cpu "$cpu"; ours_encode_kb=$peak_kb
  measure flac -s -d -o "$work/native.wav" "$work/ours.flac"
  best native_decode "$secs"; best native_decode_cpu "$cpu"; native_decode_kb=$peak_kb
  measure "$wine" "$bin/Rendermill.exe" -silent -infile="$(winpath "$work/ours.flac")" \
    -outfile="$(winpath "$work/ours.wav")" -convert_to="WAVE"
  [ -s "$work/ours.wav" ] || { echo "Rendermill wrote no WAVE file" >&2; cat "$work/stderr.log" >&2; exit 1; }
  best ours_decode "$secs"; best ours_decode_cpu "$cpu"; ours_decode_kb=$peak_kb
done
report "flac -5 encode" "$native_encode" "$native_encode" "$native_encode_kb" "$native_encode_cpu" "$native_encode_cpu"
report "Rendermill FLAC encode" "$ours_encode" "$native_encode" "$ours_encode_kb" "$ours_encode_cpu" "$native_encode_cpu"
report "flac -d decode" "$native_decode" "$native_decode" "$native_decode_kb" "$native_decode_cpu" "$native_decode_cpu"
report "Rendermill FLAC decode" "$ours_decode" "$native_decode" "$ours_decode_kb" "$ours_decode_cpu" "$native_decode_cpu"

printf 'sizes: native %s bytes, ours %s bytes; ' "$(stat -c %s "$work/native.flac")" "$(stat -c %s "$work/ours.flac")"
cmp -s <(sox "$work/native.wav" -t raw -) <(sox "$work/ours.wav" -t raw -) && echo "decoded audio identical" ||
  { echo "decoded audio DIFFERS" >&2; exit 1; }
