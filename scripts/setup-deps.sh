#!/usr/bin/env bash
# Installs the Debian packages the build needs; quick when everything is already there.
set -euo pipefail
# qt6-tools-dev, qt6-l10n-tools: lrelease for the translations; qt6-translations-l10n: Qt's own
# dialog buttons in the user's language.
# locales: the tests compile a locale whose decimal separator is "," (no locale is installed).
packages=(cmake ninja-build g++ qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n desktop-file-utils
  dpkg-dev locales)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
