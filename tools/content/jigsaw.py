"""The jigsaw cut shared by all 21 puzzle pictures: a 3 x 3 grid whose inner edges carry round
tabs and blanks. Each piece's mask covers its cell widened by MARGIN of a cell on every side
(room for the tabs); white opaque inside the piece, transparent outside. Outline.png draws every
cut line over the whole board, so the grey board shows where each piece goes."""
import os

import cairo

from draw import write_png

COLUMNS, ROWS = 3, 3
MARGIN = 0.25          # of a cell, on each side of a piece's mask
CELL = (256, 192)      # mask pixels per cell (the pictures are 4:3)
TAB = 0.2              # tab radius, of the shorter cell side


def _vertical_sign(column, row):
    """+1: the edge right of (column, row) bulges right; -1: left. Alternates like a checker."""
    return 1 if (column + row) % 2 == 0 else -1


def _horizontal_sign(column, row):
    """+1: the edge below (column, row) bulges down; -1: up."""
    return -1 if (column + row) % 2 == 0 else 1


def _edge(ctx, x0, y0, x1, y1, bulge):
    """A cut from (x0, y0) to (x1, y1); `bulge` 0 is straight, else a round tab on the left of the
    direction of travel (+1) or the right (-1), as drawn in device pixels."""
    if bulge == 0:
        ctx.line_to(x1, y1)
        return
    dx, dy = x1 - x0, y1 - y0
    length = (dx * dx + dy * dy) ** 0.5
    ux, uy = dx / length, dy / length
    nx, ny = uy * bulge, -ux * bulge        # the tab's side
    r = TAB * min(CELL)
    neck = 0.5 * length - 0.7 * r

    def at(along, out):
        return x0 + ux * along + nx * out, y0 + uy * along + ny * out

    ctx.line_to(*at(neck, 0))
    ctx.curve_to(*at(neck + 0.25 * r, 0.45 * r), *at(neck - 0.45 * r, 1.55 * r), *at(0.5 * length, 1.6 * r))
    ctx.curve_to(*at(length - neck + 0.45 * r, 1.55 * r), *at(length - neck - 0.25 * r, 0.45 * r),
                 *at(length - neck, 0))
    ctx.line_to(x1, y1)


def piece_path(ctx, column, row, left, top):
    """The outline of piece (column, row) with its cell's top-left corner at (left, top)."""
    w, h = CELL
    right_bulge = _vertical_sign(column, row) if column < COLUMNS - 1 else 0
    left_bulge = -_vertical_sign(column - 1, row) if column > 0 else 0
    bottom_bulge = _horizontal_sign(column, row) if row < ROWS - 1 else 0
    top_bulge = -_horizontal_sign(column, row - 1) if row > 0 else 0
    # Clockwise on screen (y down): top to the right, right side down, bottom to the left, left up.
    # The outward side is on the left of travel for a clockwise walk in y-down pixels.
    ctx.move_to(left, top)
    _edge(ctx, left, top, left + w, top, top_bulge)
    _edge(ctx, left + w, top, left + w, top + h, right_bulge)
    _edge(ctx, left + w, top + h, left, top + h, bottom_bulge)
    _edge(ctx, left, top + h, left, top, left_bulge)
    ctx.close_path()


def piece_number(column, row):
    """Pieces are numbered 1..9 row by row from the top left."""
    return row * COLUMNS + column + 1


def build(out_dir):
    folder = os.path.join(out_dir, "Textures", "Puzzle", "Pieces")
    os.makedirs(folder, exist_ok=True)
    w, h = CELL
    mw, mh = int(w * (1 + 2 * MARGIN)), int(h * (1 + 2 * MARGIN))
    for row in range(ROWS):
        for column in range(COLUMNS):
            surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, mw, mh)
            ctx = cairo.Context(surface)
            piece_path(ctx, column, row, w * MARGIN, h * MARGIN)
            ctx.set_source_rgba(1, 1, 1, 1)
            ctx.fill_preserve()
            ctx.set_source_rgba(0.25, 0.18, 0.1, 1)  # a thin dark rim makes each piece stand out
            ctx.set_line_width(4)
            ctx.stroke()
            write_png(surface, os.path.join(folder, "Piece_%d.png" % piece_number(column, row)))
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w * COLUMNS, h * ROWS)
    ctx = cairo.Context(surface)
    for row in range(ROWS):
        for column in range(COLUMNS):
            piece_path(ctx, column, row, column * w, row * h)
    ctx.set_source_rgba(1, 1, 1, 0.95)
    ctx.set_line_width(5)
    ctx.stroke_preserve()
    ctx.set_source_rgba(0.2, 0.15, 0.1, 0.9)
    ctx.set_line_width(2.5)
    ctx.stroke()
    write_png(surface, os.path.join(folder, "Outline.png"))
