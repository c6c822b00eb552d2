#!/usr/bin/env python3
"""Writes the pictures of the screens around play that have no screen of their own yet: the world map,
the thank-you card the demo ends on with the dark it fades to, and the frames of the introduction and ending cinemas.

Each is a sprite sheet of one frame over its own PNG in data/resources/Sprites/, drawn at the world's
pixel density and sized to sit inside the ten units a screen's camera shows. The map is a paper scroll
with a forest, hills, a lake and a dotted road between the levels, a pin on the first; the end card is
its words in block letters under a row of stars; each cinema frame is a frame of film, sprocket holes
and all, round a picture of the valley: at sunrise for the introduction (the valley, then the hero, then
a villager beside him), at night for the ending (the valley, then the hero among villagers). Run it
from anywhere; it rewrites the files it names in data/resources/Sprites/ (or under --data DIR) and
nothing else. The build does not run it.

    python3 devtools/assets/make_screens.py
"""

import math

import art_kit
from art_kit import Canvas

SPRITES = art_kit.data_root() / "resources" / "Sprites"

FOREST = art_kit.PALETTES["forest"]
TOWN = art_kit.PALETTES["town"]
CAVES = art_kit.PALETTES["caves"]

PAPER = (226, 204, 156)
PAPER_DARK = (196, 168, 118)
PAPER_LIGHT = (242, 226, 190)
INK = (70, 48, 34)
ROAD = (150, 54, 44)
PIN = (204, 44, 52)
PIN_LIGHT = (244, 140, 140)
WATER = (78, 136, 184)
WATER_LIGHT = (140, 186, 220)
SNOW = (240, 244, 248)

FILM = (22, 20, 24)
SPROCKET = (200, 196, 186)

GOLD = (240, 196, 72)
GOLD_LIGHT = (255, 232, 150)
GOLD_DARK = (184, 132, 40)
CARD_OUTLINE = (34, 26, 40)


def tree(c, x, y, leaf, dark, trunk):
    """A small round tree standing on (x, y): a trunk under a clump lit from the upper left."""
    c.rect(x, y, 2, 3, trunk)
    c.ellipse(x + 1, y + 6, 4, 4, dark)
    c.ellipse(x + 0.5, y + 6.5, 3, 3, leaf)


def mountain(c, x, y, half, height, rock, shadow, cap):
    """A peak standing on (x, y): its right flank in shadow, a cap of snow on the top third."""
    c.polygon([(x - half, y), (x + half, y), (x, y + height)], rock)
    c.polygon([(x, y), (x + half, y), (x, y + height)], shadow)
    top = height / 3
    c.polygon([(x - half * top / height, y + height - top), (x + half * top / height, y + height - top),
               (x, y + height)], cap)


