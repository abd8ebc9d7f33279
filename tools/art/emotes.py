"""The story stage's emote icons: one small sign per icon, shown above a character's head.

The icons and their clip addresses come from the game's own table (EmoteIconClipAddress.cpp); a
clip shows the picture at its address with ".png", so each picture is catalogued at exactly that
address. Clips that change picture as they play (the game's clip table in EmoteIconClip.cpp lists
them) step through more pictures beside it, each its suffix added: "<clip>_1.png", "<clip>_2.png"... The clip folders are named in Japanese, whose stems lose their identity once reduced to
ASCII letters, so every manifest line gives its picture a name of its own.

Drawn on a transparent square, bright fills with the INK outline, so they read on a dark stage.
"""

import math
import os
import re

from PIL import Image, ImageFilter

from look import GOLD, INK, PAPER, PINK, SUPER, WATER, WATER_LIGHT, Canvas, Rng, mix, save, shade

SIZE = 128
ICON_TABLE = "src/UIParts/StoryStagePanel/EmoteIconClipAddress.cpp"
BASE_PATH = "Assets/Project/UIParts/StoryStagePanel/icon_anime_v2/"

RED = (236, 72, 72)
ORANGE = (250, 150, 60)
YELLOW = (252, 220, 80)
BLUE = (96, 170, 244)
SKY = (150, 214, 250)
GREEN = (110, 210, 120)
PURPLE = (170, 120, 236)
GREY = (196, 196, 210)
BLUSH = (255, 150, 170)
CONFETTI = [RED, YELLOW, BLUE, GREEN, PINK, PURPLE, ORANGE]


def icon_table(root):
    """(member name, picture address) for every icon, in the table's order."""
    text = open(os.path.join(root, ICON_TABLE), encoding="utf-8").read()
    rows = re.findall(r'\{EmoteIcon::(\w+),\s*"([^"]+)",\s*"([^"]+)"\}', text)
    return [(name, BASE_PATH + folder + "/" + clip + ".png") for name, folder, clip in rows]


# ---- shapes (coordinates on the 128 px square) ---------------------------------------------------
def glyph(cv, xy, ch, size, fill, cjk=False, angle=0):
    """A sign drawn as lettering: bright fill, thick INK rim."""
    if angle == 0:
        cv.text(xy, ch, size, fill=fill, cjk=cjk, stroke=4, stroke_fill=INK)
        return
    part = Canvas(SIZE, SIZE)
    part.text((SIZE / 2, SIZE / 2), ch, size, fill=fill, cjk=cjk, stroke=4, stroke_fill=INK)
    part.img = part.img.rotate(angle, resample=Image.BICUBIC, center=(SIZE * SUPER / 2, SIZE * SUPER / 2))
    cv.paste(part, (xy[0] - SIZE / 2, xy[1] - SIZE / 2))


def balloon(cv, box, tail="left"):
    x0, y0, x1, y1 = box
    cx = (x0 + x1) / 2
    tx = x0 + (x1 - x0) * (0.3 if tail == "left" else 0.7)
    tip = (tx - 10 if tail == "left" else tx + 10, y1 + 14)
    cv.poly([(tx - 9, y1 - 6), tip, (tx + 9, y1 - 6)], PAPER)
    cv.ellipse(box, PAPER)
    cv.poly([(tx - 7, y1 - 6), (tip[0] + (3 if tail == "left" else -3), tip[1] - 5), (tx + 7, y1 - 6)], PAPER, outline=None)
    return cx, (y0 + y1) / 2


def drop(cv, cx, cy, r, color=SKY, angle=0.0):
    """A sweat drop: round below, pointed above (tilted by angle in degrees)."""
    pts = []
    for k in range(24):
        t = 2 * math.pi * k / 24
        x = r * math.sin(t)
        y = r * math.cos(t)
        if y < 0:  # the upper half draws out into a point
            y *= 1 + 0.9 * (1 - abs(math.sin(t)))
            x *= 1 - 0.55 * (-math.cos(t))
        pts.append((x, y))
    a = math.radians(angle)
    pts = [(cx + x * math.cos(a) - y * math.sin(a), cy + x * math.sin(a) + y * math.cos(a)) for x, y in pts]
    cv.poly(pts, color)
    cv.ellipse((cx - r * 0.45, cy - r * 0.1, cx - r * 0.05, cy + r * 0.35), PAPER, outline=None)


