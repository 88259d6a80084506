#!/usr/bin/env bash
# Setup.exe and KXDate.exe of both architectures import at load time only libraries Windows
# always takes from the system folder: ntdll and the KnownDLLs of current Windows
# (HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\KnownDLLs). Any other library would be
# looked for beside the program first, where a medium copied to Downloads, a share or a USB
# stick may hold a planted one; such libraries are imported with delay and loaded from the
# system folder (cmake/delay_import.cmake). Delay imports are not in the import table.
#   tests/app/import_table_test.sh WIN64_BUILD_DIR [WIN32_BUILD_DIR]
# The i686 build (as shipped) is required: scripts/test.sh builds it before the tests run.
set -u
win64=$1
win32=${2:-$1/../win32}
known="ntdll kernel32 user32 gdi32 advapi32 shell32 ole32 oleaut32 comdlg32 shlwapi setupapi msvcrt
       imm32 ws2_32 rpcrt4 sechost combase psapi imagehlp normaliz nsi wldap32 difxapi gdiplus msctf
       clbcatq coml2 shcore"
failures=0
checked=0

is_known() {  # DLL name
  local name base
  name=$(printf '%s' "$1" | tr 'A-Z' 'a-z')
  case $name in api-ms-win-*|ext-ms-win-*) return 0 ;; esac  # API sets: resolved by the loader, never searched
  [ "${name%.dll}" != "$name" ] || return 1
  base=${name%.dll}
  for k in $known; do [ "$k" = "$base" ] && return 0; done
  return 1
}

check_program() {  # objdump program
  local objdump=$1 program=$2 names name
  if [ ! -f "$program" ]; then
    echo "FAIL: $program is missing (build it: scripts/build.sh win64 / win32)"
    failures=$((failures + 1))
    return
  fi
  names=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr -d '\r')
  if [ -z "$names" ]; then
    echo "FAIL: $program: no import table read"
    failures=$((failures + 1))
    return
  fi
  for name in $names; do
    if ! is_known "$name"; then
      echo "FAIL: $program imports $name at load time (not a KnownDLL: import it with delay, cmake/delay_import.cmake)"
      failures=$((failures + 1))
    fi
  done
  checked=$((checked + 1))
}

for program in src/app/exe/Setup.exe src/servicedate/exe/KXDate.exe; do
  check_program x86_64-w64-mingw32-objdump "$win64/$program"
  check_program i686-w64-mingw32-objdump "$win32/$program"
done

if [ $failures -eq 0 ]; then
  echo "import tables: $checked programs import only KnownDLLs"
  exit 0
fi
echo "import tables: $failures faults"
exit 1
