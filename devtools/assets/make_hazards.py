#!/usr/bin/env python3
"""Writes the placeholder art of the room hazards: timed spikes, the pit's murk, the devolution zone,
mud and shallow water, the meteor and the ceiling spike.

- spikes_timed (resources/Skeletons/spikes_timed.json): the plain spikes' steel points on a bone that
  grows them out of the floor ("appear") and draws them back ("disappear"); down, only their tips show.
- pit_murk: a band of dark swamp murk three units wide with a bleached skull half sunk in it, the effect
  over a pit's deadly floor.
- devolution_zone: a pale violet haze two units square with two chevrons pointing down: a form is lost.
- mud: a pool of swamp mud four units wide and one deep, darker below, with bubbles on its top; its
  effect throws small clods (Particles/mud_clod.png).
- shallow_water: a band of clear swamp water four units wide under a line of foam.
- meteor: a round rock with glowing cracks; meteor_shadow: a soft dark oval; meteor_burst: a ragged
  star of fire, scaled up and faded by its rig (resources/Skeletons/meteor_burst.json).
- heavy_gloves: a pair of thick leather gloves with iron knuckle plates, standing on the floor where
  the level gives them.
- ceiling_spike: a stone stalactite half a unit wide and one long, point down, hanging from its rig's
  root (resources/Skeletons/falling_spike.json: still, shaking, falling, growing back).

Each sprite is a one-frame sheet at 16 pixels a unit. Run it from anywhere; it rewrites the files it
names under data/resources/ (or under --data DIR) and nothing else. The build does not run it.

    python3 devtools/assets/make_hazards.py
"""

import math

import art_kit
from art_kit import Canvas

RESOURCES = art_kit.data_root() / "resources"
SPRITES = RESOURCES / "Sprites"
PPU = art_kit.PIXELS_PER_UNIT

SWAMP = art_kit.PALETTES["swamp"]
CAVES = art_kit.PALETTES["caves"]
LAVA = art_kit.PALETTES["lava"]

BONE = (226, 220, 196)
BONE_DARK = (150, 144, 120)
MURK_TOP = (54, 44, 62, 200)

HAZE = (150, 120, 210)
HAZE_LIGHT = (206, 188, 246)
HAZE_DARK = (96, 70, 150)

FOAM = (226, 240, 232, 235)
FIRE = (246, 150, 40)
FIRE_CORE = (255, 236, 150)


def pit_murk():
    """Dark murk thickening downwards, a lighter wavy top and a skull half sunk near the middle."""
    w, h = 3 * PPU, PPU
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            top = h - 3 + int(1.5 * math.sin(x / 3.0))
            if y > top:
                continue
            depth = y / max(1, top)
            colour = art_kit.scale(SWAMP["mudDark"], 0.5 + 0.4 * depth)
            if art_kit.hash_noise(x, y, seed=41) < 0.08:
                colour = SWAMP["outline"]
            c.set(x, y, colour + (230,) if len(colour) == 3 else colour)
            if y == top:
                c.set(x, y, MURK_TOP)
    cx, cy = w // 2, h // 2 - 1
    c.ellipse(cx, cy + 1, 4.0, 3.5, BONE)                   # the skull's dome
    c.rect(cx - 2, cy - 4, 5, 2, BONE)                     # its jaw
    c.ellipse(cx - 1.6, cy + 1, 1.2, 1.2, SWAMP["outline"])  # eyes
    c.ellipse(cx + 2.0, cy + 1, 1.2, 1.2, SWAMP["outline"])
    c.set(cx, cy - 1, BONE_DARK)                           # the nose
    c.shade(BONE, BONE_DARK, only=BONE)
    return c


def devolution_zone():
    """A translucent violet column, brighter at its edges, with two chevrons pointing down."""
    size = 2 * PPU
    c = Canvas(size, size)
    for y in range(size):
        for x in range(size):
            edge = min(x, size - 1 - x)
            alpha = 150 if edge < 2 else 70 + int(30 * math.sin(y / 2.5 + x / 5.0))
            c.set(x, y, HAZE + (alpha,))
    for top in (26, 16):
        for i in range(8):
            for t in range(3):
                c.set(8 + i, top - i - t, HAZE_LIGHT)
                c.set(23 - i, top - i - t, HAZE_LIGHT)
        c.set(15, top - 9, HAZE_DARK)
        c.set(16, top - 9, HAZE_DARK)
    return c


