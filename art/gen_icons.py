"""Value icons, tips, digits, badges, stage titles, ending pictures and book tiles.
Called by gen_ui.py with its writer `out(name, w, h, body, defs)`."""

import math
import random

from svglib import *  # noqa: F401,F403

OUTLINE = 5.0  # ink line of the value icons


def union(shapes, fill, stroke, sw):
    """Shapes drawn as one outlined silhouette: outline pass under a fill pass."""
    return ('<g fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round">%s</g><g fill="%s">%s</g>'
            % (stroke, stroke, f(sw * 2), shapes, fill, shapes))


def sparkle(cx, cy, r, fill=WHITE, stroke=INK, sw=2.5):
    k = r * 0.28
    d = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(cx), f(cy - r), f(cx + k), f(cy - k), f(cx + r), f(cy), f(cx + k), f(cy + k), f(cx), f(cy + r),
        f(cx - k), f(cy + k), f(cx - r), f(cy), f(cx - k), f(cy - k), f(cx), f(cy - r))
    return path(d, fill, stroke, sw)


def glow(b, spots):
    for x, y, r in spots:
        b.append(sparkle(x, y, r))


def crack(points, sw=3.0):
    return path("M" + " L".join("%s %s" % (f(x), f(y)) for x, y in points), stroke=INK, sw=sw)


# ---------------------------------------------------------------- the four values, three states each

def wheat_ear(x0, y0, x1, y1, grains, size, sw):
    """A wheat ear: a stalk from (x0, y0) to its tip (x1, y1), paired grains along the top part."""
    g = [path("M%s %s L%s %s" % (f(x0), f(y0), f(x1), f(y1)), stroke=INK, sw=sw)]
    ang = math.degrees(math.atan2(y1 - y0, x1 - x0)) + 90
    for k in range(grains):
        t = 1.0 - k * 0.16
        gx, gy = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        for side in (-1, 1):
            if k == 0 and side == 1:
                continue
            rot = ang + (0 if k == 0 else side * 32)
            off = 0 if k == 0 else size * 0.55
            ox = gx + off * side * math.cos(math.radians(ang))
            oy = gy + off * side * math.sin(math.radians(ang))
            g.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" transform="rotate(%s %s %s)" fill="%s" '
                     'stroke="%s" stroke-width="%s"/>' % (f(ox), f(oy), f(size * 0.5), f(size), f(rot), f(ox), f(oy),
                                                          WHITE, INK, f(sw * 0.8)))
    return "".join(g)


def icon_land_tax(state):
    b = []
    # a sheaf of wheat tied in the middle; sparse and bent when low, full when high
    n = {1: 3, 2: 5, 3: 5}[state]
    grains = {1: 2, 2: 3, 3: 4}[state]
    for i in range(n):
        t = (i - (n - 1) / 2.0) / max(1.0, (n - 1) / 2.0)
        tx, ty = 64 + t * 40, 26 + abs(t) * 14
        if state == 1:
            tx, ty = 64 + t * 46, 40 + abs(t) * 16
        b.append(wheat_ear(64 - t * 8, 104, tx, ty, grains, 7.5, 3.0))
    b.append(rect(50, 62, 28, 10, WHITE, rx=3, stroke=INK, sw=3))
    # coin with a square hole in front
    b.append(circle(64, 90, 28, WHITE, INK, OUTLINE))
    b.append(circle(64, 90, 20, "none", INK, 2))
    b.append(rect(56, 82, 16, 16, INK, rx=1.5))
    if state == 1:
        b.append(crack([(78, 64), (72, 76), (79, 84), (73, 95), (80, 106)]))
    if state == 3:
        glow(b, ((16, 52, 9), (112, 56, 8), (110, 106, 7)))
    return "".join(b)


