#!/usr/bin/env python3
"""Tunes and measures the catalogue by play, with `rebound solve` (the in-process solver and player models):

  1. ballNum: for each level, the ball count at which the best-of-3 player wins a share of its games
     inside the level's target band (targets.py), found by stepping the count up or down;
  2. maxScore: one rule for every level, the STAR_PERCENTILE of many best-of-3 wins' scores;
  3. the record: random and best-of-3 win rates and three-star shares, written to calibration.json, which
     the test suite checks against the targets;
  4. the wins: `rebound solve --all` re-records every level's winning shots in solutions.json.

    python3 tools/levels/calibrate.py               everything, every level
    python3 tools/levels/calibrate.py 1-60          only these levels (the others keep their figures)
    python3 tools/levels/calibrate.py --no-tune     keep ballNum, measure and record again
    python3 tools/levels/calibrate.py --record-only only re-record the wins (after a change of the rules)

It writes levels.txt and the sheets (make_sheets.py) as it goes. Runs the rebound of build/rel, build/design-rel
or build/release.
"""

import argparse
import json
import math
import os
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from catalog import ASSETS, HERE, ROOT, TABLE, load_levels  # noqa: E402
from design import first_balls, load_variants, number_top, redesign, VARIANTS  # noqa: E402
from make_sheets import write_outputs  # noqa: E402
from show import write_level_table  # noqa: E402
from targets import BANDS, RANDOM_THREE_STAR_LIMIT, STAR_PERCENTILE  # noqa: E402

CALIBRATION = os.path.join(HERE, "calibration.json")
SOLUTIONS = os.path.join(HERE, "solutions.json")
TUNE_GAMES = 30
# The second tuning of a level whose measurement missed its band: always the full sample and steps.
RETUNE_GAMES = 30
RETUNE_STEPS = 7
BEST_GAMES = 60
RANDOM_GAMES = 100
TUNE_STEPS = 7
# A layout that needs more balls than this for its target is re-rolled: so many balls make a level a
# long wait and say the layout fights its target.
REROLLS = 2
GENTLE_STEPS = 4


def ball_cap(level):
    return 2 * number_top(level.id, level.target or "medium") + 12


def binary():
    for build in ("rel", "design-rel", "release"):
        path = os.path.join(ROOT, "build", build, "rebound")
        if os.path.exists(path):
            return path
    sys.exit("no release build of rebound: cmake -S . -B build/rel -DCMAKE_BUILD_TYPE=Release && "
             "cmake --build build/rel --target rebound")


def solve(args, jobs=1):
    cmd = [binary(), "--assets", ASSETS, "solve", "--jobs", str(jobs)] + [str(a) for a in args]
    done = subprocess.run(cmd, capture_output=True, text=True)
    lines = [json.loads(line) for line in done.stdout.splitlines() if line.startswith("{")]
    if not lines:
        raise RuntimeError(f"{' '.join(cmd)}: {done.stderr.strip()[-400:]}")
    return lines


def rate(line):
    return line["wins"] / max(1, line["games"])


def percentile(values, share):
    ordered = sorted(values)
    if not ordered:
        return 0
    index = min(len(ordered) - 1, max(0, math.ceil(share * len(ordered)) - 1))
    return ordered[index]


def write_table(levels):
    rows = []
    with open(TABLE, encoding="utf-8") as handle:
        for raw in handle:
            fields = raw.split(None, 4)
            if fields and fields[0].isdigit() and int(fields[0]) <= len(levels):
                level = levels[int(fields[0]) - 1]
                rest = raw.split(None, 4)[4] if len(fields) > 4 else "\n"
                raw = f"{level.id:<4}{level.sheet:<14}{level.ball_num:<4}{level.max_score:<7}{rest}"
            rows.append(raw)
    with open(TABLE, "w", encoding="utf-8") as handle:
        handle.writelines(rows)
    write_outputs(levels)


def nearest(tried, low, high):
    """The tried ball count whose win rate lies nearest the band's middle."""
    middle = (low + high) / 2
    return min(tried, key=lambda b: (abs(tried[b] - middle), b))


