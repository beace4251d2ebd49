#!/usr/bin/env bash
# The whole test suite in the address and undefined-behaviour sanitizer build (build-asan, shared
# with the fuzz targets): any report fails the test that met it. The fuzz targets' tests replay
# their seeds and committed corpus there.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/asan-tree.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-asan --output-on-failure -j2
