"""People: the protagonist's and every resident's sprite sheet (four facings, walk frames and the
poses the game plays), story portraits with expressions and their eyes-closed frames, streamer
thumbnails and the protagonist's pictures per streaming style.

Sheet layout (also written beside the sheets as SheetLayout.json): frames FRAME_W x FRAME_H, one
row per facing in the order of FACINGS, one column per pose in the order of the sheet's pose list;
the feet stand at FOOT_Y, centred."""

import json
import math
import os

from look import (ACCENTS, INK, PAPER, PINK, SKIN, GOLD, NEON, WOOD_DARK, Canvas, Rng, mix, save, shade,
                  shadow_ellipse)

FRAME_W, FRAME_H, FOOT_Y = 96, 128, 120
FACINGS = ["BottomLeft", "BottomRight", "TopLeft", "TopRight"]
# Columns are "<animation>_<frame>", the animation named as the interaction points and the
# stream name it; each maps to the drawing that shows it.
RESIDENT_POSES = ["Idle_0", "Walk_0", "Walk_1", "Walk_2", "Walk_3", "Sit_0", "Cheer_0", "Cheer_1", "Fall_0",
                  "Building_WheatField_0", "Building_WheatField_1", "Building_Smith_0", "Building_Smith_1"]
PROTAGONIST_POSES = RESIDENT_POSES + [
    "Sleep_0", "Working_0", "Working_1", "Reading_0", "Reading_1", "Watching01_0", "Watching01_1", "Watching02_0",
    "Watching02_1", "PlayingThePiano_0", "PlayingThePiano_1", "Gaming01_0", "Gaming01_1", "Gaming02_0", "Gaming02_1",
    "VTuberStyleDesk_0", "VTuberStyleDesk_1", "IntroGesture_0", "IntroGesture_1", "OutroGesture_0", "OutroGesture_1"]
DRAWING = {"Idle": "Idle", "Walk": "Walk", "Sit": "Sit", "Cheer": "Cheer", "Fall": "Fall", "Sleep": "Sleep",
           "Building_WheatField": "Farm", "Building_Smith": "Smith", "Working": "Desk", "Reading": "Bookshelf",
           "Watching01": "TV", "Watching02": "TV", "PlayingThePiano": "Piano", "Gaming01": "ArcadeMachine",
           "Gaming02": "TV", "VTuberStyleDesk": "Desk", "IntroGesture": "IntroGesture", "OutroGesture": "OutroGesture"}


def drawing_of(column):
    """'Working_1' -> 'Desk1': the drawing and frame of a sheet column."""
    anim, frame = column.rsplit("_", 1)
    return DRAWING[anim] + frame


RESIDENTS = [
    "Resident_Emigrant", "Resident_HardworkingResidents", "Resident_YoungPeople", "Resident_FisheriesFunters",
    "Resident_LivelyWaiter", "Resident_Industrious", "Resident_YoungLady", "Resident_TransporterChap",
    "Resident_Engineer", "Resident_FashionedGuard", "Resident_Craftsman", "Resident_FortuneTeller",
    "Resident_FashionableLady", "Resident_WealthyMan", "Resident_DourMusician", "Resident_WhimsicalYoungLady",
    "Resident_DespectacledGirl", "Resident_GrasslandPerson", "Resident_DesertParson", "Resident_LargeLakePerson",
    "Resident_MountainPerson", "Resident_IceAndSnowPerson", "Resident_Ravurada", "Resident_Ruvi",
    "Resident_Solvane_Guest1", "Resident_Solvane_Guest2", "Resident_Solvane_Guest3", "Resident_Solvane_Guest4",
    "Resident_Solvane_Guest5",
]

# The protagonist: lavender-pink hair with a star clip, a pink hoodie. Everyone else is drawn from
# their name, with a few chosen by hand so that the town's regulars stand apart.
PROTAGONIST = {"hair": (236, 150, 210), "style": 1, "skin": SKIN[0], "top": PINK, "bottom": (70, 70, 110),
               "eyes": (120, 80, 200), "hat": None, "glasses": False, "clip": True}
FIXED = {
    "Resident_Ravurada": {"hair": (70, 60, 90), "style": 3, "top": (60, 50, 80), "eyes": (220, 60, 90), "hat": None},
    "Resident_FortuneTeller": {"hair": (120, 60, 160), "hat": "hood", "top": (110, 60, 150)},
    "Resident_FashionedGuard": {"hat": "cap", "top": (50, 70, 130)},
    "Resident_Engineer": {"hat": "helmet", "top": (240, 160, 60)},
    "Resident_DespectacledGirl": {"glasses": True, "style": 2},
    "Resident_IceAndSnowPerson": {"hat": "beanie", "top": (120, 200, 240)},
    "Resident_DesertParson": {"hat": "wrap", "top": (230, 200, 140)},
    "Resident_WealthyMan": {"hat": "tophat", "top": (40, 40, 60)},
    "Resident_FisheriesFunters": {"hat": "cap", "top": (70, 150, 200)},
    "Resident_DourMusician": {"glasses": True, "top": (50, 50, 60), "style": 3},
}


def look_of(key):
    if key == "Resident_Ruvi":
        return dict(PROTAGONIST)
    rng = Rng(key)
    hairs = [(60, 44, 40), (120, 80, 50), (230, 200, 120), (200, 90, 60), (90, 90, 100), (250, 240, 230),
             (90, 120, 200), (80, 150, 110), (170, 100, 200), (30, 30, 40)]
    lk = {"hair": rng.pick(hairs), "style": int(rng.next() * 4), "skin": rng.pick(SKIN),
          "top": rng.pick(ACCENTS), "bottom": rng.pick([(60, 60, 90), (90, 70, 60), (50, 90, 120), (120, 120, 130)]),
          "eyes": rng.pick([(60, 40, 30), (60, 100, 180), (60, 140, 90), (150, 90, 40)]), "hat": None,
          "glasses": False, "clip": False}
    if key.startswith("Resident_Solvane_Guest"):
        n = int(key[-1])
        lk.update({"top": [(120, 200, 230), (250, 170, 200), (200, 230, 130), (250, 200, 120), (190, 160, 250)][n - 1],
                   "hat": "headset"})
    lk.update(FIXED.get(key, {}))
    return lk


