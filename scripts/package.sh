#!/usr/bin/env bash
# Builds the Debian package lexiplume_<version>_<arch>.deb in the project folder, from a clean
# Release build (build-package) with Debian's hardening flags, and checks it with lintian.
#   scripts/package.sh
# Then, as root: apt-get install ./lexiplume_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

# Debian's own compiler and linker flags (stack protector, fortified functions, read-only
# relocations, immediate binding), as a package built by Debian gets them. Without -g: the binary
# is stripped in the package anyway.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

rm -rf build-package
CXXFLAGS=$cxxflags LDFLAGS=$ldflags cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DLEXI_BUILD_TESTS=OFF >/dev/null
cmake --build build-package -j2
(cd build-package && cpack -G DEB >/dev/null)
deb=$(cd build-package && ls lexiplume_*.deb)
rm -f lexiplume_*.deb
cp "build-package/$deb" .

# An error or a warning fails the build; the informational notes are shown (the README says why
# each is kept).
lintian --fail-on error,warning --display-info "$deb"
echo "Built $deb ($(du -k "$deb" | cut -f1) KiB). Install it with: apt-get install ./$deb"
