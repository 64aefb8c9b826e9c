#!/usr/bin/env python3
"""Writes dialora.ico: an open address book (a blue cover with a white page
and a red tab), at 16 and 32 pixels, 32 bits with an AND mask."""
import struct

def image(size):
    px = []
    for y in range(size):
        row = []
        for x in range(size):
            u, v = x / size, (size - 1 - y) / size  # rows are stored bottom-up
            if 0.12 <= u <= 0.82 and 0.08 <= v <= 0.92:
                colour = (255, 255, 255) if u > 0.24 and 0.16 < v < 0.84 else (40, 70, 160)
                if u > 0.30 and 0.28 < v < 0.80 and int(v * size) % max(2, size // 8) == 0:
                    colour = (120, 120, 120)
            elif 0.82 < u <= 0.92 and 0.20 <= v <= 0.34:
                colour = (200, 30, 30)
            else:
                row.append(None)
                continue
            row.append(colour)
        px.append(row)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    data = b''.join(bytes((c[2], c[1], c[0], 255)) if c else b'\0\0\0\0' for row in px for c in row)
    mask = b''
    stride = ((size + 31) // 32) * 4
    for row in px:
        bits = 0
        line = bytearray(stride)
        for x, c in enumerate(row):
            if c is None:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(line)
    return header + data + mask

images = [image(16), image(32)]
out = struct.pack('<HHH', 0, 1, len(images))
offset = 6 + 16 * len(images)
for size, img in zip((16, 32), images):
    out += struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(img), offset)
    offset += len(img)
out += b''.join(images)
open('dialora.ico', 'wb').write(out)
