#!/usr/bin/env bash
# Rendermill's peak working set for 1 and 30 minutes of generated audio, plain
# and through a non-live effect: the engine streams, so memory must not grow
# with the length of the source. Prints a table; not a test.
#
# Usage: bench/engine_memory.sh [build folder]   (default build/win64; it builds
# the benchmark, Rendermill and the test plug-ins it needs)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/win64}" && pwd)
bin=$build/bin
exe=$build/bench/engine_memory.exe
ninja -C "$build" -j2 engine_memory Rendermill tvtest_plugins >/dev/null

export WINEPREFIX=${WINEPREFIX:-$build/wineprefix}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
"$wine" "$exe" "Z:${bin//\//\\}"
