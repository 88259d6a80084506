#!/usr/bin/env bash
# Silent install of the sample medium under Wine: where the run's time goes. Setup measures
# the item installers (the install pass) and the copy engine itself and logs the rest; this
# prints those figures per run, their averages, and Setup's own share of the run (the time
# outside the item installers and the copy), together with the process's wall time seen from
# outside (which adds Wine's process start-up and end).
#   bench/silent_install_bench.sh [BUILD_DIR] [RUNS]
source "$(dirname "$0")/../tests/app/e2e_lib.sh"
build_dir=${1:-${SETUP_BENCH_WIN64:-$(dirname "$0")/../build/win64}}
runs=${2:-3}
e2e_init "$build_dir"

total_sum=0; inst_sum=0; copy_sum=0; rest_sum=0; wall_sum=0
printf '%-4s %10s %12s %10s %10s %8s %10s\n' run "run s" "installers s" "copy s" "rest s" "rest %" "wall s"
for i in $(seq 1 "$runs"); do
  new_prefix
  started=$(date +%s.%N)
  setup_run bench$i /S
  ended=$(date +%s.%N)
  if [ "$RC" != 0 ]; then echo "run $i: exit code $RC"; e2e_finish silent_install_bench; fi
  line=$(grep -a "Run time" "$work/bench$i.log" | tr -d '\r')
  read -r total inst copy rest share < <(echo "$line" | sed -E 's/.*Run time ([0-9.]+) s: item installers ([0-9.]+) s, copying ([0-9.]+) s, the rest ([0-9.]+) s \(([0-9.]+)%.*/\1 \2 \3 \4 \5/')
  wall=$(echo "$ended - $started" | bc -l)
  printf '%-4s %10.3f %12.3f %10.3f %10.3f %8.1f %10.3f\n' "$i" "$total" "$inst" "$copy" "$rest" "$share" "$wall"
  total_sum=$(echo "$total_sum + $total" | bc -l); inst_sum=$(echo "$inst_sum + $inst" | bc -l)
  copy_sum=$(echo "$copy_sum + $copy" | bc -l); rest_sum=$(echo "$rest_sum + $rest" | bc -l)
  wall_sum=$(echo "$wall_sum + $wall" | bc -l)
done
avg() { echo "scale=3; $1 / $runs" | bc -l; }
echo
echo "average over $runs runs: run $(avg $total_sum) s, item installers $(avg $inst_sum) s, copy $(avg $copy_sum) s, the rest $(avg $rest_sum) s"
echo "time outside the item installers and the copy: $(echo "scale=1; 100 * $rest_sum / $total_sum" | bc -l)% of the run (Setup's own work: start-up, staging, commit, printer settings)"
echo "wall time of the process: $(avg $wall_sum) s (Wine start-up and exit included)"
