#!/usr/bin/env bash
# Installs the Debian packages Larko needs, only those that are missing.
#   scripts/install-deps.sh          what building, running and packaging (cpack -G DEB) need
#   scripts/install-deps.sh --test   and what the tests need (clang for the fuzzer, Xvfb and xdotool, setxkbmap
#                                    for a German keyboard, the window manager openbox and its remote control
#                                    wmctrl, the compositing managers picom and xcompmgr, Xorg's dummy driver
#                                    and xrandr for two monitors, Weston and sway for Wayland (with swaybg,
#                                    swayidle, wtype for keys, grim for screenshots, jq for sway's answers),
#                                    KWin (kbuildsycoca5 for its screenshot permission, the fake-input
#                                    protocol's description and GIO for the tests' own clients), mutter, cage,
#                                    the validators of the installed menu entries, XML and manual page,
#                                    lintian for the Debian package, the mingw-w64 cross compiler with its
#                                    zlib, Wine to run what it builds, XScreenSaver, MATE's screensaver (with
#                                    gsettings and dbus-run-session) and xwd for the daemon display mode, and
#                                    dbus-x11, whose autolaunch the tests check that no run sets off)
# FreeType and the fonts are for the build-time tool that makes the dialog faces; libpng reads PNG back in tests.
set -euo pipefail

# The Wayland backend: libwayland-dev and libxkbcommon-dev, wayland-scanner (libwayland-bin) and the protocols'
# descriptions (wayland-protocols) at build time, and the X locale data's compose tables (libx11-data) for dead
# keys. On X11: XCB with its RandR and XKB extensions, and xkbcommon-x11 for the keymap.
packages=(g++ cmake ninja-build pkg-config zlib1g-dev libfreetype-dev libpng-dev libwayland-dev
          libxcb1-dev libxcb-randr0-dev libxcb-xkb-dev libxkbcommon-x11-dev
          libxkbcommon-dev libwayland-bin wayland-protocols libx11-data libgtest-dev libgmock-dev libbenchmark-dev
          fonts-dejavu-core xfonts-100dpi dpkg-dev file)
if [[ "${1:-}" == "--test" ]]; then
  # The end-to-end runs' other X clients (tests/e2e/other_client.cpp, preview_pane.cpp) are written on Xlib.
  packages+=(libx11-dev libxext-dev libxcomposite-dev clang libclang-rt-14-dev xvfb xdotool x11-utils x11-xkb-utils
             x11-xserver-utils openbox wmctrl picom xcompmgr imagemagick
             xserver-xorg-core xserver-xorg-video-dummy weston sway swaybg swayidle wtype grim jq
             kwin-wayland libkf5service-bin plasma-wayland-protocols libglib2.0-dev mutter cage
             desktop-file-utils libxml2-utils man-db lintian
             g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64
             xscreensaver mate-screensaver libglib2.0-bin dbus-daemon x11-apps dbus-x11)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]})) || exit 0

echo "Installing: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  sudo=()
elif command -v sudo >/dev/null; then
  sudo=(sudo)
else
  echo "larko: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
