#!/usr/bin/env bash
# Installs what the build needs (Debian packages), then configures and builds one kind of build.
# Usage: scripts/setup.sh release|test
set -euo pipefail

kind=${1:?release or test}
top=$(cd "$(dirname "$0")/.." && pwd)

packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev libicu-dev
          qt6-base-dev nlohmann-json3-dev libcli11-dev)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
if ((${#missing[@]})); then
  if [ "$(id -u)" = 0 ]; then
    echo "Installing ${missing[*]}" >&2
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "Please install these Debian packages first, then run this again:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi

case "$kind" in
  release) flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPINVANE_SANITIZE=OFF) ;;
  test) flags=(-DCMAKE_BUILD_TYPE=Debug -DSPINVANE_SANITIZE=ON -DSPINVANE_BENCH=OFF) ;;
  *) echo "unknown build kind $kind" >&2; exit 1 ;;
esac
build="$top/build/$kind"
cmake -S "$top" -B "$build" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
