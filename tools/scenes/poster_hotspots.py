"""The poster's hotspots and figures in a main scene, built per country.

  - Country_NN at the landmark: a 2D hotspot whose press opens the popup. A landmark that is
    a building pops up in 3D (Import3D): a pop-up model of crossed landmark cards, hidden until
    played, with the clips On3DBuilding and RotateBuilding; pressed once it stands, the model
    is a 3D hotspot (Collider3D) that grows and hops and speaks the country's name. Other
    landmarks dance and grow.
  - Costume_NN at the figure: a 2D hotspot that does not grow; its AniBand is the figure, whose
    parts (head, arms with what they hold, body) swing under the figure animator. Its touch box
    takes presses only while the figure or the flag in its place is drawn.
  - Russia spreads over its whole plate: one group hotspot there plays its landmark and its
    figure together; those two keep no touch box of their own and no country number.
"""

import sys
import pathlib

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "content"))
from figure_parts import PIVOTS  # noqa: E402

# Landmarks that are statues or landscapes rather than buildings: they stay 2D art that dances.
NOT_BUILDINGS = {1: "Statue of Liberty", 3: "Christ the Redeemer", 9: "Serengeti", 19: "Moai"}
GROUP_COUNTRY = 11  # Russia
VIEWS = (84, 85)     # the main scene's clothes view and flags view, where figures and flags are drawn

FIGURE_SIZE = (0.03, 0.045)  # world size of a figure's picture on the poster
ART_PAD = 0.04               # share of the picture left clear on each side (the content builder's)
DRAWING = (100.0, 160.0)     # the figure drawing's box in drawing units
# Drawing order by depth: how far each part sits towards the camera, in metres.
PART_LIFT = {"Hair": -0.0006, "Body": 0.0, "ArmLeft": 0.0006, "ArmRight": 0.0006, "PropLeft": 0.0009,
             "PropRight": 0.0009, "Head": 0.0012}


def _ids(number):
    """Object ids of one country's hotspot objects, clear of the base scene's own."""
    base = 5000 + number * 20
    return {"country": 1000 + number * 10, "landmark3d": base + 1, "costume": base + 2, "figure": base + 3,
            "group": base + 4, "costumeBox": base + 5}


def _touch_box(position, size):
    return {"name": "TouchBox", "layer": 1, "position": position,
            "components": [{"type": "BoxCollider", "fields": {"size": size}}, {"type": "BoxColliderTouch"}]}


def _sprite_object(name, sprite, size, position, rotation=None):
    obj = {"name": name, "position": position,
           "components": [{"type": "SpriteRenderer", "fields": {"sprite": sprite, "size": size}}]}
    if rotation:
        obj["rotation"] = rotation
    return obj


# The pop-up model is built in centimetres under a "Model" object scaled to metres: the 3D
# hotspot on it grows the model from this rest scale by half when pressed.
MODEL_SCALE = 0.01
BASE_WIDTH = 0.034  # metres, the pop-up's base and the width of its 3D hotspot's box


def _cm(values):
    return [round(v / MODEL_SCALE, 4) for v in values]


def _popup_model(country):
    """The landmark standing up in 3D: four landmark cards round a base, popped up when played.

    Landmark3D carries the pop-up's two clips (it stands facing the viewer, then turns). The
    rise from nothing is played by the animator of "Rise" whenever the landmark is shown: the
    turn follows the first clip within a frame, and one clip plays at a time. Under it, "Model"
    is what the 3D hotspot ("Press", a box over the base, narrow enough to leave the figure
    beside the landmark pressable once the model has grown) scales, and the animator of
    "Building" makes the landmark hop while the 3D hotspot plays.
    """
    nn, number = country["NN"], country["N"]
    cards = [{"name": f"Card{quarter}", "position": _cm([0, 0.026, 0]), "rotation": [0, 90 * quarter, 0],
              "scale": _cm([0.052, 0.052, MODEL_SCALE]),
              "components": [{"type": "MeshRenderer", "fields": {"mesh": "Quad", "transparent": True,
                                                                 "texture": f"Textures/Art/Landmark_{nn}.png"}}]}
             for quarter in range(4)]
    base = {"name": "Base", "position": _cm([0, 0.001, 0]), "scale": _cm([BASE_WIDTH, 0.002, BASE_WIDTH]),
            "components": [{"type": "MeshRenderer", "fields": {"mesh": "Cube", "color": [0.55, 0.78, 0.42, 1]}}]}
    building = {"name": "Building", "children": [base] + cards,
                "components": [{"type": "Animator", "fields": {"controller": "Animators/Landmark3D.json"}}]}
    press = {"name": "Press", "position": _cm([0, 0.026, 0]),
             "components": [{"type": "BoxCollider", "fields": {"size": _cm([BASE_WIDTH, 0.052, BASE_WIDTH])}},
                            {"type": "Collider3D", "fields": {"PuzzleNum": number}}]}
    model = {"name": "Model", "scale": [MODEL_SCALE] * 3, "children": [building, press]}
    rise = {"name": "Rise", "children": [model],
            "components": [{"type": "Animator", "fields": {"controller": "Animators/LandmarkRise.json"}}]}
    return {"id": _ids(number)["landmark3d"], "name": "Landmark3D", "active": False,
            "position": [0, 0.002, 0],
            "components": [{"type": "LegacyAnimation", "fields": {
                "playAutomatically": False,
                "clips": ["Animators/On3DBuilding.json", "Animators/RotateBuilding.json"]}}],
            "children": [rise]}


