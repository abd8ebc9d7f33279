"""The stage's summon effect: a ring of light opens on the stage floor, a column of pink light
rises from it with sparkles, flashes and fades. One sheet, its frames side by side, left to right.

Run alone from the repository root:  python3 tools/art/effects.py   (generate.py also runs it)
The game cuts the sheet by FRAME_W x FRAME_H and plays its FRAMES frames in order
(src/Streaming/LiveVenueStageEffect.h keeps the same three numbers). The image's bottom centre of
a frame is where the effect stands: the middle of the ring.
"""

import math
import os
import sys

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from look import CELL_H, CELL_W, GOLD, INK, PAPER, PINK, Canvas, Rng, mix, save  # noqa: E402

FRAMES = 12
FRAME_W = 192
FRAME_H = 256
OUT = "Project/Images/Effects/Appearance.png"

LIGHT = (255, 236, 246)


def ease_out(t):
    return 1.0 - (1.0 - t) * (1.0 - t)


def ring(cv, cx, cy, rx, alpha, color, width):
    """An isometric ring on the floor (2:1), drawn as an outline only."""
    if rx <= 1 or alpha <= 0:
        return
    ry = rx * CELL_H / CELL_W
    box = (cx - rx, cy - ry, cx + rx, cy + ry)
    cv._blend(lambda d: d.ellipse([v * 2 for v in box], outline=color + (int(alpha),), width=max(1, int(width * 2))))


def disc(cv, cx, cy, rx, alpha, color):
    if rx <= 1 or alpha <= 0:
        return
    ry = rx * CELL_H / CELL_W
    cv.ellipse((cx - rx, cy - ry, cx + rx, cy + ry), color + (int(alpha),), outline=None)


def column(cv, cx, base, half, height, alpha):
    """A vertical beam: bright core, softer pink sides, fading towards its top."""
    if alpha <= 0 or height <= 0:
        return
    steps = 64
    for k in range(steps):
        y0 = base - height * k / steps
        y1 = base - height * (k + 1) / steps
        fade = (1.0 - k / steps) ** 1.3
        for w, color, a in ((half, PINK, 0.45), (half * 0.55, mix(PINK, LIGHT, 0.6), 0.7), (half * 0.22, LIGHT, 0.95)):
            cv.poly([(cx - w, y0), (cx + w, y0), (cx + w, y1), (cx - w, y1)],
                    color + (int(alpha * a * fade),), outline=None)


def sparkle(cv, cx, cy, r, color):
    pts = []
    for k in range(8):
        rr = r if k % 2 == 0 else r * 0.3
        a = math.radians(-90 + 45 * k)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    cv.poly(pts, color, outline=INK, width=1.2)


def frame(i, rng_seeds):
    t = i / (FRAMES - 1)
    cv = Canvas(FRAME_W, FRAME_H)
    cx, base = FRAME_W / 2, FRAME_H - 24
    # The ring opens over the first third, holds, then thins out.
    open_t = ease_out(min(1.0, t / 0.35))
    fade = 1.0 if t < 0.7 else max(0.0, 1.0 - (t - 0.7) / 0.3)
    rx = 22 + 62 * open_t
    disc(cv, cx, base, rx, 70 * fade, PINK)
    ring(cv, cx, base, rx, 230 * fade, GOLD, 3.0)
    ring(cv, cx, base, rx * 0.72, 200 * fade, PINK, 2.0)
    # Runes: short strokes around the inner ring, turning as it opens.
    for k in range(8):
        a = math.radians(k * 45 + 40 * t)
        px = cx + math.cos(a) * rx * 0.86
        py = base + math.sin(a) * rx * 0.86 * CELL_H / CELL_W
        if fade > 0:
            cv.ellipse((px - 2.5, py - 1.5, px + 2.5, py + 1.5), GOLD + (int(220 * fade),), outline=None)
    # The beam rises from a quarter in, peaks at the flash and narrows away.
    rise = max(0.0, min(1.0, (t - 0.15) / 0.35))
    narrow = 1.0 if t < 0.65 else max(0.0, 1.0 - (t - 0.65) / 0.35)
    column(cv, cx, base, 34 * narrow + 4, (FRAME_H - 40) * ease_out(rise), 255 * narrow)
    # The flash where she appears.
    flash = max(0.0, 1.0 - abs(t - 0.55) / 0.18)
    if flash > 0:
        for k in range(6):
            r = (46 * flash + 10) * (1.0 - k / 7)
            cv.ellipse((cx - r, base - 96 - r, cx + r, base - 96 + r), mix(PINK, LIGHT, 0.4 + k * 0.12) + (int(60 * flash),),
                       outline=None)
    # Sparkles drift up out of the ring, each on its own path.
    for k, seed in enumerate(rng_seeds):
        rng = Rng(seed)
        start = rng.range(0.05, 0.5)
        life = rng.range(0.35, 0.5)
        u = (t - start) / life
        if u < 0 or u > 1:
            continue
        a = rng.range(0, math.tau)
        sx = cx + math.cos(a) * rng.range(0.3, 0.9) * 80
        sy = base + math.sin(a) * 18 - ease_out(u) * rng.range(90, 180)
        r = (1.0 - abs(u - 0.4) / 0.6) * rng.range(5, 9)
        if r > 1.5:
            sparkle(cv, sx, sy, r, GOLD if k % 3 else PAPER)
    return cv.final()


def generate(assets, log=print):
    seeds = [f"appearance-sparkle-{k}" for k in range(14)]
    sheet = Image.new("RGBA", (FRAME_W * FRAMES, FRAME_H), (0, 0, 0, 0))
    for i in range(FRAMES):
        sheet.alpha_composite(frame(i, seeds), (i * FRAME_W, 0))
    save(sheet, os.path.join(assets, OUT), colors=0)
    log(f"summon effect: {FRAMES} frames of {FRAME_W}x{FRAME_H}")


if __name__ == "__main__":
    root = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    generate(os.path.join(root, "assets"))
