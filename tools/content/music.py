"""Country music loops and the ambient background, composed and synthesised by the builder.

Each country has a scale, a tempo, a lead instrument and a seed. The seed writes a
one-bar motif; the loop is four bars (motif, its echo a step higher, a climbing answer,
a cadence on the tonic) over a bass and a soft pad. Notes that ring past the end of the
loop are wrapped to its start, so the loop joins without a click.
"""
import os
import random

import numpy as np

import audio_io
import content_data
import synth

SCALES = {
    "major": [0, 2, 4, 5, 7, 9, 11],
    "minor": [0, 2, 3, 5, 7, 8, 10],
    "harmonic": [0, 2, 3, 5, 7, 8, 11],
    "mixolydian": [0, 2, 4, 5, 7, 9, 10],
    "pentatonic": [0, 2, 4, 7, 9],
    "minor_pentatonic": [0, 3, 5, 7, 10],
    "korean": [0, 2, 5, 7, 9],
    "hijaz": [0, 1, 4, 5, 7, 8, 10],
    "in": [0, 1, 5, 7, 8],
    "pelog": [0, 1, 3, 7, 8],
}

# number: (scale, root midi, tempo bpm, lead, accompaniment, shaker, rhythm)
THEMES = {
    1: ("pentatonic", 67, 100, "pluck", "bass", True, 0),
    2: ("major", 62, 108, "marimba", "bass", True, 1),
    3: ("major", 69, 104, "pluck", "pad", True, 2),
    4: ("major", 65, 92, "reed", "bass", False, 3),
    5: ("major", 72, 96, "bell", "pad", False, 0),
    6: ("harmonic", 64, 96, "pluck", "bass", False, 1),
    7: ("major", 70, 100, "reed", "bass", False, 0),
    8: ("pentatonic", 65, 104, "kalimba", "bass", True, 2),
    9: ("pentatonic", 72, 100, "kalimba", "pad", True, 1),
    10: ("hijaz", 62, 84, "pluck", "pad", True, 3),
    11: ("minor", 69, 88, "pluck", "bass", False, 3),
    12: ("pentatonic", 74, 80, "koto", "pad", False, 2),
    13: ("korean", 63, 76, "flute", "pad", False, 3),
    14: ("pentatonic", 67, 80, "flute", "pad", False, 1),
    15: ("pelog", 64, 88, "bell", "pad", False, 0),
    16: ("in", 69, 76, "koto", "pad", False, 3),
    17: ("major", 62, 96, "flute", "bass", True, 2),
    18: ("mixolydian", 62, 96, "reed", "pad", False, 0),
    19: ("minor_pentatonic", 64, 96, "flute", "bass", True, 1),
    20: ("major", 67, 100, "bell", "bass", False, 2),
    21: ("major", 72, 100, "pluck", "pad", False, 0),
}

RHYTHMS = [  # one bar of four beats, note lengths in beats
    [1, 0.5, 0.5, 1, 1],
    [0.5, 0.5, 1, 0.5, 0.5, 1],
    [1.5, 0.5, 1, 1],
    [0.75, 0.25, 1, 1, 1],
]


def degree_to_midi(scale, root, degree):
    steps = SCALES[scale]
    octave, idx = divmod(degree, len(steps))
    return root + 12 * octave + steps[idx]


def motif(rng, count):
    """A singable contour: small steps, one leap, ending on a chord tone."""
    deg = rng.choice([0, 2, 4])
    out = [deg]
    for _ in range(count - 1):
        deg += rng.choice([-1, 1, 1, 2, -2, 1, -1, 3])
        out.append(max(-2, min(7, deg)))
    return out


def compose(number):
    """[(start beat, length beats, degree)] of the four-bar melody and the bar roots."""
    scale, _, _, _, _, _, rhythm = THEMES[number]
    rng = random.Random(9000 + number)
    bar = RHYTHMS[rhythm]
    a = motif(rng, len(bar))
    answer = motif(rng, len(bar))
    bars = [a, [d + 1 for d in a], [d + 2 for d in answer], None]
    notes = []
    for b, degrees in enumerate(bars):
        beat = 4.0 * b
        if degrees is None:  # cadence: step down to the tonic and hold
            last = notes[-1][2]
            for d, length in ((last, 1.0), (2 if last >= 2 else 1, 1.0), (0, 2.0)):
                notes.append((beat, length, d))
                beat += length
            continue
        for d, length in zip(degrees, bar):
            notes.append((beat, length, d))
            beat += length
    roots = [0, 3, 4, 0] if len(SCALES[scale]) == 7 else [0, 0, 3, 0]
    return notes, roots


def render_loop(number):
    scale, root, tempo, lead, accomp, shaker, _ = THEMES[number]
    beat_s = 60.0 / tempo
    length_s = 16 * beat_s
    buf = np.zeros(int(round(length_s * audio_io.RATE)))
    notes, roots = compose(number)
    for start, length, degree in notes:
        synth.mix_into(buf, synth.tone(lead, degree_to_midi(scale, root, degree), length * beat_s * 0.95, 0.5),
                       start * beat_s)
    for b, r in enumerate(roots):
        base = degree_to_midi(scale, root - 24, r)
        if accomp == "bass":
            for k in range(4):
                midi = base if k % 2 == 0 else base + 7
                synth.mix_into(buf, synth.tone("bass", midi, beat_s * 0.9, 0.32), (4 * b + k) * beat_s)
        else:
            chord = [degree_to_midi(scale, root - 12, r + i) for i in (0, 2, 4)]
            for midi in chord:
                synth.mix_into(buf, synth.tone("pad", midi, 4 * beat_s, 0.12), 4 * b * beat_s)
            synth.mix_into(buf, synth.tone("bass", base, beat_s * 1.8, 0.3), 4 * b * beat_s)
    if shaker:
        rng = np.random.default_rng(number)
        for k in range(32):
            synth.mix_into(buf, synth.noise_hit(rng, 0.06, 0.35, 60.0) * (0.05 if k % 2 else 0.09),
                           k * beat_s / 2)
    return buf


def render_ambient():
    """A slow, quiet pad progression with a few bell sparkles (32 s)."""
    tempo = 60.0
    bars = [(0, [60, 64, 67]), (1, [57, 60, 64]), (2, [53, 57, 60]), (3, [55, 59, 62]),
            (4, [60, 64, 67]), (5, [57, 60, 64]), (6, [53, 57, 62]), (7, [55, 59, 62])]
    buf = np.zeros(int(32 * audio_io.RATE))
    for b, chord in bars:
        for midi in chord:
            synth.mix_into(buf, synth.tone("pad", midi, 4.4, 0.15), b * 4.0 * 60.0 / tempo)
        synth.mix_into(buf, synth.tone("bass", chord[0] - 12, 3.5, 0.2), b * 4.0)
    rng = random.Random(4242)
    for k in range(14):
        synth.mix_into(buf, synth.tone("bell", rng.choice([72, 76, 79, 84, 88]), 1.0, 0.12),
                       k * 32.0 / 14 + rng.uniform(0, 0.8))
    return buf


def build_country(out_dir, number):
    x = audio_io.normalise(render_loop(number), audio_io.TARGET_MUSIC_DB, ceiling_db=-3.0)
    audio_io.write_ogg(os.path.join(out_dir, "Audio", "Music", "Country_%s.ogg" % content_data.nn(number)), x)


def build_ambient(out_dir):
    x = audio_io.normalise(render_ambient(), audio_io.TARGET_AMBIENT_DB, ceiling_db=-6.0)
    audio_io.write_ogg(os.path.join(out_dir, "Audio", "Music", "Ambient.ogg"), x)
