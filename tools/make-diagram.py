#!/usr/bin/env python3
"""Builds the diagram window's picture, Images/ZorvDiag.wmf, from its description.

    tools/make-diagram.py [tools/diagram.txt [Images/ZorvDiag.wmf]]

The description (tools/diagram.txt) is a list of drawing elements, one a line, painted in order,
in twips (1440 to the inch) from the picture's top-left corner. A line is a kind followed by
numbers and name=value settings; a line starting with '#' is a comment. Colours are #rrggbb or a name given by
a 'colour' line. Kinds:

    size W H                               the picture's frame
    colour NAME #rrggbb
    rect X Y W H [fill=C] [line=C] [width=N]
    round X Y W H R [fill=C] [line=C] [width=N]          rounded corners of radius R
    ellipse CX CY RX RY [fill=C] [line=C] [width=N]
    poly X,Y X,Y ... [fill=C] [line=C] [width=N]         a closed polygon
    path X,Y X,Y ... [line=C] [width=N] [dash=1]         an open line
    gradient X Y W H top=C bottom=C steps=N              horizontal bands blending top to bottom
    text X Y "TEXT" [size=PT] [bold=1] [italic=1] [colour=C] [align=left|centre|right]
                                                         X, Y: the start (or centre, end) of the baseline
    arrow X1,Y1 X2,Y2 [shaft=N] [head=N] [headlength=N] fill=C line=C   a block arrow from 1 to 2
    turn CX CY R [fill=C] [line=C]                       a circular arrow (turning, clockwise)
    surface X1 X2 Y [fill=C] [bottom=Y2] [seed=S]        ground from Y to Y2 with a gently uneven top
    tufts X1 X2 Y [fill=C] [seed=S] [every=N]            grass along the ground line
    scatter X Y W H count=N fill=C,C.. [line=C] [size=A-B] [seed=S]   grains, pebbles, bubbles
    waves X Y W H rows=N [line=C] [width=N]             wave lines on water
    plant X Y H [fill=C] [line=C]                        a young plant standing on the ground at X, Y
    roots X Y DEPTH [fill=C] [line=C] [seed=S] [spread=N]  a root system from X, Y downwards
    strands X Y W H count=N [fill=C] [line=C] [seed=S]   roots seen in a section, running across

Everything is written as Windows metafile records: a placeable header (frame in twips), the
window origin and extent, pens, brushes and fonts created, selected and deleted, polygons,
polylines, rectangles, rounded rectangles, ellipses and text.
"""

import math
import os
import random
import shlex
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def parse_colour(value, colours):
    if value is None or value == "none":
        return None
    if value in colours:
        return colours[value]
    if value.startswith("#") and len(value) == 7:
        return tuple(int(value[i:i + 2], 16) for i in (1, 3, 5))
    raise ValueError("unknown colour %r" % value)


