#!/usr/bin/env bash
# The medium checker and Setup agree. The laid-out sample medium passes the checker and runs
# silently without a fault line in Setup's log. Each broken medium of agree_cases.txt (the
# sample with one edit) makes the checker report exactly the case's error codes, and Setup,
# run under Wine on the system and language the checker is asked about, logs the case's
# fault text: silently (/S) to the end, or as a wizard until its pages stand.
#   tests/tools/setup_check/agree_test.sh BUILD_DIR [SETUP_CHECK]
# BUILD_DIR: the Windows build (Setup.exe, stand-ins, e2e_helper). SETUP_CHECK: a native
# setup-check to use instead of BUILD_DIR's SetupCheck.exe under Wine.
# SETUP_AGREE_CASES: only the cases whose names match this extended regular expression.
here=$(cd "$(dirname "$0")" && pwd)
cases_file=$here/agree_cases.txt
if grep -q ' :: wizard :: ' "$cases_file" && [ -z "${DISPLAY:-}" ]; then
  exec bash "$here/../../wine/with-display.sh" bash "$0" "$@"
fi
source "$here/../../app/e2e_lib.sh"
e2e_init "$1"
native_checker=${2:-}
windows_checker=$build/tools/setup_check/SetupCheck.exe
if [ -z "$native_checker" ] && [ ! -f "$windows_checker" ]; then
  echo "missing $windows_checker: build the target setup_check, or give a native setup-check"
  exit 1
fi

# Words of Setup's log lines that tell of a fault. The unbroken medium's silent run has none.
fault_words='does not exist|not found|[Ff]ail|[Ee]rror|[Ii]nvalid|Unknown command|needs [0-9]+ parameter|is no colour|is not numbers|cannot be|is missing|GPF'

# Checker run on a medium: its report in $work/LABEL.check, its exit code in $CHECK_RC.
check_medium() {  # label medium
  local out=$work/$1.check
  if [ -n "$native_checker" ]; then
    "$native_checker" --os "$os_define" --lang "$language" "$2" >"$out" 2>"$out.err"
    CHECK_RC=$?
  else
    (cd "$(dirname "$windows_checker")" &&
      "$wine" ./SetupCheck.exe --os "$os_define" --lang "$language" "Z:$(echo "$2" | tr / '\\')") 2>"$out.err" |
      tr -d '\r' >"$out"
    CHECK_RC=${PIPESTATUS[0]}
  fi
}

# The error codes of a report, sorted, on one line.
error_codes() {  # label
  sed -n 's/^.*: error: \[\([A-Z0-9]*\)\].*$/\1/p' "$work/$1.check" | sort -u | tr '\n' ' ' | sed 's/ $//'
}

# Setup as a wizard on a fresh prefix, ended once its log has stood still for a while after
# the first page opened (the pages made in advance are made then); log in $work/LABEL.log.
wizard_run() {  # label
  local label=$1 before log lines last=-1 still=0
  before=$(all_logs)
  (cd "$run_medium" && exec "$wine" ./Setup.exe) 2>>"$work/wine.err" &
  local pid=$!
  for _ in $(seq 1 120); do
    sleep 0.5
    log=$(comm -13 <(printf '%s\n' "$before") <(all_logs) | head -1)
    [ -n "$log" ] || continue
    lines=$(wc -l <"$log")
    if [ "$lines" = "$last" ]; then still=$((still + 1)); else still=0; last=$lines; fi
    grep -q "Type = CT_OPEN_DLG" "$log" && [ $still -ge 6 ] && break
    kill -0 "$pid" 2>/dev/null || break
  done
  wineserver -k 2>/dev/null
  wait "$pid" 2>/dev/null
  rm -f "$work/$label.log"
  [ -n "$log" ] && cp "$log" "$work/$label.log"
}

run_setup() {  # label mode
  new_prefix
  if [ "$2" = silent ]; then setup_run "$1" /S; else wizard_run "$1"; fi
  [ -f "$work/$1.log" ] && tr -d '\r' <"$work/$1.log" >"$work/$1.txt"
}

# --- The unbroken medium -------------------------------------------------------------------
run_medium=$medium run_setup sample silent
expect_rc sample 0
# (The summary line's counts are figures, not faults: the exit code speaks for them.)
faults=$(grep -v ' Summary: ' "$work/sample.txt" 2>/dev/null | grep -E -- "$fault_words")
if [ -z "$faults" ] && [ -s "$work/sample.txt" ]; then pass; else fail "sample medium: silent run logs faults: $faults"; fi
# The system and language Setup runs with in Wine's prefixes: the checker is asked about those.
os_define=$(sed -n 's/^.*OS Define String = \([A-Za-z0-9_]*\).*$/\1/p' "$work/sample.txt" | head -1)
language=$(sed -n 's/^.*Set Language : Language ID[[:space:]]*= \(0X[0-9A-Fa-f]*\).*$/\1/p' "$work/sample.txt" | head -1)
if [ -z "$os_define" ] || [ -z "$language" ]; then
  fail "sample medium: Setup's log names no OS define or language"
  e2e_finish setup_check_agree
fi
check_medium sample "$medium"
if [ "$CHECK_RC" = 0 ] && [ -z "$(error_codes sample)" ]; then pass; else
  fail "sample medium: the checker ($os_define, $language) exits with $CHECK_RC and reports errors: $(grep ': error:' "$work/sample.check" | head -5)"
fi
# The wizard's own lines of the unbroken medium, to tell a case's new lines from them.
run_medium=$medium run_setup sample_wizard wizard
if grep -q "Type = CT_OPEN_DLG" "$work/sample_wizard.txt" 2>/dev/null; then pass; else
  fail "sample medium: the wizard did not open its first page"
fi

# --- The broken media --------------------------------------------------------------------
ran=0
while IFS= read -r row; do
  case $row in ''|'#'*) continue ;; esac
  IFS=$'\x1f' read -r name mode file expression codes text <<<"${row// :: /$'\x1f'}"
  [[ $name =~ ${SETUP_AGREE_CASES:-.} ]] || continue
  ran=$((ran + 1))
  variant=$work/medium-$name
  cp -a "$medium" "$variant"
  chmod -R u+w "$variant"
  sed -i -- "$expression" "$variant/$file"
  if cmp -s "$medium/$file" "$variant/$file"; then
    fail "$name: the edit \"$expression\" changes nothing in $file"
    continue
  fi

  check_medium "$name" "$variant"
  got=$(error_codes "$name")
  if [ "$got" = "$codes" ] && [ "$CHECK_RC" = 1 ]; then pass; else
    fail "$name: the checker reports errors [$got] (exit $CHECK_RC), expected [$codes]"
    grep ': error:' "$work/$name.check" | head -5 | sed 's/^/  /'
  fi

  run_medium=$variant run_setup "$name" "$mode"
  baseline=$work/sample.txt
  [ "$mode" = wizard ] && baseline=$work/sample_wizard.txt
  if ! grep -qF -- "$text" "$work/$name.txt" 2>/dev/null; then
    fail "$name: Setup ($mode) logs no line with \"$text\""
  elif grep -qF -- "$text" "$baseline"; then
    fail "$name: \"$text\" is in the log of the unbroken medium too: it tells nothing"
  else
    pass
  fi
done <"$cases_file"
if [ $ran -gt 0 ]; then pass; else fail "no case of $cases_file ran"; fi

e2e_finish setup_check_agree
