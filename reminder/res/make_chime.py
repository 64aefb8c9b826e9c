#!/usr/bin/env python3
"""Writes reminder.wav, the reminder's own default sound: a two-note chime,
8-bit mono at 11025 Hz, each note a sine with a few soft overtones that dies
away. Run it from this folder to make the file again; the output is the same
on every run."""
import math
import struct
import sys

RATE = 11025
NOTES = [(1318.5, 0.0, 0.45), (1046.5, 0.22, 0.55)]  # frequency, start, length (s)
LENGTH = 0.8


def sample(t):
    value = 0.0
    for freq, start, length in NOTES:
        u = t - start
        if 0 <= u < length:
            envelope = math.exp(-6.0 * u) * min(1.0, u * 200)
            value += envelope * (math.sin(2 * math.pi * freq * u)
                                 + 0.3 * math.sin(4 * math.pi * freq * u)
                                 + 0.1 * math.sin(6 * math.pi * freq * u))
    return value * 0.45


def main(path):
    count = int(RATE * LENGTH)
    data = bytes(max(0, min(255, int(round(128 + 127 * sample(i / RATE))))) for i in range(count))
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    fmt = b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE, 1, 8)
    with open(path, "wb") as out:
        out.write(header + fmt + b"data" + struct.pack("<I", len(data)) + data)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "reminder.wav")
