#!/usr/bin/env python3
"""Writes the placeholder sprites of the pickups, the villagers and the town: the heart piece, the
treasure chest, the teleporter door, the sign post and its panel, the cheat crystal, the three
villagers and the stand-in left where a rescued one stood, the gate guard, the well, the house in its
wrecked and repaired looks, the ghost with its puff of smoke, the merchant at his stall, the
blacksmith at his anvil and the notice board the town's statistics are written on.

The ghost fades in and out, which only a rig's materials can do, so its sheet is worn by a one-bone rig
(resources/Skeletons/ghost.json) that bobs it gently while it floats.

Each is a sprite sheet in data/resources/Sprites/, its frames in one row, drawn at 16 pixels a unit
with the pivot at the bottom centre (the ghost's and the puff's at their centre). None uses the hero's
form colours. The wrecked house's broken boards are one exact colour that no other picture uses, so a
screenshot of the town can tell that the house stands wrecked. Run it from anywhere; it rewrites the
files it names in data/resources/Sprites/ (or under --data DIR) and nothing else. The build does not
run it.

    python3 devtools/assets/make_town_art.py
"""

import json

import art_kit
from art_kit import Canvas

SPRITES = art_kit.data_root() / "resources" / "Sprites"
PPU = art_kit.PIXELS_PER_UNIT

OUTLINE = (30, 22, 18)
SKIN = (238, 196, 160)
SKIN_DARK = (196, 146, 112)
WOOD = (168, 110, 56)
WOOD_LIGHT = (210, 152, 88)
WOOD_DARK = (112, 68, 32)
IRON = (120, 124, 136)
GOLD = (246, 206, 72)
GOLD_LIGHT = (255, 240, 160)
STONE = (150, 146, 140)
STONE_LIGHT = (196, 192, 184)
STONE_DARK = (98, 94, 90)
ROOF = (178, 58, 44)
ROOF_DARK = (124, 36, 28)
HEART = (228, 40, 64)
HEART_LIGHT = (255, 150, 160)
HEART_DARK = (150, 20, 40)
WRECK = art_kit.WRECKED_BOARDS


def heart(taken):
    """A heart piece: a heart of a quarter-filled frame with a gleam; once taken, only a faint ring."""
    c = Canvas(PPU, PPU)
    if taken:
        c.ellipse(8, 7, 5, 5, (255, 255, 255, 70))
        c.ellipse(8, 7, 3.6, 3.6, art_kit.CLEAR)
        return c
    c.ellipse(5.2, 9.2, 3.6, 3.6, HEART)
    c.ellipse(10.8, 9.2, 3.6, 3.6, HEART)
    c.polygon([(1.8, 8.6), (14.2, 8.6), (8, 1.5)], HEART)
    c.shade(HEART_LIGHT, HEART_DARK, only=HEART)
    c.rect(4, 10, 2, 2, (255, 255, 255))
    c.outline(OUTLINE)
    return c


def chest(state):
    """A wooden chest bound in iron with a gold lock: shut, shut with its lock glinting, or open with
    its lid thrown back and gold heaped inside."""
    w, h = 2 * PPU, 2 * PPU
    c = Canvas(w, h)
    c.rect(3, 1, 26, 13, WOOD)                         # the box
    c.rect(3, 5, 26, 1, WOOD_DARK)
    c.rect(3, 9, 26, 1, WOOD_DARK)
    for x in (3, 27):                                  # iron bands at the corners
        c.rect(x, 1, 2, 13, IRON)
    if state == "open":
        c.rect(5, 12, 22, 3, GOLD)                     # the treasure inside
        for x in range(6, 26, 3):
            c.rect(x, 14, 2, 2, GOLD_LIGHT)
        c.rect(3, 15, 26, 3, WOOD_DARK)                # the lid, thrown back
        c.rect(4, 18, 24, 8, WOOD)
        c.rect(4, 22, 24, 1, WOOD_DARK)
    else:
        c.rounded_rect(2, 14, 28, 9, 3, WOOD_LIGHT)    # the lid
        c.rect(2, 14, 28, 1, WOOD_DARK)
        for x in (3, 27):
            c.rect(x, 14, 2, 8, IRON)
        c.rect(14, 11, 4, 5, GOLD)                     # the lock
        c.rect(15, 12, 2, 2, WOOD_DARK)
        if state == "glint":
            c.rect(18, 16, 1, 3, (255, 255, 255))
            c.rect(17, 17, 3, 1, (255, 255, 255))
    c.shade(WOOD_LIGHT, WOOD_DARK, only=WOOD)
    c.outline(OUTLINE)
    return c


