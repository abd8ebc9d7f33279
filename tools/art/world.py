"""World art: ground, road, water and office tiles, town buildings and office equipment cut into
one image per footprint cell (as the tile set names them), and their thumbnails.

A cell image is one cell wide and stands on the cell's bottom corner. The pieces of one building
are self-contained boxes (or ground with things on it), so that the painter's order of the map
joins them into one building and a mirrored orientation (the same pieces flipped in place) still
reads right."""

import json
import math
import os
import re

from PIL import Image

import icons
from look import (CELL_H, CELL_W, GLASS, GLASS_DARK, GOLD, GRASS, GRASS_DARK, INK, LIGHT_RIGHT, LIGHT_TOP, METAL,
                  NEON, PAPER, PINK, ROAD, ROAD_EDGE, ROAD_LINE, ROOF, SAND, SILVER, SOIL, STONE, WALL, WALL_SHADE,
                  WATER, WATER_DEEP, WATER_LIGHT, WOOD, WOOD_DARK, FLOOR, FLOOR_DARK, BRICK, Canvas, Rng, block,
                  diamond, footprint, iso, mix, save, shade)

# ---- ground ---------------------------------------------------------------------------------
GROUND = {
    "Terrain_Grass": ("grass", GRASS), "Terrain_Sand": ("speckle", SAND), "Terrain_River": ("water", WATER),
    "Terrain_DeepBlue": ("water", WATER_DEEP), "Terrain_LightBlue": ("water", WATER_LIGHT),
    "Terrain_SimpleBlue": ("plain", (110, 140, 210)), "Terrain_SimpleGray": ("plain", (170, 170, 180)),
    "Terrain_SimpleWhite": ("plain", (236, 236, 232)), "Office_Floor": ("floor", FLOOR),
    "Office_Entrance": ("entrance", FLOOR),
}


def ground_tile(name, kind, color):
    cv = Canvas(CELL_W, CELL_H)
    base = CELL_H
    d = diamond(CELL_W / 2, base)
    # A hair of overlap hides seams between neighbours.
    d = [(d[0][0], d[0][1] + 0.6), (d[1][0] + 0.8, d[1][1]), (d[2][0], d[2][1] - 0.6), (d[3][0] - 0.8, d[3][1])]
    cv.poly(d, color, outline=None)
    rng = Rng(name)
    cx, cy = CELL_W / 2, base - CELL_H / 2
    if kind == "grass":
        for _ in range(22):
            u, v = rng.range(-0.42, 0.42), rng.range(-0.42, 0.42)
            x, y = iso(cx, cy, u, v)
            cv.line([(x, y), (x - 1.5, y - 4)], GRASS_DARK, 1.4)
            cv.line([(x + 2, y), (x + 3, y - 3)], shade(GRASS, 1.12), 1.2)
    elif kind in ("speckle", "plain"):
        for _ in range(18 if kind == "speckle" else 4):
            u, v = rng.range(-0.42, 0.42), rng.range(-0.42, 0.42)
            x, y = iso(cx, cy, u, v)
            cv.ellipse((x - 1.6, y - 0.9, x + 1.6, y + 0.9), shade(color, 0.88), outline=None)
    elif kind == "water":
        for _ in range(4):
            u, v = rng.range(-0.3, 0.3), rng.range(-0.3, 0.3)
            x, y = iso(cx, cy, u, v)
            cv.line([(x - 9, y), (x - 4, y - 2), (x + 1, y), (x + 6, y - 2)], shade(color, 1.25), 1.6)
    elif kind in ("floor", "entrance"):
        for k in range(1, 4):
            t = k / 4 - 0.5
            cv.line([iso(cx, cy, t, -0.5), iso(cx, cy, t, 0.5)], FLOOR_DARK, 1.2)
        if kind == "entrance":
            mat = footprint(CELL_W / 2, base, 0.34, 0.22, 0, -0.12)
            cv.poly([mat["bottom"], mat["right"], mat["top"], mat["left"]], (120, 90, 160), INK, 1.5)
            inner = footprint(CELL_W / 2, base, 0.26, 0.14, 0, -0.12)
            cv.poly([inner["bottom"], inner["right"], inner["top"], inner["left"]], (160, 130, 200), None)
    return cv.final()


def road_tile():
    cv = Canvas(CELL_W, CELL_H)
    d = diamond(CELL_W / 2, CELL_H)
    d = [(d[0][0], d[0][1] + 0.6), (d[1][0] + 0.8, d[1][1]), (d[2][0], d[2][1] - 0.6), (d[3][0] - 0.8, d[3][1])]
    cv.poly(d, ROAD_EDGE, outline=None)
    inner = diamond(CELL_W / 2, CELL_H, 0.9)
    cv.poly(inner, ROAD, outline=None)
    cx, cy = CELL_W / 2, CELL_H / 2
    # paving stones
    for u in (-0.25, 0.25):
        cv.line([iso(cx, cy, u, -0.45), iso(cx, cy, u, 0.45)], shade(ROAD, 0.9), 1)
        cv.line([iso(cx, cy, -0.45, u), iso(cx, cy, 0.45, u)], shade(ROAD, 0.9), 1)
    cv.ellipse((cx - 3, cy - 1.5, cx + 3, cy + 1.5), ROAD_LINE, outline=None)
    return cv.final()


def wall_tile(side, window):
    """An office wall standing on the cell's edge that borders the floor: the lower-right edge for
    a left wall, the lower-left edge for a right wall."""
    height = 150
    cv = Canvas(CELL_W, CELL_H + height)
    base = CELL_H + height
    cx, cy = CELL_W / 2, base - CELL_H / 2
    t = 0.14  # thickness in cells
    if side == "L":  # along x at y = -0.5 (the lower-right edge)
        f = block(cv, cx, base, height, WALL, a=0.5, b=t / 2, ox=0, oy=-0.5 + t / 2, top=shade(WALL, 0.9))
        face = "R"
    else:
        f = block(cv, cx, base, height, WALL, a=t / 2, b=0.5, ox=-0.5 + t / 2, oy=0, top=shade(WALL, 0.9))
        face = "L"
    # The visible inner face is the one towards the floor.
    b, o = (f["bottom"], f["right"]) if face == "R" else (f["bottom"], f["left"])
    col = shade(WALL, LIGHT_RIGHT) if face == "R" else WALL

    def pt(u, v):
        return (b[0] + (o[0] - b[0]) * u, b[1] + (o[1] - b[1]) * u - height * v)

    # skirting board and a picture rail
    cv.poly([pt(0, 0), pt(1, 0), pt(1, 0.08), pt(0, 0.08)], shade(WOOD, 0.9 if face == "L" else 0.75), INK, 1)
    cv.line([pt(0, 0.8), pt(1, 0.8)], shade(col, 0.85), 1.5)
    if window:
        style = int(window)
        u0, u1 = (0.18, 0.82)
        v0, v1 = (0.3, 0.72) if style != 3 else (0.22, 0.72)
        cv.poly([pt(u0, v0), pt(u1, v0), pt(u1, v1), pt(u0, v1)], GLASS, INK, 1.5)
        cv.poly([pt(u0 + 0.05, v0 + 0.05), pt(u1 - 0.3, v0 + 0.05), pt(u0 + 0.2, v1 - 0.05), pt(u0 + 0.05, v1 - 0.05)],
                shade(GLASS, 1.15), None)
        cv.line([pt((u0 + u1) / 2, v0), pt((u0 + u1) / 2, v1)], INK, 1.2)
        if style == 2:
            cv.line([pt(u0, (v0 + v1) / 2), pt(u1, (v0 + v1) / 2)], INK, 1.2)
        if style == 3:  # curtains
            cv.poly([pt(u0, v1), pt(u0 + 0.16, v1), pt(u0 + 0.1, v0), pt(u0, v0)], (236, 130, 170), INK, 1)
            cv.poly([pt(u1, v1), pt(u1 - 0.16, v1), pt(u1 - 0.1, v0), pt(u1, v0)], (236, 130, 170), INK, 1)
    else:
        # a poster now and then keeps long walls alive
        pass
    return cv.final()