def _country(country, in_group):
    number, nn = country["N"], country["NN"]
    building = number not in NOT_BUILDINGS
    fields = {"PuzzleNum": 0 if in_group else number}
    components = [{"type": "Collider2D", "fields": fields}]
    children = [_sprite_object("Art", f"Textures/Art/Landmark_{nn}.png", [0.045, 0.045], [0, 0.0113, 0],
                               [60, 0, 0])]
    if not in_group:
        children.append(_touch_box([0, 0.02, 0], [0.05, 0.045, 0.03]))
    if building:
        fields.update({"Import3D": True, "Anim3D": _ids(number)["landmark3d"]})
        children.append(_popup_model(country))
    else:
        components.append({"type": "Animator", "fields": {"controller": "Animators/Hotspot.json"}})
    return {"id": _ids(number)["country"], "name": f"Country_{nn}", "position": [country["lx"], 0.001, country["lz"]],
            "components": components, "children": children}


def _costume(country, in_group):
    number, nn = country["N"], country["NN"]
    fields = {"PuzzleNum": 0 if in_group else number, "CanBig": False, "AniBand": [_ids(number)["figure"]]}
    components = [{"type": "Collider2D", "fields": fields}]
    children = []
    if not in_group:
        box = {**_touch_box([0, 0.02, 0], [0.032, 0.045, 0.03]), "id": _ids(number)["costumeBox"]}
        children.append(box)
        # Pressable only while its figure or its flag is drawn (the quiz hides both).
        components.append({"type": "TouchBoxFollowsViews", "fields": {"Box": box["id"], "Views": list(VIEWS)}})
    return {"id": _ids(number)["costume"], "name": f"Costume_{nn}", "position": [country["fx"], 0.001, country["fz"]],
            "components": components, "children": children}


def _group(country):
    return {"id": _ids(country["N"])["group"], "name": f"Group_{country['NN']}",
            "position": [country["px"], 0.001, country["pz"]],
            "components": [{"type": "Collider2D_Russia", "fields": {
                "PuzzleNum": country["N"], "CanBig": False,
                "Togather": [_ids(country["N"])["country"], _ids(country["N"])["costume"]]}}],
            "children": [_touch_box([0, 0.02, 0], [country["plateWidth"], 0.045, country["plateHeight"]])]}


def hotspots(countries):
    """The children of the poster's "Hotspots" object."""
    out = []
    for country in countries:
        in_group = country["N"] == GROUP_COUNTRY
        out += [_country(country, in_group), _costume(country, in_group)]
        if in_group:
            out.append(_group(country))
    return out


def _local(point, origin=(0.0, 0.0)):
    """A point of the figure drawing, relative to another, in the figure picture's local metres."""
    (x, y), (ox, oy) = point, origin
    span_x, span_y = (FIGURE_SIZE[i] * (1 - 2 * ART_PAD) / DRAWING[i] for i in (0, 1))
    return [round((x - ox) * span_x, 5), round((oy - y) * span_y, 5)]


def _centre():
    return (DRAWING[0] / 2, DRAWING[1] / 2)


def _part(nn, name, parent_pivot, children=()):
    """A pivot at the part's joint, holding the part's picture placed back over the figure."""
    pivot = PIVOTS[name]
    x, y = _local(pivot, parent_pivot)
    sx, sy = _local(_centre(), pivot)
    picture = _sprite_object("Picture", f"Textures/Art/Figure_{nn}_{name}.png", list(FIGURE_SIZE),
                             [sx, sy, -PART_LIFT[name]])
    return {"name": name, "position": [x, y, 0], "children": [picture] + list(children)}


def figures(countries):
    """The children of the poster's "ClothesView": each figure built from its moving parts."""
    out = []
    for country in countries:
        nn = country["NN"]
        body_pivot = PIVOTS["Body"]
        head = _part(nn, "Head", body_pivot, [_part(nn, "Hair", PIVOTS["Head"])])
        arms = [_part(nn, f"Arm{side}", body_pivot, [_part(nn, f"Prop{side}", PIVOTS[f"Arm{side}"])])
                for side in ("Left", "Right")]
        body = _part(nn, "Body", _centre(), arms + [head])
        out.append({"id": _ids(country["N"])["figure"], "name": f"Figure_{nn}",
                    "position": [country["fx"], 0.0113, country["fz"]], "rotation": [60, 0, 0],
                    "components": [{"type": "Animator", "fields": {"controller": "Animators/Figure.json"}}],
                    "children": [body]})
    return out
