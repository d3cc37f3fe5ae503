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
    return out


def read_layouts(content, countries):
    layouts = {}
    for country in countries:
        path = content / "Textures" / "Coloring" / f"Page{country['number']}.json"
        layouts[country["number"]] = json.loads(path.read_text(encoding="utf-8"))
    return layouts


def coloring_scene(base, countries, content):
    """The expanded scene; `content` is the built content folder, which holds the pages' layouts."""
    return expand(base, {}, {"countries": page_variables(countries, read_layouts(content, countries))})
