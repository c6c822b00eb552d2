#!/usr/bin/env python3
"""Writes the hero's placeholder art: one skeleton per form, the animation template over each, the
landing-dust effect of each form, the effects of his form changes, blast, strikes and slams, their
particle sprites, and the sword the "Cerberus" upgrade throws.

Until the hero has drawn art, each form is a small character drawn in the box of its character
controller, on a rig of two bones ("root" at the feet, "hands" in front at mid height): a body in the
form's colour with a darker outline, and over it a face (eyes on the front, the side the hands are on)
and feet. The body is drawn white and tinted by its slot, so the form's exact colour reaches the screen
while no picture holds it. Every form carries the same clips under the same names, so a form change can
carry the current clip over. The hands carry the "attack" collider, on only in the middle of the strikes
and slams. Run it
from anywhere; it rewrites the files in data/ (or under --data DIR) and nothing else. The build does not
run it.

    python3 devtools/assets/make_hero_art.py
"""

import json

import art_kit
from art_kit import Canvas

DATA = art_kit.data_root()

# Form sizes match the character controllers of the hero template: height h, radius r, box 2r x h.
# Colours are the kit's exact form colours (multiples of 51 in 8 bits), so screenshots find them exactly.
FORMS = [
    {"index": 1, "height": 1.0, "radius": 0.4, "color": art_kit.unit_colour(art_kit.FORM1)},
    {"index": 2, "height": 1.5, "radius": 0.45, "color": art_kit.unit_colour(art_kit.FORM2)},
    {"index": 3, "height": 2.0, "radius": 0.6, "color": art_kit.unit_colour(art_kit.FORM3)},
]

DUST_COLOR = [0.8, 0.72, 0.56, 0.85]

PPU = art_kit.PIXELS_PER_UNIT
SPRITES = DATA / "resources" / "Sprites"

# The body is drawn white and its slot tints it the form's colour: white times the tint is the tint
# exactly. The outline is a dark grey, so it reaches the screen as a dark shade of the same colour.
BODY = (255, 255, 255)
BODY_OUTLINE = (64, 64, 64)
EYE_WHITE = (250, 250, 240)
PUPIL = (20, 18, 30)
BROW = (40, 30, 30)
SHOE = (128, 80, 46)
SHOE_DARK = (70, 44, 28)


def picture_size(form):
    """The pictures' pixels: the controller box at the world art's density."""
    return round(2 * form["radius"] * PPU), round(form["height"] * PPU)


def eye(c, x, y, height=2):
    """An eye looking forward (+x): white behind, pupil in front."""
    c.rect(x, y, 1, height, EYE_WHITE)
    c.rect(x + 1, y, 1, height, PUPIL)


def shoe(c, x, y, w):
    c.rect(x, y, w, 2, SHOE)
    c.rect(x, y, w, 1, SHOE_DARK)


def round_one(w, h):
    """The first form: a small round blob on two little feet."""
    body, face = Canvas(w, h), Canvas(w, h)
    body.ellipse(w / 2, h / 2 + 0.5, w / 2 - 0.9, h / 2 - 1.4, BODY)
    body.outline(BODY_OUTLINE)
    eye(face, 7, 9, 3)
    eye(face, 10, 9, 3)
    shoe(face, 2, 0, 4)
    shoe(face, 7, 0, 4)
    return body, face


def agile(w, h):
    """"Agile": a lean, tall body on long thin legs, arms hanging to the knees."""
    body, face = Canvas(w, h), Canvas(w, h)
    body.rounded_rect(3, 9, w - 6, h - 10, 4, BODY)        # head and trunk in one
    body.rect(4, 2, 2, 8, BODY)                              # legs
    body.rect(w - 6, 2, 2, 8, BODY)
    body.rect(1, 8, 1, 9, BODY)                              # arms, apart from the trunk by a pixel
    body.rect(w - 2, 8, 1, 9, BODY)
    body.outline(BODY_OUTLINE)
    eye(face, 7, h - 7)
    eye(face, 10, h - 7)
    shoe(face, 3, 0, 3)
    shoe(face, w - 6, 0, 4)
    return body, face


def bruiser(w, h):
    """"Bruiser": broad and heavy, a small head on wide shoulders, thick arms ending in fists, narrower
    hips on short thick legs, a frowning brow."""
    body, face = Canvas(w, h), Canvas(w, h)
    body.rounded_rect(6, h - 9, 8, 8, 3, BODY)                                # the head
    body.rounded_rect(1, h - 15, w - 2, 7, 3, BODY)                           # the shoulders
    body.polygon([(6, 6), (w - 6, 6), (w - 5, h - 12), (5, h - 12)], BODY)     # the trunk, narrower at the hips
    body.rect(1, 11, 3, h - 22, BODY)                                         # arms, apart from the trunk below
    body.rect(w - 4, 11, 3, h - 22, BODY)
    body.ellipse(2.5, 10, 1.6, 2.2, BODY)                                     # fists
    body.ellipse(w - 2.5, 10, 1.6, 2.2, BODY)
    body.rect(6, 2, 3, 5, BODY)                                               # legs
    body.rect(w - 9, 2, 3, 5, BODY)
    body.outline(BODY_OUTLINE)
    eye(face, 9, h - 6)
    eye(face, 12, h - 6)
    face.rect(8, h - 4, 6, 1, BROW)
    shoe(face, 5, 0, 5)
    shoe(face, w - 10, 0, 5)
    return body, face


