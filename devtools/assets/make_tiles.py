#!/usr/bin/env python3
"""Writes the forest tile set and its placeholder tile pictures.

16 x 16 pictures side by side in one PNG, the sprite sheet over them, and the tile set that maps room
characters to them: "#" solid, "/" and "\\" 45-degree slopes, "." empty. Rooms write their terrain in
these characters. Earth repeats without a rim, so solid ground shows no grid; the tile map lays the
edge pictures over it where it meets open air: grass on top, a dark side where a side is open, and a
tuft of grass in the inner corner at the foot of a wall. Each slope is a picture of its own, its grass
following its surface. Run it from anywhere; it rewrites the three files in data/resources/Tiles/ (or
under --data DIR) and nothing else. The build does not run it.

    python3 devtools/assets/make_tiles.py
"""

import json

import art_kit
from art_kit import Canvas

TILES = art_kit.data_root() / "resources" / "Tiles"
SIZE = art_kit.PIXELS_PER_UNIT   # pixels per tile: one tile is one unit
GRASS_DEPTH = 4                  # rows of grass below an open top, and below a slope's surface

FOREST = art_kit.PALETTES["forest"]


def earth():
    """Earth flecked with darker and lighter grains. The grains come from the pixel's place in the tile,
    so every earth tile is the same picture and neighbours join without a seam."""
    c = Canvas(SIZE, SIZE)
    c.rect(0, 0, SIZE, SIZE, FOREST["earth"])
    for y in range(SIZE):
        for x in range(SIZE):
            n = art_kit.hash_noise(x, y, seed=1)
            if n < 0.07:
                c.set(x, y, FOREST["earthDark"])
            elif n > 0.95:
                c.set(x, y, FOREST["earthLight"])
    # No pebbles or stones: one repeated in every tile lines up into a lattice across the ground.
    return c


def grass_pixel(depth, x):
    """The grass colour `depth` pixels below the surface (0 at it), or None below the grass; blades of
    darker grass hang a pixel or two lower in some columns."""
    if depth == 0:
        return FOREST["grassLight"]
    blade = (x * 5 + 3) % 7
    bottom = GRASS_DEPTH + (1 if blade < 3 else 0) + (1 if blade == 0 else 0)
    if depth < GRASS_DEPTH - 1:
        return FOREST["grass"]
    if depth < bottom:
        return FOREST["grassDark"]
    return None


def grass_top():
    c = Canvas(SIZE, SIZE)
    for x in range(SIZE):
        for depth in range(SIZE):
            colour = grass_pixel(depth, x)
            if colour is None:
                break
            c.set(x, SIZE - 1 - depth, colour)
    return c


def side(left):
    """An open side: a dark line at the edge and darker earth inside it."""
    c = Canvas(SIZE, SIZE)
    edge, inner = (0, 1) if left else (SIZE - 1, SIZE - 2)
    c.rect(edge, 0, 1, SIZE, FOREST["outline"])
    c.rect(inner, 0, 1, SIZE, FOREST["earthDark"])
    return c


def bottom():
    c = Canvas(SIZE, SIZE)
    c.rect(0, 0, SIZE, 1, FOREST["outline"])
    c.rect(0, 1, SIZE, 1, FOREST["earthDark"])
    return c


def inner_corner(left):
    """Grass tucked into the corner where the ground meets the foot of a wall: it carries the grass of
    the tile beside a little way under the wall, so the corner is not a square notch."""
    c = Canvas(SIZE, SIZE)
    for depth in range(GRASS_DEPTH):
        reach = GRASS_DEPTH - depth                 # widest at the top, narrowing below
        for k in range(reach):
            x = k if left else SIZE - 1 - k
            c.set(x, SIZE - 1 - depth, FOREST["grassDark"] if k == reach - 1 else FOREST["grass"])
    return c


def slope_up_right():
    """Filled below the diagonal from the bottom left to the top right, grass along the surface."""
    c = earth()
    for y in range(SIZE):
        for x in range(SIZE):
            depth = x - y                            # pixels below the surface, along the column
            if depth < 0:
                c.set(x, y, art_kit.CLEAR)
            else:
                colour = grass_pixel(depth, x)
                if colour is not None:
                    c.set(x, y, colour)
    return c


def mirrored(canvas):
    out = Canvas(canvas.width, canvas.height)
    for y in range(canvas.height):
        for x in range(canvas.width):
            out.set(canvas.width - 1 - x, y, canvas.get(x, y))
    return out


FRAMES = [
    ("earth", earth()),
    ("slopeUpRight", slope_up_right()),
    ("slopeUpLeft", mirrored(slope_up_right())),
    ("grassTop", grass_top()),
    ("sideLeft", side(True)),
    ("sideRight", side(False)),
    ("bottom", bottom()),
    ("innerTopLeft", inner_corner(True)),
    ("innerTopRight", inner_corner(False)),
]


def main():
    TILES.mkdir(parents=True, exist_ok=True)

    sheet = Canvas(SIZE * len(FRAMES), SIZE)
    for i, (_, picture) in enumerate(FRAMES):
        sheet.blit(picture, i * SIZE, 0)
    (TILES / "forest_sprites.png").write_bytes(sheet.png())

    frames = {name: {"rect": [i * SIZE, 0, SIZE, SIZE]} for i, (name, _) in enumerate(FRAMES)}
    sheet = {"texture": "resources/Tiles/forest_sprites.png", "pixelsPerUnit": SIZE, "frames": frames}
    lines = ",\n".join(f'    {json.dumps(k)}: {json.dumps(v)}' for k, v in frames.items())
    (TILES / "forest_sprites.json").write_text(
        "{\n" f'  "texture": {json.dumps(sheet["texture"])},\n  "pixelsPerUnit": {SIZE},\n'
        f'  "frames": {{\n{lines}\n  }}\n}}\n')

    sprite = "resources/Tiles/forest_sprites.json#"
    tiles = [
        ("#", {"sprite": sprite + "earth", "solid": True, "edges": {
            "top": sprite + "grassTop", "bottom": sprite + "bottom", "left": sprite + "sideLeft",
            "right": sprite + "sideRight", "innerTopLeft": sprite + "innerTopLeft",
            "innerTopRight": sprite + "innerTopRight"}}),
        ("/", {"sprite": sprite + "slopeUpRight", "slope": "upRight"}),
        ("\\", {"sprite": sprite + "slopeUpLeft", "slope": "upLeft"}),
        (".", {"empty": True}),
    ]
    body = ",\n".join(f"  {json.dumps(k)}: {json.dumps(v)}" for k, v in tiles)
    (TILES / "forest.json").write_text("{\n" + body + "\n}\n")


if __name__ == "__main__":
    main()
