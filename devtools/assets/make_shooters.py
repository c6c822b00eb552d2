#!/usr/bin/env python3
"""Writes the placeholder art of the enemies that attack from a distance.

The skeleton guard's fire pillar is a column of flame one unit wide and two high: a wide red-orange
tongue with a yellow core and a white-hot foot, flickering points at its top. Its colours stay clear of
the hero's three form colours.

Run it from anywhere; it rewrites the files it names in data/resources/ (or under --data DIR) and
nothing else. The build does not run it.

    python3 devtools/assets/make_shooters.py
"""

import art_kit
from art_kit import Canvas

SPRITES = art_kit.data_root() / "resources" / "Sprites"
PPU = art_kit.PIXELS_PER_UNIT

FLAME = (228, 74, 28)
FLAME_CORE = (252, 196, 60)
FLAME_FOOT = (255, 244, 200)
FLAME_OUTLINE = (120, 30, 14)


def fire_pillar():
    """A flame column one unit wide and two high, its foot on the bottom edge."""
    w, h = PPU, 2 * PPU
    c = Canvas(w, h)
    # Picture rows run top down: the foot is at the bottom rows.
    c.polygon([(1, h - 1), (3, 12), (5, 4), (7, 0), (9, 5), (11, 2), (12, 10), (14, h - 1)], FLAME)
    c.polygon([(4, h - 1), (6, 14), (8, 8), (10, 15), (11, h - 1)], FLAME_CORE)
    c.ellipse(7.5, h - 3, 4, 2.5, FLAME_FOOT)
    c.outline(FLAME_OUTLINE)
    return c


def main():
    art_kit.write_sheet(SPRITES, "fire_pillar", "flame", fire_pillar())


if __name__ == "__main__":
    main()
