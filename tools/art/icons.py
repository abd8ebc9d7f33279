"""Small emblems shared by building boards, thumbnails and UI icons (drawn in the look's ink)."""

import math

from look import INK, PAPER, GOLD, PINK, NEON, shade


def star_points(cx, cy, r, inner=0.45, n=5, rot=-math.pi / 2):
    pts = []
    for k in range(n * 2):
        rr = r if k % 2 == 0 else r * inner
        a = rot + k * math.pi / n
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def heart_points(cx, cy, r):
    pts = []
    for k in range(48):
        t = 2 * math.pi * k / 48
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x * r / 17, cy - y * r / 17))
    return pts


def draw(cv, name, cx, cy, r, color=INK, fill=PAPER):
    """Draws emblem `name` centred on (cx, cy) within radius r."""
    w = max(1, r / 8)
    if name == "star":
        cv.poly(star_points(cx, cy, r), fill if fill != PAPER else GOLD, INK, w)
    elif name == "heart":
        cv.poly(heart_points(cx, cy + r * 0.05, r * 0.95), fill if fill != PAPER else PINK, INK, w)
    elif name == "controller":
        cv.rect((cx - r, cy - r * 0.45, cx + r, cy + r * 0.45), fill, INK, w, radius=r * 0.4)
        cv.rect((cx - r * 0.7, cy - r * 0.08, cx - r * 0.3, cy + r * 0.08), INK, None)
        cv.rect((cx - r * 0.58, cy - r * 0.2, cx - r * 0.42, cy + r * 0.2), INK, None)
        cv.ellipse((cx + r * 0.3, cy - r * 0.22, cx + r * 0.5, cy - r * 0.02), color, None)
        cv.ellipse((cx + r * 0.52, cy + r * 0.0, cx + r * 0.72, cy + r * 0.2), color, None)
    elif name == "film":
        cv.rect((cx - r, cy - r * 0.6, cx + r, cy + r * 0.6), INK, None, radius=r * 0.1)
        cv.rect((cx - r * 0.6, cy - r * 0.4, cx + r * 0.6, cy + r * 0.4), fill, None)
        for k in range(4):
            x = cx - r * 0.85 + k * 0.0
            y = cy - r * 0.45 + k * r * 0.3
            cv.rect((x, y, x + r * 0.12, y + r * 0.14), PAPER, None)
            cv.rect((cx + r * 0.73, y, cx + r * 0.85, y + r * 0.14), PAPER, None)
        cv.poly([(cx - r * 0.2, cy - r * 0.25), (cx + r * 0.3, cy), (cx - r * 0.2, cy + r * 0.25)], color, None)
    elif name == "wrench":
        cv.line([(cx - r * 0.7, cy + r * 0.7), (cx + r * 0.3, cy - r * 0.3)], INK, r * 0.38)
        cv.line([(cx - r * 0.7, cy + r * 0.7), (cx + r * 0.3, cy - r * 0.3)], fill, r * 0.22)
        cv.ellipse((cx + r * 0.05, cy - r * 0.85, cx + r * 0.85, cy - r * 0.05), fill, INK, w)
        cv.ellipse((cx + r * 0.35, cy - r * 0.75, cx + r * 0.75, cy - r * 0.35), color, None)
    elif name == "shirt":
        cv.poly([(cx - r * 0.35, cy - r * 0.8), (cx - r, cy - r * 0.4), (cx - r * 0.7, cy), (cx - r * 0.5, cy - r * 0.15),
                 (cx - r * 0.5, cy + r * 0.85), (cx + r * 0.5, cy + r * 0.85), (cx + r * 0.5, cy - r * 0.15),
                 (cx + r * 0.7, cy), (cx + r, cy - r * 0.4), (cx + r * 0.35, cy - r * 0.8),
                 (cx, cy - r * 0.55)], fill if fill != PAPER else color, INK, w)
    elif name == "mic":
        cv.rect((cx - r * 0.35, cy - r * 0.9, cx + r * 0.35, cy + r * 0.2), fill if fill != PAPER else color, INK, w,
                radius=r * 0.35)
        cv.line([(cx - r * 0.6, cy - r * 0.1), (cx - r * 0.6, cy + r * 0.15), (cx, cy + r * 0.5),
                 (cx + r * 0.6, cy + r * 0.15), (cx + r * 0.6, cy - r * 0.1)], INK, w * 1.4)
        cv.line([(cx, cy + r * 0.5), (cx, cy + r * 0.9)], INK, w * 1.4)
        cv.line([(cx - r * 0.4, cy + r * 0.9), (cx + r * 0.4, cy + r * 0.9)], INK, w * 1.4)
    elif name == "bag":
        cv.rect((cx - r * 0.75, cy - r * 0.35, cx + r * 0.75, cy + r * 0.85), fill if fill != PAPER else color, INK, w,
                radius=r * 0.12)
        cv.line([(cx - r * 0.35, cy - r * 0.35), (cx - r * 0.35, cy - r * 0.7), (cx + r * 0.35, cy - r * 0.7),
                 (cx + r * 0.35, cy - r * 0.35)], INK, w * 1.3)
    elif name == "fork":
        cv.ellipse((cx - r * 0.9, cy - r * 0.9, cx + r * 0.9, cy + r * 0.9), fill, INK, w)
        cv.line([(cx - r * 0.3, cy - r * 0.6), (cx - r * 0.3, cy + r * 0.6)], INK, w * 1.5)
        for dx in (-0.42, -0.3, -0.18):
            cv.line([(cx + r * dx, cy - r * 0.6), (cx + r * dx, cy - r * 0.2)], INK, w)
        cv.line([(cx + r * 0.3, cy - r * 0.6), (cx + r * 0.3, cy + r * 0.6)], INK, w * 1.8)
    elif name == "cup":
        cv.rect((cx - r * 0.6, cy - r * 0.4, cx + r * 0.4, cy + r * 0.7), fill, INK, w, radius=r * 0.15)
        cv.ellipse((cx + r * 0.25, cy - r * 0.2, cx + r * 0.8, cy + r * 0.35), None, INK, w * 1.3)
        cv.poly(heart_points(cx - r * 0.1, cy + r * 0.15, r * 0.3), color, None)
        cv.line([(cx - r * 0.3, cy - r * 0.6), (cx - r * 0.2, cy - r * 0.9)], INK, w)
        cv.line([(cx + r * 0.05, cy - r * 0.6), (cx + r * 0.15, cy - r * 0.9)], INK, w)
    elif name == "question":
        cv.ellipse((cx - r * 0.9, cy - r * 0.9, cx + r * 0.9, cy + r * 0.9), fill, INK, w)
        cv.text((cx, cy + r * 0.05), "?", int(r * 1.3), color)
    elif name == "exclaim":
        cv.ellipse((cx - r * 0.9, cy - r * 0.9, cx + r * 0.9, cy + r * 0.9), fill, INK, w)
        cv.text((cx, cy + r * 0.05), "!", int(r * 1.3), color)
    elif name == "note":
        cv.ellipse((cx - r * 0.75, cy + r * 0.3, cx - r * 0.15, cy + r * 0.8), color, INK, w)
        cv.ellipse((cx + r * 0.15, cy + r * 0.1, cx + r * 0.75, cy + r * 0.6), color, INK, w)
        cv.poly([(cx - r * 0.25, cy + r * 0.55), (cx - r * 0.25, cy - r * 0.7), (cx + r * 0.65, cy - r * 0.9),
                 (cx + r * 0.65, cy + r * 0.35), (cx + r * 0.55, cy + r * 0.35), (cx + r * 0.55, cy - r * 0.55),
                 (cx - r * 0.15, cy - r * 0.4), (cx - r * 0.15, cy + r * 0.55)], INK, None)
    elif name == "book":
        cv.poly([(cx - r, cy - r * 0.6), (cx, cy - r * 0.4), (cx, cy + r * 0.8), (cx - r, cy + r * 0.6)], fill, INK, w)
        cv.poly([(cx + r, cy - r * 0.6), (cx, cy - r * 0.4), (cx, cy + r * 0.8), (cx + r, cy + r * 0.6)],
                shade(fill, 0.9), INK, w)
        for k in range(3):
            y = cy - r * 0.25 + k * r * 0.25
            cv.line([(cx - r * 0.8, y - r * 0.1), (cx - r * 0.2, y + r * 0.02)], color, w * 0.8)
    elif name == "coin":
        cv.ellipse((cx - r * 0.9, cy - r * 0.9, cx + r * 0.9, cy + r * 0.9), GOLD, INK, w)
        cv.ellipse((cx - r * 0.65, cy - r * 0.65, cx + r * 0.65, cy + r * 0.65), shade(GOLD, 1.1), shade(GOLD, 0.75), w)
        cv.text((cx, cy + r * 0.02), "$", int(r * 0.95), shade(GOLD, 0.55))
    elif name == "bolt":
        cv.poly([(cx + r * 0.2, cy - r), (cx - r * 0.6, cy + r * 0.15), (cx - r * 0.05, cy + r * 0.15),
                 (cx - r * 0.25, cy + r), (cx + r * 0.6, cy - r * 0.2), (cx + r * 0.05, cy - r * 0.2)],
                fill if fill != PAPER else GOLD, INK, w)
    elif name == "person":
        cv.ellipse((cx - r * 0.35, cy - r * 0.9, cx + r * 0.35, cy - r * 0.2), fill if fill != PAPER else color, INK, w)
        cv.poly([(cx - r * 0.75, cy + r * 0.9), (cx - r * 0.6, cy + r * 0.1), (cx, cy - r * 0.1),
                 (cx + r * 0.6, cy + r * 0.1), (cx + r * 0.75, cy + r * 0.9)], fill if fill != PAPER else color, INK, w)
    elif name == "bulb":
        cv.ellipse((cx - r * 0.6, cy - r * 0.9, cx + r * 0.6, cy + r * 0.3), fill if fill != PAPER else GOLD, INK, w)
        cv.rect((cx - r * 0.3, cy + r * 0.25, cx + r * 0.3, cy + r * 0.8), (180, 180, 196), INK, w)
    elif name == "bubble":
        cv.rect((cx - r, cy - r * 0.7, cx + r, cy + r * 0.45), fill, INK, w, radius=r * 0.35)
        cv.poly([(cx - r * 0.4, cy + r * 0.4), (cx - r * 0.55, cy + r * 0.9), (cx, cy + r * 0.42)], fill, None)
        for k in (-0.45, 0, 0.45):
            cv.ellipse((cx + r * k - r * 0.12, cy - r * 0.24, cx + r * k + r * 0.12, cy), color, None)
    elif name == "brain":
        cv.ellipse((cx - r * 0.9, cy - r * 0.75, cx + r * 0.9, cy + r * 0.75), fill if fill != PAPER else color, INK, w)
        cv.line([(cx, cy - r * 0.7), (cx - r * 0.15, cy - r * 0.2), (cx + r * 0.1, cy + r * 0.2), (cx, cy + r * 0.7)],
                INK, w)
        cv.line([(cx - r * 0.6, cy - r * 0.2), (cx - r * 0.3, cy + r * 0.05)], INK, w)
        cv.line([(cx + r * 0.6, cy - r * 0.1), (cx + r * 0.35, cy + r * 0.25)], INK, w)
    elif name == "crown":
        cv.poly([(cx - r * 0.9, cy + r * 0.6), (cx - r * 0.9, cy - r * 0.5), (cx - r * 0.45, cy),
                 (cx, cy - r * 0.8), (cx + r * 0.45, cy), (cx + r * 0.9, cy - r * 0.5), (cx + r * 0.9, cy + r * 0.6)],
                GOLD, INK, w)
    elif name == "leaf":
        cv.poly([(cx - r * 0.8, cy + r * 0.8), (cx - r * 0.6, cy - r * 0.3), (cx + r * 0.1, cy - r * 0.85),
                 (cx + r * 0.85, cy - r * 0.85), (cx + r * 0.7, cy - r * 0.1), (cx + r * 0.1, cy + r * 0.6)],
                fill if fill != PAPER else (100, 190, 100), INK, w)
        cv.line([(cx - r * 0.8, cy + r * 0.8), (cx + r * 0.5, cy - r * 0.5)], INK, w)
    elif name == "fish":
        cv.ellipse((cx - r * 0.8, cy - r * 0.45, cx + r * 0.4, cy + r * 0.45), fill if fill != PAPER else color, INK, w)
        cv.poly([(cx + r * 0.3, cy), (cx + r * 0.9, cy - r * 0.45), (cx + r * 0.9, cy + r * 0.45)],
                fill if fill != PAPER else color, INK, w)
        cv.ellipse((cx - r * 0.55, cy - r * 0.15, cx - r * 0.38, cy + r * 0.02), INK, None)
    elif name == "gem":
        cv.poly([(cx - r * 0.8, cy - r * 0.3), (cx - r * 0.4, cy - r * 0.75), (cx + r * 0.4, cy - r * 0.75),
                 (cx + r * 0.8, cy - r * 0.3), (cx, cy + r * 0.85)], fill if fill != PAPER else NEON, INK, w)
        cv.line([(cx - r * 0.8, cy - r * 0.3), (cx + r * 0.8, cy - r * 0.3)], INK, w * 0.7)
    elif name == "house":
        cv.poly([(cx - r * 0.75, cy - r * 0.05), (cx, cy - r * 0.8), (cx + r * 0.75, cy - r * 0.05)], color, INK, w)
        cv.rect((cx - r * 0.55, cy - r * 0.1, cx + r * 0.55, cy + r * 0.75), fill, INK, w)
        cv.rect((cx - r * 0.15, cy + r * 0.25, cx + r * 0.15, cy + r * 0.75), color, None)
    elif name == "calendar":
        cv.rect((cx - r * 0.85, cy - r * 0.7, cx + r * 0.85, cy + r * 0.85), fill, INK, w, radius=r * 0.12)
        cv.rect((cx - r * 0.85, cy - r * 0.7, cx + r * 0.85, cy - r * 0.3), color, INK, w, radius=r * 0.12)
        for k in range(3):
            for m in range(3):
                x = cx - r * 0.5 + m * r * 0.5
                y = cy - r * 0.05 + k * r * 0.3
                cv.rect((x - r * 0.1, y - r * 0.08, x + r * 0.1, y + r * 0.08), shade(color, 0.8), None)
    elif name == "skip":
        for dx in (-0.45, 0.25):
            cv.poly([(cx + r * dx - r * 0.3, cy - r * 0.6), (cx + r * dx + r * 0.35, cy),
                     (cx + r * dx - r * 0.3, cy + r * 0.6)], fill if fill != PAPER else color, INK, w)
    elif name == "palette":
        cv.ellipse((cx - r * 0.9, cy - r * 0.7, cx + r * 0.9, cy + r * 0.7), (236, 210, 160), INK, w)
        for k, col in enumerate([(240, 80, 80), (80, 140, 240), (250, 210, 60), (90, 200, 110)]):
            a = -2.4 + k * 0.8
            x, y = cx + r * 0.55 * math.cos(a), cy + r * 0.4 * math.sin(a)
            cv.ellipse((x - r * 0.15, y - r * 0.15, x + r * 0.15, y + r * 0.15), col, None)
    else:
        # Any other name: its initial in a badge, so nothing is ever blank.
        cv.ellipse((cx - r * 0.9, cy - r * 0.9, cx + r * 0.9, cy + r * 0.9), fill, INK, w)
        cv.text((cx, cy + r * 0.05), name[:1].upper(), int(r * 1.1), color)
