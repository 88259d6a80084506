# Shared by the windowed end-to-end tests (sourced after e2e_lib.sh and e2e_init): Setup.exe
# started without waiting, the wizard watched through gui_probe.exe, real input from xdotool
# at the places the page descriptions give, screenshots with ImageMagick's import.
#   gui_init                  once, after e2e_init (needs DISPLAY)
#   gui_start ARGS...         Setup.exe ARGS from the medium, in the background; pages=0
#   gui_next_page [LABEL]     waits for the next page painted (pages+1); screenshot LABEL
#   gui_wait_control ID [LABEL] [S]  waits until a control with that id is shown (a page that
#                             is reached through pages moving on by themselves); screenshot
#   gui_click SECTION         clicks the middle of the object or fixed control SECTION of the
#                             configure file (window origin + client offset + POSITION)
#   gui_click_at SECTION DX DY  clicks that far from the section's top left corner
#   gui_control_text ID       the text of a shown control; gui_focus: "class|text" of the focus
#   gui_keys KEY...           xdotool key names (Tab, Return, space, Down, alt+n, ...)
#   gui_wait_box [S]          waits until a message box of Setup's is shown (fails after S s)
#   gui_wait_end              waits until Setup's window is gone and its process ended
#   gui_shot NAME             screenshot of the whole display into $shots/NAME.png

gui_init() {
  probe_exe=$build/tests/app/gui_probe.exe
  [ -f "$probe_exe" ] || { echo "missing $probe_exe: build the target gui_probe"; exit 1; }
  [ -n "${DISPLAY:-}" ] || { echo "gui tests need a display (tests/wine/with-display.sh)"; exit 1; }
  command -v xdotool >/dev/null || { echo "xdotool is missing (scripts/deps.sh)"; exit 1; }
  mkdir -p "$work/tools"
  cp "$probe_exe" "$work/tools/gui_probe.exe"
  kxi=$medium/data/kxinst.kxi
  program_name=$(sed -n 's/^PROGRAM_NAME *= *//p' "$medium/Setup.dat" | tr -d '\r')
  wizard_class="$program_name Installer Program"
  shots=${SETUP_GUI_SHOTS:-$work/shots}
  mkdir -p "$shots"
  setup_pid=
}

winpath() { printf 'Z:%s' "$1" | tr / '\\'; }

probe() {
  "$wine" "$(winpath "$work/tools/gui_probe.exe")" "$@" 2>>"$work/wine.err" | tr -d '\r'
  return "${PIPESTATUS[0]}"
}

gui_shot() {
  import -window root -display "$DISPLAY" "$shots/$1.png" 2>/dev/null
}

gui_start() {
  pages=0
  (cd "$medium" && exec "$wine" ./Setup.exe "$@" >/dev/null 2>>"$work/wine.err") &
  setup_pid=$!
}

# The next page painted; on a time-out the test cannot go on.
gui_next_page() {  # [label]
  local want=$((pages + 1)) out
  out=$(probe wait "$wizard_class" "$want" "${gui_page_timeout_ms:-90000}")
  if [ $? -ne 0 ]; then
    gui_shot "timeout-page-$want"
    probe info "$wizard_class" > "$work/timeout-page-$want.txt"
    probe boxes 0 >> "$work/timeout-page-$want.txt"
    fail "page $want (${1:-}) was not painted in time ($out); see $shots/timeout-page-$want.png"
    gui_abort
  fi
  pages=$(printf '%s\n' "$out" | sed -n 's/^count=//p')
  sleep 0.3  # let the page's controls finish drawing before a picture or input
  [ -n "${1:-}" ] && gui_shot "$1"
  pass
}

gui_wait_control() {  # control-id [label] [seconds]
  local end=$((SECONDS + ${3:-300})) info
  while [ $SECONDS -lt $end ]; do
    info=$(probe info "$wizard_class")
    if printf '%s\n' "$info" | grep -q "^control=$1|"; then
      pages=$(printf '%s\n' "$info" | sed -n 's/^count=//p')
      sleep 0.3
      [ -n "${2:-}" ] && gui_shot "$2"
      pass
      return 0
    fi
    sleep 0.5
  done
  gui_shot "timeout-control-$1"
  fail "no control $1 shown in time (${2:-})"
  gui_abort
}

gui_abort() {
  [ -n "$setup_pid" ] && kill "$setup_pid" 2>/dev/null
  wineserver -k 2>/dev/null
  e2e_finish "${gui_test_name:-gui}"
}

