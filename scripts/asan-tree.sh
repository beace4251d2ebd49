#!/usr/bin/env bash
# Builds the clang tree with the address and undefined-behaviour sanitizers (build-asan). The whole
# test suite (scripts/sanitize.sh) and the libFuzzer targets (scripts/fuzz.sh) share it, so CI
# builds it once: the core is instrumented for the fuzzers too, and the tests link it as it is.
#   scripts/asan-tree.sh [TARGET...]   the targets named, everything when none
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLEXI_SANITIZE=ON -DLEXI_FUZZ=ON \
    -DLEXI_BUILD_TESTS=ON >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build-asan -j2 "${targets[@]}"
