"""The world-map poster: the tracker's reference image and the printable PDFs.

One drawing function paints the sheet in poster units (2048 x 1448); the PNG and the
PDFs only differ in the scale of the cairo context, so print and reference match.
Everything decorative is placed by a seeded random generator: rich, non-repeating
detail over the whole sheet makes the poster easy to recognise for the camera.
"""
import json
import math
import os
import random

import cairo

import content_data
import figures
import landmarks
import worldmap
from draw import (Pen, circle, darker, ellipse, lighter, poly, rgb, rrect, star, text,
                  pdf_surface, write_half_png, write_png)

W, H = worldmap.POSTER_WIDTH, worldmap.POSTER_HEIGHT
FRAME = 22.0
OCEAN, OCEAN_DEEP = "#bfe3f2", "#9fd0e8"
LAND_COLORS = ["#f3e7c4", "#e9f0c6", "#f6dcc8", "#e2ecd2", "#f1e2d6", "#e8e6c0", "#dcebd8", "#f4ead2"]
LANDMARK_SCALE = 0.62
FIGURE_SCALE = 0.62
BOX_W, BOX_H = 164.0, 120.0  # the art plate of one country, centred on its poster point


def vignette_rects(cx, cy):
    """Rectangles (x, y, w, h) of the art plate, the landmark, the figure and the label."""
    plate = (cx - BOX_W / 2, cy - BOX_H / 2, BOX_W, BOX_H)
    lw = landmarks.WIDTH * LANDMARK_SCALE
    landmark = (cx - BOX_W / 2 + 2, cy + BOX_H / 2 - 6 - lw, lw, lw)
    fw, fh = figures.WIDTH * FIGURE_SCALE, figures.HEIGHT * FIGURE_SCALE
    figure = (cx + BOX_W / 2 - fw - 4, cy + BOX_H / 2 - 4 - fh, fw, fh)
    label = (cx - 66, cy + BOX_H / 2 - 8, 132, 38)
    return {"plate": plate, "landmark": landmark, "figure": figure, "label": label}


def layout(data_dir):
    """Poster positions of every country's art, pin and label, in poster pixels."""
    proj = worldmap.PosterProjection()
    out = []
    for c in content_data.countries(data_dir):
        cx, cy = proj.point(c["poster"]["lon"], c["poster"]["lat"])
        px, py = proj.point(c["location"]["lon"], c["location"]["lat"])
        rects = vignette_rects(cx, cy)
        out.append({"number": c["number"], "centre": [cx, cy], "pin": [px, py], **rects})
    return out


# Ocean -----------------------------------------------------------------------

def ocean(ctx, rng):
    grad = cairo.LinearGradient(0, 0, 0, H)
    grad.add_color_stop_rgb(0.0, *rgb("#d6eef7"))
    grad.add_color_stop_rgb(0.5, *rgb(OCEAN))
    grad.add_color_stop_rgb(1.0, *rgb("#cbe8f4"))
    ctx.rectangle(-200, -200, W + 400, H + 400)
    ctx.set_source(grad)
    ctx.fill()
    shades = ["#8cc4df", "#a9d5ea", "#7fb8d6", "#e9f6fb", "#6aaed0", "#b9e0f0"]
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for _ in range(2600):  # waves, dots, rings and sparkles of varied size and angle
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        kind = rng.random()
        size = rng.uniform(3.0, 11.0)
        ctx.set_source_rgb(*rgb(rng.choice(shades)))
        ctx.set_line_width(rng.uniform(1.0, 2.4))
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(rng.uniform(-0.5, 0.5))
        if kind < 0.55:
            ctx.move_to(-size, 0)
            ctx.curve_to(-size / 2, -size / 2, 0, -size / 2, 0, 0)
            ctx.curve_to(0, 0, size / 2, -size / 2, size, 0)
            ctx.stroke()
        elif kind < 0.75:
            circle(ctx, 0, 0, size * 0.22)
            ctx.fill()
        elif kind < 0.88:
            circle(ctx, 0, 0, size * 0.45)
            ctx.stroke()
        else:
            ctx.move_to(-size * 0.5, 0)
            ctx.line_to(size * 0.5, 0)
            ctx.move_to(0, -size * 0.5)
            ctx.line_to(0, size * 0.5)
            ctx.stroke()
        ctx.restore()


