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


if __name__ == "__main__":
    main()
