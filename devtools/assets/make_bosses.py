#!/usr/bin/env python3
"""Writes the bosses' placeholder art and templates. The Frawg is a huge, heavy frog seen from the side,
facing right: a broad body low to the ground, a wide head with a bulging eye on top and a jaw that drops
open, a thick folded hind leg and a stubby front leg; its tongue is a long strip that shoots out of the
mouth to the "tongueHitbox" bone at its tip, where the fight hangs its hit areas. Each is a skeleton of
flat boxes whose clips squash, stretch and swing them; the whole boss draws in its template's animation
colour, so the shape is what tells it apart.

The slime boss is a huge slime mound: a wide, sagging base under a tall dome, a hard ridged crust on its
crown (its shield), two eyes and a wide mouth that gapes to spit its spores and vomit; it vomits little
green globs. Its spores are round puffballs ringed with stubby spikes, on a short stalk.

The forest boss, the dragon beetle, is a huge horned beetle seen from the side, facing left: a domed shell
split by a seam, a long curved horn over a heavy head, leathery wings that lift from under the shell and
six legs. Its minions are little leaf bugs: a flat leaf-shaped back on thin legs, with two feelers. The templates follow the enemy layout
(enemies/core/template_layout.md). Run it from anywhere; it rewrites the files in data/ (or under
--data DIR) and nothing else. The build does not run it.

    python3 devtools/assets/make_bosses.py
"""

import json

import art_kit
import make_jumpers as kit
from art_kit import Canvas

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


# The cave boss's clips; its flight and hover loop, the rest play once.
CAVE_CLIPS = {"idle": 1.0, "fly": 0.5, "attack": 0.6, "getHit": 0.3, "die": 1.2}
CAVE_LOOPS = ("idle", "fly")


def cave_boss_rig():
    """A huge cave angler seen from the side, facing right: a round heavy head-body with a gaping jaw of
    fangs, two leathery bat wings on its back and, arching over its brow on a long stalk, the glowing
    bulb that lights a hole in the dark ("bulb", where hits land). "spawn" is the throat the shots leave
    from; "aim" points forward and down, and its right axis is the fan's centre line."""
    bones = [
        {"name": "root", "length": 0.4},
        {"name": "body", "parent": "root", "position": [0, 0], "length": 1.2},
        {"name": "jaw", "parent": "body", "position": [0.5, -0.35], "length": 0.8},
        {"name": "wingBack", "parent": "body", "position": [-0.3, 0.7], "length": 1.4},
        {"name": "wingFront", "parent": "body", "position": [0.1, 0.6], "length": 1.4},
        {"name": "stalk", "parent": "body", "position": [0.4, 0.95], "length": 0.9},
        {"name": "bulb", "parent": "stalk", "position": [0.7, 0.85], "length": 0.3},
        {"name": "spawn", "parent": "body", "position": [1.15, -0.15], "length": 0.2},
        {"name": "aim", "parent": "body", "position": [1.15, -0.15], "rotation": -35, "length": 0.5},
    ]
    attachments = {
        "head": box([2.2, 1.7], [0, 0.1], 0.85),
        "brow": box([1.4, 0.35], [0.2, 0.95], 0.7),
        "belly": box([1.6, 0.4], [-0.1, -0.6], 0.75),
        "eye": box([0.3, 0.3], [0.75, 0.5], 1.0),
        "pupil": box([0.12, 0.16], [0.8, 0.5], 0.1),
        "jawBox": box([1.1, 0.3], [0.35, -0.1], 0.8),
        "fangTop1": box([0.1, 0.3], [0.85, -0.32], 1.0),
        "fangTop2": box([0.1, 0.25], [0.55, -0.3], 1.0),
        "fangLow": box([0.1, 0.25], [0.7, 0.1], 1.0),
        "wingBackBox": box([1.6, 0.5], [-0.7, 0.35], 0.55),
        "wingBackTip": box([0.7, 0.4], [-1.6, 0.1], 0.5),
        "wingFrontBox": box([1.6, 0.5], [-0.8, 0.3], 0.7),
        "wingFrontTip": box([0.7, 0.4], [-1.7, 0.05], 0.65),
        "stalkLow": box([0.14, 0.7], [0, 0.35], 0.7),
        "stalkHigh": box([0.6, 0.14], [0.35, 0.8], 0.7),
        "bulbBox": box([0.5, 0.5], [0, 0], 1.0),
        "bulbGlow": box([0.3, 0.3], [0, 0], 1.0),
    }
    slots = [
        {"name": "wingBack", "bone": "wingBack", "attachment": "wingBackBox"},
        {"name": "wingBackTip", "bone": "wingBack", "attachment": "wingBackTip"},
        {"name": "stalkLow", "bone": "body", "attachment": "stalkLow"},
        {"name": "stalkHigh", "bone": "body", "attachment": "stalkHigh"},
        {"name": "head", "bone": "body", "attachment": "head"},
        {"name": "brow", "bone": "body", "attachment": "brow"},
        {"name": "belly", "bone": "body", "attachment": "belly"},
        {"name": "eye", "bone": "body", "attachment": "eye"},
        {"name": "pupil", "bone": "body", "attachment": "pupil"},
        {"name": "fangTop1", "bone": "body", "attachment": "fangTop1"},
        {"name": "fangTop2", "bone": "body", "attachment": "fangTop2"},
        {"name": "jaw", "bone": "jaw", "attachment": "jawBox"},
        {"name": "fangLow", "bone": "jaw", "attachment": "fangLow"},
        {"name": "bulb", "bone": "bulb", "attachment": "bulbBox"},
        {"name": "bulbGlow", "bone": "bulb", "attachment": "bulbGlow"},
        {"name": "wingFront", "bone": "wingFront", "attachment": "wingFrontBox"},
        {"name": "wingFrontTip", "bone": "wingFront", "attachment": "wingFrontTip"},
    ]
    L = CAVE_CLIPS

    def flap(length, degrees):
        return {"wingBack": {"rotation": keys([(0, degrees), (length / 2, -degrees), (length, degrees)])},
                "wingFront": {"rotation": keys([(0, -degrees), (length / 2, degrees), (length, -degrees)])}}

    tracks = {
        "idle": dict(flap(L["idle"], 15), body={"position": keys([(0, (0, 0)), (L["idle"] / 2, (0, 0.15)),
                                                                  (L["idle"], (0, 0))])}),
        "fly": flap(L["fly"], 30),
        # The jaw drops as the fan leaves its throat.
        "attack": dict(flap(L["attack"], 10), jaw={"rotation": keys([(0, 0), (0.2, -30), (L["attack"], 0)])}),
        "getHit": {"body": scale_track([(0, (1.15, 0.85)), (L["getHit"], (1, 1))])},
        "die": {"body": scale_track([(0, (1, 1)), (L["die"] * 0.3, (1.2, 0.7)), (L["die"], (0.2, 0.1))])},
    }
    clips = [clip(name, length, name in CAVE_LOOPS, tracks[name]) for name, length in L.items()]
    colliders = [{"name": "body", "bone": "body", "tag": "attack", "layer": kit.ENEMY_ATTACK_LAYER, "shape": "box",
                  "size": [2.0, 1.5], "offset": [0, 0.1]}]
    return {"bones": bones, "slots": slots, "colliders": colliders, "attachments": attachments, "clips": clips,
            "defaultClip": "idle"}


