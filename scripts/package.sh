#!/usr/bin/env bash
# Makes the Debian package dist/tarifolux_<version>_amd64.deb: installs what
# is missing, builds tarifolux for release from nothing in build-package/ and
# packs it with CPack. Install it with
#   apt install ./dist/tarifolux_<version>_amd64.deb
#
#   --reuse-build  build on in the build folder when it is there instead of
#                  starting afresh (the package test uses this)
#   --build DIR    build in DIR instead of build-package/ (the package test
#                  builds under its own build folder)
#   --dist DIR     put the package into DIR instead of dist/
#   --no-deps      install nothing; fail if a tool is missing
set -euo pipefail
cd "$(dirname "$0")/.."

reuse=0
build=build-package
dist=dist
deps=1
while (($# > 0)); do
    case "$1" in
    --reuse-build) reuse=1 ;;
    --build)
        (($# >= 2)) || { echo "--build needs a folder" >&2; exit 2; }
        build="$2"
        shift
        ;;
    --dist)
        (($# >= 2)) || { echo "--dist needs a folder" >&2; exit 2; }
        dist="$2"
        shift
        ;;
    --no-deps) deps=0 ;;
    *)
        echo "usage: $0 [--reuse-build] [--build DIR] [--dist DIR] [--no-deps]" >&2
        exit 2
        ;;
    esac
    shift
done

# dpkg-dev for dpkg-shlibdeps and dpkg-buildflags, file for CPack's search of
# the programs whose libraries become dependencies, help2man for the manual
# pages.
if ((deps)); then
    bash scripts/deps.sh dpkg-dev file help2man
fi

if ((!reuse)) || [[ ! -f $build/CMakeCache.txt ]]; then
    rm -rf "$build"
    # Built as Debian builds its packages: hardened (stack protector,
    # fortified functions, read-only relocations bound at start), and with
    # the source folder left out of the debugging paths.
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
        LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
        cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARIFOLUX_TESTS=OFF
fi
cmake --build "$build"

# CPack stages its files beside the package: keep that in the build folder
# and hand out the package alone. Only one version lies in the folder, so
# that ./dist/tarifolux_*_amd64.deb names one file.
rm -rf "$build/cpack"
(cd "$build" && cpack -G DEB -B cpack)
mkdir -p "$dist"
rm -f "$dist"/tarifolux_*_amd64.deb
cp "$build"/cpack/tarifolux_*_amd64.deb "$dist"/
ls -l "$dist"/tarifolux_*_amd64.deb
