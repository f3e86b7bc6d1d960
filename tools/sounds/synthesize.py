#!/usr/bin/env python3
"""Synthesizes every sound clip of the game into assets/Music/ as mono 16-bit WAV at 22050 Hz.

The encouraging tips are spoken by espeak-ng when it is installed (generation time only; the game
never needs it); without it, or with --no-speech, each tip gets a chime of its own instead.
Run from anywhere: python3 tools/sounds/synthesize.py [--out DIR] [--no-speech] [--only NAME ...]
"""

import argparse
import math
import random
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True  # regenerating leaves nothing but the clips behind
import dsp  # noqa: E402

RATE = 22050
ROOT = Path(__file__).resolve().parents[2]

BELL = ((1.0, 1.0), (2.0, 0.4), (3.0, 0.2), (4.16, 0.1))
PLUCK = ((1.0, 1.0), (2.0, 0.3), (3.0, 0.1))
BRASS = ((1.0, 1.0), (2.0, 0.6), (3.0, 0.4), (4.0, 0.25), (5.0, 0.1))


def chime(names, spacing, ring=0.3, length=0.9):
    """Bell notes struck one after another."""
    out = dsp.silence(length, RATE)
    for i, name in enumerate(names):
        strike = dsp.tone(dsp.note(name), length - i * spacing, RATE, BELL, decay=ring, partial_decay=0.7)
        dsp.mix_into(out, strike, i * spacing, RATE)
    return dsp.envelope(out, RATE, attack=0.002, release=0.05)


def button():
    click = dsp.tone(1400.0, 0.05, RATE, ((1.0, 1.0), (2.0, 0.25)), decay=0.012)
    tick = dsp.envelope(dsp.highpass(dsp.noise(0.006, RATE, random.Random(1)), 2500.0, RATE), RATE, attack=0.0005)
    return dsp.normalize(dsp.envelope(dsp.mix(click, dsp.scale(tick, 0.3)), RATE, attack=0.0005), 0.6)


def ball_bounce():
    # A quick downward chirp reads as a soft rubbery pop rather than a beep.
    pop = dsp.tone(lambda t: 380.0 + 500.0 * math.exp(-t / 0.01), 0.07, RATE, ((1.0, 1.0), (2.0, 0.15)), decay=0.018)
    return dsp.normalize(dsp.envelope(pop, RATE, attack=0.001, release=0.01), 0.55)


def progress():
    blip = dsp.tone(lambda t: 1320.0 + 660.0 * min(1.0, t / 0.03), 0.14, RATE,
                    ((1.0, 1.0), (2.0, 0.3), (3.0, 0.15)), decay=0.05)
    return dsp.normalize(dsp.envelope(blip, RATE, attack=0.002, release=0.02), 0.6)


def ray():
    saw = tuple((float(k), 1.0 / k) for k in range(1, 7))
    sweep = dsp.tone(lambda t: 2200.0 * math.exp(-t / 0.12) + 180.0 + 40.0 * math.sin(2 * math.pi * 30 * t),
                     0.45, RATE, saw, decay=0.18)
    return dsp.normalize(dsp.envelope(dsp.lowpass(sweep, 5000.0, RATE), RATE, release=0.05), 0.6)


def bomb():
    rumble = dsp.lowpass(dsp.noise(0.9, RATE, random.Random(2)), lambda t: 300.0 + 2700.0 * math.exp(-t / 0.12), RATE)
    rumble = dsp.envelope(rumble, RATE, attack=0.002, decay=0.22, release=0.1)
    thump = dsp.tone(lambda t: 45.0 + 90.0 * math.exp(-t / 0.06), 0.9, RATE, ((1.0, 1.0), (2.0, 0.2)), decay=0.25)
    out = dsp.mix(dsp.normalize(rumble, 0.7), thump)
    return dsp.normalize(dsp.envelope(out, RATE, attack=0.002, release=0.1), 0.85)


def get_item():
    return dsp.normalize(chime(["E6", "B6", "E7"], 0.07, ring=0.18, length=0.5), 0.6)


def iron_brick_generate():
    # The modes of a struck free bar are inharmonic; that is what makes it sound like metal.
    bar = ((1.0, 1.0), (2.756, 0.6), (5.404, 0.4), (8.933, 0.25))
    ring = dsp.tone(420.0, 0.6, RATE, bar, decay=0.15, partial_decay=0.6, attack=0.001)
    thud = dsp.tone(140.0, 0.6, RATE, decay=0.05)
    hit = dsp.envelope(dsp.highpass(dsp.noise(0.015, RATE, random.Random(3)), 2000.0, RATE), RATE, attack=0.0005)
    out = dsp.mix(ring, dsp.scale(thud, 0.5), dsp.scale(hit, 0.5))
    return dsp.normalize(dsp.envelope(out, RATE, attack=0.0005, release=0.05), 0.7)


