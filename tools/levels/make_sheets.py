#!/usr/bin/env python3
"""Writes the level table and every layout sheet from tools/levels/ into assets/Excel2Json/.

    python3 tools/levels/make_sheets.py          write Level_Sheet1.json and the layout sheets
    python3 tools/levels/make_sheets.py --check  exit 1 if a shipped sheet differs from its source
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from catalog import SHEETS, load_levels  # noqa: E402


def level_table(levels):
    rows = [
        f'{{"id":{level.id},"name":"{level.sheet}","maxScore":{level.max_score},'
        f'"ballNum":{level.ball_num},"bricks":{level.layout.clear_targets()}}}'
        for level in levels
    ]
    return '{"excel":[\n ' + ",\n ".join(rows) + "\n]}\n"


def outputs(levels):
    files = {os.path.join(SHEETS, "Level_Sheet1.json"): level_table(levels)}
    for level in levels:
        files[level.sheet_path] = level.layout.to_sheet()
    return files


LAYOUT_SHEET = re.compile(r"^\d{5}_Sheet1\.json$")


def stale_sheets(levels):
    """Layout sheets in the sheet folder that no level of the table uses any more."""
    used = {level.sheet + ".json" for level in levels}
    return [os.path.join(SHEETS, name) for name in sorted(os.listdir(SHEETS))
            if LAYOUT_SHEET.match(name) and name not in used]


def write_outputs(levels):
    """Writes every output that differs from its source and removes the layout sheets no level uses;
    returns the paths written."""
    written = []
    for path in stale_sheets(levels):
        os.remove(path)
    for path, text in outputs(levels).items():
        current = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as handle:
                current = handle.read()
        if current != text:
            with open(path, "w", encoding="utf-8") as handle:
                handle.write(text)
            written.append(path)
    return written


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()
    levels = load_levels()
    stale = stale_sheets(levels) if args.check else []
    if not args.check:
        for path in stale_sheets(levels):
            os.remove(path)
            print(f"removed {os.path.relpath(path)}")
    for path, text in outputs(levels).items():
        current = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as handle:
                current = handle.read()
        if current == text:
            continue
        if args.check:
            stale.append(path)
        else:
            with open(path, "w", encoding="utf-8") as handle:
                handle.write(text)
            print(f"wrote {os.path.relpath(path)}")
    for path in stale:
        print(f"out of date: {os.path.relpath(path)} (run tools/levels/make_sheets.py)", file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
