#!/usr/bin/env python3
"""Writes the placeholder sprites of the moving platforms and their company: the platform and the
beetle that patrols beside them.

Each is a sprite sheet of one frame over its own PNG in data/resources/Sprites/, drawn at 16 pixels a
unit. The platform is three units wide and half a unit high, the size of its box: a slab of planks on an
iron frame, riveted at the ends, with a cog on its underside so it reads as something that travels. The
beetle is one unit wide and three quarters of a unit high: a round shell split down the middle, a head
with two feelers and three legs showing on the near side. None uses a zone's ground colours, so each
reads as an object on any terrain. Run it from anywhere; it rewrites the files it names in
data/resources/Sprites/ (or under --data DIR) and nothing else. The build does not run it.

    python3 devtools/assets/make_platforms.py
"""

import art_kit
from art_kit import Canvas

SPRITES = art_kit.data_root() / "resources" / "Sprites"
PPU = art_kit.PIXELS_PER_UNIT

PLANK = (170, 128, 78)
PLANK_LIGHT = (208, 168, 112)
PLANK_DARK = (120, 86, 50)
IRON = (86, 92, 104)
IRON_LIGHT = (140, 148, 162)
IRON_DARK = (52, 56, 66)
OUTLINE = (26, 24, 28)

SHELL = (74, 96, 168)
SHELL_LIGHT = (132, 156, 220)
SHELL_DARK = (44, 58, 110)
BUG_BODY = (40, 40, 48)
BUG_EYE = (236, 236, 220)


def platform():
    """Planks along the top half with dark seams every eight pixels, an iron band below them, a rivet at
    each end and a cog hanging from the middle of the band."""
    w, h = 3 * PPU, PPU // 2
    c = Canvas(w, h)
    c.rect(1, 3, w - 2, h - 4, PLANK)                 # the planks, one clear pixel all round
    for x in range(1, w - 1):                         # grain, the same on every run
        for y in range(3, h - 1):
            if art_kit.hash_noise(x // 2, y, seed=41) < 0.2:
                c.set(x, y, PLANK_DARK)
    for x in range(8, w - 1, 8):                      # seams between the planks
        c.rect(x, 3, 1, h - 4, PLANK_DARK)
    c.shade(PLANK_LIGHT, PLANK_DARK, only=PLANK)
    c.rect(1, 1, w - 2, 2, IRON)                      # the frame under the planks
    c.rect(1, 2, w - 2, 1, IRON_LIGHT)
    for x in (2, w - 4):                              # rivets at the ends
        c.rect(x, 1, 2, 2, IRON_DARK)
    cx = w // 2
    c.ellipse(cx, 1.0, 3.0, 1.6, IRON_DARK)           # the cog's hub under the middle
    for dx in (-3, 0, 3):
        c.set(cx + dx - 1, 0, IRON)
    c.outline(OUTLINE)
    return c


def beetle():
    """A round shell in two halves over a dark body, a small head with pale eyes at the front (right),
    two feelers and three legs."""
    w, h = PPU, 3 * PPU // 4
    c = Canvas(w, h)
    for x in (4, 7, 10):                              # legs, drawn first so the shell covers their tops
        c.rect(x, 1, 1, 2, BUG_BODY)
    c.ellipse(7.0, 5.5, 5.5, 4.2, SHELL)              # the shell
    c.rect(7, 2, 1, 7, SHELL_DARK)                    # the split between its halves
    c.ellipse(5.0, 7.0, 1.5, 1.0, SHELL_LIGHT)        # the shine
    c.ellipse(12.5, 4.5, 2.2, 2.0, BUG_BODY)          # the head
    c.set(13, 5, BUG_EYE)
    c.line(13, 6, 14, 9, BUG_BODY)                    # feelers
    c.line(12, 6, 12, 10, BUG_BODY)
    c.shade(SHELL_LIGHT, SHELL_DARK, only=SHELL)
    c.outline(OUTLINE)
    return c


def main():
    art_kit.write_sheet(SPRITES, "moving_platform", "platform", platform())
    art_kit.write_sheet(SPRITES, "beetle", "beetle", beetle())


if __name__ == "__main__":
    main()
