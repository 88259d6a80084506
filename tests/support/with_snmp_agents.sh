#!/usr/bin/env bash
# Runs a command while SNMP agents playing the printers of PRINTERS answer on PORT, and stops
# them however the command ends.
#   tests/support/with_snmp_agents.sh PORT PRINTERS -- command args...
# The command sees SETUP_SNMP_AGENTS_DIR (see snmp_agents.sh) and SETUP_SNMP_PORT, and quiet,
# self-contained net-snmp tools. The agents' folder is kept when the command fails.
set -u
if [ $# -lt 4 ] || [ "$3" != -- ]; then
  echo "usage: $0 PORT PRINTERS -- command args..." >&2
  exit 2
fi
source "$(dirname "${BASH_SOURCE[0]}")/snmp_agents.sh"
port=$1 printers=$2
shift 3
dir=$(mktemp -d "${TMPDIR:-/tmp}/snmp-agents-XXXXXX") || exit 1
rc=1
cmd=
finish() {
  trap - EXIT INT TERM HUP
  if [ -n "$cmd" ] && kill -0 "$cmd" 2>/dev/null; then
    kill -TERM "$cmd" 2>/dev/null
    wait "$cmd" 2>/dev/null
  fi
  snmp_agents_stop "$dir" || rc=1
  if [ "$rc" -eq 0 ]; then
    rm -rf "$dir"
  else
    echo "with_snmp_agents: exit code $rc; the agents' folder is kept: $dir" >&2
  fi
  exit "$rc"
}
trap finish EXIT
trap 'rc=130; exit' INT
trap 'rc=143; exit' TERM
trap 'rc=129; exit' HUP
snmp_agents_start "$dir" "$port" "$printers" || exit 1
export SETUP_SNMP_AGENTS_DIR=$dir SETUP_SNMP_PORT=$port
export MIBS= MIBDIRS=/nonexistent SNMPCONFPATH=$dir/.snmp/conf SNMP_PERSISTENT_DIR=$dir/.snmp/client
# In the background (with our stdin), so that a signal to us is handled while it runs.
"$@" <&0 &
cmd=$!
wait "$cmd"
rc=$?
cmd=
exit "$rc"
