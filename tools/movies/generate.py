#!/usr/bin/env python3
# Writes the game's movies as WebM (VP8 video, Vorbis sound from our own music) under
# assets/Movies/, and the catalogue lines that give them the addresses the game plays:
#   opening movie, the insert-song movie and the eight tutorial clips (four topics, ja and en).
# Every frame is drawn here with Pillow from a few simple scenes in the game's colours (the
# streamer's silhouette, the stage lights, the town at dusk) and piped to the ffmpeg CLI.
# Run by hand after tools/audio/generate.py (the soundtracks are read from assets/Audio/BGM):
#   python3 tools/movies/generate.py [name ...]
# Output is committed; the same sources give the same files on every run.
import argparse
import math
import os
import shutil
import subprocess
import sys
import tempfile
import time
import zlib
from concurrent.futures import ThreadPoolExecutor

try:
    from PIL import Image, ImageDraw, ImageFilter, ImageFont
except ImportError:
    raise SystemExit('Pillow is missing: run with the system Python (Debian package python3-pil)')

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, '..', '..', 'assets'))
OUT = os.path.join(ASSETS, 'Movies')
W, H = 640, 360
FPS = 24

# --- Look --------------------------------------------------------------------------------
# Dusk colours: a deep violet night, warm pink and aqua lights, cream highlights. The streamer
# is always the one dark silhouette with two tails and a bright rim light, so she reads at a
# glance in every scene.
NIGHT = (28, 22, 56)
DUSK = (92, 58, 128)
HORIZON = (238, 146, 150)
PINK = (255, 120, 180)
AQUA = (90, 224, 230)
CREAM = (255, 240, 214)
GOLD = (255, 206, 96)
INK = (20, 16, 36)
PANEL = (46, 38, 86)
PANEL_EDGE = (150, 130, 230)
GREEN = (120, 220, 140)

FONT_FILES = {
    'en': ['/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf'],
    'ja': ['/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc'],
}


def font(locale, size):
    for path in FONT_FILES[locale] + FONT_FILES['en']:
        if os.path.exists(path):
            return ImageFont.truetype(path, size)
    return ImageFont.load_default()


def rnd(name):
    """A tiny deterministic generator (a linear congruential one seeded by the name)."""
    state = [zlib.crc32(name.encode()) or 1]

    def next_value():
        state[0] = (state[0] * 1103515245 + 12345) & 0x7FFFFFFF
        return state[0] / 0x7FFFFFFF

    return next_value


def lerp(a, b, u):
    return tuple(int(round(x + (y - x) * u)) for x, y in zip(a, b))


def ease(u):
    u = min(1.0, max(0.0, u))
    return u * u * (3 - 2 * u)


def sky(top, bottom):
    img = Image.new('RGB', (W, H))
    d = ImageDraw.Draw(img)
    for y in range(H):
        d.line([(0, y), (W, y)], fill=lerp(top, bottom, (y / H) ** 1.4))
    return img


def stars(img, name, count, t, height):
    d = ImageDraw.Draw(img)
    r = rnd(name)
    for i in range(count):
        x, y = r() * W, r() * height
        tw = 0.5 + 0.5 * math.sin(t * (1 + r() * 3) + i)
        c = lerp(DUSK, CREAM, tw)
        d.point((x, y), fill=c)
        if i % 7 == 0:
            d.line([(x - 2, y), (x + 2, y)], fill=c)
            d.line([(x, y - 2), (x, y + 2)], fill=c)


# --- Pieces of scenery ---------------------------------------------------------------------