def icon_health(state):
    b = []
    # leaf and stem
    if state == 1:
        b.append(path("M66 28 Q82 30 92 44 Q78 46 66 28 Z", WHITE, INK, 3.5))
    else:
        b.append(path("M66 26 Q82 10 100 18 Q86 34 66 26 Z", WHITE, INK, 3.5))
    b.append(rect(59, 18, 10, 16, WHITE, rx=3, stroke=INK, sw=3.5))
    shapes = ('<circle cx="64" cy="48" r="19"/><circle cx="64" cy="88" r="31"/>'
              '<rect x="52" y="56" width="24" height="20"/>')
    b.append(union(shapes, WHITE, INK, OUTLINE / 2 + 0.5))
    # cord at the waist with a hanging tassel
    b.append(path("M50 66 Q64 72 78 66", stroke=INK, sw=3.5))
    b.append(path("M74 68 Q86 80 80 96", stroke=INK, sw=2.5))
    b.append(path("M76 96 L84 96 L86 110 L74 110 Z", WHITE if state != 3 else GOLD_LIGHT, INK, 2.5))
    # a highlight on the body
    b.append(path("M44 82 Q46 68 56 64", stroke=INK_SOFT, sw=2.5))
    if state == 1:
        b.append(crack([(58, 100), (64, 90), (60, 82), (68, 74)]))
    if state == 3:
        glow(b, ((22, 34, 9), (106, 52, 8), (104, 104, 7)))
    return "".join(b)


def icon_subject(state):
    b = []
    g = []
    # ivory tablet held at court: long, gently tapering, rounded top, slightly tilted
    if state == 1:
        tablet = "M-17 50 L-13 -40 Q-10 -50 -2 -52 L4 -44 L9 -50 Q13 -46 13 -40 L17 50 Q0 56 -17 50 Z"
    else:
        tablet = "M-17 50 L-13 -40 Q0 -60 13 -40 L17 50 Q0 56 -17 50 Z"
    g.append(path(tablet, WHITE, INK, OUTLINE))
    # faint ivory grain and the carved lines of a memorial
    g.append(path("M-6 -34 L-5 38 M5 -34 L6 38", stroke=INK_SOFT, sw=1.6, extra=' stroke-dasharray="6 5"'))
    if state == 1:
        g.append(crack([(4, -44), (-2, -28), (5, -14), (-1, 2)]))
    b.append('<g transform="translate(64 62) rotate(-14)">%s</g>' % "".join(g))
    # silk cord and tassel from its foot
    b.append(path("M76 112 Q86 116 90 106", stroke=INK, sw=3))
    b.append(path("M86 106 L94 106 L97 122 L83 122 Z", WHITE if state != 3 else GOLD_LIGHT, INK, 2.5))
    if state == 3:
        glow(b, ((100, 30, 9), (24, 40, 8), (108, 76, 7)))
    return "".join(b)


def icon_people(state):
    b = []
    # the family: two adults and a child, busts
    for x in (14, 108):
        b.append(rect(x, 44, 7, 76, WHITE, stroke=INK, sw=3.5))
    fam = [(44, 76, 12, 20), (84, 76, 12, 20), (64, 88, 9, 15)]
    for cx, cy, hr, sr in fam:
        body = 'M%s 118 Q%s %s %s %s Q%s %s %s 118 Z' % (
            f(cx - sr), f(cx - sr), f(cy + hr + 4), f(cx), f(cy + hr + 4), f(cx + sr), f(cy + hr + 4), f(cx + sr))
        b.append(path(body, WHITE, INK, 4))
        b.append(circle(cx, cy, hr, WHITE, INK, 4))
    # roof over them
    if state == 1:
        roof = "M6 40 Q22 52 40 50 L88 50 Q106 52 122 40 Q100 36 90 20 L68 20 L64 28 L58 20 L38 20 Q28 36 6 40 Z"
    else:
        roof = "M6 40 Q22 52 40 50 L88 50 Q106 52 122 40 Q100 36 90 20 L38 20 Q28 36 6 40 Z"
    b.append(path(roof, WHITE, INK, OUTLINE))
    b.append(rect(34, 12, 60, 9, WHITE, rx=3, stroke=INK, sw=3.5))
    b.append(path("M22 46 Q64 40 106 46", stroke=INK, sw=2))
    if state == 1:
        b.append(crack([(64, 54), (60, 62), (66, 68)], 2.5))
    if state == 3:
        glow(b, ((14, 22, 8), (116, 22, 8), (118, 84, 6)))
    return "".join(b)