def heart(cv, cx, cy, s, color=PINK, broken=False):
    pts = []
    for k in range(40):
        t = 2 * math.pi * k / 40
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        pts.append((cx + x * s / 16, cy + y * s / 16))
    if not broken:
        cv.poly(pts, color)
        cv.ellipse((cx - s * 0.62, cy - s * 0.55, cx - s * 0.3, cy - s * 0.25), PAPER, outline=None)
        return
    # Two halves pushed apart along a jagged crack.
    crack = [(0, -0.45), (-0.18, -0.1), (0.15, 0.2), (-0.1, 0.5), (0, 1.1)]
    left = [(cx + x * s / 16, cy + y * s / 16) for x, y in
            [(16 * math.sin(t) ** 3, -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)))
             for t in [math.pi + math.pi * k / 20 for k in range(21)]]]
    right = [(cx + x * s / 16, cy + y * s / 16) for x, y in
             [(16 * math.sin(t) ** 3, -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)))
              for t in [math.pi * k / 20 for k in range(21)]]]
    cr = [(cx + x * s, cy + y * s * 0.9) for x, y in crack]
    cv.poly([(p[0] - 7, p[1] + 2) for p in left + cr], shade(color, 0.9))
    cv.poly([(p[0] + 7, p[1] - 2) for p in right + cr[::-1]], color)


def star(cv, cx, cy, r, color=YELLOW, points=5, inner=0.45, rot=-90):
    pts = []
    for k in range(points * 2):
        rr = r if k % 2 == 0 else r * inner
        a = math.radians(rot + 180 * k / points)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    cv.poly(pts, color)


def sparkle(cv, cx, cy, r, color=YELLOW):
    star(cv, cx, cy, r, color, points=4, inner=0.28, rot=-90)


def note(cv, cx, cy, s, color=BLUE, double=False):
    w = s * 0.55
    cv.line([(cx + w * 0.45, cy), (cx + w * 0.45, cy - s * 1.4)], INK, s * 0.34)
    cv.line([(cx + w * 0.45, cy), (cx + w * 0.45, cy - s * 1.4)], color, s * 0.16)
    if double:
        x2 = cx + w * 0.45 + s * 1.1
        cv.poly([(cx + w * 0.45, cy - s * 1.45), (x2, cy - s * 1.65), (x2, cy - s * 1.25), (cx + w * 0.45, cy - s * 1.05)], color)
        cv.line([(x2, cy - s * 1.5), (x2, cy - s * 0.2)], INK, s * 0.34)
        cv.line([(x2, cy - s * 1.5), (x2, cy - s * 0.2)], color, s * 0.16)
        cv.ellipse((x2 - w * 1.2, cy - s * 0.55, x2 + w * 0.5, cy + s * 0.15), color)
    else:
        cv.poly([(cx + w * 0.45, cy - s * 1.45), (cx + w * 1.5, cy - s * 0.95), (cx + w * 1.3, cy - s * 0.7),
                 (cx + w * 0.45, cy - s * 1.05)], color)
    cv.ellipse((cx - w * 0.8, cy - s * 0.35, cx + w * 0.75, cy + s * 0.35), color)


def anger(cv, cx, cy, r, color=RED):
    """The cross-shaped vein mark: four bent strokes around a centre."""
    for k in range(4):
        a = math.radians(45 + 90 * k)
        ca, sa = math.cos(a), math.sin(a)
        # a bracket bent toward the centre
        p0 = (cx + ca * r - sa * r * 0.55, cy + sa * r + ca * r * 0.55)
        p1 = (cx + ca * r * 0.35, cy + sa * r * 0.35)
        p2 = (cx + ca * r + sa * r * 0.55, cy + sa * r - ca * r * 0.55)
        cv.line([p0, p1, p2], INK, r * 0.42)
        cv.line([p0, p1, p2], color, r * 0.22)


def spiral(cv, cx, cy, r, color=PURPLE, turns=3.0, width=5):
    pts = [(cx + r * (k / 120) * math.cos(turns * 2 * math.pi * k / 120),
            cy + r * (k / 120) * math.sin(turns * 2 * math.pi * k / 120)) for k in range(121)]
    cv.line(pts, INK, width + 4)
    cv.line(pts, color, width)


def puff(cv, cx, cy, r, color=GREY, seed="puff", count=5):
    rng = Rng(seed)
    blobs = [(cx + rng.range(-r, r) * 0.8, cy + rng.range(-r, r) * 0.5, r * rng.range(0.45, 0.7)) for _ in range(count)]
    for x, y, rr in blobs:
        cv.ellipse((x - rr, y - rr, x + rr, y + rr), color)
    for x, y, rr in blobs:  # one body: the inner rims vanish under a second fill
        cv.ellipse((x - rr + 2.5, y - rr + 2.5, x + rr - 2.5, y + rr - 2.5), color, outline=None)
    for x, y, rr in blobs[:2]:
        cv.ellipse((x - rr * 0.5, y - rr * 0.6, x - rr * 0.05, y - rr * 0.25), mix(color, PAPER, 0.6), outline=None)