# ---- buildings ------------------------------------------------------------------------------
# kind, wall colour, roof colour, height px, emblem (or extra parameter)
BUILDINGS = {
    "Building_PlayerBase": ("studio", (250, 236, 244), ROOF["pink"], 78, "heart"),
    "Building_FountainPlaza": ("fountain", None, None, 0, None),
    "Building_MovieTheater": ("shop", (236, 226, 240), ROOF["purple"], 92, "film"),
    "Building_GameCenter": ("shop", (226, 236, 250), ROOF["blue"], 84, "controller"),
    "Building_HardwareShop": ("shop", (238, 238, 230), ROOF["orange"], 72, "wrench"),
    "Building_AvatarShop": ("shop", (250, 236, 240), ROOF["pink"], 72, "shirt"),
    "Building_VoiceTrainingStudio": ("shop", (236, 244, 250), ROOF["teal"], 80, "mic"),
    "Building_ConvenienceStore": ("shop", (244, 248, 244), ROOF["green"], 64, "bag"),
    "Building_FullCourseKitchen": ("shop", (250, 240, 226), ROOF["red"], 76, "fork"),
    "Building_MaidCafe": ("shop", (255, 240, 246), ROOF["pink"], 72, "cup"),
    "Building_DivaMuseum_None_Tower": ("museum", (246, 242, 232), ROOF["white"], 86, "star"),
    "Building_DivaMuseum_Has_Tower": ("museum", (246, 242, 232), ROOF["white"], 86, "tower"),
    "Building_MysteriousHouse": ("house", (196, 186, 214), ROOF["purple"], 86, "question"),
    "Building_House": ("house", WALL, ROOF["red"], 50, None),
    "Building_CyberApartment": ("tower", (200, 210, 236), ROOF["cyan"], 210, "gem"),
    "Building_BlackRoofHouse": ("house", (236, 230, 220), ROOF["black"], 52, None),
    "Building_Shack": ("shack", WOOD, ROOF["brown"], 40, None),
    "Building_Skyscraper": ("tower", (210, 222, 236), ROOF["blue"], 330, None),
    "Building_RedPansy": ("flowers", None, (230, 70, 80), 0, "pansy"),
    "Building_BluePansy": ("flowers", None, (90, 120, 230), 0, "pansy"),
    "Building_PurplePansy": ("flowers", None, (160, 90, 210), 0, "pansy"),
    "Building_WhiteTulip": ("flowers", None, (248, 248, 248), 0, "tulip"),
    "Building_PurpleTulip": ("flowers", None, (170, 100, 220), 0, "tulip"),
    "Building_YellowTulip": ("flowers", None, (250, 214, 60), 0, "tulip"),
    "Building_CabbageField": ("field", None, (150, 210, 110), 0, "cabbage"),
    "Building_LargeScaleWheatFarmWithTractor": ("field", None, (236, 200, 90), 0, "wheat"),
    "Building_Forest": ("forest", None, None, 0, None),
    "Building_WoodYard": ("woodyard", None, None, 0, None),
    "Building_Windmill": ("windmill", (240, 232, 214), ROOF["red"], 150, None),
    "Building_SalmonFarm": ("pond", None, None, 0, None),
    "Building_IronMining": ("mine", None, None, 0, None),
    "Building_HerculesBase": ("shop", (214, 200, 170), ROOF["brown"], 80, "leaf"),
    "Building_AristocraticStore": ("shop", (250, 244, 226), ROOF["purple"], 88, "crown"),
    "Building_CowGrazing": ("pasture", None, None, 0, None),
    "Building_SauerkrautShop": ("shop", (240, 246, 226), ROOF["green"], 66, "leaf"),
    "Building_Greengrocer": ("shop", (250, 242, 220), ROOF["orange"], 62, "leaf"),
    "Building_Apartment": ("tower", (244, 226, 214), ROOF["red"], 150, "house"),
    "Building_LiveVenue_Active": ("venue", (60, 52, 90), ROOF["pink"], 70, True),
    "Building_LiveVenue_Disabled": ("venue", (110, 106, 124), ROOF["black"], 70, False),
    "Building_StackOfCardboardBoxes02": ("boxes", None, None, 2, None),
    "Building_StackOfCardboardBoxes03": ("boxes", None, None, 3, None),
    "Building_StackOfCardboardBoxes04": ("boxes", None, None, 4, None),
}


def ground_under(cv, cx, base, color, rng=None, speck=None):
    d = diamond(cx, base)
    cv.poly(d, color, outline=None)
    if rng is not None and speck:
        for _ in range(10):
            x, y = iso(cx, base - CELL_H / 2, rng.range(-0.4, 0.4), rng.range(-0.4, 0.4))
            cv.ellipse((x - 1.5, y - 1, x + 1.5, y + 1), speck, outline=None)


def tree(cv, x, y, size, color=(88, 170, 96)):
    cv.rect((x - size * 0.12, y - size * 0.5, x + size * 0.12, y), WOOD_DARK, INK, 1.5)
    cv.ellipse((x - size * 0.5, y - size * 1.3, x + size * 0.5, y - size * 0.35), color, INK, 2)
    cv.ellipse((x - size * 0.32, y - size * 1.2, x + size * 0.05, y - size * 0.85), shade(color, 1.18), None)


def emblem_board(cv, x, y, emblem, roof, size=26):
    """The sign that tells one building from another: a round board on a post."""
    cv.line([(x, y), (x, y - size * 0.6)], INK, 3)
    cv.ellipse((x - size, y - size * 0.6 - size * 2, x + size, y - size * 0.6), PAPER, INK, 2.5)
    cv.ellipse((x - size * 0.86, y - size * 0.6 - size * 1.86, x + size * 0.86, y - size * 0.6 - size * 0.14),
               None, roof, 2)
    icons.draw(cv, emblem, x, y - size * 0.6 - size, size * 0.6, color=roof, fill=mix(PAPER, roof, 0.25))


def windows_on(cv, f, side, rows, cols, color=GLASS, v0=0.25, v1=0.85, door=False, shop=False):
    b = f["bottom"]
    o = f["left"] if side == "L" else f["right"]
    h = f["h"]

    def pt(u, v):
        return (b[0] + (o[0] - b[0]) * u, b[1] + (o[1] - b[1]) * u - h * v)

    if shop:
        cv.poly([pt(0.1, 0.08), pt(0.9, 0.08), pt(0.9, 0.55), pt(0.1, 0.55)], color, INK, 1.5)
        cv.poly([pt(0.14, 0.12), pt(0.4, 0.12), pt(0.2, 0.5), pt(0.14, 0.5)], shade(color, 1.15), None)
        return
    for r in range(rows):
        for c in range(cols):
            u0 = 0.12 + c * (0.76 / cols)
            u1 = u0 + 0.76 / cols * 0.7
            va = v0 + r * (v1 - v0) / rows
            vb = va + (v1 - v0) / rows * 0.65
            if door and r == 0 and c == 0:
                cv.poly([pt(0.2, 0), pt(0.45, 0), pt(0.45, min(0.6, 40 / max(h, 1))), pt(0.2, min(0.6, 40 / max(h, 1)))],
                        WOOD, INK, 1.5)
                continue
            cv.poly([pt(u0, va), pt(u1, va), pt(u1, vb), pt(u0, vb)], color, INK, 1.2)


