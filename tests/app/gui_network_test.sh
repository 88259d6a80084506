#!/usr/bin/env bash
# The sample medium's network way, driven like a person does it against real printers on the
# network (one snmpd per printer on a loopback address, tests/support/with_snmp_agents.sh) and
# the real spooler:
#   1. the printer that was found gets a new address on the set-IP page (its agent must hold
#      it), the queue is renamed and shared on the naming page by the keyboard, and made the
#      default after the installation; the uninstall leaves the spooler as it was;
#   2. a typed address (the port name follows it), installed;
#   3. a typed address of another model: the question answered No keeps the page, Yes goes on;
#      cancelling the setup then deletes the port it made.
#   tests/app/gui_network_test.sh BUILD_DIR [SNMP_PORT]
#   SETUP_GUI_SHOTS=DIR keeps the screenshots of every page in DIR.
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${SETUP_SNMP_AGENTS_DIR:-}" ]; then
  exec bash "$here/../support/with_snmp_agents.sh" "${2:-16202}" "$here/network_printers.txt" -- bash "$0" "$@"
fi
if [ -z "${DISPLAY:-}" ] || [ -z "${SETUP_GUI_DISPLAY_READY:-}" ]; then
  SETUP_GUI_DISPLAY_READY=1 exec bash "$here/../wine/with-display.sh" bash "$0" "$@"
fi
source "$here/e2e_lib.sh"
source "$here/gui_lib.sh"
e2e_init "$1"
gui_init
gui_test_name=setup_gui_network

office=127.0.4.2 moved=127.0.4.12 stock=127.0.4.4 other=127.0.4.3
cat > "$work/sim.ini" <<SIM
[USB]
Available=0

[SNMP]
Targets=127.0.4.2-127.0.4.20
Port=$SETUP_SNMP_PORT
TimeoutMs=1500
SIM
export SETUP_STANDIN_SIM
SETUP_STANDIN_SIM=$(winpath "$work/sim.ini")

spooler() {  # label: the spooler's default, queues, drivers and ports into $work/label.spool
  (cd "$medium" && "$wine" ./e2e_helper.exe spooler 2>>"$work/wine.err" | tr -d '\r') > "$work/$1.spool"
}

expect_spool() {  # label line
  if grep -qxF -- "$2" "$work/$1.spool"; then pass; else
    fail "$1: the spooler has no \"$2\""; sed 's/^/  /' "$work/$1.spool"; fi
}

expect_no_spool() {  # label line
  if grep -qxF -- "$2" "$work/$1.spool"; then fail "$1: the spooler still has \"$2\""; else pass; fi
}

# The address object of the agent that answers at ADDRESS, or nothing.
agent_address() {  # address
  snmpget -v2c -c public -Oqv -t 1 -r 0 "$1:$SETUP_SNMP_PORT" .1.3.6.1.4.1.59999.1.1.0 2>/dev/null | tr -d '"'
}

# A row of the shown list whose columns are these (probe "row=" lines).
gui_expect_row() {  # label row
  if probe info "$wizard_class" | grep -qxF "row=$2"; then pass; else
    fail "$1: no list row \"$2\""; probe info "$wizard_class" | grep '^row=' | sed 's/^/  /'; fi
}

gui_wait_row() {  # label row [seconds]
  local end=$((SECONDS + ${3:-60}))
  while [ $SECONDS -lt $end ]; do
    probe info "$wizard_class" | grep -qxF "row=$2" && { pass; return 0; }
    sleep 0.5
  done
  gui_expect_row "$1" "$2"
}

gui_expect_text() {  # label control-id text
  local text i
  for i in $(seq 20); do
    text=$(gui_control_text "$2")
    [ "$text" = "$3" ] && break
    sleep 0.25
  done
  if [ "$text" = "$3" ]; then pass; else fail "$1: control $2 shows \"$text\", not \"$3\""; fi
}

gui_expect_focus() {  # label class|text (a prefix of it)
  local focus
  focus=$(gui_focus)
  if [[ $focus == "$2"* ]]; then pass; else fail "$1: the focus is on \"$focus\", not \"$2\""; fi
}

# Clicks the row of the list SECTION that begins with TEXT: rows come in the order the
# printers answered, so the row is looked up; below the header, one row every 17 pixels.
gui_click_row() {  # section text
  local index
  index=$(probe info "$wizard_class" | grep '^row=' | grep -n -F -m1 "row=$2" | cut -d: -f1)
  if [ -z "$index" ]; then fail "no list row begins with \"$2\""; return 1; fi
  gui_click_at "$1" 60 $((25 + 17 * (index - 1)))
}

