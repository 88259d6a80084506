#!/usr/bin/env bash
# Libraries planted beside Setup.exe under the names of the system libraries it uses are never
# loaded: on the medium (a silent install, then the wizard's first page) and in the installed
# copy under <destination>\Install (the silent uninstall). Windows looks beside the program
# first for every library that is not a KnownDLL; Wine prefers its own builtin libraries, so
# each planted name is set to "native first" (WINEDLLOVERRIDES=<name>=n,b) to behave the same.
# Each planted library notes the programs that loaded it (planted_library.cpp).
#   tests/app/planted_library_test.sh BUILD_DIR      (the wizard needs a display: the script
#                                                      runs itself under with-display.sh)
if [ -z "${DISPLAY:-}" ] || [ -z "${SETUP_GUI_DISPLAY_READY:-}" ]; then
  SETUP_GUI_DISPLAY_READY=1 exec bash "$(dirname "$0")/../wine/with-display.sh" bash "$0" "$@"
fi
source "$(dirname "$0")/e2e_lib.sh"
e2e_init "$1"
planted=$build/tests/app/planted_library.dll
probe_exe=$build/tests/app/wizard_probe.exe
for needed in "$planted" "$probe_exe"; do
  [ -f "$needed" ] || { echo "missing $needed: build the targets planted_library and wizard_probe"; exit 1; }
done
# The helpers run from a folder of their own, not beside the planted libraries.
mkdir -p "$work/tools"
mv "$medium/e2e_helper.exe" "$work/tools/"
cp "$probe_exe" "$work/tools/"
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }

# The libraries Setup.exe imports with delay (the build's delay-import definitions name them),
# those it loads by name at run time, and the ones these load in turn (the common controls'
# themes, the spooler's property sheets). Not the imports of KnownDLLs: Windows takes those
# from the system folder, while Wine's builtin user32 and setupapi pull in version.dll by the
# ordinary search.
names=$(sed -n 's/^LIBRARY "\(.*\)"/\1/p' "$build"/delay-imports/*.def | tr -d '\r')
names="$names printui.dll mpr.dll msimg32.dll netapi32.dll uxtheme.dll compstui.dll"
overrides=
for name in $names; do
  n=$(printf '%s' "$name" | tr 'A-Z' 'a-z')
  case $n in *.dll) n=${n%.dll} ;; esac
  overrides="$overrides${overrides:+,}$n"
done
# A program that calls into a planted library crashes; without the debugger it ends at once.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe,winedbg.exe=d;$overrides=n,b"

# Setup.exe ARGS from FOLDER through the helper (whole exit code); $RC, log in $work/LABEL.log.
run_setup() {  # label folder args...
  local label=$1 folder=$2 before out log
  shift 2
  before=$(all_logs)
  out=$(cd "$folder" && "$wine" "$(winpath "$work/tools/e2e_helper.exe")" run Setup.exe "$@" 2>>"$work/wine.err" | tr -d '\r')
  RC=$(printf '%s\n' "$out" | sed -n 's/^exit=//p' | tail -1)
  log=$(comm -13 <(printf '%s\n' "$before") <(all_logs) | head -1)
  [ -n "$log" ] && cp "$log" "$work/$label.log"
}

plant() {  # folder
  local name
  for name in $names; do cp "$planted" "$1/$name"; done
}

# Markers of planted libraries in FOLDER that a Setup.exe loaded.
expect_none_loaded() {  # label folder
  local marker found=0
  for marker in "$2"/*.loaded; do
    [ -f "$marker" ] || continue
    if tr -d '\r' < "$marker" | grep -qi 'setup\.exe$'; then
      fail "$1: planted $(basename "$marker" .loaded) was loaded by $(tr -d '\r' < "$marker" | grep -i 'setup\.exe$' | head -1)"
      found=1
    fi
  done
  [ $found = 0 ] && pass
}

new_prefix
plant "$medium"

# 1. Silent install from the medium: the spooler's functions, the maker's modules (the
# diagnosis module imports the spooler's library too), the copy engine.
run_setup install "$medium" /S
expect_rc install 0
expect_summary install "exit code 0"
expect_none_loaded "silent install from the medium" "$medium"

# 2. The wizard from the medium: the common controls of the pages.
(cd "$medium" && exec "$wine" ./Setup.exe >/dev/null 2>>"$work/wine.err") &
setup_pid=$!
if "$wine" "$(winpath "$work/tools/wizard_probe.exe")" wait-page "LP-2040 Printer Software" 1 90 > "$work/wizard.out" 2>&1; then
  pass
  "$wine" "$(winpath "$work/tools/wizard_probe.exe")" cancel "LP-2040 Printer Software" 60 >> "$work/wizard.out" 2>&1 ||
    kill $setup_pid 2>/dev/null
else
  fail "wizard: no first page ($(tr -d '\r' < "$work/wizard.out" | tail -1))"
  kill $setup_pid 2>/dev/null
fi
wait $setup_pid
wineserver -w
expect_none_loaded "wizard from the medium" "$medium"

# 3. The installed copy: the silent uninstall the installed-programs entry names.
installed=$(ls -d "$drive_c"/Program\ Files/Orvane/LP-2040/Install 2>/dev/null | head -1)
if [ -n "$installed" ] && [ -f "$installed/Setup.exe" ]; then
  plant "$installed"
  run_setup uninstall "$installed" /S /U
  # The running copy (and what lies beside it) is removed at the next restart.
  case $RC in 0|3010) pass ;; *) fail "uninstall: exit code $RC, expected 0 or 3010" ;; esac
  expect_summary uninstall "4 items uninstalled, 0 failed"
  expect_none_loaded "silent uninstall from the installed copy" "$installed"
else
  fail "no installed copy of Setup.exe under C:\\Program Files\\Orvane\\LP-2040\\Install"
fi

e2e_finish setup_planted_libraries
