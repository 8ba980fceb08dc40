#!/usr/bin/env bash
# Runs prop_page_bench under Wine with a build tree's prefix and display.
#   run_prop_bench.sh [build folder] [files]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/win64}" && pwd)
files=${2:-500}
display=$(cat "$build/tv-display.txt")
"$root/tools/wine-env.sh" "$build/wineprefix" "$display" >/dev/null
# The program finds the decoder folder beside it through its working folder.
cd "$build/bin"
WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=":$display" \
  /usr/lib/wine/wine64 "$build/bin/prop_page_bench.exe" "$files"
