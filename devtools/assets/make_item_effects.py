#!/usr/bin/env python3
"""Writes the placeholder sprites of the hero's item effects: the detectors' "!" balloon and the fire
orb.

Each is a sprite sheet of one frame over its own PNG in data/resources/Sprites/, drawn at 16 pixels a
unit. The balloon is a white speech bubble a unit across with a tail pointing down at the hero and a
bold red "!" in it, so a find reads at a glance over any backdrop. The fire orb is a ball of flame half
a unit across: a pale yellow core in an orange-red body inside a soft halo that fades to clear, so it
glows rather than sits on the scene. Neither uses the hero's form colours. Run it from anywhere; it
rewrites the files it names in data/resources/Sprites/ (or under --data DIR) and nothing else. The
build does not run it.

    python3 devtools/assets/make_item_effects.py
"""

import art_kit
from art_kit import Canvas

SPRITES = art_kit.data_root() / "resources" / "Sprites"
PPU = art_kit.PIXELS_PER_UNIT

BALLOON = (250, 250, 244)
BALLOON_SHADE = (204, 210, 220)
BALLOON_OUTLINE = (34, 30, 44)
MARK = (222, 34, 40)
MARK_DARK = (150, 18, 28)

FLAME_CORE = (255, 246, 170)
FLAME_MID = (255, 190, 60)
FLAME_BODY = (236, 84, 24)


def detector_balloon():
    """A round white bubble over a tail pointing down-left at the hero, shaded along its bottom, with
    a red "!" (a tapering bar over a dot) in the middle."""
    w, h = PPU + 2, PPU + 5
    c = Canvas(w, h)
    c.polygon([(5, 6), (9, 6), (4, 1)], BALLOON)   # the tail, under the bubble
    c.ellipse(w / 2, 12.5, 8, 7.5, BALLOON)
    c.fill(lambda x, y: c.opaque(x, y) and y in (5, 6) and 3 < x < w - 3, BALLOON_SHADE)
    # The "!": a bar wider at the top, then a gap and a dot.
    c.rect(8, 11, 2, 7, MARK)
    c.rect(7, 15, 4, 3, MARK)
    c.rect(8, 7, 2, 2, MARK)
    c.set(9, 11, MARK_DARK)
    c.set(9, 7, MARK_DARK)
    c.outline(BALLOON_OUTLINE)
    return c


def fire_orb():
    """A flame ball: a bright core, a yellow ring, an orange-red body and a halo fading out to clear."""
    size = PPU // 2 + 4
    c = Canvas(size, size)
    centre = size / 2
    for y in range(size):
        for x in range(size):
            d = ((x + 0.5 - centre) ** 2 + (y + 0.5 - centre) ** 2) ** 0.5 / centre
            if d <= 0.3:
                c.set(x, y, FLAME_CORE)
            elif d <= 0.5:
                c.set(x, y, FLAME_MID)
            elif d <= 0.72:
                c.set(x, y, FLAME_BODY)
            elif d <= 1.0:
                alpha = int(round(170 * (1.0 - (d - 0.72) / 0.28)))
                c.set(x, y, (*FLAME_MID, max(0, alpha)))
    return c


def main():
    art_kit.write_sheet(SPRITES, "detector_balloon", "balloon", detector_balloon())
    art_kit.write_sheet(SPRITES, "fire_orb", "orb", fire_orb())


if __name__ == "__main__":
    main()
