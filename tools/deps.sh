#!/usr/bin/env bash
# Installs what building and testing need on a Debian 12 machine, once.
#   deps.sh [--fuzz|--fuzz-only]
# --fuzz adds what the native fuzz build needs (clang with libFuzzer and the
# sanitizer run-times), so that one package-list update serves both;
# --fuzz-only installs just that (tools/fuzz-deps.sh).
set -euo pipefail
packages=(cmake ninja-build g++-mingw-w64-x86-64 g++-mingw-w64-i686 mingw-w64-tools
          libz-mingw-w64-dev googletest wine64 libwine-dev xvfb x11-apps x11-utils imagemagick sox
          dpkg-dev flac ffmpeg python3 tzdata)
fuzz_packages=(clang libclang-rt-14-dev cmake ninja-build)
case "${1:-}" in
  "") ;;
  --fuzz) packages+=("${fuzz_packages[@]}") ;;
  --fuzz-only) packages=("${fuzz_packages[@]}") ;;
  *) echo "usage: deps.sh [--fuzz|--fuzz-only]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
