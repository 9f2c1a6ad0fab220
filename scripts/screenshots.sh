#!/usr/bin/env bash
# Takes the screenshots in docs/ of the real windows, under Xvfb with a plain
# window manager: the main window as it opens, then the help window opened
# through the menu. An argument of 2 takes them at twice the pixels.
set -euo pipefail
cd "$(dirname "$0")/.."

scale="${1:-1}"
suffix=""
if [[ $scale != 1 ]]; then
    suffix="-${scale}x"
fi

bash scripts/deps.sh xvfb xauth openbox xdotool imagemagick
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARIFOLUX_TESTS=OFF >/dev/null
cmake --build build --target tarifolux >/dev/null

export DISPLAY=:97 QT_SCALE_FACTOR="$scale"
Xvfb "$DISPLAY" -screen 0 2400x1600x24 -nolisten tcp &
pids=($!)
trap 'kill "${pids[@]}" 2>/dev/null || true; wait 2>/dev/null || true' EXIT
sleep 1
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
build/app/tarifolux 2>/dev/null &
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

main=$(find_window '^tarifolux von')
sleep 2
import -window "$main" -frame "docs/main-window${suffix}.png"

# "Hilfe", then its first item, "zur Hilfeseite".
xdotool mousemove --window "$main" $((20 * scale)) $((8 * scale)) click 1
sleep 0.5
xdotool mousemove --window "$main" $((40 * scale)) $((30 * scale)) click 1
help=$(find_window '^hilfe für die tarifolux')
sleep 2
import -window "$help" -frame "docs/help-window${suffix}.png"
echo "docs/main-window${suffix}.png docs/help-window${suffix}.png"
