#!/usr/bin/env python3
"""Writes the walking enemies' placeholder art and templates: the beetle (a domed shell on six legs with
a small head in front), the bit beast (the beetle's build in a blockier, horned shell) and the truffle
pig (a round body on four legs with a snout and ears). Each is a skeleton of flat boxes whose clips move
the boxes; the whole enemy draws in its template's animation colour, so the shape is what tells them
apart. Each template follows the enemy layout (enemies/core/template_layout.md). Run it from anywhere;
it rewrites the files in data/ (or under --data DIR) and nothing else. The build does not run it.

    python3 devtools/assets/make_walkers.py
"""

import json

import art_kit

DATA = art_kit.data_root()
SKELETONS = DATA / "resources" / "Skeletons" / "Enemies"
TEMPLATES = DATA / "templates" / "enemies"
ANIMATIONS = TEMPLATES / "animations"

NPC_LAYER = 23
NPC_MASK = 0x10010500   # the enemies' default collision mask
FX = "templates/enemies/fx/"


def box(size, offset, shade=1.0):
    return {"type": "box", "size": size, "offset": offset, "color": [shade, shade, shade, 1.0]}


def keys(times_values):
    return [[t] + (list(v) if isinstance(v, (list, tuple)) else [v]) for t, v in times_values]


def sway(length, bone, degrees):
    q = length / 4
    return {bone: {"rotation": keys([(0, 0), (q, degrees), (2 * q, 0), (3 * q, -degrees), (length, 0)])}}


def squash(length, bone, amount):
    h = length / 2
    return {bone: {"scale": keys([(0, (1, 1)), (h, (1 + amount, 1 - amount)), (length, (1, 1))])}}


def merge(*tracks):
    out = {}
    for t in tracks:
        for bone, track in t.items():
            out.setdefault(bone, {}).update(track)
    return out


def clip(name, length, loop, bones):
    return {"name": name, "length": length, "loop": loop, "bones": bones}


def death(length):
    return clip("die", length, False, {"root": {
        "scale": keys([(0, (1, 1)), (length * 0.3, (1.2, 0.6)), (length, (0.2, 0.1))]),
        "rotation": keys([(0, 0), (length, 0)])}})


def beetle_rig(horned):
    """A beetle seen from the side, facing right: the shell over six legs, the head in front."""
    bones = [
        {"name": "root", "length": 0.2},
        {"name": "shell", "parent": "root", "position": [0, 0.3], "length": 0.4},
        {"name": "head", "parent": "shell", "position": [0.45, -0.05], "length": 0.2},
        {"name": "legsFront", "parent": "root", "position": [0.25, 0.15], "length": 0.15},
        {"name": "legsBack", "parent": "root", "position": [-0.25, 0.15], "length": 0.15},
    ]
    attachments = {
        "shellDome": box([0.8, 0.3], [0, 0.12], 0.9),
        "shellBase": box([1.0, 0.2], [0, -0.08], 0.7),
        "head": box([0.25, 0.22], [0.05, 0], 0.6),
        "legFront": box([0.08, 0.2], [0, -0.08], 0.5),
        "legMid": box([0.08, 0.2], [0, -0.08], 0.5),
        "legBack": box([0.08, 0.2], [0, -0.08], 0.5),
    }
    slots = [
        {"name": "legBack", "bone": "legsBack", "attachment": "legBack"},
        {"name": "legMid", "bone": "root", "attachment": "legMid"},
        {"name": "legFront", "bone": "legsFront", "attachment": "legFront"},
        {"name": "shellBase", "bone": "shell", "attachment": "shellBase"},
        {"name": "shellDome", "bone": "shell", "attachment": "shellDome"},
        {"name": "head", "bone": "head", "attachment": "head"},
    ]
    if horned:
        # The bit beast's shell is squarer and carries two horns, so it reads as a different bug.
        attachments["shellDome"] = box([0.7, 0.35], [0, 0.15], 0.9)
        attachments["hornFront"] = box([0.08, 0.25], [0.2, 0.4], 0.8)
        attachments["hornBack"] = box([0.08, 0.2], [-0.15, 0.38], 0.8)
        slots += [{"name": "hornFront", "bone": "shell", "attachment": "hornFront"},
                  {"name": "hornBack", "bone": "shell", "attachment": "hornBack"}]
    walk = 0.5
    clips = [
        clip("walk", walk, True, merge(sway(walk, "legsFront", 25), sway(walk, "legsBack", -25),
                                       squash(walk, "shell", 0.04))),
        clip("getHit", 0.4, False, {"shell": {"rotation": keys([(0, 0), (0.1, -15), (0.3, 8), (0.4, 0)])},
                                    "head": {"position": keys([(0, (0.45, -0.05)), (0.1, (0.35, 0)),
                                                               (0.4, (0.45, -0.05))])}}),
        death(0.6),
    ]
    colliders = [{"name": "body", "bone": "shell", "tag": "attack", "layer": 21, "shape": "box",
                  "size": [0.9, 0.45], "offset": [0, 0]}]
    return {"bones": bones, "slots": slots, "colliders": colliders, "attachments": attachments,
            "clips": clips, "defaultClip": "walk"}


