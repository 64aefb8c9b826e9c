#!/usr/bin/env python3
"""Writes the seed streams of the tree-node fuzzer: an options byte, then a
tree's "Data" stream (check type byte, top count, records of 88 + n bytes)."""
import struct
from pathlib import Path


def record(text, children=0, check_state=0, check_type=0, expanded=0, selected=0,
           parent_font=1, font_name=b"Arial"):
    r = bytearray(88)
    struct.pack_into("<iiiii", r, 0, 1, 2, -1, -1, 1)
    r[20], r[21], r[22], r[23], r[24] = check_state, check_type, 1, expanded, selected
    struct.pack_into("<ii", r, 25, 42, children)
    struct.pack_into("<i", r, 33, 0x123456)
    r[37], r[38] = 1, parent_font
    if not parent_font:
        struct.pack_into("<i", r, 43, -13)
        r[47], r[48] = 2, 1
        r[50] = len(font_name)
        r[51:51 + len(font_name)] = font_name
    r[87] = len(text)
    return struct.pack("<i", 88 + len(text)) + bytes(r) + text


def tree(check_type, records, top):
    return bytes([check_type]) + struct.pack("<i", top) + b"".join(records)


here = Path(__file__).parent
(here / "flat.bin").write_bytes(b"\x01" + tree(1, [record(b"A"), record(b"B", check_state=1)], 2))
(here / "nested.bin").write_bytes(b"\x05" + tree(2, [
    record(b"Letters", children=2, check_type=2, expanded=1),
    record(b"Adams", check_state=1, selected=1),
    record(b"Brown", parent_font=0, children=1, check_type=3),
    record(b"Home"),
    record(b"Other", check_state=3),
], 2))
