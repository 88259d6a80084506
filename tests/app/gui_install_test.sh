#!/usr/bin/env bash
# The sample medium installed and removed through the wizard, as a person does it: Setup.exe
# without switches on a fresh Wine prefix, real clicks (xdotool) on the buttons where the page
# descriptions place them, keys for the check-box list; then Setup.exe /U driven by the
# keyboard alone (Tab, space, Enter). The machine after the wizard's installation must equal
# the one a silent installation leaves, and after the uninstall nothing may be left but the
# named leftovers. A USB printer is "connected" through the stand-ins' simulation file.
#   tests/app/gui_install_test.sh BUILD_DIR      (runs itself under tests/wine/with-display.sh)
#   SETUP_GUI_SHOTS=DIR keeps the screenshots of every page in DIR.
if [ -z "${DISPLAY:-}" ] || [ -z "${SETUP_GUI_DISPLAY_READY:-}" ]; then
  SETUP_GUI_DISPLAY_READY=1 exec bash "$(dirname "$0")/../wine/with-display.sh" bash "$0" "$@"
fi
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/gui_lib.sh"
e2e_init "$1"
gui_init
gui_test_name=setup_gui_install

cat > "$work/sim.ini" <<'EOF'
[USB]
Available=1
Count=1

[USB.0]
MFG=Orvane
MDL=Orvane LP-2040
VIDPID=VID_2A1B&PID_0040
Port=USB001
DeviceID=MFG:Orvane;MDL:Orvane LP-2040;CMD:PJL,PCL;
EOF
export SETUP_STANDIN_SIM
SETUP_STANDIN_SIM=$(winpath "$work/sim.ini")

# The log of the wizard run that just ended: the one log file that was not there before.
gui_log() {  # label logs-before
  local log
  log=$(comm -13 <(printf '%s\n' "$2") <(all_logs) | head -1)
  rm -f "$work/$1.log"
  if [ -n "$log" ]; then cp "$log" "$work/$1.log"; pass; else fail "$1: no log of the wizard run"; fi
}

# The stand-in modules' calls of the next runs go to $work/LABEL.calls.
record_calls() {  # label
  export SETUP_STANDIN_LOG
  SETUP_STANDIN_LOG=$(winpath "$work/$1.calls")
}

expect_call() {  # label call
  if grep -qF -- "$2" "$work/$1.calls" 2>/dev/null; then pass; else fail "$1: the stand-ins were not called \"$2\""; fi
}

expect_no_item() {  # label row-text
  if probe info "$wizard_class" | grep -qxF "item=$2"; then fail "$1: list still has \"$2\""; else pass; fi
}

# What a silent installation leaves, with the same printer connected: the reference.
new_prefix
setup_run silent /S
expect_rc silent 0
snapshot silent

# 1. Install with the mouse (and the keyboard for the check-box list).
new_prefix
snapshot before
record_calls gui
logs_before=$(all_logs)
gui_start
gui_next_page 01-welcome
gui_expect_control welcome "Next"
gui_click FIXED.NEXT_WELCOME
gui_next_page 02-license
gui_click FIXED.NEXT_LICENSE
gui_next_page 03-destination
gui_expect_control destination "C:\\Program Files\\Orvane\\LP-2040"
gui_click FIXED.NEXT_DEST
gui_next_page 04-select
for row in "LP-2040 KX printer driver" "LP-2040 PostScript printer driver" "Status Monitor" "Network Tool"; do
  gui_expect_item select "$row"
