"""The 21 children in traditional clothes, one friendly chibi style for all.

Each figure is drawn in a 100 x 160 box with the feet on y = 156, by a function that
dresses the shared body parts (head, arms, legs) in that country's costume.
"""
import math

from draw import capsule_path, circle, ellipse, poly, rect, rrect, star

WIDTH, HEIGHT = 100.0, 160.0

SKIN = {"light": "#f9d9c0", "fair": "#f3cfb0", "tan": "#e0ac82", "brown": "#b97e55", "deep": "#8a5a3b"}
HAIR = {"black": "#2e2420", "brown": "#6b4228", "blond": "#e8c060", "red": "#b5562d", "dark": "#3d2b22"}

HEAD_X, HEAD_Y, HEAD_R = 50.0, 40.0, 22.0
SHOULDER_Y = 68.0


# Body parts ------------------------------------------------------------------

def face(p, skin, smile=True):
    p.part("Head")
    ctx = p.ctx
    for ex in (42.0, 58.0):
        ellipse(ctx, ex, 43.0, 2.4, 3.0)
        p.solid("#2b1d16")
        if not p.line_art:
            circle(ctx, ex + 0.8, 41.8, 0.9)
            p.paint("#ffffff", outline=False)
    if not p.line_art:
        for cx in (36.5, 63.5):
            ellipse(ctx, cx, 50.0, 4.0, 2.6)
            p.detail("#f08a8a", 0.55)
    ctx.new_path()
    if smile:
        ctx.arc(50.0, 49.0, 5.0, math.radians(25), math.radians(155))
        p.ink(1.6)


def head(p, skin, ears=True):
    p.part("Head")
    ctx = p.ctx
    if ears:
        for ex in (28.5, 71.5):
            circle(ctx, ex, 44.0, 4.2)
            p.paint(skin)
    circle(ctx, HEAD_X, HEAD_Y, HEAD_R)
    p.paint(skin)


def hair_back(p, color, style):
    p.part("Hair")
    ctx = p.ctx
    if style == "long":
        ctx.move_to(28.0, 40.0)
        ctx.curve_to(22.0, 60.0, 24.0, 80.0, 30.0, 88.0)
        ctx.line_to(70.0, 88.0)
        ctx.curve_to(76.0, 80.0, 78.0, 60.0, 72.0, 40.0)
        ctx.close_path()
        p.paint(color)
    elif style == "bob":
        rrect(ctx, 25.0, 24.0, 50.0, 38.0, 18.0)
        p.paint(color)
    elif style == "braids":
        for x in (27.0, 73.0):
            capsule_path(ctx, x, 46.0, x, 82.0, 4.5)
            p.paint(color)
            circle(ctx, x, 84.0, 3.0)
            p.paint("#e04a5a")


def hair_front(p, color, style):
    """Fringe over the top of the head; styles differ by silhouette."""
    p.part("Head")
    ctx = p.ctx
    if style in ("short", "long", "bob", "braids", "bun", "buns"):
        ctx.move_to(27.5, 42.0)
        ctx.curve_to(25.0, 14.0, 75.0, 14.0, 72.5, 42.0)
        ctx.curve_to(66.0, 30.0, 58.0, 27.0, 50.0, 31.0)
        ctx.curve_to(42.0, 27.0, 34.0, 30.0, 27.5, 42.0)
        ctx.close_path()
        p.paint(color)
    if style == "bun":
        circle(ctx, 50.0, 15.0, 8.0)
        p.paint(color)
    if style == "buns":
        for x in (32.0, 68.0):
            circle(ctx, x, 21.0, 8.0)
            p.paint(color)
    if style == "curly":
        for i in range(9):
            a = math.pi * (1.05 + i * 0.112)
            circle(ctx, 50 + 21 * math.cos(a), 38 + 19 * math.sin(a), 6.0)
            p.paint(color)


def hand(p, skin, x, y):
    circle(p.ctx, x, y, 4.6)
    p.paint(skin)