def stalactite_rig():
    """A stalactite: a spike of rock narrowing downward in three steps from a broad root."""
    attachments = {
        "rootRock": box([0.9, 0.4], [0, 0.6], 0.55),
        "upper": box([0.6, 0.5], [0, 0.15], 0.6),
        "lower": box([0.35, 0.5], [0, -0.3], 0.65),
        "tip": box([0.14, 0.35], [0, -0.7], 0.7),
    }
    slots = [{"name": n, "bone": "root", "attachment": n} for n in ("rootRock", "upper", "lower", "tip")]
    return {"bones": [{"name": "root", "length": 0.4}], "slots": slots, "attachments": attachments,
            "clips": [clip("idle", 1.0, True, {})], "defaultClip": "idle"}


def stalactite_template():
    """The pooled stalactite: a trigger on a kinematic body that falls under gravity once the boss drops it."""
    kit.write_json(kit.TEMPLATES / "CaveBossStalactite.json", {"object": {
        "id": 1, "name": "CaveBossStalactite", "layer": 21,
        "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [0.5, 1.6, 1]}},
            {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": True}},
            {"type": "CaveBossStalactite", "fields": {"art": {"ref": 2}}}],
        "children": [{"id": 2, "name": "Art", "transform": {"position": [0, 0.9, 0]},
                      "components": kit.animation_components("stalactite", "idle", sorting_order=9)}]}})


SLIME_CLIPS = {"idle": 1.4, "attack": 1.0, "vomit": 0.5, "getHit": 0.3, "block": 0.4, "die": 1.2}
SLIME_LOOPS = ("idle", "vomit")
# The moment in the spore attack's clip at which the spores leave the mouth.
SLIME_ATTACK_TRIGGER = 0.55
SPORE_CLIPS = {"idle1": 0.8, "idle2": 1.1, "bounce": 0.3, "die": 0.6}
SPORE_LOOPS = ("idle1", "idle2")
VOMIT = (118, 168, 44)
VOMIT_LIGHT = (186, 214, 96)
VOMIT_OUTLINE = (46, 72, 20)
SPRITES = RESOURCES / "Sprites"


def mirrored(rig):
    """The rig turned to face the other way: every x and every turn negated. Enemy art is drawn facing
    right, and the art's facing flips it to the left."""
    for bone in rig["bones"]:
        if "position" in bone:
            bone["position"][0] = -bone["position"][0]
    for part in list(rig["attachments"].values()) + rig.get("colliders", []):
        part["offset"][0] = -part["offset"][0]
    for c in rig["clips"]:
        for track in c["bones"].values():
            for k in track.get("rotation", []):
                k[1] = -k[1]
            for k in track.get("position", []):
                k[1] = -k[1]
    return rig


def slime_boss_rig():
    """The slime mound from the side, laid out facing left (its mouth, eyes and crust on the left) and
    mirrored to face right like every enemy's art."""
    bones = [
        {"name": "root", "length": 0.4},
        {"name": "body", "parent": "root", "position": [0, 0.1], "length": 1.2},
        {"name": "crust", "parent": "body", "position": [0.1, 2.1], "length": 0.6},
        {"name": "mouth", "parent": "body", "position": [-0.9, 0.9], "length": 0.4},
    ]
    attachments = {
        "base": box([3.2, 0.7], [0, 0.35], 0.8),
        "dome": box([2.6, 1.2], [0, 1.2], 0.92),
        "top": box([1.8, 0.5], [0.1, 1.95], 1.0),
        "drip": box([0.2, 0.35], [1.5, 0.1], 0.7),
        "crustPlate": box([1.6, 0.25], [0, 0.1], 0.55),
        "ridge1": box([0.25, 0.3], [-0.5, 0.35], 0.5),
        "ridge2": box([0.25, 0.35], [0, 0.38], 0.5),
        "ridge3": box([0.25, 0.3], [0.5, 0.35], 0.5),
        "eyeBack": box([0.3, 0.42], [-0.2, 1.55], 0.2),
        "eyeFront": box([0.3, 0.42], [-0.75, 1.5], 0.2),
        "lip": box([0.9, 0.16], [0.2, 0.2], 0.6),
        "gullet": box([0.7, 0.3], [0.25, 0], 0.25),
    }
    slots = [
        {"name": "drip", "bone": "body", "attachment": "drip"},
        {"name": "base", "bone": "body", "attachment": "base"},
        {"name": "dome", "bone": "body", "attachment": "dome"},
        {"name": "top", "bone": "body", "attachment": "top"},
        {"name": "eyeBack", "bone": "body", "attachment": "eyeBack"},
        {"name": "eyeFront", "bone": "body", "attachment": "eyeFront"},
        {"name": "gullet", "bone": "mouth", "attachment": "gullet"},
        {"name": "lip", "bone": "mouth", "attachment": "lip"},
        {"name": "crustPlate", "bone": "crust", "attachment": "crustPlate"},
        {"name": "ridge1", "bone": "crust", "attachment": "ridge1"},
        {"name": "ridge2", "bone": "crust", "attachment": "ridge2"},
        {"name": "ridge3", "bone": "crust", "attachment": "ridge3"},
    ]
    L = SLIME_CLIPS
    body = "body"
    gape = {"mouth": {"scale": keys([(0, (1, 1)), (0.3 * L["attack"], (1.3, 2.2)), (L["attack"], (1, 1))])}}
    tracks = {
        "idle": {body: scale_track([(0, (1, 1)), (L["idle"] / 2, (1.04, 0.95)), (L["idle"], (1, 1))])},
        "attack": dict(gape, **{body: scale_track([(0, (1, 1)), (0.4 * L["attack"], (0.9, 1.12)),
                                                  (0.6 * L["attack"], (1.1, 0.9)), (L["attack"], (1, 1))])}),
        "vomit": {"mouth": {"scale": keys([(0, (1.3, 2.0)), (L["vomit"] / 2, (1.4, 2.4)), (L["vomit"], (1.3, 2.0))])},
                  body: scale_track([(0, (1, 1)), (L["vomit"] / 2, (1.02, 0.97)), (L["vomit"], (1, 1))])},
        "getHit": {body: scale_track([(0, (1.15, 0.85)), (L["getHit"], (1, 1))])},
        # The crust takes the blow: it rocks and the mound ducks under it.
        "block": {"crust": {"rotation": keys([(0, 0), (0.1, 8), (0.25, -5), (L["block"], 0)])},
                  body: scale_track([(0, (1, 1)), (0.1, (1.05, 0.92)), (L["block"], (1, 1))])},
        "die": {body: scale_track([(0, (1, 1)), (L["die"] * 0.3, (1.3, 0.6)), (L["die"], (1.6, 0.08))])},
    }
    clips = [clip(name, length, name in SLIME_LOOPS, tracks[name]) for name, length in L.items()]
    clips[list(L).index("attack")]["triggers"] = [{"time": SLIME_ATTACK_TRIGGER, "tag": "attack"}]
    colliders = [{"name": "body", "bone": "body", "tag": "attack", "layer": kit.ENEMY_ATTACK_LAYER, "shape": "box",
                  "size": [3.0, 1.6], "offset": [0, 0.8]}]
    return mirrored({"bones": bones, "slots": slots, "colliders": colliders, "attachments": attachments,
                     "clips": clips, "defaultClip": "idle"})


