#!/usr/bin/env python3
"""Writes the placeholder art of the dialogue and of the characters one talks to.

- Sprites/dialogue_box: the box's panel (a rounded dark panel with a light rim, drawn sliced so its
  corners keep their size) and one portrait a speaker: "quib" (the hero's round face), "ghost" (a
  sheet-like spirit), "elder" (an old man with a white beard) and "villager_a" (the forest's
  lost villager in a round straw hat) and "blacksmith" (the town's smith, bald and red-bearded). Each portrait stands on a rounded
  backdrop in an exact colour of its own, which a screenshot finds the box by.
- Sprites/elder: the elder of the forest, standing with his staff; "idle" leans on it, "interact"
  raises it.
- Sprites/statue: a stone figure on a plinth whose eyes glow when it is used.

Run it from anywhere; it rewrites those files in data/resources/Sprites/ (or under --data DIR) and
nothing else. The build does not run it.

    python3 devtools/assets/make_dialogue_art.py
"""

import json

import art_kit
from art_kit import Canvas

SPRITES = art_kit.data_root() / "resources" / "Sprites"
PPU = art_kit.PIXELS_PER_UNIT

OUTLINE = (26, 24, 34)
PANEL = (36, 42, 74)
PANEL_LIGHT = (58, 66, 108)
PANEL_RIM = (214, 206, 172)
SKIN = (232, 184, 150)
SKIN_DARK = (196, 148, 118)
BEARD = (236, 236, 228)
BEARD_DARK = (196, 196, 190)
ROBE = (78, 98, 132)
ROBE_DARK = (54, 70, 98)
ROBE_LIGHT = (104, 126, 160)
STAFF = (120, 84, 50)
STAFF_DARK = (88, 60, 36)
EYE = (24, 22, 30)
STONE = art_kit.PALETTES["castle"]["stone"]
STONE_DARK = art_kit.PALETTES["castle"]["stoneDark"]
STONE_LIGHT = art_kit.PALETTES["castle"]["stoneLight"]
STONE_OUTLINE = art_kit.PALETTES["castle"]["outline"]
GLOW = (120, 230, 255)
HERO_WHITE = (246, 244, 250)
HERO_SHADE = (214, 212, 226)
GHOST_WHITE = (226, 232, 246)
GHOST_SHADE = (178, 188, 214)

PANEL_SIZE = 48
PANEL_BORDER = 10
PORTRAIT = 32


def panel():
    """A rounded panel: a light rim round a dark field, lighter along the top like a lit bevel."""
    c = Canvas(PANEL_SIZE, PANEL_SIZE)
    c.rounded_rect(0, 0, PANEL_SIZE, PANEL_SIZE, 8, OUTLINE)
    c.rounded_rect(1, 1, PANEL_SIZE - 2, PANEL_SIZE - 2, 7, PANEL_RIM)
    c.rounded_rect(3, 3, PANEL_SIZE - 6, PANEL_SIZE - 6, 5, PANEL)
    c.rect(5, PANEL_SIZE - 6, PANEL_SIZE - 10, 1, PANEL_LIGHT)
    return c


def backdrop(colour):
    c = Canvas(PORTRAIT, PORTRAIT)
    c.rounded_rect(0, 0, PORTRAIT, PORTRAIT, 5, OUTLINE)
    c.rounded_rect(1, 1, PORTRAIT - 2, PORTRAIT - 2, 4, colour)
    return c


def quib_portrait():
    """The hero's face: a round white blob with two tall eyes, looking at the one he talks to."""
    c = backdrop(art_kit.PORTRAIT_QUIB)
    face = Canvas(PORTRAIT, PORTRAIT)
    face.ellipse(16, 13, 11, 10, HERO_WHITE)
    face.shade(HERO_WHITE, HERO_SHADE)
    for x in (18, 23):
        face.rect(x, 13, 2, 5, EYE)
    face.rect(19, 8, 4, 1, EYE)   # a small smile
    face.outline(OUTLINE)
    c.blit(face, 0, 0)
    return c


