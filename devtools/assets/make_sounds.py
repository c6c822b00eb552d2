#!/usr/bin/env python3
"""Writes the game's placeholder sounds: small synthetic clips, mono 16-bit at 22.05 kHz.

Everything is made from sine, square and triangle tones and a seeded noise source, so the files are
the same on every run. Loops start and end on silence, and every note of a loop dies away inside its
own slot, so the loop point never clicks. Run it from anywhere; it rewrites data/resources/Audio/ files
it names (or those under --data DIR) and nothing else. The build does not run it.

    python3 devtools/assets/make_sounds.py
"""

import math
import struct
import wave

import art_kit
from art_kit import Noise

AUDIO = art_kit.data_root() / "resources" / "Audio"
RATE = 22050
TAU = 2.0 * math.pi


# --- waves -------------------------------------------------------------------------------------------

def sine(phase):
    return math.sin(TAU * phase)


def square(phase):
    return 1.0 if (phase % 1.0) < 0.5 else -1.0


def soft_square(phase):
    # A square with its upper partials rolled off: buzzy, but not harsh at 22 kHz.
    return sum(math.sin(TAU * phase * k) / k for k in (1, 3, 5, 7)) * 0.9


def triangle(phase):
    p = phase % 1.0
    return 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p


# --- building blocks ---------------------------------------------------------------------------------

def envelope(i, n, attack, release):
    """Linear attack and release in samples, 1 between; 0 at both ends."""
    if n <= 1:
        return 0.0
    a = i / attack if attack > 0 and i < attack else 1.0
    r = (n - 1 - i) / release if release > 0 and i > n - 1 - release else 1.0
    return max(0.0, min(a, r))


def sweep(seconds, f0, f1, wave_fn=sine, volume=0.6, attack=0.005, release=0.03, curve=1.0):
    """A tone gliding from f0 to f1 Hz; curve > 1 glides late, < 1 early."""
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / max(1, n - 1)
        f = f0 + (f1 - f0) * (t ** curve)
        phase += f / RATE
        out.append(volume * envelope(i, n, int(attack * RATE), int(release * RATE)) * wave_fn(phase))
    return out


def note(seconds, freq, wave_fn=sine, volume=0.5, attack=0.005, decay=None, release=0.02, vibrato=0.0):
    """One note; with `decay` (seconds) it fades exponentially after the attack, like a plucked string."""
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1.0 + vibrato * math.sin(TAU * 5.5 * t))
        phase += f / RATE
        level = envelope(i, n, int(attack * RATE), int(release * RATE))
        if decay:
            level *= math.exp(-t / decay)
        out.append(volume * level * wave_fn(phase))
    return out


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def midi(number):
    return 440.0 * 2.0 ** ((number - 69) / 12.0)


def sequence(notes, beat, wave_fn, volume, decay=None, attack=0.004, release=0.03):
    """[(midi note or None, beats), ...] laid end to end; each note ends inside its own slot."""
    out = []
    for pitch, beats in notes:
        seconds = beats * beat
        if pitch is None:
            out.extend(silence(seconds))
        else:
            out.extend(note(seconds, midi(pitch), wave_fn, volume, attack=attack, decay=decay, release=release))
    return out


# --- the sounds --------------------------------------------------------------------------------------

def jumps():
    # Smaller forms jump higher and sound higher.
    return {
        "QuibJump1": sweep(0.16, 420, 980, sine, 0.55, curve=0.7),
        "QuibJump2": sweep(0.19, 300, 720, soft_square, 0.32, curve=0.8),
        "QuibJump3": mix(sweep(0.24, 170, 420, triangle, 0.55, curve=0.9),
                         sweep(0.24, 85, 210, sine, 0.3, curve=0.9)),
    }


def evolve():
    # A rising major arpeggio that rings into a held top note.
    steps = [(72, 0.09), (76, 0.09), (79, 0.09), (84, 0.33)]
    out = []
    for pitch, seconds in steps:
        out.extend(mix(note(seconds, midi(pitch), soft_square, 0.22, decay=0.25, release=0.02),
                       note(seconds, midi(pitch + 12), sine, 0.12, decay=0.2, release=0.02)))
    return out


def low_health_loop():
    # Two urgent beeps and a rest, one second a cycle; silent at both ends so it loops cleanly.
    beep_hi = note(0.11, 988, soft_square, 0.22, attack=0.006, release=0.03)
    beep_lo = note(0.11, 784, soft_square, 0.22, attack=0.006, release=0.03)
    return concat(silence(0.02), beep_hi, silence(0.06), beep_lo, silence(0.70))


