#!/usr/bin/env bash
# The Windows part of the test command (scripts/test.sh calls it last): builds
# tarifolux for Windows with scripts/windows.sh (Qt for Windows from the
# cache, built first where it is not there), with its tests, the zip and the
# installer, and runs every test of that build under Wine: the core tests,
# the window tests on an X display of their own with Qt's windows platform
# (what a Windows user gets, not offscreen), the table of tarifolux-rechner
# against the Windows program, the Windows and the Linux program byte for
# byte on the same files, and the installer. A test that Wine cannot run as
# Windows would says so in its output and is left out.
#
#   bash scripts/test-windows.sh [BUILD]     # BUILD: build-windows-test/
#
# Everything is written into BUILD: the Linux build the Windows program is
# compared with (BUILD/linux), the Windows build (BUILD/build) with a Wine
# prefix of its own (BUILD/build/wine/prefix, made afresh each run), the zip
# and the installer (BUILD/dist).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build-windows-test}
mkdir -p "$build"
build=$(cd "$build" && pwd)

# Wine (its 64-bit loader lives in /usr/lib/wine), an X server and the tool
# that finds a window on it, the fonts Wine maps Arial to, unzip and iconv.
bash scripts/deps.sh wine wine64 xvfb x11-utils fonts-liberation2 unzip libc-bin >&2
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver

# The Linux program and its table of files, to compare with.
nice cmake -S . -B "$build/linux" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARIFOLUX_UI=OFF \
    >/dev/null
nice cmake --build "$build/linux" -j2 --target tarifolux-rechner rechner_tests

bash scripts/windows.sh --tests --build "$build" --dist "$build/dist" -- \
    -DTARIFOLUX_LINUX_BUILD="$build/linux" -DTARIFOLUX_WINDOWS_DIST="$build/dist"

tests=$build/build
export WINEPREFIX=$tests/wine/prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
# Whatever Wine would put into the desktop's data folders stays in the build.
export XDG_DATA_HOME=$build/xdg-data
scratch=$(mktemp -d)
xvfb_pid=
cleanup() {
    "$wineserver" -k 2>/dev/null || true
    [[ -z $xvfb_pid ]] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

# shellcheck source=scripts/xvfb.sh
source scripts/xvfb.sh
start_xvfb "$scratch" 1280x1024x24

# A fresh prefix. Its server runs for the whole run, started before any
# program, so that no program of Wine's holds ctest's output pipes open.
"$wineserver" -k 2>/dev/null || true
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
"$wineserver" -p
"$wine" wineboot --init >"$scratch/wineboot.log" 2>&1 </dev/null
# Arial, which the windows ask for, as Liberation Sans (its metric twin),
# with the bold weight; a fresh prefix would take a serif font for it.
ln -sf /usr/share/wine/fonts/tahoma*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
"$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /t REG_SZ \
    /d 'Liberation Sans' /f >"$scratch/reg.log" 2>&1 </dev/null

# Qt's windows platform, on the display above; Wine passes QT_* variables on
# only through the build's wrapper (cmake/wine-run.sh.in).
export QT_QPA_PLATFORM=windows
# Tests that choose the offscreen platform themselves read their fonts from
# a folder there.
export QT_QPA_FONTDIR='Z:/usr/share/fonts/truetype/liberation2'
status=0
ctest --test-dir "$tests" --output-on-failure -j 2 -L windows || status=1
# What was left out under Wine, and why.
grep -hoE 'left out for the Windows program under Wine: .*' \
    "$tests/Testing/Temporary/LastTest.log" | sort | uniq -c || true
exit "$status"
