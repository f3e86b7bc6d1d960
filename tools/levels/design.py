#!/usr/bin/env python3
"""The level designer: builds the whole catalogue (levels.txt and layouts/*.txt) from the plan below.

Every level gets a shape from the shape library (pyramids, diamonds, arches, frames, waves, hearts,
stairs …), mostly mirror-symmetric, sometimes deliberately lopsided; a number style that spreads its
numbers over the colour ramp (the board colours by the largest number on it); the special kinds
introduced so far, placed in mirrored pairs; and a difficulty target from the wave plan. A level that
introduces a kind is gentle and shows the kind several times in its lowest rows, where the first shots
reach; later levels combine kinds, and from level 61 their front starts three or four lines above the launch
line. ballNum and maxScore are left to calibrate.py, which plays every level (from first_balls).

    python3 tools/levels/design.py            write levels.txt and every layout (keeps tuned figures)
    python3 tools/levels/design.py --count 60 only the first 60 levels
    python3 tools/levels/design.py --show 17  print one designed layout

The design is deterministic: a level's layout depends only on its id and this file.
"""

import argparse
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from catalog import LAYOUTS, TABLE, load_levels  # noqa: E402
from grid import COLS, Layout, format_grid  # noqa: E402
from targets import BANDS  # noqa: E402

LEVEL_COUNT = 200
VISIBLE = 13

# Sheets that the guides and item introductions look up by name, at the levels a new player meets them.
PLACED = {
    1: ("20001_Sheet1", "add-ball brick; animated aim guide", "+"),
    2: ("10001_Sheet1", "triangles; aim guide", "tri"),
    3: ("10003_Sheet1", "horizontal ray brick", "H"),
    4: ("10021_Sheet1", "vertical ray brick", "V"),
    5: ("10023_Sheet1", "change-direction brick", "C"),
    6: ("10004_Sheet1", "iron brick", "I"),
    8: ("20014_Sheet1", "gear brick", "G"),
    10: ("20024_Sheet1", "cross ray brick", "X"),
    12: ("10043_Sheet1", "bomb brick", "B"),
    14: ("10258_Sheet1", "item 104 (clears the lowest rows): free use", "item104"),
    15: ("10008_Sheet1", "gift brick (hands out an item)", "O"),
    16: ("10241_Sheet1", "horizontal bomb brick", "HB"),
    18: ("20242_Sheet1", "vertical bomb brick", "VB"),
    20: ("10227_Sheet1", "three-ball brick", "T"),
    24: ("10259_Sheet1", "item 103 (30 more balls for a round): free use", "item103"),
    33: ("10260_Sheet1", "item 102 (ray bricks on free cells): free use", "item102"),
    43: ("10261_Sheet1", "item 101 (earthquake): free use", "item101"),
    54: ("10262_Sheet1", "item 105 (clears the fullest column): free use", "item105"),
    # End markers of their own but no guide: they may stand anywhere.
    9: ("10019_Sheet1", "", None),
    30: ("10256_Sheet1", "", None),
    40: ("10257_Sheet1", "", None),
}
RESERVED = {sheet for sheet, _, _ in PLACED.values()} | {
    "10259_Sheet1", "10260_Sheet1", "10261_Sheet1", "10262_Sheet1"}

# The kinds a layout may place, in the order a player meets them, with the level that introduces each.
KIND_INTRO = {"+": 1, "tri": 2, "H": 3, "V": 4, "C": 5, "I": 6, "G": 8, "X": 10, "B": 12, "O": 15, "HB": 16,
              "VB": 18, "T": 20}
NUMBERLESS = {"+", "H", "V", "C", "I", "X", "HB", "VB"}


def sheet_names():
    """Sheet name of every level: the placed ones, the rest numbered upwards from 10005."""
    names, next_number = {}, 10005
    for level in range(1, LEVEL_COUNT + 1):
        if level in PLACED:
            names[level] = PLACED[level][0]
            continue
        while f"{next_number}_Sheet1" in RESERVED:
            next_number += 1
        names[level] = f"{next_number}_Sheet1"
        next_number += 1
    return names


