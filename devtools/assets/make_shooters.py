#!/usr/bin/env python3
"""Writes the placeholder art and templates of the enemies that attack from a distance or come at the
hero: the Bombee (a striped bee hovering on buzzing wings, its stinger a cannon under its front), the
Muckshroom (a squat mushroom with three spouts on its cap), the skeleton guard (a skeleton holding a
staff), the air vent (a squat boiler on feet with a nozzle in front) and the homey (a round bat with one
big eye). Each is a skeleton of flat boxes whose clips move the boxes, drawn in its template's colour,
with the enemy templates of the shared layout (enemies/core/template_layout.md); their shots are small
sprites.

The skeleton guard's fire pillar is a column of flame one unit wide and two high: a wide red-orange
tongue with a yellow core and a white-hot foot, flickering points at its top. Its colours stay clear of
the hero's three form colours.

Run it from anywhere; it rewrites the files it names in data/resources/ (or under --data DIR) and
nothing else. The build does not run it.

    python3 devtools/assets/make_shooters.py
"""

import json

import art_kit
import make_walkers
from art_kit import Canvas
from make_walkers import box, clip, death, keys, merge, squash, sway

SPRITES = art_kit.data_root() / "resources" / "Sprites"
TEMPLATES = art_kit.data_root() / "templates" / "enemies"
HIT_SFX = {"m_getHitSfx": ["resources/Audio/Enemies/EnemyGetHit.wav"]}
SHOOTER_SFX = dict(HIT_SFX, m_attackSfx=["resources/Audio/ShooterFire.wav"])
PPU = art_kit.PIXELS_PER_UNIT

FLAME = (228, 74, 28)
FLAME_CORE = (252, 196, 60)
FLAME_FOOT = (255, 244, 200)
FLAME_OUTLINE = (120, 30, 14)


def fire_pillar():
    """A flame column one unit wide and two high, its foot on the bottom edge."""
    w, h = PPU, 2 * PPU
    c = Canvas(w, h)
    # Picture rows run top down: the foot is at the bottom rows.
    c.polygon([(1, h - 1), (3, 12), (5, 4), (7, 0), (9, 5), (11, 2), (12, 10), (14, h - 1)], FLAME)
    c.polygon([(4, h - 1), (6, 14), (8, 8), (10, 15), (11, h - 1)], FLAME_CORE)
    c.ellipse(7.5, h - 3, 4, 2.5, FLAME_FOOT)
    c.outline(FLAME_OUTLINE)
    return c


SHOT = (60, 52, 70)
SHOT_SPARK = (250, 222, 120)
SPORE = (150, 178, 92)
SPORE_SPOTS = (226, 236, 176)
SHOT_OUTLINE = (30, 26, 34)


def bombee_shot():
    """A round black bomb half a unit across with a lit fuse spark at its top right."""
    c = Canvas(8, 8)
    c.ellipse(3.5, 4.5, 3, 3, SHOT)
    c.rect(5, 1, 2, 2, SHOT_SPARK)
    c.outline(SHOT_OUTLINE)
    return c


def muckshroom_spore():
    """A lumpy spore ball half a unit across with pale spots."""
    c = Canvas(8, 8)
    c.ellipse(3.5, 3.5, 3.5, 3, SPORE)
    c.rect(2, 2, 1, 1, SPORE_SPOTS)
    c.rect(5, 4, 1, 1, SPORE_SPOTS)
    c.outline(SHOT_OUTLINE)
    return c


def flap(length, bone, degrees):
    """Wings beating up and back down once per clip."""
    return {bone: {"rotation": keys([(0, 0), (length / 2, degrees), (length, 0)])}}


def bob(length, bone, at, height):
    x, y = at
    return {bone: {"position": keys([(0, (x, y)), (length / 2, (x, y + height)), (length, (x, y))])}}


def hit_wobble(bone):
    return clip("getHit", 0.4, False, {bone: {"rotation": keys([(0, 0), (0.1, -15), (0.3, 8), (0.4, 0)])}})


