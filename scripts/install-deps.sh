#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the program need.
# Does nothing when all of them are already there.
set -euo pipefail

PACKAGES=(
  # toolchain
  g++ cmake make pkg-config
  # engine dependencies
  liblua5.1-0-dev libtolua++5.1-dev
  zlib1g-dev libpng-dev libjpeg62-turbo-dev
  libogg-dev libvorbis-dev libtheora-dev
  libtinyxml-dev
  libopenal-dev
  libsdl2-dev
  libgl-dev libgl1-mesa-dri libegl1 libegl-mesa0
  # tools that make fixtures (fonts for the sample data and tests)
  libfreetype-dev fonts-dejavu-core
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # looking at the running game in a virtual display (xvfb-run, screenshots with import)
  xvfb xauth imagemagick
  # locale sources, from which the tests build a locale with a decimal comma
  locales
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=
[ "$(id -u)" -ne 0 ] && SUDO=sudo
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}"
