#!/usr/bin/env bash
# Real SNMP agents (net-snmp's snmpd) that play network printers for the network tests: one
# snmpd per printer, each on a loopback address of its own and a port given per run.
#
#   snmp_agents.sh start DIR PORT PRINTERS     (or source this file and call
#   snmp_agents.sh stop DIR                     snmp_agents_start / snmp_agents_stop)
#
# PRINTERS, one printer a line ('|' separated; blank lines and lines starting with # ignored):
#   address|name|mac|subnet|gateway|public description|printer description|movable(0/1)
# Every agent serves (community "public", read-write from 127.0.0.0/8 only):
#   .1.3.6.1.2.1.1.1.0 public description     .1.3.6.1.4.1.59999.1.1.0 IP address (writable)
#   .1.3.6.1.2.1.1.5.0 name                   .1.3.6.1.4.1.59999.1.2.0 subnet mask (writable)
#   .1.3.6.1.4.1.59999.1.4.0 MAC              .1.3.6.1.4.1.59999.1.3.0 gateway (writable)
#   .1.3.6.1.4.1.59999.1.5.0 printer description
# A movable agent restarts on the address written to its IP object, like a printer rebooting
# with the address it was given. Nothing may listen or send outside 127.0.0.0/8.
#
# DIR/agents lists the starting addresses; DIR/agent-<starting address>/ holds the agent's
# config, snmpd.log, supervisor.log (movable ones) and "address", where it listens now.

