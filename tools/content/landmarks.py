"""The 21 landmarks in the same flat, outlined style as the figures.

Each landmark is drawn in a 160 x 160 box standing on a small ground mound at y = 150.
"""
import math

from draw import blob, circle, ellipse, poly, rect, rrect, star

WIDTH, HEIGHT = 160.0, 160.0
GROUND = 150.0

GRASS, STONE, WHITE, GOLD = "#8cc76a", "#c9c2b2", "#fbfaf4", "#f2c94c"


def mound(p, color=GRASS, half=70.0, y=GROUND):
    ctx = p.ctx
    ctx.move_to(80 - half, y + 6)
    ctx.curve_to(80 - half * 0.7, y - 8, 80 + half * 0.7, y - 8, 80 + half, y + 6)
    ctx.close_path()
    p.paint(color)


def windows(p, x0, y0, cols, rows, w, h, dx, dy, color="#5a7fa8", arch=False):
    ctx = p.ctx
    for r in range(rows):
        for c in range(cols):
            x, y = x0 + c * dx, y0 + r * dy
            if arch:
                ctx.move_to(x, y + h)
                ctx.line_to(x, y + w / 2)
                ctx.arc(x + w / 2, y + w / 2, w / 2, math.pi, 2 * math.pi)
                ctx.line_to(x + w, y + h)
                ctx.close_path()
            else:
                rect(ctx, x, y, w, h)
            p.paint(color, width=p.width * 0.6)


def statue_of_liberty(p):
    ctx = p.ctx
    mound(p, "#7fb7d6", 72)  # harbour water
    poly(ctx, [(58, 150), (102, 150), (96, 110), (64, 110)])  # pedestal
    p.paint("#d8c7a4")
    rect(ctx, 60, 104, 40, 8)
    p.paint("#cbb892")
    windows(p, 70, 120, 3, 1, 5, 10, 8, 0, color="#a8946c")
    green = "#6fbfa5"
    ctx.move_to(66, 104)  # robe
    ctx.curve_to(64, 80, 68, 60, 72, 52)
    ctx.line_to(90, 52)
    ctx.curve_to(94, 64, 96, 86, 94, 104)
    ctx.close_path()
    p.paint(green)
    for x in (74, 82, 88):
        ctx.move_to(x, 62)
        ctx.curve_to(x - 2, 80, x + 1, 92, x - 1, 102)
        p.line("#4e9a84", 1.2)
    rrect(ctx, 63, 66, 9, 22, 3)  # tablet
    p.paint("#5fae95")
    ctx.move_to(88, 56)  # raised arm with torch
    ctx.line_to(98, 22)
    ctx.line_to(104, 24)
    ctx.line_to(95, 58)
    ctx.close_path()
    p.paint(green)
    rect(ctx, 97, 14, 9, 8)
    p.paint(green)
    blob(ctx, [(101.5, 0), (108, 9), (101.5, 14), (95, 9)])
    p.paint("#f6a623")
    circle(ctx, 80, 44, 9)  # head
    p.paint(green)
    for k in range(7):  # crown rays
        a = math.pi * (1.1 + k * 0.133)
        poly(ctx, [(80 + 7 * math.cos(a - 0.12), 40 + 7 * math.sin(a - 0.12)),
                   (80 + 17 * math.cos(a), 40 + 17 * math.sin(a)),
                   (80 + 7 * math.cos(a + 0.12), 40 + 7 * math.sin(a + 0.12))])
        p.paint(green, width=1.2)


def chichen_itza(p):
    ctx = p.ctx
    mound(p, GRASS, 78)
    stone = "#d9c08a"
    for i in range(9):
        half = 66 - i * 6
        y = 146 - i * 9
        rect(ctx, 80 - half, y - 9, half * 2, 9)
        p.paint(stone if i % 2 == 0 else "#cdb27a", width=1.6)
    poly(ctx, [(70, 146), (90, 146), (86, 65), (74, 65)])  # central stairway
    p.paint("#e8d3a3", width=1.6)
    for i in range(12):
        y = 146 - i * 6.8
        ctx.move_to(70 + i * 0.33, y)
        ctx.line_to(90 - i * 0.33, y)
        p.line("#b69a62", 1.0)
    rect(ctx, 62, 42, 36, 24)  # temple on top
    p.paint("#e2c98f")
    rect(ctx, 58, 36, 44, 7)
    p.paint("#cdb27a")
    rrect(ctx, 74, 50, 12, 16, 2)
    p.paint("#5b4632")
    for x in (66, 90):
        rect(ctx, x - 2, 50, 4, 16)
        p.paint("#5b4632", width=1.0)


