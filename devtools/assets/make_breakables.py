#!/usr/bin/env python3
"""Writes the placeholder art of what the hero breaks with his hits and his blast.

- smash_block: a rough grey boulder block one unit square, bevelled and split by a forked crack, so it
  reads as something a fist breaks.
- devo_block: the same block in a darker slate, a spiral rune carved in its face that glows violet: the
  devolution blast's own kind.
- block_debris: three frames of stone chips flying apart from the middle, two units square, played where
  a block vanishes.
- swamp_bush: a low clump of olive leaves with reeds, one and a half units wide and one high, swaying in
  two idle frames; three "die" frames throw its leaves out and leave a stump.
- vines_horizontal: a tangle of twisted green vines across a passage, three units wide and one high;
  three "breakApart" frames tear it in the middle and drop the halves.
- vines_vertical: the same tangle hanging down, one unit wide and three high.

Each sheet holds its frames in one row at 16 pixels a unit. None uses the hero's form colours. Run it
from anywhere; it rewrites the files it names in data/resources/Sprites/ (or under --data DIR) and
nothing else. The build does not run it.

    python3 devtools/assets/make_breakables.py
"""

import math

import art_kit
from art_kit import Canvas

SPRITES = art_kit.data_root() / "resources" / "Sprites"
PPU = art_kit.PIXELS_PER_UNIT

CAVES = art_kit.PALETTES["caves"]
SWAMP = art_kit.PALETTES["swamp"]

ROCK = (138, 130, 118)
ROCK_LIGHT = (176, 168, 152)
ROCK_DARK = (96, 90, 82)
ROCK_CRACK = (54, 50, 46)
ROCK_OUTLINE = (30, 28, 26)

SLATE = (82, 86, 104)
SLATE_LIGHT = (112, 116, 136)
SLATE_DARK = (56, 58, 74)
RUNE = (150, 104, 214)
RUNE_GLOW = (196, 160, 246)

LEAF = SWAMP["moss"]
LEAF_DARK = (66, 92, 46)
LEAF_LIGHT = (140, 168, 84)
REED = SWAMP["olive"]
STUMP = (92, 70, 44)

VINE = (70, 120, 52)
VINE_DARK = (44, 82, 36)
VINE_LIGHT = (118, 164, 78)
THORN = (150, 132, 80)


def block(face, light, dark, crack):
    """A bevelled block: a lit top-left edge, a dark bottom-right edge and a speckled face."""
    c = Canvas(PPU, PPU)
    c.rect(0, 0, PPU, PPU, face)
    c.rect(0, PPU - 2, PPU, 2, light)
    c.rect(0, 0, 2, PPU, light)
    c.rect(0, 0, PPU, 2, dark)
    c.rect(PPU - 2, 0, 2, PPU, dark)
    for y in range(2, PPU - 2):
        for x in range(2, PPU - 2):
            if art_kit.hash_noise(x, y, seed=len(crack)) > 0.8:
                c.set(x, y, dark)
    return c


def smash_block():
    """A boulder block split by a crack that forks from its top edge down to its lower right."""
    c = block(ROCK, ROCK_LIGHT, ROCK_DARK, "smash")
    c.line(6, 15, 8, 10, ROCK_CRACK)
    c.line(8, 10, 5, 6, ROCK_CRACK)
    c.line(8, 10, 11, 7, ROCK_CRACK)
    c.line(11, 7, 12, 2, ROCK_CRACK)
    c.line(5, 6, 3, 3, ROCK_CRACK)
    c.outline(ROCK_OUTLINE)
    return c


def devo_block():
    """A slate block with a square spiral carved into its face, its groove glowing."""
    c = block(SLATE, SLATE_LIGHT, SLATE_DARK, "devo")
    spiral = [(4, 11), (11, 11), (11, 4), (5, 4), (5, 9), (9, 9), (9, 6), (7, 6), (7, 7)]
    for (x0, y0), (x1, y1) in zip(spiral, spiral[1:]):
        c.line(x0, y0, x1, y1, RUNE)
    c.set(7, 7, RUNE_GLOW)
    c.set(4, 11, RUNE_GLOW)
    c.outline(ROCK_OUTLINE)
    return c


