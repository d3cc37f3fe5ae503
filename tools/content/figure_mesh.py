"""Each figure as rounded 3D parts: every part of figure_parts is its outline inflated, thick
in the middle and thin at the edge, hung at the pivot the poster's figure animation turns.

A part's surface is a grid over the figure picture (Figure_NN.png) inside the part's outline:
the front bulges towards the viewer (-z) and the back away from it (+z) by a round profile of
the distance to the outline, both meeting on the outline, so each part is a closed surface.
Parts later in figure_parts.PARTS stand in front of the ones before them where they overlap.

Every vertex reads the figure picture at a fixed place (its UV), so the colours a page lifts
into that picture dress the figure with no work per frame: the front reads the picture where
the vertex lies (the drawing's own lines and face included); the back and the outline ring
read the nearest texel of the same part that is coloured in (not a line), so the sides and
the back show the child's colours and never the paper or the ink.

Figure_NN.mesh, little endian:
  "ORVFIG01", u32 part count, then per part:
  u8 name length, name (ASCII), i32 parent part (-1 for the root, else an earlier part),
  f32 pivot x, y (figure units), u32 vertex count, u32 triangle count,
  vertices (f32 position xyz, normal xyz, uv), triangles (3 x u32 each).
Figure units: the picture's height is 1, its centre the origin, x right, y up; a triangle
winds so that cross(b - a, c - a) points out of the surface.
"""
import os
import struct

import cairo
import numpy as np

import colour_map
import content_data
import figure_parts
import figures
import pictures
from draw import Pen

MAGIC = b"ORVFIG01"
STEP = 4  # texels between grid vertices, widened for a figure that would go over BUDGET
BUDGET = 20000  # triangles a figure
DEPTH = 0.5  # a part's half-thickness over its half-width where it is widest
OVERLAP_DEPTH = 0.6  # how much of its own half-thickness a part sinks into the parts behind it
PARENTS = {"Body": None, "ArmLeft": "Body", "PropLeft": "ArmLeft", "ArmRight": "Body",
           "PropRight": "ArmRight", "Head": "Body", "Hair": "Head"}
ORDER = ("Body", "ArmLeft", "PropLeft", "ArmRight", "PropRight", "Head", "Hair")  # parents first


