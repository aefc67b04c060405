#!/usr/bin/env python3
"""Writes the SVG sources of the content pictures listed in the sprite list
(Assets/HotUpDate/Tables/SpriteList.txt): one line per sprite, its address, a TAB, a description.

  Portrait/*.png   busts, 600 x 560, role from the description (figures.py)
  Event/*.png      scenes, 600 x 560 (scenes.py)
  Ending/*.png     ending pictures, 600 x 560 (scenes.py)
  Buff/*.png       icons, 160 x 160 (scenes.py)

An address may be given in full ("Assets/HotUpDate/Sprites/Portrait/x.png") or below the sprite
folder ("Portrait/x.png"). Blank lines and lines starting with '#' are skipped. A line that cannot be
read stops the build with the file name, the line number and what is wrong.
usage: gen_content.py SPRITELIST
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svglib import *  # noqa: F401,F403
import figures
import scenes

ART = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(ART, "svg", "Sprites")
PREFIX = "Assets/HotUpDate/Sprites/"
FOLDERS = ("Portrait", "Event", "Ending", "Buff")


class ListError(Exception):
    pass


def read_list(path):
    """[(line number, address below the sprite folder, description)]"""
    entries = []
    seen = {}
    with open(path, encoding="utf-8-sig") as fh:
        lines = fh.read().splitlines()
    for no, raw in enumerate(lines, start=1):
        line = raw.rstrip("\r\n")
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        if "\t" not in line:
            raise ListError("%s:%d: expected 'address<TAB>description', found no TAB: %r" % (path, no, raw))
        address, desc = line.split("\t", 1)
        address, desc = address.strip(), desc.strip()
        if address.startswith(PREFIX):
            address = address[len(PREFIX):]
        if not address.lower().endswith(".png"):
            raise ListError("%s:%d: address %r does not name a .png sprite" % (path, no, address))
        parts = address.split("/")
        if address.startswith("/") or any(p in ("", ".", "..") for p in parts):
            raise ListError("%s:%d: address %r is not a plain path below %s" % (path, no, address, PREFIX))
        if address in seen:
            raise ListError("%s:%d: address %r is listed twice (first on line %d)" % (path, no, address, seen[address]))
        seen[address] = no
        entries.append((no, address, desc))
    return entries


def write(address, w, h, body, defs=""):
    write_svg(os.path.join(OUT, address[:-4] + ".svg"), w, h, body, defs)


def portrait(address, desc):
    body, _role = figures.figure(scenes.with_name(desc, address), address)
    defs = figures.figure_defs()
    frame = rect(3, 3, 594, 554, "none", rx=6, stroke=INK, sw=6)
    write(address, 600, 560, '<g>%s</g>%s' % (body, frame), defs)


def make(address, desc):
    folder = address.split("/")[0] if "/" in address else ""
    if folder == "Portrait":
        portrait(address, desc)
    elif folder == "Buff":
        body, defs = scenes.buff_icon(desc, address)
        write(address, 160, 160, body, defs)
    elif folder == "Ending":
        body, defs = scenes.ending(desc, address)
        write(address, 600, 560, body, defs)
    else:
        # Event pictures, and anything else the list names, are scenes of 600 x 560
        body, defs = scenes.event(desc, address)
        write(address, 600, 560, body, defs)


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(ART), "Assets", "HotUpDate", "Tables",
                                                             "SpriteList.txt")
    if not os.path.exists(path):
        print("content: %s not found; no content pictures made" % path)
        return 0
    try:
        entries = read_list(path)
    except ListError as e:
        print("gen_content: %s" % e, file=sys.stderr)
        return 1
    except UnicodeDecodeError as e:
        print("gen_content: %s: not UTF-8 text (%s)" % (path, e), file=sys.stderr)
        return 1
    for _no, address, desc in entries:
        make(address, desc)
    print("content: %d pictures from %s" % (len(entries), path))
    return 0


if __name__ == "__main__":
    sys.exit(main())