def zigzag(cv, pts, color=YELLOW, width=7):
    cv.line(pts, INK, width + 5)
    cv.line(pts, color, width)


def stroke(cv, pts, color, width=6):
    cv.line(pts, INK, width + 4)
    cv.line(pts, color, width)


def bolt(cv, cx, cy, s, color=YELLOW):
    pts = [(0.15, -1), (-0.45, 0.1), (-0.02, 0.1), (-0.25, 1), (0.45, -0.2), (0.05, -0.2), (0.35, -1)]
    cv.poly([(cx + x * s, cy + y * s) for x, y in pts], color)


def cross(cv, cx, cy, r, color=RED, squash=1.0, tilt=0.0):
    a = math.radians(tilt)
    for k in (1, -1):
        p0 = (-r, -r * k * squash)
        p1 = (r, r * k * squash)
        rot = lambda p: (cx + p[0] * math.cos(a) - p[1] * math.sin(a), cy + p[0] * math.sin(a) + p[1] * math.cos(a))
        cv.line([rot(p0), rot(p1)], INK, r * 0.62)
    for k in (1, -1):
        p0 = (-r, -r * k * squash)
        p1 = (r, r * k * squash)
        rot = lambda p: (cx + p[0] * math.cos(a) - p[1] * math.sin(a), cy + p[0] * math.sin(a) + p[1] * math.cos(a))
        cv.line([rot(p0), rot(p1)], color, r * 0.38)


def flower(cv, cx, cy, r, color=PINK, centre=YELLOW):
    for k in range(5):
        a = math.radians(-90 + 72 * k)
        px, py = cx + r * 0.55 * math.cos(a), cy + r * 0.55 * math.sin(a)
        cv.ellipse((px - r * 0.45, py - r * 0.45, px + r * 0.45, py + r * 0.45), color)
    cv.ellipse((cx - r * 0.32, cy - r * 0.32, cx + r * 0.32, cy + r * 0.32), centre)


def burst(cv, cx, cy, r, color=YELLOW, spikes=12, inner=0.62, seed="burst"):
    rng = Rng(seed)
    pts = []
    for k in range(spikes * 2):
        rr = r * (rng.range(0.85, 1.05) if k % 2 == 0 else inner)
        a = 2 * math.pi * k / (spikes * 2)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    cv.poly(pts, color)


def rays(cv, cx, cy, r0, r1, count, color=YELLOW, width=5, start=-90, spread=360):
    for k in range(count):
        a = math.radians(start + (spread * k / max(1, count - (0 if spread == 360 else 1))))
        stroke(cv, [(cx + r0 * math.cos(a), cy + r0 * math.sin(a)), (cx + r1 * math.cos(a), cy + r1 * math.sin(a))],
               color, width)


def confetti(cv, seed, count, area, fall=True):
    rng = Rng(seed)
    x0, y0, x1, y1 = area
    for k in range(count):
        x, y = rng.range(x0, x1), rng.range(y0, y1)
        w, h = rng.range(5, 8), rng.range(9, 14)
        a = rng.range(0, math.pi)
        color = CONFETTI[k % len(CONFETTI)]
        corners = [(-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2)]
        cv.poly([(x + px * math.cos(a) - py * math.sin(a), y + px * math.sin(a) + py * math.cos(a)) for px, py in corners],
                color, width=1.5)


def wave(cv, x0, x1, y, amp, color, width=6, waves=2.0):
    pts = [(x0 + (x1 - x0) * k / 40, y + amp * math.sin(waves * 2 * math.pi * k / 40)) for k in range(41)]
    stroke(cv, pts, color, width)


def ghost(cv, cx, cy, s):
    white = (236, 240, 252)
    hem = [(cx + s, cy + s * 0.2)]
    for k in range(7):
        hem.append((cx + s - 2 * s * (k + 0.5) / 7, cy + s * (1.25 if k % 2 == 0 else 1.0)))
    hem.append((cx - s, cy + s * 0.2))
    cv.poly([(cx - s, cy - s * 0.1), (cx + s, cy - s * 0.1)] + hem, white)
    cv.ellipse((cx - s, cy - s * 1.1, cx + s, cy + s * 0.9), white)
    # one body: the head's lower rim vanishes under the skirt's fill
    cv.poly([(cx - s + 2, cy - s * 0.1), (cx + s - 2, cy - s * 0.1), (cx + s - 2, cy + s * 0.95),
             (cx - s + 2, cy + s * 0.95)], white, outline=None)
    cv.ellipse((cx - s + 2, cy - s * 1.1 + 2, cx + s - 2, cy + s * 0.3), white, outline=None)
    for ex in (-0.38, 0.38):
        cv.ellipse((cx + ex * s - s * 0.13, cy - s * 0.45, cx + ex * s + s * 0.13, cy - s * 0.1), INK, outline=None)
    cv.ellipse((cx - s * 0.14, cy + s * 0.05, cx + s * 0.14, cy + s * 0.35), INK, outline=None)
    cv.ellipse((cx - s * 0.7, cy - s * 0.85, cx - s * 0.35, cy - s * 0.55), PAPER, outline=None)


