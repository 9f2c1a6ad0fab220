#!/usr/bin/env bash
# Installs the program into a temporary prefix and checks what a desktop
# reads of it: the menu entry, the description and the icons.
set -euo pipefail
build="$1"
version="$2"  # of project() in the build
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/tarifolux"
test -x "$prefix/bin/tarifolux-rechner"
"$prefix/bin/tarifolux-rechner" --version | grep -q '^tarifolux-rechner '
"$prefix/bin/tarifolux" --version | grep -q '^tarifolux '

desktop-file-validate "$prefix/share/applications/example.tarifolux.Tarifolux.desktop"
metainfo="$prefix/share/metainfo/example.tarifolux.Tarifolux.metainfo.xml"
appstreamcli validate --no-net "$metainfo"
# The newest release, the first the description names, is the version built.
newest=$(grep -o -m1 '<release version="[^"]*"' "$metainfo" || true)
if [[ $newest != "<release version=\"$version\"" ]]; then
    echo "$metainfo names $newest as its newest release, not version $version" >&2
    exit 1
fi

# Each icon is a PNG of its own size: width and height stand in its header.
for size in 16 32 48 64 128; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/tarifolux.png"
    read -r w3 w2 w1 w0 h3 h2 h1 h0 < <(od -An -tu1 -j16 -N8 "$icon")
    width=$(((w3 << 24) | (w2 << 16) | (w1 << 8) | w0))
    height=$(((h3 << 24) | (h2 << 16) | (h1 << 8) | h0))
    if [[ $width != "$size" || $height != "$size" ]]; then
        echo "$icon is ${width}x${height}, not ${size}x${size}" >&2
        exit 1
    fi
done
echo "installed files validate"
