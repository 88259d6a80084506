#!/usr/bin/env bash
# Runs the discovery tests with the badly answering printers (rogue_printers.py) on PORT beside
# the snmpd agents of PRINTERS: run_with_rogues.sh PORT PRINTERS -- command args...
set -u
here=$(cd "$(dirname "$0")" && pwd)
python3 "$here/rogue_printers.py" "$1" &
rogues=$!
trap 'kill "$rogues" 2>/dev/null; wait "$rogues" 2>/dev/null' EXIT
bash "$here/../../support/with_snmp_agents.sh" "$@"
