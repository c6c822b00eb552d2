#!/usr/bin/env python3
"""Writes the hopping enemies' placeholder art and templates: the slime blobble (a wobbling dome of
slime with two eyes, and the flat puddle it leaves where it started), the small frawg (a squat frog with
bulging eyes, folded hind legs and a wide mouth) and the jumper (a round, spiky ember of a creature that
leaps along an arc). Each is a skeleton of flat boxes whose clips squash and stretch them through the
hop; the whole enemy draws in its template's animation colour, so the shape is what tells them apart.
Each template follows the enemy layout (enemies/core/template_layout.md). Run it from anywhere; it
rewrites the files in data/ (or under --data DIR) and nothing else. The build does not run it.

    python3 devtools/assets/make_jumpers.py
"""

import art_kit
import make_walkers
# Every enemy template shares one builder, the walkers'; the scripts that build on this one reach it here.
from make_walkers import NPC_MASK, TEMPLATES, animation_components, animation_template, write_json  # noqa: F401

DATA = art_kit.data_root()
RESOURCES = DATA / "resources"

ENEMY_ATTACK_LAYER = 21

# The clips every hopping graph plays, with their lengths in seconds.
HOP_CLIPS = {"idle": 1.0, "jumpAnticipation": 0.3, "jumpUpLoop": 0.4, "jumpApex": 0.2, "fallLoop": 0.4,
             "land": 0.25, "die": 0.6}


def box(size, offset, shade=1.0):
    return {"type": "box", "size": size, "offset": offset, "color": [shade, shade, shade, 1.0]}


def coloured_box(size, offset, colour):
    return {"type": "box", "size": size, "offset": offset, "color": list(colour)}


def keys(times_values):
    return [[t] + (list(v) if isinstance(v, (list, tuple)) else [v]) for t, v in times_values]


def clip(name, length, loop, bones):
    return {"name": name, "length": length, "loop": loop, "bones": bones}


def scale_track(points):
    return {"scale": keys(points)}


def hop_clips(body, extra=None):
    """The hop cycle as squash and stretch of `body`; `extra` adds tracks per clip name."""
    extra = extra or {}
    L = HOP_CLIPS
    tracks = {
        "idle": {body: scale_track([(0, (1, 1)), (L["idle"] / 2, (1.05, 0.95)), (L["idle"], (1, 1))])},
        "jumpAnticipation": {body: scale_track([(0, (1, 1)), (L["jumpAnticipation"], (1.25, 0.7))])},
        "jumpUpLoop": {body: scale_track([(0, (0.8, 1.25)), (L["jumpUpLoop"], (0.85, 1.2))])},
        "jumpApex": {body: scale_track([(0, (0.9, 1.1)), (L["jumpApex"], (1, 1))])},
        "fallLoop": {body: scale_track([(0, (0.9, 1.1)), (L["fallLoop"], (0.92, 1.08))])},
        "land": {body: scale_track([(0, (1.3, 0.65)), (L["land"] * 0.5, (0.95, 1.05)), (L["land"], (1, 1))])},
        "die": {body: scale_track([(0, (1, 1)), (L["die"] * 0.3, (1.3, 0.5)), (L["die"], (0.2, 0.1))])},
    }
    clips = []
    for name, length in L.items():
        bones = dict(tracks[name])
        for bone, track in extra.get(name, {}).items():
            bones.setdefault(bone, {}).update(track)
        clips.append(clip(name, length, name in ("idle", "jumpUpLoop", "fallLoop"), bones))
    return clips


