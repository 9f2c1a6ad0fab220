#!/usr/bin/env bash
# Makes the CSV files of this folder from angebote.fods with LibreOffice Calc,
# headless, in a profile of its own with German locale settings. Run it here
# after changing angebote.fods; it needs libreoffice-calc-nogui.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The profile: German as the locale of the user interface and of documents.
mkdir -p "$work/profile/user"
cp registrymodifications.xcu "$work/profile/user/"

# export NAME FIELD-SEPARATOR CHARACTER-SET: the options of LibreOffice's CSV
# export ("Text - txt - csv (StarCalc)"): field separator, text delimiter '"',
# character set (76 UTF-8, 1 Windows-1252), first line 1, no column formats,
# language 1031 (German), quote all text cells false, detect special numbers
# true, save cell contents as shown true.
export_csv() {
    local name=$1 separator=$2 charset=$3
    timeout 120 soffice --headless --norestore \
        "-env:UserInstallation=file://$work/profile" \
        --convert-to "csv:Text - txt - csv (StarCalc):$separator,34,$charset,1,,1031,false,true,true" \
        --outdir "$work/out" angebote.fods >/dev/null
    mv "$work/out/angebote.csv" "$name"
}
export_csv angebote-utf8-semikolon.csv 59 76
export_csv angebote-windows1252-semikolon.csv 59 1
export_csv angebote-utf8-tab.csv 9 76
export_csv angebote-windows1252-tab.csv 9 1
soffice --version