def streamer(d, cx, base, scale, t, pose='idle', rim=PINK):
    """The streamer: round head, two long tails, a bow, shoulders and arms; the rim light
    traces her outline so the dark shape stays readable on dark backgrounds."""
    s = scale
    bob = math.sin(t * 2.2) * 2 * s
    head_y = base - 118 * s + bob
    sway = math.sin(t * 1.6) * 6 * s
    # arm angles in degrees out from hanging straight down
    arm_l = arm_r = 15.0
    if pose == 'wave':
        arm_r = 140 + 20 * math.sin(t * 7)
    elif pose == 'sing':
        arm_r = 110
        arm_l = 125 + 20 * math.sin(t * 3)
    elif pose == 'type':
        arm_l = arm_r = -25 + 6 * math.sin(t * 14)

    def shape(outline, width, colour):
        # tails
        for side in (-1, 1):
            x0 = cx + side * 28 * s
            pts = [(x0, head_y - 8 * s), (x0 + side * (22 * s + sway * side * 0.3), head_y + 40 * s),
                   (x0 + side * (16 * s + sway * 0.5), head_y + 96 * s), (x0 + side * 4 * s, head_y + 60 * s)]
            d.polygon(pts, fill=colour, outline=outline, width=width)
        # body
        body = [(cx - 34 * s, base), (cx - 24 * s, head_y + 38 * s), (cx + 24 * s, head_y + 38 * s), (cx + 34 * s, base)]
        d.polygon(body, fill=colour, outline=outline, width=width)
        # arms
        for side, angle in ((-1, arm_l), (1, arm_r)):
            sx, sy = cx + side * 24 * s, head_y + 44 * s
            a = math.radians(angle)
            ex, ey = sx + side * math.sin(a) * 52 * s, sy + math.cos(a) * 52 * s
            d.line([(sx, sy), (ex, ey)], fill=outline or colour, width=int(12 * s) + 2 * width)
            d.line([(sx, sy), (ex, ey)], fill=colour, width=int(12 * s))
            d.ellipse([ex - 7 * s, ey - 7 * s, ex + 7 * s, ey + 7 * s], fill=colour, outline=outline, width=width)
        # head
        d.ellipse([cx - 30 * s, head_y - 30 * s, cx + 30 * s, head_y + 30 * s], fill=colour, outline=outline, width=width)
        # bow
        d.polygon([(cx - 2 * s, head_y - 30 * s), (cx - 20 * s, head_y - 44 * s), (cx - 16 * s, head_y - 22 * s)],
                  fill=colour, outline=outline, width=width)
        d.polygon([(cx + 2 * s, head_y - 30 * s), (cx + 20 * s, head_y - 44 * s), (cx + 16 * s, head_y - 22 * s)],
                  fill=colour, outline=outline, width=width)

    shape(rim, max(2, int(3 * s)), INK)
    # the two eyes, blinking now and then
    if (t % 3.1) > 0.12:
        for side in (-1, 1):
            ex = cx + side * 11 * s
            d.ellipse([ex - 4 * s, head_y - 2 * s, ex + 4 * s, head_y + 8 * s], fill=CREAM)


def desk(d, cx, base, s, t, screen_colour=AQUA):
    d.rectangle([cx - 120 * s, base - 10 * s, cx + 120 * s, base + 6 * s], fill=(70, 52, 110))
    d.rectangle([cx - 108 * s, base + 6 * s, cx - 96 * s, base + 60 * s], fill=(60, 44, 96))
    d.rectangle([cx + 96 * s, base + 6 * s, cx + 108 * s, base + 60 * s], fill=(60, 44, 96))
    # monitor with a moving picture
    mx, my = cx + 70 * s, base - 70 * s
    d.rectangle([mx - 44 * s, my - 30 * s, mx + 44 * s, my + 30 * s], fill=INK, outline=PANEL_EDGE, width=2)
    glow = 0.6 + 0.4 * math.sin(t * 3)
    d.rectangle([mx - 38 * s, my - 24 * s, mx + 38 * s, my + 24 * s], fill=lerp(PANEL, screen_colour, glow * 0.6))
    d.rectangle([mx - 4 * s, my + 30 * s, mx + 4 * s, base - 10 * s], fill=PANEL_EDGE)
    # microphone
    d.line([(cx - 60 * s, base - 10 * s), (cx - 60 * s, base - 60 * s)], fill=PANEL_EDGE, width=3)
    d.rounded_rectangle([cx - 68 * s, base - 86 * s, cx - 52 * s, base - 56 * s], radius=int(8 * s), fill=(200, 200, 220))


