#!/usr/bin/env bash
# The FLAC plug-ins against the native flac tools and through Rendermill:
# files made by flac/metaflac decode bit-exact with their tags and pictures;
# files we write pass `flac -t`, and `metaflac --list` and ffprobe show our
# tags and pictures; the twelve picture kinds map to FLAC picture types and
# back; tag rewriting reuses padding or moves a complete new file in,
# never touching the audio frames; WAVE -> FLAC -> WAVE through the engine
# is bit-exact for a table of formats; mutated files end in error lines, each
# within a time limit.
# TipfetchInfo shows a FLAC file's pop-up and file information and writes
# and deletes its tags on request.
#   flac_interop.sh TOOL.exe RENDERMILL.exe TIPFETCHINFO.exe WORK_DIR
set -euo pipefail
tool=$1
rendermill=$2
helper=$3
work=$4
loader=/usr/lib/wine/wine64
rm -rf "$work"
mkdir -p "$work"
cd "$work"

winpath() { printf 'Z:%s' "$(realpath -m "$1" | tr / '\\')"; }
fail() { echo "FAIL: $*" >&2; exit 1; }
t() { "$loader" "$tool" "$@" | tr -d '\r'; }
# The byte offset of the first audio frame: the end of the metadata blocks.
audio_offset() {
  /usr/bin/python3 - "$1" <<'PY'
import sys
d = open(sys.argv[1], 'rb').read()
at = 4
while True:
    last, length = d[at] & 0x80, int.from_bytes(d[at + 1:at + 4], 'big')
    at += 4 + length
    if last:
        break
print(at)
PY
}
listed() { metaflac --list "$1" >listing.txt; grep -q "$2" listing.txt; }
frames_of() { tail -c +"$(( $(audio_offset "$1") + 1 ))" "$1"; }

# A small PNG (2x3, RGB) and a bigger JPEG-like picture for the padding test.
/usr/bin/python3 - <<'PY'
import struct, zlib
def chunk(t, b): return struct.pack('>I', len(b)) + t + b + struct.pack('>I', zlib.crc32(t + b) & 0xffffffff)
rows = b''.join(b'\0' + bytes(sum(([x * 80, y * 60, 90] for x in range(2)), [])) for y in range(3))
png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 2, 3, 8, 2, 0, 0, 0)) + \
      chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b'')
open('cover.png', 'wb').write(png)
sof = b'\xff\xc0' + struct.pack('>HBHHB', 17, 8, 40, 30, 3) + b'\x01\x22\x00\x02\x11\x01\x03\x11\x01'
big = b'\xff\xd8' + sof + b'\xff\xfe' + struct.pack('>H', 65000) + bytes(64998) + b'\xff\xd9'
open('big.jpg', 'wb').write(big)
PY

# --- Files made by the native tools decode bit-exact -----------------------
sox -n -r 44100 -c 2 -b 16 src16.wav synth 3 sine 440 whitenoise gain -12
sox src16.wav -t raw src16.raw
for opts in "-0" "-5" "-8" "-5 --no-seektable" "-8 --no-padding"; do
  name=native$(tr -d ' -' <<<"$opts")
  flac -s -f $opts -o "$name.flac" src16.wav
  t decode "$(winpath "$name.flac")" "$(winpath "$name.raw")" >/dev/null || fail "$name: decoding failed"
  cmp -s src16.raw "$name.raw" || fail "$name: samples differ"
done
for fmt in "1 8000 8" "6 96000 24" "2 48000 32" "8 384000 24" "3 22050 16"; do
  read -r ch rate bits <<<"$fmt"
  sox -n -r "$rate" -c "$ch" -b "$bits" -e signed-integer "n$ch-$bits.wav" synth 0.5 whitenoise gain -6
  [ "$bits" = 8 ] && sox -n -r "$rate" -c "$ch" -b 8 -e unsigned-integer "n$ch-$bits.wav" synth 0.5 whitenoise gain -6
  flac -s -f --channel-map=none -o "n$ch-$bits.flac" "n$ch-$bits.wav"
  sox "n$ch-$bits.wav" -t raw "n$ch-$bits.want.raw"
  got=$(t decode "$(winpath "n$ch-$bits.flac")" "$(winpath "n$ch-$bits.raw")") || fail "native $fmt: decoding failed"
  [ "$got" = "$ch $rate $bits" ] || fail "native $fmt: format $got"
  cmp -s "n$ch-$bits.want.raw" "n$ch-$bits.raw" || fail "native $fmt: samples differ"
