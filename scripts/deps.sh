#!/usr/bin/env bash
# Installs the Debian packages the programmer needs to build, run and test.
# Fast when everything is already there: apt-get runs only for missing packages.
# Usage: deps.sh [windows]; `windows` adds the mingw-w64 cross compiler and Wine that
# scripts/test-windows.sh needs (about 45 s more on a fresh machine).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev libgl1-mesa-dev
  fonts-liberation
  xvfb xauth imagemagick
  binutils srecord python3-intelhex
  clang libclang-rt-14-dev
  libxcb1-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  lintian appstream man-db bash-completion
  libqt6sql6-sqlite libqt6sql6-psql
  postgresql postgresql-common
  libyaml-cpp-dev
)
windows_packages=(g++-mingw-w64-x86-64-posix wine64)

for group in "$@"; do
  case "$group" in
    windows) packages+=("${windows_packages[@]}") ;;
    *) echo "deps.sh: unknown group '$group'" >&2; exit 1 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
