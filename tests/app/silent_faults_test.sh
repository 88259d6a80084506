#!/usr/bin/env bash
# Silent runs of the sample medium when things go wrong, each on a fresh Wine prefix:
#  1. an item's installer fails: failure list and log line, the item is not committed, exit
#     1603; the uninstall after it leaves nothing;
#  2. Setup is ended in the middle of a silent install (a second instance meanwhile gets 1618);
#     the next install completes and the uninstall after it leaves nothing orphaned;
#  3. a destination file is held open by another process: the run says it is replaced at the
#     next restart and exits 3010; after the restart it is; /S /D then removes everything;
#  4. a read-only destination file is replaced;
#  5. the system requirement check fails: the message is logged, exit 1603, nothing is left;
#  6. what was there before the installation stays: /S /AC:\Data over a folder that holds files
#     of its own, a copy over a file in the system folder, an empty ...\CurrentVersion\Uninstall
#     key; three silent runs leave the record as long as one.
#  7. nothing to install (no item marked for a silent install; a data file cut short by a 3 MB
#     line; every item's installer fails): exit 1603, no entry in the installed programs,
#     nothing left; on an installed machine the earlier installation stays whole and listed.
#   tests/app/silent_faults_test.sh BUILD_DIR
source "$(dirname "$0")/e2e_lib.sh"
e2e_init "$1"

dest_unix() { echo "$drive_c/Program Files/Orvane/LP-2040"; }

# A copy of the medium with one data-file line changed (sed expression).
variant_medium() {  # name sed-expression
  local out=$work/medium-$1
  cp -a "$medium" "$out"
  chmod u+w "$out/Setup.dat"
  sed -i "$2" "$out/Setup.dat"
  echo "$out"
}

# --- 1. A failing item installer ---------------------------------------------------------
failing=$(variant_medium failing 's|^INST_PARAM        = /KEY Software\\Orvane\\StatusMonitor|& /FAIL 5|')
new_prefix
snapshot f1_before
run_medium=$failing setup_run f1_install /S
expect_rc f1_install 1603
expect_line f1_install " Status Monitor Installation/ReInstallation/Uninstallation ==> Fail"
expect_line f1_install "Failed item 1 of 1 : Status Monitor"
expect_summary f1_install "Summary: 3 items installed, 1 failed, restart needed: no, exit code 1603"
snapshot f1_installed
expect_no_snap f1_install "f1_installed" "Installed\\\\Items\\\\STATUS_MONITOR"
expect_snap f1_install "f1_installed" "Installed\\\\Items\\\\NETWORK_TOOL$"
expect_snap f1_install "f1_installed" "Installed\\\\\\\\\"Dest_Dir\"="
run_medium=$failing setup_run f1_uninstall /S /U
expect_rc f1_uninstall 0
expect_summary f1_uninstall "Summary: 3 items uninstalled, 0 failed, restart needed: no, exit code 0"
snapshot f1_after
expect_nothing_left f1_uninstall f1_before f1_after "${allowed_leftovers[@]}"

# --- 2. Setup ended in the middle of a silent install -------------------------------------
slow=$(variant_medium slow 's|^INST_PARAM        = /MARK |INST_PARAM        = /STARTED C:\\slow-started.txt /WAIT 15000 /MARK |')
new_prefix
snapshot f2_before
(cd "$slow" && exec "$wine" ./Setup.exe /S) &
setup_pid=$!
for _ in $(seq 1 120); do
  [ -f "$drive_c/slow-started.txt" ] && break
  sleep 0.5
done
if [ -f "$drive_c/slow-started.txt" ]; then pass; else fail "f2: the slow item installer never started"; fi
# Meanwhile a second instance: it must not run beside the first.
run_medium=$slow setup_run f2_second /S
expect_rc f2_second 1618
expect_line f2_second "There is a previous running instance of this application, so it is terminated."
kill -9 "$setup_pid" 2>/dev/null
wait "$setup_pid" 2>/dev/null
wineserver -w
rm -f "$drive_c/slow-started.txt"
setup_run f2_install /S
expect_rc f2_install 0
expect_line f2_install "The Installing key of an earlier run that did not end was reset"
expect_summary f2_install "Summary: 4 items installed, 0 failed, restart needed: no, exit code 0"
setup_run f2_uninstall /S /U
expect_rc f2_uninstall 0
snapshot f2_after
expect_nothing_left f2_uninstall f2_before f2_after "${allowed_leftovers[@]}"

# --- 3. A destination file held open by another process ----------------------------------
new_prefix
snapshot f3_before
setup_run f3_install /S
expect_rc f3_install 0
held='C:\Program Files\Orvane\LP-2040\Manual\English\index.htm'
printf 'an older copy\r\n' > "$(dest_unix)/Manual/English/index.htm"
# Held for as long as a slow machine may take over the re-install; ended below.
(cd "$medium" && exec "$wine" ./e2e_helper.exe hold "$held" 600000 'C:\hold-ready.txt') &
hold_pid=$!
for _ in $(seq 1 240); do
  [ -f "$drive_c/hold-ready.txt" ] && break
  sleep 0.5
