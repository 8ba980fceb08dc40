#!/usr/bin/env python3
"""Draws the context-menu item bitmaps of the shell object (menu203.bmp
"Convert To", menu211.bmp "Edit ID-Tag") with the drawing helpers of
make_art.py, at the size of a menu check mark (13 x 13 at 96 dpi)."""
from make_art import Canvas, circle, line, polygon, rect, ring, round_rect, write_bmp

MENU = (255, 255, 255)
BLUE = (44, 104, 184)
GREEN = (30, 150, 60)


def convert_bitmap():
    c = Canvas(13, 13)
    # A note on the left turning into a note on the right: one file into another form.
    c.shape(circle(3.2, 9.6, 2.0), BLUE)
    c.shape(rect(4.3, 2.0, 5.2, 9.6), BLUE)
    c.shape(line(6.4, 6.5, 11.8, 6.5, 1.4), GREEN)
    c.shape(polygon([(9.3, 3.6), (12.6, 6.5), (9.3, 9.4)]), GREEN)
    return c.rgb_on(MENU)


def tag_bitmap():
    c = Canvas(13, 13)
    tag = polygon([(1, 4), (4.5, 1), (12, 1), (12, 12), (4.5, 12), (1, 9)])
    c.shape(tag, (200, 130, 0))
    c.shape(polygon([(2.2, 4.5), (5, 2.2), (10.8, 2.2), (10.8, 10.8), (5, 10.8), (2.2, 8.5)]), (255, 215, 110))
    c.shape(circle(4.6, 6.5, 1.0), (120, 80, 0))
    for y in (4.5, 6.5, 8.5):
        c.shape(rect(6.8, y - 0.5, 10, y + 0.5), (120, 80, 0))
    return c.rgb_on(MENU)


if __name__ == "__main__":
    write_bmp("menu203.bmp", convert_bitmap())
    write_bmp("menu211.bmp", tag_bitmap())