def arm(p, color, skin, side, pose="down", bare=False, width=6.0):
    """side -1 left, +1 right; pose 'down', 'out', 'up' or 'hip'. Returns the hand point."""
    p.part("ArmLeft" if side < 0 else "ArmRight")
    sx = 50.0 + side * 15.0
    hx, hy = {"down": (50.0 + side * 24.0, 100.0), "out": (50.0 + side * 33.0, 84.0),
              "up": (50.0 + side * 30.0, 50.0), "hold": (50.0 + side * 20.0, 92.0)}[pose]
    capsule_path(p.ctx, sx, SHOULDER_Y + 2.0, hx, hy - side * 0.0 - 4.0, width)
    p.paint(skin if bare else color)
    hand(p, skin, hx, hy)
    p.part("PropLeft" if side < 0 else "PropRight")  # what is drawn next is held in this hand
    return hx, hy


def legs(p, color, shoe, top=108.0, bottom=149.0, spread=6.0):
    p.part("Body")
    for side in (-1, 1):
        x = 50.0 + side * spread
        capsule_path(p.ctx, x, top, x, bottom, 5.4)
        p.paint(color)
    for side in (-1, 1):
        ellipse(p.ctx, 50.0 + side * (spread + 2.0), 152.5, 7.5, 4.2)
        p.paint(shoe)


def torso(p, color, top=62.0, bottom=108.0, half_top=15.0, half_bottom=16.0):
    p.part("Body")
    ctx = p.ctx
    poly(ctx, [(50 - half_top, top + 4), (50 - half_top + 4, top), (50 + half_top - 4, top),
               (50 + half_top, top + 4), (50 + half_bottom, bottom), (50 - half_bottom, bottom)])
    p.paint(color)


def skirt(p, color, top=92.0, bottom=150.0, half_top=15.0, half_bottom=27.0):
    p.part("Body")
    ctx = p.ctx
    ctx.move_to(50 - half_top, top)
    ctx.line_to(50 + half_top, top)
    ctx.line_to(50 + half_bottom, bottom - 3)
    ctx.curve_to(50 + half_bottom * 0.5, bottom + 3, 50 - half_bottom * 0.5, bottom + 3, 50 - half_bottom, bottom - 3)
    ctx.close_path()
    p.paint(color)


def shorts(p, color, top=100.0, bottom=122.0):
    p.part("Body")
    ctx = p.ctx
    poly(ctx, [(35, top), (65, top), (67, bottom), (52, bottom), (50, top + 9), (48, bottom), (33, bottom)])
    p.paint(color)


def stripes(p, x0, y0, x1, y1, colors, step, vertical=False):
    """Coloured bands clipped to the rectangle; in line art each band is a thin line."""
    ctx = p.ctx
    n = int(((x1 - x0) if vertical else (y1 - y0)) / step) + 1
    for i in range(n):
        if vertical:
            rect(ctx, x0 + i * step, y0, step * 0.5, y1 - y0)
        else:
            rect(ctx, x0, y0 + i * step, x1 - x0, step * 0.5)
        p.detail(colors[i % len(colors)])


def dots(p, cx, cy, rx, ry, color, n=10, r=1.4, seed=1):
    for i in range(n):
        a = i * 2.399 + seed
        d = math.sqrt((i + 0.5) / n)
        circle(p.ctx, cx + rx * d * math.cos(a), cy + ry * d * math.sin(a), r)
        p.detail(color)


def person(p, skin, hair, style, smile=True):
    head(p, skin)
    face(p, skin, smile)
    hair_front(p, hair, style)


# Costumes --------------------------------------------------------------------

def united_states(p):
    s = SKIN["fair"]
    legs(p, "#3d6fb4", "#7a4a2a", top=104)
    for side in (-1, 1):  # boots
        rrect(p.ctx, 50 + side * 6 - 6.5, 136, 13, 15, 3)
        p.paint("#8a5530")
    torso(p, "#d9473f", bottom=106)
    ctx = p.ctx
    ctx.save()
    rect(ctx, 34, 62, 32, 44)
    ctx.clip()
    stripes(p, 30, 62, 70, 106, ["#f1f1f1"], 7, vertical=True)
    stripes(p, 30, 62, 70, 106, ["#f1f1f1"], 7)
    ctx.restore()
    rect(ctx, 34, 102, 32, 5)
    p.paint("#6b3a1e")
    rrect(ctx, 46, 101, 8, 7, 1.5)
    p.paint("#f2c94c")
    arm(p, "#d9473f", s, -1, "down")
    arm(p, "#d9473f", s, 1, "up")
    hair_back(p, HAIR["brown"], "short")
    person(p, s, HAIR["brown"], "short")
    poly(ctx, [(38, 61), (62, 61), (50, 74)])  # bandana
    p.paint("#f2c94c")
    ellipse(ctx, 50, 24, 36, 6)  # cowboy hat
    p.paint("#a8703e")
    ctx.move_to(34, 24)
    ctx.curve_to(34, 2, 66, 2, 66, 24)
    ctx.close_path()
    p.paint("#a8703e")
    rect(ctx, 35, 18, 30, 4)
    p.paint("#5b3418")