def rig(bones, parts, clips, collider, default_clip):
    """Bones, then (slot, bone, box) in drawing order, the clips, and the body collider (bone, size)."""
    bone, size = collider
    return {"bones": bones,
            "slots": [{"name": n, "bone": b, "attachment": n} for n, b, _ in parts],
            "attachments": {n: a for n, _, a in parts},
            "colliders": [{"name": "body", "bone": bone, "tag": "attack", "layer": 21, "shape": "box",
                           "size": size, "offset": [0, 0]}],
            "clips": clips, "defaultClip": default_clip}


def bombee_rig():
    """A bee seen from the side, facing right: a striped body, a head in front, wings on its back and its
    stinger, a short cannon, pointing down and forward under it. Its attack shoots late in the clip."""
    bones = [
        {"name": "root", "length": 0.2},
        {"name": "body", "parent": "root", "position": [0, 0.45], "length": 0.4},
        {"name": "head", "parent": "body", "position": [0.4, 0.05], "length": 0.2},
        {"name": "wingFront", "parent": "body", "position": [0.05, 0.25], "length": 0.3},
        {"name": "wingBack", "parent": "body", "position": [-0.15, 0.25], "length": 0.3},
        {"name": "stinger", "parent": "body", "position": [0.15, -0.25], "length": 0.2},
    ]
    parts = [
        ("wingBack", "wingBack", box([0.3, 0.35], [-0.05, 0.15], 1.0)),
        ("stinger", "stinger", box([0.14, 0.3], [0.04, -0.1], 0.35)),
        ("body", "body", box([0.75, 0.5], [-0.05, 0], 0.95)),
        ("stripeFront", "body", box([0.1, 0.5], [0.1, 0], 0.3)),
        ("stripeBack", "body", box([0.1, 0.46], [-0.2, 0], 0.3)),
        ("head", "head", box([0.3, 0.3], [0.05, 0], 0.55)),
        ("eye", "head", box([0.08, 0.1], [0.12, 0.04], 0.1)),
        ("wingFront", "wingFront", box([0.3, 0.4], [0, 0.18], 1.0)),
    ]
    idle = 0.3
    hover = merge(flap(idle, "wingFront", 35), flap(idle, "wingBack", 30), bob(idle, "body", (0, 0.45), 0.04))
    attack = 0.6
    thrust = {"stinger": {"rotation": keys([(0, 0), (0.3, 25), (0.45, -10), (attack, 0)])},
              "body": {"rotation": keys([(0, 0), (0.3, -10), (0.45, 8), (attack, 0)])}}
    clips = [clip("idle", idle, True, hover),
             dict(clip("attack", attack, False, merge(flap(attack, "wingFront", 35), thrust)),
                  triggers=[{"time": 0.45, "tag": "shoot"}]),
             hit_wobble("body"), death(0.6)]
    return rig(bones, parts, clips, ("body", [0.8, 0.55]), "idle")


def muckshroom_rig():
    """A mushroom seen from the side: a thick stem under a broad cap with three spouts on top, leaning
    left, straight up and right. Its attack squashes the cap and shoots at the squash."""
    bones = [
        {"name": "root", "length": 0.2},
        {"name": "stem", "parent": "root", "position": [0, 0.3], "length": 0.3},
        {"name": "cap", "parent": "stem", "position": [0, 0.35], "length": 0.4},
    ]
    parts = [
        ("stem", "stem", box([0.5, 0.6], [0, 0], 0.85)),
        ("spoutLeft", "cap", box([0.14, 0.25], [-0.35, 0.3], 0.5)),
        ("spoutUp", "cap", box([0.14, 0.28], [0, 0.38], 0.5)),
        ("spoutRight", "cap", box([0.14, 0.25], [0.35, 0.3], 0.5)),
        ("cap", "cap", box([1.2, 0.45], [0, 0.05], 0.7)),
        ("capRim", "cap", box([1.1, 0.1], [0, -0.15], 0.45)),
        ("spotLeft", "cap", box([0.16, 0.12], [-0.3, 0.1], 1.0)),
        ("spotRight", "cap", box([0.2, 0.12], [0.25, 0.12], 1.0)),
    ]
    clips = [clip("idle", 1.0, True, squash(1.0, "cap", 0.04)),
             dict(clip("attack", 0.5, False, squash(0.5, "cap", 0.18)), triggers=[{"time": 0.25, "tag": "shoot"}]),
             hit_wobble("cap"), death(0.6)]
    return rig(bones, parts, clips, ("stem", [0.9, 0.9]), "idle")


