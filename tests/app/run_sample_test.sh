#!/usr/bin/env bash
# Runs Setup.exe on the sample medium and on a broken copy of it, each in a fresh Wine
# prefix, and checks exit codes and log lines.
#   tests/app/run_sample_test.sh BUILD_DIR
set -u
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
work=$(mktemp -d /tmp/setup-e2e-XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Runs Setup.exe from MEDIUM in a fresh prefix; leaves the newest log in $work/LABEL.log.
run_setup() {  # label medium
  local label=$1 medium=$2
  cat > "$work/$label.sh" <<EOS
cd "$medium" || exit 99
wine=\$(command -v wine64 || command -v wine)
"\$wine" ./Setup.exe
rc=\$?
wineserver -w
log=\$(ls -t "\$WINEPREFIX"/drive_c/users/*/AppData/Local/Temp/Setup.exe*.log "\$WINEPREFIX"/drive_c/users/*/Temp/Setup.exe*.log 2>/dev/null | head -1)
[ -n "\$log" ] && cp "\$log" "$work/$label.log"
exit \$rc
EOS
  local template
  template=$(bash "$top/tests/wine/make-template.sh")
  local prefix
  prefix=$(mktemp -d /tmp/setup-wine-XXXXXX)
  cp -a "$template/." "$prefix/"
  WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d" bash "$work/$label.sh"
  local rc=$?
  WINEPREFIX=$prefix wineserver -k 2>/dev/null
  WINEPREFIX=$prefix wineserver -w 2>/dev/null
  rm -rf "$prefix"
  return $rc
}

expect_line() {  # label text
  grep -qF -- "$2" "$work/$1.log" 2>/dev/null || fail "$1: log lacks \"$2\""
}

# 1. The sample medium without switches: the wizard shows its first page; a second start
# while it runs brings it forward (it was minimised) and ends with 1618; Escape asks the
# cancel question and Resume goes on; closing the wizard asks again, and Exit ends the run.
bash "$top/scripts/assemble-medium.sh" "$build" "$work/medium"
cp "$build/tests/app/wizard_probe.exe" "$build/tests/app/e2e_helper.exe" "$work/medium/"
cat > "$work/wizard.sh" <<EOS
cd "$work/medium" || exit 99
wine=\$(command -v wine64 || command -v wine)
name="LP-2040 Printer Software"
"\$wine" ./Setup.exe &
setup=\$!
step=0
"\$wine" ./wizard_probe.exe wait-page "\$name" 1 90 > "$work/first-page.txt" || step=1
[ \$step -eq 0 ] && { "\$wine" ./wizard_probe.exe active "\$name" > "$work/active.txt" || step=8; }
[ \$step -eq 0 ] && { "\$wine" ./wizard_probe.exe minimize "\$name" || step=2; }
[ \$step -eq 0 ] && { "\$wine" ./e2e_helper.exe run Setup.exe > "$work/second.txt" || step=3; }
[ \$step -eq 0 ] && { "\$wine" ./wizard_probe.exe restored "\$name" || step=4; }
[ \$step -eq 0 ] && { "\$wine" ./wizard_probe.exe escape "\$name" 30 || step=6; }
[ \$step -eq 0 ] && { "\$wine" ./wizard_probe.exe wait-page "\$name" 1 5 > /dev/null || step=7; }
[ \$step -eq 0 ] && { "\$wine" ./wizard_probe.exe cancel "\$name" 30 || step=5; }
[ \$step -eq 0 ] || kill \$setup 2>/dev/null
wait \$setup
rc=\$?
wineserver -w
temp=\$(ls -d "\$WINEPREFIX"/drive_c/users/*/AppData/Local/Temp "\$WINEPREFIX"/drive_c/users/*/Temp 2>/dev/null | head -1)
cp "\$temp/Setup.exe.log" "$work/good.log" 2>/dev/null
cp "\$temp/Setup.exe0.log" "$work/second.log" 2>/dev/null
[ \$step -eq 0 ] || exit \$((100 + step))
exit \$rc
EOS
run_script() {  # script
  local template prefix rc
  template=$(bash "$top/tests/wine/make-template.sh")
  prefix=$(mktemp -d /tmp/setup-wine-XXXXXX)
  cp -a "$template/." "$prefix/"
  WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d" bash "$1"
  rc=$?
  WINEPREFIX=$prefix wineserver -k 2>/dev/null
  WINEPREFIX=$prefix wineserver -w 2>/dev/null
  rm -rf "$prefix"
  return $rc
}
run_script "$work/wizard.sh"
rc=$?
[ $rc -eq 0 ] || fail "sample medium with the wizard: exit code $rc (101 no first page, 103 second start, 104 not brought forward, 105 no cancel question on close, 106 none on Escape, 107 gone after Resume, 108 not the active window: $(cat "$work/active.txt" 2>/dev/null))"
[ -f "$work/good.log" ] || fail "sample medium: no log file"
grep -q "LP-2040 Printer Software Setup" "$work/first-page.txt" 2>/dev/null || fail "first page: caption $(cat "$work/first-page.txt" 2>/dev/null)"
grep -q "exit=1618" "$work/second.txt" 2>/dev/null || fail "second start: $(cat "$work/second.txt" 2>/dev/null)"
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
run_setup broken "$work/broken"
rc=$?
[ $rc -ne 0 ] || fail "medium without data file: exit code 0"
expect_line broken "Data file not found : "
expect_line broken "Initialize Profiles fail!!"
expect_line broken "Initilize global variable fail"

# 3. A configuration with faults: a background page that does not exist, a colour that is no
# colour, a page kind this build has no page for and a page section that is missing in the
# dialogs list. Each is logged; the wizard still shows its first page and ends on Exit.
cp -a "$work/medium" "$work/faulty"
chmod -R u+w "$work/faulty"
sed -i -e 's/^BACKGROUND_DLG *=.*/BACKGROUND_DLG = NO_SUCH_WINDOW/' \
       -e 's/^DLG_BACK_COLOR *=.*/DLG_BACK_COLOR = white/' \
       -e 's/^\[DIALOGS\]/[DIALOGS]\nSELECT_NET_PRINTER.LIST\nNORMAL.NOT_THERE/' "$work/faulty/data/kxinst.kxi"
printf '\n[SELECT_NET_PRINTER.LIST]\nNUM_OF_OBJ = 0\n' >> "$work/faulty/data/kxinst.kxi"
cat > "$work/faulty.sh" <<EOS
cd "$work/faulty" || exit 99
wine=\$(command -v wine64 || command -v wine)
name="LP-2040 Printer Software"
"\$wine" ./Setup.exe &
setup=\$!
step=0
"\$wine" ./wizard_probe.exe wait-page "\$name" 1 90 > "$work/faulty-page.txt" || step=1
[ \$step -eq 0 ] && { "\$wine" ./wizard_probe.exe cancel "\$name" 30 || step=5; }
[ \$step -eq 0 ] || kill \$setup 2>/dev/null
wait \$setup
rc=\$?
wineserver -w
temp=\$(ls -d "\$WINEPREFIX"/drive_c/users/*/AppData/Local/Temp "\$WINEPREFIX"/drive_c/users/*/Temp 2>/dev/null | head -1)
cp "\$temp/Setup.exe.log" "$work/faulty.log" 2>/dev/null
[ \$step -eq 0 ] || exit \$((100 + step))
exit \$rc
EOS
run_script "$work/faulty.sh"
rc=$?
[ $rc -eq 0 ] || fail "faulty configuration: exit code $rc"
grep -q "LP-2040 Printer Software Setup" "$work/faulty-page.txt" 2>/dev/null ||
  fail "faulty configuration: no first page ($(cat "$work/faulty-page.txt" 2>/dev/null))"
expect_line faulty "Background window section [NO_SUCH_WINDOW] does not exist: no background"
expect_line faulty "DLG_BACK_COLOR [white] is no colour (r,g,b)"
expect_line faulty "SELECT_NET_PRINTER.LIST Section is invalid dialog section"
expect_line faulty "Dialog section [NORMAL.NOT_THERE] does not exist"
expect_line faulty "End of installation"

if [ $failures -eq 0 ]; then
  echo "setup_on_sample_medium: 3 passed, 0 failed"
  exit 0
fi
echo "--- log of the sample medium run ---"; cat "$work/good.log" 2>/dev/null
exit 1
