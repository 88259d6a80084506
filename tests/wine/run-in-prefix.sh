#!/usr/bin/env bash
# Runs one Windows program under Wine in a throwaway prefix and passes its exit code on.
#
# A pristine prefix is created once (unattended) and kept as a template; every run gets a
# copy of it, so each test program sees a fresh registry and file system, and the copy is
# removed with its wineserver afterwards.
#
#   SETUP_WINE_TEMPLATE   where the template lives (default: /tmp/setup-wine-template-$UID-<wine version>)
#   SETUP_WINE_VERSION    Windows version Wine reports in this run (e.g. winxp, win7, win10)
#   SETUP_KEEP_PREFIX=1   keep the prefix and print its path (debugging)
#   SETUP_OWN_DISPLAY=1   run on the display given (DISPLAY) instead of a private one
set -u
# Tests run in parallel: on a shared display one program's windows would take the foreground
# and the keyboard focus from another's. Each program gets a display of its own (where Xvfb
# and a window manager are there to make one), whatever display it was started with.
if [ -z "${SETUP_OWN_DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1 && command -v openbox >/dev/null 2>&1; then
  SETUP_OWN_DISPLAY=1 exec bash "$(dirname "$0")/with-display.sh" bash "$0" "$@"
fi
program=$1; shift

# winemenubuilder would copy shortcuts to the host's menus and desktop.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml=;winemenubuilder.exe=d"}
export WINEDEBUG=${WINEDEBUG:--all}
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)

template=$(bash "$(dirname "$0")/make-template.sh") || exit 1
prefix=$(mktemp -d /tmp/setup-wine-XXXXXX)
cp -a "$template/." "$prefix/"
export WINEPREFIX=$prefix

rc=0
if [ -n "${SETUP_WINE_VERSION:-}" ]; then
  # A run that cannot pose the version it was asked for would test the wrong system.
  if ! "$wine" reg add 'HKCU\Software\Wine' /v Version /d "$SETUP_WINE_VERSION" /f >/dev/null 2>&1; then
    echo "run-in-prefix: could not set the Windows version $SETUP_WINE_VERSION" >&2
    rc=1
  fi
fi

if [ $rc -eq 0 ]; then
  "$wine" "$program" "$@"
  rc=$?
fi

wineserver -k 2>/dev/null
wineserver -w 2>/dev/null
if [ "${SETUP_KEEP_PREFIX:-0}" = 1 ]; then
  echo "prefix kept: $prefix" >&2
else
  rm -rf "$prefix"
fi
exit $rc
