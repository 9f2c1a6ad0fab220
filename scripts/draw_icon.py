#!/usr/bin/env python3
"""Draws the tarifolux program icon and writes every size we ship.

The picture: a small program window, tilted by a few degrees, with a blue
title bar and a light body holding a euro sign and a number grid, on a
transparent background.  Everything is computed here from plain geometry
(point-in-shape tests on a supersampled raster), so no image library is
needed -- Python 3 and its standard library are enough.

Output (relative to the repository root, found from this file's location):

    ui/icons/tarifolux-32-2.xpm     32x32, black and white (+ transparent)
    ui/icons/tarifolux-32-16.xpm    32x32, classic 16-colour VGA palette
    ui/icons/tarifolux-16-16.xpm    16x16, classic 16-colour VGA palette
    ui/icons/hicolor/<N>x<N>/apps/tarifolux.png   N = 16, 32, 48, 64, 128

The generated files are committed, so building the program never runs this.
Run it again after changing the drawing:  python3 scripts/draw_icon.py
"""

import math
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ICON_DIR = os.path.join(ROOT, "ui", "icons")

# --------------------------------------------------------------------------
# Geometry, in unit coordinates: (0, 0) is the top left corner of the icon,
# (1, 1) the bottom right one, y grows downwards.
# --------------------------------------------------------------------------

TILT_DEG = 17.0            # counter-clockwise on screen: the right side rises
CENTRE = (0.485, 0.505)    # a little up-left, the shadow needs room
WIN_W = 0.76               # window width and height before tilting
WIN_H = 0.58
SHADOW_OFFSET = (0.035, 0.045)

_COS = math.cos(math.radians(TILT_DEG))
_SIN = math.sin(math.radians(TILT_DEG))


def to_local(x, y, centre=CENTRE):
    """Screen point -> window coordinates (u to the right, v downwards along
    the window's own axes, origin in the window's middle)."""
    dx = x - centre[0]
    dy = y - centre[1]
    # The window is turned by -TILT on screen (y down), so turn the point back.
    u = dx * _COS - dy * _SIN
    v = dx * _SIN + dy * _COS
    return u, v


def box_distance(u, v, a, b):
    """Signed distance from (u, v) to the box |u| <= a, |v| <= b."""
    qx = abs(u) - a
    qy = abs(v) - b
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    inside = min(max(qx, qy), 0.0)
    return outside + inside


class Layout:
    """All measures of the picture for an icon of n pixels.  Line widths are
    kept at one pixel or more so that small sizes stay crisp."""

    def __init__(self, n):
        px = 1.0 / n
        self.n = n
        small = n < 24
        # At 16 pixels every pixel counts: a slightly larger window with a
        # taller title bar and no separator line reads much better.
        self.a = (WIN_W + (0.06 if small else 0.0)) / 2
        self.b = (WIN_H + (0.06 if small else 0.0)) / 2
        self.line = max(px * 1.0, 1.0 / 40.0)          # outline width
        self.title = 2 * self.b * (0.36 if small else 0.26)  # title bar
        self.sep = 0.0 if small else self.line * 0.8   # title/body separator
        self.shadow = not small                         # drop shadow
        # Close button in the title bar.
        self.btn = self.title * 0.46
        self.btn_right = self.a - self.line - self.title * 0.28
        # Body area (inside the outline, under the separator).
        self.body_top = -self.b + self.line + self.title + self.sep
        self.body_bottom = self.b - self.line
        self.body_left = -self.a + self.line
        self.body_right = self.a - self.line
        self.detail = not small                         # euro sign + grid
        self.grid_line = max(px * 1.0, 1.0 / 64.0)
        self.grid_cols = 3 if n >= 48 else 2
        self.grid_rows = 3 if n >= 48 else 2


def label_at(x, y, lay):
    """What the point (x, y) shows: one of 'none', 'shadow', 'outline',
    'title', 'button', 'body', 'grid', 'euro'."""
    u, v = to_local(x, y)
    a, b = lay.a, lay.b
    if abs(u) > a or abs(v) > b:
        su, sv = to_local(x - SHADOW_OFFSET[0], y - SHADOW_OFFSET[1])
        if lay.shadow and box_distance(su, sv, a, b) <= 0.0:
            return "shadow"
        return "none"

    # Frame.
    if abs(u) > a - lay.line or abs(v) > b - lay.line:
        return "outline"

    title_bottom = -b + lay.line + lay.title
    if v < title_bottom:
        # Close button: a small light square on the right of the bar
        # (left out at 16 pixels, where it would only blur the bar).
        if not lay.detail:
            return "title"
        cv = -b + lay.line + lay.title / 2
        half = lay.btn / 2
        if (lay.btn_right - lay.btn <= u <= lay.btn_right
                and abs(v - cv) <= half):
            return "button"
        return "title"
    if v < title_bottom + lay.sep:
        return "outline"

    return body_label(u, v, lay)


