# Sourced by play.sh and test.sh: installs missing Debian packages, configures and builds build/
# (or QUIB_BUILD_DIR).
# shellcheck shell=bash

QUIB_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
QUIB_PACKAGES=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libsdl2-image-dev libbox2d-dev nlohmann-json3-dev libssl-dev libfmt-dev libgtest-dev libgmock-dev
  libbenchmark-dev libcurl4-openssl-dev fonts-dejavu-core)

quib_install_packages() {
  local missing=() p
  for p in "${QUIB_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
  apt-get update || exit 1
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" || exit 1
}

# The build folder and how it is configured; a caller may set both before sourcing (test.sh --sanitize).
QUIB_BUILD_DIR="${QUIB_BUILD_DIR:-$QUIB_ROOT/build}"
# Line tables only (-g1): backtraces and sanitizer reports still name files and lines, while the
# build folder stays a few gigabytes instead of filling a CI machine's disk.
[ -n "${QUIB_CMAKE_ARGS+set}" ] || QUIB_CMAKE_ARGS=(-DCMAKE_BUILD_TYPE=RelWithDebInfo
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")

quib_build() {
  cmake -S "$QUIB_ROOT" -B "$QUIB_BUILD_DIR" -G Ninja "${QUIB_CMAKE_ARGS[@]}" >/dev/null || exit 1
  cmake --build "$QUIB_BUILD_DIR" --parallel "$(nproc)" || exit 1
}

quib_install_packages
quib_build
