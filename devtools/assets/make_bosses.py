#!/usr/bin/env python3
"""Writes the bosses' placeholder art and templates. The Frawg is a huge, heavy frog seen from the side,
facing right: a broad body low to the ground, a wide head with a bulging eye on top and a jaw that drops
open, a thick folded hind leg and a stubby front leg; its tongue is a long strip that shoots out of the
mouth to the "tongueHitbox" bone at its tip, where the fight hangs its hit areas. Each is a skeleton of
flat boxes whose clips squash, stretch and swing them; the whole boss draws in its template's animation
colour, so the shape is what tells it apart. The templates follow the enemy layout
(enemies/core/template_layout.md). Run it from anywhere; it rewrites the files in data/ (or under
--data DIR) and nothing else. The build does not run it.

    python3 devtools/assets/make_bosses.py
"""

import art_kit
import make_jumpers as kit

RESOURCES = kit.RESOURCES
box, keys, clip, scale_track = kit.box, kit.keys, kit.clip, kit.scale_track

# The Frawg's clips with their lengths in seconds; the loops keep playing until the graph moves on.
FRAWG_CLIPS = {
    "idle": 1.2, "jumpAnticipation": 0.4, "jumpUpLoop": 0.4, "jumpApex": 0.2, "fallLoop": 0.4, "land": 0.3,
    "hopAnticipation": 0.25, "hopUpLoop": 0.3, "hopDownLoop": 0.3, "hopLand": 0.2,
    "attack": 1.0, "attackFail": 0.4, "attackSuccess": 0.6, "idleStunned": 0.8, "getHit": 0.3, "reset": 0.5,
    "die": 1.0,
}
FRAWG_LOOPS = ("idle", "jumpUpLoop", "fallLoop", "hopUpLoop", "hopDownLoop", "idleStunned")
# Where the tongue's tip lies: in the mouth, and shot out in front at full stretch.
TONGUE_IN = (0.9, 1.1)
TONGUE_OUT = (4.5, 0.6)