def band(level, shrink=0.0):
    """A level's target band, narrowed on both sides by a share of its width."""
    low, high = BANDS[level.target]
    pad = (high - low) * shrink
    return low + pad, high - pad


def tune_balls(levels, chosen, pool, shrink=0.0, games=None, steps=None):
    """Steps every chosen level's ballNum toward its band (narrowed by shrink), all levels at once, with
    games games a try (TUNE_GAMES) for up to steps steps (TUNE_STEPS)."""
    games, steps = games or TUNE_GAMES, steps or TUNE_STEPS
    tried = {level.id: {} for level in chosen}
    open_levels = list(chosen)
    for step in range(steps):
        if not open_levels:
            break
        runs = list(pool.map(lambda lv: solve(["--level", lv.id, "--balls", lv.ball_num, "--model", "best-of-3",
                                               "--games", games])[0], open_levels))
        still = []
        for level, line in zip(open_levels, runs):
            low, high = band(level, shrink)
            r = rate(line)
            tried[level.id][level.ball_num] = r
            if low <= r <= high:
                continue
            more = [b for b, v in tried[level.id].items() if v < low]
            less = [b for b, v in tried[level.id].items() if v > high]
            floor = max(more) if more else 0
            ceiling = min(less) if less else 10 ** 6
            if more and less:
                guess = (floor + ceiling) // 2  # bracketed: halve the gap
            elif r < low:
                guess = int(level.ball_num * (1.5 if r < low / 2 else 1.2)) + 1
            else:
                guess = int(level.ball_num * (0.65 if r > 0.98 else 0.85))
            guess = max(1, min(guess, ceiling - 1, int(ball_cap(level) * 1.5)))
            guess = max(guess, floor + 1)
            if guess in tried[level.id] or guess >= ceiling or guess <= floor:
                # Bracketed to neighbours: keep the count nearest the band's middle.
                level.ball_num = nearest(tried[level.id], low, high)
                continue
            level.ball_num = guess
            still.append(level)
        print(f"tune step {step + 1}: {len(open_levels) - len(still)} of {len(open_levels)} levels settled",
              flush=True)
        write_table(levels)
        open_levels = still
    for level in open_levels:
        low, high = band(level, shrink)
        level.ball_num = nearest(tried[level.id], low, high)
    write_table(levels)
    failed = []
    for level in chosen:
        low, high = BANDS[level.target]
        r = tried[level.id].get(level.ball_num, 0.0)
        if level.ball_num > ball_cap(level) or not (low - 0.05 <= r <= high + 0.05):
            failed.append(level)
    return failed


def reroll(levels, failed):
    """Gives each failed level the next variant of its layout and a fresh first ball count."""
    variants = load_variants()
    for level in failed:
        variants[level.id] = variants.get(level.id, 0) + 1
        level._layout = redesign(level.id, variants[level.id])
        level.ball_num = first_balls(level.id, level.target)
    with open(VARIANTS, "w", encoding="utf-8") as handle:
        json.dump({str(k): v for k, v in sorted(variants.items())}, handle, indent=1)
        handle.write("\n")
    write_table(levels)
    print(f"re-rolled the layouts of levels {[level.id for level in failed]}", flush=True)


def measure(levels, chosen, pool):
    """Random and best-of-3 games of every chosen level; sets maxScore by the star rule."""
    best = list(pool.map(lambda lv: solve(["--level", lv.id, "--model", "best-of-3", "--games", BEST_GAMES,
                                           "--seed", 3])[0], chosen))
    casual = list(pool.map(lambda lv: solve(["--level", lv.id, "--model", "random", "--games", RANDOM_GAMES,
                                             "--seed", 5])[0], chosen))
    records = {}
    for level, b, c in zip(chosen, best, casual):
        top = percentile(b["scores"], STAR_PERCENTILE)
        level.max_score = max(10, int(math.ceil(top / 10.0)) * 10)
        # The random player must not earn three stars by luck: never below its own 95th percentile.
        lucky = percentile(c["scores"], 1.0 - RANDOM_THREE_STAR_LIMIT)
        if c["scores"] and lucky >= level.max_score:
            level.max_score = int(math.ceil((lucky + 1) / 10.0)) * 10
        records[level.id] = {
            "level": level.id, "sheet": level.sheet, "target": level.target, "ballNum": level.ball_num,
            "maxScore": level.max_score,
            "random": {"games": c["games"], "wins": c["wins"], "threeStars": sum(s >= level.max_score for s in c["scores"]),
                       "scores": sorted(c["scores"])},
            "bestOf3": {"games": b["games"], "wins": b["wins"], "threeStars": sum(s >= level.max_score for s in b["scores"]),
                        "scores": sorted(b["scores"])},
        }
    write_table(levels)
    return records