def value_icons(out):
    makers = {"landTax": icon_land_tax, "Heath": icon_health, "Subject": icon_subject, "People": icon_people}
    for prefix, maker in makers.items():
        for state in (1, 2, 3):
            body = maker(state)
            out("%s_%d" % (prefix, state), 128, 128, body)


def value_tips(out):
    for i, r in enumerate((7, 10, 13, 16), start=1):
        b = [circle(24, 24, r + 3.5, PAPER), circle(24, 24, r, INK)]
        if i == 4:
            b.append(circle(24, 24, r * 0.38, VERMILION))
        out("ValueIconTip%d" % i, 48, 48, "".join(b))
    # the value badge: a disc behind each value icon, filled from below by a tinted disc;
    # both white so the colours set by the game show true
    out("ValueBar", 150, 150, circle(75, 75, 63, WHITE))
    b = [circle(75, 75, 71, WHITE, INK, 6), circle(75, 75, 63, "none", INK_SOFT, 1.5, ' stroke-opacity="0.5"')]
    for i in range(8):
        a = 2 * math.pi * i / 8 + math.pi / 8
        b.append(circle(75 + 71 * math.cos(a), 75 + 71 * math.sin(a), 3.2, WHITE, INK, 1.5))
    out("ValueBarBG", 150, 150, "".join(b))


# ---------------------------------------------------------------- floating number tips

def digits(out):
    for d in "0123456789":
        body = ('<text x="24" y="55" font-family="%s" font-weight="900" font-size="62" text-anchor="middle" '
                'fill="%s" stroke="%s" stroke-width="8" stroke-linejoin="round" paint-order="stroke">%s</text>'
                % (FONT, INK, PAPER, d))
        out(d, 48, 64, body)
    plus = "M19 20 H29 V29 H38 V39 H29 V48 H19 V39 H10 V29 H19 Z"
    minus = "M9 29 H39 V39 H9 Z"
    for name, d in (("+", plus), ("-", minus)):
        body = path(d, INK, PAPER, 8, ' paint-order="stroke"')
        out(name, 48, 64, body)
    out("lucency", 48, 64, "")


def arrows(out):
    up = "M24 11 L36 25 H29 V37 H19 V25 H12 Z"
    down = "M24 37 L36 23 H29 V11 H19 V23 H12 Z"
    for name, d, col in (("Up", up, JADE), ("Down", down, VERMILION)):
        b = [circle(24, 24, 21, col, INK, 3.5), circle(24, 24, 17, "none", PAPER, 1.2, ' stroke-opacity="0.6"'),
             path(d, PAPER, INK, 1.5)]
        out(name, 48, 48, "".join(b))


def event_count_badge(out):
    w, h = 300, 100
    b = [rect(22, 8, w - 44, h - 16, PAPER_LIGHT, rx=20, stroke=INK, sw=5),
         rect(32, 18, w - 64, h - 36, "none", rx=12, stroke=GOLD, sw=2.5)]
    for x, k in ((22, 1), (w - 22, -1)):
        b.append(poly([(x - k * 16, h / 2), (x, h / 2 - 16), (x + k * 16, h / 2), (x, h / 2 + 16)], GOLD_LIGHT, INK, 3))
    out("EventCountTipImage", w, h, "".join(b))


# ---------------------------------------------------------------- stage titles

STAGES = (("_0004_第一关", "第一关", "壹"), ("_0003_第二关", "第二关", "贰"), ("_0002_第三关", "第三关", "叁"),
          ("_0001_第四关", "第四关", "肆"), ("_0000_主线故事", "主线故事", "史"))


