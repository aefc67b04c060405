#!/usr/bin/env python3
"""Contact sheet of the rendered sprites, to check at a glance that they look like one set.
usage: contact.py OUT.png [glob ...]   (globs relative to Assets/HotUpDate/Sprites;
       CELL and COLS in the environment set the cell size and the number of columns)"""
import base64, glob, os, subprocess, sys, html
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SP = os.path.join(ROOT, "Assets", "HotUpDate", "Sprites")
out = sys.argv[1]
pats = sys.argv[2:] or ["*.png", "*/*.png"]
files = []
for p in pats:
    files += sorted(glob.glob(os.path.join(SP, p)))


def picture_size(fp):
    """Width and height from the file's header: PNG (IHDR) or WebP (lossy, lossless, extended)."""
    with open(fp, "rb") as fh:
        head = fh.read(30)
    if head[:4] != b"RIFF":
        return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")
    kind = head[12:16]
    if kind == b"VP8L":
        bits = int.from_bytes(head[21:25], "little")
        return (bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1
    if kind == b"VP8X":
        return int.from_bytes(head[24:27], "little") + 1, int.from_bytes(head[27:30], "little") + 1
    return int.from_bytes(head[26:28], "little") & 0x3FFF, int.from_bytes(head[28:30], "little") & 0x3FFF


cell = int(os.environ.get("CELL", "220"))
cols = int(os.environ.get("COLS", "6"))
rows = (len(files) + cols - 1) // cols
W, H = cols * cell, rows * (cell + 24)
parts = ['<rect width="%d" height="%d" fill="#9A9088"/>' % (W, H)]
for i, fp in enumerate(files):
    x, y = (i % cols) * cell, (i // cols) * (cell + 24)
    w, h = picture_size(fp)
    s = min((cell - 12) / w, (cell - 12) / h)
    parts.append('<rect x="%d" y="%d" width="%d" height="%d" fill="#B8AEA4"/>' % (x + 4, y + 4, cell - 8, cell - 8))
    parts.append('<image x="%.1f" y="%.1f" width="%.1f" height="%.1f" xlink:href="data:image/png;base64,%s"/>' % (
        x + (cell - w * s) / 2, y + (cell - h * s) / 2, w * s, h * s, base64.b64encode(open(fp, "rb").read()).decode()))
    parts.append('<text x="%d" y="%d" font-size="13" font-family="Noto Sans CJK SC" text-anchor="middle">%s</text>' % (
        x + cell / 2, y + cell + 16, html.escape(os.path.relpath(fp, SP))))
svg = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d">%s</svg>'
       % (W, H, "".join(parts)))
tmp = out + ".svg"
open(tmp, "w").write(svg)
subprocess.check_call(["rsvg-convert", "-o", out, tmp])
os.remove(tmp)
if subprocess.call(["pngquant", "--quality", "60-90", "--force", "--output", out, out]) not in (0, 99):
    print("contact: pngquant failed; sheet left unpacked", file=sys.stderr)
