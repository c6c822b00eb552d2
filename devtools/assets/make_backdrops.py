#!/usr/bin/env python3
"""Writes the zone backdrops the gameplay scene hangs behind the rooms: one tall vertical gradient a
zone (forest, swamp, cave, lava, town), from its sky at the top down to a dusky tone near the floor,
and the forest's strip of clouds.

Each gradient is a narrow picture of hard-edged bands, one pixel column repeated, that the scene
stretches far wider and taller than any view, so the bands read as a smooth sky. The bands are pushed
back (darker and greyer than the playfield, as the kit's backdrop() does) and none is a colour a test
counts, except one band of the forest's and one of the lava's, which are exact colours of their own so
a screenshot shows which backdrop stands behind a room. Run it from anywhere; it rewrites the files it
names in data/resources/Backdrops/ (or under --data DIR) and nothing else. The build does not run it.

    python3 devtools/assets/make_backdrops.py
"""

import art_kit
from art_kit import Canvas

BACKDROPS = art_kit.data_root() / "resources" / "Backdrops"

WIDTH = 4
BANDS = 48                   # one pixel a band; the scene stretches each to 1.25 units
EXACT_BANDS = range(12, 16)  # counted from the bottom: 4 to 9 units above a room's floor

CLOUD = (236, 240, 244)
CLOUD_SHADE = (206, 214, 224)


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a[:3], b[:3]))


def gradient(top, bottom, exact=None):
    """BANDS bands from `bottom` (row 0) up to `top`; the EXACT_BANDS are `exact` when given."""
    canvas = Canvas(WIDTH, BANDS)
    for band in range(BANDS):
        counted = exact is not None and band in EXACT_BANDS
        colour = exact if counted else mix(bottom, top, band / (BANDS - 1))
        assert counted or not art_kit.is_exact(colour)
        canvas.rect(0, band, WIDTH, 1, colour)
    return canvas


def clouds():
    """A strip of flat-bottomed clouds on clear pixels, each a few overlapping puffs."""
    canvas = Canvas(960, 16)
    noise = art_kit.Noise(44)
    x = 4
    while x < canvas.width - 12:
        width = 24 + int((noise() + 1) * 12)
        base = 3 + int((noise() + 1) * 2)
        for puff in range(3):
            cx = x + width * (puff + 1) // 4
            r = 3 + (puff == 1) * 2
            canvas.ellipse(cx, base + r // 2, r * 2, r, CLOUD)
        canvas.rect(x + 2, base - 1, width - 4, 2, CLOUD_SHADE)
        x += width + 40 + int((noise() + 1) * 40)
    return canvas


ZONES = {
    # zone: (top, bottom, exact band)
    "forest": ((150, 196, 222), (88, 116, 92), art_kit.FOREST_BACKDROP_BAND),
    "swamp": (art_kit.backdrop((140, 170, 150), darker=0.9), art_kit.backdrop(art_kit.PALETTES["swamp"]["waterDark"], darker=0.9), None),
    "cave": (art_kit.backdrop(art_kit.PALETTES["caves"]["stoneDark"], darker=0.5),
             art_kit.backdrop(art_kit.PALETTES["caves"]["stone"], darker=0.8), None),
    "lava": (art_kit.backdrop(art_kit.PALETTES["lava"]["basaltLight"], darker=0.7),
             art_kit.backdrop(art_kit.PALETTES["lava"]["glow"], darker=0.7), art_kit.LAVA_BACKDROP_BAND),
    "town": ((176, 200, 226), art_kit.backdrop(art_kit.PALETTES["town"]["brick"], darker=0.9), None),
}


def main():
    for zone, (top, bottom, exact) in ZONES.items():
        art_kit.write_sheet(BACKDROPS, zone, zone, gradient(top, bottom, exact))
    art_kit.write_sheet(BACKDROPS, "forest_clouds", "forest_clouds", clouds())


if __name__ == "__main__":
    main()
