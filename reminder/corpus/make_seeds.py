#!/usr/bin/env python3
"""Writes the seed inputs of reminder_records_fuzz: a byte telling how many
records go to the queue file, then reminder records of 794 bytes."""
import os
import struct

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "reminder_records_fuzz")


def counted(text):
    data = text.encode("cp1252")[:255]
    return bytes([len(data)]) + data + bytes(255 - len(data))


def record(text, setting, trigger, kind, overdue=0, flash=1, auto=0, run=0, password=0,
           program="", default_sound=1, sound=""):
    rec = (struct.pack("<Bddi", overdue, trigger, setting, kind) + counted(text) +
           bytes([flash, auto, run, password]) + counted(program) + bytes([default_sound]) +
           counted(sound))
    assert len(rec) == 794
    return rec


NOW = 45000.5
SEEDS = {
    "queue-and-data": bytes([1]) + record("queued", NOW - 1, NOW - 1, 9) +
                      record("daily", NOW - 2, NOW - 2, 9) + record("once", NOW + 1, NOW + 1, 0),
    "every-kind": bytes([0]) + b"".join(record("k%d" % k, NOW - k, NOW - k / 2, k, auto=k % 2)
                                        for k in range(0, 24, 5)),
    "programs": bytes([0]) + record("run", NOW - 1, NOW - 1, 1, run=1, auto=1,
                                    program='"C:\\My Apps\\x.exe" -a') +
                record("exit", NOW - 1, NOW - 1, 12, run=1, program="REBOOT"),
    "damaged": bytes([2]) + record("nan", float("nan"), float("inf"), 1) +
               record("far", -1e300, NOW, 2) + record("ok", NOW, NOW, 21) + b"partial",
}

os.makedirs(HERE, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)