DRAW = {1: round_one, 2: agile, 3: bruiser}


def write_form_sheet(form):
    """One sheet a form: the tinted body on the left, the face and feet on the right."""
    n = form["index"]
    w, h = picture_size(form)
    body, face = DRAW[n](w, h)
    sheet = Canvas(2 * w, h)
    sheet.blit(body, 0, 0)
    sheet.blit(face, w, 0)
    SPRITES.mkdir(parents=True, exist_ok=True)
    (SPRITES / f"quib_form{n}.png").write_bytes(sheet.png())
    (SPRITES / f"quib_form{n}.json").write_text(
        "{\n" f'  "texture": "resources/Sprites/quib_form{n}.png",\n  "pixelsPerUnit": {PPU},\n'
        '  "frames": {\n'
        f'    "body": {{"rect": [0, 0, {w}, {h}]}},\n'
        f'    "face": {{"rect": [{w}, 0, {w}, {h}]}}\n'
        "  }\n}\n")


def r3(value):
    return round(value, 4)


# The collider the form controllers relay to the strikes: tag exactly "attack", on the friendly attack
# layer, around the hands and a little ahead of them.
ATTACK_COLLIDER = "attack"
ATTACK_LAYER = 22


def attack_collider(h):
    return {"name": ATTACK_COLLIDER, "bone": "hands", "tag": "attack", "layer": ATTACK_LAYER, "shape": "box",
            "size": [r3(0.6 * h), r3(0.6 * h)], "offset": [r3(0.1 * h), 0]}


def clips(h, r):
    """The clips every form has. Scale keys squash the box about the feet (the root bone's origin)."""
    hx, hy = r3(r), r3(0.5 * h)           # hands: the box's front edge at mid height
    return [
        # A slow breath and a bob of the hands.
        {"name": "idle", "length": 1.0, "loop": True, "bones": {
            "root": {"scale": [[0, 1, 1], [0.5, 0.98, 1.04], [1.0, 1, 1]]},
            "hands": {"position": [[0, hx, hy], [0.5, hx, r3(hy + 0.04 * h)], [1.0, hx, hy]]}}},
        # A rock from side to side, hands swinging.
        {"name": "walk", "length": 0.6, "loop": True, "bones": {
            "root": {"rotation": [[0, 0], [0.15, 4], [0.3, 0], [0.45, -4], [0.6, 0]],
                     "scale": [[0, 1, 1], [0.15, 1.02, 0.97], [0.3, 1, 1], [0.45, 1.02, 0.97], [0.6, 1, 1]]},
            "hands": {"position": [[0, hx, hy], [0.3, r3(hx + 0.1), hy], [0.6, hx, hy]]}}},
        # Leaning forward, bouncing twice as fast as the walk.
        {"name": "run", "length": 0.4, "loop": True, "bones": {
            "root": {"rotation": [[0, -8], [0.4, -8]],
                     "scale": [[0, 1, 1], [0.1, 1.04, 0.94], [0.2, 1, 1], [0.3, 1.04, 0.94], [0.4, 1, 1]]},
            "hands": {"position": [[0, r3(hx + 0.1), hy], [0.2, hx, r3(hy - 0.05 * h)],
                                   [0.4, r3(hx + 0.1), hy]]}}},
        # Stretched upward while rising.
        {"name": "jumpUpLoop", "length": 0.5, "loop": True, "bones": {
            "root": {"scale": [[0, 0.9, 1.1], [0.25, 0.88, 1.12], [0.5, 0.9, 1.1]]},
            "hands": {"position": [[0, hx, r3(0.8 * h)], [0.5, hx, r3(0.8 * h)]]}}},
        # Back to round at the top of the jump.
        {"name": "jumpApex", "length": 0.25, "bones": {
            "root": {"scale": [[0, 0.9, 1.1], [0.25, 1, 1]]},
            "hands": {"position": [[0, hx, r3(0.8 * h)], [0.25, hx, r3(0.65 * h)]]}}},
        # Slightly stretched, hands up, while falling.
        {"name": "fall", "length": 0.5, "loop": True, "bones": {
            "root": {"scale": [[0, 0.96, 1.05], [0.25, 0.95, 1.06], [0.5, 0.96, 1.05]]},
            "hands": {"position": [[0, hx, r3(0.9 * h)], [0.25, hx, r3(0.95 * h)], [0.5, hx, r3(0.9 * h)]]}}},
        # The squash on landing.
        {"name": "land", "length": 0.25, "bones": {
            "root": {"scale": [[0, 1, 1], [0.08, 1.25, 0.75], [0.25, 1, 1]]},
            "hands": {"position": [[0, hx, hy], [0.08, r3(hx + 0.1), r3(0.35 * h)], [0.25, hx, hy]]}}},
        # Knocked back and upright again.
        {"name": "getHit", "length": 0.4, "bones": {
            "root": {"rotation": [[0, 0], [0.08, 14], [0.4, 0]],
                     "scale": [[0, 1, 1], [0.08, 0.9, 1.08], [0.4, 1, 1]]}}},
        # Topples over and flattens.
        {"name": "die", "length": 1.6, "bones": {
            "root": {"rotation": [[0, 0], [0.3, 10], [1.0, -90], [1.6, -90]],
                     "scale": [[0, 1, 1], [1.0, 1, 1], [1.6, 1.1, 0.6]]}}},
        # Two hops with the hands up.
        {"name": "celebrate", "length": 1.0, "bones": {
            "root": {"position": [[0, 0, 0], [0.25, 0, r3(0.3 * h)], [0.5, 0, 0], [0.75, 0, r3(0.3 * h)],
                                  [1.0, 0, 0]],
                     "scale": [[0, 1, 1], [0.05, 1.15, 0.85], [0.25, 0.92, 1.08], [0.5, 1.15, 0.85],
                               [0.75, 0.92, 1.08], [1.0, 1, 1]]},
            "hands": {"position": [[0, hx, hy], [0.25, hx, r3(1.1 * h)], [0.5, hx, hy], [0.75, hx, r3(1.1 * h)],
                                   [1.0, hx, hy]]}}},
        # A shiver that grows, gathering for the blast.
        {"name": "devoCharge", "length": 0.6, "bones": {
            "root": {"scale": [[0, 1, 1], [0.1, 1.04, 0.97], [0.2, 0.97, 1.03], [0.3, 1.06, 0.95],
                               [0.4, 0.95, 1.05], [0.5, 1.08, 0.93], [0.6, 1, 1]]}}},
        # Puffs out and back.
        {"name": "devoBlast", "length": 0.3, "bones": {
            "root": {"scale": [[0, 1, 1], [0.08, 1.3, 1.2], [0.3, 1, 1]]}}},
    ] + strike_clips(h, r) + swim_clips(h, r)


