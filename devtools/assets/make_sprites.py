#!/usr/bin/env python3
"""Writes the placeholder sprites of the things that are neither the hero nor terrain: the forest's
bush, the fallen log that rooms lean as a sloped ceiling, the title, the checkpoint lantern (unlit and
lit) and the warp point's arch.

Each is a sprite sheet over its own PNG in data/resources/Sprites/, of one frame but for the
checkpoint's two. The bush is a round clump of leaves, wider than tall, standing where its old one-unit
box stood (its centre is its pivot, so its foot stays on the ground). The log is a trunk seven units long
and half a unit thick, its cut end on the left. The title is the game's name in block letters. The
lantern's post stands on the sheet's bottom row and the arch is as tall as the warp point's trigger. Run
it from anywhere; it rewrites the files it names in data/resources/Sprites/ (or under --data DIR) and
nothing else. The build does not run it.

    python3 devtools/assets/make_sprites.py
"""

import art_kit
from art_kit import Canvas

SPRITES = art_kit.data_root() / "resources" / "Sprites"

FOREST = art_kit.PALETTES["forest"]


def bush():
    """Three overlapping clumps of leaves, lit from above, with a dark outline round the whole."""
    c = Canvas(24, 16)
    for cx, cy, rx, ry in ((7.0, 6.0, 6.0, 5.0), (17.0, 6.5, 6.0, 5.5), (12.0, 9.0, 7.0, 6.0)):
        c.ellipse(cx, cy, rx, ry, FOREST["leaf"])
    # Leaves: a scatter of lighter and darker pixels inside the clump, the same on every run.
    for y in range(c.height):
        for x in range(c.width):
            if not c.opaque(x, y):
                continue
            n = art_kit.hash_noise(x, y, seed=7)
            if n < 0.12:
                c.set(x, y, FOREST["leafDark"])
            elif n > 0.9 and y > 6:
                c.set(x, y, FOREST["grassLight"])
    c.shade(FOREST["grassLight"], FOREST["leafDark"])
    c.outline(FOREST["outline"])
    return c


LOG_SIZE = (112, 8)   # seven units by half a unit


