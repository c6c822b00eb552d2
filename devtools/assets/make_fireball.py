#!/usr/bin/env python3
"""Writes the fireball's placeholder art and templates: a blazing ball with a bright core, flame tongues
licking up off its top and a streaming tail, that leaps out of lava; and its warning, the bubbling glow
and rising sparks on the lava's surface where it is about to break through. The fireball hops through the
same cycle as the other hopping enemies, so it shares their clips and template layout (make_jumpers.py).
Run it from anywhere; it rewrites the files in data/ (or under --data DIR) and nothing else. The build
does not run it.

    python3 devtools/assets/make_fireball.py
"""

import art_kit
import make_jumpers as kit
from make_jumpers import box, keys

FX = kit.TEMPLATES / "fx"
LAVA_LAYER = 27


def fireball_rig():
    """A ball of fire seen from the side: a round blaze round a white-hot core, three flame tongues
    rising off its top and a tail of fire trailing below; the tongues flicker all the time."""
    bones = [
        {"name": "root", "length": 0.2},
        {"name": "body", "parent": "root", "position": [0, 0.45], "length": 0.4},
        {"name": "flames", "parent": "body", "position": [0, 0.3], "length": 0.3},
    ]
    attachments = {
        "blaze": box([0.8, 0.7], [0, 0], 0.85),
        "blazeWide": box([0.6, 0.85], [0, 0.02], 0.85),
        "core": box([0.4, 0.4], [0, -0.02], 1.0),
        "tongueMid": box([0.16, 0.4], [0, 0.15], 0.9),
        "tongueLeft": box([0.12, 0.26], [-0.22, 0.06], 0.8),
        "tongueRight": box([0.12, 0.26], [0.22, 0.06], 0.8),
        "tail": box([0.3, 0.3], [0, -0.5], 0.7),
        "tailTip": box([0.14, 0.22], [0, -0.72], 0.6),
    }
    slots = [{"name": "tail", "bone": "body", "attachment": "tail"},
             {"name": "tailTip", "bone": "body", "attachment": "tailTip"},
             {"name": "tongueLeft", "bone": "flames", "attachment": "tongueLeft"},
             {"name": "tongueRight", "bone": "flames", "attachment": "tongueRight"},
             {"name": "tongueMid", "bone": "flames", "attachment": "tongueMid"},
             {"name": "blaze", "bone": "body", "attachment": "blaze"},
             {"name": "blazeWide", "bone": "body", "attachment": "blazeWide"},
             {"name": "core", "bone": "body", "attachment": "core"}]
    flicker = {"flames": {"scale": keys([(0, (1, 1)), (0.1, (0.9, 1.2)), (0.2, (1.05, 0.9)), (0.3, (1, 1))])}}
    extra = {name: flicker for name in ("idle", "jumpUpLoop", "fallLoop")}
    colliders = [{"name": "body", "bone": "body", "tag": "attack", "layer": kit.ENEMY_ATTACK_LAYER,
                  "shape": "box", "size": [0.7, 0.7], "offset": [0, 0]}]
    return {"bones": bones, "slots": slots, "colliders": colliders, "attachments": attachments,
            "clips": kit.hop_clips("body", extra), "defaultClip": "idle"}


def warning_template():
    """Two systems, both stopped until the fireball starts them: a low glow of bubbles swelling on the
    surface and bright sparks spat up out of it."""
    def system(name, fields):
        return {"id": len(children) + 2, "name": name,
                "components": [art_kit.particle_template(name, fields, sorting_order=12)["object"]["components"][0]]}
    children = []
    children.append(system("Bubbles", {
        "duration": 0.5, "looping": True, "startLifetime": 0.5, "startSpeed": 0.4, "startSize": 0.35,
        "startColor": [1.0, 0.55, 0.15, 0.9], "maxParticles": 12, "emissionRate": 20.0, "shape": "Circle",
        "sizeOverLifetimeStart": 0.5, "sizeOverLifetimeEnd": 1.4, "seed": 61,
        "texture": "resources/Sprites/Particles/enemy_smoke.png"}))
    children.append(system("Sparks", {
        "duration": 0.5, "looping": True, "startLifetime": 0.6, "startSpeed": 3.5, "startSize": 0.15,
        "startColor": [1.0, 0.85, 0.3, 1.0], "maxParticles": 16, "emissionRate": 26.0, "shape": "Point",
        "gravityModifier": 0.6, "sizeOverLifetimeStart": 1.0, "sizeOverLifetimeEnd": 0.3, "seed": 67,
        "texture": "resources/Sprites/Particles/enemy_sparkle.png"}))
    return {"object": {"id": 1, "name": "FireballWarning", "children": children}}


def main():
    (kit.RESOURCES / "Skeletons" / "Enemies").mkdir(parents=True, exist_ok=True)
    art_kit.write_rig(kit.RESOURCES, "Enemies/fireball", fireball_rig())
    kit.animation_template("fireball_animation", "FireballAnimation", "fireball", "idle")
    FX.mkdir(parents=True, exist_ok=True)
    (FX / "fireball_warning.json").write_text(art_kit.dump(warning_template()) + "\n")
    # A fire colour clear of the hero's three form colours.
    kit.enemy_template("Fireball", "enemy_fireball", "fireball_animation", [1.0, 0.5, 0.2, 1], (0.7, 0.7),
                       npc_type="FireballNpc",
                       npc_extra={"jumpHeight": 6.0, "fireballWarningTemplate": "templates/enemies/fx/fireball_warning.json",
                                  "lavaLayerMask": 1 << LAVA_LAYER})


if __name__ == "__main__":
    main()
