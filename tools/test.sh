#!/usr/bin/env bash
# Runs every test: installs what is missing, builds both configurations,
# runs the 64-bit tests under Wine (with their own prefix and Xvfb display),
# then every native fuzz target for a short time (tools/fuzz.sh).
#   test.sh [extra ctest arguments]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/deps.sh" --fuzz
"$root/tools/build.sh" all
cd "$root"
status=0
ctest --preset win64 "$@" || status=$?
# The platform-free parsers, natively under libFuzzer and the sanitizers:
# a short run of every target (TV_FUZZ_SECONDS each).
"$root/tools/fuzz.sh" "${TV_FUZZ_SECONDS:-10}" || status=1
exit $status