def pig_rig():
    """A truffle pig seen from the side, facing right: a round body, a head with snout and ear, four legs."""
    bones = [
        {"name": "root", "length": 0.2},
        {"name": "body", "parent": "root", "position": [0, 0.55], "length": 0.5},
        {"name": "head", "parent": "body", "position": [0.55, 0.1], "length": 0.3},
        {"name": "legsFront", "parent": "root", "position": [0.3, 0.25], "length": 0.2},
        {"name": "legsBack", "parent": "root", "position": [-0.3, 0.25], "length": 0.2},
    ]
    attachments = {
        "body": box([1.1, 0.6], [0, 0], 0.9),
        "back": box([0.8, 0.15], [-0.05, 0.35], 0.8),
        "head": box([0.4, 0.4], [0.05, 0], 0.85),
        "snout": box([0.15, 0.18], [0.3, -0.08], 0.6),
        "ear": box([0.12, 0.15], [-0.08, 0.25], 0.6),
        "tail": box([0.1, 0.1], [-0.6, 0.15], 0.6),
        "legFront": box([0.14, 0.3], [0, -0.12], 0.5),
        "legBack": box([0.14, 0.3], [0, -0.12], 0.5),
    }
    slots = [
        {"name": "legBack", "bone": "legsBack", "attachment": "legBack"},
        {"name": "legFront", "bone": "legsFront", "attachment": "legFront"},
        {"name": "tail", "bone": "body", "attachment": "tail"},
        {"name": "body", "bone": "body", "attachment": "body"},
        {"name": "back", "bone": "body", "attachment": "back"},
        {"name": "head", "bone": "head", "attachment": "head"},
        {"name": "snout", "bone": "head", "attachment": "snout"},
        {"name": "ear", "bone": "head", "attachment": "ear"},
    ]
    nod = lambda length, deg: {"head": {"rotation": keys([(0, 0), (length / 2, deg), (length, 0)])}}
    clips = [
        clip("idle", 1.2, True, merge(squash(1.2, "body", 0.03), nod(1.2, -5))),
        clip("idleAngry", 0.6, True, merge(squash(0.6, "body", 0.06), nod(0.6, 10))),
        clip("idleAngryFlavor", 0.8, False, {"head": {"rotation": keys([(0, 0), (0.2, -25), (0.4, 0), (0.6, -25),
                                                                        (0.8, 0)])},
                                             "legsFront": {"rotation": keys([(0, 0), (0.4, 30), (0.8, 0)])}}),
        clip("walk", 0.6, True, merge(sway(0.6, "legsFront", 20), sway(0.6, "legsBack", -20))),
        clip("walkAngry", 0.3, True, merge(sway(0.3, "legsFront", 35), sway(0.3, "legsBack", -35),
                                           nod(0.3, -10))),
        clip("turn", 0.3, False, {"body": {"scale": keys([(0, (1, 1)), (0.15, (0.2, 1)), (0.3, (1, 1))])}}),
        clip("attack", 0.5, False, {"head": {"rotation": keys([(0, 0), (0.15, 20), (0.25, -30), (0.5, 0)]),
                                             "position": keys([(0, (0.55, 0.1)), (0.25, (0.75, 0.05)),
                                                               (0.5, (0.55, 0.1))])}}),
        clip("getHit", 0.4, False, {"body": {"rotation": keys([(0, 0), (0.1, 12), (0.3, -6), (0.4, 0)])}}),
        death(0.7),
    ]
    colliders = [{"name": "body", "bone": "body", "tag": "attack", "layer": 21, "shape": "box",
                  "size": [1.1, 0.6], "offset": [0, 0]},
                 {"name": "snout", "bone": "head", "tag": "attack", "layer": 21, "shape": "box",
                  "size": [0.4, 0.4], "offset": [0.2, 0]}]
    return {"bones": bones, "slots": slots, "colliders": colliders, "attachments": attachments,
            "clips": clips, "defaultClip": "idle"}


