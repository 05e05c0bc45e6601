#!/bin/sh
# Starts the program on the simulated instrument; without a display, runs a
# demonstration measurement headless instead.
set -eu
BUILD="${1:-build}"
[ $# -gt 0 ] && shift
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  out="${TMPDIR:-/tmp}/semitest-demo.txt"
  plot="${TMPDIR:-/tmp}/semitest-demo.png"
  echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set): running a demonstration measurement headless."
  "$BUILD/src/cli/semitest-cli" measure diode-ch2 --virtual-time -o "$out" --plot "$plot"
  echo "Listing written to $out"
  echo "Plot of its curve written to $plot"
  exit 0
fi
exec "$BUILD/src/app/semitest" "$@"  # e.g. --instrument sim:npn
