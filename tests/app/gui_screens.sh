#!/usr/bin/env bash
# Pictures of every page of the sample medium in each language it ships: for each language a
# fresh prefix whose locale is that language's (Wine takes the ANSI code page from LANG), an
# installation clicked through page by page, then the uninstall, then an installation the
# network way; one PNG per page.
#   tests/app/gui_screens.sh BUILD_DIR OUT_DIR [LANGUAGE...]   (EN GR FN HB JP by default)
if [ -z "${DISPLAY:-}" ] || [ -z "${SETUP_GUI_DISPLAY_READY:-}" ]; then
  SETUP_GUI_DISPLAY_READY=1 exec bash "$(dirname "$0")/../wine/with-display.sh" bash "$0" "$@"
fi
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/gui_lib.sh"
e2e_init "$1"
out=$(mkdir -p "$2" && cd "$2" && pwd)
shift 2
languages=("$@")
[ ${#languages[@]} -gt 0 ] || languages=(EN GR FN HB JP)
gui_test_name=gui_screens

locale_of() {
  case $1 in
    EN) echo en_US.UTF-8 ;; GR) echo de_DE.UTF-8 ;; FN) echo fr_FR.UTF-8 ;;
    HB) echo he_IL.UTF-8 ;; JP) echo ja_JP.UTF-8 ;;
  esac
}

# Page label, then the section clicked to leave it ("-" when the page moves on by itself).
install_pages=(
  01-welcome FIXED.NEXT_WELCOME 02-license FIXED.NEXT_LICENSE 03-destination FIXED.NEXT_DEST
  04-select FIXED.NEXT_SELECT 05-connection FIXED.NEXT_TYPE 05-ready FIXED.NEXT_READY 06-device FIXED.NEXT_DEVICE
  07-copy - 09-testpage@1072 FIXED.NEXT_TESTPAGE 10-finish FIXED.END
)
uninstall_pages=(
  11-uninstall-welcome FIXED.NEXT_UNINST_WELCOME 12-uninstall-select FIXED.NEXT_UNINST_SELECT
  13-uninstall-ready FIXED.NEXT_UNINST_READY 14-uninstall-remove - 15-uninstall-finish@1019 FIXED.END
)

walk() {  # pages...
  local i label section
  for ((i = 0; i < $#; i += 2)); do
    label=${*:i+1:1}
    section=${*:i+2:1}
    # "label@ID": a page reached after pages that move on by themselves, known by a control.
    if [[ $label == *@* ]]; then gui_wait_control "${label#*@}" "${label%@*}"; label=${label%@*}
    else gui_next_page "$label"; fi
    # Copy and install pages: a picture while they work, too.
    [ "$section" = - ] && continue
    gui_click "$section"
    # The uninstall selection asks before it goes on: answer Yes (the default button).
    if [ "$label" = 12-uninstall-select ]; then
      gui_wait_box || fail "uninstall-select: no confirmation question"
      gui_shot 12-uninstall-confirm
      gui_keys Return
    fi
  done
}

# The network way: the connection page's network choice, the port page in its three modes,
# set-IP with a printer chosen, naming, and the default printer page (a printer the user had
# makes it ask). The printers are the simulation file's; rows are chosen by the keyboard.
network_walk() {
  local list_height
  (cd "$medium" && "$wine" ./e2e_helper.exe queue "Old Printer" LPT1: >/dev/null 2>>"$work/wine.err")
  gui_start
  gui_next_page 20-net-welcome; gui_click FIXED.NEXT_WELCOME
  gui_next_page; gui_click FIXED.NEXT_LICENSE
  gui_next_page; gui_click FIXED.NEXT_DEST
  gui_next_page; gui_click FIXED.NEXT_SELECT
  gui_next_page; gui_click FIXED.TYPE_NETWORK; gui_shot 21-connection-network; gui_click FIXED.NEXT_TYPE
  gui_next_page 22-port-found
  gui_click FIXED.PORT_SHARED; gui_shot 23-port-shared
  gui_click FIXED.PORT_TYPED; gui_click_at FIXED.PORT_IP 10 12
  xdotool type --delay 60 "192.168.0.5"; sleep 0.3; gui_shot 24-port-typed
  gui_click FIXED.PORT_FOUND
  gui_click FIXED.PORT_SETIP
  gui_next_page
  list_height=$(kxi_value FIXED.SETIP_LIST SIZE | tr -d ' ' | cut -d, -f2)
  gui_click_at FIXED.SETIP_LIST 60 $((list_height - 10)); gui_keys Home; sleep 0.3
  gui_shot 25-setip
  gui_click BUTTON.BACK
  gui_next_page
  list_height=$(kxi_value FIXED.PORT_LIST SIZE | tr -d ' ' | cut -d, -f2)
  gui_click_at FIXED.PORT_LIST 60 $((list_height - 10)); gui_keys Home; sleep 0.3
  gui_shot 26-port-chosen
  gui_click FIXED.NEXT_PORT
  gui_next_page 27-naming; gui_click FIXED.NEXT_NAMING
  gui_next_page 28-net-ready; gui_click FIXED.NEXT_NET_READY
  gui_wait_control 1073 29-default
  gui_click FIXED.NEXT_DEFAULT
  gui_wait_control 1072; gui_click FIXED.NEXT_TESTPAGE
  gui_next_page; gui_click FIXED.END
  gui_wait_end
}

cat > "$work/sim.ini" <<'EOF'
[USB]
Available=1
Count=1

[USB.0]
MFG=Orvane
MDL=Orvane LP-2040
VIDPID=VID_2A1B&PID_0040
Port=USB001

[NETWORK]
Count=2

[NETWORK.0]
Name=LP-2040 office
MAC=0012AB340001
IP=127.0.0.20
Subnet=255.0.0.0
Gateway=127.0.0.1
Description=MFG:Orvane;MDL:LP-2040;CMD:PJL,PCL;

[NETWORK.1]
Name=LP-1000 hall
MAC=0012AB340002
IP=127.0.0.21
Subnet=255.0.0.0
Gateway=127.0.0.1
Description=MFG:Orvane;MDL:LP-1000;CMD:PJL;
EOF
export SETUP_STANDIN_SIM
SETUP_STANDIN_SIM=$(winpath "$work/sim.ini")

gui_init
for language in "${languages[@]}"; do
  shots=$out/$language
  mkdir -p "$shots"
  new_prefix
  export LANG LC_ALL
  LANG=$(locale_of "$language") LC_ALL=$(locale_of "$language")
  gui_start
  walk "${install_pages[@]}"
  gui_wait_end
  gui_start /U
  walk "${uninstall_pages[@]}"
  gui_wait_end
  new_prefix
  network_walk
  echo "$language: $(ls "$shots" | wc -l) pictures in $shots"
done
unset LANG LC_ALL
e2e_finish gui_screens
