#!/usr/bin/env python3
"""Writes feditbmp.bmp, the button picture of the file-name edits: an open
folder, 15 x 13, 24 bits, on olive, the colour its bottom-left pixel gives
as transparent."""
import struct
from pathlib import Path

PICTURE = """
...............
...............
..#####........
.#yyyyy#.......
#yyyyyyy######.
#yyyyyyyyyyyy#.
#yyy#########.#
#yy#wwwwwwwww#.
#y#wwwwwwwww#..
##wwwwwwwww#...
#wwwwwwwww#....
###########....
...............
"""

COLOURS = {".": (0x00, 0x80, 0x80), "#": (0, 0, 0), "y": (0x00, 0xFF, 0xFF), "w": (0xFF, 0xFF, 0xFF)}  # B, G, R


def main():
    rows = [r for r in PICTURE.strip("\n").split("\n")]
    width, height = len(rows[0]), len(rows)
    stride = (width * 3 + 3) & ~3
    bits = b""
    for row in reversed(rows):
        line = b"".join(bytes(COLOURS[c]) for c in row)
        bits += line + b"\0" * (stride - len(line))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(bits), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(bits), 0, 0, 14 + len(info))
    Path(__file__).with_name("feditbmp.bmp").write_bytes(header + info + bits)


if __name__ == "__main__":
    main()
