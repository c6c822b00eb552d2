#!/usr/bin/env python3
"""Writes the placeholder art of the blocks and tiles the hero stands on, and of the dark levels' lamps.

- crumbling_platform: a sandstone slab one unit square, split by dark cracks, that reads as brittle.
- jump_through: a wooden plank one unit wide and three sixteenths high, its grain along it.
- jump_pad_base, jump_pad_coil, jump_pad_top: a steel foot plate, a coiled spring and a red rubber cap,
  the parts of the jump pad's rig (resources/Skeletons/jump_pad.json), whose clips stretch and squash
  the coil under the cap.
- flip_slab, flip_spikes: a riveted iron slab three units wide and one high, and a row of six steel
  points over it, the parts of the flip platform's rig (resources/Skeletons/flip_platform.json), whose
  clips turn the points over to the slab's other face.
- lamp: a lantern on a post, one unit wide and two high, its flame drawn in LAMP, a colour no other art
  uses: the dark levels' run counts it to find the light holes.
- cracks: a cracked violet wall tile in CRACKS, a colour no other art uses, and its tile set
  (resources/Tiles/cracks.json, tile "x"), so a picture tells when the crack wall has opened.

Each sprite is a one-frame sheet at 16 pixels a unit. Run it from anywhere; it rewrites the files it
names under data/resources/ (or under --data DIR) and nothing else. The build does not run it.

    python3 devtools/assets/make_blocks.py
"""


import art_kit
from art_kit import Canvas

RESOURCES = art_kit.data_root() / "resources"
SPRITES = RESOURCES / "Sprites"
PPU = art_kit.PIXELS_PER_UNIT

# Counted exactly by tests (see EXACT_COLOURS in the kit): nothing else draws them.
LAMP = art_kit.LAMP
CRACKS = art_kit.CRACKS

SAND = (196, 170, 120)
SAND_LIGHT = (224, 204, 156)
SAND_DARK = (150, 124, 84)
CRACK = (86, 66, 46)
SAND_OUTLINE = (48, 38, 28)

PLANK = (176, 128, 76)
PLANK_LIGHT = (208, 162, 104)
PLANK_DARK = (122, 86, 50)
WOOD_OUTLINE = (44, 30, 18)

STEEL = (150, 156, 168)
STEEL_LIGHT = (214, 220, 230)
STEEL_DARK = (88, 92, 104)
STEEL_OUTLINE = (28, 30, 36)
RUBBER = (196, 48, 44)
RUBBER_LIGHT = (232, 104, 92)
RUBBER_DARK = (130, 28, 30)

IRON = (92, 84, 96)
IRON_LIGHT = (128, 120, 132)
IRON_DARK = (60, 54, 64)
RIVET = (170, 164, 150)

POST = (70, 52, 36)
POST_DARK = (46, 34, 24)
BRASS = (176, 140, 52)
BRASS_DARK = (120, 92, 30)
GLASS = (250, 250, 210)

CRACKS_DARK = (96, 18, 140)


def crumbling_platform():
    """A slab with a lighter top course and cracks running down from it in a fork and a zig-zag."""
    c = Canvas(PPU, PPU)
    c.rect(0, 0, PPU, PPU, SAND)
    c.rect(0, 12, PPU, 4, SAND_LIGHT)
    c.rect(0, 0, PPU, 2, SAND_DARK)
    for x in (4, 11):
        c.rect(x, 4, 1, 7, SAND_DARK)
    c.line(3, 15, 6, 9, CRACK)
    c.line(6, 9, 4, 4, CRACK)
    c.line(6, 9, 9, 6, CRACK)
    c.line(12, 15, 10, 11, CRACK)
    c.line(10, 11, 13, 7, CRACK)
    c.line(13, 7, 11, 2, CRACK)
    c.outline(SAND_OUTLINE)
    return c


def jump_through():
    """A plank with a lit top edge, a dark underside and two lines of grain, pegged at both ends."""
    w, h = PPU, 6
    c = Canvas(w, h)
    c.rect(0, 0, w, h, PLANK)
    c.rect(0, h - 1, w, 1, PLANK_LIGHT)
    c.rect(0, 0, w, 1, PLANK_DARK)
    c.line(2, 3, 7, 3, PLANK_DARK)
    c.line(9, 2, 13, 2, PLANK_DARK)
    for x in (1, w - 2):
        c.set(x, 3, WOOD_OUTLINE)
    c.outline(WOOD_OUTLINE)
    return c


