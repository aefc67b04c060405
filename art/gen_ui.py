#!/usr/bin/env python3
"""Writes the SVG sources of the fixed sprites (UI pieces, value icons, tips, titles, books)
into art/svg/Sprites/. build.sh renders them to Assets/HotUpDate/Sprites/."""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svglib import *  # noqa: F401,F403

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "svg", "Sprites")


def out(name, w, h, body, defs=""):
    write_svg(os.path.join(OUT, name + ".svg"), w, h, body, defs)


SEAL_ROUGH = rough_filter("sealRough", scale=2.2, freq=0.09, seed=9)


# ---------------------------------------------------------------- cards

def card_frame(w, h, skip_br=True):
    """The card's paper margin and ink frame, the same on the face and on the overlay that the card
    template lays over its picture. The lower right corner is left to the seal the template adds."""
    b = []
    outer = "M0 0 H%d V%d H0 Z" % (w, h)
    inner = "M46 36 H%s Q%s 36 %s 46 V%s Q%s %s %s %s H46 Q36 %s 36 %s V46 Q36 36 46 36 Z" % (
        f(w - 46), f(w - 36), f(w - 36), f(h - 46), f(w - 36), f(h - 36), f(w - 46), f(h - 36), f(h - 36), f(h - 46))
    b.append('<path d="%s %s" fill="%s" fill-rule="evenodd" filter="url(#paper)"/>' % (outer, inner, PAPER))
    b.append(rect(16, 16, w - 32, h - 32, "none", rx=30, stroke=INK, sw=9))
    b.append(rect(36, 36, w - 72, h - 72, "none", rx=10, stroke=INK_SOFT, sw=3))
    corners = [(50, 50, 1, 1), (w - 50, 50, -1, 1), (50, h - 50, 1, -1)]
    if not skip_br:
        corners.append((w - 50, h - 50, -1, -1))
    for cx, cy, sx, sy in corners:
        b.append(key_corner(cx, cy, 40, sx, sy, INK, 4))
    return "".join(b)


def card_face():
    """The face before a picture is set: paper inside the frame, a faint cloud."""
    w, h = 931, 907
    defs = paper_filter("paper", 1.0, seed=21)
    b = ['<g filter="url(#paper)">' + rect(0, 0, w, h, PAPER) + '</g>']
    b.append(xiangyun(w / 2, h / 2 - 20, 2.2, PAPER, INK_SOFT, 3, 0.25, tail=False))
    b.append(card_frame(w, h))
    return out("CardFace", w, h, "".join(b), defs)


def card_picture_frame():
    """Overlay the card template stretches over the card's picture: frame and margin only,
    transparent inside."""
    w, h = 931, 907
    defs = paper_filter("paper", 1.0, seed=21)
    return out("CardPictureFrame", w, h, card_frame(w, h), defs)


def answer_bg():
    """Soft ink shade behind the answer text while the card leans. The picture is as large as the
    card template's answer box, but the shade keeps to a band around the answer (72 px below the
    box's middle, where the card template puts the text) and fades out before the card's top
    edge, so the question above the card stays clear."""
    w, h = 1678, 831
    defs = rad_grad("shade", [(0, INK, 0.86), (0.5, INK, 0.72), (0.8, INK, 0.3), (1, INK, 0)])
    return out("AnswerBG", w, h, '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="url(#shade)"/>'
               % (f(w / 2), f(h / 2 + 72), f(520), f(125)), defs)