def person(cv, x, y, lk, facing, pose, scale=1.0):
    """Draws one person standing (or sitting, lying) with feet at (x, y)."""
    s = scale
    back = facing.startswith("Top")
    flip = -1 if facing.endswith("Left") else 1
    phase = 0
    if pose.startswith("Walk"):
        phase = int(pose[-1])
    swing = [0, 1, 0, -1][phase] if pose.startswith("Walk") else 0
    bob = -2 if pose.startswith("Walk") and phase in (1, 3) else 0
    sit = pose in ("Sit", "Sit0", "Desk0", "Desk1", "TV0", "TV1", "Piano0", "Piano1")
    if pose.startswith("Idle") or pose.startswith("Sit") or pose.startswith("Sleep"):
        pose = pose.rstrip("0123456789")
    if pose.startswith("Fall"):
        # face down after a stumble, a dizzy swirl above
        shadow_ellipse(cv, x, y - 2, 40 * s, 8 * s)
        cv.rect((x - 20 * s, y - 20 * s, x + 36 * s, y - 4 * s), lk["top"], INK, 2, radius=8 * s)
        cv.rect((x + 28 * s, y - 16 * s, x + 46 * s, y - 6 * s), lk["bottom"], INK, 2, radius=4 * s)
        cv.ellipse((x - 44 * s, y - 30 * s, x - 12 * s, y - 2 * s), lk["hair"], INK, 2)
        for k in range(3):
            a = k * 2.1
            cv.ellipse((x - 30 * s + 10 * s * math.cos(a) - 3 * s, y - 46 * s + 5 * s * math.sin(a) - 3 * s,
                        x - 30 * s + 10 * s * math.cos(a) + 3 * s, y - 46 * s + 5 * s * math.sin(a) + 3 * s), GOLD,
                       INK, 1)
        return
    if pose == "Sleep":
        # lying on the back, head to the left, a blanket to the chin
        shadow_ellipse(cv, x, y - 2, 40 * s, 8 * s)
        cv.rect((x - 20 * s, y - 22 * s, x + 40 * s, y - 4 * s), mix(lk["top"], PAPER, 0.3), INK, 2, radius=8 * s)
        cv.ellipse((x - 42 * s, y - 34 * s, x - 8 * s, y - 4 * s), lk["skin"], INK, 2)
        cv.ellipse((x - 46 * s, y - 38 * s, x - 14 * s, y - 12 * s), lk["hair"], INK, 2)
        cv.ellipse((x - 30 * s, y - 24 * s, x - 10 * s, y - 6 * s), lk["skin"], None)
        cv.line([(x - 26 * s, y - 16 * s), (x - 21 * s, y - 15 * s)], INK, 1.5)
        cv.line([(x - 17 * s, y - 14 * s), (x - 12 * s, y - 13 * s)], INK, 1.5)
        cv.text((x + 20 * s, y - 46 * s), "z", int(14 * s), INK)
        cv.text((x + 32 * s, y - 58 * s), "Z", int(18 * s), INK)
        return
    shadow_ellipse(cv, x, y - 1, 20 * s, 5 * s)
    hip = y - (30 if not sit else 18) * s + bob
    body_top = hip - 30 * s
    head_cy = body_top - 20 * s
    # legs
    if sit:
        for k in (-1, 1):
            cv.rect((x + k * 7 * s - 5 * s, hip - 4 * s, x + k * 7 * s + 5 * s + flip * 8 * s, hip + 6 * s),
                    lk["bottom"], INK, 2, radius=3)
            cv.rect((x + k * 7 * s - 4 * s + flip * 8 * s, hip + 2 * s, x + k * 7 * s + 5 * s + flip * 8 * s, y - 2),
                    lk["bottom"], INK, 2, radius=3)
        # the seat
        cv.rect((x - 18 * s, hip + 4 * s, x + 18 * s, hip + 10 * s), (150, 110, 80), INK, 1.5, radius=2)
    else:
        for k, d in ((-1, swing), (1, -swing)):
            lx = x + k * 6 * s + d * 5 * s
            cv.rect((lx - 5 * s, hip - 4 * s, lx + 5 * s, y - 4 * s), lk["bottom"], INK, 2, radius=3)
            cv.ellipse((lx - 6 * s, y - 8 * s, lx + 6 * s, y), shade(lk["bottom"], 0.6), INK, 1.5)
    # body
    cv.rect((x - 15 * s, body_top, x + 15 * s, hip + 4 * s), lk["top"], INK, 2, radius=9 * s)
    if not back:
        cv.line([(x, body_top + 4 * s), (x, hip)], shade(lk["top"], 0.8), 1.2)
    # arms by pose
    arm = lk["top"]
    sh_y = body_top + 6 * s

    def limb(x0, y0, x1, y1):
        cv.line([(x0, y0), (x1, y1)], INK, 8 * s)
        cv.line([(x0, y0), (x1, y1)], arm, 5 * s)
        cv.ellipse((x1 - 4 * s, y1 - 4 * s, x1 + 4 * s, y1 + 4 * s), lk["skin"], INK, 1.5)

    p = pose
    if p.startswith(("Cheer", "IntroGesture", "OutroGesture")):
        up = int(p[-1])
        if p.startswith("Cheer") or p.startswith("OutroGesture"):
            limb(x - 14 * s, sh_y, x - 22 * s, sh_y - (26 if up else 18) * s)
            limb(x + 14 * s, sh_y, x + 22 * s, sh_y - (18 if up else 26) * s)
        else:  # a wave with the facing hand
            limb(x - flip * 14 * s, sh_y, x - flip * 18 * s, hip)
            limb(x + flip * 14 * s, sh_y, x + flip * (26 if up else 20) * s, sh_y - 24 * s)
    elif p.startswith("Farm"):
        k = int(p[-1])
        limb(x - 14 * s, sh_y, x + flip * 14 * s - 4 * s, hip + (2 if k else -6) * s)
        limb(x + 14 * s, sh_y, x + flip * 14 * s + 4 * s, hip + (-6 if k else 2) * s)
        tool = (x + flip * 16 * s, hip + (2 if k else -6) * s)
        cv.line([(tool[0], tool[1] - 24 * s), (tool[0] + flip * 10 * s, y - 2)], WOOD_DARK, 3 * s)
    elif p.startswith("Smith"):
        k = int(p[-1])
        limb(x - flip * 14 * s, sh_y, x - flip * 12 * s, hip)
        hand = (x + flip * 22 * s, sh_y - (22 if k == 0 else -6) * s)
        limb(x + flip * 14 * s, sh_y, hand[0], hand[1])
        cv.line([hand, (hand[0] + flip * 12 * s, hand[1] - 6 * s)], WOOD_DARK, 3 * s)
        cv.rect((hand[0] + flip * 10 * s - 5 * s, hand[1] - 12 * s, hand[0] + flip * 10 * s + 5 * s, hand[1] - 2 * s),
                (120, 120, 140), INK, 1.5)
    elif p.startswith(("Desk", "Piano", "ArcadeMachine")):
        k = int(p[-1])
        limb(x - 14 * s, sh_y, x + flip * 10 * s - 8 * s, sh_y + (14 - 4 * k) * s)
        limb(x + 14 * s, sh_y, x + flip * 10 * s + 8 * s, sh_y + (10 + 4 * k) * s)
    elif p.startswith("Bookshelf"):
        k = int(p[-1])
        limb(x - 14 * s, sh_y, x - 6 * s, sh_y + 12 * s)
        limb(x + 14 * s, sh_y, x + 6 * s, sh_y + 12 * s)
        if not back:
            cv.rect((x - 14 * s, sh_y + 2 * s, x + 14 * s, sh_y + 18 * s), (90, 120, 200) if k else (200, 90, 90), INK,
                    1.5)
            cv.line([(x, sh_y + 2 * s), (x, sh_y + 18 * s)], PAPER, 1.5)
    elif p.startswith("TV"):
        k = int(p[-1])
        limb(x - 14 * s, sh_y, x - 8 * s, hip - 2 * s)
        limb(x + 14 * s, sh_y, x + flip * 16 * s, sh_y + (8 if k else 4) * s)
    else:
        limb(x - 14 * s, sh_y, x - 18 * s - swing * 4 * s, hip - 2 * s)
        limb(x + 14 * s, sh_y, x + 18 * s + swing * 4 * s, hip - 2 * s)
    # head
    r = 21 * s
    cv.ellipse((x - r, head_cy - r, x + r, head_cy + r), lk["skin"], INK, 2)
    hair = lk["hair"]
    style = lk["style"]
    if back:
        cv.ellipse((x - r - 2 * s, head_cy - r - 3 * s, x + r + 2 * s, head_cy + r), hair, INK, 2)
        if style in (1, 2):
            cv.rect((x - r, head_cy, x + r, head_cy + r + (16 if style == 1 else 6) * s), hair, INK, 2, radius=8)
        if style == 3:
            cv.ellipse((x - 6 * s, head_cy + r - 6 * s, x + 6 * s, head_cy + r + 8 * s), hair, INK, 2)
    else:
        # fringe and sides
        if style in (1, 2):
            cv.rect((x - r - 2 * s, head_cy - 6 * s, x - r + 8 * s, head_cy + r + (14 if style == 1 else 2) * s), hair,
                    INK, 2, radius=5)
            cv.rect((x + r - 8 * s, head_cy - 6 * s, x + r + 2 * s, head_cy + r + (14 if style == 1 else 2) * s), hair,
                    INK, 2, radius=5)
        cv.d.chord([(x - r - 2 * s) * 2, (head_cy - r - 4 * s) * 2, (x + r + 2 * s) * 2, (head_cy + r * 0.7) * 2],
                   180, 360, fill=hair, outline=INK, width=4)
        for k in range(3):
            tx = x - r * 0.6 + k * r * 0.6 + flip * 3 * s
            cv.poly([(tx - 7 * s, head_cy - 4 * s), (tx + 7 * s, head_cy - 4 * s), (tx + flip * 3 * s, head_cy + 4 * s)],
                    hair, None)
        # eyes look the way she faces
        ex = flip * 4 * s
        for k in (-1, 1):
            exx = x + k * 8 * s + ex
            cv.ellipse((exx - 3.5 * s, head_cy + 2 * s, exx + 3.5 * s, head_cy + 11 * s), lk["eyes"], INK, 1.2)
            cv.ellipse((exx - 1.5 * s, head_cy + 3 * s, exx + 0.5 * s, head_cy + 6 * s), PAPER, None)
        cv.ellipse((x + ex - 8 * s - 7 * s, head_cy + 11 * s, x + ex - 8 * s - 2 * s, head_cy + 14 * s),
                   (250, 170, 170), None)
        cv.ellipse((x + ex + 8 * s + 2 * s, head_cy + 11 * s, x + ex + 8 * s + 7 * s, head_cy + 14 * s),
                   (250, 170, 170), None)
        cv.line([(x + ex - 3 * s, head_cy + 15 * s), (x + ex, head_cy + 16.5 * s), (x + ex + 3 * s, head_cy + 15 * s)],
                INK, 1.4)
        if lk.get("glasses"):
            for k in (-1, 1):
                exx = x + k * 8 * s + ex
                cv.ellipse((exx - 6 * s, head_cy + 1 * s, exx + 6 * s, head_cy + 12 * s), None, INK, 1.5)
    if style == 3 and not back:
        cv.ellipse((x - 6 * s, head_cy - r - 10 * s, x + 6 * s, head_cy - r + 2 * s), hair, INK, 2)
    if lk.get("clip"):
        from icons import star_points
        cx = x + flip * 12 * s
        cv.poly(star_points(cx, head_cy - r + 4 * s, 6 * s), GOLD, INK, 1.2)
    hat = lk.get("hat")
    if hat == "cap":
        cv.d.chord([(x - r) * 2, (head_cy - r - 2 * s) * 2, (x + r) * 2, (head_cy + 4 * s) * 2], 180, 360,
                   fill=shade(lk["top"], 0.9), outline=INK, width=4)
        if not back:
            cv.rect((x + flip * 4 * s - 12 * s, head_cy - 8 * s, x + flip * 18 * s + 6 * s, head_cy - 3 * s),
                    shade(lk["top"], 0.8), INK, 1.5)
    elif hat == "helmet":
        cv.d.chord([(x - r - 2 * s) * 2, (head_cy - r - 4 * s) * 2, (x + r + 2 * s) * 2, (head_cy + 6 * s) * 2],
                   180, 360, fill=GOLD, outline=INK, width=4)
    elif hat == "beanie":
        cv.d.chord([(x - r - 1 * s) * 2, (head_cy - r - 6 * s) * 2, (x + r + 1 * s) * 2, (head_cy + 4 * s) * 2],
                   180, 360, fill=(240, 90, 90), outline=INK, width=4)
        cv.ellipse((x - 5 * s, head_cy - r - 12 * s, x + 5 * s, head_cy - r - 2 * s), PAPER, INK, 1.5)
    elif hat == "tophat":
        cv.rect((x - 13 * s, head_cy - r - 22 * s, x + 13 * s, head_cy - r + 2 * s), (30, 30, 40), INK, 2)
        cv.rect((x - 20 * s, head_cy - r - 2 * s, x + 20 * s, head_cy - r + 3 * s), (30, 30, 40), INK, 2)
    elif hat == "hood":
        cv.d.arc([(x - r - 5 * s) * 2, (head_cy - r - 6 * s) * 2, (x + r + 5 * s) * 2, (head_cy + r + 6 * s) * 2],
                 150, 390, fill=lk["top"], width=int(12 * s))
    elif hat == "wrap":
        cv.d.chord([(x - r - 2 * s) * 2, (head_cy - r - 5 * s) * 2, (x + r + 2 * s) * 2, (head_cy + 2 * s) * 2],
                   180, 360, fill=PAPER, outline=INK, width=4)
    elif hat == "headset":
        cv.d.arc([(x - r - 3 * s) * 2, (head_cy - r - 4 * s) * 2, (x + r + 3 * s) * 2, (head_cy + r) * 2],
                 190, 350, fill=INK, width=int(6 * s))
        cv.ellipse((x - r - 5 * s, head_cy - 2 * s, x - r + 4 * s, head_cy + 10 * s), NEON, INK, 1.5)
        cv.ellipse((x + r - 4 * s, head_cy - 2 * s, x + r + 5 * s, head_cy + 10 * s), NEON, INK, 1.5)


