#!/usr/bin/env bash
# Pictures of every page of the sample medium in each language it ships: for each language a
# fresh prefix whose locale is that language's (Wine takes the ANSI code page from LANG), an
# installation clicked through page by page, then the uninstall; one PNG per page.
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
  04-select FIXED.NEXT_SELECT 05-ready FIXED.NEXT_READY 06-device FIXED.NEXT_DEVICE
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

cat > "$work/sim.ini" <<'EOF'
[USB]
Available=1
Count=1

[USB.0]
MFG=Orvane
MDL=Orvane LP-2040
VIDPID=VID_2A1B&PID_0040
Port=USB001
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
  echo "$language: $(ls "$shots" | wc -l) pictures in $shots"
done
unset LANG LC_ALL
e2e_finish gui_screens
