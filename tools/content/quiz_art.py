"""The flag quiz's pictures: each country's black cover and full-colour art, cut to the region
of the printed poster they lie on, the hint and effect sparks, the completion trophy and the
explanation band.

A country's quiz region is its art plate and name label on the poster (region() below). The
regions are written to Textures/Quiz/QuizLayout.json, from which the scene generator places the
two pictures over the same region, so they line up with the print.
"""
import json
import math
import os

import cairo

import content_data
import poster
from draw import Pen, rrect, star, text, write_png

PIXELS_PER_POSTER_PIXEL = 3
PAD = 4.0  # poster pixels around the plate and label
SPRITES = ("Textures/Quiz/Spark.png", "Textures/Quiz/Trophy.png", "Textures/Quiz/Band.png")
LAYOUT = "Textures/Quiz/QuizLayout.json"


def country_outputs(number):
    nn = content_data.nn(number)
    return ("Textures/Quiz/Cover_%s.png" % nn, "Textures/Quiz/Colour_%s.png" % nn)


def region(item):
    """(x, y, w, h) in poster pixels: the plate and its label with a small margin."""
    px, py, pw, _ = item["plate"]
    lx, ly, lw, lh = item["label"]
    x0, y0 = min(px, lx) - PAD, py - PAD
    x1, y1 = max(px + pw, lx + lw) + PAD, max(py + item["plate"][3], ly + lh) + PAD
    return x0, y0, x1 - x0, y1 - y0


def build_layout(out_dir, data_dir):
    """The quiz region of every country, in poster pixels, beside the poster's size."""
    regions = [{"number": item["number"], "region": [round(v, 2) for v in region(item)]}
               for item in poster.layout(data_dir)]
    path = os.path.join(out_dir, LAYOUT)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"width": poster.W, "height": poster.H, "countries": regions}, f, indent=1)
        f.write("\n")


def _surface(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(math.ceil(w)), int(math.ceil(h)))
    return s, cairo.Context(s)


def _save(surface, out_dir, name):
    path = os.path.join(out_dir, "Textures", "Quiz", name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_png(surface, path)


def build_country(out_dir, data_dir, number):
    """Cover_NN.png (the dark card that hides the country) and Colour_NN.png (its printed art)."""
    country = content_data.countries(data_dir)[number - 1]
    item = poster.layout(data_dir)[number - 1]
    x, y, w, h = region(item)
    k = PIXELS_PER_POSTER_PIXEL
    nn = content_data.nn(number)

    surface, ctx = _surface(w * k, h * k)
    ctx.scale(k, k)
    ctx.translate(-x, -y)
    ctx.rectangle(x, y, w, h)
    ctx.clip()
    poster.country_art(ctx, country, item)
    _save(surface, out_dir, "Colour_%s.png" % nn)

    surface, ctx = _surface(w * k, h * k)
    ctx.scale(k, k)
    pen = Pen(ctx, 2.2)
    rrect(ctx, 1, 1, w - 2, h - 2, 24)
    pen.paint("#263045", width=2.5)
    rrect(ctx, 7, 7, w - 14, h - 14, 19)
    ctx.set_dash([5.0, 4.0])
    pen.line("#8fa3c8", 1.6)
    ctx.set_dash([])
    for i, (sx, sy) in enumerate(((18, 18), (w - 18, 22), (22, h - 20), (w - 20, h - 18))):
        star(ctx, sx, sy, 6, 2.6, rot=i * 0.4)
        pen.paint("#f6bd60", width=1.2)
    text(ctx, "?", w / 2, h / 2 + 30, 84, color="#ffffff", bold=True, halo="#3e4c6d", halo_width=8)
    _save(surface, out_dir, "Cover_%s.png" % nn)


def spark(ctx, size):
    """A soft round glow with a four-pointed glint: white, so particles tint it."""
    c = size / 2
    glow = cairo.RadialGradient(c, c, 0, c, c, c)
    glow.add_color_stop_rgba(0, 1, 1, 1, 1)
    glow.add_color_stop_rgba(0.25, 1, 1, 1, 0.8)
    glow.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(glow)
    ctx.paint()
    star(ctx, c, c, c * 0.95, c * 0.12, points=4, rot=0)
    ctx.set_source_rgba(1, 1, 1, 0.95)
    ctx.fill()


def trophy(ctx, size):
    """A smiling gold star on a ribbon, for the completion screen."""
    pen = Pen(ctx, size * 0.018)
    c = size / 2
    for i in range(12):  # rays
        a = i * math.pi / 6
        ctx.move_to(c + math.cos(a) * size * 0.30, c + math.sin(a) * size * 0.30)
        ctx.line_to(c + math.cos(a + 0.12) * size * 0.48, c + math.sin(a + 0.12) * size * 0.48)
        ctx.line_to(c + math.cos(a - 0.12) * size * 0.48, c + math.sin(a - 0.12) * size * 0.48)
        ctx.close_path()
        pen.paint("#ffe29a" if i % 2 else "#ffd166", outline=False)
    star(ctx, c, c * 0.96, size * 0.36, size * 0.16)
    pen.paint("#f6bd60")
    for ex in (-0.07, 0.07):
        ctx.arc(c + ex * size, c * 0.92, size * 0.022, 0, 2 * math.pi)
        pen.paint("#4a3428", outline=False)
    ctx.arc(c, c * 0.98, size * 0.07, 0.15 * math.pi, 0.85 * math.pi)
    ctx.set_source_rgb(0.29, 0.2, 0.16)
    ctx.set_line_width(size * 0.018)
    ctx.stroke()


def band(ctx, w, h):
    """The explanation band's background: a cream card with a dashed blue edge and two stars."""
    pen = Pen(ctx, 6)
    rrect(ctx, 6, 6, w - 12, h - 12, 36)
    pen.paint("#fffaf0")
    rrect(ctx, 20, 20, w - 40, h - 40, 26)
    ctx.set_dash([10.0, 8.0])
    pen.line("#5fa8d3", 3)
    ctx.set_dash([])
    for x in (52, w - 52):
        star(ctx, x, h / 2, 20, 9)
        pen.paint("#f6bd60", width=2.5)


def build_sprites(out_dir):
    for path, (w, h), fn in zip(SPRITES, ((64, 64), (512, 512), (1024, 200)),
                                (lambda c: spark(c, 64), lambda c: trophy(c, 512), lambda c: band(c, 1024, 200))):
        surface, ctx = _surface(w, h)
        fn(ctx)
        _save(surface, out_dir, os.path.basename(path))