def log():
    """A fallen trunk lying along x: bark in long dark furrows, lit along its top, the pale cut end with
    its rings on the left, a broken stub on the right."""
    w, h = LOG_SIZE
    c = Canvas(w, h)
    c.rect(4, 0, w - 8, h, FOREST["bark"])
    c.polygon([(w - 4, 0), (w, 2), (w - 1, 5), (w - 4, h)], FOREST["bark"])      # the broken end
    for y in range(h):
        for x in range(4, w):
            if not c.opaque(x, y):
                continue
            n = art_kit.hash_noise(x // 3, y, seed=11)
            if n < 0.22:
                c.set(x, y, FOREST["earthDark"])                                  # furrows in the bark
    c.shade(FOREST["earthLight"], FOREST["earthDark"])
    c.ellipse(3.5, h / 2, 3.5, h / 2, (214, 178, 122))                            # the cut end
    c.ellipse(3.5, h / 2, 2.0, 2.4, (180, 140, 90))
    c.rect(3, 3, 1, 2, (140, 100, 62))
    c.outline(FOREST["outline"])
    return c


TITLE_GOLD = (240, 196, 72)
TITLE_GOLD_LIGHT = (255, 232, 150)
TITLE_GOLD_DARK = (184, 132, 40)
TITLE_OUTLINE = (34, 26, 40)


def title(text="QUIB", scale=3):
    """The name in block letters `scale` pixels to a letter pixel, lit from above and outlined."""
    margin = 2
    c = Canvas(art_kit.text_width(text, scale) + 2 * margin, 7 * scale + 2 * margin)
    c.text(margin, margin, text, scale, TITLE_GOLD)
    c.shade(TITLE_GOLD_LIGHT, TITLE_GOLD_DARK)
    c.outline(TITLE_OUTLINE)
    return c


LANTERN_GLASS_DARK = (52, 60, 78)
LANTERN_GLASS_DIM = (78, 88, 108)
FLAME = (255, 214, 92)
FLAME_CORE = (255, 246, 200)
FLAME_EDGE = (236, 150, 48)
IRON = (58, 56, 62)


def checkpoint(lit):
    """A lantern on a wooden post, 1 x 2 units: dark glass when unlit, a flame and a glow when lit. The
    post stands on the bottom row, so a lantern whose pivot is raised a unit has its foot on the ground."""
    c = Canvas(16, 32)
    c.rect(6, 0, 4, 18, FOREST["bark"])
    c.rect(5, 0, 6, 2, FOREST["earthDark"])
    c.rect(3, 17, 10, 2, IRON)           # the arm the lantern hangs from
    c.rect(4, 19, 8, 1, IRON)            # the lantern's base
    c.rect(4, 20, 8, 7, LANTERN_GLASS_DIM if not lit else FLAME_EDGE)
    c.rect(5, 21, 6, 5, LANTERN_GLASS_DARK if not lit else FLAME)
    c.rect(4, 20, 1, 7, IRON)
    c.rect(11, 20, 1, 7, IRON)
    c.polygon([(3.5, 27), (12.5, 27), (8, 30.5)], IRON)   # the roof
    c.rect(7, 30, 2, 2, IRON)            # the ring on top
    if lit:
        c.ellipse(7.5, 23.0, 1.6, 2.2, FLAME_CORE)
    c.shade(art_kit.scale(FOREST["bark"], 1.25), FOREST["earthDark"], only=FOREST["bark"])
    c.outline(FOREST["outline"])
    if lit:
        # A soft glow round the lit lantern, on the clear pixels only.
        halo = Canvas(16, 32)
        halo.ellipse(7.5, 23.5, 7.5, 7.5, art_kit.scale(FLAME, 0.9) + (110,))
        for y in range(c.height):
            for x in range(c.width):
                if not c.opaque(x, y) and halo.opaque(x, y):
                    c.set(x, y, halo.get(x, y))
    return c


ARCH_STONE = (118, 122, 112)
ARCH_STONE_DARK = (84, 88, 80)
ARCH_STONE_LIGHT = (156, 160, 148)
WARP_LIGHT = (150, 236, 208)
WARP_LIGHT_BRIGHT = (226, 255, 244)
WARP_LIGHT_DEEP = (70, 170, 150)


def warp_point():
    """A standing stone arch, 1.5 x 4 units, filled with shimmering light: the level's way out."""
    c = Canvas(24, 64)
    # The light inside the arch, with a seeded shimmer of brighter and deeper pixels.
    c.rect(5, 2, 14, 50, WARP_LIGHT)
    c.ellipse(11.5, 52.0, 7.0, 7.0, WARP_LIGHT)
    for y in range(c.height):
        for x in range(c.width):
            if c.get(x, y)[:3] != WARP_LIGHT:
                continue
            n = art_kit.hash_noise(x, y // 2, seed=19)
            if n < 0.18:
                c.set(x, y, WARP_LIGHT_DEEP)
            elif n > 0.86:
                c.set(x, y, WARP_LIGHT_BRIGHT)
    # Two pillars and the rounded top, over a two-row step.
    c.rect(1, 2, 4, 52, ARCH_STONE)
    c.rect(19, 2, 4, 52, ARCH_STONE)
    for x in range(c.width):
        for y in range(48, c.height):
            d = ((x + 0.5 - 12.0) ** 2 + (y + 0.5 - 52.0) ** 2) ** 0.5
            if 7.5 <= d <= 11.5:
                c.set(x, y, ARCH_STONE)
    c.rect(0, 0, 24, 2, ARCH_STONE_DARK)
    for y in range(4, 54, 7):   # the joints between the stones
        c.rect(1, y, 4, 1, ARCH_STONE_DARK)
        c.rect(19, y + 3, 4, 1, ARCH_STONE_DARK)
    c.shade(ARCH_STONE_LIGHT, ARCH_STONE_DARK, only=ARCH_STONE)
    c.outline(art_kit.PALETTES["caves"]["outline"])
    return c


def main():
    art_kit.write_sheet(SPRITES, "forest_bush", "bush", bush())
    art_kit.write_sheet(SPRITES, "forest_log", "log", log())
    art_kit.write_sheet(SPRITES, "title", "title", title(scale=4))
    art_kit.write_frames(SPRITES, "checkpoint", {"unlit": checkpoint(False), "lit": checkpoint(True)})
    art_kit.write_sheet(SPRITES, "warp_point", "arch", warp_point())


if __name__ == "__main__":
    main()
