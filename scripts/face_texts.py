#!/usr/bin/env python3
# SPDX-License-Identifier: MIT

"""Checks that the faces type no text: no character outside ASCII stands in the
sources of app/ and web/ outside comments, since every text a user sees comes from
the core's catalogue (text/JapaneseTexts.h). The page's sources, which take every
chart number from the core at run time, also hold none of the chart's sizes (the
picture's 721 x 417, the cleared 720 x 420).

    python3 scripts/face_texts.py     lists each offending line; exits 1 when there is
                                      one, or when a file is of a kind it cannot read

Every file git tracks under app/ and web/ is read; a file of a kind not listed here
is an error, never skipped.
"""

import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
FOLDERS = ("app", "web")
# The chart's sizes as whole numbers; web/CMakeLists.txt is the build's, not the page's.
CHART_NUMBERS = re.compile(r"(?<![0-9.])(721|417|720|420)(?![0-9])")


def c_like(text, quotes):
    """The text with // and /* */ comments blanked, strings kept; line ends stay."""
    out = []
    i, n = 0, len(text)
    quote = None
    while i < n:
        c = text[i]
        if quote:
            out.append(c)
            if c == "\\" and i + 1 < n:
                out.append(text[i + 1])
                i += 2
                continue
            if c == quote:
                quote = None
            i += 1
        elif text.startswith("//", i):
            end = text.find("\n", i)
            i = n if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append("\n" * text.count("\n", i, end))
            i = end
        else:
            if c in quotes:
                quote = c
            out.append(c)
            i += 1
    return "".join(out)


def cpp(text):
    return c_like(text, "\"'")


def js(text):
    return c_like(text, "\"'`")


def css(text):
    return c_like(text, "\"'")


def html(text):
    out = []
    i = 0
    while True:
        start = text.find("<!--", i)
        if start < 0:
            out.append(text[i:])
            break
        end = text.find("-->", start)
        end = len(text) if end < 0 else end + 3
        out.append(text[i:start] + "\n" * text.count("\n", start, end))
        i = end
    return "".join(out)


def hash_comments(text):
    return "\n".join(line.split("#", 1)[0] for line in text.split("\n"))


def plain(text):
    return text


def reader(path):
    name = path.name
    if name == "CMakeLists.txt" or name.endswith(".cmake"):
        return hash_comments
    for suffix, read in ((".cpp", cpp), (".h", cpp), (".h.in", cpp), (".js", js), (".js.in", js),
                         (".css", css), (".html", html), (".webmanifest", plain), (".json", plain)):
        if name.endswith(suffix):
            return read
    return None


def main():
    listed = subprocess.run(["git", "ls-files", "--", *FOLDERS], cwd=ROOT, check=True,
                            capture_output=True, text=True).stdout.split()
    if not listed:
        print("no files found under " + ", ".join(FOLDERS))
        return 1
    failed = False
    for relative in sorted(listed):
        path = ROOT / relative
        read = reader(path)
        if read is None:
            print(f"{relative}: a kind of file this check cannot read")
            failed = True
            continue
        code = read(path.read_text(encoding="utf-8"))
        for number, line in enumerate(code.split("\n"), 1):
            if any(ord(c) > 0x7F for c in line):
                print(f"{relative}:{number}: {line.strip()}")
                failed = True
            elif relative.startswith("web/") and not relative.endswith("CMakeLists.txt") and CHART_NUMBERS.search(line):
                print(f"{relative}:{number}: a chart number: {line.strip()}")
                failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
