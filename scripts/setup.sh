#!/usr/bin/env bash
# Installs every Debian package the project needs. Safe to run again:
# nothing is fetched when all packages are already present.
set -euo pipefail

PACKAGES=(
  cmake g++ make ninja-build ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libasound2-dev libstb-dev libnice-dev libicu-dev zlib1g-dev
  cc65 nlohmann-json3-dev
  mosquitto coturn
  sox xvfb xauth x11-utils xfonts-base
  fonts-dejavu-core
  clang libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "[setup] installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
