#!/usr/bin/env bash
# Installs the program into a temporary prefix and checks what a desktop
# reads of it: the menu entry, the description and the icons; and what man
# shows of each program: a page made from its own --help, umlauts whole.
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
for program in tarifolux tarifolux-rechner; do
    page=$(LC_ALL=C.UTF-8 MANPATH="$prefix/share/man" MANWIDTH=100 man --nh --nj -P cat "$program" 2>&1) || {
        echo "man $program: $page" >&2
        exit 1
    }
    help=$("$prefix/bin/$program" --help)
    # The usage line, the last line of the help, and a word with an umlaut,
    # each as man shows it (blanks and line breaks run together).
    squeeze() { tr -s '[:space:]' ' ' | sed -E 's/^ //; s/ $//'; }
    for line in "$(head -n 1 <<<"$help")" "$(grep -v '^$' <<<"$help" | tail -n 1)" \
        "$(LC_ALL=C.UTF-8 grep -o -m 1 '[[:alpha:]]*[äöüÄÖÜß][[:alpha:]]*' <<<"$help" | head -n 1)"; do
        if ! grep -qF -- "$(squeeze <<<"$line")" <(squeeze <<<"$page"); then
            echo "man $program does not show [$line] of its --help:" >&2
            echo "$page" >&2
            exit 1
        fi
    done
    grep -q "^$program $version " <<<"$page" || { echo "man $program: not version $version" >&2; exit 1; }
done
echo "installed files validate"