def bulb(cv, cx, cy, r, lit=True):
    glass = YELLOW if lit else mix(GREY, YELLOW, 0.25)
    if lit:
        rays(cv, cx, cy - r * 0.1, r * 1.3, r * 1.75, 7, YELLOW, 5, start=-180, spread=180)
    cv.rect((cx - r * 0.42, cy + r * 0.7, cx + r * 0.42, cy + r * 1.3), GREY, radius=3)
    cv.line([(cx - r * 0.42, cy + r * 0.95), (cx + r * 0.42, cy + r * 0.95)], INK, 2)
    cv.ellipse((cx - r, cy - r, cx + r, cy + r), glass)
    cv.poly([(cx - r * 0.55, cy + r * 0.8), (cx + r * 0.55, cy + r * 0.8), (cx + r * 0.6, cy + r * 0.6),
             (cx - r * 0.6, cy + r * 0.6)], glass, outline=None)
    cv.ellipse((cx - r * 0.6, cy - r * 0.6, cx - r * 0.15, cy - r * 0.15), PAPER, outline=None)
    cv.line([(cx - r * 0.25, cy + r * 0.6), (cx - r * 0.2, cy + r * 0.1), (cx, cy + r * 0.3), (cx + r * 0.2, cy + r * 0.1),
             (cx + r * 0.25, cy + r * 0.6)], ORANGE if lit else shade(GREY, 0.7), 3)


def dots(cv, cx, cy, gap, r, color=PAPER, count=3, shown=None):
    for k in range(count if shown is None else shown):
        x = cx + (k - (count - 1) / 2) * gap
        cv.ellipse((x - r, cy - r, x + r, cy + r), color)


# ---- the icons -------------------------------------------------------------------------------------
def _q(cv):
    glyph(cv, (64, 62), "?", 100, YELLOW)


def _q_balloon(cv):
    cx, cy = balloon(cv, (14, 12, 114, 98))
    glyph(cv, (cx, cy + 2), "?", 70, BLUE)


def _q_dots(cv, shown=3):
    glyph(cv, (44, 56), "?", 82, YELLOW)
    dots(cv, 96, 100, 13, 5, PAPER, shown=shown)


def _q_many(cv, shown=3):
    glyph(cv, (36, 74), "?", 56, YELLOW, angle=18)
    if shown > 1:
        glyph(cv, (92, 70), "?", 60, ORANGE, angle=-15)
    if shown > 2:
        glyph(cv, (64, 48), "?", 76, YELLOW)


def _ex(cv):
    glyph(cv, (64, 62), "!", 104, RED)


def _ex_balloon(cv):
    cx, cy = balloon(cv, (14, 12, 114, 98), tail="right")
    glyph(cv, (cx, cy + 2), "!", 74, RED)


def _ex_fall(cv):
    for k, y in enumerate((20, 34)):
        stroke(cv, [(40 + 48 * k, y - 12), (40 + 48 * k, y)], PAPER, 3)
    glyph(cv, (64, 70), "!", 96, RED, angle=-10)
    stroke(cv, [(30, 120), (50, 112)], PAPER, 3)
    stroke(cv, [(98, 120), (78, 112)], PAPER, 3)


def _exq(cv):
    glyph(cv, (42, 64), "!", 96, RED, angle=8)
    glyph(cv, (86, 62), "?", 88, YELLOW, angle=-8)
    rays(cv, 64, 64, 56, 63, 5, PAPER, 3, start=-150, spread=120)


def _exq_mild(cv):
    glyph(cv, (46, 66), "!", 76, ORANGE)
    glyph(cv, (82, 66), "?", 70, YELLOW)


def _anger(cv):
    anger(cv, 64, 64, 40)


def _displeasure(cv):
    for k, y in enumerate((42, 64, 86)):
        wave(cv, 18, 110, y, 7, PURPLE if k % 2 == 0 else (120, 100, 200), 6, 2.5)


def _thunder(cv):
    puff(cv, 64, 40, 34, (110, 104, 128), "thunder", 6)
    bolt(cv, 58, 86, 34, YELLOW)


def _anger_smoke(cv):
    puff(cv, 40, 70, 26, GREY, "smoke-l", 4)
    puff(cv, 90, 56, 26, GREY, "smoke-r", 4)
    anger(cv, 74, 86, 18)


