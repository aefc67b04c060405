"""Event scenes, ending pictures and buff icons, chosen by keywords of their descriptions.

Every scene is a 600 x 560 flat picture: a sky, a ground, one motif that tells the event, the same
ink line as the busts. An event that names a person but no happening shows that person's bust
(figures.py). A description without any keyword known here falls back to a quiet palace courtyard
(events), a sunset over the palace (endings) or a seal with the description's first character
(buffs).
"""

import math
import random
import re

from svglib import *  # noqa: F401,F403
import figures
from figures import (has, seed_of, LINE, IVORY, BROWN, OCHRE, STRAW, PLAIN, PLAIN_DARK, INDIGO, RED_ROBE, PINK, FUR,
                     LEATHER, TEAL)

W, H = 600, 560
NIGHT = "#2F2A33"
NIGHT_SOFT = "#4A4350"
SNOW = "#F7F3EC"
FIRE = "#D9682E"
FIRE_LIGHT = "#EFA64A"
WATER = "#6F8C8A"
WATER_LIGHT = "#A9BDB6"
SILVER = "#D8D4CC"
SILVER_DARK = "#A19C94"
EARTH = "#B59B72"
EARTH_DARK = "#8C7552"
MIASMA = "#7E9C6E"


# ---------------------------------------------------------------- building blocks

def sky(kind="day"):
    stops = {
        "day": ((0, PAPER_LIGHT, 1), (1, PAPER, 1)),
        "warm": ((0, "#F3DDB8", 1), (1, PAPER, 1)),
        "dusk": ((0, "#E7B48F", 1), (0.6, "#F0D6B4", 1), (1, PAPER, 1)),
        "grey": ((0, "#CFC7BB", 1), (1, "#E4DACA", 1)),
        "night": ((0, NIGHT, 1), (1, NIGHT_SOFT, 1)),
        "storm": ((0, "#8E877F", 1), (1, "#C9C0B2", 1)),
        "green": ((0, "#C9CDB4", 1), (1, "#E3DCC5", 1)),
    }[kind]
    return lin_grad("sky", list(stops)), rect(0, 0, W, H, "url(#sky)")


def frame():
    return rect(3, 3, W - 6, H - 6, "none", rx=6, stroke=INK, sw=6)


def house(x, base, w=120, h=70, wall=PAPER, roof=INK, door=True, broken=False):
    """A village house: plastered wall, tiled roof."""
    g = [rect(x, base - h, w, h, wall, stroke=INK, sw=4)]
    if door:
        g.append(rect(x + w * 0.4, base - h * 0.6, w * 0.2, h * 0.6, BROWN, stroke=INK, sw=3))
    g.append(rect(x + w * 0.12, base - h * 0.7, w * 0.16, h * 0.22, INK_SOFT, stroke=INK, sw=2))
    if broken:
        g.append(poly([(x - 14, base - h + 2), (x + w * 0.3, base - h - 34), (x + w * 0.45, base - h - 20),
                       (x + w * 0.55, base - h - 40), (x + w + 14, base - h + 2)], roof, INK, 3))
    else:
        g.append(eave(x + w / 2, base - h + 4, w / 2 + 4, 34, roof))
    return "".join(g)


def hall(x, base, s=1.0, col=INK, pillars=VERMILION):
    """A palace hall seen from the front: columns, wall, double roof."""
    g = [rect(x - 170 * s, base - 22 * s, 340 * s, 22 * s, PAPER_DARK, stroke=INK, sw=4),
         rect(x - 140 * s, base - 120 * s, 280 * s, 98 * s, PAPER, stroke=INK, sw=4)]
    for i in range(6):
        px = x - 130 * s + i * 52 * s
        g.append(rect(px, base - 120 * s, 12 * s, 98 * s, pillars, stroke=INK, sw=2.5))
    g.append(eave(x, base - 118 * s, 180 * s, 40 * s, col))
    g.append(rect(x - 100 * s, base - 180 * s, 200 * s, 30 * s, PAPER_DARK, stroke=INK, sw=3))
    g.append(eave(x, base - 176 * s, 140 * s, 50 * s, col, ridge=True))
    return "".join(g)


def tree(x, base, s=1.0, col=INK, leaves=JADE, withered=False):
    g = [brush([(x, base), (x - 6 * s, base - 60 * s), (x + 4 * s, base - 120 * s)], 20 * s, col, 1, "press")]
    g.append(brush([(x, base - 80 * s), (x + 40 * s, base - 120 * s), (x + 70 * s, base - 130 * s)], 8 * s, col, 1,
                   "press"))
    g.append(brush([(x - 2, base - 100 * s), (x - 44 * s, base - 140 * s)], 7 * s, col, 1, "press"))
    if not withered:
        for cx, cy, r in ((x, base - 150 * s, 44), (x + 56 * s, base - 138 * s, 34), (x - 46 * s, base - 142 * s, 32)):
            g.append(circle(cx, cy, r * s, leaves, INK, 3.5))
    return "".join(g)


def sun(x, y, r, col=VERMILION, opacity=0.95):
    return circle(x, y, r, col, extra=' opacity="%s"' % f(opacity))


def moon(x, y, r):
    return circle(x, y, r, "#EFE6CF") + circle(x + r * 0.25, y - r * 0.1, r * 0.2, "#E3D8BD")


def stars(rng, n, y_max=300):
    g = []
    for _ in range(n):
        x, y = rng.uniform(20, W - 20), rng.uniform(20, y_max)
        g.append(circle(x, y, rng.uniform(1.2, 2.6), "#EFE6CF", extra=' opacity="%s"' % f(rng.uniform(0.4, 0.9))))
    return "".join(g)


def lantern(x, y, s=1.0, col=VERMILION, text_=None):
    g = [path("M%s %s L%s %s" % (f(x), f(y - 40 * s), f(x), f(y - 26 * s)), stroke=INK, sw=3),
         rect(x - 12 * s, y - 28 * s, 24 * s, 8 * s, GOLD, stroke=INK, sw=2.5),
         '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="3.5"/>' % (
             f(x), f(y), f(30 * s), f(24 * s), col, INK),
         path("M%s %s Q%s %s %s %s" % (f(x), f(y - 24 * s), f(x - 18 * s), f(y), f(x), f(y + 24 * s)), stroke=INK,
              sw=1.8, extra=' opacity="0.5"'),
         path("M%s %s Q%s %s %s %s" % (f(x), f(y - 24 * s), f(x + 18 * s), f(y), f(x), f(y + 24 * s)), stroke=INK,
              sw=1.8, extra=' opacity="0.5"'),
         rect(x - 12 * s, y + 20 * s, 24 * s, 8 * s, GOLD, stroke=INK, sw=2.5),
         path("M%s %s L%s %s" % (f(x), f(y + 28 * s), f(x), f(y + 50 * s)), stroke=GOLD, sw=4)]
    if text_:
        g.append(text(x, y + 10 * s, text_, 26 * s, GOLD_LIGHT))
    return "".join(g)


def banner(x, base, h, col=VERMILION, mark=None, torn=False, flip=False):
    k = -1 if flip else 1
    g = [path("M%s %s L%s %s" % (f(x), f(base), f(x), f(base - h)), stroke=INK, sw=7)]
    if torn:
        d = "M%s %s L%s %s L%s %s L%s %s L%s %s Z" % (
            f(x), f(base - h + 6), f(x + k * 80), f(base - h + 16), f(x + k * 60), f(base - h + 50),
            f(x + k * 74), f(base - h + 80), f(x), f(base - h + 92))
    else:
        d = "M%s %s L%s %s L%s %s L%s %s Z" % (f(x), f(base - h + 6), f(x + k * 90), f(base - h + 14),
                                               f(x + k * 84), f(base - h + 96), f(x), f(base - h + 104))
    g.append(path(d, col, INK, 3.5))
    g.append(path("M%s %s L%s %s" % (f(x), f(base - h + 10), f(x + k * 88), f(base - h + 18)), stroke=GOLD, sw=4))
    if mark:
        g.append(text(x + k * 44, base - h + 76, mark, 44, PAPER))
    g.append(poly([(x - 6, base - h), (x, base - h - 18), (x + 6, base - h)], SILVER, INK, 2))
    return "".join(g)


def city_wall(y, col=PAPER_DARK, gate=True, ruined=False, rng=None):
    rng = rng or random.Random(2)
    g = [rect(-10, y, W + 20, H - y + 10, col, stroke=INK, sw=4)]
    for i in range(16):
        if ruined and rng.random() < 0.35:
            continue
        g.append(rect(i * 40 + 4, y - 18, 24, 20, col, stroke=INK, sw=3))
    for row in range(1, 6):
        yy = y + row * 26
        if yy > H:
            break
        g.append(path("M0 %s L%d %s" % (f(yy), W, f(yy)), stroke=INK_SOFT, sw=1.5, extra=' opacity="0.5"'))
    if gate:
        g.append(path("M250 %d L250 %d A50 50 0 0 1 350 %d L350 %d Z" % (H, y + 70, y + 70, H), INK, INK, 3))
    if ruined:
        g.append(poly([(380, y - 2), (420, y + 40), (470, y + 10), (520, y + 60), (560, y - 2)], NIGHT_SOFT))
    return "".join(g)


def flames(x, base, s=1.0):
    g = []
    for dx, hh, col in ((-30, 120, FIRE), (10, 160, FIRE), (46, 110, FIRE), (-10, 90, FIRE_LIGHT), (24, 110, FIRE_LIGHT)):
        cx = x + dx * s
        d = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(cx - 30 * s), f(base), f(cx - 36 * s), f(base - hh * 0.5 * s), f(cx), f(base - hh * s),
            f(cx + 6 * s), f(base - hh * 0.55 * s), f(cx + 30 * s), f(base - hh * 0.35 * s),
            f(cx + 36 * s), f(base - 10 * s), f(cx - 30 * s), f(base))
        g.append(path(d, col, INK, 3))
    return "".join(g)


def smoke(x, y, s=1.0, col=INK_SOFT, opacity=0.5):
    g = []
    for i, (dx, dy, r) in enumerate(((0, 0, 30), (30, -40, 40), (-10, -90, 46), (40, -140, 52))):
        g.append(circle(x + dx * s, y + dy * s, r * s, col, extra=' opacity="%s"' % f(opacity)))
    return "".join(g)


def crowd(y, n, rng, col=INK, heads=None, torches=False, hats=False):
    g = []
    for i in range(n):
        x = 20 + (W - 40) * (i + rng.uniform(0.2, 0.8)) / n
        yy = y + rng.uniform(-10, 14)
        s = rng.uniform(0.85, 1.1)
        if torches and i % 3 == 1:
            g.append(path("M%s %s L%s %s" % (f(x + 18 * s), f(yy + 20), f(x + 28 * s), f(yy - 70 * s)), stroke=BROWN,
                          sw=6))
            g.append(flames(x + 28 * s, yy - 66 * s, 0.28))
        g.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(x - 30 * s), f(H), f(x - 30 * s), f(yy + 14 * s), f(x), f(yy + 10 * s),
            f(x + 30 * s), f(yy + 14 * s), f(x + 30 * s), f(H)), col, INK, 3))
        g.append(circle(x, yy - 8 * s, 17 * s, heads or col, INK, 3))
        if hats:
            g.append(poly([(x - 34 * s, yy - 10 * s), (x, yy - 36 * s), (x + 34 * s, yy - 10 * s)], STRAW, INK, 2.5))
    return "".join(g)


def waves(y, col=WATER, light=WATER_LIGHT, rows=3, rng=None):
    rng = rng or random.Random(4)
    g = []
    for r in range(rows):
        yy = y + r * 40
        d = "M-20 %s" % f(yy)
        x = -20
        while x < W + 40:
            d += " q20 -26 40 0 q20 26 40 0"
            x += 80
        d += " L%d %d L-20 %d Z" % (W + 40, H, H)
        g.append('<g transform="translate(%s 0)">' % f(-(r * 27) % 80) + path(d, col if r % 2 == 0 else light, INK, 3)
                 + '</g>')
        for k in range(5):
            cx = rng.uniform(20, W - 20)
            g.append(path(spiral(cx, yy + 8, 10, 1.1), stroke=PAPER, sw=2.5, extra=' opacity="0.8"'))
    return "".join(g)


def rain(rng, n=60, col=INK_SOFT, opacity=0.5):
    g = []
    for _ in range(n):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        g.append(path("M%s %s l-8 26" % (f(x), f(y)), stroke=col, sw=2, extra=' opacity="%s"' % f(opacity)))
    return "".join(g)


def snowflakes(rng, n=70):
    return "".join(circle(rng.uniform(0, W), rng.uniform(0, H), rng.uniform(2, 5), SNOW, extra=' opacity="0.9"')
                   for _ in range(n))


def ingot(x, y, s=1.0, col=SILVER, dark=SILVER_DARK):
    """A boat-shaped ingot."""
    d = "M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        f(x - 46 * s), f(y - 20 * s), f(x - 40 * s), f(y + 16 * s), f(x), f(y + 18 * s),
        f(x), f(y + 18 * s), f(x + 40 * s), f(y + 16 * s), f(x + 46 * s), f(y - 20 * s),
        f(x + 26 * s), f(y - 4 * s), f(x), f(y - 6 * s), f(x), f(y - 6 * s),
        f(x - 26 * s), f(y - 4 * s), f(x - 46 * s), f(y - 20 * s))
    return path(d, col, INK, 3.5) + '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="3"/>' % (
        f(x), f(y - 10 * s), f(16 * s), f(12 * s), dark, INK)


def coin(x, y, r, col=GOLD):
    return circle(x, y, r, col, INK, 3.5) + rect(x - r * 0.28, y - r * 0.28, r * 0.56, r * 0.56, INK_SOFT, stroke=INK, sw=2)


def chest(x, base, w=200, h=110, empty=False):
    g = [rect(x, base - h, w, h, BROWN, rx=6, stroke=INK, sw=LINE),
         rect(x, base - h, w, 18, GOLD_DARK, stroke=INK, sw=3),
         rect(x + w / 2 - 14, base - h + 12, 28, 30, GOLD, stroke=INK, sw=3)]
    for k in (0.2, 0.8):
        g.append(rect(x + w * k - 6, base - h, 12, h, GOLD_DARK, stroke=INK, sw=2))
    if not empty:
        for i, (dx, dy) in enumerate(((0.25, -8), (0.5, -20), (0.75, -8), (0.38, -34), (0.62, -34))):
            g.insert(0, ingot(x + w * dx, base - h + dy, 0.8, SILVER if i % 2 else GOLD_LIGHT,
                              SILVER_DARK if i % 2 else GOLD_DARK))
    else:
        g.append(path("M%s %s q20 -40 50 -30" % (f(x + w + 10), f(base - h)), stroke=INK_SOFT, sw=3,
                      extra=' stroke-dasharray="6 6"'))
    return "".join(g)


def throne(x, base, s=1.0, empty=True):
    g = [rect(x - 150 * s, base - 40 * s, 300 * s, 40 * s, VERMILION_DARK, stroke=INK, sw=4),
         rect(x - 120 * s, base - 70 * s, 240 * s, 30 * s, VERMILION_DARK, stroke=INK, sw=4),
         path("M%s %s L%s %s Q%s %s %s %s Q%s %s %s %s L%s %s Z" % (
             f(x - 90 * s), f(base - 70 * s), f(x - 96 * s), f(base - 230 * s), f(x - 60 * s), f(base - 280 * s),
             f(x), f(base - 270 * s),
             f(x + 96 * s), f(base - 230 * s), f(x + 90 * s), f(base - 70 * s), f(x - 90 * s), f(base - 70 * s)),
             GOLD, INK, LINE),
         path("M%s %s Q%s %s %s %s" % (f(x - 60 * s), f(base - 200 * s), f(x), f(base - 236 * s), f(x + 60 * s),
                                       f(base - 200 * s)), stroke=GOLD_DARK, sw=4),
         rect(x - 110 * s, base - 130 * s, 220 * s, 60 * s, GOLD, rx=10 * s, stroke=INK, sw=LINE),
         path(spiral(x - 60 * s, base - 160 * s, 20 * s, 1.2), stroke=GOLD_DARK, sw=3),
         path(spiral(x + 60 * s, base - 160 * s, 20 * s, 1.2, flip=True), stroke=GOLD_DARK, sw=3),
         rect(x - 70 * s, base - 136 * s, 140 * s, 12 * s, VERMILION, rx=4, stroke=INK, sw=2.5)]
    return "".join(g)


def pillar(x, w=44, col=VERMILION):
    return (rect(x - w / 2, 0, w, H, col, stroke=INK, sw=4) + rect(x - w / 2 - 8, H - 40, w + 16, 40, PAPER_DARK,
                                                                     stroke=INK, sw=4) +
            path("M%s 60 Q%s 140 %s 200" % (f(x - w / 2 + 8), f(x + w / 2 - 4), f(x - w / 2 + 8)), stroke=GOLD, sw=4))


def scroll_edict(x, y, s=1.0, col=GOLD_LIGHT):
    g = [rect(x - 150 * s, y - 60 * s, 300 * s, 120 * s, col, stroke=INK, sw=LINE),
         rect(x - 168 * s, y - 70 * s, 22 * s, 140 * s, BROWN, rx=8, stroke=INK, sw=4),
         rect(x + 146 * s, y - 70 * s, 22 * s, 140 * s, BROWN, rx=8, stroke=INK, sw=4)]
    for i in range(7):
        xx = x + 110 * s - i * 34 * s
        g.append(path("M%s %s L%s %s" % (f(xx), f(y - 40 * s), f(xx), f(y + (30 if i % 2 else 40) * s)),
                      stroke=INK, sw=5 * s, extra=' stroke-dasharray="%s %s"' % (f(10 * s), f(6 * s))))
    g.append(seal(x - 110 * s, y + 22 * s, 40 * s, "玺", rot=-4))
    return "".join(g)