def strike_clips(h, r):
    """The strikes and slams. Each turns the "attack" collider on for its middle part, when the blow
    lands; the recovery turns it off."""
    hx, hy = r3(r), r3(0.5 * h)
    reach = r3(r + 0.45 * h)              # the hands thrown forward, half a body ahead
    lunge = r3(0.2 * h)                   # the body follows the blow
    return [
        # A quick jab: lean in, hands straight out, back.
        {"name": "attack", "length": 0.4, "bones": {
            "root": {"position": [[0, 0, 0], [0.1, lunge, 0], [0.25, lunge, 0], [0.4, 0, 0]],
                     "rotation": [[0, 0], [0.1, -10], [0.3, -4], [0.4, 0]],
                     "scale": [[0, 1, 1], [0.1, 1.06, 0.95], [0.4, 1, 1]]},
            "hands": {"position": [[0, hx, hy], [0.1, reach, hy], [0.25, reach, hy], [0.4, hx, hy]]}},
         "colliders": {ATTACK_COLLIDER: {"enabled": [[0, False], [0.08, True], [0.26, False]]}}},
        # Both hands raised behind the head, then brought down in front in one heavy swing.
        {"name": "strongAttack", "length": 0.7, "bones": {
            "root": {"position": [[0, 0, 0], [0.25, r3(-0.5 * lunge), 0], [0.4, lunge, 0], [0.6, lunge, 0],
                                  [0.7, 0, 0]],
                     "rotation": [[0, 0], [0.25, 12], [0.4, -16], [0.6, -6], [0.7, 0]],
                     "scale": [[0, 1, 1], [0.25, 0.96, 1.05], [0.4, 1.1, 0.9], [0.7, 1, 1]]},
            "hands": {"position": [[0, hx, hy], [0.25, r3(-0.3 * r), r3(1.05 * h)], [0.4, reach, r3(0.3 * h)],
                                   [0.6, reach, r3(0.3 * h)], [0.7, hx, hy]]}},
         "colliders": {ATTACK_COLLIDER: {"enabled": [[0, False], [0.32, True], [0.55, False]]}}},
        # A swipe forward and down while in the air.
        {"name": "airAttack", "length": 0.35, "bones": {
            "root": {"position": [[0, 0, 0], [0.1, lunge, 0], [0.25, lunge, 0], [0.35, 0, 0]],
                     "rotation": [[0, 0], [0.1, -14], [0.35, 0]]},
            "hands": {"position": [[0, hx, r3(0.7 * h)], [0.1, reach, hy], [0.25, reach, r3(0.25 * h)],
                                   [0.35, hx, hy]]}},
         "colliders": {ATTACK_COLLIDER: {"enabled": [[0, False], [0.06, True], [0.25, False]]}}},
        # Diving straight down, hands first under the feet: the whole fall strikes.
        {"name": "slamFall", "length": 0.3, "loop": True, "bones": {
            "root": {"scale": [[0, 0.9, 1.1], [0.15, 0.88, 1.12], [0.3, 0.9, 1.1]]},
            "hands": {"position": [[0, r3(0.5 * r), r3(0.05 * h)], [0.15, r3(0.5 * r), 0],
                                   [0.3, r3(0.5 * r), r3(0.05 * h)]]}},
         "colliders": {ATTACK_COLLIDER: {"enabled": [[0, True]]}}},
        # The impact: flattened, hands spread on the ground, then up again.
        {"name": "slamLand", "length": 0.3, "bones": {
            "root": {"scale": [[0, 1.35, 0.65], [0.15, 1.15, 0.85], [0.3, 1, 1]]},
            "hands": {"position": [[0, reach, r3(0.05 * h)], [0.15, reach, r3(0.1 * h)], [0.3, hx, hy]]}},
         "colliders": {ATTACK_COLLIDER: {"enabled": [[0, False], [0.02, True], [0.15, False]]}}},
        # Hands raised high, then brought down on the ground in front.
        {"name": "groundSlam", "length": 0.35, "bones": {
            "root": {"position": [[0, 0, 0], [0.15, 0, r3(0.25 * h)], [0.25, 0, 0], [0.35, 0, 0]],
                     "scale": [[0, 1, 1], [0.15, 0.92, 1.1], [0.25, 1.25, 0.78], [0.35, 1.2, 0.82]]},
            "hands": {"position": [[0, hx, hy], [0.15, hx, r3(1.1 * h)], [0.25, reach, r3(0.05 * h)],
                                   [0.35, reach, r3(0.05 * h)]]}},
         "colliders": {ATTACK_COLLIDER: {"enabled": [[0, False], [0.2, True], [0.33, False]]}}},
        # Getting up from the slam.
        {"name": "groundSlamRecover", "length": 0.3, "bones": {
            "root": {"scale": [[0, 1.2, 0.82], [0.3, 1, 1]]},
            "hands": {"position": [[0, reach, r3(0.05 * h)], [0.3, hx, hy]]}}},
    ]