def _spiral_balloon(cv):
    cx, cy = balloon(cv, (14, 12, 114, 98))
    spiral(cv, cx, cy, 32, PURPLE, 3.0, 5)


def _tornado(cv):
    for k in range(6):
        y = 22 + k * 16
        w = 48 - k * 7
        cx = 64 + 6 * math.sin(k * 1.3)
        cv.ellipse((cx - w, y - 7, cx + w, y + 7), mix(SKY, GREY, k / 6), width=2.5)
    spiral(cv, 100, 26, 12, PAPER, 1.6, 3)


def _dots(cv, shown=3):
    dots(cv, 64, 70, 34, 11, PAPER, shown=shown)


def _embarrassed(cv):
    for k, x in enumerate((28, 100)):
        cv.ellipse((x - 22, 56, x + 22, 82), (*BLUSH, 220), width=2)
        for j in range(3):
            stroke(cv, [(x - 10 + j * 9, 76), (x - 4 + j * 9, 62)], RED, 3)
    drop(cv, 64, 44, 10, SKY, 20)


def _relief(cv):
    cv.poly([(20, 80), (38, 48), (78, 40), (112, 56), (100, 84), (60, 92)], (*PAPER, 235), width=3)
    stroke(cv, [(40, 66), (62, 58), (86, 64), (100, 60)], SKY, 4)
    stroke(cv, [(48, 78), (74, 72), (92, 76)], SKY, 4)


def _cross_front(cv):
    cross(cv, 64, 64, 36, RED)


def _cross_angle(cv):
    cross(cv, 64, 64, 34, RED, squash=0.6, tilt=-20)


def _sweat(cv):
    drop(cv, 64, 70, 28, SKY, 15)


def _sweat_random(cv, seed="sweat-random"):
    rng = Rng(seed)
    for k in range(5):
        drop(cv, 20 + k * 22, rng.range(34, 96), rng.range(9, 14), SKY, rng.range(-30, 30))


def _sweat_straight(cv):
    for k, x in enumerate((34, 64, 94)):
        drop(cv, x, 62 + (k % 2) * 14, 14, SKY, 0)
        stroke(cv, [(x, 24 + (k % 2) * 14), (x, 38 + (k % 2) * 14)], WATER_LIGHT, 3)


def _sweat_wide(cv):
    for k, a in enumerate((-50, -25, 0, 25, 50)):
        r = math.radians(a - 90)
        drop(cv, 64 + 44 * math.cos(r), 96 + 58 * math.sin(r), 11, SKY, a)


def _sweat_drop(cv):
    drop(cv, 60, 52, 22, WATER, 0)
    cv.ellipse((40, 100, 88, 114), (*WATER_LIGHT, 200), width=2)
    drop(cv, 88, 90, 8, SKY, 0)


def _panic_bubble(cv):
    rng = Rng("panic")
    for k in range(9):
        r = rng.range(7, 18)
        x, y = rng.range(22, 106), rng.range(22, 106)
        cv.ellipse((x - r, y - r, x + r, y + r), (*SKY, 200), width=2.5)
        cv.ellipse((x - r * 0.55, y - r * 0.55, x - r * 0.15, y - r * 0.15), PAPER, outline=None)


def _bulb(cv, lit=True):
    bulb(cv, 64, 64, 28, lit)


def _notice(cv):
    for a in (-150, -120, -90, -60, -30):
        r = math.radians(a)
        stroke(cv, [(64 + 30 * math.cos(r), 104 + 30 * math.sin(r) * 1.6), (64 + 58 * math.cos(r), 104 + 58 * math.sin(r) * 1.5)],
               YELLOW, 6)


def _pon(cv):
    for x, y, r, c in ((38, 52, 20, PINK), (88, 44, 16, YELLOW), (70, 88, 14, SKY)):
        cv.ellipse((x - r, y - r, x + r, y + r), c)
        rays(cv, x, y, r + 4, r + 10, 6, PAPER, 2.5)


def _halo(cv):
    rays(cv, 64, 72, 30, 58, 12, YELLOW, 5)
    cv.ellipse((28, 36, 100, 60), None, outline=INK, width=11)
    cv.ellipse((28, 36, 100, 60), None, outline=GOLD, width=6)


def _impact(cv):
    burst(cv, 64, 64, 58, ORANGE, 12, 0.6, "impact-o")
    burst(cv, 64, 64, 34, YELLOW, 10, 0.6, "impact-i")


def _laugh(cv):
    glyph(cv, (64, 64), "笑", 84, ORANGE, cjk=True)


def _lively(cv):
    note(cv, 32, 60, 22, BLUE)
    star(cv, 92, 34, 18, YELLOW)
    heart(cv, 86, 90, 18, PINK)
    sparkle(cv, 40, 100, 12, PAPER)


