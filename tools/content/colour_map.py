"""Each coloring page's colour map: for every texel of the country's figure picture
(Figure_NN.png), where on the page the app takes the child's colour from.

The figure on the page and the figure picture are the same drawing, so most texels read the page
right where they lie. Texels the page does not show as paper (its black lines, the eyes and marks
drawn solid, the thin lines of patterns) read the nearest paper inside the figure instead, at
least EDGE texels away from any line where the area allows, so a camera a few pixels off still
samples the colour and not the ink. The map is an RGBA PNG the size of the figure picture:
  R, G  offset in texels (x, y) from the texel to the one whose page position it reads, + 128
  B     how much of the texel is the picture's own outline (0..255), drawn over the colour; 255
        also where the page draws that part as a bare line with nothing to colour
  A     the figure picture's alpha
Beside it, PageN_Colours.json says where texel (0, 0)'s centre lies on the page, how many page
pixels a texel spans, the outline's colour, and how far in from the page's edge a line of blank
paper runs all around (what the app judges the light by).
"""
import json
import os
import struct
import zlib
from collections import deque

import cairo
import numpy as np

import coloring
import figures
import pictures
from draw import OUTLINE, Pen, rgb

EDGE = 3  # texels between a sampled paper texel and the nearest line
NARROW = 8  # texels further than the nearest paper that a clear one may be; else the paper is used
FAR = 12  # texels further than this from any paper take no colour from the page (a spear's shaft)
LINE_ART_WIDENING = 1.15  # line art strokes this much wider than the pen's width (draw.Pen)


def _gray_of(surface):
    """Per texel 0..255 brightness of an RGB24 surface, row-major."""
    surface.flush()
    w, h, stride = surface.get_width(), surface.get_height(), surface.get_stride()
    data = surface.get_data()
    return [data[y * stride + 4 * x + 1] for y in range(h) for x in range(w)]


def _alpha_of(surface):
    surface.flush()
    w, h, stride = surface.get_width(), surface.get_height(), surface.get_stride()
    data = surface.get_data()
    return [data[y * stride + 4 * x + 3] for y in range(h) for x in range(w)]


def _on_white(number, pen_width):
    """The figure's line art on white paper, on the figure picture's texel grid."""
    def paint(ctx):
        figures.draw(number, Pen(ctx, pen_width, line_art=True))
    art = pictures._art_surface(figures, paint)
    flat = cairo.ImageSurface(cairo.FORMAT_RGB24, art.get_width(), art.get_height())
    ctx = cairo.Context(flat)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    ctx.set_source_surface(art, 0, 0)
    ctx.paint()
    return flat


def _distance_from(sources, allowed, w, h):
    """Breadth-first (8-neighbour) from the source texels over the allowed ones: for each texel
    the nearest source's index, or -1 when none reaches it."""
    nearest = [-1] * (w * h)
    steps = [0] * (w * h)
    queue = deque()
    for i in sources:
        nearest[i] = i
        queue.append(i)
    while queue:
        i = queue.popleft()
        x, y = i % w, i // w
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1), (1, 1), (1, -1), (-1, 1), (-1, -1)):
            nx, ny = x + dx, y + dy
            if 0 <= nx < w and 0 <= ny < h:
                j = ny * w + nx
                if nearest[j] < 0 and allowed[j]:
                    nearest[j] = nearest[i]
                    steps[j] = steps[i] + 1
                    queue.append(j)
    return nearest, steps


