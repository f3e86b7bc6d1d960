"""Item icons and the gem: bold, lit shapes on a transparent square, readable at button size."""

import math

from balls import sphere_shader
from raster import (Canvas, capsule, circle, clamp, hex_rgb, mix, polygon, rounded_box, smoothstep, star,
                    subtract, union)

SIZE = 120


def _shadow(canvas, shape, dy=4.0, opacity=0.35):
    canvas.fill(lambda x, y: shape(x, y - dy), (0.0, 0.0, 0.0), opacity)


def _vertical(top, bottom, y0, y1):
    return lambda x, y: mix(hex_rgb(top), hex_rgb(bottom), clamp((y - y0) / (y1 - y0)))


def _bomb(canvas, cx, cy, r):
    canvas.fill(capsule(cx + r * 0.55, cy - r * 0.75, cx + r * 0.95, cy - r * 1.2, 4.0), hex_rgb("8A6A44"))
    _shadow(canvas, circle(cx, cy, r))
    canvas.fill(circle(cx, cy, r), sphere_shader(cx, cy, r, lambda u, v: hex_rgb("3A3F52"), 1.0))
    canvas.fill(rounded_box(cx + r * 0.5, cy - r * 0.78, 7, 5, 2), hex_rgb("5B6178"))
    sx, sy = cx + r * 1.0, cy - r * 1.25
    canvas.glow(sx, sy, 2.0, 16.0, hex_rgb("FFB23A"), 0.9)
    canvas.fill(star(sx, sy, 9.0, 3.5, 4, 0.0), hex_rgb("FFF4C0"))


def _arrow(canvas, tip, direction, length=18.0, width=22.0, colour="FF8A2A"):
    dx, dy = direction
    px, py = -dy, dx
    bx, by = tip[0] - dx * length, tip[1] - dy * length
    head = polygon([tip, (bx + px * width / 2, by + py * width / 2), (bx - px * width / 2, by - py * width / 2)])
    _shadow(canvas, head, 3.0, 0.3)
    canvas.fill(head, _vertical("FFD05A", colour, tip[1] - 12, tip[1] + 12))


def bomb_icon(horizontal):
    canvas = Canvas(SIZE)
    _bomb(canvas, 60, 64 if horizontal else 66, 28 if horizontal else 26)
    if horizontal:
        _arrow(canvas, (6, 64), (-1, 0))
        _arrow(canvas, (114, 64), (1, 0))
    else:
        _arrow(canvas, (60, 117), (0, 1))
        _arrow(canvas, (60, 6), (0, -1))
    return canvas


def add_balls_icon():
    canvas = Canvas(SIZE)
    for cx, cy in ((40, 74), (80, 74), (60, 40)):
        disc = circle(cx, cy, 20)
        _shadow(canvas, disc)
        canvas.fill(disc, sphere_shader(cx, cy, 20, lambda u, v: hex_rgb("F4F6FF"), 0.9))
    plus = union(rounded_box(94, 100, 16, 5.5, 3), rounded_box(94, 100, 5.5, 16, 3))
    badge = circle(94, 100, 22)
    _shadow(canvas, badge, 3.0)
    canvas.fill(badge, _vertical("6BE36B", "1E9E3A", 78, 122))
    canvas.fill(plus, (1.0, 1.0, 1.0))
    return canvas


def laser_icon():
    canvas = Canvas(SIZE)
    cyan = hex_rgb("38D8FF")
    for a in (0.0, math.pi / 2):
        dx, dy = math.cos(a) * 42, math.sin(a) * 42
        beam = capsule(60 - dx, 60 - dy, 60 + dx, 60 + dy, 9.0)
        canvas.fill(capsule(60 - dx, 60 - dy, 60 + dx, 60 + dy, 15.0), cyan, 0.25)
        canvas.fill(beam, cyan, 0.8)
        canvas.fill(capsule(60 - dx, 60 - dy, 60 + dx, 60 + dy, 3.5), (1.0, 1.0, 1.0))
    canvas.glow(60, 60, 6.0, 34.0, hex_rgb("BFF4FF"), 0.9)
    canvas.fill(star(60, 60, 24, 8, 4, math.pi / 4), (1.0, 1.0, 1.0))
    return canvas


def earthquake_icon():
    canvas = Canvas(SIZE)
    rock = rounded_box(60, 66, 36, 30, 10)
    crack = polygon([(58, 36), (70, 54), (56, 66), (68, 82), (60, 96), (52, 96), (58, 82), (46, 66), (60, 54),
                     (50, 36)])
    _shadow(canvas, rock)
    canvas.fill(subtract(rock, crack), _vertical("C48A4E", "7A4E28", 36, 96))
    canvas.fill(subtract(rounded_box(60, 44, 30, 5, 4), crack), hex_rgb("E0B27A"), 0.8)
    for side in (-1, 1):
        for k, dy in enumerate((-14, 0, 14)):
            x = 60 + side * (46 + 4 * (k % 2))
            canvas.fill(capsule(x, 66 + dy - 6, x + side * 6, 66 + dy + 6, 2.5), hex_rgb("FFD58A"))
    return canvas


def clear_row_icon():
    canvas = Canvas(SIZE)
    colours = (("FF6A3D", "C23A14"), ("FFC233", "C98A0A"), ("5ADB63", "1E9E3A"))
    for i, (top, bottom) in enumerate(colours):
        cx = 24 + i * 36
        brick = rounded_box(cx, 62, 15, 15, 5)
        _shadow(canvas, brick)
        canvas.fill(brick, _vertical(top, bottom, 47, 77))
    canvas.fill(capsule(14, 62, 106, 62, 12), hex_rgb("FFE27A"), 0.35)
    canvas.fill(capsule(14, 62, 106, 62, 5), hex_rgb("FFF8D8"))
    return canvas


def gem_icon():
    canvas = Canvas(SIZE)
    top_l, top_r = (36, 28), (84, 28)
    left, right = (12, 50), (108, 50)
    bottom = (60, 106)
    mid_l, mid_r = (42, 50), (78, 50)
    outline = polygon([top_l, top_r, right, bottom, left])
    _shadow(canvas, outline, 5.0)
    facets = [
        ([top_l, top_r, mid_r, mid_l], "8FF3FF"),
        ([top_l, mid_l, left], "5FDDF5"),
        ([top_r, right, mid_r], "3FC0E8"),
        ([left, mid_l, bottom], "2AA6D8"),
        ([mid_l, mid_r, bottom], "49C8EE"),
        ([mid_r, right, bottom], "1A7FBF"),
    ]
    for points, colour in facets:
        canvas.fill(polygon(points), hex_rgb(colour))
    canvas.fill(polygon([(40, 31), (58, 31), (50, 47), (44, 47)]), (1.0, 1.0, 1.0), 0.55)
    canvas.glow(88, 34, 1.0, 14.0, (1.0, 1.0, 1.0), 0.8)
    canvas.fill(star(88, 34, 10, 2.5, 4, 0.0), (1.0, 1.0, 1.0))
    return canvas


ICONS = [
    ("item_clear_row", clear_row_icon),
    ("item_row_bomb", lambda: bomb_icon(True)),
    ("item_add_balls", add_balls_icon),
    ("item_laser", laser_icon),
    ("item_earthquake", earthquake_icon),
    ("item_column_bomb", lambda: bomb_icon(False)),
    ("gems", gem_icon),
]
