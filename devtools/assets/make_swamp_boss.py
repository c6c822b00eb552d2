#!/usr/bin/env python3
"""Writes the swamp boss's placeholder art and its four templates. The boss is a hulking lump of bog
mud seen from the side: a wide, sagging body dripping with weed, one huge eye on a stalk on top (the eye
the hero has to put out), a gaping mouth with crooked teeth and four stubby legs it rolls up when it
spins. Its halves and quarters are the same creature, smaller. Each is a skeleton of flat boxes whose
clips roll, squash and swing them; each template tints it in its own murky colour. The templates follow
the enemy layout (enemies/core/template_layout.md). Run it from anywhere; it rewrites the files in data/
(or under --data DIR) and nothing else. The build does not run it.

    python3 devtools/assets/make_swamp_boss.py
"""

import art_kit
import make_jumpers as kit

RESOURCES = kit.RESOURCES
box, keys, clip, scale_track = kit.box, kit.keys, kit.clip, kit.scale_track

# The clips the graphs play, with their lengths in seconds; the loops keep playing until the graph moves on.
CLIPS = {"idle": 1.2, "spinClockwise": 0.5, "spinCounterClockwise": 0.5, "run": 0.4, "getHit": 0.4,
         "stunned": 0.8, "grow": 1.0, "die": 1.0}
LOOPS = ("idle", "spinClockwise", "spinCounterClockwise", "run", "stunned")

# The first phase's box, and how much smaller each split is.
PHASE1_SIZE = 3.0
SPLITS = {"swamp_boss": 1.0, "swamp_boss_half": 0.65, "swamp_boss_quarter": 0.45}


