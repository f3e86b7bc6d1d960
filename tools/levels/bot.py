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
    python3 tools/levels/bot.py --record           keep the wins in solutions.json (the test suite
                                                   replays them) and set each maxScore from the bot's score

A layout header line "items: 104@1" makes every player of that level cast those items (the item guide
of the level makes a new player do so).
"""

import argparse
import json
import math
import os
import random
import sys
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from catalog import TABLE, load_levels  # noqa: E402
from simrun import Sim, aim_target  # noqa: E402

FAN = [12 + 6 * k for k in range(27)]  # 12° to 168°
NEAR = [-3, 3]
LOOKAHEAD_FAN = [15 + 10 * k for k in range(16)]
FAR = 1.0e7
SOLUTIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "solutions.json")
# Three stars need the bot's play, less a little: a strong player, not a lucky one, earns them.
MAX_SCORE_SHARE = 0.95


def level_items(level, extra):
    header = level.layout.header.get("items", "")
    return [item for item in header.split(";") if item] + list(extra)


def suggested_max_score(score):
    return max(10, int(score * MAX_SCORE_SHARE) // 10 * 10)


def record(results, levels):
    """Merges the wins into solutions.json and writes each played level's maxScore into levels.txt."""
    kept = {}
    if os.path.exists(SOLUTIONS):
        with open(SOLUTIONS, encoding="utf-8") as handle:
            kept = {entry["level"]: entry for entry in json.load(handle)}
    scores = {}
    for result in results:
        if result["state"] != "Completed":
            print(f"level {result['level']} was not won: nothing recorded", file=sys.stderr)
            continue
        kept[result["level"]] = {key: result[key] for key in
                                 ("level", "sheet", "seed", "items", "rounds", "score", "shots")}
        scores[result["level"]] = suggested_max_score(result["score"])
    with open(SOLUTIONS, "w", encoding="utf-8") as handle:
        json.dump([kept[k] for k in sorted(kept)], handle, indent=1)
        handle.write("\n")
    lines = []
    with open(TABLE, encoding="utf-8") as handle:
        for line in handle:
            fields = line.split(None, 4)
            if fields and fields[0].isdigit() and int(fields[0]) in scores:
                fields[3] = str(scores[int(fields[0])])
                line = f"{fields[0]:<3}{fields[1]:<14}{fields[2]:<4}{fields[3]:<6}{fields[4] if len(fields) > 4 else chr(10)}"
            lines.append(line)
    with open(TABLE, "w", encoding="utf-8") as handle:
        handle.writelines(lines)
    for level in levels:
        if level.id in scores:
            level.max_score = scores[level.id]
    print(f"recorded {len(scores)} wins in {os.path.relpath(SOLUTIONS)}; maxScore set in {os.path.relpath(TABLE)}"
          " (run make_sheets.py)")


def rank(outcome):
    return (outcome.won, not outcome.lost, -outcome.rest, outcome.score)


def rank_by_score(outcome):
    """For the score-seeking bot: a win first, then points, so it builds big rounds."""
    return (outcome.won, not outcome.lost, outcome.score, -outcome.rest)


class Greedy:
    def __init__(self, sim, pool, seed, max_rounds, lookahead, items=(), rank=rank, offset=0.0):
        self.sim, self.pool, self.seed, self.items = sim, pool, seed, tuple(items)
        self.max_rounds, self.lookahead, self.rank = max_rounds, lookahead, rank
        self.fan = [angle + offset for angle in FAN]

    def try_all(self, level, shots, emission_x, angles):
        targets = [aim_target(emission_x, angle) for angle in angles]
        outcomes = list(self.pool.map(lambda t: self.sim.run(level, shots + [t], self.seed, self.items), targets))
        return list(zip(angles, targets, outcomes))

    def best_next(self, level, shots, outcome):
        if outcome.won or outcome.lost:
            return self.rank(outcome)
        tried = self.try_all(level, shots, outcome.emission_x, LOOKAHEAD_FAN)
        return max(self.rank(o) for _, _, o in tried)

    def choose(self, level, shots, emission_x):
        tried = self.try_all(level, shots, emission_x, self.fan)
        best_angle = max(tried, key=lambda entry: self.rank(entry[2]))[0]
        tried += self.try_all(level, shots, emission_x, [best_angle + d for d in NEAR])
        tried.sort(key=lambda entry: self.rank(entry[2]), reverse=True)
        if tried[0][2].won or not self.lookahead:
            return tried[0]
        top = [entry for entry in tried[: self.lookahead] if not entry[2].lost] or tried[:1]
        return max(top, key=lambda e: (self.best_next(level, shots + [e[1]], e[2]), self.rank(e[2])))

    def play(self, level):
        shots, outcome, emission_x = [], None, 540.0
        while len(shots) < self.max_rounds:
            _, target, outcome = self.choose(level, shots, emission_x)
            shots.append(target)
            if outcome.won or outcome.lost:
                break
            emission_x = outcome.emission_x
        return shots, outcome