def fret_band(x, y, w, h, t, color):
    """Key-fret band of thickness t around the rectangle (x, y, w, h), corners get a square tile."""
    g = []

    def tile(tx, ty, tw, th):
        sx, sy = tw / 40.0, th / 40.0
        p = [(4, 36), (4, 4), (36, 4), (36, 28), (14, 28), (14, 14), (26, 14), (26, 20)]
        g.append('<path d="M%s" fill="none" stroke="%s" stroke-width="2.6" stroke-linecap="square"/>' % (
            " L".join("%s %s" % (f(tx + a * sx), f(ty + b2 * sy)) for a, b2 in p), color))
    n = int(round((w - 2 * t) / float(t)))
    tw = (w - 2 * t) / float(n)
    for i in range(n):
        tile(x + t + i * tw, y, tw, t)
        tile(x + t + i * tw, y + h - t, tw, t)
    m = int(round((h - 2 * t) / float(t)))
    th = (h - 2 * t) / float(m)
    for i in range(m):
        tile(x, y + t + i * th, t, th)
        tile(x + w - t, y + t + i * th, t, th)
    for cx, cy in ((x, y), (x + w - t, y), (x, y + h - t), (x + w - t, y + h - t)):
        g.append(rect(cx + 5, cy + 5, t - 10, t - 10, "none", stroke=color, sw=2.6))
        g.append(rect(cx + 14, cy + 14, t - 28, t - 28, color))
    return "".join(g)


def card_back():
    w, h = 931, 907
    defs = paper_filter("tex", 0.5, seed=5)
    # fine lattice pattern: diagonal gold lines forming lozenges, with a dot at each crossing
    defs += ('<pattern id="lattice" width="36" height="36" patternUnits="userSpaceOnUse">'
             '<path d="M0 18 L18 0 L36 18 L18 36 Z" fill="none" stroke="%s" stroke-width="1.3" stroke-opacity="0.55"/>'
             '<circle cx="18" cy="18" r="2.2" fill="%s" fill-opacity="0.6"/>'
             '</pattern>' % (GOLD, GOLD))
    # key-fret border pattern
    defs += ('<pattern id="fret" width="40" height="40" patternUnits="userSpaceOnUse">'
             '<path d="M4 36 L4 4 L36 4 L36 28 L14 28 L14 14 L26 14 L26 20" fill="none" stroke="%s" stroke-width="2.6" stroke-linecap="square"/>'
             '</pattern>' % GOLD)
    b = []
    b.append('<g filter="url(#tex)">' + rect(0, 0, w, h, INK, rx=36) + '</g>')
    b.append(rect(20, 20, w - 40, h - 40, "none", rx=26, stroke=GOLD, sw=4))
    # fret band: whole tiles along each side, stretched a little to fit
    b.append(fret_band(40, 40, w - 80, h - 80, 40, GOLD))
    b.append(rect(40, 40, w - 80, h - 80, "none", rx=4, stroke=GOLD, sw=2))
    b.append(rect(80, 80, w - 160, h - 160, "none", rx=2, stroke=GOLD, sw=2))
    b.append(rect(92, 92, w - 184, h - 184, "url(#lattice)", rx=2))
    # central medallion: ink disc hiding the lattice, gold rings, sun and cloud scrolls
    cx, cy = w / 2, h / 2
    b.append(circle(cx, cy, 205, INK, GOLD, 4))
    b.append(circle(cx, cy, 188, "none", GOLD, 1.5))
    for i in range(24):
        a = 2 * math.pi * i / 24
        x1, y1 = cx + 164 * math.cos(a), cy + 164 * math.sin(a)
        x2, y2 = cx + 180 * math.cos(a), cy + 180 * math.sin(a)
        b.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
                 % (f(x1), f(y1), f(x2), f(y2), GOLD))
    b.append(circle(cx, cy, 150, "none", GOLD, 2))
    b.append(circle(cx, cy - 34, 58, VERMILION))
    b.append(palace(cx, cy + 70, 0.3, GOLD))
    b.append(rect(cx - 118, cy + 80, 236, 3, GOLD))
    b.append(xiangyun(cx - 60, cy + 104, 0.42, INK, GOLD, 2.2, 1.0, tail=False))
    b.append(xiangyun(cx + 60, cy + 104, 0.42, INK, GOLD, 2.2, 1.0, flip=True, tail=False))
    # corner roundels
    for x, y in ((140, 140), (w - 140, 140), (140, h - 140), (w - 140, h - 140)):
        b.append(circle(x, y, 30, INK, GOLD, 3))
        b.append(circle(x, y, 10, GOLD))
    return out("CardBack", w, h, "".join(b), defs)


# ---------------------------------------------------------------- panels, buttons, boxes

