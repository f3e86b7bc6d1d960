#!/usr/bin/env python3
"""Draws the catalogue's difficulty curve from calibration.json as a PNG (standard library only).

For every level, left to right: the target band as a grey bar, the best-of-3 player's win share as a
blue line with dots, the random player's win share as a red line, and a gold tick at the top for each
level that introduces something. Horizontal guides at 25 %, 50 % and 75 %; level numbers every 20.

    python3 tools/levels/plot.py                  writes build/levels/difficulty.png
    python3 tools/levels/plot.py --out FILE.png
"""

import argparse
import json
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from catalog import HERE, ROOT, load_levels  # noqa: E402
from targets import BANDS  # noqa: E402

# A 3×5 pixel font for the labels.
FONT = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
    "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001001001001",
    "8": "111101111101111", "9": "111101111001111", "%": "101001010100101", " ": "000000000000000",
}
WHITE, GREY, LIGHT, BLUE, RED, GOLD, BLACK = ((255, 255, 255), (200, 200, 200), (232, 232, 232),
                                              (30, 85, 204), (217, 46, 17), (215, 156, 4), (40, 40, 40))


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [bytearray(WHITE * width) for _ in range(height)]

    def dot(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][3 * x:3 * x + 3] = bytes(colour)

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, min(y0, y1)), min(self.height, max(y0, y1) + 1)):
            for x in range(max(0, min(x0, x1)), min(self.width, max(x0, x1) + 1)):
                self.dot(x, y, colour)

    def line(self, x0, y0, x1, y1, colour, thick=1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            x = round(x0 + (x1 - x0) * i / steps)
            y = round(y0 + (y1 - y0) * i / steps)
            self.rect(x - thick // 2, y - thick // 2, x + thick // 2, y + thick // 2, colour)

    def text(self, x, y, text, colour, scale=2):
        for k, char in enumerate(text):
            bits = FONT.get(char, FONT[" "])
            for i, bit in enumerate(bits):
                if bit == "1":
                    px, py = x + (k * 4 + i % 3) * scale, y + (i // 3) * scale
                    self.rect(px, py, px + scale - 1, py + scale - 1, colour)

    def png(self):
        raw = b"".join(b"\x00" + bytes(row) for row in self.pixels)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + \
            chunk(b"IEND", b"")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "levels", "difficulty.png"))
    args = parser.parse_args()
    with open(os.path.join(HERE, "calibration.json"), encoding="utf-8") as handle:
        records = {entry["level"]: entry for entry in json.load(handle)["levels"]}
    levels = load_levels()
    n = len(levels)
    step = max(3, min(8, 1400 // max(n, 1)))
    left, right, top, bottom = 50, 20, 20, 40
    plot_h = 360
    canvas = Canvas(left + n * step + right, top + plot_h + bottom)

    def y_of(share):
        return top + round((1.0 - share) * plot_h)

    def x_of(level_id):
        return left + (level_id - 1) * step + step // 2

    for share in (0.25, 0.5, 0.75):
        canvas.line(left, y_of(share), left + n * step, y_of(share), LIGHT)
        canvas.text(4, y_of(share) - 5, f"{round(share * 100)}%", BLACK)
    for level in levels:
        low, high = BANDS.get(level.target, (0, 0))
        x = left + (level.id - 1) * step
        canvas.rect(x, y_of(high), x + step - 2, y_of(low), GREY)
        if level.introduces:
            canvas.rect(x, top - 12, x + step - 2, top - 6, GOLD)
        if level.id % 20 == 0:
            canvas.line(x_of(level.id), top + plot_h, x_of(level.id), top + plot_h + 5, BLACK)
            canvas.text(x_of(level.id) - 6, top + plot_h + 10, str(level.id), BLACK)
    canvas.line(left, top + plot_h, left + n * step, top + plot_h, BLACK)
    canvas.line(left, top, left, top + plot_h, BLACK)
    for key, colour, thick in (("random", RED, 1), ("bestOf3", BLUE, 2)):
        last = None
        for level in levels:
            entry = records.get(level.id)
            if not entry:
                last = None
                continue
            share = entry[key]["wins"] / max(1, entry[key]["games"])
            point = (x_of(level.id), y_of(share))
            if last:
                canvas.line(last[0], last[1], point[0], point[1], colour, thick)
            canvas.rect(point[0] - 1, point[1] - 1, point[0] + 1, point[1] + 1, colour)
            last = point
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(args.out, "wb") as handle:
        handle.write(canvas.png())
    print(f"wrote {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
