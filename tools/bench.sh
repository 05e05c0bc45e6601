#!/bin/sh
# Runs every benchmark of the build and prints its figures.
set -eu
BUILD="${1:-build}"
found=0
for b in $(find "$BUILD/bench" -type f -perm -u+x -name 'bench_*' 2>/dev/null | sort); do
  found=1
  echo "== $(basename "$b")"
  QT_QPA_PLATFORM=offscreen "$b"
done
[ "$found" = 1 ] || echo "no benchmarks built"
