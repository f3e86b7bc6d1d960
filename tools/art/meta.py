"""Pictures of the daily sign-in, the level gift and the settings: the gift box shut and open, the video
badge, the speaker and the note of the sound switches, and the chip of a non-cash gift."""

import math

from raster import Canvas, capsule, circle, clamp, hex_rgb, mix, polygon, ring, rounded_box, star, union

SIZE = 160


def _shadow(canvas, shape, dy=5.0, opacity=0.35):
    canvas.fill(lambda x, y: shape(x, y - dy), (0.0, 0.0, 0.0), opacity)


def _vertical(top, bottom, y0, y1):
    return lambda x, y: mix(hex_rgb(top), hex_rgb(bottom), clamp((y - y0) / (y1 - y0)))


def _box_body(canvas):
    body = rounded_box(80, 108, 54, 38, 8)
    _shadow(canvas, body)
    canvas.fill(body, _vertical("8A5CF0", "5434B8", 70, 146))
    canvas.fill(rounded_box(80, 108, 11, 38, 2), _vertical("FFE27A", "E0A21E", 70, 146))
    # A darker band under the lid, where its shadow falls.
    canvas.fill(rounded_box(80, 74, 54, 4, 2), (0.0, 0.0, 0.0), 0.25)


def _lid(canvas, cx, cy, turn):
    c, s = math.cos(turn), math.sin(turn)

    def at(px, py):
        return cx + px * c - py * s, cy + px * s + py * c

    corners = [at(-62, -14), at(62, -14), at(62, 14), at(-62, 14)]
    lid = polygon(corners)
    _shadow(canvas, lid, 4.0, 0.3)
    canvas.fill(lid, _vertical("A57CFF", "6A46D0", cy - 14, cy + 14))
    band = polygon([at(-12, -14), at(12, -14), at(12, 14), at(-12, 14)])
    canvas.fill(band, _vertical("FFEFA0", "F0B52A", cy - 14, cy + 14))
    # The bow: two loops and a knot on top of the lid.
    for side in (-1, 1):
        lx, ly = at(side * 20, -26)
        canvas.fill(ring(lx, ly, 13, 8), hex_rgb("FFD04A"))
    kx, ky = at(0, -18)
    canvas.fill(circle(kx, ky, 8), hex_rgb("FFF0B0"))


def gift_closed_icon():
    canvas = Canvas(SIZE)
    _box_body(canvas)
    _lid(canvas, 80, 62, 0.0)
    return canvas


def gift_open_icon():
    canvas = Canvas(SIZE)
    canvas.glow(80, 70, 6.0, 74.0, hex_rgb("FFF2B0"), 0.95)
    for k in range(8):
        a = -math.pi / 2 + (k - 3.5) * 0.32
        dx, dy = math.cos(a), math.sin(a)
        canvas.fill(capsule(80 + dx * 30, 70 + dy * 30, 80 + dx * 70, 70 + dy * 70, 3.0), hex_rgb("FFF6D0"), 0.7)
    _box_body(canvas)
    _lid(canvas, 44, 40, -0.7)
    canvas.fill(star(108, 34, 14, 4, 4, 0.0), (1.0, 1.0, 1.0))
    return canvas


def video_icon():
    canvas = Canvas(SIZE)
    body = rounded_box(80, 82, 62, 46, 16)
    _shadow(canvas, body)
    canvas.fill(body, _vertical("FF7A5A", "D8342A", 36, 128))
    canvas.fill(rounded_box(80, 50, 56, 10, 8), (1.0, 1.0, 1.0), 0.18)
    play = polygon([(66, 56), (66, 108), (108, 82)])
    canvas.fill(play, (1.0, 1.0, 1.0))
    return canvas


def speaker_icon():
    canvas = Canvas(SIZE)
    cone = union(rounded_box(46, 80, 16, 20, 4), polygon([(50, 62), (84, 34), (84, 126), (50, 98)]))
    _shadow(canvas, cone, 4.0)
    canvas.fill(cone, _vertical("FFFFFF", "C8D0F0", 34, 126))
    for r in (26, 44):
        arc = ring(88, 80, r, 8)
        canvas.fill(lambda x, y, arc=arc: max(arc(x, y), 92 - x), hex_rgb("F2F4FF"))
    return canvas


def music_icon():
    canvas = Canvas(SIZE)
    note = union(circle(56, 118, 18), circle(112, 104, 18), rounded_box(70, 74, 4, 44, 2),
                 rounded_box(126, 60, 4, 44, 2), polygon([(66, 30), (130, 16), (130, 36), (66, 50)]))
    _shadow(canvas, note, 4.0)
    canvas.fill(note, _vertical("FFFFFF", "C8D0F0", 16, 136))
    return canvas


def chip_icon():
    canvas = Canvas(SIZE)
    disc = circle(80, 80, 58)
    _shadow(canvas, disc)
    canvas.fill(disc, _vertical("58E08A", "1E9E55", 22, 138))
    canvas.fill(ring(80, 80, 46, 8), hex_rgb("E8FFF0"))
    canvas.fill(star(80, 80, 28, 12, 5), hex_rgb("FFFFFF"))
    return canvas


ICONS = [
    ("gift_closed", gift_closed_icon),
    ("gift_open", gift_open_icon),
    ("video", video_icon),
    ("sound", speaker_icon),
    ("music", music_icon),
    ("chip", chip_icon),
]
