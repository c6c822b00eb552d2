"""The kit every placeholder-art generator draws with: a PNG writer, a canvas with the shapes, a
one-pixel outline, a two-tone shade, a seeded noise, the zone palettes and the colours tests count.

Python's standard library only, like the generators. Pictures count y from the bottom, as the game's
sprite rectangles do; the PNG writer turns them the right way up. Nothing here smooths: every shape is
hard-edged, so world art stays crisp when it is scaled up by whole pixels.

A generator writes under the game's data folder, or under the folder given with `--data DIR`, so a
check can run it into a scratch folder and compare the result with what is committed.
"""

import json
import pathlib
import struct
import sys
import zlib

CLEAR = (0, 0, 0, 0)

# Pixels per world unit, for every world texture: tiles, sprites, particles. Tile maps stay one unit
# a tile whatever this is.
PIXELS_PER_UNIT = 16


def data_root():
    """The folder a generator writes into: `--data DIR` on its command line, else the game's data/."""
    args = sys.argv[1:]
    if "--data" in args:
        i = args.index("--data")
        if i + 1 >= len(args):
            sys.exit(f"{pathlib.Path(sys.argv[0]).name}: --data needs a folder")
        return pathlib.Path(args[i + 1]).resolve()
    return pathlib.Path(__file__).resolve().parents[2] / "data"


# --- colours tests count -----------------------------------------------------------------------------

# Colours a test looks for exactly, each with the tests that count it. No other art may use them
# (ContentAssetsTest.NoPictureUsesTheHerosFormColours looks through every shipped picture), and outline
# and shading never touch them: a screenshot finds the hero by his body's exact colour.
FORM1 = (255, 0, 204)
FORM2 = (0, 204, 255)
FORM3 = (255, 102, 0)
TOUCH_CONTROLS = (0, 255, 153)
# The dialogue box's portraits: each draws its backdrop in a colour of its own.
PORTRAIT_QUIB = (64, 176, 160)
PORTRAIT_GHOST = (72, 56, 120)
PORTRAIT_ELDER = (186, 58, 96)
# The dark levels' lamp flames, and the crack wall that a level id opens.
LAMP = (255, 236, 120)
CRACKS = (168, 40, 232)
PORTRAIT_VILLAGER_A = (212, 150, 40)
PORTRAIT_BLACKSMITH = (93, 141, 187)
# The town's house while it stands wrecked: its broken boards.
WRECKED_BOARDS = (122, 98, 141)
# One band of the forest's and the lava zone's backdrops, so a picture shows which backdrop is behind.
FOREST_BACKDROP_BAND = (101, 187, 203)
LAVA_BACKDROP_BAND = (187, 61, 29)
EXACT_COLOURS = [
    (FORM1, "the hero's first form",
     "play.forest_walk (SHOT_COLOUR: at least 500 pixels in every frame), "
     "play.png_has_colour_without_the_hero (none on the boot frame), "
     "ContentAssetsTest.TheFirstFormDrawsInItsExactColour, ContentAssetsTest.EveryFormHasItsBoxAndTheSameClips"),
    (FORM2, "the hero's \"Agile\" form",
     "play.debug_hero (the shot after Devo), ContentAssetsTest.EveryFormHasItsBoxAndTheSameClips (a colour of its own)"),
    (FORM3, "the hero's \"Bruiser\" form",
     "play.debug_hero (the shot after the shrine), ContentAssetsTest.EveryFormHasItsBoxAndTheSameClips (a colour of its own)"),
    (TOUCH_CONTROLS, "the on-screen touch controls",
     "play.touch_walk and play.touch_buttons_walk (SHOT_COLOUR: the controls are on screen), "
     "play.normal_run_shows_no_touch_controls (none with the keyboard override on), "
     "ContentAssetsTest.OnlyTheTouchControlsDrawInTheirColour"),
    (PORTRAIT_QUIB, "the dialogue box's \"quib\" portrait", "DialogueBoxContentTest.EachPortraitDrawsAColourOfItsOwn"),
    (PORTRAIT_GHOST, "the dialogue box's \"ghost\" portrait", "DialogueBoxContentTest.EachPortraitDrawsAColourOfItsOwn"),
    (PORTRAIT_ELDER, "the dialogue box's \"elder\" portrait",
     "play.talk_to_elder (SHOT_COLOUR: the box is up), DialogueBoxContentTest.EachPortraitDrawsAColourOfItsOwn"),
    (LAMP, "the lamps' flames", "play.debug_darkness (SHOT_COLOUR: only a light hole shows it unchanged)"),
    (CRACKS, "the crack wall's tiles",
     "play.debug_blocks_cracks_before_the_trigger and play.debug_blocks_cracks_gone_after_the_trigger "
     "(png_has_colour: drawn, then gone once B3's trigger opens the wall)"),
    (PORTRAIT_VILLAGER_A, "the dialogue box's \"villager_a\" portrait",
     "DialogueBoxContentTest.EachPortraitDrawsAColourOfItsOwn"),
    (PORTRAIT_BLACKSMITH, "the dialogue box's \"blacksmith\" portrait",
     "DialogueBoxContentTest.EachPortraitDrawsAColourOfItsOwn"),
    (WRECKED_BOARDS, "the town house's wrecked look", "play.town (SHOT_COLOUR: the house stands wrecked)"),
    (FOREST_BACKDROP_BAND, "a band of the forest's backdrop",
     "play.forest_backdrop (SHOT_COLOUR: the forest's backdrop is behind Room1)"),
    (LAVA_BACKDROP_BAND, "a band of the lava zone's backdrop",
     "play.debug_liquids_lava_backdrop (SHOT_COLOUR: the lava backdrop is behind L1)"),
]