def town(img, t, horizon, pan=0.0, lit=1.0):
    """A row of town buildings at dusk; windows light up over time."""
    d = ImageDraw.Draw(img)
    r = rnd('town')
    x = -40 - (pan % 80)
    i = 0
    while x < W + 80:
        bw = 40 + int(r() * 60)
        bh = 50 + int(r() * 140)
        shade = lerp((40, 30, 78), (70, 50, 110), r())
        top = horizon - bh
        d.rectangle([x, top, x + bw, horizon], fill=shade)
        if r() < 0.3:
            d.polygon([(x - 4, top), (x + bw / 2, top - 22), (x + bw + 4, top)], fill=lerp(shade, INK, 0.3))
        for wy in range(int(top) + 10, horizon - 8, 16):
            for wx in range(int(x) + 8, int(x + bw) - 8, 14):
                on = (math.sin(wx * 0.37 + wy * 0.91 + i) * 0.5 + 0.5) < lit
                d.rectangle([wx, wy, wx + 6, wy + 8], fill=GOLD if on else lerp(shade, INK, 0.2))
        x += bw + 6 + int(r() * 10)
        i += 1
    d.rectangle([0, horizon, W, H], fill=(34, 26, 64))
    # a road with moving lamp reflections
    for k in range(12):
        lx = (k * 70 - t * 40 - pan) % (W + 70) - 35
        d.rectangle([lx, horizon + 30, lx + 36, horizon + 34], fill=(90, 76, 150))