def graticule(ctx, proj):
    ctx.set_line_width(1.0)
    ctx.set_source_rgba(*rgb("#5e9fc2"), 0.55)
    ctx.set_dash([6.0, 6.0])
    for lon in range(-150, 181, 30):
        x, _ = proj.point(lon, 0)
        ctx.move_to(x, 0)
        ctx.line_to(x, H)
    for lat in (-60, -30, 0, 30, 60):
        _, y = proj.point(0, lat)
        ctx.move_to(0, y)
        ctx.line_to(W, y)
    ctx.stroke()
    ctx.set_dash([])
    for lat, name in ((23.44, "북회귀선 Tropic of Cancer"), (0.0, "적도 Equator"), (-23.44, "남회귀선 Tropic of Capricorn")):
        _, y = proj.point(0, lat)
        ctx.set_source_rgba(*rgb("#e07a5f"), 0.7)
        ctx.set_line_width(1.6)
        ctx.set_dash([2.0, 5.0])
        ctx.move_to(0, y)
        ctx.line_to(W, y)
        ctx.stroke()
        ctx.set_dash([])
        text(ctx, name, 40, y - 4, 12, color="#c0583f", align="left", halo="#e4f3fa")


def sea_life(ctx, rng, proj):
    """Whales, fish and boats at fixed ocean spots, each varied in size and colour."""
    spots = [(-140, 30, "whale"), (-150, 5, "fish"), (-125, -15, "boat"), (-30, 20, "fish"), (-40, -25, "whale"),
             (-15, 25, "boat"), (75, -30, "fish"), (90, -45, "whale"), (170, 10, "boat"), (175, -25, "fish"),
             (-160, 50, "fish"), (-60, 30, "boat"), (150, 55, "fish"), (60, 5, "boat"), (-5, -45, "fish"),
             (125, -42, "boat"), (-85, -10, "fish"), (178, 45, "whale"), (-45, 45, "fish"), (45, -50, "boat")]
    for lon, lat, kind in spots:
        x, y = proj.point(lon, lat)
        s = rng.uniform(0.8, 1.2)
        ctx.save()
        ctx.translate(x, y)
        ctx.scale(s, s)
        pen = Pen(ctx, 1.8)
        if kind == "whale":
            col = rng.choice(["#5f8fc8", "#6f7fbf", "#4f9fb0"])
            ctx.move_to(-26, 0)
            ctx.curve_to(-26, -18, 18, -20, 24, -2)
            ctx.line_to(34, -12)
            ctx.line_to(32, 6)
            ctx.curve_to(10, 12, -20, 12, -26, 0)
            ctx.close_path()
            pen.paint(col)
            circle(ctx, -14, -4, 1.8)
            pen.paint("#2b1d16", outline=False)
            for dx in (-4, 0, 4):
                ctx.move_to(-6, -16)
                ctx.line_to(-6 + dx * 2, -26)
            pen.line("#5fb0e0", 1.6)
        elif kind == "fish":
            col = rng.choice(["#f4a259", "#f25f5c", "#ffd166", "#8ac926"])
            ellipse(ctx, 0, 0, 13, 7)
            pen.paint(col)
            poly(ctx, [(11, 0), (20, -7), (20, 7)])
            pen.paint(col)
            circle(ctx, -6, -1.5, 1.5)
            pen.paint("#2b1d16", outline=False)
        else:
            poly(ctx, [(-20, 0), (20, 0), (14, 9), (-14, 9)])
            pen.paint(rng.choice(["#d9544f", "#e8a33d", "#5f7fc8"]))
            ctx.move_to(0, 0)
            ctx.line_to(0, -28)
            pen.ink(1.6)
            poly(ctx, [(2, -27), (2, -3), (18, -3)])
            pen.paint("#fbfaf4")
            poly(ctx, [(-2, -22), (-2, -3), (-14, -3)])
            pen.paint(rng.choice(["#f6d365", "#a0d8ef", "#f7a8b8"]))
        ctx.restore()


