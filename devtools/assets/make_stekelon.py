#!/usr/bin/env python3
"""Writes the placeholder art and templates of the Stekelon (a squat, spiny-backed thrower on two legs,
with a throwing arm), its shielded kind (the same with a round shield held in front), the goboom (a
round bomb with a lit fuse and two stubby wings) and the two wall crawlers (a flat, many-legged bug that
keeps its legs on the surface: the rigid one a round-backed mite, the box-probe one a long centipede).
Each is a skeleton of flat boxes whose clips move the boxes, drawn in its template's animation colour.
The templates follow the enemy layout (enemies/core/template_layout.md). Run it from anywhere; it
rewrites the files in data/ (or under --data DIR) and nothing else. The build does not run it.

    python3 devtools/assets/make_stekelon.py
"""

from make_walkers import (ANIMATIONS, FX, NPC_LAYER, NPC_MASK, TEMPLATES, animation_template, box, clip, death,
                          keys, merge, squash, sway, write_json, write_rig)

ROCK = "templates/objects/stone_shot.json"
BLAST = "templates/enemies/fx/enemy_death_puff.json"
TERRAIN_MASK = 1 << 10


def stekelon_rig(shield):
    """A Stekelon seen from the side, facing right: a squat body with three back spikes, a head, two legs
    and a throwing arm; the shielded kind holds a round shield before it."""
    bones = [
        {"name": "root", "length": 0.2},
        {"name": "body", "parent": "root", "position": [0, 0.5], "length": 0.4},
        {"name": "head", "parent": "body", "position": [0.2, 0.35], "length": 0.2},
        {"name": "arm", "parent": "body", "position": [-0.1, 0.15], "length": 0.35},
        {"name": "legFront", "parent": "root", "position": [0.15, 0.25], "length": 0.2},
        {"name": "legBack", "parent": "root", "position": [-0.15, 0.25], "length": 0.2},
    ]
    attachments = {
        "body": box([0.7, 0.5], [0, 0], 0.85),
        "belly": box([0.4, 0.3], [0.1, -0.05], 1.0),
        "spike1": box([0.1, 0.22], [-0.25, 0.3], 0.6),
        "spike2": box([0.1, 0.28], [-0.08, 0.33], 0.6),
        "spike3": box([0.1, 0.22], [0.09, 0.3], 0.6),
        "head": box([0.32, 0.28], [0.05, 0.05], 0.9),
        "eye": box([0.07, 0.07], [0.12, 0.1], 0.2),
        "arm": box([0.1, 0.35], [0, 0.15], 0.7),
        "legFront": box([0.12, 0.28], [0, -0.1], 0.55),
        "legBack": box([0.12, 0.28], [0, -0.1], 0.55),
    }
    slots = [
        {"name": "legBack", "bone": "legBack", "attachment": "legBack"},
        {"name": "arm", "bone": "arm", "attachment": "arm"},
        {"name": "spike1", "bone": "body", "attachment": "spike1"},
        {"name": "spike2", "bone": "body", "attachment": "spike2"},
        {"name": "spike3", "bone": "body", "attachment": "spike3"},
        {"name": "body", "bone": "body", "attachment": "body"},
        {"name": "belly", "bone": "body", "attachment": "belly"},
        {"name": "head", "bone": "head", "attachment": "head"},
        {"name": "eye", "bone": "head", "attachment": "eye"},
        {"name": "legFront", "bone": "legFront", "attachment": "legFront"},
    ]
    walk = 0.5
    legs = merge(sway(walk, "legFront", 25), sway(walk, "legBack", -25), squash(walk, "body", 0.04))
    back = merge(sway(walk * 1.2, "legFront", -20), sway(walk * 1.2, "legBack", 20))
    # The arm swings back and over; the rock leaves at the top of the swing.
    throw = {"arm": {"rotation": keys([(0, 0), (0.25, 60), (0.35, -80), (0.6, 0)])},
             "body": {"rotation": keys([(0, 0), (0.25, 6), (0.35, -8), (0.6, 0)])}}
    clips = [
        clip("walkForward", walk, True, legs),
        clip("walkBackward", walk * 1.2, True, back),
        dict(clip("attack", 0.6, False, throw), triggers=[{"time": 0.35, "tag": "attack"}]),
        clip("getHit", 0.4, False, {"body": {"rotation": keys([(0, 0), (0.1, 12), (0.3, -6), (0.4, 0)])}}),
        death(0.6),
    ]
    if shield:
        bones.append({"name": "shield", "parent": "body", "position": [0.45, 0], "length": 0.2})
        attachments["shield"] = box([0.14, 0.7], [0, 0.05], 0.75)
        attachments["boss"] = box([0.08, 0.2], [0.08, 0.05], 0.95)
        slots += [{"name": "shield", "bone": "shield", "attachment": "shield"},
                  {"name": "boss", "bone": "shield", "attachment": "boss"}]
        # Its clips without the shield (after the break) fold the shield away to nothing.
        gone = {"shield": {"scale": keys([(0, (0, 0)), (0.1, (0, 0))])}}
        for c in clips:
            c["bones"] = merge(c["bones"], gone)
        shielded = [
            clip("walkForwardShield", walk, True, legs),
            clip("walkBackwardShield", walk * 1.2, True, back),
            dict(clip("attackShield", 0.6, False, throw), triggers=[{"time": 0.35, "tag": "attack"}]),
            clip("block", 0.4, False, {"shield": {"position": keys([(0, (0.45, 0)), (0.1, (0.55, 0)),
                                                                    (0.4, (0.45, 0))])},
                                       "body": {"rotation": keys([(0, 0), (0.1, -8), (0.4, 0)])}}),
            clip("break", 0.5, False, {"shield": {"rotation": keys([(0, 0), (0.5, -90)]),
                                                  "scale": keys([(0, (1, 1)), (0.5, (0, 0))])}}),
        ]
        clips += shielded
    colliders = [{"name": "body", "bone": "body", "tag": "attack", "layer": 21, "shape": "box",
                  "size": [0.7, 0.5], "offset": [0, 0]}]
    return {"bones": bones, "slots": slots, "colliders": colliders, "attachments": attachments,
            "clips": clips, "defaultClip": "walkForwardShield" if shield else "walkForward"}


