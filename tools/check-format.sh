#!/bin/sh
# Fails, listing the files, when clang-format (with the repository's
# .clang-format) would change any C++ file under src, tests or bench.
set -eu
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null 2>&1 || { echo "check-format: clang-format not found" >&2; exit 1; }
unformatted=$(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' |
  while IFS= read -r file; do
    clang-format --style=file "$file" | cmp -s - "$file" || printf '%s\n' "$file"
  done)
if [ -n "$unformatted" ]; then
  echo "check-format: clang-format would change these files (run clang-format -i on them):" >&2
  printf '  %s\n' $unformatted >&2
  exit 1
fi
