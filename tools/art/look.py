"""The one look every image keeps: palette, light, outline and sizes, plus the drawing primitives
that apply them. Every other module draws only through these, so a change here changes the game.

Drawing rules
  1. Light comes from the upper left: tops are lit (x LIGHT_TOP), left faces keep their colour,
     right faces are shaded (x LIGHT_RIGHT). Shadows fall to the lower right.
  2. Objects (buildings, equipment, people, icons) carry an INK outline OUTLINE px wide; ground
     tiles carry none, so the ground reads as one surface and objects stand out on it.
  3. Ground is calm and mid-bright (grass, sand, water, road, floor); buildings have light walls
     and strong roof colours, each with its own emblem board; equipment is smaller than a cell,
     warmer and more saturated; people are the most saturated thing on screen (hair and clothes
     from ACCENTS) and wear a pale halo-free outline so they stay readable on any ground.
  4. One isometric cell is CELL_W x CELL_H px (2:1). A world image is one cell wide and stands on
     the cell's bottom corner; tall things grow upwards only.
  5. UI: rounded panels of PAPER with an INK rim; colours by meaning (STATUS_COLORS, RANK_COLORS).
  6. Images are drawn at SUPER x size and reduced, then palette-quantised when it looks the same.
"""

import hashlib
import math
import os

from PIL import Image, ImageDraw, ImageFont

# ---- palette -------------------------------------------------------------------------------
INK = (52, 40, 72)
PAPER = (252, 247, 238)
PAPER_DARK = (232, 222, 206)
SHADOW = (40, 30, 60, 70)

GRASS = (126, 190, 102)
GRASS_DARK = (98, 160, 86)
SAND = (230, 206, 148)
SOIL = (200, 164, 116)
WATER = (88, 166, 222)
WATER_DEEP = (52, 104, 178)
WATER_LIGHT = (146, 212, 238)
ROAD = (156, 154, 168)
ROAD_EDGE = (128, 126, 142)
ROAD_LINE = (240, 236, 222)
FLOOR = (214, 172, 124)
FLOOR_DARK = (186, 144, 102)
WALL = (244, 234, 214)
WALL_SHADE = (222, 206, 184)

WOOD = (178, 124, 82)
WOOD_DARK = (130, 88, 60)
BRICK = (204, 116, 94)
STONE = (186, 184, 196)
GLASS = (156, 214, 238)
GLASS_DARK = (92, 150, 196)
METAL = (170, 176, 192)
GOLD = (246, 198, 74)
SILVER = (206, 212, 226)

ROOF = {
    "red": (218, 88, 86), "blue": (86, 122, 200), "green": (86, 164, 110), "purple": (150, 102, 196),
    "orange": (236, 146, 70), "black": (70, 66, 84), "pink": (240, 128, 172), "teal": (60, 170, 170),
    "brown": (150, 100, 70), "yellow": (238, 196, 80), "white": (236, 236, 240), "cyan": (80, 210, 230),
}
ACCENTS = [
    (255, 126, 170), (124, 142, 255), (255, 176, 66), (92, 204, 140), (196, 110, 236), (255, 98, 98),
    (70, 196, 224), (250, 214, 80), (160, 112, 76), (236, 236, 244), (60, 60, 80), (250, 150, 120),
]
SKIN = [(255, 224, 200), (246, 206, 172), (226, 178, 140), (186, 132, 96)]
PINK = (255, 126, 170)       # the protagonist's colour
NEON = (90, 236, 236)
STATUS_COLORS = {"Status_Planning": (250, 180, 60), "Status_Talk": (90, 190, 250),
                 "Status_Voice": (250, 110, 160), "Status_Gameplay": (120, 210, 110)}
RANK_COLORS = {"S": (246, 190, 40), "A": (240, 96, 120), "B": (160, 110, 240), "C": (70, 170, 240),
               "D": (90, 200, 130), "E": (150, 150, 170)}

