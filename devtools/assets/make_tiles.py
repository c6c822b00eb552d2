#!/usr/bin/env python3
"""Writes the forest tile set and its placeholder tile pictures.

Three 16 x 16 pictures side by side in one PNG (earth, a slope rising to the right, a slope rising to
the left), the sprite sheet over them, and the tile set that maps room characters to them:
"#" solid, "/" and "\\" 45-degree slopes, "." empty. Rooms write their terrain in these characters.
Run it from anywhere; it rewrites the three files in data/resources/Tiles/ and nothing else. The build
does not run it.

    python3 devtools/assets/make_tiles.py
"""

import json
import pathlib
import struct
import zlib

TILES = pathlib.Path(__file__).resolve().parents[2] / "data" / "resources" / "Tiles"
SIZE = 16                      # pixels per tile, and pixels per world unit: one tile is one unit

EARTH = (122, 84, 52)
EARTH_DARK = (92, 62, 38)
EARTH_LIGHT = (150, 108, 70)
GRASS = (78, 160, 60)
CLEAR = (0, 0, 0, 0)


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


def png(width, height, pixel):
    """An RGBA PNG; pixel(x, y) counts y from the bottom, PNG rows run from the top."""
    rows = []
    for row in range(height):
        y = height - 1 - row
        rows.append(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)))
    raw = b"".join(rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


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