def stage_titles(out):
    w, h = 1080, 400
    for i, (name, title, mark) in enumerate(STAGES):
        main_line = len(title) == 4
        band = VERMILION_DARK if main_line else INK
        defs = dry_brush_filter("dry", seed=40 + i, amount=0.3) + rough_filter("sealRough", 2.0, 0.09, 7 + i)
        defs += rough_filter("edge", 7, 0.035, 60 + i) + shadow_filter("sh", 3, 3, 0.35)
        b = []
        # the brush swash: dry, streaked edges around a solid core
        b.append('<g filter="url(#dry)">')
        b.append(brush([(40, 214), (300, 192), (560, 204), (820, 188), (1045, 204)], 270, band, 0.9, "even", 12))
        b.append('</g>')
        b.append('<g filter="url(#edge)">')
        b.append(brush([(90, 206), (420, 198), (760, 204), (1000, 194)], 200, band, 1.0, "even", 12))
        b.append('</g>')
        # fine gold rules above and below the text
        b.append(brush([(250, 112), (540, 106), (830, 112)], 4, GOLD, 0.95, "swell"))
        b.append(brush([(250, 296), (540, 302), (830, 296)], 4, GOLD, 0.95, "swell"))
        fs = 160 if not main_line else 140
        spacing = 24 if not main_line else 14
        b.append('<text x="540" y="%d" font-family="%s" font-weight="900" font-size="%d" fill="%s" '
                 'text-anchor="middle" letter-spacing="%d" filter="url(#sh)">%s</text>'
                 % (200 + fs * 0.36, FONT, fs, GOLD_LIGHT if main_line else PAPER, spacing, title))
        b.append(seal(930 if not main_line else 952, 280, 72, mark, VERMILION if not main_line else GOLD, rot=6,
                      inner=PAPER))
        out(name, w, h, "".join(b), defs)


# ---------------------------------------------------------------- ending pictures

def ending_frame(w, h, inner_col=INK):
    return (rect(6, 6, w - 12, h - 12, "none", rx=14, stroke=INK, sw=8) +
            rect(20, 20, w - 40, h - 40, "none", rx=6, stroke=inner_col, sw=2.5))


def caption_band(w, h, words, color):
    """The verdict written across the foot of the win or lose picture: the ending panel shows
    only the picture, so the picture has to say whether the reign was won or lost."""
    return (rect(20, h - 150, w - 40, 130, PAPER, extra=' opacity="0.88"') +
            rect(20, h - 150, w - 40, 3, color) +
            text(w / 2, h - 52, words, 92, color, weight="900"))


def win_picture(out):
    w, h = 800, 600
    rng = random.Random(5)
    defs = paper_filter("paper", 1.0, seed=13) + lin_grad("sky", [(0, "#F6E7C6", 1), (1, PAPER, 1)])
    defs += rad_grad("glow", [(0, GOLD_LIGHT, 0.9), (0.5, GOLD, 0.35), (1, GOLD, 0)])
    defs += lin_grad("fog", [(0, PAPER, 0), (0.5, PAPER, 0.95), (1, PAPER, 0.4)])
    defs += lin_grad("m", [(0, INK_SOFT, 0.3), (1, INK_SOFT, 0)]) + blur_filter("soft", 1.5)
    defs += rough_filter("sealRough", 2.0, 0.09, 3)
    b = ['<g filter="url(#paper)">' + rect(0, 0, w, h, "url(#sky)", rx=20) + '</g>']
    cx, cy = 400, 300
    # rays
    for i in range(18):
        a0 = math.pi + i * math.pi / 18
        a1 = a0 + math.pi / 36
        b.append(poly([(cx, cy), (cx + 700 * math.cos(a0), cy + 700 * math.sin(a0)),
                       (cx + 700 * math.cos(a1), cy + 700 * math.sin(a1))], GOLD, extra=' opacity="0.22"'))
    b.append(circle(cx, cy, 220, "url(#glow)"))
    b.append(circle(cx, cy, 118, GOLD, extra=' opacity="0.95"'))
    b.append(circle(cx, cy, 96, VERMILION, extra=' opacity="0.9"'))
    b.append('<g filter="url(#soft)">' + ink_range(rng, 0, w, 400, [(90, 160, 130), (700, 170, 150)], "url(#m)") + '</g>')
    b.append(palace(400, 440, 0.55, INK, 1.0, detail=INK_SOFT))
    for sx in (-1, 1):
        b.append(gate_tower(400 + sx * 290, 430, 0.5, INK, 0.85))
    b.append(rect(0, 410, w, 190, "url(#fog)"))
    b.append(xiangyun(150, 170, 0.9, PAPER_LIGHT, GOLD_DARK, 3, 0.95))
    b.append(xiangyun(650, 140, 0.8, PAPER_LIGHT, GOLD_DARK, 3, 0.95, flip=True))
    b.append(xiangyun(560, 500, 0.8, PAPER_LIGHT, GOLD_DARK, 3, 0.9))
    b.append(xiangyun(210, 520, 0.7, PAPER_LIGHT, GOLD_DARK, 3, 0.9, flip=True))
    b.append(caption_band(w, h, "百章功成", GOLD_DARK))
    b.append(ending_frame(w, h, GOLD))
    return out("win", w, h, "".join(b), defs)


