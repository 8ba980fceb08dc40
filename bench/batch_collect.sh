#!/usr/bin/env bash
# The batch converter's listing of a folder of 10 000 audio files and its
# collection of a marked tree of 100 000 files, under Wine. The files are
# empty and made once in <build>/bench-batch.
#   batch_collect.sh [build folder]
set -euo pipefail
build=$(cd "${1:-$(dirname "$0")/../build/win64}" && pwd)
data=$build/bench-batch
if ! [ -f "$data/done" ]; then
  rm -rf "$data"
  python3 - "$data" <<'PY'
import os, sys
root = sys.argv[1]
flat = os.path.join(root, "flat")
os.makedirs(flat)
for i in range(10000):
    open(os.path.join(flat, "track%05d.%s" % (i, ("wav", "flac", "mp3")[i % 3])), "w").close()
tree = os.path.join(root, "tree")
for a in range(10):
    for b in range(10):
        folder = os.path.join(tree, "artist%02d" % a, "album%02d" % b)
        os.makedirs(folder)
        for i in range(1000):
            open(os.path.join(folder, "t%04d.%s" % (i, ("wav", "flac", "mp3")[i % 3])), "w").close()
open(os.path.join(root, "done"), "w").close()
PY
fi
export WINEPREFIX=${WINEPREFIX:-$build/wineprefix} WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
winpath() { echo "Z:${1//\//\\}"; }
for run in 1 2; do
  echo "== run $run"
  /usr/lib/wine/wine64 "$build/bin/batch_collect_bench.exe" "$(winpath "$data/flat")" "$(winpath "$data/tree")"
done