def body_label(u, v, lay):
    if not lay.detail:
        # Small sizes: a plain body, anything more turns into noise.
        return "body"

    left, right = lay.body_left, lay.body_right
    top, bottom = lay.body_top, lay.body_bottom
    w = right - left
    h = bottom - top

    # Euro sign on the left of the body.
    ecx = left + w * 0.22
    ecy = top + h * 0.5
    radius = h * 0.36
    ring = max(radius * 0.30, 1.0 / lay.n * 1.1)
    du = u - ecx
    dv = v - ecy
    dist = math.hypot(du, dv)
    ang = math.degrees(math.atan2(dv, du))
    if radius - ring <= dist <= radius and abs(ang) > 42.0:
        return "euro"
    bar = ring * 0.78
    for off in (-0.20, 0.20):
        bv = ecy + radius * off
        if (abs(v - bv) <= bar / 2
                and ecx - radius * 1.30 <= u <= ecx + radius * 0.42):
            return "euro"

    # Number grid on the right (fewer cells on small icons).
    gl = lay.grid_line / 2
    g_left = left + w * 0.46
    g_right = right - w * 0.06
    g_top = top + h * 0.14
    g_bottom = bottom - h * 0.14
    if g_left - gl <= u <= g_right + gl and g_top - gl <= v <= g_bottom + gl:
        rows = lay.grid_rows
        cols = lay.grid_cols
        for k in range(cols + 1):
            gu = g_left + (g_right - g_left) * k / cols
            if abs(u - gu) <= gl:
                return "grid"
        for k in range(rows + 1):
            gv = g_top + (g_bottom - g_top) * k / rows
            if abs(v - gv) <= gl:
                return "grid"
    return "body"


# --------------------------------------------------------------------------
# Sampling
# --------------------------------------------------------------------------

def samples(n):
    """Supersampling factor per axis for an icon of n pixels."""
    return 8 if n <= 32 else (6 if n <= 64 else 4)


def pixel_labels(n, i, j, s, lay):
    out = []
    for sy in range(s):
        y = (j + (sy + 0.5) / s) / n
        for sx in range(s):
            x = (i + (sx + 0.5) / s) / n
            out.append(label_at(x, y, lay))
    return out


# Full colour (PNG) -------------------------------------------------------

def title_colour(u, lay):
    """Blue title bar, a little lighter towards the right."""
    t = (u + lay.a) / (2 * lay.a)
    c0 = (0x1a, 0x4f, 0xb0)
    c1 = (0x44, 0x8c, 0xe8)
    return tuple(round(c0[k] + (c1[k] - c0[k]) * t) for k in range(3))


FULL = {
    "outline": (0x1e, 0x23, 0x30, 255),
    "button": (0xf4, 0xf6, 0xfa, 255),
    "body": (0xfc, 0xfd, 0xff, 255),
    "grid": (0xa9, 0xb6, 0xc8, 255),
    "euro": (0x1d, 0x7a, 0x3e, 255),
}


def render_rgba(n):
    lay = Layout(n)
    s = samples(n)
    rows = []
    for j in range(n):
        row = bytearray()
        for i in range(n):
            r = g = b = a = 0.0
            for sy in range(s):
                y = (j + (sy + 0.5) / s) / n
                for sx in range(s):
                    x = (i + (sx + 0.5) / s) / n
                    lab = label_at(x, y, lay)
                    if lab == "none":
                        continue
                    if lab == "shadow":
                        su, sv = to_local(x - SHADOW_OFFSET[0],
                                          y - SHADOW_OFFSET[1])
                        d = -box_distance(su, sv, lay.a, lay.b)
                        soft = min(1.0, d / (SHADOW_OFFSET[0] * 0.9))
                        cr, cg, cb, ca = 0, 0, 0, 0.32 * soft
                    elif lab == "title":
                        u, _ = to_local(x, y)
                        cr, cg, cb = title_colour(u, lay)
                        ca = 1.0
                    else:
                        cr, cg, cb, ca = FULL[lab]
                        ca /= 255.0
                    # Accumulate premultiplied, un-premultiply below.
                    r += cr * ca
                    g += cg * ca
                    b += cb * ca
                    a += ca
            total = s * s
            if a <= 0.0:
                row += b"\0\0\0\0"
                continue
            row += bytes((round(r / a), round(g / a), round(b / a),
                          round(255 * a / total)))
        rows.append(bytes(row))
    return rows