def goboom_rig():
    """A goboom seen from the side: a round bomb (a stack of boxes), a fuse with a spark on top, and two
    stubby wings that beat."""
    bones = [
        {"name": "root", "length": 0.2},
        {"name": "bomb", "parent": "root", "position": [0, 0.4], "length": 0.3},
        {"name": "fuse", "parent": "bomb", "position": [0.05, 0.4], "length": 0.15},
        {"name": "wingFront", "parent": "bomb", "position": [0.2, 0.15], "length": 0.2},
        {"name": "wingBack", "parent": "bomb", "position": [-0.2, 0.15], "length": 0.2},
    ]
    attachments = {
        "core": box([0.7, 0.5], [0, 0], 0.7),
        "top": box([0.5, 0.1], [0, 0.3], 0.7),
        "bottom": box([0.5, 0.1], [0, -0.3], 0.7),
        "shine": box([0.12, 0.12], [-0.15, 0.15], 1.0),
        "cap": box([0.2, 0.1], [0, 0.36], 0.45),
        "fuse": box([0.05, 0.18], [0, 0.08], 0.4),
        "spark": box([0.1, 0.1], [0, 0.2], 1.0),
        "wingFront": box([0.3, 0.08], [0.12, 0], 0.9),
        "wingBack": box([0.3, 0.08], [-0.12, 0], 0.9),
    }
    slots = [
        {"name": "wingBack", "bone": "wingBack", "attachment": "wingBack"},
        {"name": "core", "bone": "bomb", "attachment": "core"},
        {"name": "top", "bone": "bomb", "attachment": "top"},
        {"name": "bottom", "bone": "bomb", "attachment": "bottom"},
        {"name": "shine", "bone": "bomb", "attachment": "shine"},
        {"name": "cap", "bone": "bomb", "attachment": "cap"},
        {"name": "fuse", "bone": "fuse", "attachment": "fuse"},
        {"name": "spark", "bone": "fuse", "attachment": "spark"},
        {"name": "wingFront", "bone": "wingFront", "attachment": "wingFront"},
    ]
    beat = lambda length, deg: merge(sway(length, "wingFront", deg), sway(length, "wingBack", -deg))
    clips = [
        clip("idle", 0.6, True, merge(beat(0.6, 25), squash(0.6, "bomb", 0.03))),
        clip("fly", 0.25, True, merge(beat(0.25, 40),
                                      {"fuse": {"scale": keys([(0, (1, 1)), (0.12, (1.3, 1.3)), (0.25, (1, 1))])}})),
        clip("getHit", 0.3, False, {"bomb": {"rotation": keys([(0, 0), (0.1, 25), (0.3, 0)])}}),
        death(0.4),
    ]
    colliders = [{"name": "body", "bone": "bomb", "tag": "attack", "layer": 21, "shape": "box",
                  "size": [0.7, 0.7], "offset": [0, 0]}]
    return {"bones": bones, "slots": slots, "colliders": colliders, "attachments": attachments,
            "clips": clips, "defaultClip": "idle"}