def mexico(p):
    s = SKIN["tan"]
    legs(p, "#f4efe4", "#8a5530", top=104)
    torso(p, "#f7f3ea", bottom=108)
    ctx = p.ctx
    poly(ctx, [(33, 64), (67, 64), (72, 112), (28, 112)])  # sarape over the shoulder
    p.paint("#d6453d")
    ctx.save()
    poly(ctx, [(33, 64), (67, 64), (72, 112), (28, 112)])
    ctx.clip()
    stripes(p, 26, 66, 74, 114, ["#f2b63d", "#2f8f6f", "#ffffff", "#7a3ea0"], 6)
    ctx.restore()
    arm(p, "#f7f3ea", s, -1, "down")
    arm(p, "#f7f3ea", s, 1, "out")
    person(p, s, HAIR["black"], "short")
    ctx.move_to(50, 40)  # moustache-free friendly face; sombrero
    ellipse(ctx, 50, 23, 44, 8)
    p.paint("#e8c25a")
    ellipse(ctx, 50, 23, 36, 5)
    p.detail("#c9952f")
    ctx.move_to(37, 23)
    ctx.curve_to(38, -6, 62, -6, 63, 23)
    ctx.close_path()
    p.paint("#e8c25a")
    rect(ctx, 38, 15, 24, 4)
    p.paint("#d6453d")


def brazil(p):
    s = SKIN["brown"]
    hair_back(p, HAIR["dark"], "long")
    legs(p, s, "#f2c94c", top=112)
    ctx = p.ctx
    skirt(p, "#2fa35b", top=96, bottom=126, half_top=16, half_bottom=26)  # ruffled samba skirt
    skirt(p, "#f2c94c", top=96, bottom=116, half_top=16, half_bottom=22)
    torso(p, "#f2c94c", bottom=100, half_top=14, half_bottom=14)
    dots(p, 50, 82, 11, 14, "#3f6fd8", n=9, r=1.6)
    arm(p, s, s, -1, "up", bare=True, width=5.2)
    arm(p, s, s, 1, "out", bare=True, width=5.2)
    person(p, s, HAIR["dark"], "curly")
    for i, col in enumerate(["#3f6fd8", "#2fa35b", "#f2c94c", "#e0457b", "#2fa35b", "#3f6fd8", "#f2c94c"]):
        a = math.pi * (1.2 + i * 0.1)  # feather crown
        x, y = 50 + 30 * math.cos(a), 22 + 24 * math.sin(a)
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(a + math.pi / 2)
        ellipse(ctx, 0, 0, 5, 13)
        p.paint(col)
        ctx.restore()
    rrect(ctx, 30, 17, 40, 8, 4)
    p.paint("#f2c94c")
    for x in (36, 44, 52, 60):
        circle(ctx, x + 2, 21, 1.8)
        p.detail("#e0457b")


def france(p):
    s = SKIN["light"]
    ctx = p.ctx
    legs(p, "#f7f3ea", "#3b2a20", top=130)
    skirt(p, "#2f4f8f", top=92, bottom=150, half_bottom=28)
    poly(ctx, [(38, 96), (62, 96), (66, 144), (34, 144)])  # apron
    p.paint("#f7f3ea")
    torso(p, "#f7f3ea", bottom=98)
    poly(ctx, [(38, 74), (62, 74), (60, 98), (40, 98)])  # laced corset
    p.paint("#c0392b")
    for y in (79, 85, 91):
        ctx.move_to(46, y)
        ctx.line_to(54, y + 3)
        ctx.move_to(54, y)
        ctx.line_to(46, y + 3)
        p.line("#f2c94c", 1.0)
    poly(ctx, [(34, 64), (66, 64), (50, 84)])  # fichu shawl
    p.paint("#f4d6e0")
    arm(p, "#f7f3ea", s, -1, "down")
    arm(p, "#f7f3ea", s, 1, "hold")
    hair_back(p, HAIR["brown"], "bob")
    person(p, s, HAIR["brown"], "bob")
    ctx.move_to(28, 34)  # white cap
    ctx.curve_to(26, 8, 74, 8, 72, 34)
    ctx.curve_to(60, 26, 40, 26, 28, 34)
    ctx.close_path()
    p.paint("#ffffff")


