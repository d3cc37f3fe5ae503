"""The tracking coach's pictures: one round badge per hint, each showing what to change.

Drawn like the UI buttons (a coloured disc with a soft shadow, thick outlines); the phone
and the print recur in every badge so a child reads them as one story.
"""
import math
import os

import cairo

from draw import OUTLINE, Pen, circle, poly, rrect, star, write_png
from ui_art import BUTTON, round_button

SIZE = 320
HINTS = ("CoachDark", "CoachBlur", "CoachGlare", "CoachFar", "CoachSteep", "CoachPoster", "CoachPage")


def _badge(ctx, color):
    """The UI buttons' disc at the badge's size."""
    ctx.save()
    ctx.scale(SIZE / BUTTON, SIZE / BUTTON)
    round_button(ctx, color)
    ctx.restore()
    return Pen(ctx, 9.0)


def _phone(ctx, pen, x, y, w=84, h=140, screen="#bfe3f2"):
    rrect(ctx, x - w / 2, y - h / 2, w, h, 16)
    pen.paint("#3d405b", width=7)
    rrect(ctx, x - w / 2 + 10, y - h / 2 + 14, w - 20, h - 34, 6)
    pen.paint(screen, width=4)
    circle(ctx, x, y + h / 2 - 11, 5)
    pen.solid("#ffffff")


def _map(ctx, pen, x, y, w, h):
    """A small world-map print: sea, three land blobs."""
    rrect(ctx, x, y, w, h, 6)
    pen.paint("#8ecae6", width=6)
    for fx, fy, r in ((0.28, 0.4, 0.16), (0.62, 0.35, 0.2), (0.7, 0.72, 0.1)):
        circle(ctx, x + fx * w, y + fy * h, r * min(w, h) * 1.3)
        pen.paint("#90be6d", width=3)


def _arrow(ctx, pen, x1, y1, x2, y2, color="#ffffff"):
    a = math.atan2(y2 - y1, x2 - x1)
    ctx.move_to(x1, y1)
    ctx.line_to(x2 - 18 * math.cos(a), y2 - 18 * math.sin(a))
    pen.line(OUTLINE, 24)
    ctx.move_to(x1, y1)
    ctx.line_to(x2 - 18 * math.cos(a), y2 - 18 * math.sin(a))
    pen.line(color, 12)
    poly(ctx, [(x2, y2), (x2 - 34 * math.cos(a - 0.55), y2 - 34 * math.sin(a - 0.55)),
               (x2 - 34 * math.cos(a + 0.55), y2 - 34 * math.sin(a + 0.55))])
    pen.paint(color, width=6)


def dark(ctx):
    pen = _badge(ctx, "#3d405b")
    for k in range(8):  # a lamp switched on: a bulb with rays
        a = k * math.pi / 4
        ctx.move_to(160 + 70 * math.cos(a), 130 + 70 * math.sin(a))
        ctx.line_to(160 + 100 * math.cos(a), 130 + 100 * math.sin(a))
        pen.line("#ffd166", 12)
    circle(ctx, 160, 130, 52)
    pen.paint("#ffd166", width=8)
    rrect(ctx, 136, 178, 48, 40, 10)
    pen.paint("#adb5bd", width=7)
    ctx.move_to(140, 196)
    ctx.line_to(180, 196)
    pen.ink(5)
    circle(ctx, 144, 116, 12)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.fill()


def blur(ctx):
    pen = _badge(ctx, "#84a59d")
    _phone(ctx, pen, 160, 158)
    for side in (-1, 1):  # shake marks beside the phone, crossed out by the "hold still" bar
        for k, r in enumerate((70, 92)):
            ctx.new_path()
            ctx.arc(160, 158, r, math.pi / 2 - side * math.pi / 2 - 0.5, math.pi / 2 - side * math.pi / 2 + 0.5) \
                if side < 0 else ctx.arc(160, 158, r, -0.5, 0.5)
            pen.line("#ffffff", 9 - 2 * k)
    rrect(ctx, 96, 240, 128, 24, 12)
    pen.paint("#f6bd60", width=6)


