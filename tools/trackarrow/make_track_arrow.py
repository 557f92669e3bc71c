#!/usr/bin/env python3
"""Writes assets/textures/TrackArrow.png: one white chevron pointing along +u
on a clear background, drawn once per texture width; the guide line repeats
it along the path and tints it. Run by hand: python3 tools/trackarrow/make_track_arrow.py"""
import os
import struct
import zlib

W, H = 64, 32
# Chevron: two strokes meeting at the tip, pointing right (+u).
TIP_X, BACK_X, THICK = 46.0, 22.0, 7.0


def alpha(x, y):
    cy = (H - 1) / 2.0
    dy = abs(y - cy)
    # The stroke's centre line runs from (BACK_X, 0 / H-1) to (TIP_X, cy).
    slope = (TIP_X - BACK_X) / cy
    centre_x = TIP_X - dy * slope
    a = max(0.0, min(1.0, (THICK / 2 + 0.5 - abs(x - centre_x) * 0.55)))
    if dy > cy - 1:
        a = 0.0
    return a


def main():
    rows = []
    for y in range(H):
        row = bytearray([0])
        for x in range(W):
            a = alpha(x + 0.5, y + 0.5)
            row += bytes([255, 255, 255, int(round(a * 255))])
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    out = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "textures", "TrackArrow.png")
    with open(os.path.normpath(out), "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