def slime_rig():
    """A slime seen from the side: a wide base under a dome, two eyes near the top."""
    bones = [
        {"name": "root", "length": 0.2},
        {"name": "body", "parent": "root", "position": [0, 0.05], "length": 0.4},
    ]
    attachments = {
        "base": box([1.0, 0.25], [0, 0.12], 0.8),
        "dome": box([0.8, 0.35], [0, 0.4], 0.95),
        "cap": box([0.45, 0.15], [0, 0.63], 1.0),
        "eyeLeft": box([0.1, 0.16], [0.05, 0.45], 0.2),
        "eyeRight": box([0.1, 0.16], [0.25, 0.45], 0.2),
        "drip": box([0.08, 0.12], [-0.4, 0.02], 0.7),
    }
    slots = [{"name": n, "bone": "body", "attachment": n} for n in ("drip", "base", "dome", "cap", "eyeLeft",
                                                                    "eyeRight")]
    colliders = [{"name": "slimeBody", "bone": "body", "tag": "attack", "layer": ENEMY_ATTACK_LAYER,
                  "shape": "box", "size": [0.9, 0.6], "offset": [0, 0.3]}]
    return {"bones": bones, "slots": slots, "colliders": colliders, "attachments": attachments,
            "clips": hop_clips("body"), "defaultClip": "idle"}


def puddle_rig():
    """The slime's puddle: a flat, uneven smear on the ground, in its own colour (nothing tints it)."""
    green, dark = (0.45, 0.7, 0.25, 0.85), (0.3, 0.5, 0.18, 0.85)
    attachments = {
        "smear": coloured_box([1.4, 0.08], [0, 0.04], green),
        "lump": coloured_box([0.5, 0.12], [-0.3, 0.06], dark),
        "blob": coloured_box([0.3, 0.1], [0.45, 0.05], dark),
    }
    return {"bones": [{"name": "root", "length": 0.2}],
            "slots": [{"name": n, "bone": "root", "attachment": n} for n in ("smear", "lump", "blob")],
            "attachments": attachments, "clips": [clip("idle", 1.0, True, {})], "defaultClip": "idle"}


def frawg_rig():
    """A small frog seen from the side, facing right: a squat body, a head with a bulging eye on top and a
    wide mouth, a folded hind leg behind and a short front leg."""
    bones = [
        {"name": "root", "length": 0.2},
        {"name": "body", "parent": "root", "position": [0, 0.05], "length": 0.4},
        {"name": "hindLeg", "parent": "root", "position": [-0.3, 0.1], "length": 0.2},
        {"name": "frontLeg", "parent": "root", "position": [0.3, 0.1], "length": 0.15},
    ]
    attachments = {
        "body": box([0.8, 0.4], [0, 0.3], 0.9),
        "head": box([0.4, 0.3], [0.3, 0.5], 0.95),
        "eye": box([0.16, 0.16], [0.3, 0.72], 1.0),
        "pupil": box([0.07, 0.08], [0.34, 0.73], 0.15),
        "mouth": box([0.3, 0.04], [0.35, 0.42], 0.3),
        "belly": box([0.5, 0.12], [0.05, 0.14], 0.7),
        "thigh": box([0.35, 0.22], [0, 0.08], 0.75),
        "foot": box([0.35, 0.06], [0.05, -0.06], 0.6),
        "arm": box([0.08, 0.2], [0, -0.02], 0.7),
    }
    slots = [
        {"name": "thigh", "bone": "hindLeg", "attachment": "thigh"},
        {"name": "foot", "bone": "hindLeg", "attachment": "foot"},
        {"name": "body", "bone": "body", "attachment": "body"},
        {"name": "belly", "bone": "body", "attachment": "belly"},
        {"name": "head", "bone": "body", "attachment": "head"},
        {"name": "mouth", "bone": "body", "attachment": "mouth"},
        {"name": "eye", "bone": "body", "attachment": "eye"},
        {"name": "pupil", "bone": "body", "attachment": "pupil"},
        {"name": "arm", "bone": "frontLeg", "attachment": "arm"},
    ]
    # The hind leg kicks out on the way up and tucks back in for the landing.
    kick = {"hindLeg": {"rotation": keys([(0, 0), (0.1, -50), (HOP_CLIPS["jumpUpLoop"], -45)])}}
    tuck = {"hindLeg": {"rotation": keys([(0, -30), (HOP_CLIPS["land"], 0)])}}
    colliders = [{"name": "body", "bone": "body", "tag": "attack", "layer": ENEMY_ATTACK_LAYER, "shape": "box",
                  "size": [0.8, 0.5], "offset": [0, 0.3]}]
    return {"bones": bones, "slots": slots, "colliders": colliders, "attachments": attachments,
            "clips": hop_clips("body", {"jumpUpLoop": kick, "land": tuck}), "defaultClip": "idle"}


