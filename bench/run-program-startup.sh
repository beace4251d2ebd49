#!/usr/bin/env bash
# Start-up of the real program as a person meets it: the time from its start to its first window
# shown, seen from outside on a virtual X display (1024x768), on a prepared data folder given with
# --dossier. Compares programs, for instance the installed package against a build tree:
#   bench/run-program-startup.sh [RUNS] PROGRAM...
#   bench/run-program-startup.sh 9 /usr/bin/lexiplume build-package/bin/lexiplume
# Runs alternate between the programs, so a change of the machine's load touches them alike; the
# median and the extremes are printed. The window is looked for every 10 ms or so (each look
# costs a few ms), and an unmapped window does not count. bench/run-startup.sh gives the first
# paint measured from inside, with the memory, for a build tree.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=7
if [[ "${1:-}" =~ ^[0-9]+$ ]]; then
    runs=$1
    shift
fi
[ $# -gt 0 ] || set -- /usr/bin/lexiplume build-package/bin/lexiplume
for p in "$@"; do [ -x "$p" ] || { echo "not a program: $p" >&2; exit 1; }; done
command -v xdotool >/dev/null || { echo "needs xdotool (scripts/setup.sh installs it)" >&2; exit 1; }

work=$(mktemp -d)
xvfb=
pid=
cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# -noreset: a server that resets when its last client leaves refuses the next one for a moment.
if [ -n "${LEXI_DISPLAY:-}" ]; then
    display=$LEXI_DISPLAY
    Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb=$!
else
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
    display=:$(head -n1 "$work/display")
fi
for _ in $(seq 300); do DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=$display xdotool getdisplaygeometry >/dev/null || { echo "no X server on $display" >&2; exit 1; }

# A prepared folder with its settings, as a school's: the title, then the identification card.
data=$work/data
mkdir -p "$data/eleves" "$work/home" "$work/run"
chmod 700 "$work/run"
defaults=$(dirname "$(dirname "$(readlink -f "$1")")")/share/lexiplume/defaults
cp "$defaults"/* "$data/"
printf '%s/eleves/\r-1 \r\n 0 \r 2 \r 0 \r\n 0 \r 0 \r\n-1 \rABCDEFGHIJ\r\n\r\r\r 0 \r 0 \r 0 \r\n' "$data" >"$data/defaut"

# Milliseconds from the start of `program` to its first visible window.
measure() {
    local program=$1 start end
    start=$EPOCHREALTIME
    env -i PATH=/usr/bin:/bin HOME="$work/home" DISPLAY="$display" LANG=C.UTF-8 XDG_RUNTIME_DIR="$work/run" \
        "$program" --dossier "$data" </dev/null >/dev/null 2>"$work/err" &
    pid=$!
    until DISPLAY=$display xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do
        kill -0 "$pid" 2>/dev/null || { echo "$program ended without a window: $(cat "$work/err")" >&2; exit 1; }
    done
    end=$EPOCHREALTIME
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
    echo $(((${end/./} - ${start/./}) / 1000))
}

declare -A times
load=$(cut -d' ' -f1-3 /proc/loadavg)
measure "$1" >/dev/null # the first start fills the disk cache for all
for ((r = 0; r < runs; r++)); do
    for p in "$@"; do times[$p]+="$(measure "$p") "; done
done
echo "load before: $load"
for p in "$@"; do
    sorted=$(tr ' ' '\n' <<<"${times[$p]}" | grep -v '^$' | sort -n)
    n=$(wc -l <<<"$sorted")
    printf '%-40s first window after %s ms (median of %d; %s to %s)\n' "$p" "$(sed -n "$(((n + 1) / 2))p" <<<"$sorted")" \
        "$n" "$(head -n1 <<<"$sorted")" "$(tail -n1 <<<"$sorted")"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