def christ_the_redeemer(p):
    ctx = p.ctx
    ctx.move_to(4, 152)  # Corcovado peak
    ctx.curve_to(40, 120, 56, 96, 70, 92)
    ctx.line_to(90, 92)
    ctx.curve_to(110, 100, 130, 130, 156, 152)
    ctx.close_path()
    p.paint("#6cab5a")
    ctx.move_to(20, 152)
    ctx.curve_to(40, 134, 52, 124, 64, 120)
    p.line("#4f8f44", 1.4)
    rect(ctx, 72, 80, 16, 14)  # pedestal
    p.paint("#e8e4da")
    white = "#f4f1ea"
    poly(ctx, [(73, 80), (87, 80), (85, 40), (75, 40)])  # robe
    p.paint(white)
    rrect(ctx, 18, 36, 124, 9, 4.5)  # outstretched arms
    p.paint(white)
    poly(ctx, [(70, 38), (90, 38), (88, 58), (72, 58)])
    p.paint(white)
    circle(ctx, 80, 29, 7.5)
    p.paint(white)
    ctx.move_to(80, 44)
    ctx.line_to(80, 78)
    p.line("#cfc8b8", 1.2)


def eiffel_tower(p):
    ctx = p.ctx
    mound(p, GRASS, 74)
    iron = "#9b7a5a"
    ctx.move_to(34, 148)  # outer silhouette with the arch
    ctx.curve_to(56, 110, 70, 60, 76, 10)
    ctx.line_to(84, 10)
    ctx.curve_to(90, 60, 104, 110, 126, 148)
    ctx.line_to(108, 148)
    ctx.curve_to(100, 124, 60, 124, 52, 148)
    ctx.close_path()
    p.paint(iron)
    rect(ctx, 50, 106, 60, 7)  # platforms
    p.paint("#b08a63")
    rect(ctx, 64, 68, 32, 6)
    p.paint("#b08a63")
    rect(ctx, 75, 30, 10, 4)
    p.paint("#b08a63")
    for k in range(6):  # lattice
        y0 = 114 + k * 5
        ctx.move_to(44 + k * 2.6, y0)
        ctx.line_to(56 + k * 2.6, y0 + 5)
        ctx.move_to(116 - k * 2.6, y0)
        ctx.line_to(104 - k * 2.6, y0 + 5)
    for k in range(7):
        y0 = 74 + k * 4.6
        ctx.move_to(64 - k * 1.6, y0 + 4.6)
        ctx.line_to(96 + k * 1.6, y0)
    for k in range(6):
        y0 = 34 + k * 5.6
        ctx.move_to(75 - k * 1.4, y0)
        ctx.line_to(85 + k * 1.4, y0 + 5.6)
        ctx.move_to(85 + k * 1.4, y0)
        ctx.line_to(75 - k * 1.4, y0 + 5.6)
    p.line("#6f5238", 0.9)
    ctx.move_to(80, 10)
    ctx.line_to(80, 0)
    p.ink(1.6)


