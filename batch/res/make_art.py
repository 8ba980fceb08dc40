#!/usr/bin/env python3
"""Draws the batch converter's bitmaps and icon into this folder. Run it after
changing a drawing:
    python3 make_art.py
Pure Python: shapes are sampled 4 x 4 times per pixel. Bitmaps are 24-bit
with the key colour magenta where they are transparent."""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
KEY = (255, 0, 255)
SS = 4


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[[0.0, 0.0, 0.0, 0.0] for _ in range(w)] for _ in range(h)]

    def shape(self, inside, colour, alpha=1.0):
        r, g, b = colour
        for y in range(self.h):
            for x in range(self.w):
                hits = sum(1 for sy in range(SS) for sx in range(SS)
                           if inside(x + (sx + 0.5) / SS, y + (sy + 0.5) / SS))
                if not hits:
                    continue
                a = alpha * hits / (SS * SS)
                p = self.px[y][x]
                out_a = a + p[3] * (1 - a)
                for i, c in enumerate((r, g, b)):
                    p[i] = (c * a + p[i] * p[3] * (1 - a)) / out_a
                p[3] = out_a

    def rows(self, background=(255, 255, 255), key=KEY):
        out = []
        for y in range(self.h):
            row = []
            for x in range(self.w):
                p = self.px[y][x]
                if key is not None and p[3] < 0.3:
                    row.append(key)
                else:
                    a = 1.0 if key is not None and p[3] > 0.7 else p[3]
                    row.append(tuple(int(round(p[i] * a + background[i] * (1 - a))) for i in range(3)))
            out.append(row)
        return out


def polygon(points):
    def inside(x, y):
        hit, j = False, len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def ring(outer, inner):
    return lambda x, y: outer(x, y) and not inner(x, y)


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def line(x0, y0, x1, y1, width):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx - x, y0 + t * dy - y
        return px * px + py * py <= (width / 2) ** 2
    return inside


def arc(cx, cy, r, width, start, end):
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if abs(d - r) > width / 2:
            return False
        a = math.degrees(math.atan2(y - cy, x - cx)) % 360
        return (start <= a <= end) if start <= end else (a >= start or a <= end)
    return inside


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


def strip(canvases, key=KEY):
    parts = [c.rows(key=key) for c in canvases]
    return [sum((p[y] for p in parts), []) for y in range(len(parts[0]))]


GREEN = (30, 150, 40)
RED = (205, 30, 30)
BLUE = (36, 96, 176)
FOLDER = (232, 184, 64)
FOLDER_DARK = (180, 130, 30)
BOX = (90, 90, 90)


# ---- the 16 x 16 marks -----------------------------------------------------

def empty_box():
    c = Canvas(16, 16)
    c.shape(rect(2, 2, 14, 14), (255, 255, 255))
    c.shape(ring(rect(2, 2, 14, 14), rect(3, 3, 13, 13)), BOX)
    return c


def tick(c, x, y, s, colour):
    c.shape(line(x, y + 0.5 * s, x + 0.35 * s, y + 0.85 * s, 1.6), colour)
    c.shape(line(x + 0.35 * s, y + 0.85 * s, x + s, y, 1.6), colour)


def small_folder(c, x, y, w, h):
    c.shape(rect(x, y + 1, x + w * 0.45, y + 2.2), FOLDER_DARK)
    c.shape(rect(x, y + 2, x + w, y + h), FOLDER_DARK)
    c.shape(rect(x + 0.8, y + 2.8, x + w - 0.8, y + h - 0.8), FOLDER)


def mark(state):
    c = empty_box()
    if state == 2:  # a selection below: a green arrow pointing left
        c.shape(polygon([(4, 8), (8, 4.5), (8, 6.8), (12, 6.8), (12, 9.2), (8, 9.2), (8, 11.5)]), GREEN)
    elif state == 3:  # files picked one by one: two green ticks
        tick(c, 3.6, 3.6, 5, GREEN)
        tick(c, 7.2, 7.4, 5, GREEN)
    elif state == 4:  # folder and sub-folders: two folders
        small_folder(c, 5.5, 3.2, 7, 5)
        small_folder(c, 3.5, 6.8, 7.5, 5.5)
    elif state == 5:  # this folder only: one folder
        small_folder(c, 4, 4.5, 8, 7)
    return c


