#!/usr/bin/env python3
"""Writes the placeholder sprites of the level objects: the spikes, the evolution shrine, the slick
wall, the push block and the water's droplet and surface.

Each is a sprite sheet of one frame over its own PNG in data/resources/Sprites/, drawn at 16 pixels a
unit. The spikes are a row of three steel points on a base strip, one unit wide and half a unit high:
the size of their trigger. The shrine is a stone pillar one unit wide and two high, a gem glowing in a
niche near its top. The slick wall is a slab of glazed ice one unit wide and eight high that nothing can
hold on to. The push block is a wooden crate two units square, the size of its box: a frame of thick
boards round three planks, braced corner to corner, nailed at the corners. None uses a zone's ground
colours, so each reads as an object on any terrain. The water's splash throws droplets (a white
teardrop, tinted by the particle system) and its surface strip is a band of foam over clear water, one
unit across and tiled along the strip. Run
it from anywhere; it rewrites the files it names in data/resources/Sprites/ (or under --data DIR) and
nothing else. The build does not run it.

    python3 devtools/assets/make_objects.py
"""

import art_kit
from art_kit import Canvas

SPRITES = art_kit.data_root() / "resources" / "Sprites"
PPU = art_kit.PIXELS_PER_UNIT

STEEL = (150, 156, 168)
STEEL_LIGHT = (214, 220, 230)
STEEL_DARK = (88, 92, 104)
STEEL_OUTLINE = (28, 30, 36)

CASTLE = art_kit.PALETTES["castle"]
GEM = (96, 236, 150)
GEM_LIGHT = (200, 255, 220)
GEM_DARK = (40, 150, 92)
GLOW = (150, 255, 190, 110)

ICE = (168, 206, 222)
ICE_LIGHT = (236, 248, 252)
ICE_DARK = (104, 146, 170)
ICE_OUTLINE = (40, 62, 84)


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


def shrine():
    """A stone pillar on a wider foot under a capstone, its blocks marked by darker joints, and a gem in
    a dark niche near the top with a ring of soft light round it."""
    w, h = PPU, 2 * PPU
    c = Canvas(w, h)
    c.rect(1, 0, w - 2, 3, CASTLE["stoneDark"])       # the foot
    c.rect(3, 3, w - 6, h - 7, CASTLE["stone"])       # the shaft
    c.rect(2, h - 4, w - 4, 3, CASTLE["stoneLight"])  # the capstone
    c.rect(4, h - 1, w - 8, 1, CASTLE["stone"])
    for y in (9, 15):                                 # joints between the shaft's blocks
        c.rect(3, y, w - 6, 1, CASTLE["stoneDark"])
    for y in range(3, h - 4):                         # worn stone, the same on every run
        for x in range(3, w - 3):
            if art_kit.hash_noise(x, y, seed=11) < 0.1:
                c.set(x, y, CASTLE["stoneDark"])
    c.shade(CASTLE["stoneLight"], CASTLE["stoneDark"], only=CASTLE["stone"])
    cx, cy = w / 2, h - 9
    c.ellipse(cx, cy, 5.0, 6.0, CASTLE["outline"])    # the niche
    c.ellipse(cx, cy, 4.2, 5.2, GLOW)
    c.polygon([(cx, cy + 4.6), (cx + 3.6, cy), (cx, cy - 4.6), (cx - 3.6, cy)], GEM)
    c.polygon([(cx, cy + 4.6), (cx - 3.6, cy), (cx, cy)], GEM_LIGHT)
    c.polygon([(cx, cy - 4.6), (cx + 3.6, cy), (cx, cy)], GEM_DARK)
    c.set(int(cx) - 2, int(cy) + 1, (255, 255, 255))  # the glint
    c.outline(CASTLE["outline"])
    return c


def slick_wall():
    """Glazed ice: pale, with long diagonal glints and a darker rim, so it reads as too smooth to grip."""
    w, h = PPU, 8 * PPU
    c = Canvas(w, h)
    c.rect(0, 0, w, h, ICE)
    c.rect(0, 0, 2, h, ICE_DARK)                     # the shaded side
    c.rect(w - 1, 0, 1, h, ICE_LIGHT)                # the lit edge
    for y0 in range(4, h, 22):                       # glints running down across the face
        for i in range(9):
            c.set(3 + i, y0 + i, ICE_LIGHT)
            if i < 5:
                c.set(3 + i, y0 + i + 3, ICE_LIGHT)
    for y in range(0, h, 32):                        # cracks between the slabs of ice
        c.rect(2, y, w - 3, 1, ICE_DARK)
    c.outline(ICE_OUTLINE)
    return c