def cauldron(x, base, s=1.0, col=BROWN):
    g = [path("M%s %s L%s %s L%s %s Z" % (f(x - 60 * s), f(base - 2), f(x - 40 * s), f(base - 60 * s),
                                         f(x - 30 * s), f(base - 2)), col, INK, 3),
         path("M%s %s L%s %s L%s %s Z" % (f(x + 60 * s), f(base - 2), f(x + 40 * s), f(base - 60 * s),
                                         f(x + 30 * s), f(base - 2)), col, INK, 3),
         path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(x - 90 * s), f(base - 150 * s), f(x - 96 * s), f(base - 40 * s),
                                                     f(x), f(base - 40 * s), f(x + 96 * s), f(base - 40 * s),
                                                     f(x + 90 * s), f(base - 150 * s)), col, INK, LINE),
         rect(x - 100 * s, base - 166 * s, 200 * s, 20 * s, GOLD_DARK, rx=6, stroke=INK, sw=4),
         path("M%s %s q-20 -40 0 -60 M%s %s q20 -40 0 -60" % (f(x - 70 * s), f(base - 166 * s), f(x + 70 * s),
                                                             f(base - 166 * s)), stroke=INK, sw=7),
         path(spiral(x, base - 100 * s, 24 * s, 1.3), stroke=GOLD, sw=4)]
    return "".join(g)


def pagoda(x, base, s=1.0, col=INK, wall=PAPER_DARK):
    g = []
    for k in range(5):
        wd = (90 - k * 12) * s
        y = base - k * 56 * s
        g.append(rect(x - wd / 2, y - 40 * s, wd, 40 * s, wall, stroke=INK, sw=3))
        g.append(eave(x, y - 38 * s, wd / 2 + 10 * s, 22 * s, col))
    g.append(path("M%s %s L%s %s" % (f(x), f(base - 5 * 56 * s), f(x), f(base - 5 * 56 * s - 60 * s)), stroke=INK,
                  sw=5))
    for k in range(3):
        g.append(circle(x, base - 5 * 56 * s - 14 * s - k * 14 * s, 6 * s, GOLD, INK, 2))
    return "".join(g)


def camel(x, base, s=1.0, col=INK_SOFT):
    d = ("M%s %s L%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s L%s %s L%s %s L%s %s L%s %s "
         "L%s %s L%s %s L%s %s Z" % (
             f(x - 60 * s), f(base - 70 * s), f(x - 58 * s), f(base - 100 * s),
             f(x - 40 * s), f(base - 150 * s), f(x - 18 * s), f(base - 110 * s),
             f(x), f(base - 150 * s), f(x + 22 * s), f(base - 106 * s),
             f(x + 50 * s), f(base - 100 * s), f(x + 62 * s), f(base - 130 * s),
             f(x + 80 * s), f(base - 140 * s), f(x + 82 * s), f(base - 122 * s),
             f(x + 66 * s), f(base - 80 * s), f(x + 52 * s), f(base), f(x + 40 * s), f(base),
             f(x + 36 * s), f(base - 66 * s), f(x - 36 * s), f(base - 66 * s), f(x - 42 * s), f(base),
             f(x - 54 * s), f(base)))
    return path(d, col, INK, 3)


def deer(x, base, s=1.0, col=OCHRE):
    g = [path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        f(x - 60 * s), f(base - 70 * s), f(x - 40 * s), f(base - 96 * s), f(x + 40 * s), f(base - 90 * s),
        f(x + 50 * s), f(base - 60 * s), f(x), f(base - 50 * s), f(x - 60 * s), f(base - 70 * s)), col, INK, 3)]
    for lx in (-50, -36, 30, 44):
        g.append(path("M%s %s L%s %s" % (f(x + lx * s), f(base - 60 * s), f(x + lx * s + 2), f(base)), stroke=INK,
                      sw=6 * s))
    g.append(path("M%s %s L%s %s" % (f(x + 40 * s), f(base - 86 * s), f(x + 64 * s), f(base - 130 * s)), stroke=col,
                  sw=16 * s))
    g.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="3"/>' % (
        f(x + 74 * s), f(base - 134 * s), f(20 * s), f(11 * s), col, INK))
    g.append(path("M%s %s l-6 -30 l-14 -10 M%s %s l10 -30 l16 -8" % (f(x + 64 * s), f(base - 142 * s), f(x + 70 * s),
                                                                      f(base - 142 * s)), stroke=INK, sw=3.5))
    for i in range(5):
        g.append(circle(x + (-30 + i * 16) * s, base - 76 * s, 3.5 * s, IVORY))
    return "".join(g)


def boat(x, base, s=1.0, sail=PAPER_DARK):
    return (path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        f(x - 120 * s), f(base - 30 * s), f(x), f(base + 10 * s), f(x + 130 * s), f(base - 40 * s),
        f(x + 100 * s), f(base), f(x), f(base + 16 * s), f(x - 100 * s), f(base)), BROWN, INK, 4) +
        path("M%s %s L%s %s" % (f(x), f(base - 10 * s), f(x), f(base - 200 * s)), stroke=INK, sw=6) +
        path("M%s %s L%s %s L%s %s L%s %s Z" % (f(x + 6), f(base - 190 * s), f(x + 90 * s), f(base - 170 * s),
                                               f(x + 96 * s), f(base - 50 * s), f(x + 6), f(base - 40 * s)),
             sail, INK, 3.5) +
        "".join(path("M%s %s L%s %s" % (f(x + 6), f(base - 190 * s + k * 30 * s), f(x + 92 * s),
                                        f(base - 170 * s + k * 24 * s)), stroke=INK_SOFT, sw=2) for k in range(1, 5)))


def bowl_empty(x, y, s=1.0):
    return (path("M%s %s Q%s %s %s %s Z" % (f(x - 60 * s), f(y), f(x), f(y + 70 * s), f(x + 60 * s), f(y)), BROWN, INK, 4)
            + '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="4"/>' % (
                f(x), f(y), f(60 * s), f(12 * s), INK_SOFT, INK))


def cracks(rng, y0, n=10, col=INK):
    g = []
    for _ in range(n):
        x, y = rng.uniform(20, W - 20), rng.uniform(y0, H - 20)
        p = [(x, y)]
        for k in range(4):
            x += rng.uniform(-40, 40)
            y += rng.uniform(-10, 24)
            p.append((x, y))
        g.append(path("M" + " L".join("%s %s" % (f(a), f(b)) for a, b in p), stroke=col, sw=rng.uniform(2, 4)))
    return "".join(g)


def grain_field(y, rng, col=GOLD, ripe=True):
    g = [rect(0, y, W, H - y, col if ripe else EARTH)]
    for r in range(6):
        yy = y + 16 + r * 30
        for i in range(16):
            x = i * 40 + (r % 2) * 20 + rng.uniform(-4, 4)
            g.append(brush([(x, yy + 24), (x + 6, yy - 6)], 3, GOLD_DARK if ripe else EARTH_DARK, 1, "press"))
            if ripe:
                g.append('<ellipse cx="%s" cy="%s" rx="4" ry="9" transform="rotate(20 %s %s)" fill="%s" stroke="%s" '
                         'stroke-width="1.5"/>' % (f(x + 8), f(yy - 8), f(x + 8), f(yy - 8), GOLD_LIGHT, GOLD_DARK))
    return "".join(g)


def sheaf(x, base, s=1.0):
    g = []
    for i in range(9):
        t = (i - 4) / 4.0
        g.append(brush([(x + t * 20 * s, base), (x + t * 6 * s, base - 60 * s), (x + t * 44 * s, base - 140 * s)],
                       5 * s, GOLD_DARK, 1, "even"))
        g.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" transform="rotate(%s %s %s)" fill="%s" stroke="%s" '
                 'stroke-width="2.5"/>' % (f(x + t * 46 * s), f(base - 150 * s), f(8 * s), f(20 * s), f(t * 25),
                                           f(x + t * 46 * s), f(base - 150 * s), GOLD_LIGHT, INK))
    g.append(rect(x - 30 * s, base - 70 * s, 60 * s, 14 * s, VERMILION, rx=4, stroke=INK, sw=3))
    return "".join(g)


def table(x, y, w=420, col=VERMILION_DARK):
    return (rect(x - w / 2, y, w, 24, col, rx=4, stroke=INK, sw=4) +
            rect(x - w / 2 + 20, y + 24, 18, 110, col, stroke=INK, sw=3) +
            rect(x + w / 2 - 38, y + 24, 18, 110, col, stroke=INK, sw=3))


def dish(x, y, s=1.0, food=VERMILION):
    return ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="3"/>' % (
        f(x), f(y), f(40 * s), f(12 * s), IVORY, INK) +
        path("M%s %s Q%s %s %s %s Z" % (f(x - 28 * s), f(y - 2), f(x), f(y - 36 * s), f(x + 28 * s), f(y - 2)), food,
             INK, 3))


def wine_jar(x, base, s=1.0):
    return (path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        f(x - 30 * s), f(base), f(x - 56 * s), f(base - 60 * s), f(x - 20 * s), f(base - 100 * s),
        f(x + 20 * s), f(base - 100 * s), f(x + 56 * s), f(base - 60 * s), f(x + 30 * s), f(base)), BROWN, INK, 4) +
        rect(x - 24 * s, base - 116 * s, 48 * s, 18 * s, VERMILION, rx=6, stroke=INK, sw=3) +
        rect(x - 22 * s, base - 76 * s, 44 * s, 34 * s, VERMILION, stroke=INK, sw=2.5) +
        text(x, base - 50 * s, "酒", 26 * s, PAPER))


def comet(x, y, s=1.0):
    g = []
    for k in range(6):
        g.append(brush([(x, y), (x - (180 - k * 14) * s, y - (120 - k * 16) * s)], (26 - k * 3) * s,
                       "#EFE6CF" if k % 2 else GOLD_LIGHT, 0.5, "press"))
    g.append(circle(x, y, 12 * s, "#FFF6DE"))
    return "".join(g)


def incense_burner(x, base, s=1.0):
    g = [cauldron(x, base, s * 0.7, GOLD_DARK)]
    for i, dx in enumerate((-20, 0, 20)):
        g.append(path("M%s %s L%s %s" % (f(x + dx * s), f(base - 118 * s), f(x + dx * s), f(base - 170 * s)),
                      stroke=VERMILION, sw=4))
        g.append(path("M%s %s q-16 -40 6 -80 q20 -40 -6 -90" % (f(x + dx * s), f(base - 172 * s)), stroke=INK_SOFT,
                      sw=3, extra=' opacity="0.6"'))
    return "".join(g)


def temple_of_heaven(x, base, s=1.0):
    g = []
    for k, (wd, hh) in enumerate(((300, 26), (260, 26), (220, 26))):
        y = base - k * 26 * s
        g.append(rect(x - wd / 2 * s, y - hh * s, wd * s, hh * s, IVORY, stroke=INK, sw=3))
    y0 = base - 78 * s
    for k, (wd, hh) in enumerate(((170, 50), (130, 44), (90, 40))):
        yy = y0 - k * 70 * s
        g.append(rect(x - (wd - 40) / 2 * s, yy - hh * s, (wd - 40) * s, hh * s, VERMILION, stroke=INK, sw=3))
        g.append(eave(x, yy - hh * s + 4, wd / 2 * s, 30 * s, INDIGO))
    g.append(circle(x, y0 - 3 * 70 * s + 10 * s, 16 * s, GOLD, INK, 3))
    return "".join(g)


def great_wall(rng, y):
    line = peak_line(rng, 0, W, y, [(120, 200, 100), (420, 220, 140)])
    g = [path("M0 %d " % H + " ".join("L%s %s" % (f(a), f(b)) for a, b in line) + " L%d %d Z" % (W, H), "#B7A88A")]
    top = [(a, b - 6) for a, b in line]
    g.append(path("M" + " L".join("%s %s" % (f(a), f(b)) for a, b in top), stroke=INK, sw=18))
    g.append(path("M" + " L".join("%s %s" % (f(a), f(b)) for a, b in top), stroke=PAPER_DARK, sw=12))
    for a, b in top[::12]:
        g.append(rect(a - 6, b - 16, 12, 12, PAPER_DARK, stroke=INK, sw=2))
    for tx in (140, 430):
        ty = ridge_y(top, tx)
        g.append(rect(tx - 24, ty - 50, 48, 50, PAPER_DARK, stroke=INK, sw=3))
        g.append(eave(tx, ty - 48, 30, 18, INK))
    return "".join(g)


def scaffold(x, base):
    g = []
    for i in range(5):
        g.append(path("M%s %s L%s %s" % (f(x + i * 50), f(base), f(x + i * 50), f(base - 220)), stroke=BROWN, sw=6))
    for j in range(4):
        g.append(path("M%s %s L%s %s" % (f(x - 10), f(base - 50 - j * 50), f(x + 210), f(base - 50 - j * 50)),
                      stroke=BROWN, sw=5))
    g.append(path("M%s %s L%s %s M%s %s L%s %s" % (f(x), f(base), f(x + 200), f(base - 200), f(x + 200), f(base),
                                                  f(x), f(base - 200)), stroke=BROWN, sw=3, extra=' opacity="0.7"'))
    return "".join(g)


def miasma(rng, n=7):
    g = []
    for _ in range(n):
        x, y = rng.uniform(40, W - 40), rng.uniform(80, 330)
        g.append(xiangyun(x, y, rng.uniform(0.6, 1.0), MIASMA, "#56704B", 2.5, 0.55, flip=rng.random() < 0.5))
    return "".join(g)


def lotus_pond(y, rng):
    g = [rect(0, y, W, H - y, WATER_LIGHT)]
    for _ in range(8):
        x, yy = rng.uniform(20, W - 20), rng.uniform(y + 20, H - 20)
        g.append('<ellipse cx="%s" cy="%s" rx="36" ry="12" fill="%s" stroke="%s" stroke-width="2.5"/>' % (
            f(x), f(yy), JADE, INK))
    for x, yy in ((150, y + 50), (420, y + 110)):
        for k in range(5):
            a = math.pi + k * math.pi / 4
            g.append('<ellipse cx="%s" cy="%s" rx="9" ry="22" transform="rotate(%s %s %s)" fill="%s" stroke="%s" '
                     'stroke-width="2"/>' % (f(x + 14 * math.cos(a)), f(yy + 14 * math.sin(a)),
                                             f(math.degrees(a) + 90), f(x + 14 * math.cos(a)),
                                             f(yy + 14 * math.sin(a)), "#E7A7A0", INK))
    return "".join(g)


def pavilion(x, base, s=1.0):
    return (rect(x - 80 * s, base - 14 * s, 160 * s, 14 * s, PAPER_DARK, stroke=INK, sw=3) +
            "".join(rect(x + dx * s - 5 * s, base - 100 * s, 10 * s, 86 * s, VERMILION, stroke=INK, sw=2.5)
                    for dx in (-60, -20, 20, 60)) +
            eave(x, base - 96 * s, 90 * s, 60 * s, INK, ridge=True))


# ---------------------------------------------------------------- event scenes

def sc_flood(rng, desc=""):
    d, s = sky("storm")
    b = [s, rain(rng, 80, INK_SOFT, 0.45), ink_range(rng, 0, W, 300, [(100, 160, 120), (480, 180, 140)], INK_SOFT, 0.35)]
    b.append(house(70, 350, 140, 80, PAPER_DARK))
    b.append(house(380, 360, 150, 70, PAPER_DARK))
    b.append(tree(300, 360, 0.8))
    b.append(waves(330, rng=rng))
    b.append(path("M240 420 l40 -8 l10 20 l-44 6 Z", BROWN, INK, 3))
    return d, "".join(b)


def sc_drought(rng, desc=""):
    d, s = sky("warm")
    b = [s, sun(420, 150, 90, VERMILION), circle(420, 150, 130, VERMILION, extra=' opacity="0.15"')]
    b.append(rect(0, 330, W, H - 330, EARTH))
    b.append(cracks(rng, 350, 16, EARTH_DARK))
    b.append(tree(150, 360, 1.0, INK, withered=True))
    b.append(bowl_empty(420, 440, 0.9))
    return d, "".join(b)


def sc_locust(rng, desc=""):
    d, s = sky("warm")
    b = [s, sun(480, 120, 60, VERMILION, 0.7), grain_field(330, rng, EARTH, ripe=False)]
    for _ in range(70):
        x, y = rng.uniform(0, W), rng.uniform(60, 380)
        a = rng.uniform(-30, 30)
        b.append('<ellipse cx="%s" cy="%s" rx="9" ry="3.5" transform="rotate(%s %s %s)" fill="%s"/>' % (
            f(x), f(y), f(a), f(x), f(y), INK))
        b.append(path("M%s %s l-6 -8 M%s %s l6 -8" % (f(x - 2), f(y - 1), f(x + 2), f(y - 1)), stroke=INK_SOFT, sw=1.5))
    return d, "".join(b)


def sc_plague(rng, desc=""):
    d, s = sky("green")
    b = [s, rect(0, 360, W, H - 360, "#CFC3A8")]
    b.append(house(40, 380, 150, 90, PAPER_DARK))
    b.append(house(230, 370, 140, 80, PAPER_DARK))
    b.append(rect(290, 320, 20, 36, "#F3EBD9", stroke=INK, sw=2) + path("M294 328 L306 348 M306 328 L294 348",
                                                                        stroke=VERMILION, sw=2.5))
    b.append(house(420, 385, 140, 85, PAPER_DARK))
    b.append(miasma(rng, 6))
    b.append('<g transform="translate(470 420) scale(1.2)">' + circle(0, 40, 34, OCHRE, INK, 5) +
             circle(0, -4, 22, OCHRE, INK, 5) + rect(-7, -34, 14, 12, BROWN, stroke=INK, sw=3) +
             path("M-22 16 Q0 24 22 16", stroke=VERMILION, sw=5) + '</g>')
    return d, "".join(b)