def light_cones(base, t, colours, origin_y=-10):
    layer = Image.new('RGBA', (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    n = len(colours)
    for i, c in enumerate(colours):
        ox = W * (i + 0.5) / n
        ang = math.sin(t * (0.8 + 0.2 * i) + i * 1.7) * 0.45
        length = H * 1.3
        spread = 0.16
        p1 = (ox + math.sin(ang - spread) * length, origin_y + math.cos(ang - spread) * length)
        p2 = (ox + math.sin(ang + spread) * length, origin_y + math.cos(ang + spread) * length)
        d.polygon([(ox, origin_y), p1, p2], fill=c + (70,))
    layer = layer.filter(ImageFilter.GaussianBlur(6))
    return Image.alpha_composite(base.convert('RGBA'), layer).convert('RGB')


def crowd(d, t, y, count, name, beat=2.0):
    r = rnd(name)
    for i in range(count):
        x = (i + 0.5) * W / count + (r() - 0.5) * 20
        hop = abs(math.sin(t * math.pi * beat / 2 + r() * 0.8)) * 6
        hy = y - hop + r() * 10
        d.ellipse([x - 12, hy - 12, x + 12, hy + 12], fill=INK)
        d.rectangle([x - 16, hy + 8, x + 16, H], fill=INK)
        stick = PINK if i % 3 == 0 else AQUA if i % 3 == 1 else GOLD
        a = math.sin(t * math.pi * beat + i) * 0.6
        sx, sy = x + 12, hy - 4
        d.line([(sx, sy), (sx + math.sin(a) * 26, sy - math.cos(a) * 26)], fill=stick, width=5)


def caption(img, text, locale, t, start=0.3):
    u = ease((t - start) / 0.4)
    if u <= 0:
        return
    d = ImageDraw.Draw(img)
    f = font(locale, 22)
    box = d.textbbox((0, 0), text, font=f)
    tw = box[2] - box[0]
    y = H - 56 + (1 - u) * 20
    d.rounded_rectangle([W / 2 - tw / 2 - 18, y - 8, W / 2 + tw / 2 + 18, y + 34], radius=14, fill=PANEL, outline=PANEL_EDGE, width=2)
    d.text((W / 2 - tw / 2, y - box[1] + 1), text, font=f, fill=CREAM)


def pointer(d, x, y, pressed=False):
    pts = [(x, y), (x, y + 22), (x + 6, y + 17), (x + 11, y + 27), (x + 15, y + 25), (x + 10, y + 15), (x + 17, y + 15)]
    d.polygon(pts, fill=CREAM if not pressed else GOLD, outline=INK, width=2)


def panel(d, box, title=None, fnt=None):
    d.rounded_rectangle(box, radius=12, fill=PANEL, outline=PANEL_EDGE, width=3)
    if title and fnt:
        d.text((box[0] + 14, box[1] + 8), title, font=fnt, fill=CREAM)


def bar(d, box, u, colour):
    d.rounded_rectangle(box, radius=6, fill=INK)
    x1 = box[0] + (box[2] - box[0]) * max(0.0, min(1.0, u))
    if x1 > box[0] + 4:
        d.rounded_rectangle([box[0], box[1], x1, box[3]], radius=6, fill=colour)


def sparkle(d, x, y, size, colour):
    d.polygon([(x, y - size), (x + size * 0.25, y), (x, y + size), (x - size * 0.25, y)], fill=colour)
    d.polygon([(x - size, y), (x, y + size * 0.25), (x + size, y), (x, y - size * 0.25)], fill=colour)


def iso_tile(d, cx, cy, w, colour, edge):
    h = w / 2
    d.polygon([(cx, cy - h / 2), (cx + w / 2, cy), (cx, cy + h / 2), (cx - w / 2, cy)], fill=colour, outline=edge)


def iso_box(d, cx, cy, w, height, top, left, right):
    h = w / 2
    d.polygon([(cx - w / 2, cy), (cx, cy + h / 2), (cx, cy + h / 2 - height), (cx - w / 2, cy - height)], fill=left)
    d.polygon([(cx + w / 2, cy), (cx, cy + h / 2), (cx, cy + h / 2 - height), (cx + w / 2, cy - height)], fill=right)
    d.polygon([(cx, cy - h / 2 - height), (cx + w / 2, cy - height), (cx, cy + h / 2 - height), (cx - w / 2, cy - height)], fill=top)


# --- Scenes: each draws the frame at time t of a clip lasting `duration` -------------------

TEXTS = {
    'Streaming': {'en': ['Go live from the office desk', 'Viewers and comments come in', 'Finish strong for a high rank'],
                  'ja': ['オフィスの机から配信しよう', '視聴者とコメントが集まる', '最後まで盛り上げて高ランク']},
    'Equipment': {'en': ['Pick equipment from the list', 'Place it on a free tile', 'Use it to grow your skills'],
                  'ja': ['リストから設備を選ぼう', '空いているマスに置く', '使ってスキルを伸ばそう']},
    'Commission': {'en': ['Residents post commissions', 'Work on one until it is done', 'Collect the reward'],
                   'ja': ['住人から依頼が届く', '完了まで取り組もう', '報酬を受け取ろう']},
    'Scenario': {'en': ['New episodes unlock as you grow', 'Read the story at your pace', 'Meet the people of the town'],
                 'ja': ['成長すると新しいお話が解放', '自分のペースで読もう', '街の人たちと出会おう']},
}


def caption_for(topic, locale, t, duration):
    lines = TEXTS[topic][locale]
    part = min(len(lines) - 1, int(t / (duration / len(lines))))
    return lines[part], part * duration / len(lines)


def scene_streaming(t, duration, locale):
    img = sky((36, 28, 70), (64, 44, 104))
    d = ImageDraw.Draw(img)
    # window with the town outside
    d.rectangle([40, 40, 250, 190], fill=(60, 44, 110), outline=PANEL_EDGE, width=3)
    win = sky(NIGHT, HORIZON).crop((0, 60, 210, 210))
    town(win, t, 130, pan=t * 10)
    img.paste(win.resize((206, 146)), (42, 42))
    streamer(d, 300, 300, 1.0, t, pose='wave' if t < 2.5 else 'type')
    desk(d, 330, 300, 1.0, t)
    # stream window: live badge, viewers, comments
    panel(d, [430, 30, 620, 250])
    live = int(t * 2) % 2 == 0
    d.rounded_rectangle([444, 42, 504, 64], radius=8, fill=PINK if live else (200, 90, 140))
    d.text((452, 44), 'LIVE', font=font('en', 16), fill=CREAM)
    viewers = int(12 + 340 * ease(t / duration) + 6 * math.sin(t * 5))
    d.text((512, 44), f'{viewers:>4}', font=font('en', 16), fill=GOLD)
    for k in range(6):
        y = 230 - ((t * 34 + k * 30) % 170)
        if y < 74:
            continue
        w = 60 + (k * 37) % 90
        colour = [AQUA, PINK, GOLD, CREAM, GREEN, PANEL_EDGE][k]
        d.ellipse([446, y, 462, y + 16], fill=colour)
        d.rounded_rectangle([468, y + 2, 468 + w, y + 14], radius=6, fill=lerp(PANEL, CREAM, 0.35))
    bar(d, [444, 228, 606, 240], t / duration, PINK)
    text, start = caption_for('Streaming', locale, t, duration)
    caption(img, text, locale, t, start + 0.2)
    return img


def scene_equipment(t, duration, locale):
    img = sky((30, 24, 62), (52, 40, 96))
    d = ImageDraw.Draw(img)
    cx, cy, tw = 250, 150, 64
    for gx in range(5):
        for gy in range(5):
            x = cx + (gx - gy) * tw / 2
            y = cy + (gx + gy) * tw / 4
            iso_tile(d, x, y, tw, (86, 70, 140) if (gx + gy) % 2 else (96, 80, 152), (120, 100, 190))
    # existing furniture
    iso_box(d, cx + (0 - 3) * tw / 2, cy + 3 * tw / 4, tw, 30, (150, 120, 200), (90, 70, 140), (110, 90, 170))
    # list panel with three choices
    f = font(locale, 16)
    panel(d, [460, 30, 620, 250])
    names = {'en': ['Desk', 'Shelf', 'Piano'], 'ja': ['机', '本棚', 'ピアノ']}[locale]
    chosen = 2
    for k, name in enumerate(names):
        y = 50 + k * 60
        sel = k == chosen and t > 1.2
        d.rounded_rectangle([474, y, 606, y + 48], radius=8, fill=lerp(PANEL, PINK, 0.5) if sel else INK, outline=PANEL_EDGE)
        d.text((486, y + 14), name, font=f, fill=CREAM)
    # the chosen piece follows the pointer to its tile, then drops in
    target = (cx + (2 - 2) * tw / 2, cy + (2 + 2) * tw / 4)
    start = (540, 170)
    u = ease((t - 1.8) / 2.0)
    px = start[0] + (target[0] - start[0]) * u
    py = start[1] + (target[1] - start[1]) * u
    if t > 1.8:
        drop = max(0.0, 1 - (t - 3.8) / 0.3) * 26 if t > 3.8 else 26
        iso_tile(d, target[0], target[1], tw, lerp(PANEL, GREEN, 0.5 + 0.3 * math.sin(t * 8)), GREEN)
        iso_box(d, px, py - drop, tw * 0.8, 40, (255, 200, 220), (180, 100, 150), (220, 130, 180))
        if t > 4.1:
            for k in range(5):
                a = k * 1.256 + t
                rr = 30 + (t - 4.1) * 40
                if rr < 90:
                    sparkle(d, target[0] + math.cos(a) * rr, target[1] - 20 + math.sin(a) * rr * 0.5, 6, GOLD)
    pointer(d, px + 10 if t > 1.8 else 470 + 60 * ease(t / 1.2), py + 6 if t > 1.8 else 200 - 20 * ease(t / 1.2), pressed=1.1 < t < 1.5)
    if t > 4.6:
        streamer(d, target[0] - 90, target[1] + 40, 0.55, t, pose='wave', rim=AQUA)
    text, s = caption_for('Equipment', locale, t, duration)
    caption(img, text, locale, t, s + 0.2)
    return img


def scene_commission(t, duration, locale):
    img = sky(NIGHT, HORIZON)
    stars(img, 'commission', 40, t, 120)
    town(img, t, 240, pan=t * 6, lit=0.6)
    d = ImageDraw.Draw(img)
    f = font(locale, 16)
    # a resident with a notice above the head
    rx = 120
    d.ellipse([rx - 14, 196, rx + 14, 224], fill=(60, 140, 130), outline=AQUA, width=2)
    d.rectangle([rx - 16, 222, rx + 16, 262], fill=(60, 140, 130), outline=AQUA, width=2)
    if int(t * 3) % 2 == 0 or t > 2:
        d.ellipse([rx - 14, 160, rx + 14, 188], fill=GOLD)
        d.text((rx - 4, 162), '!', font=font('en', 20), fill=INK)
    panel(d, [260, 40, 600, 200])
    title = {'en': 'Commission', 'ja': '依頼'}[locale]
    d.text((280, 52), title, font=font(locale, 20), fill=GOLD)
    d.rounded_rectangle([280, 90, 580, 104], radius=6, fill=lerp(PANEL, CREAM, 0.3))
    d.rounded_rectangle([280, 112, 500, 126], radius=6, fill=lerp(PANEL, CREAM, 0.3))
    u = ease((t - 2.0) / (duration * 0.45))
    bar(d, [280, 150, 580, 168], u, GREEN)
    d.text((280, 172), f'{int(u * 100):3d}%', font=f, fill=CREAM)
    if u >= 1.0:
        k = t - (2.0 + duration * 0.45)
        for c in range(6):
            cy = 120 - k * 60 + c * 8
            cx = 420 + math.sin(c * 2.1) * 60
            if cy > 30:
                d.ellipse([cx - 10, cy - 10, cx + 10, cy + 10], fill=GOLD, outline=(200, 150, 40), width=2)
    streamer(d, 200, 300, 0.6, t, pose='idle')
    text, s = caption_for('Commission', locale, t, duration)
    caption(img, text, locale, t, s + 0.2)
    return img


def scene_scenario(t, duration, locale):
    img = sky(DUSK, HORIZON)
    town(img, t, 230, pan=t * 3, lit=0.4)
    img = img.filter(ImageFilter.GaussianBlur(2))
    d = ImageDraw.Draw(img)
    # two story portraits, the speaker brighter
    speaker = int(t / 1.6) % 2
    streamer(d, 180, 330, 1.3, t, pose='idle', rim=PINK if speaker == 0 else (120, 90, 140))
    d.ellipse([420, 110, 500, 190], fill=INK, outline=AQUA if speaker == 1 else (80, 100, 120), width=4)
    d.rectangle([410, 180, 510, 330], fill=INK, outline=AQUA if speaker == 1 else (80, 100, 120), width=4)
    # the message window with its text typed out
    panel(d, [30, 230, 610, 320])
    f = font(locale, 18)
    lines = {'en': ['Today is a good day to stream!', 'Then let us tell everyone.'],
             'ja': ['今日は配信日和だね!', 'じゃあ、みんなに知らせよう。']}[locale]
    line = lines[speaker]
    shown = line[: int((t % 1.6) / 1.2 * len(line)) + 1]
    d.text((52, 252), shown, font=f, fill=CREAM)
    if t % 1.6 > 1.25:
        d.polygon([(586, 300), (598, 300), (592, 308)], fill=GOLD)
    text, s = caption_for('Scenario', locale, t, duration)
    f2 = font(locale, 18)
    box = d.textbbox((0, 0), text, font=f2)
    d.rounded_rectangle([W / 2 - (box[2] - box[0]) / 2 - 14, 10, W / 2 + (box[2] - box[0]) / 2 + 14, 44], radius=12, fill=PANEL, outline=PANEL_EDGE, width=2)
    d.text((W / 2 - (box[2] - box[0]) / 2, 16 - box[1] + 2), text, font=f2, fill=GOLD)
    return img


def scene_opening(t, duration, locale):
    # The town at dusk, the camera rises to the sky, the stage lights come up on the streamer,
    # and the game's name appears.
    rise = ease((t - 3.0) / 3.0) * 120
    img = sky(NIGHT, lerp(HORIZON, DUSK, ease(t / duration)))
    stars(img, 'opening', 90, t, 260)
    town(img, t, int(300 + rise), pan=t * 12, lit=min(1.0, t / 3))
    if t > 5.5:
        img = light_cones(img, t, [PINK, AQUA, GOLD, AQUA, PINK])
        d = ImageDraw.Draw(img)
        u = ease((t - 5.5) / 1.5)
        streamer(d, W / 2, 330 + (1 - u) * 120, 1.3, t, pose='sing' if t > 9 else 'wave')
    d = ImageDraw.Draw(img)
    if t > 9.5:
        u = ease((t - 9.5) / 1.2)
        f = font('en', 44)
        title = "Ruvi's Stream Days"
        box = d.textbbox((0, 0), title, font=f)
        x = W / 2 - (box[2] - box[0]) / 2
        y = 40 + (1 - u) * -30
        d.text((x + 3, y + 3), title, font=f, fill=INK)
        d.text((x, y), title, font=f, fill=lerp(NIGHT, CREAM, u))
        for k in range(8):
            sparkle(d, x + (box[2] - box[0]) * ((k * 0.13 + t * 0.1) % 1), y + 8 + 30 * math.sin(k + t), 4 + 3 * math.sin(t * 4 + k), GOLD)
    fade = min(1.0, t / 0.8, (duration - t) / 0.8)
    if fade < 1.0:
        img = Image.blend(Image.new('RGB', (W, H), (0, 0, 0)), img, max(0.0, fade))
    return img


def scene_insert_song(t, duration, locale):
    img = sky((18, 12, 40), (60, 30, 90))
    stars(img, 'song', 60, t, 140)
    beat = 124 / 60.0
    flash = 0.5 + 0.5 * math.cos(t * math.pi * beat)
    img = light_cones(img, t, [PINK, AQUA, GOLD, PINK, AQUA, GOLD] if t > 4 else [AQUA, PINK])
    d = ImageDraw.Draw(img)
    # the stage and its rim of lights
    d.rectangle([0, 250, W, 290], fill=(50, 36, 90))
    for k in range(16):
        c = [PINK, AQUA, GOLD][k % 3] if (k + int(t * beat)) % 2 else lerp(PANEL, CREAM, 0.3)
        d.ellipse([k * 40 + 14, 258, k * 40 + 26, 270], fill=c)
    streamer(d, W / 2, 256, 1.1, t, pose='sing', rim=lerp(PINK, AQUA, flash))
    # floating notes
    for k in range(6):
        y = 200 - ((t * 30 + k * 40) % 180)
        x = W / 2 + 80 + 30 * math.sin(t + k) if k % 2 else W / 2 - 90 - 30 * math.sin(t + k)
        d.ellipse([x, y, x + 10, y + 8], fill=CREAM)
        d.line([(x + 9, y + 4), (x + 9, y - 16)], fill=CREAM, width=2)
    crowd(d, t, 320, 14, 'song', beat)
    fade = min(1.0, t / 1.0, (duration - t) / 1.2)
    if fade < 1.0:
        img = Image.blend(Image.new('RGB', (W, H), (0, 0, 0)), img, max(0.0, fade))
    return img


# name -> (address folder, scene, seconds, locale, music track, music volume)
MOVIES = {'Video_Op': ('VideoPanel', scene_opening, 14.0, 'en', 'OP_Inst', 1.0),
          'Video_InsertSong': ('VideoPanel', scene_insert_song, 20.0, 'en', 'BGM_InsertSong', 1.0)}
TUTORIAL_SCENES = {'Commission': scene_commission, 'Equipment': scene_equipment,
                   'Scenario': scene_scenario, 'Streaming': scene_streaming}
for topic, scene in TUTORIAL_SCENES.items():
    for loc in ('ja', 'en'):
        MOVIES[f'Video_Tutorial01_{topic}_{loc}'] = ('TutorialGuide', scene, 7.5, loc, 'BGM_Main', 0.5)


def address_of(name):
    return f'Assets/Project/UIParts/{MOVIES[name][0]}/{name}.mp4'


def file_of(name):
    return os.path.join(OUT, MOVIES[name][0], name + '.webm')


def encode(name):
    folder, scene, duration, locale, track, volume = MOVIES[name]
    music = os.path.join(ASSETS, 'Audio', 'BGM', track + '.ogg')
    if not os.path.exists(music):
        raise SystemExit(f'{music} is missing: run tools/audio/generate.py first')
    out = file_of(name)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    fade_at = max(0.0, duration - 1.5)
    cmd = ['ffmpeg', '-hide_banner', '-loglevel', 'error', '-y',
           '-f', 'rawvideo', '-pix_fmt', 'rgb24', '-s', f'{W}x{H}', '-r', str(FPS), '-i', '-',
           '-i', music,
           '-map', '0:v', '-map', '1:a',
           '-af', f'volume={volume},afade=t=out:st={fade_at}:d=1.5', '-t', str(duration),
           '-c:v', 'libvpx', '-b:v', '500k', '-crf', '12', '-deadline', 'good', '-cpu-used', '2',
           '-threads', '1', '-auto-alt-ref', '0', '-g', str(FPS * 2),
           '-c:a', 'libvorbis', '-q:a', '1', '-ac', '2', '-ar', '32000',
           '-fflags', '+bitexact', '-flags:v', '+bitexact', '-flags:a', '+bitexact', '-map_metadata', '-1',
           out]
    proc = subprocess.Popen(cmd, stdin=subprocess.PIPE)
    frames = int(round(duration * FPS))
    for i in range(frames):
        proc.stdin.write(scene(i / FPS, duration, locale).tobytes())
    proc.stdin.close()
    if proc.wait() != 0:
        raise SystemExit(f'ffmpeg failed on {name}')
    return name, os.path.getsize(out)


def write_addresses():
    lines = ['# The movies, drawn by tools/movies/generate.py: each address plays its WebM file.']
    lines += [f'{address_of(n)} => Movies/{MOVIES[n][0]}/{n}.webm' for n in sorted(MOVIES)]
    with open(os.path.join(OUT, 'movies.addresses'), 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines) + '\n')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('names', nargs='*')
    parser.add_argument('--jobs', type=int, default=3)
    parser.add_argument('--stills', default=os.path.join(tempfile.gettempdir(), 'ruvi-movie-stills'))
    parser.add_argument('--still', help='write one frame of each named movie at this time (s) into the folder --stills')
    args = parser.parse_args()
    names = args.names or sorted(MOVIES)
    unknown = [n for n in names if n not in MOVIES]
    if unknown:
        raise SystemExit('unknown movies: ' + ', '.join(unknown))
    if args.still is not None:
        os.makedirs(args.stills, exist_ok=True)
        for n in names:
            _, scene, duration, locale, _, _ = MOVIES[n]
            scene(float(args.still), duration, locale).save(os.path.join(args.stills, f'{n}_{args.still}.png'))
        return
    if shutil.which('ffmpeg') is None:
        raise SystemExit('ffmpeg is missing')
    started = time.monotonic()
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for name, size in pool.map(encode, names):
            print(f'{name}: {size / 1e3:.0f} kB')
    write_addresses()
    total = sum(os.path.getsize(file_of(n)) for n in MOVIES if os.path.exists(file_of(n)))
    print(f'{len(names)} movies in {time.monotonic() - started:.1f} s; assets/Movies holds {total / 1e6:.1f} MB')


if __name__ == '__main__':
    main()
