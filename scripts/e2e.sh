#!/usr/bin/env bash
# The black-box suite: plays the program built by the test command (scripts/test.sh) as a pupil and
# a teacher do, under Xvfb at 1024 x 768 with a small window manager and the real speech service,
# through the X server only (tests/e2e/). Each scenario prints its time; a failed one keeps its
# screenshots and logs in the folder it names.
#   scripts/e2e.sh                 every scenario
#   scripts/e2e.sh quits first_run only those
# LEXI_E2E_DISPLAY (default :10) chooses the X display; LEXI_E2E_WORK (default build-tests/e2e)
# the folder of the runs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/setup.sh
exe="$root/build-tests/bin/lexiplume"
defaults="$root/build-tests/share/lexiplume/defaults"
if [ ! -x "$exe" ] || [ ! -f "$defaults/listemot.mot" ]; then
    echo "e2e: build the program first with scripts/test.sh" >&2
    exit 1
fi
work=${LEXI_E2E_WORK:-"$root/build-tests/e2e"}
mkdir -p "$root/build-tests/e2e-tools"
# The session manager that plays a desktop logout.
smlogout="$root/build-tests/e2e-tools/smlogout"
if [ ! -x "$smlogout" ] || [ tests/e2e/smlogout.c -nt "$smlogout" ]; then
    cc -O1 -Wall -Wextra -o "$smlogout" tests/e2e/smlogout.c -lSM -lICE
fi
export LEXI_E2E_SMLOGOUT="$smlogout"
exec python3 tests/e2e/e2e.py "$exe" "$defaults" "$work" "$@"
