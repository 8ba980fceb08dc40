#!/usr/bin/env python3
"""Draws the page's bitmaps and icons (96 dpi sizes, and 1.5 times larger
variants for 144 dpi) into this folder. Run it after changing a drawing:
    python3 make_art.py
Pure Python: shapes are sampled 4 x 4 times per pixel."""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
KEY = (255, 0, 255)  # transparent key colour of button frames
SS = 4


class Canvas:
    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [[list(fill) for _ in range(w)] for _ in range(h)]

    def shape(self, inside, colour, alpha=1.0):
        r, g, b = colour
        for y in range(self.h):
            for x in range(self.w):
                hits = 0
                for sy in range(SS):
                    for sx in range(SS):
                        if inside(x + (sx + 0.5) / SS, y + (sy + 0.5) / SS):
                            hits += 1
                if not hits:
                    continue
                a = alpha * hits / (SS * SS)
                p = self.px[y][x]
                out_a = a + p[3] * (1 - a)
                if out_a <= 0:
                    continue
                for i, c in enumerate((r, g, b)):
                    p[i] = (c * a + p[i] * p[3] * (1 - a)) / out_a
                p[3] = out_a

    def rgb_on(self, background, key=None):
        """Composed onto `background`; with `key`, pixels left (almost) empty
        take the key colour instead, so soft edges never blend into it."""
        rows = []
        for y in range(self.h):
            row = []
            for x in range(self.w):
                p = self.px[y][x]
                if key is not None and p[3] < 0.06:
                    row.append(key)
                    continue
                row.append(tuple(int(round(p[i] * p[3] + background[i] * (1 - p[3]))) for i in range(3)))
            rows.append(row)
        return rows


def polygon(points):
    def inside(x, y):
        n, hit, j = len(points), False, len(points) - 1
        for i in range(n):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def round_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def ring(shape_outer, shape_inner):
    return lambda x, y: shape_outer(x, y) and not shape_inner(x, y)


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def line(x0, y0, x1, y1, width):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2
    return inside


def star(cx, cy, outer, inner):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


# ---- writers ---------------------------------------------------------------

def write_bmp(name, rows):
    h, w = len(rows), len(rows[0])
    stride = (w * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(rows):
        line_bytes = bytearray()
        for r, g, b in row:
            line_bytes += bytes((b, g, r))
        line_bytes += b"\0" * (stride - len(line_bytes))
        data += line_bytes
    header = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 3780, 3780, 0, 0)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 14 + len(header) + len(data), 0, 0, 14 + len(header)))
        f.write(header + data)


def write_ico(name, canvases):
    entries, images = [], []
    offset = 6 + 16 * len(canvases)
    for c in canvases:
        w, h = c.w, c.h
        xor = bytearray()
        for y in reversed(range(h)):
            for x in range(w):
                p = c.px[y][x]
                xor += bytes((int(round(p[2])), int(round(p[1])), int(round(p[0])), int(round(p[3] * 255))))
        mask_stride = ((w + 31) // 32) * 4
        mask = bytearray()
        for y in reversed(range(h)):
            bits = bytearray(mask_stride)
            for x in range(w):
                if c.px[y][x][3] < 0.5:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask += bits
        header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
        image = header + xor + mask
        entries.append(struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(image), offset))
        offset += len(image)
        images.append(image)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(struct.pack("<HHH", 0, 1, len(canvases)) + b"".join(entries) + b"".join(images))


# ---- drawings --------------------------------------------------------------

BLUE = (36, 96, 176)
DARK = (60, 60, 60)
GREY = (160, 160, 160)
GOLD = (245, 176, 0)


def arrow_glyph(c, s, kind, colour):
    """Navigation glyphs in an s x s square: first, prev, next, last."""
    u = s / 16.0
    if kind in ("prev", "first"):
        c.shape(polygon([(11 * u, 3.5 * u), (11 * u, 12.5 * u), (4.5 * u, 8 * u)]), colour)
        if kind == "first":
            c.shape(rect(2.5 * u, 3.5 * u, 4.2 * u, 12.5 * u), colour)
    else:
        c.shape(polygon([(5 * u, 3.5 * u), (5 * u, 12.5 * u), (11.5 * u, 8 * u)]), colour)
        if kind == "last":
            c.shape(rect(11.8 * u, 3.5 * u, 13.5 * u, 12.5 * u), colour)


def single_glyph(c, s, colour, pushed):
    u = s / 16.0
    if pushed:  # one page
        c.shape(ring(rect(4 * u, 2 * u, 12 * u, 14 * u), rect(5.2 * u, 3.2 * u, 10.8 * u, 12.8 * u)), colour)
        for yy in (5, 7.5, 10):
            c.shape(rect(6.5 * u, yy * u, 9.5 * u, (yy + 1) * u), colour)
    else:  # a stack of pages
        for off in (0, 2.5, 5):
            o = off * u
            c.shape(rect(2 * u + o, 7 * u - o, 9.5 * u + o, 14 * u - o), (255, 255, 255))
            c.shape(ring(rect(2 * u + o, 7 * u - o, 9.5 * u + o, 14 * u - o),
                         rect(3.1 * u + o, 8.1 * u - o, 8.4 * u + o, 12.9 * u - o)), colour)


