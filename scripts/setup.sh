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
# One query for all of them: with everything in place this takes a few
# hundredths of a second, and apt is not called at all.
declare -A installed=()
while read -r status name; do
  if [ "$status" = ii ]; then installed["$name"]=1; fi
done < <(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
