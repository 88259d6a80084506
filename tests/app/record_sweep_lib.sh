# Ends a silent install of the sample medium at a chosen step (src/common/fault_point.h) and
# checks that the next run and the uninstall leave exactly what an undisturbed install and
# uninstall leave. Sourced after e2e_lib.sh, used after e2e_init.
#   sweep_baseline       the undisturbed run: $sweep_count steps, its trace, and the lines its
#                        install + uninstall leave ($work/baseline.added); returns 1 when unusable
#   sweep_pick_steps     the quick choice into $sweep_steps: 1/4, 1/2, 3/4 of the run and the
#                        folder Manual\Hebrew (made by a run whose registry writes were once lost)
#   sweep_end STEP HOW   one end, HOW one of
#     kill    the run terminates itself at the step
#     wine    the run waits at the step; wineserver -k ends all of Wine (the registry is saved)
#     power   the run waits at the step; every process of the prefix is stopped, then killed,
#             the wineserver first: the registry loses what it had not saved, files stay
# Each end logs "step N/COUNT HOW: ok"; a failed end keeps its logs, snapshots and trace.

sweep_count=0
sweep_tried=0
sweep_failed=0
sweep_steps=()
# A slow, shared machine may take long to reach a late step.
sweep_hold_wait=${SETUP_SWEEP_HOLD_WAIT:-300}

win_path() { printf 'Z:%s' "$(printf '%s' "$1" | tr / '\\')"; }