def menu_glyph(c, s, colour):
    u = s / 16.0
    for yy in (4, 7.25, 10.5):
        c.shape(round_rect(3 * u, yy * u, 13 * u, (yy + 1.5) * u, 0.7 * u), colour)


def add_glyph(c, s, colour):
    u = s / 16.0
    c.shape(rect(7 * u, 3 * u, 9 * u, 13 * u), colour)
    c.shape(rect(3 * u, 7 * u, 13 * u, 9 * u), colour)


def remove_glyph(c, s, colour):
    u = s / 16.0
    c.shape(rect(3 * u, 7 * u, 13 * u, 9 * u), colour)


def clear_glyph(c, s, colour):
    """A sheet with a cross: every tag goes."""
    u = s / 16.0
    c.shape(ring(rect(3 * u, 2 * u, 11 * u, 14 * u), rect(4.2 * u, 3.2 * u, 9.8 * u, 12.8 * u)), colour)
    c.shape(line(8 * u, 8 * u, 14 * u, 14 * u, 1.8 * u), (200, 40, 40) if colour != GREY else GREY)
    c.shape(line(8 * u, 14 * u, 14 * u, 8 * u, 1.8 * u), (200, 40, 40) if colour != GREY else GREY)


def button_strip(glyph, s, frames):
    """Frames side by side: normal, hover, pressed, disabled [, checked]."""
    strip = []
    for frame in frames:
        c = Canvas(s, s)
        u = s / 16.0
        if frame == "hover":
            c.shape(round_rect(0.5 * u, 0.5 * u, s - 0.5 * u, s - 0.5 * u, 2.5 * u), (218, 232, 250))
            c.shape(ring(round_rect(0.5 * u, 0.5 * u, s - 0.5 * u, s - 0.5 * u, 2.5 * u),
                         round_rect(1.5 * u, 1.5 * u, s - 1.5 * u, s - 1.5 * u, 1.5 * u)), (120, 160, 215))
        elif frame in ("pressed", "checked"):
            c.shape(round_rect(0.5 * u, 0.5 * u, s - 0.5 * u, s - 0.5 * u, 2.5 * u), (190, 210, 238))
            c.shape(ring(round_rect(0.5 * u, 0.5 * u, s - 0.5 * u, s - 0.5 * u, 2.5 * u),
                         round_rect(1.5 * u, 1.5 * u, s - 1.5 * u, s - 1.5 * u, 1.5 * u)), (80, 120, 190))
        colour = GREY if frame == "disabled" else (BLUE if frame != "normal" else DARK)
        glyph(c, s, colour, frame == "checked")
        strip.append(c.rgb_on((255, 255, 255), KEY))
    rows = []
    for y in range(s):
        row = []
        for frame_rows in strip:
            row.extend(frame_rows[y])
        rows.append(row)
    # The top-left pixel is the transparent key in every frame.
    return rows


def rating_bitmap(scale):
    w, h = int(32 * scale), int(14 * scale)
    c = Canvas(w, h)
    half = w / 2
    cx, cy, r = half / 2, h / 2 + 0.4 * scale, 7.2 * scale
    c.shape(star(cx, cy, r, r * 0.45), (200, 130, 0))
    c.shape(star(cx, cy, r - 1.1 * scale, (r - 1.1 * scale) * 0.45), GOLD)
    c.shape(star(half + cx, cy, r, r * 0.45), (175, 175, 175))
    c.shape(star(half + cx, cy, r - 1.1 * scale, (r - 1.1 * scale) * 0.45), (238, 238, 238))
    return c.rgb_on((255, 255, 255))


def frame_bitmap():
    c = Canvas(99, 90)
    c.shape(rect(12, 3, 99, 90), (0, 0, 0), 0.12)    # soft shadow
    c.shape(rect(11, 2, 99, 90), (0, 0, 0), 0.10)
    c.shape(rect(9, 0, 98, 89), (150, 150, 150))     # frame line around the square at (10, 1)
    c.shape(rect(10, 1, 97, 88), (238, 238, 238))
    # A film edge on the left: the picture belongs to the file.
    c.shape(rect(0, 0, 8, 89), (70, 70, 70))
    for y in range(4, 86, 8):
        c.shape(round_rect(2, y, 6, y + 4, 1), (235, 235, 235))
    return c.rgb_on((255, 255, 255))


def icon(draw, sizes):
    out = []
    for s in sizes:
        c = Canvas(s, s)
        draw(c, s / 16.0)
        out.append(c)
    return out


def page_icon(c, u):
    c.shape(round_rect(1 * u, 1 * u, 15 * u, 15 * u, 2.5 * u), (44, 104, 184))
    c.shape(circle(6 * u, 11.5 * u, 2.2 * u), (255, 255, 255))
    c.shape(rect(7.2 * u, 3.5 * u, 8.4 * u, 11.5 * u), (255, 255, 255))
    c.shape(polygon([(8.4 * u, 3.5 * u), (12 * u, 5 * u), (12 * u, 7 * u), (8.4 * u, 5.6 * u)]), (255, 255, 255))