# Land ------------------------------------------------------------------------

def land(ctx, shapes, highlighted):
    codes = sorted(shapes)
    for code in codes:  # soft shadow under the coasts
        worldmap.country_path(ctx, shapes[code], W)
    ctx.save()
    ctx.translate(2.5, 3.0)
    ctx.set_source_rgba(0.2, 0.35, 0.45, 0.25)
    ctx.fill()
    ctx.restore()
    ctx.new_path()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    for code in codes:
        worldmap.country_path(ctx, shapes[code], W)
        base = highlighted.get(code)
        if code == "AQ":
            fill = "#f7fbfd"
        elif base:
            fill = lighter(base, 0.25)
        else:
            fill = LAND_COLORS[(sum(map(ord, code)) * 7) % len(LAND_COLORS)]
        ctx.set_source_rgb(*rgb(fill))
        ctx.fill_preserve()
        ctx.set_source_rgb(*rgb(darker(base, 0.45) if base else "#9a8a70"))
        ctx.set_line_width(1.6 if base else 0.7)
        ctx.stroke()


def land_mask(shapes):
    mask = cairo.ImageSurface(cairo.FORMAT_A8, W, H)
    ctx = cairo.Context(mask)
    for code in shapes:
        worldmap.country_path(ctx, shapes[code], W)
    ctx.fill()
    mask.flush()
    return mask


def land_marks(ctx, rng, shapes, keep_out):
    """Small hills, trees and dunes scattered over land outside the art plates."""
    mask = land_mask(shapes)
    data, stride = mask.get_data(), mask.get_stride()
    placed = 0
    for _ in range(6000):
        if placed >= 420:
            break
        x, y = rng.uniform(FRAME, W - FRAME), rng.uniform(FRAME, H * 0.86)
        ix, iy = int(x), int(y)
        if data[iy * stride + ix] < 255 or data[min(iy + 8, H - 1) * stride + ix] < 255:
            continue
        if any(rx - 8 < x < rx + rw + 8 and ry - 8 < y < ry + rh + 8 for rx, ry, rw, rh in keep_out):
            continue
        placed += 1
        kind = rng.random()
        s = rng.uniform(0.6, 1.1)
        ctx.save()
        ctx.translate(x, y)
        ctx.scale(s, s)
        pen = Pen(ctx, 1.1)
        if kind < 0.4:
            poly(ctx, [(-9, 4), (0, -9), (9, 4)])
            pen.paint(rng.choice(["#c9b28a", "#b8c99a", "#d6bfa0"]))
            poly(ctx, [(-3, -5), (0, -9), (3, -5)])
            pen.paint("#ffffff", outline=False)
        elif kind < 0.75:
            ctx.move_to(0, 5)
            ctx.line_to(0, 0)
            pen.line("#7a5232", 1.6)
            circle(ctx, 0, -3, 5)
            pen.paint(rng.choice(["#7cbf6a", "#5fa85a", "#9bcf73"]))
        else:
            ctx.move_to(-8, 3)
            ctx.curve_to(-4, -3, 4, -3, 8, 3)
            pen.line(rng.choice(["#c9a86a", "#b59a6a"]), 1.4)
        ctx.restore()


# Decorations -------------------------------------------------------------------

