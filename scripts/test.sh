#!/usr/bin/env bash
# Installs what is missing, builds tarifolux with its tests and runs them all,
# twice: as built for use (build-test/), then built with AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer (build-test-asan/), where any
# sanitizer report fails the run. In between, the whole tree is built with
# clang++ as well (build-test-clang/), where a warning fails the build, and
# the core tests run there. Last, the build for Windows, its tests under Wine,
# its zip and installer (scripts/test-windows.sh). All runs go through, and
# the command fails when any does.
set -euo pipefail
cd "$(dirname "$0")/.."

# What the tests need on top of building and running.
test_packages=(
    libgtest-dev                  # GoogleTest
    strace                        # the footprint test watches the program with it
    desktop-file-utils appstream  # checks of the installed menu entry and description
    lintian dpkg-dev file         # the package test builds the Debian package and checks it
    help2man                      # the manual pages, made from the programs' own help
    clang-14 libclang-rt-14-dev   # the clang build, and its libFuzzer build of the fuzz target
    libreoffice-calc-nogui        # tarifolux-rechner's output imported back by LibreOffice Calc
    # The program on the real desktop stacks (tests/desktop): weston and the
    # Wayland platform plugin; Xvfb, openbox and the X tools that drive and
    # read them; a D-Bus session with the accessibility bus and registry;
    # the system's Python with its accessibility bindings; the screen reader
    # Orca with speech-dispatcher, espeak-ng and the sound output plugins
    # (its speech goes to ALSA's null device).
    weston qt6-wayland
    xvfb openbox xdotool x11-utils imagemagick
    dbus-daemon dbus-bin at-spi2-core
    python3 python3-gi gir1.2-atspi-2.0 python3-pyatspi
    orca speech-dispatcher speech-dispatcher-espeak-ng speech-dispatcher-audio-plugins espeak-ng
    # The build for Windows and its tests under Wine (scripts/test-windows.sh):
    # the mingw-w64 compiler, Qt's host tools and Debian's source tools for
    # Qt for Windows, GoogleTest's sources, NSIS and zip for the installer
    # and the zip, Wine.
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 qt6-base-dev-tools dpkg-dev xz-utils
    googletest nsis zip unzip wine wine64
)
bash scripts/deps.sh "${test_packages[@]}"
export QT_QPA_PLATFORM=offscreen
status=0

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARIFOLUX_WERROR=ON
cmake --build build-test
ctest --test-dir build-test --output-on-failure -j "$(nproc)" || status=1

cmake -S . -B build-test-clang -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARIFOLUX_WERROR=ON
cmake --build build-test-clang
ctest --test-dir build-test-clang --output-on-failure -j "$(nproc)" -L core || status=1

# A sanitizer ends the process at its first report, with an exit code that
# fails the test; leaks are looked for when each test process ends.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
cmake -S . -B build-test-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARIFOLUX_WERROR=ON \
    -DTARIFOLUX_SANITIZE=ON
cmake --build build-test-asan
ctest --test-dir build-test-asan --output-on-failure -j "$(nproc)" || status=1
# A report from a process whose exit code no test looks at still fails the run.
log=build-test-asan/Testing/Temporary/LastTest.log
if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$log"; then
    grep -nE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$log" >&2
    echo "sanitizer reports in $log" >&2
    status=1
fi

# The build for Windows, tested under Wine (build-windows-test/).
bash scripts/test-windows.sh || status=1
exit "$status"