def casual_game(sim, level, rng, max_rounds, seed, items=()):
    """A player who aims anywhere between 15° and 165°. The targets lie so far away that the direction
    hardly depends on the launch point, so one sim run plays the whole game."""
    shots = []
    for _ in range(max_rounds):
        angle = math.radians(rng.uniform(15.0, 165.0))
        shots.append((round(540 + math.cos(angle) * FAR), round(15 + math.sin(angle) * FAR)))
    return sim.run(level, shots, seed, items)


def thoughtful_game(sim, level, rng, max_rounds, seed, tries, items=()):
    """A player who pictures a few random aims each round and takes the one that does best."""
    shots, outcome = [], None
    while len(shots) < max_rounds:
        angles = [rng.uniform(15.0, 165.0) for _ in range(tries)]
        emission_x = outcome.emission_x if outcome else 540.0
        tried = [(aim_target(emission_x, a), sim.run(level, shots + [aim_target(emission_x, a)], seed, items))
                 for a in angles]
        target, outcome = max(tried, key=lambda entry: rank(entry[1]))
        shots.append(target)
        if outcome.won or outcome.lost:
            break
    return outcome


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
    parser.add_argument("--tries", type=int, default=1, metavar="K",
                        help="the random player takes the best of K aims each round (default 1)")
    parser.add_argument("--use-item", action="append", default=[], metavar="ID@ROUND",
                        help="cast an item before a round's shot in every game (repeatable)")
    parser.add_argument("-j", "--jobs", type=int, default=8)
    parser.add_argument("--json", help="write the results to this file")
    parser.add_argument("--record", action="store_true", help="keep the wins and set maxScore from them")
    parser.add_argument("--restarts", type=int, default=0, metavar="K",
                        help="also play K bots whose aims are turned by 2°, 4°, …, keeping the best win")
    parser.add_argument("--goal", choices=("clear", "both"), default="both",
                        help="clear: the bricks-first bot only; both: also the points-first bot, keep the best win")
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
                rngs = [random.Random(rng.random()) for _ in range(args.casual)]
                items = level_items(level, args.use_item)
                if args.tries > 1:
                    play = lambda k: thoughtful_game(sim, level, rngs[k], args.max_rounds, args.seed + k, args.tries,
                                                     items)
                else:
                    play = lambda k: casual_game(sim, level, rngs[k], args.max_rounds, args.seed + k, items)
                games = list(pool.map(play, range(args.casual)))
                wins = [g for g in games if g.won]
                avg_rounds = sum(len(g.rounds) for g in wins) / len(wins) if wins else 0
                avg_score = sum(g.score for g in wins) / len(wins) if wins else 0
                print(f"{level.id:5} {level.sheet:18} {len(wins):3}/{len(games):<3} {avg_rounds:9.1f} "
                      f"{avg_score:10.0f} {level.max_score:10}")
                results.append({"level": level.id, "wins": len(wins), "games": len(games),
                                "avgRounds": avg_rounds, "avgScore": avg_score})
        else:
            print("level sheet              ballNum maxScore  result  rounds  score  stars")
            for level in selected:
                items = level_items(level, args.use_item)
                shots, outcome = Greedy(sim, pool, args.seed, args.max_rounds, args.lookahead, items).play(level)
                # The bricks-first bot proves the win; the points-first one and bots aiming between the
                # first one's angles look for a better score.
                others = [(rank, 2.0 * k) for k in range(1, args.restarts + 1)]
                if args.goal == "both":
                    others += [(rank_by_score, 0.0)]
                for order, offset in others:
                    other = Greedy(sim, pool, args.seed, args.max_rounds, args.lookahead, items, order, offset)
                    more_shots, more = other.play(level)
                    if more.won and (not outcome.won or more.score > outcome.score):
                        shots, outcome = more_shots, more
                print(f"{level.id:5} {level.sheet:18} {level.ball_num:7} {level.max_score:8}  "
                      f"{outcome.state:9} {len(shots):4} {outcome.score:7} {outcome.stars:5}", flush=True)
                results.append({"level": level.id, "sheet": level.sheet, "state": outcome.state,
                                "seed": args.seed, "items": ";".join(items), "rounds": len(shots),
                                "score": outcome.score, "stars": outcome.stars,
                                "shots": ";".join(f"{x:g},{y:g}" for x, y in shots)})
    if args.record and not args.casual:
        record(results, levels)
    if args.json:
        with open(args.json, "w", encoding="utf-8") as handle:
            json.dump(results, handle, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
