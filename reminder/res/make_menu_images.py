#!/usr/bin/env python3
"""Writes menu_images.bmp: fourteen 16 x 16 pictures on fuchsia (the mask
colour) for the tray menu's actions and the blinking tray icon. Pictures 6,
11, 12 and 13 show one, two, three and more waiting reminders; 7 is the
blink between them."""
import struct

W, H, N = 16, 16, 14
FUCHSIA = (255, 0, 255)
COLOURS = [(0, 128, 0), (0, 0, 160), (128, 0, 128), (0, 128, 128), (160, 0, 0), (128, 128, 0),
           (255, 160, 0), (255, 255, 255), (0, 0, 0), (0, 0, 0), (0, 0, 0), (255, 120, 0), (255, 80, 0),
           (220, 0, 0)]


def picture(i, x, y):
    dx, dy = x - 7.5, y - 7.5
    if i == 7:  # the blink: a faint ring
        return (200, 200, 200) if 36 <= dx * dx + dy * dy <= 49 else None
    if dx * dx + dy * dy > 49:
        return None
    if i in (6, 11, 12, 13):
        marks = {6: 1, 11: 2, 12: 3, 13: 4}[i]
        # White dots, one per waiting reminder, on the coloured disc.
        for m in range(marks):
            cx = 7.5 + (m - (marks - 1) / 2) * 3.5
            if (x - cx) ** 2 + dy * dy <= 1.5:
                return (255, 255, 255)
    return COLOURS[i]


rows = []
for y in range(H - 1, -1, -1):
    row = b''
    for x in range(W * N):
        px = picture(x // W, x % W, y) or FUCHSIA
        row += bytes((px[2], px[1], px[0]))
    rows.append(row)
data = b''.join(rows)
header = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
info = struct.pack('<IiiHHIIiiII', 40, W * N, H, 1, 24, 0, len(data), 2835, 2835, 0, 0)
with open('menu_images.bmp', 'wb') as f:
    f.write(header + info + data)
