"""The globe's Earth texture: equirectangular, 2048 x 1024, from the same DCW polygons."""
import os
import random

import cairo

import content_data
import worldmap
from draw import darker, lighter, rgb, write_png

DEEP, SHALLOW = "#2f7fb8", "#5fb0de"


def land_color(code, lat):
    if code in ("AQ", "GL"):
        return "#f4f8fb"
    if abs(lat) < 12:
        return "#6fbf5a"
    if abs(lat) < 35:
        return "#d9c27a"
    if abs(lat) < 60:
        return "#8cc76a"
    return "#b9cfa0"


def build(out_dir, data_dir, cache_dir):
    proj = worldmap.GlobeProjection()
    w, h = proj.width, proj.height
    shapes = worldmap.load(proj, cache_dir)
    highlighted = {code: c["color"] for c in content_data.countries(data_dir) for code in c["mapCodes"]}
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, w, h)
    ctx = cairo.Context(surface)
    grad = cairo.LinearGradient(0, 0, 0, h)
    for t, col in ((0.0, "#bcdcef"), (0.25, SHALLOW), (0.5, DEEP), (0.75, SHALLOW), (1.0, "#bcdcef")):
        grad.add_color_stop_rgb(t, *rgb(col))
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(grad)
    ctx.fill()
    rng = random.Random(77)
    ctx.set_line_width(1.2)
    for _ in range(900):  # gentle wave marks so the ocean is not flat when it spins
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        ctx.set_source_rgba(1, 1, 1, rng.uniform(0.08, 0.2))
        ctx.move_to(x - 5, y)
        ctx.curve_to(x - 2, y - 3, x + 2, y - 3, x + 5, y)
        ctx.stroke()
    for code in sorted(shapes):
        ys = [float(r[:, 1].mean()) for r in shapes[code]]
        lat = 90.0 - (sum(ys) / len(ys)) / h * 180.0
        base = highlighted.get(code)
        fill = lighter(base, 0.1) if base else land_color(code, lat)
        worldmap.country_path(ctx, shapes[code], w)
        ctx.set_source_rgb(*rgb(fill))
        ctx.fill_preserve()
        ctx.set_source_rgb(*rgb(darker(fill, 0.35)))
        ctx.set_line_width(1.4 if base else 0.6)
        ctx.stroke()
    path = os.path.join(out_dir, "Textures", "Globe", "Earth.png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_png(surface, path)
