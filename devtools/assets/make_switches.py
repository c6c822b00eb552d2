#!/usr/bin/env python3
"""Writes the placeholder sprites of the switches and shooters: the pressure plate, the toggle plate,
the stone cannon, its shot and the lever that falls on an id.

Each is a sheet of frames side by side over its own PNG in data/resources/Sprites/, drawn at 16 pixels
a unit with the pivot at the bottom middle, so an art object placed at a plate's foot stands on the
floor. The pressure plate is a bronze pad two units wide on a stone socket, raised or sunk flush; the
toggle plate is a seesaw slab whose raised end shows which side is up, with an amber lamp at the A end
and a green one at the B end. The cannon is a stone barrel on a block, one unit square, muzzle to the
right, with a flash before its muzzle on the firing frame; its shot is a round stone ball. The lever
stands up on its base and falls to the right when pulled. The door is a stone slab one unit wide and
six high bound with iron, and the lift a deck of planks three units wide on an iron frame. None uses the
hero's form colours. Run it
from anywhere; it rewrites the files it names in data/resources/Sprites/ (or under --data DIR) and
nothing else. The build does not run it.

    python3 devtools/assets/make_switches.py
"""

import art_kit
from art_kit import Canvas

SPRITES = art_kit.data_root() / "resources" / "Sprites"
PPU = art_kit.PIXELS_PER_UNIT

STONE = (128, 124, 116)
STONE_LIGHT = (176, 172, 162)
STONE_DARK = (82, 78, 72)
STONE_OUTLINE = (30, 28, 26)

BRONZE = (184, 138, 62)
BRONZE_LIGHT = (232, 190, 110)
BRONZE_DARK = (120, 84, 34)

LAMP_A = (250, 196, 64)
LAMP_B = (92, 214, 110)
FLASH = (255, 236, 150)
FLASH_CORE = (255, 255, 230)


def socket(c, width):
    """The stone socket a plate sinks into: a slab two pixels high across the whole width."""
    c.rect(0, 0, width, 3, STONE)
    c.rect(0, 2, width, 1, STONE_LIGHT)


