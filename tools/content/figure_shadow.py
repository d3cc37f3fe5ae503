"""The soft shadow a coloring page's standing figure casts on the page: a blurred dark oval,
stretched over the ground under the figure by the scene."""
import math
import os

import cairo

from draw import write_png

SIZE = 128
DARKNESS = 0.55  # the shadow's alpha at its middle


def outputs():
    return ("Textures/Coloring/FigureShadow.png",)


def build(out_dir):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, SIZE, SIZE)
    ctx = cairo.Context(surface)
    glow = cairo.RadialGradient(SIZE / 2, SIZE / 2, 0, SIZE / 2, SIZE / 2, SIZE / 2)
    for k in range(9):  # a smooth fall-off to nothing at the rim
        t = k / 8
        glow.add_color_stop_rgba(t, 0.08, 0.06, 0.05, DARKNESS * math.exp(-4.0 * t * t) * (1 - t))
    ctx.set_source(glow)
    ctx.paint()
    path = os.path.join(out_dir, outputs()[0])
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_png(surface, path)
