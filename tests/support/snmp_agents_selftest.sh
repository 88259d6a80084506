#!/usr/bin/env bash
# The SNMP agents the network tests talk to: printer lists checked, every object of every agent, the
# read-only objects, a movable agent refusing a foreign address and moving to a loopback one,
# and nothing of ours left running afterwards (also through with_snmp_agents.sh).
#   tests/support/snmp_agents_selftest.sh     (SNMP_SELFTEST_PORT picks the port)
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/snmp_agents.sh"
port=${SNMP_SELFTEST_PORT:-$((30000 + RANDOM % 20000))}
work=$(mktemp -d "${TMPDIR:-/tmp}/snmp-selftest-XXXXXX") || exit 1
export MIBS= MIBDIRS=/nonexistent SNMPCONFPATH=$work/conf SNMP_PERSISTENT_DIR=$work/client
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
leftovers() { pgrep -f -- "$1/" || true; }
cleanup() {
  snmp_agents_stop "$work/agents" >/dev/null 2>&1
  [ $failures -eq 0 ] && rm -rf "$work"
}
trap cleanup EXIT

get() {  # address oid -> the value as snmpget -Oqv prints it
  snmpget -v2c -c public -t 0.3 -r 1 -Oqv "$1:$port" "$2" 2>/dev/null
}
answers() { get "$1" .1.3.6.1.2.1.1.5.0 >/dev/null; }
wait_for() {  # seconds command...: until the command succeeds
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.1
  done
}

# Printer lists that must be refused before any agent starts.
good='127.0.0.2|P|00C0EE000001|255.255.255.0|127.0.0.1|Orvane|Desk|0'
bad_lists=(
  "161|$good"
  "$port|10.0.0.2|P|00C0EE000001|255.255.255.0|127.0.0.1|Orvane|Desk|0"
  "$port|127.0.0.256|P|00C0EE000001|255.255.255.0|127.0.0.1|Orvane|Desk|0"
  "$port|127.0.0.2|P|00c0ee000001|255.255.255.0|127.0.0.1|Orvane|Desk|0"
  "$port|127.0.0.2|P|00C0EE000001|255.255.255|127.0.0.1|Orvane|Desk|0"
  "$port|127.0.0.2|P|00C0EE000001|255.255.255.0|127.0.0.1|Orvane|0"
  "$port|127.0.0.2|P|00C0EE000001|255.255.255.0|127.0.0.1|Orvane|Desk|2"
  "$port|127.0.0.2|P|00C0EE000001|255.255.255.0|127.0.0.1| Orvane|Desk|0"
  "$port|127.0.0.2|P|00C0EE000001|255.255.255.0|127.0.0.1|Orvane|Desk|0|x"
  "$port|$good
$good"
)
for i in "${!bad_lists[@]}"; do
  p=${bad_lists[$i]%%|*}
  printf '%s\n' "${bad_lists[$i]#*|}" >"$work/bad.printers"
  if snmp_agents_start "$work/bad$i" "$p" "$work/bad.printers" 2>"$work/bad.err"; then
    fail "list refused: ${bad_lists[$i]}"
  else
    pass "list refused: $(head -1 "$work/bad.err")"
  fi
  snmp_agents_stop "$work/bad$i"
  [ -z "$(leftovers "$work/bad$i")" ] || fail "agents left after a refused list $i"
done

cat >"$work/printers" <<'EOF'
# address|name|mac|subnet|gateway|public description|printer description|movable
127.0.0.2|LP-2040 Office|00C0EE0A0B01|255.255.255.0|127.0.0.1|Orvane LP-2040 "KX" #1|Floor 2 \ room "5"|0