def sc_war(rng, desc=""):
    d, s = sky("dusk")
    b = [s, sun(460, 160, 70, VERMILION, 0.85), smoke(120, 250, 1.2, INK_SOFT, 0.35), smoke(480, 240, 1.0, INK_SOFT, 0.3)]
    b.append(ink_range(rng, 0, W, 330, [(90, 180, 110), (520, 160, 120)], INK_SOFT, 0.4))
    b.append(city_wall(330, PAPER_DARK, gate=True, rng=rng))
    b.append(gate_tower(300, 330, 0.7, INK))
    b.append(banner(110, 330, 210, VERMILION, "帅"))
    b.append(banner(490, 330, 190, INK, "敌", flip=True))
    for i in range(7):
        x = 40 + i * 85
        b.append(path("M%s 560 L%s 400" % (f(x), f(x + 20)), stroke=INK, sw=6))
        b.append(poly([(x + 20, 388), (x + 27, 410), (x + 13, 410)], SILVER, INK, 2))
    return d, "".join(b)


def sc_harvest(rng, desc=""):
    d, s = sky("warm")
    b = [s, sun(110, 120, 56, GOLD, 0.9), ink_range(rng, 0, W, 320, [(420, 200, 120), (100, 160, 70)], JADE, 0.35)]
    b.append(grain_field(330, rng))
    b.append(house(360, 330, 170, 90, PAPER, INK))
    b.append(sheaf(150, 500, 1.0))
    b.append(sheaf(240, 520, 0.8))
    return d, "".join(b)


def sc_feast(rng, desc=""):
    d, s = sky("night")
    b = [s, stars(rng, 30, 200)]
    b.append(pillar(40) + pillar(560))
    for x in (150, 300, 450):
        b.append(lantern(x, 120, 1.0, VERMILION, "福" if x == 300 else None))
    b.append(rect(0, 330, W, H - 330, "#5A3A30"))
    b.append(table(300, 380, 440))
    for x, food in ((190, VERMILION), (270, GOLD), (350, JADE), (420, OCHRE)):
        b.append(dish(x, 378, 0.8, food))
    b.append(wine_jar(120, 380, 0.8))
    return d, "".join(b)


def sc_court(rng, desc=""):
    d, s = sky("warm")
    b = [s, rect(0, 0, W, 60, VERMILION_DARK), rect(0, 52, W, 10, GOLD)]
    for i in range(10):
        b.append(rect(10 + i * 60, 12, 40, 28, GOLD, extra=' opacity="0.5"'))
    b.append(rect(120, 90, 360, 230, "#E6C88A", stroke=INK, sw=4))
    b.append(xiangyun(220, 170, 0.8, "#E6C88A", GOLD_DARK, 3))
    b.append(xiangyun(380, 230, 0.8, "#E6C88A", GOLD_DARK, 3, flip=True))
    b.append(rect(0, 460, W, 100, "#8E5A3C"))
    for i in range(4):
        b.append(rect(80 + i * 20, 460 - i * 18, 440 - i * 40, 18, PAPER_DARK, stroke=INK, sw=3))
    b.append(throne(300, 400, 0.9))
    b.append(pillar(50) + pillar(550))
    return d, "".join(b)


def sc_treasury(rng, desc=""):
    d, s = sky("warm")
    b = [s, rect(0, 380, W, H - 380, "#8E5A3C"), pillar(40, 40, VERMILION_DARK), pillar(560, 40, VERMILION_DARK)]
    b.append(chest(190, 470, 220, 120))
    for i in range(6):
        b.append(coin(120 + i * 72, 520 - (i % 2) * 14, 22))
    b.append(ingot(110, 440, 1.0, GOLD_LIGHT, GOLD_DARK))
    b.append(ingot(500, 450, 1.0))
    return d, "".join(b)


def sc_treasury_empty(rng, desc=""):
    d, s = sky("grey")
    b = [s, rect(0, 380, W, H - 380, "#7A6A5A"), pillar(40, 40, VERMILION_DARK), pillar(560, 40, VERMILION_DARK)]
    b.append(chest(190, 470, 220, 120, empty=True))
    b.append(coin(430, 520, 18, SILVER_DARK))
    b.append(path("M120 120 q40 30 0 60 q-40 30 0 60", stroke=INK_SOFT, sw=3, extra=' opacity="0.4"'))
    return d, "".join(b)


def sc_quake(rng, desc=""):
    d, s = sky("storm")
    b = [s, ink_range(rng, 0, W, 330, [(140, 200, 150), (470, 180, 130)], INK_SOFT, 0.4)]
    b.append(rect(0, 340, W, H - 340, EARTH))
    b.append('<g transform="rotate(-8 200 380)">' + house(120, 380, 160, 90, PAPER_DARK, broken=True) + '</g>')
    b.append('<g transform="rotate(6 440 390)">' + pagoda(440, 390, 0.8) + '</g>')
    b.append(path("M0 420 L120 440 L180 410 L260 470 L330 430 L420 500 L480 460 L600 490", stroke=INK, sw=8))
    b.append(cracks(rng, 420, 8))
    return d, "".join(b)


def sc_fire(rng, desc=""):
    d, s = sky("night")
    b = [s, smoke(300, 200, 2.0, INK, 0.45)]
    b.append(rect(0, 400, W, H - 400, "#3F342E"))
    b.append(house(60, 420, 160, 100, PAPER_DARK))
    b.append(house(360, 430, 170, 100, PAPER_DARK))
    b.append(flames(140, 330, 1.0) + flames(450, 340, 1.1) + flames(300, 460, 0.7))
    return d, "".join(b)


def sc_snow(rng, desc=""):
    d, s = sky("grey")
    b = [s, ink_range(rng, 0, W, 330, [(120, 200, 160), (460, 200, 190)], SNOW, 1.0, ridge_color=INK_SOFT, ridge_w=4)]
    b.append(rect(0, 400, W, H - 400, SNOW))
    b.append(house(330, 420, 170, 80, PAPER, SNOW))
    b.append(tree(130, 440, 1.0, INK, withered=True))
    for x, y in ((170, 320), (100, 300), (60, 340), (200, 290)):
        b.append(plum_flower(x, y, 10))
    b.append(snowflakes(rng, 80))
    return d, "".join(b)


def plum_flower(x, y, r):
    return "".join(circle(x + r * math.cos(2 * math.pi * i / 5), y + r * math.sin(2 * math.pi * i / 5), r * 0.7,
                          VERMILION, INK, 1.5) for i in range(5)) + circle(x, y, r * 0.4, GOLD)


def sc_exam(rng, desc=""):
    d, s = sky("day")
    b = [s, rect(0, 0, W, H, "#E6D7B8")]
    for i in range(4):
        x = 20 + i * 145
        b.append(rect(x, 60, 130, 200, PAPER_DARK, stroke=INK, sw=4) + rect(x + 10, 80, 110, 170, "#D4C29E", stroke=INK,
                                                                             sw=2))
        b.append(eave(x + 65, 64, 74, 26, INK))
    b.append(rect(60, 330, 480, 200, IVORY, stroke=INK, sw=LINE))
    for i in range(9):
        x = 500 - i * 46
        b.append(path("M%s 360 L%s %s" % (f(x), f(x), f(480 if i % 3 else 500)), stroke=INK, sw=6,
                      extra=' stroke-dasharray="14 8"'))
    b.append('<g transform="rotate(-30 470 330)">' + rect(460, 220, 14, 150, BROWN, rx=4, stroke=INK, sw=3) +
             path("M460 370 L467 410 L474 370 Z", INK) + '</g>')
    b.append(rect(90, 470, 90, 50, INK_SOFT, rx=8, stroke=INK, sw=3))
    return d, "".join(b)


def sc_ritual(rng, desc=""):
    d, s = sky("warm")
    b = [s, sun(300, 130, 70, GOLD, 0.5), temple_of_heaven(300, 440, 0.95)]
    b.append(rect(0, 440, W, H - 440, PAPER_DARK))
    b.append(incense_burner(300, 560, 0.8))
    return d, "".join(b)


def sc_wedding(rng, desc=""):
    d, s = sky("warm")
    b = [s, rect(0, 0, W, H, "#EBC9A5")]
    b.append(rect(160, 90, 280, 300, VERMILION, stroke=INK, sw=LINE))
    b.append(rect(176, 106, 248, 268, "none", stroke=GOLD, sw=3))
    b.append(text(300, 300, "囍", 200, GOLD_LIGHT))
    b.append(lantern(80, 140, 1.1) + lantern(520, 140, 1.1))
    b.append(rect(0, 430, W, H - 430, VERMILION_DARK))
    b.append(plum_flower(100, 480, 12) + plum_flower(500, 500, 12))
    return d, "".join(b)


def sc_temple(rng, desc=""):
    d, s = sky("day")
    b = [s, ink_range(rng, 0, W, 380, [(420, 220, 260), (120, 180, 150)], INK_SOFT, 0.35)]
    b.append(pagoda(420, 420, 1.0))
    b.append(rect(0, 420, W, H - 420, PAPER_DARK))
    b.append(tree(140, 440, 1.0, INK, JADE))
    b.append(incense_burner(260, 540, 0.55))
    return d, "".join(b)


def sc_market(rng, desc=""):
    d, s = sky("day")
    b = [s, rect(0, 380, W, H - 380, PAPER_DARK)]
    for i, col in enumerate((VERMILION, JADE, GOLD)):
        x = 30 + i * 190
        b.append(rect(x + 10, 260, 16, 160, BROWN, stroke=INK, sw=3) + rect(x + 150, 260, 16, 160, BROWN, stroke=INK,
                                                                             sw=3))
        b.append(path("M%s 270 L%s 220 L%s 220 L%s 270 Z" % (f(x - 10), f(x + 20), f(x + 156), f(x + 186)), col, INK, 4))
        for k in range(5):
            b.append(path("M%s 270 q17 16 34 0" % f(x - 10 + k * 39), col, INK, 3))
        b.append(rect(x, 380, 176, 40, BROWN, stroke=INK, sw=3))
        for k in range(4):
            b.append(circle(x + 30 + k * 40, 368, 16, (GOLD_LIGHT, VERMILION, JADE_LIGHT, OCHRE)[(k + i) % 4], INK, 2.5))
    b.append(lantern(130, 120, 0.9) + lantern(470, 120, 0.9))
    b.append(crowd(470, 6, rng, PLAIN, "#E8C79C", hats=True))
    return d, "".join(b)


def sc_envoy(rng, desc=""):
    d, s = sky("warm")
    b = [s, sun(470, 130, 60, VERMILION, 0.8)]
    for i in range(3):
        b.append(path("M0 %s Q150 %s 300 %s T600 %s V560 H0 Z" % (f(330 + i * 40), f(290 + i * 40), f(330 + i * 40),
                                                                   f(320 + i * 40)), EARTH if i % 2 else "#CDB48A",
                      INK, 2))
    b.append(camel(140, 460, 1.0) + camel(330, 470, 0.9) + camel(490, 480, 0.8))
    b.append(banner(60, 470, 200, JADE, "使"))
    return d, "".join(b)


def sc_night_plot(rng, desc=""):
    d, s = sky("night")
    b = [s, stars(rng, 40), moon(460, 120, 56)]
    b.append(ink_range(rng, 0, W, 430, [(150, 200, 90)], NIGHT_SOFT, 0.8))
    b.append('<g opacity="0.95">' + palace(300, 470, 0.6, "#1E1A20") + '</g>')
    b.append(rect(0, 470, W, H - 470, "#1E1A20"))
    b.append('<g transform="translate(180 140) rotate(-30)">' + poly([(0, 0), (16, -120), (32, 0)], SILVER, INK, 3) +
             rect(-10, 0, 52, 12, GOLD, stroke=INK, sw=3) + rect(8, 12, 16, 50, BROWN, rx=3, stroke=INK, sw=3) + '</g>')
    return d, "".join(b)


def sc_rebellion(rng, desc=""):
    d, s = sky("dusk")
    b = [s, sun(300, 200, 110, VERMILION, 0.6), smoke(480, 260, 1.0, INK, 0.3)]
    b.append(ink_range(rng, 0, W, 360, [(100, 160, 100), (500, 180, 120)], INK_SOFT, 0.45))
    b.append(banner(90, 420, 280, VERMILION, "反", torn=True))
    b.append(banner(520, 430, 260, INK, "义", flip=True))
    b.append(crowd(430, 7, rng, PLAIN_DARK, "#D6AE84", torches=True))
    return d, "".join(b)


def sc_omen(rng, desc=""):
    d, s = sky("night")
    b = [s, stars(rng, 60, 420), comet(430, 180, 1.1)]
    b.append(ink_range(rng, 0, W, 460, [(120, 180, 100), (470, 200, 140)], NIGHT_SOFT, 1.0))
    b.append(rect(0, 460, W, H - 460, "#1E1A20"))
    b.append('<g opacity="0.9">' + pavilion(150, 470, 0.8).replace(VERMILION, NIGHT_SOFT) + '</g>')
    return d, "".join(b)


def sc_eclipse(rng, desc=""):
    d, s = sky("night")
    b = [s, stars(rng, 30), circle(300, 220, 120, GOLD, extra=' opacity="0.5"'), circle(300, 220, 100, "#141116"),
         circle(300, 220, 100, "none", GOLD_LIGHT, 4)]
    b.append(rect(0, 430, W, H - 430, "#1E1A20") + crowd(470, 5, rng, NIGHT_SOFT, NIGHT_SOFT))
    return d, "".join(b)


def sc_river(rng, desc=""):
    d, s = sky("day")
    b = [s, ink_range(rng, 0, W, 280, [(100, 180, 120), (500, 200, 140)], INK_SOFT, 0.3)]
    b.append(path("M0 330 Q300 300 600 330 L600 420 Q300 390 0 420 Z", WATER_LIGHT, INK, 3))
    b.append(waves(360, WATER, WATER_LIGHT, 1, rng))
    b.append(rect(0, 420, W, H - 420, EARTH) + path("M0 420 Q300 390 600 420", stroke=INK, sw=5))
    for i in range(6):
        b.append(rect(30 + i * 96, 410 - (i % 2) * 6, 60, 26, "#C8B48E", rx=10, stroke=INK, sw=3))
    b.append(crowd(500, 4, rng, PLAIN, "#D6AE84", hats=True))
    return d, "".join(b)


def sc_build(rng, desc=""):
    d, s = sky("day")
    b = [s, hall(260, 460, 1.0)]
    b.append(scaffold(360, 460))
    b.append(rect(0, 460, W, H - 460, EARTH))
    for i in range(4):
        b.append(rect(60 + i * 36, 480, 34, 22, "#C9A27A", stroke=INK, sw=2.5))
    b.append(crowd(520, 3, rng, PLAIN, "#D6AE84", hats=True))
    return d, "".join(b)


def sc_wall(rng, desc=""):
    d, s = sky("day")
    b = [s, ink_range(rng, 0, W, 260, [(300, 260, 150)], INK_SOFT, 0.3), great_wall(rng, 420)]
    b.append(banner(470, 380, 160, VERMILION))
    return d, "".join(b)


def sc_hunt(rng, desc=""):
    d, s = sky("day")
    b = [s, ink_range(rng, 0, W, 330, [(120, 200, 140), (480, 200, 120)], JADE, 0.35)]
    b.append(rect(0, 380, W, H - 380, "#C9C19A"))
    b.append(tree(90, 420, 1.0) + tree(520, 410, 0.9))
    b.append(deer(320, 470, 1.2))
    b.append('<g transform="rotate(-14 480 220)">' + path("M430 140 Q500 220 430 300", stroke=BROWN, sw=8) +
             path("M430 140 L430 300", stroke=INK, sw=2) + path("M380 222 L520 222", stroke=INK, sw=4) +
             poly([(520, 214), (540, 222), (520, 230)], SILVER, INK, 2) + '</g>')
    return d, "".join(b)


def sc_alchemy(rng, desc=""):
    d, s = sky("grey")
    b = [s, rect(0, 420, W, H - 420, "#7A6A5A"), smoke(300, 200, 1.6, INK_SOFT, 0.3)]
    b.append(cauldron(300, 500, 1.3, OCHRE))
    b.append(flames(300, 520, 0.6))
    for i in range(5):
        b.append(circle(120 + i * 12, 520, 8, VERMILION, INK, 2))
    return d, "".join(b)


def sc_edict(rng, desc=""):
    d, s = sky("warm")
    b = [s, rect(0, 0, W, H, "#D9B98A"), table(300, 380, 500, VERMILION_DARK), scroll_edict(300, 300, 1.1)]
    b.append(lantern(60, 100, 0.8) + lantern(540, 100, 0.8))
    return d, "".join(b)


def sc_letter(rng, desc=""):
    d, s = sky("night")
    b = [s, rect(0, 0, W, H, "#3A3238"), moon(500, 100, 40)]
    b.append(table(300, 380, 500, BROWN))
    b.append('<g transform="rotate(-6 300 320)">' + rect(180, 260, 240, 120, IVORY, stroke=INK, sw=LINE) +
             "".join(path("M%s 280 L%s 360" % (f(x), f(x)), stroke=INK, sw=4, extra=' stroke-dasharray="9 6"')
                     for x in range(390, 200, -30)) + seal(230, 350, 34, "密", rot=-6) + '</g>')
    b.append(path("M120 380 L120 330", stroke=IVORY, sw=16) + flames(120, 332, 0.22))
    return d, "".join(b)


def sc_funeral(rng, desc=""):
    d, s = sky("grey")
    b = [s, hall(300, 460, 1.0, INK_SOFT, PAPER_DARK), rect(0, 460, W, H - 460, "#B8AEA2")]
    for x in (120, 480):
        b.append(lantern(x, 330, 1.0, "#F3EFE8", "奠"))
    b.append(incense_burner(300, 560, 0.5))
    return d, "".join(b)