def jump_pad_base():
    c = Canvas(PPU, 4)
    c.rect(0, 0, PPU, 4, STEEL)
    c.rect(0, 3, PPU, 1, STEEL_LIGHT)
    c.rect(0, 0, PPU, 1, STEEL_DARK)
    c.outline(STEEL_OUTLINE)
    return c


def jump_pad_coil():
    """Four turns of spring wire, drawn as a zig-zag between two rails of shadow."""
    w, h = 12, 8
    c = Canvas(w, h)
    points = [(1, 0), (10, 2), (1, 4), (10, 6), (1, 7)]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        c.line(x0, y0, x1, y1, STEEL_LIGHT)
        c.line(x0, y0 + 1 if y0 + 1 < h else y0, x1, y1 + 1 if y1 + 1 < h else y1, STEEL_DARK)
    c.outline(STEEL_OUTLINE)
    return c


def jump_pad_top():
    c = Canvas(PPU, 4)
    c.rounded_rect(0, 0, PPU, 4, 1, RUBBER)
    c.rect(1, 3, PPU - 2, 1, RUBBER_LIGHT)
    c.rect(1, 0, PPU - 2, 1, RUBBER_DARK)
    c.outline(STEEL_OUTLINE)
    return c


def flip_slab():
    """An iron slab three units wide with a lit edge on each face and a rivet every unit."""
    w, h = 3 * PPU, PPU
    c = Canvas(w, h)
    c.rect(0, 0, w, h, IRON)
    c.rect(0, h - 2, w, 2, IRON_LIGHT)
    c.rect(0, 0, w, 2, IRON_DARK)
    for x in range(PPU // 2 - 1, w, PPU):
        c.rect(x, h // 2 - 1, 2, 2, RIVET)
    c.outline(STEEL_OUTLINE)
    return c


def flip_spikes():
    """Six steel points half a unit high across the slab's width, lit on the left, dark on the right."""
    w, h = 3 * PPU, PPU // 2
    c = Canvas(w, h)
    c.rect(0, 0, w, 2, STEEL_DARK)
    half_widths = [3, 3, 2, 2, 1, 0]
    for centre in range(4, w, 8):
        for row, half in enumerate(half_widths):
            for x in range(centre - half, centre + half + 1):
                colour = STEEL_LIGHT if x == centre - half else STEEL_DARK if x == centre + half else STEEL
                c.set(x, 1 + row, colour)
    c.outline(STEEL_OUTLINE)
    return c


def lamp():
    """A dark post carrying a brass lantern whose glass is almost all flame."""
    w, h = PPU, 2 * PPU
    c = Canvas(w, h)
    c.rect(7, 0, 2, 20, POST)
    c.rect(8, 0, 1, 20, POST_DARK)
    c.rect(5, 0, 6, 2, POST_DARK)
    c.rect(3, 19, 10, 2, BRASS_DARK)
    c.rect(3, 29, 10, 2, BRASS_DARK)
    c.rect(6, 31, 4, 1, BRASS)
    c.rect(3, 21, 10, 8, GLASS)
    c.rect(4, 21, 8, 8, LAMP)
    c.rect(3, 21, 1, 8, BRASS)
    c.rect(12, 21, 1, 8, BRASS)
    c.outline(STEEL_OUTLINE)
    return c


def cracks():
    """A wall tile in the crack colour with two dark fissures; the colour covers most of the tile."""
    c = Canvas(PPU, PPU)
    c.rect(0, 0, PPU, PPU, CRACKS)
    c.line(2, 15, 5, 9, CRACKS_DARK)
    c.line(5, 9, 3, 3, CRACKS_DARK)
    c.line(11, 13, 13, 6, CRACKS_DARK)
    c.line(13, 6, 10, 0, CRACKS_DARK)
    return c


# --- rigs --------------------------------------------------------------------------------------------

sprite = art_kit.rig_sprite


def jump_pad_rig():
    """The pad stands on its root at the floor: foot plate, coil and cap, 0.75 high at rest."""
    return {
        "bones": [{"name": "root", "length": 0.25},
                  {"name": "coil", "parent": "root", "position": [0, 0.25], "length": 0.5},
                  {"name": "top", "parent": "root", "position": [0, 0.75], "length": 0.25}],
        "slots": [{"name": "base", "bone": "root", "attachment": "base"},
                  {"name": "coil", "bone": "coil", "attachment": "coil"},
                  {"name": "top", "bone": "top", "attachment": "top"}],
        "attachments": {"base": sprite("jump_pad_base", "base", PPU, 4, [0, 0.125]),
                        "coil": sprite("jump_pad_coil", "coil", 12, 8, [0, 0.25]),
                        "top": sprite("jump_pad_top", "top", PPU, 4, [0, -0.125])},
        "clips": [
            {"name": "idle", "length": 1.0, "loop": True,
             "bones": {"coil": {"scale": [[0, 1, 1], [1.0, 1, 1]]}, "top": {"position": [[0, 0, 0.75], [1.0, 0, 0.75]]}}},
            {"name": "jump", "length": 0.35, "loop": False,
             "bones": {"coil": {"scale": [[0, 1, 0.5], [0.1, 1, 1.8], [0.35, 1, 1]]},
                       "top": {"position": [[0, 0, 0.5], [0.1, 0, 1.15], [0.35, 0, 0.75]]}}},
            {"name": "JumpSpringSquashed", "length": 0.2, "loop": False,
             "bones": {"coil": {"scale": [[0, 1, 1], [0.2, 1, 0.25]]},
                       "top": {"position": [[0, 0, 0.75], [0.2, 0, 0.375]]}}},
        ],
        "defaultClip": "idle",
    }


def flip_platform_rig():
    """The slab is centred on its root; the spike bone turns about the same point, so a half turn
    moves the points from the top face to the bottom one. The points carry the trigger that hurts."""
    return {
        "bones": [{"name": "root", "length": 0.5}, {"name": "spikes", "parent": "root", "length": 0.5}],
        "slots": [{"name": "slab", "bone": "root", "attachment": "slab"},
                  {"name": "spikes", "bone": "spikes", "attachment": "spikes"}],
        "colliders": [{"name": "spikes", "bone": "spikes", "tag": "attack", "layer": 21, "shape": "box",
                       "size": [2.8, 0.4], "offset": [0, 0.72]}],
        "attachments": {"slab": sprite("flip_slab", "slab", 3 * PPU, PPU, [0, 0]),
                        "spikes": sprite("flip_spikes", "spikes", 3 * PPU, PPU // 2, [0, 0.75])},
        "clips": [
            {"name": "flipUp", "length": 0.5, "loop": False, "bones": {"spikes": {"rotation": [[0, 180], [0.5, 0]]}}},
            {"name": "flipDown", "length": 0.5, "loop": False, "bones": {"spikes": {"rotation": [[0, 0], [0.5, 180]]}}},
        ],
        "defaultClip": "flipUp",
    }



def write_rig(name, data):
    art_kit.write_rig(RESOURCES, name, data)


def write_crack_tiles():
    folder = RESOURCES / "Tiles"
    art_kit.write_sheet(folder, "cracks_sprites", "cracks", cracks())
    (folder / "cracks.json").write_text(
        '{\n  "x": {"sprite": "resources/Tiles/cracks_sprites.json#cracks", "solid": true},\n'
        '  ".": {"empty": true}\n}\n')


def main():
    art_kit.write_sheet(SPRITES, "crumbling_platform", "slab", crumbling_platform())
    art_kit.write_sheet(SPRITES, "jump_through", "plank", jump_through())
    art_kit.write_sheet(SPRITES, "jump_pad_base", "base", jump_pad_base())
    art_kit.write_sheet(SPRITES, "jump_pad_coil", "coil", jump_pad_coil())
    art_kit.write_sheet(SPRITES, "jump_pad_top", "top", jump_pad_top())
    art_kit.write_sheet(SPRITES, "flip_slab", "slab", flip_slab())
    art_kit.write_sheet(SPRITES, "flip_spikes", "spikes", flip_spikes())
    art_kit.write_sheet(SPRITES, "lamp", "lamp", lamp())
    write_rig("jump_pad", jump_pad_rig())
    write_rig("flip_platform", flip_platform_rig())
    write_crack_tiles()


if __name__ == "__main__":
    main()