def sheet(key, poses):
    lk = look_of(key)
    from PIL import Image
    out = Image.new("RGBA", (FRAME_W * len(poses), FRAME_H * len(FACINGS)), (0, 0, 0, 0))
    for r, facing in enumerate(FACINGS):
        for c, pose in enumerate(poses):
            cv = Canvas(FRAME_W, FRAME_H)
            # Left facings are the right ones mirrored, so the two sides always match.
            right = facing.replace("Left", "Right")
            person(cv, FRAME_W / 2, FOOT_Y, lk, right, drawing_of(pose), 1.0)
            img = cv.final()
            if facing.endswith("Left"):
                img = img.transpose(Image.FLIP_LEFT_RIGHT)
            out.alpha_composite(img, (c * FRAME_W, r * FRAME_H))
    return out


# ---- story portraits --------------------------------------------------------------------------
STORY_CHARAS = {
    # key: hair, style, eyes, outfit, extra
    "Chara_Ruvi": ((236, 150, 210), 1, (120, 80, 200), PINK, "clip"),
    "Chara_Manager": ((60, 50, 50), 2, (60, 60, 80), (60, 70, 110), "glasses"),
    "Chara_Producer": ((110, 80, 60), 0, (80, 60, 40), (230, 230, 236), "tie"),
    "Chara_Ravurada": ((70, 60, 90), 3, (220, 60, 90), (60, 50, 80), None),
    "Chara_PastRavurada": ((90, 80, 110), 2, (220, 90, 110), (120, 100, 150), None),
    "Chara_PastProducer": ((150, 110, 80), 0, (90, 70, 50), (200, 200, 210), None),
    "Chara_Diva": ((250, 230, 150), 1, (70, 160, 220), (250, 250, 255), "tiara"),
    "Chara_RivalStreamer": ((90, 200, 230), 3, (250, 160, 60), (40, 40, 60), "headset"),
    "Chara_Boss": ((200, 200, 210), 0, (60, 60, 60), (40, 40, 50), "tie"),
    "Chara_MisteryPerson": ((40, 40, 50), 2, (250, 220, 80), (40, 36, 56), "hood"),
    "Chara_TownPeople": ((130, 90, 60), 0, (70, 50, 40), (120, 180, 120), None),
    "Chara_SeniorResidentA": ((220, 220, 220), 0, (70, 60, 50), (160, 120, 90), "glasses"),
    "Chara_SeniorResidentB": ((210, 210, 220), 2, (70, 60, 50), (170, 110, 150), None),
    "Chara_Commentator": ((60, 60, 70), 0, (60, 60, 80), (240, 180, 60), "headset"),
    "Chara_RuviFan": ((90, 70, 60), 0, (60, 60, 60), (255, 170, 200), "cap"),
    "Chara_TwoPeople": ((140, 100, 70), 2, (60, 90, 160), (120, 160, 230), None),
    "Chara_Staff": ((70, 60, 60), 0, (70, 60, 60), (80, 80, 90), "headset"),
    "Chara_Audience": ((100, 80, 70), 1, (60, 80, 60), (240, 120, 120), None),
    "Chara_Secretary": ((40, 40, 60), 1, (60, 60, 110), (80, 90, 130), "glasses"),
    "Chara_AgencyEmployee": ((60, 50, 50), 0, (60, 60, 80), (70, 80, 100), "tie"),
    "Chara_AgencyGroup": ((90, 80, 70), 2, (60, 60, 80), (90, 100, 120), None),
    "Chara_Girl": ((250, 190, 120), 1, (90, 140, 220), (250, 210, 90), None),
    "Chara_MuseumVisitor": ((120, 100, 80), 2, (80, 70, 60), (150, 200, 180), None),
}
FACES = ["Normal", "EyesClosed", "Surprised", "Serious", "Worried", "Smiling", "Angry", "Sad", "Frustrated",
         "EvilSmile", "Troubled", "Crying", "Questioning", "Exhausted", "Exasperated", "Tsukkomi", "MelancholySmile",
         "TiredSmile", "Embarrassed", "Drunk", "Cornered"]