def wall_clips(h, r):
    """On walls and ledges. In the hang the hands sit at the top of the box, so the box hangs below the
    ledge with the hands on it."""
    hx, hy = r3(r), r3(0.5 * h)
    return [
        # Pressed to the wall, hands up on it, a small judder as it rubs down.
        {"name": "wallSlide", "length": 0.3, "loop": True, "bones": {
            "root": {"rotation": [[0, -6], [0.3, -6]],
                     "scale": [[0, 0.94, 1.04], [0.15, 0.96, 1.02], [0.3, 0.94, 1.04]]},
            "hands": {"position": [[0, hx, r3(0.85 * h)], [0.15, hx, r3(0.8 * h)], [0.3, hx, r3(0.85 * h)]]}}},
        # Hanging from the hands, breathing sideways only, so the hands stay level with the ledge.
        {"name": "ledgeGrab", "length": 1.0, "loop": True, "bones": {
            "root": {"scale": [[0, 1, 1], [0.5, 0.96, 1], [1.0, 1, 1]]},
            "hands": {"position": [[0, hx, r3(h)], [1.0, hx, r3(h)]]}}},
        # Hauling up over the hands, then leaning forward onto the ledge.
        {"name": "ledgePullUp", "length": 0.4, "bones": {
            "root": {"rotation": [[0, 0], [0.2, -12], [0.4, 0]],
                     "scale": [[0, 0.92, 1.08], [0.2, 1.08, 0.92], [0.4, 1, 1]]},
            "hands": {"position": [[0, hx, r3(h)], [0.2, hx, r3(0.3 * h)], [0.4, hx, hy]]}}},
    ]


def block_clips(h, r):
    """Holding, pushing and pulling a block: the hands stay on the block's face at chest height."""
    hx, hy = r3(r + 0.05), r3(0.55 * h)   # hands reaching a little past the front edge
    return [
        # Braced against the block, a slight crouch.
        {"name": "grab", "length": 0.6, "loop": True, "bones": {
            "root": {"scale": [[0, 1.03, 0.97], [0.3, 1.04, 0.96], [0.6, 1.03, 0.97]]},
            "hands": {"position": [[0, hx, hy], [0.6, hx, hy]]}}},
        # Leaning into it, shoving step by step.
        {"name": "push", "length": 0.6, "loop": True, "bones": {
            "root": {"rotation": [[0, -10], [0.3, -13], [0.6, -10]],
                     "scale": [[0, 1.03, 0.97], [0.15, 1.06, 0.94], [0.3, 1.03, 0.97], [0.45, 1.06, 0.94],
                               [0.6, 1.03, 0.97]]},
            "hands": {"position": [[0, hx, hy], [0.3, r3(hx + 0.05), hy], [0.6, hx, hy]]}}},
        # Leaning back, heaving it along.
        {"name": "pull", "length": 0.6, "loop": True, "bones": {
            "root": {"rotation": [[0, 10], [0.3, 13], [0.6, 10]],
                     "scale": [[0, 1.03, 0.97], [0.15, 1.06, 0.94], [0.3, 1.03, 0.97], [0.45, 1.06, 0.94],
                               [0.6, 1.03, 0.97]]},
            "hands": {"position": [[0, hx, hy], [0.3, r3(hx - 0.05), hy], [0.6, hx, hy]]}}},
    ]


