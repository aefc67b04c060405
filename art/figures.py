"""Busts of the court and the realm, in one flat style.

A figure is built from parts chosen by keywords of its description: one face shape and one line
weight for everyone; the role shows in headgear, robe and what the figure holds. `figure()` returns
SVG for a bust centred on x = 300 in a 600 x 560 picture, `role_of()` picks the role.
"""

import hashlib
import math
import random
import re

from svglib import *  # noqa: F401,F403

LINE = 5.0          # the ink line of every figure
SKINS = ("#EBCDA6", "#E8C79C", "#EFD5B2", "#E2BF93")
SKIN_WEATHERED = "#D6AE84"
HAIR = INK
GREY_HAIR = "#B8B0A6"
IVORY = "#F4ECDA"
RED_ROBE = "#A8352A"
INDIGO = "#3F5268"
OCHRE = "#B98B45"
BROWN = "#7A5A3A"
STRAW = "#D8BF86"
PLAIN = "#B9AC96"
PLAIN_DARK = "#8F8371"

# ---------------------------------------------------------------- roles and keywords

# (role, keywords); the first role whose keyword occurs in the description wins, so the more
# particular roles come first. Keywords are matched in lower case, English and Chinese.
ROLES = [
    ("cat", ("cat", "kitten", "猫")),
    ("dowager", ("empress dowager", "dowager", "太后", "皇太后")),
    ("empress", ("empress", "皇后", "queen", "娘娘")),
    ("concubine", ("consort", "concubine", "贵妃", "妃", "嫔", "贵人", "美人", "昭仪", "秀女")),
    ("princess", ("princess", "公主", "郡主")),
    ("maid", ("palace maid", "maid", "宫女", "侍女", "婢女", "丫鬟", "女官")),
    ("prince", ("crown prince", "prince", "royal uncle", "太子", "皇子", "王爷", "亲王", "世子", "藩王", "皇叔")),
    ("emperor", ("emperor", "皇帝", "天子", "陛下", "皇上", "圣上", "先帝", "太上皇", "君王", "king")),
    ("eunuch", ("eunuch", "太监", "公公", "宦官", "内侍", "总管")),
    ("assassin", ("assassin", "spy", "刺客", "杀手", "细作", "奸细", "间谍")),
    ("khan", ("khan", "tribe", "nomad", "可汗", "单于", "番王")),
    ("envoy", ("envoy", "foreigner", "使者", "使臣", "番邦", "胡人", "外邦", "藩使")),
    ("merchant", ("merchant", "trader", "商人", "商贾", "富商", "掌柜", "盐商")),
    ("general", ("general", "commander", "将军", "大将", "元帅", "武将", "都督", "总兵", "将领", "统领")),
    ("guard", ("guard", "constable", "侍卫", "禁军", "锦衣卫", "御林军", "护卫", "捕快", "捕头")),
    ("soldier", ("soldier", "warrior", "士兵", "兵卒", "小兵", "兵士", "军士", "守卫", "校尉")),
    ("rebel", ("rebel", "bandit", "反贼", "叛军", "山贼", "盗匪", "土匪", "强盗", "起义", "流寇", "义军")),
    ("monk", ("monk", "abbot", "和尚", "僧", "方丈", "住持", "禅师", "高僧", "法师")),
    ("taoist", ("taoist", "daoist", "fortune teller", "道士", "道长", "真人", "方士", "国师", "天师", "术士", "算命")),
    ("physician", ("physician", "doctor", "healer", "太医", "御医", "郎中", "大夫", "医者", "神医", "医官")),
    ("astronomer", ("astronomer", "钦天监", "天文")),
    ("poet", ("poet", "诗人", "词人")),
    ("strategist", ("strategist", "hermit", "军师", "谋士", "隐士")),
    ("minister_high", ("chancellor", "grand secretary", "prime minister", "丞相", "宰相", "首辅", "太师", "太傅",
                       "太保", "尚书", "阁老", "国公", "大学士")),
    ("minister_mid", ("commissioner", "censor", "governor", "middle-rank", "侍郎", "御史", "大理寺", "少卿", "知府",
                      "巡抚", "总督", "钦差", "学士")),
    ("minister_low", ("magistrate", "clerk", "县令", "知县", "主簿", "小吏", "官吏", "师爷")),
    ("minister_high", ("minister", "official", "大臣", "重臣", "老臣", "权臣", "臣", "官")),
    ("scholar", ("scholar", "student", "书生", "秀才", "举人", "状元", "进士", "学子", "学者", "先生", "夫子")),
    ("child_girl", ("girl", "daughter", "女孩", "小姑娘")),
    ("beggar", ("beggar", "refugee", "乞丐", "流民", "灾民", "难民", "饥民")),
    ("woman", ("woman", "lady", "wife", "widow", "妇人", "村妇", "农妇", "民女", "女子", "姑娘", "娘子", "寡妇", "婆")),
    ("child", ("child", "boy", "孩童", "孩子", "童子", "小孩", "幼童")),
    ("farmer", ("farmer", "villager", "peasant", "fisherman", "craftsman", "common people", "农夫", "农民", "老农",
                "佃农", "村民", "百姓", "平民", "庶民", "乡民", "樵夫", "渔夫", "工匠", "匠人")),
]

OLD = ("老", "年迈", "白发", "苍老", "元老", "翁", "old", "elderly", "aged", "white beard", "grey beard", "wrinkles")
YOUNG = ("年轻", "少年", "年少", "young", "youth", "twelve", "boyish")
ANGRY = ("怒", "愤", "暴", "凶", "恶", "狠", "angry", "fierce", "cruel", "cold", "stern", "proud", "scarred")
SLY = ("奸", "佞", "狡", "阴险", "贪", "sly", "cunning", "corrupt", "greedy", "shrewd", "ambitious", "scheming")
SAD = ("忧", "愁", "悲", "哭", "病", "苦", "伤", "worried", "sad", "sick", "ill", "tired", "weary")
HAPPY = ("笑", "喜", "乐", "忠", "贤", "仁", "happy", "smiling", "kind", "gentle", "carefree", "bright-eyed", "cheerful")
FEMALE_ROLES = ("dowager", "empress", "princess", "concubine", "maid", "woman", "child_girl")


_WORD_RES = {}


def has(desc, words):
    """True when one of the words occurs: English words as whole words (so 'old' is not found in
    'gold'), Chinese ones anywhere."""
    d = desc.lower()
    for w in words:
        if w.isascii():
            r = _WORD_RES.get(w)
            if r is None:
                r = _WORD_RES[w] = re.compile(r"(?<![a-z])" + re.escape(w) + r"(?![a-z])")
            if r.search(d):
                return True
        elif w in d:
            return True
    return False


def role_of(desc):
    for role, words in ROLES:
        if has(desc, words):
            return role
    return "farmer"  # plain cloth is the fallback


def names_person(desc):
    return any(has(desc, words) for _role, words in ROLES)


def seed_of(text):
    return int(hashlib.sha1(text.encode("utf-8")).hexdigest()[:8], 16)


# ---------------------------------------------------------------- face

CX, CY, RX, RY = 300.0, 252.0, 70.0, 86.0


def face(rng, skin, mood, female, old, beard, young=False):
    """The one face: oval head, ears, brows, eyes, nose, mouth; beards by style."""
    g = []
    # ears and neck
    for sx in (-1, 1):
        g.append('<ellipse cx="%s" cy="%s" rx="14" ry="22" fill="%s" stroke="%s" stroke-width="%s"/>'
                 % (f(CX + sx * (RX - 2)), f(CY + 10), skin, INK, f(LINE)))
    g.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
             % (f(CX), f(CY), f(RX), f(RY), skin, INK, f(LINE)))
    brow_col = GREY_HAIR if old else INK
    ey = CY + 8
    # brows
    for sx in (-1, 1):
        inner = (CX + sx * 12, ey - 26)
        outer = (CX + sx * 46, ey - 30)
        if mood == "angry":
            inner = (CX + sx * 12, ey - 18)
            outer = (CX + sx * 46, ey - 36)
        elif mood == "sad":
            inner = (CX + sx * 12, ey - 34)
            outer = (CX + sx * 46, ey - 24)
        elif mood == "sly" and sx == 1:
            inner = (CX + 12, ey - 30)
            outer = (CX + 46, ey - 40)
        mid = ((inner[0] + outer[0]) / 2, min(inner[1], outer[1]) - (3 if female else 5))
        w = 5.5 if female else 9
        if old:
            w = 8
        g.append(brush([inner, mid, outer], w, brow_col, 1.0, "press" if not female else "swell"))
    # eyes: an upper lid and a pupil
    for sx in (-1, 1):
        ex = CX + sx * 28
        if mood == "happy":
            g.append(path("M%s %s Q%s %s %s %s" % (f(ex - 12), f(ey + 2), f(ex), f(ey - 8), f(ex + 12), f(ey + 2)),
                          stroke=INK, sw=4.5))
        else:
            g.append(path("M%s %s Q%s %s %s %s" % (f(ex - 13), f(ey), f(ex), f(ey - 7), f(ex + 13), f(ey + 1)),
                          stroke=INK, sw=4.5))
            g.append(circle(ex + sx * 1, ey + 3, 5, INK))
        if female:
            g.append(path("M%s %s l%s %s" % (f(ex + sx * 13), f(ey), f(sx * 6), f(-4)), stroke=INK, sw=3))
        if old:
            g.append(path("M%s %s q%s %s %s %s" % (f(ex - 10), f(ey + 13), f(10), f(5), f(20), f(0)),
                          stroke=INK_SOFT, sw=2.2))
    if old:
        for dy in (0, 10):
            g.append(path("M%s %s q24 -6 48 0" % (f(CX - 24), f(CY - 58 + dy)), stroke=INK_SOFT, sw=2.2))
    # nose
    g.append(path("M%s %s q-8 18 2 24" % (f(CX + 2), f(ey + 10)), stroke=INK, sw=3.5))
    # cheeks
    if female or young:
        for sx in (-1, 1):
            g.append(circle(CX + sx * 40, ey + 34, 12, VERMILION, extra=' opacity="0.18"'))
    # mouth
    my = CY + 62
    mouth_col = VERMILION if female else INK
    if mood == "happy":
        g.append(path("M%s %s Q%s %s %s %s" % (f(CX - 15), f(my - 3), f(CX), f(my + 9), f(CX + 15), f(my - 3)),
                      stroke=mouth_col, sw=4))
    elif mood in ("sad", "angry"):
        g.append(path("M%s %s Q%s %s %s %s" % (f(CX - 14), f(my + 4), f(CX), f(my - 5), f(CX + 14), f(my + 4)),
                      stroke=mouth_col, sw=4))
    elif mood == "sly":
        g.append(path("M%s %s Q%s %s %s %s" % (f(CX - 14), f(my + 1), f(CX + 4), f(my + 4), f(CX + 17), f(my - 6)),
                      stroke=mouth_col, sw=4))
    else:
        if female:
            g.append('<ellipse cx="%s" cy="%s" rx="8" ry="5" fill="%s"/>' % (f(CX), f(my), VERMILION))
        else:
            g.append(path("M%s %s L%s %s" % (f(CX - 12), f(my), f(CX + 12), f(my)), stroke=mouth_col, sw=4))
    # beards
    bc = GREY_HAIR if old else HAIR
    if beard in ("moustache", "goatee", "long", "full", "thin"):
        for sx in (-1, 1):
            if beard == "thin":
                g.append(brush([(CX + sx * 6, my - 10), (CX + sx * 26, my - 6), (CX + sx * 40, my + 12)], 4, bc, 1,
                               "press"))
            else:
                g.append(brush([(CX + sx * 5, my - 11), (CX + sx * 24, my - 8), (CX + sx * 34, my + 4)], 8, bc, 1,
                               "press"))
    if beard in ("goatee", "long"):
        ln = 40 if beard == "goatee" else 92
        g.append(brush([(CX, my + 12), (CX + 2, my + 12 + ln * 0.5), (CX - 2, my + 12 + ln)], 16 if beard == "long"
                       else 12, bc, 1, "press"))
        if beard == "long":
            for sx in (-1, 1):
                g.append(brush([(CX + sx * 30, my - 2), (CX + sx * 34, my + 40), (CX + sx * 22, my + 78)], 8, bc,
                               1, "press"))
    if beard == "full":
        d = ("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(CX - RX + 4), f(CY + 20), f(CX - RX + 10), f(CY + RY + 10), f(CX), f(CY + RY + 26),
            f(CX + RX - 10), f(CY + RY + 10), f(CX + RX - 4), f(CY + 20),
            f(CX + 40), f(CY + 66), f(CX), f(CY + 80), f(CX - 40), f(CY + 66), f(CX - RX + 4), f(CY + 20)))
        g.append(path(d, bc, INK, 3))
        g.append(path("M%s %s Q%s %s %s %s" % (f(CX - 14), f(my + 3), f(CX), f(my - 4), f(CX + 14), f(my + 3)),
                      stroke=INK, sw=4))
    return "".join(g)


