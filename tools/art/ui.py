"""Screens' images: rank, item, status, category, reward, notice and fan icons, calendar moons, the
map's cursor and outline tiles, logos and title art, story backgrounds and stills, the staff roll,
the stream frame, and the contact sheet used to look at everything at once."""

import csv
import math
import os

from PIL import Image

import icons
import people
from look import (CELL_H, CELL_W, GOLD, INK, NEON, PAPER, PAPER_DARK, PINK, RANK_COLORS, STATUS_COLORS, ACCENTS,
                  GRASS, WATER, ROOF, WALL, FLOOR, WOOD, Canvas, Rng, diamond, mix, save, shade)


# ---- map overlay tiles ------------------------------------------------------------------------
AREA_SIDES = ["TL_BL_TR_BR", "BL_TR_BR", "TL_BL_BR", "TL_BL_TR", "TL_TR_BR", "BL_BR", "BL_TR", "TL_BL", "TL_BR",
              "TL_TR", "TR_BR", "BL", "BR", "TL", "TR"]


def map_tiles(tiles_dir):
    out = []
    cv = Canvas(CELL_W, CELL_H)
    d = diamond(CELL_W / 2, CELL_H, 0.96)
    cv.poly(d, (255, 236, 120, 90), (255, 214, 60), 3)
    save(cv.final(), os.path.join(tiles_dir, "Cursor/TileCursor_Highlight.png"), colors=64)
    out.append(("Tiles/Cursor/TileCursor_Highlight", "Tiles/Cursor/TileCursor_Highlight.png"))
    for sides in AREA_SIDES:
        cv = Canvas(CELL_W, CELL_H)
        b, r, t, l = diamond(CELL_W / 2, CELL_H, 0.98)
        cv.poly([b, r, t, l], (80, 240, 220, 50), outline=None)
        edges = {"TL": (l, t), "BL": (l, b), "TR": (t, r), "BR": (b, r)}
        for side in sides.split("_"):
            cv.line(list(edges[side]), (60, 230, 210), 4)
        name = f"BuildingArea_{sides}"
        save(cv.final(), os.path.join(tiles_dir, f"BuildingArea/{name}.png"), colors=64)
        out.append((f"Tiles/BuildingArea/{name}", f"Tiles/BuildingArea/{name}.png"))
    return out


# ---- calendar moons ---------------------------------------------------------------------------
def moon(phase, size=96):
    """Day 2..7 of the week: a waxing moon that is full on day 7."""
    from PIL import ImageChops, ImageDraw
    cv = Canvas(size, size)
    c = size / 2
    r = size * 0.42
    cv.ellipse((c - r, c - r, c + r, c + r), (70, 74, 120), INK, 3)
    img = cv.final()
    lit = (phase - 1) / 6  # 1/6 .. 1
    big = size * 4
    k = big / size
    disc = Image.new("L", (big, big), 0)
    ImageDraw.Draw(disc).ellipse(((c - r + 2) * k, (c - r + 2) * k, (c + r - 2) * k, (c + r - 2) * k), fill=255)
    shadow = Image.new("L", (big, big), 0)
    if lit < 1:
        # the unlit part is a second disc slid to the left as the week goes on
        off = 2 * r * lit * k
        ImageDraw.Draw(shadow).ellipse(((c - r + 2) * k - off, (c - r + 2) * k, (c + r - 2) * k - off,
                                        (c + r - 2) * k), fill=255)
    mask = ImageChops.subtract(disc, shadow).resize((size, size), Image.LANCZOS)
    glow = Image.new("RGBA", (size, size), (255, 236, 150, 255))
    glow.putalpha(mask)
    img.alpha_composite(glow)
    ring = Canvas(size, size)
    ring.ellipse((c - r, c - r, c + r, c + r), None, INK, 3)
    img.alpha_composite(ring.final())
    return img


def moons(out_dir):
    out = []
    for day in range(2, 8):
        name = f"Moon_Day{day:02d}"
        save(moon(day), os.path.join(out_dir, name + ".png"), colors=64)
        out.append((f"UI/Calendar/{name}", f"UI/Calendar/{name}.png"))
    return out


