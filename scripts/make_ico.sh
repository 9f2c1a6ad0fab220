#!/usr/bin/env bash
# Builds the Windows icon file from the three images of the window icon:
# 32 x 32 in 2 colours, 32 x 32 in 16 colours and 16 x 16 in 16 colours.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh icoutils imagemagick
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for name in tarifolux-32-2 tarifolux-32-16 tarifolux-16-16; do
    convert "ui/icons/$name.xpm" "PNG32:$work/$name.png"
done
icotool -c -o ui/icons/tarifolux.ico \
    -b 1 "$work/tarifolux-32-2.png" \
    -b 4 "$work/tarifolux-32-16.png" \
    -b 4 "$work/tarifolux-16-16.png"
icotool -l ui/icons/tarifolux.ico
