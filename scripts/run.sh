#!/usr/bin/env bash
# Builds LEXIPLUME and starts it on a writable data folder prepared from the bundled defaults.
#   scripts/run.sh            uses ./data in the project folder
#   scripts/run.sh FOLDER     uses FOLDER (created and filled with the defaults when it holds no data)
# A folder that already holds data is never overwritten: the school's settings, passwords, levels
# and sentences stay as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEXI_BUILD_TESTS=OFF >/dev/null
cmake --build build -j2

data=${1:-"$root/data"}
mkdir -p "$data"
if [ ! -f "$data/listemot.mot" ]; then
    echo "Preparing the data folder $data"
    for f in build/share/lexiplume/defaults/*; do
        name=$(basename "$f")
        [ -e "$data/$name" ] || cp "$f" "$data/$name"
    done
fi
cd "$data"
exec "$root/build/bin/lexiplume"
