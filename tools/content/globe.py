"""The globe view's pictures: the Earth texture (equirectangular, 2048 x 1024, from the same DCW
polygons) and the space around it."""
import math
import os
import random

import cairo

import content_data
import worldmap
from draw import circle, darker, ellipse, lighter, rgb, star, write_png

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


def build_space(out_dir):
    """The globe view's sky and neighbours: a starfield, a cratered moon (equirectangular, for a
    sphere), a soft round shadow and a flag-pin badge, all with seeded randomness so the bytes
    repeat."""
    folder = os.path.join(out_dir, "Textures", "Globe")
    os.makedirs(folder, exist_ok=True)
    write_png(_stars(1024), os.path.join(folder, "Stars.png"))
    write_png(_moon(512, 256), os.path.join(folder, "Moon.png"))
    write_png(_shadow(256), os.path.join(folder, "Shadow.png"))
    write_png(_pin(128), os.path.join(folder, "Pin.png"))


def _stars(size):
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, size, size)
    ctx = cairo.Context(surface)
    sky = cairo.RadialGradient(size * 0.5, size * 0.45, 0, size * 0.5, size * 0.5, size * 0.75)
    for t, col in ((0.0, "#1d2b5e"), (0.6, "#111a40"), (1.0, "#070b22")):
        sky.add_color_stop_rgb(t, *rgb(col))
    ctx.rectangle(0, 0, size, size)
    ctx.set_source(sky)
    ctx.fill()
    rng = random.Random(19)
    for _ in range(14):  # faint coloured clouds
        x, y, r = rng.uniform(0, size), rng.uniform(0, size), rng.uniform(size * 0.08, size * 0.22)
        cloud = cairo.RadialGradient(x, y, 0, x, y, r)
        r0, g0, b0 = rgb(rng.choice(("#6b4fa8", "#3f7fbf", "#b04f8f", "#2f9f9f")))
        cloud.add_color_stop_rgba(0, r0, g0, b0, 0.16)
        cloud.add_color_stop_rgba(1, r0, g0, b0, 0)
        ctx.arc(x, y, r, 0, 2 * math.pi)
        ctx.set_source(cloud)
        ctx.fill()
    for _ in range(900):
        x, y = rng.uniform(0, size), rng.uniform(0, size)
        r = rng.choice((0.6, 0.8, 1.0, 1.0, 1.4, 1.9))
        tint = rng.choice(("#ffffff", "#ffffff", "#fff4d6", "#d6e6ff"))
        ctx.set_source_rgba(*rgb(tint), rng.uniform(0.5, 1.0))
        ctx.arc(x, y, r, 0, 2 * math.pi)
        ctx.fill()
    for _ in range(18):  # a few twinkling bright stars
        x, y = rng.uniform(0, size), rng.uniform(0, size)
        ctx.set_source_rgba(1, 1, 0.9, 0.9)
        star(ctx, x, y, rng.uniform(5, 9), 1.6, points=4, rot=0)
        ctx.fill()
    return surface


def _moon(w, h):
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, w, h)
    ctx = cairo.Context(surface)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source_rgb(*rgb("#c9c6bf"))
    ctx.fill()
    rng = random.Random(5)
    for _ in range(10):  # dark seas
        x, y = rng.uniform(0, w), rng.uniform(h * 0.2, h * 0.8)
        ctx.set_source_rgba(*rgb("#8f8b84"), 0.7)
        ellipse(ctx, x, y, rng.uniform(20, 60), rng.uniform(12, 30))
        ctx.fill()
    for _ in range(70):  # craters: a dark bowl with a light rim
        x, y, r = rng.uniform(0, w), rng.uniform(h * 0.08, h * 0.92), rng.uniform(3, 14)
        ctx.set_source_rgba(*rgb("#a29e96"), 0.9)
        circle(ctx, x, y, r)
        ctx.fill()
        ctx.set_source_rgba(*rgb("#e7e4de"), 0.8)
        ctx.set_line_width(max(1.0, r * 0.25))
        ctx.arc(x, y, r, math.pi * 0.9, math.pi * 1.9)
        ctx.stroke()
    return surface


def _soft_disc(size, inner, stops):
    """A transparent square picture with a radial gradient disc filling it; `stops` are
    (offset, (r, g, b, a)) from radius `inner` (a fraction of the disc's radius) to its edge."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    ctx = cairo.Context(surface)
    c = size / 2
    gradient = cairo.RadialGradient(c, c, c * inner, c, c, c)
    for offset, colour in stops:
        gradient.add_color_stop_rgba(offset, *colour)
    ctx.arc(c, c, c, 0, 2 * math.pi)
    ctx.set_source(gradient)
    ctx.fill()
    return surface, ctx, c


def _shadow(size):
    shade = (0.02, 0.03, 0.1)
    surface, _, _ = _soft_disc(size, 0, ((0.0, shade + (0.75,)), (0.55, shade + (0.45,)), (1.0, shade + (0.0,))))
    return surface


def _pin(size):
    """A round white badge with a coloured ring in a soft glow: the marker behind each flag."""
    surface, ctx, c = _soft_disc(size, 0.6, ((0, (1, 0.93, 0.5, 0.9)), (1, (1, 0.93, 0.5, 0))))
    ctx.arc(c, c, c * 0.74, 0, 2 * math.pi)
    ctx.set_source_rgb(*rgb("#ff8c42"))
    ctx.fill()
    ctx.arc(c, c, c * 0.62, 0, 2 * math.pi)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    return surface
