#!/usr/bin/env python3
"""Draws the game's sprite art into the assets folder: ball skins (in play and in the shop), the shop's corner
labels, item icons, the gem, the guide mask's hand and hole, and the pictures of the sign-in, gift and settings
screens. Deterministic: the same script writes the same bytes."""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from balls import SKINS, draw_ball  # noqa: E402
from guide import GUIDE_ART  # noqa: E402
from home_icons import ICONS as HOME_ICONS  # noqa: E402
from icons import ICONS  # noqa: E402
from labels import LABELS, draw_label  # noqa: E402
from meta import ICONS as META_ICONS  # noqa: E402
from png import write_rgba  # noqa: E402
from ui import draw_dialog_button  # noqa: E402

BALL_SIZE = 60  # four radii of the default 15-unit ball: the disc fills the middle 30 × 30
SHOW_SIZE = 120


def save(canvas, path):
    write_rgba(path, canvas.size, canvas.size, canvas.rows())
    print(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--assets", default=os.path.join(here, "..", "..", "assets"))
    args = parser.parse_args()
    skin_dir = os.path.join(args.assets, "BrickGame", "Skin")
    icon_dir = os.path.join(args.assets, "BrickGame", "UIres")
    os.makedirs(skin_dir, exist_ok=True)
    os.makedirs(icon_dir, exist_ok=True)
    for name, pattern, halo, gloss in SKINS:
        save(draw_ball(BALL_SIZE, BALL_SIZE / 4.0, pattern, halo, gloss), os.path.join(skin_dir, name + ".png"))
        # The shop shows the skin larger, with a tighter halo so the pattern reads.
        save(draw_ball(SHOW_SIZE, SHOW_SIZE * 0.34, pattern, halo, gloss),
             os.path.join(skin_dir, name + "_show.png"))
    for name, draw in ICONS + HOME_ICONS + META_ICONS:
        save(draw(), os.path.join(icon_dir, name + ".png"))
    label_dir = os.path.join(args.assets, "BrickGame", "Texture")
    os.makedirs(label_dir, exist_ok=True)
    for name, top, bottom in LABELS:
        width, height, rows = draw_label(top, bottom)
        label = os.path.join(label_dir, name + ".png")
        write_rgba(label, width, height, rows)
        print(label)
    dialog_dir = os.path.join(args.assets, "UIRes", "GeneralDialog")
    os.makedirs(dialog_dir, exist_ok=True)
    width, height, rows = draw_dialog_button()
    button = os.path.join(dialog_dir, "button.png")
    write_rgba(button, width, height, rows)
    print(button)
    guide_dir = os.path.join(args.assets, "UIRes", "Guide")
    os.makedirs(guide_dir, exist_ok=True)
    for name, draw in GUIDE_ART:
        save(draw(), os.path.join(guide_dir, name + ".png"))


if __name__ == "__main__":
    main()
