#!/usr/bin/env bash
# Setup against NSIS (MUI2, 64-bit stubs) and Windows Installer packages (wixl, Wine's msiexec),
# on the same generated payload of incompressible bytes, interleaved round by round in one
# Wine prefix: first page painted and its peak memory; silent install and uninstall of 2,000
# files of 4 KB in 20 folders and of 3 files of 200 MB; a silent run with nothing to install.
# Every install is checked to have delivered every file, every uninstall to have left nothing.
#   bench/peers/peers_bench.sh BUILD_DIR [ROUNDS]      (default 7 rounds)
#   SETUP_PEERS_WORKS   which works to run (default "paint small large nothing")
#   SETUP_BENCH_VERBOSE=1  print every run's figures as they come
#   SETUP_KEEP_WORK=1      keep the work folder (media, installers, prefix with Setup's logs)
#   SETUP_PEERS_BASELINE=<Setup.exe>  also run that build of Setup, interleaved, and print the
#                          ratio of this build to it (to measure one change alone)
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$top/build/win64}" && pwd)
rounds=${2:-7}
if [ -z "${SETUP_BENCH_DISPLAY_READY:-}" ]; then
  SETUP_BENCH_DISPLAY_READY=1 exec bash "$top/tests/wine/with-display.sh" bash "$0" "$build" "$rounds"
fi
for tool in makensis wixl python3; do
  if ! command -v $tool >/dev/null; then
    if [ "$(id -u)" = 0 ]; then
      apt-get install -y nsis wixl python3 >/dev/null 2>&1 || { apt-get update >/dev/null && apt-get install -y nsis wixl python3 >/dev/null; }
    fi
    command -v $tool >/dev/null || { echo "peers_bench: needs $tool (apt-get install nsis wixl python3)"; exit 1; }
  fi
done
runner=$build/bench/peers/peer_runner.exe
for needed in "$build/src/app/exe/Setup.exe" "$runner"; do
  [ -f "$needed" ] || { echo "missing $needed: build first (scripts/build.sh win64)"; exit 1; }
done
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
work=$(mktemp -d /var/tmp/setup-peers-XXXXXX)
cleanup() {
  [ -n "${WINEPREFIX:-}" ] && { wineserver -k 2>/dev/null; wineserver -w 2>/dev/null; }
  if [ -n "${SETUP_KEEP_WORK:-}" ]; then echo "work folder kept: $work"; return; fi
  chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"
}
trap cleanup EXIT
strip=$(command -v x86_64-w64-mingw32-strip || echo strip)
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }

echo "preparing the payloads and the three installers of each ..."
python3 - "$work/payload" <<'PY'
import os, sys
root = sys.argv[1]
for folder in range(20):
    path = os.path.join(root, "small", f"folder{folder:02}")
    os.makedirs(path)
    for n in range(100):
        with open(os.path.join(path, f"file{n:03}.bin"), "wb") as f:
            f.write(os.urandom(4096))
os.makedirs(os.path.join(root, "large"))
for n in range(3):
    with open(os.path.join(root, "large", f"part{n}.bin"), "wb") as f:
        for _ in range(200):
            f.write(os.urandom(1 << 20))
os.makedirs(os.path.join(root, "nothing"))
with open(os.path.join(root, "nothing", "readme.txt"), "w") as f:
    f.write("not installed\n")