def windmill(p):
    ctx = p.ctx
    mound(p, GRASS, 76)
    for k in range(9):  # tulip rows
        x = 18 + k * 15
        ctx.move_to(x, 150)
        ctx.line_to(x, 140)
        p.line("#4f8f44", 1.4)
        ctx.move_to(x - 4, 140)
        ctx.curve_to(x - 4, 132, x + 4, 132, x + 4, 140)
        ctx.close_path()
        p.paint(["#e84a5f", "#f2c94c", "#f08ac0"][k % 3], width=1.0)
    poly(ctx, [(58, 142), (102, 142), (94, 62), (66, 62)])  # smock tower
    p.paint("#8a5a3b")
    for y in (80, 100, 120):
        ctx.move_to(66 - (y - 62) * 0.1, y)
        ctx.line_to(94 + (y - 62) * 0.1, y)
        p.line("#6b4228", 1.0)
    rect(ctx, 52, 110, 56, 6)  # stage
    p.paint("#5b3f22")
    rrect(ctx, 72, 124, 16, 18, 7)
    p.paint("#3f6f9f")
    ctx.move_to(62, 64)  # cap
    ctx.curve_to(64, 40, 96, 40, 98, 64)
    ctx.close_path()
    p.paint("#3a6b4a")
    cx, cy = 80.0, 56.0
    for k in range(4):  # sails
        a = math.radians(28 + 90 * k)
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(a)
        rect(ctx, 5, -7, 58, 14)
        p.paint("#fbf6e6", width=1.4)
        for i in range(1, 5):
            ctx.move_to(5 + i * 11.6, -7)
            ctx.line_to(5 + i * 11.6, 7)
        ctx.move_to(5, 0)
        ctx.line_to(63, 0)
        p.line("#b08a63", 0.9)
        ctx.restore()
    circle(ctx, cx, cy, 5)
    p.paint("#5b3f22")


def santorini(p):
    ctx = p.ctx
    rect(ctx, 0, 128, 160, 26)  # sea
    p.paint("#4aa3df", outline=False)
    ctx.move_to(0, 150)  # cliff
    ctx.line_to(0, 96)
    ctx.curve_to(40, 84, 110, 80, 160, 92)
    ctx.line_to(160, 150)
    ctx.close_path()
    p.paint("#b0684a")
    for y in (112, 126, 140):
        ctx.move_to(6, y)
        ctx.curve_to(60, y - 6, 110, y - 4, 154, y + 2)
        p.line("#8f4e36", 1.1)
    houses = [(10, 66, 26, 26), (34, 58, 24, 34), (58, 70, 30, 22), (86, 62, 22, 30), (108, 70, 28, 22),
              (132, 64, 22, 28), (22, 44, 20, 22)]
    for x, y, w, h in houses:
        rect(ctx, x, y, w, h)
        p.paint(WHITE, width=1.6)
        rect(ctx, x + w * 0.35, y + h * 0.45, w * 0.3, h * 0.55)
        p.paint("#3f7fcf", width=1.0)
    for cx, cy, r in ((46, 58, 12), (97, 62, 10), (143, 64, 9)):  # blue domes
        ctx.move_to(cx - r, cy)
        ctx.arc(cx, cy, r, math.pi, 2 * math.pi)
        ctx.close_path()
        p.paint("#2f6fd0")
        ctx.move_to(cx, cy - r)
        ctx.line_to(cx, cy - r - 8)
        ctx.move_to(cx - 3, cy - r - 5)
        ctx.line_to(cx + 3, cy - r - 5)
        p.ink(1.4)


def heidelberg_castle(p):
    ctx = p.ctx
    mound(p, "#7fb06a", 78)
    red = "#c8644a"
    rect(ctx, 30, 80, 100, 66)  # main palace wall
    p.paint(red)
    windows(p, 40, 92, 6, 2, 8, 13, 14.5, 24, color="#4a3a44", arch=True)
    for x, w, top in ((14, 30, 50), (116, 32, 40)):  # round towers
        rect(ctx, x, top, w, 146 - top)
        p.paint("#b85640")
        for k in range(4):
            rect(ctx, x + k * (w / 4), top - 7, w / 8, 7)
            p.paint("#b85640", width=1.2)
        windows(p, x + w / 2 - 4, top + 14, 1, 2, 8, 12, 0, 30, color="#4a3a44", arch=True)
    poly(ctx, [(54, 80), (80, 52), (106, 80)])  # gable
    p.paint("#d4765a")
    circle(ctx, 80, 68, 5)
    p.paint("#4a3a44", width=1.0)
    rrect(ctx, 72, 124, 16, 22, 7)
    p.paint("#5b3f22")


