#!/usr/bin/env bash
# The window program's command line: --help and --version answer without a
# display, in German; every option Qt programs take reaches Qt and the window
# opens; anything else is refused with status 2, and so is an answer that
# cannot be written.
set -euo pipefail
program="$1"
version="$2"
# No display of any kind: a program that asked for one here would fail.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

fail() {
    echo "$*" >&2
    exit 1
}

help=$("$program" --help) || fail "--help did not exit with 0"
grep -q '^Aufruf: tarifolux' <<<"$help" || fail "--help: $help"
grep -q -- '--version' <<<"$help" || fail "--help names no --version: $help"
[[ $("$program" -h) == "$help" ]] || fail "-h differs from --help"
[[ $("$program" --version) == "tarifolux $version" ]] || fail "--version: $("$program" --version)"
[[ $("$program" -v) == "tarifolux $version" ]] || fail "-v: $("$program" -v)"
# Beside Qt's own options too.
[[ $("$program" -platform offscreen -reverse --version) == "tarifolux $version" ]] ||
    fail "-platform offscreen -reverse --version: $("$program" -platform offscreen -reverse --version)"

for wrong in --gibtsnicht -gibtsnicht datei.csv; do
    status=0
    err=$("$program" -platform offscreen "$wrong" 2>&1 >/dev/null) || status=$?
    [[ $status == 2 ]] || fail "$wrong: status $status"
    grep -q "unbekannte Angabe: ${wrong##*-}" <<<"$err" || fail "$wrong: $err"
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

# Qt's own options: the program starts and shows its main window (the
# offscreen platform notes that it cannot raise it) and runs on until it is
# ended. A word such as -reverse is one option, not -r -e -v ...; a value
# that looks like an option (-qwindowtitle -v) is Qt's value.
scratch=$(mktemp -d)
pid=
cleanup() {
    if [[ -n $pid ]]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$scratch"
runs=0
opens() {
    # Files of this run's own: a grep right after the start must not read
    # what the run before wrote, before this process has opened them.
    runs=$((runs + 1))
    local err="$scratch/err$runs" out="$scratch/out$runs"
    : >"$err"
    : >"$out"
    "$program" "$@" >"$out" 2>"$err" &
    pid=$!
    for _ in $(seq 300); do
        grep -q 'does not support raise()' "$err" && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null ||
        fail "$* ended at once: $(cat "$out" "$err")"
    grep -q 'does not support raise()' "$err" || fail "$*: no window within 30 s: $(cat "$err")"
    [[ ! -s $out ]] || fail "$* wrote: $(cat "$out")"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
}
opens -platform offscreen
opens -platform offscreen -reverse
opens -platform offscreen -platformtheme x -style fusion -stylesheet "$scratch/none.qss"
opens -platform offscreen -qwindowgeometry 300x200+10+10 -qwindowtitle -v -name rechnen
opens -platform offscreen -widgetcount
echo "command line answers"