def blend(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


class Metafile:
    """Records of a metafile, with pens, brushes and fonts created only when they change."""

    SLOTS = 6

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.records = []
        self.free = list(range(self.SLOTS))
        self.current = {"pen": None, "brush": None, "font": None}
        self.slot = {"pen": None, "brush": None, "font": None}
        self.text_colour = None
        self.text_align = None
        self.record(0x0103, [8])  # anisotropic mapping
        self.record(0x020B, [0, 0])  # window origin (y, x)
        self.record(0x020C, [height, width])  # window extent (y, x)
        self.record(0x0102, [1])  # transparent background for text and hatches
        self.record(0x0106, [2])  # winding fill

    def record(self, function, words):
        words = [w & 0xFFFF for w in words]
        self.records.append(struct.pack("<IH", 3 + len(words), function) + struct.pack("<%dH" % len(words), *words))

    def _object(self, kind, key, function, words):
        if self.current[kind] == key:
            return
        slot = self.free.pop(0)
        self.record(function, words)
        self.record(0x012D, [slot])
        if self.slot[kind] is not None:
            self.record(0x01F0, [self.slot[kind]])
            self.free.append(self.slot[kind])
            self.free.sort()
        self.slot[kind] = slot
        self.current[kind] = key

    @staticmethod
    def colourref(c):
        r, g, b = c
        return [r | (g << 8), b]

    def pen(self, colour, width=0, dash=False):
        if colour is None:
            self._object("pen", "none", 0x02FA, [5, 0, 0, 0, 0])
        else:
            style = 1 if dash else 0
            if dash:
                width = 0
            self._object("pen", (colour, width, dash), 0x02FA, [style, width, 0] + self.colourref(colour))

    def brush(self, colour):
        if colour is None:
            self._object("brush", "none", 0x02FC, [1, 0, 0, 0])
        else:
            self._object("brush", colour, 0x02FC, [0] + self.colourref(colour) + [0])

    def font(self, twips, bold, italic):
        face = b"Arial"
        name = face + b"\0" * (32 - len(face))
        fixed = struct.pack("<hhhhhBBBBBBBB", -twips, 0, 0, 0, 700 if bold else 400, 1 if italic else 0, 0, 0,
                            0, 0, 0, 2, 0)
        words = list(struct.unpack("<%dH" % ((len(fixed) + len(name)) // 2), fixed + name))
        self._object("font", (twips, bold, italic), 0x02FB, words)

    def style(self, fill, line, width):
        self.pen(line, width)
        self.brush(fill)

    def rect(self, x, y, w, h):
        self.record(0x041B, [y + h, x + w, y, x])

    def round_rect(self, x, y, w, h, r):
        self.record(0x061C, [2 * r, 2 * r, y + h, x + w, y, x])

    def ellipse(self, cx, cy, rx, ry):
        self.record(0x0418, [cy + ry, cx + rx, cy - ry, cx - rx])

    def polygon(self, points):
        words = [len(points)]
        for x, y in points:
            words += [int(round(x)), int(round(y))]
        self.record(0x0324, words)

    def polyline(self, points):
        words = [len(points)]
        for x, y in points:
            words += [int(round(x)), int(round(y))]
        self.record(0x0325, words)

    def text(self, x, y, text, colour, align):
        if colour != self.text_colour:
            self.record(0x0209, self.colourref(colour))
            self.text_colour = colour
        mode = {"left": 0, "centre": 6, "right": 2}[align] | 24  # on the baseline
        if mode != self.text_align:
            self.record(0x012E, [mode])
            self.text_align = mode
        data = text.encode("latin-1")
        padded = data + (b"\0" if len(data) % 2 else b"")
        words = [len(data)] + list(struct.unpack("<%dH" % (len(padded) // 2), padded)) + [y, x]
        self.record(0x0521, words)

    def bytes(self):
        for kind in ("pen", "brush", "font"):
            if self.slot[kind] is not None:
                self.record(0x01F0, [self.slot[kind]])
        body = b"".join(self.records) + struct.pack("<IH", 3, 0)
        max_record = max(struct.unpack("<I", r[:4])[0] for r in self.records)
        header = struct.pack("<HHHIHIH", 1, 9, 0x0300, (18 + len(body)) // 2, self.SLOTS, max_record, 0)
        placeable = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, 0, 0, self.width, self.height, 1440, 0)
        checksum = 0
        for (w,) in struct.iter_unpack("<H", placeable):
            checksum ^= w
        return placeable + struct.pack("<H", checksum) + header + body


# ---- shapes built from primitives ------------------------------------------------------------

def block_arrow(x1, y1, x2, y2, shaft, head, head_length):
    dx, dy = x2 - x1, y2 - y1
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    nx, ny = -uy, ux
    bx, by = x2 - ux * head_length, y2 - uy * head_length
    s, h = shaft / 2, head / 2
    return [(x1 + nx * s, y1 + ny * s), (bx + nx * s, by + ny * s), (bx + nx * h, by + ny * h), (x2, y2),
            (bx - nx * h, by - ny * h), (bx - nx * s, by - ny * s), (x1 - nx * s, y1 - ny * s)]


def turning_arrow(cx, cy, r):
    """A ring of 300 degrees with an arrow head at its end, turning clockwise on screen."""
    width = r * 0.36
    outer, inner = r + width / 2, r - width / 2
    start, end = 110.0, 110.0 + 290.0
    steps = 40
    ring_out, ring_in = [], []
    for i in range(steps + 1):
        a = math.radians(start + (end - start) * i / steps)
        ring_out.append((cx + outer * math.cos(a), cy + outer * math.sin(a)))
        ring_in.append((cx + inner * math.cos(a), cy + inner * math.sin(a)))
    a = math.radians(end)
    tip_angle = math.radians(end + 32)
    head_out = (cx + (r + width * 1.15) * math.cos(a), cy + (r + width * 1.15) * math.sin(a))
    head_in = (cx + (r - width * 1.15) * math.cos(a), cy + (r - width * 1.15) * math.sin(a))
    tip = (cx + r * math.cos(tip_angle), cy + r * math.sin(tip_angle))
    return ring_out + [head_out, tip, head_in] + list(reversed(ring_in))


def leaf(x, y, angle, length, width):
    a = math.radians(angle)
    ux, uy = math.cos(a), -math.sin(a)
    nx, ny = -uy, ux
    points = []
    for i in range(13):
        t = i / 12
        w = math.sin(math.pi * t) * width / 2
        points.append((x + ux * length * t + nx * w, y + uy * length * t + ny * w))
    for i in range(11, 0, -1):
        t = i / 12
        w = math.sin(math.pi * t) * width / 2
        points.append((x + ux * length * t - nx * w, y + uy * length * t - ny * w))
    return points


def thick_line(points, width_start, width_end):
    """A tapering band along a line, as a polygon."""
    left, right = [], []
    n = len(points)
    for i, (x, y) in enumerate(points):
        x0, y0 = points[max(i - 1, 0)]
        x1, y1 = points[min(i + 1, n - 1)]
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy) or 1
        nx, ny = -dy / length, dx / length
        w = (width_start + (width_end - width_start) * i / max(n - 1, 1)) / 2
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    return left + list(reversed(right))


def root_system(rng, x, y, depth, spread):
    """Tapering roots: a tap root with side roots and their branches, as polygons."""
    shapes = []

    def grow(x0, y0, angle, length, width, level):
        points = [(x0, y0)]
        steps = max(4, int(length / 90))
        px, py = x0, y0
        for _ in range(steps):
            angle += rng.uniform(-14, 14)
            angle = max(15, min(165, angle))
            px += math.cos(math.radians(angle)) * length / steps
            py += math.sin(math.radians(angle)) * length / steps
            points.append((px, py))
        shapes.append(thick_line(points, width, max(width * 0.35, 10)))
        if level < 2:
            branches = 4 if level == 0 else 2
            for b in range(branches):
                t = (b + 1) / (branches + 1)
                bx, by = points[int(t * (len(points) - 1))]
                side = -1 if b % 2 == 0 else 1
                grow(bx, by, angle + side * rng.uniform(35, 60), length * rng.uniform(0.35, 0.55) * (spread / 600),
                     width * 0.55, level + 1)

    grow(x, y, 90, depth, 70, 0)
    return shapes


def main():
    source = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "diagram.txt")
    target = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "..", "Images", "ZorvDiag.wmf")
    colours = {}
    wmf = None
    with open(source, encoding="utf-8") as f:
        lines = f.read().splitlines()
    for number, raw in enumerate(lines, 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        words = shlex.split(line)
        kind, args = words[0], words[1:]
        plain = [a for a in args if "=" not in a]
        opts = dict(a.split("=", 1) for a in args if "=" in a)
        colour = lambda key, default=None: parse_colour(opts.get(key, default), colours)
        width = int(opts.get("width", 0))
        try:
            if kind == "size":
                wmf = Metafile(int(plain[0]), int(plain[1]))
            elif kind == "colour":
                colours[plain[0]] = parse_colour(plain[1], colours)
            elif kind == "rect":
                x, y, w, h = map(int, plain)
                wmf.style(colour("fill"), colour("line"), width)
                wmf.rect(x, y, w, h)
            elif kind == "round":
                x, y, w, h, r = map(int, plain)
                wmf.style(colour("fill"), colour("line"), width)
                wmf.round_rect(x, y, w, h, r)
            elif kind == "ellipse":
                cx, cy, rx, ry = map(int, plain)
                wmf.style(colour("fill"), colour("line"), width)
                wmf.ellipse(cx, cy, rx, ry)
            elif kind == "poly":
                points = [tuple(map(int, p.split(","))) for p in plain]
                wmf.style(colour("fill"), colour("line"), width)
                wmf.polygon(points)
            elif kind == "path":
                points = [tuple(map(int, p.split(","))) for p in plain]
                wmf.pen(colour("line", "#000000"), width, dash=opts.get("dash") == "1")
                wmf.polyline(points)
            elif kind == "gradient":
                x, y, w, h = map(int, plain)
                top, bottom, steps = colour("top"), colour("bottom"), int(opts.get("steps", 10))
                for i in range(steps):
                    y0 = y + h * i // steps
                    y1 = y + h * (i + 1) // steps
                    c = blend(top, bottom, i / max(steps - 1, 1))
                    wmf.style(c, None, 0)
                    wmf.rect(x, y0, w, y1 - y0 + 1)
            elif kind == "text":
                x, y, text = int(plain[0]), int(plain[1]), plain[2]
                size = float(opts.get("size", 9))
                wmf.font(int(round(size * 20)), opts.get("bold") == "1", opts.get("italic") == "1")
                wmf.text(x, y, text, colour("colour", "#000000"), opts.get("align", "left"))
            elif kind == "arrow":
                (x1, y1), (x2, y2) = (tuple(map(int, p.split(","))) for p in plain[:2])
                shaft, head = int(opts.get("shaft", 150)), int(opts.get("head", 380))
                wmf.style(colour("fill"), colour("line"), width)
                wmf.polygon(block_arrow(x1, y1, x2, y2, shaft, head, int(opts.get("headlength", 260))))
            elif kind == "turn":
                cx, cy, r = map(int, plain)
                wmf.style(colour("fill"), colour("line"), width)
                wmf.polygon(turning_arrow(cx, cy, r))
            elif kind == "surface":
                x1, x2, y = map(int, plain)
                bottom = int(opts["bottom"])
                rng = random.Random(int(opts.get("seed", 1)))
                top = [(x, y + rng.randint(-12, 12)) for x in range(x1, x2, 150)] + [(x2, y)]
                wmf.style(colour("fill"), colour("line"), width)
                wmf.polygon(top + [(x2, bottom), (x1, bottom)])
            elif kind == "tufts":
                x1, x2, y = map(int, plain)
                rng = random.Random(int(opts.get("seed", 1)))
                every = int(opts.get("every", 90))
                wmf.style(colour("fill"), colour("line"), width)
                x = x1
                while x < x2:
                    h = rng.randint(50, 120)
                    lean = rng.randint(-30, 30)
                    wmf.polygon([(x - 22, y + 10), (x + lean, y - h), (x + 22, y + 10)])
                    x += every + rng.randint(-25, 25)
            elif kind == "scatter":
                x, y, w, h = map(int, plain)
                rng = random.Random(int(opts.get("seed", 1)))
                fills = [parse_colour(c, colours) for c in opts["fill"].split(",")]
                low, high = map(int, opts.get("size", "20-60").split("-"))
                for _ in range(int(opts["count"])):
                    rx = rng.randint(low, high)
                    ry = int(rx * rng.uniform(0.55, 1.0))
                    cx = rng.randint(x + rx, x + w - rx)
                    cy = rng.randint(y + ry, y + h - ry)
                    wmf.style(rng.choice(fills), colour("line"), width)
                    wmf.ellipse(cx, cy, rx, ry)
            elif kind == "waves":
                x, y, w, h = map(int, plain)
                rows = int(opts.get("rows", 4))
                wmf.pen(colour("line", "#ffffff"), width)
                for r in range(rows):
                    yy = y + h * (r + 0.5) / rows
                    shift = (r % 2) * 120
                    points = [(xx, yy + 28 * math.sin((xx - x + shift) / 240 * 2 * math.pi))
                              for xx in range(x, x + w + 1, 40)]
                    wmf.polyline(points)
            elif kind == "plant":
                x, y, h = map(int, plain)
                fill, line = colour("fill"), colour("line")
                wmf.style(line, None, 0)
                wmf.polygon(thick_line([(x, y), (x + 10, y - h * 0.5), (x, y - h)], 46, 22))
                wmf.style(fill, line, width)
                for t, angle, length in ((0.35, 150, 0.55), (0.35, 30, 0.5), (0.65, 140, 0.45), (0.62, 35, 0.5),
                                         (0.9, 115, 0.35), (0.92, 65, 0.33)):
                    wmf.polygon(leaf(x, y - h * t, angle, h * length, h * length * 0.38))
            elif kind == "roots":
                x, y, depth = map(int, plain)
                rng = random.Random(int(opts.get("seed", 1)))
                wmf.style(colour("fill"), colour("line"), width)
                for shape in root_system(rng, x, y, depth, int(opts.get("spread", 600))):
                    wmf.polygon(shape)
            elif kind == "strands":
                x, y, w, h = map(int, plain)
                rng = random.Random(int(opts.get("seed", 1)))
                count = int(opts["count"])
                wmf.style(colour("fill"), colour("line"), width)
                for i in range(count):
                    yy = y + h * (i + 0.5) / count + rng.uniform(-30, 30)
                    points, xx = [], x
                    phase = rng.uniform(0, 6.28)
                    while xx <= x + w:
                        points.append((xx, yy + 35 * math.sin(xx / 500 + phase)))
                        xx += 120
                    wmf.polygon(thick_line(points, rng.randint(60, 90), rng.randint(40, 60)))
                    for _ in range(6):
                        hx = rng.uniform(x + 100, x + w - 100)
                        hy = yy + 35 * math.sin(hx / 500 + phase)
                        side = rng.choice((-1, 1))
                        wmf.polygon(thick_line([(hx, hy), (hx + rng.uniform(60, 140), hy + side * rng.uniform(60, 110))],
                                               22, 8))
            else:
                raise ValueError("unknown kind %r" % kind)
        except (ValueError, IndexError, KeyError) as error:
            sys.exit("%s:%d: %s" % (source, number, error))
    if wmf is None:
        sys.exit("%s: no size given" % source)
    with open(target, "wb") as f:
        f.write(wmf.bytes())


if __name__ == "__main__":
    main()