def skel_guard_rig():
    """A skeleton seen from the side, facing right: a skull, a ribcage, a pelvis on two thin legs, and an
    arm holding a tall staff before it that it strikes down to raise the pillars."""
    bones = [
        {"name": "root", "length": 0.2},
        {"name": "pelvis", "parent": "root", "position": [0, 0.75], "length": 0.2},
        {"name": "legFront", "parent": "pelvis", "position": [0.08, 0], "length": 0.7},
        {"name": "legBack", "parent": "pelvis", "position": [-0.08, 0], "length": 0.7},
        {"name": "chest", "parent": "pelvis", "position": [0, 0.45], "length": 0.3},
        {"name": "skull", "parent": "chest", "position": [0.05, 0.45], "length": 0.2},
        {"name": "arm", "parent": "chest", "position": [0.15, 0.2], "length": 0.4},
    ]
    parts = [
        ("legBack", "legBack", box([0.08, 0.75], [0, -0.37], 0.7)),
        ("legFront", "legFront", box([0.08, 0.75], [0, -0.37], 0.85)),
        ("pelvis", "pelvis", box([0.35, 0.15], [0, 0], 0.85)),
        ("spine", "pelvis", box([0.08, 0.45], [0, 0.22], 0.8)),
        ("ribs", "chest", box([0.45, 0.4], [0, 0.05], 0.95)),
        ("ribGap", "chest", box([0.35, 0.06], [0, 0.05], 0.35)),
        ("skull", "skull", box([0.35, 0.35], [0, 0.05], 1.0)),
        ("eyeSocket", "skull", box([0.08, 0.08], [0.1, 0.08], 0.1)),
        ("jaw", "skull", box([0.22, 0.1], [0.04, -0.14], 0.8)),
        ("staff", "arm", box([0.07, 1.5], [0.3, -0.2], 0.55)),
        ("staffHead", "arm", box([0.2, 0.2], [0.3, 0.6], 0.4)),
        ("arm", "arm", box([0.35, 0.07], [0.15, 0], 0.9)),
    ]
    attack = 0.6
    strike = {"arm": {"rotation": keys([(0, 0), (0.25, 30), (0.4, -25), (attack, 0)])},
              "chest": {"rotation": keys([(0, 0), (0.25, 8), (0.4, -6), (attack, 0)])}}
    idle = {"skull": {"rotation": keys([(0, 0), (0.6, 6), (1.2, 0)])},
            "jaw": {}, "chest": {"position": keys([(0, (0, 0.45)), (0.6, (0, 0.42)), (1.2, (0, 0.45))])}}
    idle.pop("jaw")
    clips = [clip("idle", 1.2, True, idle), clip("attack", attack, False, strike), hit_wobble("chest"), death(0.7)]
    return rig(bones, parts, clips, ("chest", [0.6, 1.2]), "idle")


