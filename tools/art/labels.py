"""The shop's corner labels: a rounded tag lit from the top, one colour per kind; the caption is drawn by
the game on top."""

from raster import clamp, hex_rgb, mix, rounded_box

LABEL_SIZE = (128, 52)

# name, top colour, bottom colour
LABELS = [
    ("labelHot", "FF6A3D", "D8322A"),
    ("labelFree", "4CD07A", "25965A"),
    ("labelDiscount", "B488FF", "7446D6"),
]


def draw_label(top, bottom):
    """Returns (width, height, rows) of straight-alpha RGBA bytes."""
    w, h = LABEL_SIZE
    shape = rounded_box(w / 2.0, h / 2.0, w / 2.0 - 1.0, h / 2.0 - 1.0, 16.0)
    rim = rounded_box(w / 2.0, h / 2.0 + 3.0, w / 2.0 - 5.0, h / 2.0 - 7.0, 12.0)
    top_rgb, bottom_rgb = hex_rgb(top), hex_rgb(bottom)
    rows = []
    for py in range(h):
        row = []
        for px in range(w):
            x, y = px + 0.5, py + 0.5
            coverage = clamp(0.5 - shape(x, y))
            r, g, b = mix(top_rgb, bottom_rgb, y / h)
            # A thin light edge along the top reads as a raised tag.
            if rim(x, y) > 0.0 and y < h / 2.0:
                r, g, b = mix((r, g, b), (1.0, 1.0, 1.0), 0.35)
            row.append((int(round(r * 255)), int(round(g * 255)), int(round(b * 255)), int(round(coverage * 255))))
        rows.append(row)
    return w, h, rows
