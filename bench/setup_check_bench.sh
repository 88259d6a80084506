#!/usr/bin/env bash
# The medium checker (native setup-check) on (a) the laid-out sample medium and (b) that
# medium grown to 50 languages and 500 pages (bench/grow_medium.py): median, least and most
# wall time over RUNS runs, and the peak resident memory of a run.
#   bench/setup_check_bench.sh [WIN64_BUILD | NATIVE_BUILD | SETUP_CHECK] [RUNS]
# bench/run.sh passes the Windows build folder: the medium is laid out from it (the stand-in
# modules beside the sample's files), and the checker comes from SETUP_BENCH_NATIVE, else
# build/native-bench, else build/native. Without a Windows build the sample medium is taken
# as it is (the checker then reports the modules as missing; the figures stay comparable).
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
arg=${1:-}
runs=${2:-9}
[ "$runs" -ge 7 ] 2>/dev/null || runs=7

# The checker program of a build folder, or nothing.
checker_in() {  # folder
  local dir=$1 found
  for found in "$dir/tools/setup_check/setup-check" "$dir/setup-check" "$dir/bin/setup-check"; do
    [ -x "$found" ] && { echo "$found"; return; }
  done
  find "$dir" -maxdepth 4 -type f -name setup-check -perm -u+x 2>/dev/null | head -1
}

checker= win64=
if [ -n "$arg" ] && [ -f "$arg" ] && [ -x "$arg" ]; then
  checker=$arg
elif [ -n "$arg" ] && [ -f "$arg/src/app/exe/Setup.exe" ]; then
  win64=$arg
elif [ -n "$arg" ] && [ -d "$arg" ]; then
  checker=$(checker_in "$arg")
fi
[ -n "$win64" ] || { [ -f "${SETUP_BENCH_WIN64:-$top/build/win64}/src/app/exe/Setup.exe" ] && win64=${SETUP_BENCH_WIN64:-$top/build/win64}; }
if [ -z "$checker" ]; then
  for dir in ${SETUP_BENCH_NATIVE:+"$SETUP_BENCH_NATIVE"} "$top/build/native-bench" "$top/build/native"; do
    [ -d "$dir" ] || continue
    checker=$(checker_in "$dir")
    [ -n "$checker" ] && break
  done
fi
if [ -z "$checker" ]; then
  echo "setup_check_bench: no setup-check built (SETUP_BENCH_NATIVE, build/native-bench, build/native)" >&2
  exit 2
fi
if [ ! -x /usr/bin/time ]; then
  echo "setup_check_bench: /usr/bin/time is missing (Debian package time)" >&2
  exit 2
fi
cache=$(dirname "$checker")/../../CMakeCache.txt
if [ -f "$cache" ] && grep -q '^SETUP_SANITIZE:BOOL=ON' "$cache"; then
  echo "note: $checker is built with sanitizers; its figures overstate time and memory"
fi

work=$(mktemp -d /tmp/setup-check-bench-XXXXXX)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
sample=$work/sample
if [ -n "$win64" ]; then
  bash "$top/scripts/assemble-medium.sh" "$win64" "$sample" || exit 2
else
  echo "note: no Windows build: the sample medium without the built modules"
  cp -a "$top/sample-medium" "$sample"
fi
python3 "$top/bench/grow_medium.py" "$sample" "$work/grown" --languages 50 --pages 500 >/dev/null || exit 2

# Prints "median min max" of the numbers on standard input.
spread() {
  sort -n | awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
                                      printf "%.1f %.1f %.1f\n", m, v[1], v[NR] }'
}

measure() {  # label medium
  local label=$1 medium=$2 i started ended rc peak=0 kb
  : > "$work/times"
  for i in $(seq 1 "$runs"); do
    started=$(date +%s%N)
    /usr/bin/time -f %M -o "$work/rss" "$checker" "$medium" >"$work/out" 2>&1
    rc=$?
    ended=$(date +%s%N)
    # 0: no error, 1: errors found; 2 (unreadable) or a crash makes the figure meaningless.
    if [ $rc -gt 1 ]; then
      echo "!! $label: setup-check exited with $rc"
      tail -5 "$work/out"
      return 1
    fi
    echo "$(( (ended - started) / 1000 ))" | awk '{ printf "%.3f\n", $1 / 1000 }' >> "$work/times"
    kb=$(tail -1 "$work/rss")
    [ "$kb" -gt "$peak" ] && peak=$kb
  done
  read -r median least most < <(spread < "$work/times")
  printf '%-34s %10s %10s %10s %10s %8s\n' "$label" "$median" "$least" "$most" "$((peak / 1024)).$(( (peak % 1024) * 10 / 1024 ))" \
    "$(grep -c ': error:' "$work/out")"
}

echo "setup-check: $checker"
echo "runs per medium: $runs"
printf '%-34s %10s %10s %10s %10s %8s\n' medium "median ms" "min ms" "max ms" "peak MiB" errors
status=0
measure "sample (5 languages)" "$sample" || status=1
measure "grown (50 languages, +500 pages)" "$work/grown" || status=1
exit $status
