#!/usr/bin/env bash
# Measures the start-up at 1024x768 and 1920x1080 on a real (virtual) X display.
#   bench/run-startup.sh [build folder]       (default: build-tests)
# LEXI_DISPLAY=:N runs the X server on that display (default :97).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-tests}
display=${LEXI_DISPLAY:-:97}
command -v Xvfb >/dev/null || { echo "needs xvfb (apt-get install xvfb)"; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cp "$build"/share/lexiplume/defaults/* "$data"/
mkdir -p "$data/eleves"
printf '%s/eleves/\r-1 \r\n 0 \r 2 \r 0 \r\n 0 \r 0 \r\n-1 \rABCDEFGHIJ\r\n\r\r\r 0 \r 0 \r 0 \r\n' "$data" > "$data/defaut"
for size in 1024x768 1920x1080; do
    Xvfb "$display" -screen 0 ${size}x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    for run in 1 2 3; do
        (cd "$data" && DISPLAY=$display "$OLDPWD/$build/bench/startup_bench")
    done
    kill $xvfb
    wait $xvfb 2>/dev/null || true
done