done

# Tags and pictures written by metaflac.
cp native5.flac tagged.flac
metaflac --set-tag="TITLE=Native Title" --set-tag="ARTIST=One" --set-tag="ARTIST=Two" \
  --set-tag="REPLAYGAIN_TRACK_GAIN=-3.00 dB" --set-tag="MYFIELD=kept" \
  --import-picture-from="3||Front||cover.png" --import-picture-from="4|image/jpeg|||big.jpg" tagged.flac
tags=$(t tags "$(winpath tagged.flac)")
grep -qxF "Title=Native Title" <<<"$tags" || fail "metaflac tags: $tags"
grep -qxF 'Artist=One\rTwo' <<<"$tags" || fail "metaflac tags (several values): $tags"
grep -qxF "replaygain_track_gain=-3.00 dB" <<<"$tags" || fail "metaflac tags (ReplayGain): $tags"
grep -qxF "MYFIELD=kept" <<<"$tags" || fail "metaflac tags (unknown name): $tags"
grep -qxF "_albumart_1_Front Album Cover=<$(stat -c %s cover.png) bytes>" <<<"$tags" || fail "metaflac picture 1: $tags"
grep -qxF "_albumart_2_Back Album Cover=<$(stat -c %s big.jpg) bytes>" <<<"$tags" || fail "metaflac picture 2: $tags"
t decode "$(winpath tagged.flac)" "$(winpath tagged.raw)" >/dev/null && cmp -s src16.raw tagged.raw ||
  fail "tagged: samples differ"
props=$(t props "$(winpath tagged.flac)")
grep -qxF "Audio Quality=Lossless" <<<"$props" || fail "properties: $props"
grep -q "^Encoder=reference libFLAC" <<<"$props" || fail "properties (vendor): $props"
grep -qxF "MD5 Signature=Present" <<<"$props" || fail "properties (MD5): $props"
grep -q "^Compression Ratio=[0-9]*\.[0-9]%$" <<<"$props" || fail "properties (ratio): $props"
grep -qxF "Length=3000 ms" <<<"$props" || fail "properties (length): $props"

# A stream that does not give its total length decodes to its end.
cp native5.flac nototal.flac
/usr/bin/python3 - <<'PY'
d = bytearray(open('nototal.flac', 'rb').read())
# STREAMINFO's 36-bit total: the low nibble of byte 21 and bytes 22 to 25.
d[21] &= 0xF0
d[22:26] = bytes(4)
open('nototal.flac', 'wb').write(d)
PY
[ "$(metaflac --show-total-samples nototal.flac)" = 0 ] || fail "no total: the test file still has one"
t decode "$(winpath nototal.flac)" "$(winpath nototal.raw)" >/dev/null || fail "no total: decoding failed"
cmp -s src16.raw nototal.raw || fail "no total: samples differ"
grep -qxF "Length=0 ms" <<<"$(t props "$(winpath nototal.flac)")" || fail "no total: a length was made up"

# --- Files we write pass the native tools -----------------------------------
for level in 0 5 8; do
  t encode "$(winpath src16.raw)" "$(winpath "ours$level.flac")" 2 44100 16 -level=$level -verify \
    "+Title=Our Title" '+Artist=A\rB' "+_albumart_1_Front Album Cover=@$(winpath cover.png)" >/dev/null ||
    fail "encode level $level"
  flac -s -t "ours$level.flac" || fail "level $level: flac -t"
  flac -s -f -d --force-raw-format --endian=little --sign=signed -o "ours$level.raw" "ours$level.flac"
  cmp -s src16.raw "ours$level.raw" || fail "level $level: flac -d gives other samples"