WOOD = (176, 116, 58)
WOOD_LIGHT = (214, 156, 92)
WOOD_DARK = (118, 72, 34)
WOOD_GRAIN = (150, 96, 46)
WOOD_OUTLINE = (46, 26, 12)
NAIL = (196, 200, 206)


def push_block():
    """A wooden crate: planks with dark gaps and a seeded grain, a thick frame of lighter boards, a
    diagonal brace from corner to corner and a nail head at each corner of the frame."""
    size = 2 * PPU
    c = Canvas(size, size)
    lo, hi = 1, size - 2                                 # one clear pixel round it for the outline
    c.rect(lo, lo, hi - lo + 1, hi - lo + 1, WOOD)
    for y in range(lo, hi + 1):                          # grain running along the planks
        for x in range(lo, hi + 1):
            if art_kit.hash_noise(x // 3, y, seed=29) < 0.22:
                c.set(x, y, WOOD_GRAIN)
    for y in (11, 20):                                   # gaps between the three planks
        c.rect(lo, y, hi - lo + 1, 1, WOOD_DARK)
    board = 4
    for x0, y0, w, h in ((lo, lo, hi - lo + 1, board), (lo, hi - board + 1, hi - lo + 1, board),
                         (lo, lo, board, hi - lo + 1), (hi - board + 1, lo, board, hi - lo + 1)):
        c.rect(x0, y0, w, h, WOOD_LIGHT)
    c.rect(lo + board, lo + board, hi - lo + 1 - 2 * board, 1, WOOD_DARK)   # the frame's inner edges
    c.rect(lo + board, hi - board, hi - lo + 1 - 2 * board, 1, WOOD_DARK)
    c.rect(lo + board, lo + board, 1, hi - lo + 1 - 2 * board, WOOD_DARK)
    c.rect(hi - board, lo + board, 1, hi - lo + 1 - 2 * board, WOOD_DARK)
    inner_lo, inner_hi = lo + board, hi - board
    for step in range(inner_hi - inner_lo + 1):          # the brace, three pixels thick
        x, y = inner_lo + step, inner_lo + step
        for d in (-1, 0, 1):
            c.set(x + d, y, WOOD_LIGHT if d < 1 else WOOD_DARK)
    for x, y in ((lo + 1, lo + 1), (hi - 2, lo + 1), (lo + 1, hi - 2), (hi - 2, hi - 2)):
        c.rect(x, y, 2, 2, NAIL)
        c.set(x + 1, y, STEEL_DARK)
    c.shade(WOOD_LIGHT, WOOD_DARK, only=WOOD)
    c.outline(WOOD_OUTLINE)
    return c


def droplet():
    """A teardrop, point up, white with soft edges: the splash tints it."""
    n = 16
    c = Canvas(n, n)
    for y in range(n):
        for x in range(n):
            dx, dy = (x + 0.5 - n / 2) / (n / 2), (y + 0.5 - 6) / 6
            round_part = (dx * dx + dy * dy) ** 0.5 if dy <= 0 else None
            # Below the middle the drop is round; above it narrows to the point at the top.
            width = 1.0 - (y + 0.5 - 6) / (n - 6) if dy > 0 else 1.0
            d = round_part if round_part is not None else abs(dx) / max(width, 1e-3)
            if d <= 1.0:
                c.set(x, y, (255, 255, 255, max(0, min(255, int(round(255 * (1.0 - d ** 4)))))))
    return c


def water_surface():
    """The surface strip's texture: foam along the top fading into clear water below."""
    w, h = 16, 8
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            foam = y >= h - 2 or (y == h - 3 and art_kit.hash_noise(x, y, seed=5) < 0.5)
            if foam:
                c.set(x, y, (235, 246, 255, 235))
            else:
                c.set(x, y, (60, 130, 230, max(0, 150 - 18 * (h - 3 - y))))
    return c


def main():
    art_kit.write_sheet(SPRITES, "spikes", "spikes", spikes())
    art_kit.write_sheet(SPRITES, "evolution_shrine", "shrine", shrine())
    art_kit.write_sheet(SPRITES, "slick_wall", "wall", slick_wall())
    art_kit.write_sheet(SPRITES, "push_block", "crate", push_block())
    particles = SPRITES / "Particles"
    particles.mkdir(parents=True, exist_ok=True)
    (particles / "water_drop.png").write_bytes(droplet().png())
    (SPRITES / "water_surface.png").write_bytes(water_surface().png())


if __name__ == "__main__":
    main()
