"""Shared drawing helpers for the game's sprites.

Everything here returns SVG text. The look is flat: paper, ink lines of varying weight, a little
vermilion and gold. Randomness always comes from a seeded random.Random, so a rebuild gives the
same pictures byte for byte.
"""

import math
import os

PAPER = "#F2E8D5"
PAPER_DARK = "#E3D3B4"
INK = "#2A2522"
INK_SOFT = "#5A504A"
VERMILION = "#B4372B"
GOLD = "#C8A25A"
JADE = "#4F7D6A"
WHITE = "#FFFFFF"

# a few derived shades, kept close to the palette
PAPER_LIGHT = "#F8F1E4"
GOLD_DARK = "#A4803F"
GOLD_LIGHT = "#E2C88E"
VERMILION_DARK = "#8E2A21"
JADE_DARK = "#3B6152"
JADE_LIGHT = "#7FA593"
INK_WASH = "#8A7F76"

FONT = "Noto Serif CJK SC"


def f(v):
    """Short number text for SVG attributes."""
    if isinstance(v, int):
        return str(v)
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


def svg_doc(w, h, body, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="%d" height="%d" viewBox="0 0 %d %d">\n<defs>%s</defs>\n%s\n</svg>\n'
            % (w, h, w, h, defs, body))


def write_svg(path, w, h, body, defs=""):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = svg_doc(w, h, body, defs)
    old = None
    if os.path.exists(path):
        with open(path, encoding="utf-8") as fh:
            old = fh.read()
    if old != text:
        with open(path, "w", encoding="utf-8") as fh:
            fh.write(text)


# ---------------------------------------------------------------- filters and textures

def paper_filter(fid="paper", strength=1.0, seed=7, freq=0.9):
    """Light paper grain over whatever the filter is applied to: a fine tooth plus a faint mottle."""
    a = strength
    return (
        '<filter id="%s" x="0" y="0" width="100%%" height="100%%" color-interpolation-filters="sRGB">'
        '<feTurbulence type="fractalNoise" baseFrequency="%s" numOctaves="2" seed="%d" result="grain"/>'
        '<feColorMatrix in="grain" type="matrix" values="0 0 0 0 0.3 0 0 0 0 0.25 0 0 0 0 0.2 %s 0 0 0 %s" result="specks"/>'
        '<feTurbulence type="fractalNoise" baseFrequency="0.006" numOctaves="3" seed="%d" result="mottle"/>'
        '<feColorMatrix in="mottle" type="matrix" values="0 0 0 0 0.45 0 0 0 0 0.35 0 0 0 0 0.2 %s 0 0 0 %s" result="wash"/>'
        '<feMerge result="tex"><feMergeNode in="wash"/><feMergeNode in="specks"/></feMerge>'
        '<feComposite in="tex" in2="SourceGraphic" operator="in" result="texin"/>'
        '<feMerge><feMergeNode in="SourceGraphic"/><feMergeNode in="texin"/></feMerge>'
        '</filter>' % (fid, f(freq), seed, f(0.33 * a), f(-0.125 * a), seed + 11, f(0.14 * a), f(-0.045 * a)))


def rough_filter(fid="rough", scale=3.0, freq=0.04, seed=3):
    """Slightly ragged edges, as a brush or a carved seal gives them."""
    return ('<filter id="%s" x="-5%%" y="-5%%" width="110%%" height="110%%">'
            '<feTurbulence type="fractalNoise" baseFrequency="%s" numOctaves="2" seed="%d" result="t"/>'
            '<feDisplacementMap in="SourceGraphic" in2="t" scale="%s" xChannelSelector="R" yChannelSelector="G"/>'
            '</filter>' % (fid, f(freq), seed, f(scale)))