done
[ -f "$drive_c/hold-ready.txt" ] || fail "f3: the helper did not hold the file in time"
setup_run f3_reinstall /S /R
expect_rc f3_reinstall 3010
expect_line f3_reinstall "a restart is needed"
expect_summary f3_reinstall "restart needed: yes, exit code 3010"
snapshot f3_reinstalled
expect_snap f3_reinstall f3_reinstalled 'PendingFileRenameOperations'
if grep -q "an older copy" "$(dest_unix)/Manual/English/index.htm"; then pass; else fail "f3: held file changed before the restart"; fi
kill "$hold_pid" 2>/dev/null
wait "$hold_pid" 2>/dev/null
rm -f "$drive_c/hold-ready.txt"
# The restart the run asked for: Wine's boot step performs the pending replacement.
wineserver -w
"$wine" wineboot -r >/dev/null 2>&1
wineserver -w
if cmp -s "$(dest_unix)/Manual/English/index.htm" "$medium/Manual/English/index.htm"; then pass; else fail "f3: held file not replaced at restart"; fi
snapshot f3_restarted
expect_no_snap f3_restart f3_restarted 'PendingFileRenameOperations'
# Removing everything without a wizard (/S /D) leaves nothing.
setup_run f3_uninstall /S /D
expect_rc f3_uninstall 0
snapshot f3_after
expect_nothing_left f3_uninstall f3_before f3_after "${allowed_leftovers[@]}"

# --- 4. A read-only destination file ------------------------------------------------------
new_prefix
mkdir -p "$(dest_unix)/Manual"
printf 'old text\r\n' > "$(dest_unix)/Manual/support.htm"
chmod a-w "$(dest_unix)/Manual/support.htm"
snapshot f4_before
setup_run f4_install /S
expect_rc f4_install 0
if cmp -s "$(dest_unix)/Manual/support.htm" "$medium/Manual/support.htm"; then pass; else fail "f4: read-only destination not replaced"; fi
if [ -w "$(dest_unix)/Manual/support.htm" ]; then pass; else fail "f4: replaced file still read-only"; fi
setup_run f4_uninstall /S /U
expect_rc f4_uninstall 0
snapshot f4_after
expect_nothing_left f4_uninstall f4_before f4_after "${allowed_leftovers[@]}"

# --- 5. The system requirement check fails ------------------------------------------------
small=$(variant_medium small 's|^FREE_SPACE            = 20|FREE_SPACE            = 2000000000|')
new_prefix
snapshot f5_before
run_medium=$small setup_run f5_install /S
expect_rc f5_install 1603
expect_line f5_install "Message : There is not enough free disk space. The LP-2040 printer software needs \"2000000000MB\"."
expect_line f5_install "This system could not satisfy the installer Minimum Requirement!"
expect_summary f5_install "exit code 1603"
snapshot f5_after
expect_nothing_left f5_install f5_before f5_after

# --- 6. What was there before the installation stays ----------------------------------------
# A medium that also copies one of its files over a file of the system folder.
system_copy=$work/medium-system
cp -a "$medium" "$system_copy"
chmod u+w "$system_copy/data/kxinst.cmd"
sed -i 's|^MANUAL_FILES$|MANUAL_FILES\nSYSTEM_FILE|' "$system_copy/data/kxinst.cmd"
printf '\r\n[SYSTEM_FILE]\r\nDESCRIPTION = System file\r\nSOURCE      = $SRC_DIR$\\Manual\\support.htm\r\nDESTINATION = $SYS_DIR$\\orvsys.dll\r\n' \
  >> "$system_copy/data/kxinst.cmd"
new_prefix
mkdir -p "$drive_c/Data/Install" "$drive_c/Data/Manual"
printf 'mine\r\n' > "$drive_c/Data/Install/keep.txt"
printf 'my support page\r\n' > "$drive_c/Data/Manual/support.htm"
printf 'original system file\r\n' > "$drive_c/windows/system32/orvsys.dll"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
"$wine" reg delete "$uninstall_key" /f >/dev/null 2>&1
"$wine" reg add "$uninstall_key" /f >/dev/null 2>&1
snapshot f6_before
expect_snap_line f6_before f6_before 'reg|HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall'
record_size() {  # the installed record's entries, all lists
  "$wine" reg query 'HKLM\Software\Orvane\LP-2040 Printer Software\Installed\InstHistory' 2>/dev/null | tr -d '\r' |
    grep -c -E '^ +(File|Dir|Key|Value|Shortcut|DestDir|NewKey|ReplacedFile)[0-9]+ '
}
run_medium=$system_copy setup_run f6_install /S '/AC:\Data'
expect_rc f6_install 0
if cmp -s "$drive_c/Data/Manual/support.htm" "$medium/Manual/support.htm"; then pass; else fail "f6: support.htm not replaced"; fi
if cmp -s "$drive_c/windows/system32/orvsys.dll" "$medium/Manual/support.htm"; then pass; else fail "f6: system file not replaced"; fi
sizes=$(record_size)
for run in 2 3; do
  run_medium=$system_copy setup_run "f6_run$run" /S
  expect_rc "f6_run$run" 0
  sizes="$sizes $(record_size)"