def spore_rig():
    """A puffball seen from the side: a round head of stacked boxes ringed with spikes, on a short stalk."""
    bones = [
        {"name": "root", "length": 0.2},
        {"name": "ball", "parent": "root", "position": [0, 0.3], "length": 0.3},
    ]
    attachments = {
        "core": box([0.5, 0.5], [0, 0], 0.95),
        "wide": box([0.65, 0.3], [0, 0], 0.9),
        "tall": box([0.3, 0.65], [0, 0], 0.9),
        "spikeUp": box([0.1, 0.16], [0, 0.38], 0.6),
        "spikeDown": box([0.1, 0.16], [0, -0.38], 0.6),
        "spikeLeft": box([0.16, 0.1], [-0.38, 0], 0.6),
        "spikeRight": box([0.16, 0.1], [0.38, 0], 0.6),
        "eye": box([0.1, 0.12], [-0.12, 0.06], 0.15),
        "stalk": box([0.12, 0.22], [0.05, -0.28], 0.7),
    }
    slots = [{"name": n, "bone": "ball", "attachment": n} for n in
             ("stalk", "spikeUp", "spikeDown", "spikeLeft", "spikeRight", "wide", "tall", "core", "eye")]
    L = SPORE_CLIPS
    tracks = {
        "idle1": {"ball": {"rotation": keys([(0, 0), (L["idle1"] / 2, 20), (L["idle1"], 0)])}},
        "idle2": {"ball": scale_track([(0, (1, 1)), (L["idle2"] / 2, (1.1, 0.9)), (L["idle2"], (1, 1))])},
        "bounce": {"ball": scale_track([(0, (1.35, 0.7)), (L["bounce"] / 2, (0.85, 1.15)), (L["bounce"], (1, 1))])},
        "die": {"ball": scale_track([(0, (1, 1)), (L["die"] * 0.4, (1.4, 1.4)), (L["die"], (0.1, 0.1))])},
    }
    clips = [clip(name, length, name in SPORE_LOOPS, tracks[name]) for name, length in L.items()]
    colliders = [{"name": "ball", "bone": "ball", "tag": "attack", "layer": kit.ENEMY_ATTACK_LAYER, "shape": "box",
                  "size": [0.6, 0.6], "offset": [0, 0]}]
    return {"bones": bones, "slots": slots, "colliders": colliders, "attachments": attachments, "clips": clips,
            "defaultClip": "idle1"}


def vomit_glob():
    """A glob of slime half a unit across: a round drop with a trailing drip and a light fleck."""
    c = Canvas(8, 8)
    c.ellipse(3.5, 4, 3, 2.8, VOMIT)
    c.rect(6, 5, 1, 2, VOMIT)
    c.rect(2, 2, 2, 1, VOMIT_LIGHT)
    c.outline(VOMIT_OUTLINE)
    return c


def vomit_template():
    """The vomit: one glob, a trigger body flying without gravity that hurts the hero it touches."""
    return {"object": {"id": 1, "name": "SlimeBossVomit", "layer": kit.ENEMY_ATTACK_LAYER, "components": [
        {"type": "SpriteRenderer", "fields": {"m_sprite": "resources/Sprites/slime_vomit.json#shot",
                                              "m_sortingOrder": 12}},
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [0.35, 0.35, 1]}},
        {"type": "Rigidbody", "fields": {"isKinematic": False, "useGravity": False}},
        {"type": "Projectile", "fields": {"m_destroyEffectTemplate": {"ref": 3}}}],
        "children": [{"id": 2, "name": "Damage", "layer": kit.ENEMY_ATTACK_LAYER, "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [0.35, 0.35, 1]}},
            {"type": "AnimationHitDetector"}]},
            {"id": 10, "name": "EffectTemplates", "active": False,
             "children": [{"id": 3, "template": "templates/objects/stone_dust.json"}]}]}}


def point(pid, name, at, degrees):
    """A point under the boss's root whose forward axis lies in the picture, `degrees` counter-clockwise
    from the right: a turn about y lays forward along x, one about x first tips it up or down."""
    if 90 < degrees % 360 < 270:
        rotation = [degrees - 180, -90, 0]
    else:
        rotation = [-degrees, 90, 0]
    return {"id": pid, "name": name, "transform": {"position": [at[0], at[1], 0], "rotation": rotation}}


def patch_template(name, change):
    """Rewrites a template the shared layout wrote, with `change` applied to its root object."""
    path = kit.TEMPLATES / f"{name}.json"
    data = json.loads(path.read_text())
    change(data["object"])
    kit.write_json(path, data)


def find(obj, oid):
    for child in obj.get("children", []):
        if child.get("id") == oid:
            return child
    raise KeyError(oid)


# Where the spores leave the mound and which way they fly: round its crown and sides, all inside the
# arena's walls.
SPORE_POINTS = [((-1.6, 0.6), 150), ((-1.2, 1.3), 120), ((-0.4, 1.6), 100), ((0.4, 1.6), 80), ((1.2, 1.3), 60),
                ((1.6, 0.6), 30)]
SLIME_SIZE = (3.0, 2.4)


