#!/usr/bin/env bash
# Builds the Debian package as scripts/package.sh makes it (building on its
# Release build in BUILD when that is there) and checks it without changing
# the machine: lintian gives neither error nor warning; apt could install it
# on this system; it holds exactly the files a user needs, under /usr; the
# programs unpacked from it run, and man finds their manual pages.
#
#   package_test.sh VERSION BUILD
# run from the source folder; BUILD is a folder of the test's own build tree.
set -euo pipefail
version="$1"
build="$2"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

bash scripts/package.sh --reuse-build --build "$build" --no-deps --dist "$work/dist" >"$work/package.log" 2>&1 ||
    { cat "$work/package.log" >&2; fail "scripts/package.sh failed"; }
deb="$work/dist/tarifolux_${version}_amd64.deb"
[[ -f $deb ]] || fail "no $deb; made: $(ls "$work/dist")"
[[ $(ls "$work/dist" | wc -l) == 1 ]] || fail "more than the package in the output folder: $(ls "$work/dist")"

# The control fields Debian's policy asks for, the version from CMake, and
# the dependencies: what the programs link (from dpkg-shlibdeps) and the font.
field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == tarifolux ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version), not $version"
[[ $(field Architecture) == amd64 ]] || fail "Architecture: $(field Architecture)"
for name in Maintainer Section Priority Homepage Description; do
    [[ -n $(field "$name") ]] || fail "no $name field"
done
field Description | grep -q '^ *Deutsch: ' || fail "the description has no German line"
depends=$(field Depends | tr ',' '\n' | sed -E 's/^ *//; s/ .*//' | sort | tr '\n' ' ')
expected_depends="fonts-liberation2 libc6 libgcc-s1 libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6 "
[[ $depends == "$expected_depends" ]] || fail "Depends names [$depends], not [$expected_depends]"

# Lintian: no error and no warning.
lintian "$deb" >"$work/lintian.txt" 2>"$work/lintian.err" || true
cat "$work/lintian.txt"
if grep -qE '^[EW]: ' "$work/lintian.txt" || grep -qv 'running with root privileges' "$work/lintian.err"; then
    cat "$work/lintian.err" >&2
    fail "lintian reports errors or warnings"
fi

# apt resolves every dependency on this system (a simulation: nothing is
# installed).
apt-get install --simulate "$deb" >"$work/apt.txt" 2>&1 || { cat "$work/apt.txt" >&2; fail "apt cannot install the package"; }
grep -qE "^Inst tarifolux (\[[^]]*\] )?\(${version//./\\.} |tarifolux is already the newest version \(${version//./\\.}\)" "$work/apt.txt" ||
    { cat "$work/apt.txt" >&2; fail "apt would not install tarifolux $version"; }

# The file list, exactly: the programs and their manual pages, the menu
# entry, the icons, the description for software centres and the documents,
# all below /usr, with
# the folders that lead to them and nothing else.
programs=(tarifolux tarifolux-rechner)
files=(
    usr/share/applications/example.tarifolux.Tarifolux.desktop
    usr/share/metainfo/example.tarifolux.Tarifolux.metainfo.xml
    usr/share/doc/tarifolux/README.md
    usr/share/doc/tarifolux/copyright
    usr/share/doc/tarifolux/changelog.gz
)
for program in "${programs[@]}"; do
    files+=("usr/bin/$program" "usr/share/man/man1/$program.1.gz")
done
for size in 16 32 48 64 128; do files+=("usr/share/icons/hicolor/${size}x${size}/apps/tarifolux.png"); done
{
    for file in "${files[@]}"; do
        echo "-rw-r--r-- ./$file"
        dir=$(dirname "$file")
        while [[ $dir != . ]]; do
            echo "drwxr-xr-x ./$dir/"
            dir=$(dirname "$dir")
        done
    done | sed -E 's|^-rw-r--r-- (\./usr/bin/)|-rwxr-xr-x \1|' | sort -u
} >"$work/expected.txt"
dpkg-deb --contents "$deb" | awk '{ print $1, $2, $6 }' >"$work/contents.txt"
awk '$2 != "root/root" { print "not owned by root: " $3; bad = 1 } END { exit bad }' "$work/contents.txt" ||
    fail "files not owned by root"
awk '{ print $1, $3 }' "$work/contents.txt" | sort >"$work/actual.txt"
if grep -q ' \./usr/local' "$work/actual.txt"; then fail "the package installs into /usr/local"; fi
diff -u "$work/expected.txt" "$work/actual.txt" || fail "the package's files (and modes) differ from the list above"

# The unpacked package: the changelog carries the version; the programs find
# their libraries on this system alone and run; man finds their pages.
dpkg-deb --extract "$deb" "$work/root"
zcat "$work/root/usr/share/doc/tarifolux/changelog.gz" | head -n 1 | grep -qF "tarifolux ($version)" ||
    fail "the changelog's first entry is not version $version"
run() { env -i PATH=/usr/bin:/bin HOME="$work" LC_ALL=C.UTF-8 "$@"; }
for program in "${programs[@]}"; do
    binary="$work/root/usr/bin/$program"
    if readelf --dynamic "$binary" | grep -qE 'RPATH|RUNPATH'; then fail "$program has a library search path"; fi
    run ldd "$binary" >"$work/ldd.txt" || fail "ldd $program failed"
    if grep -q 'not found' "$work/ldd.txt"; then cat "$work/ldd.txt" >&2; fail "$program misses libraries"; fi
    awk '/=>/ && $3 !~ /^\/(usr\/)?lib/ { print; bad = 1 } END { exit bad }' "$work/ldd.txt" ||
        fail "$program loads a library from outside the system's folders"
    # The window program is started only where it shows no window.
    run QT_QPA_PLATFORM=offscreen "$binary" --version >"$work/version.txt" || fail "$program --version failed"
    [[ $(cat "$work/version.txt") == "$program $version" ]] ||
        fail "$program --version says [$(cat "$work/version.txt")], not [$program $version]"
    run MANPATH="$work/root/usr/share/man" MANWIDTH=100 man -P cat "$program" >"$work/man.txt" 2>&1 ||
        { cat "$work/man.txt" >&2; fail "man $program failed"; }
    grep -q "^$program $version " "$work/man.txt" || fail "the manual page of $program is not of version $version"
done

# One listing from the shell: a start price of 12,50 with the gallery option
# (insertion fee 0,80 and gallery 0,75) and a highest bid of 80 (commission
# 2,50 on the first 50 and 4 % of the other 30); no shipping and no sum
# boxes, so the buyer transfers the bid and the seller keeps 80 - 1,55 - 3,7.
run "$work/root/usr/bin/tarifolux-rechner" --startpreis 12,50 --hoechstgebot 80 --galerie >"$work/listing.txt" ||
    fail "tarifolux-rechner failed on one listing"
printf '%s\n' 'Einst.gebühren=1,55' 'ebay - Provision=3,7' 'Summe=0' 'Soll-Überweisung=80' 'Erlös=74,75' |
    diff -u - "$work/listing.txt" || fail "tarifolux-rechner computed the listing wrongly"
echo "package $(basename "$deb"): $(stat -c %s "$deb") bytes, checks passed"
