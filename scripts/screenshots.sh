#!/usr/bin/env bash
# Takes the screenshots in docs/ of the real windows, under Xvfb with a plain
# window manager: the main window as it opens, then the help window opened
# through the menu.
#
#   bash scripts/screenshots.sh [SCALE] [dark]
#
# SCALE is the desktop's scale factor (1, 1.25, 2, ...); the files are named
# main-window-SCALEx.png and help-window-SCALEx.png unless it is 1. With
# "dark" the program runs under a desktop with a dark colour scheme: Qt's own
# KDE platform theme reads near-white text on dark grey grounds from a
# kdeglobals file in a temporary configuration folder, as it does on a Plasma
# desktop set to a dark scheme (the scheme of the look tests,
# tests/support/dark.kdeglobals); the files then end in -dark.
#
# The program is built for release in build-screenshots/, a folder of this
# script's own.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/xvfb.sh

scale="${1:-1}"
scheme="${2:-}"
if ! [[ $scale =~ ^[0-9]+(\.[0-9]+)?$ ]]; then
    echo "usage: $0 [SCALE] [dark]" >&2
    exit 2
fi
if [[ -n $scheme && $scheme != dark ]]; then
    echo "usage: $0 [SCALE] [dark]" >&2
    exit 2
fi
suffix=""
if [[ $scale != 1 ]]; then
    suffix="-${scale}x"
fi
if [[ -n $scheme ]]; then
    suffix+="-${scheme}"
fi

bash scripts/deps.sh xvfb xauth openbox xdotool imagemagick
build=build-screenshots
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARIFOLUX_TESTS=OFF >/dev/null
cmake --build "$build" --target tarifolux >/dev/null

# A display, runtime folder and configuration of this run's own, ended and
# removed by process id and path when the script ends.
scratch=$(mktemp -d)
pids=()
cleanup() {
    if ((${#pids[@]} > 0)); then
        kill "${pids[@]}" 2>/dev/null || true
        wait "${pids[@]}" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT
chmod 700 "$scratch"
export XDG_RUNTIME_DIR="$scratch" QT_SCALE_FACTOR="$scale"

start_xvfb "$scratch" 2400x1600x24
pids+=("$xvfb_pid")
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

if [[ $scheme == dark ]]; then
    mkdir -p "$scratch/config"
    cp tests/support/dark.kdeglobals "$scratch/config/kdeglobals"
    export XDG_CONFIG_HOME="$scratch/config" XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5
fi
"$build/app/tarifolux" 2>/dev/null &
pids+=($!)

find_window() {
    for _ in $(seq 50); do
        if id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [[ -n $id ]]; then
            echo "$id"
            return
        fi
        sleep 0.1
    done
    echo "no window named $1" >&2
    exit 1
}

# A position in the window's own pixels, from one at the scale of 1.
scaled() {
    awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s + 0.5 }'
}

main=$(find_window '^tarifolux von')
sleep 2
import -window "$main" -frame "docs/main-window${suffix}.png"

# "Hilfe", then its first item, "zur Hilfeseite".
xdotool mousemove --window "$main" "$(scaled 20)" "$(scaled 8)" click 1
sleep 0.5
xdotool mousemove --window "$main" "$(scaled 40)" "$(scaled 30)" click 1
help=$(find_window '^hilfe für die tarifolux')
sleep 2
import -window "$help" -frame "docs/help-window${suffix}.png"
echo "docs/main-window${suffix}.png docs/help-window${suffix}.png"