def neck(skin):
    return rect(CX - 30, CY + 60, 60, 80, skin, stroke=INK, sw=LINE)


# ---------------------------------------------------------------- robes

SHOULDERS = "M30 560 C40 452 110 404 220 386 L380 386 C490 404 560 452 570 560 Z"


def robe(col, collar="cross", trim=None, inner=IVORY, pattern=None):
    """The bust's robe: shoulders and chest. collar: 'cross' (wrapped lapels) or 'round'."""
    trim = trim or col
    g = [path(SHOULDERS, col, INK, LINE)]
    if pattern:
        g.append('<path d="%s" fill="url(#%s)"/>' % (SHOULDERS, pattern))
        g.append(path(SHOULDERS, "none", INK, LINE))
    if collar == "round":
        g.append(path("M238 386 Q300 446 362 386", stroke=INK, sw=LINE + 16))
        g.append(path("M238 386 Q300 446 362 386", stroke=trim, sw=16))
        g.append(path("M258 382 Q300 420 342 382", stroke=inner, sw=7))
    else:
        # right over left: the outer lapel sweeps from the left of the neck down to the right
        g.append(path("M262 380 L300 452", stroke=INK, sw=LINE + 22))
        g.append(path("M262 380 L300 452", stroke=trim, sw=22))
        g.append(path("M338 380 L268 560", stroke=INK, sw=LINE + 26))
        g.append(path("M338 380 L268 560", stroke=trim, sw=26))
        g.append(path("M337 372 L270 546", stroke=inner, sw=6))
    return "".join(g)


def sleeves_with_tablet(col, trim):
    """Both hands hidden in the wide sleeves, holding an ivory tablet up before the chest."""
    g = []
    g.append('<g transform="rotate(-5 300 480)">' + path(
        "M280 560 L284 378 Q300 362 316 378 L320 560 Z", IVORY, INK, LINE) +
        path("M300 392 L300 470", stroke=INK_SOFT, sw=2, extra=' stroke-dasharray="8 7"') + '</g>')
    for sx in (-1, 1):
        d = "M%s 560 Q%s 500 %s 478 Q%s 470 %s 490 Q%s 520 %s 560 Z" % (
            f(300 + sx * 190), f(300 + sx * 170), f(300 + sx * 60), f(300 + sx * 8), f(300 + sx * 2),
            f(300 + sx * 4), f(300 + sx * 8))
        g.append(path(d, col, INK, LINE))
        g.append(path("M%s 480 Q%s 478 %s 500 L%s 560" % (f(300 + sx * 58), f(300 + sx * 14), f(300 + sx * 6),
                                                         f(300 + sx * 10)), stroke=IVORY, sw=7))
        g.append(path("M%s 530 Q%s 510 %s 486" % (f(300 + sx * 150), f(300 + sx * 110), f(300 + sx * 64)),
                      stroke=trim, sw=3, extra=' opacity="0.6"'))
    return "".join(g)


def rank_badge(col=GOLD):
    g = [rect(250, 452, 100, 92, col, rx=4, stroke=INK, sw=4), rect(258, 460, 84, 76, "none", stroke=GOLD_DARK, sw=2)]
    # a crane in flight, very simple
    g.append(path("M270 510 Q292 486 306 500 Q322 476 334 480 Q322 494 312 506 Q300 520 276 518 Z", IVORY, INK, 2.5))
    g.append(circle(334, 480, 3.5, VERMILION))
    g.append(path("M276 470 q8 -8 16 0 q8 -8 16 0", stroke=INK_SOFT, sw=2))
    return "".join(g)


def armour(cape=VERMILION, metal=INK, trim=GOLD):
    g = []
    # cape behind the shoulders
    g.append(path("M20 560 C28 470 90 420 180 400 L420 400 C510 420 572 470 580 560 Z", cape, INK, LINE))
    g.append(path("M60 560 C70 466 140 420 240 398 L360 398 C460 420 530 466 540 560 Z", metal, INK, LINE))
    g.append('<path d="M60 560 C70 466 140 420 240 398 L360 398 C460 420 530 466 540 560 Z" fill="url(#scales)"/>')
    # pauldrons
    for sx in (-1, 1):
        d = "M%s 420 Q%s 400 %s 440 Q%s 500 %s 520 Q%s 480 %s 420 Z" % (
            f(300 + sx * 110), f(300 + sx * 200), f(300 + sx * 240), f(300 + sx * 250), f(300 + sx * 236),
            f(300 + sx * 160), f(300 + sx * 110))
        g.append(path(d, metal, INK, LINE))
        g.append(path("M%s 440 Q%s 430 %s 470" % (f(300 + sx * 140), f(300 + sx * 200), f(300 + sx * 226)),
                      stroke=trim, sw=5))
        g.append(path("M%s 466 Q%s 456 %s 496" % (f(300 + sx * 150), f(300 + sx * 206), f(300 + sx * 232)),
                      stroke=trim, sw=5))
    # collar guard and chest mirror
    g.append(path("M236 398 Q300 440 364 398", stroke=INK, sw=LINE + 18))
    g.append(path("M236 398 Q300 440 364 398", stroke=trim, sw=18))
    g.append(circle(300, 500, 40, trim, INK, LINE))
    g.append(circle(300, 500, 26, "none", GOLD_DARK, 3))
    g.append(circle(300, 500, 8, GOLD_LIGHT))
    return "".join(g)


def kasaya():
    g = [path(SHOULDERS, OCHRE, INK, LINE)]
    # the patched outer robe over the left shoulder, under the right arm
    d = "M96 430 C150 400 200 392 238 392 L520 560 L170 560 Q120 500 96 430 Z"
    g.append(path(d, VERMILION, INK, LINE))
    g.append('<clipPath id="kclip"><path d="%s"/></clipPath>' % d)
    lines = []
    for i in range(6):
        x = 150 + i * 70
        lines.append(path("M%s 380 L%s 560" % (f(x), f(x - 20)), stroke=GOLD, sw=4))
    for y in (450, 510):
        lines.append(path("M80 %s L560 %s" % (f(y), f(y + 30)), stroke=GOLD, sw=4))
    g.append('<g clip-path="url(#kclip)">%s</g>' % "".join(lines))
    g.append(path(d, "none", INK, LINE))
    g.append(path("M262 384 Q300 430 338 384", stroke=OCHRE, sw=14))
    # prayer beads
    for i in range(17):
        a = math.pi * (0.08 + 0.84 * i / 16.0)
        x = 300 - 84 * math.cos(a)
        y = 392 + 100 * math.sin(a)
        g.append(circle(x, y, 9, BROWN, INK, 2.5))
    g.append(circle(300, 500, 12, GOLD, INK, 2.5))
    return "".join(g)


# ---------------------------------------------------------------- headgear

def hair_men(col=HAIR):
    """Hair at the top of a man's head, under whatever he wears."""
    return path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(CX - RX + 2), f(CY - 10), f(CX - RX), f(CY - RY - 6), f(CX), f(CY - RY - 8),
        f(CX + RX), f(CY - RY - 6), f(CX + RX - 2), f(CY - 10), f(CX), f(CY - 56), f(CX - RX + 2), f(CY - 10)),
        col, INK, 3)


def topknot(col=HAIR):
    return hair_men(col) + circle(CX, CY - RY - 20, 24, col, INK, 3)


def gauze_cap(wings=True):
    """Black gauze cap of an official, with its two flat wings."""
    g = []
    top = CY - RY
    if wings:
        for sx in (-1, 1):
            g.append('<ellipse cx="%s" cy="%s" rx="62" ry="15" fill="%s" stroke="%s" stroke-width="3" '
                     'transform="rotate(%s %s %s)"/>' % (f(CX + sx * 128), f(top + 36), INK, INK_SOFT, f(sx * -4),
                                                          f(CX + sx * 128), f(top + 36)))
            g.append(rect(CX + sx * 74 - (10 if sx > 0 else 0), top + 31, 10, 10, INK))
    # back crown (taller), front band
    g.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(CX - 50), f(top + 10), f(CX - 50), f(top - 52), f(CX), f(top - 54), f(CX + 50), f(top - 52), f(CX + 50),
        f(top + 10)), INK, INK_SOFT, 3))
    g.append(path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        f(CX - RX - 4), f(top + 52), f(CX - RX - 2), f(top - 10), f(CX), f(top - 14), f(CX + RX + 4), f(top + 52),
        f(CX), f(top + 40), f(CX - RX - 4), f(top + 52)), INK, INK_SOFT, 3))
    g.append(path("M%s %s Q%s %s %s %s" % (f(CX - RX + 6), f(top + 22), f(CX), f(top + 10), f(CX + RX - 6),
                                          f(top + 22)), stroke=INK_SOFT, sw=2.5))
    return "".join(g)


