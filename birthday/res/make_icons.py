#!/usr/bin/env python3
"""Writes the birthday reminder's icons: the program's own (128) and the ten
row icons of the event lists, each a 16x16 and a 32x32 32-bit image with its
mask. Run from this folder: python3 make_icons.py"""
import struct

# id: (fill colour RGB, ring colour RGB, dots) - dots tell the days apart.
ICONS = {
    128: ((200, 40, 60), (120, 10, 30), 0),    # the program
    152: ((230, 30, 30), (140, 0, 0), 0),      # today
    146: ((250, 140, 20), (160, 80, 0), 1),    # tomorrow
    147: ((250, 190, 40), (160, 110, 0), 2),   # in 2 days
    148: ((250, 220, 80), (160, 130, 0), 3),   # in 3 days
    134: ((120, 200, 80), (40, 110, 20), 0),   # in 4 to 10 days
    135: ((170, 170, 170), (90, 90, 90), 0),   # later
    149: ((80, 140, 230), (20, 60, 150), 1),   # 1 day ago
    150: ((110, 160, 230), (40, 80, 150), 2),  # 2 days ago
    151: ((140, 180, 230), (60, 100, 150), 3), # 3 days ago
    139: ((190, 210, 235), (90, 110, 150), 0), # longer ago
}


def image(size, fill, ring, dots):
    """BITMAPINFOHEADER, bottom-up BGRA pixels and the AND mask."""
    c = (size - 1) / 2.0
    radius = size / 2.0 - 0.5
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
            if d > radius:
                row.append((0, 0, 0, 0))
            elif d > radius - max(1, size // 12):
                row.append(ring + (255,))
            else:
                row.append(fill + (255,))
        rows.append(row)
    # Dots across the middle, white.
    step = size // 4
    for i in range(dots):
        x = step * (i + 1) - (step // 2 if dots == 3 else 0) + (step // 2 if dots == 1 else 0)
        x = min(max(x, 1), size - 2)
        for dy in range(-(size // 16), size // 16 + 1):
            for dx in range(-(size // 16), size // 16 + 1):
                yy, xx = int(c) + dy, x + dx
                if 0 <= yy < size and 0 <= xx < size:
                    rows[yy][xx] = (255, 255, 255, 255)
    pixels = b""
    for row in reversed(rows):
        for r, g, b, a in row:
            pixels += bytes((b, g, r, a))
    mask_row = ((size + 31) // 32) * 4
    mask = b""
    for row in reversed(rows):
        out = bytearray(mask_row)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                out[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(out)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    return header + pixels + mask


def icon(fill, ring, dots):
    images = [image(s, fill, ring, dots) for s in (16, 32)]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for s, data in zip((16, 32), images):
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(images)


for number, (fill, ring, dots) in ICONS.items():
    with open(f"icon{number}.ico", "wb") as f:
        f.write(icon(fill, ring, dots))