def panel(name, fill, band, line, size=256, border=48):
    s = size
    b = []
    b.append(rect(2, 2, s - 4, s - 4, band, rx=22))
    b.append(rect(4, 4, s - 8, s - 8, "none", rx=20, stroke=INK, sw=5))
    b.append(rect(border - 14, border - 14, s - 2 * (border - 14), s - 2 * (border - 14), fill, rx=6))
    b.append(rect(border - 14, border - 14, s - 2 * (border - 14), s - 2 * (border - 14), "none", rx=6,
                  stroke=line, sw=2.5))
    b.append(rect(border - 24, border - 24, s - 2 * (border - 24), s - 2 * (border - 24), "none", rx=12,
                  stroke=line, sw=1.2, extra=' stroke-opacity="0.5"'))
    for cx, cy, sx, sy in ((12, 12, 1, 1), (s - 12, 12, -1, 1), (12, s - 12, 1, -1), (s - 12, s - 12, -1, -1)):
        b.append(key_corner(cx + sx * 2, cy + sy * 2, 20, sx, sy, line, 2.5))
    return out(name, s, s, "".join(b))


def button(name, fill, dark, inner, light):
    w, h = 320, 120
    b = []
    b.append(rect(4, 10, w - 8, h - 12, dark, rx=26))  # lower lip
    b.append(rect(4, 4, w - 8, h - 14, fill, rx=26, stroke=INK, sw=5))
    b.append(rect(14, 14, w - 28, h - 34, "none", rx=17, stroke=inner, sw=2.5))
    b.append(rect(28, 9, w - 56, 3, light, extra=' opacity="0.55"'))
    b.append(rect(4, 4, w - 8, h - 8, "none", rx=26, stroke=INK, sw=5))
    return out(name, w, h, "".join(b))


def white():
    return out("White", 8, 8, rect(0, 0, 8, 8, WHITE))


def seal_sprite():
    defs = rough_filter("sealRough", scale=3.0, freq=0.07, seed=4)
    body = seal(80, 80, 132, "御", rot=-4)
    return out("Seal", 160, 160, body, defs)


def lock_sprite():
    """A Chinese barrel padlock in ink and gold."""
    w = h = 128
    b = []
    b.append(path("M34 58 V40 A30 30 0 0 1 94 40 V58", stroke=INK, sw=11))
    b.append(path("M34 58 V40 A30 30 0 0 1 94 40 V58", stroke=GOLD, sw=4.5))
    b.append(rect(16, 56, 96, 56, GOLD, rx=12, stroke=INK, sw=5))
    b.append(rect(26, 66, 76, 36, "none", rx=6, stroke=GOLD_DARK, sw=2))
    b.append(circle(64, 80, 8, INK))
    b.append(rect(61, 82, 6, 14, INK, rx=2))
    return out("Lock", w, h, "".join(b))


# ---------------------------------------------------------------- backgrounds

def sky_defs(top, bottom):
    return lin_grad("sky", [(0, top, 1), (1, bottom, 1)])


def fade(gid, color, a_top, a_bottom=0.0):
    return lin_grad(gid, [(0, color, a_top), (0.45, color, a_top * 0.55 + a_bottom * 0.45), (1, color, a_bottom)])


def birds(b, spots, color=INK_SOFT, opacity=0.55):
    for bx, by, s in spots:
        b.append(path("M%s %s q%s %s %s %s q%s %s %s %s" % (
            f(bx - 14 * s), f(by), f(7 * s), f(-8 * s), f(14 * s), f(0), f(7 * s), f(-8 * s), f(14 * s), f(0)),
            stroke=color, sw=2.4, extra=' opacity="%s"' % f(opacity)))


