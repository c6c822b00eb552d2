#!/usr/bin/env python3
"""Writes the pictures of the on-screen touch controls and of the button glyphs the prompts show.

touch_controls: the four direction pads (a rounded square with an arrow), the Action button (a round
button with a star burst: strike), the Devo button (a round button with a chevron pointing down: shrink)
and the Jump button (a round button with an arrow up), the joystick's ring and its knob, and the editor's
hitbox frame. The controls' body is drawn in the exact colour the play runs look for on the screen, and
their symbols in a dark ink over it, so a screenshot finds the controls whatever is behind them.

prompt_glyphs: the glyph of each controller kind a prompt icon can show, a keyboard key, a green "A"
face button, a face button with a cross and a white remote with its round button.

Run it from anywhere; it rewrites the files it names in data/resources/Sprites/ (or under --data DIR)
and nothing else. The build does not run it.

    python3 devtools/assets/make_touch_controls.py
"""

import json

import art_kit
from art_kit import Canvas

SPRITES = art_kit.data_root() / "resources" / "Sprites"
PPU = art_kit.PIXELS_PER_UNIT

BODY = art_kit.TOUCH_CONTROLS
INK = (20, 44, 36)
EDGE = (16, 28, 24)
HITBOX = (250, 250, 250)


def pad(direction):
    """A rounded square pad with a solid arrow pointing `direction` (left, right, up, down)."""
    c = Canvas(32, 32)
    c.rounded_rect(2, 2, 28, 28, 7, BODY)
    arrows = {"right": [(10, 8), (24, 16), (10, 24)], "left": [(22, 8), (8, 16), (22, 24)],
              "up": [(8, 10), (16, 24), (24, 10)], "down": [(8, 22), (16, 8), (24, 22)]}
    c.polygon(arrows[direction], INK)
    c.outline(EDGE)
    return c


def round_button(symbol):
    """A round button with a dark symbol on it."""
    c = Canvas(32, 32)
    c.ellipse(16, 16, 14, 14, BODY)
    symbol(c)
    c.outline(EDGE)
    return c


def burst(c):
    """Action: a four-pointed star burst, a strike."""
    c.polygon([(16, 27), (19, 19), (27, 16), (19, 13), (16, 5), (13, 13), (5, 16), (13, 19)], INK)


def chevron_down(c):
    """Devo: a thick chevron pointing down, the hero shrinking back a form."""
    c.polygon([(7, 20), (11, 24), (16, 18), (21, 24), (25, 20), (16, 10)], INK)


def arrow_up(c):
    """Jump: an arrow up on a short shaft."""
    c.polygon([(8, 16), (16, 26), (24, 16), (19, 16), (19, 7), (13, 7), (13, 16)], INK)


def ring():
    """The joystick's base: a thick ring, clear in the middle so the game shows through."""
    c = Canvas(48, 48)
    c.fill(lambda x, y: 17 ** 2 <= (x + 0.5 - 24) ** 2 + (y + 0.5 - 24) ** 2 <= 22 ** 2, BODY)
    c.outline(EDGE)
    return c


def knob():
    """The joystick's knob: a round cap with a ridge of dark dots round its middle."""
    c = Canvas(24, 24)
    c.ellipse(12, 12, 10, 10, BODY)
    for x, y in ((12, 5), (12, 18), (5, 12), (18, 12)):
        c.rect(x, y, 1, 1, INK)
    c.outline(EDGE)
    return c


def hitbox():
    """The layout editor's frame round each control: a dashed white square."""
    c = Canvas(32, 32)
    for i in range(0, 32, 4):
        for x, y, w, h in ((i, 0, 2, 1), (i, 31, 2, 1), (0, i, 1, 2), (31, i, 1, 2)):
            c.rect(x, y, w, h, HITBOX)
    return c


KEY = (214, 214, 206)
KEY_TOP = (240, 240, 232)
KEY_SIDE = (150, 150, 142)
XBOX_GREEN = (96, 180, 64)
PS_FACE = (44, 48, 72)
PS_CROSS = (140, 176, 232)
REMOTE = (236, 236, 240)
REMOTE_BUTTON = (170, 176, 190)


def keyboard_glyph():
    """A key cap seen from the front: a lighter top face over a darker skirt, a bar for the space key."""
    c = Canvas(16, 16)
    c.rounded_rect(1, 2, 14, 11, 2, KEY_SIDE)
    c.rounded_rect(2, 5, 12, 8, 2, KEY_TOP)
    c.rect(4, 7, 8, 1, KEY_SIDE)
    c.outline(EDGE)
    return c


def xbox_glyph():
    """A green face button with a dark "A"."""
    c = Canvas(16, 16)
    c.ellipse(8, 8, 7, 7, XBOX_GREEN)
    c.polygon([(5, 3), (8, 13), (11, 3), (9.5, 3), (8, 8.5), (6.5, 3)], INK)
    c.rect(6, 6, 4, 1, INK)
    c.outline(EDGE)
    return c


def playstation_glyph():
    """A dark face button with a pale blue cross."""
    c = Canvas(16, 16)
    c.ellipse(8, 8, 7, 7, PS_FACE)
    for i in range(4, 12):
        c.rect(i, i, 1, 1, PS_CROSS)
        c.rect(i, 15 - i, 1, 1, PS_CROSS)
    c.outline(EDGE)
    return c


def wii_glyph():
    """A white remote upright, with its round button near the top."""
    c = Canvas(16, 16)
    c.rounded_rect(5, 1, 6, 14, 2, REMOTE)
    c.ellipse(8, 11, 2, 2, REMOTE_BUTTON)
    c.rect(7, 5, 2, 1, REMOTE_BUTTON)
    c.outline(EDGE)
    return c


def write_strip(name, pictures):
    """One PNG with the pictures side by side, and its sheet naming each frame."""
    width = sum(p.width for _, p in pictures)
    height = max(p.height for _, p in pictures)
    sheet = Canvas(width, height)
    frames, x = {}, 0
    for frame, picture in pictures:
        sheet.blit(picture, x, 0)
        frames[frame] = {"rect": [x, 0, picture.width, picture.height]}
        x += picture.width
    SPRITES.mkdir(parents=True, exist_ok=True)
    (SPRITES / f"{name}.png").write_bytes(sheet.png())
    lines = [f"    {json.dumps(f)}: {json.dumps(r)}" for f, r in frames.items()]
    (SPRITES / f"{name}.json").write_text(
        "{\n" f'  "texture": "resources/Sprites/{name}.png",\n  "pixelsPerUnit": {PPU},\n'
        '  "frames": {\n' + ",\n".join(lines) + "\n  }\n}\n")


def main():
    write_strip("touch_controls", [
        ("left", pad("left")), ("right", pad("right")), ("up", pad("up")), ("down", pad("down")),
        ("action", round_button(burst)), ("devo", round_button(chevron_down)), ("jump", round_button(arrow_up)),
        ("stickBase", ring()), ("knob", knob()), ("hitbox", hitbox())])
    write_strip("prompt_glyphs", [("keyboard", keyboard_glyph()), ("xbox", xbox_glyph()),
                                  ("playstation", playstation_glyph()), ("wii", wii_glyph())])


if __name__ == "__main__":
    main()
