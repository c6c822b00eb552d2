#!/usr/bin/env python3
"""Writes the placeholder sprites of the things that are neither the hero nor terrain: the forest's
bush, the fallen log that rooms lean as a sloped ceiling, and the title.

Each is a sprite sheet of one frame over its own PNG in data/resources/Sprites/. The bush is a round
clump of leaves, wider than tall, standing where its old one-unit box stood (its centre is its pivot,
so its foot stays on the ground). The log is a trunk seven units long and half a unit thick, its cut end
on the left. The title is the game's name in block letters. Run it from
anywhere; it rewrites the files it names in data/resources/Sprites/ (or under --data DIR) and nothing
else. The build does not run it.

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


def main():
    art_kit.write_sheet(SPRITES, "forest_bush", "bush", bush())
    art_kit.write_sheet(SPRITES, "forest_log", "log", log())
    art_kit.write_sheet(SPRITES, "title", "title", title(scale=4))


if __name__ == "__main__":
    main()
