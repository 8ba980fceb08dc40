#!/usr/bin/env bash
# The batch converter window filling its list with a folder of 10 000
# audio files (the files of batch_collect.sh; run that once first), under
# Wine on the build tree's Xvfb display (started here when it is not running).
#   batch_list.sh [build folder]
set -euo pipefail
build=$(cd "${1:-$(dirname "$0")/../build/win64}" && pwd)
data=$build/bench-batch
[ -f "$data/done" ] || { echo "run bench/batch_collect.sh first (it makes the files)" >&2; exit 1; }
export WINEPREFIX=${WINEPREFIX:-$build/wineprefix} WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export DISPLAY=:$(cat "$build/tv-display.txt")
xvfb=
if ! xdpyinfo >/dev/null 2>&1; then
  Xvfb "$DISPLAY" -screen 0 1920x1440x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  sleep 2
fi
trap '[ -n "$xvfb" ] && kill "$xvfb"' EXIT
winpath() { echo "Z:${1//\//\\}"; }
/usr/lib/wine/wine64 "$build/bin/batch_list_bench.exe" "$(winpath "$data/flat")"