def mud():
    """A pool of mud: darker towards its bottom, a lumpy olive top with a few bubbles."""
    w, h = 4 * PPU, PPU
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            top = h - 2 + (1 if art_kit.hash_noise(x // 2, 0, seed=7) < 0.4 else 0)
            if y > top:
                continue
            colour = SWAMP["mud"] if y > h // 3 else SWAMP["mudDark"]
            if art_kit.hash_noise(x, y, seed=13) < 0.12:
                colour = SWAMP["mudDark"] if colour == SWAMP["mud"] else SWAMP["outline"]
            c.set(x, y, colour)
            if y == top:
                c.set(x, y, SWAMP["olive"])
    for bx in (9, 30, 51):
        c.ellipse(bx, h - 4, 2.2, 1.8, SWAMP["olive"])
        c.set(bx - 1, h - 3, (170, 168, 110))
    return c


def mud_clod():
    """A small round clod of mud, white so the effect tints it; soft at the edge."""
    n = 8
    c = Canvas(n, n)
    for y in range(n):
        for x in range(n):
            d = math.hypot(x + 0.5 - n / 2, y + 0.5 - n / 2) / (n / 2)
            if d <= 1.0:
                c.set(x, y, (255, 255, 255, int(255 * (1.0 - d ** 3))))
    return c


def shallow_water():
    """Clear water, deeper blue-green below, under a broken line of foam."""
    w, h = 4 * PPU, PPU
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            colour = SWAMP["water"] if y > h // 2 else SWAMP["waterDark"]
            c.set(x, y, colour + (150,))
    for x in range(w):
        c.set(x, h - 1, FOAM)
        if art_kit.hash_noise(x, 1, seed=19) < 0.5:
            c.set(x, h - 2, FOAM)
    return c


def meteor():
    """A rock a little over a unit across: basalt, lit on its upper left, with glowing cracks."""
    size = 20
    c = Canvas(size, size)
    c.ellipse(size / 2, size / 2, 8.5, 8.0, LAVA["basalt"])
    c.ellipse(size / 2 - 2, size / 2 + 2, 4.5, 4.0, LAVA["basaltLight"])
    for x0, y0, x1, y1 in ((6, 12, 10, 8), (10, 8, 14, 10), (10, 8, 9, 4), (12, 14, 15, 12)):
        c.line(x0, y0, x1, y1, LAVA["glow"])
    c.set(10, 8, LAVA["glowBright"])
    c.shade(LAVA["basaltLight"], LAVA["basaltDark"], only=LAVA["basalt"])
    c.outline(LAVA["outline"])
    return c


def meteor_shadow():
    """A soft dark oval one unit wide: the meteor stretches it as it comes down."""
    w, h = PPU, 4
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            d = math.hypot((x + 0.5 - w / 2) / (w / 2), (y + 0.5 - h / 2) / (h / 2))
            if d <= 1.0:
                c.set(x, y, (20, 16, 24, int(150 * (1.0 - d * d))))
    return c


def meteor_burst():
    """A ragged twelve-pointed star of fire, a pale core at its heart."""
    size = 2 * PPU
    c = Canvas(size, size)
    cx = cy = size / 2
    points = []
    for i in range(24):
        angle = math.pi * 2 * i / 24
        r = 15.0 if i % 2 == 0 else 8.0 + 2.0 * art_kit.hash_noise(i, 0, seed=23)
        points.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
    c.polygon(points, FIRE)
    c.ellipse(cx, cy, 6.0, 6.0, LAVA["glowBright"])
    c.ellipse(cx, cy, 3.0, 3.0, FIRE_CORE)
    return c


def ceiling_spike():
    """A stalactite: a wide stone root tapering to a sharp point, lit on its left flank."""
    w, h = PPU // 2, PPU
    c = Canvas(w, h)
    for y in range(h):
        half = (w / 2 - 0.5) * (y / (h - 1)) ** 0.8
        for x in range(w):
            dx = x + 0.5 - w / 2
            if abs(dx) <= half + 0.25:
                colour = CAVES["stoneLight"] if dx < -half / 3 else CAVES["stoneDark"] if dx > half / 3 else CAVES["stone"]
                c.set(x, y, colour)
    c.set(w // 2 - 1, 0, CAVES["stoneLight"])
    c.outline(CAVES["outline"])
    return c


LEATHER = (136, 84, 46)
LEATHER_LIGHT = (178, 120, 70)
LEATHER_DARK = (92, 54, 28)
IRON = (120, 124, 134)
IRON_LIGHT = (184, 188, 198)
CUFF = (196, 170, 110)


def glove(c, x0, mirrored):
    """One glove a little under half a unit wide: a cuff, a fat palm, a thumb and an iron knuckle plate."""
    def px(x):
        return x0 + (6 - x if mirrored else x)
    for y in range(0, 3):                       # the cuff
        for x in range(1, 6):
            c.set(px(x), y, CUFF)
    for y in range(3, 10):                      # the palm
        for x in range(0, 7):
            c.set(px(x), y, LEATHER)
    for y in range(5, 8):                       # the thumb
        c.set(px(7), y, LEATHER_DARK)
    for x in range(0, 7):                       # the knuckle plate
        c.set(px(x), 10, IRON)
        c.set(px(x), 11, IRON_LIGHT if x % 2 == 0 else IRON)
    for y in range(4, 10):
        c.set(px(0), y, LEATHER_LIGHT)


def heavy_gloves():
    w, h = PPU, PPU
    c = Canvas(w, h)
    glove(c, 0, False)
    glove(c, 8, True)
    c.shade(LEATHER_LIGHT, LEATHER_DARK, only=LEATHER)
    c.outline((40, 24, 12))
    return c


# --- rigs --------------------------------------------------------------------------------------------

sprite = art_kit.rig_sprite


def spikes_timed_rig():
    """The points stand on the root at the floor's top; "down" leaves a fifth of them showing."""
    low = 0.2
    return {
        "bones": [{"name": "root", "length": 0.25}, {"name": "points", "parent": "root", "length": 0.5}],
        "slots": [{"name": "points", "bone": "points", "attachment": "points"}],
        "attachments": {"points": sprite("spikes", "spikes", PPU, PPU // 2, [0, 0.25])},
        "clips": [
            {"name": "down", "length": 1.0, "loop": True, "bones": {"points": {"scale": [[0, 1, low], [1.0, 1, low]]}}},
            {"name": "appear", "length": 0.4, "loop": False,
             "bones": {"points": {"scale": [[0, 1, low], [0.25, 1, 0.45], [0.4, 1, 1]]}}},
            {"name": "disappear", "length": 0.3, "loop": False,
             "bones": {"points": {"scale": [[0, 1, 1], [0.3, 1, low]]}}},
        ],
        "defaultClip": "down",
    }


def meteor_burst_rig():
    """Hidden (scaled to nothing) until played; its default clip is the burst, which ends faded out."""
    return {
        "bones": [{"name": "root", "length": 0.5, "scale": [0, 0]}],
        "slots": [{"name": "burst", "bone": "root", "attachment": "burst"}],
        "attachments": {"burst": sprite("meteor_burst", "burst", 2 * PPU, 2 * PPU, [0, 0])},
        "clips": [
            {"name": "explode", "length": 0.35, "loop": False,
             "bones": {"root": {"scale": [[0, 0.4, 0.4], [0.15, 1.3, 1.3], [0.35, 1.6, 1.6]]}},
             "slots": {"burst": {"color": [[0, 1, 1, 1, 1], [0.2, 1, 1, 1, 1], [0.35, 1, 1, 1, 0]]}}},
        ],
        "defaultClip": "explode",
    }


def falling_spike_rig():
    """The stalactite hangs from its root at the ceiling; its warning shakes it about the root."""
    shake = [[0, 0], [0.05, 7], [0.1, -7], [0.15, 6], [0.2, -6], [0.25, 5], [0.3, -5], [0.35, 4], [0.4, -4],
             [0.45, 2], [0.5, 0]]
    return {
        "bones": [{"name": "root", "length": 0.25}, {"name": "spike", "parent": "root", "length": 0.5}],
        "slots": [{"name": "spike", "bone": "spike", "attachment": "spike"}],
        "attachments": {"spike": sprite("ceiling_spike", "spike", PPU // 2, PPU, [0, -0.5])},
        "clips": [
            {"name": "idle", "length": 1.0, "loop": True, "bones": {"spike": {"scale": [[0, 1, 1], [1.0, 1, 1]]}}},
            {"name": "warn", "length": 0.5, "loop": False, "bones": {"spike": {"rotation": shake}}},
            {"name": "fall", "length": 0.1, "loop": False,
             "bones": {"spike": {"rotation": [[0, 0], [0.1, 0]], "scale": [[0, 1, 1], [0.1, 1, 1]]}}},
            {"name": "respawn", "length": 0.8, "loop": False,
             "bones": {"spike": {"scale": [[0, 0.2, 0.05], [0.6, 0.9, 0.85], [0.8, 1, 1]], "rotation": [[0, 0], [0.8, 0]]}}},
        ],
        "defaultClip": "idle",
    }



def write_rig(name, data):
    art_kit.write_rig(RESOURCES, name, data)


def main():
    art_kit.write_sheet(SPRITES, "pit_murk", "murk", pit_murk())
    art_kit.write_sheet(SPRITES, "devolution_zone", "haze", devolution_zone())
    art_kit.write_sheet(SPRITES, "mud", "mud", mud())
    art_kit.write_sheet(SPRITES, "shallow_water", "water", shallow_water())
    art_kit.write_sheet(SPRITES, "meteor", "rock", meteor())
    art_kit.write_sheet(SPRITES, "meteor_shadow", "shadow", meteor_shadow())
    art_kit.write_sheet(SPRITES, "meteor_burst", "burst", meteor_burst())
    art_kit.write_sheet(SPRITES, "ceiling_spike", "spike", ceiling_spike())
    art_kit.write_sheet(SPRITES, "heavy_gloves", "gloves", heavy_gloves())
    particles = SPRITES / "Particles"
    particles.mkdir(parents=True, exist_ok=True)
    (particles / "mud_clod.png").write_bytes(mud_clod().png())
    write_rig("spikes_timed", spikes_timed_rig())
    write_rig("meteor_burst", meteor_burst_rig())
    write_rig("falling_spike", falling_spike_rig())


if __name__ == "__main__":
    main()