def swim_clips(h, r):
    """In the water. The first form floats and paddles at the surface; the Agile form strokes, glides
    and punches under water, the punch turning the "attack" collider on for its middle part."""
    hx, hy = r3(r), r3(0.5 * h)
    reach = r3(r + 0.45 * h)
    return [
        # Paddling with the hands, tipped forward, sinking a little.
        {"name": "waterWalk", "length": 0.5, "loop": True, "bones": {
            "root": {"rotation": [[0, -6], [0.25, -10], [0.5, -6]]},
            "hands": {"position": [[0, r3(hx + 0.1), r3(0.3 * h)], [0.25, hx, r3(0.15 * h)],
                                   [0.5, r3(hx + 0.1), r3(0.3 * h)]]}}},
        # Settling on the surface: squashed, then round.
        {"name": "bobStart", "length": 0.3, "bones": {
            "root": {"scale": [[0, 1.15, 0.88], [0.3, 1, 1]]}}},
        # Up and down like a cork.
        {"name": "bob", "length": 1.0, "loop": True, "bones": {
            "root": {"position": [[0, 0, 0], [0.5, 0, r3(0.06 * h)], [1.0, 0, 0]],
                     "rotation": [[0, 0], [0.5, 3], [1.0, 0]]},
            "hands": {"position": [[0, hx, r3(0.3 * h)], [0.5, hx, r3(0.35 * h)], [1.0, hx, r3(0.3 * h)]]}}},
        # Treading water: arms sweep slowly.
        {"name": "swimIdle", "length": 1.2, "loop": True, "bones": {
            "root": {"rotation": [[0, 0], [0.6, -4], [1.2, 0]]},
            "hands": {"position": [[0, hx, hy], [0.6, r3(hx + 0.1), r3(0.4 * h)], [1.2, hx, hy]]}}},
        # One stroke: stretched out, arms pulled back.
        {"name": "swimFast", "length": 0.4, "bones": {
            "root": {"rotation": [[0, -70], [0.4, -70]],
                     "scale": [[0, 0.9, 1.12], [0.2, 1.05, 0.95], [0.4, 1, 1]]},
            "hands": {"position": [[0, r3(hx + 0.2), r3(0.9 * h)], [0.2, r3(-0.5 * r), hy], [0.4, hx, hy]]}}},
        # Gliding forward with small kicks.
        {"name": "swimSlow", "length": 0.8, "loop": True, "bones": {
            "root": {"rotation": [[0, -70], [0.4, -66], [0.8, -70]]},
            "hands": {"position": [[0, r3(hx + 0.15), r3(0.8 * h)], [0.4, r3(hx + 0.1), r3(0.85 * h)],
                                   [0.8, r3(hx + 0.15), r3(0.8 * h)]]}}},
        # A punch straight ahead, slowed by the water.
        {"name": "swimPunch", "length": 0.35, "bones": {
            "root": {"rotation": [[0, 0], [0.1, -12], [0.35, 0]]},
            "hands": {"position": [[0, hx, hy], [0.1, reach, hy], [0.22, reach, hy], [0.35, hx, hy]]}},
         "colliders": {ATTACK_COLLIDER: {"enabled": [[0, False], [0.08, True], [0.24, False]]}}},
    ]


def depixel_clip(form):
    """Leaving the level by a warp point: the hero flickers, stretches thin and fades out over a second,
    body and face together, and stays gone (the clip does not loop)."""
    c = form["color"]
    body = [[0, *c[:3], 1.0], [0.2, *c[:3], 0.5], [0.3, *c[:3], 0.9], [0.6, *c[:3], 0.35], [0.7, *c[:3], 0.6],
            [1.0, *c[:3], 0.0]]
    face = [[0, 1, 1, 1, 1.0], [0.2, 1, 1, 1, 0.4], [0.3, 1, 1, 1, 0.8], [0.6, 1, 1, 1, 0.2], [1.0, 1, 1, 1, 0.0]]
    return {"name": "depixel", "length": 1.0, "bones": {
                "root": {"scale": [[0, 1, 1], [0.3, 0.85, 1.15], [1.0, 0.3, 1.6]]}},
            "slots": {"body": {"color": body}, "face": {"color": face}}}


def with_attack_off(clip_list):
    """The bone runtime leaves a collider on in every clip without a key for it: every clip that does not
    strike keys it off from its start, or the standing hero would hit whatever he touches."""
    for clip in clip_list:
        clip.setdefault("colliders", {ATTACK_COLLIDER: {"enabled": [[0, False]]}})
    return clip_list


def skeleton(form):
    h, r = form["height"], form["radius"]
    return {
        "bones": [
            {"name": "root", "length": r3(0.5 * h)},
            {"name": "hands", "parent": "root", "position": [r3(r), r3(0.5 * h)], "length": 0.1},
        ],
        # Both pictures fill the controller box, standing on the feet.
        "slots": [{"name": "body", "bone": "root", "attachment": "body", "color": form["color"]},
                  {"name": "face", "bone": "root", "attachment": "face"}],
        "colliders": [attack_collider(h)],
        "attachments": {
            part: {"type": "sprite", "sprite": f"resources/Sprites/quib_form{form['index']}.json#{part}",
                   "size": [r3(2 * r), r3(h)], "offset": [0, r3(0.5 * h)]}
            for part in ("body", "face")
        },
        "clips": with_attack_off(clips(h, r) + wall_clips(h, r) + block_clips(h, r) + [depixel_clip(form)]),
        "defaultClip": "idle",
    }


# --- particle sprites ---------------------------------------------------------------------------------