def crawler_rig(long_body):
    """A wall crawler seen from the side, its underside down: a low body over a row of legs that ripple.
    The box-probe kind is a long, segmented centipede; the rigid one a round-backed mite."""
    segments = 4 if long_body else 2
    width = 0.9 if long_body else 0.8
    bones = [{"name": "root", "length": 0.2}, {"name": "body", "parent": "root", "position": [0, 0.25], "length": 0.3}]
    attachments = {"head": box([0.2, 0.22], [width / 2, 0.02], 0.6), "eye": box([0.06, 0.06], [width / 2 + 0.04, 0.06], 0.15)}
    slots = []
    step = width / segments
    for i in range(segments):
        x = -width / 2 + step * (i + 0.5)
        attachments[f"back{i}"] = box([step * 0.9, 0.3 if long_body else 0.4], [x, 0.05], 0.9 - 0.1 * (i % 2))
        slots.append({"name": f"back{i}", "bone": "body", "attachment": f"back{i}"})
        bones.append({"name": f"leg{i}", "parent": "root", "position": [x, 0.12], "length": 0.12})
        attachments[f"leg{i}"] = box([0.05, 0.16], [0, -0.05], 0.4)
        slots.insert(0, {"name": f"leg{i}", "bone": f"leg{i}", "attachment": f"leg{i}"})
    slots += [{"name": "head", "bone": "body", "attachment": "head"}, {"name": "eye", "bone": "body", "attachment": "eye"}]
    walk = 0.4
    ripple = merge(*[sway(walk, f"leg{i}", 30 if i % 2 else -30) for i in range(segments)])
    clips = [
        clip("walk", walk, True, merge(ripple, squash(walk, "body", 0.03))),
        clip("getHit", 0.3, False, {"body": {"rotation": keys([(0, 0), (0.1, 10), (0.3, 0)])}}),
        death(0.5),
    ]
    colliders = [{"name": "body", "bone": "body", "tag": "attack", "layer": 21, "shape": "box",
                  "size": [width, 0.4], "offset": [0, 0]}]
    return {"bones": bones, "slots": slots, "colliders": colliders, "attachments": attachments,
            "clips": clips, "defaultClip": "walk"}


def npc_fields(npc_type, movement_type, bounceable):
    return {
        "m_movementController": {"ref": 2, "component": movement_type},
        "animationController": {"ref": 7, "component": "CharacterAnimationController"},
        "m_healthController": {"ref": 1, "component": "HealthController"},
        "combatController": {"ref": 4, "component": "BasicCombatController"},
        "m_hitBox": {"ref": 3, "component": "HitBox"},
        "m_characterVfx": {"ref": 5, "component": "CharacterVFX"},
        # Sample tuning: one blow defeats the enemy, and it comes back, so a room shows its whole life.
        "m_isBounceable": bounceable,
        "m_alwaysRespawn": True,
        "m_supportsPooling": True,
    }