def _flower(cv):
    flower(cv, 64, 64, 46, PINK)


def _flower_outline(cv):
    # The white rim is drawn first, wider than the flower, so it stays a ring around it.
    for k in range(5):
        a = math.radians(-90 + 72 * k)
        px, py = 64 + 46 * 0.55 * math.cos(a), 64 + 46 * 0.55 * math.sin(a)
        cv.ellipse((px - 27, py - 27, px + 27, py + 27), PAPER, outline=None)
    flower(cv, 64, 64, 46, (250, 170, 90))


def _confetti_fall(cv):
    confetti(cv, "confetti-fall", 22, (12, 10, 116, 118))


def _confetti_pop(cv, stage=2):
    cv.poly([(44, 118), (30, 84), (58, 76)], GOLD)
    if stage == 1:
        confetti(cv, "confetti-pop-1", 6, (46, 50, 80, 76))
    elif stage == 2:
        confetti(cv, "confetti-pop", 16, (40, 8, 118, 72))
    rays(cv, 46, 80, 14, 22, 3, PAPER, 3, start=-100, spread=60)


def _shooting_star(cv):
    for k, c in enumerate((SKY, YELLOW, PINK)):
        stroke(cv, [(18 + k * 6, 108 - k * 14), (70 + k * 4, 56 - k * 6)], c, 5)
    star(cv, 82, 42, 26, YELLOW)


def _sparkle(cv):
    sparkle(cv, 60, 60, 44, YELLOW)
    sparkle(cv, 100, 98, 14, PAPER)


def _sparkle_part(cv):
    sparkle(cv, 86, 42, 28, YELLOW)
    sparkle(cv, 44, 70, 18, PAPER)
    sparkle(cv, 90, 94, 12, YELLOW)


def _sparkle_around(cv):
    for k in range(6):
        a = math.radians(-90 + 60 * k)
        sparkle(cv, 64 + 42 * math.cos(a), 64 + 42 * math.sin(a), 16 if k % 2 == 0 else 11, YELLOW if k % 2 == 0 else PAPER)


def _note_yellow(cv):
    note(cv, 56, 92, 50, YELLOW)


def _note(cv):
    note(cv, 56, 92, 50, BLUE)


def _note_around(cv):
    for k, (x, y, c, d) in enumerate(((22, 66, BLUE, False), (48, 44, PINK, True), (96, 58, YELLOW, False), (84, 104, GREEN, False))):
        note(cv, x, y, 22, c, d)


def _heart(cv):
    heart(cv, 64, 66, 46)


def _heart_triple(cv):
    heart(cv, 30, 80, 22)
    heart(cv, 98, 80, 22)
    heart(cv, 64, 48, 30)


def _heart_around(cv):
    for k in range(6):
        a = math.radians(-90 + 60 * k)
        heart(cv, 64 + 40 * math.cos(a), 64 + 40 * math.sin(a), 15 if k % 2 == 0 else 11, PINK if k % 2 == 0 else RED)


def _heart_break(cv, broken=True):
    heart(cv, 64, 66, 44, PINK, broken=broken)


def _disappoint_fall(cv):
    for x in (36, 54, 72, 90):
        stroke(cv, [(x, 18), (x, 88 - abs(x - 63) * 0.6)], (120, 130, 200), 6)
    puff(cv, 64, 104, 18, (120, 130, 200), "gloom", 4)


def _wiggle(cv, outline):
    for x in (36, 64, 92):
        pts = [(x + 8 * math.sin(k / 4.0 * math.pi), 16 + k * 4.2) for k in range(24)]
        if outline:
            cv.line(pts, PAPER, 14)
        stroke(cv, pts, (120, 130, 200), 6)


def _disappoint_outline(cv):
    _wiggle(cv, True)


def _disappoint(cv):
    _wiggle(cv, False)


def _zzz(cv, shown=3):
    for (x, y, size) in ((34, 92, 36), (62, 66, 48), (94, 36, 60))[:shown]:
        glyph(cv, (x, y), "z", size, SKY)


def _big_z(cv, shown=3):
    for (x, y, size) in ((30, 96, 38), (62, 68, 52), (96, 36, 66))[:shown]:
        glyph(cv, (x, y), "Z", size, SKY)


def _sleep_bubble(cv):
    cv.ellipse((34, 40, 104, 110), (*SKY, 200), width=3)
    cv.ellipse((48, 52, 64, 68), PAPER, outline=None)
    glyph(cv, (34, 28), "Zz", 36, PAPER)


def _drowsy(cv):
    for k, y in enumerate((40, 62, 84)):
        wave(cv, 28 + k * 6, 100 - k * 6, y, 5, PURPLE, 5, 1.5)
    glyph(cv, (100, 26), "z", 34, SKY)