def mian_crown(x, y, s, rot):
    """The emperor's flat-topped crown with bead strings, lying where it fell."""
    g = []
    g.append(rect(-80, -12, 160, 16, INK, rx=3))  # the board
    g.append(rect(-76, -9, 152, 4, GOLD_DARK))
    g.append(path("M-42 4 L-38 48 Q0 58 38 48 L42 4 Z", INK))  # cap
    g.append(path("M-34 24 Q0 32 34 24", stroke=GOLD_DARK, sw=3))
    g.append(circle(0, 12, 6, GOLD_DARK))
    for k in range(-6, 7):
        if k == 0:
            continue
        xx = k * 12.5
        ln = 44 + (k % 3) * 6
        g.append(path("M%s 4 L%s %s" % (f(xx), f(xx + 4), f(ln)), stroke=INK_SOFT, sw=1.6))
        for j in range(4):
            g.append(circle(xx + 4 * (j + 1) / 4.5, 12 + j * (ln - 12) / 3.5, 2.6, GOLD if j % 2 else INK_SOFT))
    g.append(path("M-80 -4 Q-110 20 -100 60", stroke=VERMILION_DARK, sw=3))  # ribbon
    return '<g transform="translate(%s %s) rotate(%s) scale(%s)">%s</g>' % (f(x), f(y), f(rot), f(s), "".join(g))


def lose_picture(out):
    w, h = 800, 600
    rng = random.Random(9)
    defs = paper_filter("paper", 1.0, seed=17) + lin_grad("sky", [(0, "#D9CFC0", 1), (1, PAPER_DARK, 1)])
    defs += lin_grad("m", [(0, INK_SOFT, 0.35), (1, INK_SOFT, 0)]) + blur_filter("soft", 2)
    defs += lin_grad("ground", [(0, INK, 0.5), (1, INK, 0.15)])
    b = ['<g filter="url(#paper)">' + rect(0, 0, w, h, "url(#sky)", rx=20) + '</g>']
    b.append(circle(590, 150, 60, PAPER, extra=' opacity="0.75"'))
    b.append('<g filter="url(#soft)">' + ink_range(rng, 0, w, 420, [(140, 200, 150), (520, 180, 110), (760, 160, 170)], "url(#m)") + '</g>')
    # ruined hall far off, roof broken
    b.append('<g opacity="0.45">' + rect(545, 372, 120, 44, INK) +
             path("M530 376 L560 350 L600 352 L612 340 L622 356 L650 352 L680 376 Z", INK) + '</g>')
    # ground with dry grass strokes
    b.append(path("M0 470 Q200 440 400 460 T800 450 V600 H0 Z", "url(#ground)"))
    for i in range(26):
        x = 30 + i * 29 + rng.uniform(-8, 8)
        y = 468 + rng.uniform(-6, 14)
        b.append(brush([(x, y), (x + rng.uniform(-14, 14), y - rng.uniform(18, 40))], 3, INK, 0.6, "press"))
    # withered branch reaching in from the upper left
    b.append(brush([(-10, 60), (90, 100), (190, 120), (300, 170), (380, 240)], 26, INK, 0.92, "press"))
    b.append(brush([(150, 112), (200, 70), (260, 50)], 10, INK, 0.9, "press"))
    b.append(brush([(260, 150), (300, 110), (310, 70)], 8, INK, 0.9, "press"))
    b.append(brush([(330, 196), (390, 190), (430, 200)], 7, INK, 0.9, "press"))
    for lx, ly, rot in ((262, 52, 30), (312, 72, -20), (432, 204, 70)):
        b.append('<ellipse cx="%s" cy="%s" rx="12" ry="6" transform="rotate(%s %s %s)" fill="%s"/>' % (
            f(lx), f(ly), f(rot), f(lx), f(ly), INK_SOFT))
    # falling leaves
    for lx, ly, rot in ((470, 300, 20), (520, 380, -40), (430, 420, 60)):
        b.append('<ellipse cx="%s" cy="%s" rx="11" ry="5" transform="rotate(%s %s %s)" fill="%s" opacity="0.8"/>' % (
            f(lx), f(ly), f(rot), f(lx), f(ly), VERMILION))
    # the fallen crown on the ground, its shadow
    b.append('<ellipse cx="330" cy="536" rx="170" ry="18" fill="%s" opacity="0.3"/>' % INK)
    b.append(mian_crown(330, 452, 1.6, 12))
    b.append(caption_band(w, h, "一朝落幕", INK))
    b.append(ending_frame(w, h, INK_SOFT))
    return out("lose", w, h, "".join(b), defs)