def mian_crown_back():
    """Red cords falling from the crown behind the ears."""
    top = CY - RY
    return "".join(brush([(CX + sx * 56, top + 10), (CX + sx * 92, CY + 20), (CX + sx * 88, CY + 120)], 9,
                         VERMILION, 1, "even") for sx in (-1, 1))


def mian_crown():
    """The emperor's crown: a black cap under a flat board, strings of jade beads at its front edge,
    gold ear-pearls on cords."""
    g = []
    top = CY - RY
    # cap
    g.append(path("M%s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        f(CX - 58), f(top + 40), f(CX - 52), f(top - 40), f(CX), f(top - 46), f(CX + 52), f(top - 40),
        f(CX + 58), f(top + 40), f(CX), f(top + 28), f(CX - 58), f(top + 40)), INK, INK_SOFT, 3))
    g.append(rect(CX - 60, top + 14, 120, 18, GOLD, rx=4, stroke=INK, sw=3))
    # hairpin through the cap
    g.append(path("M%s %s L%s %s" % (f(CX - 92), f(top - 6), f(CX + 92), f(top - 6)), stroke=INK, sw=10))
    g.append(path("M%s %s L%s %s" % (f(CX - 92), f(top - 6), f(CX + 92), f(top - 6)), stroke=GOLD, sw=5))
    # the board, slightly tilted forward
    bt = top - 70
    g.append(poly([(CX - 130, bt + 14), (CX - 118, bt - 6), (CX + 118, bt - 6), (CX + 130, bt + 14)], INK, INK, 4))
    g.append(path("M%s %s L%s %s" % (f(CX - 126), f(bt + 10), f(CX + 126), f(bt + 10)), stroke=GOLD, sw=3))
    g.append(rect(CX - 12, bt + 12, 24, 30, INK))
    # bead strings at the front edge, ending above the brows
    for k in range(12):
        x = CX - 121 + k * 22
        ln = 54 if abs(x - CX) > 60 else 44
        g.append(path("M%s %s L%s %s" % (f(x), f(bt + 14), f(x), f(bt + 14 + ln)), stroke=INK_SOFT, sw=1.6))
        for j in range(4):
            col = (VERMILION, GOLD, JADE, IVORY)[(j + k) % 4]
            g.append(circle(x, bt + 22 + j * (ln - 8) / 3.0, 4.2, col, INK, 1.2))
    # ear pearls
    for sx in (-1, 1):
        g.append(circle(CX + sx * (RX + 6), CY + 34, 8, GOLD, INK, 2.5))
    return "".join(g)


def small_crown(col=GOLD):
    """A prince's or taoist's small crown on the topknot, with a hairpin through it."""
    top = CY - RY
    g = [hair_men(), path("M%s %s L%s %s Q%s %s %s %s L%s %s Z" % (
        f(CX - 28), f(top + 2), f(CX - 30), f(top - 34), f(CX), f(top - 56), f(CX + 30), f(top - 34), f(CX + 28),
        f(top + 2)), col, INK, LINE)]
    g.append(path("M%s %s L%s %s" % (f(CX - 66), f(top - 16), f(CX + 66), f(top - 28)), stroke=INK, sw=9))
    g.append(path("M%s %s L%s %s" % (f(CX - 66), f(top - 16), f(CX + 66), f(top - 28)), stroke=col, sw=4))
    return "".join(g)


def phoenix_crown():
    top = CY - RY
    g = [female_hair(buns=0)]
    g.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(CX - RX - 10), f(top + 30), f(CX - 60), f(top - 70), f(CX), f(top - 80), f(CX + 60), f(top - 70),
        f(CX + RX + 10), f(top + 30)), GOLD, INK, LINE))
    g.append(path("M%s %s Q%s %s %s %s" % (f(CX - RX - 4), f(top + 18), f(CX), f(top - 6), f(CX + RX + 4),
                                          f(top + 18)), stroke=JADE, sw=10))
    for i in range(5):
        x = CX - 48 + i * 24
        g.append(circle(x, top - 30 - (12 if i == 2 else 0), 9, JADE, INK, 3))
    # phoenixes at the sides with strings of pearls
    for sx in (-1, 1):
        px = CX + sx * 78
        g.append(path("M%s %s q%s %s %s %s q%s %s %s %s Z" % (f(px), f(top - 30), f(sx * 36), f(-22), f(sx * 58),
                                                             f(-6), f(-sx * 22), f(6), f(-sx * 58), f(6)),
                      GOLD, INK, 3))
        for j in range(4):
            g.append(circle(px + sx * 40, top - 6 + j * 16, 4.5, IVORY, INK, 1.5))
    g.append(circle(CX, top - 58, 10, VERMILION, INK, 3))
    return "".join(g)


def female_hair_back(buns=1, col=HAIR):
    """Hair that falls behind the head: side locks and the buns on top."""
    top = CY - RY
    g = [path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        f(CX - RX - 8), f(CY + 70), f(CX - RX - 24), f(CY - 40), f(CX), f(top - 18),
        f(CX), f(top - 18), f(CX + RX + 24), f(CY - 40), f(CX + RX + 8), f(CY + 70)), col, INK, 3)]
    if buns == 1:
        g.append('<ellipse cx="%s" cy="%s" rx="52" ry="34" fill="%s" stroke="%s" stroke-width="3"/>'
                 % (f(CX), f(top - 34), col, INK))
    elif buns == 2:
        for sx in (-1, 1):
            g.append(circle(CX + sx * 50, top - 16, 30, col, INK, 3))
    return "".join(g)


def female_hair(buns=1, col=HAIR, pins=True):
    """The fringe over the forehead, parted in the middle, and the hairpins."""
    top = CY - RY
    g = [path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(CX - RX + 2), f(CY - 6), f(CX - RX + 4), f(top - 6), f(CX), f(top - 8),
        f(CX + RX - 4), f(top - 6), f(CX + RX - 2), f(CY - 6), f(CX + 20), f(CY - 64), f(CX - RX + 2), f(CY - 6)),
        col, INK, 3)]
    if pins and buns:
        g.append(path("M%s %s L%s %s" % (f(CX + 24), f(top - 40), f(CX + 92), f(top - 70)), stroke=GOLD, sw=5))
        g.append(circle(CX + 92, top - 70, 8, VERMILION, INK, 2.5))
        g.append(path("M%s %s q4 14 0 30" % (f(CX + 88), f(top - 64)), stroke=GOLD, sw=2.5))
    return "".join(g)


def helmet_back(col=INK):
    """Neck and ear guards hanging behind the face."""
    top = CY - RY
    return path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        f(CX - RX - 16), f(top + 40), f(CX - RX - 30), f(CY + 40), f(CX - RX - 6), f(CY + 56),
        f(CX + RX + 6), f(CY + 56), f(CX + RX + 30), f(CY + 40), f(CX + RX + 16), f(top + 40)), col, INK, LINE)


def helmet(tassel=True, col=INK, trim=GOLD):
    top = CY - RY
    g = []
    g.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        f(CX - RX - 12), f(top + 50), f(CX - RX - 10), f(top - 50), f(CX), f(top - 54),
        f(CX + RX + 10), f(top - 50), f(CX + RX + 12), f(top + 50), f(CX + RX + 12), f(top + 50),
        f(CX), f(top + 36), f(CX - RX - 12), f(top + 50)), col, INK, LINE))
    g.append(path("M%s %s Q%s %s %s %s" % (f(CX - RX - 8), f(top + 40), f(CX), f(top + 24), f(CX + RX + 8),
                                          f(top + 40)), stroke=trim, sw=8))
    g.append(path("M%s %s L%s %s" % (f(CX), f(top - 54), f(CX), f(top + 26)), stroke=trim, sw=6))
    g.append(rect(CX - 6, top - 96, 12, 44, trim, rx=4, stroke=INK, sw=3))
    if tassel:
        g.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(CX), f(top - 92), f(CX - 36), f(top - 100), f(CX - 30), f(top - 140),
            f(CX - 6), f(top - 118), f(CX + 8), f(top - 150), f(CX + 26), f(top - 110), f(CX), f(top - 92)),
            VERMILION, INK, 3))
    return "".join(g)


def straw_hat():
    top = CY - RY
    g = [hair_men()]
    g.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(CX - 170), f(top + 44), f(CX - 60), f(top - 10), f(CX), f(top - 70), f(CX + 60), f(top - 10),
        f(CX + 170), f(top + 44), f(CX), f(top + 58), f(CX - 170), f(top + 44)), STRAW, INK, LINE))
    for i in range(-4, 5):
        g.append(path("M%s %s L%s %s" % (f(CX), f(top - 62), f(CX + i * 36), f(top + 46 - abs(i) * 2)),
                      stroke=GOLD_DARK, sw=2.2))
    g.append(path("M%s %s Q%s %s %s %s" % (f(CX - 56), f(top + 40), f(CX - 50), f(CY + 80), f(CX - 20), f(CY + 84)),
                  stroke=INK_SOFT, sw=2.5))
    return "".join(g)


def head_cloth(col=INK_SOFT, knot=True):
    top = CY - RY
    g = [path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(CX - RX - 4), f(top + 40), f(CX - RX - 6), f(top - 30), f(CX), f(top - 34),
        f(CX + RX + 6), f(top - 30), f(CX + RX + 4), f(top + 40), f(CX), f(top + 24), f(CX - RX - 4), f(top + 40)),
        col, INK, LINE)]
    g.append(path("M%s %s Q%s %s %s %s" % (f(CX - RX), f(top + 30), f(CX), f(top + 14), f(CX + RX), f(top + 30)),
                  stroke=INK, sw=3))
    if knot:
        g.append(path("M%s %s q30 -14 44 10 q-18 6 -44 -10 Z" % (f(CX + 50), f(top - 6)), col, INK, 3))
        g.append(path("M%s %s q34 10 38 44" % (f(CX + 60), f(top - 2)), stroke=col, sw=10))
    return "".join(g)


def cap_ribbons(col):
    top = CY - RY
    return "".join(brush([(CX + sx * 40, top + 20), (CX + sx * 96, top + 80), (CX + sx * 92, top + 150)], 12, col, 1,
                         "press") for sx in (-1, 1))


def square_cap(col=INK, ribbon=None):
    """A scholar's or physician's soft square cap."""
    top = CY - RY
    g = [path("M%s %s L%s %s L%s %s L%s %s Q%s %s %s %s Z" % (
        f(CX - RX - 2), f(top + 40), f(CX - RX + 6), f(top - 58), f(CX + RX - 6), f(top - 58),
        f(CX + RX + 2), f(top + 40), f(CX), f(top + 26), f(CX - RX - 2), f(top + 40)), col, INK_SOFT, 3)]
    g.append(path("M%s %s L%s %s" % (f(CX), f(top - 56), f(CX), f(top + 28)), stroke=INK_SOFT, sw=2.5))
    return "".join(g)