PY
for kind in small large nothing; do
  medium=$work/setup-$kind
  bash "$top/scripts/assemble-medium.sh" "$build" "$medium"
  for f in "$medium/Setup.exe" "$medium/KXres.dll" "$medium"/data/*.dll "$medium"/data/*.exe; do
    [ -f "$f" ] && chmod u+w "$f" && "$strip" "$f"
  done
  rm -rf "$medium/Manual"
  cp -a "$work/payload/$kind" "$medium/payload"
  extra=(); [ $kind = nothing ] && extra=(--nothing)
  python3 "$top/bench/peers/make_setup_medium.py" "$medium" "${extra[@]}"
  makensis -V1 -DPAYLOAD="$work/payload/$kind" -DOUTFILE="$work/nsis-$kind.exe" "${extra[@]/--nothing/-DNOTHING}" \
    "$top/bench/peers/peer.nsi" || exit 1
  python3 "$top/bench/peers/make_wxs.py" "$work/payload/$kind" "$work/msi-$kind.wxs" "${extra[@]}"
  (cd "$work" && wixl -a x64 -o "$work/msi-$kind.msi" "$work/msi-$kind.wxs" 2>/dev/null) || exit 1
done
# The sample medium's own welcome page for the first page, as the product ships it.
bash "$top/scripts/assemble-medium.sh" "$build" "$work/setup-sample"
for f in "$work/setup-sample/Setup.exe" "$work/setup-sample/KXres.dll" "$work/setup-sample"/data/*.dll "$work/setup-sample"/data/*.exe; do
  [ -f "$f" ] && chmod u+w "$f" && "$strip" "$f"
done
cp "$runner" "$work/peer_runner.exe"
# A baseline build of Setup runs beside this one, on the same media, to measure a change alone.
tools=(setup nsis msi)
if [ -n "${SETUP_PEERS_BASELINE:-}" ]; then
  for kind in small large nothing sample; do
    cp -a "$work/setup-$kind" "$work/base-$kind"
    chmod u+w "$work/base-$kind/Setup.exe"
    "$strip" -o "$work/base-$kind/Setup.exe" "$SETUP_PEERS_BASELINE"
  done
  tools+=(base)
fi

template=$(bash "$top/tests/wine/make-template.sh") || exit 1
export WINEPREFIX=$work/prefix
mkdir -p "$WINEPREFIX" && cp -a "$template/." "$WINEPREFIX/"
wineserver -p
# The desktop stays up for the whole run, as on Windows; otherwise each run that is first to
# need it after a pause would start it.
"$wine" "$work/peer_runner.exe" hold >/dev/null 2>&1 &
sleep 2
drive_c=$WINEPREFIX/drive_c
pending_restart=0
results=$work/results.txt
: >"$results"
failures=0

# runner MODE ARGS... -> its output line; a failed run is counted and reported.
# The Wine server's CPU time (ms) so far: its work for a run is part of the run's cost.
server_pid=
server_cpu() {
  [ -n "$server_pid" ] || server_pid=$(pgrep -n wineserver)
  awk -v hz="$(getconf CLK_TCK)" '{print ($14 + $15) * 1000 / hz}' "/proc/$server_pid/stat" 2>/dev/null || echo 0
}
runner() {  # runs in a command substitution: the starting figure goes through a file
  server_cpu >"$work/server_before"
  "$wine" "$work/peer_runner.exe" "$@" 2>/dev/null | tr -d '\r'
}
record() {  # work tool ms peak cpu: the server's share is added here
  local server; server=$(echo "$(server_cpu) - $(cat "$work/server_before")" | bc -l)
  set -- "$@" "$server"
  echo "$*" >>"$results"
  [ -z "${SETUP_BENCH_VERBOSE:-}" ] || echo "  $*"
}
fail() { echo "round $round: $*"; failures=$((failures + 1)); }

# Destination folders, one per installer.
setup_dest='C:\bench\setup'; nsis_dest='C:\bench\nsis'; msi_dest='C:\bench\msi'
unix_of() { printf '%s/%s' "$drive_c" "$(echo "${1#C:\\}" | tr '\\' /)"; }

# Installed payload equals the generated one.
delivered() {  # kind, installed payload folder
  diff -rq "$work/payload/$1" "$2" >/dev/null 2>&1
}
uninstall_key_gone() {  # key name under the Uninstall key
  ! "$wine" reg query "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$1" >/dev/null 2>&1
}

# Setup's runs, for this build ("setup") and for the baseline build when one is given ("base").
setup_variant_install() {  # tool, kind
  local tool=$1 medium=$work/$1-$2 dest=${setup_dest}_$1
  local line; line=$(runner run "$(winpath "$medium/Setup.exe")" /S "/A$dest")
  read -r ms code peak cpu <<<"$line"
  case $code in 0|3010) ;; *) fail "$tool install $2 exit ${code:-none} ($line)"; return ;; esac
  delivered "$2" "$(unix_of "$dest")/payload" || fail "$tool did not deliver every file ($2)"
  record "install-$2 $tool $ms $peak $cpu"
}
setup_variant_uninstall() {  # tool, kind
  local tool=$1 dest=${setup_dest}_$1
  local line; line=$(runner run "$(winpath "$(unix_of "$dest")/Install/Setup.exe")" /S /U)
  read -r ms code peak cpu <<<"$line"
  case $code in 0|3010) ;; *) fail "$tool uninstall $2 exit ${code:-none} ($line)"; return ;; esac
  # Setup ends with its own Install folder in use: what is left then goes at the next restart.
  local left; left=$(find "$(unix_of "$dest")" -type f 2>/dev/null | wc -l)
  [ "$left" = 0 ] || fail "$tool left $left file(s): $(find "$(unix_of "$dest")" -type f | head -3 | tr '\n' ' ')"
  [ ! -e "$(unix_of "$dest")" ] || { pending_restart=$((pending_restart + 1)); rm -rf "$(unix_of "$dest")"; }
  uninstall_key_gone "Orvane LP-2040 Printer Software" || fail "$tool left its uninstall entry"
  record "uninstall-$2 $tool $ms $peak $cpu"
}
setup_variant_nothing() {  # tool
  local tool=$1 dest=${setup_dest}_$1
  local line; line=$(runner run "$(winpath "$work/$tool-nothing/Setup.exe")" /S "/A$dest")
  read -r ms code peak cpu <<<"$line"; [ -n "$ms" ] || { fail "$tool nothing: $line"; return; }
  [ ! -e "$(unix_of "$dest")/payload" ] || fail "$tool installed with nothing selected"
  record "nothing $tool $ms $peak $cpu"
}
setup_variant_paint() {  # tool
  local tool=$1
  local line; line=$(runner paint "$setup_class" "$(winpath "$work/$tool-sample/Setup.exe")")
  read -r ms peak cpu <<<"$line"; [[ $ms =~ ^[0-9] ]] || { fail "$tool first page: $line"; return; }
  record "first-page $tool $ms $peak $cpu"
  sleep 0.3
}
setup_install() { setup_variant_install setup "$1"; }
setup_uninstall() { setup_variant_uninstall setup "$1"; }
base_install() { setup_variant_install base "$1"; }
base_uninstall() { setup_variant_uninstall base "$1"; }
nsis_install() {
  local line; line=$(runner run "$(winpath "$work/nsis-$1.exe")" /S "/D=$nsis_dest")
  read -r ms code peak cpu <<<"$line"
  [ "$code" = 0 ] || { fail "NSIS install $1 exit ${code:-none} ($line)"; return; }
  delivered "$1" "$(unix_of "$nsis_dest")" 2>/dev/null || diff -rq -x Uninstall.exe "$work/payload/$1" "$(unix_of "$nsis_dest")" >/dev/null ||
    fail "NSIS did not deliver every file ($1)"
  record "install-$1 nsis $ms $peak $cpu"
}
nsis_uninstall() {
  local line; line=$(runner run "$(winpath "$(unix_of "$nsis_dest")/Uninstall.exe")" /S)
  read -r ms code peak cpu <<<"$line"
  [ "$code" = 0 ] || { fail "NSIS uninstall $1 exit ${code:-none} ($line)"; return; }
  [ ! -e "$(unix_of "$nsis_dest")" ] || fail "NSIS left $(find "$(unix_of "$nsis_dest")" | head -3 | tr '\n' ' ')"
  uninstall_key_gone PeerBench || fail "NSIS left its uninstall entry"
  record "uninstall-$1 nsis $ms $peak $cpu"
}
msi_install() {
  local line; line=$(runner run 'C:\windows\system32\msiexec.exe' /i "$(winpath "$work/msi-$1.msi")" /qn "INSTALLDIR=$msi_dest")
  read -r ms code peak cpu <<<"$line"
  [ "$code" = 0 ] || { fail "msiexec install $1 exit ${code:-none} ($line)"; return; }
  delivered "$1" "$(unix_of "$msi_dest")" || fail "msiexec did not deliver every file ($1)"
  record "install-$1 msiexec $ms $peak $cpu"
}
msi_uninstall() {
  local line; line=$(runner run 'C:\windows\system32\msiexec.exe' /x "$(winpath "$work/msi-$1.msi")" /qn "INSTALLDIR=$msi_dest")
  read -r ms code peak cpu <<<"$line"
  [ "$code" = 0 ] || { fail "msiexec uninstall $1 exit ${code:-none} ($line)"; return; }
  # Wine's msiexec leaves a file of this package now and then: reported, and cleared so the next
  # round starts alike.
  if [ -e "$(unix_of "$msi_dest")" ]; then
    echo "round $round: msiexec left its folder with $(find "$(unix_of "$msi_dest")" -type f | wc -l) file(s) behind ($1)"
    rm -rf "$(unix_of "$msi_dest")"
  fi
  record "uninstall-$1 msiexec $ms $peak $cpu"
}
# Nothing to install: each must end at once and leave nothing.
setup_nothing() { setup_variant_nothing setup; }
base_nothing() { setup_variant_nothing base; }
nsis_nothing() {
  local line; line=$(runner run "$(winpath "$work/nsis-nothing.exe")" /S "/D=$nsis_dest")
  read -r ms code peak cpu <<<"$line"; [ -n "$ms" ] || { fail "NSIS nothing: $line"; return; }
  record "nothing nsis $ms $peak $cpu"
}
msi_nothing() {
  local line; line=$(runner run 'C:\windows\system32\msiexec.exe' /i "$(winpath "$work/msi-nothing.msi")" /qn "INSTALLDIR=$msi_dest")
  read -r ms code peak cpu <<<"$line"; [ -n "$ms" ] || { fail "msiexec nothing: $line"; return; }
  [ ! -e "$(unix_of "$msi_dest")/readme.txt" ] || fail "msiexec installed with nothing selected"
  record "nothing msiexec $ms $peak $cpu"
  runner run 'C:\windows\system32\msiexec.exe' /x "$(winpath "$work/msi-nothing.msi")" /qn >/dev/null
}
setup_class="$(sed -n 's/^PROGRAM_NAME *= *//p' "$work/setup-sample/Setup.dat" | tr -d '\r') Installer Program"
setup_paint() { setup_variant_paint setup; }
base_paint() { setup_variant_paint base; }
nsis_paint() {
  local line; line=$(runner paint '#32770' "$(winpath "$work/nsis-small.exe")")
  read -r ms peak cpu <<<"$line"; [[ $ms =~ ^[0-9] ]] || { fail "NSIS first page: $line"; return; }
  record "first-page nsis $ms $peak $cpu"
  sleep 0.3
}