def is_exact(colour):
    return tuple(colour[:3]) in {c for c, _, _ in EXACT_COLOURS}


def unit_colour(rgb, alpha=1.0):
    """An 8-bit colour as the 0-1 floats the game's JSON takes, exact when read back in 8 bits."""
    return [round(c / 255, 4) for c in rgb] + [alpha]


def rgba(colour, alpha=255):
    return tuple(colour) if len(colour) == 4 else tuple(colour) + (alpha,)


# --- palettes ----------------------------------------------------------------------------------------

# One palette a zone. Backdrops take backdrop() of these: darker and greyer, so the playfield stands out.
PALETTES = {
    "forest": {"earth": (122, 84, 52), "earthDark": (92, 62, 38), "earthLight": (150, 108, 70),
               "grass": (78, 160, 60), "grassDark": (52, 118, 44), "grassLight": (128, 196, 84),
               "leaf": (60, 138, 58), "leafDark": (36, 92, 40), "bark": (104, 70, 44), "outline": (30, 36, 24)},
    "swamp": {"mud": (86, 82, 44), "mudDark": (60, 58, 32), "olive": (120, 124, 52), "moss": (98, 132, 64),
              "water": (44, 104, 98), "waterDark": (28, 70, 68), "outline": (24, 30, 22)},
    "caves": {"stone": (96, 106, 124), "stoneDark": (64, 72, 90), "stoneLight": (132, 142, 160),
              "crystal": (120, 176, 214), "outline": (22, 26, 36)},
    "lava": {"basalt": (40, 36, 38), "basaltDark": (24, 22, 24), "basaltLight": (66, 58, 58),
             "glow": (240, 120, 30), "glowBright": (255, 200, 80), "outline": (12, 10, 10)},
    "castle": {"stone": (128, 126, 122), "stoneDark": (92, 90, 88), "stoneLight": (164, 162, 156),
               "banner": (150, 32, 40), "bannerTrim": (214, 176, 60), "outline": (28, 28, 30)},
    "town": {"brick": (156, 74, 52), "brickDark": (116, 52, 38), "wood": (142, 100, 60),
             "woodDark": (100, 68, 40), "roof": (70, 84, 120), "roofDark": (48, 58, 88), "outline": (30, 24, 22)},
}