def swamp_boss_rig(s):
    """The boss drawn for a box `s` wide and high, its centre at the body bone."""
    def b(size, offset, shade):
        return box([size[0] * s, size[1] * s], [offset[0] * s, offset[1] * s], shade)
    bones = [
        {"name": "root", "length": 0.4 * s},
        {"name": "body", "parent": "root", "position": [0, 0.5 * s], "length": 0.5 * s},
        {"name": "eyeStalk", "parent": "body", "position": [0.1 * s, 0.45 * s], "length": 0.3 * s},
        {"name": "legBack", "parent": "root", "position": [-0.3 * s, 0.1 * s], "length": 0.1 * s},
        {"name": "legFront", "parent": "root", "position": [0.3 * s, 0.1 * s], "length": 0.1 * s},
    ]
    attachments = {
        "body": b([0.95, 0.7], [0, 0], 0.85),
        "hump": b([0.7, 0.2], [-0.05, 0.4], 0.75),
        "belly": b([0.8, 0.15], [0, -0.3], 0.65),
        "weedA": b([0.08, 0.3], [-0.35, -0.1], 0.5),
        "weedB": b([0.08, 0.22], [-0.1, -0.05], 0.5),
        "weedC": b([0.08, 0.26], [0.3, -0.08], 0.5),
        "mouth": b([0.45, 0.12], [0.22, -0.1], 0.15),
        "toothA": b([0.06, 0.08], [0.08, -0.07], 1.0),
        "toothB": b([0.06, 0.08], [0.3, -0.13], 1.0),
        "stalk": b([0.08, 0.2], [0, 0.05], 0.7),
        "eye": b([0.3, 0.3], [0, 0.25], 1.0),
        "pupil": b([0.1, 0.14], [0.06, 0.25], 0.1),
        "leg": b([0.18, 0.2], [0, 0], 0.6),
    }
    slots = [
        {"name": "legBack", "bone": "legBack", "attachment": "leg"},
        {"name": "body", "bone": "body", "attachment": "body"},
        {"name": "hump", "bone": "body", "attachment": "hump"},
        {"name": "belly", "bone": "body", "attachment": "belly"},
        {"name": "weedA", "bone": "body", "attachment": "weedA"},
        {"name": "weedB", "bone": "body", "attachment": "weedB"},
        {"name": "weedC", "bone": "body", "attachment": "weedC"},
        {"name": "mouth", "bone": "body", "attachment": "mouth"},
        {"name": "toothA", "bone": "body", "attachment": "toothA"},
        {"name": "toothB", "bone": "body", "attachment": "toothB"},
        {"name": "stalk", "bone": "eyeStalk", "attachment": "stalk"},
        {"name": "eye", "bone": "eyeStalk", "attachment": "eye"},
        {"name": "pupil", "bone": "eyeStalk", "attachment": "pupil"},
        {"name": "legFront", "bone": "legFront", "attachment": "leg"},
    ]
    L = CLIPS

    def spin(turn):
        # A full roll over one clip, with the legs tucked in.
        return {"body": {"rotation": keys([(0, 0), (L["spinClockwise"] / 2, turn / 2), (L["spinClockwise"], turn)])},
                "legBack": {"scale": keys([(0, (1, 0.3))])}, "legFront": {"scale": keys([(0, (1, 0.3))])}}
    tracks = {
        "idle": {"body": scale_track([(0, (1, 1)), (L["idle"] / 2, (1.04, 0.96)), (L["idle"], (1, 1))]),
                 "eyeStalk": {"rotation": keys([(0, -8), (L["idle"] / 2, 8), (L["idle"], -8)])}},
        "spinClockwise": spin(-360),
        "spinCounterClockwise": spin(360),
        "run": {"legBack": {"rotation": keys([(0, 30), (L["run"] / 2, -30), (L["run"], 30)])},
                "legFront": {"rotation": keys([(0, -30), (L["run"] / 2, 30), (L["run"], -30)])},
                "body": scale_track([(0, (1, 1)), (L["run"] / 2, (1.05, 0.95)), (L["run"], (1, 1))])},
        "getHit": {"body": scale_track([(0, (1.2, 0.8)), (L["getHit"], (1, 1))]),
                   "eyeStalk": scale_track([(0, (0.6, 0.6)), (L["getHit"], (1, 1))])},
        # Dazed: the eye droops and sways.
        "stunned": {"eyeStalk": {"rotation": keys([(0, 60), (L["stunned"] / 2, 80), (L["stunned"], 60)])},
                    "body": scale_track([(0, (1.05, 0.9)), (L["stunned"], (1.05, 0.9))])},
        "grow": {"body": scale_track([(0, (1, 1)), (L["grow"] * 0.5, (1.15, 1.15)), (L["grow"], (1, 1))])},
        "die": {"body": scale_track([(0, (1, 1)), (L["die"] * 0.3, (1.3, 0.5)), (L["die"], (0.2, 0.1))]),
                "eyeStalk": scale_track([(0, (1, 1)), (L["die"], (0.1, 0.1))])},
    }
    clips = [clip(name, length, name in LOOPS, tracks[name]) for name, length in L.items()]
    colliders = [{"name": "body", "bone": "body", "tag": "attack", "layer": kit.ENEMY_ATTACK_LAYER, "shape": "box",
                  "size": [0.9 * s, 0.7 * s], "offset": [0, 0]}]
    return {"bones": bones, "slots": slots, "colliders": colliders, "attachments": attachments, "clips": clips,
            "defaultClip": "idle"}


def path(pid, name, points, speed, first_waypoint_id):
    """A path of the boss's own that moves the boss (the template's root) once through `points`,
    given from where the boss is placed; it waits for the graph to start it."""
    waypoints = [{"name": f"W{i}"} for i in range(len(points))]
    edges = [{"name": f"W{i}-W{i + 1}", "speed": speed} for i in range(len(points) - 1)]
    return {"id": pid, "name": name, "components": [{"type": "WaypointManager", "fields": {
        "wrapMode": "once", "playOnStart": False, "movingObject": {"ref": 1},
        "waypoints": waypoints, "waypointEdges": edges}}],
        "children": [{"id": first_waypoint_id + i, "name": f"W{i}", "transform": {"position": [x, y, 0]}}
                     for i, (x, y) in enumerate(points)]}