# ---- light, outline, sizes -----------------------------------------------------------------
LIGHT_TOP = 1.12
LIGHT_RIGHT = 0.78
OUTLINE = 2
SUPER = 2
CELL_W = 128
CELL_H = 64

FONT_SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FONT_CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"


def shade(color, factor):
    r, g, b = color[:3]
    out = tuple(max(0, min(255, int(round(c * factor)))) for c in (r, g, b))
    return out + ((color[3],) if len(color) == 4 else ())


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def seed_of(name):
    return int(hashlib.sha1(name.encode("utf-8")).hexdigest()[:8], 16)


class Rng:
    """A tiny deterministic generator (independent of Python's hash seed and version)."""

    def __init__(self, name):
        self.state = seed_of(name) or 1

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x7FFFFFFF

    def range(self, a, b):
        return a + (b - a) * self.next()

    def pick(self, items):
        return items[int(self.next() * len(items)) % len(items)]


def font(size, cjk=False):
    path = FONT_CJK if cjk and os.path.exists(FONT_CJK) else FONT_SANS
    return ImageFont.truetype(path, size)


class Canvas:
    """An RGBA image drawn at SUPER scale; coordinates are given at final scale."""

    def __init__(self, width, height, background=(0, 0, 0, 0)):
        self.w, self.h = width, height
        self.img = Image.new("RGBA", (width * SUPER, height * SUPER), background)
        self.d = ImageDraw.Draw(self.img)

    def _p(self, pts):
        return [(x * SUPER, y * SUPER) for x, y in pts]

    def _translucent(self, fill):
        return fill is not None and len(fill) == 4 and fill[3] < 255

    def _blend(self, draw_on):
        # Pillow writes translucent fills straight into the pixels; blend them over instead.
        layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        draw_on(ImageDraw.Draw(layer))
        self.img.alpha_composite(layer)

    def poly(self, pts, fill, outline=INK, width=OUTLINE):
        if self._translucent(fill):
            self._blend(lambda d: d.polygon(self._p(pts), fill=fill))
        else:
            self.d.polygon(self._p(pts), fill=fill)
        if outline is not None and width > 0:
            pp = self._p(pts)
            self.d.line(pp + [pp[0]], fill=outline, width=max(1, int(round(width * SUPER))), joint="curve")

    def line(self, pts, fill=INK, width=OUTLINE):
        self.d.line(self._p(pts), fill=fill, width=max(1, int(round(width * SUPER))), joint="curve")

    def ellipse(self, box, fill, outline=INK, width=OUTLINE):
        x0, y0, x1, y1 = box
        if self._translucent(fill):
            self._blend(lambda d: d.ellipse([x0 * SUPER, y0 * SUPER, x1 * SUPER, y1 * SUPER], fill=fill))
            fill = None
        self.d.ellipse([x0 * SUPER, y0 * SUPER, x1 * SUPER, y1 * SUPER], fill=fill,
                       outline=outline, width=(max(1, int(round(width * SUPER))) if outline is not None else 0))

    def rect(self, box, fill, outline=INK, width=OUTLINE, radius=0):
        x0, y0, x1, y1 = box
        self.d.rounded_rectangle([x0 * SUPER, y0 * SUPER, x1 * SUPER, y1 * SUPER], radius=radius * SUPER,
                                 fill=fill, outline=outline, width=(max(1, int(round(width * SUPER))) if outline is not None else 0))

    def text(self, xy, text, size, fill=INK, anchor="mm", cjk=False, stroke=0, stroke_fill=PAPER):
        self.d.text((xy[0] * SUPER, xy[1] * SUPER), text, font=font(max(1, int(size * SUPER)), cjk), fill=fill,
                    anchor=anchor, stroke_width=int(stroke * SUPER), stroke_fill=stroke_fill)

    def paste(self, other, xy):
        self.img.alpha_composite(other.img, (int(xy[0] * SUPER), int(xy[1] * SUPER)))

    def final(self):
        return self.img.resize((self.w, self.h), Image.LANCZOS)


