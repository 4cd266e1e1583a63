#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need. Idempotent: when
# everything is already installed it only asks dpkg (a few milliseconds).
set -euo pipefail
PKGS=(g++ clang libclang-rt-14-dev cmake ninja-build pkgconf
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev libcurl4-openssl-dev libssl-dev openssl libcpp-httplib-dev
  libgtest-dev libbenchmark-dev libpixman-1-dev fonts-dejavu-core xvfb xauth xdotool)
status=$(dpkg-query -W -f='${db:Status-Abbrev}\n' "${PKGS[@]}" 2>/dev/null || true)
if [ "$(grep -c '^ii' <<<"$status")" -ne "${#PKGS[@]}" ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${PKGS[@]}"
fi