def jumper_rig():
    """A round ember creature: a ball with flame-tongue spikes on top and at the sides, and two eyes."""
    bones = [
        {"name": "root", "length": 0.2},
        {"name": "body", "parent": "root", "position": [0, 0.45], "length": 0.4},
    ]
    attachments = {
        "ball": box([0.8, 0.8], [0, 0], 0.9),
        "core": box([0.5, 0.5], [0, -0.05], 1.0),
        "flameTop": box([0.15, 0.3], [0, 0.5], 0.8),
        "flameLeft": box([0.12, 0.22], [-0.25, 0.45], 0.75),
        "flameRight": box([0.12, 0.22], [0.25, 0.45], 0.75),
        "flameBack": box([0.25, 0.12], [-0.5, 0.05], 0.75),
        "eyeLeft": box([0.1, 0.14], [0.08, 0.1], 0.15),
        "eyeRight": box([0.1, 0.14], [0.26, 0.1], 0.15),
    }
    order = ("flameBack", "flameLeft", "flameRight", "flameTop", "ball", "core", "eyeLeft", "eyeRight")
    slots = [{"name": n, "bone": "body", "attachment": n} for n in order]
    colliders = [{"name": "body", "bone": "body", "tag": "attack", "layer": ENEMY_ATTACK_LAYER, "shape": "box",
                  "size": [0.8, 0.8], "offset": [0, 0]}]
    return {"bones": bones, "slots": slots, "colliders": colliders, "attachments": attachments,
            "clips": hop_clips("body"), "defaultClip": "idle"}


def enemy_template(*args, **kwargs):
    """The shared enemy template, written under this module's `TEMPLATES`: a script may point that at its
    own folder (the bosses keep theirs apart) before it builds."""
    make_walkers.enemy_template(*args, folder=TEMPLATES, **kwargs)


def main():
    (RESOURCES / "Skeletons" / "Enemies").mkdir(parents=True, exist_ok=True)
    art_kit.write_rig(RESOURCES, "Enemies/slime_blobble", slime_rig())
    art_kit.write_rig(RESOURCES, "Enemies/slime_puddle", puddle_rig())
    art_kit.write_rig(RESOURCES, "Enemies/small_frawg", frawg_rig())
    art_kit.write_rig(RESOURCES, "Enemies/jumper", jumper_rig())
    animation_template("slime_blobble_animation", "SlimeBlobbleAnimation", "slime_blobble", "idle")
    animation_template("small_frawg_animation", "SmallFrawgAnimation", "small_frawg", "idle")
    animation_template("jumper_animation", "JumperAnimation", "jumper", "idle")
    # The puddle lies under the slime at its feet; the slime's first hop leaves it behind. It draws
    # behind the slime.
    puddle = {"id": 10, "name": "SlimePuddle", "transform": {"position": [0, -0.35, 0]},
              "components": animation_components("slime_puddle", "idle", sorting_order=7)}
    # Colours kept clear of the hero's three form colours.
    enemy_template("SlimeBlobble", "enemy_slime_blobble", "slime_blobble_animation", [0.55, 0.8, 0.3, 1],
                   (1.0, 0.7), children_extra=[puddle])
    enemy_template("SmallFrawg", "enemy_small_frawg", "small_frawg_animation", [0.3, 0.6, 0.35, 1], (0.8, 0.6))
    enemy_template("Jumper", "enemy_jumper", "jumper_animation", [0.7, 0.25, 0.35, 1], (0.8, 0.8),
                   npc_type="JumpingNpc", npc_extra={"jumpHeight": 6.0})


if __name__ == "__main__":
    main()
