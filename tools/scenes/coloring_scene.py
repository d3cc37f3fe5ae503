"""The coloring scene: one image target per country's coloring page, each showing the country's
figure standing where the page draws it."""

import json
import math

from expand import expand

# Printed width of a page in metres (A4 portrait); the page's layout gives the figure's box in
# page pixels.
PAGE_WIDTH = 0.21
# The standing figure is this much of the drawn figure's size, and leans back from upright by
# this many degrees over its drawing, so that a camera above the page sees it.
FIGURE_SIZE = 1.0
LEAN = 60.0
# The soft shadow on the page under the figure: its size over the figure's width, and how far
# up the print its centre lies behind the feet, over the figure's height.
SHADOW_WIDTH, SHADOW_DEPTH, SHADOW_BEHIND = 1.1, 0.45, 0.12
SHADOW_LIFT = 0.0005  # metres above the page, so the shadow never fights the page for depth


def page_variables(countries, layouts):
    """Per country: where its figure stands on its page (metres from the page centre, x to the
    right, z up the print), how big it is, and where its centre is once it leans back with its
    feet on the figure's ground line."""
    out = []
    for country in countries:
        number = country["number"]
        page = layouts[number]
        scale = PAGE_WIDTH / page["width"]
        x, y, w, h = page["figure"]
        height = h * scale * FIGURE_SIZE
        feet = (page["height"] / 2 - (y + h)) * scale
        out.append({
            "N": number, "NN": f"{number:02d}",
            "fx": round((x + w / 2 - page["width"] / 2) * scale, 5),
            "fup": round(height / 2 * math.cos(math.radians(LEAN)), 5),
            "fback": round(feet + height / 2 * math.sin(math.radians(LEAN)), 5),
            "lean": LEAN,
            "fw": round(w * scale * FIGURE_SIZE, 5),
            "fh": round(height, 5),
        })
        out[-1].update(_shadow(w * scale * FIGURE_SIZE, height))
    return out


def _shadow(width, height):
    """The shadow's placement in the figure's frame (which leans back by LEAN about x): flat on
    the page, its centre SHADOW_BEHIND of the figure's height up the print from the feet."""
    lean = math.radians(LEAN)
    up, back = SHADOW_LIFT, SHADOW_BEHIND * height  # from the feet, in the page's frame
    return {
        "shadowUp": round(-height / 2 + up * math.cos(lean) + back * math.sin(lean), 5),
        "shadowBack": round(-up * math.sin(lean) + back * math.cos(lean), 5),
        "shadowTilt": round(90.0 - LEAN, 5),
        "shadowWidth": round(SHADOW_WIDTH * width, 5),
        "shadowDepth": round(SHADOW_DEPTH * height, 5),
    }


def read_layouts(content, countries):
    layouts = {}
    for country in countries:
        path = content / "Textures" / "Coloring" / f"Page{country['number']}.json"
        layouts[country["number"]] = json.loads(path.read_text(encoding="utf-8"))
    return layouts


def coloring_scene(base, countries, content):
    """The expanded scene; `content` is the built content folder, which holds the pages' layouts."""
    return expand(base, {}, {"countries": page_variables(countries, read_layouts(content, countries))})