def beep(freq, seconds):
    square = ((1.0, 1.0), (3.0, 1.0 / 3.0), (5.0, 1.0 / 5.0), (7.0, 1.0 / 7.0))
    return dsp.envelope(dsp.tone(freq, seconds, RATE, square), RATE, attack=0.005, release=0.02)


def fail_warn():
    out = dsp.concat(beep(660.0, 0.15), dsp.silence(0.1, RATE), beep(520.0, 0.15), dsp.silence(0.05, RATE))
    return dsp.normalize(dsp.lowpass(out, 3000.0, RATE), 0.55)


def game_fail2():
    out = dsp.silence(1.3, RATE)
    for i, name in enumerate(["G4", "F#4"]):
        step = dsp.tone(dsp.note(name), 0.3, RATE, BRASS)
        dsp.mix_into(out, dsp.envelope(step, RATE, attack=0.02, release=0.04), i * 0.32, RATE)
    low, bottom = dsp.note("F4"), dsp.note("E4")
    slide = dsp.tone(lambda t: low + (bottom - low) * min(1.0, t / 0.5) + 3.0 * math.sin(2 * math.pi * 6 * t),
                     0.65, RATE, BRASS)
    dsp.mix_into(out, dsp.envelope(slide, RATE, attack=0.02, release=0.2), 0.64, RATE)
    return dsp.normalize(dsp.lowpass(out, 1800.0, RATE), 0.6)


def clear_last_row():
    whoosh = dsp.lowpass(dsp.noise(0.5, RATE, random.Random(4)), lambda t: 300.0 + 3700.0 * t / 0.5, RATE)
    whoosh = [x * math.sin(math.pi * i / len(whoosh)) for i, x in enumerate(whoosh)]
    out = dsp.silence(0.9, RATE)
    dsp.mix_into(out, dsp.normalize(whoosh, 0.5), 0.0, RATE)
    dsp.mix_into(out, chime(["C6", "E6", "G6"], 0.06, ring=0.2, length=0.6), 0.3, RATE)
    return dsp.normalize(out, 0.65)


def game_start():
    out = dsp.silence(1.0, RATE)
    names = ["C5", "E5", "G5", "C6"]
    for i, name in enumerate(names):
        ring = 0.5 if i == len(names) - 1 else 0.2
        dsp.mix_into(out, dsp.tone(dsp.note(name), 1.0 - i * 0.08, RATE, PLUCK, decay=ring), i * 0.08, RATE)
    return dsp.normalize(dsp.envelope(out, RATE, release=0.08), 0.7)


def game_fail():
    out = dsp.silence(1.8, RATE)
    for start, name, ring in [(0.0, "G4", 0.3), (0.3, "Eb4", 0.3), (0.6, "C4", 0.6)]:
        dsp.mix_into(out, dsp.tone(dsp.note(name), 1.8 - start, RATE, ((1.0, 1.0), (2.0, 0.3), (3.0, 0.08)),
                                   decay=ring, attack=0.02), start, RATE)
    return dsp.normalize(dsp.envelope(out, RATE, release=0.2), 0.65)


def game_win():
    out = dsp.silence(2.0, RATE)
    for i, name in enumerate(["C5", "E5", "G5"]):
        step = dsp.envelope(dsp.tone(dsp.note(name), 0.11, RATE, BRASS), RATE, attack=0.01, release=0.02)
        dsp.mix_into(out, step, i * 0.12, RATE)
    for name in ["C5", "E5", "G5", "C6"]:
        held = dsp.tone(dsp.note(name), 1.6, RATE, BRASS, decay=0.7, attack=0.015)
        dsp.mix_into(out, dsp.envelope(held, RATE, attack=0.015, release=0.2), 0.4, RATE)
    return dsp.normalize(dsp.lowpass(out, 3500.0, RATE), 0.75)


STAR_NOTES = {1: ["C6", "C7"], 2: ["E6", "E7"], 3: ["G6", "G7", "C8"]}


def star(n):
    return dsp.normalize(chime(STAR_NOTES[n], 0.05, ring=0.3, length=0.9), 0.65)


TIPS = {"good": "Good!", "great": "Great!", "amazing": "Amazing!", "unbelievable": "Unbelievable!"}
TIP_CHIMES = {
    "good": ["C6", "E6"],
    "great": ["C6", "E6", "G6"],
    "amazing": ["C6", "E6", "G6", "C7"],
    "unbelievable": ["C6", "E6", "G6", "C7", "E7"],
}


def spoken(word, espeak):
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / "tip.wav"
        subprocess.run([espeak, "-v", "en-us+f3", "-s", "145", "-p", "65", "-w", str(path), word], check=True)
        samples, rate = dsp.read_wav(path)
    if rate != RATE:
        raise RuntimeError(f"espeak-ng wrote {rate} Hz, expected {RATE}")
    voice = dsp.trim_silence(samples, 0.01, RATE)
    return dsp.normalize(dsp.envelope(voice, RATE, attack=0.005, release=0.02), 0.85)