def slime_boss_templates():
    w, h = SLIME_SIZE
    boss = {"m_isBounceable": False, "m_alwaysRespawn": False, "m_supportsPooling": False}
    # A murky olive slime and a tan puffball, clear of the hero's three form colours.
    kit.enemy_template("SlimeBoss", "enemy_slime_boss", "slime_boss_animation", [0.55, 0.68, 0.22, 1], SLIME_SIZE,
                       npc_extra=boss)
    kit.enemy_template("SlimeBossSpore", "enemy_slime_boss_spore", "slime_boss_spore_animation",
                       [0.8, 0.66, 0.42, 1], (0.6, 0.6),
                       npc_extra={"m_alwaysRespawn": False, "m_supportsPooling": False, "m_dropsLoot": False})

    def boss_parts(root):
        parts = [point(20 + i, f"Spore{i}", at, degrees) for i, (at, degrees) in enumerate(SPORE_POINTS)]
        # The mouth on the left of the mound, aiming the vomit straight across the arena at the hero's height.
        parts.append(point(30, "VomitSpawnPoint", (-1.5, -0.85), 180))
        # The crust on its crown: blows there land on the shield, not on the slime.
        parts.append({"id": 31, "name": "Shield", "transform": {"position": [0.1, h / 2 + 0.1, 0]}, "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [1.8, 0.6, 1]}},
            {"type": "SlimeBossAttackDetector", "fields": {"m_character": {"ref": 1, "component": "Npc"}}},
            {"type": "SlimeBossShieldBreakAction"}]})
        root["children"][-1:-1] = parts
        movement = find(root, 2)
        fsm = movement["components"][0]["fields"]
        fsm["variables"] = dict({"spore": "templates/enemies/bosses/SlimeBossSpore.json"},
                                **{f"spore{i}": {"ref": 20 + i} for i in range(len(SPORE_POINTS))},
                                vomitSpawnPoint={"ref": 30})
        movement["components"].append(
            {"type": "ProjectileGenerator", "fields": {"projectileTemplate": {"ref": 60, "component": "Projectile"}}})
        # The globs are made anew and go when they land; their dust comes from a prototype the boss keeps,
        # so the pool still knows a puff whose glob is gone when it hands it back.
        find(root, 9)["children"] += [
            {"id": 60, "template": "templates/enemies/bosses/SlimeBossVomit.json", "overrides": [
                {"path": "", "component": "Projectile", "fields": {"m_destroyEffectTemplate": {"ref": 61}}}]},
            {"id": 61, "template": "templates/objects/stone_dust.json"}]
        # The slime takes blows below its crust.
        hit = find(root, 3)
        hit["transform"] = {"position": [0, -0.3, 0]}
        hit["components"][0]["fields"]["size"] = [w, h - 0.6, 1]

    def spore_tag(root):
        root["tag"] = "SlimeBossSpore"

    patch_template("SlimeBoss", boss_parts)
    patch_template("SlimeBossSpore", spore_tag)
    kit.write_json(kit.TEMPLATES / "SlimeBossVomit.json", vomit_template())


DRAGON_CLIPS = {"idle": 1.2, "summon": 1.0, "getHit": 0.4, "die": 1.2}
MINION_CLIPS = {"walk": 0.6, "getHit": 0.3, "leave": 0.6, "die": 0.6}


def dragon_beetle_rig():
    """The dragon beetle from the side, laid out facing left (its horn and head on the left) and mirrored
    to face right like every enemy's art."""
    bones = [
        {"name": "root", "length": 0.4},
        {"name": "body", "parent": "root", "position": [0, 0.6], "length": 1.4},
        {"name": "head", "parent": "body", "position": [-1.5, 0.2], "length": 0.6},
        {"name": "horn", "parent": "head", "position": [-0.3, 0.4], "length": 0.8},
        {"name": "wings", "parent": "body", "position": [0.3, 1.0], "length": 1.0},
        {"name": "legsFront", "parent": "root", "position": [-0.9, 0.4], "length": 0.4},
        {"name": "legsBack", "parent": "root", "position": [0.9, 0.4], "length": 0.4},
    ]
    attachments = {
        "shell": box([3.0, 1.2], [0, 0.5], 0.95),
        "dome": box([2.4, 0.5], [0, 1.25], 1.0),
        "seam": box([0.1, 1.5], [0.2, 0.75], 0.6),
        "belly": box([2.6, 0.3], [0, -0.05], 0.7),
        "headBox": box([0.9, 0.8], [-0.2, 0], 0.85),
        "eye": box([0.18, 0.18], [-0.45, 0.15], 0.15),
        "hornBase": box([0.3, 0.6], [0, 0.2], 0.75),
        "hornTip": box([0.5, 0.2], [-0.3, 0.55], 0.75),
        "wingLeft": box([1.4, 0.5], [0.2, 0.3], 0.65),
        "wingRight": box([1.2, 0.4], [0.6, 0.5], 0.6),
        "legA": box([0.14, 0.5], [-0.3, -0.2], 0.5), "legB": box([0.14, 0.5], [0.1, -0.2], 0.5),
        "legC": box([0.14, 0.5], [-0.1, -0.2], 0.5), "legD": box([0.14, 0.5], [0.3, -0.2], 0.5),
    }
    slots = [
        {"name": "wingRight", "bone": "wings", "attachment": "wingRight"},
        {"name": "legC", "bone": "legsBack", "attachment": "legC"},
        {"name": "legD", "bone": "legsBack", "attachment": "legD"},
        {"name": "belly", "bone": "body", "attachment": "belly"},
        {"name": "shell", "bone": "body", "attachment": "shell"},
        {"name": "dome", "bone": "body", "attachment": "dome"},
        {"name": "seam", "bone": "body", "attachment": "seam"},
        {"name": "wingLeft", "bone": "wings", "attachment": "wingLeft"},
        {"name": "headBox", "bone": "head", "attachment": "headBox"},
        {"name": "eye", "bone": "head", "attachment": "eye"},
        {"name": "hornBase", "bone": "horn", "attachment": "hornBase"},
        {"name": "hornTip", "bone": "horn", "attachment": "hornTip"},
        {"name": "legA", "bone": "legsFront", "attachment": "legA"},
        {"name": "legB", "bone": "legsFront", "attachment": "legB"},
    ]
    L = DRAGON_CLIPS
    tracks = {
        "idle": {"body": scale_track([(0, (1, 1)), (L["idle"] / 2, (1.02, 0.97)), (L["idle"], (1, 1))]),
                 "horn": {"rotation": keys([(0, 0), (L["idle"] / 2, -4), (L["idle"], 0)])}},
        # The call: wings spread, head thrown back, horn raised.
        "summon": {"wings": {"rotation": keys([(0, 0), (0.3, 35), (0.7, 35), (L["summon"], 0)])},
                   "head": {"rotation": keys([(0, 0), (0.3, -15), (0.7, -15), (L["summon"], 0)])}},
        "getHit": {"body": scale_track([(0, (1.1, 0.9)), (L["getHit"], (1, 1))]),
                   "head": {"rotation": keys([(0, 10), (L["getHit"], 0)])}},
        "die": {"body": scale_track([(0, (1, 1)), (L["die"] * 0.4, (1.2, 0.6)), (L["die"], (0.2, 0.1))])},
    }
    clips = [clip(name, length, name == "idle", tracks[name]) for name, length in L.items()]
    colliders = [{"name": "body", "bone": "body", "tag": "attack", "layer": kit.ENEMY_ATTACK_LAYER, "shape": "box",
                  "size": [3.0, 1.3], "offset": [0, 0.5]}]
    return mirrored({"bones": bones, "slots": slots, "colliders": colliders, "attachments": attachments,
                     "clips": clips, "defaultClip": "idle"})