done
read -r size1 size2 size3 <<< "$sizes"
if [ "$size1" -gt 0 ] && [ "$size1" = "$size2" ] && [ "$size2" = "$size3" ]; then pass
else fail "f6: the record grew with the runs: $sizes entries"; fi
run_medium=$system_copy setup_run f6_uninstall /S /U
expect_rc f6_uninstall 0
snapshot f6_after
expect_nothing_left f6_uninstall f6_before f6_after "${allowed_leftovers[@]}"
for gone in 'C:/Data/Install/Setup.exe' 'C:/Data/Manual/English/index.htm'; do
  expect_no_snap f6_uninstall f6_after "^file\|$gone$"
done
if grep -q '^mine' "$drive_c/Data/Install/keep.txt" 2>/dev/null; then pass; else fail "f6: Install\\keep.txt lost"; fi
if grep -q '^my support page' "$drive_c/Data/Manual/support.htm" 2>/dev/null; then pass; else fail "f6: Manual\\support.htm not put back"; fi
if grep -q '^original system file' "$drive_c/windows/system32/orvsys.dll" 2>/dev/null; then pass; else fail "f6: system file not put back"; fi
expect_snap_line f6_uninstall f6_after 'reg|HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall'

# --- 7. Nothing to install -----------------------------------------------------------------
uninstall_entry='Uninstall\\Orvane LP-2040 Printer Software'
unmarked=$(variant_medium unmarked 's|^SILENT_INST       = ALL|SILENT_INST       = NO|')
# A line over 4,095 bytes ends the data file there: the first item loses its install types
# (so it is not marked) and every later item its section.
cut=$(variant_medium cut '')
python3 - "$cut/Setup.dat" <<'EOF'
import sys
data = open(sys.argv[1], 'rb').read()
at = data.index(b'DEFAULT_INST_TYPE', data.index(b'[LP2040_KX]'))
open(sys.argv[1], 'wb').write(data[:at] + b'LONG_LINE = ' + b'x' * (3 << 20) + b'\r\n' + data[at:])
EOF
# Only the status monitor is marked, and its installer fails.
allfail=$(variant_medium allfail 's|^SILENT_INST       = ALL|SILENT_INST       = NO|; /^\[STATUS_MONITOR\]/,/^SILENT_INST/s|^SILENT_INST       = NO|SILENT_INST       = ALL|; s|^INST_PARAM        = /KEY Software\\Orvane\\StatusMonitor|& /FAIL 5|')
new_prefix
snapshot f7_before
for variant in unmarked cut allfail; do
  run_medium=$work/medium-$variant setup_run "f7_$variant" /S
  expect_rc "f7_$variant" 1603
  expect_summary "f7_$variant" "Summary: 0 items installed"
  expect_summary "f7_$variant" "exit code 1603"
  snapshot "f7_$variant"
  expect_no_snap "f7_$variant" "f7_$variant" "$uninstall_entry"
  expect_nothing_left "f7_$variant" f7_before "f7_$variant"
done
expect_line f7_unmarked "No item is marked for a silent installation; nothing is installed"
expect_line f7_cut "No item is marked for a silent installation; nothing is installed"
expect_line f7_allfail "No item was installed; the installation is not registered"
# On an installed machine nothing of the earlier installation goes.
setup_run f7_install /S
expect_rc f7_install 0
snapshot f7_installed
# The failing item's files are copied again over the installed ones before its installer
# runs; the record then names them twice (as after any re-install), nothing else changes.
recopied='^reg\|HKEY_LOCAL_MACHINE\\Software\\Orvane\\LP-2040 Printer Software\\Installed\\InstHistory\\\\"(File[0-9]+|NumOfFiles)"='
for variant in unmarked allfail; do
  run_medium=$work/medium-$variant setup_run "f7_again_$variant" /S
  expect_rc "f7_again_$variant" 1603
  snapshot "f7_again_$variant"
  expect_snap "f7_again_$variant" "f7_again_$variant" "$uninstall_entry"
  expect_nothing_left "f7_again_$variant: nothing new" f7_installed "f7_again_$variant" "$recopied"
  expect_nothing_left "f7_again_$variant: nothing gone" "f7_again_$variant" f7_installed "$recopied"
done
expect_nothing_left "f7_again_unmarked: not even a record entry" f7_installed f7_again_unmarked
setup_run f7_uninstall /S /U
expect_rc f7_uninstall 0
snapshot f7_after
expect_nothing_left f7_uninstall f7_before f7_after "${allowed_leftovers[@]}"

e2e_finish setup_silent_faults
