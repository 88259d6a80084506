#!/usr/bin/env bash
# Time to the first page painted, page switch times and peak memory of Setup.exe on the sample
# medium, against a trivial window program, under Wine with a private display, in a fresh prefix.
#   bench/first_paint_bench.sh BUILD_DIR [ROUNDS]
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
rounds=${2:-5}
if [ -z "${SETUP_BENCH_DISPLAY_READY:-}" ]; then
  SETUP_BENCH_DISPLAY_READY=1 exec bash "$top/tests/wine/with-display.sh" bash "$0" "$build" "$rounds"
fi
for needed in "$build/src/app/exe/Setup.exe" "$build/bench/first_paint_bench.exe" "$build/bench/trivial_window_bench.exe"; do
  [ -f "$needed" ] || { echo "missing $needed: build Setup, standins and the benchmarks first"; exit 1; }
done
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
work=$(mktemp -d /tmp/setup-paint-bench-XXXXXX)
cleanup() {
  [ -n "${WINEPREFIX:-}" ] && { wineserver -k 2>/dev/null; wineserver -w 2>/dev/null; }
  chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"
}
trap cleanup EXIT
bash "$top/scripts/assemble-medium.sh" "$build" "$work/medium"
# Measure what ships: without the debug sections mingw keeps inside the image (Wine would map
# them), for Setup, the modules and the floor program alike.
strip=$(command -v x86_64-w64-mingw32-strip || echo strip)
for f in "$work/medium/Setup.exe" "$work/medium/KXres.dll" "$work/medium"/data/*.dll "$work/medium"/data/*.exe; do
  [ -f "$f" ] && chmod u+w "$f" && "$strip" "$f"
done
cp "$build/bench/trivial_window_bench.exe" "$work/trivial_window_bench.exe"
"$strip" "$work/trivial_window_bench.exe"
echo "programs stripped of debug sections (Setup.exe $(stat -c %s "$work/medium/Setup.exe") bytes)"
template=$(bash "$top/tests/wine/make-template.sh") || exit 1
export WINEPREFIX=$work/prefix
mkdir -p "$WINEPREFIX" && cp -a "$template/." "$WINEPREFIX/"
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }
class="$(sed -n 's/^PROGRAM_NAME *= *//p' "$work/medium/Setup.dat" | tr -d '\r') Installer Program"
"$wine" "$build/bench/first_paint_bench.exe" "$(winpath "$work/medium/Setup.exe")" "$class" \
  "$(winpath "$work/trivial_window_bench.exe")" "$rounds" 2>/dev/null | tr -d '\r'
exit "${PIPESTATUS[0]}"
