#!/usr/bin/env python3
"""Writes the Olmuck's placeholder art and template: a big, slow, lumpy beast seen from the side, facing
right, with a broad flat back a hero can ride, four stubby legs, a heavy head with small eyes and a wide
mouth, and a short tail. Its skeleton is flat boxes whose clips plod the legs and rock the body; the whole
beast draws in its template's animation colour. The template follows the enemy layout
(enemies/core/template_layout.md) with the block the hero grabs on its root and the moving platform he
rides on its "Back". Run it from anywhere; it rewrites the files in data/ (or under --data DIR) and nothing
else. The build does not run it.

    python3 devtools/assets/make_olmuck.py
"""

import art_kit
import make_jumpers as kit

WIDTH, HEIGHT = 2.4, 1.4
PLATFORM_LAYER = 16
# Its own back is on the platform layer, which the enemies' mask blocks on; left out, so the controller's
# probes do not meet the Olmuck's own back at its front edge.
OLMUCK_MASK = kit.NPC_MASK & ~(1 << PLATFORM_LAYER)


def olmuck_rig():
    bones = [
        {"name": "root", "length": 0.2},
        {"name": "body", "parent": "root", "position": [0, 0.75], "length": 0.8},
        {"name": "head", "parent": "body", "position": [1.05, 0.05], "length": 0.4},
        {"name": "legsFront", "parent": "root", "position": [0.7, 0.35], "length": 0.3},
        {"name": "legsBack", "parent": "root", "position": [-0.7, 0.35], "length": 0.3},
    ]
    box = kit.box
    attachments = {
        "body": box([2.2, 0.85], [0, 0], 0.85),
        "belly": box([1.6, 0.25], [0, -0.4], 0.7),
        "back": box([2.3, 0.15], [0, 0.55], 0.65),
        "lumpFront": box([0.5, 0.12], [0.5, 0.66], 0.55),
        "lumpBack": box([0.6, 0.1], [-0.6, 0.65], 0.55),
        "tail": box([0.3, 0.15], [-1.2, 0.1], 0.7),
        "head": box([0.6, 0.6], [0.1, 0], 0.9),
        "brow": box([0.5, 0.1], [0.15, 0.28], 0.6),
        "eye": box([0.1, 0.1], [0.25, 0.15], 0.15),
        "mouth": box([0.4, 0.06], [0.2, -0.15], 0.3),
        "legFront": box([0.3, 0.5], [0, -0.15], 0.6),
        "legBack": box([0.3, 0.5], [0, -0.15], 0.6),
    }
    slots = [
        {"name": "legBack", "bone": "legsBack", "attachment": "legBack"},
        {"name": "legFront", "bone": "legsFront", "attachment": "legFront"},
        {"name": "tail", "bone": "body", "attachment": "tail"},
        {"name": "body", "bone": "body", "attachment": "body"},
        {"name": "belly", "bone": "body", "attachment": "belly"},
        {"name": "back", "bone": "body", "attachment": "back"},
        {"name": "lumpFront", "bone": "body", "attachment": "lumpFront"},
        {"name": "lumpBack", "bone": "body", "attachment": "lumpBack"},
        {"name": "head", "bone": "head", "attachment": "head"},
        {"name": "brow", "bone": "head", "attachment": "brow"},
        {"name": "eye", "bone": "head", "attachment": "eye"},
        {"name": "mouth", "bone": "head", "attachment": "mouth"},
    ]
    keys = kit.keys

    def plod(length, deg):
        q = length / 4
        swing = keys([(0, 0), (q, deg), (2 * q, 0), (3 * q, -deg), (length, 0)])
        back = keys([(0, 0), (q, -deg), (2 * q, 0), (3 * q, deg), (length, 0)])
        return {"legsFront": {"rotation": swing}, "legsBack": {"rotation": back},
                "head": {"rotation": keys([(0, 0), (length / 2, -4), (length, 0)])}}

    clips = [
        kit.clip("walk", 1.2, True, plod(1.2, 12)),
        kit.clip("idle", 1.6, True, {"body": {"scale": keys([(0, (1, 1)), (0.8, (1.02, 0.98)), (1.6, (1, 1))])}}),
        kit.clip("getHit", 0.4, False, {"body": {"rotation": keys([(0, 0), (0.1, 6), (0.3, -3), (0.4, 0)])}}),
        kit.clip("die", 0.8, False, {"root": {"scale": keys([(0, (1, 1)), (0.3, (1.1, 0.6)), (0.8, (0.2, 0.1))])}}),
    ]
    colliders = [{"name": "body", "bone": "body", "tag": "attack", "layer": kit.ENEMY_ATTACK_LAYER, "shape": "box",
                  "size": [2.2, 0.9], "offset": [0, 0]}]
    return {"bones": bones, "slots": slots, "colliders": colliders, "attachments": attachments,
            "clips": clips, "defaultClip": "walk"}


def main():
    (kit.RESOURCES / "Skeletons" / "Enemies").mkdir(parents=True, exist_ok=True)
    art_kit.write_rig(kit.RESOURCES, "Enemies/olmuck", olmuck_rig())
    kit.animation_template("olmuck_animation", "OlmuckAnimation", "olmuck", "walk")
    # The back the hero stands on: a solid box along the top of the Olmuck's box, on the platform layer.
    back = {"id": 10, "name": "Back", "layer": PLATFORM_LAYER, "transform": {"position": [0, HEIGHT / 2 - 0.1, 0]},
            "components": [{"type": "BoxCollider", "fields": {"size": [WIDTH - 0.1, 0.2, 1]}},
                           {"type": "MovingPlatform"}]}
    block = {"type": "PushBlock", "fields": {"m_isOlmuck": True}}
    kit.enemy_template("Olmuck", "enemy_olmuck", "olmuck_animation", [0.5, 0.42, 0.32, 1], (WIDTH, HEIGHT),
                       root_extra=[block], children_extra=[back], collision_mask=OLMUCK_MASK)


if __name__ == "__main__":
    main()