def netherlands(p):
    s = SKIN["light"]
    ctx = p.ctx
    legs(p, "#f7f3ea", "#f2c94c", top=132)
    for side in (-1, 1):  # clogs
        ellipse(ctx, 50 + side * 8, 152, 9, 4.6)
        p.paint("#f2c94c")
    skirt(p, "#2d5aa0", top=92, bottom=146, half_bottom=27)
    dots(p, 50, 124, 22, 18, "#f7f3ea", n=14, r=1.8, seed=3)
    poly(ctx, [(39, 96), (61, 96), (64, 140), (36, 140)])
    p.paint("#ffffff")
    torso(p, "#d94b4b", bottom=98)
    for i in range(5):  # floral bodice
        circle(ctx, 42 + i * 4, 80 + (i % 2) * 6, 1.8)
        p.detail("#f2c94c")
    arm(p, "#d94b4b", s, -1, "down")
    arm(p, "#d94b4b", s, 1, "up")
    hair_back(p, HAIR["blond"], "braids")
    person(p, s, HAIR["blond"], "braids")
    ctx.move_to(27, 40)  # winged lace cap
    ctx.curve_to(24, 10, 76, 10, 73, 40)
    ctx.curve_to(62, 30, 38, 30, 27, 40)
    ctx.close_path()
    p.paint("#ffffff")
    for side in (-1, 1):  # the cap's wide flaps, turned up beside the ears
        ctx.save()
        ctx.translate(50 + side * 27, 33)
        ctx.rotate(side * -0.45)
        ellipse(ctx, 0, 0, 12, 6.5)
        ctx.restore()
        p.paint("#ffffff")
        ctx.move_to(50 + side * 20, 35)
        ctx.line_to(50 + side * 33, 29)
        p.line("#d8d4c8", 1.0)


def greece(p):
    s = SKIN["fair"]
    ctx = p.ctx
    legs(p, s, "#a8703e", top=134)
    skirt(p, "#fbfaf5", top=66, bottom=146, half_top=15, half_bottom=22)  # chiton
    for x in (42, 50, 58):
        ctx.move_to(x, 100)
        ctx.line_to(x + (x - 50) * 0.4, 142)
        p.line("#c9c3b0", 1.2)
    ctx.move_to(33, 64)  # himation cloak over one shoulder
    ctx.line_to(50, 64)
    ctx.curve_to(62, 86, 70, 110, 74, 140)
    ctx.line_to(60, 142)
    ctx.curve_to(52, 110, 40, 90, 33, 64)
    ctx.close_path()
    p.paint("#3f7fcf")
    rect(ctx, 34, 96, 32, 4)
    p.paint("#e2b33c")
    arm(p, "#fbfaf5", s, -1, "down", bare=True)
    arm(p, "#3f7fcf", s, 1, "hold")
    person(p, s, HAIR["brown"], "curly")
    for i in range(7):  # laurel wreath
        a = math.pi * (1.1 + i * 0.13)
        ellipse(ctx, 50 + 22 * math.cos(a), 36 + 20 * math.sin(a), 3.6, 2.0)
        p.paint("#6cab4a", width=1.2)


def germany(p):
    s = SKIN["light"]
    ctx = p.ctx
    legs(p, s, "#3b2a20", top=112)
    for side in (-1, 1):  # knee socks
        rrect(ctx, 50 + side * 6 - 5.5, 128, 11, 20, 3)
        p.paint("#f1ede2")
    torso(p, "#ffffff", bottom=104)
    shorts(p, "#8a5a34", top=100, bottom=124)
    for x in (41, 59):  # suspenders
        rect(ctx, x - 2, 64, 4, 38)
        p.paint("#8a5a34")
    rect(ctx, 39, 80, 22, 4)
    p.paint("#8a5a34")
    arm(p, "#ffffff", s, -1, "hold")
    arm(p, "#ffffff", s, 1, "down")
    person(p, s, HAIR["blond"], "short")
    ctx.move_to(30, 24)  # alpine hat
    ctx.curve_to(32, 4, 68, 4, 70, 24)
    ctx.close_path()
    p.paint("#3f7a4a")
    ellipse(ctx, 50, 24, 26, 4.5)
    p.paint("#3f7a4a")
    ctx.move_to(64, 18)
    ctx.curve_to(72, 6, 78, 2, 80, -2)
    p.line("#c0392b", 2.4)