def awning(cv, f, side, color):
    b = f["bottom"]
    o = f["left"] if side == "L" else f["right"]
    h = f["h"]
    n = 6
    for k in range(n):
        u0, u1 = k / n, (k + 1) / n
        p0 = (b[0] + (o[0] - b[0]) * u0, b[1] + (o[1] - b[1]) * u0 - h * 0.62)
        p1 = (b[0] + (o[0] - b[0]) * u1, b[1] + (o[1] - b[1]) * u1 - h * 0.62)
        dx = 6 if side == "R" else -6
        col = color if k % 2 == 0 else PAPER
        cv.poly([p0, p1, (p1[0] + dx * 0.3, p1[1] + 9), (p0[0] + dx * 0.3, p0[1] + 9)], col, INK, 1)


def hip_roof(cv, f, h, roof, over=5):
    """A four-sided roof over a block's top."""
    up = lambda p, dz=0: (p[0], p[1] - h - dz)
    b, r, t, l = f["bottom"], f["right"], f["top"], f["left"]
    cx = (b[0] + t[0]) / 2
    cy = (b[1] + t[1]) / 2
    peak = (cx, cy - h - 34)
    eb = (b[0], b[1] - h + over * 0.5)
    er = (r[0] + over, r[1] - h)
    el = (l[0] - over, l[1] - h)
    et = (t[0], t[1] - h - over * 0.5)
    cv.poly([el, eb, peak], roof, INK)
    cv.poly([eb, er, peak], shade(roof, LIGHT_RIGHT), INK)
    del et