# The Wine processes of this prefix, the wineserver included: our own shell has WINEPREFIX too.
prefix_pids() {
  local dir exe
  for dir in /proc/[0-9]*; do
    exe=$(readlink "$dir/exe" 2>/dev/null) || continue
    case ${exe##*/} in wine*) ;; *) continue ;; esac
    if tr '\0' '\n' < "$dir/environ" 2>/dev/null | grep -qxF -- "WINEPREFIX=$prefix"; then
      echo "${dir#/proc/}"
    fi
  done
}

is_wineserver() { [[ $(readlink "/proc/$1/exe" 2>/dev/null) == */wineserver* ]]; }

# Inode, time and size of the registry files: Wine saves to a new file and renames it.
registry_stamp() { stat -c '%n %i %y %s' "$prefix"/*.reg 2>/dev/null; }

has_marker() { grep -qF 'System\\SweepMarker]' "$prefix/system.reg" 2>/dev/null; }

sweep_baseline() {
  new_prefix
  snapshot base_before
  # Every run starts on a saved registry, so a power cut loses only what the run wrote.
  wineserver -w
  local trace=$work/baseline.trace
  rm -f "$trace"
  SETUP_FAULT_TRACE=$(win_path "$trace") setup_run base_install /S
  if [ "$RC" != 0 ]; then fail "baseline: /S exit code $RC"; return 1; fi
  setup_run base_uninstall /S /U
  if [ "$RC" != 0 ]; then fail "baseline: /S /U exit code $RC"; return 1; fi
  snapshot base_after
  snapshot_added base_before base_after > "$work/baseline.added"
  if [ ! -s "$trace" ]; then fail "baseline: no trace written to $trace"; return 1; fi
  # Steps are numbered across threads: lines may come out of order, but each number once.
  local bad
  bad=$(LC_ALL=C awk -F'\t' 'NF < 3 || $1 !~ /^[0-9]+$/ || $2 !~ /^(record|folder|file|log)$/' "$trace" | head -5)
  if [ -n "$bad" ]; then fail "baseline: trace lines not <number> <what> <text>:"; echo "$bad"; return 1; fi
  sweep_count=$(cut -f1 "$trace" | sort -n | tail -1)
  local numbers
  numbers=$(cut -f1 "$trace" | sort -n | uniq | wc -l)
  if [ "$numbers" != "$sweep_count" ] || [ "$(wc -l < "$trace")" != "$sweep_count" ]; then
    fail "baseline: trace has $(wc -l < "$trace") lines, $numbers numbers, for steps 1..$sweep_count"
    return 1
  fi
  pass
  echo "baseline: $sweep_count steps ($(cut -f2 "$trace" | sort | uniq -c | awk '{printf "%s%d %s", s, $1, $2; s=", "}')), install + uninstall leave $(wc -l < "$work/baseline.added") lines"
  mkdir -p "$work/passed"
  mv "$work"/base_*.log "$work/passed/" 2>/dev/null
  return 0
}

sweep_pick_steps() {
  local hebrew
  hebrew=$(sort -n -k1,1 "$work/baseline.trace" |
           LC_ALL=C awk -F'\t' '$2 == "folder" && $3 ~ /Manual\\Hebrew\\?$/ { print $1; exit }')
  local quarter
  sweep_steps=()
  for quarter in 1 2 3; do sweep_steps+=($(( sweep_count * quarter / 4 > 0 ? sweep_count * quarter / 4 : 1 ))); done
  if [ -n "$hebrew" ]; then
    sweep_steps+=("$hebrew")
    pass
  else
    fail "the baseline trace has no \"folder\" step for ...\\Manual\\Hebrew, so its ends are not tried"
  fi
  mapfile -t sweep_steps < <(printf '%s\n' "${sweep_steps[@]}" | sort -n -u)
}

# "what<TAB>text" of a step in a trace (log texts may hold tabs of their own).
step_line() {
  LC_ALL=C awk -v s="$1" 'index($0, s "\t") == 1 { sub(/^[^\t]*\t/, ""); sub(/\theld$/, ""); print; exit }' "$2" 2>/dev/null
}

sweep_end() {  # step how
  local step=$1 how=$2
  local id="s${step}_$how" label="step $step $how"
  local failed_before=$failures
  local err_at
  err_at=$(stat -c %s "$work/wine.err" 2>/dev/null || echo 0)
  sweep_tried=$((sweep_tried + 1))
  new_prefix
  snapshot "${id}_before"
  wineserver -w
  local trace=$work/$id.trace
  rm -f "$trace"
  if sweep_fault "$step" "$how" "$trace" "$id" "$label"; then
    local seen
    seen=$(step_line "$step" "$trace")
    if [ "$seen" != "$(step_line "$step" "$work/baseline.trace")" ]; then
      echo "  note: $label ended at \"$seen\", the baseline's step $step is \"$(step_line "$step" "$work/baseline.trace")\""
    fi
    setup_run "${id}_rerun" /S
    if [ "$RC" = 0 ]; then pass; else fail "$label: re-run /S exit code $RC, expected 0"; fi
    setup_run "${id}_uninstall" /S /U
    if [ "$RC" = 0 ]; then pass; else fail "$label: /S /U exit code $RC, expected 0"; fi
    snapshot "${id}_after"
    sweep_compare "$id" "$label"
  fi
  if tail -c +$((err_at + 1)) "$work/wine.err" 2>/dev/null | grep -q -E '^wine: Unhandled|^Unhandled exception'; then
    fail "$label: a program crashed under Wine (see wine.err)"
  fi
  if [ "$failures" = "$failed_before" ]; then
    echo "step $step/$sweep_count $how: ok"
    mv "$work/$id"_*.log "$work/passed/" 2>/dev/null
    rm -f "$work/$id"_*.snap
  else
    echo "step $step/$sweep_count $how: FAILED"
    sweep_failed=$((sweep_failed + 1))
  fi
}

# The faulted run and its end; returns 1 when the end did not happen as asked.
sweep_fault() {  # step how trace id label
  local step=$1 how=$2 trace=$3 id=$4 label=$5
  if [ "$how" = kill ]; then
    SETUP_FAULT_TRACE=$(win_path "$trace") SETUP_FAULT_STEP=$step SETUP_FAULT_END=kill setup_run "${id}_run" /S
    wineserver -w
    if [ -z "$(step_line "$step" "$trace")" ]; then
      fail "$label: the run never reached step $step (exit code $RC, last step $(cut -f1 "$trace" 2>/dev/null | sort -n | tail -1))"
      return 1
    fi
    if [ "$RC" != 0 ]; then pass; else fail "$label: the killed run exited 0"; fi
    sweep_none_left "$label"
    return 0
  fi

  local logs_before
  logs_before=$(all_logs)
  # Wrapped, so the shell does not print "Killed" when the end kills the run.
  { (cd "$medium" && SETUP_FAULT_TRACE=$(win_path "$trace") SETUP_FAULT_STEP=$step SETUP_FAULT_END=hold \
       exec "$wine" ./Setup.exe /S >/dev/null 2>>"$work/wine.err"); } 2>/dev/null &
  local run_pid=$! waited=0
  until LC_ALL=C awk -F'\t' -v s="$step" '$1 == s && $NF == "held" { found = 1 } END { exit !found }' "$trace" 2>/dev/null; do
    if ! kill -0 "$run_pid" 2>/dev/null || [ $waited -ge $((sweep_hold_wait * 2)) ]; then
      wineserver -k 2>/dev/null
      wineserver -w
      wait "$run_pid" 2>/dev/null
      fail "$label: the run never held at step $step (last step $(cut -f1 "$trace" 2>/dev/null | sort -n | tail -1), waited $((waited / 2)) s)"
      return 1
    fi
    sleep 0.5
    waited=$((waited + 1))
  done
  # A registry write just before the end: wine must keep it, power must lose it.
  local stamp_before_marker
  stamp_before_marker=$(registry_stamp)
  if "$wine" reg add 'HKLM\System\SweepMarker' /v Step /d "$step $how" /f >/dev/null 2>>"$work/wine.err"; then pass
  else fail "$label: reg add of the marker failed"; fi
  if [ "$how" = wine ]; then
    wineserver -k
    wineserver -w
    wait "$run_pid" 2>/dev/null
    sweep_none_left "$label"
    if has_marker; then pass; else fail "$label: wineserver -k did not save the registry"; fi
  else
    sweep_power_cut "$label" "$run_pid" "$stamp_before_marker" || return 1
  fi
  # The faulted run's own log, beside those of the re-run and the uninstall.
  local log
  log=$(comm -13 <(printf '%s\n' "$logs_before") <(all_logs) | head -1)
  if [ -n "$log" ]; then cp "$log" "$work/${id}_run.log"; fi
  return 0
}

sweep_power_cut() {  # label run-pid registry-stamp-before-the-marker
  local label=$1 run_pid=$2 stamp_before_marker=$3
  local stopped=() pid new round
  # Stop everything before killing anything: a client that saw its server die could still
  # act, and the server must not get a moment to save.
  for round in 1 2 3 4 5; do
    new=0
    for pid in $(prefix_pids); do
      if [[ " ${stopped[*]} " != *" $pid "* ]]; then
        kill -STOP "$pid" 2>/dev/null && { stopped+=("$pid"); new=1; }
      fi
    done
    [ $new = 0 ] && break
  done
  local server=() clients=()
  for pid in "${stopped[@]}"; do
    if is_wineserver "$pid"; then server+=("$pid"); else clients+=("$pid"); fi
  done
  if [ ${#server[@]} != 1 ]; then
    fail "$label: ${#server[@]} wineservers among the prefix's processes (${stopped[*]})"
    kill -KILL "${stopped[@]}" 2>/dev/null
    wait "$run_pid" 2>/dev/null
    return 1
  fi
  # SIGSTOP arrives asynchronously: the server is frozen only once it shows as stopped.
  local state tries
  for tries in $(seq 1 100); do
    state=$(awk '{print $3}' "/proc/${server[0]}/stat" 2>/dev/null)
    [ "$state" = T ] && break
    sleep 0.05
  done
  local stamp_stopped
  stamp_stopped=$(registry_stamp)
  kill -KILL "${server[0]}"
  kill -KILL "${clients[@]}" 2>/dev/null
  for tries in $(seq 1 300); do
    [ -z "$(prefix_pids)" ] && break
    sleep 0.1
  done
  wait "$run_pid" 2>/dev/null
  if [ "$state" = T ]; then pass; else fail "$label: the wineserver never showed as stopped ($state)"; fi
  if [ -d "/proc/${server[0]}" ] && [ "$(awk '{print $3}' "/proc/${server[0]}/stat" 2>/dev/null)" != Z ]; then
    fail "$label: the wineserver ${server[0]} survived SIGKILL"
  else
    pass
  fi
  sweep_none_left "$label"
  if [ "$(registry_stamp)" = "$stamp_stopped" ]; then pass; else fail "$label: the registry files changed after the power cut"; fi
  if ! has_marker; then
    pass
  elif [ "$stamp_before_marker" != "$stamp_stopped" ]; then
    echo "  note: $label: Wine's periodic registry save came between the marker and the cut"
  else
    fail "$label: a registry write made just before the cut survived it"
  fi
  return 0
}

sweep_none_left() {  # label
  local left
  left=$(prefix_pids | tr '\n' ' ')
  if [ -z "$left" ]; then pass; else fail "$1: processes of the prefix still running: $left"; fi
}

# What the re-run and the uninstall leave against what the undisturbed runs leave.
sweep_compare() {  # id label
  local id=$1 label=$2
  snapshot_added "${id}_before" "${id}_after" > "$work/$id.added"
  local extra missing
  extra=$(LC_ALL=C comm -23 "$work/$id.added" "$work/baseline.added")
  missing=$(LC_ALL=C comm -13 "$work/$id.added" "$work/baseline.added")
  if [ -z "$extra" ]; then pass; else
    fail "$label: $(printf '%s\n' "$extra" | wc -l) lines left over beyond the undisturbed run's"
    printf '%s\n' "$extra" | head -20 | sed 's/^/  left over: /'
  fi
  if [ -z "$missing" ]; then pass; else
    fail "$label: $(printf '%s\n' "$missing" | wc -l) lines the undisturbed run leaves are missing"
    printf '%s\n' "$missing" | head -20 | sed 's/^/  missing: /'
  fi
}