def asante_buildings(p):
    ctx = p.ctx
    mound(p, "#c98f52", 78)
    wall = "#b5633a"
    for x0, w, h in ((14, 62, 54), (84, 62, 60)):
        rect(ctx, x0, 146 - h, w, h)
        p.paint(wall)
        rect(ctx, x0, 146 - h * 0.42, w, h * 0.42)
        p.paint("#8f4a2a")
        for k in range(3):  # raised wall patterns
            cx = x0 + 12 + k * 19
            cy = 146 - h * 0.7
            ctx.move_to(cx - 6, cy)
            ctx.curve_to(cx - 6, cy - 8, cx + 6, cy - 8, cx + 6, cy)
            ctx.curve_to(cx + 6, cy + 8, cx - 6, cy + 8, cx - 6, cy)
            ctx.move_to(cx, cy - 8)
            ctx.line_to(cx, cy + 8)
            p.line("#f0c08a", 1.4)
        poly(ctx, [(x0 - 8, 146 - h + 2), (x0 + w / 2, 146 - h - 38), (x0 + w + 8, 146 - h + 2)])  # steep thatch
        p.paint("#d8b35a")
        for k in range(1, 6):
            ctx.move_to(x0 + w / 2, 146 - h - 38)
            ctx.line_to(x0 - 8 + k * (w + 16) / 6, 146 - h + 2)
            p.line("#b08a3a", 0.9)
    rrect(ctx, 38, 120, 14, 26, 5)
    p.paint("#4a2a18")


def serengeti(p):
    ctx = p.ctx
    circle(ctx, 120, 40, 18)  # sun
    p.paint("#f6b24a")
    mound(p, "#d9c06a", 80)
    ctx.move_to(40, 146)  # acacia
    ctx.curve_to(44, 120, 42, 100, 48, 86)
    ctx.line_to(54, 86)
    ctx.curve_to(52, 104, 54, 122, 52, 146)
    ctx.close_path()
    p.paint("#7a5232")
    blob(ctx, [(6, 80), (26, 62), (56, 56), (88, 62), (96, 78), (60, 86), (24, 88)])
    p.paint("#6f9f3f")
    ctx.move_to(112, 146)  # giraffe
    ctx.line_to(112, 116)
    ctx.move_to(136, 146)
    ctx.line_to(136, 116)
    ctx.move_to(118, 146)
    ctx.line_to(118, 118)
    ctx.move_to(130, 146)
    ctx.line_to(130, 118)
    p.line("#e0a548", 4.2)
    blob(ctx, [(106, 112), (124, 104), (142, 110), (140, 122), (110, 122)])
    p.paint("#e0a548")
    poly(ctx, [(134, 108), (142, 60), (150, 60), (142, 110)])
    p.paint("#e0a548")
    ellipse(ctx, 149, 58, 9, 5)
    p.paint("#e0a548")
    for cx, cy in ((116, 112), (128, 110), (138, 116), (142, 86), (144, 72)):
        circle(ctx, cx, cy, 2.6)
        p.detail("#a8692a")
    circle(ctx, 151, 56, 1.2)
    p.solid("#2b1d16")


def burj_khalifa(p):
    ctx = p.ctx
    mound(p, "#e8cf8f", 76)
    glass = "#9cc3dc"
    tiers = [(30, 146, 110), (22, 110, 80), (15, 80, 52), (9, 52, 30)]
    for half, bottom, top in tiers:
        poly(ctx, [(80 - half, bottom), (80 - half * 0.8, top), (80 + half * 0.8, top), (80 + half, bottom)])
        p.paint(glass)
        ctx.move_to(80, bottom)
        ctx.line_to(80, top)
        p.line("#7aa5c2", 1.1)
    poly(ctx, [(77, 30), (80, 0), (83, 30)])
    p.paint("#c8dcea")
    for y in range(116, 146, 7):
        ctx.move_to(54, y)
        ctx.line_to(106, y)
    p.line("#7aa5c2", 0.8)


