#!/usr/bin/env python3
"""Writes the aim guide's end points, assets/Excel2Json/GuideLine_Sheet1.json, from the recorded wins
(solutions.json): each guided layout's guide points along the solver's first shot of that layout.

The guide line aims from the launch point (540, 15) at its end point on the board's top edge (y 1368),
so the end point's x is where the first shot's direction meets that edge; a flat shot meets it far beyond
the board, which is fine: only the direction counts.

    python3 tools/levels/guides.py
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from catalog import HERE, SHEETS, load_levels  # noqa: E402

# The end point of each layout that has one, as the aiming line looks it up by sheet name; 10257 shares
# the end point of 10019.
END_POINTS = [("20001_Sheet1", 0), ("10019_Sheet1", 1), ("10256_Sheet1", 2), ("10001_Sheet1", 3),
              ("10003_Sheet1", 4), ("10021_Sheet1", 5), ("10023_Sheet1", 6), ("10004_Sheet1", 7),
              ("20024_Sheet1", 8), ("10043_Sheet1", 9), ("10241_Sheet1", 10), ("20242_Sheet1", 11),
              ("10227_Sheet1", 12)]
LAUNCH = (540.0, 15.0)
TOP_EDGE = 1368.0
SHEET = os.path.join(SHEETS, "GuideLine_Sheet1.json")


def end_x(shot):
    x, y = shot
    return LAUNCH[0] + (x - LAUNCH[0]) * (TOP_EDGE - LAUNCH[1]) / (y - LAUNCH[1])


def rows():
    with open(os.path.join(HERE, "solutions.json"), encoding="utf-8") as handle:
        solutions = {entry["sheet"]: entry for entry in json.load(handle)}
    levels = {level.sheet: level.id for level in load_levels()}
    result = []
    for sheet, index in END_POINTS:
        if sheet not in solutions:
            raise SystemExit(f"{sheet}: no recorded win (is it in the level table? run calibrate.py)")
        first = tuple(float(v) for v in solutions[sheet]["shots"].split(";")[0].split(","))
        result.append({"id": index, "sheet": sheet, "level": levels[sheet], "x": round(end_x(first), 1)})
    return result


def main():
    entries = rows()
    text = '{"excel":[\n ' + ",\n ".join(json.dumps(e, separators=(",", ":")) for e in entries) + "\n]}\n"
    with open(SHEET, "w", encoding="utf-8") as handle:
        handle.write(text)
    for e in entries:
        print(f"end point {e['id']:2}  {e['sheet']}  level {e['level']:3}  x {e['x']:8.1f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