def fx_object():
    fx = {"m_bloodTemplate": 51, "m_deathTemplate": 52, "m_evolvesQuibTemplate": 53,
          "m_evolvingQuibOnDeathTemplate": 54}
    return {"id": 5, "name": "Fx", "components": [{"type": "CharacterVFX", "fields": {
        k: {"ref": v, "component": "OvPSAnim"} for k, v in fx.items()}}]}


def art_object(colour, h):
    return {"id": 6, "name": "Art", "transform": {"position": [0, -h / 2, 0]}, "children": [
        {"id": 7, "name": "Animation", "components": [{"type": "CharacterAnimationController", "fields": {
            "m_characterAnimationTemplate": {"ref": 8, "component": "OvBoneAnim"},
            "animationMeshColor": colour}}]}]}


def templates_object(animation_file, extra):
    return {"id": 9, "name": "Templates", "active": False, "children": [
        {"id": 8, "template": f"templates/enemies/animations/{animation_file}.json"},
        {"id": 51, "template": FX + "enemy_blood.json"},
        {"id": 52, "template": FX + "enemy_death_puff.json"},
        {"id": 53, "template": FX + "enemy_evolve_indicator.json"},
        {"id": 54, "template": FX + "enemy_evolving_on_death.json"}] + extra}


def root_components(size, npc_type, fields):
    w, h = size
    return [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [w, h, 1]}},
        {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
        {"type": "RigidbodySkinnedBoxController", "fields": {"m_collisionLayers": NPC_MASK}},
        {"type": "HealthController"},
        {"type": "CharacterSfx"},
        {"type": npc_type, "fields": fields},
    ]


def hit_box(size, active=True):
    w, h = size
    o = {"id": 3, "name": "HitBox", "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [w, h, 1]}}, {"type": "HitBox"}]}
    if not active:
        o["active"] = False
    return o


def stekelon_template(enemy_id, graph, rig_file, colour, shielded):
    size = (0.8, 1.0)
    movement = {"id": 2, "name": "Movement", "components": [
        {"type": "Fsm", "fields": {"graph": graph}},
        {"type": "NpcCharacterControllerMovementController"},
        # The Stekelon's throws: a stone at a time, made anew and gone when it lands.
        {"type": "ProjectileGenerator", "fields": {"projectileTemplate": {"ref": 60, "component": "Projectile"}}}]}
    children = [movement, hit_box(size, active=not shielded),
                {"id": 4, "name": "Combat", "components": [{"type": "BasicCombatController"}]}, fx_object()]
    if shielded:
        # The shield covers the whole front and top; its trigger sees the hero's blows until he breaks it.
        children.append({"id": 10, "name": "Shield", "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [1.0, 1.2, 1]}},
            {"type": "ShieldStekelonAttackDetector", "fields": {"m_character": {"ref": 1, "component": "Npc"}}}]})
    children += [art_object(colour, size[1]), templates_object(rig_file, [{"id": 60, "template": ROCK}])]
    write_json(TEMPLATES / f"{enemy_id}.json", {"object": {
        "id": 1, "name": enemy_id, "layer": NPC_LAYER,
        "components": root_components(size, "Npc", npc_fields("Npc", "NpcCharacterControllerMovementController",
                                                              not shielded)),
        "children": children}})


def goboom_template(colour):
    size = (0.7, 0.7)
    children = [
        {"id": 2, "name": "Movement", "components": [
            {"type": "Fsm", "fields": {"graph": "enemy_goboom"}},
            {"type": "NpcCharacterControllerMovementController"}]},
        hit_box(size),
        # Its burst: blocks and enemies in reach are struck, the hero hurt by one when he is inside it.
        {"id": 4, "name": "Combat", "components": [{"type": "BasicCombatController"}], "children": [
            {"id": 11, "name": "Blast", "components": [{"type": "SlamDetector", "fields": {
                "m_radius": 1.5, "m_destroySmashBlocks": True, "m_damageEnemies": True}}]}]},
        fx_object(), art_object(colour, size[1]),
        templates_object("goboom_animation", []),
    ]
    write_json(TEMPLATES / "Goboom.json", {"object": {
        "id": 1, "name": "Goboom", "layer": NPC_LAYER,
        "components": root_components(size, "Npc", npc_fields("Npc", "NpcCharacterControllerMovementController", True)),
        "children": children}})


