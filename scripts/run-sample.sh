#!/usr/bin/env bash
# Builds Setup.exe (x86_64, the architecture Wine runs here) and runs it on the sample
# medium under Wine, then prints the run's log file. Arguments go to Setup.exe, e.g.
#   scripts/run-sample.sh /S        silent install      scripts/run-sample.sh /S /U   uninstall
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/deps.sh"
bash "$top/scripts/build.sh" win64
medium=$top/build/medium
bash "$top/scripts/assemble-medium.sh" "$top/build/win64" "$medium"

export WINEPREFIX=${WINEPREFIX:-$top/build/wineprefix}
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG=-all
wine=$(command -v wine64 || command -v wine)
# Wine mirrors shortcuts into the desktop's menus: keep that inside the build folder.
export XDG_DATA_HOME=$top/build/xdg-data XDG_CONFIG_HOME=$top/build/xdg-config
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  "$wine" wineboot -i >/dev/null 2>&1
  wineserver -w
  # Wine links Desktop, Documents, ... to the host's home; a silent install's desktop shortcut
  # belongs into the prefix.
  for link in "$WINEPREFIX"/drive_c/users/*/*; do
    if [ -L "$link" ]; then rm "$link"; mkdir "$link"; fi
  done
fi
temp=$("$wine" cmd /c echo %TEMP% 2>/dev/null | tr -d '\r')
temp_unix=$(winepath -u "$temp" 2>/dev/null)

args=("$@")
# The wizard needs a screen: without one (a fresh headless machine) the same medium is
# installed silently, which is what the wizard's installation leaves too.
if [ -z "${DISPLAY:-}" ] && [ ${#args[@]} -eq 0 ]; then
  echo "No display (DISPLAY is not set): running the silent install (/S). Set DISPLAY, or run"
  echo "  bash tests/wine/with-display.sh bash scripts/run-sample.sh"
  echo "under a virtual screen, to see the wizard."
  args=(/S)
fi
set +e
(cd "$medium" && "$wine" ./Setup.exe "${args[@]}")
rc=$?
set -e
wineserver -w

log=$(ls -t "$temp_unix"/Setup.exe*.log 2>/dev/null | head -1)
echo "Setup.exe exit code: $rc"
echo "log file: $log (in Windows: $temp)"
[ -n "$log" ] && cat "$log"
exit $rc
