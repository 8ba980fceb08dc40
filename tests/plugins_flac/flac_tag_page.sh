#!/usr/bin/env bash
# The ID-Tag page on a FLAC file the native flac tool made: the page test
# (a GoogleTest program beside the plug-ins) types a title and adds a
# picture; then metaflac shows them, the picture's bytes are the image file's,
# the file passes `flac -t`, and its audio frames are the ones it had.
#   flac_tag_page.sh PAGE_TEST.exe WORK_DIR
set -euo pipefail
test=$1
work=$2
loader=/usr/lib/wine/wine64
rm -rf "$work"
mkdir -p "$work"
cd "$work"

winpath() { printf 'Z:%s' "$(realpath -m "$1" | tr / '\\')"; }
fail() { echo "FAIL: $*" >&2; exit 1; }
# The bytes after the metadata blocks: the audio frames.
frames_of() {
  /usr/bin/python3 - "$1" <<'PY'
import sys
d = open(sys.argv[1], 'rb').read()
at = 4
while True:
    last, length = d[at] & 0x80, int.from_bytes(d[at + 1:at + 4], 'big')
    at += 4 + length
    if last:
        break
sys.stdout.buffer.write(d[at:])
PY
}

sox -n -r 44100 -c 2 -b 16 src.wav synth 2 sine 440 gain -12
flac -s -f -o page.flac src.wav
metaflac --set-tag="TITLE=Native Title" --set-tag="ARTIST=One" --set-tag="ARTIST=Two" page.flac
# A small PNG (2x3, RGB).
/usr/bin/python3 - <<'PY'
import struct, zlib
def chunk(t, b): return struct.pack('>I', len(b)) + t + b + struct.pack('>I', zlib.crc32(t + b) & 0xffffffff)
rows = b''.join(b'\0' + bytes(sum(([x * 80, y * 60, 90] for x in range(2)), [])) for y in range(3))
png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 2, 3, 8, 2, 0, 0, 0)) + \
      chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b'')
open('cover.png', 'wb').write(png)
PY
frames_of page.flac >frames-before.bin

TV_FLAC_PAGE_DIR=$(winpath "$work") "$loader" "$test" 2>&1 | tr -d '\r' | tee page.log
grep -q '^\[  PASSED  \] 1 test' page.log || fail "the page test did not pass"

metaflac --list page.flac >listing.txt
grep -q 'comment\[.\]: TITLE=Written by the page$' listing.txt || fail "metaflac: no new title"
[ "$(grep -c 'comment\[.\]: TITLE=' listing.txt)" = 1 ] || fail "metaflac: the old title stayed"
grep -q 'comment\[.\]: ARTIST=One$' listing.txt && grep -q 'comment\[.\]: ARTIST=Two$' listing.txt ||
  fail "metaflac: the artists were lost"
grep -q 'type: 3 (Cover (front))' listing.txt || fail "metaflac: no front cover"
grep -q 'MIME type: image/png' listing.txt || fail "metaflac: picture MIME type"
grep -q 'width: 2$' listing.txt && grep -q 'height: 3$' listing.txt || fail "metaflac: picture size"
metaflac --export-picture-to=exported.png page.flac
cmp -s exported.png cover.png || fail "the picture's bytes differ from the image file's"
flac -t -s page.flac || fail "flac -t"
frames_of page.flac >frames-after.bin
cmp -s frames-before.bin frames-after.bin || fail "the audio frames changed"
echo "metaflac shows the page's title and picture; flac -t passes; the audio frames are unchanged"
