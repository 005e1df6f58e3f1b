#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for the given number of seconds, all
# at once, each on a fresh copy of its seed corpus. Findings (crash-*, oom-*,
# timeout-*) land in BUILD/fuzz-artifacts; the status is 1 when any target
# found something.
#   fuzz/run_fuzzers.sh BUILD SECONDS
set -u
build=$(cd "$1" && pwd)
seconds=$2
source_dir=$(cd "$(dirname "$0")" && pwd)
targets=(data_file_fuzzer prompted_input_fuzzer number_text_fuzzer analysis_fuzzer rte_data_fuzzer
         table_import_fuzzer answers_file_fuzzer)

work="$build/fuzz-run"
artifacts="$build/fuzz-artifacts"
rm -rf "$work"
mkdir -p "$work/tmp" "$artifacts"
# The targets make their scratch directories under TMPDIR; a target that
# crashes leaves its own behind, so they all go where this script removes them.
export TMPDIR="$work/tmp"

pids=()
for target in "${targets[@]}"; do
  mkdir -p "$work/$target"
  cp "$source_dir/corpus/$target"/* "$work/$target/"
  "$build/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=100 -timeout=5 \
    -print_final_stats=1 -artifact_prefix="$artifacts/$target-" "$work/$target" \
    >"$work/$target.log" 2>&1 &
  pids+=($!)
done

status=0
for k in "${!targets[@]}"; do
  target=${targets[$k]}
  if wait "${pids[$k]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target.log")
    echo "$target: ${runs:-?} runs in ${seconds} s, nothing found"
  else
    status=1
    echo "$target: FOUND A PROBLEM (log: $work/$target.log)"
    grep -E 'ERROR|SUMMARY|Invariant|runtime error|Test unit written' "$work/$target.log" | head -n 20
    echo "  reproduce: $build/fuzz/$target $artifacts/$target-<finding>"
  fi
done
rm -rf "$work/tmp"
exit $status