def _confusion_star(cv, loop, turn=0.0):
    cv.ellipse((14, 52, 114, 92), None, outline=(*GREY, 255), width=3)
    for k in range(3 if not loop else 4):
        a = math.radians(-30 + turn * (360 / (3 if not loop else 4)) + (360 / (3 if not loop else 4)) * k)
        star(cv, 64 + 48 * math.cos(a), 72 + 18 * math.sin(a), 17, YELLOW if k % 2 == 0 else ORANGE)


def _dizzy(cv, loop, turn=0.0):
    cv.ellipse((16, 56, 112, 94), None, outline=(*GREY, 255), width=3)
    birds = 3 if not loop else 4
    for k in range(birds):
        a = math.radians(200 + 360 * (k + turn) / birds)
        x, y = 64 + 46 * math.cos(a), 75 + 17 * math.sin(a)
        cv.ellipse((x - 12, y - 12, x + 12, y + 12), YELLOW)
        cv.poly([(x + 10, y - 2), (x + 18, y + 1), (x + 10, y + 4)], ORANGE, width=1.5)
        cv.ellipse((x + 2, y - 5, x + 6, y - 1), INK, outline=None)
    spiral(cv, 64, 34, 16, PAPER, 2.2, 3)


def _cold_wind(cv):
    for k, y in enumerate((40, 64, 88)):
        pts = [(16 + 80 * t / 20, y + 5 * math.sin(t / 3.0)) for t in range(21)]
        r = 10
        ex, ey = pts[-1]
        pts += [(ex + r * math.sin(math.radians(a)), ey - r + r * math.cos(math.radians(a))) for a in range(0, 181, 30)]
        stroke(cv, pts, SKY if k != 1 else PAPER, 5)
    sparkle(cv, 108, 98, 9, PAPER)


def _blush_smoke(cv):
    puff(cv, 64, 62, 40, BLUSH, "blush", 6)
    for j in range(3):
        stroke(cv, [(46 + j * 14, 78), (54 + j * 14, 58)], RED, 3)


def _ghost(cv):
    ghost(cv, 64, 60, 40)


DRAW = {
    "_01_QuestionA": _q, "_01_QuestionA_Balloon": _q_balloon, "_03_QuestionB_Dots": _q_dots,
    "_05_QuestionC_Many": _q_many, "_07_ExclamationA": _ex, "_07_ExclamationA_Balloon": _ex_balloon,
    "_08_ExclamationB_Fall": _ex_fall, "_09_ExclamationQuestion": _exq, "_09_ExclamationQuestion_Mild": _exq_mild,
    "_10_AngerSharp": _anger, "_11_DispleasureWave": _displeasure, "_12_AngerThunder": _thunder,
    "_60_AngerSmoke": _anger_smoke, "_13_SpiralA_Balloon": _spiral_balloon, "_14_SpiralB_Tornado": _tornado,
    "_15_Dots": _dots, "_17_Embarrassed": _embarrassed, "_19_ReliefSigh": _relief, "_20_CrossA_Front": _cross_front,
    "_21_CrossB_Angle": _cross_angle, "_22_Sweat": _sweat, "_23_SweatA_Random": _sweat_random,
    "_24_SweatB_Straight": _sweat_straight, "_25_SweatC_Wide": _sweat_wide, "_26_SweatD_Drop": _sweat_drop,
    "_56_PanicBubble": _panic_bubble, "_27_LightBulb": _bulb, "_28_NoticeLine": _notice, "_29_ReactionPon": _pon,
    "_30_Halo": _halo, "_31_Impact": _impact, "_32_Laugh": _laugh, "_33_Lively": _lively, "_34_Flower": _flower,
    "_34_Flower_Outline": _flower_outline, "_35_ConfettiA_Fall": _confetti_fall, "_36_ConfettiB_Pop": _confetti_pop,
    "_37_ShootingStar": _shooting_star, "_38_Sparkle": _sparkle, "_39_SparkleA_Part": _sparkle_part,
    "_40_SparkleB_Around": _sparkle_around, "_43_NoteA_Yellow": _note_yellow, "_43_NoteA": _note,
    "_44_NoteB_Around": _note_around, "_45_HeartA": _heart, "_46_HeartB_Triple": _heart_triple,
    "_47_HeartC_Around": _heart_around, "_48_HeartD_Break": _heart_break, "_51_DisappointA_Fall": _disappoint_fall,
    "_52_DisappointB_Outline": _disappoint_outline, "_52_DisappointB": _disappoint, "_53_SleepA_Zzz": _zzz,
    "_54_SleepA2_BigZ": _big_z, "_55_SleepB_Bubble": _sleep_bubble, "_62_Drowsy": _drowsy,
    "_57_ConfusionStar": lambda cv: _confusion_star(cv, False), "_57_ConfusionStar_Loop": lambda cv: _confusion_star(cv, True),
    "_58_Dizzy": lambda cv: _dizzy(cv, False), "_58_Dizzy_Loop": lambda cv: _dizzy(cv, True),
    "_59_ColdWind": _cold_wind, "_61_BlushSmoke": _blush_smoke, "_64_Ghost": _ghost,
}


