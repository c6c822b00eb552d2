#!/usr/bin/env python3
"""Writes the placeholder sprites of the level objects: the spikes.

Each is a sprite sheet of one frame over its own PNG in data/resources/Sprites/, drawn at 16 pixels a
unit. The spikes are a row of three steel points on a base strip, one unit wide and half a unit high:
the size of their trigger. None uses a zone's ground colours, so each reads as an object on any
terrain. Run it from anywhere; it rewrites the files it names in data/resources/Sprites/ (or under
--data DIR) and nothing else. The build does not run it.

    python3 devtools/assets/make_objects.py
"""

import json

import art_kit
from art_kit import Canvas

SPRITES = art_kit.data_root() / "resources" / "Sprites"
PPU = art_kit.PIXELS_PER_UNIT

STEEL = (150, 156, 168)
STEEL_LIGHT = (214, 220, 230)
STEEL_DARK = (88, 92, 104)
STEEL_OUTLINE = (28, 30, 36)



def spikes():
    """Three steel points on a base strip, each lit on its left flank and dark on its right, with a
    bright tip; the points stop a pixel short of the top so the outline closes over them."""
    w, h = PPU, PPU // 2
    c = Canvas(w, h)
    c.rect(0, 0, w, 2, STEEL_DARK)
    c.rect(0, 1, w, 1, STEEL)
    half_widths = [2, 2, 1, 1, 0]   # rows of a point from its foot up
    for centre in (3, 8, 13):
        for row, half in enumerate(half_widths):
            y = 2 + row
            for x in range(centre - half, centre + half + 1):
                colour = STEEL_LIGHT if x == centre - half else STEEL_DARK if x == centre + half else STEEL
                c.set(x, y, colour)
        c.set(centre, 2 + len(half_widths) - 1, STEEL_LIGHT)
    c.outline(STEEL_OUTLINE)
    return c


def write_sheet(name, frame, picture):
    SPRITES.mkdir(parents=True, exist_ok=True)
    (SPRITES / f"{name}.png").write_bytes(picture.png())
    frames = {frame: {"rect": [0, 0, picture.width, picture.height]}}
    (SPRITES / f"{name}.json").write_text(
        "{\n" f'  "texture": "resources/Sprites/{name}.png",\n  "pixelsPerUnit": {PPU},\n'
        f'  "frames": {{\n    {json.dumps(frame)}: {json.dumps(frames[frame])}\n  }}\n}}\n')


def main():
    write_sheet("spikes", "spikes", spikes())


if __name__ == "__main__":
    main()