def compass(ctx, x, y, r):
    pen = Pen(ctx, 2.0)
    circle(ctx, x, y, r)
    pen.paint("#fdf6e3")
    circle(ctx, x, y, r * 0.82)
    pen.paint(None, width=1.2)
    for k in range(32):
        a = k * math.pi / 16
        r0 = r * (0.74 if k % 2 else 0.68)
        ctx.move_to(x + r0 * math.cos(a), y + r0 * math.sin(a))
        ctx.line_to(x + r * 0.82 * math.cos(a), y + r * 0.82 * math.sin(a))
    pen.ink(1.0)
    for k in range(8):
        a = -math.pi / 2 + k * math.pi / 4
        long_ = k % 2 == 0
        tip = r * (0.78 if long_ else 0.5)
        side = r * 0.13
        for half, col in ((-1, "#e07a5f"), (1, "#f2cc8f")) if long_ else ((-1, "#81b29a"), (1, "#a8d5ba")):
            poly(ctx, [(x, y), (x + tip * math.cos(a), y + tip * math.sin(a)),
                       (x + side * math.cos(a + half * math.pi / 2), y + side * math.sin(a + half * math.pi / 2))])
            pen.paint(col, width=1.2)
    circle(ctx, x, y, r * 0.08)
    pen.paint("#3d405b")
    for k, label in enumerate(("N", "E", "S", "W")):
        a = -math.pi / 2 + k * math.pi / 2
        text(ctx, label, x + r * 1.14 * math.cos(a), y + r * 1.14 * math.sin(a) + 7, 20, color="#3d405b",
             bold=True, halo="#fdf6e3")


def title(ctx, x, y):
    pen = Pen(ctx, 3.0)
    rrect(ctx, x - 190, y - 62, 380, 124, 30)
    pen.paint("#fff8e7")
    rrect(ctx, x - 180, y - 52, 360, 104, 24)
    ctx.set_dash([8.0, 6.0])
    pen.line("#e07a5f", 2.0)
    ctx.set_dash([])
    text(ctx, "세계 여러 나라", x, y - 6, 44, color="#3d405b", bold=True, family="NanumSquareRound")
    text(ctx, "Countries of the World", x, y + 34, 26, color="#e07a5f", bold=True, family="NanumSquareRound")
    for k, dx in enumerate((-160, 160)):
        star(ctx, x + dx, y - 30, 12, 5)
        pen.paint(["#f2cc8f", "#81b29a"][k], width=1.5)


def ocean_labels(ctx, proj):
    names = [(-150, 18, "태평양", "Pacific Ocean"), (160, -8, "태평양", "Pacific Ocean"),
             (-52, 28, "대서양", "Atlantic Ocean"), (-22, -24, "대서양", "Atlantic Ocean"),
             (80, -12, "인도양", "Indian Ocean"), (10, 78, "북극해", "Arctic Ocean"),
             (-100, -58, "남극해", "Southern Ocean"), (150, -55, "남극해", "Southern Ocean")]
    for lon, lat, ko, en in names:
        x, y = proj.point(lon, lat)
        text(ctx, ko, x, y, 26, color="#3f7fa8", bold=True, halo="#dff1f9")
        text(ctx, en, x, y + 20, 15, color="#3f7fa8", halo="#dff1f9")


def frame(ctx, rng):
    """A border band of varied motifs, so even the sheet's edge has unique detail."""
    ctx.rectangle(-200, -200, W + 400, H + 400)
    ctx.rectangle(FRAME, FRAME, W - 2 * FRAME, H - 2 * FRAME)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ctx.set_source_rgb(*rgb("#3d5a80"))
    ctx.fill()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    colors = ["#f2cc8f", "#e07a5f", "#81b29a", "#f4f1de", "#98c1d9", "#ee6c4d"]
    perimeter = 2 * (W + H)
    pos = 0.0
    while pos < perimeter:
        if pos < W:
            x, y = pos, FRAME / 2
        elif pos < W + H:
            x, y = W - FRAME / 2, pos - W
        elif pos < 2 * W + H:
            x, y = W - (pos - W - H), H - FRAME / 2
        else:
            x, y = FRAME / 2, H - (pos - 2 * W - H)
        kind = rng.randrange(4)
        ctx.set_source_rgb(*rgb(rng.choice(colors)))
        if kind == 0:
            star(ctx, x, y, 7, 3, points=rng.choice((4, 5, 6)), rot=rng.uniform(0, 1))
            ctx.fill()
        elif kind == 1:
            circle(ctx, x, y, rng.uniform(2.5, 6))
            ctx.fill()
        elif kind == 2:
            ctx.rectangle(x - 4, y - 4, 8, 8)
            ctx.fill()
        else:
            ctx.set_line_width(2)
            circle(ctx, x, y, 5)
            ctx.stroke()
        pos += rng.uniform(14, 26)
    ctx.set_source_rgb(*rgb("#f4f1de"))
    ctx.set_line_width(3)
    ctx.rectangle(FRAME, FRAME, W - 2 * FRAME, H - 2 * FRAME)
    ctx.stroke()


