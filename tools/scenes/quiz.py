"""Splices the flag quiz (content/Templates/Quiz.json) into an expanded main scene and makes the
"IcePartical" template from the same base.

The quiz's parts go where the scene keeps their kind: its controller among the roots, its band
(covers, hints, hint particle, UI) in the poster's Artwork, and each country's full-colour art and
drop zone under the hotspot that answers for the country. Each country's quiz region comes from the content
builder's Textures/Quiz/QuizLayout.json and is placed by the poster's own mapping.
"""

from expand import ExpandError, expand
from poster_hotspots import GROUP_COUNTRY

# A country's hotspot rests at this uniform scale, so what lies under it is placed in scaled
# units; the group hotspot of a country spread over its plate rests at 1.
HOTSPOT_REST_SCALE = 0.8


def quiz_hotspot(member):
    """The hotspot that answers for the country: the one a right answer plays and whose country
    number a drop reads. Members of a group name no country, so the group does."""
    if member["N"] == GROUP_COUNTRY:
        return f"Group_{member['NN']}", (member["px"], member["pz"]), 1.0
    return f"Country_{member['NN']}", (member["lx"], member["lz"]), HOTSPOT_REST_SCALE


def quiz_variables(member, region, poster_point, poster_width, layout_width):
    """The quiz region of one country on the poster plane, and in its hotspot's space."""
    x, y, w, h = region
    qx, qz = poster_point(x + w / 2, y + h / 2)
    qw, qh = round(w * poster_width / layout_width, 5), round(h * poster_width / layout_width, 5)
    _, (hx, hz), scale = quiz_hotspot(member)
    return {"qx": qx, "qz": qz, "qw": qw, "qh": qh,
            "ox": round((qx - hx) / scale, 5), "oz": round((qz - hz) / scale, 5),
            "ow": round(qw / scale, 5), "oh": round(qh / scale, 5)}


def with_quiz_variables(members, quiz_layout, poster_point, poster_width):
    regions = {entry["number"]: entry["region"] for entry in quiz_layout["countries"]}
    if sorted(regions) != [m["N"] for m in members]:
        raise ExpandError("QuizLayout.json: it must hold a region for every country")
    return [{**m, **quiz_variables(m, regions[m["N"]], poster_point, poster_width, quiz_layout["width"])}
            for m in members]


def _find(objects, path):
    name, _, rest = path.partition("/")
    for obj in objects:
        if obj.get("name") == name:
            return _find(obj.get("children", []), rest) if rest else obj
    raise ExpandError(f"main scene: no object at '{path}' to attach the quiz to")


def attach(scene, base, variables, members):
    """Adds the quiz's objects to `scene` (an expanded main scene), in place."""
    groups = {"countries": members}
    scene["objects"].extend(expand(base["roots"], variables, groups, "/Quiz/roots/"))
    artwork = _find(scene["objects"], "Posterband/ImageTarget_World/Artwork")
    artwork.setdefault("children", []).extend(expand(base["artwork"], variables, groups, "/Quiz/artwork/"))
    for member in members:
        hotspot = _find(artwork["children"], f"Hotspots/{quiz_hotspot(member)[0]}")
        hotspot.setdefault("children", []).extend(
            expand(base["hotspot"], {**variables, **member}, groups, "/Quiz/hotspot/"))


def effect(base):
    """The "IcePartical" template: the right-answer sparkle."""
    return {"objects": expand(base["effect"], {}, {}, "/Quiz/effect/")}