# Drawn white and grey with alpha: each particle system tints its sprite with the particle's colour, so
# one picture serves any colour, and the alpha makes a puff or a spark rather than an opaque box.
PARTICLE_SIZE = 8


def clear_white(alpha):
    return (255, 255, 255, max(0, min(255, int(round(alpha)))))


def puff():
    """Dust: a round cloud, dense in the middle and thinning to the rim, lighter on top."""
    c, n = Canvas(PARTICLE_SIZE, PARTICLE_SIZE), PARTICLE_SIZE
    for y in range(n):
        for x in range(n):
            d = (((x + 0.5 - n / 2) / (n / 2)) ** 2 + ((y + 0.5 - n / 2) / (n / 2)) ** 2) ** 0.5
            if d <= 1.0:
                grey = 255 if y >= n / 2 else 215
                c.set(x, y, (grey, grey, grey, max(0, min(255, int(round(230 * (1.0 - d * d)) + 25)))))
    return c


def ring():
    """The blast: a bright ring, clear in the middle."""
    c, n = Canvas(PARTICLE_SIZE, PARTICLE_SIZE), PARTICLE_SIZE
    for y in range(n):
        for x in range(n):
            d = (((x + 0.5 - n / 2) / (n / 2)) ** 2 + ((y + 0.5 - n / 2) / (n / 2)) ** 2) ** 0.5
            if 0.45 <= d <= 1.0:
                c.set(x, y, clear_white(255 * (1.0 - abs(d - 0.72) / 0.28)))
    return c


def mote():
    """The charge: a bright dot with a faint glow round it."""
    c = Canvas(PARTICLE_SIZE, PARTICLE_SIZE)
    c.ellipse(4, 4, 3.5, 3.5, clear_white(70))
    c.ellipse(4, 4, 2.2, 2.2, clear_white(150))
    c.rect(3, 3, 2, 2, clear_white(255))
    return c


def star():
    """The ding: a four-pointed sparkle."""
    c = Canvas(PARTICLE_SIZE, PARTICLE_SIZE)
    c.rect(3, 0, 2, 8, clear_white(140))
    c.rect(0, 3, 8, 2, clear_white(140))
    c.rect(2, 2, 4, 4, clear_white(200))
    c.rect(3, 3, 2, 2, clear_white(255))
    return c


def diamond():
    """The devolve: a small falling chip of light."""
    c = Canvas(PARTICLE_SIZE, PARTICLE_SIZE)
    c.polygon([(4, 0), (7, 4), (4, 8), (1, 4)], clear_white(170))
    c.polygon([(4, 2), (5.5, 4), (4, 6), (2.5, 4)], clear_white(255))
    return c


def shard():
    """The spark: a thin bright streak with a hot core, fading at both tips."""
    c = Canvas(PARTICLE_SIZE, PARTICLE_SIZE)
    c.polygon([(0, 4), (4, 2.8), (8, 4), (4, 5.2)], clear_white(120))
    c.polygon([(1.5, 4), (4, 3.3), (6.5, 4), (4, 4.7)], clear_white(220))
    c.rect(3, 3, 2, 2, clear_white(255))
    return c


PARTICLE_SPRITES = {"quib_dust": puff, "quib_blast": ring, "quib_charge": mote, "quib_ding": star,
                    "quib_devolve": diamond, "quib_spark": shard}


def particle_texture(name):
    return f"resources/Sprites/Particles/{name}.png"


def write_particle_sprites():
    folder = SPRITES / "Particles"
    folder.mkdir(parents=True, exist_ok=True)
    for name, draw in PARTICLE_SPRITES.items():
        (folder / f"{name}.png").write_bytes(draw().png())


def animation_template(form):
    n = form["index"]
    return {"object": {
        "id": 1, "name": f"QuibForm{n}Animation",
        "components": [
            {"type": "BoneRig", "fields": {"m_skeleton": f"resources/Skeletons/quib_form{n}.json",
                                           "m_defaultClip": "idle", "m_playAutomatically": True}},
            {"type": "BoneRenderer", "fields": {"m_sortingLayerName": "Default", "m_sortingOrder": 10}},
            {"type": "OvBoneAnim"},
        ]}}


def dust_template(form):
    """A short puff, left behind where the hero landed (world space). Effects are placed at their
    parent's origin, so the hero's landing state hangs it on the "root" bone: the feet. It draws just
    behind the hero (his art is order 10), so his feet stay in front of the dust they kick up."""
    n, r = form["index"], form["radius"]
    return {"object": {
        "id": 1, "name": f"QuibForm{n}LandDust",
        "components": [
            {"type": "ParticleSystem", "fields": {
                "m_sortingLayerName": "Default", "m_sortingOrder": 9,
                "duration": 0.1, "looping": False, "startLifetime": 0.4, "startSpeed": r3(1.0 + 0.4 * n),
                "startSize": r3(0.12 + 0.06 * n), "startColor": DUST_COLOR, "gravityModifier": 0.0,
                "simulationSpace": "World", "maxParticles": 32, "playOnAwake": False,
                "emissionRate": r3(80 + 40 * n), "shape": "Cone", "shapeRadius": r3(r), "shapeAngle": 75.0,
                "colorOverLifetimeStart": [1, 1, 1, 1], "colorOverLifetimeEnd": [1, 1, 1, 0],
                "sizeOverLifetimeStart": 1.0, "sizeOverLifetimeEnd": 1.6, "seed": n,
                "texture": particle_texture("quib_dust")}},
            {"type": "OvPSAnim"},
        ]}}


