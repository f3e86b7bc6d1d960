"""The guide mask's pieces: the hand that points at the control a new player should tap, and the soft edge
of the mask's hole."""

from raster import Canvas, capsule, clamp, hex_rgb, mix, rounded_box, smoothstep, union

HAND_SIZE = 160
HOLE_SIZE = 128
# The hole's clear middle: the centre half of the picture, so a frame twice the hole's size fits it.
HOLE_INSET = 32
HOLE_RADIUS = 26.0
HOLE_FEATHER = 14.0

SKIN_TOP = hex_rgb("FFFFFF")
SKIN_BOTTOM = hex_rgb("DCE3FF")
OUTLINE = hex_rgb("1B1F33")


def _hand_shape():
    """A fist with the index finger raised; the fingertip is at the top centre of the picture."""
    index = capsule(72, 22, 72, 92, 15)
    palm = rounded_box(86, 112, 36, 30, 18)
    knuckles = union(capsule(96, 84, 96, 104, 13), capsule(120, 90, 120, 108, 12))
    thumb = capsule(50, 118, 62, 92, 12)
    cuff = rounded_box(92, 146, 28, 10, 5)
    return union(index, palm, knuckles, thumb), cuff


def draw_hand():
    canvas = Canvas(HAND_SIZE)
    hand, cuff = _hand_shape()

    def outlined(shape, width):
        return lambda x, y: shape(x, y) - width

    canvas.fill(lambda x, y: outlined(hand, 6.0)(x - 3, y - 5), (0.0, 0.0, 0.0), 0.35)
    canvas.fill(outlined(cuff, 5.0), OUTLINE)
    canvas.fill(cuff, hex_rgb("4274E2"))
    canvas.fill(outlined(hand, 5.0), OUTLINE)
    canvas.fill(hand, lambda x, y: mix(SKIN_TOP, SKIN_BOTTOM, clamp((y - 10) / 140)))
    # A crease between the raised finger and the curled ones, and a nail on the tip.
    canvas.fill(capsule(88, 80, 88, 98, 1.6), OUTLINE, 0.6)
    canvas.fill(capsule(108, 86, 108, 102, 1.6), OUTLINE, 0.6)
    canvas.fill(rounded_box(72, 22, 7, 6, 4), hex_rgb("FFE3EC"))
    return canvas


def draw_hole():
    """Opaque white (the mask tints it) around a clear rounded middle with a soft edge."""
    canvas = Canvas(HOLE_SIZE)
    half = HOLE_SIZE / 2.0
    inner = rounded_box(half, half, half - HOLE_INSET, half - HOLE_INSET, HOLE_RADIUS)
    white = (1.0, 1.0, 1.0)

    def shade(x, y):
        return white + (smoothstep(-HOLE_FEATHER * 0.3, HOLE_FEATHER, inner(x, y)),)

    canvas.fill(lambda x, y: -1.0, shade)
    canvas.fill(lambda x, y: abs(inner(x, y) + 1.0) - 1.5, white, 0.55)
    return canvas


def draw_tip_burst():
    """The light behind a praise tip: a soft gold disc with a bright core."""
    canvas = Canvas(HAND_SIZE)
    c = HAND_SIZE / 2.0
    canvas.glow(c, c, 8.0, c, hex_rgb("FFD45A"), 0.85, 1.6)
    canvas.glow(c, c, 2.0, c * 0.35, (1.0, 1.0, 1.0), 0.6)
    return canvas


GUIDE_ART = [("hand", draw_hand), ("hole", draw_hole), ("tip_burst", draw_tip_burst)]