done
# Untick the third row (Status Monitor) with the keyboard: the ready page must not list it.
gui_click FIXED.ITEM_LIST
gui_keys Home Down Down space
gui_shot 04-select-unticked
gui_click FIXED.NEXT_SELECT
# The printer is connected by USB, the connection page's first choice.
gui_next_page 05-connection
gui_click FIXED.NEXT_TYPE
gui_next_page 05-ready-without-monitor
gui_expect_item ready "LP-2040 KX printer driver"
expect_no_item ready "Status Monitor"
# Back: the page lists the items again with their configured ticks (the untick is not kept);
# the fourth row unticked and ticked again by the keyboard changes nothing.
gui_click BUTTON.BACK
gui_next_page 05-connection-again
gui_click BUTTON.BACK
gui_next_page 04-select-again
gui_click FIXED.ITEM_LIST
gui_keys Home Down Down Down space space
gui_click FIXED.NEXT_SELECT
gui_next_page 05-connection-third
gui_click FIXED.NEXT_TYPE
gui_next_page 05-ready
gui_expect_item ready "Status Monitor"
gui_expect_item ready "Network Tool"
gui_click FIXED.NEXT_READY
gui_next_page 06-device
# The printer is connected: Next goes on at once.
gui_click FIXED.NEXT_DEVICE
# Copy and install pages move on by themselves, as fast as they are done: wait for the test
# page's "No" radio (1072) rather than counting pages.
gui_next_page 07-copy-or-install
gui_wait_control 1072 09-testpage
gui_click FIXED.NEXT_TESTPAGE
gui_next_page 10-finish
# The finished setup is not cancelled: Escape on the finish page is ignored.
gui_focus_wizard
gui_keys Escape
gui_click FIXED.END
gui_wait_end
snapshot gui
# The install pages report every item: the summary equals the silent installation's.
gui_log gui "$logs_before"
expect_line gui "Cancel request ignored while the page [FINISH."
expect_no_line gui "Type = CT_DLG_CANCEL"
silent_summary=$(tr -d '\r' < "$work/silent.log" 2>/dev/null | tail -1 | sed -n 's/.*\(Summary: .*\)/\1/p')
if [ -n "$silent_summary" ]; then expect_summary gui "$silent_summary"; else fail "silent: no summary line"; fi
# DEVICE_INSTALL on: start-up's watcher closes the new-hardware wizard during the install.
expect_call gui "RemoveHardwareWizardDialog()"
# Named differences: the installation type the start section records, and Wine's own keys
# (pointer settings after xdotool, the debugger's key).
differences=$(LC_ALL=C comm -3 "$work/silent.snap" "$work/gui.snap" |
  grep -v -E '\\"Install_Type"="(NORMAL|SILENT)_INST"$|^.?reg\|HKEY_CURRENT_USER\\Software\\Wine\\')
differences=$(printf '%s\n' "$differences" | grep -v '^$')
if [ -z "$differences" ]; then pass; else
  fail "the wizard's installation differs from the silent one:"
  printf '%s\n' "$differences" | sed 's/^\t/  wizard only: /; /^  wizard only/!s/^/  silent only: /' | head -40
fi

# 2. Uninstall with the keyboard alone: Alt+letter on the buttons' mnemonics ("&Next >",
# "&Remove", "&Finish"), Tab to the list and space on its rows, Enter on the question's
# default button.
record_calls uninstall
logs_before=$(all_logs)
gui_start /U
gui_next_page 11-uninstall-welcome
gui_focus_wizard
gui_keys alt+n
gui_next_page 12-uninstall-select
gui_expect_item uninstall-select "Status Monitor"
gui_tab_to SysListView32
gui_keys Home space space
gui_keys alt+n
# The confirmation question: Yes is its default button.
if gui_wait_box; then pass; else fail "uninstall-select: no confirmation question"; fi
gui_shot 12-uninstall-confirm
gui_keys Return
gui_next_page 13-uninstall-ready
gui_expect_item uninstall-ready "Network Tool"
gui_keys alt+r
gui_next_page 14-uninstall-remove
gui_wait_control 1019 15-uninstall-finish
gui_keys alt+f
gui_wait_end
snapshot after
gui_log uninstall "$logs_before"
if tr -d '\r' < "$work/uninstall.log" 2>/dev/null | tail -1 | grep -qE 'Summary: [1-9][0-9]* items? uninstalled, 0 failed'; then
  pass; else fail "uninstall: last log line \"$(tr -d '\r' < "$work/uninstall.log" 2>/dev/null | tail -1)\" counts no removed item"; fi
# The result-list page with DEVICE_INSTALL on keeps the new-hardware wizard in front.
expect_call uninstall "MySetForegroundNHWdDialog()"
# Wine keeps the pointer and sound settings xdotool's input touched under its own key.
failed_before=$failures
expect_nothing_left uninstall before after "${allowed_leftovers[@]}" \
  '^reg\|HKEY_CURRENT_USER\\Software\\Wine\\Temporary System Parameters(\\|$)'
if [ "$failures" -ne "$failed_before" ]; then
  # What still holds the folders: the processes of this prefix and what is left inside.
  echo "--- processes ---"
  ps -eo pid,etimes,args | grep -i '\.exe' | grep -v grep | head -20
  echo "--- left in the destination ---"
  find "$prefix/drive_c/Program Files/Orvane" 2>/dev/null | head -20
fi


e2e_finish setup_gui_install
