#!/usr/bin/env bash
# Tunemill batch throughput: FILES WAVE files of SECONDS seconds each
# (44.1 kHz 16-bit stereo) converted WAVE to WAVE by the headless Tunemill
# with 1, 2 and <processor count> engines at once, against one Rendermill run
# over a single source of the same total length.
#   bench/frontend_batch.sh [BUILD_DIR] [FILES] [SECONDS]
# Defaults: build/win64, 100 files, 60 s. Prints per run the wall seconds,
# the speed-up over one engine at a time and, for one engine at a time, the
# overhead per file against the single long run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build/win64}")
files=${2:-100}
length=${3:-60}
bin=$build/bin
work=$build/bench/frontend_batch
wine=/usr/lib/wine/wine64

[ -x "$(command -v sox)" ] || { echo "sox is missing (tools/deps.sh installs it)" >&2; exit 1; }
for f in Tunemill.exe Rendermill.exe decoder/WAVE.dll encoder/WAVE.dll; do
  [ -e "$bin/$f" ] || { echo "missing $bin/$f: build Tunemill, Rendermill and the WAVE plug-ins first" >&2; exit 1; }
done
display=$(cat "$build/tv-display.txt" 2>/dev/null || echo 99)
"$root/tools/wine-env.sh" "$build/wineprefix" "$display" >/dev/null
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
winpath() { printf 'Z:%s' "$(realpath -m "$1" | tr / '\\')"; }

mkdir -p "$work/in" "$work/out"
one=$work/one.wav
if [ ! -f "$one" ] || [ "$(soxi -D "$one" | cut -d. -f1)" != "$length" ]; then
  sox -n -r 44100 -c 2 -b 16 "$one" synth "$length" sine 440 sine 554 gain -6
fi
rm -f "$work/in/"*.wav
for i in $(seq -w 1 "$files"); do cp "$one" "$work/in/take $i.wav"; done
long=$work/long.wav
total=$((files * length))
if [ ! -f "$long" ] || [ "$(soxi -D "$long" | cut -d. -f1)" != "$total" ]; then
  sox -n -r 44100 -c 2 -b 16 "$long" synth "$total" sine 440 sine 554 gain -6
fi
# The WAVE encoder keeps the source's format (its stored choice 0).
$wine reg add 'HKCU\Software\Kestrune\Tonvera\Codecs\WAVE' /v SampleFormat /t REG_DWORD /d 0 /f >/dev/null 2>&1 || true

make_list() {  # the list file as the suite writes it: UTF-16LE, CR LF
  local list=$work/list.tmp
  : >"$list.txt"
  for f in "$work/in/"*.wav; do printf '%s\r\n' "$(winpath "$f")" >>"$list.txt"; done
  iconv -f UTF-8 -t UTF-16LE "$list.txt" >"$list"
  rm -f "$list.txt"
  echo "$list"
}

wall() {  # wall seconds of a command
  local start end
  start=$(date +%s.%N)
  "$@" >"$work/last.log" 2>&1 || true
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }'
}

rm -f "$work/long_out.wav"
single=$(wall $wine "$bin/Rendermill.exe" -infile="$(winpath "$long")" -outfile="$(winpath "$work/long_out.wav")" \
  -convert_to=WAVE -silent)
printf '%-34s %8.2f s\n' "one engine, one ${total} s source" "$single"

procs=$(nproc)
declare -A seen
t1=0
for n in 1 2 "$procs"; do
  [ -n "${seen[$n]:-}" ] && continue
  seen[$n]=1
  rm -f "$work/out/"*
  list=$(make_list)
  secs=$(wall $wine "$bin/Tunemill.exe" -list_to_conv="$(winpath "$list")" -silent -format=WAVE \
    -outdir="$(winpath "$work/out")" -exists=replace -engines="$n")
  summary=$(tail -1 "$work/last.log" | tr -d '\r')
  [ "$n" = 1 ] && t1=$secs
  awk -v n="$n" -v s="$secs" -v t1="$t1" -v one="$single" -v f="$files" -v sum="$summary" 'BEGIN {
    printf "Tunemill, %d engine(s) at once      %8.2f s  speed-up %.2f", n, s, t1 / s
    if (n == 1) printf "  overhead per file %.2f s", (s - one) / f
    printf "  (%s)\n", sum }'
done
rm -f "$work/in/"*.wav "$work/out/"* "$work/long_out.wav"