def red_tick_box():
    c = empty_box()
    tick(c, 4, 4.5, 7.5, RED)
    return c


def triangle(up):
    c = Canvas(16, 16)
    pts = [(4, 10), (12, 10), (8, 5)] if up else [(4, 6), (12, 6), (8, 11)]
    c.shape(polygon(pts), (110, 110, 110))
    return c


# ---- the 24 x 24 button glyphs ---------------------------------------------

def glyph_convert():
    c = Canvas(24, 24)
    c.shape(circle(7, 17, 3.2), BLUE)  # a note
    c.shape(rect(9, 5, 10.6, 17), BLUE)
    c.shape(polygon([(9, 5), (15, 7.5), (15, 10), (10.6, 8)]), BLUE)
    c.shape(polygon([(13, 13), (18, 13), (18, 10), (23, 15), (18, 20), (18, 17), (13, 17)]), GREEN)
    return c


def glyph_refresh():
    c = Canvas(24, 24)
    c.shape(arc(12, 12, 7.5, 2.8, 200, 110), GREEN)
    c.shape(polygon([(2, 10.5), (8.5, 10.5), (5, 15.5)]), GREEN)
    c.shape(polygon([(4, 4.5), (9.5, 2), (9, 8)]), GREEN)
    return c


def glyph_reset():
    c = Canvas(24, 24)
    c.shape(rect(4, 4, 20, 20), (255, 255, 255))
    c.shape(ring(rect(4, 4, 20, 20), rect(5.5, 5.5, 18.5, 18.5)), BOX)
    c.shape(line(8, 8, 16, 16, 2.6), RED)
    c.shape(line(8, 16, 16, 8, 2.6), RED)
    return c


def glyph_filter():
    c = Canvas(24, 24)
    c.shape(polygon([(3, 4), (21, 4), (14, 12.5), (14, 20), (10, 18), (10, 12.5)]), BLUE)
    c.shape(polygon([(6.5, 6), (17.5, 6), (13, 11), (11, 11)]), (170, 200, 240))
    return c


def glyph_help():
    c = Canvas(24, 24)
    c.shape(circle(12, 12, 10), BLUE)
    c.shape(arc(12, 9, 3.6, 2.4, 180, 60), (255, 255, 255))
    c.shape(line(14, 11.8, 12, 13.6, 2.4), (255, 255, 255))
    c.shape(rect(10.8, 13.4, 13.2, 15.2), (255, 255, 255))
    c.shape(circle(12, 18, 1.5), (255, 255, 255))
    return c


def app_icon(s):
    c = Canvas(s, s)
    u = s / 16.0
    c.shape(rect(1 * u, 3 * u, 7 * u, 4.6 * u), FOLDER_DARK)
    c.shape(rect(1 * u, 4 * u, 15 * u, 14 * u), FOLDER_DARK)
    c.shape(rect(1.8 * u, 4.8 * u, 14.2 * u, 13.2 * u), FOLDER)
    c.shape(line(4 * u, 9 * u, 7 * u, 12 * u, 1.8 * u), GREEN)
    c.shape(line(7 * u, 12 * u, 12.5 * u, 6 * u, 1.8 * u), GREEN)
    return c


def main():
    # The folder marks: index 0 repeats the empty box, then marks 1 to 5.
    write_bmp("marks120.bmp", strip([mark(1)] + [mark(s) for s in range(1, 6)]))
    write_bmp("tick121.bmp", red_tick_box().rows())
    write_bmp("box122.bmp", empty_box().rows())
    write_bmp("sort123.bmp", strip([triangle(True), triangle(False)]))
    for rid, draw in ((115, glyph_convert), (116, glyph_refresh), (117, glyph_reset), (118, glyph_filter),
                      (119, glyph_help)):
        write_bmp("glyph%d.bmp" % rid, draw().rows())
    write_ico("app102.ico", [app_icon(16), app_icon(32), app_icon(48)])


if __name__ == "__main__":
    main()
