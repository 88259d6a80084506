#!/usr/bin/env bash
# The whole record sweep, on demand (about half a minute per end, three ends a step): a silent
# install of the sample medium ended at every step of an undisturbed run, in each of the three
# ways of tests/app/record_sweep_lib.sh; the re-run and the uninstall must leave what the
# undisturbed runs leave. Too long for CI, so not named *_bench.sh (bench/run.sh skips it).
#   bench/record_sweep.sh BUILD_DIR [SHARD COUNT]
#   SHARD COUNT          only the steps whose number modulo COUNT is SHARD (0..COUNT-1), to
#                        share the sweep among machines
#   SETUP_SWEEP_EVERY=k  only every k-th step: 1, 1+k, 1+2k, ...
#   SETUP_SWEEP_ENDS     the ends to try (default "kill wine power")
#   SETUP_KEEP_WORK=1    keep the work folder (logs, traces and snapshots of failed ends)
source "$(dirname "$0")/../tests/app/e2e_lib.sh"
source "$(dirname "$0")/../tests/app/record_sweep_lib.sh"
if [ $# != 1 ] && [ $# != 3 ]; then
  echo "usage: $0 BUILD_DIR [SHARD COUNT]" >&2
  exit 2
fi
shard=${2:-0}
count=${3:-1}
every=${SETUP_SWEEP_EVERY:-1}
ends=${SETUP_SWEEP_ENDS:-kill wine power}
for how in $ends; do
  case $how in kill|wine|power) ;; *) echo "$0: unknown end \"$how\" in SETUP_SWEEP_ENDS" >&2; exit 2 ;; esac
done
if ! [[ $shard =~ ^[0-9]+$ && $count =~ ^[1-9][0-9]*$ && $every =~ ^[1-9][0-9]*$ ]] || [ "$shard" -ge "$count" ]; then
  echo "$0: SHARD must be 0..COUNT-1 and SETUP_SWEEP_EVERY a positive number" >&2
  exit 2
fi
gcd() { local a=$1 b=$2; while [ "$b" != 0 ]; do set -- "$b" $((a % b)); a=$1; b=$2; done; echo "$a"; }
if [ "$(gcd "$every" "$count")" != 1 ]; then
  echo "note: SETUP_SWEEP_EVERY=$every and COUNT=$count share a factor: the shards get uneven shares of the steps"
fi
e2e_init "$1"

sweep_baseline || e2e_finish record_sweep
started=$(date +%s)
steps=()
for ((step = 1; step <= sweep_count; step += every)); do
  [ $((step % count)) = "$shard" ] && steps+=("$step")
done
read -r -a how_list <<< "$ends"
echo "shard $shard of $count: ${#steps[@]} steps, $((${#how_list[@]} * ${#steps[@]})) ends"
for step in "${steps[@]}"; do
  for how in "${how_list[@]}"; do
    sweep_end "$step" "$how"
  done
done
echo "record sweep: $sweep_tried ends tried, $sweep_failed failed ($(( $(date +%s) - started )) s)"
# Each failure was reported as it came; the failed ends' logs, traces and snapshots stay.
if [ "$failures" -gt 0 ]; then
  SETUP_KEEP_WORK=1
  exit 1
fi
exit 0
