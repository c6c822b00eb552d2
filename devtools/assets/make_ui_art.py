#!/usr/bin/env python3
"""Writes the placeholder kit the menus, the HUD and the map draw with.

- Sprites/ui: the sheet every screen slices and tints. "white" (flat, for anything tinted by colour),
  "panel" (a dark rounded panel, a little see-through), "button" (a light rounded button face that the
  toolkit's button tints), "frame" (a rounded outline, the highlight round a selected button) and
  "tile" (a rounded square, an item's background tinted by its kind), each with a border so its
  corners keep their size when sliced; then the small pictures: the three hearts, the coin, a villager,
  a lock, the pause bars, two arrows, a trophy and the four action-button signs (talk, door, chest,
  attack).
- templates/ui/button.json: the button every menu copies, over the sheet's "button" and "frame", with a
  label, a collider the size of the face, hover and key highlights in the selection colour and a click.
- templates/icons/ID.json: an item's icon, a 64 x 64 "tile" in the colour of its kind with a short label
  (white over a dark shadow, legible on every kind's colour); "noId" (grey, "?") for items without one,
  and "IDSold" for each permanent upgrade, its tile crossed by a dark band reading "SOLD".

Everything here uses the kit's UI palette (art_kit.UI_PALETTE), so the screens agree on their colours.
Run it from anywhere; it rewrites those files under data/ (or under --data DIR) and nothing else. The
build does not run it.

    python3 devtools/assets/make_ui_art.py
"""

import json

import art_kit
from art_kit import Canvas, UI_PALETTE

DATA = art_kit.data_root()
SPRITES = DATA / "resources" / "Sprites"
TEMPLATES = DATA / "templates"

PANEL = UI_PALETTE["panel"]
SELECTION = UI_PALETTE["selection"]
DISABLED = UI_PALETTE["disabled"]
HEART = UI_PALETTE["heart"]
CURRENCY = UI_PALETTE["currency"]
UPGRADE = UI_PALETTE["upgrade"]
INK = (30, 32, 44)               # the outlines of the small pictures
FACE = (236, 238, 244)           # the button's face and the tile's field, before tinting
FACE_SHADE = (200, 204, 216)
FACE_LIGHT = (255, 255, 255)
HEART_DARK = (150, 28, 44)
HEART_EMPTY = (70, 46, 56)
COIN_DARK = (186, 140, 30)
COIN_LIGHT = (255, 246, 190)
STEEL = (196, 202, 214)
STEEL_DARK = (128, 134, 150)
WOOD = (140, 96, 56)
WOOD_DARK = (96, 64, 36)
STRAW = (226, 196, 112)
SKIN = (232, 184, 150)
SHIRT = (84, 132, 180)

SLICED = 32                      # the sliced frames' size
BORDER = 8                       # their border on every side
ICON = 16                        # the small pictures' size


# --- the sliced frames -------------------------------------------------------------------------------

def white():
    c = Canvas(4, 4)
    c.rect(0, 0, 4, 4, (255, 255, 255))
    return c


def panel():
    """A rounded dark panel with a slightly lighter rim, see-through enough to show the level behind."""
    c = Canvas(SLICED, SLICED)
    c.rounded_rect(0, 0, SLICED, SLICED, 7, art_kit.scale(PANEL, 1.6) + (236,))
    c.rounded_rect(1, 1, SLICED - 2, SLICED - 2, 6, PANEL)
    return c


def button():
    """A light rounded face with a dark rim, lit along the top and shaded along the bottom; drawn near
    white so the toolkit's tint (hover, press, disabled) shows in its own colour."""
    c = Canvas(SLICED, SLICED)
    c.rounded_rect(0, 0, SLICED, SLICED, 7, INK)
    c.rounded_rect(1, 1, SLICED - 2, SLICED - 2, 6, FACE_SHADE)
    c.rounded_rect(1, 3, SLICED - 2, SLICED - 4, 6, FACE)
    c.rect(6, SLICED - 3, SLICED - 12, 1, FACE_LIGHT)
    return c


