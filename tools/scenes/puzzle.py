"""The jigsaw puzzle's part of the main scenes: the puzzle controller, its band of arrows, the two
board layouts (normal below aspect 1.5, big from 1.5) with their cameras, pieces, targets and
buttons, and the match particle template. The cut (grid and mask margin) is the content
builder's, so pieces and masks always agree."""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "content"))
from jigsaw import COLUMNS, MARGIN, ROWS, piece_number  # noqa: E402

PARTICLE = "Bundles/Orvanta/PuzzleMatch"
LAYER = 8               # the boards' layer: only their cameras draw it
CELL = (1.6, 1.2)       # a piece's cell in world units (the pictures are 4:3)
PIECES = COLUMNS * ROWS
# Each layout: (base id, name, world x of its camera, board centre and offer spot relative to it).
LAYOUTS = (
    (7100, "PuzzleScale_Normal", 1000.0, (-1.1, -0.3), (2.75, -0.3)),
    (7300, "PuzzleScale_Big", 2000.0, (-1.6, -0.3), (3.4, -0.3)),
)
FULL, GRAY = 7001, 7002  # the two materials' objects
REWARD = 7005            # the reward popup's parent


def _button(name, x, y, sprite, target, method, argument=None, label=None, size=150):
    """A button at (x, y) of the 1920 x 1080 reference screen, kept at that distance from the
    nearest corner on any screen, so narrow screens do not cut it off."""
    call = {"target": target, "method": method}
    if argument is not None:
        call["argument"] = argument
    corner = [0 if x < 0 else 1, 0 if y < 0 else 1]
    offset = [x - (corner[0] - 0.5) * 1920, y - (corner[1] - 0.5) * 1080]
    button = {"name": name, "layer": 5, "position": [offset[0], offset[1], 0], "components": [
        {"type": "RectTransform", "fields": {"anchorMin": corner, "anchorMax": corner, "sizeDelta": [size, size]}},
        {"type": "UiImage", "fields": {"sprite": sprite}},
        {"type": "Button", "fields": {"onClick": [call]}}]}
    if label:
        button["children"] = [{"name": "Label", "layer": 5, "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [size, size]}},
            {"type": "Text", "fields": {"text": label, "fontSize": 40, "bold": True, "color": "#3b2a1a",
                                        "horizontalAlignment": 1, "verticalAlignment": 1, "raycastTarget": False}}]}]
    return button


def _title(words):
    """The screen's title, at the top middle between the corner buttons."""
    return {"name": "Title", "layer": 5, "position": [0, -40, 0], "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                             "sizeDelta": [900, 110]}},
        {"type": "Text", "fields": {"text": words, "fontSize": 64, "bold": True, "color": "#3b2a1a",
                                    "horizontalAlignment": 1, "verticalAlignment": 1, "raycastTarget": False}}]}


def _canvas(name, sort, children, object_id=None, camera=None):
    fields = {"sortOrder": sort, "referenceResolution": [1920, 1080]}
    if camera is not None:
        fields["worldCamera"] = camera  # drawn in front of that camera only
    node = {"name": name, "layer": 5, "components": [{"type": "Canvas", "fields": fields}], "children": children}
    if object_id is not None:
        node["id"] = object_id
    return node


def _cell(k):
    row, column = (k - 1) // COLUMNS, (k - 1) % COLUMNS
    x = (column - (COLUMNS - 1) / 2) * CELL[0]
    y = ((ROWS - 1) / 2 - row) * CELL[1]
    # UVs have their origin at the picture's bottom left; a mask spans the cell and its margin.
    u0, v1 = (column - MARGIN) / COLUMNS, 1 - (row - MARGIN) / ROWS
    u1, v0 = (column + 1 + MARGIN) / COLUMNS, 1 - (row + 1 + MARGIN) / ROWS
    return round(x, 4), round(y, 4), [round(u0, 5), round(v0, 5)], [round(u1, 5), round(v1, 5)]