# ---- icons ------------------------------------------------------------------------------------
def badge(emblem, color, size=128, ring=None, label=None):
    cv = Canvas(size, size)
    c = size / 2
    cv.ellipse((4, 4, size - 4, size - 4), mix(color, PAPER, 0.55), INK, 4)
    cv.ellipse((12, 12, size - 12, size - 12), None, ring or color, 3)
    icons.draw(cv, emblem, c, c, size * 0.3, color=shade(color, 0.8), fill=PAPER)
    if label:
        cv.text((c, size - 18), label, int(size * 0.16), INK, stroke=3)
    return cv.final()


def rank_icon(letter, large):
    size = 192 if large else 96
    cv = Canvas(size, size)
    col = RANK_COLORS[letter]
    c = size / 2
    pts = []
    for k in range(8):
        a = -math.pi / 2 + k * math.pi / 4 + math.pi / 8
        pts.append((c + size * 0.46 * math.cos(a), c + size * 0.46 * math.sin(a)))
    cv.poly(pts, col, INK, 5 if large else 3)
    inner = [(c + (x - c) * 0.8, c + (y - c) * 0.8) for x, y in pts]
    cv.poly(inner, shade(col, 1.15), shade(col, 0.75), 3 if large else 2)
    cv.text((c, c + size * 0.02), letter, int(size * 0.58), PAPER, stroke=5 if large else 3, stroke_fill=INK)
    if letter == "S":
        icons.draw(cv, "crown", c, size * 0.14, size * 0.12)
    return cv.final()


def ranking_icon(top3, size=64):
    """The ranking row's marker: a gold crown for the top three, a plain blue star below them."""
    return badge("crown", GOLD, size) if top3 else badge("star", (110, 150, 250), size)


ITEM_EMBLEMS = {"Item_Money": ("coin", GOLD), "Item_Mental": ("heart", (250, 110, 150)),
                "Item_Power": ("bolt", (250, 190, 60)), "Item_Fans": ("person", (110, 150, 250)),
                "Item_MaxMental": ("brain", (240, 130, 200)), "Item_Status": ("star", (150, 110, 240))}
STATUS_EMBLEMS = {"Status_Planning": "bulb", "Status_Talk": "bubble", "Status_Voice": "mic",
                  "Status_Gameplay": "controller"}


def read_column(path, column):
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as fh:
        return [row[column] for row in csv.DictReader(fh) if row.get(column)]


# ---- pictures ---------------------------------------------------------------------------------
def banded_sky(cv, w, h, top, bottom, bands=9):
    for k in range(bands):
        y0 = h * k / bands
        y1 = h * (k + 1) / bands + 1
        cv.rect((0, y0, w, y1), mix(top, bottom, k / (bands - 1)), None)


THEMES = ["office", "town", "office_night", "street", "stage", "park", "town_evening", "cafe", "museum", "studio",
          "night", "river", "office", "stage", "town", "street_night", "agency", "hall", "park_evening", "office",
          "stage", "town_night", "room", "cafe", "museum", "studio", "sky", "stage", "town", "office_night",
          "street", "hall", "sky_evening", "stage"]


