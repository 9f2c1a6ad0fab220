#!/usr/bin/env bash
# The installer under Wine, as a user without administrator rights runs it:
# a silent install (/S) puts every file into %LOCALAPPDATA%\Programs\tarifolux,
# a Start menu entry and an entry with the version in "Apps & Features"; the
# installed program starts and shows its window; the silent uninstall
# removes every file, the folder, the Start menu entry and the entry.
#
#   installer_test.sh WINE_RUN INSTALLER VERSION ZIP
# WINE_RUN runs a Windows program in the test's Wine prefix (WINEPREFIX is
# taken from it), on the X display in DISPLAY. ZIP is the portable zip, whose
# files the installer must install too.
set -euo pipefail
wine_run=$1
installer=$2
version=$3
zip=$4

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
prefix=$(sed -n "s/^export WINEPREFIX=\${WINEPREFIX:-\(.*\)}$/\1/p" "$wine_run")
prefix=${WINEPREFIX:-$prefix}
[[ -d $prefix/drive_c ]] || fail "no Wine prefix at $prefix"
user_dir=$(find "$prefix/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)
folder="$user_dir/AppData/Local/Programs/tarifolux"
link="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/tarifolux.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\tarifolux'
work=$(mktemp -d)
program_pid=
cleanup() {
    [[ -z $program_pid ]] || kill "$program_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

[[ ! -e $folder ]] || fail "tarifolux is already installed in the prefix: $folder"

"$wine_run" "$installer" /S >"$work/install.log" 2>&1 || fail "the installer failed"

# Every file of the zip, and the uninstaller; nothing else.
unzip -q "$zip" -d "$work/zip"
(cd "$work/zip"/tarifolux-* && find . -type f | sort) >"$work/expected"
echo ./Deinstallieren.exe >>"$work/expected"
sort -o "$work/expected" "$work/expected"
(cd "$folder" && find . -type f | sort) >"$work/installed"
diff "$work/expected" "$work/installed" || fail "the installed files are not the zip's"
cmp "$folder/tarifolux.exe" "$work/zip"/tarifolux-*/tarifolux.exe || fail "tarifolux.exe differs"
[[ -f $link ]] || fail "no Start menu entry: $link"
"$wine_run" reg query "$key" >"$work/key" 2>&1 || fail "no entry in Apps & Features"
grep -q "DisplayVersion.*$version" "$work/key" || fail "Apps & Features has not version $version"
grep -q 'DisplayIcon.*tarifolux.exe' "$work/key" || fail "Apps & Features has no icon"
grep -q 'UninstallString.*Deinstallieren.exe' "$work/key" || fail "no uninstaller in Apps & Features"

# The installed program shows its window: the main window's caption, on the
# display, within a minute.
"$wine_run" "$folder/tarifolux.exe" >"$work/program.log" 2>&1 &
program_pid=$!
shown=0
for _ in $(seq 120); do
    if xwininfo -root -tree 2>/dev/null | grep -q '"tarifolux'; then
        shown=1
        break
    fi
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.5
done
xwininfo -root -tree | grep '"tarifolux' || true
((shown)) || fail "the installed program showed no window: $(cat "$work/program.log")"
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=

# The uninstaller removes everything it installed. It runs on as a copy of
# itself from the temporary folder (so it can remove itself): wait for it.
"$wine_run" "$folder/Deinstallieren.exe" /S >"$work/uninstall.log" 2>&1 || fail "the uninstaller failed"
for _ in $(seq 120); do
    [[ -e $folder ]] || break
    sleep 0.5
done
[[ ! -e $folder ]] || fail "left behind: $(cd "$folder" && find . | head)"
[[ ! -e $link ]] || fail "the Start menu entry is left"
if "$wine_run" reg query "$key" >/dev/null 2>&1; then
    fail "the entry in Apps & Features is left"
fi
echo "installed, started, shown and uninstalled: tarifolux $version"