def kremlin(p):
    ctx = p.ctx
    mound(p, "#c9c2b2", 78)
    rect(ctx, 14, 92, 106, 54)  # palace facade
    p.paint("#f2e6c8")
    rect(ctx, 14, 86, 106, 8)
    p.paint("#7fa07a")
    windows(p, 22, 100, 7, 2, 8, 14, 13.8, 22, color="#7f9fbf", arch=True)
    for cx in (40, 94):  # golden domes
        rect(ctx, cx - 7, 72, 14, 16)
        p.paint("#f2e6c8")
        ctx.move_to(cx - 9, 74)
        ctx.curve_to(cx - 9, 60, cx, 58, cx, 50)
        ctx.curve_to(cx, 58, cx + 9, 60, cx + 9, 74)
        ctx.close_path()
        p.paint(GOLD)
    rect(ctx, 118, 70, 28, 76)  # red Spasskaya-style tower
    p.paint("#c83a32")
    rect(ctx, 122, 50, 20, 22)
    p.paint("#c83a32")
    circle(ctx, 132, 62, 6.5)
    p.paint("#fbfaf4", width=1.2)
    poly(ctx, [(122, 50), (132, 20), (142, 50)])
    p.paint("#3f8f5a")
    star(ctx, 132, 14, 7, 3)
    p.paint("#e0303a", width=1.2)
    for k in range(4):
        rect(ctx, 118 + k * 8, 64, 4, 6)
        p.paint("#c83a32", width=1.0)


def great_wall(p):
    ctx = p.ctx
    blob(ctx, [(0, 150), (0, 100), (40, 70), (90, 96), (130, 60), (160, 80), (160, 150)])
    p.paint("#8cc76a")
    ctx.move_to(0, 120)  # wall following the ridge
    ctx.curve_to(40, 96, 70, 112, 96, 96)
    ctx.curve_to(118, 82, 140, 74, 160, 86)
    ctx.line_to(160, 104)
    ctx.curve_to(140, 92, 118, 100, 96, 114)
    ctx.curve_to(70, 130, 40, 114, 0, 138)
    ctx.close_path()
    p.paint("#c9b08a")
    path_pts = [(0, 120), (40, 104), (96, 96), (160, 86)]
    for k in range(14):  # battlements
        t = k / 13.0
        seg = min(int(t * 3), 2)
        lt = t * 3 - seg
        (x0, y0), (x1, y1) = path_pts[seg], path_pts[seg + 1]
        x, y = x0 + (x1 - x0) * lt, y0 + (y1 - y0) * lt
        rect(ctx, x - 3, y - 7, 6, 7)
        p.paint("#c9b08a", width=1.1)
    for x, y in ((36, 92), (112, 72)):  # watchtowers
        rect(ctx, x - 12, y, 24, 30)
        p.paint("#bfa37a")
        poly(ctx, [(x - 15, y), (x, y - 14), (x + 15, y)])
        p.paint("#8f5a3a")
        rrect(ctx, x - 4, y + 12, 8, 12, 3)
        p.paint("#5b3f22", width=1.0)


def gyeongbok_palace(p):
    ctx = p.ctx
    mound(p, "#d8d2c4", 80)
    rect(ctx, 16, 128, 128, 18)  # stone terrace
    p.paint("#cfc6b2")
    rect(ctx, 64, 128, 32, 18)
    p.paint("#bdb39c", width=1.4)
    rect(ctx, 30, 96, 100, 32)  # lower hall with red pillars
    p.paint("#f0e6d0")
    for k in range(7):
        rect(ctx, 32 + k * 15.3, 96, 5, 32)
        p.paint("#c0392b", width=1.2)
    rect(ctx, 30, 92, 100, 6)
    p.paint("#3f9a7a")  # dancheong band
    for k in range(12):
        circle(ctx, 34 + k * 8.3, 95, 1.6)
        p.detail("#f2c94c")

    def roof(y, half, lift):
        ctx.move_to(80 - half, y)
        ctx.curve_to(80 - half * 0.7, y - 6, 80 - half * 0.6, y - lift, 80 - half * 0.45, y - lift)
        ctx.line_to(80 + half * 0.45, y - lift)
        ctx.curve_to(80 + half * 0.6, y - lift, 80 + half * 0.7, y - 6, 80 + half, y)
        ctx.curve_to(80 + half * 0.8, y - 2, 80 + half * 0.7, y + 2, 80 + half * 0.62, y + 2)
        ctx.line_to(80 - half * 0.62, y + 2)
        ctx.curve_to(80 - half * 0.7, y + 2, 80 - half * 0.8, y - 2, 80 - half, y)
        ctx.close_path()
        p.paint("#5a6068")
        for k in range(1, 12):  # roof tile rows
            x = 80 - half * 0.5 + k * half / 12
            ctx.move_to(x, y - lift + 2)
            ctx.line_to(x + (x - 80) * 0.25, y)
        p.line("#464b52", 0.8)

    roof(92, 78, 18)
    rect(ctx, 44, 62, 72, 14)  # upper storey
    p.paint("#f0e6d0")
    for k in range(5):
        rect(ctx, 46 + k * 16.5, 62, 4, 14)
        p.paint("#c0392b", width=1.0)
    rect(ctx, 44, 60, 72, 4)
    p.paint("#3f9a7a", width=1.0)
    roof(62, 60, 22)
    rect(ctx, 56, 38, 48, 4)
    p.paint("#3a3f46", width=1.2)


