#!/usr/bin/env python3
"""Writes the flying enemies' placeholder art and templates: the flower pisky (a flower head of petals
round a face, on a short stem with two leaf wings), its path-flying kind, the musty bat (a round furry
body with ears and two wide wings) and the nox bubble (a round bubble with a shine and a dark core).
Each is a skeleton of flat boxes whose clips move the boxes, drawn in its template's animation colour,
and a template of the enemy layout (enemies/core/template_layout.md). The skeleton writer, clip helpers
and animation templates are the walkers' (make_walkers.py). Run it from anywhere; it rewrites the files
in data/ (or under --data DIR) and nothing else. The build does not run it.

    python3 devtools/assets/make_flyers.py
"""

import make_walkers as kit
from make_walkers import box, clip, death, keys, merge, sway

FX = kit.FX


def flap(length, bone, degrees):
    h = length / 2
    return {bone: {"rotation": keys([(0, degrees), (h, -degrees), (length, degrees)])}}


def hit(bone):
    return clip("getHit", 0.4, False, {bone: {"rotation": keys([(0, 0), (0.1, -20), (0.3, 10), (0.4, 0)])}})


def attack_collider(bone, size):
    return [{"name": "body", "bone": bone, "tag": "attack", "layer": 21, "shape": "box", "size": size,
             "offset": [0, 0]}]


def pisky_rig():
    """A flower pisky seen from the side, facing right: petals round a face, a stem, two leaf wings."""
    bones = [
        {"name": "root", "length": 0.2},
        {"name": "head", "parent": "root", "position": [0, 0.55], "length": 0.3},
        {"name": "stem", "parent": "root", "position": [0, 0.2], "length": 0.2},
        {"name": "wingFront", "parent": "stem", "position": [0.1, 0.05], "length": 0.3},
        {"name": "wingBack", "parent": "stem", "position": [-0.1, 0.05], "length": 0.3},
    ]
    attachments = {
        "petalTop": box([0.22, 0.2], [0, 0.25], 0.95),
        "petalBottom": box([0.22, 0.2], [0, -0.25], 0.95),
        "petalFront": box([0.2, 0.22], [0.25, 0], 0.95),
        "petalBack": box([0.2, 0.22], [-0.25, 0], 0.95),
        "face": box([0.32, 0.32], [0, 0], 0.6),
        "eye": box([0.06, 0.08], [0.08, 0.04], 0.15),
        "stem": box([0.07, 0.3], [0, 0], 0.45),
        "wingFront": box([0.3, 0.12], [0.15, 0.05], 0.7),
        "wingBack": box([0.3, 0.12], [-0.15, 0.05], 0.65),
    }
    slots = [{"name": "wingBack", "bone": "wingBack", "attachment": "wingBack"},
             {"name": "stem", "bone": "stem", "attachment": "stem"},
             {"name": "petalTop", "bone": "head", "attachment": "petalTop"},
             {"name": "petalBottom", "bone": "head", "attachment": "petalBottom"},
             {"name": "petalFront", "bone": "head", "attachment": "petalFront"},
             {"name": "petalBack", "bone": "head", "attachment": "petalBack"},
             {"name": "face", "bone": "head", "attachment": "face"},
             {"name": "eye", "bone": "head", "attachment": "eye"},
             {"name": "wingFront", "bone": "wingFront", "attachment": "wingFront"}]
    fly = 0.3
    clips = [clip("fly", fly, True, merge(flap(fly, "wingFront", 30), flap(fly, "wingBack", -30),
                                          sway(fly, "head", 6))),
             hit("head"), death(0.6)]
    return {"bones": bones, "slots": slots, "colliders": attack_collider("head", [0.6, 0.6]),
            "attachments": attachments, "clips": clips, "defaultClip": "fly"}


