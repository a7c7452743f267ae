#!/usr/bin/env bash
# Installs what is missing, builds build/larko and runs it with the arguments given: `/s` runs the saver,
# anything else opens the settings. Without a display it says so and writes a headless screenshot instead.
# The larko target is the program with everything installed beside it, so that `cmake --install build` and
# `cpack` work next.
#   LARKO_JOBS   parallel jobs of the build (default: the number of cores)
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${LARKO_JOBS:-$(nproc)}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "run.sh: LARKO_JOBS must be a positive whole number, not \"$jobs\"" >&2
  exit 2
fi

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs" --target larko

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  shot=build/larko-headless.png
  echo "larko: no display here (DISPLAY and WAYLAND_DISPLAY are unset); running headless instead."
  # In saver mode the run ends after 200 steps; in configuration mode once the settings are up.
  build/larko --headless --screen=640x480 --ticks=200 --screenshot="$shot" "$@"
  echo "larko: wrote a screenshot of the run to $shot"
  exit 0
fi
exec build/larko "$@"
