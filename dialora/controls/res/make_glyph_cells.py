#!/usr/bin/env python3
"""Writes glyph_cells.bmp: a tool-bar button glyph of two 16 x 16 cells side
by side (32 x 16, 24 bits), on fuchsia, the transparent colour at the
bottom-left corner. Cell 0, the up look: a black square from (4, 4) to
(11, 11). Cell 1, the disabled look: the same square's left half white and
its right half grey (128, 128, 128), which the button paints in the
system's highlight and shadow colours."""
import struct
from pathlib import Path

W, H = 32, 16
FUCHSIA, BLACK, WHITE, GREY = (255, 0, 255), (0, 0, 0), (255, 255, 255), (128, 128, 128)


def pixel(x, y):
    cell, cx = divmod(x, 16)
    if not (4 <= cx <= 11 and 4 <= y <= 11):
        return FUCHSIA
    if cell == 0:
        return BLACK
    return WHITE if cx < 8 else GREY


row_size = (W * 3 + 3) & ~3
rows = b""
for y in reversed(range(H)):
    row = b"".join(bytes((b, g, r)) for r, g, b in (pixel(x, y) for x in range(W)))
    rows += row + b"\0" * (row_size - len(row))
header = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
data = b"BM" + struct.pack("<IHHI", 14 + len(header) + len(rows), 0, 0, 14 + len(header)) + header + rows
Path(__file__).with_name("glyph_cells.bmp").write_bytes(data)