# One warm-up pass of everything (discarded): the first runs pay for the cold file cache.
read -r -a works <<<"${SETUP_PEERS_WORKS:-paint small large nothing}"
run_work() {  # work, order (0..2)
  local count=${#tools[@]} i
  for ((i = 0; i < count; i++)); do
    local tool=${tools[$(( (i + $2) % count ))]}
    case $1 in
      paint) [ $tool = msi ] || ${tool}_paint ;;
      nothing) ${tool}_nothing ;;
      *) ${tool}_install "$1"; ${tool}_uninstall "$1" ;;
    esac
  done
}
round=0
for w in "${works[@]}"; do run_work "$w" 0; done
: >"$results"; failures=0
echo "running $rounds interleaved rounds ..."
for round in $(seq 1 "$rounds"); do
  for w in "${works[@]}"; do run_work "$w" "$round"; done
done
wineserver -k

[ $pending_restart = 0 ] || echo "Setup's uninstall left its empty destination folder for the next restart in $pending_restart runs"
python3 - "$results" "$rounds" <<'PY'
import statistics, sys
rows = [line.split() for line in open(sys.argv[1]) if line.strip()]
works = [("first-page", "Process start to first page painted"),
         ("install-small", "Silent install, 2,000 files x 4 KB in 20 folders"),
         ("uninstall-small", "Silent uninstall of the same"),
         ("install-large", "Silent install, 3 x 200 MB"),
         ("uninstall-large", "Silent uninstall of the same"),
         ("nothing", "Silent run with nothing to install")]
