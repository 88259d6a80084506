#!/usr/bin/env bash
# Printer search time for 1, 10 and 50 printers answering: 50 real SNMP agents (snmpd) on
# 127.0.1.1 ... 127.0.1.50, every one a printer of the model, searched under Wine by the
# network object with the stand-in modules (search_printers_bench.exe prints the figures).
#   bench/search_printers_bench.sh BUILD_DIR [rounds]
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build/win64}" && pwd)
rounds=${2:-7}
exe=$build/bench/search_printers_bench.exe
[ -f "$exe" ] || { echo "no $exe (build with scripts/build.sh win64)" >&2; exit 2; }
printers=$(mktemp /tmp/search-bench-agents-XXXXXX)
trap 'rm -f "$printers"' EXIT
for i in $(seq 1 50); do
  printf '127.0.1.%d|FS-1 no %d|0012AB35%04X|255.0.0.0|127.0.0.1|Orvane FS-1 KX|MFG:Orvane;MDL:FS-1;|0\n' \
    "$i" "$i" "$i" >>"$printers"
done
standins="Z:$(printf '%s' "$build/standins" | tr / '\\')"
bash "$top/tests/support/with_snmp_agents.sh" 16301 "$printers" -- \
  bash "$top/tests/wine/run-in-prefix.sh" "$exe" "$standins" 127.0.1.1 "$rounds"