def save(img, path, colors=96):
    """Writes a PNG, palette-quantised (with alpha) unless that would band a smooth picture."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if colors:
        q = img.quantize(colors=colors, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE)
        q.save(path, optimize=True)
    else:
        img.save(path, optimize=True)


# ---- isometric primitives (coordinates in a cell image whose bottom corner is (cx, base)) ----
def diamond(cx, base, scale=1.0, lift=0.0):
    """The corners (bottom, right, top, left) of a cell's diamond, shrunk about its centre."""
    hw, hh = CELL_W / 2 * scale, CELL_H / 2 * scale
    cy = base - CELL_H / 2 - lift
    return [(cx, cy + hh), (cx + hw, cy), (cx, cy - hh), (cx - hw, cy)]


def iso(cx, cy, x, y, z=0.0):
    """Screen point of the cell-unit offset (x to the upper right, y to the upper left, z up in px)
    from the screen point (cx, cy)."""
    return (cx + (x - y) * CELL_W / 2, cy - (x + y) * CELL_H / 2 - z)


def footprint(cx, base, a=0.5, b=0.5, ox=0.0, oy=0.0, lift=0.0):
    """Corners (bottom, right, top, left) of a box footprint centred ox/oy cell units from the
    cell's centre, a / b cell units half-wide along x / y."""
    cy = base - CELL_H / 2
    return {"bottom": iso(cx, cy, ox - a, oy - b, lift), "right": iso(cx, cy, ox + a, oy - b, lift),
            "top": iso(cx, cy, ox + a, oy + b, lift), "left": iso(cx, cy, ox - a, oy + b, lift)}


def block(cv, cx, base, height, color, a=0.5, b=0.5, ox=0.0, oy=0.0, lift=0.0, top=None, outline=INK,
          right=None, seam=False):
    """A box standing on the cell: left face, right face and top, lit by the rules."""
    f = footprint(cx, base, a, b, ox, oy, lift)
    up = lambda p: (p[0], p[1] - height)
    bottom, rgt, tp, left = f["bottom"], f["right"], f["top"], f["left"]
    if height > 0:
        cv.poly([left, bottom, up(bottom), up(left)], color, outline)
        cv.poly([bottom, rgt, up(rgt), up(bottom)], right or shade(color, LIGHT_RIGHT), outline)
    # Roofs of many cells join: their seams are drawn in the roof's own darker colour.
    tcol = top or shade(color, LIGHT_TOP)
    cv.poly([up(bottom), up(rgt), up(tp), up(left)], tcol, shade(tcol, 0.85) if seam else outline, 1 if seam else 2)
    f["h"] = height
    return f


def face_point(blk, side, u, v):
    """A point on a block's visible face: side 'L' or 'R', u along the face (0..1 from the bottom
    corner outwards), v up the face (0..1)."""
    b = blk["bottom"]
    o = blk["left"] if side == "L" else blk["right"]
    x = b[0] + (o[0] - b[0]) * u
    y = b[1] + (o[1] - b[1]) * u - blk["h"] * v
    return (x, y)


def face_quad(blk, side, u0, u1, v0, v1):
    return [face_point(blk, side, u0, v0), face_point(blk, side, u1, v0), face_point(blk, side, u1, v1),
            face_point(blk, side, u0, v1)]


def top_point(blk, u, v):
    """A point on the block's top: u along x (towards the right corner), v along y (left)."""
    b, r, l = blk["bottom"], blk["right"], blk["left"]
    h = blk["h"]
    x = b[0] + (r[0] - b[0]) * u + (l[0] - b[0]) * v
    y = b[1] + (r[1] - b[1]) * u + (l[1] - b[1]) * v - h
    return (x, y)


def shadow_ellipse(cv, cx, cy, rx, ry):
    cv.ellipse((cx - rx, cy - ry, cx + rx, cy + ry), SHADOW, outline=None)