def write_rig(name, data):
    SKELETONS.mkdir(parents=True, exist_ok=True)
    lines = ["{"]
    for key in ("bones", "slots", "colliders"):
        items = ",\n    ".join(json.dumps(item) for item in data[key])
        lines.append(f'  "{key}": [\n    {items}\n  ],')
    lines.append(f'  "attachments": {json.dumps(data["attachments"])},')
    clips = ",\n    ".join(json.dumps(c) for c in data["clips"])
    lines.append(f'  "clips": [\n    {clips}\n  ],')
    lines.append(f'  "defaultClip": {json.dumps(data["defaultClip"])}')
    lines.append("}")
    (SKELETONS / f"{name}.json").write_text("\n".join(lines) + "\n")


def write_json(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=1) + "\n")


def animation_components(rig, default_clip, sorting_order=8):
    return [{"type": "BoneRig", "fields": {"m_skeleton": f"resources/Skeletons/Enemies/{rig}.json",
                                           "m_defaultClip": default_clip, "m_playAutomatically": True}},
            {"type": "BoneRenderer", "fields": {"m_sortingLayerName": "Default", "m_sortingOrder": sorting_order}},
            {"type": "OvBoneAnim"}]


def animation_template(file, name, rig, default_clip):
    write_json(ANIMATIONS / f"{file}.json",
               {"object": {"id": 1, "name": name, "components": animation_components(rig, default_clip)}})


