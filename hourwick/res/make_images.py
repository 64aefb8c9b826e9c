#!/usr/bin/env python3
"""Writes the time tracker's pictures: the two 15 x 15 pin glyphs (16-colour
bitmaps) and the program icon (16 x 16 and 32 x 32). Run it from this folder;
the outputs are committed beside it."""
import struct

# The 16 colours of the standard VGA palette, as (r, g, b).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
# Pixel letters: '.' is the button face (silver, shown as the glyph's
# transparent colour by the bottom-left pixel), the others palette entries.
LETTERS = {'.': 7, 'k': 0, 'r': 9, 'm': 1, 'w': 15, 'g': 8, 'y': 11, 'o': 3, 'G': 10, 'd': 2}

PIN_ON = [  # pressed in: the head seen from above
    "...............",
    "...............",
    "...............",
    ".....kkkkk.....",
    "....krrrrmk....",
    "...krwrrrrmk...",
    "...krrrrrrmk...",
    "...krrrrrrmk...",
    "...krrrrrrmk...",
    "...kmrrrrmmk...",
    "....kmmmmmk....",
    ".....kkkkk.....",
    "...............",
    "...............",
    "...............",
]
PIN_OFF = [  # lying loose: head left, needle right
    "...............",
    "...............",
    "...............",
    "...kk..........",
    "..krrk.........",
    "..krwrk........",
    "..krrrkkkkkkk..",
    "..krrrrgggggggk",
    "..krrrkkkkkkk..",
    "..kmmrk........",
    "..kmmk.........",
    "...kk..........",
    "...............",
    "...............",
    "...............",
]

# The project button's two images side by side: an open folder, and the
# same in grey for the disabled button.
FOLDER = [
    "................",
    "................",
    "................",
    "..kkkk..........",
    ".kyyyyk.........",
    ".kyyyyykkkkkkk..",
    ".kyyyyyyyyyyyk..",
    ".kyykkkkkkkkkkkk",
    ".kyk.oooooooooko",
    ".kykooooooooook.",
    ".kkoooooooooook.",
    ".kkooooooooook..",
    ".kooooooooooook.",
    ".kkkkkkkkkkkkk..",
    "................",
    "................",
]
GREY = {'k': 'g', 'y': 'w', 'o': 'w'}


def two_images(rows):
    return [row + ''.join(GREY.get(c, c) for c in row) for row in rows]


def bmp4(rows):
    h, w = len(rows), len(rows[0])
    stride = ((w * 4 + 31) // 32) * 4
    pixels = b''
    for row in reversed(rows):
        idx = [LETTERS[c] for c in row] + [0]
        line = bytes((idx[i] << 4) | idx[i + 1] for i in range(0, w, 2))
        pixels += line + b'\0' * (stride - len(line))
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 4, 0, len(pixels), 2835, 2835, 16, 16)
    offset = 14 + len(info) + len(palette)
    head = struct.pack('<2sIHHI', b'BM', offset + len(pixels), 0, 0, offset)
    return head + info + palette + pixels


def clock_face(size):
    """An olive clock face with a lime hand: RGBA rows, top first."""
    c = (size - 1) / 2.0
    radius = size / 2.0 - 0.5
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = x - c, y - c
            d = (dx * dx + dy * dy) ** 0.5
            if d > radius:
                row.append((0, 0, 0, 0))
            elif d > radius - max(1.0, size / 16):
                row.append((0, 0, 0, 255))
            elif (abs(dx) < size / 20 + 0.5 and -radius * 0.7 < dy <= 0) or \
                 (abs(dy) < size / 20 + 0.5 and 0 <= dx < radius * 0.55):
                row.append((0, 255, 0, 255))
            else:
                row.append((128, 128, 0, 255))
        rows.append(row)
    return rows


def icon_image(rows):
    size = len(rows)
    xor = b''.join(struct.pack('<BBBB', b, g, r, a) for row in reversed(rows) for (r, g, b, a) in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = b''
    for row in reversed(rows):
        line = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(line)
    info = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return info + xor + mask


def ico(sizes):
    images = [icon_image(clock_face(s)) for s in sizes]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for s, img in zip(sizes, images):
        out += struct.pack('<BBBBHHII', s, s, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    return out + b''.join(images)


if __name__ == '__main__':
    for name, rows in (('pin_on.bmp', PIN_ON), ('pin_off.bmp', PIN_OFF)):
        assert len(rows) == 15 and all(len(r) == 15 for r in rows), name
        with open(name, 'wb') as f:
            f.write(bmp4(rows))
    assert len(FOLDER) == 16 and all(len(r) == 16 for r in FOLDER)
    with open('openproject.bmp', 'wb') as f:
        f.write(bmp4(two_images(FOLDER)))
    with open('hourwick.ico', 'wb') as f:
        f.write(ico([16, 32]))
