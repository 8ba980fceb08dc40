#!/usr/bin/env bash
# Fetches one of Debian's source packages, checks its upstream tarball and
# unpacks it with Debian's patches applied, for libraries that Debian builds
# for Linux only and that we cross-build ourselves (nothing of them is kept in
# the repository).
#   debian-source.sh NAME VERSION ORIG_SHA256 CACHE_DIR
# Prints the unpacked source folder on its last line. A folder unpacked once is
# reused: the step costs nothing on later configures.
set -euo pipefail
name=$1 version=$2 sha256=$3 cache=$4
upstream=${version%-*}          # 1.6.39-2+deb12u5 -> 1.6.39
upstream=${upstream#*:}         # no epoch in file names
dest=$cache/$name-$version
if [ -f "$dest/.tv-unpacked" ]; then
  echo "$dest"
  exit 0
fi

sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
# Source entries: a copy of the system's own binary entries, as deb-src.
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
    $sudo tee /etc/apt/sources.list.d/tonvera-deb-src.sources >/dev/null
  $sudo apt-get update -qq
fi
if ! command -v dpkg-source >/dev/null; then
  $sudo apt-get install -y -qq --no-install-recommends dpkg-dev >/dev/null
fi

download=$cache/download/$name-$version
mkdir -p "$download"
fetch() { (cd "$download" && apt-get source -qq --download-only "$name=$version" >&2); }
if ! [ -f "$download/.tv-complete" ]; then
  # A stale package list is the usual reason for a refused download: refresh once.
  fetch || { $sudo apt-get update -qq && fetch; } || {
    rm -rf "$download"
    echo "debian-source: could not download $name $version" >&2
    exit 1
  }
  touch "$download/.tv-complete"
fi
orig=$(ls "$download"/*_"$upstream".orig.tar.* 2>/dev/null | grep -v '\.asc$' | head -n1)
[ -n "$orig" ] || { echo "debian-source: no upstream tarball for $name $version" >&2; exit 1; }
actual=$(sha256sum "$orig" | cut -d' ' -f1)
if [ "$actual" != "$sha256" ]; then
  echo "debian-source: checksum mismatch for $(basename "$orig")" >&2
  echo "  expected $sha256" >&2
  echo "  found    $actual" >&2
  exit 1
fi
rm -rf "$dest"
dpkg-source --no-check -x "$download"/*.dsc "$dest" >&2
touch "$dest/.tv-unpacked"
echo "$dest"