def frame():
    """A rounded outline three pixels thick, white so a tint gives it any colour."""
    c = Canvas(SLICED, SLICED)
    c.rounded_rect(0, 0, SLICED, SLICED, 8, (255, 255, 255))
    inner = Canvas(SLICED, SLICED)
    inner.rounded_rect(3, 3, SLICED - 6, SLICED - 6, 5, (255, 255, 255))
    for y in range(SLICED):
        for x in range(SLICED):
            if inner.opaque(x, y):
                c.set(x, y, art_kit.CLEAR)
    return c


def tile():
    """A rounded square with a dark rim and a light bevel, tinted by the kind of item it shows."""
    c = Canvas(SLICED, SLICED)
    c.rounded_rect(0, 0, SLICED, SLICED, 6, (60, 62, 72))
    c.rounded_rect(2, 2, SLICED - 4, SLICED - 4, 4, FACE_SHADE)
    c.rounded_rect(2, 4, SLICED - 4, SLICED - 6, 4, FACE)
    return c


# --- the small pictures ------------------------------------------------------------------------------

HEART_SHAPE = [(8, 2), (14, 8), (14.5, 11), (13, 13.5), (10.5, 14), (8, 12), (5.5, 14), (3, 13.5),
               (1.5, 11), (2, 8)]


