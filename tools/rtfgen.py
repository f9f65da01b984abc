"""Small writer of plain RTF 1.x help pages (ANSI, code page 1252, Arial).

A page is a list of blocks:
    ("title", text)             page heading, 12 pt bold
    ("head", text)              section heading, 11 pt bold
    ("para", text)              paragraph, 10 pt
    ("note", text)              paragraph in italics, 10 pt
    ("bullets", [text, ...])    bulleted paragraphs, 10 pt
    ("table", [widths], [[cell, ...], ...])
                                table with borders; the first row is the header (bold);
                                widths in twips, one per column
Inline markup in any text: **bold** and _{subscript}.
"""

ARIAL = 0
TITLE_COLOUR = 1

HEADER = (
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2057\n"
    "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n"
    "{\\colortbl ;\\red0\\green64\\blue64;}\n"
    "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134\n"
)

WRAP = 90


def _escape_char(ch):
    if ch in "\\{}":
        return "\\" + ch
    if ch == "\t":
        return "\\tab "
    code = ord(ch)
    if 32 <= code < 127:
        return ch
    try:
        byte = ch.encode("cp1252")
    except UnicodeEncodeError:
        raise ValueError("character %r is not in code page 1252" % ch)
    return "\\'%02x" % byte[0]


def inline(text):
    """Turns one text with **bold** and _{sub} markup into RTF, wrapping long lines at blanks."""
    out = []
    line_len = 0
    i = 0
    bold = False
    while i < len(text):
        if text.startswith("**", i):
            bold = not bold
            out.append("\\b " if bold else "\\b0 ")
            i += 2
            continue
        if text.startswith("_{", i):
            end = text.index("}", i)
            out.append("{\\sub " + "".join(_escape_char(c) for c in text[i + 2:end]) + "}")
            i = end + 1
            continue
        ch = text[i]
        escaped = _escape_char(ch)
        out.append(escaped)
        line_len += len(escaped)
        if ch == " " and line_len >= WRAP:
            out.append("\n")
            line_len = 0
        i += 1
    if bold:
        raise ValueError("unclosed ** in %r" % text)
    return "".join(out)


def _para(fmt, text, space_before):
    sb = "\\sb%d" % space_before if space_before else ""
    return "\\pard\\plain\\f0%s%s %s\\par\n" % (fmt, sb, inline(text))


def _table(widths, rows):
    out = []
    for r, row in enumerate(rows):
        if len(row) != len(widths):
            raise ValueError("row %r has %d cells, table has %d columns" % (row, len(row), len(widths)))
        out.append("\\trowd\\trgaph85\\trleft0")
        if r == 0:
            out.append("\\trhdr")
        out.append("\n")
        edge = 0
        for w in widths:
            edge += w
            out.append("\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
                       "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx%d\n" % edge)
        for cell in row:
            bold = "\\b" if r == 0 else ""
            out.append("\\pard\\intbl\\plain\\f0\\fs20%s %s\\cell\n" % (bold, inline(cell)))
        out.append("\\row\n")
    return "".join(out)


def render(blocks):
    out = [HEADER]
    after_table = False
    for kind, *args in blocks:
        gap = 120 if after_table else 0
        if kind == "title":
            out.append(_para("\\fs24\\b\\cf%d\\sa160" % TITLE_COLOUR, args[0], 0))
        elif kind == "head":
            out.append(_para("\\fs22\\b\\sa80", args[0], 200))
        elif kind == "para":
            out.append(_para("\\fs20\\sa100", args[0], gap))
        elif kind == "note":
            out.append(_para("\\fs20\\i\\sa100", args[0], gap))
        elif kind == "bullets":
            for n, item in enumerate(args[0]):
                out.append(_para("\\fs20\\fi-284\\li568\\sa60\\tx284",
                                 "\u2022\t" + item, gap if n == 0 else 0))
        elif kind == "table":
            out.append(_table(args[0], args[1]))
        else:
            raise ValueError("unknown block kind %r" % kind)
        after_table = kind == "table"
    if after_table:
        out.append("\\pard\\plain\\f0\\fs20\\par\n")
    out.append("}\n")
    return "".join(out)