def ho_chi_minh_mausoleum(p):
    ctx = p.ctx
    mound(p, "#8cc76a", 78)
    rect(ctx, 10, 136, 140, 10)
    p.paint("#c9c2b2")
    rect(ctx, 20, 124, 120, 12)
    p.paint("#bdb6a6")
    rect(ctx, 34, 74, 92, 50)  # colonnade block
    p.paint("#a9a49a")
    for k in range(10):
        rect(ctx, 37 + k * 9.2, 76, 4.5, 48)
        p.paint("#d8d4cc", width=1.0)
    rect(ctx, 28, 62, 104, 12)  # stepped roof
    p.paint("#8f8a80")
    rect(ctx, 40, 52, 80, 10)
    p.paint("#9f9a90")
    rect(ctx, 70, 126, 20, 8)
    p.paint("#6b4a3a", width=1.0)
    ctx.move_to(80, 52)  # flag on the roof
    ctx.line_to(80, 24)
    p.ink(1.6)
    rect(ctx, 80, 24, 22, 14)
    p.paint("#da251d", width=1.2)
    star(ctx, 91, 31, 4.5, 2)
    p.paint("#ffde00", outline=False)


def taman_ayun(p):
    ctx = p.ctx
    rect(ctx, 0, 136, 160, 18)  # moat
    p.paint("#5fb0d8", outline=False)
    mound(p, "#8cc76a", 70, y=140)
    rect(ctx, 20, 104, 120, 34)  # temple wall and gate
    p.paint("#c8795a")
    rrect(ctx, 70, 114, 20, 24, 3)
    p.paint("#5b3f22")
    for k in range(10):
        rect(ctx, 22 + k * 12, 98, 8, 6)
        p.paint("#c8795a", width=1.0)
    for cx, tiers, base in ((46, 5, 100), (114, 7, 100), (80, 9, 100)):  # meru shrines
        rect(ctx, cx - 7, base - 10, 14, 12)
        p.paint("#8a5a3b", width=1.2)
        for t in range(tiers):
            half = 24 - t * (18.0 / tiers)
            y = base - 10 - t * 8
            poly(ctx, [(cx - half, y), (cx - half * 0.6, y - 8), (cx + half * 0.6, y - 8), (cx + half, y)])
            p.paint("#3d3430", width=1.2)
        ctx.move_to(cx, base - 10 - tiers * 8)
        ctx.line_to(cx, base - 18 - tiers * 8)
        p.ink(1.4)