# The log of each wizard run is kept as $work/wizard-N.log (e2e_finish shows the logs of a
# failed run).
wizard_runs=0
keep_wizard_log() {
  local log
  wizard_runs=$((wizard_runs + 1))
  log=$(comm -13 <(printf '%s\n' "$logs_before") <(all_logs) | head -1)
  [ -n "$log" ] && cp "$log" "$work/wizard-$wizard_runs.log"
}

# From the welcome page to the connection page, the components as configured.
to_connection_page() {  # label-prefix
  logs_before=$(all_logs)
  gui_start
  gui_next_page "$1-01-welcome"; gui_click FIXED.NEXT_WELCOME
  gui_next_page "$1-02-license"; gui_click FIXED.NEXT_LICENSE
  gui_next_page "$1-03-destination"; gui_click FIXED.NEXT_DEST
  gui_next_page "$1-04-select"
}

# --- 1. The found printer, a new address, renamed, shared, the default ----------------------
new_prefix
# A printer the user had: the default printer question is asked.
(cd "$medium" && "$wine" ./e2e_helper.exe queue "Old Printer" LPT1: 2>>"$work/wine.err" | tr -d '\r')
spooler before
expect_spool before "default|Old Printer"
to_connection_page 1
# Only the KX driver: untick the PostScript driver (second row) with the keyboard.
gui_click FIXED.ITEM_LIST
gui_keys Home Down space
gui_click FIXED.NEXT_SELECT
gui_next_page 1-05-connection
# The radios by the keyboard: the network radio's mnemonic, then Next's.
gui_focus_wizard
gui_keys alt+w
gui_expect_focus connection "Button|to the net&work"
gui_keys alt+n
gui_next_page 1-06-port
gui_wait_row port "LP-2040 office|$office"
gui_wait_row port "LP-2040 stock room|$stock"
# Another model is not offered; the program's own row is.
if probe info "$wizard_class" | grep -q "^row=LP-1000 hall|"; then fail "port: another model is listed"; else pass; fi
gui_expect_row port "LP-2040 Printer Software|Connect later"
gui_shot 1-06-port-found
gui_click FIXED.PORT_SETIP
gui_next_page 1-07-setip
gui_wait_row setip "LP-2040 office|$office|0012AB340401"
# Other models are listed here too: the set-IP module decides.
gui_expect_row setip "LP-1000 hall|$other|0012AB340402"
gui_click_row FIXED.SETIP_LIST "LP-2040 office|"
gui_expect_text setip 1042 0012AB340401
gui_shot 1-07-setip-chosen
# The last field of the address: 2 becomes 12.
gui_click_at FIXED.SETIP_IP 150 12
gui_keys End BackSpace 1 2
gui_keys alt+s
if gui_wait_box 30; then pass; else fail "setip: no confirmation question"; fi
gui_shot 1-07-setip-confirm
probe boxes 0 > "$work/setip-confirm.txt"
if grep -qF "address $moved, the subnet mask 255.0.0.0 and the gateway 127.0.0.1" "$work/setip-confirm.txt"; then
  pass; else fail "setip: the question does not name the new address"; cat "$work/setip-confirm.txt"; fi
