#!/usr/bin/env python3
"""Prints the levels' key figures (and, with --grid, their layouts) from tools/levels/.

    python3 tools/levels/show.py            one line per level
    python3 tools/levels/show.py --grid 3   the layout of level 3 as the board shows it
    python3 tools/levels/show.py --table    write levels.md, the measured table (calibrate.py writes it too)
"""

import argparse
import json
import os
import sys
from collections import Counter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from catalog import HERE, load_levels  # noqa: E402
from grid import NUMBERED, TOKEN_OF_PLAIN, format_grid  # noqa: E402

VISIBLE_ROWS = 13
# Kinds that neither end the game in row 0 nor stop moving: what a loss waits for.
HARMLESS = {6, 7, 8, 9, 10, 14, 15, 16}
KIND_NAMES = {2: "L", 3: "R", 4: "U", 5: "D", 11: "O", 12: "G", 19: "g", 13: "B", 17: "T"}


def figures(level):
    layout = level.layout
    bricks = list(layout.bricks())
    numbered = [(row, count) for row, _, kind, count in bricks if kind in NUMBERED.values()]
    deadly = [row for row, _, kind, _ in bricks if kind not in HARMLESS]
    specials = Counter(TOKEN_OF_PLAIN.get(kind) or KIND_NAMES[kind] for _, _, kind, _ in bricks
                       if kind != 1)
    return {
        "lines": layout.rows,
        "lowest": min(deadly) if deadly else None,
        "targets": len(numbered),
        "hits": sum(count for _, count in numbered),
        "top": max((count for _, count in numbered), default=0),
        "specials": " ".join(f"{name}x{n}" for name, n in sorted(specials.items())),
    }


CALIBRATION = os.path.join(HERE, "calibration.json")
LEVEL_TABLE = os.path.join(HERE, "levels.md")


def percent(games):
    return f"{round(100 * games['wins'] / max(1, games['games']))} %"


def table(levels):
    """The catalogue as play measured it, one Markdown row per level."""
    with open(CALIBRATION, encoding="utf-8") as handle:
        records = {entry["level"]: entry for entry in json.load(handle)["levels"]}
    rows = ["| level | sheet | introduces | target | ballNum | maxScore | solver rounds | random wins | "
            "best-of-3 wins | solver stars |",
            "|---:|---|---|---|---:|---:|---:|---:|---:|---:|"]
    for level in levels:
        entry = records.get(level.id, {})
        solver = entry.get("solver") or {}
        rows.append(f"| {level.id} | {level.sheet} | {level.introduces} | {level.target} | {level.ball_num} | "
                    f"{level.max_score} | {solver.get('rounds', '')} | "
                    f"{percent(entry['random']) if entry else ''} | {percent(entry['bestOf3']) if entry else ''} | "
                    f"{solver.get('stars', '')} |")
    return "\n".join(rows) + "\n"


def write_level_table(levels):
    with open(LEVEL_TABLE, "w", encoding="utf-8") as handle:
        handle.write(table(levels))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--grid", type=int, metavar="ID", help="print the layout of this level")
    parser.add_argument("--table", action="store_true",
                        help=f"write the measured level table, {os.path.relpath(LEVEL_TABLE)}")
    args = parser.parse_args()
    levels = load_levels()
    if args.table:
        write_level_table(levels)
        print(f"wrote {os.path.relpath(LEVEL_TABLE)}")
        return 0
    if args.grid:
        level = levels[args.grid - 1]
        print(f"level {level.id} {level.sheet}: {level.introduces}")
        print(format_grid(level.layout))
        return 0
    print("level sheet         lines lowest targets  hits  top ballNum maxScore  specials / introduces")
    for level in levels:
        f = figures(level)
        print(f"{level.id:5} {level.sheet:13} {f['lines']:5} {f['lowest']!s:>6} {f['targets']:7} {f['hits']:5} "
              f"{f['top']:4} {level.ball_num:7} {level.max_score:8}  {f['specials']} / {level.introduces}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
