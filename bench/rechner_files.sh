#!/usr/bin/env bash
# tarifolux-rechner over files of 10,000 and 1,000,000 listings, each once as
# it is and once with a target Erlös for every listing: peak resident memory,
# and time, each from /usr/bin/time -v. The memory must not grow with the
# file.
#
#   bash bench/rechner_files.sh BUILD_FOLDER [COUNTS...]
#
# BUILD_FOLDER holds app/tarifolux-rechner and bench/make_listings. The files
# are made in a fresh
# temporary folder and removed at the end.
set -euo pipefail

build=${1:?usage: rechner_files.sh BUILD_FOLDER [COUNTS...]}
shift
counts=("$@")
if ((${#counts[@]} == 0)); then
    counts=(10000 1000000)
fi
program=$build/app/tarifolux-rechner

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The file of bench/listing_file.hpp, as bench_rechner holds it in memory.
# With a third argument 1, with a target Erlös for every listing.
make_file() {
    if (("${3:-0}")); then
        "$build/bench/make_listings" "$1" --ziel-erloes >"$2"
    else
        "$build/bench/make_listings" "$1" >"$2"
    fi
}

printf '%-10s %-8s %-12s %-14s %-10s %-10s %-10s %s\n' listings targets "file MB" "peak RSS kB" \
    "user s" "system s" "wall s" "listings/s (user)"
for run in "${counts[@]/%/:0}" "${counts[@]/%/:1}"; do
    n=${run%:*}
    targets=${run#*:}
    make_file "$n" "$work/in.csv" "$targets"
    /usr/bin/time -v "$program" "$work/in.csv" -o "$work/out.csv" 2>"$work/time.txt" ||
        true
    lines=$(($(wc -l <"$work/out.csv") - 1))
    if ((lines != n)); then
        echo "the result has $lines listings instead of $n" >&2
        exit 1
    fi
    rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
    user=$(awk -F': ' '/User time/ {print $2}' "$work/time.txt")
    system=$(awk -F': ' '/System time/ {print $2}' "$work/time.txt")
    wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {n = split($2, t, ":"); s = 0
        for (i = 1; i <= n; ++i) s = s * 60 + t[i]; print s}' "$work/time.txt")
    # Mindestgebot, the last column, holds a bid for most listings.
    if ((targets)) && ! awk -F';' -v n="$n" 'NR > 1 && $NF != "" {bids++}
            END {exit !(bids > n / 2)}' "$work/out.csv"; then
        echo "the result with targets has no bids" >&2
        exit 1
    fi
    printf '%-10s %-8s %-12s %-14s %-10s %-10s %-10s %s\n' "$n" "$( ((targets)) && echo yes || echo no)" \
        "$(awk -v b="$(stat -c %s "$work/in.csv")" 'BEGIN {printf "%.1f", b / 1e6}')" "$rss" \
        "$user" "$system" "$wall" "$(awk -v n="$n" -v u="$user" 'BEGIN {if (u > 0) printf "%.0f", n / u; else printf "-"}')"
done
