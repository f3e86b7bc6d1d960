"""A small vector rasteriser on signed distances: every shape is a distance function (negative inside),
filled with a colour or a shader, anti-aliased over one pixel and composited source-over."""

import math


def clamp(x, lo=0.0, hi=1.0):
    return lo if x < lo else hi if x > hi else x


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def smoothstep(e0, e1, x):
    t = clamp((x - e0) / (e1 - e0))
    return t * t * (3.0 - 2.0 * t)


def hex_rgb(text):
    v = int(text.lstrip("#"), 16)
    return ((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0


# ---- distance functions, in pixels, y down ----

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width * 0.5


def rounded_box(cx, cy, hw, hh, radius):
    def d(x, y):
        qx = abs(x - cx) - hw + radius
        qy = abs(y - cy) - hh + radius
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return d


def capsule(ax, ay, bx, by, radius):
    def d(x, y):
        px, py = x - ax, y - ay
        ex, ey = bx - ax, by - ay
        h = clamp((px * ex + py * ey) / (ex * ex + ey * ey))
        return math.hypot(px - ex * h, py - ey * h) - radius
    return d


def polygon(points):
    n = len(points)

    def d(x, y):
        best = float("inf")
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            px, py = x - ax, y - ay
            h = clamp((px * ex + py * ey) / (ex * ex + ey * ey))
            best = min(best, math.hypot(px - ex * h, py - ey * h))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -best if inside else best
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def intersect(a, b):
    return lambda x, y: max(a(x, y), b(x, y))


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def star(cx, cy, outer, inner, points=5, turn=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = turn + math.pi * i / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


class Canvas:
    """Premultiplied-free RGBA floats, composited source-over, written as straight-alpha bytes."""

    def __init__(self, size):
        self.size = size
        self.px = [[(0.0, 0.0, 0.0, 0.0) for _ in range(size)] for _ in range(size)]

    def _over(self, x, y, rgb, alpha):
        if alpha <= 0.0:
            return
        r, g, b, a = self.px[y][x]
        out_a = alpha + a * (1.0 - alpha)
        if out_a <= 0.0:
            return
        k = a * (1.0 - alpha)
        self.px[y][x] = ((rgb[0] * alpha + r * k) / out_a, (rgb[1] * alpha + g * k) / out_a,
                         (rgb[2] * alpha + b * k) / out_a, out_a)

    def fill(self, shape, colour, opacity=1.0, bounds=None):
        """colour: an (r, g, b) of 0..1 floats or a shader f(x, y) -> (r, g, b) or (r, g, b, a)."""
        x0, y0, x1, y1 = bounds or (0, 0, self.size, self.size)
        for py in range(max(0, y0), min(self.size, y1)):
            for px in range(max(0, x0), min(self.size, x1)):
                x, y = px + 0.5, py + 0.5
                coverage = clamp(0.5 - shape(x, y))
                if coverage <= 0.0:
                    continue
                c = colour(x, y) if callable(colour) else colour
                a = c[3] if len(c) == 4 else 1.0
                self._over(px, py, c[:3], coverage * a * opacity)

    def glow(self, cx, cy, inner, outer, rgb, strength=1.0, falloff=2.2):
        """A soft halo from radius inner (full strength) fading to nothing at outer."""
        for py in range(self.size):
            for px in range(self.size):
                d = math.hypot(px + 0.5 - cx, py + 0.5 - cy)
                if d >= outer:
                    continue
                t = clamp((d - inner) / (outer - inner))
                self._over(px, py, rgb, strength * (1.0 - t) ** falloff)

    def rows(self):
        def byte(v):
            return int(round(clamp(v) * 255.0))
        return [[(byte(r), byte(g), byte(b), byte(a)) for r, g, b, a in row] for row in self.px]