PORTRAIT_W, PORTRAIT_H = 360, 450


def portrait(key, face, closed=False, w=PORTRAIT_W, h=PORTRAIT_H):
    hair, style, eyes, outfit, extra = STORY_CHARAS[key]
    skin = SKIN[0] if key not in ("Chara_Boss", "Chara_Commentator") else SKIN[1]
    s = w / 360
    cv = Canvas(w, h)
    cx = w / 2
    hy = 190 * s
    r = 110 * s
    # shoulders and outfit
    cv.poly([(cx - 150 * s, h), (cx - 130 * s, 340 * s), (cx - 40 * s, 300 * s), (cx + 40 * s, 300 * s),
             (cx + 130 * s, 340 * s), (cx + 150 * s, h)], outfit, INK, 3)
    cv.poly([(cx - 34 * s, 300 * s), (cx, 350 * s), (cx + 34 * s, 300 * s)], skin, INK, 3)
    if extra == "tie":
        cv.poly([(cx - 10 * s, 320 * s), (cx + 10 * s, 320 * s), (cx + 14 * s, 410 * s), (cx, 430 * s),
                 (cx - 14 * s, 410 * s)], (200, 60, 70), INK, 2)
    if extra == "hood":
        cv.ellipse((cx - r - 30 * s, hy - r - 30 * s, cx + r + 30 * s, hy + r + 60 * s), shade(outfit, 1.2), INK, 3)
    # back hair
    if style in (1, 2):
        cv.rect((cx - r - 12 * s, hy - 40 * s, cx + r + 12 * s, hy + (170 if style == 1 else 80) * s), hair, INK, 3,
                radius=40 * s)
    cv.rect((cx - 26 * s, hy + 80 * s, cx + 26 * s, 310 * s), skin, INK, 3)
    cv.ellipse((cx - r, hy - r, cx + r, hy + r * 1.02), skin, INK, 3)
    # fringe
    cv.d.chord([(cx - r - 8 * s) * 2, (hy - r - 14 * s) * 2, (cx + r + 8 * s) * 2, (hy + r * 0.2) * 2], 180, 360,
               fill=hair, outline=INK, width=int(6 * s))
    for k in range(5):
        tx = cx - r * 0.8 + k * r * 0.4
        tip = (tx + 6 * s, hy + (6 if k % 2 else 16) * s)
        cv.poly([(tx - 24 * s, hy - 58 * s), (tx + 24 * s, hy - 58 * s), tip], hair, None)
        cv.line([(tx - 18 * s, hy - 30 * s), tip], INK, 2.5 * s)
    # side locks frame the face; a shine band shows the hair's light side
    if style in (0, 1, 2):
        drop = {0: 30, 1: 150, 2: 70}[style]
        for k in (-1, 1):
            x0 = cx + k * (r + 6 * s)
            cv.poly([(x0, hy - 50 * s), (x0 - k * 34 * s, hy - 20 * s), (x0 - k * 26 * s, hy + drop * s),
                     (x0 - k * 8 * s, hy + (drop + 14) * s), (x0 + k * 4 * s, hy + drop * 0.6 * s)], hair, INK, 3)
    cv.d.arc([(cx - r * 0.78) * 2, (hy - r * 0.92) * 2, (cx + r * 0.78) * 2, (hy + r * 0.3) * 2], 200, 250,
             fill=shade(hair, 1.3), width=int(10 * s))
    if style == 3:
        cv.ellipse((cx - 30 * s, hy - r - 40 * s, cx + 30 * s, hy - r + 16 * s), hair, INK, 3)
        cv.poly([(cx + r * 0.7, hy - r * 0.5), (cx + r * 1.4, hy - r * 0.2), (cx + r * 1.3, hy + r * 0.9),
                 (cx + r * 0.95, hy + r * 0.2)], hair, INK, 3)
    # a tuft that stands up
    cv.line([(cx - 4 * s, hy - r - 10 * s), (cx + 10 * s, hy - r - 44 * s), (cx + 24 * s, hy - r - 36 * s)],
            INK, 7 * s)
    cv.line([(cx - 4 * s, hy - r - 10 * s), (cx + 10 * s, hy - r - 44 * s), (cx + 24 * s, hy - r - 36 * s)],
            hair, 3.5 * s)
    # collar
    if extra not in ("hood",):
        for k in (-1, 1):
            cv.poly([(cx + k * 30 * s, 300 * s), (cx + k * 6 * s, 352 * s), (cx + k * 62 * s, 336 * s)],
                    mix(outfit, PAPER, 0.6), INK, 2.5)
    # nose
    cv.line([(cx + 2 * s, hy + 62 * s), (cx - 3 * s, hy + 66 * s)], shade(skin, 0.75), 3 * s)
    # face by expression
    f = face
    ey = hy + 36 * s
    brow_tilt = {"Angry": 10, "Frustrated": 8, "Serious": 5, "EvilSmile": 7, "Worried": -8, "Sad": -9,
                 "Troubled": -10, "Crying": -9, "Cornered": -10, "Exasperated": -4, "Tsukkomi": 8}.get(f, 0)
    for k in (-1, 1):
        bx = cx + k * 44 * s
        inner = (bx - k * 20 * s, ey - 44 * s + brow_tilt * s)
        outer = (bx + k * 20 * s, ey - 44 * s - brow_tilt * s * 0.5)
        cv.line([outer, inner], shade(hair, 0.6), 5 * s)
    eyes_closed = closed or f in ("EyesClosed", "Exhausted")
    for k in (-1, 1):
        exx = cx + k * 44 * s
        if eyes_closed or f in ("Smiling", "TiredSmile", "MelancholySmile"):
            if f in ("Smiling",) and not closed:
                cv.d.arc([(exx - 20 * s) * 2, (ey - 10 * s) * 2, (exx + 20 * s) * 2, (ey + 20 * s) * 2], 200, 340,
                         fill=INK, width=int(6 * s))
            else:
                cv.line([(exx - 20 * s, ey + 6 * s), (exx + 20 * s, ey + 6 * s)], INK, 5 * s)
        elif f == "EvilSmile":
            cv.poly([(exx - 20 * s, ey), (exx + 20 * s, ey - 4 * s * k), (exx + 14 * s, ey + 14 * s),
                     (exx - 14 * s, ey + 14 * s)], eyes, INK, 3)
        else:
            big = 1.15 if f in ("Surprised", "Cornered", "Questioning") else 1.0
            cv.ellipse((exx - 22 * s * big, ey - 24 * s * big, exx + 22 * s * big, ey + 28 * s * big), PAPER, INK, 3)
            pr = 0.7 if f in ("Surprised", "Cornered") else 1.0
            cv.ellipse((exx - 18 * s * pr, ey - 18 * s * pr, exx + 18 * s * pr, ey + 26 * s * pr), eyes, INK, 2)
            cv.ellipse((exx - 10 * s * pr, ey - 6 * s * pr, exx + 10 * s * pr, ey + 18 * s * pr), shade(eyes, 0.6), None)
            cv.ellipse((exx - 12 * s, ey - 14 * s, exx - 2 * s, ey - 2 * s), PAPER, None)
            cv.ellipse((exx + 5 * s, ey + 10 * s, exx + 11 * s, ey + 16 * s), PAPER, None)
            cv.line([(exx - 24 * s, ey - 22 * s), (exx + 24 * s, ey - 26 * s)], INK, 5 * s)
            if f == "Exasperated":
                cv.rect((exx - 20 * s, ey - 22 * s, exx + 20 * s, ey - 2 * s), skin, None)
                cv.line([(exx - 20 * s, ey - 2 * s), (exx + 20 * s, ey - 2 * s)], INK, 4 * s)
    if extra == "glasses":
        for k in (-1, 1):
            exx = cx + k * 44 * s
            cv.rect((exx - 28 * s, ey - 24 * s, exx + 28 * s, ey + 24 * s), None, INK, 4, radius=10 * s)
        cv.line([(cx - 16 * s, ey - 4 * s), (cx + 16 * s, ey - 4 * s)], INK, 4 * s)
    # cheeks
    blush = f in ("Embarrassed", "Drunk", "Smiling")
    for k in (-1, 1):
        cv.ellipse((cx + k * 62 * s - 16 * s, ey + 26 * s, cx + k * 62 * s + 16 * s, ey + 38 * s),
                   (250, 150, 160) if blush else (250, 190, 190), None)
    if f == "Drunk":
        cv.ellipse((cx - 78 * s, ey + 20 * s, cx + 78 * s, ey + 44 * s), (250, 130, 140, 120), None)
    # mouth
    my = hy + 84 * s
    if f in ("Smiling", "TiredSmile", "MelancholySmile", "Embarrassed"):
        cv.d.arc([(cx - 22 * s) * 2, (my - 20 * s) * 2, (cx + 22 * s) * 2, (my + 8 * s) * 2], 20, 160, fill=INK,
                 width=int(5 * s))
    elif f in ("Surprised", "Cornered", "Tsukkomi"):
        cv.ellipse((cx - 14 * s, my - 12 * s, cx + 14 * s, my + 14 * s), (180, 70, 90), INK, 3)
    elif f in ("Angry", "Frustrated"):
        cv.d.arc([(cx - 22 * s) * 2, (my - 4 * s) * 2, (cx + 22 * s) * 2, (my + 22 * s) * 2], 200, 340, fill=INK,
                 width=int(5 * s))
    elif f == "EvilSmile":
        cv.poly([(cx - 26 * s, my - 8 * s), (cx + 26 * s, my - 12 * s), (cx, my + 10 * s)], (180, 70, 90), INK, 3)
    elif f in ("Sad", "Crying", "Worried", "Troubled", "Exhausted"):
        cv.d.arc([(cx - 18 * s) * 2, (my) * 2, (cx + 18 * s) * 2, (my + 20 * s) * 2], 200, 340, fill=INK,
                 width=int(4 * s))
    elif f == "Questioning":
        cv.line([(cx - 12 * s, my), (cx + 14 * s, my - 4 * s)], INK, 4 * s)
        cv.text((cx + r * 0.95, hy - r * 0.6), "?", int(60 * s), INK)
    else:
        cv.line([(cx - 14 * s, my), (cx + 14 * s, my)], INK, 4 * s)
    if f == "Crying":
        for k in (-1, 1):
            cv.poly([(cx + k * 44 * s - 6 * s, ey + 22 * s), (cx + k * 44 * s + 6 * s, ey + 22 * s),
                     (cx + k * 48 * s, ey + 70 * s)], (140, 200, 250), INK, 2)
    if f in ("Troubled", "Cornered", "Tsukkomi"):
        cv.poly([(cx + r * 0.8, hy - 40 * s), (cx + r * 0.72, hy - 10 * s), (cx + r * 0.88, hy - 10 * s)],
                (150, 210, 250), INK, 2)
    if extra == "clip":
        from icons import star_points
        cv.poly(star_points(cx + 70 * s, hy - 82 * s, 22 * s), GOLD, INK, 3)
    if extra == "tiara":
        cv.poly([(cx - 50 * s, hy - r + 6 * s), (cx - 30 * s, hy - r - 30 * s), (cx, hy - r - 10 * s),
                 (cx + 30 * s, hy - r - 30 * s), (cx + 50 * s, hy - r + 6 * s)], GOLD, INK, 3)
    if extra == "headset":
        cv.d.arc([(cx - r - 10 * s) * 2, (hy - r - 16 * s) * 2, (cx + r + 10 * s) * 2, (hy + r) * 2], 190, 350,
                 fill=INK, width=int(12 * s))
        cv.ellipse((cx - r - 22 * s, hy - 10 * s, cx - r + 8 * s, hy + 40 * s), NEON, INK, 3)
    if extra == "cap":
        cv.d.chord([(cx - r - 6 * s) * 2, (hy - r - 16 * s) * 2, (cx + r + 6 * s) * 2, (hy - 6 * s) * 2], 180, 360,
                   fill=PINK, outline=INK, width=int(6 * s))
    return cv.final()


