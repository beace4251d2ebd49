#!/usr/bin/env bash
# The Debian package as a school's computer manager gets it (CI runs this, as root): builds it
# (scripts/package.sh), checks its Depends against what the program links and loads, installs it
# with apt-get, starts the installed program under Xvfb with a fresh home until its first window
# shows, starts it again on a prepared data folder with --dossier, has it refuse a missing folder
# (in a message box, as when it is not started from a terminal), then removes the package with
# dpkg -r and checks that nothing of it is left outside the user's data.
#   scripts/package-check.sh               builds the package first
#   scripts/package-check.sh --no-build    checks the lexiplume_*.deb already in the project folder
# LEXI_DISPLAY=:N runs the X server on that display; a free one is taken otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "package-check: run it as root: it installs and removes the package" >&2; exit 1; }
[ "${1:-}" = "--no-build" ] || scripts/package.sh
deb=$(ls lexiplume_*.deb)
version=$(dpkg-deb -f "$deb" Version)
app=fr.lexiplume.Lexiplume

work=$(mktemp -d)
pids=()
installed=0
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
    [ "$installed" -eq 0 ] || dpkg -r lexiplume >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "package-check: $*" >&2
    exit 1
}
step() { echo "--- $*"; }
# Package names of a Depends-like field, without versions, one a line.
names() { tr ',|' '\n\n' | sed 's/(.*)//; s/[[:space:]]//g' | grep -v '^$' | sort -u; }

step "Depends of $deb"
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
dpkg-deb -x "$deb" "$work/root"
mkdir -p "$work/shlibs/debian"
printf 'Source: lexiplume\n\nPackage: lexiplume\nArchitecture: any\n' >"$work/shlibs/debian/control"
linked=$(cd "$work/shlibs" && dpkg-shlibdeps -O "$work/root/usr/bin/lexiplume" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
[ -n "$linked" ] || fail "dpkg-shlibdeps found nothing"
missing=$(comm -23 <(names <<<"$linked") <(names <<<"$depends"))
[ -z "$missing" ] || fail "Depends lacks what the program is linked with: $missing"
# What the program loads without linking it: the X11 platform plugin, the font its screens are
# laid out for; the speech plugin and voice, recommended (without them no speaker is offered).
for p in qt6-qpa-plugins fonts-liberation; do names <<<"$depends" | grep -qx "$p" || fail "Depends lacks $p"; done
for p in qt6-speech-speechd-plugin speech-dispatcher-espeak-ng; do
    names <<<"$recommends" | grep -qx "$p" || fail "Recommends lacks $p"
done
[ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "section is not education"

step "apt-get install ./$deb"
installed=1
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "install failed"; }
dpkg -L lexiplume >"$work/files"
for f in /usr/bin/lexiplume /usr/share/lexiplume/defaults/listemot.mot /usr/share/lexiplume/art/title.svg \
    /usr/share/applications/$app.desktop /usr/share/metainfo/$app.metainfo.xml \
    /usr/share/icons/hicolor/scalable/apps/$app.svg /usr/share/man/man1/lexiplume.1.gz \
    /usr/share/man/fr/man1/lexiplume.1.gz /usr/share/doc/lexiplume/copyright /usr/share/doc/lexiplume/changelog.gz; do
    [ -f "$f" ] || fail "not installed: $f"
done
for size in 48 128 256; do
    png=/usr/share/icons/hicolor/${size}x${size}/apps/$app.png
    [ "$(identify -format '%wx%h' "$png" 2>/dev/null)" = "${size}x${size}" ] || fail "no ${size} px icon: $png"
done
desktop-file-validate /usr/share/applications/$app.desktop || fail "menu entry refused"
appstreamcli validate --no-net /usr/share/metainfo/$app.metainfo.xml >/dev/null || fail "AppStream data refused"
[ "$(man -w lexiplume)" = /usr/share/man/man1/lexiplume.1.gz ] || fail "man lexiplume finds no page"
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY lexiplume --version)" = "lexiplume $version" ] || fail "--version"

step "X server"
# -noreset: a server that resets when its last client leaves refuses the next one for a moment.
if [ -n "${LEXI_DISPLAY:-}" ]; then
    display=$LEXI_DISPLAY
    Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 300); do DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
else
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
    display=:$(head -n1 "$work/display")
fi
DISPLAY=$display xdotool getdisplaygeometry >/dev/null || fail "no X server"

