#!/usr/bin/env bash
# Installs everything LEXIPLUME needs to build, run and test on Debian 12 (or later), as root or
# through sudo, then fetches the picture set the build turns into the picture bank. Safe to run
# again: it installs only what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins libgl-dev
    libssl-dev
    fonts-liberation
    poppler-utils
    # The bundled sentences' spelling is checked while they are built, with the classical French
    # dictionary (traditional circumflexes).
    hunspell hunspell-fr-classical
    xvfb xauth imagemagick
    # The black-box suite (scripts/e2e.sh): keys and clicks through the X server, a small window
    # manager, and a session manager of its own built against libSM.
    xdotool openbox x11-xserver-utils x11-utils libsm-dev libice-dev python3
    qt6-speech-dev qt6-speech-speechd-plugin speech-dispatcher speech-dispatcher-espeak-ng
    # The fuzz targets: clang 14 (Debian 12's) and its libFuzzer runtime, which clang only
    # recommends, and recommended packages are not installed.
    clang libclang-rt-14-dev
    # The Debian package (scripts/package.sh) and its check (scripts/package-check.sh): the icon's
    # sizes drawn from its SVG, lintian, the menu entry's and the AppStream data's validators, the
    # manual pages, and a window looked for on the X display.
    librsvg2-bin lintian desktop-file-utils appstream man-db xdotool
)
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The picture set, pinned by version and checked against the lock file's integrity hash.
if [ ! -f assets/node_modules/@twemoji/svg/1f436.svg ]; then
    npm ci --prefix assets --no-audit --no-fund --ignore-scripts
fi
