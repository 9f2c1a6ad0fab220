"""A listing file through tarifolux-rechner and back into LibreOffice Calc.

Runs tarifolux-rechner over files LibreOffice Calc wrote (tests/data/libreoffice),
then lets headless LibreOffice, with German settings, import the input and the
output as a seller would open them, and saves both as flat XML spreadsheets.
In the output every cell of the input must be imported as it was from the
input itself, and every appended cell except Meldung that holds a text must be
a number of the value the text says (so a decimal comma was read as one).

Usage: roundtrip_test.py TARIFOLUX-RECHNER DATA-FOLDER
LibreOffice runs in a profile and folder of its own, and every run of it is
bounded in time; its whole process group is ended when it overruns.
"""

import csv
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

TIMEOUT = 180  # seconds for one run of LibreOffice
APPENDED = ["Einst.gebühren", "Provision", "Summe", "Soll-Überweisung", "Erlös", "Meldung",
            "Mindestgebot"]
NS = {
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
}

# The files and how LibreOffice is to import them: the options of its CSV
# import (field separator, text delimiter '"', character set 76 UTF-8 or
# 1 Windows-1252, first line 1, no column formats, language 1031 German,
# quoted fields not as text, detect special numbers).
FILES = [
    ("angebote-windows1252-semikolon.csv", ";", "cp1252", "59,34,1,1,,1031,false,true"),
    ("angebote-utf8-tab.csv", "\t", "utf-8", "9,34,76,1,,1031,false,true"),
]

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run_bounded(command, **kwargs):
    """Runs a command in a process group of its own, ended whole on overrun."""
    process = subprocess.Popen(command, start_new_session=True, **kwargs)
    try:
        return process.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()
        sys.exit(f"LibreOffice did not finish within {TIMEOUT} s: {command}")


def cells(fods):
    """The rows of the first sheet: (type, value, text) per cell."""
    root = ET.parse(fods).getroot()
    table = root.find(".//table:table", NS)
    rows = []
    for row in table.findall("table:table-row", NS):
        repeat_rows = int(row.get(f"{{{NS['table']}}}number-rows-repeated", "1"))
        line = []
        for cell in row.findall("table:table-cell", NS):
            repeat = int(cell.get(f"{{{NS['table']}}}number-columns-repeated", "1"))
            kind = cell.get(f"{{{NS['office']}}}value-type", "")
            value = cell.get(f"{{{NS['office']}}}value", "")
            text = "\n".join("".join(p.itertext()) for p in cell.findall("text:p", NS))
            line.extend([(kind, value, text)] * min(repeat, 64))
        while line and line[-1] == ("", "", ""):
            line.pop()
        if line:
            rows.extend([line] * min(repeat_rows, 64))
    return rows


def main():
    rechner, data = sys.argv[1], sys.argv[2]
    soffice = shutil.which("soffice")
    if not soffice:
        sys.exit("soffice not found: install libreoffice-calc-nogui")
    work = tempfile.mkdtemp(prefix="tarifolux-office-")
    try:
        profile = os.path.join(work, "profile")
        os.makedirs(os.path.join(profile, "user"))
        shutil.copy(os.path.join(data, "registrymodifications.xcu"), os.path.join(profile, "user"))
        env = dict(os.environ, HOME=work, SAL_USE_VCLPLUGIN="svp")
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        for name, delimiter, encoding, options in FILES:
            stem = name[: -len(".csv")]
            original = os.path.join(work, stem + "-eingabe.csv")
            result = os.path.join(work, stem + "-ergebnis.csv")
            shutil.copy(os.path.join(data, name), original)
            status = subprocess.run([rechner, original, "-o", result], stderr=subprocess.PIPE,
                                    timeout=60).returncode
            check(status == 0, f"{name}: tarifolux-rechner ended with {status}")
            out = os.path.join(work, "out-" + stem)
            run_bounded([soffice, "--headless", "--norestore", "--nolockcheck",
                         f"-env:UserInstallation=file://{profile}",
                         f"--infilter=Text - txt - csv (StarCalc):{options}",
                         "--convert-to", "fods", "--outdir", out, original, result],
                        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            imported_input = cells(os.path.join(out, stem + "-eingabe.fods"))
            imported_result = cells(os.path.join(out, stem + "-ergebnis.fods"))
            with open(result, encoding=encoding, newline="") as f:
                written = list(csv.reader(f, delimiter=delimiter))

            width = len(imported_input[0])
            check(len(imported_result) == len(imported_input) == len(written),
                  f"{name}: {len(imported_input)} rows in, {len(imported_result)} imported, "
                  f"{len(written)} written")
            check([c[2] for c in imported_result[0][width:]] == APPENDED,
                  f"{name}: appended header {imported_result[0][width:]}")
            for number, (before, after, texts) in enumerate(
                    zip(imported_input, imported_result, written), start=1):
                check(after[:width] == before + [("", "", "")] * (width - len(before)),
                      f"{name}, row {number}: input cells {before} became {after[:width]}")
                if number == 1:
                    continue
                for column, title in enumerate(APPENDED):
                    if title == "Meldung":
                        continue
                    text = texts[width + column]
                    cell = after[width + column] if width + column < len(after) else ("", "", "")
                    if not text:
                        check(cell[0] == "", f"{name}, row {number}: empty {APPENDED[column]} "
                                             f"imported as {cell}")
                        continue
                    check(cell[0] == "float" and float(cell[1]) == float(text.replace(",", ".")),
                          f"{name}, row {number}: {APPENDED[column]} „{text}“ imported as {cell}")
            print(f"{name}: {len(written) - 1} listings imported back, every result a number")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