# One key of a section of the configure file (no inheritance: fixed controls and the sections
# this test clicks carry their own POSITION and SIZE, objects may name a BASE_ON).
kxi_value() {  # section key
  awk -v section="[$1]" -v key="$2" '
    { sub(/\r$/, "") }
    /^\[/ { inside = (toupper($0) == toupper(section)); next }
    inside && index($0, "=") {
      k = substr($0, 1, index($0, "=") - 1); gsub(/[ \t]/, "", k)
      if (toupper(k) == toupper(key)) { v = substr($0, index($0, "=") + 1); gsub(/^[ \t]+|[ \t]+$/, "", v); print v; exit }
    }' "$kxi"
}

kxi_value_inherited() {  # section key
  local section=$1 value depth
  for depth in 1 2 3 4; do
    value=$(kxi_value "$section" "$2")
    [ -n "$value" ] && { printf '%s\n' "$value"; return; }
    section=$(kxi_value "$section" BASE_ON)
    [ -n "$section" ] || return
  done
}

gui_click() {  # section
  local position size info origin x y w h cx cy ox oy cw rtl
  position=$(kxi_value_inherited "$1" POSITION | tr -d ' ')
  size=$(kxi_value_inherited "$1" SIZE | tr -d ' ')
  if [ -z "$position" ] || [ -z "$size" ]; then
    fail "section $1 has no POSITION and SIZE to click"
    return 1
  fi
  info=$(probe info "$wizard_class")
  origin=$(printf '%s\n' "$info" | sed -n 's/^client=//p')
  rtl=$(printf '%s\n' "$info" | sed -n 's/^rtl=//p')
  IFS=, read -r ox oy cw _ <<< "$origin"
  IFS=, read -r x y <<< "$position"
  IFS=, read -r w h <<< "$size"
  cx=$((x + w / 2)); cy=$((y + h / 2))
  # A right-to-left page mirrors its controls: POSITION counts from the right edge.
  [ "$rtl" = 1 ] && cx=$((cw - cx))
  # (no --sync: it waits for a pointer motion, and there is none when the pointer is there already)
  xdotool mousemove $((ox + cx)) $((oy + cy)) sleep 0.1 click 1
  sleep 0.2
}

# A point inside the object or fixed control SECTION, DX and DY from its top left corner (a
# list row, one field of an address control).
gui_click_at() {  # section dx dy
  local position info origin x y ox oy cw rtl cx cy
  position=$(kxi_value_inherited "$1" POSITION | tr -d ' ')
  if [ -z "$position" ]; then fail "section $1 has no POSITION to click"; return 1; fi
  info=$(probe info "$wizard_class")
  origin=$(printf '%s\n' "$info" | sed -n 's/^client=//p')
  rtl=$(printf '%s\n' "$info" | sed -n 's/^rtl=//p')
  IFS=, read -r ox oy cw _ <<< "$origin"
  IFS=, read -r x y <<< "$position"
  cx=$((x + $2)); cy=$((y + $3))
  [ "$rtl" = 1 ] && cx=$((cw - cx))
  xdotool mousemove $((ox + cx)) $((oy + cy)) sleep 0.1 click 1
  sleep 0.2
}

# The text of the shown control with that id ("" when there is none).
gui_control_text() {  # control-id
  probe info "$wizard_class" | awk -F'|' -v id="control=$1" '$1 == id { print $5; exit }'
}

# The class and text of the control that has the keyboard focus, as "class|text".
gui_focus() {
  probe info "$wizard_class" | sed -n 's/^focus=//p'
}

gui_keys() {
  xdotool key --delay 80 "$@"
  sleep 0.2
}

# The wizard window gets the keyboard (the window manager activates it as a person's click
# on its title would).
# The background window carries the same title: the wizard is the smaller one.
gui_focus_wizard() {
  local title id best= best_area= w h
  title=$(probe info "$wizard_class" | sed -n 's/^title=//p')
  for id in $(xdotool search --onlyvisible --name "^$(printf '%s' "$title" | sed 's/[][().*+?^$|{}\\]/\\&/g')\$"); do
    eval "$(xdotool getwindowgeometry --shell "$id" | grep -E '^(WIDTH|HEIGHT)=')"
    w=$WIDTH; h=$HEIGHT
    if [ -z "$best_area" ] || [ $((w * h)) -lt "$best_area" ]; then best=$id; best_area=$((w * h)); fi
  done
  [ -n "$best" ] && xdotool windowactivate --sync "$best" 2>/dev/null
  sleep 0.2
}

gui_wait_box() {  # [seconds]
  local end=$((SECONDS + ${1:-120}))
  while [ $SECONDS -lt $end ]; do
    probe boxes 0 | grep -q '^box=' && return 0
    sleep 0.5
  done
  probe boxes 0 | grep -q '^box='
}

gui_wait_end() {
  if probe gone "$wizard_class" 120000 >/dev/null; then pass; else fail "the wizard did not close"; fi
  local i
  for i in $(seq 600); do
    kill -0 "$setup_pid" 2>/dev/null || break
    sleep 0.2
  done
  if kill -0 "$setup_pid" 2>/dev/null; then fail "Setup.exe did not end"; kill "$setup_pid"; else pass; fi
  setup_pid=
}

# A line of the probe's page listing: is a control with this text shown (and enabled)?
gui_expect_control() {  # label text
  if probe info "$wizard_class" | awk -F'|' -v text="$2" '/^control=/ && $4 == 1 && index($5, text) { found = 1 }
                                                     END { exit !found }'; then pass; else
    fail "$1: no enabled control \"$2\" on the page"; fi
}

# Tab until a control of that window class has the focus (the keyboard's way to a control).
gui_tab_to() {  # window-class
  local i
  for i in $(seq 12); do
    probe info "$wizard_class" | grep -q "^focus=$1|" && { pass; return 0; }
    gui_keys Tab
  done
  fail "Tab never reached a $1"
  return 1
}

gui_expect_item() {  # label row-text
  if probe info "$wizard_class" | grep -qxF "item=$2"; then pass; else fail "$1: no list row \"$2\""; fi
}