done
[ "$(stat -c %s ours0.flac)" -gt "$(stat -c %s ours8.flac)" ] || fail "level 8 is not smaller than level 0"
list=$(metaflac --list ours5.flac)
grep -q "comment\[.\]: TITLE=Our Title" <<<"$list" || fail "metaflac --list: title"
grep -q "comment\[.\]: ARTIST=A" <<<"$list" && grep -q "comment\[.\]: ARTIST=B" <<<"$list" || fail "metaflac: artists"
grep -q "type: 3 (Cover (front))" <<<"$list" || fail "metaflac: picture type"
grep -q "MIME type: image/png" <<<"$list" || fail "metaflac: picture MIME type"
grep -q "width: 2" <<<"$list" && grep -q "height: 3" <<<"$list" || fail "metaflac: picture size"
grep -q "type: 3 (SEEKTABLE)" <<<"$list" || fail "metaflac: no seek table"
grep -q "type: 1 (PADDING)" <<<"$list" || fail "metaflac: no padding"
[ "$(metaflac --show-total-samples ours5.flac)" = 132300 ] || fail "total samples"
[ "$(metaflac --show-md5sum ours5.flac)" = "$(metaflac --show-md5sum native5.flac)" ] || fail "MD5 signature"
# A second reader: ffprobe shows the tags, and the picture as an attached picture stream.
grep -qi "title=Our Title" <<<"$(ffprobe -v error -show_entries format_tags=title -of default=nw=1 ours5.flac)" ||
  fail "ffprobe: title"
entries=stream=codec_type,codec_name,width,height:stream_disposition=attached_pic:stream_tags=comment
streams=$(ffprobe -v error -show_entries "$entries" -of compact=p=0 ours5.flac)
grep -qxF "codec_name=flac|codec_type=audio|disposition:attached_pic=0" <<<"$streams" &&
  grep -qxF "codec_name=png|codec_type=video|width=2|height=3|disposition:attached_pic=1|tag:comment=Cover (front)" \
    <<<"$streams" || fail "ffprobe: streams: $streams"
for fmt in "1 8000 8" "6 96000 24" "2 48000 32" "8 384000 24"; do
  read -r ch rate bits <<<"$fmt"
  t encode "$(winpath "n$ch-$bits.want.raw")" "$(winpath "o$ch-$bits.flac")" "$ch" "$rate" "$bits" >/dev/null ||
    fail "encode $fmt"
  flac -s -t "o$ch-$bits.flac" || fail "$fmt: flac -t"
  [ "$(metaflac --show-bps --show-channels --show-sample-rate "o$ch-$bits.flac" | tr '\n' ' ')" = "$bits $ch $rate " ] ||
    fail "$fmt: stream info"
done

# --- The twelve picture kinds and the FLAC picture types, both ways ----------
kinds=("3:Front Album Cover" "4:Back Album Cover" "5:Leaflet Page" "6:Media" "7:Lead Artist" "9:Conductor"
       "10:Band" "11:Composer" "12:Writer" "15:Performance" "19:Artist Logo" "20:Publisher Logo")
# The picture type of every PICTURE block, in file order (the line after "length:").
picture_types() {
  metaflac --list --block-type=PICTURE "$1" | awk '/^  length:/ {n = 1; next} n && /^  type:/ {print $2; n = 0}' |
    tr '\n' ' '
}
pictures=() imports=() want_types="" want_tags=""
n=0
for entry in "${kinds[@]}"; do
  n=$((n + 1))
  pictures+=("+_albumart_${n}_${entry#*:}=@$(winpath cover.png)")
  imports+=(--import-picture-from="${entry%%:*}||||cover.png")
  want_types+="${entry%%:*} "
  want_tags+="_albumart_${n}_${entry#*:}=<$(stat -c %s cover.png) bytes>"$'\n'
done
t encode "$(winpath src16.raw)" "$(winpath kinds.flac)" 2 44100 16 "${pictures[@]}" >/dev/null || fail "encode kinds"
flac -s -t kinds.flac || fail "kinds: flac -t"
[ "$(picture_types kinds.flac)" = "$want_types" ] || fail "kinds -> types: $(picture_types kinds.flac)"
# Back from types made by metaflac; a type of no kind keeps its description.
cp native5.flac types.flac
metaflac "${imports[@]}" --import-picture-from="8||On Stage||cover.png" --import-picture-from="13||||cover.png" \
  types.flac
want_tags+="_albumart_13_On Stage=<$(stat -c %s cover.png) bytes>"$'\n'
want_tags+="_albumart_14=<$(stat -c %s cover.png) bytes>"
got_tags=$(t tags "$(winpath types.flac)" | grep "^_albumart_")
[ "$got_tags" = "$want_tags" ] || fail "types -> kinds: $got_tags"