def share(record, player="bestOf3"):
    games = record[player]
    return games["wins"] / max(1, games["games"])


def off_band(records, chosen):
    """The chosen levels whose measured best-of-3 share lies outside their band: the tuning sample let
    them through, the larger measurement did not."""
    return [level for level in chosen if level.id in records
            and not BANDS[level.target][0] <= share(records[level.id]) <= BANDS[level.target][1]]


def miss(level, record):
    """How far a measured share lies outside the level's band (0 inside it)."""
    low, high = BANDS[level.target]
    return max(0.0, low - share(record), share(record) - high)


def retune(levels, loose, records, pool):
    """Tunes the loose levels again toward the middle of their bands and measures them; a level whose new
    measurement lands farther off keeps its old ball count and record."""
    before = {level.id: (level.ball_num, level.max_score, records[level.id]) for level in loose}
    tune_balls(levels, loose, pool, shrink=0.25, games=RETUNE_GAMES, steps=RETUNE_STEPS)
    again = measure(levels, loose, pool)
    for level in loose:
        if miss(level, again[level.id]) <= miss(level, before[level.id][2]):
            records[level.id] = again[level.id]
        else:
            level.ball_num, level.max_score, _ = before[level.id]
    write_table(levels)


def gentler_introductions(levels, chosen, records, pool):
    """A level that introduces something must measure at least as gentle as the level before it, for the
    best-of-3 and the random player alike, so a new kind is never met on a harder board: gives such a level
    more balls and measures it again."""

    def harder(level):
        now, before = records[level.id], records[level.id - 1]
        return any(share(now, player) < share(before, player) for player in ("bestOf3", "random"))

    for _ in range(GENTLE_STEPS):
        harsh = [level for level in chosen if level.introduces and level.id > 1 and level.id - 1 in records
                 and level.id in records and harder(level)]
        if not harsh:
            return
        for level in harsh:
            level.ball_num += max(1, level.ball_num // 5)
        print(f"introductions harder than the level before them: {[level.id for level in harsh]}", flush=True)
        records.update(measure(levels, harsh, pool))


def record_wins(levels, jobs, chosen=None, pool=None):
    """Re-records the winning shots with the solver: every level with `rebound solve --all`, or only the
    chosen ones (one solve each, merged into solutions.json). Returns the records by level and the time."""
    started = time.time()
    if chosen is None or len(chosen) == len(levels):
        out = os.path.join(HERE, ".solutions.tmp.json")
        solve(["--all", "--out", out], jobs=jobs)
        with open(out, encoding="utf-8") as handle:
            records = json.load(handle)
        os.remove(out)
    else:
        records = list(pool.map(lambda lv: solve(["--level", lv.id])[0], chosen))
    spent = time.time() - started
    kept = {}
    if os.path.exists(SOLUTIONS):
        with open(SOLUTIONS, encoding="utf-8") as handle:
            kept = {entry["level"]: entry for entry in json.load(handle)}
    for r in records:
        kept.pop(r["level"], None)
        if r.get("state") == "Completed":
            kept[r["level"]] = {k: r[k] for k in ("level", "sheet", "seed", "items", "rounds", "score", "stars",
                                                  "shots")}
    with open(SOLUTIONS, "w", encoding="utf-8") as handle:
        json.dump([kept[k] for k in sorted(kept) if k <= len(levels)], handle, indent=1)
        handle.write("\n")
    lost = [r["level"] for r in records if r.get("state") != "Completed"]
    print(f"solver: {len(records) - len(lost)} of {len(records)} levels won in {spent:.0f} s"
          + (f"; not won: {lost}" if lost else ""), flush=True)
    return {r["level"]: r for r in records}, spent


def save_calibration(levels, kept, spent):
    """Writes the records so far: a long run that stops halfway keeps every level it has measured."""
    kept = {k: v for k, v in kept.items() if k <= len(levels)}
    with open(CALIBRATION, "w", encoding="utf-8") as handle:
        json.dump({"starPercentile": STAR_PERCENTILE, "solverSeconds": round(spent, 1),
                   "levels": [kept[k] for k in sorted(kept)]}, handle, indent=1)
        handle.write("\n")


def parse_selection(words, count):
    chosen = []
    for word in words:
        first, _, last = word.partition("-")
        chosen += range(int(first), int(last or first) + 1)
    return sorted({i for i in chosen if 1 <= i <= count}) if chosen else list(range(1, count + 1))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("levels", nargs="*", help="level ids or ranges (default: all)")
    parser.add_argument("--no-tune", action="store_true")
    parser.add_argument("--record-only", action="store_true")
    parser.add_argument("--no-record", action="store_true", help="tune and measure, keep the recorded wins")
    parser.add_argument("-j", "--jobs", type=int, default=max(1, (os.cpu_count() or 2) - 3))
    parser.add_argument("--quick", action="store_true",
                        help="fewer tuning games and steps (the measurement keeps its size): a first "
                             "calibration of many new levels")
    args = parser.parse_args()
    if args.quick:
        global TUNE_GAMES, TUNE_STEPS, REROLLS
        TUNE_GAMES, TUNE_STEPS, REROLLS = 16, 4, 1
    levels = load_levels()
    chosen = [levels[i - 1] for i in parse_selection(args.levels, len(levels))]
    write_outputs(levels)
    kept, previous = {}, 0.0
    if os.path.exists(CALIBRATION):
        with open(CALIBRATION, encoding="utf-8") as handle:
            stored = json.load(handle)
        kept = {entry["level"]: entry for entry in stored["levels"]}
        previous = stored.get("solverSeconds", 0.0)
    with ThreadPoolExecutor(args.jobs) as pool:
        if not args.record_only:
            if not args.no_tune:
                failed = tune_balls(levels, chosen, pool)
                for _ in range(REROLLS):
                    if not failed:
                        break
                    reroll(levels, failed)
                    failed = tune_balls(levels, failed, pool)
                if failed:
                    print(f"still off target: {[level.id for level in failed]}", flush=True)
            kept.update(measure(levels, chosen, pool))
            save_calibration(levels, kept, previous)
            loose = [] if args.no_tune else off_band(kept, chosen)
            if loose:
                print(f"measured outside their bands, tuned again: {[level.id for level in loose]}", flush=True)
                retune(levels, loose, kept, pool)
                save_calibration(levels, kept, previous)
            gentler_introductions(levels, chosen, kept, pool)
            save_calibration(levels, kept, previous)
    wins, spent = {}, previous
    if not args.no_record:
        with ThreadPoolExecutor(args.jobs) as pool:
            wins, spent = record_wins(levels, args.jobs, chosen, pool)
        # Only a run over the whole catalogue says how long the catalogue takes.
        spent = spent if len(chosen) == len(levels) else previous
    for level in levels:
        if level.id in kept and level.id in wins:
            kept[level.id]["solver"] = {k: wins[level.id].get(k) for k in ("state", "rounds", "score", "stars")}
    save_calibration(levels, kept, spent)
    write_level_table(levels)
    print(f"wrote {os.path.relpath(CALIBRATION)}, {os.path.relpath(SOLUTIONS)}, {os.path.relpath(TABLE)} "
          "and levels.md")
    return 0


if __name__ == "__main__":
    sys.exit(main())