def ghost_portrait():
    """A spirit like a sheet: a round head running down into a wavy hem, with hollow eyes."""
    c = backdrop(art_kit.PORTRAIT_GHOST)
    g = Canvas(PORTRAIT, PORTRAIT)
    g.ellipse(16, 19, 9, 8, GHOST_WHITE)
    g.rect(7, 8, 18, 11, GHOST_WHITE)
    for x0 in (7, 13, 19):   # the hem: three scallops
        g.ellipse(x0 + 3, 8, 3, 3, GHOST_WHITE)
    g.shade(GHOST_WHITE, GHOST_SHADE)
    for x in (12, 18):
        g.ellipse(x + 1, 19, 2, 3, EYE)
    g.ellipse(16, 13, 2, 1.5, EYE)   # an open mouth
    g.outline(OUTLINE)
    c.blit(g, 0, 0)
    return c


def elder_portrait():
    """An old man's face: a bald crown, bushy brows, a long white beard over a robe's collar."""
    c = backdrop(art_kit.PORTRAIT_ELDER)
    f = Canvas(PORTRAIT, PORTRAIT)
    f.rect(7, 2, 18, 6, ROBE)
    f.ellipse(16, 19, 8, 8, SKIN)
    f.polygon([(8, 17), (24, 17), (21, 5), (16, 2), (11, 5)], BEARD)
    f.rect(11, 19, 4, 1, BEARD_DARK)
    f.rect(17, 19, 4, 1, BEARD_DARK)
    f.rect(12, 17, 2, 2, EYE)
    f.rect(18, 17, 2, 2, EYE)
    f.rect(15, 14, 2, 2, SKIN_DARK)   # the nose over the moustache
    f.shade(BEARD, BEARD_DARK, only=BEARD)
    f.outline(OUTLINE)
    c.blit(f, 0, 0)
    return c


def villager_a_portrait():
    """A young villager's face under a round straw hat, smiling, a green tunic's collar below."""
    c = backdrop(art_kit.PORTRAIT_VILLAGER_A)
    f = Canvas(PORTRAIT, PORTRAIT)
    tunic, hat, hat_dark = (60, 132, 72), (236, 214, 120), (176, 150, 70)
    f.rect(8, 2, 16, 5, tunic)
    f.ellipse(16, 15, 7, 7.5, SKIN)
    f.rect(5, 20, 22, 3, hat)                     # the brim
    f.ellipse(16, 24, 7, 4, hat)                  # the crown
    f.rect(9, 22, 14, 1, hat_dark)                # its band
    f.rect(12, 15, 2, 2, EYE)
    f.rect(18, 15, 2, 2, EYE)
    f.rect(13, 10, 6, 1, EYE)                     # the smile
    f.rect(12, 11, 1, 1, EYE)
    f.rect(19, 11, 1, 1, EYE)
    f.outline(OUTLINE)
    c.blit(f, 0, 0)
    return c


def blacksmith_portrait():
    """The town's blacksmith: a bald head with a soot smudge, a bushy red beard, a leather apron's strap."""
    c = backdrop(art_kit.PORTRAIT_BLACKSMITH)
    f = Canvas(PORTRAIT, PORTRAIT)
    shirt, apron, beard, beard_dark = (70, 96, 120), (120, 80, 48), (170, 82, 36), (124, 56, 24)
    f.rect(6, 2, 20, 6, shirt)
    f.rect(10, 2, 3, 6, apron)
    f.rect(19, 2, 3, 6, apron)
    f.ellipse(16, 19, 8, 8.5, SKIN)
    f.polygon([(8, 17), (24, 17), (22, 7), (16, 4), (10, 7)], beard)
    f.rect(11, 20, 4, 1, beard_dark)               # bushy brows
    f.rect(17, 20, 4, 1, beard_dark)
    f.rect(12, 18, 2, 2, EYE)
    f.rect(18, 18, 2, 2, EYE)
    f.rect(20, 24, 3, 1, SKIN_DARK)                # the soot on his crown
    f.shade(beard, beard_dark, only=beard)
    f.outline(OUTLINE)
    c.blit(f, 0, 0)
    return c


