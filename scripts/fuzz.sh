#!/usr/bin/env bash
# Builds the fuzz targets (clang's libFuzzer, with the address and undefined-behaviour sanitizers,
# in the tree of scripts/sanitize.sh) and runs each for a fixed time, two at a time. Any finding
# fails the run: the input that found it is kept in build-asan/fuzz-findings/<target>/, the report
# in build-asan/fuzz-logs/<target>.log.
#
#   scripts/fuzz.sh                  every target, 20 s each (what CI runs)
#   scripts/fuzz.sh 3600 pupilfile   one target for an hour (a longer session)
#   LEXI_FUZZ_JOBS=1 scripts/fuzz.sh targets one at a time
#
# The inputs a run found interesting stay in build-asan/fuzz-corpus/<target>/ and are taken up again by
# the next run; the committed seeds are in fuzz/corpus/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
scripts/asan-tree.sh fuzzers

if [ $# -gt 0 ]; then
    targets=("$@")
else
    mapfile -t targets < <(sed -n 's/^lexi_fuzz_target(\([A-Za-z0-9_]*\))$/\1/p' fuzz/CMakeLists.txt)
fi
mkdir -p build-asan/fuzz-logs

run_target() {
    local t=$1 seconds=$2
    mkdir -p "build-asan/fuzz-corpus/$t" "build-asan/fuzz-findings/$t"
    # A smaller quarantine than the default keeps the memory of freed blocks small, so the targets
    # run several times more inputs; use-after-free is still caught.
    if ASAN_OPTIONS=quarantine_size_mb=16 "build-asan/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="build-asan/fuzz-findings/$t/" \
        "build-asan/fuzz-corpus/$t" "fuzz/corpus/$t" >"build-asan/fuzz-logs/$t.log" 2>&1; then
        echo "$t: $(sed -n 's/^stat::number_of_executed_units: *//p' "build-asan/fuzz-logs/$t.log") inputs in ${seconds} s, no finding"
    else
        echo "$t: FINDING (build-asan/fuzz-findings/$t/, report build-asan/fuzz-logs/$t.log):"
        grep -E -A3 '^lexifuzz:|^==[0-9]+==ERROR|runtime error|^SUMMARY' "build-asan/fuzz-logs/$t.log" | head -30
        return 1
    fi
}
export -f run_target

status=0
printf '%s\n' "${targets[@]}" | xargs -P "${LEXI_FUZZ_JOBS:-2}" -I{} bash -c 'run_target "$1" "$2"' _ {} "$seconds" ||
    status=1
exit $status