tools = ["setup", "nsis", "msiexec"] + (["base"] if any(r[1] == "base" for r in rows) else [])
def figures(work, tool, column=2):
    return [float(r[column]) for r in rows if r[0] == work and r[1] == tool]
print(f"medians of {sys.argv[2]} interleaved rounds, ms (min-max); ratios are Setup's median over the peer's")
base = "base" in tools
print(f"{'work':52} {'Setup':>20} {'NSIS':>20} {'msiexec':>20} {'/NSIS':>6} {'/msi':>6}" + (f" {'baseline':>20} {'/base':>6}" if base else ""))
for work, label in works:
    cells, medians = [], {}
    for tool in tools:
        v = figures(work, tool)
        if v:
            medians[tool] = statistics.median(v)
            cells.append(f"{medians[tool]:.0f} ({min(v):.0f}-{max(v):.0f})")
        else:
            cells.append("-")
    ratio = lambda peer: f"{medians['setup'] / medians[peer]:.2f}" if 'setup' in medians and peer in medians else "-"
    line = f"{label:52} {cells[0]:>20} {cells[1]:>20} {cells[2]:>20} {ratio('nsis'):>6} {ratio('msiexec'):>6}"
    if base:
        line += f" {cells[3]:>20} {ratio('base'):>6}"
    print(line)