def crawler_probe_template(colour):
    size = (0.9, 0.5)
    children = [
        {"id": 2, "name": "Movement", "components": [
            {"type": "Fsm", "fields": {"graph": "enemy_wall_crawler_probe"}},
            {"type": "NpcCharacterControllerMovementController"}]},
        hit_box(size), {"id": 4, "name": "Combat", "components": [{"type": "BasicCombatController"}]},
        fx_object(), art_object(colour, size[1]), templates_object("wall_crawler_probe_animation", []),
    ]
    write_json(TEMPLATES / "WallCrawlerProbe.json", {"object": {
        "id": 1, "name": "WallCrawlerProbe", "layer": NPC_LAYER,
        "components": root_components(size, "Npc", npc_fields("Npc", "NpcCharacterControllerMovementController", True)),
        "children": children}})


def crawler_rigid_template(colour):
    """The rigid crawler moves its movement object, a dynamic body without gravity with a sphere collider,
    so its hit box, art and controller ride there. The controller is what the hero touches: on the root it
    would stay where the crawler was placed, hurting there and never where the crawler is."""
    size = (0.8, 0.8)
    w, h = size
    movement = {"id": 2, "name": "Movement", "layer": NPC_LAYER, "components": [
        {"type": "Rigidbody", "fields": {"isKinematic": False, "useGravity": False}},
        {"type": "SphereCollider", "fields": {"radius": 0.4}},
        {"type": "RigidbodySphereController"},
        {"type": "Fsm", "fields": {"graph": "enemy_wall_crawler"}},
        {"type": "NPCRigidbodyMovementController", "fields": {
            "m_rigidbodyController": {"ref": 2, "component": "RigidbodySphereController"}}}],
        "children": [hit_box(size), art_object(colour, h)]}
    children = [movement, {"id": 4, "name": "Combat", "components": [{"type": "BasicCombatController"}]},
                fx_object(), templates_object("wall_crawler_animation", [])]
    fields = npc_fields("NpcWithLeftRightParameter", "NPCRigidbodyMovementController", True)
    root = [c for c in root_components((w, h), "NpcWithLeftRightParameter", fields)
            if c["type"] not in ("BoxCollider", "Rigidbody", "RigidbodySkinnedBoxController")]
    write_json(TEMPLATES / "WallCrawler.json", {"object": {
        "id": 1, "name": "WallCrawler", "layer": NPC_LAYER, "components": root, "children": children}})


def main():
    write_rig("stekelon", stekelon_rig(shield=False))
    write_rig("shield_stekelon", stekelon_rig(shield=True))
    write_rig("goboom", goboom_rig())
    write_rig("wall_crawler", crawler_rig(long_body=False))
    write_rig("wall_crawler_probe", crawler_rig(long_body=True))
    animation_template("stekelon_animation", "StekelonAnimation", "stekelon", "walkForward")
    animation_template("shield_stekelon_animation", "ShieldStekelonAnimation", "shield_stekelon", "walkForwardShield")
    animation_template("goboom_animation", "GoboomAnimation", "goboom", "idle")
    animation_template("wall_crawler_animation", "WallCrawlerAnimation", "wall_crawler", "walk")
    animation_template("wall_crawler_probe_animation", "WallCrawlerProbeAnimation", "wall_crawler_probe", "walk")
    # Colours kept clear of the hero's three form colours.
    stekelon_template("Stekelon", "enemy_stekelon", "stekelon_animation", [0.8, 0.75, 0.55, 1], shielded=False)
    stekelon_template("ShieldStekelon", "enemy_shield_stekelon", "shield_stekelon_animation", [0.6, 0.65, 0.7, 1],
                      shielded=True)
    goboom_template([0.3, 0.3, 0.35, 1])
    crawler_rigid_template([0.7, 0.35, 0.3, 1])
    crawler_probe_template([0.5, 0.6, 0.25, 1])


if __name__ == "__main__":
    main()
