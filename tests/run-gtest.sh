#!/usr/bin/env bash
# Runs one GoogleTest program (natively, or through the Wine runner) for ctest and fails it
# when it skipped a test that tests/skip-allowlist.txt does not name, or when it reported no
# test at all: ctest would count either as passed.
#
#   tests/run-gtest.sh [--emulator RUNNER] PROGRAM [ARGS...]
#   SETUP_SKIP_ALLOWLIST  the allowlist (default: skip-allowlist.txt beside this script)
#   SETUP_SKIP_REPORT     a file that collects the allowlist entries used (CI prints it)
set -u
here=$(cd "$(dirname "$0")" && pwd)
allowlist=${SETUP_SKIP_ALLOWLIST:-$here/skip-allowlist.txt}
emulator=()
if [ "${1:-}" = --emulator ]; then
  emulator=("$2")
  shift 2
fi
program=$1
shift

work=$(mktemp -d /tmp/setup-gtest-XXXXXX)
trap 'rm -rf "$work"' EXIT
xml=$work/report.xml
target=$xml
# Under Wine the program sees the host's root as drive Z:.
[ ${#emulator[@]} -gt 0 ] && target="Z:$xml"

"${emulator[@]}" "$program" "$@" "--gtest_output=xml:$target"
rc=$?
[ $rc -eq 0 ] || exit $rc

if [ ! -s "$xml" ]; then
  echo "run-gtest: $(basename "$program") wrote no test report: nothing was run" >&2
  exit 1
fi
total=$(grep -o '<testsuites [^>]*' "$xml" | grep -o ' tests="[0-9]*"' | head -1 | tr -dc 0-9)
if [ "${total:-0}" -eq 0 ]; then
  echo "run-gtest: $(basename "$program") ran no tests" >&2
  exit 1
fi

# The reason an allowlist entry gives for NAME, or nothing. Entries are "PATTERN  reason",
# PATTERN a shell glob over "Suite.Test".
allowed_reason() {
  local name=$1 pattern reason
  [ -f "$allowlist" ] || return 1
  while read -r pattern reason; do
    case $pattern in ''|'#'*) continue ;; esac
    # shellcheck disable=SC2053
    if [[ $name == $pattern ]]; then
      echo "${reason:-no reason given}"
      return 0
    fi
  done <"$allowlist"
  return 1
}

failed=0
while IFS= read -r testcase; do
  name=$(sed -n 's/.* name="\([^"]*\)".*/\1/p' <<<"$testcase")
  suite=$(sed -n 's/.* classname="\([^"]*\)".*/\1/p' <<<"$testcase")
  full="$suite.$name"
  if entry=$(allowed_reason "$full"); then
    echo "run-gtest: allowed skip $full: $entry"
    [ -n "${SETUP_SKIP_REPORT:-}" ] && echo "$full: $entry" >>"$SETUP_SKIP_REPORT"
  else
    echo "run-gtest: $full was skipped and is not on $(basename "$allowlist"): make it run here or list it with its reason" >&2
    failed=1
  fi
done < <(grep -o '<testcase [^>]*result="skipped"[^>]*>' "$xml")
exit $failed