def melon_cap():
    top = CY - RY
    g = [path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(CX - RX - 2), f(top + 34), f(CX - RX + 2), f(top - 34), f(CX), f(top - 36),
        f(CX + RX - 2), f(top - 34), f(CX + RX + 2), f(top + 34), f(CX), f(top + 22), f(CX - RX - 2), f(top + 34)),
        BROWN, INK, LINE)]
    for sx in (-1, 0, 1):
        g.append(path("M%s %s Q%s %s %s %s" % (f(CX), f(top - 34), f(CX + sx * 40), f(top - 10), f(CX + sx * 46),
                                              f(top + 28)), stroke=GOLD_DARK, sw=2.5))
    g.append(rect(CX - RX, top + 18, RX * 2, 12, INK, rx=5))
    g.append(circle(CX, top - 38, 9, VERMILION, INK, 3))
    return "".join(g)


def eunuch_hat():
    """A eunuch's tall black hat with a raised back panel and a red band."""
    top = CY - RY
    g = [rect(CX - 40, top - 104, 80, 60, INK, rx=14, stroke=INK_SOFT, sw=3),
         path("M%s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        f(CX - RX - 4), f(top + 40), f(CX - 56), f(top - 60), f(CX), f(top - 78), f(CX + 56), f(top - 60),
        f(CX + RX + 4), f(top + 40), f(CX), f(top + 26), f(CX - RX - 4), f(top + 40)), INK, INK_SOFT, 3)]
    g.append(rect(CX - RX - 4, top + 14, RX * 2 + 8, 22, VERMILION_DARK, rx=6, stroke=INK, sw=3))
    return "".join(g)


def fur_hat():
    top = CY - RY
    g = [path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(CX - 56), f(top + 4), f(CX - 40), f(top - 90), f(CX), f(top - 96), f(CX + 40), f(top - 90), f(CX + 56),
        f(top + 4)), VERMILION_DARK, INK, LINE)]
    g.append(rect(CX - RX - 14, top - 4, RX * 2 + 28, 44, "#8A7560", rx=20, stroke=INK, sw=LINE))
    for i in range(12):
        x = CX - RX - 4 + i * 13
        g.append(path("M%s %s l4 10" % (f(x), f(top + 6 + (i % 2) * 10)), stroke=INK_SOFT, sw=2.5))
    return "".join(g)


def hood_back():
    top = CY - RY
    return path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(CX - RX - 26), f(CY + 120), f(CX - RX - 40), f(top - 44), f(CX), f(top - 46),
        f(CX + RX + 40), f(top - 44), f(CX + RX + 26), f(CY + 120)), INK, INK_SOFT, 3)


def hood():
    """The front of the hood down to the brows, and the mask over nose and mouth."""
    top = CY - RY
    g = [path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(CX - RX - 6), f(CY - 6), f(CX - RX - 8), f(top - 20), f(CX), f(top - 22),
        f(CX + RX + 8), f(top - 20), f(CX + RX + 6), f(CY - 6), f(CX), f(CY - 40), f(CX - RX - 6), f(CY - 6)),
        INK, INK_SOFT, 3)]
    g.append(path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        f(CX - RX - 6), f(CY + 18), f(CX), f(CY + 8), f(CX + RX + 6), f(CY + 18), f(CX + RX - 10), f(CY + RY + 10),
        f(CX), f(CY + RY + 40), f(CX - RX + 10), f(CY + RY + 10)), INK, INK_SOFT, 3))
    return "".join(g)