def enemy_template(enemy_id, graph, animation_file, colour, size, evolves_quib=False, variables=None,
                   parts=(), sfx=None, respawns=True, npc_type="Npc", npc_extra=None, root_extra=(),
                   children_extra=(), collision_mask=NPC_MASK, folder=None):
    """An enemy of the shared layout whose box is `size` (width, height) and whose art is drawn in `colour`.
    `variables` are the machine's object variables (references to `parts`, extra children of the root such
    as spawn points, whose ids start at 20); `sfx` the sounds of its CharacterSfx. An enemy a spawner makes
    passes `respawns` False: the spawner waits for its object to be destroyed, which a respawning enemy never
    is, and a copy the pool did not make may not go back to it. `npc_type` and `npc_extra` choose the enemy
    class and its own fields (overriding the shared ones in place), `root_extra` adds components to the root,
    `children_extra` objects under it before its templates; `collision_mask` is what blocks it. The file goes
    into `folder` (the enemies' templates by default)."""
    w, h = size
    npc_fields = {
        "m_movementController": {"ref": 2, "component": "NpcCharacterControllerMovementController"},
        "animationController": {"ref": 7, "component": "CharacterAnimationController"},
        "m_healthController": {"ref": 1, "component": "HealthController"},
        "combatController": {"ref": 4, "component": "BasicCombatController"},
        "m_hitBox": {"ref": 3, "component": "HitBox"},
        "m_characterVfx": {"ref": 5, "component": "CharacterVFX"},
        # Sample tuning: one bounce defeats the enemy, and it comes back, so a room shows its whole life.
        "m_isBounceable": True,
        "m_alwaysRespawn": respawns,
        "m_supportsPooling": respawns,
    }
    if evolves_quib:
        npc_fields["m_evolvesQuib"] = True
    npc_fields.update(npc_extra or {})
    root_components = [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [w, h, 1]}},
        {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
        {"type": "RigidbodySkinnedBoxController", "fields": {"m_collisionLayers": collision_mask}},
        {"type": "HealthController"},
        {"type": "CharacterSfx", **({"fields": sfx} if sfx else {})},
        {"type": npc_type, "fields": npc_fields},
    ]
    if evolves_quib:
        root_components.append({"type": "NpcEvolvesQuib"})
    root_components += list(root_extra)
    fx = {"m_bloodTemplate": 51, "m_deathTemplate": 52, "m_evolvesQuibTemplate": 53,
          "m_evolvingQuibOnDeathTemplate": 54}
    children = [
        {"id": 2, "name": "Movement", "components": [
            {"type": "Fsm", "fields": {"graph": graph, **({"variables": variables} if variables else {})}},
            {"type": "NpcCharacterControllerMovementController"}]},
        {"id": 3, "name": "HitBox", "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [w, h, 1]}}, {"type": "HitBox"}]},
        {"id": 4, "name": "Combat", "components": [{"type": "BasicCombatController"}]},
        {"id": 5, "name": "Fx", "components": [{"type": "CharacterVFX", "fields": {
            k: {"ref": v, "component": "OvPSAnim"} for k, v in fx.items()}}]},
        {"id": 6, "name": "Art", "transform": {"position": [0, -h / 2, 0]}, "children": [
            {"id": 7, "name": "Animation", "components": [{"type": "CharacterAnimationController", "fields": {
                "m_characterAnimationTemplate": {"ref": 8, "component": "OvBoneAnim"},
                "animationMeshColor": colour}}]}]},
    ] + list(children_extra) + [
        {"id": 9, "name": "Templates", "active": False, "children": [
            {"id": 8, "template": f"templates/enemies/animations/{animation_file}.json"},
            {"id": 51, "template": FX + "enemy_blood.json"},
            {"id": 52, "template": FX + "enemy_death_puff.json"},
            {"id": 53, "template": FX + "enemy_evolve_indicator.json"},
            {"id": 54, "template": FX + "enemy_evolving_on_death.json"}]},
    ] + list(parts)
    write_json((folder or TEMPLATES) / f"{enemy_id}.json", {"object": {"id": 1, "name": enemy_id,
                                                                       "layer": NPC_LAYER,
                                                                       "components": root_components,
                                                                       "children": children}})


def main():
    write_rig("beetle_brow", beetle_rig(horned=False))
    write_rig("bit_beast", beetle_rig(horned=True))
    write_rig("truffle_pig", pig_rig())
    animation_template("beetle_brow_animation", "BeetleBrowAnimation", "beetle_brow", "walk")
    animation_template("bit_beast_animation", "BitBeastAnimation", "bit_beast", "walk")
    animation_template("truffle_pig_animation", "TrufflePigAnimation", "truffle_pig", "idle")
    # Colours kept clear of the hero's three form colours.
    enemy_template("BeetleBrow", "enemy_beetle_brow", "beetle_brow_animation", [0.36, 0.55, 0.2, 1], (1.0, 0.6))
    enemy_template("SpawnedBeetle", "enemy_beetle_brow", "beetle_brow_animation", [0.36, 0.55, 0.2, 1],
                   (1.0, 0.6), respawns=False)
    enemy_template("BitBeast", "enemy_bit_beast", "bit_beast_animation", [0.45, 0.3, 0.75, 1], (1.0, 0.7),
                   evolves_quib=True)
    enemy_template("TrufflePig", "enemy_truffle_pig", "truffle_pig_animation", [0.85, 0.6, 0.55, 1], (1.2, 0.9))


if __name__ == "__main__":
    main()