def backdrop(colour, darker=0.6, grey=0.4):
    """A playfield colour pushed back: mixed toward its own grey, then darkened."""
    r, g, b = colour[:3]
    mean = (r + g + b) / 3
    mixed = [c + (mean - c) * grey for c in (r, g, b)]
    return tuple(int(round(c * darker)) for c in mixed)


def scale(colour, factor):
    """A colour made lighter (factor > 1) or darker (factor < 1), clamped to 8 bits."""
    return tuple(max(0, min(255, int(round(c * factor)))) for c in colour[:3])


# --- the screens' palette ----------------------------------------------------------------------------

# The colours every menu, the HUD and the map draw with, so the screens agree: the panels behind them,
# the text on them, the highlight of what is selected, what cannot be chosen, the scrim that dims the
# level, and one colour per kind of item (an icon's tile). A panel's alpha is its fourth value. None of
# them is a colour a test counts exactly (the hero's forms above all).
UI_PALETTE = {
    "panel": (34, 40, 58, 224),
    "text": (255, 255, 255),
    "selection": (255, 208, 32),
    "disabled": (128, 128, 136),
    "scrim": (0, 0, 0),
    "consumable": (64, 176, 88),
    "upgrade": (200, 152, 40),
    "currency": (240, 224, 72),
    "heart": (214, 48, 64),
    "unknown": (112, 112, 120),
}


# --- noise -------------------------------------------------------------------------------------------

class Noise:
    """A small linear congruential generator: the same texture and hiss on every run and every machine."""

    def __init__(self, seed):
        self.state = seed

    def __call__(self, _phase=0.0):
        """The next value in [-1, 1)."""
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0

    def unit(self):
        """The next value in [0, 1)."""
        return (self() + 1.0) / 2.0


def hash_noise(x, y, seed=0):
    """A fixed value in [0, 1) for a pixel, independent of drawing order, so tiles that repeat match."""
    h = (x * 374761393 + y * 668265263 + seed * 2246822519) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65536.0


# --- block letters ----------------------------------------------------------------------------------

# Capitals five pixels wide and seven high, rows from the top, for art that is text (the title, an end
# card, signs). A letter not here draws as a gap, so a missing one shows instead of failing the run.
BLOCK_LETTERS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "G": ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "11011", "10001"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "!": ["00100", "00100", "00100", "00100", "00100", "00000", "00100"],
}


def text_width(text, scale):
    """The width in pixels of `text` in block letters, `scale` pixels a letter pixel, one letter pixel
    apart."""
    return len(text) * 5 * scale + (len(text) - 1) * scale if text else 0


# --- the PNG writer ----------------------------------------------------------------------------------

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


# --- the canvas --------------------------------------------------------------------------------------