def door(lit):
    """A stone arch holding a swirl of blue light: the teleporter. Used, the swirl brightens."""
    w, h = 2 * PPU, 3 * PPU
    c = Canvas(w, h)
    c.rect(3, 0, 26, 4, STONE_DARK)                    # the step
    c.rect(4, 4, 5, 30, STONE)                         # the pillars
    c.rect(23, 4, 5, 30, STONE)
    c.ellipse(16, 33, 12, 10, STONE)                   # the arch
    c.ellipse(16, 33, 7, 6, art_kit.CLEAR)
    c.rect(9, 4, 14, 29, art_kit.CLEAR)
    glow = (120, 200, 255) if lit else (70, 120, 220)
    core = (230, 246, 255) if lit else (150, 196, 250)
    c.ellipse(16, 22, 6.5, 15, glow)
    c.ellipse(16, 22, 3.5, 10, core)
    for i in range(8):                                 # the swirl's arms
        c.set(12 + i, 12 + 2 * i, core)
    c.shade(STONE_LIGHT, STONE_DARK, only=STONE)
    c.outline(OUTLINE)
    return c


def sign_post():
    """A signboard on a post, its face scored with lines of writing."""
    w, h = 2 * PPU, 2 * PPU
    c = Canvas(w, h)
    c.rect(14, 0, 4, 18, WOOD_DARK)
    c.rect(3, 14, 26, 14, WOOD)
    for y in (17, 20, 23):
        c.rect(6, y, 20 - (y % 3) * 2, 1, WOOD_DARK)
    c.shade(WOOD_LIGHT, WOOD_DARK, only=WOOD)
    c.outline(OUTLINE)
    return c


def sign_panel():
    """The sign's message shown large: a parchment scroll with an arrow pointing right, onward."""
    w, h = 6 * PPU, 3 * PPU
    c = Canvas(w, h)
    parchment, edge = (240, 226, 186), (196, 172, 120)
    c.rounded_rect(2, 2, w - 4, h - 4, 4, parchment)
    c.rect(2, 2, w - 4, 2, edge)
    c.rect(2, h - 4, w - 4, 2, edge)
    ink = (70, 50, 36)
    for y in (30, 24):
        c.rect(10, y, 50, 2, ink)
    c.rect(12, 12, 48, 4, ink)                         # the arrow's shaft
    c.polygon([(60, 6), (60, 22), (76, 14)], ink)      # its head
    c.outline(OUTLINE)
    return c


def crystal(lit):
    """A violet crystal on a stone base, a developer's trinket; used, it flares."""
    c = Canvas(PPU, 2 * PPU)
    c.rect(2, 0, 12, 4, STONE)
    body = (160, 110, 230) if not lit else (210, 180, 255)
    c.polygon([(8, 29), (13, 14), (8, 4), (3, 14)], body)
    c.polygon([(8, 29), (3, 14), (8, 14)], (230, 210, 255))
    c.shade(STONE_LIGHT, STONE_DARK, only=STONE)
    c.outline(OUTLINE)
    return c


VILLAGER_COLOURS = {
    "a": ((60, 132, 72), (36, 92, 48), (232, 200, 60)),     # tunic, its shade, hat
    "b": ((70, 96, 170), (44, 62, 120), (150, 90, 50)),
    "c": ((190, 120, 40), (130, 80, 24), (90, 60, 120)),
}


def villager(key, pose):
    """A villager in a tunic and a round hat, facing right: standing, talking (mouth open, a hand up),
    cheering with both arms up, or in the air mid-hop."""
    tunic, shade, hat = VILLAGER_COLOURS[key]
    c = Canvas(PPU, 2 * PPU)
    lift = 3 if pose == "rescue2" else 0
    c.rect(5, 0 + lift, 2, 5, OUTLINE)                 # legs
    c.rect(9, 0 + lift, 2, 5, OUTLINE)
    c.rect(4, 5 + lift, 8, 10, tunic)                  # body
    c.rect(4, 5 + lift, 8, 1, shade)
    c.ellipse(8, 19 + lift, 3.6, 3.6, SKIN)            # head
    c.rect(10, 19 + lift, 1, 1, OUTLINE)               # eye
    if pose == "talk":
        c.rect(10, 17 + lift, 2, 1, OUTLINE)
    c.rect(3, 22 + lift, 10, 2, hat)                   # hat brim and crown
    c.rect(5, 24 + lift, 6, 3, hat)
    if pose in ("rescue1", "rescue2"):
        c.rect(2, 13 + lift, 2, 7, SKIN_DARK)          # arms up
        c.rect(12, 13 + lift, 2, 7, SKIN_DARK)
    elif pose == "talk":
        c.rect(12, 11, 2, 6, SKIN_DARK)
        c.rect(3, 7, 1, 6, SKIN_DARK)
    else:
        c.rect(3, 7, 1, 6, SKIN_DARK)
        c.rect(12, 7, 1, 6, SKIN_DARK)
    c.outline(OUTLINE)
    return c