def heart(fill):
    """A heart, full, half (the left half) or empty (a dark hollow)."""
    c = Canvas(ICON, ICON)
    c.polygon(HEART_SHAPE, HEART_EMPTY)
    if fill > 0:
        whole = Canvas(ICON, ICON)
        whole.polygon(HEART_SHAPE, HEART)
        whole.shade((240, 110, 120), HEART_DARK)
        for y in range(ICON):
            for x in range(ICON if fill >= 1 else ICON // 2):
                if whole.opaque(x, y):
                    c.set(x, y, whole.get(x, y))
    c.outline(INK)
    return c


def coin():
    """A round coin with a darker rim and a glint."""
    c = Canvas(ICON, ICON)
    c.ellipse(8, 8, 7, 7, COIN_DARK)
    c.ellipse(8, 8, 5.5, 5.5, CURRENCY)
    c.rect(7, 5, 2, 6, COIN_DARK)
    c.rect(5, 10, 2, 2, COIN_LIGHT)
    return c


def villager():
    """A villager in a round straw hat, as on the HUD's rescue count."""
    c = Canvas(ICON, ICON)
    c.rect(5, 1, 6, 6, SHIRT)
    c.ellipse(8, 9, 3.5, 3.5, SKIN)
    c.ellipse(8, 12, 6.5, 2, STRAW)
    c.rect(5, 12, 6, 3, STRAW)
    c.rect(6, 9, 1, 1, INK)
    c.rect(9, 9, 1, 1, INK)
    c.outline(INK)
    return c


def lock():
    """A padlock: a steel shackle over a body with a keyhole."""
    c = Canvas(ICON, ICON)
    c.ellipse(8, 10, 5, 5, STEEL_DARK)
    c.ellipse(8, 10, 3, 3, art_kit.CLEAR)
    c.rect(2, 1, 12, 9, STEEL)
    c.rect(2, 1, 12, 1, STEEL_DARK)
    c.rect(7, 3, 2, 4, INK)
    c.outline(INK)
    return c


def pause():
    """Two upright bars."""
    c = Canvas(ICON, ICON)
    c.rect(3, 2, 4, 12, (255, 255, 255))
    c.rect(9, 2, 4, 12, (255, 255, 255))
    c.outline(INK)
    return c


def arrow(right):
    """A solid arrow head, white so it takes a tint."""
    c = Canvas(ICON, ICON)
    points = [(4, 2), (13, 8), (4, 14)] if right else [(12, 2), (3, 8), (12, 14)]
    c.polygon(points, (255, 255, 255))
    c.outline(INK)
    return c


def trophy():
    """A cup with two handles on a stepped foot."""
    c = Canvas(ICON, ICON)
    c.rect(4, 1, 8, 2, WOOD_DARK)
    c.rect(7, 3, 2, 3, UPGRADE)
    c.polygon([(3, 14), (13, 14), (11, 7), (5, 7)], UPGRADE)
    c.rect(1, 10, 2, 3, UPGRADE)
    c.rect(13, 10, 2, 3, UPGRADE)
    c.rect(5, 12, 2, 1, COIN_LIGHT)
    c.outline(INK)
    return c


def talk():
    """A speech bubble with three dots."""
    c = Canvas(ICON, ICON)
    c.rounded_rect(1, 5, 14, 10, 4, (255, 255, 255))
    c.polygon([(3, 6), (7, 6), (3, 1)], (255, 255, 255))
    for x in (4, 7, 10):
        c.rect(x, 9, 2, 2, INK)
    c.outline(INK)
    return c


def door():
    """An arched wooden door with a knob."""
    c = Canvas(ICON, ICON)
    c.rect(3, 1, 10, 9, WOOD)
    c.ellipse(8, 10, 5, 5, WOOD)
    c.rect(8, 1, 1, 13, WOOD_DARK)
    c.rect(10, 6, 2, 2, CURRENCY)
    c.outline(INK)
    return c


def chest():
    """A treasure chest: a wooden box, a lid with a band and a gold lock."""
    c = Canvas(ICON, ICON)
    c.rect(1, 2, 14, 7, WOOD)
    c.rounded_rect(1, 8, 14, 6, 3, WOOD_DARK)
    c.rect(1, 8, 14, 1, UPGRADE)
    c.rect(7, 6, 2, 4, CURRENCY)
    c.outline(INK)
    return c


def attack():
    """A sword pointing up and to the right."""
    c = Canvas(ICON, ICON)
    c.polygon([(5, 7), (13, 15), (15, 13), (7, 5)], STEEL)
    c.line(6, 6, 13, 13, FACE_LIGHT)
    c.polygon([(2, 8), (4, 10), (10, 4), (8, 2)], WOOD_DARK)
    c.rect(1, 1, 3, 3, WOOD)
    c.outline(INK)
    return c


# Sliced frames first, in a row of their own, then the small pictures in rows below them.
SLICED_FRAMES = {"white": white, "panel": panel, "button": button, "frame": frame, "tile": tile}
SMALL_FRAMES = {
    "heart_full": lambda: heart(1), "heart_half": lambda: heart(0.5), "heart_empty": lambda: heart(0),
    "coin": coin, "villager": villager, "lock": lock, "pause": pause,
    "arrow_left": lambda: arrow(False), "arrow_right": lambda: arrow(True), "trophy": trophy,
    "talk": talk, "door": door, "chest": chest, "attack": attack,
}
GAP = 2                          # clear pixels between frames, so nothing bleeds into a neighbour


def write_ui_sheet():
    """ui.png and ui.json: the sliced frames along the top, each with its border, then the small
    pictures eight to a row, each pivoted at its centre."""
    row_width = 8 * (ICON + GAP)
    small_rows = (len(SMALL_FRAMES) + 7) // 8
    width = max(len(SLICED_FRAMES) * (SLICED + GAP), row_width)
    height = SLICED + GAP + small_rows * (ICON + GAP)
    sheet = Canvas(width, height)
    frames = {}
    x = 0
    for name, draw in SLICED_FRAMES.items():
        picture = draw()
        y = height - picture.height
        sheet.blit(picture, x, y)
        border = 1 if picture.width < SLICED else BORDER
        frames[name] = {"rect": [x, y, picture.width, picture.height], "border": [border] * 4}
        x += picture.width + GAP
    for i, (name, draw) in enumerate(SMALL_FRAMES.items()):
        picture = draw()
        x = (i % 8) * (ICON + GAP)
        y = height - SLICED - GAP - (i // 8 + 1) * (ICON + GAP) + GAP
        sheet.blit(picture, x, y)
        frames[name] = {"rect": [x, y, ICON, ICON]}
    SPRITES.mkdir(parents=True, exist_ok=True)
    (SPRITES / "ui.png").write_bytes(sheet.png())
    lines = ",\n".join(f"    {json.dumps(f)}: {json.dumps(r)}" for f, r in frames.items())
    (SPRITES / "ui.json").write_text(
        "{\n" '  "texture": "resources/Sprites/ui.png",\n' f'  "pixelsPerUnit": {art_kit.PIXELS_PER_UNIT},\n'
        f'  "frames": {{\n{lines}\n  }}\n}}\n')


# --- the button template -----------------------------------------------------------------------------

UI_LAYER = 5
BUTTON_WIDTH, BUTTON_HEIGHT = 260, 64
HIGHLIGHT_SCALE = 1.08


def colour(name, alpha=1.0):
    return art_kit.unit_colour(UI_PALETTE[name][:3], alpha)


def button_template():
    """The menus' button: the face is the toolkit's button, tinted the selection colour while the pointer
    is over it; the frame round it, drawn 1.08 times the face's size in the selection colour, fades in
    while key navigation selects the button. The label reads dark on the light face; a copy localises it
    by writing the key of its LocalizedText."""
    face = {"type": "SpriteWidget", "fields": {
        "atlas": "ui", "spriteName": "button", "type": "Sliced", "width": BUTTON_WIDTH, "height": BUTTON_HEIGHT,
        "depth": 50, "autoResizeCollider": True}}
    return {"object": {
        "id": 1, "name": "Button", "layer": UI_LAYER,
        "components": [
            face,
            {"type": "BoxCollider", "fields": {"size": [BUTTON_WIDTH, BUTTON_HEIGHT, 0]}},
            {"type": "Button", "fields": {
                "tweenTarget": {"ref": 1, "component": "SpriteWidget"},
                "hoverColor": colour("selection"), "pressedColor": art_kit.unit_colour(
                    art_kit.scale(UI_PALETTE["selection"], 0.8)), "disabledColor": colour("disabled"),
                "duration": 0.1}},
            {"type": "OvWidgetBtn", "fields": {"m_label": {"ref": 3, "component": "OvWidgetTxt"}}},
            {"type": "OvUIButtonKeys", "fields": {"m_tweenTarget": {"ref": 2, "component": "ColorTweener"}}},
            {"type": "OvWidgetBtnSound", "fields": {"clip": "resources/Audio/ButtonClick.wav"}}],
        "children": [
            {"id": 2, "name": "Frame", "layer": UI_LAYER,
             "transform": {"scale": [HIGHLIGHT_SCALE, HIGHLIGHT_SCALE, 1]},
             "components": [
                 {"type": "SpriteWidget", "fields": {
                     "atlas": "ui", "spriteName": "frame", "type": "Sliced", "width": BUTTON_WIDTH,
                     "height": BUTTON_HEIGHT, "depth": 49, "color": colour("selection", 0)}},
                 # Real time: menus open while the game is paused.
                 {"type": "ColorTweener", "enabled": False, "fields": {
                     "duration": 0.12, "ignoreTimeScale": True, "from": colour("selection", 0),
                     "to": colour("selection"), "tweenFactor": 0}}]},
            {"id": 3, "name": "Label", "layer": UI_LAYER,
             "components": [
                 {"type": "Label", "fields": {
                     "text": "Button", "fontSize": 30, "width": BUTTON_WIDTH - 20, "height": 40,
                     "alignment": "Center", "overflow": "Shrink", "color": colour("panel"), "depth": 51}},
                 {"type": "OvWidgetTxt"},
                 # Without a key the label keeps the text a copy gives it; a copy names a key of the
                 # language table to show its text in the player's language.
                 {"type": "LocalizedText"}]}]}}


# --- item icons --------------------------------------------------------------------------------------

ICON_SIZE = 64
# Item id, label, kind, in the item tables' order: consumables, currencies, permanent upgrades. The heart
# containers and the heart piece show in the heart colour, whatever table they sit in.
ITEM_ICONS = [
    ("healthPotion", "HP", "consumable"), ("HyperPotion", "HyP", "consumable"),
    ("AutoPotion", "Auto", "consumable"), ("Sponge", "Spg", "consumable"),
    ("SuperSponge", "SSpg", "consumable"), ("EscapeWarp", "Warp", "consumable"),
    ("FirstHeartContainer", "H+1", "heart"), ("SecondHeartContainer", "H+2", "heart"),
    ("ThirdHeartContainer", "H+3", "heart"), ("VillagerDetector", "VDet", "consumable"),
    ("TreasureDetector", "TDet", "consumable"), ("BitForce", "Bit", "consumable"),
    ("FireOrbs", "Orbs", "consumable"),
    ("coin", "$", "currency"), ("heartPiece", "Ht", "heart"),
    ("Midas", "Mid", "upgrade"), ("Cerberus", "Cer", "upgrade"), ("WindSaber", "Wind", "upgrade"),
    ("SpeedGloves", "Spd", "upgrade"), ("Bat", "Bat", "upgrade"), ("MagnetBracelet", "Mag", "upgrade"),
    ("PowerRing", "Ring", "upgrade"), ("HeavyGloves", "Hvy", "upgrade"),
]
DEFAULT_ICON = ("noId", "?", "unknown")
SHADOW = (16, 18, 26)
# Above the panels and buttons of the screens that place icons (those stay below 60).
ICON_DEPTH = 60


def label(object_id, name, text, size, at, depth, rgb):
    return {"id": object_id, "name": name, "layer": UI_LAYER, "transform": {"position": [at[0], at[1], 0]},
            "components": [{"type": "Label", "fields": {
                "text": text, "fontSize": size, "width": ICON_SIZE - 4, "height": size + 4, "alignment": "Center",
                "overflow": "Shrink", "color": art_kit.unit_colour(rgb), "depth": depth}}]}


def icon_template(item_id, text, kind, sold=False):
    """A tile in the kind's colour with the label in white over a dark shadow one step down and right."""
    y = 12 if sold else 8   # a sold icon's label moves up, clear of the band
    children = [label(2, "Shadow", text, 26, (2, y - 2), ICON_DEPTH + 1, SHADOW),
                label(3, "Label", text, 26, (0, y), ICON_DEPTH + 2, UI_PALETTE["text"])]
    if sold:
        children.append({"id": 4, "name": "SoldBand", "layer": UI_LAYER, "transform": {"position": [0, -18, 0]},
                         "components": [{"type": "SpriteWidget", "fields": {
                             "atlas": "ui", "spriteName": "white", "type": "Sliced", "width": ICON_SIZE - 6,
                             "height": 20, "depth": ICON_DEPTH + 3, "color": art_kit.unit_colour(SHADOW, 0.85)}}]})
        children.append(label(5, "Sold", "SOLD", 16, (0, -18), ICON_DEPTH + 4, UI_PALETTE["text"]))
    return {"object": {
        "id": 1, "name": f"{item_id}Sold" if sold else item_id, "layer": UI_LAYER,
        "components": [{"type": "SpriteWidget", "fields": {
            "atlas": "ui", "spriteName": "tile", "type": "Sliced", "width": ICON_SIZE, "height": ICON_SIZE,
            "depth": ICON_DEPTH, "color": art_kit.unit_colour(UI_PALETTE[kind])}}],
        "children": children}}


def icon_templates():
    """File name to template: every item's icon, the default icon, then the upgrades' "Sold" icons."""
    icons = {item_id: icon_template(item_id, text, kind) for item_id, text, kind in ITEM_ICONS + [DEFAULT_ICON]}
    for item_id, text, kind in ITEM_ICONS:
        if kind == "upgrade":
            icons[f"{item_id}Sold"] = icon_template(item_id, text, kind, sold=True)
    return icons


def main():
    write_ui_sheet()
    (TEMPLATES / "icons").mkdir(parents=True, exist_ok=True)
    for name, template in icon_templates().items():
        (TEMPLATES / "icons" / f"{name}.json").write_text(art_kit.dump(template) + "\n")
    (TEMPLATES / "ui").mkdir(parents=True, exist_ok=True)
    (TEMPLATES / "ui" / "button.json").write_text(art_kit.dump(button_template()) + "\n")


if __name__ == "__main__":
    main()
