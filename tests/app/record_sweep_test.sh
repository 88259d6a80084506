#!/usr/bin/env bash
# Record sweep, the quick case: a silent install of the sample medium ended at four steps (a
# quarter, half and three quarters into the run, and where the folder Manual\Hebrew is made),
# each in three ways: the run killed, all of Wine ended, the power cut. After each end, /S and
# /S /U exit 0 and leave exactly what an undisturbed install and uninstall leave.
# bench/record_sweep.sh tries every step.
#   tests/app/record_sweep_test.sh BUILD_DIR
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/record_sweep_lib.sh"
e2e_init "$1"

sweep_baseline || e2e_finish setup_record_sweep
sweep_pick_steps
for step in "${sweep_steps[@]}"; do
  for how in kill wine power; do
    sweep_end "$step" "$how"
  done
done
echo "record sweep: $sweep_tried ends tried, $sweep_failed failed"
e2e_finish setup_record_sweep
