#!/usr/bin/env python3
# Writes glyph.bmp: a 15x15 16-colour bitmap, fuchsia with a black square,
# the test glyph of the speed buttons.
import struct

w = h = 15
stride = ((w * 4 + 31) // 32) * 4
palette = [0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
           0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF]
rows = []
for y in range(h):
    row = bytearray(stride)
    for x in range(w):
        index = 0 if 4 <= x < 11 and 4 <= y < 11 else 13
        row[x // 2] |= index << 4 if x % 2 == 0 else index
    rows.append(bytes(row))
bits = b''.join(rows)
info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 4, 0, len(bits), 0, 0, 16, 0)
table = b''.join(struct.pack('<BBBB', (c >> 16) & 255, (c >> 8) & 255, c & 255, 0) for c in palette)
offset = 14 + 40 + len(table)
header = struct.pack('<2sIHHI', b'BM', offset + len(bits), 0, 0, offset)
with open(__file__.rsplit('/', 1)[0] + '/glyph.bmp', 'wb') as f:
    f.write(header + info + table + bits)
