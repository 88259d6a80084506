#!/usr/bin/env bash
# Creates the pristine Wine prefix that test runs copy (once per Wine version and user; later
# calls return at once) and prints its path. A template whose wineboot failed is removed, never
# marked ready, so no later run copies a broken prefix; exits non-zero then.
set -u
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
version=$("$wine" --version 2>/dev/null | tr -c 'A-Za-z0-9.\n-' _)
if [ -z "$version" ]; then
  echo "make-template: cannot run $wine" >&2
  exit 1
fi
template=${SETUP_WINE_TEMPLATE:-/tmp/setup-wine-template-$(id -u)-$version}
(
  flock 9
  # The marker holds the Wine version that built the template: a stale one is rebuilt.
  if [ "$(cat "$template/.ready" 2>/dev/null)" != "$version" ]; then
    rm -rf "$template"
    WINEPREFIX="$template" WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all "$wine" wineboot -i >/dev/null 2>&1
    boot=$?
    WINEPREFIX="$template" wineserver -w
    if [ $boot -ne 0 ] || [ ! -f "$template/system.reg" ] || [ ! -d "$template/drive_c/windows/system32" ]; then
      echo "make-template: wineboot failed (exit $boot) for $template" >&2
      rm -rf "$template"
      exit 1
    fi
    echo "$version" >"$template/.ready"
  fi
) 9>"$template.lock" || exit 1
echo "$template"
