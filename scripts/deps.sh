#!/usr/bin/env bash
# Installs what building and testing Korvan needs, when it is missing.
# `scripts/deps.sh fuzz` adds Clang and its libFuzzer runtime (scripts/fuzz.sh),
set -euo pipefail
packages=(g++ make cmake pkg-config libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev tmux locales groff-base
  python3-dev pybind11-dev python3-pytest python3-pytest-xdist)
# The real-xterm tests: a private X server, xterm, typed keys and screenshots.
packages+=(xvfb xterm xdotool x11-utils imagemagick)
# The layout check of scripts/test.sh (scripts/format.sh --check).
packages+=(clang-format)
if [ "${1:-}" = fuzz ]; then packages+=(clang libclang-rt-dev); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi
