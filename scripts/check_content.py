#!/usr/bin/env python3
"""Checks the content tables in Assets/HotUpDate/Tables.

Usage: check_content.py [--tables DIR] [--sim N] [--seed S]

Prints one line per problem as  file:line: problem  and exits with 1 when
there is at least one error. Warnings are printed as  file:line: warning: ...
and do not change the exit code. At the end it prints a summary of the cards
of every course. With --sim N it also lets two bots play every course N
times (one choosing at random, one choosing the side that keeps the four
values nearest 50) and reports run lengths and endings.
"""
import argparse
import os
import random
import re
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_DIR = os.path.join(HERE, "..", "Assets", "HotUpDate", "Tables")

I, S, B = "int", "text", "bool"

SIDE = lambda p: [(p + "LandTax", I), (p + "Health", I), (p + "Subject", I), (p + "People", I)]

COLUMNS = {
    "AchievenmentIBook.CSV": [("id", I), ("bookText", S), ("extraText", S), ("conditionType", I),
                              ("conditionValue", I)],
    "Buff.CSV": [("id", I), ("iconPath", S), ("name", S), ("description", S), ("landTax", I), ("health", I),
                 ("subject", I), ("people", I), ("count", I), ("isUp", B)],
    "CharacterIBook.CSV": [("id", I), ("imagePath", S), ("name", S)],
    "MainCircuitEvent.CSV": [("id", I), ("imagePath", S), ("eventText", S), ("rightText", S), ("rightNextId", I),
                             ("rightEndingId1", I), ("rightEndingId2", I), ("rightBuffId", I), *SIDE("right"),
                             ("leftText", S), ("leftNextId", I), ("leftEndingId1", I), ("leftEndingId2", I),
                             ("leftBuffId", I), *SIDE("left"), ("characterId", I), ("endingStat", I),
                             ("endingThreshold", I), ("isEntry", B), ("buffChance", I), ("course", I)],
    "BranchEvent.CSV": [("id", I), ("imagePath", S), ("eventText", S), ("rightText", S), ("rightNextId", I),
                        ("rightEndingId", I), ("rightBuffId", I), *SIDE("right"), ("leftText", S),
                        ("leftNextId", I), ("leftEndingId", I), ("leftBuffId", I), *SIDE("left"),
                        ("characterId", I), ("isEntry", B), ("buffChance", I), ("jumpGroup", I), ("group", I),
                        ("course", I), ("stage", I)],
    "OrdinaryRandomEvent.CSV": [("id", I), ("imagePath", S), ("eventText", S), ("rightText", S),
                                ("rightEndingId", I), ("rightBuffId", I), *SIDE("right"), ("leftText", S),
                                ("leftEndingId", I), ("leftBuffId", I), *SIDE("left"), ("characterId", I),
                                ("buffChance", I), ("course", I), ("stage", I)],
    "MainCircuitEventEnding.csv": [("id", I), ("imagePath", S), ("bookText", S), ("eventText", S),
                                   ("extraText", S), ("extraValue", I)],
    "BranchEventEnding.csv": [("id", I), ("imagePath", S), ("eventText", S), ("extraText", S), ("bookText", S),
                              ("extraValue", I)],
    "CountEnding.csv": [("id", I), ("imagePath", S), ("bookText", S), ("eventText", S), ("condition", I),
                        ("extraText", S), ("extraValue", I)],
    "OrdinaryRandomEventEnding.csv": [("id", I), ("imagePath", S), ("bookText", S), ("eventText", S),
                                      ("extraText", S), ("extraValue", I)],
    "AudioConfig.csv": [("id", S), ("name", S), ("volume", I), ("clipPath", S), ("audioType", I)],
}

BOOK_TABLES = ["AchievenmentIBook.CSV", "CharacterIBook.CSV", "MainCircuitEventEnding.csv",
               "BranchEventEnding.csv", "CountEnding.csv", "OrdinaryRandomEventEnding.csv"]
SOUND_NAMES = ["OnClickButton", "OnClickYes", "OnClickNo", "TouchCard", "Buff", "Ach_", "Ending", "GameBGM"]
PRELOADED_EFFECTS = ["Assets/HotUpDate/Audio/" + n + ".wav"
                     for n in ("Ach_", "Buff", "Ending", "OnClickButton", "OnClickNo", "OnClickYes")]
MUSIC = "Assets/HotUpDate/Audio/GameBGM.mp3"
MAX_BUFF_SLOTS = 12
SPRITE_PREFIX = "Assets/HotUpDate/Sprites/"
PICTURE_COLUMNS = {"imagePath", "iconPath"}

INT_RE = re.compile(r"^\s*[+-]?[0-9]+\s*$")
BOOL_RE = re.compile(r"^\s*(true|false)\s*$", re.IGNORECASE)


class Report:
    def __init__(self):
        self.errors = 0
        self.warnings = 0

    def error(self, where, msg):
        self.errors += 1
        print("%s: %s" % (where, msg))

    def warn(self, where, msg):
        self.warnings += 1
        print("%s: warning: %s" % (where, msg))


def is_word(ch):
    return ch == "_" or ch.isalnum()


def check_escapes(cell):
    """Returns (problem or None, uses_escape_other_than_newline)."""
    i, n, other = 0, len(cell), False
    while i < n:
        if cell[i] != "\\":
            i += 1
            continue
        if i == n - 1:
            return "a single backslash at the end of the cell is dropped", True
        c = cell[i + 1]
        if c == "n":
            i += 2
            continue
        other = True
        if c in "rtfvabe":
            i += 2
        elif c in "01234567":
            j = i + 1
            while j < n and j < i + 4 and cell[j] in "01234567":
                j += 1
            i = j
        elif c == "x":
            if not re.match(r"[0-9A-Fa-f]{2}", cell[i + 2:i + 4]) or len(cell[i + 2:i + 4]) < 2:
                return "\\x needs exactly two hex digits", True
            i += 4
        elif c == "u":
            if not re.fullmatch(r"[0-9A-Fa-f]{4}", cell[i + 2:i + 6]):
                return "\\u needs exactly four hex digits", True
            i += 6
        elif c == "c":
            if i + 2 >= n or not ("\u0040" <= cell[i + 2] <= "\u005f" or "a" <= cell[i + 2] <= "z"):
                return "\\c needs a following character from @ to _ or a lower-case letter", True
            i += 3
        elif is_word(c):
            return "unknown escape \\%s fails the load" % c, True
        else:
            i += 2
    return None, other


class Table:
    def __init__(self, name):
        self.name = name
        self.rows = []      # list of dicts, each with "_line"
        self.present = False


def load_table(rep, folder, name):
    t = Table(name)
    path = os.path.join(folder, name)
    cols = COLUMNS[name]
    if not os.path.isfile(path):
        rep.error(name, "file is missing")
        return t
    t.present = True
    with open(path, "rb") as fh:
        raw = fh.read()
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        rep.error(name, "not UTF-8 (%s)" % e)
        return t
    if text.startswith("\ufeff"):
        rep.warn(name + ":1", "starts with a byte-order mark; it becomes part of the first header cell")
    if "\r" in text:
        first = text[:text.index("\r")].count("\n") + 1
        rep.error("%s:%d" % (name, first), "carriage return (CRLF line end); use LF line ends")
        text = text.replace("\r", "")
    if '"' in text:
        for ln, line in enumerate(text.split("\n"), 1):
            if '"' in line:
                rep.error("%s:%d" % (name, ln), "holds a double quote, which the game removes")
        text = text.replace('"', "")
    pieces = text.split("\n")
    if not text.endswith("\n"):
        rep.error("%s:%d" % (name, len(pieces)), "no final line feed: the last data line would be lost")
    if len(pieces) < 5:
        rep.error(name, "fewer than four header lines")
        return t
    for p in range(4, len(pieces) - 1):
        line = pieces[p]
        where = "%s:%d" % (name, p + 1)
        if line == "":
            if p == len(pieces) - 2:
                rep.error(where, "second line feed at the end of the file: the game fails the whole table here")
            else:
                rep.error(where, "empty line: the game fails the whole table here")
            continue
        cells = line.split(",")
        if len(cells) != len(cols):
            hint = " (a comma inside a text? use the Chinese comma)" if len(cells) > len(cols) else ""
            rep.error(where, "has %d cells, the table has %d columns%s" % (len(cells), len(cols), hint))
            continue
        row = {"_line": p + 1}
        ok = True
        for (field, typ), cell in zip(cols, cells):
            if typ == I:
                if not INT_RE.match(cell):
                    rep.error(where, "%s: %r is not an integer" % (field, cell))
                    ok = False
                    continue
                v = int(cell)
                if not -2 ** 31 <= v < 2 ** 31:
                    rep.error(where, "%s: %d is outside the 32-bit range" % (field, v))
                    ok = False
                row[field] = v
            elif typ == B:
                if not BOOL_RE.match(cell):
                    rep.error(where, "%s: %r is not True or False" % (field, cell))
                    ok = False
                    continue
                row[field] = cell.strip().lower() == "true"
            else:
                problem, other = check_escapes(cell)
                if problem:
                    rep.error(where, "%s: %s" % (field, problem))
                elif other:
                    rep.warn(where, "%s: uses a backslash escape other than \\n" % field)
                if cell != cell.strip():
                    rep.warn(where, "%s: leading or trailing white space" % field)
                row[field] = cell
        if ok:
            t.rows.append(row)
    return t


def where(t, row):
    return "%s:%d" % (t.name, row["_line"])


def check_ids(rep, t, key="id"):
    seen = {}
    for r in t.rows:
        k = r[key]
        if key == "id" and k == 0:
            rep.error(where(t, r), "id 0 is not allowed (0 means none)")
        if k in seen:
            rep.error(where(t, r), "%s %r already used on line %d" % (key, k, seen[k]))
        else:
            seen[k] = r["_line"]
    return {r[key]: r for r in t.rows}


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--tables", default=DEFAULT_DIR)
    ap.add_argument("--sim", type=int, default=0, help="runs per bot and course")
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()
    folder = os.path.normpath(args.tables)
    rep = Report()
    T = {name: load_table(rep, folder, name) for name in COLUMNS}

    ach, buff, char = T["AchievenmentIBook.CSV"], T["Buff.CSV"], T["CharacterIBook.CSV"]
    main_t, br_t, rnd_t = T["MainCircuitEvent.CSV"], T["BranchEvent.CSV"], T["OrdinaryRandomEvent.CSV"]
    me_t, be_t, ce_t, re_t = (T["MainCircuitEventEnding.csv"], T["BranchEventEnding.csv"],
                              T["CountEnding.csv"], T["OrdinaryRandomEventEnding.csv"])
    audio = T["AudioConfig.csv"]

    idx = {}
    for name, t in T.items():
        if name == "AudioConfig.csv":
            idx[name] = check_ids(rep, t, "name")
        else:
            idx[name] = check_ids(rep, t)
    M, BR, R = idx["MainCircuitEvent.CSV"], idx["BranchEvent.CSV"], idx["OrdinaryRandomEvent.CSV"]
    ME, BE, CE, RE = (idx["MainCircuitEventEnding.csv"], idx["BranchEventEnding.csv"],
                      idx["CountEnding.csv"], idx["OrdinaryRandomEventEnding.csv"])
    BUFF, CHAR = idx["Buff.CSV"], idx["CharacterIBook.CSV"]

    # book ids 1..n in table order; the character book may leave gaps, since each course's new
    # characters have their own range of ids, but its ids still rise in table order
    for name in BOOK_TABLES:
        last = 0
        for i, r in enumerate(T[name].rows, 1):
            if name == "CharacterIBook.CSV":
                if r["id"] <= last:
                    rep.error(where(T[name], r), "book id is %d, it should be above the id %d of the row before"
                              % (r["id"], last))
                last = max(last, r["id"])
            elif r["id"] != i:
                rep.error(where(T[name], r), "book id is %d, the %s row in table order should have id %d"
                          % (r["id"], ordinal(i), i))

    def ref(t, r, field, target, target_name):
        v = r[field]
        if v != 0 and v not in target:
            rep.error(where(t, r), "%s %d names no row of %s" % (field, v, target_name))

    # references of the event tables
    for r in main_t.rows:
        for f in ("rightNextId", "leftNextId"):
            ref(main_t, r, f, M, "MainCircuitEvent.CSV")
        for f in ("rightEndingId1", "rightEndingId2", "leftEndingId1", "leftEndingId2"):
            ref(main_t, r, f, ME, "MainCircuitEventEnding.csv")
    for r in br_t.rows:
        for f in ("rightNextId", "leftNextId"):
            ref(br_t, r, f, BR, "BranchEvent.CSV")
        for f in ("rightEndingId", "leftEndingId"):
            ref(br_t, r, f, BE, "BranchEventEnding.csv")
    for r in rnd_t.rows:
        for f in ("rightEndingId", "leftEndingId"):
            ref(rnd_t, r, f, RE, "OrdinaryRandomEventEnding.csv")
    for t in (main_t, br_t, rnd_t):
        for r in t.rows:
            ref(t, r, "rightBuffId", BUFF, "Buff.CSV")
            ref(t, r, "leftBuffId", BUFF, "Buff.CSV")
            ref(t, r, "characterId", CHAR, "CharacterIBook.CSV")
            if r["course"] not in (1, 2, 3):
                rep.error(where(t, r), "course %d is not 1, 2 or 3" % r["course"])
            if "stage" in r and r["stage"] not in (1, 2, 3, 4):
                rep.error(where(t, r), "stage %d is not 1 to 4" % r["stage"])
            if not 0 <= r["buffChance"] <= 100:
                rep.error(where(t, r), "buffChance %d is not 0 to 100" % r["buffChance"])
            if (r["rightBuffId"] or r["leftBuffId"]) and r["buffChance"] <= 1:
                rep.warn(where(t, r), "names a buff but buffChance %d never grants it" % r["buffChance"])
            if not r["eventText"]:
                rep.error(where(t, r), "empty eventText")
            for f in ("rightText", "leftText"):
                n = len(r[f].replace("\\n", ""))
                if not 2 <= n <= 8:
                    rep.warn(where(t, r), "%s %r is %d characters, answers should have 2 to 8" % (f, r[f], n))
            for side in ("right", "left"):
                for v in ("LandTax", "Health", "Subject", "People"):
                    d = r[side + v]
                    if abs(d) > 25:
                        rep.warn(where(t, r), "%s%s %d is a very large change" % (side, v, d))

    # main line: entries per course and every side leads somewhere
    for course in (1, 2, 3):
        if not any(r["isEntry"] and r["course"] == course for r in main_t.rows):
            rep.error(main_t.name, "course %d has no main-line row with isEntry True" % course)
    for r in main_t.rows:
        stat = r["endingStat"]
        if stat not in (0, 1, 2, 3, 4):
            rep.error(where(main_t, r), "endingStat %d is not 0 to 4: that side would choose no ending" % stat)
        for side in ("right", "left"):
            nxt, e1, e2 = r[side + "NextId"], r[side + "EndingId1"], r[side + "EndingId2"]
            if nxt:
                if nxt in M and M[nxt]["course"] != r["course"]:
                    rep.error(where(main_t, r), "%sNextId %d belongs to course %d" % (side, nxt, M[nxt]["course"]))
                if stat == 0 and e1:
                    rep.warn(where(main_t, r), "%s side has a next id, so %sEndingId1 is never used" % (side, side))
                continue
            if stat == 0:
                if not e1:
                    rep.error(where(main_t, r), "%s side has neither a next id nor an ending: the run gets stuck"
                              % side)
                if e2:
                    rep.warn(where(main_t, r), "%sEndingId2 is only used with endingStat set" % side)
            elif not (e1 and e2):
                rep.error(where(main_t, r), "%s side ends by endingStat %d but lacks %s" %
                          (side, stat, " and ".join(x for x, v in ((side + "EndingId1", e1), (side + "EndingId2", e2))
                                                   if not v)))

    # branch rows: jump groups, next ids within the course
    groups = {}
    for r in br_t.rows:
        if r["group"]:
            groups.setdefault(r["group"], []).append(r)
    for r in br_t.rows:
        g = r["jumpGroup"]
        if g:
            if g not in groups:
                rep.error(where(br_t, r), "jumpGroup %d names a group without rows" % g)
            else:
                for m in groups[g]:
                    if m["course"] != r["course"]:
                        rep.warn(where(br_t, r), "jumpGroup %d holds row %d of course %d" % (g, m["id"], m["course"]))
                    if m["isEntry"]:
                        rep.warn(where(br_t, r), "jumpGroup %d holds entry row %d, which is also in a pool"
                                 % (g, m["id"]))
            if r["rightNextId"] or r["leftNextId"]:
                rep.warn(where(br_t, r), "has a jumpGroup, so its next ids are never used")
        for side in ("right", "left"):
            nxt, end = r[side + "NextId"], r[side + "EndingId"]
            if nxt and end:
                rep.warn(where(br_t, r), "%s side has a next id, so %sEndingId is never used" % (side, side))
            if nxt in BR and BR[nxt]["course"] != r["course"]:
                rep.error(where(br_t, r), "%sNextId %d belongs to course %d" % (side, nxt, BR[nxt]["course"]))

    # value endings
    codes = {}
    for r in ce_t.rows:
        codes.setdefault(r["condition"], []).append(r)
        if not 1 <= r["condition"] <= 10:
            rep.warn(where(ce_t, r), "condition %d is never tested; the ending only has a book entry" % r["condition"])
    if 2 in codes and (9 in codes or 10 in codes):
        rep.warn(ce_t.name, "condition 2 has rows, so the rows of conditions 9 and 10 can never be shown "
                            "(condition 2 is tested after them and replaces them)")
    for code in (1, 3, 4, 5, 6, 7, 8):
        if code not in codes:
            rep.warn(ce_t.name, "condition %d has no value ending" % code)
    if 2 not in codes and not (9 in codes and 10 in codes):
        rep.warn(ce_t.name, "health >= 100 is not fully covered: give rows to condition 2, or to both 9 and 10")

    # achievements
    targets = {1: (CE, "CountEnding.csv"), 2: (RE, "OrdinaryRandomEventEnding.csv"),
               3: (BE, "BranchEventEnding.csv"), 4: (ME, "MainCircuitEventEnding.csv"), 7: (BR, "BranchEvent.CSV")}
    last = {5: None, 6: None}
    by_value = {}
    for r in ach.rows:
        ct, cv = r["conditionType"], r["conditionValue"]
        if ct in targets:
            tab, tname = targets[ct]
            if cv not in tab:
                rep.error(where(ach, r), "conditionValue %d names no row of %s" % (cv, tname))
            key = (ct, cv)
            if key in by_value:
                rep.error(where(ach, r), "condition (%d, %d) also on line %d: only the later row can unlock"
                          % (ct, cv, by_value[key]))
            by_value[key] = r["_line"]
        elif ct in (5, 6):
            prev = last[ct]
            if prev is not None and cv <= prev:
                rep.error(where(ach, r), "type %d threshold %d is not above the previous one (%d): counter rows "
                                         "must stand in ascending order of distinct thresholds" % (ct, cv, prev))
            last[ct] = cv if prev is None else max(prev, cv)
            if ct == 5 and cv > 0:
                rep.error(where(ach, r), "type 5 threshold %d can never be met: nothing raises that counter" % cv)
        else:
            rep.warn(where(ach, r), "conditionType %d is never tested" % ct)
        if r["id"] <= 0:
            rep.error(where(ach, r), "achievement ids must be positive")

    # buffs
    if len(buff.rows) > MAX_BUFF_SLOTS:
        rep.error(buff.name, "%d buffs, the game screen has at most %d slots" % (len(buff.rows), MAX_BUFF_SLOTS))
    for r in buff.rows:
        if r["count"] <= 0:
            rep.error(where(buff, r), "count %d: the buff would never act" % r["count"])
        if not r["name"] or not r["description"]:
            rep.error(where(buff, r), "buff needs a name and a description")

    # audio
    A = idx["AudioConfig.csv"]
    for n in SOUND_NAMES:
        if n not in A:
            rep.error(audio.name, "no row for the sound %r" % n)
    for r in audio.rows:
        if r["audioType"] not in (0, 1, 3):
            rep.warn(where(audio, r), "audioType %d plays nothing" % r["audioType"])
        if r["audioType"] == 0:
            if r["clipPath"] != MUSIC:
                rep.warn(where(audio, r), "music %r is not the preloaded %s" % (r["clipPath"], MUSIC))
        elif r["clipPath"] not in PRELOADED_EFFECTS:
            rep.error(where(audio, r), "effect clip %r is not one of the preloaded clips, so it is never heard"
                      % r["clipPath"])
        if not 0 <= r["volume"] <= 100:
            rep.warn(where(audio, r), "volume %d is not 0 to 100" % r["volume"])
    if "GameBGM" in A and A["GameBGM"]["audioType"] != 0:
        rep.error(where(audio, A["GameBGM"]), "GameBGM should be of type 0 (BGM)")

    # pictures
    sprite_list = os.path.join(folder, "SpriteList.txt")
    listed = None
    if os.path.isfile(sprite_list):
        listed = {}
        with open(sprite_list, encoding="utf-8") as fh:
            sprite_lines = fh.read().split("\n")
        for ln, line in enumerate(sprite_lines, 1):
            line = line.rstrip("\n")
            if not line:
                continue
            parts = line.split("\t")
            if len(parts) != 2 or not parts[1].strip():
                rep.error("SpriteList.txt:%d" % ln, "expected an address, a tab and a description")
            listed[parts[0]] = ln
    used = set()
    for name, t in T.items():
        for r in t.rows:
            for f in PICTURE_COLUMNS:
                if f in r:
                    p = r[f]
                    used.add(p)
                    if not (p.startswith(SPRITE_PREFIX) and p.endswith(".png")):
                        rep.error(where(t, r), "%s %r is not a PNG under %s" % (f, p, SPRITE_PREFIX))
                    elif listed is not None and p not in listed:
                        rep.error(where(t, r), "%s %r is missing from SpriteList.txt" % (f, p))
    if listed is not None:
        for p, ln in listed.items():
            if p not in used:
                rep.warn("SpriteList.txt:%d" % ln, "%s is named by no table" % p)

    # reachability: every branch row and main row can come up, every story ending can be reached
    reach_br = set()
    stack = [r["id"] for r in br_t.rows if r["isEntry"]]
    while stack:
        i = stack.pop()
        if i in reach_br or i not in BR:
            continue
        reach_br.add(i)
        r = BR[i]
        if r["jumpGroup"]:
            stack += [m["id"] for m in groups.get(r["jumpGroup"], [])]
        else:
            stack += [x for x in (r["rightNextId"], r["leftNextId"]) if x]
    for r in br_t.rows:
        if r["id"] not in reach_br:
            rep.warn(where(br_t, r), "branch row %d can never come up (no entry leads to it)" % r["id"])
    reach_m = set()
    stack = [r["id"] for r in main_t.rows if r["isEntry"]]
    while stack:
        i = stack.pop()
        if i in reach_m or i not in M:
            continue
        reach_m.add(i)
        stack += [x for x in (M[i]["rightNextId"], M[i]["leftNextId"]) if x]
    for r in main_t.rows:
        if r["id"] not in reach_m:
            rep.warn(where(main_t, r), "main-line row %d can never come up" % r["id"])
    named = {"main": set(), "branch": set(), "random": set()}
    for r in main_t.rows:
        for side in ("right", "left"):
            if r[side + "NextId"] == 0 or r["endingStat"] == 0:
                pass
            if r[side + "NextId"] == 0:
                named["main"].add(r[side + "EndingId1"])
                if r["endingStat"]:
                    named["main"].add(r[side + "EndingId2"])
    for r in br_t.rows:
        for side in ("right", "left"):
            if r[side + "NextId"] == 0:
                named["branch"].add(r[side + "EndingId"])
    for r in rnd_t.rows:
        named["random"].update((r["rightEndingId"], r["leftEndingId"]))
    for kind, t in (("main", me_t), ("branch", be_t), ("random", re_t)):
        for r in t.rows:
            if r["id"] not in named[kind]:
                rep.warn(where(t, r), "no event side leads to this ending")

    # characters: each should appear in several events
    appear = {}
    for t in (main_t, br_t, rnd_t):
        for r in t.rows:
            appear[r["characterId"]] = appear.get(r["characterId"], 0) + 1
    for r in char.rows:
        if appear.get(r["id"], 0) < 3:
            rep.warn(where(char, r), "character %s appears in only %d events" % (r["name"], appear.get(r["id"], 0)))

    story_rules(rep, folder, T, idx, groups)
    summary(main_t, br_t, rnd_t, M, BR, groups)
    print("%d errors, %d warnings" % (rep.errors, rep.warnings))
    if args.sim and rep.errors == 0:
        reached = simulate(args.sim, args.seed, main_t, br_t, rnd_t, M, BR, groups, codes)
        for kind, t in (("main ending", me_t), ("branch ending", be_t), ("random ending", re_t),
                        ("value ending", ce_t)):
            for r in t.rows:
                if (kind, r["id"]) not in reached:
                    print("%s: no simulated run reached this %s" % (where(t, r), kind))
    return 1 if rep.errors else 0


def ordinal(i):
    return "%d%s" % (i, {1: "st", 2: "nd", 3: "rd"}.get(i if i < 20 else i % 10, "th"))


def branch_paths(BR, groups, start):
    """Shortest and longest card count of a branch begun at start: the shortest one that returns to the
    pools avoiding every avoidable ending, and the longest one of any kind."""
    memo = {}

    def walk(i, depth):
        if depth > 50 or i not in BR:
            return (None, 0)
        if i in memo:
            return memo[i]
        r = BR[i]
        safe, longest = [], []
        for side in ("right", "left"):
            if r[side + "NextId"] == 0 and r[side + "EndingId"]:
                longest.append(1)
                continue
            if r["jumpGroup"]:
                subs = [walk(m["id"], depth + 1) for m in groups.get(r["jumpGroup"], [])]
                s = [x[0] for x in subs if x[0] is not None]
                safe.append(1 + min(s) if s else None)
                longest.append(1 + max((x[1] for x in subs), default=0))
            elif r[side + "NextId"]:
                s, l = walk(r[side + "NextId"], depth + 1)
                safe.append(None if s is None else 1 + s)
                longest.append(1 + l)
            else:
                safe.append(1)
                longest.append(1)
        s = [x for x in safe if x is not None]
        memo[i] = (min(s) if s else None, max(longest))
        return memo[i]

    return walk(start, 0)


def main_paths(M, entry):
    """Shortest careful length (ending only where no side goes on) and longest length of the main line."""
    memo = {}

    def walk(i, depth):
        if depth > 200 or i not in M:
            return (None, 0)
        if i in memo:
            return memo[i]
        r = M[i]
        goes_on = [r[s + "NextId"] for s in ("right", "left") if r[s + "NextId"]]
        if goes_on:
            subs = [walk(n, depth + 1) for n in goes_on]
            s = [x[0] for x in subs if x[0] is not None]
            res = (1 + min(s) if s else None, 1 + max(x[1] for x in subs))
        else:
            res = (1, 1)
        memo[i] = res
        return res

    return walk(entry, 0)


def summary(main_t, br_t, rnd_t, M, BR, groups):
    print("cards per course:")
    for c in (1, 2, 3):
        rnd = [sum(1 for r in rnd_t.rows if r["course"] == c and r["stage"] == s) for s in (1, 2, 3, 4)]
        entries = [[r for r in br_t.rows if r["course"] == c and r["stage"] == s and r["isEntry"]]
                   for s in (1, 2, 3, 4)]
        brows = sum(1 for r in br_t.rows if r["course"] == c)
        mrows = sum(1 for r in main_t.rows if r["course"] == c)
        mentries = [r["id"] for r in main_t.rows if r["course"] == c and r["isEntry"]]
        safe_branch = 0
        longest_branch = 0
        lens = []
        for st in entries:
            for e in st:
                s, l = branch_paths(BR, groups, e["id"])
                lens.append("%d-%d" % (s or 0, l))
                safe_branch += s or 0
                longest_branch += l
        mp = [main_paths(M, e) for e in mentries]
        m_short = min((x[0] for x in mp if x[0] is not None), default=0)
        m_long = max((x[1] for x in mp), default=0)
        careful = sum(rnd) + safe_branch + m_short
        print("  course %d: random per stage %s, branch entries per stage %s, branch rows %d, main rows %d "
              "(%d entries)" % (c, rnd, [len(x) for x in entries], brows, mrows, len(mentries)))
        print("    branch lengths (careful-longest) %s; main line %d-%d cards" % (" ".join(lens), m_short, m_long))
        print("    careful count before the main line ends: at least %d cards%s; seen-event list %d rows"
              % (careful, "" if careful >= 100 else "  (BELOW 100)",
                 sum(rnd) + brows + mrows))


# ---------------------------------------------------------------- the rules of the story
# Each rule has a name. A course listed in PENDING with a rule's name gets that rule's findings
# as warnings ("pending") instead of errors, while its content is still being reworked; remove
# the rule from the course's set (or the whole entry) once its content keeps the rule. The shared
# rows (value endings, buffs, streak achievements) count as course 0.
RULES = ("limits", "sequel", "fate", "portrait", "achievement", "register", "cost", "changes", "variety",
         "picture")
PENDING = {
    2: set(RULES),
    3: set(),
}

# Limits of the boxes the texts are shown in (characters; a \n escape counts as none).
LIMITS = {"eventText": 48, "answer": 6, "endingBook": 20, "achievementBook": 24, "characterName": 7,
          "buffName": 4, "buffDescription": 38}

# A sequel and the card that sets it up, by (table, id): the sequel must be reached only through
# the set-up's chain (its next card or a jump group on the way), never drawn from a pool on its own.
SEQUELS = {
    # course 1
    ("branch", 1158): ("branch", 1157),     # the cat's gift comes after the cat's arrival
    ("branch", 1160): ("branch", 1157),     # the cat in the granary
    ("branch", 1252): ("branch", 1251),     # 过山虎 after his offer
    ("branch", 1270): ("branch", 1252),     # 过山虎 flees after he is stripped of his rank
    ("branch", 1354): ("branch", 1352),     # 石猛 executed after 石破虏's plea
    ("branch", 1454): ("branch", 1452),     # 阿娜日's knife after she stays at court
    # course 3
    ("branch", 3162): ("branch", 3161),     # the twelve in prison after 严九's list
    ("branch", 3164): ("branch", 3156),     # the inquiry into the 顾 family after the memorials
    ("branch", 3163): ("branch", 3155),     # 顾琛 asks for a county after his essay
    ("branch", 3470): ("branch", 3451),     # the crown prince in rebel hands after he left the city
    ("branch", 3455): ("branch", 3454),     # the keys of the arsenal after 淮阳王 took it
    ("branch", 1459): ("branch", 1457),     # the lost riders after the night raid
    # course 3, the chains added for runs that differ
    ("branch", 3192): ("branch", 3190),     # the dowager hears the rumour about the era name
    ("branch", 3194): ("branch", 3193),     # the students kneel after the writing on the wall
    ("branch", 3120): ("branch", 3118),     # the eclipse at the birthday banquet that was kept secret
    ("branch", 3126): ("branch", 3125),     # 严九 kneels after his adopted son robbed the market
    ("branch", 3290): ("branch", 3288),     # the salt merchants name the prince after the price cut
    ("branch", 3293): ("branch", 3291),     # the salt comes back dearer after the merchants stopped
    ("branch", 3219): ("branch", 3218),     # 阿芸 keeps the children bought free
    ("branch", 3386): ("branch", 3385),     # the khan asks a fourth province once his riders are in
    ("branch", 3387): ("branch", 3385),     # the riders carry off the women and children
    ("branch", 3396): ("branch", 3395),     # the night in the temple with the wounded
    ("branch", 3464): ("branch", 3463),     # the palace shares its water after 孟守关 did
}

# Answers that kill, banish or retire a character, by (table, id, side) with side "right", "left"
# or "both" (the card itself tells of the end): the character may appear on no card that can come
# later in the course.
REMOVALS = {
    # course 1
    ("random", 1411, "both"): 5,           # 钟离伯 dies
    ("branch", 1452, "left"): 28,          # 阿娜日 sent back to the steppe
    ("main", 1904, "both"): 1,             # 沈皇后 dies
    ("main", 1909, "right"): 3,            # 石破虏 retired to his lands
    ("main", 1917, "right"): 2,            # 温如晦 executed with his clan
    # course 3
    ("random", 3403, "both"): 18,          # 严九 is cut down at the gate or let go from the city
}

# Words that break the register of the court (or name the bar's value by another word).
BANNED_WORDS = {"人民": "the bar says 百姓", "吉祥物": "modern word", "龙体过盛": "not said of a ruler",
                "给个说法": "modern phrase", "右滑": "the world's voice does not speak of swiping",
                "左滑": "the world's voice does not speak of swiping"}

ENDING_TABLES = {"main": "MainCircuitEventEnding.csv", "branch": "BranchEventEnding.csv",
                 "random": "OrdinaryRandomEventEnding.csv", "value": "CountEnding.csv"}
MAX_ENDINGS_PER_PICTURE = 6


def textlen(s):
    return len(s.replace("\\n", ""))


def story_rules(rep, folder, T, idx, groups):
    main_t, br_t, rnd_t = T["MainCircuitEvent.CSV"], T["BranchEvent.CSV"], T["OrdinaryRandomEvent.CSV"]
    ach, buff, char = T["AchievenmentIBook.CSV"], T["Buff.CSV"], T["CharacterIBook.CSV"]
    M, BR, R = idx["MainCircuitEvent.CSV"], idx["BranchEvent.CSV"], idx["OrdinaryRandomEvent.CSV"]
    CHAR = idx["CharacterIBook.CSV"]
    tables = {"main": (main_t, M), "branch": (br_t, BR), "random": (rnd_t, R)}
    ending_idx = {k: idx[v] for k, v in ENDING_TABLES.items()}

    def course_of_ending(kind, r):
        return 0 if kind == "value" else r["extraValue"]

    def found(rule, course, at, msg):
        if rule in PENDING.get(course, ()):
            rep.warn(at, "pending (%s, course %d): %s" % (rule, course, msg))
        else:
            rep.error(at, "%s: %s" % (rule, msg))

    events = [(k, t, r) for k, (t, _) in tables.items() for r in t.rows]

    # the courses a character appears in
    char_courses, char_cards = {}, {}
    for k, t, r in events:
        if r["characterId"]:
            char_courses.setdefault(r["characterId"], set()).add(r["course"])
            char_cards.setdefault(r["characterId"], []).append((k, r))

    def course_of_char(cid):
        cs = char_courses.get(cid, set())
        return min(cs) if cs else 0

    # limits
    for k, t, r in events:
        at = where(t, r)
        if textlen(r["eventText"]) > LIMITS["eventText"]:
            found("limits", r["course"], at, "eventText has %d characters, at most %d fit"
                  % (textlen(r["eventText"]), LIMITS["eventText"]))
        for f in ("rightText", "leftText"):
            if textlen(r[f]) > LIMITS["answer"]:
                found("limits", r["course"], at, "%s %r has %d characters, at most %d fit"
                      % (f, r[f], textlen(r[f]), LIMITS["answer"]))
    for kind, name in ENDING_TABLES.items():
        t = T[name]
        for r in t.rows:
            c = course_of_ending(kind, r)
            if textlen(r["eventText"]) > LIMITS["eventText"]:
                found("limits", c, where(t, r), "eventText has %d characters, at most %d fit"
                      % (textlen(r["eventText"]), LIMITS["eventText"]))
            if textlen(r["bookText"]) > LIMITS["endingBook"]:
                found("limits", c, where(t, r), "bookText has %d characters, at most %d fit"
                      % (textlen(r["bookText"]), LIMITS["endingBook"]))

    def course_of_achievement(r):
        ct, cv = r["conditionType"], r["conditionValue"]
        if ct == 7 and cv in BR:
            return BR[cv]["course"]
        kinds = {2: "random", 3: "branch", 4: "main"}
        if ct in kinds and cv in ending_idx[kinds[ct]]:
            return course_of_ending(kinds[ct], ending_idx[kinds[ct]][cv])
        return 0

    for r in ach.rows:
        if textlen(r["bookText"]) > LIMITS["achievementBook"]:
            found("limits", course_of_achievement(r), where(ach, r), "bookText has %d characters, at most %d fit"
                  % (textlen(r["bookText"]), LIMITS["achievementBook"]))
    for r in char.rows:
        if textlen(r["name"]) > LIMITS["characterName"]:
            found("limits", course_of_char(r["id"]), where(char, r), "name %r has %d characters, at most %d fit"
                  % (r["name"], textlen(r["name"]), LIMITS["characterName"]))
    for r in buff.rows:
        if textlen(r["name"]) != LIMITS["buffName"]:
            found("limits", 0, where(buff, r), "name %r should have %d characters" % (r["name"], LIMITS["buffName"]))
        if textlen(r["description"]) > LIMITS["buffDescription"]:
            found("limits", 0, where(buff, r), "description has %d characters, at most %d fit"
                  % (textlen(r["description"]), LIMITS["buffDescription"]))

    # where every event card can come from: the stage of its pool, and for chain cards the chain
    # cards before it
    def side_nexts(kind, r, side):
        """The chain cards that can follow the answer."""
        if kind == "branch":
            if r[side + "NextId"] == 0 and r[side + "EndingId"]:
                return []
            if r["jumpGroup"]:
                return [("branch", m["id"]) for m in groups.get(r["jumpGroup"], [])]
            return [("branch", r[side + "NextId"])] if r[side + "NextId"] else []
        if kind == "main":
            return [("main", r[side + "NextId"])] if r[side + "NextId"] else []
        return []

    def nexts(kind, r):
        return side_nexts(kind, r, "right") + side_nexts(kind, r, "left")

    roots = {}           # card -> the pool cards (and main-line entries) it can be reached from
    entry_stage = {}     # card -> set of stages of the pool cards it can be reached from (5 = main line)
    before = {}          # card -> set of chain cards that can come before it in its chain
    starts = [(("random", r["id"]), r["stage"]) for r in rnd_t.rows]
    starts += [(("branch", r["id"]), r["stage"]) for r in br_t.rows if r["isEntry"]]
    starts += [(("main", r["id"]), 5) for r in main_t.rows if r["isEntry"]]
    for start, stage in starts:
        stack = [(start, frozenset())]
        seen = set()
        while stack:
            card, path = stack.pop()
            if card in seen or card[1] not in tables[card[0]][1]:
                continue
            seen.add(card)
            entry_stage.setdefault(card, set()).add(stage)
            roots.setdefault(card, set()).add(start)
            before.setdefault(card, set()).update(path)
            row = tables[card[0]][1][card[1]]
            for n in nexts(card[0], row):
                stack.append((n, path | {card}))

    def pool_card(kind, r):
        return kind == "random" or (kind == "branch" and r["isEntry"])

    # sequels
    for (sk, sid), (uk, uid) in SEQUELS.items():
        if sid not in tables[sk][1] or uid not in tables[uk][1]:
            rep.error("check_content.py", "SEQUELS names %s %d or %s %d, which is not a row" % (sk, sid, uk, uid))
            continue
        t, idx_ = tables[sk]
        r = idx_[sid]
        if pool_card(sk, r):
            found("sequel", r["course"], where(t, r), "sequel of %s %d is drawn from a pool on its own" % (uk, uid))
        elif (uk, uid) not in before.get((sk, sid), set()):
            found("sequel", r["course"], where(t, r), "sequel can come up without its set-up %s %d before it" % (uk, uid))

    # fates: a character who is killed, banished or retired appears on no card that can come later
    for (kind, eid, side), cid in REMOVALS.items():
        if eid not in tables[kind][1]:
            rep.error("check_content.py", "REMOVALS names %s %d, which is not a row" % (kind, eid))
            continue
        t, idx_ = tables[kind]
        r = idx_[eid]
        course = r["course"]
        stages = entry_stage.get((kind, eid), {5})
        first = min(stages)
        after = set()
        stack = nexts(kind, r) if side == "both" else side_nexts(kind, r, side)
        while stack:
            c = stack.pop()
            if c in after or c[1] not in tables[c[0]][1]:
                continue
            after.add(c)
            stack += nexts(c[0], tables[c[0]][1][c[1]])
        later = []
        for k2, t2, r2 in events:
            if r2["course"] != course or r2["characterId"] != cid or (k2, r2["id"]) == (kind, eid):
                continue
            card = (k2, r2["id"])
            if card in after:
                later.append(card)          # later in the same chain
            elif (kind, eid) in before.get(card, set()):
                continue                    # after the other answer only
            elif kind != "random" and not pool_card(k2, r2) and roots.get(card) == roots.get((kind, eid)) and \
                    len(roots.get(card, ())) == 1 and (kind, eid) not in before.get(card, set()):
                continue                    # another path of the same chain: never in the same run
            elif card in before.get((kind, eid), set()):
                continue                    # earlier in the same chain
            elif max(entry_stage.get(card, {0})) > first or (
                    max(entry_stage.get(card, {0})) == first and first < 5):
                later.append(card)          # a later stage, or the same stage's pool after it
        for k2, i2 in later:
            t2, idx2 = tables[k2]
            found("fate", course, where(t2, idx2[i2]), "character %d can still appear here after %s %d (%s) "
                  "ended their part" % (cid, kind, eid, side))

    # portraits: a character of three or more cards has a portrait of their own; a card that shows
    # a portrait shows the portrait of its character
    owner = {}
    for r in char.rows:
        owner.setdefault(r["imagePath"], []).append(r)
        if not os.path.isfile(os.path.join(folder, "..", "..", "..", r["imagePath"])):
            found("portrait", course_of_char(r["id"]), where(char, r), "portrait %s does not exist" % r["imagePath"])
    for p, rows in owner.items():
        if len(rows) > 1:
            for r in rows:
                found("portrait", course_of_char(r["id"]), where(char, r), "shares its portrait %s with %s"
                      % (p, ", ".join(x["name"] for x in rows if x is not r)))
    for cid, cards in char_cards.items():
        if len(cards) >= 3 and cid not in CHAR:
            found("portrait", course_of_char(cid), "CharacterIBook.CSV", "character %d is on %d cards but has no "
                  "book entry" % (cid, len(cards)))
    for k, t, r in events:
        p = r["imagePath"]
        if "/Portrait/" not in p:
            continue
        if p not in owner:
            found("portrait", r["course"], where(t, r), "shows the portrait %s, which belongs to no character" % p)
        elif r["characterId"] not in [x["id"] for x in owner[p]]:
            found("portrait", r["course"], where(t, r), "shows the portrait of %s but names character %d"
                  % (owner[p][0]["name"], r["characterId"]))

    # achievements: an event achievement names a card that not every run shows; no achievement
    # restates the text of the ending it names; the streak ones speak in the world's voice
    certain = set()
    for r in br_t.rows:
        if r["isEntry"]:
            certain.add(r["id"])
    changed = True
    while changed:
        changed = False
        for i in list(certain):
            r = BR[i]
            if any(r[s + "NextId"] == 0 and r[s + "EndingId"] for s in ("right", "left")):
                continue
            if r["jumpGroup"]:
                members = groups.get(r["jumpGroup"], [])
                follow = {m["id"] for m in members} if len(members) == 1 else set()
            else:
                follow = {r["rightNextId"], r["leftNextId"]}
                follow = follow - {0} if len(follow) == 1 else set()
            for f in follow:
                if f not in certain:
                    certain.add(f)
                    changed = True
    kinds = {1: "value", 2: "random", 3: "branch", 4: "main"}
    for r in ach.rows:
        ct, cv, c = r["conditionType"], r["conditionValue"], course_of_achievement(r)
        text = r["bookText"]
        if ct == 7 and cv in certain:
            found("achievement", c, where(ach, r), "names branch card %d, which every run that reaches its stage "
                  "shows; name a rare card" % cv)
        if ct in kinds and cv in ending_idx[kinds[ct]]:
            e = ending_idx[kinds[ct]][cv]
            for f in ("bookText", "eventText"):
                common = longest_common(text, e[f])
                if len(common) >= 4 or text.split("：")[0] == e["bookText"].split("：")[0]:
                    found("achievement", c, where(ach, r), "restates the ending's %s (%r)" % (f, common or
                                                                                          text.split("：")[0]))
                    break
        if ct == 6 and ("滑" in text or "右" in text):
            found("achievement", 0, where(ach, r), "a streak achievement speaks of swiping, not in the world's voice")

    # register
    for k, t, r in events:
        for f in ("eventText", "rightText", "leftText"):
            for w, why in BANNED_WORDS.items():
                if w in r[f]:
                    found("register", r["course"], where(t, r), "%s says %s (%s)" % (f, w, why))
    for kind, name in ENDING_TABLES.items():
        t = T[name]
        for r in t.rows:
            c = course_of_ending(kind, r)
            for f in ("eventText", "bookText"):
                for w, why in BANNED_WORDS.items():
                    if w in r[f]:
                        found("register", c, where(t, r), "%s says %s (%s)" % (f, w, why))
                if "你" in re.sub("「[^」]*」", "", r[f]):
                    found("register", c, where(t, r), "%s says 你 outside a quotation: the ending tells of the ruler"
                          % f)
    for r in buff.rows:
        for f in ("name", "description"):
            for w, why in BANNED_WORDS.items():
                if w in r[f]:
                    found("register", 0, where(buff, r), "%s says %s (%s)" % (f, w, why))
    for r in ach.rows:
        for w, why in BANNED_WORDS.items():
            if w in r["bookText"] and r["conditionType"] != 6:
                found("register", course_of_achievement(r), where(ach, r), "bookText says %s (%s)" % (w, why))

    # every choice has a cost: where both answers lead on alike, neither is at least as good in
    # every value as the other
    def side_ends(kind, r, side):
        if kind == "random":
            return r[side + "EndingId"] != 0
        if kind == "branch":
            return r[side + "NextId"] == 0 and r[side + "EndingId"] != 0
        return r[side + "NextId"] == 0

    def leads(kind, r, side):
        if kind == "branch" and r["jumpGroup"]:
            return ("group", r["jumpGroup"])
        return r.get(side + "NextId", 0)

    for k, t, r in events:
        if side_ends(k, r, "right") or side_ends(k, r, "left") or leads(k, r, "right") != leads(k, r, "left"):
            continue
        a = [r["right" + v] for v in ("LandTax", "Health", "Subject", "People")]
        b = [r["left" + v] for v in ("LandTax", "Health", "Subject", "People")]
        if a == b:
            found("cost", r["course"], where(t, r), "both answers change the same")
        elif all(x >= y for x, y in zip(a, b)) or all(y >= x for x, y in zip(a, b)):
            better = "right" if all(x >= y for x, y in zip(a, b)) else "left"
            found("cost", r["course"], where(t, r), "the %s answer is at least as good in every value" % better)

    # changes: a fifth to a quarter and more of the answers move a value by 11 to 20, more of them
    # in stage 4; no change beyond 20; the answers that end the run do not give themselves away
    # by the size of their change
    for course in (1, 2, 3):
        sides = []
        for k, t, r in events:
            if r["course"] != course:
                continue
            stage = r.get("stage", 5) if k != "branch" else (min(entry_stage.get((k, r["id"]), {r["stage"]})))
            for side in ("right", "left"):
                big = max(abs(r[side + v]) for v in ("LandTax", "Health", "Subject", "People"))
                sides.append((stage, big, side_ends(k, r, side) and k != "main", t, r, side))
                if big > 20:
                    found("changes", course, where(t, r), "%s side changes a value by %d, more than 20" % (side, big))
        if not sides:
            continue
        share = sum(1 for s in sides if 11 <= s[1] <= 20) / len(sides)
        if not 0.2 <= share <= 0.32:
            found("changes", course, T["OrdinaryRandomEvent.CSV"].name, "course %d: %.0f%% of answers change a value "
                  "by 11 to 20; it should be a fifth to a quarter (20%% to 32%%)" % (course, 100 * share))
        def stage_share(st):
            ss = [s for s in sides if s[0] == st]
            return sum(1 for s in ss if 11 <= s[1] <= 20) / len(ss) if ss else 0
        if stage_share(4) <= max(stage_share(1), stage_share(2), stage_share(3)):
            found("changes", course, T["OrdinaryRandomEvent.CSV"].name, "course %d: stage 4 should be the harshest "
                  "(%.0f%% big changes against %.0f/%.0f/%.0f%% in stages 1-3)" % (course, 100 * stage_share(4),
                  100 * stage_share(1), 100 * stage_share(2), 100 * stage_share(3)))
        traps = [s for s in sides if s[2]]
        if traps:
            told = sum(1 for s in traps if s[1] >= 12) / len(traps)
            if told > 0.5:
                found("changes", course, T["OrdinaryRandomEvent.CSV"].name, "course %d: %.0f%% of the answers that "
                      "end the run change a value by 12 or more: the preview tells them apart" % (course, 100 * told))

    # variety: several main-line entries, a branch whose jump group leads to 4 to 6 outcomes, a
    # chain of three cards or more
    for course in (1, 2, 3):
        entries = [r for r in main_t.rows if r["course"] == course and r["isEntry"]]
        if len(entries) < 2:
            found("variety", course, main_t.name, "course %d has %d main-line entry rows; give it several"
                  % (course, len(entries)))
        wide = [g for g, rows in groups.items() if 4 <= len(rows) <= 6 and all(m["course"] == course for m in rows)]
        if not wide:
            found("variety", course, br_t.name, "course %d has no jump group of 4 to 6 outcomes" % course)
        longest = max((branch_paths(BR, groups, r["id"])[1] for r in br_t.rows
                       if r["course"] == course and r["isEntry"]), default=0)
        if longest < 3:
            found("variety", course, br_t.name, "course %d has no branch chain of 3 cards or more" % course)

    # pictures: no ending picture stands for more than six endings
    per_picture = {}
    for kind, name in ENDING_TABLES.items():
        t = T[name]
        for r in t.rows:
            c = course_of_ending(kind, r)
            if "picture" in PENDING.get(c, ()):
                continue
            per_picture.setdefault(r["imagePath"], []).append((t, r))
    for p, rows in per_picture.items():
        if len(rows) > MAX_ENDINGS_PER_PICTURE:
            for t, r in rows:
                found("picture", course_of_ending("value" if t.name == "CountEnding.csv" else "main", r)
                      if t.name != "CountEnding.csv" else 0, where(t, r),
                      "%s stands for %d endings, at most %d" % (p, len(rows), MAX_ENDINGS_PER_PICTURE))
    for name, t in T.items():
        for r in t.rows:
            for f in PICTURE_COLUMNS:
                if f in r and not os.path.isfile(os.path.join(folder, "..", "..", "..", r[f])):
                    rep.error(where(t, r), "%s %s does not exist" % (f, r[f]))


def longest_common(a, b):
    """The longest run of characters that a and b share, punctuation left out."""
    strip = lambda s: re.sub(r"[，。：、；！？「」『』\s]", "", s)
    a, b = strip(a), strip(b)
    best = ""
    for i in range(len(a)):
        for j in range(i + len(best) + 1, len(a) + 1):
            if a[i:j] in b:
                best = a[i:j]
            else:
                break
    return best


# ---------------------------------------------------------------- simulation
VALUES = ("landTax", "health", "subject", "people")
COND_TESTS = [
    (lambda v: v["health"] >= 100 and v["landTax"] >= 70, 9, lambda v: v["health"] >= 100 and v["landTax"] < 70, 10),
    (lambda v: v["health"] <= 0, 1, lambda v: v["health"] >= 100, 2),
    (lambda v: v["landTax"] <= 0, 3, lambda v: v["landTax"] >= 100, 4),
    (lambda v: v["subject"] <= 0, 5, lambda v: v["subject"] >= 100, 6),
    (lambda v: v["people"] <= 0, 7, lambda v: v["people"] >= 100, 8),
]
STAT = {1: "health", 2: "landTax", 3: "subject", 4: "people"}


def deltas(row, side):
    p = side
    return {"landTax": row[p + "LandTax"], "health": row[p + "Health"], "subject": row[p + "Subject"],
            "people": row[p + "People"]}


