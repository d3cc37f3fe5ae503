"""Short sound effects: button, success, failure, quiz and puzzle sounds."""
import os

import numpy as np

import audio_io
import synth
from synth import RATE


def _seq(notes, instrument, total_s, velocity=0.6):
    """notes: [(start s, midi, length s)] mixed into a buffer of total_s seconds."""
    buf = np.zeros(int(total_s * RATE) + RATE * 2)
    for start, midi, length in notes:
        synth.mix_into(buf, synth.tone(instrument, midi, length, velocity), start, loop=False)
    n = int(total_s * RATE)
    return buf[:n] * synth.envelope(n, 0.001, min(0.25, total_s / 3))


def button():
    n = int(0.09 * RATE)
    t = np.arange(n) / RATE
    f = 520.0 + 700.0 * t / 0.09
    x = np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.exp(-t * 38.0)
    return x * synth.envelope(n, 0.001, 0.02)


def success():
    return _seq([(0.0, 72, 0.3), (0.09, 76, 0.3), (0.18, 79, 0.3), (0.27, 84, 0.6)], "bell", 1.1)


def fail():
    out = _seq([(0.0, 64, 0.22), (0.2, 59, 0.35)], "reed", 0.65, 0.45)
    return out


def quiz_start():
    return _seq([(0.0, 67, 0.14), (0.15, 67, 0.14), (0.3, 72, 0.5), (0.3, 76, 0.5), (0.3, 79, 0.5)], "reed", 0.95, 0.35)


QUIZ_RIGHT = [(76, 84), (79, 86), (72, 79), (74, 81), (77, 84), (81, 88)]


def quiz_right(variant):
    a, b = QUIZ_RIGHT[variant]
    return _seq([(0.0, a, 0.25), (0.1, b, 0.45)], "bell", 0.7)


def puzzle_place():
    rng = np.random.default_rng(7)
    click = synth.noise_hit(rng, 0.12, 0.5, 70.0) * 0.6
    knock = synth.tone("marimba", 55, 0.12, 0.8)[:len(click)]
    return (click + knock) * synth.envelope(len(click), 0.0005, 0.03)


def puzzle_done():
    return _seq([(0.0, 72, 0.2), (0.12, 74, 0.2), (0.24, 76, 0.2), (0.36, 79, 0.2), (0.5, 84, 0.4),
                 (0.5, 76, 0.4), (0.72, 88, 0.7)], "marimba", 1.6, 0.55)


SOUNDS = {"Button": button, "Success": success, "Fail": fail, "QuizStart": quiz_start,
          "QuizRight": lambda: quiz_right(0), "PuzzlePlace": puzzle_place, "PuzzleDone": puzzle_done}
SOUNDS.update({"QuizRight_%d" % (k + 1): (lambda k=k: quiz_right(k)) for k in range(1, 6)})


def build(out_dir, name):
    x = audio_io.normalise(SOUNDS[name](), audio_io.TARGET_SFX_DB)
    audio_io.write_ogg(os.path.join(out_dir, "Audio", "Sfx", name + ".ogg"), x)