# Countries -------------------------------------------------------------------

def pin(ctx, x, y, color):
    pen = Pen(ctx, 1.6)
    ctx.move_to(x, y)
    ctx.curve_to(x - 9, y - 10, x - 8, y - 22, x, y - 22)
    ctx.curve_to(x + 8, y - 22, x + 9, y - 10, x, y)
    ctx.close_path()
    pen.paint(color)
    circle(ctx, x, y - 14, 3.2)
    pen.paint("#ffffff", width=1.0)


def country_art(ctx, country, item):
    """The plate with the landmark and the figure, the name label and the pin."""
    color = country["color"]
    cx, cy = item["centre"]
    px, py = item["pin"]
    pen = Pen(ctx, 2.2)
    if math.hypot(px - cx, py - cy) > 70:  # dotted leader line from the plate to the real place
        ctx.move_to(cx, cy)
        ctx.line_to(px, py - 14)
        ctx.set_dash([3.0, 5.0])
        pen.line("#4a3428", 2.0)
        ctx.set_dash([])
    x, y, w, h = item["plate"]
    rrect(ctx, x + 3, y + 4, w, h, 26)
    ctx.set_source_rgba(0.15, 0.2, 0.3, 0.25)
    ctx.fill()
    rrect(ctx, x, y, w, h, 26)
    pen.paint(lighter(color, 0.55))
    rrect(ctx, x + 6, y + 6, w - 12, h - 12, 21)
    ctx.set_dash([4.0, 4.0])
    pen.line(darker(color, 0.1), 1.4)
    ctx.set_dash([])
    for key, module, scale in (("landmark", landmarks, LANDMARK_SCALE), ("figure", figures, FIGURE_SCALE)):
        rx, ry, _, _ = item[key]
        ctx.save()
        ctx.translate(rx, ry)
        ctx.scale(scale, scale)
        module.draw(country["number"], Pen(ctx, 2.2))
        ctx.restore()
    lx, ly, lw, lh = item["label"]
    rrect(ctx, lx, ly, lw, lh, 14)
    pen.paint("#ffffff", width=2.0)
    circle(ctx, lx + 4, ly + 4, 11)
    pen.paint(darker(color, 0.2), width=1.6)
    text(ctx, str(country["number"]), lx + 4, ly + 9, 13, color="#ffffff", bold=True)
    text(ctx, country["nameKo"], lx + lw / 2, ly + 19, 18, color="#3a2a20", bold=True)
    text(ctx, country["nameEn"], lx + lw / 2, ly + 33, 12, color="#5a4a40")
    pin(ctx, px, py, darker(color, 0.15))


