#!/usr/bin/env bash
# The time from the quit request to the end of the process, median and worst of 20 runs, with the
# speech service idle, speaking and stuck (bench/quit_bench.py). Each run waits for the speech
# service, so it is not part of CI.
#   bench/quit-bench.sh [RUNS]       (default 20; X display :11, or LEXI_BENCH_DISPLAY)
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 bench/quit_bench.py build-tests/bin/lexiplume build-tests/share/lexiplume/defaults build-tests/quit-bench "${1:-20}"