def ghana(p):
    s = SKIN["deep"]
    ctx = p.ctx
    legs(p, s, "#8a5530", top=130)
    path = lambda c: poly(c, [(34, 62), (66, 62), (70, 146), (30, 146)])
    path(ctx)
    p.paint("#f2b83c")
    ctx.save()
    path(ctx)
    ctx.clip()
    stripes(p, 28, 62, 72, 146, ["#2f8f4f", "#c0392b", "#1e1e1e"], 9)  # kente bands
    stripes(p, 28, 62, 72, 146, ["#2f8f4f", "#3f6fd8"], 11, vertical=True)
    ctx.restore()
    path(ctx)
    p.paint(None)
    ctx.move_to(62, 62)  # wrap over the left shoulder
    ctx.line_to(34, 110)
    p.line("#1e1e1e", 2.0)
    arm(p, s, s, -1, "down", bare=True)
    arm(p, "#f2b83c", s, 1, "out")
    person(p, s, HAIR["black"], "curly")


def kenya(p):
    s = SKIN["deep"]
    ctx = p.ctx
    legs(p, s, "#6b3a1e", top=120)
    poly(ctx, [(34, 66), (66, 64), (68, 134), (32, 134)])  # red shuka
    p.paint("#d63a2f")
    ctx.save()
    poly(ctx, [(34, 66), (66, 64), (68, 134), (32, 134)])
    ctx.clip()
    stripes(p, 30, 64, 70, 134, ["#1f3c8f"], 12)
    ctx.restore()
    arm(p, s, s, -1, "hold", bare=True)
    arm(p, "#d63a2f", s, 1, "down")
    ctx.move_to(71, 40)  # walking stick
    ctx.line_to(76, 152)
    p.line("#7a4a2a", 2.6)
    person(p, s, HAIR["black"], "curly")
    for i, col in enumerate(["#f2f2f2", "#d63a2f", "#3f6fd8", "#f2c94c", "#2f8f4f"]):
        ctx.new_path()  # beaded collar rings
        ctx.arc(50, 60, 8 + i * 2.6, math.radians(10), math.radians(170))
        p.line(col, 2.4)


def middle_east(p):
    s = SKIN["tan"]
    ctx = p.ctx
    legs(p, "#ffffff", "#8a5530", top=140)
    skirt(p, "#fdfdfb", top=62, bottom=150, half_top=16, half_bottom=21)  # kandura
    ctx.move_to(50, 66)
    ctx.line_to(50, 92)
    p.line("#d8d4c8", 1.4)
    arm(p, "#fdfdfb", s, -1, "down")
    arm(p, "#fdfdfb", s, 1, "out")
    p.part("Head")  # the headcloth moves with the head, not as something the hand holds
    ctx.move_to(24, 40)  # ghutra headcloth falling to the shoulders
    ctx.curve_to(22, 6, 78, 6, 76, 40)
    ctx.line_to(80, 78)
    ctx.line_to(20, 78)
    ctx.close_path()
    p.paint("#ffffff")
    head(p, s, ears=False)
    face(p, s)
    ctx.move_to(27, 36)
    ctx.curve_to(27, 14, 73, 14, 73, 36)
    ctx.curve_to(60, 24, 40, 24, 27, 36)
    ctx.close_path()
    p.paint("#ffffff")
    ellipse(ctx, 50, 22, 22, 4)  # agal cord
    p.paint("#2b2b2b")


def russia(p):
    s = SKIN["light"]
    ctx = p.ctx
    legs(p, "#ffffff", "#c0392b", top=136)
    skirt(p, "#c7302c", top=70, bottom=150, half_top=13, half_bottom=26)  # sarafan
    rect(ctx, 30, 138, 40, 5)
    p.detail("#f2c94c")
    ctx.move_to(50, 76)
    ctx.line_to(50, 140)
    p.line("#f2c94c", 2.2)
    for y in (84, 96, 108, 120):
        circle(ctx, 50, y, 2.2)
        p.paint("#f2c94c", width=1.0)
    arm(p, "#ffffff", s, -1, "hold")
    arm(p, "#ffffff", s, 1, "down")
    hair_back(p, HAIR["blond"], "braids")
    person(p, s, HAIR["blond"], "braids")
    ctx.move_to(28, 30)  # kokoshnik
    ctx.curve_to(28, 0, 72, 0, 72, 30)
    ctx.curve_to(60, 22, 40, 22, 28, 30)
    ctx.close_path()
    p.paint("#c7302c")
    for i in range(5):
        circle(ctx, 36 + i * 7, 16 - 4 * math.sin(i * math.pi / 4), 2.0)
        p.paint("#f2c94c", width=1.0)