def _printed_paper(data_dir, number, w, h):
    """Per texel: the page shows blank paper at the texel's place and in the page pixels around
    it. Read from the page as printed, at its resolution: thin gaps between lines are sharper
    there than on the texel grid, and a mark the page draws only as a hairline shows whatever
    lies behind the figure."""
    page = cairo.ImageSurface(cairo.FORMAT_RGB24, coloring.W, coloring.H)
    coloring.paint(cairo.Context(page), data_dir, number)
    page.flush()
    gray = np.frombuffer(page.get_data(), np.uint8).reshape(coloring.H, page.get_stride() // 4, 4)[:, :coloring.W, 1]
    white = gray >= 250
    around = white.copy()  # white in the pixel and its eight neighbours
    for dy in (-1, 0, 1):
        for dx in (-1, 0, 1):
            around[1:-1, 1:-1] &= white[1 + dy:coloring.H - 1 + dy, 1 + dx:coloring.W - 1 + dx]
    (ox, oy), per_texel = texel_geometry(w, h)
    xs = np.floor(ox + per_texel * np.arange(w)).astype(int)
    ys = np.floor(oy + per_texel * np.arange(h)).astype(int)
    return around[np.ix_(ys, xs)].reshape(-1).tolist()


def texel_geometry(w, h):
    """Where texel (0, 0)'s centre lies on the page and page pixels per texel."""
    per_texel = coloring.FIGURE_SCALE / (pictures.ART_SCALE * (1 - 2 * pictures.ART_PAD))
    origin_x = coloring.FIGURE_X + (0.5 - w * pictures.ART_PAD) * per_texel
    origin_y = coloring.FIGURE_Y + (0.5 - h * pictures.ART_PAD) * per_texel
    return (origin_x, origin_y), per_texel


def colour_map(data_dir, number):
    """The map's width, height and RGBA bytes."""
    figure = pictures._art_surface(figures, lambda ctx: figures.draw(number, Pen(ctx, pictures.ART_PEN)))
    w, h = figure.get_width(), figure.get_height()
    alpha = _alpha_of(figure)
    # The picture's own outline: its line art drawn with the picture's pen width.
    outline = _gray_of(_on_white(number, pictures.ART_PEN / LINE_ART_WIDENING))
    # The page's pen is thinner than the picture's.
    paper_here = _printed_paper(data_dir, number, w, h)
    inside = [a > 0 for a in alpha]
    ink = [not inside[i] or not paper_here[i] for i in range(w * h)]
    _, from_ink = _distance_from([i for i in range(w * h) if ink[i]], [True] * (w * h), w, h)
    # Well inside an area where there is one near; in an area too narrow for that, its middle.
    clear, to_clear = _distance_from([i for i in range(w * h) if not ink[i] and from_ink[i] >= EDGE], inside, w, h)
    paper, to_paper = _distance_from([i for i in range(w * h) if not ink[i]], inside, w, h)
    out = bytearray(w * h * 4)
    for i in range(w * h):
        if not inside[i]:
            continue
        if paper[i] < 0 or to_paper[i] > FAR:  # a part the page draws as a bare line: the outline's colour
            out[4 * i:4 * i + 4] = bytes((128, 128, 255, alpha[i]))
            continue
        near_clear = clear[i] >= 0 and to_clear[i] <= to_paper[i] + NARROW
        source = clear[i] if near_clear else paper[i]
        dx, dy = source % w - i % w, source // w - i // w
        out[4 * i:4 * i + 4] = bytes((dx + 128, dy + 128, 255 - outline[i], alpha[i]))
    return w, h, bytes(out)


def write_rgba_png(path, w, h, rgba):
    """A plain RGBA PNG, not premultiplied (cairo's writer would spoil the offsets where alpha < 1)."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    rows = b"".join(b"\x00" + rgba[y * w * 4:(y + 1) * w * 4] for y in range(h))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)


def outputs(page):
    return ("Textures/Coloring/Page%d_Colours.png" % page, "Textures/Coloring/Page%d_Colours.json" % page)


def build(out_dir, data_dir, page):
    w, h, rgba = colour_map(data_dir, page)
    png, layout = (os.path.join(out_dir, rel) for rel in outputs(page))
    os.makedirs(os.path.dirname(png), exist_ok=True)
    write_rgba_png(png, w, h, rgba)
    origin, per_texel = texel_geometry(w, h)
    with open(layout, "w", encoding="utf-8") as f:
        json.dump({"map": outputs(page)[0], "pageOrigin": [round(origin[0], 4), round(origin[1], 4)],
                   "pagePerTexel": round(per_texel, 6), "outline": [round(c * 255) for c in rgb(OUTLINE)],
                   "paperBorder": coloring.FRAME_INSET / 2},
                  f, indent=1)