class Canvas:
    """RGBA pixels, y from the bottom, clear to start. Shapes clip at the edges."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[CLEAR] * width for _ in range(height)]

    def inside(self, x, y):
        return 0 <= x < self.width and 0 <= y < self.height

    def get(self, x, y):
        return self.pixels[y][x] if self.inside(x, y) else CLEAR

    def set(self, x, y, colour):
        if self.inside(x, y):
            self.pixels[y][x] = rgba(colour)

    def opaque(self, x, y):
        return self.get(x, y)[3] > 0

    def fill(self, test, colour):
        for y in range(self.height):
            for x in range(self.width):
                if test(x, y):
                    self.set(x, y, colour)

    def rect(self, x0, y0, w, h, colour):
        for y in range(max(0, y0), min(self.height, y0 + h)):
            for x in range(max(0, x0), min(self.width, x0 + w)):
                self.pixels[y][x] = rgba(colour)

    def rounded_rect(self, x0, y0, w, h, radius, colour):
        r = min(radius, w // 2, h // 2)

        def test(x, y):
            if not (x0 <= x < x0 + w and y0 <= y < y0 + h):
                return False
            # The distance into a corner, measured from pixel centres.
            cx = min(max(x + 0.5, x0 + r), x0 + w - r)
            cy = min(max(y + 0.5, y0 + r), y0 + h - r)
            return (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r

        self.fill(test, colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        """Every pixel whose centre lies inside the ellipse centred on (cx, cy) in pixel units."""
        self.fill(lambda x, y: ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1.0, colour)

    def polygon(self, points, colour):
        """Every pixel whose centre lies inside the polygon (even-odd), points in pixel units."""
        def test(x, y):
            px, py, inside = x + 0.5, y + 0.5, False
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay > py) != (by > py) and px < ax + (py - ay) * (bx - ax) / (by - ay):
                    inside = not inside
            return inside

        self.fill(test, colour)

    def line(self, x0, y0, x1, y1, colour):
        """A one-pixel line between two pixels, both ends drawn."""
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def text(self, x0, y0, text, scale, colour):
        """`text` in block letters with its bottom left at (x0, y0), `scale` pixels a letter pixel."""
        for k, letter in enumerate(text):
            left = x0 + k * 6 * scale
            for row, bits in enumerate(BLOCK_LETTERS.get(letter, [])):
                for col, bit in enumerate(bits):
                    if bit == "1":
                        self.rect(left + col * scale, y0 + (6 - row) * scale, scale, scale, colour)

    def outline(self, colour):
        """A one-pixel outline on the clear pixels that touch a drawn one side-on: it goes round the
        picture, outside it, so it never covers a body's colour."""
        ring = [(x, y) for y in range(self.height) for x in range(self.width)
                if not self.opaque(x, y)
                and any(self.opaque(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))]
        for x, y in ring:
            self.set(x, y, colour)

    def shade(self, light, dark, only=None):
        """A two-tone shade: the top pixel of each drawn column lighter, the bottom one darker. `only`
        limits it to pixels of one colour. Pixels in a colour tests count are left as they are."""
        def shadeable(x, y):
            c = self.get(x, y)
            return c[3] > 0 and not is_exact(c) and (only is None or c[:3] == tuple(only[:3]))

        marks = []
        for y in range(self.height):
            for x in range(self.width):
                if not shadeable(x, y):
                    continue
                if not self.opaque(x, y + 1):
                    marks.append((x, y, light))
                elif not self.opaque(x, y - 1):
                    marks.append((x, y, dark))
        for x, y, c in marks:
            self.set(x, y, c)

    def blit(self, other, x0, y0):
        """Copies another canvas's drawn pixels onto this one with its bottom left at (x0, y0)."""
        for y in range(other.height):
            for x in range(other.width):
                c = other.pixels[y][x]
                if c[3] > 0:
                    self.set(x0 + x, y0 + y, c)

    def png(self):
        return png(self.width, self.height, lambda x, y: self.pixels[y][x])


def write_sheet(folder, name, frame, picture):
    """A sprite sheet of one frame over its own PNG: `folder`/`name`.png and `name`.json, the frame
    covering the whole picture at the world's pixel density. `folder` is a folder of data/resources/,
    which the sheet names its texture under."""
    folder.mkdir(parents=True, exist_ok=True)
    (folder / f"{name}.png").write_bytes(picture.png())
    rect = {"rect": [0, 0, picture.width, picture.height]}
    (folder / f"{name}.json").write_text(
        "{\n" f'  "texture": "resources/{folder.name}/{name}.png",\n  "pixelsPerUnit": {PIXELS_PER_UNIT},\n'
        f'  "frames": {{\n    {json.dumps(frame)}: {json.dumps(rect)}\n  }}\n}}\n')


