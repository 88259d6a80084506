#!/usr/bin/env bash
# The sample medium installed, re-installed and removed for real, without a window, on a fresh
# Wine prefix: Setup.exe /S, then the wizard opened and quit (which must keep the installation),
# /S /R, /S /U. Before and after, a snapshot of the registry (HKLM\Software, HKCU\Software,
# the spooler's keys), the spooler's printers, drivers and ports, and the files under C:\;
# after the uninstall nothing of the installation may be left but the named leftovers.
#   tests/app/silent_runs_test.sh BUILD_DIR      (the run without /S needs a display: the
#                                                  script runs itself under with-display.sh)
if [ -z "${DISPLAY:-}" ] || [ -z "${SETUP_GUI_DISPLAY_READY:-}" ]; then
  SETUP_GUI_DISPLAY_READY=1 exec bash "$(dirname "$0")/../wine/with-display.sh" bash "$0" "$@"
fi
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/gui_lib.sh"
e2e_init "$1"
gui_init
gui_test_name=setup_silent_runs

dest='C:/Program Files/Orvane/LP-2040'
q() { printf '%s' "$1" | sed 's/[][().*+?^$|{}]/\\&/g'; }  # a literal text as a pattern

# What one complete installation of the sample medium looks like in a snapshot.
check_installed() {  # label snapshot
  local l=$1 s=$2 f
  for f in "Install/Setup.exe" "Install/Setup.dat" "Install/data/kxinst.kxi" "Install/data/String/Lang_EN.str" \
           "Install/data/PrnDrvInst.exe" "Install/Driver/KX/OrvKX.inf" "Install/Driver/KX/orvkx.cat" \
           "Install/Driver/PS/OrvPS.inf" "Manual/English/index.htm" "Manual/English/legal.txt" \
           "Manual/German/index.htm" "Manual/support.htm" "Status Monitor/Help/images/toner.gif" \
           "Status Monitor/bin/StatusMonitor.exe" "Status Monitor/config/settings.ini" \
           "Network Tool/bin/NetworkTool.exe"; do
    expect_snap "$l: file $f" "$s" "^file\|$(q "$dest/$f")$"
  done
  expect_no_snap "$l: the item filtered out by OS" "$s" "Legacy Port Tool"
  expect_snap "$l: shortcut in the programs menu" "$s" "^file\|C:/.*/Programs/Orvane LP-2040/Status Monitor\.lnk$"
  expect_snap "$l: manual shortcut" "$s" "^file\|C:/.*/Programs/Orvane LP-2040/LP-2040 Manual\.lnk$"
  expect_snap "$l: desktop shortcut" "$s" "^file\|C:/.*/Desktop/Orvane Support\.lnk$"
  expect_snap "$l: KX queue with its final name, port and driver" "$s" \
    "^spool\|printer\|LP-2040 Office\|driver=Orvane LP-2040 KX\|port=LPT1:\|share=$"
  expect_snap "$l: PS queue shared" "$s" "^spool\|printer\|LP-2040 PostScript\|driver=Orvane LP-2040 PS\|port=LPT1:\|share=LP2040PS$"
  # Wine renames a queue only by its "Name" value, so the default printer keeps reporting the
  # queue's first name; on Windows it is the final name.
  expect_snap "$l: default printer" "$s" '^spool\|default\|(LP-2040 Office|Orvane LP-2040 KX)$'
  local installed='reg|HKEY_LOCAL_MACHINE\Software\Orvane\LP-2040 Printer Software\Installed'
  expect_snap_line "$l: Dest_Dir in the Installed key" "$s" "$installed"'\\"Dest_Dir"="C:\\Program Files\\Orvane\\LP-2040"'
  expect_snap_line "$l: application item committed" "$s" "$installed"'\Items\STATUS_MONITOR'
  expect_snap_line "$l: marker of the UNINST_KEY item" "$s" \
    'reg|HKEY_LOCAL_MACHINE\Software\Orvane\LP-2040 Printer Software\UninstallInfo\\"NetworkTool"="C:\\Program Files\\Orvane\\LP-2040\\Network Tool"'
  expect_no_snap "$l: no Installing key" "$s" 'LP-2040 Printer Software\\Installing'
  local entry='reg|HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvane LP-2040 Printer Software\\'
  local v
  for v in '"DisplayName"="Orvane LP-2040 Printer Software"' '"Publisher"="Orvane"' '"DisplayVersion"="3.2.0140"' \
           '"UninstallString"="\"C:\\Program Files\\Orvane\\LP-2040\\Install\\Setup.exe\" /U"' \
           '"QuietUninstallString"="\"C:\\Program Files\\Orvane\\LP-2040\\Install\\Setup.exe\" /S /U"' \
           '"EstimatedSize"=dword:00002000'; do
    expect_snap_line "$l: installed-programs entry $v" "$s" "$entry$v"
  done
  expect_snap_line "$l: application's own HKLM key" "$s" \
    'reg|HKEY_LOCAL_MACHINE\Software\Orvane\StatusMonitor\\"InstallDir"="C:\\Program Files\\Orvane\\LP-2040\\Status Monitor"'
  expect_snap_line "$l: application's own HKCU key" "$s" \
    'reg|HKEY_CURRENT_USER\Software\Orvane\StatusMonitor\Settings\\"FirstRun"=dword:00000001'
}

new_prefix
snapshot before

