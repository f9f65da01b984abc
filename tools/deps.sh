#!/usr/bin/env bash
# Installs the Debian packages Zorv needs to build, run and test, when they are missing; given
# package names, those instead (tools/fuzz-seeds.sh: the fuzz target's compiler).
set -euo pipefail
if [ $# -gt 0 ]; then
  pkgs=("$@")
else
  pkgs=(build-essential cmake pkg-config qt6-base-dev libsqlite3-dev libgtest-dev libgmock-dev
        libbenchmark-dev fonts-liberation2 xvfb xauth x11-apps x11-utils imagemagick poppler-utils
        xdotool uidmap  # uidmap: a second user inside the test namespace of a non-root run
        python3  # tests/run_test.sh reads GoogleTest's reports with it; tools/make-*.py
        libmagickcore-6.q16-6-extra)  # ImageMagick's SVG coder: tools/make-icons.sh draws with it
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