def used_faces(assets):
    """(character, face) pairs the story script asks for."""
    import csv
    path = os.path.join(assets, "Project/Repository/Params/StoryScriptList.csv")
    pairs = set()
    if os.path.exists(path):
        with open(path, encoding="utf-8") as fh:
            for row in csv.DictReader(fh):
                for side in ("Left", "Center", "Right"):
                    c, f = row.get(side + "Chara", ""), row.get(side + "Face", "")
                    if c and f and c in STORY_CHARAS:
                        pairs.add((c, f))
    return pairs


# Sheets stored under a file name of their own, their address kept by residents.addresses.
SHEET_FILES = {"Resident_DespectacledGirl": "Resident_GlassesGirl"}


def generate(assets, log):
    res_dir = os.path.join(assets, "Project/Images/Residents")
    for key in RESIDENTS:
        poses = PROTAGONIST_POSES if key == "Resident_Ruvi" else RESIDENT_POSES
        save(sheet(key, poses), os.path.join(res_dir, SHEET_FILES.get(key, key) + ".png"), colors=96)
    with open(os.path.join(res_dir, "residents.addresses"), "w", encoding="utf-8", newline="\n") as fh:
        fh.write("# Written by tools/art/people.py: sheets whose file is not named as their address.\n")
        for key, file in SHEET_FILES.items():
            fh.write(f"Assets/Project/Images/Residents/{key}.png => Project/Images/Residents/{file}.png\n")
    # worldWidth / worldHeight: the frame's size in cell units at the tiles' own pixel density, so
    # people and buildings keep one scale; the feet stand footY pixels from the frame's top.
    from look import CELL_W
    layout = {"frameWidth": FRAME_W, "frameHeight": FRAME_H, "footY": FOOT_Y,
              "worldWidth": FRAME_W / CELL_W, "worldHeight": FRAME_H / CELL_W, "rows": FACINGS,
              "columns": {"default": RESIDENT_POSES, "Resident_Ruvi": PROTAGONIST_POSES}}
    with open(os.path.join(res_dir, "SheetLayout.json"), "w", encoding="utf-8", newline="\n") as fh:
        json.dump(layout, fh, indent=1)
        fh.write("\n")

    chara_root = os.path.join(assets, "Project/UIParts/StoryStagePanel/StoryScriptCharacter")
    wanted = used_faces(assets)
    for key in STORY_CHARAS:
        # Every face for everyone: a script may give any character any expression.
        faces = set(FACES) | {f for c, f in wanted if c == key and f in FACES}
        for face in sorted(faces):
            base = os.path.join(chara_root, key, f"{key}_Face_{face}_image")
            save(portrait(key, face), base + ".png", colors=96)
            save(portrait(key, face, closed=True), base + "_2.png", colors=96)
    missing = {(c, f) for c, f in wanted if f not in FACES}
    for c, f in sorted(missing):
        log(f"story asks for an unknown face {c}/{f}")

    # Streamer thumbnails: a bust in a round frame, one look per streamer.
    st_dir = os.path.join(assets, "Project/Images/Streamers")
    for n in ["Ryv"] + [f"{k:02d}" for k in range(1, 33)]:
        key = "Streamer" + n
        rng = Rng(key)
        hair = PROTAGONIST["hair"] if n == "Ryv" else rng.pick(
            [(60, 44, 40), (230, 200, 120), (200, 90, 60), (90, 120, 200), (80, 150, 110), (170, 100, 200),
             (250, 240, 230), (30, 30, 40), (250, 150, 190), (100, 220, 220)])
        STORY_CHARAS["_streamer"] = (hair, 1 if n == "Ryv" else int(rng.next() * 4), rng.pick(
            [(60, 100, 180), (220, 60, 90), (60, 140, 90), (150, 90, 40), (120, 80, 200)]),
            PINK if n == "Ryv" else rng.pick(ACCENTS), "clip" if n == "Ryv" else rng.pick(
                [None, None, "headset", "cap", "glasses", "tiara"]))
        face = "Smiling" if rng.next() < 0.5 else "Normal"
        img = portrait("_streamer", face, w=216, h=270)
        cv = Canvas(200, 200)
        bg = mix(rng.pick(ACCENTS), PAPER, 0.55)
        cv.ellipse((4, 4, 196, 196), bg, INK, 4)
        out = cv.final()
        from PIL import Image, ImageDraw
        mask = Image.new("L", (200, 200), 0)
        ImageDraw.Draw(mask).ellipse((8, 8, 192, 192), fill=255)
        crop = img.crop((8, 20, 208, 220))
        layer = Image.new("RGBA", (200, 200), (0, 0, 0, 0))
        layer.paste(crop, (0, 0), crop)
        clipped = Image.new("RGBA", (200, 200), (0, 0, 0, 0))
        clipped.paste(layer, (0, 0), mask)
        out.alpha_composite(clipped)
        ring = Canvas(200, 200)
        ring.ellipse((4, 4, 196, 196), None, INK, 4)
        out.alpha_composite(ring.final())
        save(out, os.path.join(st_dir, key + ".png"), colors=128)
    del STORY_CHARAS["_streamer"]

    # The protagonist per streaming style, in a soft card.
    sd_dir = os.path.join(assets, "Project/UIParts/StreamingPanel")
    styles = {"game": ("ArcadeMachine1", (120, 210, 110)), "plan": ("Bookshelf0", (250, 180, 60)),
              "sing": ("IntroGesture1", (250, 110, 160)), "talk": ("Idle", (90, 190, 250))}
    for style, (pose, col) in styles.items():
        cv = Canvas(320, 320)
        cv.ellipse((20, 20, 300, 300), mix(col, PAPER, 0.6), INK, 4)
        person(cv, 160, 292, PROTAGONIST, "BottomRight", pose, 2.2)
        if style == "sing":
            import icons
            icons.draw(cv, "note", 250, 80, 26, color=col)
            icons.draw(cv, "mic", 70, 90, 24, color=col)
        if style == "game":
            import icons
            icons.draw(cv, "controller", 250, 80, 30, color=col)
        if style == "plan":
            import icons
            icons.draw(cv, "bulb", 250, 80, 28)
        if style == "talk":
            import icons
            icons.draw(cv, "bubble", 250, 80, 32, color=col)
        save(cv.final(), os.path.join(sd_dir, f"ruvi_{style}_sd.png"), colors=128)