# ---------------------------------------------------------------- books

def tile_frame(w, h, fill, line, inner, corner_col):
    return (rect(4, 4, w - 8, h - 8, fill, rx=14) + rect(4, 4, w - 8, h - 8, "none", rx=14, stroke=line, sw=6) +
            rect(16, 16, w - 32, h - 32, "none", rx=6, stroke=inner, sw=2) +
            "".join(key_corner(cx, cy, 22, sx, sy, corner_col, 3)
                    for cx, cy, sx, sy in ((22, 22, 1, 1), (w - 22, 22, -1, 1), (22, h - 22, 1, -1),
                                           (w - 22, h - 22, -1, -1))))


def book_tiles(out):
    w, h = 240, 300
    defs = paper_filter("paper", 0.8, seed=19)
    # shown behind an unlocked character or ending: frame with a strip for the name or the
    # ending's book text at the bottom (up to three lines); the picture sits above the strip
    b = ['<g filter="url(#paper)">' + rect(4, 4, w - 8, h - 8, PAPER, rx=14) + '</g>',
         tile_frame(w, h, "none", INK, GOLD, INK),
         rect(16, 150, w - 32, 134, PAPER_DARK), rect(16, 150, w - 32, 2.5, GOLD)]
    out("PeopleAndEnding", w, h, "".join(b), defs)

    def locked(name, motif):
        b = ['<g filter="url(#paper)">' + rect(4, 4, w - 8, h - 8, PAPER_DARK, rx=14) + '</g>',
             tile_frame(w, h, "none", INK_SOFT, INK_SOFT, INK_SOFT), motif,
             '<text x="120" y="182" font-family="%s" font-weight="900" font-size="120" text-anchor="middle" '
             'fill="%s" stroke="%s" stroke-width="6" paint-order="stroke">?</text>' % (FONT, INK, PAPER_DARK)]
        out(name, w, h, "".join(b), defs)
    # character: a faint bust behind the question mark
    bust = ('<g fill="#CDBB98">' + circle(120, 118, 44, "#CDBB98") +
            path("M40 262 Q44 176 120 172 Q196 176 200 262 Z", "#CDBB98") +
            path("M70 92 Q120 50 170 92 L170 82 Q120 38 70 82 Z", "#CDBB98") + '</g>')
    locked("People_BookItem_Unlocked", bust)
    # ending: a rolled, tied scroll behind the question mark
    scroll = ('<g fill="#CDBB98">' + rect(60, 60, 120, 190, "#CDBB98", rx=8) + rect(48, 52, 144, 16, "#CDBB98", rx=8) +
              rect(48, 242, 144, 16, "#CDBB98", rx=8) + '</g>' +
              rect(60, 150, 120, 10, VERMILION, extra=' opacity="0.45"'))
    locked("Ending_BookItem_Unlocked", scroll)

    # achievements: 900x160 strips
    w2, h2 = 900, 160
    defs2 = paper_filter("paper", 0.8, seed=23) + rough_filter("sealRough", 2.0, 0.09, 5)

    def strip(name, done):
        fill = PAPER if done else PAPER_DARK
        line = INK if done else INK_SOFT
        b = ['<g filter="url(#paper)">' + rect(4, 4, w2 - 8, h2 - 8, fill, rx=18) + '</g>',
             rect(4, 4, w2 - 8, h2 - 8, "none", rx=18, stroke=line, sw=6),
             rect(16, 16, w2 - 32, h2 - 32, "none", rx=8, stroke=GOLD if done else INK_SOFT, sw=2.5 if done else 1.5,
                  extra='' if done else ' stroke-dasharray="10 8"')]
        # medal on the left
        if done:
            b.append(path("M58 96 L44 146 L66 134 L80 150 L88 100 Z", VERMILION, INK, 3))
            b.append(path("M100 96 L114 146 L92 134 L78 150 L70 100 Z", VERMILION_DARK, INK, 3))
            b.append(circle(79, 76, 44, GOLD, INK, 5))
            b.append(circle(79, 76, 33, "none", GOLD_DARK, 3))
            b.append(text(79, 92, "功", 44, INK))
            b.append(seal(w2 - 70, 80, 66, "成", rot=-6))
        else:
            b.append(circle(79, 80, 44, "#CDBB98", INK_SOFT, 4, ' stroke-dasharray="8 6"'))
            b.append(text(79, 98, "?", 54, INK_SOFT, weight="900"))
            # small brush arrow: tap to go and earn it
            b.append(path("M%d 58 L%d 80 L%d 102" % (w2 - 86, w2 - 62, w2 - 86), stroke=INK_SOFT, sw=7))
            b.append(path("M%d 58 L%d 80 L%d 102" % (w2 - 110, w2 - 86, w2 - 110), stroke=INK_SOFT, sw=7,
                          extra=' opacity="0.5"'))
        b.append(rect(140, 36, 2.5, h2 - 72, line, extra=' opacity="0.4"'))
        out(name, w2, h2, "".join(b), defs2)
    strip("Ach_BookItem_F", True)
    strip("Ach_BookItem_T", False)


