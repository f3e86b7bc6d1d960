#!/usr/bin/env python3
"""Plays the shipped levels with simple aiming bots through `rebound sim`, to check that each level can
be won with its ballNum and to measure the scores that set its maxScore.

The greedy bot tries a fan of aims every round (the sim replays the game from its start each time) and
keeps the aim that leaves the fewest bricks, then the best score; among the best few it looks one round
ahead. The casual player shoots at random: it shows how forgiving a level is.

    python3 tools/levels/bot.py                    every level, greedy bot, table on stdout
    python3 tools/levels/bot.py 1 5-8              some levels
    python3 tools/levels/bot.py --casual 20 3      twenty random games of level 3
    python3 tools/levels/bot.py --json out.json    also write the results (shots included)
"""

import argparse
import json
import os
import random
import sys
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from catalog import load_levels  # noqa: E402
from simrun import Sim, aim_target  # noqa: E402

FAN = [12 + 6 * k for k in range(27)]  # 12° to 168°
NEAR = [-3, 3]
LOOKAHEAD_FAN = [15 + 10 * k for k in range(16)]


def rank(outcome):
    return (outcome.won, not outcome.lost, -outcome.rest, outcome.score)


class Greedy:
    def __init__(self, sim, pool, seed, max_rounds, lookahead):
        self.sim, self.pool, self.seed = sim, pool, seed
        self.max_rounds, self.lookahead = max_rounds, lookahead

    def try_all(self, level, shots, emission_x, angles):
        targets = [aim_target(emission_x, angle) for angle in angles]
        outcomes = list(self.pool.map(lambda t: self.sim.run(level, shots + [t], self.seed), targets))
        return list(zip(angles, targets, outcomes))

    def best_next(self, level, shots, outcome):
        if outcome.won or outcome.lost:
            return rank(outcome)
        tried = self.try_all(level, shots, outcome.emission_x, LOOKAHEAD_FAN)
        return max(rank(o) for _, _, o in tried)

    def choose(self, level, shots, emission_x):
        tried = self.try_all(level, shots, emission_x, FAN)
        best_angle = max(tried, key=lambda entry: rank(entry[2]))[0]
        tried += self.try_all(level, shots, emission_x, [best_angle + d for d in NEAR])
        tried.sort(key=lambda entry: rank(entry[2]), reverse=True)
        if tried[0][2].won or not self.lookahead:
            return tried[0]
        top = [entry for entry in tried[: self.lookahead] if not entry[2].lost] or tried[:1]
        return max(top, key=lambda e: (self.best_next(level, shots + [e[1]], e[2]), rank(e[2])))

    def play(self, level):
        shots, outcome, emission_x = [], None, 540.0
        while len(shots) < self.max_rounds:
            _, target, outcome = self.choose(level, shots, emission_x)
            shots.append(target)
            if outcome.won or outcome.lost:
                break
            emission_x = outcome.emission_x
        return shots, outcome


def casual_game(sim, level, rng, max_rounds, seed):
    """A player who aims anywhere upwards: random far targets, one sim run for the whole game."""
    shots = [(round(rng.uniform(-3.7e5, 3.7e5)), 100000) for _ in range(max_rounds)]
    return sim.run(level, shots, seed)


def parse_selection(words, count):
    chosen = []
    for word in words:
        first, _, last = word.partition("-")
        chosen += range(int(first), int(last or first) + 1)
    return [i for i in chosen if 1 <= i <= count] if chosen else list(range(1, count + 1))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("levels", nargs="*", help="level ids or ranges (default: all)")
    parser.add_argument("--binary", help="rebound executable (default: the first build found)")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--max-rounds", type=int, default=40)
    parser.add_argument("--lookahead", type=int, default=4, help="best aims looked one round ahead (0: off)")
    parser.add_argument("--casual", type=int, default=0, metavar="N", help="play N random games instead")
    parser.add_argument("-j", "--jobs", type=int, default=8)
    parser.add_argument("--json", help="write the results to this file")
    args = parser.parse_args()

    sim = Sim(args.binary)
    if not sim.knows_levels:
        print("note: this sim plays sheets only (no --level): skills and level numbers are not applied",
              file=sys.stderr)
    levels = load_levels()
    selected = [levels[i - 1] for i in parse_selection(args.levels, len(levels))]
    results = []
    with ThreadPoolExecutor(args.jobs) as pool:
        if args.casual:
            print("level sheet                wins  avg-rounds  avg-score  max-score")
            for level in selected:
                rng = random.Random(args.seed * 7919 + level.id)
                games = list(pool.map(lambda k: casual_game(sim, level, rng, args.max_rounds, args.seed + k),
                                      range(args.casual)))
                wins = [g for g in games if g.won]
                avg_rounds = sum(len(g.rounds) for g in wins) / len(wins) if wins else 0
                avg_score = sum(g.score for g in wins) / len(wins) if wins else 0
                print(f"{level.id:5} {level.sheet:18} {len(wins):3}/{len(games):<3} {avg_rounds:9.1f} "
                      f"{avg_score:10.0f} {level.max_score:10}")
                results.append({"level": level.id, "wins": len(wins), "games": len(games),
                                "avgRounds": avg_rounds, "avgScore": avg_score})
        else:
            print("level sheet              ballNum maxScore  result  rounds  score  stars")
            bot = Greedy(sim, pool, args.seed, args.max_rounds, args.lookahead)
            for level in selected:
                shots, outcome = bot.play(level)
                print(f"{level.id:5} {level.sheet:18} {level.ball_num:7} {level.max_score:8}  "
                      f"{outcome.state:9} {len(shots):4} {outcome.score:7} {outcome.stars:5}", flush=True)
                results.append({"level": level.id, "sheet": level.sheet, "state": outcome.state,
                                "rounds": len(shots), "score": outcome.score, "stars": outcome.stars,
                                "shots": ";".join(f"{x:g},{y:g}" for x, y in shots)})
    if args.json:
        with open(args.json, "w", encoding="utf-8") as handle:
            json.dump(results, handle, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
