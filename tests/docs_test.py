"""Runs every command a page of the documentation shows and compares what it
prints with what the page says it prints.

A fenced block whose first line is "$ PROGRAM ARGUMENTS..." is a command and,
below it, its standard output; a block right after it marked with the comment
<!-- standard error --> is its standard error. A block marked with
<!-- file: NAME --> is a file the commands read, written into a temporary
folder of this test's own, where the commands run.

Usage: docs_test.py PAGE NAME=PROGRAM...   (e.g. tarifolux-rechner=/path/to/it)
A command whose program is not given fails the test; one whose program is
given as empty (not built here) is left out, and said so.
"""

import os
import re
import shlex
import subprocess
import sys
import tempfile

FENCE = re.compile(r"^```[^\n]*\n(.*?)^```$", re.S | re.M)
MARK = re.compile(r"<!--\s*(standard error|file:\s*(\S+))\s*-->\s*$")


def blocks(page):
    """Each fenced block with the marker on the line before it, if any."""
    for match in FENCE.finditer(page):
        before = page[: match.start()].rstrip("\n").rsplit("\n", 1)[-1]
        mark = MARK.search(before)
        yield (mark.group(1) if mark else None), match.group(1)


def main():
    page_path = sys.argv[1]
    programs = dict(arg.split("=", 1) for arg in sys.argv[2:])
    with open(page_path, encoding="utf-8") as f:
        page = f.read()
    failures = []
    commands = 0
    with tempfile.TemporaryDirectory(prefix="docs-test-") as folder:
        items = list(blocks(page))
        for index, (mark, text) in enumerate(items):
            if mark and mark.startswith("file:"):
                name = mark.split(":", 1)[1].strip()
                with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
                    f.write(text)
                continue
            if not text.startswith("$ "):
                continue
            first, _, expected = text.partition("\n")
            argv = shlex.split(first[2:])
            if argv[0] not in programs:
                failures.append(f"{first}: no program given for {argv[0]}")
                continue
            if not programs[argv[0]]:
                print(f"{first}: left out, {argv[0]} is not built here")
                continue
            commands += 1
            env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
            run = subprocess.run([programs[argv[0]]] + argv[1:], cwd=folder, env=env,
                                 capture_output=True, timeout=120)
            out = run.stdout.decode("utf-8")
            if out != expected:
                failures.append(f"{first}: standard output differs from the page:\n"
                                f"--- page\n{expected}--- program\n{out}")
            following = items[index + 1] if index + 1 < len(items) else (None, "")
            if following[0] == "standard error":
                err = run.stderr.decode("utf-8")
                if err != following[1]:
                    failures.append(f"{first}: standard error differs from the page:\n"
                                    f"--- page\n{following[1]}--- program\n{err}")
    if commands == 0:
        failures.append(f"{page_path}: no command found")
    for failure in failures:
        print(failure)
    print(f"{commands} commands of {page_path} run, {len(failures)} differences")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
