#!/usr/bin/env bash
# WAVE to WAVE conversion of a generated 44.1 kHz 16-bit stereo source by
# Rendermill (with the WAVE plug-ins) side by side with sox: plain copy, live
# Gain (-3 dB) and non-live Normalize (-1 dBFS); sox does "gain -3" and
# "norm -1", and `cp` copies the file for the plain job. Each round runs every
# job with every tool right after each other, alternating which goes first, so
# a busy machine slows both sides of a pair alike.
#   bench/wave_convert.sh [BUILD_DIR] [SECONDS] [ROUNDS]
# BUILD_DIR defaults to build/win64, SECONDS to 3600, ROUNDS to 5. Prints each
# run, then per job the median wall time of each tool, the median of the
# per-round ratios Rendermill / sox (and Rendermill / cp), and Rendermill's
# peak memory (smallest and largest of the rounds).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build/win64}")
length=${2:-3600}
rounds=${3:-5}
bin=$build/bin
work=$build/bench/wave_convert
wine=/usr/lib/wine/wine64
mkdir -p "$work"

[ -x "$(command -v sox)" ] || { echo "sox is missing (tools/deps.sh installs it)" >&2; exit 1; }
for f in Rendermill.exe decoder/WAVE.dll encoder/WAVE.dll DSPs/Gain.dll DSPs/Normalize.dll; do
  [ -e "$bin/$f" ] || { echo "missing $bin/$f: build the suite first" >&2; exit 1; }
done
display=$(cat "$build/tv-display.txt" 2>/dev/null || echo 99)
"$root/tools/wine-env.sh" "$build/wineprefix" "$display" >/dev/null
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

src=$work/source.wav
if [ ! -f "$src" ] || [ "$(soxi -D "$src" | cut -d. -f1)" != "$length" ]; then
  echo "Generating a ${length} s 44.1 kHz 16-bit stereo source..."
  sox -n -r 44100 -c 2 -b 16 "$src" synth "$length" sine 440 sine 554 gain -6
fi
winpath() { printf 'Z:%s' "$(realpath -m "$1" | tr / '\\')"; }

# Runs a command under /usr/bin/time; sets secs and peak_kb.
measure() {
  local log=$work/time.log
  /usr/bin/time -f '%e %M' -o "$log" "$@" >/dev/null 2>"$work/stderr.log" || {
    echo "failed: $*" >&2
    cat "$work/stderr.log" >&2
    return 1
  }
  read -r secs peak_kb <"$log"
}

run_sox() {  # job
  local effect=()
  case $1 in
    gain) effect=(gain -3) ;;
    normalize) effect=(norm -1) ;;
  esac
  rm -f "$work/sox_$1.wav"
  measure sox "$src" "$work/sox_$1.wav" "${effect[@]}"
}

run_cp() {
  rm -f "$work/cp.wav"
  measure cp "$src" "$work/cp.wav"
}

run_rendermill() {  # job
  local dsp=() out=$work/rendermill_$1.wav
  case $1 in
    gain) dsp=(-dspeffect1="Gain=db=-3") ;;
    normalize) dsp=(-dspeffect1="Normalize=peak=-1") ;;
  esac
  rm -f "$out"
  measure "$wine" "$bin/Rendermill.exe" -silent -infile="$(winpath "$src")" -outfile="$(winpath "$out")" \
    -convert_to="WAVE" "${dsp[@]}"
  [ -s "$out" ] || { echo "Rendermill wrote no file for $1" >&2; cat "$work/stderr.log" >&2; exit 1; }
}

results=$work/results.txt  # job tool round seconds peak_kb
: >"$results"
record() { echo "$1 $2 $3 $secs $peak_kb" >>"$results"; printf '  %-10s %-10s %7.2f s %7.1f MB\n' "$1" "$2" "$secs" "$(awk -v k="$peak_kb" 'BEGIN{print k/1024}')"; }

echo "Source: ${length} s ($(du -h "$src" | cut -f1)), ${rounds} rounds"
for round in $(seq "$rounds"); do
  echo "Round $round"
  for job in plain gain normalize; do
    tools=(rendermill sox)
    [ "$job" = plain ] && tools=(rendermill sox cp)
    # Alternate who goes first, so neither side always meets a warm or a cold cache.
    if [ $((round % 2)) -eq 0 ]; then
      reversed=()
      for ((i = ${#tools[@]} - 1; i >= 0; i--)); do reversed+=("${tools[i]}"); done
      tools=("${reversed[@]}")
    fi
    for tool in "${tools[@]}"; do
      case $tool in
        rendermill) run_rendermill "$job" ;;
        sox) run_sox "$job" ;;
        cp) run_cp ;;
      esac
      record "$job" "$tool" "$round"
    done
  done
done

echo
printf '%-10s %12s %12s %12s %14s %14s %18s\n' job Rendermill sox cp "Rm/sox paired" "Rm/cp paired" "Rm peak MB"
for job in plain gain normalize; do
  awk -v job="$job" '
    function median(a, n,   i, j, t) {
      for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
      return n == 0 ? 0 : (n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2)
    }
    $1 == job { t[$2, $3] = $4; if ($2 == "rendermill") { if (min == "" || $5 < min) min = $5; if ($5 > max) max = $5 }; rounds[$3] = 1 }
    END {
      nr = ns = nc = nps = npc = 0
      for (r in rounds) {
        if ((("rendermill", r) in t)) rm[++nr] = t["rendermill", r]
        if ((("sox", r) in t)) sx[++ns] = t["sox", r]
        if ((("cp", r) in t)) cp[++nc] = t["cp", r]
        if ((("rendermill", r) in t) && (("sox", r) in t) && t["sox", r] > 0) ps[++nps] = t["rendermill", r] / t["sox", r]
        if ((("rendermill", r) in t) && (("cp", r) in t) && t["cp", r] > 0) pc[++npc] = t["rendermill", r] / t["cp", r]
      }
      printf "%-10s %10.2f s %10.2f s %12s %13.2fx %14s %8.1f - %5.1f\n", job, median(rm, nr), median(sx, ns),
        (nc ? sprintf("%10.2f s", median(cp, nc)) : "-"), median(ps, nps),
        (npc ? sprintf("%13.2fx", median(pc, npc)) : "-"), min / 1024, max / 1024
    }' "$results"
done
