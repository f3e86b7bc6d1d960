"""Interface pieces: the button background of the general dialogs."""

from raster import clamp, hex_rgb, mix, rounded_box

BUTTON_SIZE = (240, 96)


def draw_dialog_button():
    """A rounded blue slab, lighter at the top, with a soft rim; returns (width, height, rows)."""
    w, h = BUTTON_SIZE
    shape = rounded_box(w / 2.0, h / 2.0, w / 2.0 - 1.0, h / 2.0 - 1.0, 30.0)
    top, bottom = hex_rgb("5A8BF0"), hex_rgb("3A66CC")
    rows = []
    for py in range(h):
        row = []
        for px in range(w):
            x, y = px + 0.5, py + 0.5
            coverage = clamp(0.5 - shape(x, y))
            r, g, b = mix(top, bottom, y / h)
            row.append((int(round(r * 255)), int(round(g * 255)), int(round(b * 255)), int(round(coverage * 255))))
        rows.append(row)
    return w, h, rows