def monk_head():
    top = CY - RY
    return "".join(circle(CX + (i % 3 - 1) * 18, top + 30 + (i // 3) * 16, 3.5, INK_SOFT) for i in range(6))


def messy_hair():
    top = CY - RY
    g = [hair_men()]
    for i in range(9):
        x = CX - 64 + i * 16
        g.append(brush([(x, top + 20), (x + (i % 3 - 1) * 12, top - 20 - (i % 2) * 12)], 8, HAIR, 1, "press"))
    g.append(path("M%s %s l30 -30" % (f(CX + 20), f(top - 10)), stroke=STRAW, sw=4))
    return "".join(g)


def child_tufts():
    top = CY - RY
    g = [hair_men()]
    for sx in (-1, 1):
        g.append(circle(CX + sx * 46, top - 6, 22, HAIR, INK, 3))
        g.append(rect(CX + sx * 46 - 14, top + 4, 28, 8, VERMILION, rx=3))
    return "".join(g)


# ---------------------------------------------------------------- things held

def whisk(x=420, y=420):
    g = [path("M%s %s L%s %s" % (f(x), f(y + 120), f(x + 20), f(y - 30)), stroke=INK, sw=10),
         path("M%s %s L%s %s" % (f(x), f(y + 120), f(x + 20), f(y - 30)), stroke=BROWN, sw=5)]
    for i in range(9):
        g.append(path("M%s %s q%s %s %s %s" % (f(x + 20), f(y - 30), f(-40 - i * 3), f(-6 + i * 2),
                                              f(-70 - i * 4), f(110 + i * 6)), stroke=IVORY, sw=4))
    g.append(circle(x + 20, y - 30, 6, GOLD, INK, 2))
    return "".join(g)


def sword_hilt(x=440, y=380):
    return (path("M%s %s L%s %s" % (f(x), f(y), f(x + 30), f(y + 180)), stroke=INK, sw=18) +
            path("M%s %s L%s %s" % (f(x), f(y), f(x + 30), f(y + 180)), stroke=BROWN, sw=10) +
            path("M%s %s L%s %s" % (f(x - 30), f(y + 64), f(x + 50), f(y + 50)), stroke=INK, sw=14) +
            path("M%s %s L%s %s" % (f(x - 30), f(y + 64), f(x + 50), f(y + 50)), stroke=GOLD, sw=7) +
            circle(x - 2, y - 8, 11, GOLD, INK, 3) + path("M%s %s q-20 30 -6 60" % (f(x - 2), f(y)), stroke=VERMILION,
                                                           sw=5))


def medicine_box():
    return (rect(400, 470, 120, 90, BROWN, rx=6, stroke=INK, sw=LINE) + rect(400, 470, 120, 22, GOLD_DARK, rx=6,
                                                                              stroke=INK, sw=3) +
            rect(452, 505, 16, 16, GOLD, stroke=INK, sw=2) + path("M410 470 Q460 420 510 470", stroke=INK, sw=6) +
            '<g transform="translate(126 440) scale(0.7)">' + circle(0, 40, 26, OCHRE, INK, 5) +
            circle(0, 6, 17, OCHRE, INK, 5) + rect(-6, -16, 12, 10, BROWN, stroke=INK, sw=3) + '</g>')


def abacus():
    g = [rect(380, 470, 170, 90, BROWN, rx=6, stroke=INK, sw=LINE), rect(392, 480, 146, 70, "#E7D8B8", rx=3)]
    g.append(rect(392, 500, 146, 6, BROWN))
    for i in range(6):
        x = 404 + i * 24
        g.append(path("M%s 480 L%s 550" % (f(x), f(x)), stroke=BROWN, sw=2))
        for j, yy in enumerate((490, 516, 530, 544)):
            g.append('<ellipse cx="%s" cy="%s" rx="9" ry="6" fill="%s" stroke="%s" stroke-width="1.5"/>'
                     % (f(x), f(yy), INK, INK_SOFT))
    return "".join(g)


def scroll_book():
    return ('<g transform="rotate(-12 150 500)">' + rect(96, 470, 110, 80, IVORY, rx=4, stroke=INK, sw=LINE) +
            rect(90, 462, 14, 96, BROWN, rx=6, stroke=INK, sw=3) + rect(198, 462, 14, 96, BROWN, rx=6, stroke=INK, sw=3) +
            "".join(path("M%s 482 L%s 538" % (f(x), f(x)), stroke=INK_SOFT, sw=2) for x in (122, 140, 158, 176)) +
            '</g>')


def fan():
    g = []
    cx, cy = 450, 540
    for i in range(9):
        a0 = math.radians(200 + i * 14)
        a1 = math.radians(200 + (i + 1) * 14)
        g.append(poly([(cx, cy), (cx + 130 * math.cos(a0), cy + 130 * math.sin(a0)),
                       (cx + 130 * math.cos(a1), cy + 130 * math.sin(a1))], IVORY if i % 2 else "#E9DDC2", INK, 2))
    g.append(path("M%s %s A130 130 0 0 1 %s %s" % (f(cx + 130 * math.cos(math.radians(200))),
                                                   f(cy + 130 * math.sin(math.radians(200))),
                                                   f(cx + 130 * math.cos(math.radians(326))),
                                                   f(cy + 130 * math.sin(math.radians(326)))), stroke=INK, sw=LINE))
    g.append(brush([(cx - 80, cy - 60), (cx - 40, cy - 80), (cx, cy - 70)], 5, INK_SOFT, 0.7, "swell"))
    return "".join(g)


def hoe():
    return (path("M470 330 L430 560", stroke=INK, sw=16) + path("M470 330 L430 560", stroke=BROWN, sw=9) +
            path("M440 330 Q480 310 520 336 L510 350 Q480 334 446 346 Z", INK_SOFT, INK, 4))


def bowl():
    return (path("M210 500 Q300 580 390 500 Z", BROWN, INK, LINE) + rect(200, 492, 200, 14, PLAIN_DARK, rx=6, stroke=INK,
                                                                          sw=4))


def dagger():
    return (poly([(440, 400), (456, 330), (472, 400)], "#C9C3BA", INK, 4) + rect(436, 398, 40, 10, GOLD, stroke=INK, sw=3) +
            rect(448, 408, 16, 40, INK, rx=3))


def spear_flag():
    return (path("M500 140 L500 560", stroke=INK, sw=12) + path("M500 140 L500 560", stroke=BROWN, sw=6) +
            poly([(500, 96), (512, 140), (488, 140)], "#C9C3BA", INK, 3) +
            path("M500 150 L420 166 L432 196 L500 200 Z", VERMILION, INK, 3))


# ---------------------------------------------------------------- backdrops

def backdrop(kind, rng, w=600, h=560):
    """Flat paper backdrop with a large disc behind the head and a quiet motif."""
    g = []
    palette = {
        "imperial": (PAPER_DARK, "#EAD6A6", GOLD),
        "court": (PAPER_DARK, PAPER, INK_SOFT),
        "military": ("#D9CBB0", PAPER, INK_SOFT),
        "common": (PAPER, "#E6DCC4", JADE),
        "religious": (PAPER_DARK, "#EFE3C9", OCHRE),
        "foreign": ("#E0CBA5", "#EEDDBA", BROWN),
        "shadow": ("#B9AE9E", "#CFC5B5", INK),
        "female": (PAPER_DARK, "#F1E2CE", VERMILION),
        "night": ("#3B3A4A", "#54546A", GOLD),
    }
    bg, disc, motif = palette[kind]
    g.append(rect(0, 0, w, h, bg))
    g.append(circle(300, 250, 210, disc))
    g.append(circle(300, 250, 210, "none", motif, 2.5, ' opacity="0.35"'))
    if kind == "imperial":
        for i in range(24):
            a = 2 * math.pi * i / 24
            g.append(path("M%s %s L%s %s" % (f(300 + 222 * math.cos(a)), f(240 + 222 * math.sin(a)),
                                            f(300 + 250 * math.cos(a)), f(240 + 250 * math.sin(a))),
                          stroke=GOLD, sw=4, extra=' opacity="0.6"'))
        g.append(xiangyun(90, 100, 0.8, disc, GOLD, 3, 0.8))
        g.append(xiangyun(510, 130, 0.7, disc, GOLD, 3, 0.8, flip=True))
    elif kind == "court":
        for x in (40, 560):
            g.append(rect(x - 22, 0, 44, h, VERMILION_DARK, extra=' opacity="0.5"'))
        g.append(rect(0, 0, w, 30, INK, extra=' opacity="0.35"'))
        for i in range(8):
            g.append(rect(80 + i * 60, 8, 30, 14, GOLD, extra=' opacity="0.45"'))
    elif kind == "military":
        g.append(ink_range(rng, 0, w, 420, [(80, 150, 180), (520, 160, 200)], INK_SOFT, 0.28))
        g.append(path("M70 60 L70 300", stroke=INK, sw=6, extra=' opacity="0.5"'))
        g.append(path("M70 70 L150 84 L140 120 L70 126 Z", VERMILION, extra=' opacity="0.55"'))
    elif kind == "common":
        g.append(ink_range(rng, 0, w, 440, [(120, 180, 150), (480, 200, 120)], JADE, 0.3))
        for i in range(4):
            g.append(path("M0 %s Q300 %s 600 %s" % (f(470 + i * 24), f(450 + i * 24), f(470 + i * 24)), stroke=JADE,
                          sw=3, extra=' opacity="0.3"'))
    elif kind == "religious":
        x = 510
        for k in range(5):
            y = 330 - k * 50
            wd = 70 - k * 10
            g.append(rect(x - wd / 2 + 10, y, wd - 20, 40, OCHRE, extra=' opacity="0.35"'))
            g.append(eave(x, y, wd / 2, 18, OCHRE).replace('/>', ' opacity="0.35"/>'))
        for i in range(3):
            g.append(path("M%s 460 q-20 -60 10 -120 q24 -50 -4 -100" % f(80 + i * 16), stroke=INK_SOFT, sw=3,
                          extra=' opacity="0.35"'))
    elif kind == "foreign":
        for i in range(3):
            g.append(path("M0 %s Q150 %s 300 %s T600 %s V560 H0 Z" % (f(430 + i * 30), f(390 + i * 30), f(430 + i * 30),
                                                                       f(420 + i * 30)), BROWN,
                          extra=' opacity="%s"' % f(0.15 + i * 0.05)))
        g.append(circle(500, 110, 40, VERMILION, extra=' opacity="0.35"'))
    elif kind == "shadow":
        g.append(circle(480, 100, 46, PAPER, extra=' opacity="0.7"'))
        g.append(path("M0 120 Q120 100 240 130", stroke=INK, sw=4, extra=' opacity="0.3"'))
    elif kind == "night":
        for k in range(40):
            x, y = rng.uniform(10, w - 10), rng.uniform(10, h - 10)
            g.append(circle(x, y, rng.uniform(1.2, 3), GOLD_LIGHT, extra=' opacity="%s"' % f(rng.uniform(0.4, 0.9))))
        g.append(path("M60 90 L120 60 L170 100 L230 70", stroke=GOLD_LIGHT, sw=2, extra=' opacity="0.6"'))
    elif kind == "female":
        for i in range(5):
            x, y = 60 + i * 120, 60 + (i % 2) * 40
            g.append(plum(x, y, 14))
        g.append(brush([(0, 70), (120, 90), (260, 60)], 8, INK, 0.4, "press"))
    return "".join(g)


def plum(x, y, r):
    g = []
    for i in range(5):
        a = 2 * math.pi * i / 5 - math.pi / 2
        g.append(circle(x + r * 0.9 * math.cos(a), y + r * 0.9 * math.sin(a), r * 0.6, VERMILION, extra=' opacity="0.45"'))
    g.append(circle(x, y, r * 0.35, GOLD, extra=' opacity="0.7"'))
    return "".join(g)


# ---------------------------------------------------------------- more parts

PURPLE = "#6A4A6C"
INDIGO_DARK = "#2F3F55"
TEAL = "#4C7A74"
GREY_BLUE = "#66788A"
GREY = "#8C8781"
PINK = "#D78E8E"
APRICOT = "#E2AA5C"
ORANGE = "#D7843F"
FADED_RED = "#A2625A"
FUR = "#8A7560"
LEATHER = "#7B5B40"

# colour words before a garment word, most particular first
COLOURS = [
    ("apricot-yellow", APRICOT), ("black and gold", INK), ("deep red", VERMILION_DARK), ("dark red", VERMILION_DARK), ("faded red", FADED_RED),
    ("crimson", RED_ROBE), ("scarlet", VERMILION), ("purple", PURPLE), ("dark blue", INDIGO_DARK),
    ("blue-green", TEAL), ("grey-blue", GREY_BLUE), ("gray-blue", GREY_BLUE), ("blue", INDIGO),
    ("green", JADE), ("grey", GREY), ("gray", GREY), ("white", IVORY), ("black", INK), ("pink", PINK),
    ("apricot", APRICOT), ("yellow", GOLD), ("gold", GOLD), ("orange", ORANGE), ("brown", BROWN), ("red", VERMILION),
]
GARMENTS = ("robe", "robes", "cloth", "clothes", "coat", "caftan", "gown", "dress", "tunic", "garment")


def robe_colour(desc):
    """The colour named for the figure's garment ('crimson robe', 'patched plain brown cloth')."""
    d = desc.lower()
    words = re.findall(r"[a-z]+(?:-[a-z]+)*", d)
    for i, w in enumerate(words):
        if w in GARMENTS:
            window = " ".join(words[max(0, i - 5):i])
            best = None
            for name, col in COLOURS:
                k = window.rfind(name)
                if k < 0:
                    continue
                rank = (k + len(name), len(name))  # the colour nearest the garment, the longest name
                if best is None or rank > best[0]:
                    best = (rank, col, name)
            if best:
                return best[1], best[2]
    return None, None


def star_pattern_def():
    return ('<pattern id="stars" width="70" height="64" patternUnits="userSpaceOnUse">'
            '<circle cx="14" cy="14" r="3.5" fill="%s"/><circle cx="34" cy="22" r="2.5" fill="%s"/>'
            '<path d="M14 14 L34 22 L50 12" fill="none" stroke="%s" stroke-width="1.5"/>'
            '<circle cx="50" cy="12" r="3" fill="%s"/><circle cx="48" cy="48" r="3.5" fill="%s"/></pattern>'
            % (GOLD_LIGHT, GOLD_LIGHT, GOLD, GOLD_LIGHT, GOLD_LIGHT))


def stripes_def():
    return ('<pattern id="stripes" width="36" height="36" patternUnits="userSpaceOnUse">'
            '<rect x="0" y="0" width="12" height="36" fill="%s" opacity="0.55"/>'
            '<rect x="18" y="0" width="4" height="36" fill="%s" opacity="0.7"/></pattern>' % (GOLD, VERMILION_DARK))


def chignon_back(col=HAIR):
    top = CY - RY
    return (female_hair_back(0, col) + '<ellipse cx="%s" cy="%s" rx="40" ry="52" fill="%s" stroke="%s" stroke-width="3"/>'
            % (f(CX), f(top - 50), col, INK))


def chignon_front(col=HAIR, flowers=True):
    top = CY - RY
    g = [female_hair(0, col, pins=False)]
    for sx in (-1, 1):
        g.append(path("M%s %s L%s %s" % (f(CX + sx * 10), f(top - 40), f(CX + sx * 84), f(top - 84)), stroke=GOLD, sw=5))
        g.append(circle(CX + sx * 84, top - 84, 7, GOLD, INK, 2))
        for j in range(3):
            g.append(circle(CX + sx * (70 + j * 5), top - 70 + j * 12, 3.5, GOLD_LIGHT, INK, 1.2))
    if flowers:
        for x, y in ((CX - 34, top - 14), (CX + 40, top - 10), (CX, top - 60)):
            g.append(flower(x, y, 11))
    return "".join(g)


def flower(x, y, r, col=PINK):
    return ("".join(circle(x + r * 0.8 * math.cos(2 * math.pi * i / 5), y + r * 0.8 * math.sin(2 * math.pi * i / 5),
                           r * 0.55, col, INK, 1.5) for i in range(5)) + circle(x, y, r * 0.35, GOLD))


def braids():
    g = []
    for sx in (-1, 1):
        x0 = CX + sx * (RX - 6)
        for k in range(5):
            g.append('<ellipse cx="%s" cy="%s" rx="9" ry="12" fill="%s" stroke="%s" stroke-width="2.5"/>' % (
                f(x0 + sx * 6), f(CY + 30 + k * 20), HAIR, INK))
        g.append(rect(x0 + sx * 6 - 8, CY + 128, 16, 8, VERMILION, rx=3))
    return "".join(g)


def half_tied_hair():
    """Hair tied in a knot on top with the rest falling loose down the back."""
    top = CY - RY
    return (path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        f(CX - RX - 6), f(CY + 110), f(CX - RX - 20), f(CY - 40), f(CX), f(top - 12),
        f(CX), f(top - 12), f(CX + RX + 20), f(CY - 40), f(CX + RX + 6), f(CY + 110)), HAIR, INK, 3))


def headband(col=TEAL):
    top = CY - RY
    return (hair_men() + circle(CX, top - 18, 22, HAIR, INK, 3) +
            path("M%s %s Q%s %s %s %s" % (f(CX - RX), f(top + 28), f(CX), f(top + 12), f(CX + RX), f(top + 28)),
                 stroke=INK, sw=16) +
            path("M%s %s Q%s %s %s %s" % (f(CX - RX), f(top + 28), f(CX), f(top + 12), f(CX + RX), f(top + 28)),
                 stroke=col, sw=10))


def headband_tails(col=TEAL):
    top = CY - RY
    return "".join(brush([(CX + sx * 60, top + 30), (CX + sx * 100, top + 60), (CX + sx * 110, top + 120)], 10, col, 1,
                         "press") for sx in (-1, 1))


def lotus_crown():
    top = CY - RY
    g = [topknot()]
    for k in range(5):
        a = math.radians(-150 + k * 30)
        x, y = CX + 26 * math.cos(a), top - 26 + 26 * math.sin(a)
        g.append('<ellipse cx="%s" cy="%s" rx="9" ry="20" transform="rotate(%s %s %s)" fill="%s" stroke="%s" '
                 'stroke-width="3"/>' % (f(x), f(y), f(math.degrees(a) + 90), f(x), f(y), GOLD, INK))
    g.append(rect(CX - 26, top - 18, 52, 14, GOLD_DARK, rx=5, stroke=INK, sw=3))
    g.append(path("M%s %s L%s %s" % (f(CX - 60), f(top - 16), f(CX + 60), f(top - 24)), stroke=INK, sw=8))
    g.append(path("M%s %s L%s %s" % (f(CX - 60), f(top - 16), f(CX + 60), f(top - 24)), stroke=IVORY, sw=3.5))
    return "".join(g)


def felt_hat():
    top = CY - RY
    return (hair_men() + path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(CX - RX - 6), f(top + 34), f(CX - 44), f(top - 110), f(CX + 10), f(top - 118), f(CX + 50), f(top - 100),
        f(CX + RX + 6), f(top + 34)), "#C9B58E", INK, LINE) +
        rect(CX - RX - 10, top + 14, RX * 2 + 20, 24, VERMILION_DARK, rx=8, stroke=INK, sw=3) +
        path("M%s %s l0 16" % (f(CX), f(top + 14)), stroke=GOLD, sw=5))


