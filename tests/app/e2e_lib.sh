# Shared by the end-to-end tests of Setup.exe (sourced): a runnable sample medium, a fresh
# Wine prefix per scenario, runs of Setup.exe with their whole exit code and log, and snapshots
# of what an installation can touch (registry, spooler, files under C:\) to compare.
#   e2e_init BUILD_DIR        once, first
#   new_prefix                a fresh prefix (copy of the pristine template)
#   setup_run LABEL ARGS...   Setup.exe ARGS from the medium; $RC = exit code, log in $work/LABEL.log
#   snapshot NAME             $work/NAME.snap
#   snapshot_added A B        lines of snapshot B that A does not have
set -u

failures=0
passes=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { passes=$((passes + 1)); }
check() {  # description command...
  local what=$1; shift
  if "$@"; then pass; else fail "$what"; fi
}

e2e_init() {
  top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  build=$(cd "$1" && pwd)
  helper=$build/tests/app/e2e_helper.exe
  for needed in "$build/src/app/exe/Setup.exe" "$build/standins/Kxrun.dll" "$build/standins/PrnDrvInst.exe" \
                "$build/standins/DemoAppSetup.exe" "$helper"; do
    if [ ! -f "$needed" ]; then
      echo "missing $needed: build the targets Setup, standins and e2e_helper first"
      exit 1
    fi
  done
  wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
  work=$(mktemp -d /tmp/setup-e2e-XXXXXX)
  trap e2e_cleanup EXIT
  medium=$work/medium
  bash "$top/scripts/assemble-medium.sh" "$build" "$medium"
  cp "$helper" "$medium/e2e_helper.exe"
  # Wine mirrors shortcuts into the desktop's menus (winemenubuilder): keep those in the work
  # folder, not in the host's home.
  export XDG_DATA_HOME=$work/xdg-data XDG_CONFIG_HOME=$work/xdg-config XDG_DESKTOP_DIR=$work/xdg-desktop
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d"
  template=$(bash "$top/tests/wine/make-template.sh")
  prefix=
}

e2e_cleanup() {
  if [ -n "${prefix:-}" ]; then
    WINEPREFIX=$prefix wineserver -k 2>/dev/null
    WINEPREFIX=$prefix wineserver -w 2>/dev/null
  fi
  chmod -R u+w "$work" 2>/dev/null
  if [ "${SETUP_KEEP_WORK:-0}" = 1 ]; then echo "work kept: $work"; else rm -rf "$work"; fi
}