def sc_garden(rng, desc=""):
    d, s = sky("day")
    b = [s, ink_range(rng, 0, W, 300, [(140, 200, 130), (480, 180, 110)], JADE, 0.3)]
    b.append(pavilion(400, 340, 1.1))
    b.append(lotus_pond(350, rng))
    b.append(tree(100, 350, 1.0, INK, "#E7A7A0"))
    return d, "".join(b)


def sc_famine(rng, desc=""):
    d, s = sky("grey")
    b = [s, rect(0, 360, W, H - 360, EARTH), tree(480, 380, 1.0, INK, withered=True)]
    b.append(cauldron(180, 450, 0.8, SILVER_DARK))
    b.append(smoke(180, 280, 0.6, INK_SOFT, 0.25))
    b.append(crowd(480, 5, rng, "#9E927F", "#D6AE84"))
    b.append(bowl_empty(420, 400, 0.6))
    return d, "".join(b)


def sc_sea(rng, desc=""):
    d, s = sky("storm")
    b = [s, ink_range(rng, 0, W, 330, [(480, 160, 90)], INK_SOFT, 0.35), boat(280, 380, 1.1, PAPER_DARK),
         waves(390, WATER, WATER_LIGHT, 4, rng)]
    return d, "".join(b)


def sc_heir(rng, desc=""):
    d, s = sky("warm")
    b = [s, rect(0, 0, W, H, "#EAD2B0"), lantern(90, 130, 1.0) + lantern(510, 130, 1.0)]
    b.append(rect(170, 330, 260, 130, VERMILION_DARK, rx=20, stroke=INK, sw=LINE))
    b.append('<ellipse cx="300" cy="330" rx="120" ry="30" fill="%s" stroke="%s" stroke-width="4"/>' % (GOLD_LIGHT, INK))
    b.append(circle(300, 300, 36, "#EFD5B2", INK, 4) + path("M286 300 q4 -4 8 0 M306 300 q4 -4 8 0", stroke=INK, sw=3))
    b.append(xiangyun(300, 180, 1.2, "#EAD2B0", GOLD_DARK, 3))
    for x in (120, 480):
        b.append(circle(x, 420, 26, "#F0A890", INK, 3) + path("M%s 394 q6 -14 16 -10" % f(x), stroke=JADE, sw=5))
    return d, "".join(b)


def sc_courtyard(rng, desc=""):
    """The quiet default: a palace courtyard under a calm sky."""
    d, s = sky("day")
    b = [s, xiangyun(130, 110, 0.9, PAPER_LIGHT, INK_SOFT, 3, 0.7), xiangyun(470, 150, 0.7, PAPER_LIGHT, INK_SOFT, 3,
                                                                            0.6, flip=True)]
    b.append(hall(300, 430, 1.2))
    b.append(rect(0, 430, W, H - 430, PAPER_DARK))
    for i in range(6):
        b.append(path("M%s 430 L%s 560" % (f(300 + (i - 2.5) * 40), f(300 + (i - 2.5) * 110)), stroke=INK_SOFT, sw=2,
                      extra=' opacity="0.4"'))
    b.append(lantern(70, 300, 0.9) + lantern(530, 300, 0.9))
    return d, "".join(b)


# ---------------------------------------------------------------- people in scenes

def bust(desc, key, x, y, s):
    """A figure's bust from figures.py, its head centre placed at (x, y), scaled by s."""
    body, _role = figures.figure(desc, key, with_backdrop=False)
    return '<g transform="translate(%s %s) scale(%s) translate(-300 -252)">%s</g>' % (f(x), f(y), f(s), body)


def bowing_back(x, y, s=1.0, robe=INK_SOFT, cap=INK, wings=True, kneel=True):
    """Someone seen from behind, bowing low: a rounded back, the top of a capped head."""
    g = []
    if kneel:
        g.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="3"/>' % (
            f(x), f(y + 30 * s), f(56 * s), f(22 * s), robe, INK))
    g.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(x - 54 * s), f(y + 34 * s), f(x - 50 * s), f(y - 40 * s), f(x), f(y - 44 * s),
        f(x + 50 * s), f(y - 40 * s), f(x + 54 * s), f(y + 34 * s)), robe, INK, 3))
    g.append(path("M%s %s L%s %s" % (f(x), f(y - 40 * s), f(x), f(y + 30 * s)), stroke=INK, sw=2, extra=' opacity="0.4"'))
    g.append(circle(x, y - 50 * s, 20 * s, cap, INK, 2.5))
    if wings:
        g.append(path("M%s %s L%s %s" % (f(x - 50 * s), f(y - 50 * s), f(x + 50 * s), f(y - 50 * s)), stroke=INK,
                      sw=7 * s))
    return "".join(g)


def standing(x, base, s=1.0, robe=INK_SOFT, head=INK, hat=None, arm_up=False, sword=False):
    """A small standing figure in silhouette."""
    g = [path("M%s %s L%s %s Q%s %s %s %s Q%s %s %s %s L%s %s Z" % (
        f(x - 26 * s), f(base), f(x - 20 * s), f(base - 90 * s), f(x - 20 * s), f(base - 110 * s), f(x), f(base - 112 * s),
        f(x + 20 * s), f(base - 110 * s), f(x + 20 * s), f(base - 90 * s), f(x + 26 * s), f(base)), robe, INK, 3),
        circle(x, base - 128 * s, 15 * s, head, INK, 2.5)]
    if hat == "straw":
        g.append(poly([(x - 30 * s, base - 130 * s), (x, base - 156 * s), (x + 30 * s, base - 130 * s)], STRAW, INK, 2.5))
    elif hat == "cap":
        g.append(rect(x - 14 * s, base - 152 * s, 28 * s, 14 * s, INK, rx=4))
        g.append(path("M%s %s L%s %s" % (f(x - 34 * s), f(base - 142 * s), f(x + 34 * s), f(base - 142 * s)), stroke=INK,
                      sw=5 * s))
    elif hat == "helmet":
        g.append(path("M%s %s Q%s %s %s %s Z" % (f(x - 17 * s), f(base - 128 * s), f(x), f(base - 160 * s), f(x + 17 * s),
                                                 f(base - 128 * s)), INK, INK, 2))
        g.append(path("M%s %s l0 -14" % (f(x), f(base - 156 * s)), stroke=VERMILION, sw=5 * s))
    if arm_up or sword:
        g.append(path("M%s %s L%s %s" % (f(x + 14 * s), f(base - 96 * s), f(x + 36 * s), f(base - 140 * s)), stroke=robe,
                      sw=10 * s))
        if sword:
            g.append(path("M%s %s L%s %s" % (f(x + 36 * s), f(base - 140 * s), f(x + 60 * s), f(base - 210 * s)),
                          stroke=SILVER, sw=5 * s))
    return "".join(g)


def sickle(x, y, s=1.0):
    return (path("M%s %s L%s %s" % (f(x), f(y), f(x + 10 * s), f(y - 40 * s)), stroke=BROWN, sw=6 * s) +
            path("M%s %s Q%s %s %s %s" % (f(x + 10 * s), f(y - 40 * s), f(x + 44 * s), f(y - 70 * s), f(x + 60 * s),
                                          f(y - 40 * s)), stroke=SILVER, sw=5 * s))


def umbrella(x, y, s=1.0, col=VERMILION):
    """A ceremonial canopy umbrella hung with streamers."""
    g = [path("M%s %s L%s %s" % (f(x), f(y), f(x), f(y + 190 * s)), stroke=INK, sw=6)]
    g.append(path("M%s %s Q%s %s %s %s Z" % (f(x - 80 * s), f(y + 30 * s), f(x), f(y - 40 * s), f(x + 80 * s),
                                             f(y + 30 * s)), col, INK, 3.5))
    g.append(rect(x - 80 * s, y + 28 * s, 160 * s, 16 * s, GOLD, stroke=INK, sw=2.5))
    for k in range(8):
        xx = x - 70 * s + k * 20 * s
        g.append(rect(xx - 4 * s, y + 44 * s, 8 * s, 54 * s, (VERMILION_DARK, GOLD_LIGHT)[k % 2], stroke=INK, sw=1.5))
    return "".join(g)


def candle(x, base, s=1.0, lit=True):
    g = [rect(x - 10 * s, base - 70 * s, 20 * s, 70 * s, VERMILION if lit else IVORY, stroke=INK, sw=3),
         rect(x - 18 * s, base - 6 * s, 36 * s, 8 * s, GOLD_DARK, rx=3, stroke=INK, sw=2)]
    if lit:
        g.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(x), f(base - 72 * s), f(x - 10 * s), f(base - 86 * s), f(x), f(base - 104 * s), f(x + 10 * s),
            f(base - 86 * s), f(x), f(base - 72 * s)), FIRE_LIGHT, INK, 2))
        g.append(circle(x, base - 88 * s, 34 * s, FIRE_LIGHT, extra=' opacity="0.18"'))
    else:
        g.append(path("M%s %s q-10 -20 4 -40 q12 -20 -4 -44" % (f(x), f(base - 74 * s)), stroke=INK_SOFT, sw=2.5,
                      extra=' opacity="0.7"'))
    return "".join(g)


def book_stack(x, base, n=5, s=1.0):
    g = []
    for k in range(n):
        w = (150 - (k % 2) * 10) * s
        y = base - (k + 1) * 18 * s
        g.append(rect(x - w / 2 + (k % 3 - 1) * 4, y, w, 16 * s, ("#D9C7A0", "#CDB58A", "#E3D3B4")[k % 3], rx=2,
                      stroke=INK, sw=2.5))
        g.append(path("M%s %s L%s %s" % (f(x - w / 2 + 12 * s), f(y + 2), f(x - w / 2 + 12 * s), f(y + 14 * s)),
                      stroke=INK_SOFT, sw=1.5))
    return "".join(g)


def brush_pen(x, y, s=1.0, rot=-30):
    return ('<g transform="translate(%s %s) rotate(%s) scale(%s)">' % (f(x), f(y), f(rot), f(s)) +
            rect(-6, -120, 12, 120, BROWN, rx=4, stroke=INK, sw=3) + path("M-7 0 Q0 40 7 0 Z", INK) +
            rect(-7, -124, 14, 8, GOLD, stroke=INK, sw=2) + '</g>')


def cup(x, y, s=1.0, tipped=False):
    body = path("M-24 -22 L24 -22 Q22 10 0 14 Q-22 10 -24 -22 Z", GOLD, INK, 3) + rect(-4, 14, 8, 12, GOLD, stroke=INK,
                                                                                            sw=2)
    rot = 100 if tipped else 0
    g = '<g transform="translate(%s %s) rotate(%s) scale(%s)">%s</g>' % (f(x), f(y), f(rot), f(s), body)
    if tipped:
        g += path("M%s %s q40 10 90 -4 q20 10 -10 16 q-50 6 -80 -2 Z" % (f(x - 10 * s), f(y + 14 * s)), VERMILION_DARK,
                  extra=' opacity="0.8"')
    return g


# ---------------------------------------------------------------- scenes told by the list

def sc_banquet(rng, desc=""):
    d, s = sky("night")
    b = [s, rect(0, 0, W, H, "#4A3430"), pillar(40, 40, VERMILION_DARK), pillar(560, 40, VERMILION_DARK)]
    for x in (140, 300, 460):
        b.append(lantern(x, 90, 0.9))
    b.append(rect(0, 360, W, H - 360, "#6A4A3A"))
    # two dancers with long sleeves
    for k, x in enumerate((240, 360)):
        sx = -1 if k == 0 else 1
        b.append(path("M%s 380 Q%s 300 %s 250 Q%s 240 %s 250 Q%s 300 %s 380 Z" % (
            f(x - 40), f(x - 30), f(x - 16), f(x), f(x + 16), f(x + 30), f(x + 40)), (PINK, JADE_LIGHT)[k], INK, 3))
        b.append(circle(x, 230, 16, "#EFD5B2", INK, 3) + circle(x, 210, 12, INK))
        b.append(brush([(x + sx * 14, 264), (x + sx * 70, 220), (x + sx * 110, 260), (x + sx * 150, 200)], 16, IVORY, 1,
                       "swell"))
        b.append(brush([(x - sx * 14, 270), (x - sx * 50, 320), (x - sx * 90, 300)], 12, IVORY, 1, "swell"))
    # low tables with dishes in front
    for x in (110, 490):
        b.append(rect(x - 90, 450, 180, 18, VERMILION_DARK, rx=4, stroke=INK, sw=3) +
                 rect(x - 80, 468, 12, 40, VERMILION_DARK, stroke=INK, sw=2) +
                 rect(x + 68, 468, 12, 40, VERMILION_DARK, stroke=INK, sw=2))
        b.append(dish(x - 40, 448, 0.6, GOLD) + dish(x + 30, 448, 0.6, VERMILION) + cup(x + 70, 436, 0.5))
    return d, "".join(b)


def sc_battle(rng, desc=""):
    d, s = sky("dusk")
    b = [s, sun(300, 170, 80, VERMILION, 0.6)]
    b.append(ink_range(rng, 0, W, 300, [(100, 200, 120), (500, 180, 100)], INK_SOFT, 0.35))
    b.append(rect(0, 320, W, H - 320, EARTH))
    for k in range(6):
        b.append(circle(rng.uniform(120, 480), rng.uniform(300, 380), rng.uniform(40, 70), "#CDB48A", extra=' opacity="0.6"'))
    for side, col, mark in ((-1, VERMILION, "帅"), (1, INK, "敌")):
        bx = 300 + side * 190
        b.append(banner(bx, 420, 230, col, mark, flip=side > 0))
        for i in range(5):
            x = 300 + side * (40 + i * 50)
            base = 520 - (i % 2) * 30
            b.append(standing(x, base, 0.9, INK_SOFT if side < 0 else "#5A4A44", "#D6AE84", "helmet",
                              sword=(i % 2 == 0)))
            b.append(path("M%s %s L%s %s" % (f(x - side * 20), f(base - 60), f(x - side * 120), f(base - 150)),
                          stroke=INK, sw=4))
    b.append(smoke(300, 380, 0.9, "#CDB48A", 0.7))
    return d, "".join(b)


def sc_beacon(rng, desc=""):
    d, s = sky("storm")
    b = [s]
    line = []
    b.append(ink_range(rng, 0, W, 470, [(180, 260, 260), (470, 200, 160)], "#9C8E78", 1.0, ridge_color=INK, ridge_w=5,
                       line_out=line))
    top = [(a, bb - 6) for a, bb in line]
    b.append(path("M" + " L".join("%s %s" % (f(a), f(bb)) for a, bb in top), stroke=INK, sw=16))
    b.append(path("M" + " L".join("%s %s" % (f(a), f(bb)) for a, bb in top), stroke=PAPER_DARK, sw=10))
    tx = 180
    ty = ridge_y(top, tx)
    b.append(poly([(tx - 46, ty + 10), (tx - 36, ty - 90), (tx + 36, ty - 90), (tx + 46, ty + 10)], PAPER_DARK, INK, 4))
    b.append(rect(tx - 44, ty - 104, 88, 16, PAPER_DARK, stroke=INK, sw=3))
    for k in range(5):
        b.append(circle(tx + rng.uniform(-20, 30) + k * 20, ty - 150 - k * 60, 34 + k * 12, INK, extra=' opacity="%s"' % f(
            0.85 - k * 0.12)))
    b.append(flames(tx, ty - 100, 0.35))
    return d, "".join(b)


def sc_canal(rng, desc=""):
    d, s = sky("day")
    b = [s, ink_range(rng, 0, W, 250, [(120, 180, 90), (480, 200, 110)], INK_SOFT, 0.3)]
    b.append(rect(0, 250, W, H - 250, "#BFAF86"))
    b.append(poly([(250, 250), (350, 250), (560, H), (40, H)], WATER_LIGHT, INK, 3))
    for i in range(4):
        y = 290 + i * 60
        b.append(path("M%s %s q30 -10 60 0" % (f(300 - 30 - i * 30), f(y)), stroke=PAPER, sw=2.5))
    for x, y, sc in ((300, 300, 0.3), (250, 380, 0.5), (350, 470, 0.7)):
        b.append('<g transform="translate(%s %s) scale(%s)">' % (f(x), f(y), f(sc)) +
                 path("M-140 -20 Q0 30 140 -20 L110 20 Q0 40 -110 20 Z", BROWN, INK, 5) +
                 "".join(rect(-90 + k * 50, -60, 44, 40, "#D9C49A", rx=12, stroke=INK, sw=4) for k in range(4)) + '</g>')
    for x, base in ((70, 440), (120, 500), (520, 450), (480, 520)):
        b.append(standing(x, base, 0.6, PLAIN, "#D6AE84", "straw"))
    return d, "".join(b)


def sc_city_gate(rng, desc=""):
    d, s = sky("day")
    b = [s, xiangyun(470, 110, 0.8, PAPER_LIGHT, INK_SOFT, 3, 0.6)]
    b.append(city_wall(300, PAPER_DARK, gate=True, rng=rng))
    b.append(gate_tower(300, 300, 0.9, INK))
    b.append(poly([(420, 300), (450, 350), (500, 330), (540, 390), (600, 370), (600, 300)], "#BFB09A", INK, 3))
    b.append(cracks(rng, 330, 5))
    b.append(scaffold(400, 520))
    b.append(standing(470, 290, 0.5, PLAIN, "#D6AE84", "straw"))
    return d, "".join(b)


def sc_comet(rng, desc=""):
    d, s = sky("night")
    red = has(desc, ("red comet", "red", "blood"))
    b = [s, stars(rng, 60, 380)]
    cm = comet(430, 170, 1.2)
    if red:
        cm = cm.replace(GOLD_LIGHT, VERMILION).replace("#EFE6CF", "#E58A7D")
    b.append(cm)
    b.append('<g opacity="0.97">' + palace(300, 520, 0.75, "#1E1A20") + '</g>')
    b.append(eave(90, 470, 110, 40, "#1E1A20") + eave(520, 480, 110, 40, "#1E1A20"))
    b.append(rect(0, 490, W, H - 490, "#1E1A20"))
    return d, "".join(b)


