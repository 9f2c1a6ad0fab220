#!/usr/bin/env bash
# Start-up to the first frame, and peak memory up to it: tarifolux against the
# bare window, run alternately under Xvfb, each run under /usr/bin/time -v.
#
#   bash bench/startup.sh BUILD_FOLDER [RUNS]
#
# BUILD_FOLDER holds app/tarifolux, bench/bare_window and bench/first_frame
# (scripts/bench.sh builds them). RUNS (default 21) runs of each program are
# measured, after two unmeasured runs of each that warm the file and font caches.
# Prints every run, then the medians and their ratios.
set -euo pipefail

build=${1:?usage: startup.sh BUILD_FOLDER [RUNS]}
runs=${2:-21}
watcher=$build/bench/first_frame
programs=("$build/app/tarifolux" "$build/bench/bare_window")
titles=("tarifolux von" "bare window")
names=(tarifolux bare)

source "$(dirname "$0")/../scripts/xvfb.sh"
work=$(mktemp -d)
xvfb_pid=
trap '[[ -z $xvfb_pid ]] || { kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; }; rm -rf "$work"' EXIT
start_xvfb "$work" 1280x1024x24
unset QT_QPA_PLATFORM QT_SCALE_FACTOR
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Runs program $1 once; sets frame, expose and rss.
run_once() {
    local i=$1 line
    if ! line=$("$watcher" "${titles[i]}" /usr/bin/time -v -o "$work/time" "${programs[i]}" \
        2>"$work/log"); then
        cat "$work/log" >&2
        exit 1
    fi
    frame=$(sed -n 's/.*frame_ms=\([0-9.]*\).*/\1/p' <<<"$line")
    expose=$(sed -n 's/.*expose_ms=\([0-9.]*\).*/\1/p' <<<"$line")
    rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time")
}

median() {
    sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

for _ in 1 2; do
    run_once 0
    run_once 1
done

printf '%-4s %-10s %10s %10s %10s\n' run program expose_ms frame_ms peak_kB
: >"$work/results"
for ((run = 1; run <= runs; ++run)); do
    # The order within a pair alternates, so neither program always goes first.
    if ((run % 2)); then order=(0 1); else order=(1 0); fi
    for i in "${order[@]}"; do
        run_once "$i"
        printf '%-4s %-10s %10s %10s %10s\n' "$run" "${names[i]}" "$expose" "$frame" "$rss"
        echo "$run ${names[i]} $expose $frame $rss" >>"$work/results"
    done
done

medianOf() { awk -v n="$1" -v c="$2" '$2 == n {print $c}' "$work/results" | median; }
# The ratio within each run's pair, tarifolux over bare: the two ran back to
# back, so a change of load on the machine between runs cancels out.
pairRatios() {
    awk -v c="$1" '{v[$1, $2] = $c; runs[$1]} END {for (r in runs) print v[r, "tarifolux"] / v[r, "bare"]}' \
        "$work/results" | median
}
echo
printf '%-18s %12s %12s %16s %16s\n' "medians, $runs runs" tarifolux bare "ratio of medians" "median of ratios"
for measure in "expose_ms 3" "frame_ms 4" "peak_kB 5"; do
    read -r label field <<<"$measure"
    a=$(medianOf tarifolux "$field")
    b=$(medianOf bare "$field")
    printf '%-18s %12s %12s %16.3f %16.3f\n' "$label" "$a" "$b" \
        "$(awk -v a="$a" -v b="$b" 'BEGIN {print a / b}')" "$(pairRatios "$field")"
done