def air_vent_rig():
    """A squat boiler seen from the side, facing right: a riveted tank on two stubby feet with a grille
    and a wide nozzle in front; it shudders while it blows."""
    bones = [
        {"name": "root", "length": 0.2},
        {"name": "tank", "parent": "root", "position": [0, 0.55], "length": 0.4},
        {"name": "nozzle", "parent": "tank", "position": [0.55, -0.05], "length": 0.2},
    ]
    parts = [
        ("footBack", "root", box([0.2, 0.15], [-0.3, 0.07], 0.4)),
        ("footFront", "root", box([0.2, 0.15], [0.3, 0.07], 0.4)),
        ("tank", "tank", box([1.0, 0.8], [0, 0], 0.75)),
        ("band", "tank", box([1.02, 0.1], [0, 0.2], 0.5)),
        ("grille1", "tank", box([0.5, 0.06], [0.05, -0.05], 0.3)),
        ("grille2", "tank", box([0.5, 0.06], [0.05, -0.2], 0.3)),
        ("chimney", "tank", box([0.16, 0.2], [-0.25, 0.48], 0.55)),
        ("nozzle", "nozzle", box([0.25, 0.45], [0.05, 0], 0.6)),
    ]
    shudder = {"tank": {"position": keys([(0, (0, 0.55)), (0.05, (-0.03, 0.56)), (0.1, (0, 0.55))])},
               "nozzle": {"scale": keys([(0, (1, 1)), (0.05, (1.15, 1.1)), (0.1, (1, 1))])}}
    clips = [clip("idle", 1.0, True, squash(1.0, "tank", 0.03)), clip("blow", 0.1, True, shudder),
             hit_wobble("tank"), death(0.6)]
    return rig(bones, parts, clips, ("tank", [1.0, 0.8]), "idle")


def homey_rig():
    """A round bat seen from the side: one big eye on a round body, pointed ears and two wings beating."""
    bones = [
        {"name": "root", "length": 0.2},
        {"name": "body", "parent": "root", "position": [0, 0.4], "length": 0.3},
        {"name": "wingFront", "parent": "body", "position": [0.1, 0.1], "length": 0.3},
        {"name": "wingBack", "parent": "body", "position": [-0.1, 0.1], "length": 0.3},
    ]
    parts = [
        ("wingBack", "wingBack", box([0.5, 0.2], [-0.25, 0.05], 0.5)),
        ("earBack", "body", box([0.1, 0.18], [-0.12, 0.32], 0.6)),
        ("earFront", "body", box([0.1, 0.18], [0.12, 0.32], 0.6)),
        ("body", "body", box([0.6, 0.55], [0, 0], 0.8)),
        ("eyeWhite", "body", box([0.28, 0.28], [0.12, 0.05], 1.0)),
        ("pupil", "body", box([0.1, 0.12], [0.2, 0.05], 0.05)),
        ("wingFront", "wingFront", box([0.5, 0.2], [0.25, 0.05], 0.6)),
    ]
    fly = 0.25
    clips = [clip("fly", fly, True, merge(flap(fly, "wingFront", 40), flap(fly, "wingBack", -40),
                                          bob(fly, "body", (0, 0.4), 0.05))),
             hit_wobble("body"), death(0.6)]
    return rig(bones, parts, clips, ("body", [0.6, 0.55]), "fly")


def shot_template(name, sprite, kind):
    """A shot of the enemies' side: its sprite, a trigger body flying without gravity, its damage volume on
    layer 21, and a puff of dust when it bursts."""
    return {"object": {"id": 1, "name": name, "layer": 21, "components": [
        {"type": "SpriteRenderer", "fields": {"m_sprite": f"resources/Sprites/{sprite}.json#shot",
                                              "m_sortingOrder": 12}},
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [0.4, 0.4, 1]}},
        {"type": "Rigidbody", "fields": {"isKinematic": False, "useGravity": False}},
        {"type": kind, "fields": {"m_destroyEffectTemplate": {"ref": 3}}}],
        "children": [{"id": 2, "name": "Damage", "layer": 21, "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [0.4, 0.4, 1]}},
            {"type": "AnimationHitDetector"}]},
            {"id": 10, "name": "EffectTemplates", "active": False,
             "children": [{"id": 3, "template": "templates/objects/stone_dust.json"}]}]}}


def point(pid, name, at, degrees=0):
    """A named point under the enemy's root (spawn points, spouts), turned `degrees` counter-clockwise."""
    obj = {"id": pid, "name": name, "transform": {"position": [at[0], at[1], 0]}}
    if degrees:
        obj["transform"]["rotation"] = [0, 0, degrees]
    return obj