def sc_court_hall(rng, desc=""):
    d, b0 = sc_court(rng, desc)
    b = [b0]
    for row, (y, sc) in enumerate(((470, 0.55), (530, 0.7))):
        for i in range(4):
            x = 70 + i * 70 if i < 2 else 390 + (i - 2) * 70
            b.append(bowing_back(x + row * 10, y, sc, (RED_ROBE, INDIGO, JADE)[(i + row) % 3], INK, wings=True,
                                 kneel=False))
    return d, "".join(b)


def sc_drought2(rng, desc=""):
    d, s = sky("warm")
    white = has(desc, ("white sun", "pale sun", "white"))
    suncol = "#FBF6EC" if white else VERMILION
    b = [s, circle(420, 150, 140, "#FFFFFF" if white else VERMILION, extra=' opacity="0.25"'), sun(420, 150, 86, suncol, 1)]
    if white:
        b.append(circle(420, 150, 86, "none", GOLD, 3))
    b.append(rect(0, 330, W, H - 330, EARTH))
    b.append(cracks(rng, 350, 18, EARTH_DARK))
    b.append(tree(150, 370, 1.1, INK, withered=True))
    return d, "".join(b)


def sc_envoys(rng, desc=""):
    d, s = sky("warm")
    b = [s, hall(300, 300, 0.9), rect(0, 300, W, H - 300, PAPER_DARK)]
    for i in range(5):
        b.append(rect(60 + i * 20, 300 + i * 14, 480 - i * 40, 14, "#D9C7A0", stroke=INK, sw=2))
    for i, x in enumerate((130, 300, 470)):
        y = 470 + (i % 2) * 20
        b.append(bowing_back(x, y, 0.9, ("#8C3B2E", TEAL, LEATHER)[i], FUR, wings=False))
        # strange tall hats
        b.append(path("M%s %s L%s %s L%s %s Z" % (f(x - 18), f(y - 58), f(x + (6, -4, 10)[i]), f(y - 110), f(x + 18),
                                                f(y - 58)), ("#C9B58E", VERMILION_DARK, FUR)[i], INK, 3))
        b.append(rect(x - 34, y - 4, 68, 40, GOLD, rx=4, stroke=INK, sw=3) + rect(x - 34, y + 10, 68, 8, VERMILION))
    return d, "".join(b)


def sc_exam2(rng, desc=""):
    d, s = sky("day")
    b = [s, rect(0, 0, W, H, "#E6D7B8")]
    for row, (y, sc) in enumerate(((70, 0.7), (290, 1.0))):
        n = 5 if row == 0 else 3
        for i in range(n):
            w = 560 / n
            x = 20 + i * w
            b.append(rect(x + 6, y, w - 12, 190 * sc, PAPER_DARK, stroke=INK, sw=4))
            b.append(eave(x + w / 2, y + 4, w / 2 - 2, 24 * sc, INK))
            cx = x + w / 2
            b.append(circle(cx, y + 90 * sc, 18 * sc, "#EFD5B2", INK, 2.5) +
                     rect(cx - 15 * sc, y + 64 * sc, 30 * sc, 14 * sc, INK, rx=3))
            b.append(path("M%s %s Q%s %s %s %s Z" % (f(cx - 40 * sc), f(y + 190 * sc), f(cx - 40 * sc), f(y + 110 * sc),
                                                     f(cx), f(y + 108 * sc)) + " " +
                          "M%s %s Q%s %s %s %s Z" % (f(cx + 40 * sc), f(y + 190 * sc), f(cx + 40 * sc), f(y + 110 * sc),
                                                     f(cx), f(y + 108 * sc)), IVORY, INK, 2.5))
            b.append(rect(cx - 50 * sc, y + 140 * sc, 100 * sc, 14 * sc, BROWN, stroke=INK, sw=2.5))
            b.append(rect(cx - 30 * sc, y + 128 * sc, 56 * sc, 12 * sc, IVORY, stroke=INK, sw=1.5))
            b.append(brush_pen(cx + 18 * sc, y + 130 * sc, 0.35 * sc, 30))
    return d, "".join(b)


def sc_flood2(rng, desc=""):
    d, body = sc_flood(rng, desc)
    extra = []
    if has(desc, ("rooftop", "rooftops", "roof")):
        extra.append(standing(120, 270, 0.45, PLAIN, "#D6AE84", "straw", arm_up=True))
        extra.append(standing(160, 270, 0.4, PLAIN_DARK, "#D6AE84"))
        extra.append(standing(450, 290, 0.45, PLAIN, "#D6AE84", "straw", arm_up=True))
    if has(desc, ("dike", "dyke", "levee", "堤")):
        extra.append(poly([(0, 330), (200, 318), (230, 360), (0, 380)], EARTH, INK, 3) +
                      poly([(600, 330), (360, 318), (330, 360), (600, 380)], EARTH, INK, 3))
    return d, body + "".join(extra)


def sc_harvest2(rng, desc=""):
    d, body = sc_harvest(rng, desc)
    extra = []
    for x, base in ((360, 470), (460, 500)):
        extra.append(standing(x, base, 0.7, PLAIN, "#D6AE84", "straw", arm_up=True))
        extra.append(sickle(x + 24, base - 96, 0.8))
    return d, body + "".join(extra)


def sc_jade_seal(rng, desc=""):
    d, s = sky("warm")
    b = [s, rect(0, 0, W, H, "#D9B98A")]
    b.append(path("M60 420 Q300 330 540 420 L560 520 Q300 560 40 520 Z", VERMILION, INK, LINE))
    b.append(path("M120 440 Q300 380 480 440", stroke=GOLD, sw=4) + path("M90 480 Q300 430 510 480", stroke=GOLD, sw=3))
    for x in (60, 540):
        b.append(path("M%s 470 l-10 60 l20 0 Z" % f(x), GOLD, INK, 2))
    # the seal: jade block with a coiled dragon knob
    b.append(rect(200, 290, 200, 130, JADE, rx=10, stroke=INK, sw=LINE))
    b.append(rect(214, 304, 172, 102, "none", rx=6, stroke=JADE_LIGHT, sw=3))
    coil = [(236, 292), (226, 246), (252, 214), (300, 204), (346, 220), (360, 258), (338, 286), (300, 290),
            (276, 268), (288, 244), (318, 242)]
    b.append(brush(coil, 44, INK, 1, "even", 8) + brush(coil, 34, JADE_LIGHT, 1, "even", 8))
    for k in range(2, len(coil) - 1):
        x, y = coil[k]
        b.append(path("M%s %s q6 -8 12 0" % (f(x - 6), f(y)), stroke=JADE_DARK, sw=2.5))
    # the head, raised, with horns and a pearl
    b.append(path("M318 242 Q340 210 372 214 Q390 226 376 246 Q350 256 318 242 Z", JADE_LIGHT, INK, 4))
    b.append(path("M350 216 l-8 -26 M362 214 l4 -28", stroke=INK, sw=4))
    b.append(circle(364, 228, 4.5, INK) + path("M380 240 q14 4 22 -4", stroke=INK, sw=3))
    b.append(circle(410, 230, 10, GOLD_LIGHT, INK, 3))
    b.append(seal(300, 490, 60, "玺", rot=0))
    return d, "".join(b) + '<g/>'


def sc_memorial(rng, desc=""):
    d, s = sky("night")
    b = [s, rect(0, 0, W, H, "#3A3238"), moon(500, 90, 40)]
    b.append(rect(0, 400, W, H - 400, BROWN) + rect(0, 400, W, 16, "#5C4330"))
    b.append(book_stack(200, 400, 7, 1.1) + book_stack(360, 400, 4, 1.0))
    b.append(rect(400, 380, 120, 20, IVORY, stroke=INK, sw=2.5) + brush_pen(470, 378, 0.7, -80))
    b.append(candle(90, 400, 1.2, True))
    b.append(rect(300, 430, 120, 40, INK_SOFT, rx=8, stroke=INK, sw=3))
    return d, "".join(b)


def sc_plague2(rng, desc=""):
    d, body = sc_plague(rng, desc)
    extra = [smoke(120, 300, 0.7, INK_SOFT, 0.35)]
    if has(desc, ("physician", "doctor", "healer")):
        extra.append(bust("physician with medicine box", "plague-physician", 300, 440, 0.45))
    return d, body + "".join(extra)


def sc_snow_fort(rng, desc=""):
    d, s = sky("night")
    b = [s, moon(480, 90, 36), ink_range(rng, 0, W, 320, [(120, 200, 160), (460, 220, 180)], "#8E8AA0", 0.8)]
    b.append(city_wall(330, "#B9B4C0", gate=True, rng=rng).replace(INK_SOFT, "#8E8AA0"))
    b.append(gate_tower(300, 330, 0.8, "#2A2530"))
    b.append(rect(0, 300, W, 10, SNOW) + rect(0, 520, W, 40, SNOW))
    b.append(lantern(210, 260, 0.5) + lantern(390, 260, 0.5))
    b.append(snowflakes(rng, 140))
    for _ in range(30):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        b.append(path("M%s %s l30 10" % (f(x), f(y)), stroke=SNOW, sw=2, extra=' opacity="0.6"'))
    return d, "".join(b)


def sc_temple2(rng, desc=""):
    d, s = sky("day")
    b = [s, ink_range(rng, 0, W, 420, [(420, 240, 320), (120, 200, 200)], INK_SOFT, 0.4, ridge_color=INK, ridge_w=4)]
    b.append(hall(420, 200, 0.55))
    for i in range(9):
        y = 220 + i * 38
        w = 40 + i * 14
        b.append(rect(420 - w / 2 - i * 14, y, w, 14, "#CFC3AE", stroke=INK, sw=2))
    b.append(tree(110, 460, 1.1, INK, JADE))
    b.append(incense_burner(300, 560, 0.5))
    b.append(path("M300 400 q-20 -60 10 -120 q30 -60 -10 -140", stroke=INK_SOFT, sw=4, extra=' opacity="0.5"'))
    return d, "".join(b)


def sc_treasury2(rng, desc=""):
    d, s = sky("warm")
    b = [s, rect(0, 0, W, H, "#C8A87A"), rect(0, 400, W, H - 400, "#8E5A3C")]
    # shelves, one of them empty
    for k, y in enumerate((120, 220)):
        b.append(rect(360, y, 210, 12, BROWN, stroke=INK, sw=3))
        if k == 0:
            b.append(ingot(420, y - 16, 0.6) + ingot(500, y - 16, 0.6, GOLD_LIGHT, GOLD_DARK))
    b.append(rect(356, 100, 12, 300, BROWN, stroke=INK, sw=3) + rect(562, 100, 12, 300, BROWN, stroke=INK, sw=3))
    b.append(path("M380 200 q20 10 40 0", stroke=INK_SOFT, sw=2, extra=' stroke-dasharray="5 5"'))
    b.append(chest(40, 470, 200, 110) + chest(240, 500, 150, 90, empty=True))
    b.append(ingot(470, 470, 1.0))
    return d, "".join(b)


def group_of_people(desc, key):
    """Several common people side by side."""
    g = [backdrop_common()]
    for i, (x, s, sub) in enumerate(((150, 0.62, "old farmer straw hat"), (450, 0.62, "village woman"),
                                     (300, 0.7, "farmer straw hat hoe"))):
        g.append(bust(sub if i != 2 else desc + " straw hat", "%s-%d" % (key, i), x, 330 if i != 2 else 310, s))
    return "".join(g)


def backdrop_common():
    rng = random.Random(5)
    return figures.backdrop("common", rng)


# ---------------------------------------------------------------- endings told by the list

def en_abdication(rng, desc=""):
    d, s = sky("grey")
    b = [s, rect(0, 0, W, H, "#D9CDBB"), pillar(40, 40, "#8A5A4C"), pillar(560, 40, "#8A5A4C")]
    b.append(bust("emperor", "abd-emperor", 180, 250, 0.6))
    b.append(bust("minister black gauze cap", "abd-other", 430, 260, 0.6))
    b.append(rect(220, 420, 160, 24, VERMILION_DARK, rx=6, stroke=INK, sw=4))
    b.append(rect(250, 370, 100, 50, JADE, rx=6, stroke=INK, sw=4) + path("M270 372 Q280 340 300 344 Q326 346 330 372",
                                                                          JADE_LIGHT, INK, 4))
    return d, "".join(b)


def en_adoring(rng, desc=""):
    d, s = sky("warm")
    b = [s, sun(300, 120, 60, GOLD, 0.8), hall(300, 280, 1.0), rect(0, 280, W, H - 280, PAPER_DARK)]
    b.append(umbrella(110, 250, 0.8) + umbrella(490, 260, 0.8, GOLD))
    for row, (y, sc) in enumerate(((400, 0.5), (460, 0.62), (530, 0.78))):
        n = 7 - row
        for i in range(n):
            x = 40 + (W - 80) * (i + 0.5) / n + (row % 2) * 20
            b.append(bowing_back(x, y, sc, (PLAIN, PLAIN_DARK, "#A89A82")[(i + row) % 3], INK, wings=False))
    return d, "".join(b)


def en_assassination(rng, desc=""):
    d, s = sky("night")
    b = [s, rect(0, 0, W, H, "#2E2830"), moon(480, 80, 30)]
    b.append(rect(0, 300, W, H - 300, "#4A3A3E"))
    b.append(path("M20 360 Q300 300 580 360 L580 520 Q300 560 20 520 Z", VERMILION, INK, LINE))
    b.append(path("M40 400 Q300 350 560 400", stroke=GOLD, sw=4) + path("M40 460 Q300 420 560 460", stroke=GOLD, sw=3))
    b.append('<g transform="translate(300 420) rotate(-20)">' + poly([(-100, -8), (40, -8), (60, 0), (40, 8), (-100, 8)],
                                                                       SILVER, INK, 3) +
             rect(-130, -12, 30, 24, GOLD, stroke=INK, sw=3) + rect(-190, -8, 60, 16, BROWN, rx=4, stroke=INK, sw=3) +
             '</g>')
    b.append(cup(470, 340, 0.9, tipped=True))
    b.append(candle(110, 320, 1.1, lit=False))
    return d, "".join(b)


def en_banner_fall(rng, desc=""):
    d, s = sky("dusk")
    b = [s, sun(300, 260, 110, VERMILION, 0.7), ink_range(rng, 0, W, 340, [(100, 180, 80), (500, 200, 110)], INK_SOFT,
                                                             0.4)]
    b.append(rect(0, 360, W, H - 360, "#8C7552"))
    for i in range(9):
        x = 30 + i * 66 + rng.uniform(-10, 10)
        b.append(path("M%s %s L%s %s" % (f(x), f(560), f(x + rng.uniform(-40, 40)), f(380 + rng.uniform(0, 60))),
                      stroke=INK, sw=4))
    # the snapped pole still standing, its top half and the yellow banner fallen on the ground
    b.append(path("M250 540 L262 400 L270 388 L266 410 L276 396 L268 540 Z", INK))
    b.append(path("M300 520 L520 490", stroke=INK, sw=10))
    b.append(path("M330 516 L450 500 Q470 530 440 552 L320 556 Q300 536 330 516 Z", GOLD, INK, 4) +
             text(386, 544, "帝", 36, VERMILION_DARK))
    return d, "".join(b)


def en_canal_half(rng, desc=""):
    d, s = sky("dusk")
    b = [s, sun(300, 200, 70, VERMILION, 0.6), rect(0, 260, W, H - 260, "#BFAF86")]
    b.append(poly([(260, 260), (340, 260), (560, H), (40, H)], EARTH, INK, 3))
    b.append('<clipPath id="halfc"><polygon points="260,260 300,260 300,560 40,560"/></clipPath>')
    b.append('<g clip-path="url(#halfc)">' + poly([(260, 260), (340, 260), (560, H), (40, H)], WATER_LIGHT) + '</g>')
    b.append('<clipPath id="dryc"><polygon points="300,260 340,260 560,560 300,560"/></clipPath>')
    b.append('<g clip-path="url(#dryc)">' + cracks(random.Random(4), 280, 14, EARTH_DARK) + '</g>')
    for x, y, sc in ((280, 300, 0.25), (220, 380, 0.4), (160, 480, 0.55)):
        b.append('<g transform="translate(%s %s) scale(%s)">' % (f(x), f(y), f(sc)) +
                 path("M-140 -20 Q0 30 140 -20 L110 20 Q0 40 -110 20 Z", BROWN, INK, 5) +
                 "".join(rect(-90 + k * 50, -60, 44, 40, "#D9C49A", rx=12, stroke=INK, sw=4) for k in range(4)) + '</g>')
    b.append(path("M300 260 L300 560", stroke=INK, sw=3, extra=' stroke-dasharray="10 8" opacity="0.5"'))
    return d, "".join(b)


def en_coup(rng, desc=""):
    d, s = sky("night")
    b = [s, moon(480, 80, 34), city_wall(280, "#4A4350", gate=True, rng=rng).replace(PAPER_DARK, "#4A4350")]
    b.append(gate_tower(300, 280, 0.85, "#1E1A20"))
    b.append(rect(0, 440, W, H - 440, "#1E1A20"))
    for i, x in enumerate((80, 160, 240, 360, 440, 520)):
        hat = "cap" if i % 2 == 0 else "helmet"
        b.append(standing(x, 560, 1.0, ("#3A3238", "#4A3A3E")[i % 2], "#6A5A50", hat, sword=True))
    b.append(lantern(190, 220, 0.6) + lantern(410, 220, 0.6))
    return d, "".join(b)