def wall_slide_loop():
    # A soft scraping rub: noise through a slow tremolo, a low grind under it; silent at both ends.
    noise = Noise(83)
    n = int(0.4 * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        rub = 0.5 + 0.5 * math.sin(TAU * 12.5 * t)
        grind = 0.3 * triangle((95.0 * t) % 1.0)
        out.append(envelope(i, n, int(0.03 * RATE), int(0.05 * RATE)) * (0.45 * rub * noise(0.0) + grind))
    return concat(silence(0.01), out, silence(0.01))


def death():
    # A long falling wail that wobbles down.
    return mix(sweep(0.75, 640, 110, triangle, 0.5, release=0.12, curve=0.6),
               sweep(0.75, 320, 55, sine, 0.25, release=0.12, curve=0.6))


def typewriter_beep():
    return note(0.045, 1320, square, 0.25, attack=0.002, release=0.01)


def tally_tick():
    """The tally's counter: a short dry click with a little pitch, quiet enough to repeat 20 times a second."""
    return note(0.025, 1760, triangle, 0.3, attack=0.001, release=0.008)


def tally_villager():
    """A villager joining the tally line: two quick rising notes."""
    return concat(note(0.06, midi(76), triangle, 0.4, release=0.015), note(0.09, midi(83), triangle, 0.4, release=0.03))


def button_click():
    """A menu button taking a click: a short soft tick falling in pitch, under the typewriter's beep."""
    return sweep(0.04, 1400, 700, triangle, 0.4, attack=0.001, release=0.012)


def bat_projectile():
    # A dry thwack: a noise burst over a dropping thump.
    noise = Noise(47)
    hiss = note(0.12, 1, noise, 0.35, attack=0.001, decay=0.025, release=0.01)
    thump = sweep(0.12, 260, 90, sine, 0.6, attack=0.001, release=0.03)
    return mix(hiss, thump)


def water_splash():
    # A wet slap: a noise burst that falls away, over a low plop.
    hiss = note(0.35, 1, Noise(48), 0.4, attack=0.002, decay=0.12, release=0.05)
    plop = sweep(0.14, 180, 420, sine, 0.5, attack=0.002, release=0.04, curve=0.6)
    return mix(hiss, plop)


def slime_boss_get_hit():
    # A boss taking a blow: a wet squelch over a low, wobbling groan.
    squelch = note(0.18, 1, Noise(46), 0.35, attack=0.002, decay=0.06, release=0.03)
    groan = sweep(0.3, 160, 70, soft_square, 0.4, attack=0.005, release=0.06, curve=0.8)
    return mix(squelch, groan)


def swim_stroke():
    # A soft whoosh of water pushed back.
    swish = note(0.22, 1, Noise(49), 0.3, attack=0.04, decay=0.1, release=0.06)
    return mix(swish, sweep(0.22, 300, 160, sine, 0.2, attack=0.03, release=0.06))


def swim_punch():
    # A muffled thud: the punch slowed by the water.
    thud = sweep(0.16, 200, 70, sine, 0.6, attack=0.002, release=0.05)
    return mix(thud, note(0.1, 1, Noise(50), 0.2, attack=0.002, decay=0.03, release=0.02))


def forest_loop():
    # 120 bpm, eight beats: a plucked pentatonic tune over a walking bass, in C.
    beat = 0.5
    melody = [(72, 0.5), (74, 0.5), (76, 1), (79, 0.5), (76, 0.5), (74, 1),
              (72, 0.5), (69, 0.5), (72, 1), (74, 0.5), (76, 0.5), (72, 1)]
    bass = [(48, 1), (55, 1), (53, 1), (55, 1), (45, 1), (52, 1), (53, 1), (55, 1)]
    return mix(sequence(melody, beat, triangle, 0.28, decay=0.35),
               sequence(bass, beat, sine, 0.34, decay=0.5))


def forest_climb_loop():
    # 100 bpm, eight beats, in A minor: a steadier, higher climb over a pedal.
    beat = 0.6
    melody = [(69, 0.5), (72, 0.5), (76, 0.5), (72, 0.5), (74, 0.5), (77, 0.5), (81, 1),
              (79, 0.5), (76, 0.5), (72, 0.5), (76, 0.5), (74, 1), (None, 1)]
    bass = [(45, 2), (41, 2), (43, 2), (45, 2)]
    return mix(sequence(melody, beat, soft_square, 0.12, decay=0.3),
               sequence(bass, beat, triangle, 0.3, decay=1.2, release=0.08))


def checkpoint_chime():
    # Two bright bell notes a fifth apart, the second ringing on: the place is lit.
    first = mix(note(0.16, midi(84), sine, 0.4, decay=0.12, release=0.02),
                note(0.16, midi(96), sine, 0.12, decay=0.06, release=0.02))
    second = mix(note(0.6, midi(91), sine, 0.4, decay=0.25, release=0.08),
                 note(0.6, midi(103), sine, 0.1, decay=0.12, release=0.08))
    return concat(first, second)


def warp_hum_loop():
    # A low, slowly pulsing drone with a faint shimmer above; it swells and dies within each 1.6 s cycle,
    # so the loop point is silent.
    n = int(1.6 * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        swell = math.sin(math.pi * i / (n - 1)) ** 2
        drone = 0.5 * sine(110 * t) + 0.25 * triangle(165 * t) + 0.08 * sine(880 * t + 0.3 * math.sin(TAU * 3 * t))
        out.append(swell * drone)
    return out


def push_block_scrape_loop():
    # Stone dragged over ground: low-passed noise in three uneven grinds over a rumble, each grind
    # swelling and dying inside its own slot so the loop wraps on silence.
    noise = Noise(113)
    out = []
    for seconds, depth in ((0.22, 0.9), (0.18, 0.7), (0.2, 1.0)):
        n = int(seconds * RATE)
        smooth = 0.0
        for i in range(n):
            smooth += 0.08 * (noise() - smooth)              # a one-pole low-pass: a scrape, not a hiss
            t = i / RATE
            rumble = 0.35 * sine(70.0 * t) + 0.2 * sine(113.0 * t)
            swell = math.sin(math.pi * i / max(1, n - 1)) ** 2
            out.append(depth * swell * (2.2 * smooth + rumble))
        out.extend(silence(0.02))
    return out


def platform_grind_loop():
    """A moving platform's grinding: a low gear whine under a rough, filtered rasp that swells and fades
    twice, so the loop point falls on silence."""
    noise = Noise(71)
    out = []
    for seconds in (0.3, 0.3):
        n = int(seconds * RATE)
        smooth = 0.0
        for i in range(n):
            smooth += 0.15 * (noise() - smooth)
            t = i / RATE
            whine = 0.3 * triangle(95.0 * t) + 0.15 * soft_square(190.0 * t)
            swell = math.sin(math.pi * i / max(1, n - 1)) ** 2
            out.append(swell * (1.6 * smooth + whine))
        out.extend(silence(0.01))
    return out


def enemy_get_hit():
    # A dull thwack: a short noise burst over a falling low tone, over in a tenth of a second.
    noise = Noise(127)
    n = int(0.11 * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        decay = (1.0 - i / n) ** 2
        attack = min(1.0, t / 0.004)   # a few milliseconds in, so the hit does not start on a click
        out.append(attack * decay * (0.6 * noise() * math.exp(-t * 60.0) + 0.7 * sine((260.0 - 900.0 * t) * t)))
    return out


def enemy_death():
    # A deflating squeak: a wobbling tone sliding down, then a soft pop of noise.
    wobble = [note(0.04, f, wave_fn=triangle, volume=0.5) for f in (660.0, 600.0, 540.0, 470.0, 400.0)]
    noise = Noise(131)
    pop = [0.5 * noise() * (1.0 - i / int(0.08 * RATE)) ** 3 for i in range(int(0.08 * RATE))]
    return concat(concat(*wobble), sweep(0.18, 380.0, 120.0, wave_fn=triangle, volume=0.5), pop)
def hidden_area_reveal():
    # A soft rising arpeggio with a shimmer on its last note: something hidden opens up.
    notes = [(72, 0.5), (76, 0.5), (79, 0.5), (84, 1.5)]
    tune = sequence(notes, 0.09, sine, 0.4, decay=0.2, release=0.04)
    shimmer = concat(silence(0.27), note(0.4, midi(96), triangle, 0.12, decay=0.15, release=0.06))
    return mix(tune, shimmer)


def platform_crumble():
    # Stone giving way: a dry crackle of noise bursts over a short falling thud.
    noise = Noise(71)
    out = []
    for seconds, depth in ((0.04, 0.7), (0.06, 1.0), (0.05, 0.6), (0.09, 0.8)):
        n = int(seconds * RATE)
        for i in range(n):
            out.append(depth * noise() * envelope(i, n, 20, int(0.6 * n)))
    thud = sweep(0.24, 140, 60, sine, 0.7, release=0.12)
    return mix(out, thud)


def jump_pad_boing():
    # A spring let go: a wobbling tone gliding up, with a short metallic ring under it.
    n = int(0.32 * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        f = 220 + 520 * (i / n) ** 0.7
        wobble = 1.0 + 0.08 * math.sin(TAU * 18 * t)
        out.append(0.5 * triangle(f * wobble * t) * envelope(i, n, 40, int(0.5 * n)))
    ring = note(0.32, midi(88), sine, 0.12, decay=0.1, release=0.05)
    return mix(out, ring)
def heart_collect():
    # A quick rising third then the octave, soft and round: a little more life.
    return concat(note(0.07, midi(76), sine, 0.45, decay=0.08, release=0.01),
                  note(0.07, midi(80), sine, 0.45, decay=0.08, release=0.01),
                  mix(note(0.3, midi(88), sine, 0.45, decay=0.12, release=0.05),
                      note(0.3, midi(100), sine, 0.1, decay=0.06, release=0.05)))


def coin_collected():
    # Two bright, very short notes a fourth apart: a coin chinks into the counter.
    return concat(note(0.04, midi(88), soft_square, 0.3, decay=0.03, release=0.01),
                  note(0.12, midi(93), sine, 0.4, decay=0.06, release=0.03))


def treasure_detected():
    # Two quick pings a fifth apart, thin and high: something worth having is near.
    return concat(note(0.08, midi(91), sine, 0.4, decay=0.06, release=0.01),
                  note(0.18, midi(98), sine, 0.4, decay=0.1, release=0.04))


def villager_detected():
    # A soft falling then rising call, lower and rounder than the treasure's: someone is lost here.
    return concat(note(0.1, midi(79), soft_square, 0.25, decay=0.08, release=0.02),
                  note(0.1, midi(74), sine, 0.35, decay=0.08, release=0.02),
                  note(0.22, midi(81), sine, 0.35, decay=0.12, release=0.05))


def treasure_open():
    # A wooden creak (a low, bending square) under a sparkle of four quick high notes.
    creak = sweep(0.18, 110, 150, soft_square, 0.25, curve=1.5)
    sparkle = concat(*[note(0.06, midi(p), sine, 0.35, decay=0.05, release=0.01) for p in (84, 88, 91, 96)])
    return concat(creak, sparkle, note(0.2, midi(96), sine, 0.25, decay=0.1, release=0.05))


def warp_out():
    # A swift upward whoosh of filtered noise with a climbing tone inside it: gone through the door.
    noise = Noise(71)
    n = int(0.35 * RATE)
    out, smooth, phase = [], 0.0, 0.0
    for i in range(n):
        t = i / max(1, n - 1)
        smooth += (0.05 + 0.4 * t) * (noise() - smooth)   # the filter opens as it rises
        phase += (300 + 1500 * t * t) / RATE
        level = envelope(i, n, int(0.02 * RATE), int(0.08 * RATE))
        out.append(level * (1.6 * smooth + 0.3 * sine(phase)))
    return out


def ghost_appear():
    # A slow, wavering minor chord that swells and fades: something not quite there.
    chord = [note(1.2, midi(p), sine, 0.25, attack=0.4, release=0.5, vibrato=0.012) for p in (57, 60, 64, 69)]
    return mix(*chord)


def villager_rescued():
    # A happy little four-note tune on a soft square: a friend on the way home.
    return sequence([(72, 1), (76, 1), (79, 1), (84, 2)], 0.08, soft_square, 0.18, decay=0.1, release=0.02)


def sign_open():
    # A dry wooden knock, two quick taps.
    return concat(note(0.05, 220, triangle, 0.6, decay=0.02, release=0.01), silence(0.03),
                  note(0.06, 260, triangle, 0.6, decay=0.025, release=0.01))


def depixel():
    # The hero coming apart into bits: a rising glitter of short square blips over a falling hum that
    # thins out, about a second long.
    noise = Noise(151)
    n = int(1.0 * RATE)
    out = []
    blip = int(0.03 * RATE)
    for i in range(n):
        t = i / RATE
        fade = (1.0 - i / n) ** 1.5
        slot = i // blip
        pitch = 600.0 + 90.0 * (slot % 7) + 900.0 * t          # each blip a step up the ladder
        inside = (i % blip) / blip
        gate = 1.0 if inside < 0.6 else 0.0                     # a gap between blips: the bits break off
        sparkle = 0.35 * gate * square((pitch * t) % 1.0)
        hum = 0.4 * sine((220.0 - 120.0 * t) * t)
        out.append(envelope(i, n, int(0.01 * RATE), int(0.2 * RATE)) * fade * (sparkle + hum + 0.08 * noise()))
    return out


def plate_press():
    # A stone slab sinking into its socket: a low knock over a short grinding hiss.
    noise = Noise(61)
    grind = note(0.14, 1, noise, 0.25, attack=0.002, decay=0.05, release=0.02)
    knock = sweep(0.14, 180, 70, sine, 0.7, attack=0.001, release=0.04)
    return mix(grind, knock)


def plate_release():
    # The slab springing back up: a rising knock, lighter than the press.
    noise = Noise(67)
    grind = note(0.12, 1, noise, 0.18, attack=0.002, decay=0.04, release=0.02)
    knock = sweep(0.12, 90, 210, sine, 0.55, attack=0.002, release=0.04)
    return mix(grind, knock)


def shooter_fire():
    # A stone cannon's cough: a burst of noise over a deep falling boom.
    noise = Noise(71)
    burst = note(0.2, 1, noise, 0.4, attack=0.001, decay=0.04, release=0.03)
    boom = sweep(0.2, 140, 45, sine, 0.7, attack=0.001, release=0.05)
    return mix(burst, boom)


def spikes_rise():
    # Steel points sliding up out of the floor: a quick metallic scrape rising in pitch, a ting on top.
    noise = Noise(83)
    n = int(0.22 * RATE)
    scrape = [0.35 * noise() * envelope(i, n, 30, int(0.4 * n)) for i in range(n)]
    glide = sweep(0.22, 300, 900, soft_square, 0.25, release=0.05)
    ting = concat(silence(0.18), note(0.2, midi(93), sine, 0.3, decay=0.07, release=0.05))
    return mix(scrape, glide, ting)


def spikes_sink():
    # The points drawn back down: the scrape falling away, no ting.
    noise = Noise(89)
    n = int(0.2 * RATE)
    scrape = [0.3 * noise() * envelope(i, n, 20, int(0.6 * n)) for i in range(n)]
    glide = sweep(0.2, 700, 250, soft_square, 0.22, release=0.06)
    return mix(scrape, glide)


def meteor_impact():
    # A rock hitting the ground: a heavy low boom under a crackling burst of noise that dies away.
    noise = Noise(97)
    n = int(0.45 * RATE)
    crackle = [0.6 * noise() * envelope(i, n, 10, int(0.8 * n)) * (1.0 - i / n) for i in range(n)]
    boom = sweep(0.45, 110, 35, sine, 0.8, attack=0.002, release=0.2)
    return mix(crackle, boom)


def spike_rattle():
    # A ceiling spike working loose: quick stony knocks, each a short noise tick over a low tone.
    noise = Noise(101)
    out = []
    for gap in (0.05, 0.04, 0.05, 0.03, 0.04, 0.03):
        n = int(0.025 * RATE)
        out += [0.5 * noise() * envelope(i, n, 5, n // 2) for i in range(n)]
        out += silence(gap)
    tone = note(len(out) / RATE, 180, triangle, 0.15, release=0.05)
    return mix(out, tone)


def spike_break():
    # Stone shattering on the floor: a bright crack, then a scatter of small falling chips.
    noise = Noise(103)
    n = int(0.08 * RATE)
    crack = [noise() * envelope(i, n, 4, int(0.7 * n)) for i in range(n)]
    chips = []
    for gap, depth in ((0.03, 0.5), (0.05, 0.4), (0.04, 0.3), (0.06, 0.2)):
        m = int(0.02 * RATE)
        chips += silence(gap)
        chips += [depth * noise() * envelope(i, m, 4, m // 2) for i in range(m)]
    thud = sweep(0.16, 220, 90, sine, 0.5, release=0.08)
    return mix(concat(crack, chips), thud)
def smash_block_hit():
    # A stone block cracking apart: a sharp crack of noise over a heavy falling thump, with a rattle of
    # chips after it.
    crack = note(0.08, 1, Noise(73), 0.5, attack=0.001, decay=0.02, release=0.01)
    thump = sweep(0.22, 160, 55, sine, 0.7, attack=0.001, release=0.06)
    rattle = concat(silence(0.07), note(0.18, 1, Noise(79), 0.2, attack=0.005, decay=0.07, release=0.04))
    return mix(mix(crack, thump), rattle)


def bush_rustle():
    # Leaves torn loose: a soft swell of noise that fades, with a light twig snap at its start.
    rustle = note(0.3, 1, Noise(83), 0.35, attack=0.03, decay=0.12, release=0.08)
    snap = note(0.03, 1, Noise(89), 0.4, attack=0.001, decay=0.01, release=0.005)
    return mix(rustle, snap)


def vines_snap():
    # Vines tearing: three quick snaps, each a click over a little falling twang.
    def one(seed):
        click = note(0.05, 1, Noise(seed), 0.45, attack=0.001, decay=0.012, release=0.008)
        return mix(click, sweep(0.05, 520, 260, triangle, 0.25, attack=0.001, release=0.02))
    return concat(one(97), silence(0.03), one(101), silence(0.04), one(103))
def hud_heart_pop():
    # A new heart springing into the row: a quick upward bloop and a bright little ping on top.
    bloop = sweep(0.09, 300, 900, sine, 0.6, attack=0.002, release=0.03, curve=0.6)
    ping = note(0.22, midi(93), triangle, 0.3, decay=0.07, release=0.05)
    return concat(bloop, ping)


def menu_pause():
    # The game holding its breath: two soft falling notes, the second held a little.
    return concat(note(0.08, midi(79), soft_square, 0.35, decay=0.06, release=0.01),
                  note(0.2, midi(72), soft_square, 0.35, decay=0.1, release=0.06))


def menu_select():
    """A menu page opening: a quick rising pair, brighter than the button's tick."""
    return concat(note(0.04, midi(84), triangle, 0.35, release=0.01), note(0.07, midi(91), triangle, 0.35, release=0.03))


def menu_back():
    """A menu page closing: the select pair turned downwards and softer."""
    return concat(note(0.04, midi(86), triangle, 0.3, release=0.01), note(0.08, midi(79), triangle, 0.3, release=0.03))


def shop_purchase():
    """Coins counted onto the counter, four quick chinks, then the till's bright two-note ring."""
    chinks = concat(*[note(0.035, midi(p), soft_square, 0.28, decay=0.025, release=0.01) for p in (86, 89, 88, 91)])
    ring = mix(note(0.3, midi(96), sine, 0.4, decay=0.14, release=0.06),
               note(0.3, midi(100), sine, 0.25, decay=0.12, release=0.06))
    return concat(chinks, note(0.05, midi(93), sine, 0.35, decay=0.04, release=0.01), ring)


def item_use():
    """An item taken out and used: a soft rising sweep that opens into a short shimmer of two high notes."""
    rise = sweep(0.16, 320, 760, triangle, 0.35, curve=0.8)
    shimmer = mix(note(0.22, midi(88), sine, 0.3, decay=0.12, release=0.05),
                  note(0.22, midi(95), sine, 0.18, decay=0.1, release=0.05))
    return concat(rise, shimmer)


# --- output ------------------------------------------------------------------------------------------

def write(name, samples, level):
    """Scales the clip so its loudest sample sits at `level` of full scale, then writes it."""
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = level / peak
    frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s * gain)) * 32767))) for s in samples)
    (AUDIO / f"{name}.wav").parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(AUDIO / f"{name}.wav"), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def title_loop():
    # 96 bpm, sixteen beats in G: a bright, bouncing tune over a rocking bass, the game's own theme.
    beat = 0.625
    melody = [(67, 0.5), (71, 0.5), (74, 1), (76, 0.5), (74, 0.5), (71, 1),
              (72, 0.5), (76, 0.5), (79, 1), (78, 0.5), (76, 0.5), (74, 1),
              (71, 0.5), (74, 0.5), (79, 1), (76, 0.5), (72, 0.5), (74, 1),
              (71, 0.5), (69, 0.5), (67, 1), (None, 2)]
    bass = [(43, 1), (50, 1), (48, 1), (50, 1), (45, 1), (52, 1), (50, 1), (47, 1),
            (43, 1), (50, 1), (48, 1), (52, 1), (50, 1), (50, 1), (43, 1), (43, 1)]
    return mix(sequence(melody, beat, soft_square, 0.13, decay=0.4),
               sequence(bass, beat, triangle, 0.32, decay=0.6))


def credits_loop():
    # 72 bpm, sixteen beats in F: a slow, warm tune for the names rising up the screen.
    beat = 0.833
    melody = [(72, 1), (69, 1), (70, 1), (74, 1), (72, 2), (65, 2),
              (67, 1), (69, 1), (70, 1), (67, 1), (65, 2), (None, 2)]
    bass = [(41, 4), (46, 4), (48, 4), (41, 4)]
    return mix(sequence(melody, beat, triangle, 0.26, decay=0.9),
               sequence(bass, beat, sine, 0.3, decay=2.0, release=0.1))


def cinema_loop():
    # 80 bpm, sixteen beats in D minor: a quiet storybook tune under the pictures.
    beat = 0.75
    melody = [(62, 1), (65, 1), (69, 2), (67, 1), (65, 1), (64, 2),
              (62, 1), (64, 1), (65, 1), (67, 1), (69, 2), (None, 2)]
    bass = [(38, 4), (43, 4), (46, 4), (45, 4)]
    return mix(sequence(melody, beat, sine, 0.3, decay=0.8),
               sequence(bass, beat, triangle, 0.26, decay=2.0, release=0.1))


def town_loop():
    # 110 bpm, sixteen beats in F: a cheerful market-day tune for the town's opening level.
    beat = 0.545
    melody = [(65, 0.5), (69, 0.5), (72, 1), (70, 0.5), (69, 0.5), (67, 1),
              (65, 0.5), (67, 0.5), (69, 1), (72, 1), (70, 0.5), (67, 0.5), (65, 1),
              (69, 0.5), (72, 0.5), (77, 1), (74, 0.5), (72, 0.5), (70, 1), (65, 2)]
    bass = [(41, 1), (48, 1), (46, 1), (48, 1), (41, 1), (48, 1), (43, 1), (48, 1),
            (41, 1), (48, 1), (46, 1), (48, 1), (46, 1), (48, 1), (41, 1), (41, 1)]
    return mix(sequence(melody, beat, triangle, 0.26, decay=0.35),
               sequence(bass, beat, sine, 0.32, decay=0.45))


def press_start():
    # The press-start prompt taking its press: a quick three-note rise.
    return concat(note(0.06, midi(76), soft_square, 0.4, release=0.01),
                  note(0.06, midi(79), soft_square, 0.4, release=0.01),
                  note(0.18, midi(84), soft_square, 0.4, decay=0.1, release=0.03))


def game_start():
    # A slot chosen: a rising sweep into a held chord, long enough to cover the fade to the next scene.
    rise = sweep(0.35, 300, 900, triangle, 0.4, curve=0.7)
    chord = mix(note(0.6, midi(72), sine, 0.3, decay=0.4, release=0.1),
                note(0.6, midi(76), sine, 0.25, decay=0.4, release=0.1),
                note(0.6, midi(79), sine, 0.25, decay=0.4, release=0.1))
    return concat(rise, chord)


def achievement_fanfare():
    # A short brassy fanfare: two quick pickups into a held major chord, bright enough to read as a prize.
    pickups = concat(note(0.08, midi(72), soft_square, 0.35, release=0.01),
                     note(0.08, midi(76), soft_square, 0.35, release=0.01))
    chord = mix(note(0.55, midi(79), soft_square, 0.3, decay=0.35, release=0.08),
                note(0.55, midi(84), triangle, 0.3, decay=0.35, release=0.08),
                note(0.55, midi(76), sine, 0.25, decay=0.35, release=0.08))
    return concat(pickups, chord)


def map_loop():
    # 96 bpm, eight beats in G: a gentle travelling tune for the world map, a soft square over a plucked bass.
    beat = 0.625
    melody = [(67, 1), (71, 0.5), (74, 0.5), (72, 1), (71, 1), (69, 1), (66, 1), (67, 2)]
    bass = [(43, 2), (48, 2), (50, 2), (43, 2)]
    return mix(sequence(melody, beat, soft_square, 0.12, decay=0.4),
               sequence(bass, beat, triangle, 0.3, decay=0.8, release=0.06))


def map_road_loop():
    # The road drawing itself: quick soft taps, like stones laid one after another, in a 0.4 s cycle.
    tap = note(0.05, midi(60), triangle, 0.5, decay=0.02, release=0.01)
    return concat(tap, silence(0.15), note(0.05, midi(63), triangle, 0.4, decay=0.02, release=0.01), silence(0.15))


def map_node_reached():
    # The road reaching a way-point: one short wooden knock.
    return note(0.12, midi(67), triangle, 0.6, decay=0.05, release=0.02)


def map_level_unlock():
    # A new level on the map: a rising arpeggio ringing into a high note.
    return concat(note(0.08, midi(72), sine, 0.4, release=0.01), note(0.08, midi(76), sine, 0.4, release=0.01),
                  note(0.08, midi(79), sine, 0.4, release=0.01),
                  mix(note(0.5, midi(84), sine, 0.4, decay=0.25, release=0.08),
                      note(0.5, midi(91), sine, 0.1, decay=0.12, release=0.08)))


def main():
    AUDIO.mkdir(parents=True, exist_ok=True)
    # Effects peak at 0.8 of full scale, the constant beeps and the music lower so they sit behind.
    sounds = [(name, samples, 0.8) for name, samples in jumps().items()]
    sounds += [
        ("QuibEvolve", evolve(), 0.8),
        ("QuibLowHealthLoop", low_health_loop(), 0.5),
        ("QuibWallSlideLoop", wall_slide_loop(), 0.4),
        ("Death", death(), 0.8),
        ("TypewriterBeep", typewriter_beep(), 0.35),
        ("QuibBatProjectile", bat_projectile(), 0.8),
        ("WaterSplash", water_splash(), 0.8),
        ("SwimStroke", swim_stroke(), 0.7),
        ("SwimPunch", swim_punch(), 0.8),
        ("ForestLoop", forest_loop(), 0.55),
        ("ForestClimbLoop", forest_climb_loop(), 0.55),
        ("CheckpointChime", checkpoint_chime(), 0.8),
        ("WarpHumLoop", warp_hum_loop(), 0.45),
        ("PushBlockScrapeLoop", push_block_scrape_loop(), 0.6),
        ("PlatformGrindLoop", platform_grind_loop(), 0.5),
        ("Enemies/EnemyGetHit", enemy_get_hit(), 0.8),
        ("Enemies/EnemyDeath", enemy_death(), 0.8),
        ("HiddenAreaReveal", hidden_area_reveal(), 0.7),
        ("PlatformCrumble", platform_crumble(), 0.8),
        ("JumpPadBoing", jump_pad_boing(), 0.8),
        ("HeartCollect", heart_collect(), 0.8),
        ("TreasureOpen", treasure_open(), 0.8),
        ("WarpOut", warp_out(), 0.8),
        ("GhostAppear", ghost_appear(), 0.7),
        ("VillagerRescued", villager_rescued(), 0.7),
        ("SignOpen", sign_open(), 0.7),
        ("QuibDepixel", depixel(), 0.7),
        ("PlatePress", plate_press(), 0.8),
        ("PlateRelease", plate_release(), 0.7),
        ("ShooterFire", shooter_fire(), 0.8),
        ("SpikesRise", spikes_rise(), 0.7),
        ("SpikesSink", spikes_sink(), 0.6),
        ("MeteorImpact", meteor_impact(), 0.8),
        ("SpikeRattle", spike_rattle(), 0.7),
        ("SpikeBreak", spike_break(), 0.8),
        ("TallyTick", tally_tick(), 0.4),
        ("TallyVillager", tally_villager(), 0.7),
        ("SmashBlockHit", smash_block_hit(), 0.8),
        ("BushRustle", bush_rustle(), 0.7),
        ("VinesSnap", vines_snap(), 0.7),
        ("HudHeartPop", hud_heart_pop(), 0.7),
        ("MenuPause", menu_pause(), 0.6),
        ("ButtonClick", button_click(), 0.5),
        ("MenuSelect", menu_select(), 0.5),
        ("MenuBack", menu_back(), 0.5),
        ("CoinCollected", coin_collected(), 0.6),
        ("TitleLoop", title_loop(), 0.55),
        ("CreditsLoop", credits_loop(), 0.55),
        ("CinemaLoop", cinema_loop(), 0.55),
        ("TownLoop", town_loop(), 0.55),
        ("PressStart", press_start(), 0.6),
        ("GameStart", game_start(), 0.7),
        ("SlimeBossGetHit", slime_boss_get_hit(), 0.7),
        ("TreasureDetected", treasure_detected(), 0.6),
        ("VillagerDetected", villager_detected(), 0.6),
        ("ShopPurchase", shop_purchase(), 0.6),
        ("ItemUse", item_use(), 0.6),
        ("AchievementFanfare", achievement_fanfare(), 0.7),
        ("MapLoop", map_loop(), 0.55),
        ("MapRoadLoop", map_road_loop(), 0.5),
        ("MapNodeReached", map_node_reached(), 0.7),
        ("MapLevelUnlock", map_level_unlock(), 0.7),
    ]
    for name, samples, level in sounds:
        write(name, samples, level)


if __name__ == "__main__":
    main()