def world_map():
    """A paper scroll rolled at both ends, with the places of a map drawn on it in ink and colour."""
    w, h = 192, 128
    c = Canvas(w, h)
    # The sheet, with a grain of darker flecks, and the two rolls it is wound on.
    c.rect(10, 6, w - 20, h - 12, PAPER)
    for y in range(6, h - 6):
        for x in range(10, w - 10):
            if art_kit.hash_noise(x, y, seed=11) < 0.05:
                c.set(x, y, PAPER_DARK)
    for x0 in (2, w - 14):
        c.rounded_rect(x0, 2, 12, h - 4, 5, PAPER_DARK)
        c.rect(x0 + 3, 5, 2, h - 10, PAPER_LIGHT)
        c.rect(x0 + 9, 5, 1, h - 10, INK)
    # A lake in the lower right, a light rim where the shore catches the sun.
    c.ellipse(150, 30, 22, 14, WATER_LIGHT)
    c.ellipse(151, 29, 20, 12, WATER)
    for x0, y0 in ((140, 27), (154, 34), (160, 24)):
        c.rect(x0, y0, 5, 1, WATER_LIGHT)
    # Hills with snowy peaks along the top.
    for x, half, height in ((104, 16, 30), (126, 13, 24), (150, 18, 34)):
        mountain(c, x, 84, half, height, CAVES["stoneLight"], CAVES["stone"], SNOW)
    # A forest of round trees in the lower left.
    for x, y in ((22, 18), (32, 14), (42, 20), (28, 28), (40, 32), (52, 16), (18, 36), (54, 30)):
        tree(c, x, y, FOREST["grass"], FOREST["leafDark"], FOREST["bark"])
    # The road: dashes between the levels, each level a ring of ink round a plain disc.
    stops = [(48, 52), (80, 70), (112, 60), (136, 78), (168, 96)]
    for (ax, ay), (bx, by) in zip(stops, stops[1:]):
        steps = max(abs(bx - ax), abs(by - ay))
        for i in range(steps + 1):
            if (i // 3) % 2 == 0:
                x, y = ax + (bx - ax) * i // steps, ay + (by - ay) * i // steps
                c.rect(x, y, 2, 2, ROAD)
    for x, y in stops:
        c.ellipse(x + 1, y + 1, 5, 5, INK)
        c.ellipse(x + 1, y + 1, 3.5, 3.5, PAPER_LIGHT)
    # The pin on the first level: a round red head with a shine, on a dark needle.
    px, py = stops[0]
    c.line(px + 1, py + 1, px + 1, py + 9, INK)
    c.ellipse(px + 1.5, py + 13, 5, 5, PIN)
    c.rect(px - 1, py + 14, 2, 2, PIN_LIGHT)
    # A compass star in the upper left: four points, north the long one.
    cx, cy = 30, 98
    c.polygon([(cx, cy + 14), (cx - 3, cy), (cx + 3, cy)], INK)
    c.polygon([(cx, cy - 8), (cx - 3, cy), (cx + 3, cy)], INK)
    c.polygon([(cx - 8, cy), (cx, cy + 3), (cx, cy - 3)], INK)
    c.polygon([(cx + 8, cy), (cx, cy + 3), (cx, cy - 3)], INK)
    c.text(cx - 2, cy + 16, "N", 1, INK)
    c.outline(INK)
    return c


def star(c, x, y, colour):
    """A five-pixel twinkle: a plus sign."""
    c.rect(x - 1, y, 3, 1, colour)
    c.rect(x, y - 1, 1, 3, colour)


def end_card():
    """The demo's thank-you in two lines of block letters, lit from above and outlined, stars above."""
    scale, margin = 3, 3
    lines = ["THANKS FOR", "PLAYING!"]
    w = art_kit.text_width(lines[0], scale) + 2 * margin
    line_h = 7 * scale
    h = 2 * line_h + 3 * scale + 14 + 2 * margin
    c = Canvas(w, h)
    for k, words in enumerate(lines):
        x = (w - art_kit.text_width(words, scale)) // 2
        y = margin + (len(lines) - 1 - k) * (line_h + 3 * scale)
        c.text(x, y, words, scale, GOLD)
    c.shade(GOLD_LIGHT, GOLD_DARK)
    c.outline(CARD_OUTLINE)
    for x in range(w // 8, w, w // 4):
        star(c, x, h - margin - 4, GOLD_LIGHT)
    return c


def end_fade():
    """The dark the end card fades into before the title: wider and taller than the ten units by
    sixteen-ninths the card's camera shows, so no edge of it is ever on screen."""
    c = Canvas(320, 176)
    c.rect(0, 0, c.width, c.height, FILM)
    return c


def valley(c, x0, y0, w, h, night):
    """The hills and village the cinemas open and close on: the sun coming up, or the moon and lit
    windows."""
    sky_top, sky_low = ((20, 26, 62), (52, 60, 112)) if night else ((120, 170, 220), (250, 214, 150))
    for y in range(h):
        t = y / (h - 1)
        colour = tuple(int(round(lo + (hi - lo) * t)) for lo, hi in zip(sky_low, sky_top))
        c.rect(x0, y0 + y, w, 1, colour)
    if night:
        for i in range(26):
            x = x0 + int(art_kit.hash_noise(i, 1, seed=5) * w)
            y = y0 + h // 2 + int(art_kit.hash_noise(i, 2, seed=5) * (h // 2))
            c.set(x, y, (230, 230, 240))
        # A crescent: the moon's disc less a disc beside it, so the sky shows through the dark part.
        mx, my, r = x0 + w * 0.78, y0 + h * 0.74, 9

        def crescent(x, y):
            px, py = x + 0.5, y + 0.5
            return (px - mx) ** 2 + (py - my) ** 2 <= r * r and (px - mx - 4) ** 2 + (py - my - 3) ** 2 > 64

        c.fill(crescent, (236, 232, 200))
    else:
        c.ellipse(x0 + w * 0.3, y0 + h * 0.42, 14, 14, (255, 236, 170))
        c.ellipse(x0 + w * 0.3, y0 + h * 0.42, 11, 11, (255, 212, 96))
    far, near = (FOREST["leafDark"], FOREST["grass"])
    if night:
        far, near = art_kit.backdrop(far, 0.5), art_kit.backdrop(near, 0.55)
    c.fill(lambda x, y: x0 <= x < x0 + w and y0 <= y < y0 + h * 0.42 + 8 * math.sin(x / 17.0), far)
    c.fill(lambda x, y: x0 <= x < x0 + w and y0 <= y < y0 + h * 0.25 + 6 * math.sin(x / 23.0 + 2), near)
    # Trees along the far hill's crest.
    for tx in (0.08, 0.14, 0.37, 0.9):
        x = int(x0 + w * tx)
        top = y0 + int(h * 0.42 + 8 * math.sin(x / 17.0))
        trunk = art_kit.scale(FOREST["bark"], 0.7 if night else 1.0)
        tree(c, x, top - 4, art_kit.scale(far, 1.25), art_kit.scale(far, 0.8), trunk)
    # Three houses on the near hill: walls, a roof, a door, windows lit at night.
    wall, roof, door = TOWN["wood"], TOWN["roof"], TOWN["woodDark"]
    window = (252, 220, 120) if night else TOWN["roofDark"]
    if night:
        wall, roof, door = art_kit.scale(wall, 0.6), art_kit.scale(roof, 0.6), art_kit.scale(door, 0.6)
    for hx in (x0 + w * 0.52, x0 + w * 0.64, x0 + w * 0.76):
        hx = int(hx)
        base = y0 + int(h * 0.25 + 6 * math.sin(hx / 23.0 + 2)) - 2
        c.rect(hx, base, 14, 10, wall)
        c.polygon([(hx - 2, base + 10), (hx + 16, base + 10), (hx + 7, base + 17)], roof)
        c.rect(hx + 2, base, 3, 6, door)
        c.rect(hx + 8, base + 4, 4, 3, window)


def film_frame(night):
    """One frame of film: a dark strip with sprocket holes along its top and bottom round the picture."""
    w, h = 224, 128
    c = Canvas(w, h)
    c.rect(0, 0, w, h, FILM)
    for x in range(7, w - 7, 12):
        for y in (3, h - 9):
            c.rounded_rect(x, y, 6, 6, 1, SPROCKET)
    valley(c, 6, 14, w - 12, h - 28, night)
    return c


HERO_WHITE = (246, 244, 250)
HERO_SHADE = (214, 212, 226)
HERO_FEET = (110, 70, 40)
FIGURE_OUTLINE = (26, 24, 34)
EYE = (24, 22, 30)
SKIN = (232, 184, 150)
TUNIC = (60, 132, 72)
TUNIC_RED = (168, 66, 58)
HAT = (236, 214, 120)
HAT_DARK = (176, 150, 70)


def hero(scale=1):
    """The hero as the introduction shows him: a round white blob on two brown feet, two tall eyes."""
    s = scale
    c = Canvas(24 * s, 26 * s)
    c.rect(5 * s, 0, 5 * s, 3 * s, HERO_FEET)
    c.rect(14 * s, 0, 5 * s, 3 * s, HERO_FEET)
    c.ellipse(12 * s, 13 * s, 10 * s, 10 * s, HERO_WHITE)
    c.shade(HERO_WHITE, HERO_SHADE, only=HERO_WHITE)
    for x in (13, 17):
        c.rect(x * s, 13 * s, 2 * s, 5 * s, EYE)
    c.outline(FIGURE_OUTLINE)
    return c


def villager(tunic, scale=1):
    """A villager standing: a tunic, a round face, a straw hat with a band."""
    s = scale
    c = Canvas(20 * s, 32 * s)
    c.rect(6 * s, 0, 3 * s, 4 * s, HERO_FEET)
    c.rect(11 * s, 0, 3 * s, 4 * s, HERO_FEET)
    c.polygon([(4 * s, 4 * s), (16 * s, 4 * s), (14 * s, 18 * s), (6 * s, 18 * s)], tunic)
    c.ellipse(10 * s, 22 * s, 5 * s, 5 * s, SKIN)
    c.rect(7 * s, 22 * s, 2 * s, 2 * s, EYE)
    c.rect(11 * s, 22 * s, 2 * s, 2 * s, EYE)
    c.rect(2 * s, 26 * s, 16 * s, 2 * s, HAT)
    c.ellipse(10 * s, 29 * s, 5 * s, 3 * s, HAT)
    c.rect(5 * s, 27 * s, 10 * s, 1 * s, HAT_DARK)
    c.outline(FIGURE_OUTLINE)
    return c


def card(night, figures):
    """A film frame round the valley with figures standing in front of it: (picture, x) pairs, x a share
    of the frame's width where the figure's middle stands."""
    c = film_frame(night)
    for picture, share in figures:
        x = int(c.width * share - picture.width / 2)
        c.blit(picture, x, 16)
    return c


def main():
    art_kit.write_sheet(SPRITES, "map", "map", world_map())
    art_kit.write_sheet(SPRITES, "end", "end", end_card())
    art_kit.write_sheet(SPRITES, "end_fade", "end_fade", end_fade())
    art_kit.write_sheet(SPRITES, "cinema", "cinema", film_frame(night=False))
    art_kit.write_sheet(SPRITES, "cinema_end", "cinema_end", film_frame(night=True))
    # The introduction's second and third cards: the hero in the valley, then a villager who needs him.
    art_kit.write_sheet(SPRITES, "cinema_hero", "cinema_hero", card(False, [(hero(2), 0.5)]))
    art_kit.write_sheet(SPRITES, "cinema_villager", "cinema_villager",
                        card(False, [(hero(1), 0.36), (villager(TUNIC, 2), 0.6)]))
    # The ending's second card: the hero home at night among the villagers he brought back.
    art_kit.write_sheet(SPRITES, "cinema_end_friends", "cinema_end_friends",
                        card(True, [(villager(TUNIC), 0.3), (hero(2), 0.5), (villager(TUNIC_RED), 0.7)]))


if __name__ == "__main__":
    main()
