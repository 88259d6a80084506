#!/usr/bin/env bash
# Runs Setup.exe on the sample medium and on broken copies of it, each in a fresh Wine prefix,
# and checks exit codes and log lines. A failure names the step that failed, shows what the
# probes said, the tail of each run's log and (with a display) a screenshot taken at that step.
#   tests/app/run_sample_test.sh BUILD_DIR      (runs itself under tests/wine/with-display.sh:
#                                                  tests run in parallel, and another test's
#                                                  windows must not take the wizard's focus)
#   SETUP_E2E_SHOTS   where the screenshots of failed steps go (default: a new /tmp folder)
set -u
if [ -z "${DISPLAY:-}" ] || [ -z "${SETUP_GUI_DISPLAY_READY:-}" ]; then
  SETUP_GUI_DISPLAY_READY=1 exec bash "$(dirname "$0")/../wine/with-display.sh" bash "$0" "$@"
fi
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
work=$(mktemp -d /tmp/setup-e2e-XXXXXX)
shots=${SETUP_E2E_SHOTS:-$(mktemp -d /tmp/setup-e2e-shots-XXXXXX)}
mkdir -p "$shots"
trap 'rm -rf "$work"; rmdir "$shots" 2>/dev/null' EXIT
failures=0
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
name="LP-2040 Printer Software"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d"

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Runs the rest of the line with WINEPREFIX set to a fresh copy of the pristine prefix, and
# removes the prefix afterwards; passes the command's exit code on.
in_fresh_prefix() {
  local template prefix rc
  template=$(bash "$top/tests/wine/make-template.sh") || return 99
  prefix=$(mktemp -d /tmp/setup-wine-XXXXXX)
  cp -a "$template/." "$prefix/"
  (export WINEPREFIX=$prefix; "$@")
  rc=$?
  WINEPREFIX=$prefix wineserver -k 2>/dev/null
  WINEPREFIX=$prefix wineserver -w 2>/dev/null
  rm -rf "$prefix"
  return $rc
}