# --- Tag writing -------------------------------------------------------------
cp ours5.flac edit.flac
frames_of edit.flac >frames.before
size=$(stat -c %s edit.flac)
t settags "$(winpath edit.flac)" "Title=New Title" "Album=Some Album" >/dev/null || fail "settags"
[ "$(stat -c %s edit.flac)" = "$size" ] || fail "small tag change: the padding was not reused"
flac -s -t edit.flac || fail "settags: flac -t"
listed edit.flac "TITLE=New Title" || fail "settags: title"
frames_of edit.flac | cmp -s - frames.before || fail "settags: audio frames changed"
t settags "$(winpath edit.flac)" "_albumart_2_Back Album Cover=@$(winpath big.jpg)" >/dev/null || fail "big picture"
[ "$(stat -c %s edit.flac)" -gt "$((size + 60000))" ] || fail "big picture: file did not grow"
ls edit.flac.* 2>/dev/null && fail "a temporary file was left beside the file"
flac -s -t edit.flac || fail "big picture: flac -t"
listed edit.flac "type: 4 (Cover (back))" || fail "big picture: not listed"
listed edit.flac "TITLE=New Title" || fail "big picture: the title was lost"
frames_of edit.flac | cmp -s - frames.before || fail "big picture: audio frames changed"
t deltags "$(winpath edit.flac)" Title "_albumart_1" >/dev/null || fail "deltags"
tags=$(t tags "$(winpath edit.flac)")
grep -q "^Title=" <<<"$tags" && fail "deltags: title still there"
grep -q "^_albumart_1_Back Album Cover=" <<<"$tags" || fail "deltags: the other picture went too: $tags"
t deltags "$(winpath edit.flac)" >/dev/null || fail "deltags all"
[ -z "$(t tags "$(winpath edit.flac)")" ] || fail "deltags all: tags remain"
flac -s -t edit.flac || fail "deltags: flac -t"
frames_of edit.flac | cmp -s - frames.before || fail "deltags: audio frames changed"

# --- Through the engine -------------------------------------------------------
convert() {  # in, out, codec, options...
  local in=$1 out=$2 codec=$3
  shift 3
  "$loader" "$rendermill" -silent -infile="$(winpath "$in")" -outfile="$(winpath "$out")" -convert_to="$codec" "$@" \
    >/dev/null 2>"$out.err" || true
  [ -s "$out.err" ] && fail "Rendermill $in -> $out: $(cat "$out.err")"
  [ -s "$out" ] || fail "Rendermill $in -> $out: nothing written"
}
for fmt in "1 8000 8 unsigned" "2 44100 16 signed" "2 48000 24 signed" "2 96000 32 signed" "6 48000 16 signed" \
           "8 384000 24 signed" "4 22050 8 unsigned" "8 192000 32 signed"; do
  read -r ch rate bits enc <<<"$fmt"
  name=e$ch-$rate-$bits
  sox -n -r "$rate" -c "$ch" -b "$bits" -e "$enc-integer" "$name.wav" synth 0.4 whitenoise gain -6
  convert "$name.wav" "$name.flac" FLAC
  flac -s -t "$name.flac" || fail "$name: flac -t"
  convert "$name.flac" "$name.back.wav" WAVE
  sox "$name.wav" -t raw "$name.raw"
  sox "$name.back.wav" -t raw "$name.back.raw"
  [ "$(soxi -b "$name.back.wav")" = "$bits" ] && [ "$(soxi -c "$name.back.wav")" = "$ch" ] &&
    [ "$(soxi -r "$name.back.wav")" = "$rate" ] || fail "$name: format after the round trip"
  cmp -s "$name.raw" "$name.back.raw" || fail "$name: samples differ after WAVE -> FLAC -> WAVE"
done
# Tags and a picture through the engine, and the level option.
convert ours5.flac carried.wav WAVE
convert carried.wav carried.flac FLAC -level=8
list=$(metaflac --list carried.flac)
grep -q "TITLE=Our Title" <<<"$list" || fail "engine: title not carried"
grep -q "type: 3 (Cover (front))" <<<"$list" || fail "engine: picture not carried"
flac -s -t carried.flac || fail "engine: flac -t"
"$loader" "$rendermill" -silent -infile="$(winpath src16.wav)" -outfile="$(winpath bad.flac)" -convert_to=FLAC \
  -level=9 >/dev/null 2>bad.err || true
