"""Per-country pictures: the overlay art, the puzzle pictures and the 3D card faces."""
import os
import random

import cairo

import content_data
import figure_parts
import figures
import flags
import landmarks
from draw import Pen, placed, blob, circle, darker, lighter, mix, rgb, rrect, text, write_png

ART_SCALE = 3.2  # overlay art pixels per drawing unit: figures 320 x 512, landmarks 512 x 512


def _save(surface, out_dir, *parts):
    path = os.path.join(out_dir, *parts)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_png(surface, path)


ART_PAD = 0.04  # share of the overlay art's width and height left clear on each side
ART_PEN = 2.2  # outline width of the overlay art, in drawing units


def _art_surface(module, paint):
    """A transparent overlay-art surface for one of module's drawings; paint(ctx) draws it."""
    w, h = int(module.WIDTH * ART_SCALE), int(module.HEIGHT * ART_SCALE)
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(surface)
    ctx.translate(w * ART_PAD, h * ART_PAD)
    ctx.scale(ART_SCALE * (1 - 2 * ART_PAD), ART_SCALE * (1 - 2 * ART_PAD))
    paint(ctx)
    return surface


def build_art(out_dir, data_dir, number):
    """Transparent Figure_NN.png and Landmark_NN.png, the same drawings as on the poster, and
    Figure_NN_<Part>.png for each part of the figure that moves on its own."""
    nn = content_data.nn(number)
    for module, name in ((figures, "Figure"), (landmarks, "Landmark")):
        surface = _art_surface(module, lambda ctx: module.draw(number, Pen(ctx, ART_PEN)))
        _save(surface, out_dir, "Textures", "Art", "%s_%s.png" % (name, nn))
    for part in figure_parts.PARTS:
        surface = _art_surface(figures, lambda ctx: figures.draw(number, figure_parts.PartPen(ctx, part, ART_PEN)))
        _save(surface, out_dir, "Textures", "Art", "Figure_%s_%s.png" % (nn, part))


def scenery(ctx, w, h, color, rng, horizon=0.68):
    """Sky, sun, clouds and rolling hills tinted by the country's colour."""
    sky = cairo.LinearGradient(0, 0, 0, h * horizon)
    sky.add_color_stop_rgb(0, *rgb(lighter("#8fd3f4", 0.1)))
    sky.add_color_stop_rgb(1, *rgb(lighter(color, 0.65)))
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(sky)
    ctx.fill()
    pen = Pen(ctx, 3.0)
    circle(ctx, w * rng.uniform(0.72, 0.9), h * 0.16, h * 0.08)
    pen.paint("#ffd166")
    for _ in range(4):
        cx, cy, s = w * rng.uniform(0.05, 0.95), h * rng.uniform(0.06, 0.36), rng.uniform(0.7, 1.3) * h * 0.05
        blob(ctx, [(cx - 2.2 * s, cy + s), (cx - 1.4 * s, cy - 0.3 * s), (cx - 0.3 * s, cy - s),
                   (cx + 1.0 * s, cy - 0.7 * s), (cx + 2.2 * s, cy + s)])
        pen.paint("#ffffff", width=2.0)
    for k, shade in enumerate((0.35, 0.2, 0.0)):
        y0 = h * (horizon - 0.08 + k * 0.09)
        ctx.move_to(0, h)
        ctx.line_to(0, y0)
        for i in range(1, 7):
            x = w * i / 6
            ctx.curve_to(x - w / 9, y0 - h * rng.uniform(0.02, 0.08), x - w / 18, y0 + h * 0.02, x, y0)
        ctx.line_to(w, h)
        ctx.close_path()
        pen.paint(lighter("#7cc36a", shade) if k < 2 else mix("#8cc76a", color, 0.25), width=2.4)
    for _ in range(26):  # flowers and tufts in the foreground
        x, y = rng.uniform(0, w), rng.uniform(h * 0.86, h * 0.98)
        circle(ctx, x, y, rng.uniform(3, 6))
        pen.paint(rng.choice(["#ffffff", "#ffd166", "#ef476f", "#f78c6b"]), width=1.2)


def build_puzzle(out_dir, data_dir, number):
    """Puzzle_NN.png, 1024 x 768: the landmark and the figure in a sunny scene."""
    w, h = 1024, 768
    country = content_data.countries(data_dir)[number - 1]
    rng = random.Random(1000 + number)
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, w, h)
    ctx = cairo.Context(surface)
    scenery(ctx, w, h, country["color"], rng)
    with placed(ctx, 60, 120, 3.6):
        landmarks.draw(number, Pen(ctx, 2.0))
    with placed(ctx, 650, 180, 3.5):
        figures.draw(number, Pen(ctx, 2.0))
    _save(surface, out_dir, "Textures", "Puzzle", "Puzzle_%s.png" % content_data.nn(number))


def build_card(out_dir, data_dir, cache_dir, number):
    """Card_NN.png, 512 x 768: flag, landmark, figure and both names on a framed card."""
    w, h = 512, 768
    country = content_data.countries(data_dir)[number - 1]
    color = country["color"]
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(surface)
    pen = Pen(ctx, 5.0)
    rrect(ctx, 8, 8, w - 16, h - 16, 44)
    pen.paint(darker(color, 0.15))
    rrect(ctx, 26, 26, w - 52, h - 52, 32)
    pen.paint("#fffaf0", width=3.0)
    rng = random.Random(2000 + number)
    ctx.save()
    rrect(ctx, 26, 26, w - 52, h - 52, 32)
    ctx.clip()
    scenery(ctx, w, 560, color, rng, horizon=0.8)
    ctx.restore()
    with placed(ctx, 30, 200, 1.95):
        landmarks.draw(number, Pen(ctx, 2.2))
    with placed(ctx, 300, 250, 1.9):
        figures.draw(number, Pen(ctx, 2.2))
    flag = os.path.join(cache_dir, "flags", "%s.png" % country["iso"])
    flags.render(country["iso"], flag, 320, 240)
    fs = cairo.ImageSurface.create_from_png(flag)
    fw, fh = 150.0, 112.5
    ctx.save()
    rrect(ctx, w / 2 - fw / 2, 50, fw, fh, 10)
    ctx.clip_preserve()
    ctx.translate(w / 2 - fw / 2, 50)
    ctx.scale(fw / fs.get_width(), fh / fs.get_height())
    ctx.set_source_surface(fs, 0, 0)
    ctx.paint()
    ctx.restore()
    rrect(ctx, w / 2 - fw / 2, 50, fw, fh, 10)
    pen.paint(None, width=3.0)
    rrect(ctx, 50, 600, w - 100, 120, 28)
    pen.paint("#ffffff", width=3.0)
    text(ctx, country["nameKo"], w / 2, 660, 50, color="#3a2a20", bold=True)
    text(ctx, country["nameEn"], w / 2, 702, 28, color=darker(color, 0.5))
    circle(ctx, 76, 76, 30)
    pen.paint(darker(color, 0.3), width=3.0)
    text(ctx, str(number), 76, 88, 32, color="#ffffff", bold=True)
    _save(surface, out_dir, "Textures", "Cards", "Card_%s.png" % content_data.nn(number))
