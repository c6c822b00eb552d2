#!/usr/bin/env python3
"""Writes the placeholder art and sounds of lava and vents.

Lava is tiled, not stretched: its textures are one unit square (16 pixels) and the pool repeats them
over its size. The liquid tile is molten orange with brighter veins; the hardened tile is cracked dark
stone with a faint ember in the cracks, and its main colour, STONE, is used by nothing else so a
whole-game picture of the hardened lake can count it. The surface strip is a glowing crust band. The
pillar's crest is a lip of molten spray two units wide. The water ball is a round blue ball with a
highlight, in three frames (round, squashed wide, squashed tall) that its "waterBall" clip cycles. A vent is a metal grate with a dark mouth, two units wide and half a unit deep. Steam puffs
are soft white discs and bubbles light blue rings, both particle sprites with alpha; the bubble's ring
colour, BUBBLE, is used by nothing else so a picture of the bubble column can count it. The lava hum
is a low bubbling drone and the vent's loop a hiss of filtered noise, both ending on silence.

Run it from anywhere; it rewrites the files it names in data/resources/ (or under --data DIR) and
nothing else. The build does not run it.

    python3 devtools/assets/make_liquids.py
"""

import json
import math

import art_kit
import make_sounds
from art_kit import Canvas, Noise

SPRITES = art_kit.data_root() / "resources" / "Sprites"
PPU = art_kit.PIXELS_PER_UNIT
LAVA = art_kit.PALETTES["lava"]

MOLTEN = (236, 112, 28)
MOLTEN_BRIGHT = (255, 196, 72)
MOLTEN_DARK = (186, 64, 20)
# Counted by play.debug_liquids_hardened: the hardened lake's stone.
STONE = (57, 51, 69)
STONE_LIGHT = (83, 76, 92)
STONE_DARK = (33, 29, 40)
EMBER = (150, 58, 26)
WATER = (58, 136, 232)
WATER_LIGHT = (176, 222, 255)
WATER_DARK = (30, 82, 170)
STEEL = (120, 126, 138)
STEEL_LIGHT = (178, 184, 196)
STEEL_DARK = (70, 74, 86)
# Counted by play.debug_liquids_bubbles: the bubbles' rings.
BUBBLE = (141, 233, 247)


def molten_tile():
    """Molten rock: orange with two wandering bright veins and darker pockets, seamless on all sides."""
    c = Canvas(PPU, PPU)
    for y in range(PPU):
        for x in range(PPU):
            a = math.sin(2 * math.pi * (x / PPU + 0.5 * math.sin(2 * math.pi * y / PPU)))
            b = math.sin(2 * math.pi * (2 * y / PPU + 0.25 * math.cos(2 * math.pi * x / PPU)))
            v = a * 0.6 + b * 0.4
            colour = MOLTEN_BRIGHT if v > 0.7 else MOLTEN_DARK if v < -0.55 else MOLTEN
            c.set(x, y, colour)
    return c


def stone_tile():
    """Hardened lava: dark stone with a light top edge per slab and cracks glowing faintly."""
    c = Canvas(PPU, PPU)
    c.rect(0, 0, PPU, PPU, STONE)
    cracks = [(0, 5), (1, 5), (2, 6), (3, 6), (4, 7), (5, 7), (6, 7), (7, 8), (8, 8), (9, 9), (10, 9),
              (11, 9), (12, 10), (13, 10), (14, 11), (15, 11), (7, 9), (7, 10), (6, 11), (6, 12), (5, 13),
              (12, 2), (12, 3), (11, 4), (13, 1), (13, 0), (11, 5), (10, 6)]
    for x, y in cracks:
        c.set(x, y, EMBER)
    for x in range(PPU):
        if art_kit.hash_noise(x, 0, seed=11) < 0.35:
            c.set(x, 15, STONE_LIGHT)
        if art_kit.hash_noise(x, 1, seed=12) < 0.3:
            c.set(x, 0, STONE_DARK)
    return c


def lava_surface():
    """The surface strip's texture: a bright molten crust along the top over a glow fading down."""
    w, h = 16, 8
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            if y >= h - 2:
                c.set(x, y, MOLTEN_BRIGHT if art_kit.hash_noise(x, y, seed=21) < 0.6 else MOLTEN)
            else:
                c.set(x, y, MOLTEN + (max(0, 230 - 20 * (h - 3 - y)),))
    return c


def pillar_crest():
    """A lip of molten spray two units wide and half a unit high: three rounded tongues."""
    w, h = 2 * PPU, PPU // 2
    c = Canvas(w, h)
    for cx, ry in ((6, 5), (16, 7), (26, 5)):
        c.ellipse(cx, 0, 6, ry, MOLTEN)
        c.ellipse(cx, 0, 3, ry - 2, MOLTEN_BRIGHT)
    c.outline(LAVA["outline"])
    return c


def water_ball(wobble=0):
    """A round ball of water one unit across, lit at its upper left. `wobble` squashes it a pixel wide
    (1) or tall (-1): the frames of its "waterBall" clip, so a falling ball quivers."""
    c = Canvas(PPU, PPU)
    rx, ry = 6.5 + 0.75 * wobble, 6.5 - 0.75 * wobble
    c.ellipse(7.5, 7.5, rx, ry, WATER)
    c.ellipse(8.5, 6.5, rx - 1.5, ry - 1.5, WATER)
    c.ellipse(7.5, 7.5 - ry + 2.5, 4 + wobble * 0.5, 2, WATER_DARK)
    c.ellipse(5, 7.5 + ry - 4, 2, 1.5, WATER_LIGHT)
    c.outline((18, 40, 90))
    return c