def leaf_bug_rig():
    """A leaf bug from the side, facing right: a flat leaf of a back with its midrib, thin legs, feelers."""
    bones = [
        {"name": "root", "length": 0.2},
        {"name": "body", "parent": "root", "position": [0, 0.2], "length": 0.4},
        {"name": "legs", "parent": "root", "position": [0, 0.12], "length": 0.2},
    ]
    attachments = {
        "leaf": box([0.8, 0.22], [0, 0.1], 0.9),
        "tip": box([0.25, 0.12], [0.45, 0.12], 0.85),
        "rib": box([0.7, 0.04], [0.05, 0.14], 0.55),
        "feeler": box([0.25, 0.04], [0.6, 0.26], 0.4),
        "legs1": box([0.05, 0.14], [-0.2, -0.02], 0.45),
        "legs2": box([0.05, 0.14], [0.2, -0.02], 0.45),
    }
    slots = [{"name": "legs1", "bone": "legs", "attachment": "legs1"},
             {"name": "legs2", "bone": "legs", "attachment": "legs2"}] + [
        {"name": n, "bone": "body", "attachment": n} for n in ("leaf", "tip", "rib", "feeler")]
    L = MINION_CLIPS
    tracks = {
        "walk": {"legs": {"rotation": keys([(0, -12), (L["walk"] / 2, 12), (L["walk"], -12)])}},
        "getHit": {"body": scale_track([(0, (1.2, 0.8)), (L["getHit"], (1, 1))])},
        # Away into the undergrowth: it shrinks and sinks.
        "leave": {"body": scale_track([(0, (1, 1)), (L["leave"], (0.2, 0.2))]),
                  "root": {"position": keys([(0, (0, 0)), (L["leave"], (0, -0.3))])}},
        "die": {"body": scale_track([(0, (1, 1)), (L["die"] * 0.3, (1.3, 0.5)), (L["die"], (0.2, 0.1))])},
    }
    clips = [clip(name, length, name == "walk", tracks[name]) for name, length in L.items()]
    colliders = [{"name": "body", "bone": "body", "tag": "attack", "layer": kit.ENEMY_ATTACK_LAYER, "shape": "box",
                  "size": [0.8, 0.3], "offset": [0, 0.1]}]
    return {"bones": bones, "slots": slots, "colliders": colliders, "attachments": attachments, "clips": clips,
            "defaultClip": "walk"}


def forest_boss_templates():
    boss = {"m_isBounceable": False, "m_alwaysRespawn": False, "m_supportsPooling": False}
    # A deep bark brown beetle and leaf-green minions, clear of the hero's three form colours.
    kit.enemy_template("DragonBeetleBoss", "enemy_dragon_beetle_boss", "dragon_beetle_animation",
                       [0.45, 0.3, 0.2, 1], (3.0, 2.0), npc_type="ForestBossNpc", npc_extra=boss,
                       sfx={"m_getHitSfx": ["resources/Audio/Enemies/EnemyGetHit.wav"]})
    kit.enemy_template("ForestBossMinion", "enemy_forest_boss_minion", "leaf_bug_animation", [0.4, 0.6, 0.25, 1],
                       (0.8, 0.4), npc_type="ForestBossMinionNpc",
                       npc_extra={"m_alwaysRespawn": False, "m_supportsPooling": False})

    def points(root):
        # The minion comes out in front of the beetle, the bit beast behind it.
        root["children"][-1:-1] = [
            {"id": 20, "name": "MinionPoint", "transform": {"position": [-2.5, 0, 0]}},
            {"id": 21, "name": "BitBeastPoint", "transform": {"position": [2.5, 0, 0]}}]
        find(root, 2)["components"][0]["fields"]["variables"] = {"minionPoint": {"ref": 20},
                                                                 "bitBeastPoint": {"ref": 21}}

    patch_template("DragonBeetleBoss", points)


LAVA_CLIPS = {"idle": 1.6, "summon": 1.2, "slam": 1.0, "getHit": 0.35, "die": 1.4}
LAVA_SIZE = (4.0, 3.4)
# Laid out for its arena: the meteors fall over eleven units either side of the boss, from ten above
# its middle, and the push blocks drop at the two ends of that span.
LAVA_SPAN = 11.0
LAVA_DROP_HEIGHT = 10.0


def lava_boss_rig():
    """A magma golem facing the player: a hulking body of dark rock split by a glowing molten core and
    cracks, boulders for shoulders with jagged rocks along them, a small head with burning eyes and mouth
    under a heavy brow, long arms ending in great stone fists that drip lava, and two stumpy legs. It
    raises its fists to call the meteors down and slams the ground to drop a push block."""
    bones = [
        {"name": "root", "length": 0.4},
        {"name": "legLeft", "parent": "root", "position": [-0.6, 0], "length": 0.9},
        {"name": "legRight", "parent": "root", "position": [0.6, 0], "length": 0.9},
        {"name": "body", "parent": "root", "position": [0, 0.9], "length": 1.6},
        {"name": "head", "parent": "body", "position": [0, 1.65], "length": 0.7},
        {"name": "armLeft", "parent": "body", "position": [-1.75, 1.45], "length": 1.3},
        {"name": "armRight", "parent": "body", "position": [1.75, 1.45], "length": 1.3},
    ]
    attachments = {
        "legLeftBox": box([0.75, 1.0], [0, 0.5], 0.5), "legRightBox": box([0.75, 1.0], [0, 0.5], 0.5),
        "footLeft": box([0.95, 0.25], [-0.1, 0.12], 0.4), "footRight": box([0.95, 0.25], [0.1, 0.12], 0.4),
        "torso": box([2.4, 1.7], [0, 0.85], 0.7),
        "waist": box([1.8, 0.4], [0, 0.1], 0.55),
        "core": box([0.8, 0.7], [0, 0.85], 1.0),
        "crackLeft": box([0.12, 0.8], [-0.65, 0.95], 1.0), "crackRight": box([0.12, 0.6], [0.7, 1.05], 1.0),
        "crackLow": box([0.5, 0.1], [0.3, 0.35], 1.0),
        "shoulderLeft": box([1.1, 0.8], [-1.35, 1.55], 0.6), "shoulderRight": box([1.1, 0.8], [1.35, 1.55], 0.6),
        "rockLeft": box([0.35, 0.45], [-1.4, 2.1], 0.45), "rockRight": box([0.35, 0.5], [1.45, 2.1], 0.45),
        "rockMid": box([0.3, 0.35], [-0.6, 1.85], 0.45),
        "skull": box([1.0, 0.8], [0, 0.4], 0.65),
        "brow": box([1.2, 0.18], [0, 0.72], 0.4),
        "eyeLeft": box([0.24, 0.14], [-0.24, 0.5], 1.0), "eyeRight": box([0.24, 0.14], [0.24, 0.5], 1.0),
        "mouth": box([0.5, 0.12], [0, 0.2], 1.0),
        "upperArmLeft": box([0.6, 1.0], [0, -0.45], 0.6), "upperArmRight": box([0.6, 1.0], [0, -0.45], 0.6),
        "fistLeft": box([0.85, 0.75], [0, -1.25], 0.5), "fistRight": box([0.85, 0.75], [0, -1.25], 0.5),
        "knuckleLeft": box([0.6, 0.12], [0, -1.05], 1.0), "knuckleRight": box([0.6, 0.12], [0, -1.05], 1.0),
        "dripLeft": box([0.14, 0.3], [0.15, -1.75], 1.0), "dripRight": box([0.14, 0.3], [-0.15, -1.75], 1.0),
    }
    slots = [
        {"name": "legLeft", "bone": "legLeft", "attachment": "legLeftBox"},
        {"name": "footLeft", "bone": "legLeft", "attachment": "footLeft"},
        {"name": "legRight", "bone": "legRight", "attachment": "legRightBox"},
        {"name": "footRight", "bone": "legRight", "attachment": "footRight"},
    ] + [{"name": n, "bone": "body", "attachment": n} for n in (
        "waist", "torso", "core", "crackLeft", "crackRight", "crackLow", "rockLeft", "rockRight", "rockMid",
        "shoulderLeft", "shoulderRight")] + [
        {"name": n, "bone": "head", "attachment": n} for n in ("skull", "brow", "eyeLeft", "eyeRight", "mouth")] + [
        {"name": n + side, "bone": "arm" + side, "attachment": n + side}
        for side in ("Left", "Right") for n in ("upperArm", "fist", "knuckle", "drip")]
    L = LAVA_CLIPS

    def arms(points):
        """Both arms through the same swing, mirrored: a positive angle lifts them out and up."""
        return {"armLeft": {"rotation": keys([(t, -a) for t, a in points])},
                "armRight": {"rotation": keys([(t, a) for t, a in points])}}

    tracks = {
        "idle": dict(arms([(0, 0), (L["idle"] / 2, 6), (L["idle"], 0)]),
                     body=scale_track([(0, (1, 1)), (L["idle"] / 2, (1.03, 0.97)), (L["idle"], (1, 1))])),
        # The call: fists raised high over the head, the core swelling, held, then lowered.
        "summon": dict(arms([(0, 0), (0.35, 165), (0.85, 165), (L["summon"], 0)]),
                       body=scale_track([(0, (1, 1)), (0.35, (0.95, 1.08)), (0.85, (0.95, 1.08)),
                                         (L["summon"], (1, 1))])),
        # The slam: fists up, then down on the ground with the whole body squashing into it.
        "slam": dict(arms([(0, 0), (0.4, 150), (0.55, -10), (L["slam"], 0)]),
                     body=scale_track([(0, (1, 1)), (0.4, (0.95, 1.06)), (0.55, (1.12, 0.86)), (L["slam"], (1, 1))])),
        "getHit": dict(arms([(0, 25), (L["getHit"], 0)]),
                       body=scale_track([(0, (1.1, 0.9)), (L["getHit"], (1, 1))]),
                       head={"rotation": keys([(0, 12), (L["getHit"], 0)])}),
        # It sinks into a heap of cooling rock.
        "die": dict(arms([(0, 0), (L["die"] * 0.4, 40), (L["die"], 80)]),
                    body=scale_track([(0, (1, 1)), (L["die"] * 0.4, (1.15, 0.7)), (L["die"], (1.3, 0.1))])),
    }
    clips = [clip(name, length, name == "idle", tracks[name]) for name, length in L.items()]
    # Its rock body hurts on contact from its knees to its shoulders; the fists are no second hazard.
    colliders = [{"name": "body", "bone": "body", "tag": "attack", "layer": kit.ENEMY_ATTACK_LAYER, "shape": "box",
                  "size": [2.0, 2.4], "offset": [0, 0.5]}]
    return {"bones": bones, "slots": slots, "colliders": colliders, "attachments": attachments, "clips": clips,
            "defaultClip": "idle"}


