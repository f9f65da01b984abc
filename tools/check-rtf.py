#!/usr/bin/env python3
"""Checks the structure of RTF help pages and prints their plain text.

    python3 tools/check-rtf.py [--text] FILE.rtf ...

For each file: 7-bit bytes only (other characters as \\'hh escapes of code page 1252), the
RTF 1 header with code page 1252 and an Arial font table, balanced braces with nothing after
the last one, only the control words this project writes, valid hex escapes, font sizes of
10 to 12 points, and well-formed tables (as many cells as cell edges, edges increasing).
Exit status 1 when any file fails. With --text, each file's text is printed as well.
"""
import re
import sys

KNOWN = {
    "rtf", "ansi", "ansicpg", "deff", "deflang", "fonttbl", "f", "fswiss", "fcharset",
    "colortbl", "red", "green", "blue", "paperw", "paperh", "margl", "margr", "margt", "margb",
    "pard", "plain", "fs", "b", "i", "cf", "sa", "sb", "li", "fi", "tx", "par", "tab", "sub",
    "trowd", "trgaph", "trleft", "trhdr", "clbrdrt", "clbrdrl", "clbrdrb", "clbrdrr", "brdrs",
    "brdrw", "cellx", "intbl", "cell", "row",
}
TOKEN = re.compile(rb"\\([a-z]+)(-?\d+)? ?|\\'([0-9a-fA-F]{2})|\\([\\{}])|\\(.)|([{}])|([^\\{}]+)",
                   re.S)


def check(path):
    data = open(path, "rb").read()
    errors = []
    if any(b > 127 for b in data):
        errors.append("bytes above 127")
    if not data.startswith(b"{\\rtf1\\ansi\\ansicpg1252"):
        errors.append("header is not {\\rtf1\\ansi\\ansicpg1252")
    if b"{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}" not in data:
        errors.append("no Arial font table")
    depth = 0
    end = None
    text = []
    group_skip = []          # depth at which a destination group (font/colour table) began
    cellx = []
    cells = 0
    in_row = False
    for m in TOKEN.finditer(data):
        word, num, hexch, esc, other, brace, plain = m.groups()
        if end is not None and m.group(0).strip():
            errors.append("text after the closing brace")
            break
        if brace == b"{":
            depth += 1
        elif brace == b"}":
            depth -= 1
            if group_skip and depth < group_skip[-1]:
                group_skip.pop()
            if depth < 0:
                errors.append("unbalanced '}'")
                break
            if depth == 0:
                end = m.end()
        elif word is not None:
            w = word.decode()
            if w not in KNOWN:
                errors.append("unknown control word \\" + w)
            if w in ("fonttbl", "colortbl"):
                group_skip.append(depth)
            if w == "fs" and not 20 <= int(num) <= 24:
                errors.append("font size \\fs%s outside 10-12 pt" % num.decode())
            if w == "trowd":
                if in_row:
                    errors.append("\\trowd inside a row")
                in_row, cellx, cells = True, [], 0
            elif w == "cellx":
                cellx.append(int(num))
                if len(cellx) > 1 and cellx[-1] <= cellx[-2]:
                    errors.append("cell edges not increasing")
            elif w == "intbl" and not in_row:
                errors.append("\\intbl outside a row")
            elif w == "cell":
                cells += 1
                text.append(" | ")
            elif w == "row":
                if not in_row:
                    errors.append("\\row without \\trowd")
                elif cells != len(cellx):
                    errors.append("row with %d cells and %d edges" % (cells, len(cellx)))
                in_row = False
                text.append("\n")
            elif w == "par":
                text.append("\n")
            elif w == "tab":
                text.append("\t")
        elif hexch is not None:
            if not group_skip:
                text.append(bytes([int(hexch, 16)]).decode("cp1252"))
        elif esc is not None:
            text.append(esc.decode())
        elif other is not None:
            if other not in (b"\n", b"\r"):
                errors.append("unexpected control symbol \\" + other.decode(errors="replace"))
        elif plain is not None:
            if not group_skip:
                text.append(plain.replace(b"\r", b"").replace(b"\n", b"").decode("ascii", "replace"))
    if end is None:
        errors.append("unbalanced braces: %d left open" % depth)
    if in_row:
        errors.append("unfinished table row")
    return errors, "".join(text)


def main(argv):
    show = "--text" in argv
    files = [a for a in argv if a != "--text"]
    failed = 0
    for path in files:
        errors, text = check(path)
        status = "ok" if not errors else "FAIL: " + "; ".join(sorted(set(errors)))
        print("%s: %s" % (path, status))
        if show:
            print(text)
        failed += bool(errors)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