def stand_in():
    """Where a villager already rescued waited: a small bundle left behind, tied in a cloth."""
    c = Canvas(PPU, PPU)
    cloth = (200, 180, 140)
    c.ellipse(8, 4, 5, 4, cloth)
    c.polygon([(6, 7), (10, 7), (8, 11)], cloth)
    c.rect(7, 7, 2, 1, WOOD_DARK)
    c.shade((230, 214, 180), (150, 130, 96), only=cloth)
    c.outline(OUTLINE)
    return c


def guard(raised):
    """The gate guard in a helmet and a red tabard, his spear upright; at attention it is raised."""
    c = Canvas(PPU, 3 * PPU)
    tabard = (160, 40, 40)
    c.rect(5, 0, 2, 8, OUTLINE)
    c.rect(9, 0, 2, 8, OUTLINE)
    c.rect(4, 8, 8, 14, tabard)
    c.rect(4, 8, 8, 2, IRON)
    c.ellipse(8, 26, 3.6, 3.6, SKIN)
    c.rect(4, 27, 8, 4, IRON)                          # helmet
    c.rect(10, 25, 1, 1, OUTLINE)
    top = 46 if raised else 42
    c.rect(13, 2 if not raised else 6, 1, top - (2 if not raised else 6), WOOD_DARK)   # the spear shaft
    c.polygon([(11.5, top), (15.5, top), (13.5, top + 2)], IRON)
    c.outline(OUTLINE)
    return c


def well(turning):
    """A stone well under a little roof with a bucket on its rope; used, the bucket swings up."""
    w, h = 3 * PPU, 3 * PPU
    c = Canvas(w, h)
    c.rect(4, 0, 40, 12, STONE)
    for x in range(4, 44, 8):
        c.rect(x, 6, 1, 6, STONE_DARK)
    c.rect(4, 6, 40, 1, STONE_DARK)
    c.rect(6, 12, 3, 22, WOOD_DARK)                    # posts
    c.rect(39, 12, 3, 22, WOOD_DARK)
    c.polygon([(1, 32), (47, 32), (24, 46)], ROOF)     # roof
    c.rect(1, 32, 46, 2, ROOF_DARK)
    rope_end = 26 if turning else 16
    c.rect(24, rope_end, 1, 32 - rope_end, OUTLINE)
    c.rect(21, rope_end - 4, 7, 5, WOOD)               # bucket
    c.shade(STONE_LIGHT, STONE_DARK, only=STONE)
    c.outline(OUTLINE)
    return c


def house(repaired):
    """A cottage of timber and plaster under a red roof; wrecked, its walls stand broken and roofless,
    boards fallen across the doorway."""
    w, h = 6 * PPU, 5 * PPU
    c = Canvas(w, h)
    plaster = (226, 214, 188)
    c.rect(8, 0, 80, 44, plaster if repaired else (180, 170, 150))
    for x in (8, 46, 85):                              # timber frame
        c.rect(x, 0, 3, 44, WOOD_DARK)
    c.rect(8, 42, 80, 3, WOOD_DARK)
    c.rect(36, 0, 18, 28, WOOD)                        # door
    c.rect(14, 20, 14, 12, (90, 140, 190))             # windows
    c.rect(66, 20, 14, 12, (90, 140, 190))
    if repaired:
        c.polygon([(2, 44), (94, 44), (48, 78)], ROOF)
        for y in range(48, 74, 5):
            c.rect(2 + (y - 44), y, 92 - 2 * (y - 44), 1, ROOF_DARK)
        c.rect(66, 58, 8, 18, STONE)                   # chimney
    else:
        for x0, y0, x1, y1 in ((40, 12, 56, 56), (20, 40, 60, 30), (60, 48, 84, 36)):
            c.line(x0, y0, x1, y1, WRECK)              # broken boards
            c.line(x0 + 1, y0, x1 + 1, y1, WRECK)
        for x, top in ((8, 30), (30, 44), (60, 38), (85, 26)):
            c.rect(x, top, 6, 3, art_kit.CLEAR)        # gaps bitten out of the wall's top
        c.rect(20, 44, 24, 8, WRECK)                   # what is left of the roof beam
        c.rect(14, 20, 14, 12, OUTLINE)
        c.rect(66, 20, 14, 12, OUTLINE)
    c.outline(OUTLINE)
    return c