def lava_boss_template():
    w, h = LAVA_SIZE
    # A glowing magma red, clear of the hero's three form colours (his third is a bright orange).
    kit.enemy_template("LavaBoss", "enemy_lava_boss", "lava_boss_animation", [0.78, 0.2, 0.08, 1], LAVA_SIZE,
                       sfx={"m_getHitSfx": ["resources/Audio/Enemies/EnemyGetHit.wav"]},
                       npc_extra={"m_isBounceable": False, "m_alwaysRespawn": False, "m_supportsPooling": False})

    def arena_parts(root):
        # The span and the drop height, from the boss's middle: the boss stays where it is placed.
        root["children"][-1:-1] = [
            {"id": 20, "name": "LeftBound", "transform": {"position": [-LAVA_SPAN, 0, 0]}},
            {"id": 21, "name": "RightBound", "transform": {"position": [LAVA_SPAN, 0, 0]}},
            {"id": 22, "name": "SpawnHeight", "transform": {"position": [0, LAVA_DROP_HEIGHT, 0]}}]
        find(root, 2)["components"][0]["fields"]["variables"] = {
            "leftBound": {"ref": 20}, "rightBound": {"ref": 21}, "spawnHeight": {"ref": 22},
            "meteor": {"ref": 60}, "pushBlock": {"ref": 61}}
        # The prototypes the pool copies: kept by the boss so its meteors and blocks come back to one stack.
        find(root, 9)["children"] += [{"id": 60, "template": "templates/objects/falling_meteor.json"},
                                      {"id": 61, "template": "templates/objects/push_block.json"}]
        # Blows land on its rock a little beyond the body that hurts the hero.
        find(root, 3)["components"][0]["fields"]["size"] = [w, h, 1]

    patch_template("LavaBoss", arena_parts)


# --- The Dark Queen ---
# A tall sorceress queen seen from the side, facing right: a long flared gown to the floor, a cape falling
# from her shoulders, a high stand-up collar behind her head, a spiked crown, long hair down her back and a
# sceptre topped with an orb held out in her front hand. Her orbs are dark violet spheres with a pale core.
QUEEN_CLIPS = {"idle": 1.6, "cast": 0.8, "shatter": 0.6, "getHit": 0.35, "changeForm": 1.2, "die": 1.4}
QUEEN_LOOPS = ("idle",)
QUEEN_SIZE = (1.4, 2.8)
QUEEN_MATERIAL = "resources/Materials/Bone/DarkQueen.json"
QUEEN_TRUE_FORM_MATERIAL = "resources/Materials/Bone/DarkQueenTrueForm.json"
DARK_ORB = (92, 34, 128)
DARK_ORB_CORE = (206, 160, 236)
DARK_ORB_OUTLINE = (38, 10, 58)