127.0.0.3|Lobby|00C0EE0A0B02|255.255.0.0|127.0.0.254|Orvane LP-3050|Lobby  printer|0
127.0.0.4|Moving|00C0EE0A0B03|255.0.0.0|127.0.0.1|Orvane LP-2040|Cart|1
EOF
# Expected answers: address|oid|value as printed by snmpget -Oqv.
expected=(
  '127.0.0.2|.1.3.6.1.2.1.1.1.0|"Orvane LP-2040 \"KX\" #1"'
  '127.0.0.2|.1.3.6.1.2.1.1.5.0|"LP-2040 Office"'
  '127.0.0.2|.1.3.6.1.4.1.59999.1.1.0|"127.0.0.2"'
  '127.0.0.2|.1.3.6.1.4.1.59999.1.2.0|"255.255.255.0"'
  '127.0.0.2|.1.3.6.1.4.1.59999.1.3.0|"127.0.0.1"'
  '127.0.0.2|.1.3.6.1.4.1.59999.1.4.0|"00C0EE0A0B01"'
  '127.0.0.2|.1.3.6.1.4.1.59999.1.5.0|"Floor 2 \\ room \"5\""'
  '127.0.0.3|.1.3.6.1.2.1.1.1.0|"Orvane LP-3050"'
  '127.0.0.3|.1.3.6.1.2.1.1.5.0|"Lobby"'
  '127.0.0.3|.1.3.6.1.4.1.59999.1.1.0|"127.0.0.3"'
  '127.0.0.3|.1.3.6.1.4.1.59999.1.2.0|"255.255.0.0"'
  '127.0.0.3|.1.3.6.1.4.1.59999.1.3.0|"127.0.0.254"'
  '127.0.0.3|.1.3.6.1.4.1.59999.1.4.0|"00C0EE0A0B02"'
  '127.0.0.3|.1.3.6.1.4.1.59999.1.5.0|"Lobby  printer"'
  '127.0.0.4|.1.3.6.1.2.1.1.5.0|"Moving"'
  '127.0.0.4|.1.3.6.1.4.1.59999.1.1.0|"127.0.0.4"'
  '127.0.0.4|.1.3.6.1.4.1.59999.1.4.0|"00C0EE0A0B03"'
)
check_values() {  # label expected...
  local label=$1 e a o v got
  shift
  for e in "$@"; do
    IFS='|' read -r a o v <<<"$e"
    got=$(get "$a" "$o")
    [ "$got" = "$v" ] || fail "$label: $a $o is [$got], not [$v]"
  done
}

agents=$work/agents
if ! snmp_agents_start "$agents" "$port" "$work/printers"; then
  fail "three agents started on port $port"
  exit 1
fi
[ "$(cat "$agents/agents")" = $'127.0.0.2\n127.0.0.3\n127.0.0.4' ] || fail "agents list: $(cat "$agents/agents")"
n=$failures
check_values "started" "${expected[@]}"
[ $failures -eq $n ] && pass "every object of every agent"

# Read-only objects stay as they are; the address objects take new values.
for oid in .1.3.6.1.4.1.59999.1.4.0 .1.3.6.1.4.1.59999.1.5.0 .1.3.6.1.2.1.1.5.0; do
  if snmpset -v2c -c public -t 0.3 -r 1 "127.0.0.3:$port" "$oid" s X >/dev/null 2>&1; then
    fail "$oid took a write"
  fi
done
snmpset -v2c -c public -t 0.3 -r 1 "127.0.0.3:$port" .1.3.6.1.4.1.59999.1.2.0 s 255.255.255.128 >/dev/null ||
  fail "subnet write refused"
check_values "after writes" '127.0.0.3|.1.3.6.1.4.1.59999.1.4.0|"00C0EE0A0B02"' \
  '127.0.0.3|.1.3.6.1.4.1.59999.1.2.0|"255.255.255.128"' '127.0.0.3|.1.3.6.1.2.1.1.5.0|"Lobby"'
pass "read-only objects refuse writes, the subnet takes one"

# A foreign address is refused: the agent stays and says its old address again.
snmpset -v2c -c public -t 0.3 -r 1 "127.0.0.4:$port" .1.3.6.1.4.1.59999.1.1.0 s 192.168.1.20 >/dev/null ||
  fail "address write refused"
