"""Runs `rebound sim` on a level and reads its JSON lines."""

import json
import math
import os
import subprocess

from catalog import ASSETS, ROOT

LAUNCH_Y = 15.0
AIM_REACH = 1000.0


def default_binary():
    for build in ("design-rel", "release", "design", "test"):
        path = os.path.join(ROOT, "build", build, "rebound")
        if os.path.exists(path):
            return path
    return "rebound"


def aim_target(emission_x, degrees):
    """A shot target that sends the balls from the launch point at this angle (0 = right, 90 = up)."""
    radians = math.radians(degrees)
    return (round(emission_x + math.cos(radians) * AIM_REACH, 1), round(LAUNCH_Y + math.sin(radians) * AIM_REACH, 1))


class Outcome:
    """What one run of the sim left: the state after the last shot, its score and its rounds."""

    def __init__(self, rounds, final):
        self.rounds = rounds
        self.final = final
        last = rounds[-1] if rounds else {}
        self.state = final.get("state", last.get("state", "Aiming"))
        self.rest = last.get("brickRestCount", 10**9)
        self.score = final.get("score", last.get("score", 0))
        self.stars = final.get("stars", last.get("stars", 0))
        self.emission_x = last.get("emissionX", 540.0)
        self.ball_count = last.get("ballCount", 0)

    @property
    def won(self):
        return self.state == "Completed"

    @property
    def lost(self):
        return self.state == "GameOver"


class Sim:
    def __init__(self, binary=None, assets=ASSETS):
        self.binary = binary or default_binary()
        self.assets = assets
        help_text = subprocess.run([self.binary, "sim", "--help"], capture_output=True, text=True).stdout
        # Older builds play sheets only: the level's skills and numbers are then missing.
        self.knows_levels = "--level" in help_text

    def command(self, level, shots, seed, items=()):
        cmd = [self.binary, "--assets", self.assets, "sim", "--seed", str(seed)]
        if self.knows_levels:
            cmd += ["--level", str(level.id)]
        else:
            cmd += ["--sheet", level.sheet_path, "--balls", str(level.ball_num)]
        if items:
            cmd += ["--use-item", ";".join(items)]
        cmd += ["--shots", ";".join(f"{x:g},{y:g}" for x, y in shots)]
        return cmd

    def run(self, level, shots, seed=1, items=()):
        done = subprocess.run(self.command(level, shots, seed, items), capture_output=True, text=True)
        if done.returncode != 0:
            raise RuntimeError(f"sim failed ({done.returncode}): {done.stderr.strip()}")
        rounds, final = [], {}
        for line in done.stdout.splitlines():
            line = line.strip()
            if not line.startswith("{"):
                continue
            record = json.loads(line)
            if record.get("final"):
                final = record
            elif "round" in record:
                rounds.append(record)
        return Outcome(rounds, final)