def dark_queen_rig():
    """The queen facing right: the gown and cape on the body bone, the head with its crown and collar on
    the neck, the sceptre in the front arm's hand. Her clips sway the gown, raise the sceptre to cast and
    thrust it to shatter; her change of form rears her up and shakes her."""
    bones = [
        {"name": "root", "length": 0.4},
        {"name": "body", "parent": "root", "position": [0, 0.05], "length": 1.4},
        {"name": "neck", "parent": "body", "position": [0, 1.75], "length": 0.3},
        {"name": "cape", "parent": "body", "position": [-0.15, 1.65], "length": 1.2},
        {"name": "arm", "parent": "body", "position": [0.2, 1.55], "length": 0.6},
    ]
    attachments = {
        # The gown flares from a narrow waist to a wide hem.
        "hem": box([1.8, 0.25], [0.05, 0.12], 0.75),
        "skirtLow": box([1.45, 0.5], [0.05, 0.5], 0.85),
        "skirtHigh": box([0.95, 0.5], [0.02, 0.95], 0.9),
        "waist": box([0.5, 0.3], [0, 1.3], 0.7),
        "bodice": box([0.6, 0.4], [0, 1.6], 0.95),
        # The cape hangs from the shoulders behind her, longer at the back.
        "capeBack": box([0.4, 1.5], [-0.25, -0.65], 0.45),
        "capeTail": box([0.3, 0.35], [-0.45, -1.3], 0.4),
        "collar": box([0.16, 0.8], [-0.34, 0.4], 0.5),
        "shoulders": box([0.8, 0.14], [-0.02, 0.0], 0.6),
        "neckPiece": box([0.16, 0.2], [0.02, 0.1], 0.9),
        "collarTip": box([0.12, 0.3], [-0.42, 0.9], 0.5),
        "head": box([0.42, 0.46], [0.05, 0.42], 1.0),
        "nose": box([0.1, 0.1], [0.3, 0.4], 1.0),
        "eye": box([0.1, 0.07], [0.17, 0.48], 0.1),
        "hair": box([0.22, 0.75], [-0.2, 0.15], 0.3),
        "crownBand": box([0.5, 0.12], [0.03, 0.7], 0.95),
        "crownBack": box([0.1, 0.26], [-0.17, 0.86], 0.95),
        "crownMid": box([0.1, 0.38], [0.03, 0.92], 1.0),
        "crownFront": box([0.1, 0.26], [0.23, 0.86], 0.95),
        "sleeve": box([0.2, 0.55], [0.05, -0.25], 0.8),
        "hand": box([0.14, 0.14], [0.08, -0.58], 1.0),
        "staff": box([0.07, 1.3], [0.2, -0.3], 0.55),
        "staffOrb": box([0.32, 0.32], [0.2, 0.45], 1.0),
    }
    slots = [
        {"name": "capeBack", "bone": "cape", "attachment": "capeBack"},
        {"name": "capeTail", "bone": "cape", "attachment": "capeTail"},
        {"name": "hair", "bone": "neck", "attachment": "hair"},
        {"name": "collar", "bone": "neck", "attachment": "collar"},
        {"name": "collarTip", "bone": "neck", "attachment": "collarTip"},
        {"name": "shoulders", "bone": "neck", "attachment": "shoulders"},
        {"name": "neckPiece", "bone": "neck", "attachment": "neckPiece"},
        {"name": "hem", "bone": "body", "attachment": "hem"},
        {"name": "skirtLow", "bone": "body", "attachment": "skirtLow"},
        {"name": "skirtHigh", "bone": "body", "attachment": "skirtHigh"},
        {"name": "waist", "bone": "body", "attachment": "waist"},
        {"name": "bodice", "bone": "body", "attachment": "bodice"},
        {"name": "head", "bone": "neck", "attachment": "head"},
        {"name": "nose", "bone": "neck", "attachment": "nose"},
        {"name": "eye", "bone": "neck", "attachment": "eye"},
        {"name": "crownBand", "bone": "neck", "attachment": "crownBand"},
        {"name": "crownBack", "bone": "neck", "attachment": "crownBack"},
        {"name": "crownMid", "bone": "neck", "attachment": "crownMid"},
        {"name": "crownFront", "bone": "neck", "attachment": "crownFront"},
        {"name": "staff", "bone": "arm", "attachment": "staff"},
        {"name": "staffOrb", "bone": "arm", "attachment": "staffOrb"},
        {"name": "sleeve", "bone": "arm", "attachment": "sleeve"},
        {"name": "hand", "bone": "arm", "attachment": "hand"},
    ]
    L = QUEEN_CLIPS
    tracks = {
        "idle": {"body": scale_track([(0, (1, 1)), (L["idle"] / 2, (1.03, 0.98)), (L["idle"], (1, 1))]),
                 "cape": {"rotation": keys([(0, 0), (L["idle"] / 2, -4), (L["idle"], 0)])},
                 "arm": {"rotation": keys([(0, 0), (L["idle"] / 2, 5), (L["idle"], 0)])}},
        # The sceptre rises over her head while the rings form.
        "cast": {"arm": {"rotation": keys([(0, 0), (0.4 * L["cast"], 150), (0.8 * L["cast"], 150), (L["cast"], 0)])},
                 "body": scale_track([(0, (1, 1)), (0.4 * L["cast"], (0.95, 1.06)), (L["cast"], (1, 1))])},
        # It swings forward to send the rings away.
        "shatter": {"arm": {"rotation": keys([(0, 150), (0.3 * L["shatter"], 60), (L["shatter"], 0)])},
                    "neck": {"rotation": keys([(0, 0), (0.3 * L["shatter"], -8), (L["shatter"], 0)])}},
        "getHit": {"neck": {"rotation": keys([(0, 12), (L["getHit"], 0)])},
                   "body": scale_track([(0, (1.08, 0.92)), (L["getHit"], (1, 1))])},
        "changeForm": {"body": scale_track([(0, (1, 1)), (0.3 * L["changeForm"], (0.9, 1.15)),
                                            (0.5 * L["changeForm"], (1.1, 0.95)), (0.7 * L["changeForm"], (0.95, 1.1)),
                                            (L["changeForm"], (1, 1))]),
                       "arm": {"rotation": keys([(0, 0), (0.3 * L["changeForm"], 170), (L["changeForm"], 0)])},
                       "cape": {"rotation": keys([(0, 0), (0.3 * L["changeForm"], -25), (L["changeForm"], 0)])}},
        "die": {"body": scale_track([(0, (1, 1)), (0.4 * L["die"], (1.2, 0.7)), (L["die"], (1.6, 0.05))]),
                "neck": {"rotation": keys([(0, 0), (0.4 * L["die"], 25), (L["die"], 40)])}},
    }
    clips = [clip(name, length, name in QUEEN_LOOPS, tracks[name]) for name, length in L.items()]
    # Touching her gown hurts the hero.
    colliders = [{"name": "gown", "bone": "body", "tag": "attack", "layer": kit.ENEMY_ATTACK_LAYER, "shape": "box",
                  "size": [1.2, 1.6], "offset": [0, 0.8]}]
    return {"bones": bones, "slots": slots, "colliders": colliders, "attachments": attachments, "clips": clips,
            "defaultClip": "idle"}


def write_dark_queen_rig():
    """Her rig with its material list: every slot draws with her own bone material (the first listed), which
    her change of form swaps for the material of her true form."""
    art_kit.write_rig(RESOURCES, "Enemies/dark_queen", dark_queen_rig())
    path = RESOURCES / "Skeletons" / "Enemies" / "dark_queen.json"
    text = path.read_text()
    path.write_text(text.replace("{\n", "{\n  \"materials\": " + json.dumps([QUEEN_MATERIAL]) + ",\n", 1))