def frawg_rig():
    bones = [
        {"name": "root", "length": 0.4},
        {"name": "body", "parent": "root", "position": [0, 0.1], "length": 1.0},
        {"name": "jaw", "parent": "body", "position": [0.7, 1.05], "length": 0.6},
        {"name": "hindLeg", "parent": "root", "position": [-0.9, 0.3], "length": 0.5},
        {"name": "frontLeg", "parent": "root", "position": [0.8, 0.3], "length": 0.3},
        {"name": "tongueHitbox", "parent": "root", "position": list(TONGUE_IN), "length": 0.3},
    ]
    attachments = {
        "body": box([2.6, 1.4], [0, 0.85], 0.9),
        "back": box([1.6, 0.3], [-0.3, 1.65], 0.8),
        "belly": box([1.8, 0.35], [0.1, 0.3], 0.7),
        "head": box([1.2, 0.8], [0.9, 1.5], 0.95),
        "eye": box([0.45, 0.45], [0.8, 2.05], 1.0),
        "pupil": box([0.18, 0.22], [0.92, 2.07], 0.15),
        "jawBox": box([1.0, 0.25], [0.35, -0.1], 0.8),
        "thigh": box([1.0, 0.7], [0, 0.2], 0.75),
        "foot": box([1.0, 0.16], [0.15, -0.25], 0.6),
        "arm": box([0.22, 0.5], [0, -0.1], 0.7),
        "tongueTip": box([0.5, 0.3], [0, 0], 0.55),
    }
    slots = [
        {"name": "thigh", "bone": "hindLeg", "attachment": "thigh"},
        {"name": "foot", "bone": "hindLeg", "attachment": "foot"},
        {"name": "body", "bone": "body", "attachment": "body"},
        {"name": "back", "bone": "body", "attachment": "back"},
        {"name": "belly", "bone": "body", "attachment": "belly"},
        {"name": "head", "bone": "body", "attachment": "head"},
        {"name": "eye", "bone": "body", "attachment": "eye"},
        {"name": "pupil", "bone": "body", "attachment": "pupil"},
        {"name": "jaw", "bone": "jaw", "attachment": "jawBox"},
        {"name": "tongueTip", "bone": "tongueHitbox", "attachment": "tongueTip"},
        {"name": "arm", "bone": "frontLeg", "attachment": "arm"},
    ]
    L = FRAWG_CLIPS
    body = "body"
    tongue_out = {"tongueHitbox": {"position": keys([(0, TONGUE_OUT)])}, "jaw": {"rotation": keys([(0, -25)])}}
    tracks = {
        "idle": {body: scale_track([(0, (1, 1)), (L["idle"] / 2, (1.03, 0.97)), (L["idle"], (1, 1))])},
        "jumpAnticipation": {body: scale_track([(0, (1, 1)), (L["jumpAnticipation"], (1.2, 0.75))])},
        "jumpUpLoop": {body: scale_track([(0, (0.85, 1.2)), (L["jumpUpLoop"], (0.9, 1.15))]),
                       "hindLeg": {"rotation": keys([(0, -50), (L["jumpUpLoop"], -45)])}},
        "jumpApex": {body: scale_track([(0, (0.9, 1.1)), (L["jumpApex"], (1, 1))])},
        "fallLoop": {body: scale_track([(0, (0.95, 1.05)), (L["fallLoop"], (0.95, 1.05))])},
        "land": {body: scale_track([(0, (1.25, 0.7)), (L["land"], (1, 1))])},
        # The hop: the same cycle, shorter and lower, for the worn-out boss.
        "hopAnticipation": {body: scale_track([(0, (1, 1)), (L["hopAnticipation"], (1.1, 0.85))])},
        "hopUpLoop": {body: scale_track([(0, (0.95, 1.08)), (L["hopUpLoop"], (0.95, 1.08))])},
        "hopDownLoop": {body: scale_track([(0, (1, 1)), (L["hopDownLoop"], (1, 1))])},
        "hopLand": {body: scale_track([(0, (1.12, 0.85)), (L["hopLand"], (1, 1))])},
        # The lash: the tongue shoots out to full stretch and lies there for the rest of the clip.
        "attack": {"tongueHitbox": {"position": keys([(0, TONGUE_IN), (0.25, TONGUE_OUT), (L["attack"], TONGUE_OUT)])},
                   "jaw": {"rotation": keys([(0, 0), (0.2, -25), (L["attack"], -25)])}},
        "attackFail": dict(tongue_out, **{body: scale_track([(0, (1, 1)), (L["attackFail"], (1.05, 0.9))])}),
        "attackSuccess": {"tongueHitbox": {"position": keys([(0, TONGUE_OUT), (L["attackSuccess"], TONGUE_IN)])},
                          "jaw": {"rotation": keys([(0, -25), (L["attackSuccess"], 0)])}},
        "idleStunned": dict(tongue_out, **{"body": {"rotation": keys([(0, -3), (L["idleStunned"] / 2, 3),
                                                                       (L["idleStunned"], -3)])}}),
        "getHit": dict(tongue_out, **{body: scale_track([(0, (1.1, 0.9)), (L["getHit"], (1, 1))])}),
        "reset": {"tongueHitbox": {"position": keys([(0, TONGUE_OUT), (L["reset"], TONGUE_IN)])},
                  "jaw": {"rotation": keys([(0, -25), (L["reset"], 0)])}},
        "die": {body: scale_track([(0, (1, 1)), (L["die"] * 0.3, (1.3, 0.5)), (L["die"], (0.2, 0.1))])},
    }
    clips = [clip(name, length, name in FRAWG_LOOPS, tracks[name]) for name, length in L.items()]
    colliders = [{"name": "body", "bone": "body", "tag": "attack", "layer": kit.ENEMY_ATTACK_LAYER, "shape": "box",
                  "size": [2.4, 1.4], "offset": [0, 0.85]}]
    return {"bones": bones, "slots": slots, "colliders": colliders, "attachments": attachments, "clips": clips,
            "defaultClip": "idle"}


def main():
    (RESOURCES / "Skeletons" / "Enemies").mkdir(parents=True, exist_ok=True)
    art_kit.write_rig(RESOURCES, "Enemies/frawg", frawg_rig())
    kit.animation_template("frawg_animation", "FrawgAnimation", "frawg", "idle")
    # The bosses' templates have a folder of their own.
    kit.TEMPLATES = kit.TEMPLATES / "bosses"
    # A boss fights once: not pooled, never back; its hits come through the stunned tongue, not bounces.
    # A deep swamp green, clear of the hero's three form colours.
    kit.enemy_template("Frawg", "enemy_frawg", "frawg_animation", [0.25, 0.45, 0.2, 1], (2.6, 1.8),
                       npc_extra={"m_isBounceable": False, "m_alwaysRespawn": False, "m_supportsPooling": False})


if __name__ == "__main__":
    main()