def wolf_tail():
    """A wolf's tail hanging from the back of the hat down behind the shoulder."""
    top = CY - RY
    pts_ = [(CX + 50, top - 30), (CX + 104, top + 10), (CX + 126, top + 90), (CX + 120, top + 170)]
    return (brush(pts_, 46, INK, 1, "swell") + brush(pts_, 38, "#A9A39A", 1, "swell") +
            brush([(CX + 112, top + 120), (CX + 120, top + 176)], 16, "#E7E2D8", 1, "swell") +
            "".join(path("M%s %s l10 8" % (f(CX + 96 + k * 6), f(top + 20 + k * 26)), stroke=INK_SOFT, sw=2.5)
                    for k in range(5)))


def fur_collar(col=FUR):
    g = [path("M150 420 Q300 360 450 420 Q430 470 300 460 Q170 470 150 420 Z", col, INK, LINE)]
    for i in range(14):
        x = 170 + i * 20
        g.append(path("M%s %s l6 14" % (f(x), f(430 + (i % 2) * 10)), stroke=INK_SOFT, sw=2.5))
    return "".join(g)


def fur_cape():
    return (path("M18 560 C26 466 88 418 180 398 L420 398 C512 418 574 466 582 560 Z", VERMILION_DARK, INK, LINE) +
            fur_collar())


def vest(col=LEATHER):
    return "".join(path("M%s 400 Q%s 470 %s 560 L%s 560 Q%s 470 %s 392 Z" % (
        f(300 + sx * 60), f(300 + sx * 90), f(300 + sx * 80), f(300 + sx * 230), f(300 + sx * 230), f(300 + sx * 150)),
        col, INK, LINE) for sx in (-1, 1))


def prayer_beads(y=392, r=100, col=BROWN):
    g = []
    for i in range(17):
        a = math.pi * (0.08 + 0.84 * i / 16.0)
        g.append(circle(300 - 84 * math.cos(a), y + r * math.sin(a), 9, col, INK, 2.5))
    g.append(circle(300, y + r + 8, 12, GOLD, INK, 2.5))
    return "".join(g)


def map_scroll():
    return ('<g transform="rotate(-8 160 500)">' + rect(70, 450, 190, 100, "#E9DCBF", rx=3, stroke=INK, sw=LINE) +
            rect(60, 440, 16, 120, BROWN, rx=6, stroke=INK, sw=3) +
            path("M90 470 Q130 520 170 480 T240 500", stroke=JADE, sw=5) +
            path("M100 530 L130 500 L150 512 L180 470", stroke=INK_SOFT, sw=2.5, extra=' stroke-dasharray="6 4"') +
            circle(180, 470, 6, VERMILION) + '</g>')


def star_chart():
    g = ['<g transform="rotate(8 450 500)">', circle(450, 500, 80, "#E9DCBF", INK, LINE),
         circle(450, 500, 56, "none", INK_SOFT, 2), circle(450, 500, 28, "none", INK_SOFT, 2)]
    for k in range(8):
        a = k * math.pi / 4
        g.append(path("M%s %s L%s %s" % (f(450 + 28 * math.cos(a)), f(500 + 28 * math.sin(a)),
                                        f(450 + 80 * math.cos(a)), f(500 + 80 * math.sin(a))), stroke=INK_SOFT, sw=1.5))
    for x, y in ((420, 470), (446, 452), (478, 470), (494, 512), (432, 530)):
        g.append(circle(x, y, 5, INDIGO))
    g.append(path("M420 470 L446 452 L478 470 L494 512", stroke=INDIGO, sw=2))
    g.append('</g>')
    return "".join(g)


def wine_gourd(x=470, y=470):
    return ('<g transform="translate(%s %s) rotate(12)">' % (f(x), f(y)) + circle(0, 40, 34, OCHRE, INK, LINE) +
            circle(0, -6, 22, OCHRE, INK, LINE) + rect(-7, -36, 14, 12, BROWN, stroke=INK, sw=3) +
            path("M-22 18 Q0 26 22 18", stroke=VERMILION, sw=6) + path("M18 22 q20 16 10 40", stroke=VERMILION, sw=3) +
            '</g>')


def feather_fan():
    g = ['<g transform="rotate(-18 440 470)">']
    g.append('<ellipse cx="440" cy="430" rx="70" ry="96" fill="%s" stroke="%s" stroke-width="%s"/>' % (IVORY, INK, f(LINE)))
    for k in range(-3, 4):
        g.append(path("M440 520 Q%s 440 %s 340" % (f(440 + k * 14), f(440 + k * 22)), stroke=INK_SOFT, sw=2))
    g.append(rect(430, 516, 20, 50, BROWN, rx=5, stroke=INK, sw=3))
    g.append(circle(440, 520, 10, GOLD, INK, 2.5))
    g.append('</g>')
    return "".join(g)


def basket_herbs():
    g = [path("M70 480 L90 560 L230 560 L250 480 Z", STRAW, INK, LINE)]
    for k in range(6):
        g.append(path("M%s 484 L%s 560" % (f(90 + k * 30), f(100 + k * 26)), stroke=GOLD_DARK, sw=2))
    for x in (100, 140, 180, 220):
        g.append(brush([(x, 484), (x - 10, 440), (x + 6, 410)], 6, JADE, 1, "press"))
        g.append('<ellipse cx="%s" cy="%s" rx="10" ry="18" transform="rotate(-20 %s %s)" fill="%s" stroke="%s" '
                 'stroke-width="2"/>' % (f(x + 6), f(420), f(x + 6), f(420), JADE_LIGHT, INK))
    g.append(path("M70 480 Q160 400 250 480", stroke=BROWN, sw=6))
    return "".join(g)


def hoe_on_shoulder():
    return (path("M120 560 L470 300", stroke=INK, sw=16) + path("M120 560 L470 300", stroke=BROWN, sw=9) +
            path("M452 296 L500 250 L520 270 L480 320 Z", INK_SOFT, INK, 4))


def blade_tool():
    """A ploughshare blade lashed to a pole."""
    return (path("M470 560 L500 220", stroke=INK, sw=16) + path("M470 560 L500 220", stroke=BROWN, sw=9) +
            path("M486 250 L520 150 L540 236 Z", "#B5AFA6", INK, 4) + rect(484, 236, 36, 18, LEATHER, rx=3, stroke=INK,
                                                                           sw=3))


def sword_at_waist():
    return (path("M380 560 L520 430", stroke=INK, sw=18) + path("M380 560 L520 430", stroke=VERMILION_DARK, sw=10) +
            path("M500 424 L540 464", stroke=INK, sw=14) + path("M500 424 L540 464", stroke=GOLD, sw=7) +
            path("M520 444 L560 400", stroke=INK, sw=12) + path("M520 444 L560 400", stroke=BROWN, sw=6) +
            circle(562, 398, 8, GOLD, INK, 2.5))


def spear():
    return (path("M500 560 L520 100", stroke=INK, sw=12) + path("M500 560 L520 100", stroke=BROWN, sw=6) +
            poly([(512, 104), (522, 40), (532, 104)], "#C9C3BA", INK, 3) +
            path("M508 112 q-14 30 4 50 M528 112 q14 30 -4 50", stroke=VERMILION, sw=5))


def scar():
    return path("M%s %s L%s %s M%s %s l8 -4 M%s %s l8 -4" % (
        f(CX + 24), f(CY + 20), f(CX + 48), f(CY + 52), f(CX + 28), f(CY + 30), f(CX + 38), f(CY + 42)),
        stroke=VERMILION_DARK, sw=3)


def cat_picture(desc, rng):
    """The palace cat: a round white cat sitting, red ribbon with a bell."""
    eyes = JADE if has(desc, ("green eyes", "green-eyed")) else ("#6E94B8" if has(desc, ("blue eyes", "blue-eyed"))
                                                                 else GOLD)
    fur = IVORY if has(desc, ("white", "snow")) or not has(desc, ("black", "orange", "ginger", "grey")) else (
        INK_SOFT if has(desc, ("black", "grey")) else ORANGE)
    g = []
    # tail curling round
    g.append(brush([(420, 540), (500, 500), (520, 420), (480, 380)], 46, fur, 1, "even"))
    g.append(path(smooth_path([(420, 540), (500, 500), (520, 420), (480, 380)], False), stroke=INK, sw=0))
    # body
    g.append('<ellipse cx="300" cy="460" rx="170" ry="130" fill="%s" stroke="%s" stroke-width="%s"/>' % (fur, INK, f(LINE)))
    # head with ears
    for sx in (-1, 1):
        g.append(poly([(300 + sx * 40, 170), (300 + sx * 120, 110), (300 + sx * 118, 220)], fur, INK, LINE))
        g.append(poly([(300 + sx * 62, 178), (300 + sx * 108, 136), (300 + sx * 106, 204)], "#F0B8B0"))
    g.append('<ellipse cx="300" cy="250" rx="130" ry="110" fill="%s" stroke="%s" stroke-width="%s"/>' % (fur, INK, f(LINE)))
    for sx in (-1, 1):
        ex = 300 + sx * 50
        g.append('<ellipse cx="%s" cy="240" rx="22" ry="26" fill="%s" stroke="%s" stroke-width="4"/>' % (f(ex), eyes, INK))
        g.append('<ellipse cx="%s" cy="242" rx="7" ry="18" fill="%s"/>' % (f(ex), INK))
        g.append(circle(ex - 7, 232, 5, WHITE))
        for k in (-1, 0, 1):
            g.append(path("M%s %s L%s %s" % (f(300 + sx * 70), f(288 + k * 10), f(300 + sx * 150), f(280 + k * 18)),
                          stroke=INK_SOFT, sw=2.5))
        g.append(circle(300 + sx * 78, 292, 14, "#F0B8B0", extra=' opacity="0.6"'))
    g.append(poly([(288, 276), (312, 276), (300, 290)], "#E59A94", INK, 2.5))
    g.append(path("M300 290 Q300 306 284 308 M300 290 Q300 306 316 308", stroke=INK, sw=3.5))
    # paws
    for sx in (-1, 1):
        g.append('<ellipse cx="%s" cy="548" rx="44" ry="26" fill="%s" stroke="%s" stroke-width="%s"/>' % (
            f(300 + sx * 70), fur, INK, f(LINE)))
    # ribbon and bell
    g.append(path("M200 336 Q300 372 400 336", stroke=INK, sw=22) + path("M200 336 Q300 372 400 336", stroke=VERMILION,
                                                                          sw=15))
    g.append(circle(300, 378, 20, GOLD, INK, 4) + path("M284 378 L316 378", stroke=INK, sw=2.5) + circle(300, 388, 4, INK))
    return "".join(g)


