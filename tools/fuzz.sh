#!/usr/bin/env bash
# Builds the platform-free parsers natively (clang, libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs every fuzz target for a bounded time.
#   fuzz.sh [SECONDS-PER-TARGET [TARGET...]]     default: 10 seconds, every target
#   fuzz.sh --seeds                              rewrites the seeds the suite's writers make
# TV_FUZZ_RUNS=N ends each target after N inputs if that comes first.
# New inputs collect in build/fuzz/corpus/<target>, crashes in
# build/fuzz/artifacts/; the seeds and regression cases in tests/fuzz/corpus
# are read, never written. Exit status 1 when any target failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/fuzz
src=$root/tests/fuzz
targets=(tag_block wave_format wave_riff wave_info wave_id3 audio_info_answer extension_list
         request_file list_file command_line command_file_text registrar_script flac_tags tag_rows)

"$root/tools/fuzz-deps.sh"
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$src/native" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
fi
# Quiet unless the build fails.
if ! cmake --build "$build" >"$build/build.log" 2>&1; then
  cat "$build/build.log"
  exit 1
fi

if [ "${1:-}" = "--seeds" ]; then
  "$build/make_seeds" "$src/corpus"
  exit 0
fi
seconds=${1:-10}
shift || true
[ $# -gt 0 ] && targets=("$@")

mkdir -p "$build/artifacts"
failed=()
printf '%-20s %12s %8s %10s\n' target inputs seconds inputs/s
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t"
  runs=()
  [ -n "${TV_FUZZ_RUNS:-}" ] && runs=(-runs="$TV_FUZZ_RUNS")
  dict=()
  [ -f "$src/dict/$t.dict" ] && dict=(-dict="$src/dict/$t.dict")
  log=$build/$t.log
  start=$(date +%s)
  # The first folder takes new inputs; the kept seeds are only read.
  if "$build/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
       -print_final_stats=1 -artifact_prefix="$build/artifacts/$t-" "${runs[@]}" "${dict[@]}" \
       "$build/corpus/$t" "$src/corpus/$t" >"$log" 2>&1; then
    status=ok
  else
    status=FAILED
    failed+=("$t")
  fi
  took=$(( $(date +%s) - start ))
  runs=$(awk '/stat::number_of_executed_units/ {print $2}' "$log" | tail -1)
  runs=${runs:-0}
  printf '%-20s %12s %8s %10s %s\n' "$t" "$runs" "$took" "$(( runs / (took > 0 ? took : 1) ))" "$status"
done
if [ ${#failed[@]} -gt 0 ]; then
  for t in "${failed[@]}"; do
    echo "== $t (log: $build/$t.log)"
    grep -E "ERROR|runtime error|property failed|Test unit written|SUMMARY" "$build/$t.log" | head -20
  done
  exit 1
fi
echo "Fuzzing: every target ran ${seconds} s without a fault"