if wait_for 5 grep -q "refused address '192.168.1.20'" "$agents/agent-127.0.0.4/supervisor.log"; then
  wait_for 3 eval '[ "$(get 127.0.0.4 .1.3.6.1.4.1.59999.1.1.0)" = "\"127.0.0.4\"" ]' ||
    fail "refused address not written back: $(get 127.0.0.4 .1.3.6.1.4.1.59999.1.1.0)"
  answers 127.0.0.4 && pass "foreign address refused" || fail "agent gone after a refused address"
else
  fail "foreign address not refused"
fi

# Moving: address, subnet and gateway in one request; the agent comes back on the new address
# with them, and nobody answers on the old one.
snmpset -v2c -c public -t 0.3 -r 1 "127.0.0.4:$port" .1.3.6.1.4.1.59999.1.1.0 s 127.0.0.77 \
  .1.3.6.1.4.1.59999.1.2.0 s 255.255.0.0 .1.3.6.1.4.1.59999.1.3.0 s 127.0.0.9 >/dev/null ||
  fail "move request refused"
if wait_for 5 answers 127.0.0.77; then
  check_values "moved" '127.0.0.77|.1.3.6.1.4.1.59999.1.1.0|"127.0.0.77"' \
    '127.0.0.77|.1.3.6.1.4.1.59999.1.2.0|"255.255.0.0"' '127.0.0.77|.1.3.6.1.4.1.59999.1.3.0|"127.0.0.9"' \
    '127.0.0.77|.1.3.6.1.4.1.59999.1.4.0|"00C0EE0A0B03"' '127.0.0.77|.1.3.6.1.2.1.1.5.0|"Moving"'
  answers 127.0.0.4 && fail "the old address still answers"
  [ "$(cat "$agents/agent-127.0.0.4/address")" = 127.0.0.77 ] || fail "address file not updated"
  pass "movable agent moved to 127.0.0.77"
else
  fail "movable agent does not answer on 127.0.0.77"
  cat "$agents/agent-127.0.0.4/supervisor.log"
fi
check_values "others after the move" '127.0.0.2|.1.3.6.1.2.1.1.5.0|"LP-2040 Office"' '127.0.0.3|.1.3.6.1.2.1.1.5.0|"Lobby"'

snmp_agents_stop "$agents" || fail "stop"
snmp_agents_stop "$agents" || fail "second stop"
left=$(leftovers "$agents")
[ -z "$left" ] && pass "nothing left after stop" || fail "left running: $left"
for a in 127.0.0.2 127.0.0.3 127.0.0.77; do answers $a && fail "$a still answers after stop"; done

# The wrapper passes the command's exit code and stops its agents.
head -3 "$work/printers" >"$work/one.printers"
bash "$here/with_snmp_agents.sh" "$port" "$work/one.printers" -- bash -c \
  'snmpget -v2c -c public -t 0.3 -r 1 -Oqv "127.0.0.2:$SETUP_SNMP_PORT" .1.3.6.1.2.1.1.5.0 &&
   echo "$SETUP_SNMP_AGENTS_DIR" >"$0" && exit 7' "$work/wrapped" >"$work/wrapped.out" 2>&1
rc=$?
wrapped=$(cat "$work/wrapped" 2>/dev/null)
if [ $rc -eq 7 ] && [ -n "$wrapped" ] && [ -z "$(leftovers "$wrapped")" ]; then
  pass "with_snmp_agents.sh: exit code 7 passed on, agents stopped"
else
  fail "with_snmp_agents.sh: exit code $rc, folder [$wrapped], left: $(leftovers "${wrapped:-/nonexistent}")"
  sed 's/^/  | /' "$work/wrapped.out"
fi
[ -z "$wrapped" ] || rm -rf "$wrapped"

[ $failures -eq 0 ] && echo "all passed" || echo "$failures failure(s); files in $work"
[ $failures -eq 0 ]