def en_map_torn(rng, desc=""):
    d, s = sky("grey")
    b = [s, rect(0, 0, W, H, "#8E8272")]
    pieces = [[(60, 80), (290, 60), (270, 250), (40, 280)], [(310, 70), (540, 90), (560, 270), (300, 250)],
              [(40, 300), (280, 280), (300, 500), (60, 520)], [(320, 280), (560, 300), (540, 510), (300, 490)]]
    for k, p in enumerate(pieces):
        dx, dy = (-10, -8, 12, 10)[k], (-8, 10, -6, 12)[k]
        pp = [(x + dx, y + dy) for x, y in p]
        b.append(poly(pp, "#E9DCBF", INK, 4))
        cx = sum(x for x, _ in pp) / 4
        cy = sum(y for _, y in pp) / 4
        b.append('<clipPath id="piece%d"><polygon points="%s"/></clipPath>' % (k, pts(pp)))
        b.append('<g clip-path="url(#piece%d)">' % k +
                 path("M%s %s q40 20 80 -10 t60 20" % (f(cx - 80), f(cy + 30)), stroke=JADE, sw=4) +
                 ink_range(random.Random(k), cx - 70, cx + 70, cy - 10, [(cx - 20, 50, 40), (cx + 30, 40, 30)], INK_SOFT,
                           0.5, depth=20) + '</g>')
        b.append(poly(pp, "none", INK, 4))
        b.append(banner(cx + 20, cy + 10, 110, (VERMILION, INK, JADE, GOLD_DARK)[k],
                        ("魏", "蜀", "吴", "燕")[k] if False else None))
    return d, "".join(b)


def en_white_throne(rng, desc=""):
    d, s = sky("grey")
    b = [s, rect(0, 0, W, H, "#BFB3A3"), pillar(50, 44, "#8A5A4C"), pillar(550, 44, "#8A5A4C")]
    b.append(rect(0, 460, W, 100, "#7A6A5A"))
    b.append(throne(300, 460, 1.0))
    b.append(path("M190 200 Q300 170 410 200 L440 440 Q300 470 160 440 Z", "#F3EFE8", INK, 4, ' opacity="0.95"'))
    b.append(path("M230 230 L210 430 M300 210 L300 450 M370 230 L390 430", stroke="#D8D2C8", sw=3))
    for x in (110, 490):
        b.append(candle(x, 470, 1.3, True).replace(VERMILION, "#F3EFE8"))
    return d, "".join(b)


def en_empty_treasury2(rng, desc=""):
    d, s = sky("grey")
    b = [s, rect(0, 0, W, H, "#A89A88"), rect(0, 400, W, H - 400, "#7A6A5A")]
    b.append(pillar(60, 40, "#8A5A4C") + pillar(540, 40, "#8A5A4C"))
    for k, y in enumerate((140, 250)):
        b.append(rect(150, y, 300, 12, BROWN, stroke=INK, sw=3))
    b.append(coin(300, 470, 18, "#B87333"))
    # cobwebs in the corners
    for cx, cy, sx in ((80, 40, 1), (520, 40, -1)):
        for k in range(5):
            a = math.radians(k * 22)
            b.append(path("M%s %s L%s %s" % (f(cx), f(cy), f(cx + sx * 120 * math.cos(a)), f(cy + 120 * math.sin(a))),
                          stroke=IVORY, sw=1.5, extra=' opacity="0.8"'))
        for r in (40, 70, 100):
            b.append(path("M%s %s Q%s %s %s %s" % (f(cx + sx * r), f(cy), f(cx + sx * r * 0.8), f(cy + r * 0.5),
                                                   f(cx + sx * r * 0.33), f(cy + r * 0.94)), stroke=IVORY, sw=1.5,
                          extra=' opacity="0.8"'))
    return d, "".join(b)


def en_golden_hoard(rng, desc=""):
    d, s = sky("grey")
    b = [s, rect(0, 0, 330, H, "#C8A87A"), rect(0, 400, 330, H - 400, "#8E5A3C")]
    b.append(chest(30, 470, 200, 110) + sheaf(270, 470, 0.7))
    for i in range(6):
        b.append(ingot(60 + i * 40, 500 + (i % 2) * 20, 0.6, GOLD_LIGHT, GOLD_DARK))
    b.append(rect(330, 0, 14, H, VERMILION_DARK, stroke=INK, sw=3))
    b.append(rect(344, 300, W - 344, H - 300, EARTH))
    b.append(tree(520, 320, 0.8, INK, withered=True))
    for x, base in ((390, 480), (450, 500), (510, 470), (560, 510)):
        b.append(standing(x, base, 0.75, "#9E927F", "#C9A57E"))
    return d, "".join(b)


def en_immortal(rng, desc=""):
    d, s = sky("day")
    b = [s]
    for k, (x, y, sc) in enumerate(((150, 170, 0.9), (430, 120, 1.1))):
        b.append('<g opacity="0.85">' + ink_range(random.Random(int(x)), x - 110 * sc, x + 110 * sc, y,
                                                    [(x, 90 * sc, 120 * sc), (x + 40 * sc, 50 * sc, 70 * sc)], JADE, 0.8,
                                                    ridge_color=INK, ridge_w=3, depth=0) + '</g>')
        # the rock under the floating island, tapering to a point
        b.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(x - 100 * sc), f(y), f(x - 40 * sc), f(y + 30 * sc),
                                                             f(x), f(y + 90 * sc), f(x + 50 * sc), f(y + 30 * sc),
                                                             f(x + 100 * sc), f(y)), "#9FB3A5", INK, 3))
        b.append(xiangyun(x - 20 * sc, y + 34 * sc, 1.0 * sc, PAPER_LIGHT, INK_SOFT, 3, 0.95))
        b.append(pavilion(x + 20 * sc, y - 60 * sc, 0.3 * sc))
    b.append(rect(0, 330, W, 60, PAPER_LIGHT, extra=' opacity="0.8"'))
    b.append(boat(250, 430, 1.0, PAPER_DARK))
    b.append(waves(440, WATER, WATER_LIGHT, 3, rng))
    b.append(rect(0, 380, W, 60, PAPER, extra=' opacity="0.5"'))
    return d, "".join(b)


def en_lonely(rng, desc=""):
    d, s = sky("grey")
    b = [s, rect(0, 0, W, H, "#5A3A32")]
    for x in (30, 130, 470, 570):
        b.append(pillar(x, 36, VERMILION_DARK))
    b.append(rect(0, 420, W, H - 420, "#3A2A26"))
    for i in range(6):
        b.append(path("M%s 420 L%s 560" % (f(300 + (i - 2.5) * 20), f(300 + (i - 2.5) * 110)), stroke=INK, sw=2,
                      extra=' opacity="0.5"'))
    b.append('<g transform="translate(300 420) scale(0.42) translate(-300 -460)">' + throne(300, 460, 1.0) + '</g>')
    b.append(bust("emperor sad", "lonely-emperor", 300, 318, 0.12))
    return d, "".join(b)


def en_night_lake(rng, desc=""):
    d, s = sky("night")
    b = [s, stars(rng, 30, 200), moon(460, 100, 48), pavilion(220, 300, 1.0)]
    for x in (150, 290):
        b.append(lantern(x, 230, 0.5))
    b.append(rect(0, 310, W, H - 310, "#3C4650"))
    b.append(circle(460, 400, 40, "#EFE6CF", extra=' opacity="0.35"'))
    for k in range(5):
        b.append(path("M%s %s l60 0" % (f(420 + rng.uniform(-20, 20)), f(370 + k * 22)), stroke="#EFE6CF", sw=3,
                      extra=' opacity="0.4"'))
    b.append(rect(0, 480, W, H - 480, "#5A3A32") + rect(0, 480, W, 10, VERMILION_DARK))
    b.append(cup(180, 470, 0.9, tipped=True) + dish(360, 478, 0.8, GOLD) + wine_jar(520, 480, 0.6))
    return d, "".join(b)


def en_city_night(rng, desc=""):
    d, s = sky("night")
    b = [s, stars(rng, 20, 150), moon(500, 80, 30)]
    b.append('<g opacity="0.9">' + palace(300, 300, 0.45, "#1E1A20") + '</g>')
    for i in range(6):
        b.append(house(i * 100 - 10, 350, 110, 60, "#5A4A44", "#1E1A20"))
    b.append(rect(0, 350, W, 50, "#2A2226"))
    b.append(rect(0, 400, W, H - 400, "#3C4650"))
    for k in range(30):
        x, y = rng.uniform(20, 580), rng.uniform(150, 340)
        b.append(circle(x, y, rng.uniform(4, 7), FIRE_LIGHT, extra=' opacity="0.85"'))
    for x, y, sc in ((130, 450, 0.4), (400, 480, 0.45)):
        b.append('<g transform="translate(%s %s) scale(%s)">' % (f(x), f(y), f(sc)) +
                 path("M-140 -20 Q0 30 140 -20 L110 20 Q0 40 -110 20 Z", BROWN, INK, 5) +
                 rect(-60, -80, 120, 60, VERMILION_DARK, stroke=INK, sw=4) + '</g>')
        b.append(lantern(x, y - 70 * sc - 20, 0.35))
    b.append(crowd(520, 7, rng, "#6A5A50", "#D6AE84"))
    return d, "".join(b)


def en_puppet(rng, desc=""):
    d, s = sky("night")
    b = [s, rect(0, 0, W, H, "#4A3430"), rect(0, 460, W, 100, "#2A2226")]
    b.append(throne(300, 460, 1.0))
    b.append(bust("young boy emperor", "puppet-emperor", 300, 300, 0.28))
    for x, h_ in ((60, 520), (140, 460), (460, 470), (540, 520)):
        b.append(path("M%s 560 L%s %s Q%s %s %s %s L%s 560 Z" % (f(x - 50), f(x - 40), f(560 - h_ + 80), f(x),
                                                               f(560 - h_), f(x + 40), f(560 - h_ + 80), f(x + 50)),
                      "#1E1A20", extra=' opacity="0.85"'))
        b.append(path("M%s %s L%s %s" % (f(x - 60), f(560 - h_ + 30), f(x + 60), f(560 - h_ + 30)), stroke="#1E1A20",
                      sw=12, extra=' opacity="0.85"'))
    return d, "".join(b)


def en_revival(rng, desc=""):
    d, s = sky("warm")
    b = [s]
    cx, cy = 300, 330
    for i in range(14):
        a0 = math.pi + i * math.pi / 14
        b.append(poly([(cx, cy), (cx + 600 * math.cos(a0), cy + 600 * math.sin(a0)),
                       (cx + 600 * math.cos(a0 + 0.1), cy + 600 * math.sin(a0 + 0.1))], GOLD, extra=' opacity="0.25"'))
    b.append(sun(cx, cy, 90, VERMILION, 0.9))
    b.append(city_wall(330, "#B9A88E", gate=True, ruined=True, rng=rng))
    b.append(banner(300, 330, 220, GOLD, "帝"))
    return d, "".join(b)


def en_southern(rng, desc=""):
    d, s = sky("grey")
    b = [s, ink_range(rng, 0, W, 220, [(480, 160, 70)], INK_SOFT, 0.25), rect(0, 230, W, H - 230, "#A9B3AC")]
    for k, (x, y, sc) in enumerate(((120, 300, 0.3), (330, 360, 0.4), (200, 450, 0.55), (470, 480, 0.5))):
        b.append('<g transform="translate(%s %s) scale(%s)" opacity="%s">' % (f(x), f(y), f(sc), f(0.55 + k * 0.12)) +
                 path("M-120 -10 Q0 30 120 -10 L100 16 Q0 32 -100 16 Z", INK_SOFT, INK, 5) +
                 circle(-20, -40, 14, INK) + circle(30, -40, 14, INK) + '</g>')
    for y in (260, 330, 410):
        b.append(rect(0, y, W, 40, PAPER, extra=' opacity="0.45"'))
    return d, "".join(b)


def en_succession(rng, desc=""):
    d, s = sky("warm")
    b = [s, rect(0, 0, W, H, "#C9A06A"), pillar(40, 40), pillar(560, 40), rect(0, 420, W, H - 420, "#8E5A3C")]
    b.append('<g transform="translate(300 400) scale(0.8) translate(-300 -460)">' + throne(300, 460, 1.0) + '</g>')
    b.append(bust("young emperor happy", "succ-emperor", 300, 250, 0.32))
    for i, x in enumerate((80, 190, 410, 520)):
        b.append(bowing_back(x, 500, 0.8, (RED_ROBE, INDIGO, INDIGO, RED_ROBE)[i], INK))
    return d, "".join(b)


def en_uprising(rng, desc=""):
    d, body = en_rebels_at_gate(rng, desc)
    extra = []
    if has(desc, ("hoe", "hoes")):
        for x in (180, 420):
            extra.append(path("M%s 560 L%s 380" % (f(x), f(x + 20)), stroke=BROWN, sw=7) +
                         path("M%s 376 l30 10 l-6 14 l-28 -8 Z" % f(x + 14), INK_SOFT, INK, 2.5))
    extra.append(banner(540, 560, 250, VERMILION, None, flip=True))
    return d, body + "".join(extra)


def en_snow_banner(rng, desc=""):
    """A dragon banner half buried on an empty snowfield: an army that never came back."""
    d, s = sky("grey")
    b = [s, ink_range(rng, 0, W, 330, [(140, 160, 110), (430, 190, 130)], "#A8A3A8", 0.7)]
    b.append(path("M0 340 Q150 320 300 336 T600 330 L600 560 L0 560 Z", SNOW, INK_SOFT, 2))
    for i in range(7):
        x = 40 + i * 84 + rng.uniform(-12, 12)
        y = 380 + rng.uniform(0, 150)
        b.append(path("M%s %s q30 -8 60 0" % (f(x), f(y)), stroke="#C9C4C4", sw=3))
    # the pole leans out of the drift; the banner's lower half lies under the snow
    b.append(path("M250 500 L318 300", stroke=INK, sw=8))
    b.append(path("M318 300 L410 318 L396 372 Q350 390 300 356 Z", GOLD, INK, 4) + text(356, 350, "昭", 34,
                                                                                          VERMILION_DARK))
    b.append(path("M150 512 Q260 470 380 506 Q300 528 150 512 Z", SNOW, INK_SOFT, 2))
    b.append(snowflakes(rng, 160))
    return d, "".join(b)


def en_deserted(rng, desc=""):
    """An empty village: broken roofs, withered trees, fields gone to weeds, no one left."""
    d, s = sky("grey")
    b = [s, ink_range(rng, 0, W, 300, [(100, 150, 90), (520, 170, 120)], INK_SOFT, 0.35)]
    b.append(rect(0, 360, W, H - 360, "#B9A47C"))
    b.append(house(60, 380, 140, 80, PAPER_DARK, INK_SOFT, door=True, broken=True))
    b.append(house(380, 372, 120, 70, PAPER_DARK, INK_SOFT, door=True, broken=True))
    b.append(tree(260, 390, 0.8, INK, JADE, withered=True) + tree(540, 400, 0.6, INK, JADE, withered=True))
    for _ in range(60):
        x, y = rng.uniform(0, W), rng.uniform(400, 555)
        b.append(path("M%s %s l%s -%s" % (f(x), f(y), f(rng.uniform(-6, 6)), f(rng.uniform(14, 30))), stroke="#7D6B45",
                      sw=2.5))
    # the road out of the village, and a dropped bundle on it
    b.append(path("M300 560 Q320 470 290 400", stroke=PAPER, sw=14, extra=' opacity="0.7"'))
    b.append(circle(306, 500, 12, BROWN, INK, 2.5) + bowl_empty(250, 530, 0.6))
    for x, y in ((150, 150), (190, 170), (420, 120)):
        b.append(path("M%s %s q8 -8 16 0 q8 -8 16 0" % (f(x), f(y)), stroke=INK, sw=3))
    return d, "".join(b)


def en_peasant_revolt(rng, desc=""):
    """Peasants with hoes and torches before a county yamen at dusk."""
    d, s = sky("dusk")
    b = [s, smoke(140, 200, 1.1, INK, 0.35), hall(300, 330, 0.9, INK, VERMILION)]
    b.append(rect(0, 330, W, H - 330, "#A48E68"))
    b.append(banner(90, 420, 230, VERMILION, "反"))
    b.append(crowd(470, 7, rng, INK_SOFT, heads=OCHRE, torches=True, hats=True))
    for x in (220, 380):
        b.append(path("M%s 560 L%s 400" % (f(x), f(x + 20)), stroke=BROWN, sw=7) +
                 path("M%s 396 l30 10 l-6 14 l-28 -8 Z" % f(x + 14), INK_SOFT, INK, 2.5))
    return d, "".join(b)


# ---------------------------------------------------------------- buff emblems told by the list

def em_diligence():
    return (book_stack(64, 128, 4, 0.5) + brush_pen(70, 70, 0.45, 30) + candle(112, 128, 0.75, True))


def em_frugal():
    return (bowl_empty(76, 90, 0.75) + path("M40 60 L118 44 M44 70 L120 56", stroke=BROWN, sw=5) + coin(112, 112, 16))


def em_works():
    return (path("M36 70 L80 40 L124 70", stroke=INK, sw=12) + path("M36 70 L80 40 L124 70", stroke=BROWN, sw=6) +
            rect(40, 72, 80, 10, BROWN, stroke=INK, sw=3) +
            path("M54 126 L54 92 L100 92", stroke=INK, sw=12) + path("M54 126 L54 92 L100 92", stroke=GOLD, sw=6))


def em_harvest():
    return ('<g transform="translate(-8 -4)">' + em_wheat() + '</g>' + coin(110, 110, 18))