def dry_brush_filter(fid="dry", seed=5, amount=0.55):
    """Ink with a dry-brush streak texture: alpha eaten away in thin horizontal streaks."""
    return ('<filter id="%s" x="-2%%" y="-10%%" width="104%%" height="120%%">'
            '<feTurbulence type="fractalNoise" baseFrequency="0.004 0.09" numOctaves="3" seed="%d" result="t"/>'
            '<feColorMatrix in="t" type="matrix" values="0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 %s 0 0 0 %s" result="m"/>'
            '<feComposite in="SourceGraphic" in2="m" operator="in" result="c"/>'
            '<feTurbulence type="fractalNoise" baseFrequency="0.05" numOctaves="2" seed="%d" result="d"/>'
            '<feDisplacementMap in="c" in2="d" scale="6" xChannelSelector="R" yChannelSelector="G"/>'
            '</filter>' % (fid, seed, f(6.0 * amount + 1.5), f(-2.6 * amount - 0.1), seed + 1))


def blur_filter(fid, sd):
    return ('<filter id="%s" x="-30%%" y="-30%%" width="160%%" height="160%%">'
            '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, f(sd)))


def shadow_filter(fid="shadow", dy=4, sd=4, opacity=0.35):
    return ('<filter id="%s" x="-20%%" y="-20%%" width="140%%" height="150%%">'
            '<feGaussianBlur in="SourceAlpha" stdDeviation="%s"/>'
            '<feOffset dy="%s" result="b"/>'
            '<feComponentTransfer><feFuncA type="linear" slope="%s"/></feComponentTransfer>'
            '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>'
            % (fid, f(sd), f(dy), f(opacity)))


def lin_grad(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (f(o), c, f(a))
                for o, c, a in stops)
    return ('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
            % (gid, f(x1), f(y1), f(x2), f(y2), s))


def rad_grad(gid, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (f(o), c, f(a))
                for o, c, a in stops)
    return ('<radialGradient id="%s" cx="%s" cy="%s" r="%s">%s</radialGradient>'
            % (gid, f(cx), f(cy), f(r), s))


# ---------------------------------------------------------------- geometry

def catmull(points, samples=8, closed=False):
    """Smooth polyline through the points (Catmull-Rom)."""
    if len(points) < 3:
        return list(points)
    p = list(points)
    if closed:
        p = [p[-1]] + p + [p[0], p[1]]
    else:
        p = [p[0]] + p + [p[-1]]
    out = []
    for i in range(1, len(p) - 2):
        p0, p1, p2, p3 = p[i - 1], p[i], p[i + 1], p[i + 2]
        for s in range(samples):
            t = s / samples
            t2, t3 = t * t, t * t * t
            x = 0.5 * ((2 * p1[0]) + (-p0[0] + p2[0]) * t + (2 * p0[0] - 5 * p1[0] + 4 * p2[0] - p3[0]) * t2
                       + (-p0[0] + 3 * p1[0] - 3 * p2[0] + p3[0]) * t3)
            y = 0.5 * ((2 * p1[1]) + (-p0[1] + p2[1]) * t + (2 * p0[1] - 5 * p1[1] + 4 * p2[1] - p3[1]) * t2
                       + (-p0[1] + 3 * p1[1] - 3 * p2[1] + p3[1]) * t3)
            out.append((x, y))
    if not closed:
        out.append(points[-1])
    return out


def smooth_path(points, closed=True):
    """A path with quadratic curves through midpoints: soft, clean outline."""
    n = len(points)
    if n < 3:
        return "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in points)
    if closed:
        mids = [((points[i][0] + points[(i + 1) % n][0]) / 2, (points[i][1] + points[(i + 1) % n][1]) / 2)
                for i in range(n)]
        d = "M%s %s" % (f(mids[-1][0]), f(mids[-1][1]))
        for i in range(n):
            d += " Q%s %s %s %s" % (f(points[i][0]), f(points[i][1]), f(mids[i][0]), f(mids[i][1]))
        return d + " Z"
    d = "M%s %s" % (f(points[0][0]), f(points[0][1]))
    for i in range(1, n - 1):
        mx, my = (points[i][0] + points[i + 1][0]) / 2, (points[i][1] + points[i + 1][1]) / 2
        d += " Q%s %s %s %s" % (f(points[i][0]), f(points[i][1]), f(mx), f(my))
    d += " L%s %s" % (f(points[-1][0]), f(points[-1][1]))
    return d


def brush(points, width, color=INK, opacity=1.0, profile="press", samples=10, extra=""):
    """A brush stroke: a filled outline around a smoothed centre line, thick where the brush
    presses and thin where it lifts. profile: 'press' (blunt start, taper out), 'even' (soft ends),
    'swell' (thin ends, thick middle)."""
    line = catmull(points, samples) if len(points) > 2 else list(points)
    if len(line) == 2:
        (x0, y0), (x1, y1) = line
        line = [(x0 + (x1 - x0) * t / 10.0, y0 + (y1 - y0) * t / 10.0) for t in range(11)]
    n = len(line)
    lengths = [0.0]
    for i in range(1, n):
        lengths.append(lengths[-1] + math.hypot(line[i][0] - line[i - 1][0], line[i][1] - line[i - 1][1]))
    total = lengths[-1] or 1.0
    left, right = [], []
    for i in range(n):
        t = lengths[i] / total
        if profile == "press":
            w = width * (min(1.0, t / 0.06 + 0.55) ** 0.5) * ((1.0 - t) ** 0.55 * 0.9 + 0.1)
        elif profile == "even":
            w = width * min(1.0, t / 0.08 + 0.3, (1.0 - t) / 0.08 + 0.3)
        elif profile == "swell":
            w = width * (0.15 + 0.85 * math.sin(math.pi * t))
        else:
            w = width
        a = line[max(0, i - 1)]
        b = line[min(n - 1, i + 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        d = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / d, dx / d
        left.append((line[i][0] + nx * w / 2, line[i][1] + ny * w / 2))
        right.append((line[i][0] - nx * w / 2, line[i][1] - ny * w / 2))
    outline = left + right[::-1]
    d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in outline) + " Z"
    op = '' if opacity >= 1 else ' fill-opacity="%s"' % f(opacity)
    return '<path d="%s" fill="%s"%s%s/>' % (d, color, op, extra)


def seal(x, y, size, text="御", color=VERMILION, rot=-4, fid="sealRough", inner=PAPER, font_scale=0.62):
    """A square seal with the character carved out in paper colour."""
    r = size * 0.08
    fs = size * font_scale
    return ('<g transform="translate(%s %s) rotate(%s)" filter="url(#%s)">'
            '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"/>'
            '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="none" stroke="%s" stroke-width="%s"/>'
            '<text x="0" y="%s" font-family="%s" font-weight="bold" font-size="%s" fill="%s" '
            'text-anchor="middle">%s</text></g>'
            % (f(x), f(y), f(rot), fid,
               f(-size / 2), f(-size / 2), f(size), f(size), f(r), color,
               f(-size / 2 + size * 0.09), f(-size / 2 + size * 0.09), f(size * 0.82), f(size * 0.82),
               f(r * 0.6), inner, f(max(1.0, size * 0.035)),
               f(fs * 0.36), FONT, f(fs), inner, text))


def text(x, y, s, size, fill=INK, anchor="middle", weight="bold", extra=""):
    return ('<text x="%s" y="%s" font-family="%s" font-weight="%s" font-size="%s" fill="%s" '
            'text-anchor="%s"%s>%s</text>' % (f(x), f(y), FONT, weight, f(size), fill, anchor, extra, s))


def rect(x, y, w, h, fill, rx=0, stroke=None, sw=0, extra=""):
    s = ' stroke="%s" stroke-width="%s"' % (stroke, f(sw)) if stroke else ''
    r = ' rx="%s"' % f(rx) if rx else ''
    return '<rect x="%s" y="%s" width="%s" height="%s"%s fill="%s"%s%s/>' % (
        f(x), f(y), f(w), f(h), r, fill, s, extra)


def circle(cx, cy, r, fill, stroke=None, sw=0, extra=""):
    s = ' stroke="%s" stroke-width="%s"' % (stroke, f(sw)) if stroke else ''
    return '<circle cx="%s" cy="%s" r="%s" fill="%s"%s%s/>' % (f(cx), f(cy), f(r), fill, s, extra)


def path(d, fill="none", stroke=None, sw=0, extra=""):
    s = (' stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"' % (stroke, f(sw))
         if stroke else '')
    return '<path d="%s" fill="%s"%s%s/>' % (d, fill, s, extra)


def poly(points, fill="none", stroke=None, sw=0, extra=""):
    s = (' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (stroke, f(sw)) if stroke else '')
    return '<polygon points="%s" fill="%s"%s%s/>' % (pts(points), fill, s, extra)


def key_corner(x, y, size, sx, sy, color=INK, sw=3):
    """A small key-fret corner ornament opening towards the inside (sx, sy = +-1)."""
    u = size / 4.0
    p = [(0, 4), (0, 0), (4, 0), (4, 2), (2, 2), (2, 1)]
    d = "M" + " L".join("%s %s" % (f(x + sx * a * u), f(y + sy * b * u)) for a, b in p)
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="square"/>' % (d, color, f(sw)))


def peak_line(rng, x0, x1, base, peaks, step=4, jag=0.06):
    """Ridge of an ink-painted range: a few steep peaks (cx, half_width, height) plus fine jags."""
    xs = []
    x = x0
    while x < x1:
        xs.append(x)
        x += step
    xs.append(x1)
    noise = [0.0] * len(xs)
    # fine jaggedness: a smoothed random walk
    v = 0.0
    for i in range(len(xs)):
        v = v * 0.85 + rng.uniform(-1, 1)
        noise[i] = v
    line = []
    for i, x in enumerate(xs):
        h = 0.0
        for cx, hw, ph in peaks:
            u = abs(x - cx) / hw
            if u < 1:
                h = max(h, ph * (1 - u) ** 1.6 * (1 - 0.25 * (1 - u) ** 6))
        h += noise[i] * jag * (h * 0.6 + 20)
        line.append((x, base - max(0.0, h)))
    return line


def ink_range(rng, x0, x1, base, peaks, fill, opacity=1.0, ridge_color=None, ridge_w=0, depth=500, extra="",
              line_out=None):
    """A mountain range as a wash that fades below its ridge, with an optional ink ridge line.
    line_out, when given, receives the ridge points (to stand something on the ridge)."""
    line = peak_line(rng, x0, x1, base, peaks)
    if line_out is not None:
        line_out.extend(line)
    d = "M%s %s " % (f(x0), f(base + depth)) + " ".join("L%s %s" % (f(x), f(y)) for x, y in line)
    d += " L%s %s Z" % (f(x1), f(base + depth))
    out = '<path d="%s" fill="%s" fill-opacity="%s"%s/>' % (d, fill, f(opacity), extra)
    if ridge_color:
        # broken ink contour along the top, thicker near the peaks
        seg = []
        for i, p in enumerate(line):
            seg.append(p)
            if len(seg) > 18 and rng.random() < 0.08:
                out += brush(seg[::3] + [seg[-1]], ridge_w * rng.uniform(0.7, 1.2), ridge_color, 0.8, "swell", 4)
                seg = [p]
        if len(seg) > 3:
            out += brush(seg[::3] + [seg[-1]], ridge_w, ridge_color, 0.8, "swell", 4)
    return out


def random_peaks(rng, x0, x1, n, hmin, hmax, wmin, wmax):
    peaks = []
    for i in range(n):
        cx = x0 + (x1 - x0) * (i + rng.uniform(0.2, 0.8)) / n
        peaks.append((cx, rng.uniform(wmin, wmax), rng.uniform(hmin, hmax)))
    return peaks


def spiral(cx, cy, r, turns=1.3, flip=False, n=36):
    s = -1 if flip else 1
    p = []
    for i in range(n + 1):
        t = i / float(n)
        a = math.pi * 2 * turns * t
        rr = r * (0.12 + 0.88 * t)
        p.append((cx + s * rr * math.cos(a + math.pi / 2), cy + rr * math.sin(a + math.pi / 2)))
    return "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in p[::-1])


def xiangyun(cx, cy, s, fill=PAPER_LIGHT, stroke=INK_SOFT, sw=3.0, opacity=1.0, flip=False, tail=True):
    """An auspicious cloud: three curled heads on a flat base, with a swept tail."""
    k = -1 if flip else 1
    heads = [(cx - k * 34 * s, cy + 4 * s, 22 * s), (cx, cy - 10 * s, 32 * s), (cx + k * 36 * s, cy + 6 * s, 20 * s)]
    shapes = "".join('<circle cx="%s" cy="%s" r="%s"/>' % (f(a), f(b), f(c)) for a, b, c in heads)
    shapes += '<rect x="%s" y="%s" width="%s" height="%s" rx="%s"/>' % (
        f(cx - 56 * s), f(cy + 8 * s), f(112 * s), f(18 * s), f(9 * s))
    g = '<g opacity="%s">' % f(opacity)
    if tail:
        tx = cx + k * 50 * s
        g += brush([(tx, cy + 20 * s), (tx + k * 60 * s, cy + 22 * s), (tx + k * 130 * s, cy + 12 * s)],
                   10 * s, stroke, 1.0, "press")
    g += '<g fill="%s" stroke="%s" stroke-width="%s">%s</g>' % (stroke, stroke, f(sw * 2), shapes)
    g += '<g fill="%s">%s</g>' % (fill, shapes)
    for i, (a, b, c) in enumerate(heads):
        g += path(spiral(a, b + c * 0.05, c * 0.72, 1.25, flip=(i == 0) != flip), stroke=stroke, sw=sw)
    return g + '</g>'


def eave(x, y, half, h, color, ridge=False):
    """A hip roof with concave slopes and upturned corners; y is the roof's lower edge."""
    s = h / 50.0
    tip = 34 * s
    lx, rx = x - half - tip, x + half + tip
    ty = y - 20 * s
    top = y - h
    rh = half * 0.55
    d = ("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s "
         "Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
             f(lx), f(ty),
             f(x - half + 6 * s), f(y + 6 * s), f(x - half + 46 * s), f(y + 3 * s),
             f(x + half - 46 * s), f(y + 3 * s),
             f(x + half - 6 * s), f(y + 6 * s), f(rx), f(ty),
             f(x + half * 0.62), f(top + h * 0.62), f(x + rh), f(top),
             f(x - rh), f(top),
             f(x - half * 0.62), f(top + h * 0.62), f(lx), f(ty)))
    out = '<path d="%s" fill="%s"/>' % (d, color)
    if ridge:
        out += rect(x - rh - 4 * s, top - 9 * s, rh * 2 + 8 * s, 11 * s, color, rx=3 * s)
        for sx in (-1, 1):
            out += ('<path d="M%s %s q%s %s %s %s q%s %s %s %s Z" fill="%s"/>' % (
                f(x + sx * (rh + 2 * s)), f(top + 2 * s), f(sx * 2 * s), f(-18 * s), f(sx * 16 * s),
                f(-26 * s), f(-sx * 2 * s), f(14 * s), f(-sx * 8 * s), f(24 * s), color))
    return out


def palace(x, base, scale=1.0, color=INK, opacity=1.0, detail=None, terrace=None):
    """Silhouette of a palace hall: stepped terrace, columned hall, double eaves.
    x is the centre, base the ground line; detail is the colour of the lines cut into the walls."""
    s = scale
    tc = terrace or color
    g = []
    # three stepped terraces with balustrade posts
    for i, (hw, th) in enumerate(((360, 26), (320, 24), (280, 24))):
        y = base - 26 * i * s - th * s
        g.append(rect(x - hw * s, y, hw * 2 * s, th * s, tc))
        for k in range(-int(hw / 22), int(hw / 22) + 1):
            g.append(rect(x + k * 22 * s - 2.5 * s, y - 8 * s, 5 * s, 9 * s, tc))
        g.append(rect(x - hw * s, y - 4 * s, hw * 2 * s, 3 * s, tc))
    # central stairway
    g.append(poly([(x - 70 * s, base), (x - 50 * s, base - 78 * s), (x + 50 * s, base - 78 * s), (x + 70 * s, base)], tc))
    hb = base - 78 * s
    # hall body and bracket band
    g.append(rect(x - 230 * s, hb - 118 * s, 460 * s, 118 * s, color))
    g.append(eave(x, hb - 118 * s, 290 * s, 44 * s, color))
    g.append(rect(x - 170 * s, hb - 200 * s, 340 * s, 42 * s, color))
    g.append(eave(x, hb - 196 * s, 225 * s, 62 * s, color, ridge=True))
    if detail:
        for i in range(-4, 5):
            g.append(rect(x + i * 50 * s - 3 * s, hb - 104 * s, 6 * s, 104 * s, detail))
        g.append(rect(x - 226 * s, hb - 112 * s, 452 * s, 4 * s, detail))
        for i in range(-6, 7):
            g.append(rect(x + i * 26 * s - 1.5 * s, hb - 190 * s, 3 * s, 26 * s, detail))
    return '<g opacity="%s">%s</g>' % (f(opacity), "".join(g))


def gate_tower(x, base, scale=1.0, color=INK, opacity=1.0):
    """A gate tower standing on the city wall: sloped platform, two-storey hall."""
    s = scale
    g = [poly([(x - 150 * s, base), (x - 135 * s, base - 70 * s), (x + 135 * s, base - 70 * s), (x + 150 * s, base)], color),
         rect(x - 100 * s, base - 120 * s, 200 * s, 52 * s, color),
         eave(x, base - 120 * s, 120 * s, 28 * s, color),
         rect(x - 70 * s, base - 172 * s, 140 * s, 34 * s, color),
         eave(x, base - 168 * s, 100 * s, 42 * s, color, ridge=True)]
    return '<g opacity="%s">%s</g>' % (f(opacity), "".join(g))


def pine(x, y, s=1.0, color=INK, opacity=0.9, flip=False):
    """A pine branch growing in from the side, with needle tufts."""
    k = -1 if flip else 1
    g = [brush([(x, y), (x - k * 120 * s, y + 30 * s), (x - k * 230 * s, y + 80 * s), (x - k * 330 * s, y + 100 * s)],
               24 * s, color, opacity, "press")]
    for tx, ty in ((x - k * 110 * s, y + 28 * s), (x - k * 200 * s, y + 66 * s), (x - k * 300 * s, y + 95 * s),
                   (x - k * 160 * s, y + 48 * s)):
        for j in range(9):
            a = -math.pi / 2 + (j - 4) * 0.28
            ln = 52 * s * (1 - abs(j - 4) * 0.07)
            g.append(brush([(tx, ty), (tx + ln * math.cos(a), ty + ln * math.sin(a))], 4.5 * s, color, opacity, "press"))
    return "".join(g)


def ridge_y(line, x):
    best = min(line, key=lambda p: abs(p[0] - x))
    return best[1]


def fisherman(x, y, s=1.0, color=INK, opacity=0.75):
    """A boat with a seated fisherman in a straw hat and his rod."""
    g = [path("M%s %s q%s %s %s %s l%s %s q%s %s %s %s Z" % (
        f(x - 90 * s), f(y), f(85 * s), f(26 * s), f(180 * s), f(0), f(-14 * s), f(14 * s),
        f(-76 * s), f(17 * s), f(-152 * s), f(0)), color),
        path("M%s %s q%s %s %s %s l%s 0 Z" % (f(x - 4 * s), f(y + 2 * s), f(2 * s), f(-30 * s), f(16 * s),
                                             f(-32 * s), f(6 * s)), color),
        circle(x + 14 * s, y - 38 * s, 7 * s, color),
        poly([(x - 8 * s, y - 40 * s), (x + 14 * s, y - 56 * s), (x + 36 * s, y - 40 * s)], color),
        brush([(x + 20 * s, y - 20 * s), (x + 120 * s, y - 80 * s)], 3 * s, color, 1, "even"),
        path("M%s %s q%s %s %s %s" % (f(x + 120 * s), f(y - 80 * s), f(14 * s), f(30 * s), f(10 * s), f(80 * s)),
             stroke=color, sw=1.2 * s)]
    return '<g opacity="%s">%s</g>' % (f(opacity), "".join(g))
