"""UI art: round icon buttons, markers, the popup frame and the loading bar, in the art's style."""
import math
import os

import cairo

from draw import FONT_TITLE, OUTLINE, Pen, circle, poly, rgb, rrect, star, text, write_png

BUTTON = 256  # icon buttons are 256 px: crisp at phone size, about 12 mm on screen


def _surface(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    return s, cairo.Context(s)


def round_button(ctx, color):
    """The icon buttons' disc, 256 px across, with its shadow; returns the pen to draw the icon with."""
    pen = Pen(ctx, 8.0)
    circle(ctx, 128, 134, 112)
    ctx.set_source_rgba(0.1, 0.1, 0.2, 0.25)
    ctx.fill()
    circle(ctx, 128, 124, 112)
    pen.paint(color)
    circle(ctx, 128, 124, 92)
    ctx.set_source_rgba(1, 1, 1, 0.18)
    ctx.fill()
    return pen


def icon_home(ctx, pen):
    poly(ctx, [(64, 124), (128, 66), (192, 124), (176, 124), (176, 184), (80, 184), (80, 124)])
    pen.paint("#ffffff", width=7)
    rrect(ctx, 112, 138, 32, 46, 6)
    pen.paint("#f2cc8f", width=6)


def icon_clothes(ctx, pen):
    poly(ctx, [(96, 70), (160, 70), (200, 100), (184, 132), (168, 122), (168, 184), (88, 184), (88, 122),
               (72, 132), (56, 100)])
    pen.paint("#ffffff", width=7)
    ctx.move_to(108, 70)
    ctx.curve_to(112, 92, 144, 92, 148, 70)
    pen.ink(6)


def icon_flags(ctx, pen):
    ctx.move_to(80, 196)
    ctx.line_to(80, 60)
    pen.ink(9)
    ctx.move_to(84, 64)
    ctx.curve_to(120, 48, 150, 84, 192, 66)
    ctx.line_to(192, 136)
    ctx.curve_to(150, 154, 120, 118, 84, 134)
    ctx.close_path()
    pen.paint("#ffffff", width=7)
    circle(ctx, 136, 100, 16)
    pen.paint("#e63946", width=5)


def icon_quiz(ctx, pen):
    text(ctx, "?", 128, 178, 150, color="#ffffff", bold=True, halo=OUTLINE, halo_width=14)


def icon_close(ctx, pen):
    for a in (math.pi / 4, -math.pi / 4):
        ctx.save()
        ctx.translate(128, 124)
        ctx.rotate(a)
        rrect(ctx, -64, -15, 128, 30, 15)
        pen.paint("#ffffff", width=7)
        ctx.restore()


def icon_check(ctx, pen):
    poly(ctx, [(62, 128), (92, 98), (116, 122), (170, 66), (200, 96), (116, 180)])
    pen.paint("#ffffff", width=7)


def icon_turn(direction):
    def draw(ctx, pen):
        s = direction  # -1: the tip on the left; 1: on the right
        poly(ctx, [(128 + s * 70, 124), (128 + s * 6, 62), (128 + s * 6, 100), (128 - s * 66, 100),
                   (128 - s * 66, 148), (128 + s * 6, 148), (128 + s * 6, 186)])
        pen.paint("#ffffff", width=7)
    return draw


def icon_puzzle_step(direction):
    """A puzzle piece with a pointer to its side: the next or the previous puzzle, unlike the plain
    turn arrows that go back."""
    def draw(ctx, pen):
        s = direction
        cx = 128 - s * 18
        rrect(ctx, cx - 44, 96, 88, 88, 12)
        circle(ctx, cx, 90, 20)
        circle(ctx, cx - s * 50, 140, 18)
        pen.paint("#ffffff", width=7)
        poly(ctx, [(128 + s * 84, 140), (128 + s * 48, 108), (128 + s * 48, 172)])
        pen.paint("#ffffff", width=7)
    return draw


def icon_label(label, size):
    def draw(ctx, pen):
        text(ctx, label, 128, 124 + size * 0.36, size, color="#ffffff", bold=True, halo=OUTLINE, halo_width=10)
    return draw


BUTTONS = {
    "Home": ("#5fa8d3", icon_home),
    "Mode_Clothes": ("#f28482", icon_clothes),
    "Mode_Flags": ("#84a59d", icon_flags),
    "Quiz": ("#f6bd60", icon_quiz),
    "Close": ("#e76f51", icon_close),
    "TurnLeft": ("#8e7dbe", icon_turn(-1)),
    "TurnRight": ("#8e7dbe", icon_turn(1)),
    "QuizYes": ("#52b788", icon_check),
    "QuizNo": ("#e63946", icon_close),
    "PuzzlePrev": ("#f4a261", icon_puzzle_step(-1)),
    "PuzzleNext": ("#f4a261", icon_puzzle_step(1)),
    "Language_Korean": ("#ef476f", icon_label("한국어", 62)),
    "Language_English": ("#118ab2", icon_label("English", 50)),
}


def search_marker(ctx, size):
    """Corner brackets and a magnifier: 'point the camera at the poster'."""
    pen = Pen(ctx, 10)
    m, L = 40, 120
    for cx, cy, sx, sy in ((m, m, 1, 1), (size - m, m, -1, 1), (m, size - m, 1, -1), (size - m, size - m, -1, -1)):
        ctx.move_to(cx, cy + sy * L)
        ctx.line_to(cx, cy)
        ctx.line_to(cx + sx * L, cy)
        pen.line("#ffffff", 30)
        ctx.move_to(cx, cy + sy * L)
        ctx.line_to(cx, cy)
        ctx.line_to(cx + sx * L, cy)
        pen.line("#5fa8d3", 18)
    c = size / 2
    ctx.move_to(c + 40, c + 40)
    ctx.line_to(c + 100, c + 100)
    pen.line(OUTLINE, 34)
    ctx.move_to(c + 40, c + 40)
    ctx.line_to(c + 100, c + 100)
    pen.line("#f6bd60", 20)
    circle(ctx, c - 10, c - 10, 72)
    pen.paint("#ffffff", width=12)
    circle(ctx, c - 10, c - 10, 52)
    pen.paint("#bfe3f2", width=6)
    star(ctx, c - 10, c - 10, 26, 11)
    pen.paint("#f6bd60", width=5)


def focus_ring(ctx, size):
    c = size / 2
    for r, col, wdt in ((c - 30, "#ffffff", 26), (c - 30, "#f6bd60", 14)):
        ctx.new_path()
        ctx.arc(c, c, r, 0, 2 * math.pi)
        ctx.set_source_rgb(*rgb(col))
        ctx.set_line_width(wdt)
        ctx.stroke()
    for k in range(12):
        a = k * math.pi / 6
        circle(ctx, c + (c - 30) * math.cos(a), c + (c - 30) * math.sin(a), 11 if k % 3 == 0 else 6)
        Pen(ctx, 3).paint("#ffffff" if k % 3 else "#ef476f")


def starred_board(ctx, w, h, drop, cut, radius, inner, stars):
    """A blue board with its shadow, a cream inner line and a row of stars on its top edge.

    drop: how far the shadow falls below the board; cut: how much shorter than the picture the board is;
    inner: (x, y, corner radius) of the cream line; stars: (first x, spacing, y, outer radius, inner radius).
    """
    pen = Pen(ctx, 8)
    rrect(ctx, 16, 12 + drop, w - 32, h - cut, radius)
    ctx.set_source_rgba(0.1, 0.1, 0.2, 0.25)
    ctx.fill()
    rrect(ctx, 16, 12, w - 32, h - cut, radius)
    pen.paint("#5fa8d3")
    x, y, r = inner
    rrect(ctx, x, y, w - 2 * x, h - 2 * x, r)
    pen.paint("#fffaf0", width=5)
    first, spacing, star_y, outer, inner_r = stars
    for k, sx in enumerate(range(first, w - (first - 30), spacing)):
        star(ctx, sx, star_y, outer, inner_r, rot=k * 0.3)
        pen.paint(["#f6bd60", "#f28482", "#ffffff"][k % 3], width=2.5)


def popup_frame(ctx, w, h):
    starred_board(ctx, w, h, drop=12, cut=32, radius=56, inner=(44, 40, 36), stars=(90, 70, 26, 9, 4))


def loading_bar(ctx, w, h, fill):
    pen = Pen(ctx, 5)
    rrect(ctx, 6, 6, w - 12, h - 12, (h - 12) / 2)
    if fill:
        grad = cairo.LinearGradient(0, 0, 0, h)
        grad.add_color_stop_rgb(0, *rgb("#ffd166"))
        grad.add_color_stop_rgb(1, *rgb("#f4a261"))
        ctx.set_source(grad)
        ctx.fill_preserve()
        pen.paint(None)
        ctx.set_source_rgba(1, 1, 1, 0.45)
        rrect(ctx, 22, 14, w - 44, (h - 12) * 0.28, 6)
        ctx.fill()
    else:
        pen.paint("#e9ecef")


def plain_button(ctx, w, h):
    pen = Pen(ctx, 7)
    rrect(ctx, 10, 20, w - 20, h - 28, (h - 28) / 2)
    ctx.set_source_rgba(0.1, 0.1, 0.2, 0.25)
    ctx.fill()
    rrect(ctx, 10, 10, w - 20, h - 28, (h - 28) / 2)
    pen.paint("#f6bd60")
    rrect(ctx, 30, 22, w - 60, (h - 28) * 0.3, 12)
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.fill()


# The app's title plate per language: the name large on a frame like the popups', the
# poster's heading under it.
TITLES = {"Title_Korean": ("오르반타 월드", "세계 여러 나라"), "Title_English": ("Orvanta World", "Countries of the World")}


def title_art(ctx, w, h, title, subtitle):
    starred_board(ctx, w, h, drop=16, cut=36, radius=60, inner=(40, 34, 42), stars=(80, 64, 23, 8, 3.5))
    text(ctx, title, w / 2, h * 0.5, 78, color="#ef476f", bold=True, halo="#ffffff", halo_width=8,
         family=FONT_TITLE)
    text(ctx, subtitle, w / 2, h * 0.5 + 62, 36, color="#3d405b", bold=True)


def build(out_dir):
    folder = os.path.join(out_dir, "Textures", "UI")
    os.makedirs(folder, exist_ok=True)
    for name, (color, icon) in BUTTONS.items():
        s, ctx = _surface(BUTTON, BUTTON)
        pen = round_button(ctx, color)
        icon(ctx, pen)
        write_png(s, os.path.join(folder, name + ".png"))
    for name, (w, h), fn in (("SearchMarker", (512, 512), lambda c: search_marker(c, 512)),
                             ("FocusRing", (512, 512), lambda c: focus_ring(c, 512)),
                             ("PopupFrame", (1024, 768), lambda c: popup_frame(c, 1024, 768)),
                             ("LoadingBar_Back", (1024, 64), lambda c: loading_bar(c, 1024, 64, False)),
                             ("LoadingBar_Fill", (1024, 64), lambda c: loading_bar(c, 1024, 64, True)),
                             ("Switch_Back", (256, 128), lambda c: loading_bar(c, 256, 128, False)),
                             ("Switch_Fill", (256, 128), lambda c: loading_bar(c, 256, 128, True)),
                             ("Button", (512, 160), lambda c: plain_button(c, 512, 160))):
        s, ctx = _surface(w, h)
        fn(ctx)
        write_png(s, os.path.join(folder, name + ".png"))
    for name, (title, subtitle) in TITLES.items():
        s, ctx = _surface(760, 300)
        title_art(ctx, 760, 300, title, subtitle)
        write_png(s, os.path.join(folder, name + ".png"))

