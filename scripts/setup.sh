#!/usr/bin/env bash
# Installs what a build needs (Debian packages), then configures and builds one preset of
# CMakePresets.json: release (the host and the benchmarks), test (sanitizers, every test), fuzz, or
# package (what the Debian package holds, built with Debian's hardening flags).
# Usage: scripts/setup.sh release|test|fuzz|package [target...]   (no target: build everything)
set -euo pipefail

preset=${1:?release, test, fuzz or package}
shift
top=$(cd "$(dirname "$0")/.." && pwd)

packages=(cmake ninja-build g++ pkg-config libicu-dev nlohmann-json3-dev libcli11-dev
          libbenchmark-dev libxxhash-dev libsqlite3-dev libboost-dev libssl-dev ngircd openssl
          qt6-base-dev libxcb1-dev fonts-dejavu-core librsvg2-bin)
case "$preset" in
  release) ;;
  # libvterm shows the terminal tests the screen; libedit checks the history files both ways; the
  # window tests start Xvfb with a real window manager and look at it with the X tools; the
  # scoreboard's page is opened in headless Chromium.
  test) packages+=(libgtest-dev libgmock-dev libvterm-dev libedit-dev clang clang-format
                   clang-tidy libclang-rt-14-dev xvfb openbox fluxbox xdotool x11-utils wmctrl
                   chromium) ;;
  fuzz) packages+=(clang libclang-rt-14-dev) ;;
  # CPack reads the binaries with file and dpkg-shlibdeps; the package is checked by Debian's own
  # tools, and its shell completion in bash-completion and zsh.
  package) packages+=(dpkg-dev file lintian desktop-file-utils appstream man-db bash-completion
                      zsh) ;;
  *) echo "unknown preset $preset: release, test, fuzz or package" >&2; exit 1 ;;
esac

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

cd "$top"
configure=(cmake --preset "$preset")
if [ "$preset" = package ]; then
  # Built as Debian builds its own packages: with dpkg-buildflags's flags, every hardening on.
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  configure+=("-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
              "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)"
              "-DCMAKE_SHARED_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)")
fi
"${configure[@]}" >/dev/null
if (($#)); then
  cmake --build --preset "$preset" --target "$@"
else
  cmake --build --preset "$preset"
fi