def wall_slide_dust_template():
    """The dust the Bruiser's fast slide scrapes off a wall: always playing, emitting nothing until the
    hero's wall-slide animator turns its rate up and moves it to the wall's side of him."""
    return {"object": {
        "id": 1, "name": "WallSlideDust", "transform": {"position": [0, 0.3, 0]},
        "components": [
            {"type": "ParticleSystem", "fields": {
                "m_sortingLayerName": "Default", "m_sortingOrder": 9,
                "duration": 1.0, "looping": True, "startLifetime": 0.35, "startSpeed": 1.2,
                "startSize": 0.2, "startColor": DUST_COLOR, "gravityModifier": -0.1,
                "simulationSpace": "World", "maxParticles": 24, "playOnAwake": True,
                "emissionRate": 0.0, "shape": "Cone", "shapeRadius": 0.1, "shapeAngle": 30.0,
                "colorOverLifetimeStart": [1, 1, 1, 1], "colorOverLifetimeEnd": [1, 1, 1, 0],
                "sizeOverLifetimeStart": 1.0, "sizeOverLifetimeEnd": 1.8, "seed": 7,
                "texture": particle_texture("quib_dust")}},
        ]}}


def particles(name, fields):
    # The hero's effects draw just below the enemies'.
    return art_kit.particle_template(name, fields, sorting_order=11)


# The hero's form-change and blast effects, shared by every form. One-shots are over within a second.
HERO_EFFECTS = {
    # The devolution blast: a ring of light thrown out all round.
    "quib_devo_blast": particles("QuibDevoBlast", {
        "duration": 0.08, "looping": False, "startLifetime": 0.35, "startSpeed": 6.0, "startSize": 0.22,
        "startColor": [0.7, 0.95, 1.0, 1.0], "maxParticles": 48, "emissionRate": 400.0, "shape": "Point",
        "sizeOverLifetimeStart": 1.0, "sizeOverLifetimeEnd": 0.4, "seed": 11,
        "texture": particle_texture("quib_blast")}),
    # The glow while the blast gathers: motes drawn in toward the hero, for as long as the charge lasts.
    "quib_devo_charge": particles("QuibDevoCharge", {
        "duration": 0.6, "looping": True, "startLifetime": 0.3, "startSpeed": -2.0, "startSize": 0.12,
        "startColor": [0.7, 0.95, 1.0, 0.9], "maxParticles": 32, "emissionRate": 50.0, "shape": "Circle",
        "shapeRadius": 0.7, "sizeOverLifetimeStart": 1.0, "sizeOverLifetimeEnd": 0.3, "seed": 12,
        "texture": particle_texture("quib_charge")}),
    # Growing into the next form: golden sparks thrown upward.
    "quib_ding": particles("QuibDing", {
        "duration": 0.15, "looping": False, "startLifetime": 0.6, "startSpeed": 3.5, "startSize": 0.16,
        "startColor": [1.0, 0.85, 0.2, 1.0], "gravityModifier": 0.4, "maxParticles": 40, "emissionRate": 200.0,
        "shape": "Cone", "shapeRadius": 0.4, "shapeAngle": 35.0, "seed": 13,
        "texture": particle_texture("quib_ding")}),
    # The Bruiser landing: a broad cloud of dust thrown out low to both sides.
    "quib_bruiser_land": particles("QuibBruiserLand", {
        "duration": 0.1, "looping": False, "startLifetime": 0.5, "startSpeed": 3.0, "startSize": 0.4,
        "startColor": [0.78, 0.7, 0.56, 0.9], "simulationSpace": "World", "maxParticles": 48,
        "emissionRate": 400.0, "shape": "Cone", "shapeRadius": 0.6, "shapeAngle": 85.0,
        "sizeOverLifetimeStart": 1.0, "sizeOverLifetimeEnd": 1.8, "seed": 15,
        "texture": particle_texture("quib_dust")}),
    # A slam hitting the ground: hot streaks thrown up and falling back.
    "quib_slam_spark": particles("QuibSlamSpark", {
        "duration": 0.08, "looping": False, "startLifetime": 0.35, "startSpeed": 7.0, "startSize": 0.2,
        "startColor": [1.0, 0.92, 0.55, 1.0], "gravityModifier": 0.8, "simulationSpace": "World",
        "maxParticles": 40, "emissionRate": 400.0, "shape": "Cone", "shapeRadius": 0.3, "shapeAngle": 70.0,
        "sizeOverLifetimeStart": 1.0, "sizeOverLifetimeEnd": 0.5, "seed": 16,
        "texture": particle_texture("quib_spark")}),
    # Shrinking into the form below: pale sparks falling away all round.
    "quib_devolve": particles("QuibDevolve", {
        "duration": 0.15, "looping": False, "startLifetime": 0.5, "startSpeed": 2.0, "startSize": 0.14,
        "startColor": [0.75, 0.8, 1.0, 1.0], "gravityModifier": 0.6, "maxParticles": 40, "emissionRate": 200.0,
        "shape": "Point", "seed": 14, "texture": particle_texture("quib_devolve")}),
}