def ghost():
    """A pale spirit in a sheet with a ragged hem, dark eyes and a faint glow; it is drawn see-through
    only by its fade."""
    w, h = 2 * PPU, 2 * PPU
    c = Canvas(w, h)
    sheet, shadow = (236, 240, 255), (170, 180, 220)
    c.ellipse(16, 20, 10, 10, sheet)
    c.rect(6, 6, 21, 14, sheet)
    for i, x in enumerate(range(6, 27, 5)):            # the ragged hem
        c.polygon([(x, 6), (x + 5, 6), (x + 2.5, 2 + (i % 2) * 2)], sheet)
    c.shade((255, 255, 255), shadow, only=sheet)
    c.ellipse(13, 21, 1.6, 2.4, (40, 30, 70))
    c.ellipse(20, 21, 1.6, 2.4, (40, 30, 70))
    c.outline((90, 96, 140))
    return c


def puff(size):
    """A round puff of grey smoke, growing frame by frame as the ghost goes."""
    n = 2 * PPU
    c = Canvas(n, n)
    grey = (200, 200, 214, 200)
    r = 5 + 4 * size
    for dx, dy in ((0, 0), (-r * 0.6, -r * 0.3), (r * 0.6, -r * 0.2), (0, r * 0.5)):
        c.ellipse(16 + dx, 16 + dy, r * 0.7, r * 0.7, grey)
    return c


def merchant(talking):
    """The merchant behind a little wooden stall under a striped awning, a sack of goods beside him;
    talking, he lifts a hand to wave the hero over."""
    w, h = 2 * PPU, 3 * PPU
    c = Canvas(w, h)
    coat = (110, 70, 140)
    c.ellipse(16, 26, 4, 4, SKIN)                      # head over the counter
    c.rect(18, 26, 1, 1, OUTLINE)
    c.rect(11, 29, 10, 2, WOOD_DARK)                   # cap
    c.rect(9, 14, 14, 9, coat)                         # shoulders above the counter
    if talking:
        c.rect(23, 18, 2, 9, SKIN_DARK)
    c.rect(2, 0, 28, 14, WOOD)                         # the stall's counter
    c.rect(2, 12, 28, 2, WOOD_LIGHT)
    c.rect(2, 0, 2, 40, WOOD_DARK)                     # posts
    c.rect(28, 0, 2, 40, WOOD_DARK)
    for i, x in enumerate(range(0, 32, 4)):            # the striped awning
        c.rect(x, 38, 4, 8, ROOF if i % 2 == 0 else STONE_LIGHT)
    c.ellipse(8, 18, 4, 4, (190, 160, 110))            # a sack of goods on the counter
    c.rect(7, 21, 2, 2, WOOD_DARK)
    c.ellipse(24, 16, 1.5, 1.5, GOLD)                  # a coin on the counter
    c.outline(OUTLINE)
    return c


def blacksmith(talking):
    """The blacksmith, broad and bearded in a leather apron, beside his anvil; idle, his hammer rests
    on it; talking, he lifts it over his shoulder."""
    w, h = 2 * PPU, 3 * PPU
    c = Canvas(w, h)
    apron, apron_dark, shirt = (120, 80, 48), (86, 56, 32), (70, 96, 120)
    beard = (150, 84, 40)
    c.rect(2, 0, 12, 3, IRON)                          # the anvil: its foot, waist and horned face
    c.rect(5, 3, 6, 4, STONE_DARK)
    c.rect(1, 7, 13, 3, IRON)
    c.polygon([(1, 10), (1, 7), (-1, 9)], IRON)
    c.rect(1, 10, 13, 1, STONE_LIGHT)
    c.rect(18, 0, 4, 2, OUTLINE)                       # boots
    c.rect(24, 0, 4, 2, OUTLINE)
    c.rect(18, 2, 4, 8, apron_dark)                    # legs
    c.rect(24, 2, 4, 8, apron_dark)
    c.rect(15, 10, 16, 16, shirt)                      # a broad chest and shoulders
    c.rect(17, 8, 12, 16, apron)                       # the apron over it
    c.rect(17, 14, 12, 1, apron_dark)
    c.ellipse(23, 31, 5, 5, SKIN)                      # a bald head
    c.polygon([(18, 30), (28, 30), (23, 22)], beard)   # his beard
    c.rect(20, 32, 2, 1, OUTLINE)
    c.rect(25, 32, 2, 1, OUTLINE)
    if talking:
        c.rect(29, 22, 3, 10, SKIN_DARK)               # the arm raised, the hammer over his shoulder
        c.rect(30, 32, 1, 8, WOOD_DARK)
        c.rect(27, 39, 6, 4, IRON)
    else:
        c.rect(13, 14, 4, 3, SKIN_DARK)                # the arm down, the hammer on the anvil's face
        c.rect(10, 11, 6, 1, WOOD_DARK)
        c.rect(6, 11, 4, 3, IRON)
    c.outline(OUTLINE)
    return c


