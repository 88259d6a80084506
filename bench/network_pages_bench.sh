#!/usr/bin/env bash
# What the network pages add to a printer search: 10 real SNMP agents (snmpd) on 127.0.2.1 ...
# 127.0.2.10, every one a printer of the model, searched alone and through Next on the type
# selection page to the port selection page painted with its list; then the same over 1,000
# printers the stand-ins simulate. Under Wine with a display, in a fresh prefix
# (network_pages_bench.exe prints the figures).
#   bench/network_pages_bench.sh BUILD_DIR [rounds] [SIMULATED]
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build/win64}" && pwd)
rounds=${2:-7}
simulated=${3:-1000}
# The pages are real windows: without a display of our own, one for this run.
if [ -z "${DISPLAY:-}" ] && [ -z "${SETUP_BENCH_DISPLAY_READY:-}" ]; then
  SETUP_BENCH_DISPLAY_READY=1 exec bash "$top/tests/wine/with-display.sh" bash "$0" "$build" "$rounds" "$simulated"
fi
[ -n "${SETUP_BENCH_DISPLAY_READY:-}" ] && export SETUP_OWN_DISPLAY=1
exe=$build/bench/network_pages_bench.exe
for needed in "$exe" "$build/standins/Setip.dll"; do
  [ -f "$needed" ] || { echo "no $needed (build with scripts/build.sh win64)" >&2; exit 2; }
done
work=$(mktemp -d /tmp/network-pages-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT
printers=$work/agents.txt
for i in $(seq 1 10); do
  printf '127.0.2.%d|FS-1 no %d|0012AB37%04X|255.0.0.0|127.0.0.1|Orvane FS-1 KX|MFG:Orvane;MDL:FS-1;|0\n' \
    "$i" "$i" "$i" >>"$printers"
done
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }
bash "$top/tests/support/with_snmp_agents.sh" 16302 "$printers" -- \
  bash "$top/tests/wine/run-in-prefix.sh" "$exe" "$(winpath "$build/standins")" 127.0.2.1 \
  "$rounds" "$simulated"
