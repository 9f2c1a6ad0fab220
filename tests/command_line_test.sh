#!/usr/bin/env bash
# The window program's command line: --help and --version answer without a
# display, in German; anything else is refused with status 2, and so is an
# answer that cannot be written.
set -euo pipefail
program="$1"
version="$2"
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=offscreen

fail() {
    echo "$*" >&2
    exit 1
}

help=$("$program" --help) || fail "--help did not exit with 0"
grep -q '^Aufruf: tarifolux' <<<"$help" || fail "--help: $help"
grep -q -- '--version' <<<"$help" || fail "--help names no --version: $help"
[[ $("$program" -h) == "$help" ]] || fail "-h differs from --help"
[[ $("$program" --version) == "tarifolux $version" ]] || fail "--version: $("$program" --version)"

for wrong in --gibtsnicht datei.csv; do
    status=0
    err=$("$program" "$wrong" 2>&1 >/dev/null) || status=$?
    [[ $status == 2 ]] || fail "$wrong: status $status"
    grep -q "unbekannte Angabe: ${wrong#--}" <<<"$err" || fail "$wrong: $err"
done
# A failed write is said, in German, and fails the run.
if [[ -w /dev/full ]]; then
    for option in --help --version; do
        status=0
        err=$("$program" "$option" 2>&1 >/dev/full) || status=$?
        [[ $status == 2 ]] || fail "$option to a full disk: status $status"
        grep -q "Schreibfehler: kein Platz mehr auf dem Datenträger" <<<"$err" ||
            fail "$option to a full disk: $err"
    done
fi
echo "command line answers"
