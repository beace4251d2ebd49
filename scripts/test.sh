#!/usr/bin/env bash
# Builds LEXIPLUME with its tests and runs every test through CTest, screens included (they run
# on Qt's offscreen platform, no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEXI_BUILD_TESTS=ON >/dev/null
cmake --build build-tests -j2
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-tests --output-on-failure -j2