def write_frames(name, frames):
    """One row of frames, left to right, in one PNG and its sheet (centred pivots, as a one-frame sheet
    has)."""
    sheet = Canvas(sum(p.width for _, p in frames), max(p.height for _, p in frames))
    rects, x = {}, 0
    for frame, picture in frames:
        sheet.blit(picture, x, 0)
        rects[frame] = {"rect": [x, 0, picture.width, picture.height]}
        x += picture.width
    (SPRITES / f"{name}.png").write_bytes(sheet.png())
    lines = ",\n".join(f"    {json.dumps(f)}: {json.dumps(r)}" for f, r in rects.items())
    (SPRITES / f"{name}.json").write_text(
        "{\n" f'  "texture": "resources/Sprites/{name}.png",\n  "pixelsPerUnit": {PPU},\n'
        f'  "frames": {{\n{lines}\n  }}\n}}\n')


def vent():
    """A metal grate two units wide, half a unit deep, with a dark mouth between its bars."""
    w, h = 2 * PPU, PPU // 2
    c = Canvas(w, h)
    c.rect(0, 0, w, h, STEEL)
    c.rect(0, h - 1, w, 1, STEEL_LIGHT)
    c.rect(0, 0, w, 1, STEEL_DARK)
    c.rect(3, 2, w - 6, h - 4, (20, 20, 24))
    for x in range(5, w - 4, 4):
        c.rect(x, 2, 1, h - 4, STEEL_LIGHT)
    c.outline((24, 26, 30))
    return c


def puff():
    """A soft white disc for the steam: opaque at its heart, fading to nothing at its rim."""
    n = 16
    c = Canvas(n, n)
    for y in range(n):
        for x in range(n):
            d = math.hypot(x + 0.5 - n / 2, y + 0.5 - n / 2) / (n / 2)
            if d <= 1.0:
                c.set(x, y, (255, 255, 255, int(round(200 * (1.0 - d * d)))))
    return c


def bubble():
    """A bubble: a light blue ring round a clear middle, a glint at its upper left."""
    n = 16
    c = Canvas(n, n)
    for y in range(n):
        for x in range(n):
            d = math.hypot(x + 0.5 - n / 2, y + 0.5 - n / 2)
            if 5.0 <= d <= 7.0:
                c.set(x, y, BUBBLE + (255,))
            elif d < 5.0:
                c.set(x, y, (200, 240, 255, 60))
    c.rect(4, 9, 2, 2, (255, 255, 255, 255))
    return c


# --- sounds ------------------------------------------------------------------------------------------

def lava_hum_loop():
    # A low drone under slow, uneven blurps; each blurp rises and dies inside its slot and the drone
    # swells over the whole loop, so the loop point is silent.
    rate = make_sounds.RATE
    n = int(2.0 * rate)
    out = [0.0] * n
    for i in range(n):
        t = i / rate
        swell = math.sin(math.pi * i / (n - 1)) ** 2
        out[i] = swell * (0.45 * make_sounds.sine(55 * t) + 0.2 * make_sounds.triangle(82.5 * t))
    for start, seconds, f0 in ((0.2, 0.18, 90), (0.75, 0.22, 70), (1.3, 0.16, 110)):
        m = int(seconds * rate)
        begin = int(start * rate)
        for i in range(m):
            t = i / rate
            freq = f0 + 60 * i / m
            out[begin + i] += 0.35 * math.sin(math.pi * i / (m - 1)) * make_sounds.sine(freq * t)
    return out


def steam_hiss_loop():
    # Band-passed noise, breathing a little, fading in and out at the loop's ends.
    noise = Noise(57)
    rate = make_sounds.RATE
    n = int(1.2 * rate)
    low = high = 0.0
    out = []
    for i in range(n):
        sample = noise()
        high += 0.5 * (sample - high)
        low += 0.05 * (high - low)
        t = i / rate
        breath = 0.8 + 0.2 * math.sin(2 * math.pi * 2.5 * t)
        fade = min(1.0, i / (0.05 * rate), (n - 1 - i) / (0.05 * rate))
        out.append(fade * breath * (high - low))
    return out


def main():
    art_kit.write_sheet(SPRITES, "lava_crest", "crest", pillar_crest())
    write_frames("water_ball", [("ball", water_ball()), ("ball_wide", water_ball(1)), ("ball_tall", water_ball(-1))])
    art_kit.write_sheet(SPRITES, "vent", "grate", vent())
    (SPRITES / "lava_molten.png").write_bytes(molten_tile().png())
    (SPRITES / "lava_stone.png").write_bytes(stone_tile().png())
    (SPRITES / "lava_surface.png").write_bytes(lava_surface().png())
    particles = SPRITES / "Particles"
    particles.mkdir(parents=True, exist_ok=True)
    (particles / "steam_puff.png").write_bytes(puff().png())
    (particles / "bubble.png").write_bytes(bubble().png())
    make_sounds.AUDIO.mkdir(parents=True, exist_ok=True)
    make_sounds.write("LavaHumLoop", lava_hum_loop(), 0.5)
    make_sounds.write("SteamHissLoop", steam_hiss_loop(), 0.4)


if __name__ == "__main__":
    main()