def pressure_plate(down):
    """A bronze pad on its socket, raised four pixels or sunk to one."""
    w, h = 2 * PPU, PPU // 2
    c = Canvas(w, h)
    socket(c, w)
    pad = 1 if down else 4
    c.rect(3, 3, w - 6, pad, BRONZE)
    c.rect(3, 3 + pad - 1, w - 6, 1, BRONZE_LIGHT)
    for x in (6, w // 2 - 1, w - 8):                 # rivets along the pad
        if pad > 2:
            c.rect(x, 4, 2, 1, BRONZE_DARK)
    c.outline(STONE_OUTLINE)
    return c


def toggle_plate(side):
    """A seesaw slab on its socket: side "a" raises the left end, "b" the right one, None lies flat."""
    w, h = 2 * PPU, PPU // 2
    c = Canvas(w, h)
    socket(c, w)
    left, right = (6, 3) if side == "a" else (3, 6) if side == "b" else (3, 3)
    c.polygon([(2, 3), (w - 2, 3), (w - 2, right), (2, left)], BRONZE)
    c.line(2, left - 1, w - 3, right - 1, BRONZE_LIGHT)
    c.rect(w // 2 - 1, 3, 2, 1, STONE_DARK)        # the pivot
    c.rect(3, 3, 2, 1, LAMP_A if side == "a" else BRONZE_DARK)
    c.rect(w - 5, 3, 2, 1, LAMP_B if side == "b" else BRONZE_DARK)
    c.outline(STONE_OUTLINE)
    return c


def cannon(firing):
    """A stone barrel on a block, muzzle right; firing adds a flash before the muzzle."""
    w, h = PPU + 6, PPU
    c = Canvas(w, h)
    c.rect(1, 0, 10, 7, STONE)                        # the block
    c.shade(STONE_LIGHT, STONE_DARK, only=STONE)
    c.ellipse(7, 9, 5, 5, STONE)                      # the breech
    c.rect(7, 6, 8, 6, STONE)                         # the barrel
    c.rect(14, 5, 2, 8, STONE_DARK)                   # the muzzle ring
    c.rect(7, 11, 8, 1, STONE_LIGHT)
    if firing:
        c.ellipse(19.5, 9, 2.5, 3.5, FLASH)
        c.ellipse(19, 9, 1.2, 1.8, FLASH_CORE)
    c.outline(STONE_OUTLINE)
    return c


def shot():
    """A round stone ball, lit from the top left."""
    n = PPU // 2
    c = Canvas(n, n)
    c.ellipse(n / 2, n / 2, n / 2 - 1, n / 2 - 1, STONE_DARK)
    c.ellipse(n / 2 - 0.8, n / 2 + 0.8, 1.2, 1.2, STONE_LIGHT)
    c.outline(STONE_OUTLINE)
    return c


def lever(pulled):
    """A wooden handle on an iron base, upright or fallen to the right."""
    w, h = PPU, PPU + PPU // 2
    c = Canvas(w, h)
    c.rect(3, 0, 10, 3, STONE)
    c.rect(3, 2, 10, 1, STONE_LIGHT)
    if pulled:
        c.line(8, 3, 14, 7, BRONZE_DARK)
        c.line(8, 4, 14, 8, BRONZE)
        c.ellipse(14, 8, 1.6, 1.6, LAMP_B)
    else:
        c.rect(7, 3, 2, h - 6, BRONZE)
        c.rect(7, 3, 1, h - 6, BRONZE_LIGHT)
        c.ellipse(8, h - 3, 1.8, 1.8, LAMP_A)
    c.outline(STONE_OUTLINE)
    return c


IRON = (70, 74, 84)
IRON_LIGHT = (120, 126, 140)


def door(height):
    """A stone slab one unit wide and `height` high, bound by iron bands, a ring handle at mid height."""
    w, h = PPU, height * PPU
    c = Canvas(w, h)
    c.rect(1, 0, w - 2, h, STONE)
    for y in range(0, h, 7):                               # courses of stone
        c.rect(1, y, w - 2, 1, STONE_DARK)
    for y in (3, h - 5):                                   # the bands
        c.rect(1, y, w - 2, 2, IRON)
        c.rect(1, y + 1, w - 2, 1, IRON_LIGHT)
    c.ellipse(w / 2, h / 2, 2.5, 2.5, IRON_LIGHT)
    c.ellipse(w / 2, h / 2, 1.4, 1.4, STONE)
    c.shade(STONE_LIGHT, STONE_DARK, only=STONE)
    c.outline(STONE_OUTLINE)
    return c


def lift():
    """A lift deck three units wide and half a unit deep: planks on an iron frame, chains at both ends."""
    w, h = 3 * PPU, PPU // 2
    c = Canvas(w, h)
    c.rect(1, 0, w - 2, 2, IRON)
    c.rect(1, 2, w - 2, h - 3, BRONZE)
    for x in range(6, w - 2, 6):
        c.rect(x, 2, 1, h - 3, BRONZE_DARK)
    c.rect(1, h - 2, w - 2, 1, BRONZE_LIGHT)
    for x in (2, w - 4):
        c.rect(x, 0, 2, h, IRON_LIGHT)
    c.outline(STONE_OUTLINE)
    return c


# Every frame stands on its bottom middle, as the objects stand on the floor.
BOTTOM_MIDDLE = (0.5, 0)


def main():
    sheets = {
        "pressure_plate": {"up": pressure_plate(False), "down": pressure_plate(True)},
        "toggle_plate": {"a_up": toggle_plate("a"), "b_up": toggle_plate("b"), "down": toggle_plate(None)},
        "stone_cannon": {"idle": cannon(False), "fire": cannon(True)},
        "stone_shot": {"shot": shot()},
        "lever": {"closed": lever(False), "open": lever(True)},
        "stone_door": {"door": door(6)},
        "lift": {"deck": lift()},
    }
    for name, pictures in sheets.items():
        art_kit.write_frames(SPRITES, name, pictures, pivot=BOTTOM_MIDDLE)


if __name__ == "__main__":
    main()
