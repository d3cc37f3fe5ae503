"""Small additive instruments for the music and the sound effects (numpy, 48 kHz mono)."""
import numpy as np

from audio_io import RATE


def note_hz(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def envelope(n, attack, release, rate=RATE):
    env = np.ones(n)
    a, r = max(1, int(attack * rate)), max(1, int(release * rate))
    env[:a] = np.linspace(0.0, 1.0, a, endpoint=False)
    if r < n:
        env[n - r:] *= np.linspace(1.0, 0.0, r)
    return env


def partials(freq, dur, overtones, rate=RATE, bend=0.0, vibrato=0.0):
    """Sum of sine partials: overtones is [(ratio, amplitude, decay per second)]."""
    n = int(dur * rate)
    t = np.arange(n) / rate
    f = freq * (1.0 + bend * np.exp(-t * 30.0))
    if vibrato:
        f = f * (1.0 + vibrato * np.sin(2 * np.pi * 5.2 * t) * np.minimum(1.0, t / 0.25))
    phase = 2 * np.pi * np.cumsum(f) / rate
    out = np.zeros(n)
    for ratio, amp, decay in overtones:
        if freq * ratio < rate / 2.2:
            out += amp * np.sin(phase * ratio) * np.exp(-decay * t)
    return out


INSTRUMENTS = {
    # name: (partials, attack s, release s, sustain, pitch bend, vibrato)
    "pluck": ([(1, 1.0, 3.0), (2, 0.5, 5.0), (3, 0.3, 8.0), (4, 0.15, 11.0), (5, 0.08, 14.0)], 0.003, 0.08, False, 0.0, 0.0),
    "koto": ([(1, 1.0, 2.5), (2, 0.6, 4.0), (3, 0.4, 7.0), (5, 0.2, 12.0)], 0.002, 0.1, False, 0.012, 0.0),
    "marimba": ([(1, 1.0, 6.0), (4, 0.35, 18.0), (10, 0.08, 40.0)], 0.002, 0.05, False, 0.0, 0.0),
    "kalimba": ([(1, 1.0, 4.5), (5.9, 0.25, 22.0), (2, 0.1, 9.0)], 0.002, 0.05, False, 0.0, 0.0),
    "bell": ([(1, 1.0, 1.6), (2.76, 0.45, 3.0), (5.4, 0.22, 6.0), (8.93, 0.1, 9.0)], 0.002, 0.2, False, 0.0, 0.0),
    "flute": ([(1, 1.0, 0.0), (2, 0.18, 0.0), (3, 0.06, 0.0)], 0.06, 0.12, True, 0.0, 0.006),
    "reed": ([(k, 0.9 / k, 0.0) for k in range(1, 9)], 0.03, 0.08, True, 0.0, 0.003),
    "pad": ([(1, 1.0, 0.0), (2, 0.3, 0.0), (3, 0.12, 0.0), (1.003, 0.6, 0.0)], 0.25, 0.4, True, 0.0, 0.0),
    "bass": ([(1, 1.0, 1.2), (2, 0.35, 2.5), (3, 0.1, 4.0)], 0.005, 0.1, False, 0.0, 0.0),
}


def tone(instrument, midi, dur, velocity=1.0):
    """One note; sustained instruments hold for dur, struck ones ring for up to 1.6 s."""
    overtones, attack, release, sustained, bend, vib = INSTRUMENTS[instrument]
    length = dur if sustained else max(dur, 1.6)
    x = partials(note_hz(midi), length, overtones, bend=bend, vibrato=vib)
    return velocity * x * envelope(len(x), attack, release if sustained else min(release, length / 4))


def noise_hit(rng, dur, bright=0.5, decay=40.0):
    """A shaker or click: filtered seeded noise with a fast decay."""
    n = int(dur * RATE)
    noise = rng.standard_normal(n)
    if bright < 1.0:  # one-pole low-pass for darker hits
        a = bright
        out = np.empty(n)
        acc = 0.0
        for i in range(n):
            acc += a * (noise[i] - acc)
            out[i] = acc
        noise = out
    return noise * np.exp(-decay * np.arange(n) / RATE)


def mix_into(buffer, x, start_s, loop=True):
    """Add x at start_s; with loop, whatever runs past the end wraps to the start."""
    start = int(round(start_s * RATE))
    n = len(buffer)
    end = start + len(x)
    if not loop:
        buffer[start:min(end, n)] += x[:max(0, min(end, n) - start)]
        return
    pos = 0
    while pos < len(x):
        i = (start + pos) % n
        k = min(len(x) - pos, n - i)
        buffer[i:i + k] += x[pos:pos + k]
        pos += k