def play(rng, course, careful, main_t, br_t, rnd_t, M, BR, groups, codes):
    v = {k: 50 for k in VALUES}
    pools = []
    for s in (1, 2, 3, 4):
        p = {}
        ids = [r["id"] for r in rnd_t.rows if r["course"] == course and r["stage"] == s]
        if ids:
            p["random"] = ids
        ids = [r["id"] for r in br_t.rows if r["course"] == course and r["stage"] == s and r["isEntry"]]
        if ids:
            p["branch"] = ids
        pools.append(p)
    entries = [r["id"] for r in main_t.rows if r["course"] == course and r["isEntry"]]

    def draw():
        for p in pools:
            if p:
                key = rng.choice(list(p.keys()))
                lst = p[key]
                i = lst.pop(rng.randrange(len(lst)))
                if not lst:
                    del p[key]
                return ("random" if key == "random" else "branch", i)
        return ("main", rng.choice(entries))

    card = draw()
    count = 0
    while True:
        kind, i = card
        row = {"random": lambda: rnd_t_idx[i], "branch": lambda: BR[i], "main": lambda: M[i]}[kind]()
        if careful:
            def score(side):
                d = deltas(row, side)
                return sum((v[k] + d[k] - 50) ** 2 for k in VALUES)
            sr, sl = score("right"), score("left")
            side = "right" if sr < sl else "left" if sl < sr else rng.choice(("right", "left"))
        else:
            side = rng.choice(("right", "left"))
        for k, d in deltas(row, side).items():
            v[k] += d
        count += 1
        result = None
        if kind == "random":
            if row[side + "EndingId"]:
                result = ("random ending", row[side + "EndingId"])
        elif kind == "branch":
            if row[side + "NextId"] == 0 and row[side + "EndingId"]:
                result = ("branch ending", row[side + "EndingId"])
        else:
            stat = row["endingStat"]
            if stat == 0:
                if row[side + "NextId"] == 0 and row[side + "EndingId1"]:
                    result = ("main ending", row[side + "EndingId1"])
            elif row[side + "NextId"] == 0 and stat in STAT:
                e = row[side + "EndingId1"] if v[STAT[stat]] < row["endingThreshold"] else row[side + "EndingId2"]
                result = ("main ending", e)
        for t1, c1, t2, c2 in COND_TESTS:
            code = c1 if t1(v) else c2 if t2(v) else None
            if code and code in codes:
                result = ("value ending", rng.choice(codes[code])["id"])
        if result:
            return count, result
        if kind == "random":
            card = draw()
        elif kind == "main":
            n = row[side + "NextId"]
            if not n:
                return count, ("stuck", i)
            card = ("main", n)
        else:
            if row["jumpGroup"]:
                card = ("branch", rng.choice(groups[row["jumpGroup"]])["id"])
            elif row[side + "NextId"]:
                card = ("branch", row[side + "NextId"])
            else:
                card = draw()


rnd_t_idx = {}


def simulate(n, seed, main_t, br_t, rnd_t, M, BR, groups, codes):
    rng = random.Random(seed)
    rnd_t_idx.update({r["id"]: r for r in rnd_t.rows})
    reached = set()
    print("simulation, %d runs per bot and course:" % n)
    for course in (1, 2, 3):
        for careful in (False, True):
            lengths, kinds, wins, early = [], {}, 0, 0
            for _ in range(n):
                length, (kind, eid) = play(rng, course, careful, main_t, br_t, rnd_t, M, BR, groups, codes)
                lengths.append(length)
                kinds[kind] = kinds.get(kind, 0) + 1
                reached.add((kind, eid))
                wins += length >= 100
                early += length < 15
            lengths.sort()
            p90 = lengths[min(len(lengths) - 1, int(0.9 * len(lengths)))]
            share = ", ".join("%s %.0f%%" % (k, 100.0 * c / n) for k, c in sorted(kinds.items()))
            print("  course %d %-8s median %3d, p90 %3d, dead before 15: %4.1f%%, 100 cards: %4.1f%%; %s"
                  % (course, "careful" if careful else "random", statistics.median(lengths), p90,
                     100.0 * early / n, 100.0 * wins / n, share))
    return reached


if __name__ == "__main__":
    sys.exit(main())
