#!/usr/bin/env python3
"""Suggests a level's ballNum, brick numbers and maxScore from play: for each candidate ball count (or
scale of the layout's numbers) it plays the level with the greedy bot and with the thoughtful random
player (best of a few random aims a round), on a private copy of the assets that carries the candidate.

    python3 tools/levels/tune.py 9 --balls 8-14        level 9 with 8 to 14 balls
    python3 tools/levels/tune.py 9 --scale 0.6-1.2     level 9 with its numbers scaled by 0.6 to 1.2
    python3 tools/levels/tune.py 9 --scale 0.8 --apply writes the scaled numbers into the layout file

The suggestion is the first candidate (fewest balls, highest numbers) at which the thoughtful player wins
at least --target of its games and the bot wins; maxScore is the bot's score there, rounded to tens, so
that three stars need good play.
"""

import argparse
import os
import random
import shutil
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from bot import Greedy, thoughtful_game  # noqa: E402
from catalog import ASSETS, load_levels  # noqa: E402
from grid import Layout, format_cell  # noqa: E402
from make_sheets import level_table  # noqa: E402
from simrun import Sim  # noqa: E402


def scaled(layout, factor):
    """The layout with every brick number multiplied by factor (at least 1)."""
    lines = [[None if b is None or b[1] == 0 else (b[0], max(1, int(round(b[1] * factor)))) for b in line]
             for line in layout.lines]
    for line, original in zip(lines, layout.lines):
        for col, brick in enumerate(original):
            if brick is not None and brick[1] == 0:
                line[col] = brick
    return Layout(layout.header, lines)


def private_assets(levels, layout_of=None):
    """A temporary assets folder: links to the real one, with its own level table (and layout)."""
    root = tempfile.mkdtemp(prefix="rebound-tune-")
    for name in os.listdir(ASSETS):
        if name != "Excel2Json":
            os.symlink(os.path.join(ASSETS, name), os.path.join(root, name))
    sheets = os.path.join(root, "Excel2Json")
    os.mkdir(sheets)
    real = os.path.join(ASSETS, "Excel2Json")
    replaced = {"Level_Sheet1.json"} | ({layout_of[0] + ".json"} if layout_of else set())
    for name in os.listdir(real):
        if name not in replaced:
            os.symlink(os.path.join(real, name), os.path.join(sheets, name))
    if layout_of:
        with open(os.path.join(sheets, layout_of[0] + ".json"), "w", encoding="utf-8") as handle:
            handle.write(layout_of[1].to_sheet())
    with open(os.path.join(sheets, "Level_Sheet1.json"), "w", encoding="utf-8") as handle:
        handle.write(level_table(levels))
    return root


def apply_scale(level, factor):
    """Rewrites the level's layout file with its numbers scaled, keeping the header and the column look."""
    with open(level.layout_path, encoding="utf-8") as handle:
        head, _, _ = handle.read().partition("---\n")
    layout = scaled(level.layout, factor)
    rows = ["".join(format_cell(b).ljust(4) for b in line).rstrip() for line in layout.lines]
    with open(level.layout_path, "w", encoding="utf-8") as handle:
        handle.write(head + "---\n" + "\n".join(rows) + "\n")
    print(f"rewrote {os.path.relpath(level.layout_path)} with numbers x{factor}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("level", type=int)
    group = parser.add_mutually_exclusive_group(required=True)
    group.add_argument("--balls", help="candidate ball counts, e.g. 8-14")
    group.add_argument("--scale", help="candidate number scales, from the highest down, e.g. 0.6-1.2")
    parser.add_argument("--step", type=float, default=0.1, help="step between number scales")
    parser.add_argument("--apply", action="store_true", help="with one --scale: rewrite the layout file")
    parser.add_argument("--games", type=int, default=16)
    parser.add_argument("--tries", type=int, default=3)
    parser.add_argument("--target", type=float, default=0.75, help="wanted win rate of the thoughtful player")
    parser.add_argument("--use-item", action="append", default=[], metavar="ID@ROUND",
                        help="cast an item before a round's shot in every game (repeatable)")
    parser.add_argument("--all", action="store_true", help="play every candidate, not only up to the first fit")
    parser.add_argument("--binary")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("-j", "--jobs", type=int, default=8)
    args = parser.parse_args()

    levels = load_levels()
    level = levels[args.level - 1]
    original = level.layout
    if args.balls:
        first, _, last = args.balls.partition("-")
        candidates = [(count, None) for count in range(int(first), int(last or first) + 1)]
    else:
        low, _, high = args.scale.partition("-")
        low, high = float(low), float(high or low)
        steps = int(round((high - low) / args.step))
        candidates = [(level.ball_num, round(high - k * args.step, 3)) for k in range(steps + 1)]
        if args.apply:
            if len(candidates) != 1:
                parser.error("--apply takes a single --scale")
            apply_scale(level, candidates[0][1])
            return 0
    suggestion = None
    print(f"level {level.id} {level.sheet} (now ballNum {level.ball_num}, maxScore {level.max_score})")
    print("balls scale  thoughtful-wins  avg-rounds  avg-score   bot  bot-rounds  bot-score")
    with ThreadPoolExecutor(args.jobs) as pool:
        for count, factor in candidates:
            level.ball_num = count
            layout = scaled(original, factor) if factor else original
            root = private_assets(levels, (level.sheet, layout) if factor else None)
            try:
                sim = Sim(args.binary, assets=root)
                rng = random.Random(args.seed * 104729 + level.id)
                rngs = [random.Random(rng.random()) for _ in range(args.games)]
                games = list(pool.map(lambda k: thoughtful_game(sim, level, rngs[k], 40, args.seed + k, args.tries,
                                                                args.use_item),
                                      range(args.games)))
                shots, best = Greedy(sim, pool, args.seed, 40, 4, args.use_item).play(level)
            finally:
                shutil.rmtree(root)
            wins = [g for g in games if g.won]
            rate = len(wins) / len(games)
            avg_rounds = sum(len(g.rounds) for g in wins) / len(wins) if wins else 0
            avg_score = sum(g.score for g in wins) / len(wins) if wins else 0
            print(f"{count:5} {factor or 1:5.2f}  {len(wins):7}/{len(games):<7} {avg_rounds:10.1f} {avg_score:10.0f}  "
                  f"{best.state[:4]:>4} {len(shots):10} {best.score:10}", flush=True)
            if suggestion is None and rate >= args.target and best.won:
                suggestion = (count, factor, int(round(best.score, -1)))
                if not args.all:
                    break
    if suggestion:
        scale = f", numbers x{suggestion[1]}" if suggestion[1] else ""
        print(f"suggested: ballNum {suggestion[0]}{scale}, maxScore {suggestion[2]}")
    else:
        print("no candidate reached the target")
    return 0


if __name__ == "__main__":
    sys.exit(main())
