#!/usr/bin/env python3
"""Writes check_light.bmp: nine 16 x 16 check marks side by side in a
16-colour bitmap (144 x 16). Palette entries 7 (grey) and 8 (light grey) are
the shadow and face colours that the tree replaces by the system's; the
transparent colour is the one at (0, 0), fuchsia."""
import struct
from pathlib import Path

PALETTE = [0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
           0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF]
CLEAR, BLACK, SHADOW, FACE, WHITE = 13, 0, 7, 8, 15

BOX = [
    "................",
    "................",
    "..SSSSSSSSSSSW..",
    "..SKKKKKKKKKFW..",
    "..SKiiiiiiiiFW..",
    "..SKiiiiiiiiFW..",
    "..SKiiiiiiiiFW..",
    "..SKiiiiiiiiFW..",
    "..SKiiiiiiiiFW..",
    "..SKiiiiiiiiFW..",
    "..SKiiiiiiiiFW..",
    "..SKiiiiiiiiFW..",
    "..SFFFFFFFFFFW..",
    "..WWWWWWWWWWWW..",
    "................",
    "................",
]
TICK = [(5, 7), (5, 8), (5, 9), (6, 8), (6, 9), (6, 10), (7, 9), (7, 10), (7, 11), (8, 8), (8, 9), (8, 10),
        (9, 7), (9, 8), (9, 9), (10, 6), (10, 7), (10, 8), (11, 5), (11, 6), (11, 7)]
RADIO = [
    "................",
    "................",
    "......SSSS......",
    "....SSKKKKSS....",
    "...SKKiiiiKKW...",
    "...SKiiiiiiFW...",
    "..SKiiiiiiiiFW..",
    "..SKiiiiiiiiFW..",
    "..SKiiiiiiiiFW..",
    "..SKiiiiiiiiFW..",
    "...SKiiiiiiFW...",
    "...WFFiiiiFFW...",
    "....WWFFFFWW....",
    "......WWWW......",
    "................",
    "................",
]
DOT = [(x, y) for x in range(6, 10) for y in range(6, 10) if not (x in (6, 9) and y in (6, 9))]


def picture(shape, checked, disabled):
    inside = FACE if disabled else WHITE
    mark = SHADOW if disabled else BLACK
    colours = {".": CLEAR, "S": SHADOW, "K": BLACK, "F": FACE, "W": WHITE, "i": inside}
    pixels = [[colours[c] for c in row] for row in shape]
    if checked:
        for x, y in (TICK if shape is BOX else DOT):
            pixels[y][x] = mark
    return pixels


pictures = [[[CLEAR] * 16 for _ in range(16)]]
for shape in (BOX, RADIO):
    for checked, disabled in ((False, False), (True, False), (False, True), (True, True)):
        pictures.append(picture(shape, checked, disabled))

width, height = 16 * len(pictures), 16
row_bytes = (width * 4 + 31) // 32 * 4
rows = []
for y in reversed(range(height)):
    line = [p[y][x] for p in pictures for x in range(16)]
    data = bytes((line[i] << 4) | line[i + 1] for i in range(0, len(line), 2))
    rows.append(data.ljust(row_bytes, b"\0"))
pixels = b"".join(rows)
palette = b"".join(struct.pack("<BBBB", c & 0xFF, (c >> 8) & 0xFF, c >> 16, 0) for c in PALETTE)
info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(pixels), 0, 0, 16, 0)
offset = 14 + len(info) + len(palette)
header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
(Path(__file__).parent / "check_light.bmp").write_bytes(header + info + palette + pixels)