# Starts the installed program as a fresh session would, with a home of its own, not from a
# terminal; $pid is its process.
start() {
    local home=$1
    shift
    mkdir -p "$home" "$work/run"
    chmod 700 "$work/run"
    env -i PATH=/usr/bin:/bin HOME="$home" DISPLAY="$display" LANG=C.UTF-8 XDG_RUNTIME_DIR="$work/run" \
        /usr/bin/lexiplume "$@" </dev/null >"$work/out" 2>"$work/err" &
    pid=$!
    pids+=("$pid")
}
# Waits up to a minute for a visible window whose title matches $1 (any title when empty), of
# process $2 when given; $w is the window.
window() {
    local by=()
    [ -z "${2:-}" ] || by+=(--pid "$2")
    [ -z "$1" ] || by+=(--name "$1")
    for _ in $(seq 600); do
        w=$(DISPLAY=$display xdotool search --onlyvisible "${by[@]}" 2>/dev/null | head -n1) && [ -n "$w" ] && return 0
        [ -z "${2:-}" ] || kill -0 "$2" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
stop() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

step "started from the menu, fresh home"
home=$work/home
start "$home"
window '' "$pid" || { cat "$work/err"; fail "no window within a minute"; }
own=$home/.local/share/lexiplume/lexiplume
cmp -s "$own/listemot.mot" /usr/share/lexiplume/defaults/listemot.mot || fail "the user's folder was not prepared"
[ "$(readlink "/proc/$pid/cwd")" = "$own" ] || fail "not working in the user's folder"
# Every Qt plugin it loaded comes from a package it depends on or recommends.
for plugin in $(grep -o '/[^ ]*/qt6/plugins/[^ ]*\.so' "/proc/$pid/maps" | sort -u); do
    owner=$(dpkg -S "$plugin" | cut -d: -f1)
    names <<<"$depends, $recommends" | grep -qx "$owner" || fail "loads $plugin of $owner, not in Depends"
done
mkdir -p build-package
DISPLAY=$display import -window root build-package/package-check-first-window.png 2>/dev/null || true
stop

step "--dossier on a prepared folder"
data=$work/salle-info
mkdir -p "$data/eleves"
cp /usr/share/lexiplume/defaults/* "$data/"
echo "Niveau de la classe" >"$data/Niveau1.mot"
printf '%s/eleves/\r-1 \r\n 0 \r 2 \r 0 \r\n 0 \r 0 \r\n-1 \rABCDEFGHIJ\r\n\r\r\r 0 \r 0 \r 0 \r\n' "$data" >"$data/defaut"
(cd "$data" && find . -type f -exec md5sum {} + >"$work/before")
start "$work/home2" --dossier "$data"
window '^LEXIPLUME$' "$pid" || { cat "$work/err"; fail "no main window on the prepared folder"; }
[ "$(readlink "/proc/$pid/cwd")" = "$data" ] || fail "not working in the folder given"
(cd "$data" && md5sum --quiet -c "$work/before") || fail "the school's files were changed"
[ ! -e "$work/home2/.local/share/lexiplume" ] || fail "the user's own folder was made despite --dossier"
stop

step "--dossier on a missing folder: a box, status 2"
start "$work/home3" --dossier "$work/missing"
window '^Message$' || { cat "$work/err"; fail "no message box"; }
# Its OK button, as a person would press it.
for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    w=$(DISPLAY=$display xdotool search --onlyvisible --name '^Message$' 2>/dev/null | head -n1) || true
    [ -z "$w" ] || DISPLAY=$display xdotool windowfocus --sync "$w" key Return 2>/dev/null || true
    sleep 0.2
done
status=0
wait "$pid" || status=$?
[ "$status" -eq 2 ] || fail "status $status instead of 2"
[ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "missing» n'existe pas" "$work/err" || fail "stderr: $(cat "$work/err")"
[ ! -e "$work/missing" ] || fail "the missing folder was made"

step "dpkg -r lexiplume"
dpkg -r lexiplume >/dev/null
installed=0
! dpkg-query -W -f='${Status}' lexiplume 2>/dev/null | grep -q "ok installed" || fail "still installed"
# Folders may stay where other packages still own them; nothing else of the package may.
while read -r path; do
    [ -e "$path" ] || continue
    [ -d "$path" ] && dpkg-query -S "$path" >/dev/null 2>&1 && continue
    fail "left behind: $path"
done <"$work/files"
left=$(find /usr /etc /opt /var/lib -iname '*lexiplume*' 2>/dev/null || true)
[ -z "$left" ] || fail "left behind: $left"
[ -f "$own/listemot.mot" ] || fail "the user's data went with the package"
echo "package-check: $deb installs, starts, works on a given folder, refuses a missing one and removes cleanly"
