#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs, when any is missing. Never asks questions.
set -euo pipefail

# xvfb and xauth: a display without a screen, for the window figures of tools/measure.sh; xdotool
# clicks in that window (tools/idle-share.sh).
packages=(g++ cmake make pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
          nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
          clang-14 libclang-rt-14-dev libdbus-1-dev xvfb xauth xdotool)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
if [ "$(id -u)" -eq 0 ]; then
  apt=(apt-get)
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  apt=(sudo -n apt-get)
else
  echo "error: cannot install packages (not root and no password-less sudo)." >&2
  echo "Please install: ${missing[*]}" >&2
  exit 1
fi
"${apt[@]}" update -qq
"${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