def hand_pointer(out):
    w = h = 377
    shapes = ('<rect x="142" y="26" width="58" height="200" rx="29"/>'
              '<rect x="196" y="128" width="54" height="110" rx="27"/>'
              '<rect x="246" y="148" width="50" height="100" rx="25"/>'
              '<rect x="290" y="172" width="44" height="86" rx="22"/>'
              '<path d="M142 200 L334 214 L330 280 Q318 338 250 344 L180 344 Q140 336 120 300 L70 230 '
              'Q58 206 80 194 Q100 186 118 204 L142 228 Z"/>')
    b = [union(shapes, PAPER, INK, 5)]
    # finger creases and nail
    b.append(path("M198 200 Q200 222 210 238 M248 212 Q250 232 258 246 M292 226 Q294 242 300 252", stroke=INK, sw=4))
    b.append(path("M156 60 Q171 50 186 60", stroke=INK_SOFT, sw=3.5))
    b.append(path("M120 262 Q136 278 150 276", stroke=INK_SOFT, sw=3.5))
    # robe cuff
    b.append(path("M168 336 L328 306 L340 362 L180 377 Z", VERMILION, INK, 5))
    b.append(path("M174 352 L334 324", stroke=GOLD, sw=4))
    out("Handle", w, h, "".join(b))


def main(out):
    value_icons(out)
    value_tips(out)
    digits(out)
    arrows(out)
    event_count_badge(out)
    stage_titles(out)
    win_picture(out)
    lose_picture(out)
    book_tiles(out)
    hand_pointer(out)
