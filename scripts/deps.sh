#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the run need (idempotent).
set -euo pipefail
packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev googletest
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64
  wine wine64 xvfb openbox imagemagick x11-utils
  # The windowed end-to-end test clicks and types with xdotool; the pictures of the Japanese
  # and Hebrew pages need a Japanese font and the locales Wine takes its code page from.
  xdotool fonts-vlgothic fonts-dejavu-core locales
  # The network tests run real SNMP agents (snmpd) as printers on loopback addresses and high
  # ports; the package's own agent on 127.0.0.1:161, if it starts one, is left alone.
  # python3 plays the printers that answer badly (tests/network/snmp/rogue_printers.py).
  snmpd snmp python3
  # The benches: peak memory (GNU time), and the installers Setup is measured against.
  time nsis wixl
)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  sudo_cmd=""
  [ "$(id -u)" = 0 ] || sudo_cmd=sudo
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# Locales of the languages the sample medium ships whose pages are photographed, and of the
# East Asian code pages the double-byte path tests run under (Wine takes the ANSI code page
# from LANG).
for loc in en_US ja_JP he_IL de_DE fr_FR zh_CN zh_TW ko_KR; do
  locale -a 2>/dev/null | grep -qi "^$loc.utf-\?8$" || localedef -i "$loc" -f UTF-8 "$loc.UTF-8"
done
