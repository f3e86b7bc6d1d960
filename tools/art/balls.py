"""The ball skins: a lit sphere with a pattern and a coloured halo. The disc fills the middle half of the
image (radius = size / 4 for the ball in play), the halo the rest."""

import math

from raster import Canvas, capsule, circle, clamp, hex_rgb, mix, ring, smoothstep, star

LIGHT = (-0.45, -0.6, 0.66)  # towards the upper left, y down, out of the screen
_n = math.sqrt(sum(c * c for c in LIGHT))
LIGHT = tuple(c / _n for c in LIGHT)


def _lit(base, nx, ny, nz, gloss):
    diffuse = max(0.0, nx * LIGHT[0] + ny * LIGHT[1] + nz * LIGHT[2])
    shade = 0.42 + 0.7 * diffuse
    # Reflection of the light about the normal, seen from straight ahead.
    rz = 2.0 * (nx * LIGHT[0] + ny * LIGHT[1] + nz * LIGHT[2]) * nz - LIGHT[2]
    specular = gloss * max(0.0, rz) ** 24
    rim = smoothstep(0.55, 1.0, 1.0 - nz) * 0.25
    c = tuple(clamp(v * shade + specular) for v in base)
    return mix(c, (0.0, 0.0, 0.0), rim)


def sphere_shader(cx, cy, radius, pattern, gloss=0.9):
    """pattern(u, v) -> base colour at the disc point (u, v), each in -1..1 (v down)."""
    def shade(x, y):
        u, v = (x - cx) / radius, (y - cy) / radius
        d2 = u * u + v * v
        nz = math.sqrt(max(0.0, 1.0 - d2))
        return _lit(pattern(u, v), u, v, nz, gloss)
    return shade


# ---- patterns ----

def pearl(u, v):
    return hex_rgb("F4F6FF")


def ember(u, v):
    r = math.hypot(u, v)
    flame = 0.5 + 0.5 * math.sin(5.0 * math.atan2(v, u) + 7.0 * r)
    core = mix(hex_rgb("FFE066"), hex_rgb("FF5A1F"), smoothstep(0.0, 0.95, r))
    return mix(core, hex_rgb("FF9A2E"), 0.35 * flame * r)


def frost(u, v):
    base = mix(hex_rgb("D8F4FF"), hex_rgb("58B8F0"), smoothstep(0.0, 1.0, math.hypot(u, v)))
    arms = []
    for k in range(3):
        a = math.pi * k / 3.0
        ca, sa = math.cos(a), math.sin(a)
        arms.append(capsule(-0.78 * ca, -0.78 * sa, 0.78 * ca, 0.78 * sa, 0.07)(u, v))
        for s in (-1, 1):
            # Little branches near the tips of each arm.
            tx, ty = 0.5 * ca * s, 0.5 * sa * s
            for b in (-1, 1):
                ba = a + b * math.pi / 4
                arms.append(capsule(tx, ty, tx + 0.25 * math.cos(ba) * s, ty + 0.25 * math.sin(ba) * s,
                                    0.05)(u, v))
    line = 1.0 - smoothstep(-0.02, 0.03, min(arms))
    return mix(base, (1.0, 1.0, 1.0), line)


def lime(u, v):
    base = hex_rgb("C6F03A")
    seam = min(ring(1.45, 0.0, 1.08, 0.1)(u, v), ring(-1.45, 0.0, 1.08, 0.1)(u, v))
    return mix(base, hex_rgb("FAFFF0"), 1.0 - smoothstep(-0.02, 0.03, seam))


_NEBULA_STARS = [(-0.35, -0.2, 0.07), (0.3, -0.45, 0.05), (0.45, 0.25, 0.06), (-0.1, 0.5, 0.045),
                 (0.05, 0.05, 0.035), (-0.55, 0.25, 0.04), (0.6, -0.05, 0.03)]


def nebula(u, v):
    r = math.hypot(u, v)
    swirl = 0.5 + 0.5 * math.sin(2.0 * math.atan2(v, u) - 6.0 * r)
    c = mix(hex_rgb("2A1B6E"), hex_rgb("D04FC8"), 0.75 * swirl * smoothstep(0.1, 0.9, r))
    for sx, sy, sr in _NEBULA_STARS:
        c = mix(c, (1.0, 1.0, 1.0), 1.0 - smoothstep(0.0, sr, math.hypot(u - sx, v - sy)))
    return c


def gold(u, v):
    base = hex_rgb("FFC83D")
    band = 1.0 - smoothstep(-0.03, 0.03, ring(0.0, 0.0, 0.7, 0.09)(u, v))
    emblem = 1.0 - smoothstep(-0.03, 0.03, star(0.0, 0.02, 0.45, 0.2)(u, v))
    c = mix(base, hex_rgb("C98A12"), band)
    return mix(c, hex_rgb("FFF1B0"), emblem)


def candy(u, v):
    r = math.hypot(u, v)
    stripe = math.sin(3.0 * math.atan2(v, u) + 5.5 * r)
    return mix(hex_rgb("FFFFFF"), hex_rgb("FF4F9A"), smoothstep(-0.15, 0.15, stripe))


def eight(u, v):
    c = hex_rgb("15151C")
    c = mix(c, hex_rgb("F5F5F5"), 1.0 - smoothstep(-0.03, 0.03, circle(0.0, 0.0, 0.5)(u, v)))
    digit = min(ring(0.0, -0.15, 0.13, 0.08)(u, v), ring(0.0, 0.16, 0.16, 0.08)(u, v))
    return mix(c, hex_rgb("15151C"), 1.0 - smoothstep(-0.02, 0.03, digit))


# name, pattern, halo colour, gloss
SKINS = [
    ("ball_1", pearl, "9ED8FF", 0.9),
    ("ball_2", ember, "FF7A1A", 0.6),
    ("ball_3", frost, "5CD6FF", 0.9),
    ("ball_4", lime, "9CFF3A", 0.5),
    ("ball_5", nebula, "B35CFF", 0.8),
    ("ball_6", gold, "FFC23A", 1.0),
    ("ball_7", candy, "FF5FA8", 0.8),
    ("ball_8", eight, "FF4455", 1.2),
]


def draw_ball(size, disc_radius, pattern, halo, gloss):
    canvas = Canvas(size)
    c = size / 2.0
    rgb = hex_rgb(halo)
    canvas.glow(c, c, disc_radius * 0.7, size / 2.0, rgb, strength=0.85, falloff=1.8)
    canvas.fill(circle(c, c, disc_radius), sphere_shader(c, c, disc_radius, pattern, gloss))
    return canvas
