#!/usr/bin/env python3
"""Writes the two tray pictures: empty.ico (a bell outline) and filled.ico
(the bell filled), 16 x 16, 32 bits with an AND mask."""
import struct


def bell(filled):
    rows = []
    for y in range(16):
        row = []
        for x in range(16):
            dx = abs(x - 7.5)
            body = 2 <= y <= 11 and dx <= 2 + (y - 2) * 0.45
            rim = y == 12 and dx <= 7
            clapper = y == 14 and dx <= 1.5
            hollow = 3 <= y <= 11 and dx <= 1 + (y - 3) * 0.45
            on = rim or clapper or (body and (filled or not hollow))
            row.append(((0x00, 0xC0, 0xF0, 0xFF) if filled else (0x40, 0x40, 0x40, 0xFF)) if on else None)
        rows.append(row)
    return rows


def ico(rows):
    xor = b''.join(bytes(px) if px else b'\0\0\0\0' for row in reversed(rows) for px in row)
    andmask = b''
    for row in reversed(rows):
        bits = 0
        for x, px in enumerate(row):
            if px is None:
                bits |= 1 << (15 - x)
        andmask += struct.pack('>H', bits) + b'\0\0'
    header = struct.pack('<IiiHHIIiiII', 40, 16, 32, 1, 32, 0, len(xor) + len(andmask), 0, 0, 0, 0)
    image = header + xor + andmask
    return struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', 16, 16, 0, 0, 1, 32, len(image), 22) + image


for name, filled in (('empty.ico', False), ('filled.ico', True)):
    with open(name, 'wb') as f:
        f.write(ico(bell(filled)))
