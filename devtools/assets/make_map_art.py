#!/usr/bin/env python3
"""Writes the world map's art: the picture of the six zones and the icons of its levels.

The picture (resources/Sprites/world_map) is 1800 x 1100 map units at four units a pixel: an island in a
dark sea split into the town's fields, the forest, the swamp, the caves' hills, the lava fields and the
castle's grey stone, each with its name in block letters and a few marks of what it holds (houses,
trees, pools, peaks, glowing cracks, towers), and a snowfield in the north-west that has no level yet.
The icons (resources/Sprites/map_icons, one map unit a pixel) are the town's house, a level still to
finish (a ring), a finished one (the ring with a flag), one with every villager found (a star) and the
small stone of an empty way-point; data/templates/map/ holds one template per icon, which the map
presenter puts on each icon by its state. The zone outlines (resources/Sprites/map_outlines, four units a
pixel like the picture) trace each zone's border in white, for the zone picker to tint when it lights one;
each frame is its zone's box on the picture, so an outline centred on that box lies on the zone. The
level-unlock effect (templates/map/level_unlock_effect.json) throws pale gold sparkles
(resources/Sprites/Particles/map_sparkle.png, white for the system to tint) out of a newly opened level's
icon and goes away once they have faded. Run it from anywhere; it rewrites the files it names under
data/ (or under --data DIR) and nothing else. The build does not run it.

    python3 devtools/assets/make_map_art.py
"""

import math

import art_kit
from art_kit import Canvas

SPRITES = art_kit.data_root() / "resources" / "Sprites"
TEMPLATES = art_kit.data_root() / "templates" / "map"

FOREST = art_kit.PALETTES["forest"]
SWAMP = art_kit.PALETTES["swamp"]
CAVES = art_kit.PALETTES["caves"]
LAVA = art_kit.PALETTES["lava"]
CASTLE = art_kit.PALETTES["castle"]
TOWN = art_kit.PALETTES["town"]

UNITS_PER_PIXEL = 4
WIDTH, HEIGHT = 450, 275   # 1800 x 1100 map units

SEA = (30, 44, 82)
SEA_LIGHT = (46, 66, 110)
SHORE = (214, 200, 150)
FIELDS = (176, 158, 96)
FIELDS_DARK = (150, 132, 78)
ICE = (214, 230, 240)
ICE_DARK = (168, 192, 214)
INK = (34, 30, 28)
LABEL = (248, 244, 230)

# Each zone: the point its region grows from (picture pixels), its ground and its mark colour.
ZONES = {
    "TOWN": ((45, 40), FIELDS, FIELDS_DARK),
    "FOREST": ((100, 140), FOREST["grass"], FOREST["leafDark"]),
    "SWAMP": ((212, 48), SWAMP["olive"], SWAMP["waterDark"]),
    "CAVES": ((226, 196), CAVES["stone"], CAVES["stoneDark"]),
    "LAVA": ((352, 66), LAVA["basaltLight"], LAVA["glow"]),
    "CASTLE": ((372, 206), CASTLE["stone"], CASTLE["stoneDark"]),
    "ICE": ((22, 262), ICE, ICE_DARK),
}