def _piece_look(k, scale, z=0.0, enabled=True):
    _, _, uv_min, uv_max = _cell(k)
    w, h = CELL[0] * (1 + 2 * MARGIN) * scale, CELL[1] * (1 + 2 * MARGIN) * scale
    return {"layer": LAYER, "position": [0, 0, z], "scale": [round(w, 4), round(h, 4), 1], "components": [
        {"type": "MeshRenderer", "enabled": enabled, "fields": {
            "material": FULL, "mask": "Textures/Puzzle/Pieces/Piece_%d.png" % k,
            "uvMin": uv_min, "uvMax": uv_max, "transparent": True}}]}


def _layout(base, name, camera_x, board, offer, finish_parent, language):
    camera_id, turn_id = base + 1, base + 2
    pieces = [base + 10 + k for k in range(1, PIECES + 1)]
    samples = [base + 30 + k for k in range(1, PIECES + 1)]
    board_children = [
        {"name": "Gray", "layer": LAYER, "position": [0, 0, 0.3],
         "scale": [CELL[0] * COLUMNS, CELL[1] * ROWS, 1],
         "components": [{"type": "MeshRenderer", "fields": {"material": GRAY}}]},
        {"name": "Outline", "layer": LAYER, "position": [0, 0, 0.2],
         "scale": [CELL[0] * COLUMNS, CELL[1] * ROWS, 1],
         "components": [{"type": "MeshRenderer", "fields": {
             "texture": "Textures/Puzzle/Pieces/Outline.png", "transparent": True}}]},
    ]
    for k in range(1, PIECES + 1):
        x, y, _, _ = _cell(k)
        look = _piece_look(k, 1.0, enabled=False)
        look.update({"id": pieces[k - 1], "name": "Piece%d" % k, "position": [x, y, 0.1]})
        board_children.append(look)
        board_children.append({"name": "Collider%d" % k, "layer": LAYER, "position": [x, y, 0],
                               "components": [{"type": "BoxCollider", "fields": {
                                   "isTrigger": True, "size": [CELL[0] * 0.4, CELL[1] * 0.4, 2]}}]})
    offered = []
    for k in range(1, PIECES + 1):
        rest, held = _piece_look(k, 1.0), _piece_look(k, 1.15, z=-0.2)
        rest["name"], held["name"], held["active"] = "Rest", "Held", False
        rest["id"], held["id"] = base + 50 + k, base + 70 + k
        offered.append({"id": samples[k - 1], "name": "Sample%d" % k, "active": False, "layer": LAYER,
                        "components": [
                            {"type": "Game_PieceDrag", "fields": {"ctrl": camera_id, "cam": camera_id, "Num": k,
                                                                  "BigSmall": [base + 50 + k, base + 70 + k]}},
                            {"type": "BoxCollider", "fields": {"size": [CELL[0], CELL[1], 0.5]}},
                            {"type": "AudioSource", "fields": {"clip": "Audio/Sfx/PuzzlePlace.ogg",
                                                               "playOnAwake": False}}],
                        "children": [rest, held]})
    buttons = _canvas("Buttons", 6, [
        _button("ReloadBtn", 840, 380, "Textures/UI/Button.png", camera_id, "ReloadBtn",
                label="Again" if language["inEnglish"] else "다시"),
        _button("NextBtn", 840, -380, "Textures/UI/PuzzleNext.png", camera_id, "PuzzleStop"),
        _button("HomeBtn", 660, 380, "Textures/UI/Home.png", camera_id, "ToMenu"),
    ], camera=camera_id)
    return {"id": base, "name": name, "children": [
        {"id": camera_id, "name": "PuzzleCamera", "layer": LAYER, "position": [camera_x, 0, -10], "components": [
            {"type": "Camera", "fields": {"orthographic": True, "orthographicSize": 3.2, "depth": 2,
                                          "cullingMask": 1 << LAYER, "main": False, "backgroundColor": "#e8f4fbff"}},
            {"type": "GameCtrl_1", "fields": {"Pieces": pieces, "SamplePieces": samples,
                                              "PiecesOrder": [0] * PIECES, "PieceTurnMove": turn_id,
                                              "Particle": PARTICLE, "FinishParent": finish_parent}},
            {"type": "ShakeCamera"},
            {"type": "AudioSource", "fields": {"clip": "Audio/Sfx/PuzzleDone.ogg", "playOnAwake": False}}]},
        {"name": "Board", "layer": LAYER, "position": [camera_x + board[0], board[1], 0], "children": board_children},
        {"id": turn_id, "name": "PieceTurnMove", "layer": LAYER, "position": [camera_x + offer[0], offer[1], -1],
         "components": [{"type": "LegacyAnimation", "fields": {
             "clips": ["Animators/PieceTurnMove.json"], "clip": "PieceTurnMove", "playAutomatically": False}}],
         "children": offered},
        buttons,
    ]}


