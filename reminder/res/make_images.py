#!/usr/bin/env python3
"""Writes the picture strips of the reminder, 16 x 16 pictures on fuchsia (the
mask colour). menu_images.bmp: fourteen for the tray menu's actions and the
blinking tray icon (6, 11, 12 and 13 show one, two, three and more waiting
reminders; 7 is the blink between them). reminder_images.bmp: the 44 pictures
of the reminder list, a clock whose hand tells them apart, the overdue ones
with a red rim. open.bmp: the browse buttons' open folder (its bottom-left
pixel, fuchsia, is the transparent colour)."""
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


OVERDUE = {1, 10, 11, 12, 13, 14, 15, 16, 17, 21, 22, 23, 27, 28, 29, 36, 37, 38, 39, 40, 41, 43}


def reminder_picture(i, x, y):
    import math
    dx, dy = x - 7.5, y - 7.5
    r2 = dx * dx + dy * dy
    if r2 > 49:
        return None
    if r2 > 30:
        return (220, 0, 0) if i in OVERDUE else (40, 40, 40)
    angle = 2 * math.pi * (i % 22) / 22
    hx, hy = math.sin(angle), -math.cos(angle)
    along = dx * hx + dy * hy
    across = abs(dx * hy - dy * hx)
    if 0 <= along <= 5 and across <= 0.8:
        return (0, 0, 0)
    return (255, 255, 255) if i < 22 else (255, 255, 200)


def write_strip(name, count, draw):
    rows = []
    for y in range(H - 1, -1, -1):
        row = b''
        for x in range(W * count):
            px = draw(x // W, x % W, y) or FUCHSIA
            row += bytes((px[2], px[1], px[0]))
        row += b'\0' * ((4 - len(row) % 4) % 4)
        rows.append(row)
    data = b''.join(rows)
    header = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, W * count, H, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(name, 'wb') as f:
        f.write(header + info + data)


write_strip('menu_images.bmp', N, picture)
write_strip('reminder_images.bmp', 44, reminder_picture)


def open_picture(i, x, y):
    # y counts from the top here: a yellow folder with a darker tab and rim.
    if 3 <= y <= 4 and 1 <= x <= 6:
        return (200, 160, 0)
    if 5 <= y <= 13 and 1 <= x <= 14:
        if y in (5, 13) or x in (1, 14):
            return (128, 96, 0)
        return (255, 220, 80)
    return None


write_strip('open.bmp', 1, open_picture)