def china(p):
    s = SKIN["light"]
    ctx = p.ctx
    legs(p, s, "#c0392b", top=136)
    skirt(p, "#d7263d", top=64, bottom=148, half_top=15, half_bottom=18)  # qipao
    ctx.move_to(60, 118)
    ctx.line_to(64, 147)
    p.ink(1.4)
    for cx, cy in ((44, 92), (56, 112), (46, 132)):
        for k in range(5):
            a = k * 2 * math.pi / 5
            circle(ctx, cx + 3.4 * math.cos(a), cy + 3.4 * math.sin(a), 2.2)
            p.detail("#f5c542")
    ctx.move_to(50, 64)  # diagonal fastening and standing collar
    ctx.curve_to(58, 70, 62, 74, 64, 80)
    p.line("#f5c542", 1.8)
    rrect(ctx, 42, 58, 16, 7, 2)
    p.paint("#d7263d")
    arm(p, "#d7263d", s, -1, "down")
    arm(p, "#d7263d", s, 1, "hold")
    person(p, s, HAIR["black"], "buns")
    circle(ctx, 68, 21, 3)
    p.paint("#f5c542", width=1.0)


def korea(p):
    s = SKIN["light"]
    ctx = p.ctx
    legs(p, "#ffffff", "#f7f3ea", top=136)
    skirt(p, "#e8466b", top=76, bottom=150, half_top=17, half_bottom=30)  # chima
    ctx.move_to(40, 96)
    ctx.line_to(34, 146)
    ctx.move_to(60, 96)
    ctx.line_to(66, 146)
    p.line("#c8335a", 1.4)
    torso(p, "#f7d34a", top=62, bottom=82, half_top=15, half_bottom=19)  # jeogori
    poly(ctx, [(44, 62), (50, 72), (56, 62)])
    p.paint("#ffffff")
    ellipse(ctx, 47, 74, 5, 3)  # goreum bow and ribbons
    p.paint("#c8335a", width=1.4)
    poly(ctx, [(47, 74), (44, 100), (48, 100)])
    p.paint("#c8335a", width=1.4)
    poly(ctx, [(47, 74), (52, 96), (55, 95)])
    p.paint("#c8335a", width=1.4)
    arm(p, "#f7d34a", s, -1, "hold")
    arm(p, "#f7d34a", s, 1, "down")
    hair_back(p, HAIR["black"], "braids")
    person(p, s, HAIR["black"], "braids")
    rect(ctx, 44, 18, 12, 3)
    p.paint("#e8466b", width=1.0)


def vietnam(p):
    s = SKIN["light"]
    ctx = p.ctx
    hair_back(p, HAIR["black"], "long")
    legs(p, "#ffffff", "#f7f3ea", top=104, bottom=148)
    for side in (-1, 1):  # loose trousers
        poly(ctx, [(50 + side * 1, 110), (50 + side * 14, 110), (50 + side * 15, 148), (50 + side * 2, 148)])
        p.paint("#ffffff")
    poly(ctx, [(36, 62), (64, 62), (64, 100), (60, 140), (40, 140), (36, 100)])  # ao dai panels
    p.paint("#5aa9e6")
    for cx, cy in ((46, 80), (54, 100), (46, 122)):
        circle(ctx, cx, cy, 3)
        p.detail("#ffffff")
    rrect(ctx, 43, 58, 14, 6, 2)
    p.paint("#5aa9e6")
    arm(p, "#5aa9e6", s, -1, "down")
    arm(p, "#5aa9e6", s, 1, "hold")
    person(p, s, HAIR["black"], "long")
    poly(ctx, [(18, 30), (50, 2), (82, 30)])  # non la
    p.paint("#ecd29a")
    for k in range(1, 4):
        ctx.move_to(50 - k * 8, 2 + k * 7)
        ctx.line_to(50 + k * 8, 2 + k * 7)
        p.line("#c9a45e", 1.0)


