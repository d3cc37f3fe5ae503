"""Audio helpers: loudness measurement and normalisation, WAV files and OGG Vorbis encoding.

Loudness is a gated RMS in dBFS: the RMS of the 50 ms frames that lie within 30 dB of the
loudest frame, so pauses between words do not pull the figure down (close to LUFS for
speech and soft music, without the K-weighting).
"""
import os
import subprocess
import tempfile
import wave
import zlib

import numpy as np

RATE = 48000
TARGET_VOICE_DB = -16.0
TARGET_MUSIC_DB = -22.0
TARGET_AMBIENT_DB = -26.0
TARGET_SFX_DB = -18.0
CEILING_DB = -1.0


def db(x):
    return 20.0 * np.log10(max(float(x), 1e-12))


def gated_rms_db(x, rate=RATE, frame_s=0.05, gate_db=30.0):
    n = int(rate * frame_s)
    frames = len(x) // n
    if frames == 0:
        return db(np.sqrt(np.mean(np.square(x)))) if len(x) else -120.0
    f = np.asarray(x[:frames * n], dtype=np.float64).reshape(frames, n)
    levels = np.sqrt(np.mean(np.square(f), axis=1))
    top = levels.max()
    if top <= 0:
        return -120.0
    kept = f[levels >= top * 10 ** (-gate_db / 20.0)]
    return db(np.sqrt(np.mean(np.square(kept))))


def limit(x, ceiling_db=CEILING_DB, rate=RATE, release_s=0.08):
    """Peak limiter with a 3 ms look-ahead and a smooth release; never exceeds the ceiling."""
    ceiling = 10 ** (ceiling_db / 20.0)
    block = rate // 1000
    n = -(-len(x) // block)
    padded = np.zeros(n * block)
    padded[:len(x)] = x
    peaks = np.abs(padded).reshape(n, block).max(axis=1)
    gain = np.minimum(1.0, ceiling / np.maximum(peaks, 1e-12))
    held = gain.copy()
    for s in range(1, 4):
        held[:-s] = np.minimum(held[:-s], gain[s:])
        held[s:] = np.minimum(held[s:], gain[:-s])
    coef = 1.0 - np.exp(-1.0 / (release_s * 1000.0))
    smooth = np.empty(n)
    cur = 1.0
    for i, g in enumerate(held):
        cur = g if g < cur else cur + (g - cur) * coef
        smooth[i] = cur
    centres = (np.arange(n) + 0.5) * block
    per_sample = np.interp(np.arange(len(x)) + 0.5, centres, smooth)
    return np.clip(x * per_sample, -ceiling, ceiling)


def normalise(x, target_db, ceiling_db=CEILING_DB, rate=RATE):
    """Scale to the gated-RMS target, limiting peaks; repeated until the limiter's loss is made up."""
    # Limited first, so a clip already at the target (which leaves the loop at once) keeps no peak
    # above the ceiling either.
    y = limit(np.asarray(x, dtype=np.float64), ceiling_db, rate)
    for _ in range(10):
        error = target_db - gated_rms_db(y, rate)
        if abs(error) < 0.05:
            break
        y = limit(y * 10 ** (error / 20.0), ceiling_db, rate)
    return y


def read_wav(path):
    with wave.open(path, "rb") as w:
        rate, channels, width = w.getframerate(), w.getnchannels(), w.getsampwidth()
        raw = w.readframes(w.getnframes())
    if width != 2:
        raise ValueError("%s: expected 16-bit PCM" % path)
    data = np.frombuffer(raw, dtype="<i2").astype(np.float64) / 32768.0
    if channels > 1:
        data = data.reshape(-1, channels).mean(axis=1)
    return data, rate


def write_wav(path, x, rate=RATE):
    pcm = np.round(np.clip(x, -1.0, 1.0) * 32767.0).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def resample(x, rate_in, rate_out, scratch):
    """Resample through sox (high quality, no dither, repeatable)."""
    if rate_in == rate_out:
        return x
    src, dst = scratch + ".in.wav", scratch + ".out.wav"
    write_wav(src, x, rate_in)
    subprocess.run(["sox", "-R", "-D", "-V1", src, "-b", "16", dst, "rate", "-v", str(rate_out)], check=True)
    y, _ = read_wav(dst)
    os.remove(src)
    os.remove(dst)
    return y


def write_ogg(path, x, rate=RATE, quality=4):
    """Encode as OGG Vorbis with a stream serial derived from the path, so bytes repeat."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    wav = path + ".%d.wav" % os.getpid()
    write_wav(wav, x, rate)
    serial = zlib.crc32(os.path.basename(path).encode()) & 0x7FFFFFFF
    subprocess.run(["oggenc", "-Q", "-q", str(quality), "-s", str(serial), "-o", path, wav], check=True)
    os.remove(wav)


def decode(path):
    """Decode any clip sox reads (OGG, WAV) to mono float samples and the rate."""
    tmp = os.path.join(tempfile.gettempdir(), "orvanta-decode-%d.wav" % os.getpid())
    subprocess.run(["sox", "-D", "-V1", path, "-b", "16", tmp], check=True)
    try:
        return read_wav(tmp)
    finally:
        os.remove(tmp)
