#!/usr/bin/env python3
"""Writes the effects every enemy shares: the blood of a hit, the puff of smoke a death leaves, the
glow that says killing the enemy evolves the hero, and the burst when such an enemy dies. Each is a
particle system behind the animation facade, over a small particle sprite drawn here: droplets, a
smoke cloud, rising sparkles and rays. The sprites are white and grey with alpha; each system tints
its particles, so no sprite holds a colour another test counts. Run it from anywhere; it rewrites the
files in data/ (or under --data DIR) and nothing else. The build does not run it.

    python3 devtools/assets/make_enemy_fx.py
"""

import art_kit
from art_kit import Canvas

DATA = art_kit.data_root()
PARTICLES = DATA / "resources" / "Sprites" / "Particles"
FX = DATA / "templates" / "enemies" / "fx"
SIZE = 8


def white(alpha):
    return (255, 255, 255, max(0, min(255, int(round(alpha)))))


def droplet():
    """Blood: a drop, round at the bottom and drawn to a point at the top, with a bright fleck."""
    c = Canvas(SIZE, SIZE)
    c.polygon([(4, 0), (6.2, 4.5), (1.8, 4.5)], white(210))
    c.ellipse(4, 5, 2.6, 2.6, white(230))
    c.rect(3, 4, 1, 1, white(255))
    return c


def smoke():
    """The death puff: a lumpy cloud of three overlapping rounds, thin at the rim."""
    c = Canvas(SIZE, SIZE)
    for cx, cy, r in ((3.0, 4.6, 2.6), (5.2, 4.4, 2.4), (4.2, 2.8, 2.2)):
        c.ellipse(cx, cy, r, r, white(120))
    for cx, cy, r in ((3.0, 4.6, 1.6), (5.2, 4.4, 1.4), (4.2, 2.8, 1.2)):
        c.ellipse(cx, cy, r, r, (230, 230, 230, 200))
    return c


def sparkle():
    """The evolve glow: a small four-pointed star with a soft halo, rising off the enemy."""
    c = Canvas(SIZE, SIZE)
    c.ellipse(4, 4, 3.5, 3.5, white(50))
    c.polygon([(4, 0), (4.8, 3.2), (8, 4), (4.8, 4.8), (4, 8), (3.2, 4.8), (0, 4), (3.2, 3.2)], white(190))
    c.rect(3, 3, 2, 2, white(255))
    return c


def ray():
    """The evolving burst: a long ray of light, hot in the middle and thin at the ends."""
    c = Canvas(SIZE, SIZE)
    c.polygon([(0, 4), (4, 2.5), (8, 4), (4, 5.5)], white(140))
    c.polygon([(1, 4), (4, 3.2), (7, 4), (4, 4.8)], white(230))
    return c


SPRITES = {"enemy_blood": droplet, "enemy_smoke": smoke, "enemy_sparkle": sparkle, "enemy_ray": ray}


def texture(name):
    return f"resources/Sprites/Particles/{name}.png"


def particles(name, fields):
    # Enemy effects draw just above the hero's.
    return art_kit.particle_template(name, fields, sorting_order=12)


EFFECTS = {
    # A spray of dark red drops thrown out of the hit and falling away.
    "enemy_blood": particles("EnemyBlood", {
        "duration": 0.08, "looping": False, "startLifetime": 0.45, "startSpeed": 3.0, "startSize": 0.2,
        "startColor": [0.72, 0.08, 0.1, 1.0], "maxParticles": 14, "emissionRate": 170.0, "shape": "Circle",
        "gravityModifier": 0.8, "sizeOverLifetimeStart": 1.0, "sizeOverLifetimeEnd": 0.5, "seed": 41,
        "texture": texture("enemy_blood")}),
    # Grey smoke swelling where the enemy was, over half a second.
    "enemy_death_puff": particles("EnemyDeathPuff", {
        "duration": 0.15, "looping": False, "startLifetime": 0.6, "startSpeed": 1.2, "startSize": 0.45,
        "startColor": [0.78, 0.76, 0.72, 0.9], "maxParticles": 18, "emissionRate": 120.0, "shape": "Circle",
        "sizeOverLifetimeStart": 0.7, "sizeOverLifetimeEnd": 1.6, "seed": 43,
        "texture": texture("enemy_smoke")}),
    # Golden sparkles rising off the enemy for as long as it is shown.
    "enemy_evolve_indicator": particles("EnemyEvolveIndicator", {
        "duration": 1.0, "looping": True, "startLifetime": 0.8, "startSpeed": 0.8, "startSize": 0.22,
        "startColor": [1.0, 0.86, 0.35, 0.95], "maxParticles": 16, "emissionRate": 12.0, "shape": "Circle",
        "gravityModifier": -0.15, "sizeOverLifetimeStart": 1.0, "sizeOverLifetimeEnd": 0.2, "seed": 47,
        "texture": texture("enemy_sparkle")}),
    # A burst of pale gold rays thrown out all round when such an enemy dies.
    "enemy_evolving_on_death": particles("EnemyEvolvingOnDeath", {
        "duration": 0.1, "looping": False, "startLifetime": 0.5, "startSpeed": 5.0, "startSize": 0.35,
        "startColor": [1.0, 0.95, 0.7, 1.0], "maxParticles": 32, "emissionRate": 320.0, "shape": "Point",
        "sizeOverLifetimeStart": 1.0, "sizeOverLifetimeEnd": 0.4, "seed": 53,
        "texture": texture("enemy_ray")}),
}


def main():
    PARTICLES.mkdir(parents=True, exist_ok=True)
    for name, draw in SPRITES.items():
        (PARTICLES / f"{name}.png").write_bytes(draw().png())
    FX.mkdir(parents=True, exist_ok=True)
    for name, template in EFFECTS.items():
        (FX / f"{name}.json").write_text(art_kit.dump(template) + "\n")


if __name__ == "__main__":
    main()