def debris(frame):
    """Chips thrown out from the middle: further out and fewer with each frame."""
    size = 2 * PPU
    c = Canvas(size, size)
    chips = [(math.cos(a) * r, math.sin(a) * r, k) for k, (a, r) in
             enumerate([(0.3, 1.0), (1.2, 0.8), (2.1, 1.1), (2.9, 0.9), (3.8, 1.0), (4.6, 0.85), (5.5, 1.05)])]
    spread = 4 + 5 * frame
    for dx, dy, k in chips:
        if frame == 2 and k % 2 == 1:
            continue
        x = int(round(size / 2 + dx * spread))
        y = int(round(size / 2 + dy * spread - frame * 2))
        half = 2 if frame < 2 else 1
        c.rect(x - half, y - half, 2 * half, 2 * half, ROCK if k % 3 else ROCK_DARK)
        c.set(x - half, y + half - 1, ROCK_LIGHT)
    c.outline(ROCK_OUTLINE)
    return c


def bush(frame):
    """A clump of leaves on reeds. Idle frames sway the top a pixel; die frames blow the leaves out
    until only the cut stems stand."""
    w, h = PPU + PPU // 2, PPU
    c = Canvas(w, h)
    sway = 1 if frame == "idle_1" else 0
    if frame.startswith("die"):
        step = int(frame[-1])
        for x in (7, 11, 15):
            c.rect(x, 0, 2, 3 + (2 - step), STUMP)
        for k in range(8 - 2 * step):
            a = k * 0.8 + step
            r = 4 + 3 * step
            x = int(w / 2 + math.cos(a) * r)
            y = int(6 + math.sin(a) * r * 0.6 + step)
            c.ellipse(x, y, 1.5, 1, LEAF_LIGHT if k % 2 else LEAF)
        c.outline(SWAMP["outline"])
        return c
    for x, top in ((4, 13), (19, 12)):
        c.line(x, 0, x + sway, top, REED)
    c.ellipse(12, 5, 10, 5, LEAF_DARK)
    c.ellipse(8 + sway, 7, 6, 5, LEAF)
    c.ellipse(16 + sway, 7, 6, 4.5, LEAF)
    c.ellipse(12 + sway, 10, 5, 4, LEAF_LIGHT)
    for x, y in ((7, 8), (12, 11), (17, 8), (10, 5), (15, 4)):
        c.set(x + sway, y, LEAF_LIGHT)
    c.outline(SWAMP["outline"])
    return c


def vine_strand(c, length, phase, along_x, offset, torn=None, drop=0):
    """One twisted vine, a sine wave along the long side; `torn` leaves a gap round that spot, and the
    two halves sag by `drop` pixels toward their outer ends."""
    across = 16
    for t in range(length):
        if torn is not None and abs(t - torn) < 2 + drop:
            continue
        sag = 0
        if torn is not None:
            sag = int(drop * (1 - abs(t - torn) / length * 2)) if drop else 0
        s = int(round(across / 2 + offset + math.sin(t / 3.0 + phase) * 3)) - sag
        for k, colour in ((0, VINE), (1, VINE_DARK), (-1, VINE_LIGHT)):
            x, y = (t, s + k) if along_x else (s + k, t)
            c.set(x, y, colour)
        if t % 7 == 3:
            x, y = (t, s + 2) if along_x else (s + 2, t)
            c.set(x, y, THORN)


def vines(along_x, frame):
    long_side = 3 * PPU
    c = Canvas(long_side, PPU) if along_x else Canvas(PPU, long_side)
    torn = None if frame == "idle_0" else long_side // 2
    drop = 0 if torn is None else 2 * int(frame[-1]) + 1
    for phase, offset in ((0.0, -2), (2.1, 1), (4.2, 3)):
        vine_strand(c, long_side, phase, along_x, offset, torn, drop)
    for t in range(5, long_side, 9):
        if torn is not None and abs(t - torn) < 4 + drop:
            continue
        x, y = (t, 11) if along_x else (11, t)
        c.ellipse(x, y, 1.5, 1.5, LEAF_LIGHT)
    c.outline(SWAMP["outline"])
    return c


def write_sheet(name, frames, pivot):
    """One row of frames, left to right, in one PNG and its sheet."""
    art_kit.write_frames(SPRITES, name, dict(frames), pivot)


def main():
    centre = (0.5, 0.5)
    write_sheet("smash_block", [("block", smash_block())], centre)
    write_sheet("devo_block", [("block", devo_block())], centre)
    write_sheet("block_debris", [(f"debris_{i}", debris(i)) for i in range(3)], centre)
    write_sheet("swamp_bush", [(f, bush(f)) for f in ("idle_0", "idle_1", "die_0", "die_1", "die_2")], (0.5, 0))
    frames = ("idle_0", "break_0", "break_1", "break_2")
    write_sheet("vines_horizontal", [(f, vines(True, f)) for f in frames], centre)
    write_sheet("vines_vertical", [(f, vines(False, f)) for f in frames], centre)


if __name__ == "__main__":
    main()
