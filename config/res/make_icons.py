#!/usr/bin/env python3
"""Draws TvConfig's window icon and the options tab's row icons (16, 24 and
32 pixels) into this folder, with the drawing helpers of the shell pages:
    python3 make_icons.py"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "shell32", "res"))
import make_art as art  # noqa: E402

art.HERE = HERE
BLUE = (44, 104, 184)
DARK = (60, 60, 60)
WHITE = (255, 255, 255)


def app_icon(c, u):
    c.shape(art.round_rect(1 * u, 1 * u, 15 * u, 15 * u, 2.5 * u), (200, 120, 30))
    c.shape(art.circle(6 * u, 11.5 * u, 2.2 * u), WHITE)
    c.shape(art.rect(7.2 * u, 3.5 * u, 8.4 * u, 11.5 * u), WHITE)
    c.shape(art.polygon([(8.4 * u, 3.5 * u), (12 * u, 5 * u), (12 * u, 7 * u), (8.4 * u, 5.6 * u)]), WHITE)


def clock_icon(c, u):
    c.shape(art.circle(8 * u, 8 * u, 7 * u), BLUE)
    c.shape(art.circle(8 * u, 8 * u, 5.6 * u), WHITE)
    c.shape(art.line(8 * u, 8 * u, 8 * u, 4 * u, 1.3 * u), DARK)
    c.shape(art.line(8 * u, 8 * u, 11 * u, 9.5 * u, 1.3 * u), DARK)


def document_icon(c, u):
    c.shape(art.polygon([(3 * u, 1 * u), (10 * u, 1 * u), (13 * u, 4 * u), (13 * u, 15 * u), (3 * u, 15 * u)]), DARK)
    c.shape(art.polygon([(4 * u, 2 * u), (9.5 * u, 2 * u), (12 * u, 4.5 * u), (12 * u, 14 * u), (4 * u, 14 * u)]),
            WHITE)
    for y in (6, 8.5, 11):
        c.shape(art.rect(5.5 * u, y * u, 10.5 * u, (y + 1) * u), BLUE)


def channels_icon(c, u):
    for x in (1.5, 9.5):
        c.shape(art.round_rect(x * u, 3 * u, (x + 5) * u, 13 * u, 1 * u), DARK)
        c.shape(art.circle((x + 2.5) * u, 9.5 * u, 1.7 * u), WHITE)
        c.shape(art.circle((x + 2.5) * u, 5.5 * u, 0.9 * u), WHITE)


def wave_icon(c, u):
    heights = [3, 6, 10, 7, 12, 5, 9, 4]
    for i, h in enumerate(heights):
        x = (1 + i * 1.8) * u
        c.shape(art.rect(x, (8 - h / 2.0) * u, x + 1.1 * u, (8 + h / 2.0) * u), BLUE)


def sine_icon(c, u):
    c.shape(art.rect(0.5 * u, 7.6 * u, 15.5 * u, 8.4 * u), (170, 170, 170))
    pts = [(x / 4.0, 8 - 5.5 * math.sin((x / 4.0 - 1) / 14.0 * 2 * math.pi)) for x in range(4, 61)]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        c.shape(art.line(x0 * u, y0 * u, x1 * u, y1 * u, 1.4 * u), BLUE)


def info_icon(c, u):
    c.shape(art.circle(8 * u, 8 * u, 7 * u), BLUE)
    c.shape(art.circle(8 * u, 4.6 * u, 1.2 * u), WHITE)
    c.shape(art.rect(7 * u, 6.8 * u, 9 * u, 12.5 * u), WHITE)


def main():
    sizes = [16, 24, 32]
    art.write_ico("app102.ico", art.icon(app_icon, sizes + [48]))
    art.write_ico("clock110.ico", art.icon(clock_icon, sizes))
    art.write_ico("document111.ico", art.icon(document_icon, sizes))
    art.write_ico("channels112.ico", art.icon(channels_icon, sizes))
    art.write_ico("wave113.ico", art.icon(wave_icon, sizes))
    art.write_ico("sine114.ico", art.icon(sine_icon, sizes))
    art.write_ico("info115.ico", art.icon(info_icon, sizes))


if __name__ == "__main__":
    main()
