"""The level table as the designer keeps it: tools/levels/levels.txt and the layouts beside it."""

import os

from grid import parse_layout
from targets import BANDS

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
SHEETS = os.path.join(ASSETS, "Excel2Json")
LAYOUTS = os.path.join(HERE, "layouts")
TABLE = os.path.join(HERE, "levels.txt")


class Level:
    def __init__(self, level_id, sheet, ball_num, max_score, introduces, target=""):
        self.id = level_id
        self.target = target
        self.sheet = sheet
        self.ball_num = ball_num
        self.max_score = max_score
        self.introduces = introduces
        self._layout = None

    @property
    def layout_path(self):
        return os.path.join(LAYOUTS, self.sheet + ".txt")

    @property
    def sheet_path(self):
        return os.path.join(SHEETS, self.sheet + ".json")

    @property
    def layout(self):
        if self._layout is None:
            with open(self.layout_path, encoding="utf-8") as handle:
                self._layout = parse_layout(handle.read(), os.path.basename(self.layout_path))
        return self._layout


def load_levels(path=TABLE):
    """The rows of levels.txt: id, sheet, ballNum, maxScore, the difficulty target (a band of targets.py),
    then what the level introduces."""
    levels = []
    with open(path, encoding="utf-8") as handle:
        for number, raw in enumerate(handle, start=1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            fields = line.split(None, 5)
            if len(fields) < 4:
                raise ValueError(f"{path}:{number}: expected id, sheet, ballNum, maxScore[, target, introduces]")
            target = fields[4] if len(fields) > 4 and fields[4] in BANDS else ""
            rest = fields[5 if target else 4:]
            introduces = " ".join(rest) if target else raw.split("#", 1)[0].strip().split(None, 4)[4:]
            if not target:
                introduces = introduces[0] if introduces else ""
            levels.append(Level(int(fields[0]), fields[1], int(fields[2]), int(fields[3]), introduces, target))
    ids = [level.id for level in levels]
    if ids != list(range(1, len(levels) + 1)):
        raise ValueError(f"{path}: level ids must run 1..{len(levels)} in order")
    return levels
