#!/bin/sh
# Runs every libFuzzer target of BUILD for SECONDS each, starting from the
# checked-in corpus (fuzz/corpus/NAME, never written to) and printing, per
# target, the executions and whether anything was found. Findings are kept as
# BUILD/findings/NAME/crash-* (replay one with: BUILD/fuzz/fuzz_NAME FILE).
set -u
BUILD=${1:-build-fuzz}
SECONDS_EACH=${2:-60}
status=0
for target in "$BUILD"/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=${target##*/fuzz_}
  work="$BUILD/corpus/$name"
  findings="$BUILD/findings/$name"
  mkdir -p "$work" "$findings"
  log="$BUILD/fuzz-$name.log"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$target" -max_total_time="$SECONDS_EACH" -print_final_stats=1 -timeout=10 \
    -artifact_prefix="$findings/" "$work" "fuzz/corpus/$name" >"$log" 2>&1
  result=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ "$result" -eq 0 ]; then
    echo "fuzz $name: ${runs:-?} executions in ${SECONDS_EACH} s, no findings"
  else
    echo "fuzz $name: FINDING after ${runs:-?} executions; see $log and $findings" >&2
    status=1
  fi
done
exit $status