def paint(ctx, data_dir, cache_dir):
    """Paint the whole sheet into ctx, in poster units."""
    rng = random.Random(20240601)
    proj = worldmap.PosterProjection()
    shapes = worldmap.load(proj, cache_dir)
    table = content_data.countries(data_dir)
    items = layout(data_dir)
    highlighted = {}
    for c in table:
        for code in c["mapCodes"]:
            highlighted[code] = c["color"]
    ocean(ctx, rng)
    graticule(ctx, proj)
    sea_life(ctx, rng, proj)
    land(ctx, shapes, highlighted)
    keep_out = [it["plate"] for it in items] + [it["label"] for it in items]
    land_marks(ctx, rng, shapes, keep_out)
    ocean_labels(ctx, proj)
    tx, ty = proj.point(75, -46)
    title(ctx, tx, ty)
    cx, cy = proj.point(-145, -38)
    compass(ctx, cx, cy, 62)
    for c, item in zip(table, items):
        country_art(ctx, c, item)
    frame(ctx, rng)
    text(ctx, "Map data: DCW-GMT (LGPL-3+)  ·  Orvanta World", W - FRAME - 10, H - FRAME - 8, 11,
         color="#3d5a80", align="right", halo="#f7fbfd")


# Outputs -----------------------------------------------------------------------

def build_png(out_dir, data_dir, cache_dir):
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, W, H)
    paint(cairo.Context(surface), data_dir, cache_dir)
    path = os.path.join(out_dir, "Textures", "Poster", "Poster.png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_png(surface, path)
    write_half_png(surface, os.path.join(out_dir, "Textures", "Poster", "PosterPreview.png"))
    items = layout(data_dir)
    with open(os.path.join(out_dir, "Textures", "Poster", "PosterLayout.json"), "w", encoding="utf-8") as f:
        json.dump({"width": W, "height": H, "countries": [
            {k: ([round(v, 1) for v in val] if isinstance(val, (list, tuple)) else val) for k, val in it.items()}
            for it in items]}, f, indent=1)


MM = 72.0 / 25.4
BLEED_MM, SLUG_MM = 3.0, 10.0


def crop_marks(ctx, x0, y0, w, h, offset, length):
    ctx.set_source_rgb(0, 0, 0)
    ctx.set_line_width(0.25)
    for cx, sx in ((x0, -1), (x0 + w, 1)):
        for cy, sy in ((y0, -1), (y0 + h, 1)):
            ctx.move_to(cx + sx * offset, cy)
            ctx.line_to(cx + sx * (offset + length), cy)
            ctx.move_to(cx, cy + sy * offset)
            ctx.line_to(cx, cy + sy * (offset + length))
    ctx.stroke()


def printable(path, trim_w_mm, trim_h_mm, draw_fn, label):
    """A PDF page of the trim size plus bleed and a slug with crop marks."""
    margin = (BLEED_MM + SLUG_MM) * MM
    tw, th = trim_w_mm * MM, trim_h_mm * MM
    surface = pdf_surface(path, tw + 2 * margin, th + 2 * margin)
    ctx = cairo.Context(surface)
    ctx.save()
    bleed = BLEED_MM * MM
    ctx.rectangle(margin - bleed, margin - bleed, tw + 2 * bleed, th + 2 * bleed)
    ctx.clip()
    ctx.translate(margin, margin)
    draw_fn(ctx, tw, th)
    ctx.restore()
    crop_marks(ctx, margin, margin, tw, th, bleed + 2 * MM, 6 * MM)
    ctx.set_source_rgb(0.3, 0.3, 0.3)
    text(ctx, label, margin, margin - bleed - 3 * MM, 7, color="#555555", align="left")
    surface.finish()


def build_pdf(out_dir, data_dir, cache_dir, size):
    trim = {"A2": (594.0, 420.0), "A3": (420.0, 297.0)}[size]
    path = os.path.join(out_dir, "Print", "Poster_%s.pdf" % size)
    os.makedirs(os.path.dirname(path), exist_ok=True)

    def draw_fn(ctx, tw, th):
        ctx.scale(tw / W, th / H)
        paint(ctx, data_dir, cache_dir)

    printable(path, trim[0], trim[1], draw_fn, "Orvanta World poster, %s landscape (%d x %d mm), print at 100%%"
              % (size, trim[0], trim[1]))
