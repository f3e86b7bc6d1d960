#!/usr/bin/env python3
"""Writes guide_markers.json: for each of the aim guide's end markers (indices 0 to 12), the sheet that
uses it and the first shot that marker should point at, taken from the recorded wins (solutions.json).

The aim guide of a guided level shows one good first shot; the bot's first shot of its recorded win is
that shot. Each entry gives the launch point, the aim as an angle (0° right, 90° straight up) and a board
position on that aim, so the scene's marker can be placed either way.

    python3 tools/levels/guides.py
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from catalog import load_levels  # noqa: E402
from simrun import LAUNCH_Y  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
# The end marker of each guided sheet, as the aiming line looks it up by sheet name.
END_MARKERS = [
    ("20001_Sheet1", 0), ("10019_Sheet1", 1), ("10256_Sheet1", 2), ("10001_Sheet1", 3), ("10003_Sheet1", 4),
    ("10021_Sheet1", 5), ("10023_Sheet1", 6), ("10004_Sheet1", 7), ("20024_Sheet1", 8), ("10043_Sheet1", 9),
    ("10241_Sheet1", 10), ("20242_Sheet1", 11), ("10227_Sheet1", 12), ("10257_Sheet1", 1),
]
# Sheets whose levels draw the aim guide line; the others only share a marker index.
GUIDED = {"20001_Sheet1", "10001_Sheet1", "10003_Sheet1", "10021_Sheet1", "10023_Sheet1", "10004_Sheet1",
          "20024_Sheet1", "10043_Sheet1", "10241_Sheet1", "20242_Sheet1", "10227_Sheet1"}
LAUNCH_X = 540.0
REACH = 600.0


def main():
    with open(os.path.join(HERE, "solutions.json"), encoding="utf-8") as handle:
        solutions = {entry["sheet"]: entry for entry in json.load(handle)}
    levels = {level.sheet: level for level in load_levels()}
    markers = []
    for sheet, index in END_MARKERS:
        if sheet not in GUIDED or sheet not in solutions:
            continue
        x, y = (float(v) for v in solutions[sheet]["shots"].split(";")[0].split(","))
        angle = math.degrees(math.atan2(y - LAUNCH_Y, x - LAUNCH_X))
        radians = math.radians(angle)
        markers.append({
            "index": index, "sheet": sheet, "level": levels[sheet].id,
            "launch": [LAUNCH_X, LAUNCH_Y], "angle": round(angle, 1),
            "aim": [round(LAUNCH_X + math.cos(radians) * REACH), round(LAUNCH_Y + math.sin(radians) * REACH)],
        })
    markers.sort(key=lambda m: m["index"])
    path = os.path.join(HERE, "guide_markers.json")
    with open(path, "w", encoding="utf-8") as handle:
        json.dump(markers, handle, indent=1)
        handle.write("\n")
    for m in markers:
        print(f"marker {m['index']:2}  {m['sheet']}  level {m['level']:2}  angle {m['angle']:6.1f}  aim {m['aim']}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