def bat_rig():
    """A musty bat seen from the side, facing right: a round furry body with ears and two wide wings."""
    bones = [
        {"name": "root", "length": 0.2},
        {"name": "body", "parent": "root", "position": [0, 0.4], "length": 0.3},
        {"name": "wingFront", "parent": "body", "position": [0.05, 0.1], "length": 0.5},
        {"name": "wingBack", "parent": "body", "position": [-0.05, 0.1], "length": 0.5},
    ]
    attachments = {
        "body": box([0.45, 0.4], [0, 0], 0.55),
        "earFront": box([0.08, 0.16], [0.12, 0.26], 0.45),
        "earBack": box([0.08, 0.14], [-0.04, 0.25], 0.4),
        "eye": box([0.07, 0.06], [0.14, 0.06], 0.95),
        "fang": box([0.04, 0.07], [0.16, -0.13], 0.95),
        "wingFront": box([0.55, 0.14], [0.3, 0.05], 0.4),
        "wingBack": box([0.55, 0.14], [-0.3, 0.05], 0.35),
    }
    slots = [{"name": "wingBack", "bone": "wingBack", "attachment": "wingBack"},
             {"name": "body", "bone": "body", "attachment": "body"},
             {"name": "earBack", "bone": "body", "attachment": "earBack"},
             {"name": "earFront", "bone": "body", "attachment": "earFront"},
             {"name": "eye", "bone": "body", "attachment": "eye"},
             {"name": "fang", "bone": "body", "attachment": "fang"},
             {"name": "wingFront", "bone": "wingFront", "attachment": "wingFront"}]
    clips = [clip("fly1", 0.4, False, merge(flap(0.4, "wingFront", 40), flap(0.4, "wingBack", -40))),
             clip("fly2", 0.6, False, merge(flap(0.3, "wingFront", 25), flap(0.3, "wingBack", -25),
                                            sway(0.6, "body", 8))),
             hit("body"), death(0.6)]
    return {"bones": bones, "slots": slots, "colliders": attack_collider("body", [0.45, 0.4]),
            "attachments": attachments, "clips": clips, "defaultClip": "fly1"}


def bubble_rig():
    """A nox bubble: a round bubble (a cross of boxes) with a shine at its top and a dark core."""
    bones = [{"name": "root", "length": 0.2}, {"name": "bubble", "parent": "root", "position": [0, 0.4],
                                               "length": 0.3}]
    attachments = {
        "wide": box([0.8, 0.5], [0, 0], 0.8),
        "tall": box([0.5, 0.8], [0, 0], 0.8),
        "round": box([0.7, 0.7], [0, 0], 0.8),
        "core": box([0.3, 0.3], [0.02, -0.03], 0.35),
        "shine": box([0.12, 0.08], [-0.16, 0.22], 1.0),
    }
    slots = [{"name": name, "bone": "bubble", "attachment": name} for name in ("wide", "tall", "round", "core",
                                                                              "shine")]
    wobble = lambda length, amount: {"bubble": {"scale": keys([(0, (1, 1)), (length / 2, (1 + amount, 1 - amount)),
                                                               (length, (1, 1))])}}
    clips = [clip("idle", 1.0, True, wobble(1.0, 0.05)),
             clip("bounce", 0.3, False, wobble(0.3, 0.25)),
             hit("bubble"), death(0.5)]
    return {"bones": bones, "slots": slots, "colliders": attack_collider("bubble", [0.7, 0.7]),
            "attachments": attachments, "clips": clips, "defaultClip": "idle"}


def flyer_template(enemy_id, npc_type, graph, animation_file, colour, size):
    """The walkers' template with `npc_type` as the enemy class and the art centred on the box."""
    kit.enemy_template(enemy_id, graph, animation_file, colour, size)
    path = kit.TEMPLATES / f"{enemy_id}.json"
    data = kit.json.loads(path.read_text())
    root = data["object"]
    for component in root["components"]:
        if component["type"] == "Npc":
            component["type"] = npc_type
    kit.write_json(path, data)


def main():
    kit.write_rig("flower_pisky", pisky_rig())
    kit.write_rig("musty_bat", bat_rig())
    kit.write_rig("nox_bubble", bubble_rig())
    kit.animation_template("flower_pisky_animation", "FlowerPiskyAnimation", "flower_pisky", "fly")
    kit.animation_template("musty_bat_animation", "MustyBatAnimation", "musty_bat", "fly1")
    kit.animation_template("nox_bubble_animation", "NoxBubbleAnimation", "nox_bubble", "idle")
    # Colours kept clear of the hero's three form colours.
    flyer_template("FlowerPisky", "Npc", "enemy_flower_pisky", "flower_pisky_animation", [0.95, 0.8, 0.3, 1],
                   (0.8, 0.8))
    flyer_template("FlowerPiskyPath", "FlowerPiskyWithWaypoints", "enemy_flower_pisky_path",
                   "flower_pisky_animation", [0.9, 0.55, 0.75, 1], (0.8, 0.8))
    flyer_template("MustyBat", "Npc", "enemy_musty_bat", "musty_bat_animation", [0.5, 0.42, 0.38, 1], (0.8, 0.6))
    flyer_template("NoxBubble", "NoxBubbleNpc", "enemy_nox_bubble", "nox_bubble_animation", [0.55, 0.75, 0.45, 1],
                   (0.8, 0.8))


if __name__ == "__main__":
    main()
