#!/usr/bin/env bash
# The window program's command line: --help and --version answer without a
# display, in German; anything else is refused with status 2.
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
echo "command line answers"