def figure_defs():
    """Patterns shared by the figures."""
    scales = ('<pattern id="scales" width="28" height="20" patternUnits="userSpaceOnUse">'
              '<path d="M0 10 Q7 20 14 10 Q21 20 28 10 M-14 0 Q-7 10 0 0 Q7 10 14 0 Q21 10 28 0 Q35 10 42 0" '
              'fill="none" stroke="%s" stroke-width="2.2" opacity="0.8"/></pattern>' % GOLD_DARK)
    dragon = ('<pattern id="dragonrobe" width="120" height="110" patternUnits="userSpaceOnUse">'
              '<circle cx="60" cy="55" r="26" fill="none" stroke="%s" stroke-width="3"/>'
              '<path d="%s" fill="none" stroke="%s" stroke-width="3"/></pattern>'
              % (GOLD_DARK, spiral(60, 55, 16, 1.3), GOLD_DARK))
    coins = ('<pattern id="coins" width="60" height="60" patternUnits="userSpaceOnUse">'
             '<circle cx="30" cy="30" r="12" fill="none" stroke="%s" stroke-width="2.5"/>'
             '<rect x="25" y="25" width="10" height="10" fill="none" stroke="%s" stroke-width="2"/></pattern>'
             % (GOLD, GOLD))
    clouds = ('<pattern id="cloudsilk" width="90" height="70" patternUnits="userSpaceOnUse">'
              '<path d="%s" fill="none" stroke="%s" stroke-width="2.5" opacity="0.7"/></pattern>'
              % (spiral(45, 35, 12, 1.2), GOLD))
    patch = ('<pattern id="patches" width="140" height="120" patternUnits="userSpaceOnUse">'
             '<rect x="20" y="30" width="34" height="28" fill="%s" stroke="%s" stroke-width="2" stroke-dasharray="4 3"/>'
             '<rect x="90" y="80" width="30" height="26" fill="%s" stroke="%s" stroke-width="2" stroke-dasharray="4 3"/>'
             '</pattern>' % (PLAIN_DARK, INK_SOFT, "#A89A82", INK_SOFT))
    return scales + dragon + coins + clouds + patch + star_pattern_def() + stripes_def()


# ---------------------------------------------------------------- the figure

DEFAULT_ROBE = {
    "emperor": GOLD, "prince": APRICOT, "dowager": INK, "empress": VERMILION, "princess": PINK, "concubine": JADE,
    "maid": JADE_LIGHT, "woman": PLAIN, "child_girl": PLAIN, "eunuch": VERMILION_DARK, "minister_high": RED_ROBE,
    "minister_mid": INDIGO, "minister_low": JADE, "guard": VERMILION, "rebel": PLAIN_DARK, "taoist": INDIGO,
    "physician": JADE, "merchant": BROWN, "scholar": IVORY, "envoy": "#8C3B2E", "khan": LEATHER, "assassin": INK,
    "beggar": "#9E927F", "child": VERMILION, "farmer": PLAIN, "astronomer": INDIGO_DARK, "poet": IVORY,
    "strategist": TEAL,
}


