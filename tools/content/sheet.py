"""The contact sheet: one PNG showing the poster, pages, flags, pictures and UI art."""
import os

import cairo

from draw import rgb, text, write_png

WIDTH = 2400


def _place(ctx, path, x, y, w, h):
    """Draw the PNG at path scaled to fit (w, h), centred; returns the drawn height."""
    img = cairo.ImageSurface.create_from_png(path)
    s = min(w / img.get_width(), h / img.get_height())
    ctx.save()
    ctx.translate(x + (w - img.get_width() * s) / 2, y + (h - img.get_height() * s) / 2)
    ctx.scale(s, s)
    ctx.set_source_surface(img, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_GOOD)
    ctx.paint()
    ctx.restore()


def _grid(ctx, paths, x, y, cols, cell_w, cell_h, gap=10):
    for i, p in enumerate(paths):
        _place(ctx, p, x + (i % cols) * (cell_w + gap), y + (i // cols) * (cell_h + gap), cell_w, cell_h)
    rows = -(-len(paths) // cols)
    return y + rows * (cell_h + gap)


def build(content_dir, path):
    t = lambda *p: os.path.join(content_dir, "Textures", *p)
    nn = ["%02d" % n for n in range(1, 22)]
    sections = [
        ("Poster", lambda ctx, y: (_place(ctx, t("Poster", "Poster.png"), 20, y, 1620, 1146),
                                   _place(ctx, t("Coloring", "Page1.png"), 1660, y, 360, 540),
                                   _place(ctx, t("Coloring", "Page2.png"), 2030, y, 360, 540),
                                   _place(ctx, t("Globe", "Earth.png"), 1660, y + 580, 720, 360),
                                   y + 1166)[-1]),
        ("Flags", lambda ctx, y: _grid(ctx, [t("Flags", "Flag_%s.png" % n) for n in nn], 20, y, 11, 200, 150)),
        ("Puzzle pictures", lambda ctx, y: _grid(ctx, [t("Puzzle", "Puzzle_%s.png" % n) for n in nn], 20, y, 7, 330, 248)),
        ("Cards", lambda ctx, y: _grid(ctx, [t("Cards", "Card_%s.png" % n) for n in nn], 20, y, 11, 205, 308)),
        ("Figures and landmarks", lambda ctx, y: _grid(
            ctx, [t("Art", "%s_%s.png" % (k, n)) for n in nn for k in ("Landmark", "Figure")], 20, y, 14, 160, 200)),
        ("UI", lambda ctx, y: _grid(ctx, sorted(os.path.join(t("UI"), f) for f in os.listdir(t("UI"))),
                                    20, y, 8, 280, 200)),
    ]
    height = 60 + 1166 + 4 * 60 + 2 * 160 + 3 * 258 + 2 * 318 + 3 * 210 + 2 * 210 + 60
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, WIDTH, height)
    ctx = cairo.Context(surface)
    ctx.set_source_rgb(*rgb("#eef2f5"))
    ctx.paint()
    y = 10
    for title, draw in sections:
        text(ctx, title, 24, y + 36, 30, color="#3d405b", bold=True, align="left")
        y = draw(ctx, y + 50) + 10
    write_png(surface, path)
