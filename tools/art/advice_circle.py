"""The whirl behind the advice outcome: a soft pink disc with twelve rays, so it reads as a circle
of light whether or not it turns. Needs only the standard library.

Run from the repository root:  python3 tools/art/advice_circle.py
"""

import math
import os
import struct
import zlib

SIZE = 420
OUT = "assets/Project/UIParts/AdviceChoicePanel/AdviceResultCircle.png"
PINK = (255, 111, 163)
RAYS = 12


def pixel(x, y):
    c = (SIZE - 1) / 2.0
    dx, dy = x - c, y - c
    r = math.hypot(dx, dy) / c
    if r >= 1.0:
        return (0, 0, 0, 0)
    angle = math.atan2(dy, dx)
    # Rays: a soft wedge every 30 degrees, fading towards the rim.
    ray = 0.5 + 0.5 * math.cos(angle * RAYS)
    ray = ray ** 3
    disc = max(0.0, 1.0 - r) ** 1.5
    edge = max(0.0, 1.0 - r) ** 0.6
    alpha = min(1.0, 0.55 * disc + 0.45 * ray * edge)
    return PINK + (int(round(alpha * 255)),)


def write_png(path, width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in rows)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def main():
    rows = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
    write_png(OUT, SIZE, SIZE, rows)
    print("wrote", OUT)


if __name__ == "__main__":
    main()
