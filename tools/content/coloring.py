"""Coloring pages: one per country, its figure and its landmark as bold line art, framed with
detail for tracking.

Page N belongs to country N. Each page is A4 portrait; the reference image (PageN.png), the
printable PDF and the layout (PageN.json: where the figure and the landmark sit, in page
pixels) come from the same drawing.
"""
import json
import math
import os
import random

import cairo

import content_data
import figures
import landmarks
import poster
from draw import Pen, placed, blob, circle, poly, rrect, star, text, write_png

W, H = 1240, 1754  # A4 at 150 dpi


# Where the subjects sit, in page pixels: the figure (a 100 x 160 drawing) on the left, the
# landmark (160 x 160) on the right, both standing on the ground line.
FIGURE_SCALE, FIGURE_X, FIGURE_Y = 5.4, 70.0, 640.0
LANDMARK_SCALE, LANDMARK_X, LANDMARK_Y = 3.7, 560.0, 930.0
PAGE_FIGURE_PEN = 1.3  # the figure's line width on the page, in drawing units
FRAME_INSET = 40  # the outer frame line's distance from the page's edge; blank paper outside it


def layout(page):
    """The page's boxes [x, y, width, height] in page pixels."""
    return {
        "page": page, "width": W, "height": H,
        "figure": [FIGURE_X, FIGURE_Y, figures.WIDTH * FIGURE_SCALE, figures.HEIGHT * FIGURE_SCALE],
        "landmark": [LANDMARK_X, LANDMARK_Y, landmarks.WIDTH * LANDMARK_SCALE, landmarks.HEIGHT * LANDMARK_SCALE],
    }


def paint(ctx, data_dir, page):
    country = content_data.countries(data_dir)[page - 1]
    rng = random.Random(500 + page)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    pen = Pen(ctx, 3.0, line_art=True)
    rrect(ctx, FRAME_INSET, FRAME_INSET, W - 2 * FRAME_INSET, H - 2 * FRAME_INSET, 40)
    pen.paint(None, width=5)
    rrect(ctx, 70, 70, W - 140, H - 140, 28)
    pen.paint(None, width=2.5)
    pos = 0.0
    perim = 2 * (W - 110) + 2 * (H - 110)
    while pos < perim:  # a border of varied motifs between the two frame lines
        if pos < W - 110:
            x, y = 55 + pos, 55
        elif pos < W - 110 + H - 110:
            x, y = W - 55, 55 + pos - (W - 110)
        elif pos < 2 * (W - 110) + H - 110:
            x, y = W - 55 - (pos - (W - 110) - (H - 110)), H - 55
        else:
            x, y = 55, H - 55 - (pos - 2 * (W - 110) - (H - 110))
        if 90 < x < W - 90 or 90 < y < H - 90:
            kind = rng.randrange(3)
            if kind == 0:
                star(ctx, x, y, 9, 4, points=rng.choice((4, 5, 6)), rot=rng.uniform(0, 1))
            elif kind == 1:
                circle(ctx, x, y, rng.uniform(3, 8))
            else:
                poly(ctx, [(x - 7, y + 6), (x, y - 8), (x + 7, y + 6)])
            pen.paint(None, width=1.8)
        pos += rng.uniform(22, 40)
    title_ko = country["nameKo"]
    title_en = country["nameEn"]
    # Only what differs between pages may stand out: a line shared by every page (a common title)
    # would let the tracker take one page for another.
    text(ctx, title_ko, W / 2, 175, 64, color="#000000", bold=True, family="NanumSquareRound")
    text(ctx, title_en, W / 2, 250, 44, color="#000000", bold=True)
    for _ in range(34):  # clouds, stars and sparkles in the sky
        x, y = rng.uniform(110, W - 110), rng.uniform(290, 560)
        kind = rng.random()
        s = rng.uniform(0.6, 1.4)
        if kind < 0.3:
            blob(ctx, [(x - 44 * s, y + 14 * s), (x - 30 * s, y - 8 * s), (x - 6 * s, y - 22 * s),
                       (x + 22 * s, y - 14 * s), (x + 44 * s, y + 14 * s)])
            pen.paint(None, width=2.0)
        elif kind < 0.7:
            star(ctx, x, y, 14 * s, 6 * s, rot=rng.uniform(0, 1))
            pen.paint(None, width=2.0)
        else:
            circle(ctx, x, y, 6 * s)
            pen.paint(None, width=2.0)
    sun_x, sun_y = rng.choice((190, W - 190)), rng.uniform(320, 420)
    circle(ctx, sun_x, sun_y, 46)
    pen.paint(None, width=2.5)
    for k in range(12):
        a = k * math.pi / 6
        ctx.move_to(sun_x + 58 * math.cos(a), sun_y + 58 * math.sin(a))
        ctx.line_to(sun_x + (78 + 10 * (k % 2)) * math.cos(a), sun_y + (78 + 10 * (k % 2)) * math.sin(a))
    pen.paint(None, width=2.5)
    for k, (y0, amp) in enumerate(((1180, 60), (1290, 40))):  # rolling hills behind the subject
        ctx.move_to(90, y0)
        for i in range(1, 7):
            x = 90 + (W - 180) * i / 6
            ctx.curve_to(x - 120, y0 - amp * rng.uniform(0.5, 1.2), x - 60, y0 + 20, x, y0 - rng.uniform(0, 30))
        pen.paint(None, width=2.0)
    with placed(ctx, LANDMARK_X, LANDMARK_Y, LANDMARK_SCALE):
        landmarks.draw(country["number"], Pen(ctx, 1.5, line_art=True))
    with placed(ctx, FIGURE_X, FIGURE_Y, FIGURE_SCALE):
        figures.draw(country["number"], Pen(ctx, PAGE_FIGURE_PEN, line_art=True))
    for _ in range(60):  # flowers and grass along the ground
        x, y = rng.uniform(110, W - 110), rng.uniform(1520, 1590)
        if rng.random() < 0.5:
            for k in range(5):
                a = k * 2 * math.pi / 5 + rng.uniform(0, 1)
                circle(ctx, x + 9 * math.cos(a), y + 9 * math.sin(a), 6)
            pen.paint(None, width=1.6)
            circle(ctx, x, y, 4)
            pen.paint(None, width=1.6)
        else:
            ctx.move_to(x - 8, y + 10)
            ctx.line_to(x - 3, y - 10)
            ctx.move_to(x, y + 10)
            ctx.line_to(x + 2, y - 14)
            ctx.move_to(x + 8, y + 10)
            ctx.line_to(x + 7, y - 8)
            pen.paint(None, width=2.0)
    text(ctx, "%d" % page, W / 2, H - 92, 22, color="#000000", halo="#ffffff")


def build_png(out_dir, data_dir, page):
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, W, H)
    paint(cairo.Context(surface), data_dir, page)
    path = os.path.join(out_dir, "Textures", "Coloring", "Page%d.png" % page)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_png(surface, path)
    with open(os.path.join(out_dir, "Textures", "Coloring", "Page%d.json" % page), "w", encoding="utf-8") as f:
        json.dump(layout(page), f, indent=1)


def build_pdf(out_dir, data_dir, page):
    path = os.path.join(out_dir, "Print", "Coloring_Page%d.pdf" % page)
    os.makedirs(os.path.dirname(path), exist_ok=True)

    def draw_fn(ctx, tw, th):
        ctx.scale(tw / W, th / H)
        paint(ctx, data_dir, page)

    poster.printable(path, 210.0, 297.0, draw_fn, "Orvanta World coloring page %d, A4 portrait, print at 100%%" % page)