def background(index, w=1280, h=720):
    theme = THEMES[(index - 1) % len(THEMES)]
    rng = Rng(f"bg{index}")
    cv = Canvas(w, h)
    night = "night" in theme
    evening = "evening" in theme
    sky_top, sky_bottom = ((40, 40, 90), (110, 80, 150)) if night else (((250, 150, 110), (255, 220, 160)) if evening
                                                                      else ((120, 190, 250), (220, 240, 255)))
    if theme.startswith(("office", "room", "cafe", "studio", "agency", "hall", "museum")):
        wall = {"office": (246, 232, 214), "room": (250, 236, 240), "cafe": (255, 236, 226), "studio": (60, 56, 90),
                "agency": (226, 232, 240), "hall": (240, 230, 210), "museum": (246, 242, 232)}[theme.split("_")[0]]
        if night:
            wall = shade(wall, 0.6)
        banded_sky(cv, w, h, wall, shade(wall, 0.9), 6)
        floor = {"studio": (40, 36, 60), "museum": (210, 200, 190)}.get(theme.split("_")[0], FLOOR)
        cv.rect((0, h * 0.72, w, h), floor, INK, 3)
        for k in range(8):
            x = k * w / 8
            cv.line([(x, h * 0.72), (x - 120, h)], shade(floor, 0.85), 2)
        # a window with the town behind it
        wx, wy = w * 0.12 + rng.range(0, w * 0.4), h * 0.16
        cv.rect((wx, wy, wx + 320, wy + 220), sky_top if not night else (30, 30, 70), INK, 5)
        for k in range(5):
            bx = wx + 20 + k * 60
            bh = rng.range(40, 120)
            cv.rect((bx, wy + 220 - bh, bx + 44, wy + 216), shade(WALL, 0.9 if not night else 0.5), INK, 2)
        cv.line([(wx + 160, wy), (wx + 160, wy + 220)], INK, 5)
        cv.line([(wx, wy + 110), (wx + 320, wy + 110)], INK, 5)
        if theme.startswith("studio"):
            for k in range(6):
                cv.rect((w * 0.55 + k * 70, h * 0.2, w * 0.55 + k * 70 + 56, h * 0.2 + 40), NEON if k % 2 else PINK,
                        INK, 2, radius=8)
            cv.rect((w * 0.6, h * 0.42, w * 0.9, h * 0.66), (30, 30, 44), INK, 4)
            cv.rect((w * 0.61, h * 0.435, w * 0.89, h * 0.645), (120, 200, 250), None)
        elif theme.startswith("museum"):
            for k in range(4):
                x = w * 0.55 + k * 130
                cv.rect((x, h * 0.2, x + 96, h * 0.46), GOLD, INK, 4)
                cv.rect((x + 10, h * 0.22, x + 86, h * 0.44), mix(rng.pick(ACCENTS), PAPER, 0.3), None)
        elif theme.startswith("cafe"):
            for k in range(3):
                x = w * 0.55 + k * 180
                cv.ellipse((x, h * 0.62, x + 140, h * 0.7), PAPER, INK, 3)
                cv.rect((x + 64, h * 0.66, x + 76, h * 0.86), WOOD, INK, 2)
        else:
            cv.rect((w * 0.62, h * 0.5, w * 0.92, h * 0.74), WOOD, INK, 4)
            cv.rect((w * 0.66, h * 0.34, w * 0.82, h * 0.5), (40, 40, 56), INK, 4)
            cv.rect((w * 0.67, h * 0.35, w * 0.81, h * 0.49), (140, 210, 250), None)
    elif theme.startswith("stage"):
        banded_sky(cv, w, h, (30, 20, 60), (90, 40, 110), 8)
        for k in range(7):
            x = w * (k + 0.5) / 7
            cv.poly([(x - 20, 0), (x + 20, 0), (x + 160 * (k - 3) / 3 + 80, h * 0.8), (x + 160 * (k - 3) / 3 - 80, h * 0.8)],
                    (255, 240, 200, 40), None)
        cv.rect((0, h * 0.7, w, h), (70, 50, 90), INK, 4)
        cv.rect((0, h * 0.7, w, h * 0.74), PINK, INK, 3)
        for k in range(40):
            x = rng.range(0, w)
            y = rng.range(h * 0.82, h)
            cv.ellipse((x - 14, y - 14, x + 14, y + 14), shade((40, 30, 60), 1.2), None)
            cv.line([(x, y - 10), (x + rng.range(-10, 10), y - 40)], rng.pick([NEON, PINK, GOLD]), 4)
    else:  # outdoors
        banded_sky(cv, w, h, sky_top, sky_bottom, 9)
        if night:
            for k in range(60):
                x, y = rng.range(0, w), rng.range(0, h * 0.5)
                cv.ellipse((x - 1.5, y - 1.5, x + 1.5, y + 1.5), (255, 250, 220), None)
            cv.ellipse((w * 0.8, h * 0.1, w * 0.8 + 80, h * 0.1 + 80), (255, 240, 170), None)
        else:
            for k in range(4):
                x, y = rng.range(0, w), rng.range(h * 0.05, h * 0.35)
                for m in range(3):
                    cv.ellipse((x + m * 40 - 50, y - 20 - (m % 2) * 14, x + m * 40 + 30, y + 24), (255, 255, 255, 230),
                               None)
        ground = GRASS if not night else shade(GRASS, 0.5)
        if theme.startswith("sky"):
            ground = None
        # rows of houses on a hill
        if ground:
            for row in range(2):
                y = h * (0.52 + row * 0.08)
                for k in range(10):
                    x = k * w / 9 + rng.range(-30, 30) + row * 50
                    bw = rng.range(70, 130)
                    bh = rng.range(60, 190) if theme.startswith("street") or row == 0 else rng.range(50, 90)
                    wall = shade(mix(WALL, rng.pick(ACCENTS), 0.18), 0.55 if night else 1.0)
                    cv.rect((x, y - bh, x + bw, y + 40), wall, INK, 3)
                    roof = shade(rng.pick(list(ROOF.values())), 0.55 if night else 1.0)
                    cv.poly([(x - 8, y - bh), (x + bw / 2, y - bh - 40), (x + bw + 8, y - bh)], roof, INK, 3)
                    for m in range(int(bw // 36)):
                        cv.rect((x + 12 + m * 34, y - bh + 20, x + 32 + m * 34, y - bh + 44),
                                (255, 230, 140) if night else (170, 220, 245), INK, 2)
            cv.rect((0, h * 0.66, w, h), ground, INK, 3)
            if theme.startswith(("river",)):
                cv.poly([(w * 0.3, h), (w * 0.45, h * 0.66), (w * 0.6, h * 0.66), (w * 0.8, h)], WATER, INK, 3)
            if theme.startswith(("street", "town")):
                cv.poly([(w * 0.35, h), (w * 0.47, h * 0.66), (w * 0.53, h * 0.66), (w * 0.65, h)], (170, 168, 180),
                        INK, 3)
            if theme.startswith("park"):
                for k in range(6):
                    x = rng.range(0, w)
                    y = rng.range(h * 0.72, h * 0.95)
                    cv.rect((x - 8, y - 60, x + 8, y), WOOD, INK, 3)
                    cv.ellipse((x - 60, y - 160, x + 60, y - 40), (90, 170, 100), INK, 3)
    return cv.final()


def still(index, w=1280, h=720):
    img = background({1: 10, 2: 5, 4: 14, 5: 27, 6: 21}.get(index, 2), w, h)
    cv = Canvas(w, h)
    pose = {1: "IntroGesture1", 2: "Cheer1", 4: "Desk0", 5: "OutroGesture1", 6: "Idle"}.get(index, "Idle")
    cv.ellipse((w * 0.5 - 260, h * 0.1, w * 0.5 + 260, h * 0.1 + 520), (255, 255, 255, 70), None)
    people.person(cv, w * 0.5, h * 0.98, people.PROTAGONIST, "BottomRight", pose, 5.0)
    for k in range(12):
        a = k * math.pi / 6
        icons.draw(cv, "star", w * 0.5 + 430 * math.cos(a), h * 0.45 + 260 * math.sin(a), 16)
    img.alpha_composite(cv.final())
    return img


def logo(text_main, text_sub, w=900, h=360, cjk=False):
    cv = Canvas(w, h)
    cv.rect((10, 40, w - 10, h - 40), PAPER, INK, 6, radius=60)
    cv.rect((24, 54, w - 24, h - 54), None, PINK, 4, radius=48)
    cv.text((w / 2, h * 0.44), text_main, 92 if not cjk else 84, PINK, cjk=cjk, stroke=6, stroke_fill=INK)
    cv.text((w / 2, h * 0.72), text_sub, 40 if not cjk else 36, INK, cjk=cjk)
    icons.draw(cv, "star", 70, 70, 40)
    icons.draw(cv, "heart", w - 70, h - 70, 36)
    return cv.final()


def stream_frame(w=1600, h=900):
    cv = Canvas(w, h)
    # a bezel with the live lamp; the centre stays clear for the stream view
    cv.rect((6, 6, w - 6, h - 6), None, INK, 10, radius=26)
    cv.rect((16, 16, w - 16, h - 16), None, PINK, 6, radius=20)
    cv.rect((40, 30, 200, 80), (240, 60, 80), INK, 4, radius=20)
    cv.text((120, 55), "LIVE", 30, PAPER)
    return cv.final()


def staff_card(index, w=640, h=360):
    img = background([2, 6, 11, 15, 21][index % 5], w * 2, h * 2).resize((w, h), Image.LANCZOS)
    cv = Canvas(w, h)
    lk = dict(people.look_of(people.RESIDENTS[(index * 5) % len(people.RESIDENTS)]))
    people.person(cv, w * 0.35, h * 0.95, people.PROTAGONIST, "BottomRight", ["Idle", "Cheer1", "IntroGesture1",
                                                                                "Sit", "OutroGesture0"][index % 5], 2.4)
    people.person(cv, w * 0.65, h * 0.95, lk, "BottomLeft", "Cheer0", 2.2)
    img.alpha_composite(cv.final())
    frame = Canvas(w, h)
    frame.rect((3, 3, w - 3, h - 3), None, INK, 6, radius=18)
    img.alpha_composite(frame.final())
    return img


def generate(root, assets, composed, log):
    proj = os.path.join(assets, "Project")
    common = os.path.join(proj, "UIParts/Common/Image")
    for letter in "SABCDE":
        save(rank_icon(letter, False), os.path.join(common, f"RankIcon/rank_{letter}.png"), colors=64)
        save(rank_icon(letter, True), os.path.join(common, f"RankIcon/rank_{letter}_lg.png"), colors=64)
    save(ranking_icon(True), os.path.join(common, "RankingIcon/ranking_top3.png"), colors=64)
    save(ranking_icon(False), os.path.join(common, "RankingIcon/ranking_under4.png"), colors=64)
    # Item, status and category icons are named by their key and the data layer's icon suffix.
    params = os.path.join(proj, "Repository/Params")
    for key in read_column(os.path.join(params, "ItemList.csv"), "Key"):
        emblem, col = ITEM_EMBLEMS.get(key, (key.split("_")[-1].lower(), ACCENTS[len(key) % len(ACCENTS)]))
        save(badge(emblem, col), os.path.join(common, f"ItemIcon/{key}_icon.png"), colors=64)
    for key in read_column(os.path.join(params, "StreamingStatusList.csv"), "Key"):
        save(badge(STATUS_EMBLEMS.get(key, "star"), STATUS_COLORS.get(key, PINK)),
             os.path.join(common, f"StatusIcon/{key}_icon.png"), colors=64)
    with open(os.path.join(params, "StreamingCategoryList.csv"), encoding="utf-8") as fh:
        for row in csv.DictReader(fh):
            st = row["Status"]
            num = "".join(ch for ch in row["Category"] if ch.isdigit())
            save(badge(STATUS_EMBLEMS.get(st, "star"), STATUS_COLORS.get(st, PINK), label=num),
                 os.path.join(common, f"CategoryIcon/{row['Category']}_icon.png"), colors=64)
    for name, emblem, col in [("Reward_Money", "coin", GOLD), ("Reward_Fans", "person", (110, 150, 250)),
                              ("Reward_Mental", "heart", (250, 110, 150)), ("Reward_Status", "star", (150, 110, 240)),
                              ("Reward_Power", "bolt", (250, 190, 60)), ("Reward_Item", "bag", (120, 200, 130))]:
        save(badge(emblem, col), os.path.join(common, f"RewardIcon/{name}.png"), colors=64)
    for name, emblem, col in NOTICE_ICONS:
        save(badge(emblem, col), os.path.join(assets, f"UI/Notice/{name}.png"), colors=64)
    for name, on in (("Icon_AutoOn", True), ("Icon_AutoOff", False)):
        save(badge("skip" if on else "skip", (250, 150, 190) if on else (150, 150, 170)),
             os.path.join(proj, f"UIParts/StoryStagePanel/{name}.png"), colors=64)
    for k in range(1, 9):
        lk = people.look_of(f"Fan{k:02d}")
        cv = Canvas(96, 96)
        cv.ellipse((3, 3, 93, 93), mix(lk["top"], PAPER, 0.5), INK, 3)
        people.person(cv, 48, 150, lk, "BottomRight", "Idle", 1.25)
        img = cv.final()
        from PIL import ImageDraw
        mask = Image.new("L", (96, 96), 0)
        ImageDraw.Draw(mask).ellipse((3, 3, 93, 93), fill=255)
        img.putalpha(Image.composite(img.getchannel("A"), Image.new("L", (96, 96), 0), mask))
        ring = Canvas(96, 96)
        ring.ellipse((3, 3, 93, 93), None, INK, 3)
        img.alpha_composite(ring.final())
        save(img, os.path.join(common, f"FanIcon/FanIcon{k:02d}.png"), colors=96)
    save(badge("skip", (120, 130, 160)), os.path.join(proj, "UIParts/StoryStagePanel/SkipIcon.png"), colors=64)
    switcher(assets)
    marks(assets)

    # logos and title art
    save(logo("Ruvi", "PROJECT TEAM"), os.path.join(proj, "UIParts/SplashPanel/Logo_RuviProjectTeam.png"), colors=96)
    save(logo("Stream Days", "Ruvi's"), os.path.join(proj, "UIParts/SplashPanel/Logo_StreamDays.png"), colors=96)
    ui_dir = os.path.join(assets, "UI")
    save(logo("Stream Days", "Ruvi's"), os.path.join(ui_dir, "Title/title_logo_en.png"), colors=96)
    save(logo("ストリームデイズ", "ルヴィの", cjk=True), os.path.join(ui_dir, "Title/title_logo_ja.png"), colors=96)
    sky = Canvas(1280, 720)
    banded_sky(sky, 1280, 720, (150, 200, 255), (255, 224, 236), 10)
    save(sky.final(), os.path.join(proj, "UIParts/TitleScreen/Sky.png"), colors=32)
    title = background(2)
    cv = Canvas(1280, 720)
    people.person(cv, 880, 700, people.PROTAGONIST, "BottomLeft", "IntroGesture1", 4.6)
    title.alpha_composite(cv.final())
    save(title, os.path.join(proj, "UIParts/TitleScreen/TitleBackground.png"), colors=128)
    save(stream_frame(), os.path.join(proj, "UIParts/StreamingPanel/StreamFrame.png"), colors=32)

    # story backgrounds, stills and the staff roll
    bg_dir = os.path.join(proj, "UIParts/StoryStagePanel/Background")
    for k in range(1, 35):
        save(background(k), os.path.join(bg_dir, f"Background_Story{k:02d}.png"), colors=128)
    still_dir = os.path.join(proj, "UIParts/StoryStagePanel/StoryStill")
    for k in (1, 2, 4, 5, 6):
        save(still(k), os.path.join(still_dir, f"Still_Story{k:02d}.png"), colors=128)
    staff_dir = os.path.join(proj, "UIParts/StaffPanel")
    for k in range(5):
        save(staff_card(k), os.path.join(staff_dir, f"StaffRoll_{k + 1:02d}.png"), colors=128)


# ---- the main screen's field switch ----------------------------------------------------------
SWITCH_ACCENT = (255, 111, 163)   # the screens' accent pink
SWITCH_GLASS = (24, 27, 54)


def switch_side(active, w=150, h=52):
    """One side of the town/office switch: lit in the accent when its field is shown, dim glass otherwise."""
    cv = Canvas(w, h)
    if active:
        cv.rect((1, 1, w - 1, h - 1), SWITCH_ACCENT, shade(SWITCH_ACCENT, 0.62), 2, radius=12)
        cv.rect((6, 4, w - 6, h * 0.46), mix(SWITCH_ACCENT, PAPER, 0.35), None, radius=9)
        cv.line([(16, h - 4), (w - 16, h - 4)], GOLD, 3)
    else:
        cv.rect((1, 1, w - 1, h - 1), SWITCH_GLASS + (210,), (84, 94, 158), 2, radius=12)
    return cv.final()


def switch_icon(kind, active, size=40):
    """The town's house or the office's desk and monitor, white on the lit side, muted on the dim one."""
    cv = Canvas(size, size)
    fill = PAPER if active else (132, 140, 180)
    ink = shade(SWITCH_ACCENT, 0.5) if active else (44, 48, 84)
    c = size / 2
    if kind == "Town":
        cv.poly([(c, 5), (size - 4, c - 1), (4, c - 1)], fill, ink, 2.5)
        cv.rect((9, c - 2, size - 9, size - 5), fill, ink, 2.5)
        cv.rect((c - 4, size - 16, c + 4, size - 5), ink, None)
        cv.rect((size - 17, c + 2, size - 12, c + 7), ink, None)
    else:
        cv.rect((6, 6, size - 6, size - 16), fill, ink, 2.5, radius=3)
        cv.rect((10, 10, size - 10, size - 20), mix(fill, ink, 0.35), None, radius=2)
        cv.rect((c - 3, size - 16, c + 3, size - 10), fill, ink, 2)
        cv.rect((4, size - 10, size - 4, size - 5), fill, ink, 2.5, radius=2)
    return cv.final()


def switcher(assets):
    out = os.path.join(assets, "Project/UIParts/BaseFrame/Switcher")
    for active in (True, False):
        look = "Active" if active else "Normal"
        save(switch_side(active), os.path.join(out, f"Side_{look}.png"), colors=64)
        for kind in ("Town", "Office"):
            save(switch_icon(kind, active), os.path.join(out, f"Icon_{kind}_{look}.png"), colors=64)


# ---- marks on lists and questions ----------------------------------------------------------------
def tick_mark(size=64):
    """A chosen row's mark: a white tick on a pink disc."""
    cv = Canvas(size, size)
    cv.ellipse((3, 3, size - 3, size - 3), SWITCH_ACCENT, shade(SWITCH_ACCENT, 0.6), 3)
    cv.ellipse((9, 7, size - 9, size * 0.55), mix(SWITCH_ACCENT, PAPER, 0.3), None)
    cv.line([(size * 0.27, size * 0.52), (size * 0.44, size * 0.69), (size * 0.75, size * 0.33)], PAPER, size * 0.11)
    return cv.final()


def cannot_afford_mark(size=64):
    """A cost the player cannot pay: a coin struck through in red."""
    cv = Canvas(size, size)
    red = (232, 74, 86)
    cv.ellipse((10, 10, size - 10, size - 10), GOLD, shade(GOLD, 0.6), 3)
    cv.text((size / 2, size / 2 + 1), "G", int(size * 0.36), shade(GOLD, 0.55))
    cv.ellipse((4, 4, size - 4, size - 4), None, red, 6)
    cv.line([(size * 0.2, size * 0.2), (size * 0.8, size * 0.8)], red, 6)
    return cv.final()


def marks(assets):
    out = os.path.join(assets, "Project/UIParts/Common/Image/Mark")
    save(tick_mark(), os.path.join(out, "Mark_Tick.png"), colors=64)
    save(cannot_afford_mark(), os.path.join(out, "Mark_CannotAfford.png"), colors=64)


NOTICE_ICONS = [("Icon_Info", "exclaim", (90, 170, 250)), ("Icon_Achievement", "crown", GOLD),
                ("Icon_StoryUnlock", "book", (240, 130, 170)), ("Icon_EquipmentBreak", "wrench", (240, 90, 80))]


def short_named(assets):
    """Images addressed by a short name rather than their path."""
    return moons(os.path.join(assets, "UI/Calendar")) + [
        (f"UI/Notice/{n}", f"UI/Notice/{n}.png") for n, _, _ in NOTICE_ICONS] + [
        ("title_logo_en", "UI/Title/title_logo_en.png"), ("title_logo_ja", "UI/Title/title_logo_ja.png")]


def contact_sheet(assets, cols=12, cell=150):
    paths = []
    for dirpath, _, files in os.walk(assets):
        for f in sorted(files):
            if f.endswith(".png"):
                paths.append(os.path.join(dirpath, f))
    paths.sort()
    # a sample of each folder keeps the sheet readable
    by_dir = {}
    for p in paths:
        by_dir.setdefault(os.path.dirname(p), []).append(p)
    chosen = []
    for d in sorted(by_dir):
        items = by_dir[d]
        step = max(1, len(items) // 12)
        chosen.extend(items[::step][:12])
    rows = (len(chosen) + cols - 1) // cols
    sheet = Image.new("RGBA", (cols * cell, rows * cell), (214, 220, 230, 255))
    for k, p in enumerate(chosen):
        img = Image.open(p).convert("RGBA")
        img.thumbnail((cell - 8, cell - 8), Image.LANCZOS)
        x = (k % cols) * cell + (cell - img.width) // 2
        y = (k // cols) * cell + (cell - img.height) // 2
        sheet.alpha_composite(img, (x, y))
    return sheet


# ---- input glyphs ------------------------------------------------------------------------------
XBOX_FACE = {"A": (96, 190, 80), "B": (230, 80, 70), "X": (70, 130, 230), "Y": (240, 190, 50)}


def glyph(name, size=96, cap=None):
    """A key cap or a pad button, named Glyph_<device>_<control>; `cap` is a key's (label, small mark)
    when the label is not the name's own."""
    _, device, control = name.split("_", 2)
    cv = Canvas(size, size)
    c = size / 2
    dark = (56, 54, 70)

    def round_button(fill, label, text_col=PAPER):
        cv.ellipse((8, 8, size - 8, size - 8), fill, INK, 4)
        cv.ellipse((14, 12, size - 14, size - 20), shade(fill, 1.12), None)
        if label:
            cv.text((c, c + 2), label, int(size * (0.42 if len(label) == 1 else 0.26)), text_col)

    def pill(label, fill=dark):
        cv.rect((6, 22, size - 6, size - 22), fill, INK, 4, radius=18)
        cv.text((c, c + 1), label, int(size * (0.3 if len(label) <= 2 else 0.2)), PAPER)

    def dpad():
        cv.poly([(c - 12, 10), (c + 12, 10), (c + 12, c - 12), (size - 10, c - 12), (size - 10, c + 12), (c + 12, c + 12),
                 (c + 12, size - 10), (c - 12, size - 10), (c - 12, c + 12), (10, c + 12), (10, c - 12), (c - 12, c - 12)],
                dark, INK, 4)

    def stick(label, press=False):
        cv.ellipse((8, 8, size - 8, size - 8), shade(dark, 1.3), INK, 4)
        cv.ellipse((22, 22, size - 22, size - 22), dark, INK, 3)
        cv.text((c, c + 1), label, int(size * 0.3), PAPER)
        if press:
            cv.line([(c, size - 4), (c, size - 16)], GOLD, 5)

    if device == "Keyboard":
        if control == "MouseWheel":
            cv.rect((24, 8, size - 24, size - 8), PAPER, INK, 4, radius=24)
            cv.line([(24, 40), (size - 24, 40)], INK, 3)
            cv.line([(c, 8), (c, 40)], INK, 3)
            cv.rect((c - 5, 16, c + 5, 34), PINK, INK, 2, radius=4)
            return cv.final()
        label, mark = cap if cap else (control, "")
        wide = len(label) > 1
        cv.rect((6, 10, size - 6, size - 6), shade(PAPER_DARK, 0.9), INK, 4, radius=14)
        cv.rect((12, 12, size - 12, size - 18), PAPER, None, radius=10)
        if mark:
            # The side or the keypad, small above the key's own label.
            cv.text((c, 26), mark, int(size * 0.17), shade(INK, 1.6))
            cv.text((c, c + 10), label, int(size * (0.2 if len(label) > 2 else 0.3)), INK)
        else:
            cv.text((c, c - 2), label, int(size * (0.2 if wide else 0.44)), INK)
        return cv.final()
    if control == "DPad":
        dpad()
        return cv.final()
    if control in ("DPadUp", "DPadDown", "DPadLeft", "DPadRight"):
        # One arm of the pad lit, the others left dark.
        dpad()
        arm = {"DPadUp": (c - 9, 13, c + 9, c - 14), "DPadDown": (c - 9, c + 14, c + 9, size - 13),
               "DPadLeft": (13, c - 9, c - 14, c + 9), "DPadRight": (c + 14, c - 9, size - 13, c + 9)}[control]
        cv.rect(arm, GOLD, None, radius=3)
        return cv.final()
    if control in ("LStick", "RStick", "RStickPress", "R3", "LStickPress", "L3"):
        stick(control[0], press=control.endswith("Press") or control in ("R3", "L3"))
        return cv.final()
    if device == "Xbox":
        if control in XBOX_FACE:
            round_button(dark, control, XBOX_FACE[control])
        else:
            pill({"Menu": "≡", "View": ""}.get(control, control))
            if control == "View":
                cv.rect((c - 16, c - 12, c + 6, c + 6), None, PAPER, 3, radius=3)
                cv.rect((c - 6, c - 4, c + 16, c + 14), dark, PAPER, 3, radius=3)
        return cv.final()
    if device == "PS":
        sym = {"Circle": (230, 90, 90), "Cross": (90, 150, 240), "Square": (220, 120, 200), "Triangle": (80, 200, 170)}
        if control in sym:
            round_button(dark, "", None)
            col = sym[control]
            if control == "Circle":
                cv.ellipse((c - 18, c - 18, c + 18, c + 18), None, col, 6)
            elif control == "Cross":
                cv.line([(c - 16, c - 16), (c + 16, c + 16)], col, 6)
                cv.line([(c + 16, c - 16), (c - 16, c + 16)], col, 6)
            elif control == "Square":
                cv.rect((c - 16, c - 16, c + 16, c + 16), None, col, 6)
            else:
                cv.poly([(c, c - 20), (c + 19, c + 14), (c - 19, c + 14)], None, col, 6)
        else:
            pill(control)
        return cv.final()
    # Switch
    if control in ("A", "B", "X", "Y"):
        round_button(dark, control)
    elif control in ("Plus", "Minus"):
        round_button(shade(dark, 1.2), "+" if control == "Plus" else "−")
    else:
        pill(control)
    return cv.final()


def glyphs(assets, names, caps=None):
    """Writes the named glyphs; `caps` gives the keys' cap labels by glyph name."""
    caps = caps or {}
    out = []
    for name in sorted(set(names) | set(caps)):
        save(glyph(name, cap=caps.get(name)), os.path.join(assets, f"Project/UIParts/InputGlyph/Glyphs/{name}.png"),
             colors=64)
        out.append(name)
    return out
