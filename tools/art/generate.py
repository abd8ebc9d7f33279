#!/usr/bin/python3
"""Writes every image the game ships, from nothing but this folder and the game's tables.

Run by hand from the repository root:  python3 tools/art/generate.py  [--sheet out.png]
(--glyphs writes the input glyphs and nothing else)
Deterministic: the same sources give byte-identical PNGs. The look (palette, light, outline,
sizes and drawing rules) is written once, at the top of look.py, and every image keeps it.

Where things go (the addresses the game loads):
  assets/Tiles/World/<tile>.png        tile-set tiles; address = the tile's name (tiles.addresses)
  assets/Tiles/Cursor|BuildingArea/    the map's cursor and outline tiles ("Tiles/..." addresses)
  assets/UI/Calendar/Moon_DayNN.png    the calendar's moons ("UI/Calendar/..." addresses)
  assets/UI/Emotes/<icon>[_N].png      story emote icons and their clips' further pictures (emotes.addresses)
  assets/Project/...                   everything addressed by its project path
"""

import os
import sys
import time

try:
    import PIL  # noqa: F401
    import numpy  # noqa: F401
except ImportError:
    # The system interpreter carries Pillow and NumPy; a shimmed python3 may not.
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != "/usr/bin/python3.11" \
            and not os.environ.get("RUVI_ART_REEXEC"):
        os.environ["RUVI_ART_REEXEC"] = "1"
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    raise

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import effects  # noqa: E402
import emotes  # noqa: E402
import people  # noqa: E402
import ui  # noqa: E402
import world  # noqa: E402
from look import save  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")


def write_manifest(path, header, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(header)
        for line in lines:
            f.write(line + "\n")


def write_glyphs():
    # Input glyphs: one per icon the key-icon table names; the glyph manifest then lists only
    # those still without art.
    import json
    sys.path.insert(0, os.path.join(ROOT, "tools/datagen"))
    import texts_keyicons
    rows = json.load(open(os.path.join(ASSETS, "Project/Repository/Config/KeyIconDataListSO.json"),
                          encoding="utf-8"))["Data"]
    names = sorted({r[k] for r in rows for k in texts_keyicons.KINDS if r.get(k)} |
                   set(texts_keyicons.PAD_EXTRA_GLYPHS))
    # And one for every key a player can bind, so a rebound key shows its own icon.
    ui.glyphs(ASSETS, names, texts_keyicons.keyboard_glyphs())
    with open(os.path.join(ASSETS, "Project/UIParts/InputGlyph/glyphs.addresses"), "w", encoding="utf-8",
              newline="\n") as fh:
        fh.write(texts_keyicons.glyph_addresses(rows, texts_keyicons.glyph_art_in(os.path.join(ASSETS, "Project"))))


def main():
    if "--glyphs" in sys.argv:
        write_glyphs()
        print("input glyphs written")
        return
    started = time.time()
    notes = []
    log = notes.append

    tiles_dir = os.path.join(ASSETS, "Tiles")
    tiles, thumbs, composed = world.generate(ROOT, os.path.join(tiles_dir, "World"),
                                             os.path.join(ASSETS, "Project/Images/Thumbnails"), log)
    extra = ui.map_tiles(tiles_dir)
    write_manifest(os.path.join(tiles_dir, "tiles.addresses"),
                   "# Written by tools/art/generate.py. The tile set names its tiles by bare names, and the map\n"
                   "# layers draw the tile's name as its image address; these lines give each name its file.\n",
                   [f"{t} => Tiles/World/{t}.png" for t in sorted(tiles)] +
                   [f"{a} => {p}" for a, p in sorted(extra)])

    named = ui.short_named(ASSETS)
    write_manifest(os.path.join(ASSETS, "UI/ui.addresses"),
                   "# Written by tools/art/generate.py: images the screens address by a short name.\n",
                   [f"{a} => {p}" for a, p in sorted(named)])

    write_glyphs()

    people.generate(ASSETS, log)
    people.generate_clear_pictures(ASSETS)
    ui.generate(ROOT, ASSETS, composed, log)
    emotes.generate(ROOT, ASSETS, log)
    effects.generate(ASSETS, log)

    elapsed = time.time() - started
    for n in notes:
        print("note:", n)
    print(f"art: {len(tiles)} tiles, {len(thumbs)} thumbnails and the rest written in {elapsed:.1f} s")
    if "--sheet" in sys.argv:
        out = sys.argv[sys.argv.index("--sheet") + 1]
        save(ui.contact_sheet(ASSETS), out, colors=0)
        print("contact sheet:", out)


if __name__ == "__main__":
    main()
