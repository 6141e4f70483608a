#!/usr/bin/env bash
# Installs what the build needs on a fresh Debian machine, when it is missing.
# "setup.sh fuzz" also installs clang and its libFuzzer, for scripts/fuzz.sh.
set -euo pipefail
# poppler-utils: the tests read printed PDF files; x11-apps, x11-utils,
# xdotool and imagemagick: tools/screenshots.
packages=(cmake g++ make qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth poppler-utils
          x11-apps x11-utils xdotool imagemagick)
if [ "${1:-}" = fuzz ]; then
  packages+=(clang libclang-rt-14-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