def write_png(path, n, rows):
    def chunk(kind, data):
        body = kind + data
        return (struct.pack(">I", len(data)) + body
                + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF))

    raw = b"".join(b"\0" + r for r in rows)        # filter type 0 per row
    png = (b"\x89PNG\r\n\x1a\n"
           + chunk(b"IHDR", struct.pack(">IIBBBBB", n, n, 8, 6, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw, 9))
           + chunk(b"IEND", b""))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


# Palette images (XPM) ----------------------------------------------------

# The classic 16 colours of the VGA text palette.
VGA = {
    "black": "#000000", "navy": "#000080", "green": "#008000",
    "teal": "#008080", "maroon": "#800000", "purple": "#800080",
    "olive": "#808000", "silver": "#C0C0C0", "gray": "#808080",
    "blue": "#0000FF", "lime": "#00FF00", "aqua": "#00FFFF",
    "red": "#FF0000", "fuchsia": "#FF00FF", "yellow": "#FFFF00",
    "white": "#FFFFFF",
}

# Which colour each element gets.  None means transparent.
MAP_16 = {
    "none": None, "shadow": "gray", "outline": "black", "title": "navy",
    "button": "white", "body": "white", "grid": "silver", "euro": "green",
}
MAP_2 = {
    "none": None, "shadow": None, "outline": "black", "title": "black",
    "button": "white", "body": "white", "grid": "white", "euro": "black",
}


def render_indexed(n, mapping):
    """One palette colour per pixel.  Whether a pixel belongs to the picture
    at all is decided by how much of it is covered (so the tips of the tilted
    corners do not stick out as single pixels); what it shows is the element
    under its centre, which keeps lines one pixel wide and unbroken."""
    lay = Layout(n)
    s = samples(n)
    pixels = []
    for j in range(n):
        row = []
        for i in range(n):
            labels = pixel_labels(n, i, j, s, lay)
            empty = sum(1 for lab in labels if mapping[lab] is None)
            if empty * 2 > len(labels):
                row.append(None)
                continue
            lab = label_at((i + 0.5) / n, (j + 0.5) / n, lay)
            if mapping[lab] is None:
                lab = "outline"
            row.append(mapping[lab])
        pixels.append(row)
    return pixels


XPM_CHARS = " .#+@o*=-%&$XO;:"


def write_xpm(path, name, pixels):
    used = []
    for row in pixels:
        for c in row:
            if c not in used:
                used.append(c)
    # Transparent first, then in palette order, so the file is stable.
    order = list(VGA)
    used.sort(key=lambda c: -1 if c is None else order.index(c))
    code = {c: XPM_CHARS[k] for k, c in enumerate(used)}
    n = len(pixels)
    lines = ['"%d %d %d 1",' % (n, n, len(used))]
    for c in used:
        value = "None" if c is None else VGA[c]
        lines.append('"%s c %s",' % (code[c], value))
    for k, row in enumerate(pixels):
        text = "".join(code[c] for c in row)
        lines.append('"%s"%s' % (text, "," if k < n - 1 else ""))
    out = ("/* XPM */\n"
           "/* tarifolux program icon, written by scripts/draw_icon.py */\n"
           "static const char *%s[] = {\n" % name
           + "\n".join(lines) + "\n};\n")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="ascii") as f:
        f.write(out)
    return used


def main():
    written = []
    for n, mapping, tag in ((32, MAP_2, "32-2"), (32, MAP_16, "32-16"),
                            (16, MAP_16, "16-16")):
        path = os.path.join(ICON_DIR, "tarifolux-%s.xpm" % tag)
        used = write_xpm(path, "tarifolux_%s" % tag.replace("-", "_"),
                         render_indexed(n, mapping))
        written.append("%s  (%d colours incl. transparent)"
                       % (os.path.relpath(path, ROOT), len(used)))
    for n in (16, 32, 48, 64, 128):
        path = os.path.join(ICON_DIR, "hicolor", "%dx%d" % (n, n), "apps",
                            "tarifolux.png")
        write_png(path, n, render_rgba(n))
        written.append(os.path.relpath(path, ROOT))
    for w in written:
        print(w)


if __name__ == "__main__":
    main()