# The clips that change picture as they play: suffix -> drawing, beside the main picture ("").
# The main picture is each clip's last (or resting) one; the game's clip table plays them in order.
def _orbit(draw, loop):
    # Five steps of a sixth of the gap between two stars each; the main picture closes the turn.
    return {f"_{k}": (lambda cv, k=k: draw(cv, loop, k / 6)) for k in range(1, 6)}


FRAMES = {
    "_03_QuestionB_Dots": {"_1": lambda cv: _q_dots(cv, 0), "_2": lambda cv: _q_dots(cv, 1), "_3": lambda cv: _q_dots(cv, 2)},
    "_05_QuestionC_Many": {"_1": lambda cv: _q_many(cv, 1), "_2": lambda cv: _q_many(cv, 2)},
    "_15_Dots": {"_1": lambda cv: _dots(cv, 1), "_2": lambda cv: _dots(cv, 2)},
    "_23_SweatA_Random": {"_1": lambda cv: _sweat_random(cv, "sweat-random-1"),
                          "_2": lambda cv: _sweat_random(cv, "sweat-random-2")},
    "_27_LightBulb": {"_1": lambda cv: _bulb(cv, False)},
    "_36_ConfettiB_Pop": {"_1": lambda cv: _confetti_pop(cv, 0), "_2": lambda cv: _confetti_pop(cv, 1)},
    "_48_HeartD_Break": {"_1": lambda cv: _heart_break(cv, False)},
    "_53_SleepA_Zzz": {"_1": lambda cv: _zzz(cv, 1), "_2": lambda cv: _zzz(cv, 2)},
    "_54_SleepA2_BigZ": {"_1": lambda cv: _big_z(cv, 1), "_2": lambda cv: _big_z(cv, 2)},
    "_57_ConfusionStar": _orbit(_confusion_star, False),
    "_57_ConfusionStar_Loop": _orbit(_confusion_star, True),
    "_58_Dizzy": _orbit(_dizzy, False),
    "_58_Dizzy_Loop": _orbit(_dizzy, True),
}


def generate(root, assets, log):
    """Writes assets/UI/Emotes/<icon>.png and the manifest naming each at its clip's picture address."""
    out = os.path.join(assets, "UI/Emotes")
    table = icon_table(root)
    missing = [name for name, _ in table if name not in DRAW]
    if missing or not table:
        raise SystemExit("emotes: no drawing for " + ", ".join(missing or ["any icon (table not read)"]))
    lines = []
    for name, address in table:
        cv = Canvas(SIZE, SIZE)
        DRAW[name](cv)
        save(cv.final(), os.path.join(out, name + ".png"))
        lines.append(f"{address} => UI/Emotes/{name}.png as Emote{name}")
        stem = address[:-len(".png")]
        for suffix, draw in FRAMES.get(name, {}).items():
            cv = Canvas(SIZE, SIZE)
            draw(cv)
            save(cv.final(), os.path.join(out, name + suffix + ".png"))
            lines.append(f"{stem}{suffix}.png => UI/Emotes/{name}{suffix}.png as Emote{name}{suffix}")
    with open(os.path.join(out, "emotes.addresses"), "w", encoding="utf-8", newline="\n") as f:
        f.write("# Written by tools/art/emotes.py. An emote clip shows the picture at its own address with\n"
                "# \".png\"; the clip folders' Japanese names give no usable asset names, so each line names its own.\n")
        for line in lines:
            f.write(line + "\n")
    log(f"{len(table)} emote icons, {sum(len(f) for f in FRAMES.values())} more clip pictures")


def contact_sheet(assets, cols=8, cell=136):
    folder = os.path.join(assets, "UI/Emotes")
    files = sorted(f for f in os.listdir(folder) if f.endswith(".png"))
    rows = (len(files) + cols - 1) // cols
    sheet = Image.new("RGBA", (cols * cell, rows * cell), (34, 30, 48, 255))
    for k, f in enumerate(files):
        img = Image.open(os.path.join(folder, f)).convert("RGBA")
        sheet.alpha_composite(img, ((k % cols) * cell + (cell - img.width) // 2, (k // cols) * cell + (cell - img.height) // 2))
    return sheet