def bulletin_board():
    """A notice board raised on two posts under a little roof, its dark slate face pinned at the
    corners and left blank: the statistics are written over it in text, so they stay legible above
    the villagers' heads."""
    w, h = 7 * PPU, 7 * PPU
    c = Canvas(w, h)
    slate = (44, 54, 50)
    c.rect(12, 0, 6, 44, WOOD_DARK)                    # posts
    c.rect(94, 0, 6, 44, WOOD_DARK)
    c.rect(4, 40, 104, 64, WOOD)                       # frame
    c.rect(8, 44, 96, 56, slate)                       # face
    c.polygon([(0, 102), (112, 102), (106, 110), (6, 110)], ROOF)
    c.rect(0, 102, 112, 2, ROOF_DARK)
    for x, y in ((11, 96), (100, 96), (11, 47), (100, 47)):
        c.rect(x, y, 2, 2, GOLD)                       # pins
    c.shade(WOOD_LIGHT, WOOD_DARK, only=WOOD)
    c.outline(OUTLINE)
    return c


def write_sheet(name, frames, pivot=(0.5, 0)):
    """One row of frames, left to right, in one PNG and its sheet."""
    art_kit.write_frames(SPRITES, name, dict(frames), pivot)


def write_ghost_rig():
    """The ghost's sheet on one bobbing bone: its fades write the rig's alpha."""
    folder = SPRITES.parent / "Skeletons"
    folder.mkdir(parents=True, exist_ok=True)
    body = {"type": "sprite", "sprite": "resources/Sprites/ghost.json#float", "size": [2.0, 2.0], "offset": [0, 0]}
    bob = {"name": "float", "length": 2.0, "loop": True,
           "bones": {"body": {"position": [[0, 0, 0], [1.0, 0, 0.15], [2.0, 0, 0]]}}}
    (folder / "ghost.json").write_text(
        "{\n"
        '  "bones": [\n    {"name": "root", "length": 0.5},\n'
        '    {"name": "body", "parent": "root", "length": 0.5}\n  ],\n'
        '  "slots": [\n    {"name": "body", "bone": "body", "attachment": "body"}\n  ],\n'
        f'  "attachments": {json.dumps({"body": body})},\n'
        f'  "clips": [\n    {json.dumps(bob)}\n  ],\n'
        '  "defaultClip": "float"\n}\n')


def main():
    write_sheet("heart_piece", [("whole", heart(False)), ("taken", heart(True))], pivot=(0.5, 0.5))
    write_sheet("treasure_chest", [("closed", chest("closed")), ("glint", chest("glint")), ("open", chest("open"))])
    write_sheet("teleporter", [("idle_0", door(False)), ("interact_0", door(True))])
    write_sheet("sign_post", [("post", sign_post())])
    write_sheet("sign_panel", [("panel", sign_panel())], pivot=(0.5, 0.5))
    write_sheet("cheat_crystal", [("idle_0", crystal(False)), ("interact_0", crystal(True))])
    for key in VILLAGER_COLOURS:
        write_sheet(f"villager_{key}", [(f"{pose}_0", villager(key, pose))
                                        for pose in ("idle", "talk", "rescue1", "rescue2")])
    write_sheet("villager_stand_in", [("bundle", stand_in())])
    write_sheet("gate_guard", [("idle_0", guard(False)), ("idle_1", guard(True))])
    write_sheet("well", [("idle_0", well(False)), ("interact_0", well(True))])
    write_sheet("house", [("wrecked", house(False)), ("repaired", house(True))])
    write_sheet("ghost", [("float", ghost())], pivot=(0.5, 0.5))
    write_sheet("ghost_puff", [(f"puff_{i}", puff(i)) for i in range(3)], pivot=(0.5, 0.5))
    write_ghost_rig()
    write_sheet("merchant", [("idle_0", merchant(False)), ("interact_0", merchant(True))])
    write_sheet("blacksmith", [("idle_0", blacksmith(False)), ("interact_0", blacksmith(True))])
    write_sheet("bulletin_board", [("board", bulletin_board())])


if __name__ == "__main__":
    main()
