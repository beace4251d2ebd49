#!/usr/bin/env bash
# Kill test of the writers (bench/killtest.cpp): saves killed at random instants on a plain folder,
# on a nearly full tmpfs and on a read-only mount, ROUNDS rounds each (default 10000). Run as root:
# the last two need a mount namespace of their own. Fails when a file was torn, lost, or does not
# hold what a save reported.
#   scripts/killtest.sh [ROUNDS] [plain|full|refusing ...]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-10000}
shift || true
scripts/setup.sh
cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEXI_BUILD_TESTS=ON >/dev/null
cmake --build build-tests -j2 --target killtest
# The plain folder lies on the project's own disk, where a save really reaches the disk.
mkdir -p build-tests/killtest
exec build-tests/bench/killtest "$rounds" "$@" --folder build-tests/killtest