def indonesia(p):
    s = SKIN["brown"]
    ctx = p.ctx
    legs(p, s, "#a8703e", top=140)
    path = lambda c: poly(c, [(36, 96), (64, 96), (66, 148), (34, 148)])
    path(ctx)
    p.paint("#8a4b2a")  # batik wrap
    ctx.save()
    path(ctx)
    ctx.clip()
    for row in range(5):
        for col in range(4):
            cx, cy = 38 + col * 8 + (row % 2) * 4, 101 + row * 10
            ellipse(ctx, cx, cy, 3.2, 2.0)
            p.detail("#f2d38a")
    ctx.restore()
    path(ctx)
    p.paint(None)
    torso(p, "#f6e3f0", bottom=100)  # kebaya
    for y in (72, 82, 92):
        circle(ctx, 50, y, 1.8)
        p.paint("#d4af37", width=0.8)
    ctx.move_to(36, 98)
    ctx.curve_to(40, 88, 60, 88, 64, 98)
    p.line("#d8a6c8", 1.4)
    arm(p, "#f6e3f0", s, -1, "down")
    arm(p, "#f6e3f0", s, 1, "hold")
    person(p, s, HAIR["black"], "bun")
    for k in range(3):
        circle(ctx, 40 + k * 4, 14 + k * 1.5, 2.6)
        p.paint("#ffffff", width=1.0)


def japan(p):
    s = SKIN["light"]
    ctx = p.ctx
    legs(p, "#ffffff", "#c0392b", top=138)
    skirt(p, "#e86a8a", top=62, bottom=150, half_top=16, half_bottom=20)  # kimono
    ctx.move_to(40, 64)
    ctx.line_to(56, 100)
    ctx.line_to(56, 148)
    p.ink(1.4)
    for cx, cy in ((42, 118), (58, 130), (44, 140), (58, 76)):
        for k in range(5):
            a = k * 2 * math.pi / 5
            circle(ctx, cx + 3 * math.cos(a), cy + 3 * math.sin(a), 1.8)
            p.detail("#ffffff")
    rect(ctx, 34, 88, 32, 12)  # obi
    p.paint("#f2c94c")
    rect(ctx, 34, 93, 32, 2)
    p.detail("#c0392b")
    for side in (-1, 1):  # wide sleeves
        rrect(ctx, 50 + side * 24 - 8, 70, 16, 26, 5)
        p.paint("#e86a8a")
    hand(p, s, 34, 98)
    hand(p, s, 66, 98)
    hair_back(p, HAIR["black"], "bob")
    person(p, s, HAIR["black"], "bun")
    for k in range(3):
        circle(ctx, 62 + k * 4, 16 + k * 3, 2.4)
        p.paint("#e86a8a", width=1.0)


def australia(p):
    s = SKIN["fair"]
    ctx = p.ctx
    legs(p, "#b69564", "#6b3a1e", top=104)
    torso(p, "#e9dcc0", bottom=106)
    poly(ctx, [(35, 66), (46, 66), (47, 106), (34, 106)])  # waistcoat
    p.paint("#7a5a3a")
    poly(ctx, [(54, 66), (65, 66), (66, 106), (53, 106)])
    p.paint("#7a5a3a")
    arm(p, "#e9dcc0", s, -1, "down")
    arm(p, "#e9dcc0", s, 1, "up")
    person(p, s, HAIR["red"], "short")
    ellipse(ctx, 50, 25, 34, 6)  # wide-brimmed bush hat
    p.paint("#9a7a4e")
    ctx.move_to(34, 25)
    ctx.curve_to(34, 4, 66, 4, 66, 25)
    ctx.close_path()
    p.paint("#9a7a4e")
    rect(ctx, 35, 19, 30, 3.5)
    p.paint("#5b3f22")


def tartan(p, path, base, lines, accent):
    ctx = p.ctx
    path(ctx)
    p.paint(base)
    ctx.save()
    path(ctx)
    ctx.clip()
    stripes(p, 20, 90, 80, 140, [lines], 8)
    stripes(p, 20, 90, 80, 140, [lines], 8, vertical=True)
    for k in range(8):
        rect(ctx, 22 + k * 8, 90, 1.0, 50)
        p.detail(accent)
    ctx.restore()
    path(ctx)
    p.paint(None)