def _alpha(surface):
    surface.flush()
    h, stride = surface.get_height(), surface.get_stride()
    data = np.frombuffer(surface.get_data(), np.uint8).reshape(h, stride // 4, 4)
    return data[:, :surface.get_width(), 3].astype(np.float32) / 255.0


def part_alphas(number):
    """The alpha of each part on the figure picture's texel grid, in PARTS order."""
    return [_alpha(pictures._art_surface(figures, lambda ctx, p=part: figures.draw(number, figure_parts.PartPen(
        ctx, p, pictures.ART_PEN)))) for part in figure_parts.PARTS]


def coloured_texels(number, alphas):
    """Per part, the texels where it is the visible part and coloured in (no outline over it)."""
    line_art = colour_map._on_white(number, pictures.ART_PEN / colour_map.LINE_ART_WIDENING)
    line_art.flush()
    h, w = alphas[0].shape
    gray = np.frombuffer(line_art.get_data(), np.uint8).reshape(h, line_art.get_stride() // 4, 4)[:, :w, 1]
    covered = np.zeros((h, w), bool)
    visible = [None] * len(alphas)
    for k in range(len(alphas) - 1, -1, -1):  # front to back
        solid = alphas[k] > 0.5
        visible[k] = solid & ~covered
        covered |= solid
    return [v & (gray >= 250) for v in visible], visible


def _nearest(points, pool):
    """For each (x, y) point, the nearest point of pool (both N x 2 arrays)."""
    out = np.empty_like(points)
    for start in range(0, len(points), 512):
        chunk = points[start:start + 512]
        d = ((chunk[:, None, :] - pool[None, :, :]) ** 2).sum(axis=2)
        out[start:start + 512] = pool[d.argmin(axis=1)]
    return out


def _grid_mask(alpha, step):
    h, w = alpha.shape
    xs = np.arange(0, w + 1, step)
    ys = np.arange(0, h + 1, step)
    cx = np.clip(xs, 0, w - 1)
    cy = np.clip(ys, 0, h - 1)
    return xs, ys, alpha[np.ix_(cy, cx)] > 0.5


def _outline_points(alpha):
    """Texel centres on the part's edge: inside, with a 4-neighbour outside."""
    solid = np.pad(alpha > 0.5, 1)
    inner = solid[1:-1, 1:-1]
    edge = inner & ~(solid[:-2, 1:-1] & solid[2:, 1:-1] & solid[1:-1, :-2] & solid[1:-1, 2:])
    ys, xs = np.nonzero(edge)
    return np.stack([xs + 0.5, ys + 0.5], axis=1).astype(np.float64)


def part_surface(alpha, step):
    """The part's grid cells as a closed front-and-back surface, before depth: vertex texel
    positions, distance to the outline, whether a vertex is on the rim, and the triangles of
    the front (as indices into the vertices). None when the part has no cell."""
    xs, ys, inside = _grid_mask(alpha, step)
    gh, gw = inside.shape
    index = -np.ones((gh, gw), np.int64)
    tris = []
    corners = ((0, 0), (0, 1), (1, 1), (1, 0))  # (row, col) offsets: top-left, top-right, bottom-right, bottom-left
    for r in range(gh - 1):
        for c in range(gw - 1):
            ins = [inside[r + dr, c + dc] for dr, dc in corners]
            count = sum(ins)
            if count < 3:
                continue
            cells = [(r + dr, c + dc) for (dr, dc), i in zip(corners, ins) if i]
            for rc in cells:
                if index[rc] < 0:
                    index[rc] = 0
            if count == 4:
                tris += [(cells[0], cells[1], cells[2]), (cells[0], cells[2], cells[3])]
            else:
                tris.append(tuple(cells))
    if not tris:
        return None
    used = np.argwhere(index >= 0)
    index[used[:, 0], used[:, 1]] = np.arange(len(used))
    positions = np.stack([xs[used[:, 1]], ys[used[:, 0]]], axis=1).astype(np.float64)
    faces = np.array([[index[a], index[b], index[c]] for a, b, c in tris], np.int64)
    # Going round a cell top-left, top-right, bottom-right in picture rows (y down) is clockwise
    # seen from -z with y up: the front's winding.
    faces, rim = _without_pinches(faces, len(positions))
    if not len(faces):
        return None
    outline = _outline_points(alpha)
    dist = np.sqrt(((positions[:, None, :] - outline[None, ::3, :]) ** 2).sum(axis=2).min(axis=1)) if len(
        outline) else np.zeros(len(positions))
    dist[rim] = 0.0
    return positions, dist, rim, faces


def _rim(faces, count):
    """Per vertex: on the surface's edge; and the edges (sorted pairs) inside it."""
    edges = np.sort(np.concatenate([faces[:, [0, 1]], faces[:, [1, 2]], faces[:, [2, 0]]]), axis=1)
    unique, uses = np.unique(edges, axis=0, return_counts=True)
    rim = np.zeros(count, bool)
    rim[unique[uses == 1].ravel()] = True
    return rim, unique[uses > 1]


def _without_pinches(faces, count):
    """The triangles, less those with every corner on the rim or on an inner edge between two
    rim vertices: the front and back meet on the rim, so there the part would have no thickness
    and its two sides would share the triangle or the edge. Removing them can make new rim vertices, so it repeats until none is left."""
    while True:
        rim, inner = _rim(faces, count)
        pinched = set(map(tuple, inner[rim[inner[:, 0]] & rim[inner[:, 1]]]))
        keep = np.array([not rim[f].all() and not any((min(a, b), max(a, b)) in pinched
                                                      for a, b in ((f[0], f[1]), (f[1], f[2]), (f[2], f[0])))
                         for f in faces], bool)
        if keep.all():
            return faces, rim
        faces = faces[keep]


def _profile(dist):
    """Half-thickness by distance to the outline: a round edge rising to DEPTH of the widest."""
    widest = max(dist.max(), 1e-6)
    d = np.minimum(dist, widest)
    return DEPTH * np.sqrt(np.maximum(0.0, d * (2 * widest - d)))


def _normals(positions, faces):
    n = np.zeros_like(positions)
    a, b, c = positions[faces[:, 0]], positions[faces[:, 1]], positions[faces[:, 2]]
    face = np.cross(b - a, c - a)
    for k in range(3):
        np.add.at(n, faces[:, k], face)
    length = np.linalg.norm(n, axis=1, keepdims=True)
    return n / np.maximum(length, 1e-12)


def build_parts(number, step=STEP):
    """Per part (in ORDER): name, parent, pivot, vertices (N x 8) and triangles (M x 3)."""
    alphas = part_alphas(number)
    coloured, visible = coloured_texels(number, alphas)
    h, w = alphas[0].shape
    to_figure = 1.0 / h  # texel -> figure units
    front_z = np.full((h // step + 1, w // step + 1), np.inf)  # the frontmost surface so far (front is -z)
    made = {}
    for k, name in enumerate(figure_parts.PARTS):
        surface = part_surface(alphas[k], step)
        if surface is None:
            continue
        positions, dist, rim, faces = surface
        half = _profile(dist)
        cell = (positions[:, 1] // step).astype(int), (positions[:, 0] // step).astype(int)
        # Stand in front of the parts already placed: where they overlap, this part's front is
        # at least OVERLAP_DEPTH of its own half-thickness before theirs.
        behind = front_z[cell]
        taken = np.isfinite(behind)
        shift = min(0.0, float((behind + (1 - OVERLAP_DEPTH) * half)[taken].min())) if taken.any() else 0.0
        z_front = shift - half
        z_back = shift + half
        front_z[cell] = np.minimum(behind, z_front)
        made[name] = _closed_part(positions, rim, faces, z_front, z_back, coloured[k], visible[k], alphas[k],
                                  w, h, to_figure)
    drawing = pictures.ART_SCALE * (1 - 2 * pictures.ART_PAD)
    out = []
    for name in ORDER:
        if name not in made:
            continue
        px, py = figure_parts.PIVOTS[name]
        tx, ty = px * drawing + w * pictures.ART_PAD, py * drawing + h * pictures.ART_PAD
        parent = PARENTS[name]
        while parent is not None and parent not in made:
            parent = PARENTS[parent]
        out.append((name, parent, ((tx - w / 2) * to_figure, (h / 2 - ty) * to_figure)) + made[name])
    return out


def _closed_part(positions, rim, faces, z_front, z_back, coloured, visible, alpha, w, h, to_figure):
    """Front and back sheets joined on the rim: the rim's vertices appear once in each sheet,
    at one position, so the surface is closed while the front reads its own texels and the back
    the nearest coloured ones."""
    own = np.clip(np.floor(positions).astype(int), 0, [w - 1, h - 1])
    pool = np.argwhere(coloured)[:, ::-1]
    if not len(pool):
        pool = np.argwhere(visible)[:, ::-1]
    if not len(pool):
        pool = np.argwhere(alpha > 0.5)[:, ::-1]
    pool = pool[::max(1, len(pool) // 6000)].astype(np.float64) + 0.5
    # The front reads where it lies while the part shows there; elsewhere (hidden by a part in
    # front of it, or on its rim's ink) the nearest coloured texel.
    front_uv = positions.copy()
    shown = visible[own[:, 1], own[:, 0]] & ~rim
    if (~shown).any():
        front_uv[~shown] = _nearest(positions[~shown], pool)
    back_uv = positions.copy()
    is_coloured = coloured[own[:, 1], own[:, 0]] & ~rim
    if (~is_coloured).any():
        back_uv[~is_coloured] = _nearest(positions[~is_coloured], pool)
    n = len(positions)
    xy = np.stack([(positions[:, 0] - w / 2) * to_figure, (h / 2 - positions[:, 1]) * to_figure], axis=1)
    front = np.concatenate([xy, (z_front * to_figure)[:, None]], axis=1)
    back = np.concatenate([xy, (z_back * to_figure)[:, None]], axis=1)
    back[rim] = front[rim]
    all_positions = np.concatenate([front, back])
    all_faces = np.concatenate([faces, faces[:, ::-1] + n])
    # Normals over the welded surface, so the rim is smooth where the sheets meet.
    welded = np.arange(2 * n)
    welded[n:][rim] = np.nonzero(rim)[0]
    normals = _normals(all_positions, welded[all_faces])[welded]
    uv = np.concatenate([front_uv, back_uv])
    uv = np.stack([uv[:, 0] / w, 1.0 - uv[:, 1] / h], axis=1)
    keep = np.unique(all_faces)
    remap = -np.ones(2 * n, np.int64)
    remap[keep] = np.arange(len(keep))
    vertices = np.concatenate([all_positions, normals, uv], axis=1)[keep]
    return vertices.astype(np.float32), remap[all_faces].astype(np.uint32)


def write(path, parts):
    names = [p[0] for p in parts]
    out = bytearray(MAGIC + struct.pack("<I", len(parts)))
    for name, parent, pivot, vertices, faces in parts:
        raw = name.encode("ascii")
        out += struct.pack("<B", len(raw)) + raw
        out += struct.pack("<i2f2I", -1 if parent is None else names.index(parent), pivot[0], pivot[1],
                           len(vertices), len(faces))
        out += vertices.astype("<f4").tobytes() + faces.astype("<u4").tobytes()
    with open(path, "wb") as f:
        f.write(bytes(out))


def outputs(number):
    return ("Models/Figure_%s.mesh" % content_data.nn(number),)


def build(out_dir, number):
    path = os.path.join(out_dir, outputs(number)[0])
    os.makedirs(os.path.dirname(path), exist_ok=True)
    step = STEP
    parts = build_parts(number, step)
    while sum(len(p[4]) for p in parts) > BUDGET:
        step += 1
        parts = build_parts(number, step)
    write(path, parts)


if __name__ == "__main__":  # a quick look: triangle counts per figure
    import sys
    for n in map(int, sys.argv[1:]):
        parts = build_parts(n)
        print(n, sum(len(p[4]) for p in parts), [(p[0], len(p[4])) for p in parts])