def figure(desc, key, with_backdrop=True):
    """SVG body of the bust for this description; key seeds the small variations.
    Returns (svg, role)."""
    rng = random.Random(seed_of(key))
    role = role_of(desc)
    if role == "cat":
        g = [backdrop("female", rng)] if with_backdrop else []
        g.append(cat_picture(desc, rng))
        return "".join(g), role
    old = has(desc, OLD)
    young = has(desc, YOUNG) or role in ("child", "child_girl")
    mood = "calm"
    for m, words in (("happy", HAPPY), ("sly", SLY), ("sad", SAD), ("angry", ANGRY)):
        if has(desc, words):
            mood = m
            break
    female = role in FEMALE_ROLES
    skin = rng.choice(SKINS)
    if role in ("farmer", "soldier", "rebel", "beggar", "general", "envoy", "khan") or has(desc, (
            "sun-tanned", "tanned", "weathered", "dark-skinned")):
        skin = SKIN_WEATHERED
    hair_col = GREY_HAIR if old else HAIR

    # beard: named in the description, else by role
    beard = "none"
    if not female and role not in ("child", "eunuch", "monk", "assassin") and not young:
        beard = rng.choice({
            "emperor": ("moustache", "goatee"), "prince": ("none", "thin"), "general": ("full", "moustache"),
            "soldier": ("none", "moustache"), "rebel": ("full", "moustache"), "envoy": ("full", "moustache"),
            "khan": ("full",), "taoist": ("long", "goatee"), "physician": ("goatee", "long"),
            "merchant": ("thin", "moustache"), "scholar": ("none", "thin"), "minister_high": ("long", "goatee"),
            "minister_mid": ("goatee", "moustache"), "minister_low": ("thin", "moustache"),
            "farmer": ("none", "moustache", "goatee"), "beggar": ("full", "none"), "guard": ("none", "moustache"),
            "astronomer": ("goatee", "thin"), "poet": ("none", "thin"), "strategist": ("thin", "goatee"),
        }.get(role, ("none",)))
        if has(desc, ("long beard", "long grey beard", "long white beard", "flowing beard")):
            beard = "long"
        elif has(desc, ("white beard", "grey beard")):
            beard = "long"
        elif has(desc, ("thick beard", "curly beard", "full beard", "bushy beard")):
            beard = "full"
        elif has(desc, ("small beard", "goatee", "little beard")):
            beard = "goatee"
        elif has(desc, ("moustache", "mustache")):
            beard = "moustache"
        elif old and beard in ("none", "thin", "moustache"):
            beard = "long"
        if has(desc, ("beardless", "clean-shaven", "no beard")):
            beard = "none"
        if mood == "sly" and beard in ("full",):
            beard = "thin"

    kind = {
        "emperor": "imperial", "prince": "imperial", "dowager": "female", "empress": "female", "princess": "female",
        "concubine": "female", "maid": "female", "woman": "common", "child_girl": "common", "eunuch": "court",
        "minister_high": "court", "minister_mid": "court", "minister_low": "court", "astronomer": "night",
        "general": "military", "soldier": "military", "guard": "military", "rebel": "military",
        "monk": "religious", "taoist": "religious", "physician": "common", "merchant": "foreign" if has(desc, (
            "western", "foreign", "caftan", "persian", "西域")) else "common",
        "scholar": "common", "farmer": "common", "beggar": "shadow", "child": "common", "poet": "common",
        "strategist": "common", "envoy": "foreign", "khan": "foreign", "assassin": "shadow",
    }[role]

    col, colname = robe_colour(desc)
    robe_col = col or DEFAULT_ROBE.get(role, PLAIN)
    patched = has(desc, ("patched", "ragged", "tattered", "rough cloth"))
    pattern = None
    if has(desc, ("star pattern", "stars on", "starry")):
        pattern = "stars"
    elif has(desc, ("dragon robe", "python robe", "dragon")):
        pattern = "dragonrobe"
    elif has(desc, ("striped", "stripes")):
        pattern = "stripes"
    elif has(desc, ("embroider", "silk", "brocade")):
        pattern = "cloudsilk"
    elif patched:
        pattern = "patches"

    g = []
    if with_backdrop:
        g.append(backdrop(kind, rng))
    back, body, head, front = [], [], [], []

    # -------- garments by role, then the named details
    if role == "emperor":
        body.append(robe(robe_col, "round", GOLD_DARK, IVORY, pattern or "dragonrobe"))
        body.append(circle(300, 486, 46, GOLD_LIGHT, INK, 4) + path(spiral(300, 486, 30, 1.4), stroke=VERMILION, sw=4))
    elif role == "prince":
        body.append(robe(robe_col, "round", VERMILION if robe_col in (APRICOT, GOLD) else GOLD, IVORY,
                         pattern or "cloudsilk"))
    elif role in ("empress", "dowager"):
        body.append(robe(robe_col, "cross", GOLD, IVORY, pattern or "cloudsilk"))
        body.append(path("M150 560 Q200 470 262 392", stroke=GOLD_LIGHT, sw=8))
    elif role in ("princess", "concubine", "maid"):
        body.append(robe(robe_col, "cross", GOLD_LIGHT if role != "maid" else IVORY, IVORY,
                         pattern or ("cloudsilk" if role != "maid" else None)))
    elif role in ("woman", "child_girl"):
        body.append(robe(robe_col, "cross", INK_SOFT, IVORY, pattern))
    elif role == "eunuch":
        body.append(robe(robe_col, "round", INK if robe_col != INK else GOLD, IVORY, pattern))
    elif role.startswith("minister") or role == "astronomer":
        body.append(robe(robe_col, "round", INK, IVORY, pattern))
        if role != "astronomer":
            body.append(rank_badge())
    elif role == "general":
        metal = GOLD if has(desc, ("gilded", "golden armour", "gold armour", "golden armor")) else INK
        trim = GOLD_DARK if metal == GOLD else GOLD
        if has(desc, ("fur", "cloak")):
            body.append(fur_cape())
            body.append(armour("none", metal, trim).replace('fill="none"', 'fill="none"'))
        else:
            body.append(armour(VERMILION, metal, trim))
    elif role == "soldier":
        body.append(armour(INK_SOFT, INK_SOFT if not has(desc, ("padded",)) else PLAIN_DARK, PAPER_DARK))
    elif role == "guard":
        body.append(robe(robe_col, "round", GOLD, IVORY, pattern or "cloudsilk"))
    elif role == "rebel":
        body.append(robe(robe_col, "cross", INK_SOFT, IVORY, pattern or "patches"))
    elif role == "monk":
        body.append(kasaya())
    elif role == "taoist":
        body.append(robe(robe_col, "cross", IVORY, IVORY, pattern))
        body.append(circle(300, 500, 34, IVORY, INK, 4) +
                    path("M300 466 A17 17 0 0 1 300 500 A17 17 0 0 0 300 534 A34 34 0 0 1 300 466 Z", INK))
    elif role in ("physician", "scholar", "poet", "strategist"):
        body.append(robe(robe_col, "cross", INDIGO if robe_col == IVORY else IVORY, IVORY, pattern))
    elif role == "merchant":
        body.append(robe(robe_col, "cross", GOLD, IVORY, pattern or "coins"))
    elif role in ("envoy", "khan"):
        body.append(robe(robe_col, "cross", FUR, IVORY, pattern))
        if role == "khan" or has(desc, ("fur coat", "fur and", "fur-lined")):
            body.append(fur_collar())
    elif role == "beggar":
        body.append(robe(robe_col, "cross", PLAIN_DARK, PLAIN, "patches"))
    elif role == "child":
        body.append(robe(robe_col, "cross", GOLD, IVORY, pattern))
    else:
        body.append(robe(robe_col, "cross", PLAIN_DARK, IVORY, pattern if pattern else (
            "patches" if rng.random() < 0.4 else None)))
    if has(desc, ("leather vest", "vest")):
        body.append(vest())

    # -------- headgear: named in the description, else by role
    hg = None
    for name, words in (
            ("fur", ("fur hat", "northern-style hat", "northern hat", "wolf", "fur cap")),
            ("felt", ("felt hat", "tall hat", "turban")),
            ("lotus", ("lotus crown",)),
            ("phoenix", ("phoenix",)),
            ("mian", ("mian", "beaded crown", "flat-topped crown")),
            ("helmet", ("helmet",)),
            ("eunuch", ("eunuch hat",)),
            ("gauze", ("gauze cap", "black cap with wings", "official cap", "court cap")),
            ("square", ("square black cap", "square cap", "physician's cap", "scholar's cap", "soft cap")),
            ("crown", ("small gold crown", "prince's crown", "gold crown", "crown")),
            ("straw", ("straw hat", "bamboo hat")),
            ("scarf", ("headscarf", "head scarf", "head cloth", "turban cloth")),
            ("band", ("headband", "cloth band")),
            ("chignon", ("chignon", "high bun", "hairpins")),
            ("braids", ("braids", "pigtails", "braided")),
            ("half", ("half tied", "half-tied", "loose hair")),
            ("melon", ("skullcap", "melon cap")),
            ("hood", ("hood", "mask")),
            ("bald", ("bald", "shaven head")),
    ):
        if has(desc, words):
            hg = name
            break
    if hg == "braids" and role in ("khan", "envoy"):
        hg = "fur" if has(desc, ("fur",)) else hg
    if hg is None:
        hg = {"emperor": "mian", "prince": "crown", "dowager": "phoenix", "empress": "phoenix",
              "concubine": "chignon", "princess": "braids2", "maid": "buns2", "woman": "bun", "child_girl": "braids",
              "eunuch": "eunuch", "minister_high": "gauze", "minister_mid": "gauze", "minister_low": "gauze",
              "astronomer": "square", "general": "helmet", "soldier": "helmet_plain", "guard": "gauze_plain",
              "rebel": "scarf", "monk": "bald", "taoist": "lotus", "physician": "square", "merchant": "melon",
              "scholar": "square", "poet": "half", "strategist": "band", "envoy": "fur", "khan": "fur",
              "assassin": "hood", "beggar": "messy", "child": "tufts"}.get(role)
        if hg is None:
            hg = "straw" if rng.random() < 0.65 else "scarf"
    if hg == "gauze" and has(desc, ("old-style", "old style", "without wings")):
        hg = "gauze_plain"

    female_hair_col = GREY_HAIR if old else HAIR
    if hg == "mian":
        back.append(mian_crown_back())
        head.append(hair_men() + mian_crown())
    elif hg == "phoenix":
        back.append(female_hair_back(0, female_hair_col))
        crown = phoenix_crown()
        if role == "dowager" or has(desc, ("dark phoenix",)):
            crown = crown.replace(GOLD, GOLD_DARK).replace(JADE, INK_SOFT)
        head.append(crown)
    elif hg == "crown":
        if female:
            back.append(female_hair_back(1, female_hair_col))
            head.append(female_hair(1, female_hair_col, pins=False) + small_crown_female())
        else:
            head.append(small_crown(GOLD))
    elif hg == "chignon":
        back.append(chignon_back(female_hair_col))
        head.append(chignon_front(female_hair_col, flowers=has(desc, ("flower",)) or role == "concubine"))
    elif hg in ("braids", "braids2"):
        back.append(female_hair_back(2 if hg == "braids2" else 0, female_hair_col))
        head.append(female_hair(2 if hg == "braids2" else 0, female_hair_col, pins=False))
        if hg == "braids":
            head.append(braids())
    elif hg == "buns2":
        back.append(female_hair_back(2, female_hair_col))
        head.append(female_hair(2, female_hair_col, pins=False))
    elif hg == "bun":
        back.append(female_hair_back(1, female_hair_col))
        head.append(female_hair(1, female_hair_col, pins=False))
    elif hg == "eunuch":
        head.append(hair_men() + eunuch_hat())
    elif hg == "gauze":
        head.append(hair_men(hair_col) + gauze_cap())
    elif hg == "gauze_plain":
        head.append(hair_men(hair_col) + gauze_cap(False))
    elif hg == "square":
        if role == "physician" or has(desc, ("ribbon",)):
            back.append(cap_ribbons(JADE if role == "physician" else INK))
        head.append(hair_men(hair_col) + square_cap(INK))
    elif hg == "helmet":
        back.append(helmet_back())
        tassel = has(desc, ("tassel", "plume")) or role == "general" and not has(desc, ("old helmet", "battered"))
        head.append(helmet(tassel))
    elif hg == "helmet_plain":
        back.append(helmet_back(INK_SOFT))
        head.append(helmet(False, INK_SOFT, PAPER_DARK))
    elif hg == "fur":
        if has(desc, ("braid",)):
            back.append(braids())
        head.append(fur_hat())
        if has(desc, ("wolf",)):
            back.append(wolf_tail())
    elif hg == "felt":
        head.append(felt_hat())
    elif hg == "lotus":
        head.append(lotus_crown())
    elif hg == "straw":
        head.append(straw_hat())
    elif hg == "scarf":
        scarf_col = VERMILION if has(desc, ("red headscarf", "red scarf", "red head")) or role == "rebel" else INK_SOFT
        head.append(hair_men(hair_col) + head_cloth(scarf_col))
    elif hg == "band":
        band_col = TEAL if role == "strategist" else INK_SOFT
        back.append(headband_tails(band_col))
        head.append(headband(band_col))
    elif hg == "half":
        back.append(half_tied_hair())
        head.append(topknot(hair_col))
    elif hg == "melon":
        head.append(hair_men() + melon_cap())
    elif hg == "hood":
        back.append(hood_back())
        head.append(hood())
    elif hg == "bald":
        head.append(monk_head() if role == "monk" else "")
    elif hg == "messy":
        head.append(messy_hair())
    elif hg == "tufts":
        head.append(child_tufts())

    # -------- things held, named in the description, else by role
    held = []
    for name, words in (
            ("whisk", ("whisk", "fly-whisk")), ("medicine", ("medicine box", "medicine chest")),
            ("map", ("map",)), ("starchart", ("star chart", "star map", "armillary")),
            ("winegourd", ("wine gourd", "wine jar", "wine")), ("featherfan", ("feather fan",)),
            ("fan", ("folding fan", "fan")), ("beads", ("prayer beads", "rosary")),
            ("basket", ("basket",)), ("hoe", ("hoe",)), ("blade", ("ploughshare", "plowshare", "blade")),
            ("sword", ("sword",)), ("spear", ("spear", "halberd")), ("tablet", ("ivory tablet", "tablet")),
            ("abacus", ("abacus",)), ("scroll", ("scroll", "book")), ("gourd", ("gourd",)), ("bowl", ("bowl",)),
            ("dagger", ("dagger", "knife")),
    ):
        if has(desc, words) and name not in held:
            if name == "fan" and "featherfan" in held:
                continue
            if name == "gourd" and "winegourd" in held:
                continue
            if name == "scroll" and ("map" in held or "starchart" in held):
                continue
            held.append(name)
    if not held:
        held = {"eunuch": ["whisk"], "minister_high": ["tablet"], "minister_mid": ["tablet"],
                "minister_low": ["tablet"], "general": ["sword"], "soldier": ["spear"], "guard": ["sword"],
                "rebel": ["spear"], "taoist": ["whisk"], "physician": ["medicine"], "merchant": ["abacus"],
                "scholar": [rng.choice(("fan", "scroll"))], "assassin": ["dagger"], "beggar": ["bowl"],
                "astronomer": ["starchart"], "poet": ["winegourd"], "strategist": ["featherfan"],
                "dowager": ["beads"]}.get(role, [])
        if role == "farmer" and has(desc, ("农", "farmer", "锄", "田")):
            held = ["hoe"]
    for name in held[:2]:
        if name == "whisk":
            front.append(whisk(410, 380))
        elif name == "medicine":
            front.append(medicine_box())
        elif name == "map":
            front.append(map_scroll())
        elif name == "starchart":
            front.append(star_chart())
        elif name == "winegourd":
            front.append(wine_gourd())
        elif name == "featherfan":
            front.append(feather_fan())
        elif name == "fan":
            front.append(fan())
        elif name == "beads":
            body.append(prayer_beads())
        elif name == "basket":
            front.append(basket_herbs())
        elif name == "hoe":
            front.append(hoe_on_shoulder() if has(desc, ("shoulder",)) else hoe())
        elif name == "blade":
            front.append(blade_tool())
        elif name == "sword":
            if role in ("princess", "concubine", "woman", "child_girl") or has(desc, ("at waist", "at her waist",
                                                                                      "at his waist")):
                front.append(sword_at_waist())
            else:
                front.append(sword_hilt(450, 370))
        elif name == "spear":
            front.append(spear() if role != "rebel" else spear_flag())
        elif name == "tablet":
            front.append(sleeves_with_tablet(robe_col, INK))
        elif name == "abacus":
            front.append(abacus())
        elif name == "scroll":
            front.append(scroll_book())
        elif name == "gourd":
            front.append('<g transform="translate(-20 0)">' + wine_gourd(150, 470) + '</g>')
        elif name == "bowl":
            front.append(bowl())
        elif name == "dagger":
            front.append('<g transform="translate(0 110) rotate(-10 456 400)">' + dagger() + '</g>')

    face_svg = face(rng, skin, mood, female, old, beard, young)
    if has(desc, ("scar", "scarred")):
        face_svg += scar()
    g += back
    g.append(neck(skin))
    g += body
    g.append(face_svg)
    g += head
    g += front
    return "".join(g), role


def small_crown_female():
    top = CY - RY
    return (path("M%s %s L%s %s L%s %s L%s %s L%s %s L%s %s L%s %s Z" % (
        f(CX - 44), f(top + 2), f(CX - 40), f(top - 30), f(CX - 20), f(top - 14), f(CX), f(top - 40),
        f(CX + 20), f(top - 14), f(CX + 40), f(top - 30), f(CX + 44), f(top + 2)), GOLD_LIGHT, INK, 4) +
        circle(CX, top - 42, 6, VERMILION, INK, 2))