gui_keys Return
if gui_wait_box 30; then pass; else fail "setip: no success message"; fi
gui_shot 1-07-setip-success
gui_keys Return
# The printer holds its new address and answers there.
for _ in $(seq 40); do [ "$(agent_address "$moved")" = "$moved" ] && break; sleep 0.5; done
if [ "$(agent_address "$moved")" = "$moved" ]; then pass; else fail "setip: no printer answers with $moved at $moved"; fi
gui_wait_row setip "LP-2040 office|$moved|0012AB340401"
gui_shot 1-07-setip-moved
gui_focus_wizard
gui_keys alt+n
gui_next_page 1-08-naming
# The queue: the name typed in, then the cells by Tab: port, default, share (ticked by the
# space key, which hands the focus to the share name).
gui_click_at FIXED.NAMING_LIST 80 25
gui_expect_focus naming "Edit|LP-2040 Office"
gui_keys End shift+Home
xdotool type --delay 60 "Front Desk"
gui_keys Tab
gui_expect_focus naming-tab-port "ComboBox"
gui_keys Tab
gui_expect_focus naming-tab-default "Button"
gui_keys Tab
gui_expect_focus naming-tab-share "Button"
gui_keys space
gui_expect_focus naming-share-name "Edit"
xdotool type --delay 60 "front"
gui_shot 1-08-naming-typed
gui_keys alt+n
gui_next_page 1-09-ready
gui_keys alt+i
gui_wait_control 1073 1-10-default
gui_expect_text default 1073 "Front Desk"
gui_expect_control default "Do you want to use this printer as the default printer?"
gui_focus_wizard
gui_keys alt+y
gui_keys alt+n
gui_wait_control 1072 1-11-testpage 120
gui_keys alt+o alt+n
gui_next_page 1-12-finish
gui_keys alt+f
gui_wait_end
keep_wizard_log
spooler installed
expect_spool installed "printer|Front Desk|driver=Orvane LP-2040 KX|port=IP_$moved|share=FRONT"
# Wine's spooler opens a renamed queue only by the name it had before, and keeps the default
# under that name: either name is this queue.
if grep -qxE 'default\|(Front Desk|Orvane LP-2040 KX)' "$work/installed.spool"; then pass; else
  fail "installed: the renamed queue is not the default: $(grep '^default|' "$work/installed.spool")"; fi
expect_spool installed "port|IP_$moved"
expect_no_spool installed "port|IP_$office"
setup_run uninstall /S /U
expect_rc uninstall 0
spooler after
if diff -u "$work/before.spool" "$work/after.spool" > "$work/spool.diff"; then pass; else
  fail "after the uninstall the spooler differs from before the installation:"; cat "$work/spool.diff"; fi

# --- 2. A typed address; the port name follows it ---------------------------------------------
new_prefix
spooler before-typed
to_connection_page 2
gui_click FIXED.NEXT_SELECT
gui_next_page 2-05-connection
gui_click FIXED.TYPE_NETWORK
gui_click FIXED.NEXT_TYPE
gui_next_page 2-06-port
gui_wait_row typed "LP-2040 stock room|$stock"
gui_focus_wizard
gui_keys alt+t
gui_tab_to Edit
xdotool type --delay 60 "$stock"
gui_expect_text typed 1039 "IP_$stock"
gui_shot 2-06-port-typed
gui_keys alt+n
gui_next_page 2-07-naming
gui_keys alt+n
gui_next_page 2-08-ready
gui_keys alt+i
gui_wait_control 1073 2-09-default
gui_keys alt+n
gui_wait_control 1072 2-10-testpage 120
gui_keys alt+n
gui_next_page 2-11-finish
gui_keys alt+f
gui_wait_end
keep_wizard_log
spooler typed
expect_spool typed "port|IP_$stock"
expect_spool typed "printer|LP-2040 Office|driver=Orvane LP-2040 KX|port=IP_$stock|share="

# --- 3. Another model at the typed address: No stays, Yes goes on; Cancel takes the port back
new_prefix
to_connection_page 3
gui_click FIXED.NEXT_SELECT
gui_next_page 3-05-connection
gui_click FIXED.TYPE_NETWORK
gui_click FIXED.NEXT_TYPE
gui_next_page 3-06-port
gui_wait_row other "LP-2040 stock room|$stock"
gui_click FIXED.PORT_TYPED
gui_click_at FIXED.PORT_IP 10 12
xdotool type --delay 60 "$other"
gui_click FIXED.NEXT_PORT
if gui_wait_box 30; then pass; else fail "other: no question about the other model"; fi
gui_shot 3-06-other-question
gui_keys alt+n
sleep 1
gui_expect_text other 1039 "IP_$other"
spooler other-no
expect_no_spool other-no "port|IP_$other"
gui_click FIXED.NEXT_PORT
if gui_wait_box 30; then pass; else fail "other: no question the second time"; fi
gui_keys alt+y
gui_next_page 3-07-naming
spooler other-yes
expect_spool other-yes "port|IP_$other"
gui_click BUTTON.CANCEL
if gui_wait_box 30; then pass; else fail "other: no question before quitting"; fi
gui_shot 3-07-quit
gui_keys alt+x
gui_wait_end
keep_wizard_log
spooler other-cancelled
expect_no_spool other-cancelled "port|IP_$other"

e2e_finish setup_gui_network