# ---- clear screen pictures ----------------------------------------------------------------------
# The cast that celebrates each clear, in the order the pictures fade in: the story's own people for
# the story clear, the stars of its finale for the game clear.
CLEAR_CAST = {
    "StoryClear": [("Chara_Manager", "Smiling"), ("Chara_Ruvi", "Smiling"), ("Chara_Producer", "Smiling")],
    "GameClear": [("Chara_Diva", "Smiling"), ("Chara_Ravurada", "Smiling"), ("Chara_Ruvi", "Smiling"),
                  ("Chara_RivalStreamer", "Smiling")],
}
CLEAR_W, CLEAR_H = 300, 380


def clear_picture(key, face, glow):
    """A bust on a lit disc with a few sparkles, sized for the clear screen's row of pictures."""
    cv = Canvas(CLEAR_W, CLEAR_H)
    cx = CLEAR_W / 2
    cv.ellipse((cx - 130, 40, cx + 130, 300), mix(glow, PAPER, 0.55), mix(glow, INK, 0.35), 5)
    cv.ellipse((cx - 108, 62, cx + 108, 278), mix(glow, PAPER, 0.78), None, 0)
    rng = Rng("clear" + key)
    for _ in range(6):
        sx, sy, r = rng.range(16, CLEAR_W - 16), rng.range(14, 150), rng.range(5, 10)
        cv.poly([(sx, sy - r * 2), (sx + r * 0.5, sy - r * 0.5), (sx + r * 2, sy), (sx + r * 0.5, sy + r * 0.5),
                 (sx, sy + r * 2), (sx - r * 0.5, sy + r * 0.5), (sx - r * 2, sy), (sx - r * 0.5, sy - r * 0.5)],
                GOLD, INK, 2)
    out = cv.final()
    bust = portrait(key, face, w=288, h=360)
    out.alpha_composite(bust, (int(cx - 144), CLEAR_H - 360))
    return out


def generate_clear_pictures(assets):
    out_dir = os.path.join(assets, "Project/UIParts/ClearPanel/Image")
    for kind, cast in CLEAR_CAST.items():
        glow = GOLD if kind == "StoryClear" else (150, 200, 250)
        for i, (key, face) in enumerate(cast, start=1):
            save(clear_picture(key, face, glow), os.path.join(out_dir, f"{kind}_Chara{i:02d}.png"), colors=96)