def steam_puffs(pid):
    """Puffs streaming out of the vent's nozzle along its right axis while it blows."""
    steam = art_kit.particle_template("Steam", {
        "duration": 1.0, "looping": True, "startLifetime": 0.8, "startSpeed": 9, "startSize": 0.8,
        "startColor": [1, 1, 1, 0.8], "gravityModifier": 0.0, "simulationSpace": "World", "maxParticles": 60,
        "emissionRate": 40, "shape": "Cone", "shapeRadius": 0.3, "shapeAngle": 8,
        "sizeOverLifetimeStart": 0.8, "sizeOverLifetimeEnd": 1.4, "seed": 7,
        "texture": "resources/Sprites/Particles/steam_puff.png"}, 8)["object"]
    steam.update({"id": pid, "transform": {"position": [0.7, 0, 0], "rotation": [0, 0, -90]}})
    return steam


def write_json(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=1) + "\n")


def enemies():
    for name, data, default_clip in [("bombee", bombee_rig(), "idle"), ("muckshroom", muckshroom_rig(), "idle"),
                                     ("skel_guard", skel_guard_rig(), "idle"), ("air_vent", air_vent_rig(), "idle"),
                                     ("homey", homey_rig(), "fly")]:
        make_walkers.write_rig(name, data)
        title = "".join(part.capitalize() for part in name.split("_"))
        make_walkers.animation_template(f"{name}_animation", f"{title}Animation", name, default_clip)
    # Colours kept clear of the hero's three form colours.
    make_walkers.enemy_template("Bombee", "enemy_bombee", "bombee_animation", [0.95, 0.8, 0.25, 1], (0.8, 0.8),
                                sfx=SHOOTER_SFX)
    # The spouts sit on the cap, each turned to fire along its own right axis: up-left, up, up-right.
    make_walkers.enemy_template(
        "Muckshroom", "enemy_muckshroom", "muckshroom_animation", [0.62, 0.42, 0.3, 1], (1.0, 1.0),
        variables={"spouts": [{"ref": 20}, {"ref": 21}, {"ref": 22}]},
        parts=[point(20, "SpoutLeft", (-0.35, 0.6), 135), point(21, "SpoutUp", (0, 0.7), 90),
               point(22, "SpoutRight", (0.35, 0.6), 45)], sfx=SHOOTER_SFX)
    # The first pillar stands a unit in front of the guard's feet.
    make_walkers.enemy_template("SkelGuard", "enemy_skel_guard", "skel_guard_animation", [0.9, 0.87, 0.78, 1],
                                (0.8, 1.8), variables={"pillarPoint": {"ref": 20}},
                                parts=[point(20, "PillarSpawnPoint", (1.0, -0.85))], sfx=HIT_SFX)
    # The steam the vent blows shows as a stream of puffs out of its nozzle, along its right axis.
    make_walkers.enemy_template("AirVentEnemy", "enemy_air_vent", "air_vent_animation", [0.5, 0.58, 0.62, 1],
                                (1.2, 1.0), variables={"steamEffect": {"ref": 20}}, parts=[steam_puffs(20)],
                                sfx=HIT_SFX)
    make_walkers.enemy_template("Homey", "enemy_homey", "homey_animation", [0.4, 0.72, 0.45, 1], (0.7, 0.7),
                                sfx=HIT_SFX)
    write_json(TEMPLATES / "shots" / "bombee_shot.json", shot_template("BombeeShot", "bombee_shot", "Projectile"))
    write_json(TEMPLATES / "shots" / "muckshroom_spore.json",
               shot_template("MuckshroomSpore", "muckshroom_spore", "ShroomProjectile"))


def main():
    art_kit.write_sheet(SPRITES, "fire_pillar", "flame", fire_pillar())
    art_kit.write_sheet(SPRITES, "bombee_shot", "shot", bombee_shot())
    art_kit.write_sheet(SPRITES, "muckshroom_spore", "shot", muckshroom_spore())
    enemies()


if __name__ == "__main__":
    main()
