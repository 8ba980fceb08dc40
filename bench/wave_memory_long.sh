#!/usr/bin/env bash
# Rendermill's peak memory for one minute and for many hours of audio, plain
# and through the live Gain effect, into a WAVE file. The source is raw
# 44.1 kHz 16-bit stereo PCM on Rendermill's standard input (see below), so no
# source of several gigabytes is stored; the WAVE output is written to disk
# and deleted after each run.
#   bench/wave_memory_long.sh [BUILD_DIR] [HOURS]
# HOURS defaults to 10 (6.35 GB of output at a time).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build/win64}")
hours=${2:-10}
bin=$build/bin
work=$build/bench/wave_memory_long
wine=/usr/lib/wine/wine64
mkdir -p "$work"
display=$(cat "$build/tv-display.txt" 2>/dev/null || echo 99)
"$root/tools/wine-env.sh" "$build/wineprefix" "$display" >/dev/null
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
out=$work/out.wav
winout="Z:$(realpath -m "$out" | tr / '\\')"

# The source: a sparse file of silence given as standard input (Wine reads a
# pipe from a Linux shell as a broken channel, so a file stands in for the
# stream); it takes no disk space and is read like any file.
src=$work/source.raw

printf '%-12s %-8s %10s %10s %10s\n' length job seconds "out GB" "peak MB"
for seconds in 60 $((hours * 3600)); do
  for job in plain gain; do
    dsp=()
    [ "$job" = gain ] && dsp=(-dspeffect1="Gain=db=-3")
    rm -f "$out"
    # A command file, as the front end starts it: "-" (standard input) must
    # reach the engine in quotes, which a command line from here would escape.
    printf '%s' "-infile \"-\" -sourcefreq=44100 -sourcechannels=2 -sourcebits=16 \
-sourcelength=$((seconds * 1000)) -outfile=\"$winout\" -convert_to=WAVE ${dsp[*]}" |
      iconv -f UTF-8 -t UTF-16LE >"$work/command.tvcmd"
    rm -f "$src"
    truncate -s $((seconds * 176400)) "$src"
    /usr/bin/time -f '%e %M' -o "$work/time.log" "$wine" "$bin/Rendermill.exe" \
      -tvcmd="Z:$(realpath -m "$work/command.tvcmd" | tr / '\\')"  <"$src" >/dev/null 2>"$work/stderr.log"
    read -r secs peak_kb <"$work/time.log"
    size=$(stat -c %s "$out" 2>/dev/null || echo 0)
    [ -s "$work/stderr.log" ] && cat "$work/stderr.log" >&2
    awk -v l="$seconds s" -v j="$job" -v s="$secs" -v o="$size" -v m="$peak_kb" \
      'BEGIN { printf "%-12s %-8s %10.1f %10.2f %10.1f\n", l, j, s, o / 1e9, m / 1024 }'
    rm -f "$out" "$src"
  done
done
