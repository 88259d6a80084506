#!/usr/bin/env bash
# Runs a command with a private X display (Xvfb) and a small window manager, for tests of
# windows. Without a window manager, destroying a shown window under Xvfb stalls ~2 s.
# When the display or the window manager does not come up, the command is not run and the
# script fails: window tests would otherwise skip silently.
#   tests/wine/with-display.sh COMMAND...        (DISPLAY is set for the command)
#   screenshot: import -window root FILE.png      (ImageMagick) from within the command
set -u
xvfb= wm=
numberfile=$(mktemp /tmp/setup-display-XXXXXX)
stop() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -f "$numberfile"
}
fail() {
  echo "with-display: $*" >&2
  stop
  exit 1
}

# Xvfb picks a free display itself and writes its number once it accepts clients. Every Wine
# test program starts one (tests/wine/run-in-prefix.sh): a loaded machine gets time.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$numberfile" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 300); do
  [ -s "$numberfile" ] && break
  kill -0 "$xvfb" 2>/dev/null || fail "Xvfb exited before it came up"
  sleep 0.1
done
display_number=$(tr -dc 0-9 <"$numberfile")
[ -n "$display_number" ] || fail "Xvfb did not come up within 30 s"
export DISPLAY=":$display_number"
xdpyinfo >/dev/null 2>&1 || fail "display $DISPLAY does not answer"

# A running window manager announces itself on the root window. Openbox now and then quits at
# once when several start together (parallel tests): it gets three tries.
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
for attempt in 1 2 3; do
  openbox >/dev/null 2>&1 &
  wm=$!
  for _ in $(seq 100); do
    wm_up && break
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
  done
  wm_up && break
  kill "$wm" 2>/dev/null
  wait "$wm" 2>/dev/null
  wm=
  [ $attempt = 3 ] && fail "the window manager did not come up in three tries"
  sleep 0.5
done

"$@"
rc=$?
stop
exit $rc
