#!/usr/bin/env bash
# Creates the pristine Wine prefix that test runs copy (once per Wine version and user; later
# calls return at once) and prints its path. A template whose wineboot failed is removed, never
# marked ready, so no later run copies a broken prefix; exits non-zero then.
set -u
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
version=$("$wine" --version 2>/dev/null | tr -c 'A-Za-z0-9.\n-' _)
# Bumped when the template's own preparation changes, so older templates are rebuilt.
layout=2
if [ -z "$version" ]; then
  echo "make-template: cannot run $wine" >&2
  exit 1
fi
template=${SETUP_WINE_TEMPLATE:-/tmp/setup-wine-template-$(id -u)-$version}
(
  flock 9
  # The marker holds the Wine version that built the template: a stale one is rebuilt.
  if [ "$(cat "$template/.ready" 2>/dev/null)" != "$version layout $layout" ]; then
    rm -rf "$template"
    WINEPREFIX="$template" WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" WINEDEBUG=-all "$wine" wineboot -i >/dev/null 2>&1
    boot=$?
    WINEPREFIX="$template" wineserver -w
    if [ $boot -ne 0 ] || [ ! -f "$template/system.reg" ] || [ ! -d "$template/drive_c/windows/system32" ]; then
      echo "make-template: wineboot failed (exit $boot) for $template" >&2
      rm -rf "$template"
      exit 1
    fi
    # The user folders (Desktop, Documents, ...) are links to the host's home: a test that
    # creates a shortcut or file there would write outside its prefix. Make them real folders.
    for link in "$template"/drive_c/users/*/*; do
      if [ -L "$link" ]; then rm -f "$link" && mkdir -p "$link"; fi
    done
    echo "$version layout $layout" >"$template/.ready"
  fi
) 9>"$template.lock" || exit 1
echo "$template"