new_prefix() {
  if [ -n "${prefix:-}" ]; then
    WINEPREFIX=$prefix wineserver -k 2>/dev/null
    WINEPREFIX=$prefix wineserver -w 2>/dev/null
    chmod -R u+w "$prefix" 2>/dev/null
    rm -rf "$prefix"
  fi
  prefix=$(mktemp -d "$work/prefix-XXXXXX")
  cp -a "$template/." "$prefix/"
  export WINEPREFIX=$prefix
  drive_c=$prefix/drive_c
  # Wine links the user's Desktop, Documents, ... to the host's home folder; the runs must not
  # put shortcuts there, and the snapshots must see them.
  local link
  for link in "$drive_c"/users/*/*; do
    if [ -L "$link" ]; then rm "$link"; mkdir "$link"; fi
  done
}

setup_run() {  # label args...
  local label=$1; shift
  local before
  before=$(all_logs)
  local out
  out=$(cd "${run_medium:-$medium}" && "$wine" ./e2e_helper.exe run Setup.exe "$@" 2>>"$work/wine.err" | tr -d '\r')
  RC=$(printf '%s\n' "$out" | sed -n 's/^exit=//p' | tail -1)
  [ -n "$RC" ] || RC=-1
  # Each run writes a log of its own name; another instance may be writing one at the same time.
  local log
  log=$(comm -13 <(printf '%s\n' "$before") <(all_logs) | head -1)
  rm -f "$work/$label.log"
  if [ -n "$log" ]; then cp "$log" "$work/$label.log"; fi
}

all_logs() {
  ls "$drive_c"/users/*/AppData/Local/Temp/Setup.exe*.log "$drive_c"/users/*/Temp/Setup.exe*.log 2>/dev/null | LC_ALL=C sort
}

expect_rc() {  # label expected
  if [ "$RC" = "$2" ]; then pass; else fail "$1: exit code $RC, expected $2"; fi
}

expect_line() {  # label text
  if grep -qF -- "$2" "$work/$1.log" 2>/dev/null; then pass; else fail "$1: log lacks \"$2\""; fi
}

expect_no_line() {  # label text
  if grep -qF -- "$2" "$work/$1.log" 2>/dev/null; then fail "$1: log has \"$2\""; else pass; fi
}

# The log's last line is its summary.
expect_summary() {  # label text
  local last
  last=$(tr -d '\r' < "$work/$1.log" 2>/dev/null | tail -1)
  case $last in
    *"$2"*) pass ;;
    *) fail "$1: last log line \"$last\" lacks \"$2\"" ;;
  esac
}

# Registry text export -> one line per key and per value, "KEY" and "KEY\\name=data".
normalize_reg() {  # file
  python3 - "$1" <<'EOF'
import sys
raw = open(sys.argv[1], 'rb').read()
text = raw.decode('utf-16') if raw[:2] in (b'\xff\xfe', b'\xfe\xff') else raw.decode('utf-8', 'replace')
lines, joined = [], ''
for line in text.splitlines():
    if joined:
        line = joined + line.strip()
        joined = ''
    if line.endswith('\\') and not line.startswith('['):
        joined = line[:-1]
        continue
    lines.append(line)
key = None
for line in lines:
    if line.startswith('[') and line.endswith(']'):
        key = line[1:-1]
        print('reg|' + key)
    elif key and line and not line.startswith(';') and '=' in line:
        print('reg|' + key + '\\\\' + line)
EOF
}

snapshot() {  # name
  local out=$work/$1.snap
  : > "$out.tmp"
  # The spooler first: its first use creates keys of its own, which must not count as the run's.
  (cd "$medium" && "$wine" ./e2e_helper.exe spooler 2>>"$work/wine.err" | tr -d '\r' | sed 's/^/spool|/') >> "$out.tmp"
  local root i=0
  for root in 'HKEY_LOCAL_MACHINE\Software' 'HKEY_CURRENT_USER\Software' \
              'HKEY_LOCAL_MACHINE\System\CurrentControlSet\Control\Print' \
              'HKEY_LOCAL_MACHINE\System\CurrentControlSet\Control\Session Manager'; do
    i=$((i + 1))
    # reg export now and then writes nothing on a loaded machine: try again, and say so when
    # it never works, instead of comparing a snapshot that silently lacks a whole hive.
    local attempt
    for attempt in 1 2 3; do
      rm -f "$work/export$i.reg"
      "$wine" reg export "$root" 'Z:'"$(echo "$work/export$i.reg" | tr / '\\')" /y >/dev/null 2>&1
      [ -s "$work/export$i.reg" ] && break
      sleep 1
    done
    if [ -s "$work/export$i.reg" ]; then
      normalize_reg "$work/export$i.reg" >> "$out.tmp"
    else
      echo "snapshot $1: reg export of $root failed" >&2
      echo "export-failed|$root" >> "$out.tmp"
    fi
  done
  # Files and folders under C:\, without the temporary folders (logs) and Wine's own caches.
  (cd "$drive_c" && find . -mindepth 1 \( -path './users/*/Temp' -o -path './users/*/AppData/Local/Temp' \
      -o -path './windows/Installer' -o -path './windows/temp' \) -prune -o -print | sed 's/^\./file|C:/') >> "$out.tmp"
  # Entries Wine itself keeps are not the installation's.
  grep -v -E "$noise" "$out.tmp" | LC_ALL=C sort -u > "$out"
  rm -f "$out.tmp"
}

# Wine's own record of the menu entries it made for shortcuts (host desktop integration), and
# the system parameters it keeps for a session with windows (mouse, sound), written whenever a
# windowed run happens to ask for them.
noise='Software\\Wine\\MenuFiles|Software\\Wine\\Temporary System Parameters'

snapshot_added() {  # before after
  LC_ALL=C comm -13 "$work/$1.snap" "$work/$2.snap"
}

# Fails for every line of `after` that `before` lacks unless it matches one of the allowed
# patterns (extended regular expressions, each named by the caller).
expect_nothing_left() {  # label before after allowed-patterns...
  local label=$1 before=$2 after=$3; shift 3
  local line left=0 pattern allowed
  while IFS= read -r line; do
    allowed=0
    for pattern in "$@"; do
      if printf '%s\n' "$line" | grep -qE -- "$pattern"; then allowed=1; break; fi
    done
    if [ $allowed = 0 ]; then
      echo "  left behind: $line"
      left=$((left + 1))
    fi
  done < <(snapshot_added "$before" "$after")
  if [ $left = 0 ]; then pass; else fail "$label: $left entries left behind"; fi
}

expect_snap() {  # label snapshot pattern (extended regex that some line must match)
  if grep -qE -- "$3" "$work/$2.snap"; then pass; else fail "$1: snapshot $2 has no line matching $3"; fi
}

expect_snap_line() {  # label snapshot exact-line
  if grep -qxF -- "$3" "$work/$2.snap"; then pass; else fail "$1: snapshot $2 has no line $3"; fi
}

expect_no_snap() {  # label snapshot pattern
  if grep -qE -- "$3" "$work/$2.snap"; then fail "$1: snapshot $2 still has $3"; else pass; fi
}

# What an uninstall may leave, each named: the desktop shortcut staged with "Delete" 0, and the
# per-user printer keys Wine's spooler creates (empty) with the first printer; every Windows
# has them.
allowed_leftovers=(
  '^file\|C:/users/[^/]+/Desktop/Orvane Support\.(lnk|desktop)$'
  '^reg\|HKEY_CURRENT_USER\\Software\\Microsoft\\Windows NT\\CurrentVersion\\(Devices|PrinterPorts|Windows)$'
)

e2e_finish() {  # name
  # A program that crashed under Wine says so on its error output; a crash is a fault even
  # when the checks did not notice it.
  if grep -q -E '^wine: Unhandled|^Unhandled exception' "$work/wine.err" 2>/dev/null; then
    fail "a program crashed under Wine:"
    grep -E -A12 '^wine: Unhandled|^Unhandled exception' "$work/wine.err" | head -80
  fi
  if [ $failures -eq 0 ]; then
    echo "$1: $passes checks passed"
    exit 0
  fi
  echo "$1: $failures of $((passes + failures)) checks failed"
  for log in "$work"/*.log; do
    [ -f "$log" ] || continue
    echo "--- $(basename "$log") ---"
    tr -d '\r' < "$log" | sed -n '/Parameter :/,$p' | tail -60
  done
  exit 1
}
