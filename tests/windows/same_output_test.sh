#!/usr/bin/env bash
# tarifolux-rechner.exe under Wine and the Linux tarifolux-rechner on the same
# files give the same bytes: standard output, standard error, the exit status
# and the file written with -o (UTF-8, Windows-1252, UTF-16 in both byte
# orders, the fuzzing corpus of odd files, one listing as options).
#
#   same_output_test.sh WINDOWS_PROGRAM LINUX_PROGRAM SOURCE_FOLDER
# WINDOWS_PROGRAM runs the .exe under Wine (a script of the build).
set -euo pipefail
windows=$1
linux=$2
source=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/files"
cp "$source"/tests/data/libreoffice/*.csv "$work/files/"
for file in "$source"/fuzz/csv_corpus/*; do
    cp "$file" "$work/files/korpus-$(basename "$file").csv"
done
printf 'Startpreis;Galerie;Höchstgebot;Titel\n12,50;x;80;Bücher für Köln\n3;;;\n' \
    >"$work/files/umlaute-utf8.csv"
cp "$work/files/umlaute-utf8.csv" "$work/files/Grüße aus Köln.csv"
printf 'Startpreis;Titel\n12,50;Gr\xfc\xdfe aus M\xfcnchen\n' >"$work/files/windows-1252.csv"
# UTF-16 of the UTF-8 file, with its byte-order mark, in both byte orders.
for order in LE BE; do
    iconv -f UTF-8 -t "UTF-16$order" "$work/files/umlaute-utf8.csv" >"$work/body"
    if [[ $order == LE ]]; then printf '\xff\xfe'; else printf '\xfe\xff'; fi \
        >"$work/files/utf-16-$order.csv"
    cat "$work/body" >>"$work/files/utf-16-$order.csv"
done
rm -f "$work/body"

failures=0
# Runs both programs in the folder of the files with the same arguments and
# standard input; compares everything they leave.
compare() {
    local what=$1 input=$2
    shift 2
    for side in linux windows; do
        local program=$linux
        [[ $side == windows ]] && program=$windows
        rm -rf "$work/$side"
        mkdir "$work/$side"
        (cd "$work/files" && set +e
         "$program" "$@" <"$input" >"$work/$side/out" 2>"$work/$side/err"
         echo $? >"$work/$side/status"
         if [[ -f ergebnis.csv ]]; then mv ergebnis.csv "$work/$side/ergebnis.csv"; fi)
    done
    if ! diff -r "$work/linux" "$work/windows" >"$work/diff"; then
        echo "DIFFERENT: $what"
        head -c 2000 "$work/diff"
        failures=$((failures + 1))
    fi
}

count=0
for file in "$work"/files/*.csv; do
    name=$(basename "$file")
    compare "$name to standard output" /dev/null "$name"
    compare "$name from standard input" "$file" -
    compare "$name with -o into a new file" /dev/null "$name" -o ergebnis.csv
    count=$((count + 3))
done
compare "one listing as options" /dev/null --startpreis 12,50 --galerie --hoechstgebot 80
compare "a target Erlös" /dev/null --startpreis 2 --ziel-erloes 50
compare "wrong use" /dev/null --unbekannt
compare "the help" /dev/null --help
compare "the version" /dev/null --version
count=$((count + 5))

echo "$count runs compared, $failures different"
((failures == 0))