def background():
    """Game screen: calm paper with faint ranges low down and a few clouds; the middle stays quiet
    for the card. No sun: a round shape up in the value row reads as a fifth value."""
    w, h = 1080, 1920
    rng = random.Random(11)
    defs = paper_filter("paper", 1.0, seed=2) + sky_defs(PAPER_LIGHT, PAPER)
    defs += fade("m1", INK_SOFT, 0.13) + fade("m2", INK_SOFT, 0.2) + fade("m3", INK, 0.26, 0.03)
    defs += blur_filter("soft", 1.0) + blur_filter("soft4", 4)
    b = ['<g filter="url(#paper)">' + rect(0, 0, w, h, "url(#sky)") + "</g>"]
    b.append('<g filter="url(#soft4)">' + ink_range(rng, -20, w + 20, 1420, random_peaks(rng, -20, w + 20, 5, 150, 300, 160, 300), "url(#m1)") + "</g>")
    b.append('<g filter="url(#soft)">' + ink_range(rng, -20, w + 20, 1640, random_peaks(rng, -20, w + 20, 4, 140, 260, 180, 320), "url(#m2)",
                                                   ridge_color=INK_SOFT, ridge_w=3) + "</g>")
    b.append('<g filter="url(#soft)">' + ink_range(rng, -20, w + 20, 1880, random_peaks(rng, -20, w + 20, 3, 160, 260, 220, 380), "url(#m3)",
                                                   ridge_color=INK_SOFT, ridge_w=4) + "</g>")
    b.append(xiangyun(170, 560, 0.9, PAPER_LIGHT, INK_SOFT, 2.5, 0.45))
    b.append(xiangyun(930, 1010, 0.7, PAPER_LIGHT, INK_SOFT, 2.5, 0.4, flip=True))
    birds(b, ((640, 440, 1.0), (690, 470, 0.8), (600, 485, 0.7)), INK_SOFT, 0.45)
    return out("Background", w, h, "".join(b), defs)


def main_background():
    """Start screen: a palace in ink wash before a vermilion sun, mist at its feet."""
    w, h = 1080, 1920
    rng = random.Random(23)
    defs = paper_filter("paper", 1.0, seed=4) + sky_defs(PAPER_LIGHT, PAPER_DARK)
    defs += fade("m1", INK_SOFT, 0.22) + fade("m2", INK_SOFT, 0.32) + fade("m4", INK, 0.55, 0.02)
    defs += lin_grad("fog", [(0, PAPER, 0), (0.45, PAPER, 0.9), (1, PAPER, 0)])
    defs += rad_grad("sunglow", [(0, VERMILION, 0.22), (0.6, VERMILION, 0.08), (1, VERMILION, 0)])
    defs += lin_grad("hall", [(0, INK, 1), (1, "#3D3531", 1)])
    defs += blur_filter("soft", 1.5) + blur_filter("soft6", 6)
    b = ['<g filter="url(#paper)">' + rect(0, 0, w, h, "url(#sky)") + "</g>"]
    b.append(circle(540, 860, 360, "url(#sunglow)"))
    b.append(circle(540, 860, 220, VERMILION, extra=' opacity="0.93"'))
    b.append('<g filter="url(#soft6)">' + ink_range(rng, -20, w + 20, 1180, [(80, 260, 230), (330, 200, 160), (820, 260, 260), (1060, 200, 180)], "url(#m1)") + "</g>")
    b.append('<g filter="url(#soft)">' + ink_range(rng, -20, w + 20, 1260, [(-20, 240, 190), (1100, 260, 210), (250, 160, 90), (860, 160, 100)], "url(#m2)",
                                                   ridge_color=INK_SOFT, ridge_w=3) + "</g>")
    # side gate towers on the wall, main hall in front
    b.append(rect(0, 1232, w, 60, INK, extra=' opacity="0.72"'))
    for i in range(28):
        b.append(rect(i * 40 + 6, 1220, 26, 14, INK, extra=' opacity="0.72"'))
    for sx in (-1, 1):
        b.append(gate_tower(540 + sx * 400, 1240, 0.85, INK, 0.78))
    b.append(palace(540, 1330, 1.0, "url(#hall)", 1.0, detail=INK_SOFT, terrace=INK_SOFT))
    # mist band crossing the foot of the palace, then an open courtyard fading into paper
    b.append(rect(0, 1270, w, 150, "url(#fog)"))
    for i in range(7):
        y = 1395 + i * 34
        b.append(brush([(540 - 300 - i * 40, y), (540, y + 2), (540 + 300 + i * 40, y)], 3, INK_SOFT, 0.22 - i * 0.025, "swell"))
    # near rocks and pine at the bottom corners, kept dark but low
    b.append('<g filter="url(#soft)">' + ink_range(rng, -20, 420, 1920, [(40, 240, 230), (260, 200, 120)], "url(#m4)",
                                                   ridge_color=INK, ridge_w=5) + "</g>")
    b.append('<g filter="url(#soft)">' + ink_range(rng, 660, w + 20, 1920, [(1040, 260, 260), (830, 180, 110)], "url(#m4)",
                                                   ridge_color=INK, ridge_w=5) + "</g>")
    b.append(pine(1100, 1640, 1.0, INK, 0.9))
    # clouds and birds in the sky
    b.append(xiangyun(200, 430, 1.1, PAPER_LIGHT, INK_SOFT, 3, 0.6))
    b.append(xiangyun(880, 620, 0.9, PAPER_LIGHT, INK_SOFT, 3, 0.55, flip=True))
    b.append(xiangyun(150, 880, 0.8, PAPER_LIGHT, INK_SOFT, 2.5, 0.5))
    birds(b, ((760, 380, 1.1), (815, 410, 0.9), (720, 420, 0.8)), INK, 0.55)
    return out("MainBackground", w, h, "".join(b), defs)