def em_light_tax():
    return ('<g transform="translate(-18 10) scale(0.62)">' + rect(60, 70, 170, 90, BROWN, rx=6, stroke=INK, sw=LINE) +
            rect(72, 80, 146, 70, "#E7D8B8", rx=3) + rect(72, 100, 146, 6, BROWN) +
            "".join(path("M%s 80 L%s 150" % (f(84 + i * 24), f(84 + i * 24)), stroke=BROWN, sw=2) +
                    "".join('<ellipse cx="%s" cy="%s" rx="9" ry="6" fill="%s"/>' % (f(84 + i * 24), f(yy), INK)
                            for yy in (90, 116, 130, 144)) for i in range(6)) + '</g>' +
            path("M116 40 L116 100", stroke=INK, sw=12) + path("M116 40 L116 100", stroke=JADE, sw=7) +
            poly([(100, 94), (116, 118), (132, 94)], JADE, INK, 3))


def em_longevity():
    return ('<g transform="translate(-14 0)">' + em_peach() + '</g>' +
            brush([(118, 60), (112, 90), (120, 120)], 12, "#E2C88E", 1, "swell") +
            path("M112 92 l-14 16 M116 104 l14 14 M114 80 l12 -8", stroke="#C9A66B", sw=3) +
            path("M118 60 q-6 -16 6 -24", stroke=JADE, sw=4))


def em_peace():
    g = [sun(80, 70, 26, VERMILION, 0.95)]
    for k in range(4):
        y = 104 + k * 9
        g.append(path("M36 %s q11 -8 22 0 q11 8 22 0 q11 -8 22 0 q11 8 22 0" % f(y), stroke=(WATER, JADE)[k % 2], sw=4))
    return "".join(g)


def em_purge():
    cap = ('<g transform="translate(80 86) scale(0.3) translate(-300 -165)">' + figures.gauze_cap() + '</g>')
    return cap + path("M44 44 L116 116 M116 44 L44 116", stroke=VERMILION, sw=10)


def em_recuperate():
    return (eave(112, 74, 28, 18, INK) + rect(92, 74, 40, 30, PAPER_DARK, stroke=INK, sw=3) +
            path("M40 90 Q70 132 100 90 Z", JADE_LIGHT, INK, 3.5) +
            '<ellipse cx="70" cy="90" rx="30" ry="7" fill="%s" stroke="%s" stroke-width="3"/>' % (OCHRE, INK) +
            path("M60 78 q-8 -14 2 -26 M76 78 q-8 -14 2 -26", stroke=INK_SOFT, sw=3))


def em_relief():
    g = [eave(80, 58, 34, 20, INK, ridge=True), rect(48, 58, 64, 58, PAPER_DARK, stroke=INK, sw=3.5),
         rect(64, 70, 32, 46, INK_SOFT, stroke=INK, sw=3), path("M64 70 L50 78 L50 118 L64 116 Z", BROWN, INK, 2.5)]
    for k in range(14):
        x, y = 70 + (k % 5) * 6, 104 + (k // 5) * 8
        g.append('<ellipse cx="%s" cy="%s" rx="3.5" ry="2.2" fill="%s" stroke="%s" stroke-width="1"/>' % (
            f(x + k % 3 * 4), f(y + 8), IVORY, GOLD_DARK))
    g.append(path("M70 118 Q90 130 118 126 L118 134 L66 134 Z", IVORY, INK, 2))
    return "".join(g)


def em_sages():
    g = []
    for k, rot in enumerate((-24, 0, 24)):
        g.append('<g transform="rotate(%s 80 126)">' % rot + path("M72 126 L73 44 Q80 34 87 44 L88 126 Z", IVORY, INK, 3.5)
                 + '</g>')
    g.append(rect(48, 104, 64, 24, "#E9DCBF", rx=3, stroke=INK, sw=3) + rect(42, 100, 10, 32, BROWN, rx=4, stroke=INK,
                                                                              sw=2) +
             rect(108, 100, 10, 32, BROWN, rx=4, stroke=INK, sw=2))
    return "".join(g)


def em_law():
    g = [rect(46, 86, 60, 46, INDIGO, rx=3, stroke=INK, sw=3.5), rect(52, 92, 18, 34, IVORY, stroke=INK, sw=2),
         path("M61 96 L61 122", stroke=INK, sw=2)]
    g.append('<g transform="rotate(38 90 80)">' + rect(86, 20, 12, 120, "#C9B067", rx=4, stroke=INK, sw=3) +
             "".join(path("M86 %s L98 %s" % (f(y), f(y)), stroke=GOLD_DARK, sw=2.5) for y in (46, 76, 106)) + '</g>')
    return "".join(g)


# keyword -> scene; the first match wins, so particular happenings come before general ones
EVENT_SCENES = [
    (("eclipse", "日食", "月食"), sc_eclipse),
    (("comet", "彗星", "天象", "星象", "异象", "天狗", "omen"), sc_comet),
    (("earthquake", "地震"), sc_quake),
    (("beacon", "烽火"), sc_beacon),
    (("flood", "flooded", "洪", "水灾", "决堤", "涝", "大水", "暴雨"), sc_flood2),
    (("locust", "locusts", "蝗"), sc_locust),
    (("drought", "dry fields", "cracked", "旱", "烈日"), sc_drought2),
    (("plague", "epidemic", "pestilence", "瘟", "疫"), sc_plague2),
    (("famine", "starving", "refugees", "饥荒", "饥", "灾民", "流民", "难民", "赈", "粥"), sc_famine),
    (("fire", "burning", "blaze", "火灾", "失火", "大火", "焚"), sc_fire),
    (("snow", "blizzard", "雪", "寒冬", "严寒", "冻"), sc_snow_fort),
    (("uprising", "rebellion", "revolt", "造反", "起义", "民变", "暴动", "叛乱", "谋反", "反贼"), sc_rebellion),
    (("assassin", "assassination", "刺杀", "行刺", "暗杀", "刺客"), sc_night_plot),
    (("jade seal", "imperial seal", "玉玺", "传国玺"), sc_jade_seal),
    (("secret letter", "letter", "密信", "密报", "书信", "来信", "告密"), sc_letter),
    (("edict", "decree", "圣旨", "诏书", "诏"), sc_edict),
    (("memorial", "memorials", "奏折", "奏章", "上书"), sc_memorial),
    (("examination", "exam", "科举", "考试", "殿试", "会试", "乡试"), sc_exam2),
    (("sacrifice", "ritual", "altar of heaven", "祭天", "祭祀", "祭祖", "天坛", "祈雨", "祈福"), sc_ritual),
    (("wedding", "marriage", "bride", "大婚", "婚", "嫁", "选秀", "纳妃", "册封", "和亲"), sc_wedding),
    (("newborn", "heir is born", "诞下", "生子", "皇嗣", "喜得", "降生"), sc_heir),
    (("funeral", "mourning", "驾崩", "丧", "葬", "吊唁"), sc_funeral),
    (("elixir", "alchemy", "炼丹", "丹药", "长生", "仙丹"), sc_alchemy),
    (("temple", "monastery", "寺", "佛", "庙", "礼佛", "拜佛"), sc_temple2),
    (("great wall", "长城", "边墙"), sc_wall),
    (("city gate", "gate", "城门"), sc_city_gate),
    (("canal", "运河"), sc_canal),
    (("building", "construction", "scaffolding", "修建", "兴建", "修缮", "营造", "工程", "土木"), sc_build),
    (("river works", "dike", "levee", "治水", "河道", "堤", "水利"), sc_river),
    (("sea", "pirates", "ship", "海", "倭", "船"), sc_sea),
    (("hunt", "hunting", "狩猎", "围猎", "打猎", "猎"), sc_hunt),
    (("envoy", "envoys", "embassy", "tribute", "使团", "朝贡", "进贡", "外邦", "番邦", "西域"), sc_envoys),
    (("battle", "armies", "clashing", "war", "invasion", "战", "敌军", "入侵", "边关", "出征", "攻城", "兵临"), sc_battle),
    (("banquet", "feast", "festival", "dancers", "宴", "庆典", "节日", "元宵", "除夕", "中秋", "寿辰"), sc_banquet),
    (("empty treasury", "国库空虚", "亏空", "空虚"), sc_treasury_empty),
    (("treasury", "ingots", "tax", "silver", "bribe", "国库", "税", "银两", "赋", "钱", "财", "贿", "贪污"), sc_treasury2),
    (("harvest", "rice fields", "sheaves", "丰收", "收成", "粮", "稻", "麦"), sc_harvest2),
    (("market", "trade", "stalls", "集市", "市集", "商队", "贸易", "盐", "丝绸", "茶"), sc_market),
    (("garden", "lotus pond", "花园", "御花园", "赏花", "游园", "湖"), sc_garden),
    (("throne hall", "court hall", "audience", "上朝", "朝堂", "朝会", "早朝", "议事", "大殿", "金銮"), sc_court_hall),
]
GROUP = ("group of", "crowd of", "common people", "villagers", "一群", "众人")


def framed(defs, body):
    return "<g>%s</g>%s" % (body, frame()), defs


def with_name(desc, key):
    """The description with the words of the file name added ('Event/plague.png' -> 'plague')."""
    stem = key.rsplit("/", 1)[-1].rsplit(".", 1)[0]
    return "%s (%s)" % (desc, re.sub(r"[_\-]+", " ", stem))


def event(desc, key):
    rng = random.Random(seed_of(key))
    desc = with_name(desc, key)
    for words, maker in EVENT_SCENES:
        if has(desc, words):
            d, body = maker(rng, desc)
            return framed(d + figures.figure_defs(), body)
    # no happening named: a group of people, or a person named, shows as busts
    if has(desc, GROUP):
        return framed(figures.figure_defs(), group_of_people(desc, key))
    if figures.names_person(desc):
        body, _role = figures.figure(desc, key)
        return framed(figures.figure_defs(), body)
    d, body = sc_courtyard(rng)
    return framed(d, body)


# ---------------------------------------------------------------- endings

def en_burning(rng, desc=""):
    d, s = sky("night")
    b = [s, smoke(300, 160, 2.2, INK, 0.5), '<g opacity="0.95">' + palace(300, 430, 0.75, "#1E1A20") + '</g>']
    b.append(flames(160, 380, 1.2) + flames(430, 370, 1.3) + flames(300, 330, 0.9))
    b.append(rect(0, 430, W, H - 430, "#2A2226"))
    b.append(banner(80, 540, 220, INK_SOFT, None, torn=True))
    return d, "".join(b)


def en_empty_throne(rng, desc=""):
    d, s = sky("grey")
    b = [s, rect(0, 0, W, H, "#BFB3A3"), pillar(50, 44, "#8A5A4C"), pillar(550, 44, "#8A5A4C")]
    b.append(rect(0, 460, W, 100, "#7A6A5A"))
    b.append(throne(300, 460, 1.0))
    b.append(lantern(150, 140, 0.9, "#F3EFE8", "奠") + lantern(450, 140, 0.9, "#F3EFE8", "奠"))
    b.append(mian_on_floor(300, 520))
    return d, "".join(b)


def mian_on_floor(x, y):
    g = [rect(x - 70, y - 40, 140, 12, INK, rx=3), path("M%s %s L%s %s Q%s %s %s %s L%s %s Z" % (
        f(x - 36), f(y - 28), f(x - 32), f(y + 6), f(x), f(y + 14), f(x + 32), f(y + 6), f(x + 36), f(y - 28)), INK)]
    for k in range(-5, 6):
        g.append(path("M%s %s L%s %s" % (f(x + k * 12), f(y - 28), f(x + k * 12 + 3), f(y + 8)), stroke=GOLD, sw=2))
    return '<g transform="rotate(10 %s %s)">%s</g>' % (f(x), f(y), "".join(g))


def en_usurp(rng, desc=""):
    d, s = sky("night")
    b = [s, rect(0, 0, W, H, "#3A2E30"), pillar(50, 44, VERMILION_DARK), pillar(550, 44, VERMILION_DARK)]
    b.append(rect(0, 460, W, 100, "#2A2226"))
    b.append(throne(300, 460, 1.0))
    b.append('<g transform="translate(300 300) rotate(35)">' + poly([(-10, -140), (0, -170), (10, -140)], SILVER, INK, 3) +
             rect(-10, -140, 20, 170, SILVER, stroke=INK, sw=3) + rect(-40, 30, 80, 14, GOLD, stroke=INK, sw=3) +
             rect(-9, 44, 18, 60, BROWN, rx=3, stroke=INK, sw=3) + '</g>')
    b.append(path("M0 0 L600 0 L600 80 Q300 140 0 80 Z", INK, extra=' opacity="0.5"'))
    return d, "".join(b)


def en_defeat(rng, desc=""):
    d, s = sky("dusk")
    b = [s, sun(300, 250, 100, VERMILION, 0.55), smoke(150, 260, 1.2, INK, 0.35)]
    b.append(city_wall(360, "#A99A86", gate=False, ruined=True, rng=rng))
    b.append(banner(200, 560, 300, VERMILION, None, torn=True))
    b.append(banner(430, 520, 240, INK, "敌", flip=True))
    b.append(path("M260 540 L420 470", stroke=INK, sw=6) + path("M300 560 L380 450", stroke=INK, sw=6))
    return d, "".join(b)


def en_prosper(rng, desc=""):
    d, s = sky("warm")
    b = [s]
    cx, cy = 300, 290
    for i in range(16):
        a0 = math.pi + i * math.pi / 16
        a1 = a0 + math.pi / 32
        b.append(poly([(cx, cy), (cx + 600 * math.cos(a0), cy + 600 * math.sin(a0)),
                       (cx + 600 * math.cos(a1), cy + 600 * math.sin(a1))], GOLD, extra=' opacity="0.25"'))
    b.append(sun(cx, cy, 100, GOLD, 1.0) + sun(cx, cy, 80, VERMILION, 0.9))
    b.append(palace(300, 430, 0.62, INK, 1.0, detail=INK_SOFT))
    b.append(rect(0, 420, W, H - 420, PAPER_DARK))
    b.append(xiangyun(110, 140, 0.9, PAPER_LIGHT, GOLD_DARK, 3) + xiangyun(490, 120, 0.8, PAPER_LIGHT, GOLD_DARK, 3,
                                                                           flip=True))
    b.append(grain_field(470, rng))
    return d, "".join(b)


def en_hermit(rng, desc=""):
    d, s = sky("day")
    b = [s, ink_range(rng, 0, W, 380, [(150, 220, 280), (450, 200, 220)], INK_SOFT, 0.45, ridge_color=INK, ridge_w=4)]
    b.append(ink_range(rng, 0, W, 520, [(500, 260, 200)], INK, 0.6))
    b.append(pavilion(470, 320, 0.45))
    b.append(path("M60 560 Q200 480 300 470 T520 330", stroke=PAPER, sw=8, extra=' opacity="0.8"'))
    b.append(circle(250, 470, 9, INK) + path("M250 478 L250 505 M250 505 L242 526 M250 505 L258 526 M250 488 L262 470",
                                             stroke=INK, sw=5))
    b.append(xiangyun(180, 200, 0.9, PAPER_LIGHT, INK_SOFT, 3, 0.7))
    return d, "".join(b)


def en_rebels_at_gate(rng, desc=""):
    d, s = sky("dusk")
    b = [s, '<g opacity="0.9">' + palace(300, 340, 0.6, INK) + '</g>', smoke(460, 220, 1.0, INK, 0.35)]
    b.append(city_wall(340, "#A99A86", gate=True, rng=rng))
    b.append(crowd(470, 8, rng, PLAIN_DARK, "#D6AE84", torches=True))
    b.append(banner(60, 560, 260, VERMILION, "反", torn=True))
    return d, "".join(b)


def en_abdicate(rng, desc=""):
    d, s = sky("grey")
    b = [s, rect(0, 0, W, H, "#D9CDBB"), table(300, 380, 360, VERMILION_DARK)]
    b.append(rect(200, 330, 200, 50, GOLD_LIGHT, rx=10, stroke=INK, sw=4))
    b.append(seal(300, 300, 90, "玺", rot=0, inner=GOLD_LIGHT, color=GOLD_DARK))
    b.append(path("M120 250 Q200 220 240 290", stroke=INK_SOFT, sw=3, extra=' stroke-dasharray="8 8"'))
    return d, "".join(b)


def en_sunset(rng, desc=""):
    d, s = sky("dusk")
    b = [s, sun(300, 320, 120, VERMILION, 0.85), palace(300, 430, 0.62, INK, 1.0)]
    b.append(rect(0, 420, W, H - 420, "#9E8E7A"))
    for _ in range(8):
        x, y = rng.uniform(40, W - 40), rng.uniform(80, 400)
        a = rng.uniform(0, 180)
        b.append('<ellipse cx="%s" cy="%s" rx="10" ry="5" transform="rotate(%s %s %s)" fill="%s" opacity="0.85"/>' % (
            f(x), f(y), f(a), f(x), f(y), "#E7A7A0"))
    return d, "".join(b)

def en_open_gate(rng, desc=""):
    """A surrender: the gate stands open at dawn, a white flag on the wall, horsemen riding in."""
    d, s = sky("warm")
    b = [s, sun(300, 150, 70, "#F3C9A0", 0.9)]
    b.append(city_wall(300, PAPER_DARK, gate=False, rng=rng))
    b.append(gate_tower(300, 300, 0.9, INK))
    # the open gate: light through the arch, the two leaves swung back
    b.append(path("M250 %d L250 370 A50 50 0 0 1 350 370 L350 %d Z" % (H, H), "#F6E7CF", INK, 3))
    b.append(poly([(250, 370), (214, 388), (214, H), (250, H)], BROWN, INK, 3))
    b.append(poly([(350, 370), (386, 388), (386, H), (350, H)], BROWN, INK, 3))
    b.append(banner(120, 300, 150, PAPER_LIGHT))
    for i, x in enumerate((282, 318)):
        b.append(standing(x, 540 - i * 8, 0.42, VERMILION, "#D6AE84"))
    b.append(crowd(560, 7, rng, INK_SOFT))
    return d, "".join(b)


def en_river_beach(rng, desc=""):
    """After a massacre: a grey river beach strewn with broken spears and helmets, crows overhead."""
    d, s = sky("grey")
    b = [s, rect(0, 300, W, 90, WATER, stroke=INK, sw=3), waves(320, WATER, WATER_LIGHT, 2, rng)]
    b.append(path("M0 380 Q150 360 300 384 T600 376 L600 %d L0 %d Z" % (H, H), EARTH, INK, 3))
    for i in range(7):
        x = 60 + i * 78 + rng.uniform(-14, 14)
        y = 430 + rng.uniform(0, 90)
        a = rng.uniform(-40, 40)
        b.append('<g transform="rotate(%s %s %s)">' % (f(a), f(x), f(y)) +
                 path("M%s %s L%s %s" % (f(x - 46), f(y), f(x + 40), f(y)), stroke=INK, sw=5) +
                 poly([(x + 40, y - 6), (x + 58, y), (x + 40, y + 6)], SILVER, INK, 2) + '</g>')
    for x, y in ((140, 500), (420, 470), (300, 530)):
        b.append(path("M%s %s A24 20 0 0 1 %s %s Z" % (f(x - 24), f(y), f(x + 24), f(y)), INK_SOFT, INK, 3))
    for i in range(5):
        x, y = 140 + i * 80 + rng.uniform(-20, 20), 120 + rng.uniform(-40, 50)
        b.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s" % (f(x - 18), f(y), f(x - 8), f(y - 10), f(x), f(y),
                                                           f(x + 8), f(y - 10), f(x + 18), f(y)), stroke=INK, sw=3.5))
    return d, "".join(b)