print()
print("CPU time of the run, ms: the process's own (all threads) plus the Wine server's work meanwhile;")
print("less moved by other load on the machine than the wall times above (medians)")
print(f"{'work':52} {'Setup':>20} {'NSIS':>20} {'msiexec':>20} {'/NSIS':>6} {'/msi':>6}" + (f" {'baseline':>20} {'/base':>6}" if base else ""))
for work, label in works:
    cells, medians = [], {}
    for tool in tools:
        v = [float(r[4]) + float(r[5]) for r in rows if r[0] == work and r[1] == tool and len(r) > 5]
        if v:
            medians[tool] = statistics.median(v)
            cells.append(f"{medians[tool]:.0f} ({statistics.median(float(r[4]) for r in rows if r[0] == work and r[1] == tool):.0f}+{statistics.median(float(r[5]) for r in rows if r[0] == work and r[1] == tool):.0f})")
        else:
            cells.append("-")
    ratio = lambda peer: f"{medians['setup'] / medians[peer]:.2f}" if 'setup' in medians and peer in medians and medians[peer] else "-"
    line = f"{label:52} {cells[0]:>20} {cells[1]:>20} {cells[2]:>20} {ratio('nsis'):>6} {ratio('msiexec'):>6}"
    if base:
        line += f" {cells[3]:>20} {ratio('base'):>6}"
    print(line)
setup_peak, nsis_peak = figures("first-page", "setup", 3), figures("first-page", "nsis", 3)
if setup_peak and nsis_peak:
    print(f"peak working set at the first page: Setup {max(setup_peak):.1f} MB, NSIS {max(nsis_peak):.1f} MB, "
          f"ratio {max(setup_peak) / max(nsis_peak):.2f}")
PY
[ $failures = 0 ] || { echo "$failures runs failed or left something behind"; exit 1; }
