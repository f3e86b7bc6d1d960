"""The level select's icons: settings, daily sign-in, shop, ball skins, the plus badge, the star and the
padlock of a locked level, and the gift of a tag level; bold, lit shapes on a transparent square."""

import math

from balls import sphere_shader
from raster import Canvas, capsule, circle, clamp, hex_rgb, mix, polygon, ring, rounded_box, star, subtract, union

SIZE = 120


def _shadow(canvas, shape, dy=4.0, opacity=0.35):
    canvas.fill(lambda x, y: shape(x, y - dy), (0.0, 0.0, 0.0), opacity)


def _vertical(top, bottom, y0, y1):
    return lambda x, y: mix(hex_rgb(top), hex_rgb(bottom), clamp((y - y0) / (y1 - y0)))


def gear_icon():
    canvas = Canvas(SIZE)
    cx, cy = 60, 60
    teeth = [rounded_box(cx, cy, 10, 50, 4)]
    for i in range(1, 4):
        a = math.pi * i / 4
        c, s = math.cos(a), math.sin(a)
        box = rounded_box(0, 0, 10, 50, 4)
        teeth.append(lambda x, y, c=c, s=s, box=box: box((x - cx) * c + (y - cy) * s, -(x - cx) * s + (y - cy) * c))
    body = subtract(union(circle(cx, cy, 38), *teeth), circle(cx, cy, 16))
    _shadow(canvas, body)
    canvas.fill(body, _vertical("E6EBFF", "8E98C4", 10, 110))
    canvas.fill(ring(cx, cy, 30, 3), (1.0, 1.0, 1.0), 0.35)
    return canvas


def calendar_icon():
    canvas = Canvas(SIZE)
    page = rounded_box(60, 66, 46, 42, 12)
    _shadow(canvas, page)
    canvas.fill(page, hex_rgb("F4F6FF"))
    header = lambda x, y: max(page(x, y), y - 46)  # noqa: E731
    canvas.fill(header, _vertical("FF7A6B", "E0443A", 24, 46))
    for rx in (38, 82):
        canvas.fill(capsule(rx, 16, rx, 34, 6), hex_rgb("5B6178"))
    # A tick on the day's square: the reward waits.
    canvas.fill(capsule(42, 78, 54, 90, 6), hex_rgb("2FB44E"))
    canvas.fill(capsule(54, 90, 80, 62, 6), hex_rgb("2FB44E"))
    return canvas


def shop_icon():
    canvas = Canvas(SIZE)
    bag = polygon([(22, 44), (98, 44), (106, 108), (14, 108)])
    _shadow(canvas, bag)
    canvas.fill(ring(60, 44, 20, 8), hex_rgb("B0562E"), 1.0)
    canvas.fill(bag, _vertical("FFB347", "E8702A", 44, 108))
    canvas.fill(lambda x, y: max(bag(x, y), 46 - y, y - 54), (1.0, 1.0, 1.0), 0.25)
    canvas.fill(star(60, 80, 17, 7, 5), hex_rgb("FFF4C0"))
    return canvas


def ball_icon():
    canvas = Canvas(SIZE)
    disc = circle(60, 60, 40)
    _shadow(canvas, disc)

    def stripes(u, v):
        band = math.sin((u + v) * 5.0)
        return hex_rgb("FF5C8A") if band > 0.2 else hex_rgb("FFD35C") if band > -0.4 else hex_rgb("4FC3FF")

    canvas.fill(disc, sphere_shader(60, 60, 40, stripes, 1.0))
    return canvas


def plus_icon():
    canvas = Canvas(SIZE)
    badge = circle(60, 60, 50)
    _shadow(canvas, badge)
    canvas.fill(badge, _vertical("6BE36B", "1E9E3A", 10, 110))
    canvas.fill(union(rounded_box(60, 60, 30, 10, 5), rounded_box(60, 60, 10, 30, 5)), (1.0, 1.0, 1.0))
    return canvas


def star_icon():
    canvas = Canvas(SIZE)
    shape = star(60, 64, 54, 24, 5)
    _shadow(canvas, shape)
    canvas.fill(shape, _vertical("FFF08A", "F0A020", 10, 110))
    canvas.fill(star(60, 64, 30, 13, 5), (1.0, 1.0, 1.0), 0.3)
    return canvas


def lock_icon():
    canvas = Canvas(SIZE)
    body = rounded_box(60, 78, 36, 30, 8)
    shackle = intersect_above(ring(60, 48, 24, 10), 60)
    _shadow(canvas, union(body, shackle))
    canvas.fill(shackle, _vertical("C9CFE6", "7C84A6", 20, 60))
    canvas.fill(body, _vertical("FFD45C", "D9901E", 48, 108))
    canvas.fill(circle(60, 72, 8), hex_rgb("5B3A10"))
    canvas.fill(capsule(60, 74, 60, 92, 4), hex_rgb("5B3A10"))
    return canvas


def intersect_above(shape, y_limit):
    return lambda x, y: max(shape(x, y), y - y_limit)


def gift_icon():
    canvas = Canvas(SIZE)
    box = rounded_box(60, 78, 42, 30, 6)
    lid = rounded_box(60, 44, 48, 12, 5)
    _shadow(canvas, union(box, lid))
    canvas.fill(box, _vertical("FF6FA8", "D62E6E", 48, 108))
    canvas.fill(lid, _vertical("FF8DBB", "E8457F", 32, 56))
    canvas.fill(rounded_box(60, 70, 8, 40, 2), hex_rgb("FFE27A"))
    for sx in (-1, 1):
        canvas.fill(ring(60 + sx * 16, 24, 12, 7), hex_rgb("FFE27A"))
    return canvas


ICONS = [
    ("home_setting", gear_icon),
    ("home_sign", calendar_icon),
    ("home_shop", shop_icon),
    ("home_ball", ball_icon),
    ("home_plus", plus_icon),
    ("home_star", star_icon),
    ("home_lock", lock_icon),
    ("home_tag", gift_icon),
]