def dark_queen_materials():
    """Her two bone materials, shaped as the default one: her own (the art in its animation colour) and
    that of her true form, which darkens it toward a deep crimson."""
    folder = RESOURCES / "Materials" / "Bone"
    folder.mkdir(parents=True, exist_ok=True)
    for path, colour in ((QUEEN_MATERIAL, [1, 1, 1, 1]), (QUEEN_TRUE_FORM_MATERIAL, [1, 0.42, 0.45, 1])):
        material = {"shader": "Bone/Default", "colors": {"_Color": colour, "_TintColor": [1, 1, 1, 1]},
                    "floats": {"_ColorPercent": 0}}
        (RESOURCES / path.removeprefix("resources/")).write_text(json.dumps(material) + "\n")


def dark_orb():
    """An orb of dark magic about 0.6 units across: a violet sphere with a pale core and a dark rim."""
    c = Canvas(10, 10)
    c.ellipse(4.5, 4.5, 4.4, 4.4, DARK_ORB)
    c.ellipse(4.0, 5.0, 2.0, 2.0, DARK_ORB_CORE)
    c.rect(3, 6, 1, 1, (250, 240, 255))
    c.outline(DARK_ORB_OUTLINE)
    return c


def dark_orb_template():
    """One orb of her rings: it circles her until she lets it go, pulsing in size, and hurts the hero it
    touches. Dark magic passes through stone, so a ring that dips into the floor keeps its orbs; a launched
    one goes when it hits the hero or leaves the screen."""
    return {"object": {"id": 1, "name": "DarkOrb", "layer": kit.ENEMY_ATTACK_LAYER, "components": [
        {"type": "SpriteRenderer", "fields": {"m_sprite": "resources/Sprites/dark_orb.json#orb", "m_sortingOrder": 12}},
        {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.3}},
        {"type": "Rigidbody", "fields": {"isKinematic": False, "useGravity": False}},
        {"type": "OscillateScale", "fields": {"minimumScale": 0.85, "maximumScale": 1.15}},
        {"type": "OrbitingProjectile", "fields": {"m_destroyOnTerrain": False, "m_destroyEffectTemplate": {"ref": 3},
                                                   "oscillateScaleComponent": {"ref": 1, "component": "OscillateScale"}}}],
        "children": [{"id": 2, "name": "Damage", "layer": kit.ENEMY_ATTACK_LAYER, "components": [
            {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.3}},
            {"type": "AnimationHitDetector"}]},
            # An orb that strikes the hero bursts in a puff.
            {"id": 10, "name": "EffectTemplates", "active": False,
             "children": [{"id": 3, "template": "templates/enemies/fx/enemy_death_puff.json"}]}]}}


def dark_queen_templates():
    boss = {"m_isBounceable": False, "m_alwaysRespawn": False, "m_supportsPooling": False}
    # A royal violet, clear of the hero's three form colours.
    kit.enemy_template("DarkQueenBoss", "enemy_dark_queen_boss", "dark_queen_animation", [0.5, 0.3, 0.66, 1],
                       QUEEN_SIZE, npc_extra=boss, sfx={"m_getHitSfx": ["resources/Audio/Enemies/EnemyGetHit.wav"]})

    def points(root):
        # Her bit beasts come down on either side of her, a little way off, so the hero meets one first.
        root["children"][-1:-1] = [
            {"id": 20, "name": "BeastPointLeft", "transform": {"position": [-4.0, 0.5, 0]}},
            {"id": 21, "name": "BeastPointRight", "transform": {"position": [4.0, 0.5, 0]}}]
        find(root, 2)["components"][0]["fields"]["variables"] = {
            "orb": "templates/enemies/shots/DarkOrb.json", "beastLeft": {"ref": 20}, "beastRight": {"ref": 21}}

    patch_template("DarkQueenBoss", points)
    kit.write_json(kit.TEMPLATES.parent / "shots" / "DarkOrb.json", dark_orb_template())


def dark_queen():
    write_dark_queen_rig()
    dark_queen_materials()
    art_kit.write_sheet(SPRITES, "dark_orb", "orb", dark_orb())
    kit.animation_template("dark_queen_animation", "DarkQueenAnimation", "dark_queen", "idle")
    dark_queen_templates()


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
    # The slime boss and its spores.
    art_kit.write_rig(RESOURCES, "Enemies/slime_boss", slime_boss_rig())
    art_kit.write_rig(RESOURCES, "Enemies/slime_boss_spore", spore_rig())
    art_kit.write_sheet(SPRITES, "slime_vomit", "shot", vomit_glob())
    kit.animation_template("slime_boss_animation", "SlimeBossAnimation", "slime_boss", "idle")
    kit.animation_template("slime_boss_spore_animation", "SlimeBossSporeAnimation", "slime_boss_spore", "idle1")
    slime_boss_templates()
    # The forest boss and its minions.
    art_kit.write_rig(RESOURCES, "Enemies/dragon_beetle", dragon_beetle_rig())
    art_kit.write_rig(RESOURCES, "Enemies/leaf_bug", leaf_bug_rig())
    kit.animation_template("dragon_beetle_animation", "DragonBeetleAnimation", "dragon_beetle", "idle")
    kit.animation_template("leaf_bug_animation", "LeafBugAnimation", "leaf_bug", "walk")
    forest_boss_templates()

    # The cave boss flies on its graph alone (no gravity in its controller's way) and is hit on its bulb,
    # where its start hangs the hit box; its body carries a second attack area. A pale cave violet.
    art_kit.write_rig(RESOURCES, "Enemies/cave_boss", cave_boss_rig())
    art_kit.write_rig(RESOURCES, "Enemies/stalactite", stalactite_rig())
    kit.animation_template("cave_boss_animation", "CaveBossAnimation", "cave_boss", "idle")
    kit.enemy_template("CaveBoss", "enemy_cave_boss", "cave_boss_animation", [0.6, 0.55, 0.75, 1], (2.2, 1.8),
                       npc_type="CaveBossNpc",
                       npc_extra={"m_alwaysRespawn": False, "m_supportsPooling": False,
                                  "additionalAttackCollider": {"ref": 30, "component": "AttackCollider"}},
                       children_extra=[{"id": 30, "name": "BodyAttack", "layer": kit.ENEMY_ATTACK_LAYER, "components": [
                           {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [1.6, 1.2, 1]}},
                           {"type": "AttackCollider", "fields": {"m_damageAmount": 1}},
                           {"type": "ColliderFollowTransform", "fields": {"transformName": "body"}}]}])
    # Its minions: small cave beetles that walk the arena floor and never come back once killed.
    kit.enemy_template("CaveBossMinion", "enemy_beetle_brow", "beetle_brow_animation", [0.5, 0.45, 0.35, 1],
                       (1.0, 0.6), npc_type="CaveBossMinionNpc",
                       npc_extra={"m_alwaysRespawn": False, "m_supportsPooling": False})
    stalactite_template()
    # The lava boss, with its arena's span and the meteors and push blocks it drops.
    art_kit.write_rig(RESOURCES, "Enemies/lava_boss", lava_boss_rig())
    kit.animation_template("lava_boss_animation", "LavaBossAnimation", "lava_boss", "idle")
    lava_boss_template()
    dark_queen()


if __name__ == "__main__":
    main()
