"""Drawing primitives shared by every picture: colours, paths, the pen and text.

All art is drawn through a Pen, which paints either in full colour or as line art
(white fills, black outlines) for the coloring pages, so both come from one drawing.
"""
import contextlib
import math

import cairo

OUTLINE = "#4a3428"
FONT_REGULAR = "NanumGothic"
FONT_BOLD = "NanumGothic"  # fontconfig picks NanumGothicBold for the bold weight
FONT_TITLE = "NanumSquareRound"


def rgb(color):
    """'#rrggbb' -> (r, g, b) in 0..1."""
    c = color.lstrip("#")
    return tuple(int(c[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    """Blend two '#rrggbb' colours, t=0 gives a and t=1 gives b."""
    ca, cb = rgb(a), rgb(b)
    return "#" + "".join("%02x" % round(255 * (x + (y - x) * t)) for x, y in zip(ca, cb))


def darker(color, t=0.25):
    return mix(color, "#2a1a10", t)


def lighter(color, t=0.35):
    return mix(color, "#ffffff", t)


class Pen:
    """Fills and outlines the current path in one consistent style.

    line_art turns every fill white and every outline black; detail marks (patterns,
    shading) become thin lines or vanish, so a drawing doubles as a coloring page.
    """

    def __init__(self, ctx, width=2.0, line_art=False):
        self.ctx = ctx
        self.width = width
        self.line_art = line_art
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)

    def part(self, name):
        """Names the figure part that the next strokes belong to; one picture ignores it."""

    def paint(self, fill, outline=True, width=None):
        """Fill the current path with a colour and outline it; the path is consumed."""
        ctx = self.ctx
        if fill is not None:
            ctx.set_source_rgb(*rgb("#ffffff" if self.line_art else fill))
            ctx.fill_preserve()
        if outline:
            ctx.set_source_rgb(*rgb("#000000" if self.line_art else OUTLINE))
            ctx.set_line_width((width or self.width) * (1.15 if self.line_art else 1.0))
            ctx.stroke()
        else:
            ctx.new_path()

    def solid(self, fill):
        """Fill without outline in a colour that stays dark in line art (eyes, small marks)."""
        self.ctx.set_source_rgb(*rgb("#000000" if self.line_art else fill))
        self.ctx.fill()

    def detail(self, fill, alpha=1.0):
        """A mark without outline: colour in full-colour mode, a hairline in line art."""
        ctx = self.ctx
        if self.line_art:
            ctx.set_source_rgb(0, 0, 0)
            ctx.set_line_width(self.width * 0.45)
            ctx.stroke()
        else:
            ctx.set_source_rgba(*rgb(fill), alpha)
            ctx.fill()

    def shade(self, alpha=0.16):
        """Darken the current path a little (soft flat shading); nothing in line art."""
        ctx = self.ctx
        if self.line_art:
            ctx.new_path()
            return
        ctx.set_source_rgba(0.16, 0.08, 0.04, alpha)
        ctx.fill()

    def line(self, color, width=None):
        """Stroke the current path as a coloured line (black in line art)."""
        ctx = self.ctx
        ctx.set_source_rgb(*rgb("#000000" if self.line_art else color))
        ctx.set_line_width(width or self.width)
        ctx.stroke()

    def ink(self, width=None):
        self.line(OUTLINE, width)


# Paths -----------------------------------------------------------------------

def rect(ctx, x, y, w, h):
    ctx.rectangle(x, y, w, h)


def rrect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)


def poly(ctx, pts, close=True):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    if close:
        ctx.close_path()


def blob(ctx, pts, tension=0.5):
    """Closed smooth curve through the points (Catmull-Rom as cubic Beziers)."""
    n = len(pts)
    ctx.move_to(*pts[0])
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        ctx.curve_to(*c1, *c2, *p2)
    ctx.close_path()


def curve(ctx, pts, tension=0.5):
    """Open smooth curve through the points."""
    ext = [pts[0]] + list(pts) + [pts[-1]]
    ctx.move_to(*pts[0])
    for i in range(1, len(ext) - 2):
        p0, p1, p2, p3 = ext[i - 1], ext[i], ext[i + 1], ext[i + 2]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        ctx.curve_to(*c1, *c2, *p2)


def star(ctx, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    poly(ctx, pts)


# Text ------------------------------------------------------------------------

def set_font(ctx, size, bold=False, family=None):
    ctx.select_font_face(family or (FONT_BOLD if bold else FONT_REGULAR), cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    opts = cairo.FontOptions()
    opts.set_hint_style(cairo.HINT_STYLE_NONE)
    opts.set_hint_metrics(cairo.HINT_METRICS_OFF)
    ctx.set_font_options(opts)


def text_width(ctx, text):
    return ctx.text_extents(text).x_advance


def text(ctx, s, x, y, size, color="#3a2a20", bold=False, align="center", halo=None,
         halo_width=None, family=None):
    """Draw one line with its baseline at y; align is 'left', 'center' or 'right'.

    halo paints a rounded outline behind the letters so text reads on busy ground.
    """
    set_font(ctx, size, bold, family)
    w = text_width(ctx, s)
    x0 = {"left": x, "center": x - w / 2, "right": x - w}[align]
    ctx.move_to(x0, y)
    ctx.text_path(s)
    if halo:
        ctx.set_source_rgb(*rgb(halo))
        ctx.set_line_width(halo_width or size * 0.28)
        ctx.stroke_preserve()
    ctx.set_source_rgb(*rgb(color))
    ctx.fill()
    return w


# Surfaces --------------------------------------------------------------------

def write_png(surface, path):
    """Write a surface as PNG; cairo's encoder is deterministic for equal pixels."""
    surface.flush()
    surface.write_to_png(path)


def pdf_surface(path, width_pt, height_pt):
    """A PDF surface whose metadata is fixed so equal drawings give equal bytes."""
    s = cairo.PDFSurface(path, width_pt, height_pt)
    s.set_metadata(cairo.PDFMetadata.CREATE_DATE, "2024-01-01T00:00:00")
    s.set_metadata(cairo.PDFMetadata.MOD_DATE, "2024-01-01T00:00:00")
    s.set_metadata(cairo.PDFMetadata.CREATOR, "Orvanta World content builder")
    return s


def capsule_path(ctx, x1, y1, x2, y2, r):
    """A thick rounded stroke from (x1, y1) to (x2, y2) as a closed path (arms, legs)."""
    a = math.atan2(y2 - y1, x2 - x1)
    ctx.new_sub_path()
    ctx.arc(x2, y2, r, a - math.pi / 2, a + math.pi / 2)
    ctx.arc(x1, y1, r, a + math.pi / 2, a + 3 * math.pi / 2)
    ctx.close_path()


@contextlib.contextmanager
def placed(ctx, x, y, scale):
    """Draws what the block draws translated to (x, y) and scaled uniformly; restores the context after."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(scale, scale)
    try:
        yield
    finally:
        ctx.restore()