# 1. Silent install.
setup_run install /S
expect_rc install 0
expect_summary install "Summary: 4 items installed, 0 failed, restart needed: no, exit code 0"
expect_line install " LEGACY_PORT_TOOL is not available in this OS("
expect_line install " Status Monitor Installation/ReInstallation/Uninstallation ==> Success"
# The final default printer is set (under Wine through the queue's name before the rename): no
# failure line for a newcomer to take for a fault.
expect_line install "Set Default Printer (LP-2040 Office) Success"
expect_no_line install "Set Default Printer (LP-2040 Office) fail"
snapshot installed
check_installed install installed
# The medium's read-only file arrives writable.
if [ -w "$drive_c/Program Files/Orvane/LP-2040/Manual/English/legal.txt" ]; then pass; else fail "install: copied file stayed read-only"; fi

# 2. A run without /S on the installed machine shows the wizard; while it is open nothing of
# the installation changes but the run's own Installing key, and quitting it (Escape, then
# Exit in the cancel question) must not roll the silent installation back.
gui_start
gui_next_page
snapshot open
open_changes=$(LC_ALL=C comm -3 "$work/installed.snap" "$work/open.snap" |
  grep -v -E 'LP-2040 Printer Software\\Installing|^.?reg\|HKEY_CURRENT_USER\\Software\\Wine\\')
if [ -z "$open_changes" ]; then pass; else
  fail "interactive: the open wizard changed the installation:"; printf '%s\n' "$open_changes" | head -20; fi
gui_focus_wizard
gui_keys Escape
# The box's Exit button where it stands once the window manager has placed the box (the same
# place twice in a row); a click that missed (the box moved meanwhile) is made again.
exit_button() { probe boxes 0 | awk -F'|' '/^control=1080\|/ { print $3 }'; }
exit_button=
for attempt in $(seq 240); do
  exit_button=$(exit_button)
  if [ -n "$exit_button" ]; then
    sleep 0.5
    [ "$(exit_button)" = "$exit_button" ] && break
  fi
  sleep 0.5
done
if [ -n "$exit_button" ]; then
  pass
  for click in 1 2 3; do
    IFS=, read -r bx by bw bh <<< "$exit_button"
    xdotool mousemove $((bx + bw / 2)) $((by + bh / 2)) sleep 0.1 click 1
    for _ in $(seq 20); do [ -z "$(exit_button)" ] && break; sleep 0.5; done
    exit_button=$(exit_button)
    [ -z "$exit_button" ] && break
  done
  if [ -n "$exit_button" ]; then
    gui_shot cancel-question-stayed
    fail "interactive: three clicks on Exit left the cancel question open; see $shots/cancel-question-stayed.png"
    probe boxes 0; probe info "$wizard_class"
    xdotool getwindowfocus getwindowname 2>&1
    echo "--- under the pointer ---"; xdotool getmouselocation --shell 2>&1
    echo "--- windows, bottom to top ---"
    for id in $(xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | grep -o '0x[0-9a-f]*'); do
      printf '%d %s ' "$id" "$(xdotool getwindowname "$id")"; xdotool getwindowgeometry "$id" | tr '\n' ' '; echo
    done
  fi
else
  fail "interactive: Escape asked no cancel question"
  kill "$setup_pid" 2>/dev/null
fi
if ! probe gone "$wizard_class" 30000 >/dev/null; then
  echo "--- the wizard is still open after Exit: its threads ---"
  probe info "$wizard_class"
  winedbg --command "bt all" 2>&1 | awk '/^Backtracing for thread/ { shown = /Setup\.exe/ } shown' | head -150
fi
gui_wait_end
cp "$(ls -t $(all_logs) | head -1)" "$work/interactive.log" 2>/dev/null
expect_line interactive "Start Section is [INSTALL_START_INFO]"
snapshot interactive
check_installed interactive interactive

# 3. Silent re-install.
setup_run reinstall /S /R
expect_rc reinstall 0
expect_summary reinstall "Summary: 4 items reinstalled, 0 failed, restart needed: no, exit code 0"
snapshot reinstalled
check_installed reinstall reinstalled

# 4. Silent uninstall: nothing of the installation is left.
setup_run uninstall /S /U
expect_rc uninstall 0
expect_summary uninstall "Summary: 4 items uninstalled, 0 failed, restart needed: no, exit code 0"
snapshot after
expect_nothing_left uninstall before after "${allowed_leftovers[@]}"
# The uninstaller ran from a new folder of its own (random name, administrators only), never
# straight from the temporary folder; its copy, still running when Setup ended, asked for no
# restart (above) and goes with the next run once it has ended.
temp_dirs=$(ls -d "$drive_c"/users/*/AppData/Local/Temp "$drive_c"/users/*/Temp 2>/dev/null)
handoff=$(for t in $temp_dirs; do ls -d "$t"/SetupUninst-* 2>/dev/null; done | head -1)
if [ -n "$handoff" ] && [ -f "$handoff/ROZirOvo.exe" ]; then pass; else fail "uninstall: no uninstaller copy in a hand-off folder"; fi
for t in $temp_dirs; do
  if [ -e "$t/ROZirOvo.exe" ]; then fail "uninstall: the uninstaller was copied straight into $t"; else pass; fi
done
if [ -n "$handoff" ]; then
  for _ in $(seq 120); do pgrep -f "$(basename "$handoff")" >/dev/null || break; sleep 0.5; done
  setup_run later /S /U
  expect_rc later 0
  expect_line later "Removed the uninstaller folder of an earlier run: "
  if [ -e "$handoff" ]; then fail "later run: the earlier run's uninstaller folder is still there"; else pass; fi
fi

e2e_finish setup_silent_runs