# The hero's mark on an enemy he strikes: the core makes a copy under the enemy, which plays at once.
HIT_SPARK = particles("QuibHitSpark", {
    "duration": 0.06, "looping": False, "startLifetime": 0.2, "startSpeed": 4.0, "startSize": 0.18,
    "startColor": [1.0, 1.0, 0.8, 1.0], "maxParticles": 16, "emissionRate": 200.0, "shape": "Point",
    "sizeOverLifetimeStart": 1.0, "sizeOverLifetimeEnd": 0.3, "seed": 17, "texture": particle_texture("quib_spark")})
HIT_SPARK["object"]["components"][0]["fields"]["playOnAwake"] = True


# --- the sword ----------------------------------------------------------------------------------------

BLADE = (214, 222, 230)
BLADE_EDGE = (120, 130, 142)
GUARD = (176, 140, 40)
GRIP = (92, 56, 30)
SWORD_SIZE = (24, 7)


def sword():
    """A short sword flying point first to the right: a pale blade, a gold crossguard, a brown grip."""
    w, h = SWORD_SIZE
    c = Canvas(w, h)
    c.polygon([(7, 1), (19, 1), (24, 3.5), (19, 6), (7, 6)], BLADE_EDGE)  # the edges and the point
    c.polygon([(7, 2), (19, 2), (22.5, 3.5), (19, 5), (7, 5)], BLADE)     # the flat of the blade
    c.rect(8, 3, 12, 1, (240, 244, 248))                                   # the shine along the blade
    c.rect(5, 0, 2, 7, GUARD)                                              # the crossguard
    c.rect(1, 2, 4, 3, GRIP)                                               # the grip
    c.rect(0, 2, 1, 3, GUARD)                                              # the pommel
    return c


def write_sword():
    w, h = SWORD_SIZE
    (SPRITES / "quib_sword.png").write_bytes(sword().png())
    (SPRITES / "quib_sword.json").write_text(
        "{\n" '  "texture": "resources/Sprites/quib_sword.png",\n' f'  "pixelsPerUnit": {PPU},\n'
        '  "frames": {\n' f'    "sword": {{"rect": [0, 0, {w}, {h}]}}\n' "  }\n}\n")


def sword_template():
    """The thrown sword: a shot of the hero's side (the friendly attack layer), its damage volume a
    child the size of the blade."""
    w, h = SWORD_SIZE
    size = [r3(w / PPU), r3(h / PPU), 1]
    return {"object": {
        "id": 1, "name": "QuibCerebusSword", "layer": ATTACK_LAYER,
        "components": [
            {"type": "SpriteRenderer", "fields": {"m_sprite": "resources/Sprites/quib_sword.json#sword",
                                                  "m_sortingOrder": 12}},
            {"type": "BoxCollider", "fields": {"isTrigger": True, "size": size}},
            {"type": "Rigidbody", "fields": {"isKinematic": False, "useGravity": False}},
            {"type": "Projectile"},
        ],
        "children": [
            {"id": 2, "name": "Damage", "layer": ATTACK_LAYER,
             "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": size}},
                            {"type": "AnimationHitDetector"}]},
        ]}}


def write_skeleton(path, data):
    # One clip per line keeps the files short and diffs readable.
    lines = ["{"]
    for key in ("bones", "slots", "colliders"):
        items = ",\n    ".join(json.dumps(item) for item in data[key])
        lines.append(f'  "{key}": [\n    {items}\n  ],')
    lines.append(f'  "attachments": {json.dumps(data["attachments"])},')
    clip_lines = ",\n    ".join(json.dumps(clip) for clip in data["clips"])
    lines.append(f'  "clips": [\n    {clip_lines}\n  ],')
    lines.append(f'  "defaultClip": {json.dumps(data["defaultClip"])}')
    lines.append("}")
    path.write_text("\n".join(lines) + "\n")


def write_json(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(art_kit.dump(data) + "\n")


def main():
    write_particle_sprites()
    skeletons = DATA / "resources" / "Skeletons"
    skeletons.mkdir(parents=True, exist_ok=True)
    for form in FORMS:
        n = form["index"]
        write_form_sheet(form)
        write_skeleton(skeletons / f"quib_form{n}.json", skeleton(form))
        write_json(DATA / "templates" / "hero" / f"quib_form{n}_animation.json", animation_template(form))
        write_json(DATA / "templates" / "hero" / "effects" / f"quib_form{n}_land_dust.json", dust_template(form))
    for name, effect in HERO_EFFECTS.items():
        write_json(DATA / "templates" / "hero" / "effects" / f"{name}.json", effect)
    write_json(DATA / "templates" / "hero" / "effects" / "quib_hit_spark.json", HIT_SPARK)
    write_json(DATA / "templates" / "hero" / "effects" / "quib_wall_slide_dust.json", wall_slide_dust_template())
    write_sword()
    write_json(DATA / "templates" / "hero" / "quib_cerebus_sword.json", sword_template())


if __name__ == "__main__":
    main()