_sa_self=${BASH_SOURCE[0]}
[[ $_sa_self == /* ]] || _sa_self=$PWD/$_sa_self
_sa_ip_oid=.1.3.6.1.4.1.59999.1

_sa_err() { printf 'snmp_agents: %s\n' "$*" >&2; }
# The helpers below set variables instead of printing: with 50 agents on two cores, every fork
# in a polling loop shows.
_sa_now() { _sa_t=$((10#${EPOCHREALTIME//[!0-9]/})); }  # microseconds
_sa_nap() {  # seconds; a read that times out on a fifo nobody writes needs no sleep process
  if [ -n "${_sa_tick_fd:-}" ]; then read -r -t "$1" -u "$_sa_tick_fd" _; else sleep "$1"; fi
  return 0
}
_sa_open_tick() {  # fifo
  [ ! -p "$1" ] || exec {_sa_tick_fd}<>"$1"
}
# The complete lines appended to a log since the last call (a line snmpd is still writing
# waits for the next one) go to the array _sa_lines.
_sa_read_log() {  # fd
  local line
  _sa_lines=()
  while :; do
    if IFS= read -r -u "$1" line; then
      _sa_lines+=("${_sa_partial:-}$line")
      _sa_partial=
    else
      _sa_partial=${_sa_partial:-}$line
      return 0
    fi
  done
}

# The net-snmp tools with no MIB loading, no user or system config and nothing written under
# /var/lib/snmp; $_sa_scratch is set per agents folder.
_sa_snmp() {
  MIBS= MIBDIRS=/nonexistent SNMPCONFPATH="$_sa_scratch/conf" \
    SNMP_PERSISTENT_DIR="$_sa_scratch/client" "$@"
}
_sa_get() {  # address port oid...  -> one value a line, as snmpget -Oqv prints them
  local a=$1 p=$2
  shift 2
  _sa_snmp snmpget -v2c -c public -t 0.2 -r 0 -Oqv "$a:$p" "$@" 2>/dev/null
}

_sa_is_ipv4() {
  local o='(0|[1-9][0-9]{0,2})'
  [[ $1 =~ ^$o\.$o\.$o\.$o$ ]] || return 1
  ((BASH_REMATCH[1] <= 255 && BASH_REMATCH[2] <= 255 && BASH_REMATCH[3] <= 255 &&
    BASH_REMATCH[4] <= 255))
}
# An address an agent may listen on: the host's loopback network, not its first or last one.
_sa_is_loopback() {
  _sa_is_ipv4 "$1" && [[ $1 == 127.* && $1 != 127.0.0.0 && $1 != 127.255.255.255 ]]
}
# Text snmpd takes back unchanged: printable, no outer blanks (snmpd trims them), a byte length
# an SNMP display string holds.
_sa_is_text() {
  local LC_ALL=C
  [[ -n $1 && $1 != *[[:cntrl:]]* && $1 != [[:space:]]* && $1 != *[[:space:]] ]] &&
    ((${#1} <= 255))
}
_sa_quote() {  # a value as a quoted config word in _sa_q (snmpd unescapes \\ and \")
  _sa_q=${1//\\/\\\\}
  _sa_q=\"${_sa_q//\"/\\\"}\"
}

# A process still running (an ended one waiting to be reaped counts as gone) and, given a
# folder, its command line naming it, so that a reused process id is never taken for ours.
_sa_alive() {  # pid [folder]
  local stat IFS=' '
  local -a args
  [[ $1 =~ ^[0-9]+$ ]] || return 1
  { read -r stat </proc/"$1"/stat; } 2>/dev/null || return 1
  stat=${stat##*) }
  [[ ${stat:0:1} != Z ]] || return 1
  [ -n "${2:-}" ] || return 0
  { mapfile -d '' args </proc/"$1"/cmdline; } 2>/dev/null || return 1
  [[ " ${args[*]} " == *"$2/"* || " ${args[*]} " == *" $2 "* ]]
}
_sa_pid_of() { _sa_pid=; [ ! -f "$1" ] || read -r _sa_pid <"$1" || true; }

# Ends the processes of the pid files given (TERM, then KILL after ~3 s) and waits for them.
_sa_end() {  # pidfile...
  local f i left
  for f in "$@"; do
    _sa_pid_of "$f"
    ! _sa_alive "$_sa_pid" "${f%/*}" || kill -TERM "$_sa_pid" 2>/dev/null || true
  done
  for ((i = 1; i <= 60; i++)); do
    left=()
    for f in "$@"; do
      _sa_pid_of "$f"
      ! _sa_alive "$_sa_pid" "${f%/*}" || left+=("$f")
    done
    [ ${#left[@]} -gt 0 ] || break
    if ((i == 30)); then
      for f in "${left[@]}"; do
        _sa_pid_of "$f"
        kill -KILL "$_sa_pid" 2>/dev/null || true
      done
    fi
    _sa_nap 0.1
  done
  for f in "$@"; do
    _sa_pid_of "$f"
    if _sa_alive "$_sa_pid" "${f%/*}"; then
      _sa_err "process $_sa_pid (${f%/*}) did not end"
      return 1
    fi
    rm -f "$f"
  done
  return 0
}

# Writes the agent's config for its current address, subnet and gateway (files in its folder).
_sa_write_conf() {  # agent_dir
  local d=$1 addr subnet gateway port name mac pub prn
  read -r addr <"$d/address"
  read -r subnet <"$d/subnet"
  read -r gateway <"$d/gateway"
  { read -r port; read -r name; read -r mac; read -r pub; read -r prn; } <"$d/fixed"
  local -a lines=(
    "agentaddress udp:$addr:$port"
    "rwcommunity public 127.0.0.0/8"
    "dontLogTCPWrappersConnects yes"
    "sysdescr $pub"
    "sysname $name")
  _sa_quote "$addr"; lines+=("override -rw $_sa_ip_oid.1.0 octet_str $_sa_q")
  _sa_quote "$subnet"; lines+=("override -rw $_sa_ip_oid.2.0 octet_str $_sa_q")
  _sa_quote "$gateway"; lines+=("override -rw $_sa_ip_oid.3.0 octet_str $_sa_q")
  _sa_quote "$mac"; lines+=("override $_sa_ip_oid.4.0 octet_str $_sa_q")
  _sa_quote "$prn"; lines+=("override $_sa_ip_oid.5.0 octet_str $_sa_q")
  printf '%s\n' "${lines[@]}" >"$d/snmpd.conf"
}

# Starts the agent's snmpd in the background (its pid in snmpd.pid). A movable agent logs the
# handlers it calls, so its supervisor sees a SET arrive without polling the agent.
_sa_launch() {  # agent_dir movable
  local d=$1 debug=()
  [ "$2" != 1 ] || debug=(-Dhandler:calling)
  _sa_write_conf "$d"
  MIBS= MIBDIRS=/nonexistent SNMPCONFPATH="$d/persist" SNMP_PERSISTENT_DIR="$d/persist" \
    snmpd -f -A -Lf "$d/snmpd.log" "${debug[@]}" -C -c "$d/snmpd.conf" \
    --persistentDir="$d/persist" -I -all,+system_mib,+override \
    </dev/null >>"$d/snmpd.out" 2>&1 &
  echo $! >"$d/snmpd.pid"
}

# Waits until the agent's snmpd reports it is up in its log (read from fd), then until it
# answers at its current address with its own MAC (not some other agent holding the same
# address); 0 answered, 1 its snmpd ended, 2 out of time.
_sa_await() {  # agent_dir deadline_us log_fd
  local d=$1 addr port mac line up=0 reply
  read -r addr <"$d/address"
  { read -r port; read -r _; read -r mac; } <"$d/fixed"
  while :; do
    _sa_pid_of "$d/snmpd.pid"
    _sa_alive "$_sa_pid" || return 1  # (it may not have reached exec yet)
    if ((!up)); then
      _sa_read_log "$3"
      for line in "${_sa_lines[@]}"; do [[ $line != "NET-SNMP version"* ]] || up=1; done
    fi
    if ((up)); then
      reply=$(_sa_get "$addr" "$port" .1.3.6.1.2.1.1.5.0 "$_sa_ip_oid.4.0") || reply=
      [[ $reply != *$'\n'"\"$mac\"" ]] || return 0
    fi
    _sa_now
    ((_sa_t < $2)) || return 2
    _sa_nap 0.05
  done
}

_sa_fail_log() {  # agent_dir why
  _sa_err "agent in $1 $2; its log:"
  sed 's/^/  | /' "$1/snmpd.log" "$1/snmpd.out" "$1/supervisor.log" 2>/dev/null >&2
}

snmp_agents_start() {  # DIR PORT PRINTERS
  local dir=${1:?agents folder} port=${2:?port} printers=${3:?printers file}
  local line n=0 f addr name mac subnet gateway pub prn movable rest d i rc
  local -a addrs=() movables=() waiters=() fields=()
  local -A seen=()
  if ! [[ $port =~ ^[1-9][0-9]{0,4}$ ]] || ((port > 65535 || port == 161 || port == 162)); then
    _sa_err "port '$port' refused (a number up to 65535, never the system agent's 161/162)"
    return 1
  fi
  [ -r "$printers" ] || { _sa_err "no printers file $printers"; return 1; }
  mkdir -p "$dir" && dir=$(cd "$dir" && pwd) || return 1
  [ ! -e "$dir/agents" ] || { _sa_err "$dir already holds agents"; return 1; }

  # Check the whole list before starting anything.
  while IFS= read -r line || [ -n "$line" ]; do
    n=$((n + 1))
    line=${line%$'\r'}
    ! [[ $line =~ ^[[:space:]]*(#|$) ]] || continue
    IFS='|' read -r addr name mac subnet gateway pub prn movable rest <<<"$line|"
    f="printers line $n"
    if [ -n "$rest" ] || [ -z "$movable" ]; then _sa_err "$f: 8 fields wanted: $line"; return 1; fi
    _sa_is_loopback "$addr" || { _sa_err "$f: address '$addr' is not a loopback one"; return 1; }
    [ -z "${seen[$addr]:-}" ] || { _sa_err "$f: address $addr given twice"; return 1; }
    seen[$addr]=1
    [[ $mac =~ ^[0-9A-F]{12}$ ]] || { _sa_err "$f: MAC '$mac' is not 12 upper-case hex digits"; return 1; }
    _sa_is_ipv4 "$subnet" || { _sa_err "$f: subnet '$subnet' is not an IPv4 address"; return 1; }
    _sa_is_ipv4 "$gateway" || { _sa_err "$f: gateway '$gateway' is not an IPv4 address"; return 1; }
    for i in "$name" "$pub" "$prn"; do
      _sa_is_text "$i" || { _sa_err "$f: '$i' is empty, too long, has control characters or outer blanks"; return 1; }
    done
    [[ $movable == [01] ]] || { _sa_err "$f: movable must be 0 or 1"; return 1; }
    addrs+=("$addr")
    movables+=("$movable")
    fields+=("$port" "$name" "$mac" "$pub" "$prn" "$subnet" "$gateway")
  done <"$printers"
  [ ${#addrs[@]} -gt 0 ] || { _sa_err "$printers names no agent"; return 1; }
  _sa_scratch=$dir/.snmp
  for i in "${!addrs[@]}"; do waiters+=("$dir/agent-${addrs[$i]}/persist"); done
  mkdir -p "${waiters[@]}" "$_sa_scratch/conf" "$_sa_scratch/client" &&
    mkfifo "$_sa_scratch/tick" || return 1
  waiters=()
  for i in "${!addrs[@]}"; do
    d=$dir/agent-${addrs[$i]}
    printf '%s\n' "${fields[@]:i*7:5}" >"$d/fixed"
    echo "${addrs[$i]}" >"$d/address"
    echo "${fields[i*7+5]}" >"$d/subnet"
    echo "${fields[i*7+6]}" >"$d/gateway"
  done
  printf '%s\n' "${addrs[@]}" >"$dir/agents"

  # 5 s, and a little more for each agent: snmpd takes ~60 ms of CPU to start.
  local seconds=${SNMP_AGENTS_START_SECONDS:-$((5 + ${#addrs[@]} / 10))}
  _sa_now
  local deadline=$((_sa_t + seconds * 1000000))
  # All at once; a movable agent's supervisor starts its snmpd.
  for i in "${!addrs[@]}"; do
    d=$dir/agent-${addrs[$i]}
    : >"$d/snmpd.log"
    if [ "${movables[$i]}" = 1 ]; then
      bash "$_sa_self" supervise "$d" </dev/null >>"$d/supervisor.log" 2>&1 &
      echo $! >"$d/supervisor.pid"
    else
      _sa_launch "$d" 0
    fi
  done
  for i in "${!addrs[@]}"; do
    d=$dir/agent-${addrs[$i]}
    # A supervisor writes snmpd.pid just after it starts.
    ( exec {fd}<"$d/snmpd.log"
      _sa_open_tick "$dir/.snmp/tick"
      until [ -s "$d/snmpd.pid" ]; do _sa_now; ((_sa_t < deadline)) || exit 2; _sa_nap 0.05; done
      _sa_await "$d" "$deadline" "$fd" ) &
    waiters+=($!)
  done
  rc=0
  for i in "${!waiters[@]}"; do
    wait "${waiters[$i]}" && continue
    case $? in
      1) _sa_fail_log "$dir/agent-${addrs[$i]}" "ended before it answered" ;;
      *) _sa_fail_log "$dir/agent-${addrs[$i]}" "did not answer within $seconds s" ;;
    esac
    rc=1
  done
  if [ $rc -ne 0 ]; then
    snmp_agents_stop "$dir"
    return 1
  fi
  return 0
}

snmp_agents_stop() {  # DIR   (safe to call again, or on a half-started folder)
  local dir=${1:?agents folder} f
  local -a sups=() agents=()
  [ -d "$dir" ] || return 0
  dir=$(cd "$dir" && pwd)
  for f in "$dir"/agent-*/supervisor.pid; do [ ! -f "$f" ] || sups+=("$f"); done
  # Supervisors first, so none restarts an agent being stopped.
  [ ${#sups[@]} -eq 0 ] || _sa_end "${sups[@]}" || return 1
  for f in "$dir"/agent-*/snmpd.pid; do [ ! -f "$f" ] || agents+=("$f"); done
  [ ${#agents[@]} -eq 0 ] || _sa_end "${agents[@]}"
}

# The supervisor of a movable agent: after SETs to the agent have been quiet for a period, reads
# the IP, subnet and gateway objects; a new IP restarts the agent there with those values.
_sa_supervise() {  # agent_dir
  local d=$1 addr port line pending=0 quiet new subnet gateway f stop=0 moved=0
  local -a v
  log() { printf '%(%H:%M:%S)T.%s %s\n' -1 "${EPOCHREALTIME: -6:3}" "$*"; }
  trap 'stop=1' TERM INT HUP
  _sa_scratch=${d%/*}/.snmp
  _sa_open_tick "$_sa_scratch/tick"
  read -r port <"$d/fixed"
  read -r addr <"$d/address"
  exec 3<"$d/snmpd.log"
  _sa_launch "$d" 1
  log "agent listens on $addr:$port"
  while ((!stop)); do
    _sa_nap 0.2
    ((!stop)) || break
    quiet=1
    _sa_read_log 3
    for line in "${_sa_lines[@]}"; do
      [[ $line != *"for mode SET_COMMIT"* ]] || pending=1 quiet=0
    done
    ((pending && quiet)) || continue
    mapfile -t v < <(_sa_get "$addr" "$port" "$_sa_ip_oid.1.0" "$_sa_ip_oid.2.0" "$_sa_ip_oid.3.0")
    [ ${#v[@]} -eq 3 ] || continue  # busy: again next period
    pending=0
    for f in 0 1 2; do v[f]=${v[f]#\"} v[f]=${v[f]%\"}; done
    new=${v[0]}
    [ "$new" != "$addr" ] || continue
    if ! _sa_is_loopback "$new"; then
      log "refused address '$new': not a loopback one; keeping $addr"
      _sa_snmp snmpset -v2c -c public -t 0.5 -r 1 "$addr:$port" "$_sa_ip_oid.1.0" s "$addr" \
        >/dev/null 2>&1 || log "could not write $addr back"
      continue
    fi
    read -r subnet <"$d/subnet"
    read -r gateway <"$d/gateway"
    if _sa_is_ipv4 "${v[1]}"; then subnet=${v[1]}; else log "subnet '${v[1]}' refused; keeping $subnet"; fi
    if _sa_is_ipv4 "${v[2]}"; then gateway=${v[2]}; else log "gateway '${v[2]}' refused; keeping $gateway"; fi
    log "moving from $addr to $new (subnet $subnet, gateway $gateway)"
    _sa_end "$d/snmpd.pid" || break
    for f in address subnet gateway; do cp "$d/$f" "$d/$f.old"; done
    echo "$new" >"$d/address"
    echo "$subnet" >"$d/subnet"
    echo "$gateway" >"$d/gateway"
    _sa_read_log 3
    _sa_launch "$d" 1
    _sa_now
    if _sa_await "$d" $((_sa_t + 3000000)) 3; then
      addr=$new
      moved=$((moved + 1))
      log "agent listens on $addr:$port"
    else
      # Someone else holds that address: the printer comes back with its old settings.
      log "agent did not come up on $new; back to $addr"
      _sa_end "$d/snmpd.pid"
      for f in address subnet gateway; do mv "$d/$f.old" "$d/$f"; done
      _sa_read_log 3
      _sa_launch "$d" 1
    fi
    rm -f "$d"/*.old
  done
  _sa_end "$d/snmpd.pid"
  log "supervisor ends (moved $moved times)"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  case ${1:-} in
    start) shift; snmp_agents_start "$@" ;;
    stop) shift; snmp_agents_stop "$@" ;;
    supervise) shift; _sa_supervise "$@" ;;
    *) echo "usage: $0 start DIR PORT PRINTERS | stop DIR" >&2; exit 2 ;;
  esac
fi
