#!/usr/bin/env python3
"""Writes catimages.bmp: the 21 stock category pictures, 16 x 16 each, side
by side in one 16-colour bitmap. Olive (palette 3) is the transparent colour.
Images 0 and 1 are the letter nodes of the tree, 4 the link overlay, and 5 to
20 the icons of the factory categories. Run it from this folder."""
import struct

VGA = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
CLEAR, BLACK, WHITE = 3, 0, 15
SIZE, COUNT = 16, 21


def picture(n):
    """A small framed shape in its own colour: enough to tell them apart."""
    img = [[CLEAR] * SIZE for _ in range(SIZE)]
    if n == 4:  # link overlay: a small arrow box in the bottom-left corner
        for y in range(9, 16):
            for x in range(0, 7):
                img[y][x] = BLACK if x in (0, 6) or y in (9, 15) else WHITE
        for i in range(1, 5):
            img[14 - i][1 + i] = BLACK
        return img
    colour = [11, 7, 9, 1, 0, 12, 10, 13, 14, 2, 4, 5, 6, 8, 9, 12, 1, 10, 13, 11, 14][n]
    shape = n % 4
    for y in range(1, 15):
        for x in range(1, 15):
            dx, dy = x - 7.5, y - 7.5
            inside = {0: True,
                      1: dx * dx + dy * dy <= 42,
                      2: abs(dx) + abs(dy) <= 7,
                      3: y >= 2 and abs(dx) <= (y - 1) / 2}[shape]
            if inside:
                img[y][x] = colour
    # A black outline around the shape, then an index mark of white dots.
    out = [row[:] for row in img]
    for y in range(SIZE):
        for x in range(SIZE):
            if img[y][x] == CLEAR and any(0 <= y + a < SIZE and 0 <= x + b < SIZE and img[y + a][x + b] != CLEAR
                                          for a, b in ((0, 1), (1, 0), (0, -1), (-1, 0))):
                out[y][x] = BLACK
    for i in range(n % 5 + 1):
        out[7][4 + 2 * i] = WHITE
    return out


def strip():
    pics = [picture(n) for n in range(COUNT)]
    return [sum((pics[n][y] for n in range(COUNT)), []) for y in range(SIZE)]


def bmp4(rows):
    h, w = len(rows), len(rows[0])
    stride = ((w * 4 + 31) // 32) * 4
    data = b''
    for row in reversed(rows):
        packed = bytes((row[i] << 4) | row[i + 1] for i in range(0, w, 2))
        data += packed + b'\0' * (stride - len(packed))
    palette = b''.join(bytes((b, g, r, 0)) for r, g, b in VGA)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 4, 0, len(data), 2835, 2835, 16, 16)
    start = 14 + len(info) + len(palette)
    return struct.pack('<2sIHHI', b'BM', start + len(data), 0, 0, start) + info + palette + data


with open('catimages.bmp', 'wb') as f:
    f.write(bmp4(strip()))
