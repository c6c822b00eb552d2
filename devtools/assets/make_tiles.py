#!/usr/bin/env python3
"""Writes the forest tile set and its placeholder tile pictures.

Three 16 x 16 pictures side by side in one PNG (earth, a slope rising to the right, a slope rising to
the left), the sprite sheet over them, and the tile set that maps room characters to them:
"#" solid, "/" and "\\" 45-degree slopes, "." empty. Rooms write their terrain in these characters.
Run it from anywhere; it rewrites the three files in data/resources/Tiles/ (or under --data DIR) and
nothing else. The build does not run it.

    python3 devtools/assets/make_tiles.py
"""

import json

import art_kit
from art_kit import CLEAR, png

TILES = art_kit.data_root() / "resources" / "Tiles"
SIZE = art_kit.PIXELS_PER_UNIT   # pixels per tile: one tile is one unit

FOREST = art_kit.PALETTES["forest"]
EARTH = FOREST["earth"]
EARTH_DARK = FOREST["earthDark"]
EARTH_LIGHT = FOREST["earthLight"]
GRASS = FOREST["grass"]


def earth(x, y):
    """Earth with a lighter rim and a few fixed darker flecks; (x, y) from the bottom left."""
    if x == 0 or y == SIZE - 1:
        return EARTH_LIGHT + (255,)
    if x == SIZE - 1 or y == 0:
        return EARTH_DARK + (255,)
    fleck = (x * 7 + y * 13) % 11 == 0
    return (EARTH_DARK if fleck else EARTH) + (255,)


def slope_up_right(x, y):
    """Filled below the diagonal from the bottom left to the top right, grass along the surface."""
    if y > x:
        return CLEAR
    if x - y <= 1:
        return GRASS + (255,)
    return earth(x, y)


def slope_up_left(x, y):
    return slope_up_right(SIZE - 1 - x, y)


FRAMES = [("earth", earth), ("slopeUpRight", slope_up_right), ("slopeUpLeft", slope_up_left)]


def main():
    TILES.mkdir(parents=True, exist_ok=True)

    def sheet_pixel(x, y):
        name, fn = FRAMES[x // SIZE]
        return fn(x % SIZE, y)

    (TILES / "forest_sprites.png").write_bytes(png(SIZE * len(FRAMES), SIZE, sheet_pixel))

    frames = {name: {"rect": [i * SIZE, 0, SIZE, SIZE]} for i, (name, _) in enumerate(FRAMES)}
    sheet = {"texture": "resources/Tiles/forest_sprites.png", "pixelsPerUnit": SIZE, "frames": frames}
    lines = ",\n".join(f'    {json.dumps(k)}: {json.dumps(v)}' for k, v in frames.items())
    (TILES / "forest_sprites.json").write_text(
        "{\n" f'  "texture": {json.dumps(sheet["texture"])},\n  "pixelsPerUnit": {SIZE},\n'
        f'  "frames": {{\n{lines}\n  }}\n}}\n')

    sprite = "resources/Tiles/forest_sprites.json#"
    tiles = [
        ("#", {"sprite": sprite + "earth", "solid": True}),
        ("/", {"sprite": sprite + "slopeUpRight", "slope": "upRight"}),
        ("\\", {"sprite": sprite + "slopeUpLeft", "slope": "upLeft"}),
        (".", {"empty": True}),
    ]
    body = ",\n".join(f"  {json.dumps(k)}: {json.dumps(v)}" for k, v in tiles)
    (TILES / "forest.json").write_text("{\n" + body + "\n}\n")


if __name__ == "__main__":
    main()