grep -qa "Error: FLAC encoder: -level=\"9\" is not a compression level" bad.err || fail "bad level: $(cat bad.err)"

# --- The information helper ---------------------------------------------------
request() {  # kind, then the request's bytes on standard input
  cat >request.tmp
  "$loader" "$helper" --"$1"="$(winpath request.tmp)" >/dev/null 2>&1 || fail "TipfetchInfo --$1 failed"
}
path_line() { printf '%s\r\n' "$(winpath "$1")" | iconv -f utf-8 -t utf-16le; }
cp ours5.flac helper.flac
path_line helper.flac | request Tipfetch
popup=$(iconv -f utf-16le -t utf-8 request.tmp | tr '\r\t' '\n ')
grep -q "^Title : *Our Title$" <<<"$popup" || fail "pop-up: title: $popup"
grep -q "^Audio Quality : *Lossless$" <<<"$popup" || fail "pop-up: properties: $popup"
grep -q "^Sample Rate : *44.1 KHz$" <<<"$popup" || fail "pop-up: sample rate: $popup"
path_line helper.flac | request GetAudioInf
answer=$(strings -el request.tmp)
grep -q "_albumart_1_Front Album Cover" <<<"$answer" || fail "file information: no picture"
grep -qx "Lossless" <<<"$answer" || fail "file information: no properties"
# SetTags: a tag block, the marker, the path.
/usr/bin/python3 - "$(winpath helper.flac)" <<'PY'
import struct, sys
def text(s): return s.encode('utf-16-le') + b'\0\0'
def element(name, value, data=b''):
    body = text(name) + text(value) + data
    return struct.pack('<I', 4 + len(body)) + body
block = struct.pack('<i', 2) + element('Title', 'Helper Title') + \
        element('_albumart_1_Back Album Cover', '', open('big.jpg', 'rb').read())
path = sys.argv[1].encode('utf-16-le') + '\r\n'.encode('utf-16-le')
open('request.bin', 'wb').write(struct.pack('<I', len(block)) + block + struct.pack('<I', 0x12945633) + path)
PY
request SetTags <request.bin
flac -s -t helper.flac || fail "SetTags: flac -t"
listed helper.flac "TITLE=Helper Title" || fail "SetTags: title"
listed helper.flac "type: 4 (Cover (back))" || fail "SetTags: picture"
listed helper.flac "ARTIST=A" || fail "SetTags: the artist was lost"
{ path_line helper.flac; printf 'Title{tag_sep}_albumart_1\r\n' | iconv -f utf-8 -t utf-16le; } | request DelTagElements
listed helper.flac "TITLE=" && fail "DelTagElements: title still there"
listed helper.flac "PICTURE" && fail "DelTagElements: picture still there"
listed helper.flac "ARTIST=B" || fail "DelTagElements: the artist went too"
{ path_line helper.flac; printf '[tag_del_all]\r\n' | iconv -f utf-8 -t utf-16le; } | request DelTagElements
listed helper.flac "ARTIST=" && fail "DelTagElements all: artist still there"
flac -s -t helper.flac || fail "DelTagElements: flac -t"

# --- Damaged files ------------------------------------------------------------
sox -n -r 22050 -c 2 -b 16 small.wav synth 0.3 sine 300 whitenoise gain -20
flac -s -f --padding=64 -o small.flac small.wav
metaflac --set-tag="TITLE=x" --import-picture-from="3||||cover.png" small.flac
report=$(t fuzz "$(winpath small.flac)" 3000 7) || fail "fuzz: $report"
echo "fuzz: $report"
head -c 30 small.flac >cut.flac
t decode "$(winpath cut.flac)" "$(winpath cut.raw)" 2>cut.err >/dev/null && fail "truncated file decoded"
grep -qa "Error: FLAC: 'Z:.*cut.flac'" cut.err || fail "truncated file: $(cat cut.err)"

echo "FLAC plug-ins against the native tools and through Rendermill: all checks passed"