def kilt_figure(p, skin, hair, jacket, kilt_base, kilt_line, accent, cap):
    ctx = p.ctx
    legs(p, skin, "#2b2b2b", top=118)
    for side in (-1, 1):  # hose
        rrect(ctx, 50 + side * 6 - 5.5, 130, 11, 18, 3)
        p.paint("#f1ede2")
    tartan(p, lambda c: poly(c, [(34, 98), (66, 98), (70, 128), (30, 128)]), kilt_base, kilt_line, accent)
    torso(p, jacket, bottom=102)
    for y in (74, 84, 94):
        circle(ctx, 50, y, 1.6)
        p.paint("#f2c94c", width=0.8)
    rrect(ctx, 45, 104, 10, 12, 3)  # sporran
    p.paint("#f7f3ea")
    arm(p, jacket, skin, -1, "down")
    arm(p, jacket, skin, 1, "out")
    person(p, skin, hair, "short")
    ctx.move_to(32, 26)  # glengarry-style cap
    ctx.curve_to(34, 10, 66, 10, 68, 26)
    ctx.close_path()
    p.paint(cap)
    circle(ctx, 64, 18, 3)
    p.paint("#c0392b", width=1.0)


def united_kingdom(p):
    kilt_figure(p, SKIN["light"], HAIR["red"], "#25325a", "#2a6b4a", "#1f3560", "#d94b4b", "#25325a")


def chile(p):
    s = SKIN["tan"]
    ctx = p.ctx
    legs(p, "#3a3a3a", "#3b2a20", top=110)
    path = lambda c: poly(c, [(50, 60), (76, 96), (70, 116), (30, 116), (24, 96)])
    path(ctx)
    p.paint("#c0392b")  # chamanto poncho
    ctx.save()
    path(ctx)
    ctx.clip()
    stripes(p, 20, 62, 80, 118, ["#f2c94c", "#1f3c8f", "#ffffff", "#2f8f4f"], 5)
    ctx.restore()
    path(ctx)
    p.paint(None)
    hand(p, s, 25, 100)
    hand(p, s, 75, 100)
    person(p, s, HAIR["black"], "short")
    ellipse(ctx, 50, 24, 32, 5)  # flat chupalla hat
    p.paint("#e6c77a")
    rrect(ctx, 36, 12, 28, 12, 3)
    p.paint("#e6c77a")
    rect(ctx, 36, 19, 28, 3.5)
    p.paint("#2b2b2b")


def canada(p):
    kilt_figure(p, SKIN["light"], HAIR["brown"], "#c0392b", "#c0392b", "#2f7a3a", "#f2c94c", "#2b2b2b")
    ctx = p.ctx
    star(ctx, 50, 84, 5, 2.5, points=5)  # maple badge
    p.paint("#ffffff", width=0.8)


def italy(p):
    s = SKIN["fair"]
    ctx = p.ctx
    legs(p, s, "#a8703e", top=134)
    skirt(p, "#fbf8ee", top=64, bottom=146, half_top=15, half_bottom=20)  # tunic
    ctx.move_to(34, 62)  # toga wrapped over the left shoulder with a purple border
    ctx.line_to(46, 62)
    ctx.curve_to(58, 90, 68, 114, 70, 144)
    ctx.line_to(40, 144)
    ctx.curve_to(36, 120, 32, 96, 34, 62)
    ctx.close_path()
    p.paint("#ffffff")
    ctx.move_to(46, 62)
    ctx.curve_to(58, 90, 68, 114, 70, 144)
    p.line("#7b3fa0", 4.0)
    arm(p, "#fbf8ee", s, -1, "hold", bare=True)
    arm(p, "#ffffff", s, 1, "down")
    person(p, s, HAIR["dark"], "short")
    for i in range(7):
        a = math.pi * (1.1 + i * 0.13)
        ellipse(ctx, 50 + 22 * math.cos(a), 36 + 20 * math.sin(a), 3.6, 2.0)
        p.paint("#d4af37", width=1.2)


DRAW = [united_states, mexico, brazil, france, netherlands, greece, germany, ghana, kenya, middle_east,
        russia, china, korea, vietnam, indonesia, japan, australia, united_kingdom, chile, canada, italy]


def draw(number, pen):
    """Draw country number's figure into the 100 x 160 box of pen's context."""
    DRAW[number - 1](pen)