def copied_icon(c, u):
    c.shape(round_rect(2.5 * u, 2 * u, 13.5 * u, 15 * u, 1.5 * u), (120, 90, 50))
    c.shape(rect(4 * u, 3.5 * u, 12 * u, 13.5 * u), (255, 255, 255))
    c.shape(round_rect(5.5 * u, 1 * u, 10.5 * u, 4 * u, 1 * u), (90, 90, 90))
    c.shape(line(5.2 * u, 8.8 * u, 7.4 * u, 11 * u, 1.6 * u), (30, 150, 60))
    c.shape(line(7.4 * u, 11 * u, 11 * u, 6 * u, 1.6 * u), (30, 150, 60))


def more_icon(c, u):
    c.shape(round_rect(1.5 * u, 4.5 * u, 14.5 * u, 11.5 * u, 2 * u), (44, 104, 184))
    for x in (4.7, 8, 11.3):
        c.shape(circle(x * u, 8 * u, 1.2 * u), (255, 255, 255))


def tag_icon(c, u):
    c.shape(polygon([(2 * u, 2 * u), (9 * u, 2 * u), (15 * u, 8 * u), (8 * u, 15 * u), (2 * u, 9 * u)]),
            (44, 104, 184))
    c.shape(circle(5.5 * u, 5.5 * u, 1.4 * u), (255, 255, 255))
    c.shape(line(7 * u, 10 * u, 10 * u, 7 * u, 1.2 * u), (255, 255, 255))


def grip_icon(c, u):
    """Dots along the diagonal of the bottom-right corner."""
    for x, y in ((13, 13), (9, 13), (13, 9), (5, 13), (9, 9), (13, 5)):
        c.shape(rect((x - 1) * u, (y - 1) * u, (x + 1) * u, (y + 1) * u), (255, 255, 255))
        c.shape(rect((x - 1.5) * u, (y - 1.5) * u, (x + 0.5) * u, (y + 0.5) * u), (128, 128, 128))


def picture_arrow(kind):
    """A narrow tab (the left 10 of 16 pixels): the page draws the two arrows
    10 pixels apart on the frame's top right corner."""
    def draw(c, u):
        c.shape(round_rect(0.3 * u, 2 * u, 9.7 * u, 14 * u, 2.5 * u), (44, 104, 184), 0.92)
        if kind == "prev":
            c.shape(polygon([(7 * u, 4.8 * u), (7 * u, 11.2 * u), (2.6 * u, 8 * u)]), (255, 255, 255))
        else:
            c.shape(polygon([(3 * u, 4.8 * u), (3 * u, 11.2 * u), (7.4 * u, 8 * u)]), (255, 255, 255))
    return draw


def main():
    plain = ["normal", "hover", "pressed", "disabled"]
    nav = {215: "first", 216: "prev", 219: "next", 218: "last"}
    for scale, extra in ((1.0, 0), (1.5, 1000)):
        s = int(16 * scale)
        for rid, kind in nav.items():
            write_bmp("button%d.bmp" % (rid + extra),
                      button_strip(lambda c, s_, col, _p, k=kind: arrow_glyph(c, s_, k, col), s, plain))
        write_bmp("button%d.bmp" % (217 + extra), button_strip(single_glyph, s, plain + ["checked"]))
        write_bmp("button%d.bmp" % (220 + extra),
                  button_strip(lambda c, s_, col, _p: menu_glyph(c, s_, col), s, plain))
        write_bmp("rating%d.bmp" % (221 + extra), rating_bitmap(scale))
        # The tag page: edit single (a toggle), remove, add, clear.
        write_bmp("button%d.bmp" % (228 + extra), button_strip(single_glyph, s, plain + ["checked"]))
        for rid, glyph in ((229, remove_glyph), (230, add_glyph), (231, clear_glyph)):
            write_bmp("button%d.bmp" % (rid + extra),
                      button_strip(lambda c, s_, col, _p, g=glyph: g(c, s_, col), s, plain))
    write_bmp("frame236.bmp", frame_bitmap())
    sizes = [16, 24, 32]
    write_ico("page213.ico", icon(page_icon, sizes + [48]))
    write_ico("copied223.ico", icon(copied_icon, sizes))
    write_ico("more224.ico", icon(more_icon, sizes))
    write_ico("picprev226.ico", icon(picture_arrow("prev"), sizes))
    write_ico("picnext227.ico", icon(picture_arrow("next"), sizes))
    # The tag window: its large and small icons and the size grip.
    write_ico("tagwindow212.ico", icon(tag_icon, sizes))
    write_ico("tagwindow235.ico", icon(tag_icon, [32, 48]))
    write_ico("grip234.ico", icon(grip_icon, [16, 24]))


if __name__ == "__main__":
    main()
