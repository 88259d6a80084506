#!/usr/bin/env bash
# The command line of setup-check: exit codes, the text and SARIF forms, --list-checks and
# --resolve, on the broken-media base (clean) and a copy of it with faults.
#   cli_test.sh SETUP_CHECK BASE_MEDIUM
set -u
tool=$1
base=$2
work=$(mktemp -d /tmp/setup-check-cli-XXXXXX)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0
check() {  # name, condition (a command)
  local name=$1
  shift
  if "$@"; then passed=$((passed + 1)); else echo "FAILED: $name" >&2; failed=$((failed + 1)); fi
}

cp -r "$base" "$work/clean"
cp -r "$base" "$work/broken"
printf 'CT_NO_SUCH_COMMAND\r\n' >>"$work/broken/data/kxinst.cmd"

"$tool" "$work/clean" >"$work/out" 2>"$work/err"
check "clean medium exits 0" test $? -eq 0
check "clean medium prints no error" bash -c "! grep -q ': error:' '$work/out'"
check "count line on stderr" grep -q '^0 errors, ' "$work/err"

"$tool" "$work/broken" >"$work/out" 2>"$work/err"
check "errors exit 1" test $? -eq 1
check "text line form" grep -q '^data/kxinst.cmd:[0-9]*: error: \[SC301\] ' "$work/out"

"$tool" "$work/none" >/dev/null 2>"$work/err"
check "missing folder exits 2" test $? -eq 2
mkdir "$work/empty"
"$tool" "$work/empty" >/dev/null 2>&1
check "folder without Setup.dat exits 2" test $? -eq 2
"$tool" --bogus "$work/clean" >/dev/null 2>&1
check "unknown option exits 2" test $? -eq 2
"$tool" --lang 0xZZ "$work/clean" >/dev/null 2>&1
check "bad language exits 2" test $? -eq 2
"$tool" --os W99 "$work/clean" >/dev/null 2>&1
check "unknown system exits 2" test $? -eq 2

"$tool" --os W7 --lang 0x0411 "$work/broken" >/dev/null 2>&1
check "limited run still finds the fault" test $? -eq 1

rm "$work/clean/data/inst.exe"
"$tool" "$work/clean" >/dev/null 2>&1
check "a missing installer is an error" test $? -eq 1
"$tool" --presume data/inst.exe "$work/clean" >/dev/null 2>&1
check "--presume takes it as present" test $? -eq 0

"$tool" --list-checks >"$work/out"
check "list-checks names SC101" grep -q '^SC101 ' "$work/out"
check "list-checks names SC702" grep -q '^SC702 ' "$work/out"

# A message quoting Shift-JIS bytes of the Japanese string file stays valid UTF-8 JSON.
printf '\x95\x5C\x8E\xA6 = \x82\xA0\x01\r\n' >"$work/prefix"
cat "$work/prefix" "$work/broken/data/String/Lang_JP.str" >"$work/jp" && mv "$work/jp" "$work/broken/data/String/Lang_JP.str"
"$tool" --format=sarif "$work/broken" >"$work/sarif" 2>/dev/null
check "sarif exits 1 on errors" test $? -eq 1
check "sarif is structurally valid" python3 - "$work/sarif" <<'PY'
import json, sys
log = json.load(open(sys.argv[1], encoding="utf-8"))
assert log["version"] == "2.1.0" and "$schema" in log
driver = log["runs"][0]["tool"]["driver"]
assert driver["name"] == "setup-check"
ids = {rule["id"] for rule in driver["rules"]}
assert all(rule["shortDescription"]["text"] for rule in driver["rules"])
results = log["runs"][0]["results"]
assert results, "no results"
for r in results:
    assert r["ruleId"] in ids and r["level"] in ("error", "warning", "note") and r["message"]["text"]
    loc = r["locations"][0]["physicalLocation"]
    assert loc["artifactLocation"]["uri"]
    if "region" in loc:
        assert loc["region"]["startLine"] >= 1
assert any(r["ruleId"] == "SC301" for r in results)
assert any(r["ruleId"] == "SC101" and "\u0095\\" in r["message"]["text"] for r in results), "escaped bytes"
PY

"$tool" --resolve DLG_COMMON.CAPTION --os W10 --lang 0x0411 "$work/clean" >"$work/out" 2>&1
check "resolve exits 0" test $? -eq 0
check "resolve names the key's line" grep -q 'data/kxinst.kxi:2' "$work/out"
check "resolve expands the message" grep -q '@STR_CAPTION@ = ' "$work/out"
check "resolve names the string file" grep -q 'Lang_JP.str:' "$work/out"
"$tool" --resolve FIXED.NEXT_SELECT.NAME --os W7 "$work/clean" >"$work/out" 2>&1
check "resolve takes dotted sections" grep -q 'value: *&Next >' "$work/out"
"$tool" --resolve NO.SUCH.KEY "$work/clean" >/dev/null 2>&1
check "resolve of nothing exits 2" test $? -eq 2

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
