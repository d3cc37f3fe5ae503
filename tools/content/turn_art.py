"""The picture that asks to turn an upright device: a phone standing up, a curved arrow, and
the same phone lying on its side, drawn like the tracking coach's badges."""
import math
import os

import cairo

from coach_art import SIZE, _badge, _phone
from draw import OUTLINE, poly, write_png

NAME = "TurnDevice"


def _turn_arrow(ctx, pen):
    """A quarter turn clockwise over the two phones."""
    cx, cy, r = 160, 176, 96
    start, end = -math.pi * 0.92, -math.pi * 0.28
    for colour, width in ((OUTLINE, 22), ("#ffd166", 11)):
        ctx.new_path()
        ctx.arc(cx, cy, r, start, end)
        pen.line(colour, width)
    x, y = cx + r * math.cos(end), cy + r * math.sin(end)
    a = end + math.pi / 2  # the tangent, along the turn
    tip = (x + 26 * math.cos(a), y + 26 * math.sin(a))
    poly(ctx, [tip, (x + 20 * math.cos(a + 2.2), y + 20 * math.sin(a + 2.2)),
               (x + 20 * math.cos(a - 2.2), y + 20 * math.sin(a - 2.2))])
    pen.paint("#ffd166", width=6)


def drawing(ctx):
    pen = _badge(ctx, "#5fa8d3")
    _phone(ctx, pen, 104, 196, 58, 96, screen="#dbe4ea")
    ctx.save()
    ctx.translate(222, 214)
    ctx.rotate(math.pi / 2)
    _phone(ctx, pen, 0, 0, 70, 116)
    ctx.restore()
    _turn_arrow(ctx, pen)


def build(out_dir):
    folder = os.path.join(out_dir, "Textures", "UI")
    os.makedirs(folder, exist_ok=True)
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, SIZE, SIZE)
    drawing(cairo.Context(s))
    write_png(s, os.path.join(folder, NAME + ".png"))