GOOD = ("盛世", "太平", "圆满", "长寿", "善终", "千古", "明君", "中兴", "繁荣", "一统", "安居", "万民", "prosper",
        "prosperous", "golden age", "peace", "revival", "adoring", "happy crowds", "succession", "still flying")
def en_canal_unrest(rng, desc=""):
    """The finished canal: a dragon boat on full water, and on both banks the hungry with torches."""
    d, s = sky("dusk")
    b = [s, sun(300, 190, 64, VERMILION, 0.55), rect(0, 250, W, H - 250, EARTH)]
    b.append(poly([(250, 250), (350, 250), (500, H), (100, H)], WATER, INK, 3))
    b.append(poly([(270, 250), (330, 250), (430, H), (170, H)], WATER_LIGHT, extra=' opacity="0.7"'))
    b.append(boat(300, 380, 0.7, GOLD))
    for side in (-1, 1):
        for k in range(4):
            x = 300 + side * (130 + k * 55) + rng.uniform(-8, 8)
            base = 330 + k * 62
            g = standing(x, base, 0.55 + k * 0.12, ("#8F8371", "#7A5A3A")[k % 2], INK, "straw", arm_up=k % 2 == 0)
            b.append(g)
            if k % 2 == 0:
                sc = 0.55 + k * 0.12
                b.append(path("M%s %s L%s %s" % (f(x + 20 * sc), f(base - 96 * sc), f(x + 40 * sc), f(base - 170 * sc)),
                              stroke=BROWN, sw=5) + flames(x + 40 * sc, base - 166 * sc, 0.22))
    return d, "".join(b)


def en_chancellor_given_up(rng, desc=""):
    """An old minister in crimson ferried across the river to banners that are not the court's."""
    d, s = sky("grey")
    b = [s, ink_range(rng, 0, W, 200, [(140, 150, 60), (470, 160, 80)], INK_SOFT, 0.3), rect(0, 200, W, 60, EARTH)]
    for x in (120, 250, 420, 520):
        b.append(banner(x, 250, 130, INK, "燕"))
    b.append(waves(270, WATER, WATER_LIGHT, 3, rng))
    b.append(boat(300, 470, 0.6, PAPER_DARK))
    b.append(bust("old chancellor crimson robe grey beard sad", "given-up-lu", 246, 404, 0.17))
    b.append(standing(360, 460, 0.55, "#3A3238", "#6A5A50", "helmet", sword=True))
    return d, "".join(b)


def en_scholars_depart(rng, desc=""):
    """Books burning by the road, and scholars in caps walking away north along it."""
    d, s = sky("grey")
    b = [s, ink_range(rng, 0, W, 230, [(300, 170, 90)], INK_SOFT, 0.3), rect(0, 230, W, H - 230, "#C7B58C")]
    b.append(poly([(285, 230), (315, 230), (470, H), (130, H)], "#E3D3B4", INK, 3))
    for k, (x, base, sc) in enumerate(((300, 262, 0.28), (318, 300, 0.36), (282, 348, 0.46), (322, 410, 0.58))):
        b.append(standing(x, base, sc, (INDIGO if k % 2 else "#5A504A"), INK, "cap"))
    b.append(book_stack(110, 540, 5, 0.9) + flames(110, 470, 0.9) + smoke(110, 380, 0.9, INK_SOFT, 0.35))
    b.append(book_stack(500, 548, 3, 0.7) + flames(500, 500, 0.6))
    return d, "".join(b)


ENDING_SCENES = [
    (("gate stands open", "white flag", "开城出降"), en_open_gate),
    (("river beach", "massacre", "杀降"), en_river_beach),
    (("half buried in snow", "snowfield"), en_snow_banner),
    (("deserted village", "empty houses"), en_deserted),
    (("county yamen",), en_peasant_revolt),
    (("canal unrest",), en_canal_unrest),
    (("chancellor given up",), en_chancellor_given_up),
    (("scholars depart",), en_scholars_depart),
    (("jade seal on a tray", "handing the jade seal", "abdicat", "禅让", "退位", "让位", "传位", "被废", "废帝"),
     en_abdication),
    (("umbrella", "umbrellas", "kneeling", "万民伞"), en_adoring),
    (("dagger", "bedding", "blown-out candle", "poison", "暗杀", "毒"), en_assassination),
    (("broken imperial banner", "broken banner", "battlefield"), en_banner_fall),
    (("palace halls burning", "burning", "亡国", "灭亡", "覆灭", "焚", "国破"), en_burning),
    (("dry riverbed", "half full", "canal"), en_canal_half),
    (("drawn swords", "coup", "政变", "夺权", "谋朝", "弑"), en_coup),
    (("torn into pieces", "divided", "map of the realm", "割据", "分裂"), en_map_torn),
    (("mourning cloth", "white mourning", "empty dragon throne", "驾崩", "病逝", "崩"), en_white_throne),
    (("single copper coin", "cobwebs", "empty treasury", "国库空虚"), en_empty_treasury2),
    (("overflowing", "hoard", "thin people"), en_golden_hoard),
    (("immortal", "sea mist", "floating", "蓬莱", "仙山"), en_immortal),
    (("sitting alone", "alone", "lonely", "孤"), en_lonely),
    (("banquet", "spilled wine", "feast", "宴"), en_night_lake),
    (("full of lanterns", "lanterns", "happy crowds", "capital at night"), en_city_night),
    (("small emperor", "shadows of ministers", "puppet", "傀儡"), en_puppet),
    (("sunrise", "still flying", "battered city walls", "中兴"), en_revival),
    (("crossing a wide river", "to the south", "flight", "南渡", "南逃"), en_southern),
    (("new emperor", "ministers bowing", "succession", "继位", "登基"), en_succession),
    (("peasant crowd", "torches", "uprising", "起义", "民变", "造反", "叛军", "反贼"), en_uprising),
    (("hermit", "monk", "出家", "归隐", "隐居", "云游"), en_hermit),
    (("usurp", "篡位", "宦官专权", "外戚"), en_usurp),
    (("defeat", "conquered", "战败", "攻破", "城破", "兵败", "敌军"), en_defeat),
    (("died", "death", "死"), en_empty_throne),
    (GOOD, en_prosper),
]
# happenings shared with the event scenes
ENDING_SHARED = [(w, m) for w, m in EVENT_SCENES if m in (sc_flood2, sc_famine, sc_plague2, sc_drought2,
                                                          sc_treasury_empty, sc_alchemy, sc_locust, sc_quake, sc_fire)]


def ending(desc, key):
    rng = random.Random(seed_of(key))
    desc = with_name(desc, key)
    for words, maker in ENDING_SCENES + ENDING_SHARED:
        if has(desc, words):
            d, body = maker(rng, desc)
            break
    else:
        d, body = en_sunset(rng, desc)
    # endings carry a seal in the corner, vermilion for a fall, gold for a good end
    good = has(desc, GOOD)
    mark = seal(548, 508, 60, "终", color=GOLD_DARK if good else VERMILION, rot=-6)
    return ("<g>%s</g>%s%s" % (body, mark, frame()),
            d + figures.figure_defs() + rough_filter("sealRough", 2.0, 0.09, 5))


# ---------------------------------------------------------------- buff icons

def em_coin():
    return coin(80, 80, 34, GOLD) + circle(80, 80, 24, "none", GOLD_DARK, 2.5)


def em_wheat():
    g = []
    for i in range(5):
        t = (i - 2) / 2.0
        g.append(brush([(80 + t * 6, 126), (80 + t * 10, 90), (80 + t * 26, 42)], 4, GOLD_DARK, 1, "even"))
        g.append('<ellipse cx="%s" cy="%s" rx="7" ry="15" transform="rotate(%s %s %s)" fill="%s" stroke="%s" '
                 'stroke-width="2.5"/>' % (f(80 + t * 28), f(40), f(t * 20), f(80 + t * 28), f(40), GOLD_LIGHT, INK))
    g.append(rect(64, 92, 32, 10, VERMILION, rx=3, stroke=INK, sw=2.5))
    return "".join(g)


def em_gourd():
    return ('<g transform="translate(80 84)">' + circle(0, 16, 28, OCHRE, INK, 4) + circle(0, -20, 18, OCHRE, INK, 4) +
            rect(-6, -46, 12, 10, BROWN, stroke=INK, sw=3) + path("M-18 -2 Q0 6 18 -2", stroke=VERMILION, sw=5) +
            '</g>')


def em_tablet():
    return ('<g transform="rotate(-16 80 80)">' + path("M68 132 L70 34 Q80 22 90 34 L92 132 Q80 138 68 132 Z", IVORY,
                                                       INK, 4) +
            path("M80 44 L80 120", stroke=INK_SOFT, sw=2, extra=' stroke-dasharray="6 5"') + '</g>')


def em_family():
    g = [eave(80, 70, 36, 26, INK, ridge=True)]
    for x, y, r in ((58, 96, 10), (102, 96, 10), (80, 104, 8)):
        g.append(circle(x, y, r, IVORY, INK, 3))
        g.append(path("M%s 134 Q%s %s %s %s Q%s %s %s 134 Z" % (f(x - r * 1.7), f(x - r * 1.7), f(y + r + 2), f(x),
                                                              f(y + r + 2), f(x + r * 1.7), f(y + r + 2),
                                                              f(x + r * 1.7)), IVORY, INK, 3))
    return "".join(g)


def em_sword():
    return ('<g transform="rotate(45 80 80)">' + poly([(74, 120), (74, 30), (80, 18), (86, 30), (86, 120)], SILVER, INK, 3)
            + rect(56, 116, 48, 10, GOLD, rx=3, stroke=INK, sw=3) + rect(74, 126, 12, 24, BROWN, rx=3, stroke=INK, sw=3)
            + circle(80, 152, 6, GOLD, INK, 2) + '</g>')


def em_shield():
    return (path("M80 30 L124 44 Q124 108 80 132 Q36 108 36 44 Z", VERMILION, INK, 4) +
            path("M80 44 L110 54 Q110 100 80 118 Q50 100 50 54 Z", "none", GOLD, 3) + circle(80, 80, 12, GOLD, INK, 2.5))


def em_scroll():
    return (rect(44, 52, 72, 60, IVORY, stroke=INK, sw=4) + rect(36, 44, 14, 76, BROWN, rx=6, stroke=INK, sw=3) +
            rect(110, 44, 14, 76, BROWN, rx=6, stroke=INK, sw=3) +
            "".join(path("M%s 64 L%s 100" % (f(x), f(x)), stroke=INK, sw=3.5) for x in (62, 76, 90, 100)))


def em_cloud():
    return xiangyun(80, 86, 0.75, IVORY, INK, 3, 1.0, tail=False)


def em_return():
    return (path("M50 90 A32 32 0 1 0 80 54", stroke=INK, sw=12) + path("M50 90 A32 32 0 1 0 80 54", stroke=JADE, sw=6) +
            poly([(74, 36), (98, 54), (74, 72)], JADE, INK, 3))


def em_eye():
    return (path("M32 80 Q80 36 128 80 Q80 124 32 80 Z", IVORY, INK, 4) + circle(80, 80, 18, JADE, INK, 3) +
            circle(80, 80, 7, INK))


def em_seal():
    return seal(80, 80, 64, "印", rot=-4)


def em_cup():
    return (path("M50 56 L110 56 Q106 96 80 100 Q54 96 50 56 Z", GOLD, INK, 4) + rect(76, 100, 8, 20, GOLD, stroke=INK, sw=3)
            + rect(60, 118, 40, 8, GOLD, rx=3, stroke=INK, sw=3) + path("M56 64 L104 64", stroke=VERMILION, sw=5))


def em_flame():
    return flames(80, 128, 0.55)


def em_wave():
    return ('<clipPath id="wc"><circle cx="80" cy="80" r="50"/></clipPath><g clip-path="url(#wc)">' +
            '<g transform="translate(0 -250)">' + waves(330, WATER, WATER_LIGHT, 2, random.Random(3)) + '</g></g>')


def em_incense():
    return incense_burner(80, 140, 0.42)


def em_horse():
    return (path("M50 120 Q46 80 70 60 L78 40 L90 58 Q116 66 120 92 L108 98 Q100 84 92 84 Q92 104 100 120 Z", BROWN,
                 INK, 4) + circle(84, 62, 3, INK) + path("M72 60 Q60 80 58 104", stroke=INK, sw=6))


def em_peach():
    return (path("M80 124 Q40 110 44 76 Q50 46 80 52 Q110 46 116 76 Q120 110 80 124 Z", "#F0A890", INK, 4) +
            path("M80 52 Q84 80 80 120", stroke=VERMILION, sw=2.5) +
            '<ellipse cx="96" cy="42" rx="16" ry="8" transform="rotate(-20 96 42)" fill="%s" stroke="%s" stroke-width="2.5"/>'
            % (JADE, INK))


BUFF_EMBLEMS = [
    (("candle", "memorials", "diligen", "勤"), em_diligence, VERMILION),
    (("chopsticks", "plain bowl", "frugal", "thrift", "俭"), em_frugal, JADE),
    (("builder's square", "roof beams", "great works", "工程"), em_works, GOLD),
    (("abacus", "downward arrow", "light tax", "轻税", "减税"), em_light_tax, JADE),
    (("ginseng", "peach", "longevity", "寿", "桃", "延年"), em_longevity, VERMILION),
    (("calm sun", "waves", "peace", "太平"), em_peace, JADE),
    (("crossed out", "purge", "清洗", "罢官"), em_purge, VERMILION),
    (("tea", "hut", "recuperat", "rest", "休养"), em_recuperate, JADE),
    (("granary", "rice pouring", "relief", "赈", "仓"), em_relief, GOLD),
    (("ivory tablets", "tablets fanned", "sages", "贤"), em_sages, INK_SOFT),
    (("bamboo rod", "law book", "strict law", "法"), em_law, VERMILION),
    (("sheaf", "harvest", "丰"), em_harvest, GOLD),
    (("回", "悔", "撤回", "返", "后悔", "undo", "back"), em_return, JADE),
    (("药", "医", "健", "丹", "病", "疫", "health", "medicine", "gourd"), em_gourd, JADE),
    (("粮", "农", "谷", "grain", "rice"), em_wheat, GOLD),
    (("金", "钱", "财", "税", "银", "库", "money", "gold", "coin", "tax"), em_coin, GOLD),
    (("盾", "守", "防", "护", "免", "shield", "protect"), em_shield, VERMILION),
    (("兵", "军", "武", "将", "战", "剑", "sword", "army"), em_sword, VERMILION),
    (("马", "骑", "horse"), em_horse, GOLD),
    (("臣", "忠", "朝", "官", "谏", "minister", "loyal", "tablet"), em_tablet, INK_SOFT),
    (("民", "仁", "德", "心", "people", "virtue", "family"), em_family, JADE),
    (("书", "智", "文", "学", "谋", "策", "book", "wisdom", "scroll"), em_scroll, INK_SOFT),
    (("眼", "察", "探", "密", "看", "eye", "spy"), em_eye, JADE),
    (("玺", "印", "令", "seal", "decree"), em_seal, VERMILION),
    (("酒", "宴", "wine", "feast"), em_cup, GOLD),
    (("火", "fire", "flame"), em_flame, VERMILION),
    (("水", "雨", "河", "water", "rain"), em_wave, JADE),
    (("香", "佛", "道", "祭", "incense", "prayer"), em_incense, GOLD),
    (("运", "福", "吉", "祥", "天", "luck", "fortune", "cloud"), em_cloud, GOLD),
]


def first_cjk(desc):
    for ch in desc:
        if "\u4e00" <= ch <= "\u9fff":
            return ch
    return "福"


def buff_icon(desc, key):
    desc = with_name(desc, key)
    ring = GOLD
    emblem = None
    for words, maker, col in BUFF_EMBLEMS:
        if has(desc, words):
            emblem, ring = maker(), col
            break
    if emblem is None:
        emblem = seal(80, 80, 64, first_cjk(desc), rot=-4)
        ring = VERMILION
    b = [circle(80, 80, 74, INK), circle(80, 80, 70, ring), circle(80, 80, 62, INK),
         circle(80, 80, 58, PAPER), circle(80, 80, 52, "none", ring, 2, ' opacity="0.6"')]
    for i in range(8):
        a = 2 * math.pi * i / 8
        b.append(circle(80 + 66 * math.cos(a), 80 + 66 * math.sin(a), 3.2, PAPER))
    b.append(emblem)
    return "".join(b), rough_filter("sealRough", 1.6, 0.09, 3)