def phase1_children():
    # Laid out for a 48 x 27 arena with the boss placed on its floor in the middle: the spins go round
    # the walls and ceiling, the runs to a wall and back; the grown boss runs a little higher.
    x, top, beast = 20, 19, 0.75
    paths = [
        path(21, "ClockwisePath", [(0, 0), (-x, 0), (-x, top), (x, top), (x, 0), (0, 0)], 12, 100),
        path(22, "CounterClockwisePath", [(0, 0), (x, 0), (x, top), (-x, top), (-x, 0), (0, 0)], 12, 110),
        path(23, "PathRightBeastMode", [(0, beast), (x - 1, beast), (0, beast)], 14, 120),
        path(24, "PathLeftBeastMode", [(0, beast), (1 - x, beast), (0, beast)], 14, 130),
        path(25, "PathRightNormalMode", [(0, 0), (x, 0), (0, 0)], 12, 140),
        path(26, "PathLeftNormalMode", [(0, 0), (-x, 0), (0, 0)], 12, 150),
    ]
    # Clears the small enemies of the arena out of the boss's way; it takes the boss's own box size.
    killer = {"id": 30, "name": "NpcKiller", "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [PHASE1_SIZE, PHASE1_SIZE, 1]}},
        {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
        {"type": "SwampBossNpcKiller", "fields": {"referenceCollider": {"ref": 1, "component": "BoxCollider"}}}]}
    return [{"id": 20, "name": "Paths", "children": paths}, killer]


def main():
    (RESOURCES / "Skeletons" / "Enemies").mkdir(parents=True, exist_ok=True)
    for rig, scale in SPLITS.items():
        art_kit.write_rig(RESOURCES, f"Enemies/{rig}", swamp_boss_rig(PHASE1_SIZE * scale))
    names = {"swamp_boss": "SwampBossAnimation", "swamp_boss_half": "SwampBossHalfAnimation",
             "swamp_boss_quarter": "SwampBossQuarterAnimation"}
    for rig, name in names.items():
        kit.animation_template(f"{rig}_animation", name, rig, "idle")
    kit.TEMPLATES = kit.TEMPLATES / "bosses"
    # A boss fights once: not pooled, never back. Bog colours, clear of the hero's three form colours:
    # the whole boss a muddy olive, its halves a darker and a greyer one, the quarters a sickly yellow-green.
    # The running half is a plain enemy, with no window of its own.
    plain = {"m_alwaysRespawn": False, "m_supportsPooling": False}
    boss = dict(plain, invulnerableTime=2)
    paths = {"clockwisePath": 21, "counterClockwisePath": 22, "pathRightBeastMode": 23, "pathLeftBeastMode": 24,
             "pathRightNormalMode": 25, "pathLeftNormalMode": 26}
    # A hit that gets through the window sounds the enemies' shared hit (one held back makes no sound).
    sfx = {"m_getHitSfx": ["resources/Audio/Enemies/EnemyGetHit.wav"]}
    phase1 = dict(boss, m_eyeHealth=3, **{k: {"ref": v, "component": "WaypointManager"} for k, v in paths.items()})
    kit.enemy_template("SwampBossPhase1", "enemy_swamp_boss_phase1", "swamp_boss_animation", [0.45, 0.42, 0.2, 1],
                       (PHASE1_SIZE, PHASE1_SIZE), npc_type="SwampBossPhase1Npc", npc_extra=phase1,
                       children_extra=phase1_children(), sfx=sfx)
    half = PHASE1_SIZE * SPLITS["swamp_boss_half"]
    quarter = PHASE1_SIZE * SPLITS["swamp_boss_quarter"]
    kit.enemy_template("SwampBossPhase2A", "enemy_swamp_boss_phase2a", "swamp_boss_half_animation",
                       [0.3, 0.35, 0.15, 1], (half, half), npc_type="SwampBossPhase2ANpc", npc_extra=boss, sfx=sfx)
    kit.enemy_template("SwampBossPhase2B", "enemy_swamp_boss_phase2b", "swamp_boss_half_animation",
                       [0.4, 0.4, 0.32, 1], (half, half), npc_extra=plain, sfx=sfx)
    kit.enemy_template("SwampBossPhase3", "enemy_swamp_boss_phase3", "swamp_boss_quarter_animation",
                       [0.6, 0.65, 0.25, 1], (quarter, quarter), npc_type="SwampBossPhase3Npc", npc_extra=boss, sfx=sfx)


if __name__ == "__main__":
    main()
