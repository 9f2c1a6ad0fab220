#!/usr/bin/env bash
# Builds Qt for Windows x86-64 (Core, Gui, Widgets, Test, the windows platform
# plugin and the windowsvista style) from Debian's own source package of
# qt6-base, with Debian's mingw-w64, and installs it into a cache folder
# outside the repository. The folder's name holds a key of everything the
# build depends on (the source package's version, this script, the toolchain
# file), so a second run finds it and builds nothing. Prints the folder.
#
#   bash scripts/windows-qt.sh            # builds when needed, prints the prefix
#
# The cache: ${TARIFOLUX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarifolux}.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/deps.sh g++-mingw-w64-x86-64-posix qt6-base-dev-tools dpkg-dev xz-utils >&2

cache=${TARIFOLUX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarifolux}
# The source package, from Debian's bookworm sources, through a list of apt's
# own in the cache: the machine's sources stay as they are.
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/sources.list.d"
cat >"$apt_dir/sources.list.d/bookworm-src.sources" <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
apt_options=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
             -o "Debug::NoLocking=1")
mkdir -p "$apt_dir/cache/archives/partial"
if [[ ! -f $apt_dir/updated ]]; then
    apt-get "${apt_options[@]}" update -qq >&2
    touch "$apt_dir/updated"
fi
version=$(apt-cache "${apt_options[@]}" showsrc qt6-base | sed -n 's/^Version: //p' | sort -V | tail -n 1)
[[ -n $version ]] || { echo "qt6-base: no source package found" >&2; exit 1; }

key=$( { echo "$version"; cat "$root/scripts/windows-qt.sh" "$root/cmake/mingw-w64.cmake"; } \
       | sha256sum | cut -c1-12)
prefix=$cache/qt-$version-mingw-$key
if [[ -f $prefix/.complete ]]; then
    echo "$prefix"
    exit 0
fi

work=$cache/qt-build-$key
rm -rf "$work" "$prefix"
mkdir -p "$work"
(cd "$work" && apt-get "${apt_options[@]}" source --download-only "qt6-base=$version" >&2 \
    && dpkg-source --no-check -x qt6-base_*.dsc src >&2)

# Only what the two programs and their tests use; Qt's bundled copies of the
# third-party libraries, so nothing else has to be built for Windows.
#  - tablet events: the Windows plugin's tablet code needs <wintab.h>, which
#    Debian's source no longer has;
#  - INPUT_opengl=no: FEATURE_opengl=OFF alone leaves dynamic OpenGL on, and
#    the Windows plugin then does not compile;
#  - directwrite3 off with Direct2D: otherwise qwindows.dll misses
#    QWindowsDirectWriteFontDatabase at link time.
cmake -S "$work/src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_printsupport=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_icu=OFF -DFEATURE_vulkan=OFF \
    -DFEATURE_zstd=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF \
    -DFEATURE_tabletevent=OFF -DINPUT_opengl=no -DFEATURE_opengl=OFF \
    -DFEATURE_testlib=ON -DFEATURE_widgets=ON \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF -DFEATURE_system_freetype=OFF \
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_textmarkdownreader=OFF >&2
cmake --build "$work/build" >&2
cmake --install "$work/build" >&2
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
