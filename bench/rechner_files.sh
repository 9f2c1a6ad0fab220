#!/usr/bin/env bash
# tarifolux-rechner over files of 10,000 and 1,000,000 listings, each once as
# it is and once with a target Erlös for every listing: peak resident memory,
# and time, each from /usr/bin/time -v. The memory must not grow with the
# file.
#
#   bash bench/rechner_files.sh BUILD_FOLDER [COUNTS...]
#
# BUILD_FOLDER holds app/tarifolux-rechner. The files are made in a fresh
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

# The same shape as bench/rechner_bench.cpp: a seller's export, every
# twentieth listing with a slip in the highest bid that brings a box; with
# targets (third argument 1), a target Erlös for every listing, every
# fiftieth out of reach.
make_file() {
    awk -v n="$1" -v targets="${3:-0}" 'BEGIN {
        split("1 2,50 12,50 19,99 25 99 150 300", price, " ")
        split("Gratisbild| 3 Bilder|Diashow|XXL-Format", picture, "|")
        split(" Päckchen = 4,30| Maxibrief = 2,20| Packet bis 5 kg = 7,00|5,90", shipping, "|")
        split("10 25,50 50 99,99 0 250 -5 1000 4999,99", target, " ")
        printf "Artikelnummer;Titel;Startpreis;Sofortkauf;Bilder;Galerie;Fettdruck;Höchstgebot;Versand;plus Provision%s\n",
            targets ? ";Ziel-Erlös" : ""
        for (i = 0; i < n; ++i) {
            printf "%d;\"Angebot Nr. %d; gut\";%s;%s;%s;%s;%s;%s;%s;%s", 100000 + i, i,
                price[i % 8 + 1], (i % 3 == 0) ? "0" : price[(i + 3) % 8 + 1], picture[i % 4 + 1],
                (i % 2) ? "x" : "", (i % 5) ? "nein" : "ja", (i % 20 == 7) ? "12x" : (i % 700),
                shipping[i % 4 + 1], (i % 2) ? "1" : "0"
            if (targets) {
                printf ";%s", (i % 50 == 3) ? "2000000" : target[i % 9 + 1]
            }
            printf "\n"
        }
    }' >"$2"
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
