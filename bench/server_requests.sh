#!/usr/bin/env bash
# Wine server requests per audio block of a plain WAVE copy by Rendermill.
# Every request a Wine process sends to the Wine server is one write or writev
# system call on its request pipe (answered through a read), so strace's
# counts of write and writev over the whole process tree count the requests
# (plus the encoder's own file writes, one per megabyte of output). Two
# sources of different length are converted and the difference is divided by
# the difference in blocks, so start-up and shut-down cancel out. The Wine
# server itself is kept running by another Wine process, so that it is never
# a child of the traced run.
#   bench/server_requests.sh [BUILD_DIR] [BLOCK_BYTES]
# BLOCK_BYTES is the WAVE decoder's block size (default 1048576). Each length
# runs twice: as a console run, and as the front end runs it (quit and
# watchdog events, shared byte counter).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build/win64}")
block=${2:-1048576}
bin=$build/bin
work=$build/bench/server_requests
wine=/usr/lib/wine/wine64
mkdir -p "$work"
command -v strace >/dev/null || { echo "strace is missing" >&2; exit 1; }
display=$(cat "$build/tv-display.txt" 2>/dev/null || echo 99)
"$root/tools/wine-env.sh" "$build/wineprefix" "$display" >/dev/null
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
winpath() { printf 'Z:%s' "$(realpath -m "$1" | tr / '\\')"; }

# A Wine process that waits on its input keeps the Wine server running, so the
# server is never started by (and counted with) a traced conversion.
rm -f "$work/keeper.fifo"
mkfifo "$work/keeper.fifo"
"$wine" cmd <"$work/keeper.fifo" >/dev/null 2>&1 &
exec 3>"$work/keeper.fifo"  # its input stays open until this script ends
sleep 2

short=30
long=330
for seconds in $short $long; do
  [ -f "$work/source_$seconds.wav" ] ||
    sox -n -r 44100 -c 2 -b 16 "$work/source_$seconds.wav" synth "$seconds" sine 440 gain -6
done

requests() {  # seconds mode -> prints the count of write + writev calls
  local src=$work/source_$1.wav out=$work/out.wav extra=()
  [ "$2" = frontend ] && extra=(-evtquit=tvbench_quit -evtwatchdog=tvbench_watchdog -shrbytesencoded=tvbench_bytes)
  rm -f "$out"
  strace -f -c -e trace=write,writev -o "$work/strace.txt" \
    "$wine" "$bin/Rendermill.exe" -silent -infile="$(winpath "$src")" -outfile="$(winpath "$out")" \
    -convert_to=WAVE "${extra[@]}" >/dev/null 2>&1
  [ -s "$out" ] || { echo "Rendermill wrote no file" >&2; exit 1; }
  awk '$NF == "write" || $NF == "writev" { n += $4 } END { print n + 0 }' "$work/strace.txt"
}

blocks() {  # seconds
  awk -v s="$1" -v b="$block" 'BEGIN { bytes = s * 176400; printf "%d", (bytes + b - 1) / b }'
}

printf '%-9s %10s %10s %10s %10s %12s\n' mode "req ${short}s" "req ${long}s" "blocks" "" "per block"
for mode in console frontend; do
  a=$(requests $short $mode)
  b=$(requests $long $mode)
  blocks_a=$(blocks $short)
  blocks_b=$(blocks $long)
  awk -v m="$mode" -v a="$a" -v b="$b" -v x="$blocks_a" -v y="$blocks_b" \
    'BEGIN { printf "%-9s %10d %10d %4d..%-5d %10s %12.1f\n", m, a, b, x, y, "", (b - a) / (y - x) }'
done