# ---- the difficulty plan ----------------------------------------------------------------------------

# One wave of five levels per stage of the catalogue: a harder level, then easier ones to breathe.
WAVES = [
    (9, ["breather", "easy", "breather", "easy", "medium"]),
    (39, ["easy", "medium", "breather", "medium", "hard"]),
    (99, ["medium", "hard", "breather", "easy", "hard"]),
    (LEVEL_COUNT, ["medium", "hard", "easy", "hard", "breather"]),
]


def target_of(level, intro):
    if level <= 3:
        return "breather"
    if intro:
        # A new kind is met on a gentle level, never on the crest of a wave.
        return "easy" if level > 12 else "breather"
    if level > 12 and (level + 1) in PLACED and PLACED[level + 1][2]:
        # The level before an introduction is the crest the new kind's gentle level follows.
        return "medium"
    for last, wave in WAVES:
        if level <= last:
            return wave[level % 5]
    return "medium"


def number_top(level, target):
    """The largest brick number of a level: it grows with the level, a little less on breathers."""
    top = 3 + level * 0.22 + 6 * math.log1p(level / 6)
    top *= {"breather": 0.8, "easy": 0.92, "medium": 1.0, "hard": 1.08}[target]
    return max(2, int(round(top)))


def first_balls(level, target):
    """The ball count calibrate.py starts tuning from: play put most levels near three quarters of the top
    number."""
    return max(2, number_top(level, target) * 3 // 4 + 2)


# ---- shapes: each a set of (line, col) inside a box of h lines, line 0 at the top ----------------------

def mirror(cells):
    return cells | {(r, COLS - 1 - c) for r, c in cells}


def shape_pyramid(h, rng):
    step = rng.choice([1, 1, 2])
    return {(r, c) for r in range(h) for c in range(COLS) if abs(c - 5) <= min(5, r // step)}


def shape_inverted(h, rng):
    return {(r, c) for r in range(h) for c in range(COLS) if abs(c - 5) <= max(0, 5 - r)}


def shape_diamond(h, rng):
    mid = (h - 1) / 2
    return {(r, c) for r in range(h) for c in range(COLS) if abs(c - 5) / 5.5 + abs(r - mid) / (mid + 0.5) <= 1.0}


def shape_hourglass(h, rng):
    mid = (h - 1) / 2
    return {(r, c) for r in range(h) for c in range(COLS) if abs(c - 5) <= 1 + abs(r - mid) * 5 / max(mid, 1)}


def shape_frame(h, rng):
    inner = rng.choice([1, 2])
    return {(r, c) for r in range(h) for c in range(COLS)
            if r < inner or r >= h - inner or c < inner + 1 or c >= COLS - inner - 1}


def shape_columns(h, rng):
    width = rng.choice([1, 2])
    gap = rng.choice([1, 2])
    cols = set()
    c = rng.choice([0, 1])
    while c < COLS:
        cols |= set(range(c, min(COLS, c + width)))
        c += width + gap
    return mirror({(r, c) for r in range(h) for c in cols if c <= 5})


def shape_stripes(h, rng):
    gap = rng.choice([1, 2])
    rows = {r for r in range(h) if r % (1 + gap) == 0}
    holes = {rng.randrange(0, 5) for _ in range(rng.choice([1, 2]))}
    return mirror({(r, c) for r in rows for c in range(6) if (c + r) % 5 not in holes or c == 5})


def shape_checker(h, rng):
    return {(r, c) for r in range(h) for c in range(COLS) if (r + c) % 2 == 0}


def shape_arch(h, rng):
    thick = rng.choice([2, 3])
    return {(r, c) for r in range(h) for c in range(COLS) if r < thick or c < thick or c >= COLS - thick}


def shape_heart(h, rng):
    cells = set()
    for r in range(h):
        y = 1.2 - 2.6 * r / max(h - 1, 1)
        for c in range(COLS):
            x = (c - 5) / 4.2
            if (x * x + y * y - 1) ** 3 - x * x * y ** 3 <= 0:
                cells.add((r, c))
    return cells


def shape_wave(h, rng):
    phase = rng.uniform(0, math.pi)
    band = rng.choice([2, 3])
    cells = set()
    for c in range(COLS):
        centre = (h - band) / 2 + (h - band) / 2 * math.sin(phase + c * math.pi / 5)
        for r in range(h):
            if centre - 0.5 <= r <= centre + band - 0.5:
                cells.add((r, c))
    return cells


def shape_chevron(h, rng):
    thick = rng.choice([2, 3])
    return {(r, c) for r in range(h) for c in range(COLS) if 0 <= r - abs(c - 5) * (h - thick) / 5 < thick}


def shape_rings(h, rng):
    mid = (h - 1) / 2
    cells = set()
    for r in range(h):
        for c in range(COLS):
            d = math.hypot((c - 5) / 1.0, (r - mid) * 5.5 / max(mid, 1) / 1.0)
            if int(d) % 3 != 2:
                cells.add((r, c))
    return cells


def shape_blob(h, rng):
    cells = {(r, c) for r in range(h) for c in range(6) if rng.random() < 0.55}
    for _ in range(2):
        grown = set()
        for r in range(h):
            for c in range(6):
                near = sum((r + dr, c + dc) in cells for dr in (-1, 0, 1) for dc in (-1, 0, 1))
                if near >= 5 or ((r, c) in cells and near >= 3):
                    grown.add((r, c))
        cells = grown
    return mirror(cells)


def shape_stairs(h, rng):
    left = rng.random() < 0.5
    steps = {(r, c) for r in range(h) for c in range(COLS) if c <= r * COLS / h + 1}
    return steps if left else {(r, COLS - 1 - c) for r, c in steps}


def shape_towers(h, rng):
    width = rng.choice([3, 4])
    cells = {(r, c) for r in range(h) for c in range(width)}
    top = {(r, c) for r in range(rng.choice([1, 2])) for c in range(COLS)}
    return mirror(cells) | top


def shape_cross(h, rng):
    mid = (h - 1) // 2
    arm = rng.choice([1, 2])
    return {(r, c) for r in range(h) for c in range(COLS) if abs(c - 5) <= arm or abs(r - mid) <= arm - 1 + 0}


def shape_spiral(h, rng):
    cells, r0, c0, r1, c1 = set(), 0, 0, h - 1, COLS - 1
    while r0 <= r1 and c0 <= c1:
        cells |= {(r0, c) for c in range(c0, c1 + 1)}
        cells |= {(r, c1) for r in range(r0, r1 + 1)}
        if r1 - r0 >= 2:
            cells |= {(r1, c) for c in range(c0 + 2, c1 + 1)}
        if c1 - c0 >= 4:
            cells |= {(r, c0 + 2) for r in range(r0 + 2, r1 + 1)}
        r0, c0, r1, c1 = r0 + 4, c0 + 4, r1 - 2, c1 - 4
    return cells if rng.random() < 0.5 else {(r, COLS - 1 - c) for r, c in cells}


def shape_scatter(h, rng):
    """Asymmetric clusters: the shape a player reads as a field of islands."""
    cells = set()
    for _ in range(rng.randint(3, 5)):
        r, c = rng.randrange(h), rng.randrange(COLS)
        for dr in range(-1, 2):
            for dc in range(-1, 2):
                if rng.random() < 0.8 and 0 <= r + dr < h and 0 <= c + dc < COLS:
                    cells.add((r + dr, c + dc))
    return cells


SHAPES = [shape_pyramid, shape_inverted, shape_diamond, shape_hourglass, shape_frame, shape_columns,
          shape_stripes, shape_checker, shape_arch, shape_heart, shape_wave, shape_chevron, shape_rings,
          shape_blob, shape_stairs, shape_towers, shape_cross, shape_spiral, shape_scatter]
# Gentle shapes for the first levels and the introductions: open, easy to read, easy to reach.
GENTLE = [shape_pyramid, shape_inverted, shape_diamond, shape_chevron, shape_stripes, shape_arch, shape_heart]


# ---- numbers ------------------------------------------------------------------------------------------

def numbers(cells, h, top, style, rng):
    """A number for every cell: from about a fifth of the top to the top, so all five colours show."""
    low = max(1, top // 5)
    mid_r = (h - 1) / 2

    def t_of(r, c):
        if style == "rising":  # heavier toward the top, the part a player reaches last
            return 1.0 - r / max(h - 1, 1)
        if style == "falling":  # a heavy front line to break first
            return r / max(h - 1, 1)
        if style == "core":
            return 1.0 - min(1.0, math.hypot((c - 5) / 5.0, (r - mid_r) / max(mid_r, 1)))
        if style == "bands":
            return ((r // 2) % 5) / 4.0
        if style == "edges":
            return min(1.0, abs(c - 5) / 5.0)
        return rng.random()

    values = {}
    for r, c in cells:
        t = max(0.0, min(1.0, t_of(r, c) + rng.uniform(-0.08, 0.08)))
        values[(r, c)] = max(1, int(round(low + (top - low) * t)))
    if values:
        # The top number stands somewhere, so the ramp reaches purple.
        peak = max(values, key=values.get)
        values[peak] = top
    return values


# ---- placing specials -----------------------------------------------------------------------------------

def pairs(cells):
    """The cells grouped as mirror pairs (a centre cell stands alone)."""
    seen, groups = set(), []
    for r, c in sorted(cells):
        if (r, c) in seen:
            continue
        twin = (r, COLS - 1 - c)
        group = [(r, c)] + ([twin] if twin in cells and twin != (r, c) else [])
        seen.update(group)
        groups.append(group)
    return groups


def place(kind, count, cells, lowest_first, rng, taken):
    """Puts about count bricks of a kind on free cells, mirrored; lowest_first puts them where the first
    shots reach. Returns the cells used."""
    free = [g for g in pairs(cells - taken)]
    if lowest_first:
        free.sort(key=lambda g: (-g[0][0], rng.random()))  # line numbers grow downward
        free = free[: max(count * 2, 4)]
    rng.shuffle(free)
    used = []
    for group in free:
        if len(used) >= count:
            break
        used.extend(group)
    taken.update(used)
    return used


def triangle_edges(cells, values, grid, rng, chance):
    """Cuts outline corners into triangles, so a shape's slopes read as slopes."""
    for r, c in sorted(cells):
        if grid.get((r, c)) not in (None, "sq") or rng.random() > chance:
            continue
        up, down = (r - 1, c) not in cells, (r + 1, c) not in cells
        left, right = (r, c - 1) not in cells, (r, c + 1) not in cells
        if up and right and not left:
            grid[(r, c)] = "L"
        elif up and left and not right:
            grid[(r, c)] = "D"
        elif down and right and not left:
            grid[(r, c)] = "U"
        elif down and left and not right:
            grid[(r, c)] = "R"


# ---- one level ----------------------------------------------------------------------------------------

class Plan:
    def __init__(self, level, sheet, introduces, intro_kind):
        self.level, self.sheet, self.introduces, self.intro_kind = level, sheet, introduces, intro_kind
        self.target = target_of(level, intro_kind)


def kinds_known(level):
    return [kind for kind, first in KIND_INTRO.items() if first <= level]


def design(plan, variant=0):
    """The layout of one level; a variant other than 0 is another roll of the same plan, which the
    calibration asks for when play shows a layout cannot meet its target with a sensible ball count."""
    rng = random.Random(plan.level * 1009 + 17 + variant * 7919)
    level, target, intro = plan.level, plan.target, plan.intro_kind
    top = number_top(level, target)
    gentle = level <= 6 or intro is not None

    # How tall the brick block is, and how many empty lines it leaves above the launch line.
    if level == 1:
        h, gap = 4, 6
    elif gentle:
        h, gap = rng.randint(5, 7), rng.randint(4, 6)
    else:
        h = rng.randint(6, 9) + min(10, level // 20) + {"breather": -2, "easy": -1, "medium": 0, "hard": 2}[target]
        h = max(5, h)
        # Pressure from the first rounds: later levels often start close to the line.
        gap = rng.choice([3, 3, 4, 4, 5]) if level > 15 else rng.randint(4, 5)
    shape = (rng.choice(GENTLE) if gentle else SHAPES[(level * 7 + rng.randrange(3)) % len(SHAPES)])
    cells = set()
    for attempt in range(8):
        cells = {(r, c) for r, c in shape(h, rng) if 0 <= r < h and 0 <= c < COLS}
        if len(cells) >= max(6, h * 3):
            break
        shape = rng.choice(GENTLE)
    if level > 60 and cells:
        # Later levels start their front at the gap: a box that ends in empty lines would push it away.
        first, last = min(r for r, _ in cells), max(r for r, _ in cells)
        cells = {(r - first, c) for r, c in cells}
        h = last - first + 1
        gap = min(gap, 4)
    if level == 1:
        cells = {(r, c) for r in range(h) for c in range(COLS) if abs(c - 5) <= 1 + r and r % 2 == 0 or (r == 1 and c in (3, 7)) or (r == 3 and 3 <= c <= 7)}
    style = rng.choice(["rising", "falling", "core", "bands", "edges", "random"]) if level > 3 else "rising"
    front = sum(1 for r, c in cells if r == max(r for r, _ in cells)) if cells else 0
    if front >= 7:
        # A wide front line close to the launch line is a wall: give the first rounds room to break it.
        gap = max(gap, 4 if level > 60 else 5)
        style = "rising" if style == "falling" else style
    values = numbers(cells, h, top, style, rng)
    grid = {cell: "sq" for cell in cells}
    taken = set()

    # The new kind first: several of it in the lowest lines.
    if intro and intro in NUMBERLESS | {"O", "G", "B", "T"}:
        for cell in place(intro, 4 if intro != "I" else 4, cells, True, rng, taken):
            grid[cell] = intro
    # Then a mix of the kinds met before, more of them as the catalogue goes on.
    known = [k for k in kinds_known(level) if k not in ("tri", intro, "O")]
    mix = min(len(known), 1 + level // 25 + (1 if target == "hard" else 0))
    if intro is not None:
        mix = min(mix, 1)
    for kind in rng.sample(known, mix):
        count = {"+": rng.randint(2, 4), "I": rng.randint(2, 4)}.get(kind, rng.randint(2, 3))
        for cell in place(kind, count, cells, False, rng, taken):
            grid[cell] = kind
    if "+" in kinds_known(level) and "+" not in grid.values():
        for cell in place("+", 2, cells, level <= 3, rng, taken):
            grid[cell] = "+"
    if level > 15 and intro is None and rng.random() < 0.08:
        for cell in place("O", 1, cells, False, rng, taken):
            grid[cell] = "O"
    if level >= KIND_INTRO["tri"]:
        triangle_edges(cells, values, grid, rng, 0.9 if intro == "tri" else 0.35)

    lines = [[None] * COLS for _ in range(h + gap)]
    for (r, c), kind in grid.items():
        n = values[(r, c)]
        lines[r][c] = {
            "sq": (1, n), "L": (2, n), "R": (3, n), "U": (4, n), "D": (5, n), "+": (6, 0), "H": (7, 0),
            "V": (8, 0), "C": (9, 0), "I": (10, 0), "O": (11, n), "G": (12, n), "B": (13, n), "X": (14, 0),
            "HB": (15, 0), "VB": (16, 0), "T": (17, n)}[kind]
    item = intro[4:] if intro and intro.startswith("item") else None
    if item:
        shape_for_item(item, lines, h, top, rng)
    # Levels taller than the board keep their top lines hidden until they move down into view.
    header = {"target": target, "shape": shape.__name__[6:], "numbers": style}
    if not any(b for line in lines for b in line if b and b[1] > 0):
        lines[0][5] = (1, top)
    return Layout(header, lines)


def shape_for_item(item, lines, h, top, rng):
    """Item introductions get a board on which the item plainly helps."""
    if item == "104":  # clears the lowest rows: a dense front
        for r in range(max(0, h - 3), h):
            for c in range(COLS):
                lines[r][c] = lines[r][c] or (1, top)
    elif item == "105":  # clears the fullest column: one tall column
        for r in range(h):
            lines[r][5] = (1, top)
    elif item == "103":  # thirty more balls: heavy numbers worth them
        for r in range(h):
            for c in range(COLS):
                if lines[r][c] and lines[r][c][1] > 0:
                    lines[r][c] = (lines[r][c][0], lines[r][c][1] + top // 2)
    elif item == "101":  # the earthquake: many small bricks
        for r in range(h):
            for c in range(COLS):
                if lines[r][c] is None and (r + c) % 2 == 0:
                    lines[r][c] = (1, max(1, top // 3))


VARIANTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "variants.json")


def load_variants():
    """The re-rolled levels: level id -> variant, kept by calibrate.py."""
    if not os.path.exists(VARIANTS):
        return {}
    import json
    with open(VARIANTS, encoding="utf-8") as handle:
        return {int(k): v for k, v in json.load(handle).items()}


def redesign(level_id, variant):
    """Writes another roll of one level's layout; returns its layout."""
    plan = plans()[level_id - 1]
    layout = design(plan, variant)
    write_layout(os.path.join(LAYOUTS, plan.sheet + ".txt"), layout)
    return layout


def write_layout(path, layout):
    head = "".join(f"{key}: {value}\n" for key, value in layout.header.items())
    with open(path, "w", encoding="utf-8") as handle:
        handle.write(head + "---\n" + format_grid(layout, width=3) + "\n")


def plans():
    names = sheet_names()
    result = []
    for level in range(1, LEVEL_COUNT + 1):
        introduces, kind = "", None
        if level in PLACED:
            _, introduces, kind = PLACED[level]
        result.append(Plan(level, names[level], introduces, kind))
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--count", type=int, default=LEVEL_COUNT)
    parser.add_argument("--show", type=int, metavar="LEVEL")
    args = parser.parse_args()
    chosen = plans()[: args.count]
    if args.show:
        plan = chosen[args.show - 1]
        layout = design(plan, load_variants().get(plan.level, 0))
        print(f"level {plan.level} {plan.sheet} target {plan.target} {layout.header}")
        print(format_grid(layout))
        return 0
    kept = {}
    if os.path.exists(TABLE):
        kept = {level.id: level for level in load_levels()}
    rows = ["# The level table: id, layout sheet, ballNum, maxScore, difficulty target, what the level introduces.",
            "# Written by tools/levels/design.py (layouts, targets) and tools/levels/calibrate.py (ballNum, maxScore);",
            "# make_sheets.py writes assets/Excel2Json/Level_Sheet1.json and the layout sheets from it."]
    variants = load_variants()
    for plan in chosen:
        write_layout(os.path.join(LAYOUTS, plan.sheet + ".txt"), design(plan, variants.get(plan.level, 0)))
        old = kept.get(plan.level)
        same = old is not None and old.sheet == plan.sheet
        # A tuned count is kept; a new level starts from the first guess.
        balls = old.ball_num if same else first_balls(plan.level, plan.target)
        score = old.max_score if same else 100
        assert plan.target in BANDS
        rows.append(f"{plan.level:<4}{plan.sheet:<14}{balls:<4}{score:<7}{plan.target:<9}{plan.introduces}".rstrip())
    with open(TABLE, "w", encoding="utf-8") as handle:
        handle.write("\n".join(rows) + "\n")
    designed = {plan.sheet + ".txt" for plan in chosen}
    for name in os.listdir(LAYOUTS):
        if name.endswith(".txt") and name not in designed:
            os.remove(os.path.join(LAYOUTS, name))
    print(f"designed {len(chosen)} levels into {os.path.relpath(LAYOUTS)} and {os.path.relpath(TABLE)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