ELDER_W, ELDER_H = 16, 32


def elder(raised):
    """The elder standing in his robe, facing right, his staff in his front hand: leaning on it, or
    holding it up as he speaks."""
    c = Canvas(ELDER_W, ELDER_H)
    c.polygon([(3, 0), (12, 0), (11, 18), (4, 18)], ROBE)      # robe, wider at the hem
    c.rect(5, 18, 6, 3, ROBE)                                  # shoulders
    c.ellipse(8, 24, 3.5, 3.5, SKIN)                           # head
    c.polygon([(5, 23), (11, 23), (10, 16), (8, 14), (6, 16)], BEARD)
    c.rect(9, 25, 1, 1, EYE)
    c.shade(ROBE_LIGHT, ROBE_DARK, only=ROBE)
    c.shade(BEARD, BEARD_DARK, only=BEARD)
    lift = 4 if raised else 0
    c.rect(13, 0 + lift, 1, 22, STAFF)
    c.rect(12, 21 + lift, 3, 2, STAFF_DARK)                    # the staff's knob
    c.rect(11, 12 + lift, 2, 2, SKIN)                          # the hand on it
    c.outline(OUTLINE)
    return c


STATUE_W, STATUE_H = 16, 32


def statue(lit):
    """A stone figure with folded arms on a plinth; when used, its eyes glow."""
    c = Canvas(STATUE_W, STATUE_H)
    c.rect(1, 0, 14, 6, STONE_DARK)                            # plinth
    c.rect(2, 6, 12, 2, STONE)
    c.polygon([(4, 8), (12, 8), (11, 22), (5, 22)], STONE)     # body
    c.rect(3, 14, 10, 3, STONE_LIGHT)                          # folded arms
    c.ellipse(8, 25.5, 3.5, 3.5, STONE)                        # head
    c.shade(STONE_LIGHT, STONE_DARK, only=STONE)
    eye = GLOW if lit else STONE_DARK
    c.rect(6, 25, 1, 1, eye)
    c.rect(9, 25, 1, 1, eye)
    c.outline(STONE_OUTLINE)
    return c


def write_sheet(name, frames, pivots=None, borders=None):
    """One row of frames, left to right, in one PNG and its sheet."""
    width = sum(p.width for _, p in frames)
    height = max(p.height for _, p in frames)
    sheet = Canvas(width, height)
    rects, x = {}, 0
    for frame, picture in frames:
        sheet.blit(picture, x, 0)
        rect = {"rect": [x, 0, picture.width, picture.height]}
        if pivots:
            rect["pivot"] = pivots
        if borders and frame in borders:
            rect["border"] = borders[frame]
        rects[frame] = rect
        x += picture.width
    SPRITES.mkdir(parents=True, exist_ok=True)
    (SPRITES / f"{name}.png").write_bytes(sheet.png())
    lines = ",\n".join(f"    {json.dumps(f)}: {json.dumps(r)}" for f, r in rects.items())
    (SPRITES / f"{name}.json").write_text(
        "{\n" f'  "texture": "resources/Sprites/{name}.png",\n  "pixelsPerUnit": {PPU},\n'
        f'  "frames": {{\n{lines}\n  }}\n}}\n')


def main():
    write_sheet("dialogue_box",
                [("panel", panel()), ("quib", quib_portrait()), ("ghost", ghost_portrait()), ("elder", elder_portrait()),
                 ("villager_a", villager_a_portrait()), ("blacksmith", blacksmith_portrait())],
                borders={"panel": [PANEL_BORDER] * 4})
    write_sheet("elder", [("idle_0", elder(False)), ("interact_0", elder(True))], pivots=[0.5, 0])
    write_sheet("statue", [("idle_0", statue(False)), ("interact_0", statue(True))], pivots=[0.5, 0])


if __name__ == "__main__":
    main()