def write_frames(folder, name, pictures, pivot=None):
    """A sprite sheet of several frames laid side by side, by frame name, over its own PNG: `folder`/`name`.png
    and `name`.json at the world's pixel density, each frame pivoted at `pivot` when given (else the
    sheet's default, the centre). `folder` is a folder of data/resources/, which the sheet names its
    texture under."""
    folder.mkdir(parents=True, exist_ok=True)
    width = sum(p.width for p in pictures.values())
    height = max(p.height for p in pictures.values())
    sheet = Canvas(width, height)
    frames, x = {}, 0
    for frame, picture in pictures.items():
        sheet.blit(picture, x, 0)
        frames[frame] = {"rect": [x, 0, picture.width, picture.height]}
        if pivot is not None:
            frames[frame]["pivot"] = list(pivot)
        x += picture.width
    (folder / f"{name}.png").write_bytes(sheet.png())
    lines = ",\n".join(f"    {json.dumps(f)}: {json.dumps(r)}" for f, r in frames.items())
    (folder / f"{name}.json").write_text(
        "{\n" f'  "texture": "resources/{folder.name}/{name}.png",\n  "pixelsPerUnit": {PIXELS_PER_UNIT},\n'
        f'  "frames": {{\n{lines}\n  }}\n}}\n')

def rig_sprite(name, frame, width_px, height_px, offset):
    """A rig attachment showing frame `frame` of the sheet Sprites/`name`, `width_px` × `height_px` at the
    world's pixel density, offset from its bone by `offset` (in units)."""
    return {"type": "sprite", "sprite": f"resources/Sprites/{name}.json#{frame}",
            "size": [width_px / PIXELS_PER_UNIT, height_px / PIXELS_PER_UNIT], "offset": offset}


def write_rig(resources, name, data):
    """A bone rig as resources/Skeletons/`name`.json: one line per bone, slot, collider and clip, so a
    change to one shows as a change to its line."""
    folder = resources / "Skeletons"
    folder.mkdir(parents=True, exist_ok=True)
    lines = ["{"]
    for key in ("bones", "slots", "colliders"):
        if key in data:
            items = ",\n    ".join(json.dumps(item) for item in data[key])
            lines.append(f'  "{key}": [\n    {items}\n  ],')
    lines.append(f'  "attachments": {json.dumps(data["attachments"])},')
    clips = ",\n    ".join(json.dumps(clip) for clip in data["clips"])
    lines.append(f'  "clips": [\n    {clips}\n  ],')
    lines.append(f'  "defaultClip": {json.dumps(data["defaultClip"])}')
    lines.append("}")
    (folder / f"{name}.json").write_text("\n".join(lines) + "\n")



def particle_template(name, fields, sorting_order):
    """An effect template: one particle system behind the animation facade, waiting to be played, fading
    out over each particle's life. `fields` override the system's defaults."""
    system = {"m_sortingLayerName": "Default", "m_sortingOrder": sorting_order, "playOnAwake": False,
              "colorOverLifetimeStart": [1, 1, 1, 1], "colorOverLifetimeEnd": [1, 1, 1, 0]}
    system.update(fields)
    return {"object": {"id": 1, "name": name,
                       "components": [{"type": "ParticleSystem", "fields": system}, {"type": "OvPSAnim"}]}}


def dump(value, indent=0):
    """JSON with objects opened up line by line and short lists and flat objects kept on one line."""
    flat = json.dumps(value)
    nested = isinstance(value, dict) and any(isinstance(v, (dict, list)) and v for v in value.values())
    if not nested and (len(flat) <= 100 or not isinstance(value, (dict, list))):
        return flat
    pad, inner = " " * indent, " " * (indent + 2)
    if isinstance(value, list):
        return "[\n" + ",\n".join(inner + dump(v, indent + 2) for v in value) + "\n" + pad + "]"
    items = [f"{inner}{json.dumps(k)}: {dump(v, indent + 2)}" for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + pad + "}"