def zone_at(x, y):
    """The zone whose point is nearest, the border wobbled a little so it does not run straight."""
    wobble = (art_kit.hash_noise(x // 6, y // 6, seed=5) - 0.5) * 18
    best, name = None, None
    for zone, ((zx, zy), _, _) in ZONES.items():
        d = math.hypot(x - zx, y - zy) + (wobble if zone in ("FOREST", "CAVES", "LAVA") else 0)
        if best is None or d < best:
            best, name = d, zone
    return name


def coast(x, y):
    """How far inside the island a pixel is; below zero is sea."""
    edge = min(x, y, WIDTH - 1 - x, HEIGHT - 1 - y)
    return edge - 10 - art_kit.hash_noise(x // 9, y // 9, seed=3) * 10


def tree(c, x, y):
    c.rect(x, y - 4, 2, 4, FOREST["bark"])
    c.ellipse(x + 1, y + 2, 4, 4, FOREST["leafDark"])
    c.ellipse(x + 1, y + 3, 3, 3, FOREST["leaf"])


def house(c, x, y):
    c.rect(x, y, 9, 6, TOWN["brick"])
    c.polygon([(x - 1, y + 6), (x + 10, y + 6), (x + 4.5, y + 11)], TOWN["roof"])
    c.rect(x + 4, y, 2, 3, TOWN["woodDark"])


def peak(c, x, y, half, height):
    c.polygon([(x - half, y), (x + half, y), (x, y + height)], CAVES["stoneLight"])
    c.polygon([(x, y), (x + half, y), (x, y + height)], CAVES["stoneDark"])
    c.polygon([(x - half / 4, y + height * 0.75), (x + half / 4, y + height * 0.75), (x, y + height)], ICE)


def tower(c, x, y):
    c.rect(x, y, 8, 18, CASTLE["stoneLight"])
    for i in range(3):
        c.rect(x + i * 3, y + 18, 2, 3, CASTLE["stoneLight"])
    c.rect(x + 3, y + 8, 2, 4, INK)
    c.rect(x + 8, y + 14, 1, 9, INK)
    c.rect(x + 9, y + 19, 5, 3, CASTLE["banner"])


def world_map():
    c = Canvas(WIDTH, HEIGHT)
    for y in range(HEIGHT):
        for x in range(WIDTH):
            depth = coast(x, y)
            if depth < -3:
                sea = SEA_LIGHT if art_kit.hash_noise(x, y, seed=9) < 0.04 else SEA
                c.set(x, y, sea)
            elif depth < 0:
                c.set(x, y, SHORE)
            else:
                zone = zone_at(x, y)
                _, ground, mark = ZONES[zone]
                speck = art_kit.hash_noise(x, y, seed=17) < 0.05
                c.set(x, y, art_kit.scale(ground, 0.88) if speck else ground)
    # What each zone holds.
    for x, y in ((28, 58), (40, 62), (24, 30), (70, 28), (60, 50)):
        house(c, x, y)
    for x, y in ((86, 120), (98, 140), (120, 150), (140, 128), (150, 100), (80, 100), (118, 92), (132, 156),
                 (160, 140), (104, 160)):
        tree(c, x, y)
    for x, y, rx, ry in ((200, 60, 12, 6), (230, 40, 9, 5), (186, 34, 7, 4), (248, 66, 8, 4)):
        c.ellipse(x, y, rx, ry, SWAMP["waterDark"])
        c.ellipse(x - 1, y + 1, rx - 2, ry - 2, SWAMP["water"])
    for x, half, height in ((200, 18, 30), (226, 14, 24), (252, 20, 34), (214, 10, 18)):
        peak(c, x, 178 if height > 20 else 200, half, height)
    for ax, ay, bx, by in ((320, 50, 350, 80), (350, 80, 372, 62), (372, 62, 400, 90), (336, 96, 360, 110)):
        c.line(ax, ay, bx, by, LAVA["glow"])
        c.line(ax + 1, ay, bx + 1, by, LAVA["glowBright"])
    for x, y in ((356, 200), (380, 214), (396, 194)):
        tower(c, x, y)
    for x, y in ((28, 244), (46, 252), (20, 226)):
        c.polygon([(x - 6, y), (x + 6, y), (x, y + 10)], ICE_DARK)
    # The names, in ink-edged letters.
    names = {"TOWN": (10, 16), "FOREST": (70, 196), "SWAMP": (180, 12), "CAVES": (196, 238),
             "LAVA": (330, 22), "CASTLE": (340, 240)}
    for name, (x, y) in names.items():
        for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
            c.text(x + dx, y + dy, name, 2, INK)
        c.text(x, y, name, 2, LABEL)
    return c


def ring(size, fill):
    c = Canvas(size, size)
    r = size / 2
    c.ellipse(r, r, r - 2, r - 2, INK)
    c.ellipse(r, r, r - 5, r - 5, fill)
    c.ellipse(r, r, r - 10, r - 10, art_kit.scale(fill, 0.75))
    return c


def icons():
    town = Canvas(40, 40)
    town.rect(6, 4, 28, 20, TOWN["brick"])
    town.polygon([(3, 24), (37, 24), (20, 37)], TOWN["roof"])
    town.rect(17, 4, 6, 11, TOWN["woodDark"])
    town.rect(8, 12, 6, 6, art_kit.UI_PALETTE["currency"])
    town.rect(26, 12, 6, 6, art_kit.UI_PALETTE["currency"])
    town.outline(INK)

    uncompleted = ring(32, (232, 232, 236))
    completed = ring(32, (92, 196, 108))
    completed.rect(15, 16, 2, 14, INK)
    completed.polygon([(17, 30), (27, 27), (17, 24)], (214, 48, 64))

    perfected = ring(36, art_kit.UI_PALETTE["selection"])
    points = []
    for i in range(10):
        a = math.pi / 2 + i * math.pi / 5
        rr = 11 if i % 2 == 0 else 5
        points.append((18 + rr * math.cos(a), 18 + rr * math.sin(a)))
    perfected.polygon(points, (255, 255, 255))

    node = Canvas(24, 24)
    node.ellipse(12, 12, 6, 6, INK)
    node.ellipse(12, 12, 4, 4, (188, 176, 150))
    return {"town": town, "uncompleted": uncompleted, "completed": completed, "perfected": perfected,
            "emptyNode": node}


def write_map_sheet(picture):
    SPRITES.mkdir(parents=True, exist_ok=True)
    (SPRITES / "world_map.png").write_bytes(picture.png())
    (SPRITES / "world_map.json").write_text(
        "{\n" '  "texture": "resources/Sprites/world_map.png",\n'
        f'  "pixelsPerUnit": {1 / UNITS_PER_PIXEL},\n'
        f'  "frames": {{\n    "world_map": {{"rect": [0, 0, {picture.width}, {picture.height}]}}\n  }}\n}}\n')


def write_sheet(sheet_name, pictures, pixels_per_unit):
    """Pictures side by side on one sheet, each a frame named as its key, with the sheet's sprite file."""
    SPRITES.mkdir(parents=True, exist_ok=True)
    width = sum(p.width for p in pictures.values())
    height = max(p.height for p in pictures.values())
    sheet = Canvas(width, height)
    frames, x = [], 0
    for name, picture in pictures.items():
        sheet.blit(picture, x, 0)
        frames.append(f'    "{name}": {{"rect": [{x}, 0, {picture.width}, {picture.height}]}}')
        x += picture.width
    (SPRITES / f"{sheet_name}.png").write_bytes(sheet.png())
    (SPRITES / f"{sheet_name}.json").write_text(
        "{\n" f'  "texture": "resources/Sprites/{sheet_name}.png",\n  "pixelsPerUnit": {pixels_per_unit},\n'
        '  "frames": {\n' + ",\n".join(frames) + "\n  }\n}\n")


def write_icon_sheet(pictures):
    """The icons side by side, one map unit a pixel."""
    write_sheet("map_icons", pictures, 1)


def write_icon_templates(names):
    TEMPLATES.mkdir(parents=True, exist_ok=True)
    files = {"town": "town_icon", "uncompleted": "uncompleted_icon", "completed": "completed_icon",
             "perfected": "perfected_icon", "emptyNode": "empty_node_icon"}
    for name in names:
        (TEMPLATES / f"{files[name]}.json").write_text(
            '{\n  "object": {\n    "id": 1,\n    "name": "' + files[name] + '",\n    "components": [\n'
            '      {"type": "SpriteRenderer", "fields": {"m_sprite": "resources/Sprites/map_icons.json#' + name +
            '", "m_sortingOrder": 2}}\n    ]\n  }\n}\n')


OUTLINED = ("TOWN", "FOREST", "SWAMP", "CAVES", "LAVA", "CASTLE")   # the ice has no level to pick


def zone_pixels():
    """Each outlined zone's land pixels of the picture."""
    pixels = {zone: set() for zone in OUTLINED}
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if coast(x, y) >= -3:
                zone = zone_at(x, y)
                if zone in pixels:
                    pixels[zone].add((x, y))
    return pixels


def outline(pixels):
    """The zone's border, two pixels thick, on a canvas just round it, and that canvas's bottom left."""
    x0 = min(x for x, _ in pixels)
    y0 = min(y for _, y in pixels)
    x1 = max(x for x, _ in pixels)
    y1 = max(y for _, y in pixels)
    c = Canvas(x1 - x0 + 1, y1 - y0 + 1)
    near = [(dx, dy) for dx in (-2, -1, 0, 1, 2) for dy in (-2, -1, 0, 1, 2) if abs(dx) + abs(dy) <= 2]
    for x, y in pixels:
        if any((x + dx, y + dy) not in pixels for dx, dy in near):
            c.set(x - x0, y - y0, (255, 255, 255))
    return c, (x0, y0)


def write_outlines():
    """The outline sheet, one frame per zone, each the size of its zone's box on the picture."""
    pictures = {zone.lower(): outline(pixels)[0] for zone, pixels in zone_pixels().items()}
    write_sheet("map_outlines", pictures, 1 / UNITS_PER_PIXEL)


def sparkle():
    """A four-pointed star with a soft halo, white with alpha."""
    c = Canvas(8, 8)
    c.ellipse(4, 4, 3.5, 3.5, (255, 255, 255, 60))
    c.polygon([(4, 0), (4.8, 3.2), (8, 4), (4.8, 4.8), (4, 8), (3.2, 4.8), (0, 4), (3.2, 3.2)], (255, 255, 255, 200))
    c.rect(3, 3, 2, 2, (255, 255, 255, 255))
    return c


def write_unlock_effect():
    particles = art_kit.data_root() / "resources" / "Sprites" / "Particles"
    particles.mkdir(parents=True, exist_ok=True)
    (particles / "map_sparkle.png").write_bytes(sparkle().png())
    # Map units: an icon is about 32 across, so the sparkles fly a little past its ring.
    template = art_kit.particle_template("LevelUnlockEffect", {
        "duration": 0.15, "looping": False, "startLifetime": 0.7, "startSpeed": 110.0, "startSize": 9.0,
        "startColor": [1.0, 0.92, 0.55, 1.0], "maxParticles": 24, "emissionRate": 160.0, "shape": "Circle",
        "sizeOverLifetimeStart": 1.0, "sizeOverLifetimeEnd": 0.3, "seed": 61,
        "texture": "resources/Sprites/Particles/map_sparkle.png"}, sorting_order=5)
    # The map makes one per opened level and keeps none: it goes once its last sparkle has faded, on the
    # engine's clock like the road builder that plays it (the map has no game clock to pause).
    template["object"]["components"].append(
        {"type": "DestroyAfterXSeconds", "fields": {"lifeDuration": 1.0, "useGameTime": False}})
    TEMPLATES.mkdir(parents=True, exist_ok=True)
    (TEMPLATES / "level_unlock_effect.json").write_text(art_kit.dump(template) + "\n")


def main():
    write_map_sheet(world_map())
    write_outlines()
    write_unlock_effect()
    pictures = icons()
    write_icon_sheet(pictures)
    write_icon_templates(pictures)


if __name__ == "__main__":
    main()