def osaka_castle(p):
    ctx = p.ctx
    mound(p, "#8cc76a", 78)
    poly(ctx, [(20, 146), (140, 146), (126, 112), (34, 112)])  # stone base
    p.paint("#b9b2a2")
    for y in (122, 134):
        ctx.move_to(24 + (y - 112) * -0.4 + 10, y)
        ctx.line_to(136 - 10 + (y - 112) * 0.4, y)
    p.line("#8f887a", 1.0)
    tiers = [(48, 112, 86), (40, 86, 64), (30, 64, 44), (22, 44, 26)]
    for half, bottom, top in tiers:
        rect(ctx, 80 - half * 0.8, top + 6, half * 1.6, bottom - top - 6)
        p.paint(WHITE)
        windows(p, 80 - half * 0.6, top + 10, 3, 1, 5, 7, half * 0.5, 0, color="#2f4f3f")
        ctx.move_to(80 - half - 6, top + 8)  # upturned green roof
        ctx.curve_to(80 - half, top + 2, 80 - half * 0.6, top, 80 - half * 0.5, top - 2)
        ctx.line_to(80 + half * 0.5, top - 2)
        ctx.curve_to(80 + half * 0.6, top, 80 + half, top + 2, 80 + half + 6, top + 8)
        ctx.close_path()
        p.paint("#4fa38a")
        rect(ctx, 80 - half * 0.5, top - 3, half, 2.5)
        p.paint(GOLD, width=1.0)
    poly(ctx, [(64, 26), (80, 12), (96, 26)])
    p.paint("#4fa38a")
    for x in (66, 94):
        circle(ctx, x, 12, 3)
        p.paint(GOLD, width=1.0)


def sydney_opera_house(p):
    ctx = p.ctx
    rect(ctx, 0, 130, 160, 24)
    p.paint("#4aa3df", outline=False)
    for k in range(3):
        ctx.move_to(10 + k * 52, 142)
        ctx.curve_to(20 + k * 52, 138, 30 + k * 52, 146, 40 + k * 52, 142)
        p.line("#ffffff", 1.2)
    rect(ctx, 10, 118, 140, 14)  # podium
    p.paint("#d8b88a")

    def shell(x0, x1, h, lean):
        ctx.move_to(x0, 118)
        ctx.curve_to(x0 + lean, 118 - h * 0.6, x0 + lean * 1.4, 118 - h, x1, 118 - h)
        ctx.curve_to(x1 - 4, 118 - h * 0.5, x1 - 2, 118 - h * 0.2, x1 + 2, 118)
        ctx.close_path()
        p.paint("#fbfaf4")
        ctx.move_to(x0 + 4, 118)
        ctx.curve_to(x0 + lean * 0.8, 118 - h * 0.5, x1 - 10, 118 - h * 0.8, x1 - 2, 118 - h + 4)
        p.line("#d9d4c4", 1.0)

    for x0, x1, h, lean in ((14, 50, 52, 10), (38, 74, 70, 12), (66, 100, 58, 10), (96, 126, 46, 8),
                            (116, 144, 34, 8)):
        shell(x0, x1, h, lean)


def big_ben(p):
    ctx = p.ctx
    mound(p, "#8cc76a", 60)
    stone = "#d9b97a"
    rect(ctx, 62, 62, 36, 86)  # shaft
    p.paint(stone)
    for k in range(4):
        rect(ctx, 66 + k * 8, 92, 4, 50)
        p.paint("#c9a560", width=0.9)
    rect(ctx, 58, 40, 44, 24)  # clock stage
    p.paint("#e2c68a")
    circle(ctx, 80, 52, 10)
    p.paint("#fbfaf4")
    ctx.move_to(80, 52)
    ctx.line_to(80, 45)
    ctx.move_to(80, 52)
    ctx.line_to(85, 54)
    p.ink(1.4)
    for k in range(12):
        a = k * math.pi / 6
        circle(ctx, 80 + 8 * math.cos(a), 52 + 8 * math.sin(a), 0.7)
        p.solid("#2b1d16")
    rect(ctx, 62, 30, 36, 10)  # belfry
    p.paint(stone)
    windows(p, 66, 31, 4, 1, 5, 8, 7.5, 0, color="#6b4a2a", arch=True)
    poly(ctx, [(60, 30), (80, 4), (100, 30)])  # spire
    p.paint("#6f7f8f")
    for x in (58, 102):
        poly(ctx, [(x - 3, 40), (x, 26), (x + 3, 40)])
        p.paint(stone, width=1.0)
    ctx.move_to(80, 4)
    ctx.line_to(80, -4)
    p.ink(1.4)