def puzzle_content(puzzle, language, finish_parent):
    """Fills the scene's (empty) "Puzzle" object: its controller, materials, band and boards."""
    band = _canvas("PuzzleBand", 5, [
        _button("MenuBtn", -840, 380, "Textures/UI/TurnLeft.png", 1, "SetMenu"),
        _button("PrevBtn", -840, -380, "Textures/UI/PuzzlePrev.png", puzzle["id"], "ArrowBtn", -1),
        _button("NextPuzzleBtn", -660, -380, "Textures/UI/PuzzleNext.png", puzzle["id"], "ArrowBtn", 1),
        _title("Jigsaw puzzle" if language["inEnglish"] else "그림 퍼즐"),
    ], object_id=7003)
    band["children"][0]["id"] = 71  # the back key presses the band's menu button
    puzzle["components"] = [
        {"type": "PuzzleCtrl", "fields": {
            "PuzzleBand": 7003, "PuzzleImage": FULL, "PuzzleImage_gray": GRAY,
            "PuzzleCamera": LAYOUTS[0][0] + 1, "PuzzleCamera_big": LAYOUTS[1][0] + 1, "ClickSound": 7004,
            "PuzzleScale_obj": [LAYOUTS[0][0], LAYOUTS[1][0]],
            "JigsawImage": ["Textures/Puzzle/Puzzle_%02d.png" % n for n in range(1, 22)]}},
    ]
    puzzle["children"] = [
        {"id": FULL, "name": "PuzzleImage", "components": [{"type": "Material"}]},
        {"id": GRAY, "name": "PuzzleImage_gray", "components": [
            {"type": "Material", "fields": {"luminance": True, "color": "#ffffffb0"}}]},
        {"id": 7004, "name": "ClickSound", "components": [
            {"type": "AudioSource", "fields": {"clip": "Audio/Sfx/Button.ogg", "playOnAwake": False}}]},
        band,
    ] + [_layout(*layout, finish_parent, language) for layout in LAYOUTS] + [_reward_layer()]
    return puzzle


def _reward_layer():
    """Where a finished puzzle's reward popup opens: over a shade that covers the whole screen, so
    that the board and its buttons behind the popup take no presses. The piece game shows it with
    the reward and hides it at every start."""
    shade = {"id": REWARD, "name": "Reward", "active": False, "layer": 5, "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "UiImage", "fields": {"color": [0.1, 0.12, 0.2, 0.45]}}]}
    return _canvas("RewardLayer", 10, [shade])


def match_particle():
    """The template copied under a target when its piece is placed: a burst of sparks that
    removes itself after a second."""
    return {"objects": [{"name": "PuzzleMatch", "layer": LAYER, "position": [0, 0, -0.5], "rotation": [-90, 0, 0],
                         "components": [
                             {"type": "ParticleSystem", "fields": {
                                 "duration": 0.5, "looping": False, "rateOverTime": 0, "bursts": [[0, 30]],
                                 "startLifetime": [0.4, 0.8], "startSpeed": [1.5, 3], "startSize": [0.12, 0.25],
                                 "spreadAngle": 180, "startColor": "#fff27aff", "endColor": "#ff9f1c00",
                                 "additive": True}},
                             {"type": "ParticlDestory", "fields": {"delay": 1.0}}]}]}


def add_puzzle(document, language, finish_parent=REWARD):
    """Fills the main scene's Puzzle object and points the content switcher at the big board,
    the one the first start sets up."""
    for node in document["objects"]:
        if node["name"] == "Puzzle":
            puzzle_content(node, language, finish_parent)
        if node["name"] == "ContentCtrl":
            node["components"][0]["fields"]["puz_ctrl"] = LAYOUTS[1][0] + 1
    return document