def building_piece(key, i, j, dims):
    kind, wall, roof, height, extra = BUILDINGS[key]
    nx, ny = dims
    cx, base_pad = CELL_W / 2, 0
    top_room = {"tower": height + 60, "windmill": height + 130, "museum": height + 150 if extra == "tower" else height + 90,
                "house": height + 70, "shack": height + 50, "studio": height + 110, "shop": height + 100,
                "venue": height + 110, "boxes": 40 * height + 20, "forest": 130, "woodyard": 80, "mine": 90,
                "pasture": 70, "field": 90, "flowers": 40, "pond": 60, "fountain": 110}[kind]
    H = CELL_H + top_room
    cv = Canvas(CELL_W, H)
    base = H
    rng = Rng(f"{key}_{i}_{j}")
    centre_piece = (i, j) == ((nx - 1) // 2, (ny - 1) // 2)
    # For an even footprint the centre is the top corner of piece (0, 0).
    even = nx % 2 == 0
    ccx, ccy = (cx, base - CELL_H) if even else (cx, base - CELL_H / 2)

    if kind in ("shop", "studio", "museum", "tower", "venue"):
        ground_under(cv, cx, base, shade(STONE, 1.05))
        f = block(cv, cx, base, height, wall, top=shade(roof, 1.0) if kind != "tower" else shade(wall, 0.9), seam=True)
        # roof rim
        if kind == "tower":
            rows = max(2, height // 34)
            windows_on(cv, f, "L", rows, 2, GLASS)
            windows_on(cv, f, "R", rows, 2, GLASS_DARK)
            if extra and centre_piece or (extra and even and (i, j) == (0, 0)):
                emblem_board(cv, ccx, ccy - height, extra, roof, 22)
            if not extra and (i, j) == (0, 0):
                cv.line([(ccx, ccy - height), (ccx, ccy - height - 50)], INK, 3)
                cv.ellipse((ccx - 4, ccy - height - 56, ccx + 4, ccy - height - 48), (250, 80, 80), INK, 1.5)
        elif kind == "venue":
            windows_on(cv, f, "L", 1, 1, NEON if extra else METAL, shop=True)
            windows_on(cv, f, "R", 1, 1, PINK if extra else METAL, shop=True)
            if centre_piece:
                # a dome with a star
                cv.ellipse((ccx - 56, ccy - height - 70, ccx + 56, ccy - height + 20), roof, INK, 2.5)
                cv.ellipse((ccx - 40, ccy - height - 60, ccx - 10, ccy - height - 36), shade(roof, 1.25), None)
                icons.draw(cv, "star", ccx, ccy - height - 88, 20, fill=GOLD if extra else (170, 170, 180))
                if extra:
                    for k in range(5):
                        a = -math.pi / 2 + (k - 2) * 0.45
                        cv.line([(ccx + 60 * math.cos(a), ccy - height - 80 + 60 * math.sin(a)),
                                 (ccx + 90 * math.cos(a), ccy - height - 80 + 90 * math.sin(a))], NEON, 3)
        elif kind == "museum":
            # columns on the visible faces
            for side in ("L", "R"):
                b = f["bottom"]
                o = f["left"] if side == "L" else f["right"]
                for u in (0.2, 0.5, 0.8):
                    x = b[0] + (o[0] - b[0]) * u
                    y = b[1] + (o[1] - b[1]) * u
                    cv.rect((x - 4, y - height * 0.85, x + 4, y - 2), PAPER if side == "L" else shade(PAPER, 0.85),
                            INK, 1.2)
            if centre_piece:
                if extra == "tower":
                    blk = block(cv, ccx, ccy + CELL_H / 2, 120, wall, a=0.28, b=0.28, lift=height,
                                top=shade(ROOF["pink"], 1.0))
                    cv.poly([(ccx - 36, ccy - height - 120), (ccx, ccy - height - 190), (ccx + 36, ccy - height - 120)],
                            ROOF["pink"], INK)
                    icons.draw(cv, "star", ccx, ccy - height - 200, 16)
                    del blk
                else:
                    emblem_board(cv, ccx, ccy - height, "star", ROOF["pink"], 26)
        else:  # shop, studio
            windows_on(cv, f, "L", 1, 1, GLASS, shop=True)
            windows_on(cv, f, "R", 1, 1, GLASS_DARK, shop=True)
            awning(cv, f, "L", roof)
            awning(cv, f, "R", roof)
            if kind == "studio" and (i, j) == (0, 0):
                # the protagonist's office: an antenna and an on-air lamp
                cv.line([(ccx + 20, ccy - height), (ccx + 20, ccy - height - 90)], INK, 3)
                for k in range(3):
                    r = 10 + k * 9
                    cv.d.arc([((ccx + 20 - r) * 2), ((ccy - height - 90 - r) * 2), ((ccx + 20 + r) * 2),
                              ((ccy - height - 90 + r) * 2)], 200, 340, fill=PINK, width=4)
                emblem_board(cv, ccx - 18, ccy - height + 4, "heart", roof, 24)
            elif kind == "shop" and ((even and (i, j) == (0, 0)) or (not even and centre_piece)):
                emblem_board(cv, ccx, ccy - height, extra, roof, 26)
    elif kind in ("house", "shack"):
        ground_under(cv, cx, base, shade(GRASS, 0.95))
        a = 0.36 if kind == "house" else 0.32
        f = block(cv, cx, base, height, wall, a=a, b=a)
        windows_on(cv, f, "L", 1, 2, GLASS, v0=0.3, v1=0.8, door=True)
        windows_on(cv, f, "R", 1, 2, GLASS_DARK, v0=0.3, v1=0.8)
        if kind == "shack":
            for k in range(4):
                cv.line([(f["left"][0] + k * 6 + 4, f["left"][1] - 2 + k * 3), (f["left"][0] + k * 6 + 4,
                                                                              f["left"][1] - height + k * 3)],
                        WOOD_DARK, 1)
        hip_roof(cv, f, height, roof)
        if extra:  # the curious mansion
            if centre_piece or (even and (i, j) == (0, 0)):
                cv.ellipse((ccx - 14, ccy - height - 74, ccx + 14, ccy - height - 46), (250, 240, 140), INK, 2)
                icons.draw(cv, extra, ccx, ccy - height - 60, 12, color=ROOF["purple"], fill=(250, 240, 140))
    elif kind == "boxes":
        ground_under(cv, cx, base, (0, 0, 0, 0))
        z = 0
        for level in range(height if (i + j) % 2 == 0 else max(1, height - 1)):
            s = 0.38 - 0.03 * (level % 2)
            block(cv, cx + (level % 2) * 3, base, 36, (214, 170, 112), a=s, b=s, lift=z,
                  top=(232, 196, 140))
            tape = footprint(cx + (level % 2) * 3, base, s, 0.05, lift=z + 36)
            cv.poly([tape["bottom"], tape["right"], tape["top"], tape["left"]], (190, 150, 100), None)
            z += 36
    elif kind == "flowers":
        ground_under(cv, cx, base, SOIL)
        rim = diamond(cx, base, 0.96)
        cv.poly(rim, None, WOOD_DARK, 3)
        for k in range(14):
            u, v = rng.range(-0.38, 0.38), rng.range(-0.38, 0.38)
            x, y = iso(cx, base - CELL_H / 2, u, v)
            cv.line([(x, y), (x, y - 10)], (70, 140, 70), 2)
            if extra == "tulip":
                cv.poly([(x - 4, y - 10), (x - 4, y - 17), (x - 1.5, y - 14), (x, y - 18), (x + 1.5, y - 14),
                         (x + 4, y - 17), (x + 4, y - 10)], roof, INK, 1)
            else:
                for a in range(5):
                    ang = a * 2 * math.pi / 5
                    px, py = x + 3.6 * math.cos(ang), y - 12 + 3.2 * math.sin(ang)
                    cv.ellipse((px - 2.6, py - 2.6, px + 2.6, py + 2.6), roof, INK, 0.8)
                cv.ellipse((x - 1.5, y - 13.5, x + 1.5, y - 10.5), GOLD, None)
    elif kind == "field":
        ground_under(cv, cx, base, (176, 134, 92))
        rows = 4
        for r in range(rows):
            v = -0.4 + (r + 0.5) * 0.8 / rows
            cv.line([iso(cx, base - CELL_H / 2, -0.45, v), iso(cx, base - CELL_H / 2, 0.45, v)], (150, 110, 76), 3)
            for k in range(4):
                u = -0.36 + k * 0.24
                x, y = iso(cx, base - CELL_H / 2, u, v)
                if extra == "cabbage":
                    cv.ellipse((x - 6, y - 9, x + 6, y + 1), roof, INK, 1.2)
                    cv.ellipse((x - 3, y - 7, x + 2, y - 3), shade(roof, 1.18), None)
                else:
                    for dx in (-3, 0, 3):
                        cv.line([(x + dx, y), (x + dx * 1.4, y - 16)], shade(roof, 0.85), 1.5)
                        cv.ellipse((x + dx * 1.4 - 2, y - 20, x + dx * 1.4 + 2, y - 13), roof, None)
        if extra == "wheat" and (i, j) == (0, 0):
            # the tractor
            x, y = cx + 6, base - 26
            block(cv, x, y + CELL_H / 2 + 8, 16, (220, 70, 60), a=0.16, b=0.1)
            block(cv, x + 6, y + CELL_H / 2 + 2, 20, (220, 70, 60), a=0.08, b=0.1, lift=16)
            cv.ellipse((x - 20, y - 4, x - 6, y + 10), INK, INK, 1)
            cv.ellipse((x + 8, y - 8, x + 26, y + 10), INK, INK, 1)
    elif kind == "forest":
        ground_under(cv, cx, base, GRASS_DARK)
        spots = [(-0.2, 0.2), (0.22, 0.18), (-0.05, -0.25), (0.25, -0.2)]
        spots.sort(key=lambda s: -(s[0] + s[1]))
        for u, v in spots:
            x, y = iso(cx, base - CELL_H / 2, u + rng.range(-0.05, 0.05), v + rng.range(-0.05, 0.05))
            tree(cv, x, y, rng.range(40, 56), rng.pick([(76, 156, 90), (96, 176, 96), (64, 140, 96)]))
    elif kind == "woodyard":
        ground_under(cv, cx, base, SOIL, rng, shade(SOIL, 0.85))
        for k in range(3):
            y = base - CELL_H / 2 - 6 - k * 9
            x = cx - 14 + k * 4
            for m in range(3 - k):
                xx = x + m * 13
                cv.rect((xx - 20, y - 5, xx + 6, y + 4), WOOD, INK, 1.2, radius=4)
                cv.ellipse((xx + 1, y - 5, xx + 10, y + 4), (230, 190, 140), INK, 1.2)
        if (i, j) == (1, 1):
            tree(cv, cx + 28, base - CELL_H / 2 - 10, 44)
    elif kind == "windmill":
        ground_under(cv, cx, base, shade(GRASS, 0.92), rng, GRASS_DARK)
        if (i, j) == (0, 0):
            x, y = ccx, ccy + 6
            cv.poly([(x - 26, y), (x - 14, y - height), (x + 14, y - height), (x + 26, y)], wall, INK)
            cv.poly([(x, y), (x + 26, y), (x + 14, y - height), (x, y - height)], shade(wall, LIGHT_RIGHT), INK, 1)
            cv.poly([(x - 18, y - height), (x, y - height - 30), (x + 18, y - height)], roof, INK)
            cv.rect((x - 6, y - 26, x + 6, y), WOOD, INK, 1.5)
            hub = (x, y - height - 6)
            for k in range(4):
                a = math.pi / 4 + k * math.pi / 2
                tip = (hub[0] + 92 * math.cos(a), hub[1] + 92 * math.sin(a))
                side = (hub[0] + 92 * math.cos(a + 0.16), hub[1] + 92 * math.sin(a + 0.16))
                cv.poly([hub, tip, side], PAPER, INK, 1.5)
            cv.ellipse((hub[0] - 6, hub[1] - 6, hub[0] + 6, hub[1] + 6), roof, INK, 1.5)
        else:
            for k in range(5):
                x, y = iso(cx, base - CELL_H / 2, rng.range(-0.35, 0.35), rng.range(-0.35, 0.35))
                cv.ellipse((x - 3, y - 3, x + 3, y + 1), (250, 240, 120), None)
    elif kind == "pond":
        ground_under(cv, cx, base, SAND)
        water = diamond(cx, base, 0.86)
        cv.poly(water, WATER, shade(WATER, 0.7), 2)
        for k in range(2):
            x, y = iso(cx, base - CELL_H / 2, rng.range(-0.25, 0.25), rng.range(-0.25, 0.25))
            icons.draw(cv, "fish", x, y, 7, color=(250, 140, 120))
        if (i, j) == (0, 0):
            cv.rect((cx + 16, base - 36, cx + 40, base - 10), WOOD, INK, 1.5)  # a jetty post
    elif kind == "mine":
        ground_under(cv, cx, base, (170, 160, 150), rng, (130, 120, 112))
        if (i, j) == (1, 1) or (i, j) == (0, 1):
            cv.poly([(cx - 50, base - 30), (cx - 30, base - 76), (cx + 10, base - 86), (cx + 48, base - 54),
                     (cx + 52, base - 30)], (150, 140, 136), INK)
            if (i, j) == (1, 1):
                cv.ellipse((cx - 16, base - 62, cx + 16, base - 28), INK, INK, 1)
                cv.rect((cx - 20, base - 64, cx + 20, base - 58), WOOD, INK, 1.2)
        else:
            block(cv, cx + 8, base - 6, 12, (100, 100, 110), a=0.18, b=0.12, top=(110, 80, 60))
            for k in range(3):
                x, y = cx - 12 + k * 9, base - CELL_H / 2 - 22 - (k % 2) * 3
                cv.ellipse((x - 5, y - 4, x + 5, y + 4), (120, 120, 140), INK, 1)
    elif kind == "pasture":
        ground_under(cv, cx, base, shade(GRASS, 1.04), rng, GRASS_DARK)
        if i == 0 or j == 0:
            p0 = iso(cx, base - CELL_H / 2, -0.5, -0.5)
            p1 = iso(cx, base - CELL_H / 2, 0.5, -0.5) if j == 0 else iso(cx, base - CELL_H / 2, -0.5, 0.5)
            for p in (p0, p1):
                cv.line([p, (p[0], p[1] - 16)], WOOD_DARK, 3)
            cv.line([(p0[0], p0[1] - 12), (p1[0], p1[1] - 12)], WOOD, 2.5)
            cv.line([(p0[0], p0[1] - 6), (p1[0], p1[1] - 6)], WOOD, 2.5)
        if (i + j) % 2 == 1 or centre_piece:
            x, y = cx + rng.range(-8, 8), base - CELL_H / 2 - 4
            cv.ellipse((x - 16, y - 20, x + 14, y - 4), PAPER, INK, 2)
            cv.ellipse((x - 6, y - 18, x + 4, y - 10), INK, None)
            cv.ellipse((x + 8, y - 26, x + 22, y - 12), PAPER, INK, 2)
            for dx in (-12, -4, 4, 10):
                cv.line([(x + dx, y - 6), (x + dx, y + 2)], INK, 2.4)
    elif kind == "fountain":
        ground_under(cv, cx, base, (218, 210, 196))
        inner = diamond(cx, base, 0.8)
        cv.poly(inner, (232, 224, 210), (196, 186, 170), 1.5)
        if (i, j) == (0, 0):
            x, y = ccx, ccy
            cv.ellipse((x - 48, y - 22, x + 48, y + 22), STONE, INK, 2)
            cv.ellipse((x - 40, y - 17, x + 40, y + 15), WATER, None)
            cv.rect((x - 6, y - 46, x + 6, y), STONE, INK, 1.5)
            cv.ellipse((x - 20, y - 54, x + 20, y - 40), STONE, INK, 1.5)
            for k in range(-2, 3):
                cv.line([(x, y - 58), (x + k * 9, y - 72), (x + k * 16, y - 40)], WATER_LIGHT, 2.4)
        else:
            tree(cv, cx + rng.range(-10, 10), base - CELL_H / 2 - 4, 34, (120, 190, 110))
    return cv.final()


# ---- equipment ------------------------------------------------------------------------------
def equipment_piece(key, i, j):
    """One cell of a piece of equipment; 2-cell equipment is two halves (i, j the half)."""
    name = key[len("Equipment_"):]
    H = CELL_H + 170
    cv = Canvas(CELL_W, H)
    base = H
    cx = CELL_W / 2
    cy = base - CELL_H / 2
    second = (i, j) != (0, 0)
    s = 0.4

    def top_c(f):
        return ((f["bottom"][0] + f["top"][0]) / 2, (f["bottom"][1] + f["top"][1]) / 2 - f["h"])

    if name in ("SimpleFuton", "CyberBed", "LuxuryBed"):
        frame = {"SimpleFuton": (236, 232, 220), "CyberBed": (70, 76, 110), "LuxuryBed": (190, 120, 90)}[name]
        sheet = {"SimpleFuton": (120, 160, 220), "CyberBed": (80, 220, 230), "LuxuryBed": (200, 80, 120)}[name]
        hgt = {"SimpleFuton": 8, "CyberBed": 18, "LuxuryBed": 22}[name]
        f = block(cv, cx, base, hgt, frame, a=0.46, b=0.46)
        if not second:
            p = block(cv, cx, base, 8, PAPER, a=0.22, b=0.3, ox=-0.15, lift=hgt)
            del p
        else:
            block(cv, cx, base, 6, sheet, a=0.46, b=0.46, lift=hgt, top=shade(sheet, 1.1))
        if name == "LuxuryBed" and (i, j) == (1, 1):
            for dx in (-50, 50):
                cv.line([(cx + dx * 0.9, cy), (cx + dx * 0.9, cy - 120)], WOOD_DARK, 4)
            cv.poly([(cx - 52, cy - 120), (cx + 52, cy - 120), (cx + 40, cy - 132), (cx - 40, cy - 132)],
                    (236, 120, 160), INK, 2)
        if name == "CyberBed":
            cv.line([f["left"], f["bottom"], f["right"]], NEON, 2)
    elif name in ("SimpleDesk", "CyberDesk", "LuxuryDesk", "VTuberStyleDesk", "SimpleDesk_x1", "CyberDesk_x1",
                  "LuxuryDesk_x1", "SimpleDesk_chair_X1", "CyberDesk_chair_X1", "LuxuryDesk_chair_X1"):
        family = name.split("_")[0]
        top_col = {"SimpleDesk": (220, 190, 150), "CyberDesk": (60, 66, 96), "LuxuryDesk": (150, 90, 60),
                   "VTuberStyleDesk": (250, 240, 250)}[family]
        chair = "chair" in name or (second and "_x1" not in name)
        if chair:
            ccol = {"SimpleDesk": (110, 140, 200), "CyberDesk": (230, 60, 120), "LuxuryDesk": (140, 40, 50),
                    "VTuberStyleDesk": PINK}[family]
            cv.line([(cx, cy + 4), (cx, cy - 22)], INK, 3)
            block(cv, cx, base, 6, ccol, a=0.18, b=0.18, lift=22)
            block(cv, cx, base, 40, ccol, a=0.18, b=0.04, oy=0.18, lift=28)
        else:
            for u, v in ((-0.36, -0.36), (0.36, -0.36), (-0.36, 0.36)):
                p = iso(cx, cy, u, v)
                cv.line([p, (p[0], p[1] - 40)], INK, 3)
            f = block(cv, cx, base, 6, top_col, a=0.42, b=0.42, lift=40)
            # a monitor and a keyboard
            m = block(cv, cx, base, 34, (40, 40, 56), a=0.22, b=0.03, oy=0.24, lift=46,
                      right=(60, 60, 80))
            glow = NEON if family in ("CyberDesk", "VTuberStyleDesk") else GLASS
            cv.poly([(m["bottom"][0] + 2, m["bottom"][1] - 4), (m["right"][0] - 2, m["right"][1] - 4),
                     (m["right"][0] - 2, m["right"][1] - 30), (m["bottom"][0] + 2, m["bottom"][1] - 30)], glow, None)
            block(cv, cx, base, 3, PAPER, a=0.16, b=0.08, oy=-0.1, lift=46)
            if family == "VTuberStyleDesk":
                icons.draw(cv, "mic", cx - 30, cy - 66, 10, color=PINK)
                for k in range(4):
                    cv.ellipse((cx + 20 + k * 6 - 2, cy - 84, cx + 20 + k * 6 + 2, cy - 80), PINK, None)
            if family == "LuxuryDesk":
                cv.line([f["left"], f["bottom"], f["right"]], GOLD, 2)
    elif name in ("Bookshelf", "LuxuryMagazineRack"):
        col = WOOD if name == "Bookshelf" else (120, 60, 70)
        hgt = 110 if name == "Bookshelf" else 70
        f = block(cv, cx, base, hgt, col, a=0.36, b=0.16, oy=0.16)
        shelves = 4 if name == "Bookshelf" else 3
        b, o = f["bottom"], f["right"]
        for k in range(shelves):
            v0 = k / shelves + 0.04
            v1 = (k + 1) / shelves - 0.04
            for m in range(5):
                u0, u1 = 0.06 + m * 0.18, 0.06 + m * 0.18 + 0.14
                col_b = ACC[(k * 5 + m) % len(ACC)]
                pts = [(b[0] + (o[0] - b[0]) * u, b[1] + (o[1] - b[1]) * u - hgt * v) for u, v in
                       ((u0, v0), (u1, v0), (u1, v1 - (0.05 if m % 2 else 0)), (u0, v1 - (0.05 if m % 2 else 0)))]
                cv.poly(pts, col_b, INK, 0.8)
    elif name in ("Canvas", "MasterpieceCanvas"):
        leg = [(cx - 24, cy + 8), (cx, cy - 110), (cx + 24, cy + 8)]
        cv.line(leg, WOOD_DARK, 3)
        cv.line([(cx, cy - 100), (cx + 4, cy + 10)], WOOD_DARK, 3)
        frame = GOLD if name == "MasterpieceCanvas" else WOOD
        cv.rect((cx - 30, cy - 100, cx + 30, cy - 40), frame, INK, 2)
        cv.rect((cx - 25, cy - 95, cx + 25, cy - 45), PAPER, None)
        if name == "MasterpieceCanvas":
            cv.ellipse((cx - 14, cy - 88, cx + 14, cy - 56), (250, 190, 170), INK, 1.5)
            cv.rect((cx - 16, cy - 92, cx + 16, cy - 80), (120, 80, 60), None)
        else:
            cv.line([(cx - 18, cy - 60), (cx - 4, cy - 80), (cx + 8, cy - 66), (cx + 18, cy - 86)], (90, 140, 230), 3)
            icons.draw(cv, "palette", cx + 30, cy - 20, 12)
    elif name in ("FightingGameCabinet", "ActionGameCabinet"):
        col = (220, 60, 80) if name.startswith("Fighting") else (60, 110, 230)
        f = block(cv, cx, base, 124, col, a=0.3, b=0.26)
        b, o = f["bottom"], f["right"]
        pts = [(b[0] + (o[0] - b[0]) * u, b[1] + (o[1] - b[1]) * u - 124 * v) for u, v in
               ((0.12, 0.58), (0.88, 0.58), (0.88, 0.88), (0.12, 0.88))]
        cv.poly(pts, (30, 30, 50), INK, 1.5)
        inner = [(b[0] + (o[0] - b[0]) * u, b[1] + (o[1] - b[1]) * u - 124 * v) for u, v in
                 ((0.2, 0.62), (0.8, 0.62), (0.8, 0.84), (0.2, 0.84))]
        cv.poly(inner, NEON if name.startswith("Fighting") else GOLD, None)
        icons.draw(cv, "controller", cx + 18, cy - 56, 10, color=col)
        cv.rect((cx - 20, cy - 138, cx + 30, cy - 124), GOLD, INK, 1.5)
    elif name in ("TV", "LargeTV"):
        big = name == "LargeTV"
        stand = block(cv, cx, base, 26, WOOD_DARK, a=0.4 if big else 0.3, b=0.18, oy=0.1)
        del stand
        w = 0.42 if big else 0.3
        m = block(cv, cx, base, 58 if big else 44, (30, 30, 44), a=w, b=0.03, oy=0.18, lift=28, right=(50, 50, 66))
        pts = [(m["bottom"][0] + 3, m["bottom"][1] - 4), (m["right"][0] - 3, m["right"][1] - 4),
               (m["right"][0] - 3, m["right"][1] - (54 if big else 40)), (m["bottom"][0] + 3, m["bottom"][1] - (54 if big else 40))]
        cv.poly(pts, (120, 200, 250), None)
        cv.poly([pts[0], pts[1], (pts[1][0], pts[1][1] - 10), (pts[0][0], pts[0][1] - 10)], (90, 200, 120), None)
        if big and second:
            pass
    elif name in ("WesternPartition", "JapanesePartition"):
        col = (200, 170, 220) if name.startswith("Western") else (246, 240, 220)
        for k in range(3):
            u0 = -0.42 + k * 0.28
            f = block(cv, cx, base, 96, col, a=0.14, b=0.02, ox=u0 + 0.14, oy=0.1 + (k % 2) * 0.05)
            if name.startswith("Japanese"):
                b, o = f["bottom"], f["right"]
                for v in (0.33, 0.66):
                    cv.line([(b[0], b[1] - 96 * v), (o[0], o[1] - 96 * v)], WOOD_DARK, 1.2)
    elif name == "Mirror":
        cv.ellipse((cx - 20, cy - 116, cx + 20, cy - 20), WOOD, INK, 2.5)
        cv.ellipse((cx - 15, cy - 110, cx + 15, cy - 26), (200, 230, 246), None)
        cv.line([(cx - 8, cy - 94), (cx + 4, cy - 104)], PAPER, 3)
        cv.line([(cx - 18, cy + 6), (cx, cy - 20), (cx + 18, cy + 6)], WOOD_DARK, 3)
    elif name in ("TeddyBear", "Solvanes_MascotDoll", "DivaDoll", "LuckyCat"):
        col = {"TeddyBear": (190, 130, 80), "Solvanes_MascotDoll": (120, 200, 230), "DivaDoll": (250, 160, 200),
               "LuckyCat": PAPER}[name]
        cv.ellipse((cx - 24, cy - 40, cx + 24, cy + 6), col, INK, 2)
        cv.ellipse((cx - 20, cy - 80, cx + 20, cy - 36), col, INK, 2)
        for dx in (-16, 16):
            cv.ellipse((cx + dx - 8, cy - 88, cx + dx + 8, cy - 72), col, INK, 2)
        cv.ellipse((cx - 9, cy - 64, cx - 4, cy - 58), INK, None)
        cv.ellipse((cx + 4, cy - 64, cx + 9, cy - 58), INK, None)
        if name == "LuckyCat":
            cv.line([(cx + 20, cy - 30), (cx + 30, cy - 60)], INK, 4)
            icons.draw(cv, "coin", cx, cy - 20, 10)
        if name == "DivaDoll":
            cv.poly([(cx - 22, cy - 76), (cx - 30, cy - 30), (cx - 16, cy - 50)], (250, 120, 170), INK, 1.5)
            cv.poly([(cx + 22, cy - 76), (cx + 30, cy - 30), (cx + 16, cy - 50)], (250, 120, 170), INK, 1.5)
            icons.draw(cv, "star", cx, cy - 94, 8)
        if name == "Solvanes_MascotDoll":
            icons.draw(cv, "note", cx, cy - 18, 9, color=PINK)
    elif name == "HangerRack":
        cv.line([(cx - 40, cy + 2), (cx - 34, cy - 110), (cx + 34, cy - 110), (cx + 40, cy + 2)], METAL, 3)
        for k, col in enumerate([(240, 110, 130), (110, 150, 240), (250, 210, 80), (130, 200, 130)]):
            x = cx - 24 + k * 16
            cv.poly([(x - 9, cy - 104), (x + 9, cy - 104), (x + 11, cy - 46), (x - 11, cy - 46)], col, INK, 1.5)
    elif name == "Roulette":
        block(cv, cx, base, 40, (60, 120, 70), a=0.36, b=0.36)
        cv.ellipse((cx - 30, cy - 62, cx + 30, cy - 30), WOOD_DARK, INK, 2)
        for k in range(12):
            a0 = k * math.pi / 6
            cv.poly([(cx, cy - 46), (cx + 26 * math.cos(a0), cy - 46 + 13 * math.sin(a0)),
                     (cx + 26 * math.cos(a0 + math.pi / 6), cy - 46 + 13 * math.sin(a0 + math.pi / 6))],
                    (220, 50, 60) if k % 2 else (30, 30, 40), None)
        cv.ellipse((cx - 5, cy - 49, cx + 5, cy - 43), GOLD, INK, 1)
    elif name == "AnalogClock":
        f = block(cv, cx, base, 140, WOOD_DARK, a=0.2, b=0.14)
        del f
        cv.ellipse((cx - 15, cy - 146, cx + 15, cy - 116), PAPER, INK, 2)
        cv.line([(cx, cy - 131), (cx, cy - 142)], INK, 2)
        cv.line([(cx, cy - 131), (cx + 8, cy - 128)], INK, 2)
        cv.line([(cx, cy - 110), (cx, cy - 70)], GOLD, 2)
        cv.ellipse((cx - 6, cy - 72, cx + 6, cy - 60), GOLD, INK, 1)
    elif name == "Telescope":
        for dx in (-22, 0, 22):
            cv.line([(cx, cy - 50), (cx + dx, cy + 6)], INK, 3)
        cv.line([(cx - 30, cy - 30), (cx + 34, cy - 96)], INK, 16)
        cv.line([(cx - 29, cy - 31), (cx + 33, cy - 95)], (90, 110, 200), 12)
        cv.ellipse((cx + 28, cy - 104, cx + 42, cy - 88), GLASS, INK, 1.5)
    elif name in ("Keyboard", "GrandPiano"):
        if name == "Keyboard":
            for u in (-0.3, 0.3):
                p = iso(cx, cy, u, 0)
                cv.line([p, (p[0], p[1] - 40)], INK, 3)
            f = block(cv, cx, base, 8, (40, 40, 50), a=0.42, b=0.14, lift=40)
            keys = footprint(cx, base, 0.38, 0.06, 0, -0.05, lift=48)
            cv.poly([keys["bottom"], keys["right"], keys["top"], keys["left"]], PAPER, None)
        else:
            lid = (30, 28, 40)
            f = block(cv, cx, base, 12, lid, a=0.46, b=0.46, lift=44, top=(56, 52, 70))
            for u, v in ((-0.3, -0.3), (0.3, -0.3), (-0.3, 0.3)):
                p = iso(cx, cy, u, v)
                cv.line([p, (p[0], p[1] - 44)], INK, 4)
            if (i, j) == (0, 0):
                keys = footprint(cx, base, 0.4, 0.08, 0, -0.38, lift=56)
                cv.poly([keys["bottom"], keys["right"], keys["top"], keys["left"]], PAPER, INK, 1)
            if (i, j) == (1, 1):
                cv.line([top_c(f), (top_c(f)[0] + 10, top_c(f)[1] - 60)], INK, 2)
                cv.poly([(top_c(f)[0] - 40, top_c(f)[1] + 6), (top_c(f)[0] + 10, top_c(f)[1] - 60),
                         (top_c(f)[0] + 46, top_c(f)[1] + 2)], (44, 40, 56), INK, 2)
    elif name == "Aquarium":
        block(cv, cx, base, 34, WOOD_DARK, a=0.36, b=0.22)
        f = block(cv, cx, base, 50, (140, 210, 240), a=0.36, b=0.22, lift=34, top=(190, 230, 250))
        icons.draw(cv, "fish", cx - 10, cy - 56, 8, color=(250, 140, 80))
        icons.draw(cv, "fish", cx + 14, cy - 66, 6, color=(250, 220, 80))
        cv.line([(cx - 20, cy - 36), (cx - 22, cy - 52)], (70, 160, 90), 2)
    elif name == "Cactus":
        block(cv, cx, base, 20, (200, 110, 80), a=0.16, b=0.16)
        cv.rect((cx - 9, cy - 76, cx + 9, cy - 16), (90, 170, 90), INK, 2, radius=9)
        cv.rect((cx - 24, cy - 58, cx - 10, cy - 42), (90, 170, 90), INK, 2, radius=6)
        cv.rect((cx + 10, cy - 66, cx + 22, cy - 50), (90, 170, 90), INK, 2, radius=6)
        cv.ellipse((cx - 4, cy - 84, cx + 4, cy - 76), (250, 120, 170), None)
    elif name == "StarShapedLamp":
        cv.line([(cx, cy + 2), (cx, cy - 70)], METAL, 3)
        cv.ellipse((cx - 16, cy - 6, cx + 16, cy + 6), METAL, INK, 1.5)
        icons.draw(cv, "star", cx, cy - 84, 20)
        cv.ellipse((cx - 34, cy - 116, cx + 34, cy - 52), None, (250, 230, 140), 1)
    elif name in ("IHKitchen", "Refrigerator"):
        if name == "Refrigerator":
            f = block(cv, cx, base, 120, (236, 240, 246), a=0.3, b=0.26)
            b, l = f["bottom"], f["left"]
            cv.line([(l[0], l[1] - 80), (b[0], b[1] - 80)], INK, 1.5)
            cv.line([(b[0] - 8, b[1] - 90), (b[0] - 8, b[1] - 104)], INK, 2)
        else:
            f = block(cv, cx, base, 56, (240, 240, 244), a=0.46, b=0.36)
            b, l = f["bottom"], f["left"]
            cv.poly([(l[0] + 6, l[1] - 10), (b[0] - 6, b[1] - 10), (b[0] - 6, b[1] - 44), (l[0] + 6, l[1] - 44)],
                    (200, 206, 216), INK, 1)
            t = top_c(f)
            cv.ellipse((t[0] - 16, t[1] - 7, t[0] + 2, t[1] + 3), (40, 40, 50), INK, 1)
            if not second:
                cv.rect((t[0] + 4, t[1] - 16, t[0] + 22, t[1] - 2), METAL, INK, 1.5, radius=3)
    elif name in ("BlueSofa", "WhiteSofa", "Sofa"):
        col = {"BlueSofa": (90, 130, 220), "WhiteSofa": (244, 240, 236), "Sofa": (200, 110, 80)}[name]
        block(cv, cx, base, 24, col, a=0.46, b=0.4)
        block(cv, cx, base, 36, col, a=0.46, b=0.08, oy=0.34, lift=0)
        block(cv, cx, base, 6, shade(col, 1.12), a=0.4, b=0.3, ox=0, oy=-0.05, lift=24)
    elif name in ("SilverSword", "GoldSword"):
        col = SILVER if name == "SilverSword" else GOLD
        block(cv, cx, base, 22, (120, 90, 70), a=0.22, b=0.16)
        cv.poly([(cx - 5, cy - 30), (cx - 5, cy - 110), (cx, cy - 122), (cx + 5, cy - 110), (cx + 5, cy - 30)], col,
                INK, 2)
        cv.rect((cx - 18, cy - 34, cx + 18, cy - 26), shade(col, 0.8), INK, 1.5)
        cv.rect((cx - 4, cy - 26, cx + 4, cy - 12), (120, 60, 60), INK, 1.5)
    elif name == "ForPlanning":
        cv.line([(cx - 30, cy + 6), (cx - 26, cy - 110)], WOOD_DARK, 3)
        cv.line([(cx + 30, cy + 6), (cx + 26, cy - 110)], WOOD_DARK, 3)
        cv.rect((cx - 36, cy - 110, cx + 36, cy - 50), PAPER, INK, 2)
        for k, col in enumerate([(250, 220, 90), (250, 150, 170), (140, 200, 250)]):
            cv.rect((cx - 30 + k * 22, cy - 104, cx - 14 + k * 22, cy - 90), col, INK, 1)
        cv.line([(cx - 28, cy - 76), (cx + 28, cy - 70)], (240, 80, 80), 2)
        cv.line([(cx - 28, cy - 64), (cx + 10, cy - 62)], INK, 1.5)
    elif name == "GamingLED":
        for k, col in enumerate([(250, 80, 120), (250, 200, 60), (80, 230, 140), (80, 160, 250), (190, 100, 250)]):
            y = cy - 20 - k * 20
            cv.line([(cx - 40 + k * 2, y + 10), (cx + 40 - k * 2, y - 10)], col, 5)
        cv.line([(cx - 44, cy - 2), (cx - 44, cy - 120)], INK, 2)
    elif name == "SolvanesMonitor":
        block(cv, cx, base, 30, (70, 70, 90), a=0.2, b=0.14)
        m = block(cv, cx, base, 60, (40, 40, 56), a=0.34, b=0.04, oy=0.12, lift=30, right=(60, 60, 80))
        pts = [(m["bottom"][0] + 3, m["bottom"][1] - 5), (m["right"][0] - 3, m["right"][1] - 5),
               (m["right"][0] - 3, m["right"][1] - 55), (m["bottom"][0] + 3, m["bottom"][1] - 55)]
        cv.poly(pts, (140, 220, 250), None)
        icons.draw(cv, "note", (pts[0][0] + pts[2][0]) / 2, (pts[0][1] + pts[2][1]) / 2, 12, color=PINK)
    else:
        block(cv, cx, base, 40, ACC[seed_of_name(name) % len(ACC)], a=s, b=s)
    return cv.final()


ACC = [(240, 110, 130), (110, 150, 240), (250, 200, 80), (120, 200, 130), (190, 120, 230), (250, 150, 90),
       (90, 200, 210), (230, 230, 236)]


def seed_of_name(name):
    return sum(ord(c) for c in name)


# ---- tile set driving ------------------------------------------------------------------------
def tile_names(tileset_path):
    data = json.load(open(tileset_path, encoding="utf-8"))["_dataList"]
    by_key = {}
    for entry in data:
        names = set()
        for k in ("BRTileInfoList", "BLTileInfoList", "TLTileInfoList", "TRTileInfoList"):
            for t in entry[k]:
                names.add(t["Tile"])
        if entry.get("SingleTileInfo"):
            names.add(entry["SingleTileInfo"]["Tile"])
        by_key[entry["Key"]] = sorted(names)
    return by_key


CELL_RE = re.compile(r"^(.*)_(\d+)_(\d+)$")


def tile_image(key, tile):
    """The image of one tile name of the tile set entry `key`."""
    if key in GROUND or key.startswith("Terrain_"):
        kind, color = GROUND.get(key, ("plain", (200, 200, 200)))
        return ground_tile(tile, kind, color)
    if key == "Building_Path":
        return road_tile()
    if key.startswith("Office_Wall_"):
        side = key[len("Office_Wall_")]
        window = key[-1] if "Window" in key else ""
        return wall_tile(side, window)
    m = CELL_RE.match(tile)
    i, j = int(m.group(2)), int(m.group(3))
    if key.startswith("Equipment_"):
        return equipment_piece(key, i, j)
    return None


def footprint_dims(tiles):
    nx = ny = 1
    for t in tiles:
        m = CELL_RE.match(t)
        if m:
            nx = max(nx, int(m.group(2)) + 1)
            ny = max(ny, int(m.group(3)) + 1)
    return nx, ny


def compose(pieces, dims):
    """Joins the cell images of one footprint in the map's drawing order (for thumbnails)."""
    nx, ny = dims
    maxh = max(img.height for img in pieces.values())
    width = (nx + ny) * CELL_W // 2
    height = maxh + (nx + ny - 2) * CELL_H // 2
    out = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    origin_x = ny * CELL_W // 2  # bottom corner of cell (0, 0)
    for (i, j) in sorted(pieces, key=lambda c: -(c[0] + c[1])):
        img = pieces[(i, j)]
        bx = origin_x + (i - j) * CELL_W // 2
        by = height - (i + j) * CELL_H // 2
        out.alpha_composite(img, (bx - CELL_W // 2, by - img.height))
    return out


def thumbnail(img, size=160, backdrop=(236, 246, 240)):
    from look import Canvas as C
    cv = C(size, size)
    cv.rect((3, 3, size - 3, size - 3), backdrop, INK, 3, radius=22)
    bb = img.getbbox() or (0, 0, img.width, img.height)
    art = img.crop(bb)
    scale = min((size - 24) / art.width, (size - 24) / art.height)
    art = art.resize((max(1, int(art.width * scale)), max(1, int(art.height * scale))), Image.LANCZOS)
    out = cv.final()
    out.alpha_composite(art, ((size - art.width) // 2, (size - art.height) // 2 + 2))
    return out


def generate(root, out_tiles, out_thumbs, log):
    """Writes every tile image of the tile set and the building and equipment thumbnails.
    Returns the tile names written (their addresses are the names themselves)."""
    by_key = tile_names(os.path.join(root, "assets/Project/Repository/Config/TileSetSO.json"))
    written = []
    composed = {}
    for key, tiles in sorted(by_key.items()):
        if key == "None" or not tiles:
            continue
        dims = footprint_dims(tiles)
        pieces = {}
        for tile in tiles:
            if key in BUILDINGS:
                m = CELL_RE.match(tile)
                img = building_piece(key, int(m.group(2)), int(m.group(3)), dims)
            else:
                img = tile_image(key, tile)
            if img is None:
                log(f"no drawing for tile {tile}")
                continue
            save(img, os.path.join(out_tiles, tile + ".png"), colors=128)
            written.append(tile)
            m = CELL_RE.match(tile)
            if m:
                pieces[(int(m.group(2)), int(m.group(3)))] = img
        if pieces:
            composed[key] = (pieces, dims)
    # Thumbnails are named by the building's enumeration name.
    thumbs = {}
    for key, (pieces, dims) in composed.items():
        name = "Building_" + key.split("_", 1)[1] if key.startswith("Equipment_") else key
        if key.startswith("Equipment_"):
            # a 2-cell piece of equipment is shown as it stands facing the viewer: (0,0) + (1,0)
            use = {c: p for c, p in pieces.items() if c in ((0, 0), (1, 0), (1, 1))}
            if (0, 1) in pieces and (1, 0) not in pieces:
                use[(0, 1)] = pieces[(0, 1)]
            pieces = use
        thumbs[name] = compose(pieces, footprint_dims([f"x_{i}_{j}" for i, j in pieces]))
    # Names with a thumbnail but another tile-set key.
    if "Building_LiveVenue_Active" in thumbs:
        thumbs["Building_LiveVenue"] = thumbs["Building_LiveVenue_Active"]
        thumbs["Building_LiveVenue_Ryv"] = thumbs["Building_LiveVenue_Active"]
    if "Building_StackOfCardboardBoxes02" in thumbs:
        thumbs["Building_StackOfCardboardBoxes"] = thumbs["Building_StackOfCardboardBoxes02"]
    out = []
    for name, img in sorted(thumbs.items()):
        if name.startswith("Building_") and not name.endswith(("_Active", "_Disabled")) and "_x1" not in name \
                and "_chair_" not in name and name != "Building_Path":
            backdrop = (236, 246, 240) if not any(k in name for k in ("Desk", "Bed", "Futon")) else (244, 238, 250)
            save(thumbnail(img, backdrop=backdrop), os.path.join(out_thumbs, name + "_thumbnail.png"), colors=128)
            out.append(name + "_thumbnail")
    return written, out, composed