def moai(p):
    ctx = p.ctx
    mound(p, "#8cc76a", 80)
    rect(ctx, 6, 138, 148, 10)  # ahu platform
    p.paint("#8f8a80")
    for cx, h, s in ((38, 80, 0.82), (80, 100, 1.0), (122, 84, 0.86)):
        top = 138 - h
        w = 30 * s
        ctx.move_to(cx - w * 0.5, 138)
        ctx.line_to(cx - w * 0.55, top + h * 0.42)
        ctx.curve_to(cx - w * 0.6, top + 4, cx + w * 0.6, top + 4, cx + w * 0.55, top + h * 0.42)
        ctx.line_to(cx + w * 0.5, 138)
        ctx.close_path()
        p.paint("#8a8178")
        rect(ctx, cx - w * 0.5, top + 16 * s, w, 5 * s)  # heavy brow
        p.paint("#7a7168", width=1.2)
        poly(ctx, [(cx - 3 * s, top + 21 * s), (cx - 7 * s, top + 40 * s), (cx + 7 * s, top + 40 * s),
                   (cx + 3 * s, top + 21 * s)])  # long nose
        p.paint("#968d84", width=1.2)
        ctx.move_to(cx - 8 * s, top + 48 * s)
        ctx.line_to(cx + 8 * s, top + 48 * s)
        p.ink(1.6)
        for side in (-1, 1):
            rrect(ctx, cx + side * w * 0.5 - 3 * s, top + 20 * s, 6 * s, 22 * s, 3 * s)
            p.paint("#7a7168", width=1.0)


def cn_tower(p):
    ctx = p.ctx
    mound(p, "#8cc76a", 64)
    concrete = "#d8d4cc"
    poly(ctx, [(64, 148), (96, 148), (84, 60), (76, 60)])  # tapering shaft
    p.paint(concrete)
    ctx.move_to(80, 148)
    ctx.line_to(80, 60)
    p.line("#b9b4aa", 1.0)
    ellipse(ctx, 80, 58, 20, 9)  # main pod with observation decks
    p.paint("#c9c4ba")
    rect(ctx, 60, 52, 40, 5)
    p.paint("#6f9fbf", width=1.2)
    ellipse(ctx, 80, 38, 7, 4)  # upper sky deck
    p.paint("#c9c4ba", width=1.2)
    poly(ctx, [(77, 58), (78.5, 2), (81.5, 2), (83, 58)])  # antenna
    p.paint("#e0ddd6", width=1.2)
    for x in (40, 118):  # small city buildings
        rect(ctx, x - 12, 112, 24, 36)
        p.paint("#a9c4d8")
        windows(p, x - 8, 118, 3, 3, 4, 5, 6, 9, color="#fbfaf4")


def pisa(p):
    ctx = p.ctx
    mound(p, "#8cc76a", 70)
    ctx.save()
    ctx.translate(80, 148)
    ctx.rotate(math.radians(6.0))  # the lean, a little exaggerated so children see it
    for k in range(7):  # arcaded storeys
        y = -16 - k * 16.5
        rect(ctx, -22, y, 44, 16.5)
        p.paint("#fbf6e8", width=1.6)
        for c in range(5):
            x = -19 + c * 8.4
            ctx.move_to(x, y + 15)
            ctx.line_to(x, y + 6)
            ctx.arc(x + 3, y + 6, 3, math.pi, 2 * math.pi)
            ctx.line_to(x + 6, y + 15)
            p.line("#c9bfa6", 1.0)
    rect(ctx, -24, -16, 48, 16)
    p.paint("#efe6cf")
    rect(ctx, -15, -131.5, 30, 16)  # bell chamber
    p.paint("#fbf6e8")
    windows(p, -11, -128, 3, 1, 5, 9, 8, 0, color="#c9bfa6", arch=True)
    rect(ctx, -16, -134, 32, 3)
    p.paint("#efe6cf", width=1.2)
    ctx.restore()


DRAW = [statue_of_liberty, chichen_itza, christ_the_redeemer, eiffel_tower, windmill, santorini,
        heidelberg_castle, asante_buildings, serengeti, burj_khalifa, kremlin, great_wall, gyeongbok_palace,
        ho_chi_minh_mausoleum, taman_ayun, osaka_castle, sydney_opera_house, big_ben, moai, cn_tower, pisa]


def draw(number, pen):
    """Draw country number's landmark into the 160 x 160 box of pen's context."""
    DRAW[number - 1](pen)