# The prefix's temporary folder, where Setup.exe writes its logs.
temp_folder() {
  ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Local/Temp "$WINEPREFIX"/drive_c/users/*/Temp 2>/dev/null | head -1
}

# One step of a scenario: runs the command; what it printed goes to $work/SCENARIO-STEP.out and
# into the scenario's transcript $work/SCENARIO.steps. On failure the step's name goes to
# $work/SCENARIO.failed, and a screenshot is taken.
step() {  # scenario step-name command...
  local scenario=$1 label=$2; shift 2
  local out=$work/$scenario-$label.out
  "$@" > "$out" 2>&1
  local rc=$?
  { echo "[$label] $*"; tr -d '\r' < "$out"; } >> "$work/$scenario.steps"
  if [ $rc -ne 0 ]; then
    echo "[$label] failed with exit code $rc" >> "$work/$scenario.steps"
    echo "$label" > "$work/$scenario.failed"
    if [ -n "${DISPLAY:-}" ] && command -v import >/dev/null; then
      import -window root "$shots/$scenario-$label.png" 2>/dev/null &&
        echo "[$label] screenshot: $shots/$scenario-$label.png" >> "$work/$scenario.steps"
    fi
  fi
  return $rc
}

probe() { "$wine" ./wizard_probe.exe "$@" | tr -d '\r'; return "${PIPESTATUS[0]}"; }

# 1. The sample medium without switches: the wizard shows its first page and is the active
# window; a second start while it runs brings it forward (it was minimised) and ends with
# 1618; Escape asks the cancel question and Resume goes on; closing the wizard asks again,
# and Exit ends the run.
wizard_session() {
  cd "$work/medium" || return 99
  "$wine" ./Setup.exe &
  local setup=$! ok=1
  step good first-page probe wait-page "$name" 1 90 &&
    step good active probe active "$name" 30 &&
    step good minimize probe minimize "$name" &&
    step good second-start "$wine" ./e2e_helper.exe run Setup.exe &&
    step good brought-forward probe restored "$name" 30 &&
    step good escape-asks probe escape "$name" 60 &&
    step good still-there-after-resume probe wait-page "$name" 1 30 &&
    step good close-asks probe cancel "$name" 60 || ok=0
  [ $ok = 1 ] || kill $setup 2>/dev/null
  wait $setup
  local rc=$?
  wineserver -w
  local temp
  temp=$(temp_folder)
  cp "$temp/Setup.exe.log" "$work/good.log" 2>/dev/null
  cp "$temp/Setup.exe0.log" "$work/second.log" 2>/dev/null
  [ $ok = 1 ] || return 100
  return $rc
}

# 3. A configuration with faults: the wizard still shows its first page and ends on Exit.
faulty_session() {
  cd "$work/faulty" || return 99
  "$wine" ./Setup.exe &
  local setup=$! ok=1
  step faulty first-page probe wait-page "$name" 1 90 &&
    step faulty close-asks probe cancel "$name" 60 || ok=0
  [ $ok = 1 ] || kill $setup 2>/dev/null
  wait $setup
  local rc=$?
  wineserver -w
  cp "$(temp_folder)/Setup.exe.log" "$work/faulty.log" 2>/dev/null
  [ $ok = 1 ] || return 100
  return $rc
}

# Setup.exe from MEDIUM without a window to drive; its newest log in $work/LABEL.log.
plain_session() {  # label medium
  cd "$2" || return 99
  "$wine" ./Setup.exe
  local rc=$?
  wineserver -w
  local log
  log=$(ls -t "$WINEPREFIX"/drive_c/users/*/AppData/Local/Temp/Setup.exe*.log \
              "$WINEPREFIX"/drive_c/users/*/Temp/Setup.exe*.log 2>/dev/null | head -1)
  [ -n "$log" ] && cp "$log" "$work/$1.log"
  return $rc
}

expect_line() {  # label text
  grep -qF -- "$2" "$work/$1.log" 2>/dev/null || fail "$1: log lacks \"$2\""
}

# What a failed session says about itself: the step, what the probes printed.
session_failed() {  # scenario exit-code
  local at
  at=$(cat "$work/$1.failed" 2>/dev/null)
  if [ -n "$at" ]; then
    fail "$1: step \"$at\" failed (Setup.exe killed)"
  else
    fail "$1: Setup.exe ended with exit code $2"
  fi
}

bash "$top/scripts/assemble-medium.sh" "$build" "$work/medium"
cp "$build/tests/app/wizard_probe.exe" "$build/tests/app/e2e_helper.exe" "$work/medium/"

in_fresh_prefix wizard_session
rc=$?
[ $rc -eq 0 ] || session_failed good $rc
[ -f "$work/good.log" ] || fail "sample medium: no log file"
grep -q "LP-2040 Printer Software Setup" "$work/good-first-page.out" 2>/dev/null ||
  fail "first page: caption $(grep '^page' "$work/good-first-page.out" 2>/dev/null)"
grep -q "exit=1618" "$work/good-second-start.out" 2>/dev/null || fail "second start: $(cat "$work/good-second-start.out" 2>/dev/null)"
expect_line second "The installer is already running"
expect_line good "// Orvane Printer Installer Program"
expect_line good "NETWORK Option is ON"
expect_line good "OS Define String = "
expect_line good "Set Language : Language ID"
expect_line good "Parameter : "
expect_line good "Start Section is [INSTALL_START_INFO]"
expect_line good "Call Pre-Installer : Command ==> /P "
expect_line good "Start installation"
[ "$(grep -c "Call Command : Type = CT_DLG_CANCEL" "$work/good.log" 2>/dev/null)" = 2 ] ||
  fail "sample medium: not two cancel requests (Escape, close)"
expect_line good "End of installation"
expect_line good "Summary: 0 items installed, 0 failed, restart needed: no, exit code 0"

# 2. No data file: initialisation fails, and says so.
cp -a "$work/medium" "$work/broken"
rm "$work/broken/Setup.dat"
in_fresh_prefix plain_session broken "$work/broken"
rc=$?
[ $rc -ne 0 ] || fail "medium without data file: exit code 0"
expect_line broken "Data file not found : "
expect_line broken "Initialize Profiles fail!!"
expect_line broken "Initilize global variable fail"

# 3. A background page that does not exist, a colour that is no colour, a page of no known kind
# and a page section that is missing in the dialogs list: each is logged.
cp -a "$work/medium" "$work/faulty"
chmod -R u+w "$work/faulty"
sed -i -e 's/^BACKGROUND_DLG *=.*/BACKGROUND_DLG = NO_SUCH_WINDOW/' \
       -e 's/^DLG_BACK_COLOR *=.*/DLG_BACK_COLOR = white/' \
       -e 's/^\[DIALOGS\]/[DIALOGS]\nNO_SUCH_KIND.LIST\nNORMAL.NOT_THERE/' "$work/faulty/data/kxinst.kxi"
printf '\n[NO_SUCH_KIND.LIST]\nNUM_OF_OBJ = 0\n' >> "$work/faulty/data/kxinst.kxi"
in_fresh_prefix faulty_session
rc=$?
[ $rc -eq 0 ] || session_failed faulty $rc
grep -q "LP-2040 Printer Software Setup" "$work/faulty-first-page.out" 2>/dev/null ||
  fail "faulty configuration: no first page ($(grep '^page' "$work/faulty-first-page.out" 2>/dev/null))"
expect_line faulty "Background window section [NO_SUCH_WINDOW] does not exist: no background"
expect_line faulty "DLG_BACK_COLOR [white] is no colour (r,g,b)"
expect_line faulty "NO_SUCH_KIND.LIST Section is invalid dialog section"
expect_line faulty "Dialog section [NORMAL.NOT_THERE] does not exist"
expect_line faulty "End of installation"

if [ $failures -eq 0 ]; then
  echo "setup_on_sample_medium: 3 passed, 0 failed"
  exit 0
fi
echo "setup_on_sample_medium: $failures checks failed"
for steps in "$work"/*.steps; do
  [ -f "$steps" ] || continue
  echo "--- steps of $(basename "$steps" .steps) ---"
  tr -d '\r' < "$steps"
done
for log in "$work"/*.log; do
  [ -f "$log" ] || continue
  echo "--- $(basename "$log"), last 40 lines ---"
  tr -d '\r' < "$log" | tail -40
done
ls "$shots"/*.png >/dev/null 2>&1 && echo "screenshots of the failed steps: $shots"
exit 1