def load_background():
    """Loading screen: river valley at dawn, a gold moon, a boat; quieter than the start screen."""
    w, h = 1080, 1920
    rng = random.Random(37)
    defs = paper_filter("paper", 1.0, seed=8) + sky_defs(PAPER_LIGHT, PAPER_DARK)
    defs += fade("m1", INK_SOFT, 0.2) + fade("m2", INK, 0.3) + fade("m3", INK, 0.5, 0.04)
    defs += blur_filter("soft", 1.2) + blur_filter("soft5", 5)
    b = ['<g filter="url(#paper)">' + rect(0, 0, w, h, "url(#sky)") + "</g>"]
    b.append(circle(290, 560, 120, GOLD, extra=' opacity="0.5"'))
    b.append('<g filter="url(#soft5)">' + ink_range(rng, -20, w + 20, 1150, [(120, 200, 260), (520, 260, 380), (900, 220, 300)], "url(#m1)") + "</g>")
    mid = []
    b.append('<g filter="url(#soft)">' + ink_range(rng, -20, w + 20, 1420, [(-40, 300, 420), (330, 160, 200), (960, 240, 360)], "url(#m2)",
                                                   ridge_color=INK_SOFT, ridge_w=4, line_out=mid) + "</g>")
    b.append(palace(930, ridge_y(mid, 930) + 12, 0.16, INK, 0.8))
    b.append('<g filter="url(#soft)">' + ink_range(rng, -20, w + 20, 1900, [(60, 260, 320), (1030, 300, 380), (560, 160, 90)], "url(#m3)",
                                                   ridge_color=INK, ridge_w=5) + "</g>")
    # a boat with a fisherman on the still water
    bx, by = 520, 1520
    b.append(fisherman(bx, by, 1.0))
    for i, wy in enumerate((1548, 1570, 1594)):
        b.append(brush([(bx - 220 + i * 30, wy), (bx, wy + 2), (bx + 220 - i * 30, wy)], 3, INK_SOFT, 0.25, "swell"))
    b.append(xiangyun(760, 430, 1.0, PAPER_LIGHT, INK_SOFT, 2.8, 0.5, flip=True))
    b.append(xiangyun(160, 820, 0.7, PAPER_LIGHT, INK_SOFT, 2.5, 0.45))
    birds(b, ((560, 720, 1.0), (600, 745, 0.8)), INK_SOFT, 0.5)
    return out("LoadBackground", w, h, "".join(b), defs)


def main():
    card_face()
    card_picture_frame()
    answer_bg()
    card_back()
    panel("Panel", PAPER, PAPER_DARK, INK)
    panel("PanelDark", PAPER_DARK, "#CDB994", INK)
    button("Button", VERMILION, VERMILION_DARK, GOLD, "#E58A7D")
    button("ButtonGold", GOLD, GOLD_DARK, PAPER, "#F0DDB0")
    white()
    seal_sprite()
    lock_sprite()
    background()
    main_background()
    load_background()
    import gen_icons
    gen_icons.main(out)


if __name__ == "__main__":
    main()
