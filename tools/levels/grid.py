"""Level layouts as text grids: the designer's readable form of a layout sheet.

A layout file holds optional "key: value" header lines, a line "---", then one line per board line from
the top of the level down to row 0, each of exactly 11 whitespace-separated tokens:

    .        empty cell                 +        add-ball brick
    12       square, number 12          H V X    horizontal, vertical, cross ray brick
    L12 R12 U12 D12  triangles          C        change-direction brick
    O12      obtain-item brick          I        iron brick
    G12      gear brick (closed)        g12      gear brick that starts open
    B12      bomb brick                 HB VB    horizontal, vertical bomb brick
    T12      three-ball brick

Triangles keep the half named by their letter's brick type: L lower-left, R upper-right, U upper-left,
D lower-right.
"""

import re

COLS = 11

# Token prefix -> brick type, for the kinds that carry a number.
NUMBERED = {"": 1, "L": 2, "R": 3, "U": 4, "D": 5, "O": 11, "G": 12, "g": 19, "B": 13, "T": 17}
# Tokens of the kinds that show no number.
PLAIN = {"+": 6, "H": 7, "V": 8, "C": 9, "I": 10, "X": 14, "HB": 15, "VB": 16}

TOKEN_OF_PLAIN = {value: key for key, value in PLAIN.items()}
PREFIX_OF_NUMBERED = {value: key for key, value in NUMBERED.items()}

_NUMBERED_TOKEN = re.compile(r"^([A-Za-z]?)(\d+)$")


class LayoutError(ValueError):
    pass


def parse_token(token):
    """(type, count) of one grid token, or None for an empty cell."""
    if token == ".":
        return None
    if token in PLAIN:
        return PLAIN[token], 0
    match = _NUMBERED_TOKEN.match(token)
    if not match or match.group(1) not in NUMBERED:
        raise LayoutError(f"unknown cell token {token!r}")
    count = int(match.group(2))
    if count < 1:
        raise LayoutError(f"cell {token!r}: a numbered brick needs a number of 1 or more")
    return NUMBERED[match.group(1)], count


def format_cell(brick):
    """The grid token of a (type, count) pair."""
    if brick is None:
        return "."
    kind, count = brick
    if kind in TOKEN_OF_PLAIN:
        return TOKEN_OF_PLAIN[kind]
    return f"{PREFIX_OF_NUMBERED[kind]}{count}"


class Layout:
    """A parsed layout file: its header values and its lines, top line first."""

    def __init__(self, header, lines):
        self.header = header
        self.lines = lines  # list of lists of (type, count) or None

    @property
    def rows(self):
        return len(self.lines)

    def brick_at(self, row, col):
        """The brick in board row `row` (0 = bottom line)."""
        return self.lines[self.rows - 1 - row][col]

    def bricks(self):
        """(row, col, type, count) of every brick, bottom row first."""
        for row in range(self.rows):
            for col in range(COLS):
                brick = self.brick_at(row, col)
                if brick is not None:
                    yield row, col, brick[0], brick[1]

    def clear_targets(self):
        """Bricks that the win waits for: those given a number."""
        return sum(1 for _, _, kind, count in self.bricks() if kind in NUMBERED.values() and count > 0)

    def to_sheet(self):
        """The layout sheet's JSON text, one line object per line."""
        parts = []
        for line in self.lines:
            cells = []
            for col, brick in enumerate(line):
                if brick is None:
                    continue
                kind, count = brick
                value = str(kind) if kind in TOKEN_OF_PLAIN else f"{kind};{count}"
                cells.append(f'"{col + 1}":"{value}"')
            parts.append("{" + ",".join(cells) + "}")
        return '{"excel":[\n ' + ",\n ".join(parts) + "\n]}\n"


def parse_layout(text, name="layout"):
    header, grid, in_grid = {}, [], False
    for number, raw in enumerate(text.splitlines(), start=1):
        line = raw.split("#", 1)[0].strip()
        if not in_grid:
            if line == "---":
                in_grid = True
            elif line:
                key, sep, value = line.partition(":")
                if not sep:
                    raise LayoutError(f"{name}:{number}: header line without ':'")
                header[key.strip()] = value.strip()
            continue
        if not line:
            continue
        tokens = line.split()
        if len(tokens) != COLS:
            raise LayoutError(f"{name}:{number}: {len(tokens)} cells, expected {COLS}")
        try:
            grid.append([parse_token(token) for token in tokens])
        except LayoutError as error:
            raise LayoutError(f"{name}:{number}: {error}") from None
    if not in_grid:
        raise LayoutError(f"{name}: no '---' line before the grid")
    if not grid:
        raise LayoutError(f"{name}: the grid is empty")
    return Layout(header, grid)


def sheet_to_layout(sheet_json):
    """A Layout from a layout sheet's parsed JSON (the reverse of Layout.to_sheet)."""
    lines = []
    for line in sheet_json["excel"]:
        cells = [None] * COLS
        for col in range(COLS):
            value = (line or {}).get(str(col + 1))
            if value in (None, ""):
                continue
            fields = str(value).split(";")
            kind = int(fields[0]) if fields[0].strip().lstrip("-").isdigit() else 0
            count = int(fields[1]) if len(fields) > 1 and fields[1].strip().lstrip("-").isdigit() else 0
            if kind:
                cells[col] = (kind, count if kind not in TOKEN_OF_PLAIN else 0)
        lines.append(cells)
    return Layout({}, lines)


def format_grid(layout, width=4):
    return "\n".join(" ".join(format_cell(b).rjust(width) for b in line) for line in layout.lines)