def glare(ctx):
    pen = _badge(ctx, "#f6bd60")
    _map(ctx, pen, 70, 110, 150, 110)
    star(ctx, 130, 150, 44, 14, points=4, rot=0)
    pen.paint("#ffffff", width=5)
    _arrow(ctx, pen, 190, 250, 270, 250)
    _phone(ctx, pen, 250, 150, 60, 100)


def far(ctx):
    pen = _badge(ctx, "#5fa8d3")
    _map(ctx, pen, 196, 136, 70, 52)
    _phone(ctx, pen, 82, 162, 64, 108)
    _arrow(ctx, pen, 124, 162, 186, 162)
    for dx, dy in ((-1, -1), (1, -1), (1, 1), (-1, 1)):  # the print grows as the phone comes near
        ctx.move_to(231 + dx * 48, 162 + dy * 42)
        ctx.line_to(231 + dx * 64, 162 + dy * 56)
        pen.line("#ffffff", 8)


def steep(ctx):
    pen = _badge(ctx, "#8e7dbe")
    poly(ctx, [(52, 226), (144, 226), (122, 186), (74, 186)])  # the print seen from the side
    pen.paint("#8ecae6", width=6)
    _map(ctx, pen, 178, 168, 100, 72)  # and seen from straight above
    start, end = math.pi * 1.12, math.pi * 1.9  # an arrow over the top, from one to the other
    for color, width in ((OUTLINE, 22), ("#ffffff", 11)):
        ctx.new_path()
        ctx.arc(164, 178, 84, start, end)
        pen.line(color, width)
    ex, ey = 164 + 84 * math.cos(end), 178 + 84 * math.sin(end)
    tx, ty = -math.sin(end), math.cos(end)  # the arc's direction at its end
    poly(ctx, [(ex + 22 * tx, ey + 22 * ty), (ex - 18 * ty - 6 * tx, ey + 18 * tx - 6 * ty),
               (ex + 18 * ty - 6 * tx, ey - 18 * tx - 6 * ty)])
    pen.paint("#ffffff", width=6)
    _phone(ctx, pen, 164, 52, 44, 64)


def _brackets(ctx, pen):
    for cx, cy, sx, sy in ((72, 74, 1, 1), (248, 74, -1, 1), (72, 242, 1, -1), (248, 242, -1, -1)):
        ctx.move_to(cx, cy + sy * 40)
        ctx.line_to(cx, cy)
        ctx.line_to(cx + sx * 40, cy)
        pen.line("#ffffff", 14)


def poster(ctx):
    pen = _badge(ctx, "#ef476f")
    _brackets(ctx, pen)
    _map(ctx, pen, 94, 110, 132, 96)


def page(ctx):
    pen = _badge(ctx, "#f28482")
    _brackets(ctx, pen)
    rrect(ctx, 112, 92, 96, 132, 6)
    pen.paint("#ffffff", width=6)
    circle(ctx, 160, 132, 18)
    pen.paint("#ffd166", width=5)
    poly(ctx, [(140, 206), (160, 152), (180, 206)])
    pen.paint("#90be6d", width=5)
    ctx.move_to(206, 226)  # a crayon
    ctx.line_to(246, 186)
    pen.line(OUTLINE, 22)
    ctx.move_to(206, 226)
    ctx.line_to(246, 186)
    pen.line("#e63946", 14)


DRAWINGS = {"CoachDark": dark, "CoachBlur": blur, "CoachGlare": glare, "CoachFar": far, "CoachSteep": steep,
            "CoachPoster": poster, "CoachPage": page}


def build(out_dir):
    folder = os.path.join(out_dir, "Textures", "UI")
    os.makedirs(folder, exist_ok=True)
    for name in HINTS:
        s = cairo.ImageSurface(cairo.FORMAT_ARGB32, SIZE, SIZE)
        DRAWINGS[name](cairo.Context(s))
        write_png(s, os.path.join(folder, name + ".png"))