def tip(name, espeak):
    if espeak:
        return spoken(TIPS[name], espeak)
    return dsp.normalize(chime(TIP_CHIMES[name], 0.07, ring=0.25, length=0.6 + 0.07 * len(TIP_CHIMES[name])), 0.65)


# Background loop: 80 beats a minute, one chord a bar, eight bars (24 s). Every voice is mixed into a
# circular buffer, so what rings past the last bar sounds at the start and the loop has no seam.
BEAT = 0.75
PROGRESSION = [
    ("C3", ["E4", "G4", "B4"], ["C5", "E5", "G5", "B5"]),
    ("A2", ["E4", "G4", "C5"], ["A4", "C5", "E5", "G5"]),
    ("F2", ["E4", "A4", "C5"], ["F4", "A4", "C5", "E5"]),
    ("G2", ["D4", "G4", "B4"], ["G4", "B4", "D5", "G5"]),
    ("C3", ["E4", "G4", "B4"], ["C5", "E5", "G5", "B5"]),
    ("E2", ["D4", "G4", "B4"], ["E4", "G4", "B4", "D5"]),
    ("F2", ["E4", "A4", "C5"], ["F4", "A4", "C5", "E5"]),
    ("G2", ["D4", "F4", "B4"], ["G4", "B4", "D5", "F5"]),
]
ARPEGGIO = [0, 1, 2, 3, 2, 1, 2, 1]


def music():
    bar = 4 * BEAT
    out = dsp.silence(bar * len(PROGRESSION), RATE)
    soft = ((1.0, 1.0), (2.0, 0.3))
    for index, (bass, pad, arp) in enumerate(PROGRESSION):
        start = index * bar
        for name in pad:
            freq = dsp.note(name)
            # A quieter second voice a fraction of a hertz off gives the pad a slow shimmer; at equal
            # levels the two would cancel to silence every beat period.
            voice = dsp.mix(dsp.tone(freq, bar + 1.0, RATE, soft),
                            dsp.scale(dsp.tone(freq + 0.4, bar + 1.0, RATE, soft), 0.5))
            voice = dsp.envelope(voice, RATE, attack=0.6, release=1.2)
            dsp.mix_into(out, voice, start, RATE, gain=0.05, wrap=True)
        for beat in (0, 2):
            low = dsp.tone(dsp.note(bass), 1.6, RATE, ((1.0, 1.0), (2.0, 0.25)), decay=0.6, attack=0.01)
            dsp.mix_into(out, dsp.envelope(low, RATE, attack=0.01, release=0.1), start + beat * BEAT, RATE,
                         gain=0.3, wrap=True)
        for step, pick in enumerate(ARPEGGIO):
            pluck = dsp.tone(dsp.note(arp[pick]), 1.2, RATE, ((1.0, 1.0), (3.0, 0.2)), decay=0.25)
            dsp.mix_into(out, dsp.envelope(pluck, RATE, release=0.1), start + step * BEAT / 2, RATE,
                         gain=0.12, wrap=True)
    return dsp.normalize(out, 0.85)


def clips(espeak):
    table = {
        "music": music,
        "button": button,
        "ball_bounce": ball_bounce,
        "progress": progress,
        "ray": ray,
        "bomb": bomb,
        "get_item": get_item,
        "iron_brick_generate": iron_brick_generate,
        "fail_warn": fail_warn,
        "game_fail2": game_fail2,
        "clear_last_row": clear_last_row,
        "game_start": game_start,
        "game_fail": game_fail,
        "game_win": game_win,
    }
    for n in STAR_NOTES:
        table[f"star_{n}"] = lambda n=n: star(n)
    for name in TIPS:
        table[name] = lambda name=name: tip(name, espeak)
    return table


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=ROOT / "assets" / "Music", help="output folder")
    parser.add_argument("--no-speech", action="store_true", help="chimes for the tips even with espeak-ng")
    parser.add_argument("--only", nargs="+", metavar="NAME", help="write only these clips")
    args = parser.parse_args()

    espeak = None if args.no_speech else shutil.which("espeak-ng")
    if not espeak and not args.no_speech:
        print("espeak-ng not found: the tips get chimes", file=sys.stderr)
    table = clips(espeak)
    unknown = set(args.only or []) - set(table)
    if unknown:
        parser.error("unknown clip: " + ", ".join(sorted(unknown)))

    args.out.mkdir(parents=True, exist_ok=True)
    for name, make in table.items():
        if args.only and name not in args.only:
            continue
        path = args.out / f"{name}.wav"
        dsp.write_wav(path, make(), RATE)
        print(f"{path.relative_to(ROOT) if path.is_relative_to(ROOT) else path}  {path.stat().st_size} bytes")


if __name__ == "__main__":
    main()
