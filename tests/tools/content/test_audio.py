"""Every clip: 48 kHz, plausible length, audible, at its loudness level, never clipped."""
import unittest

import numpy as np

from support import DATA_DIR, LANGUAGES, NUMBERS, content_path, nn, require_content
import audio_io
import content_data

TOLERANCE_DB = 1.5


def clips():
    """(path, target dB, min s, max s, loops) of every clip the app plays."""
    out = []
    for n in NUMBERS:
        for lang in LANGUAGES:
            out.append((content_path("Audio", "Voice", lang, "Name_%s.ogg" % nn(n)), audio_io.TARGET_VOICE_DB, 0.3, 4.0, False))
            for kind in ("Landmark", "Cloth"):
                out.append((content_path("Audio", "Voice", lang, "%s_%s.ogg" % (kind, nn(n))), audio_io.TARGET_VOICE_DB,
                            6.0, 60.0, False))
        out.append((content_path("Audio", "Music", "Country_%s.ogg" % nn(n)), audio_io.TARGET_MUSIC_DB, 8.0, 16.0, True))
    for entry in content_data.native_names(DATA_DIR):
        if entry["voice"]:
            out.append((content_path("Audio", "Voice", "Native", "Native_%s.ogg" % nn(entry["number"])),
                        audio_io.TARGET_VOICE_DB, 0.3, 4.0, False))
    out.append((content_path("Audio", "Music", "Ambient.ogg"), audio_io.TARGET_AMBIENT_DB, 16.0, 60.0, True))
    for name in ("Button", "Success", "Fail", "QuizStart", "QuizRight", "PuzzlePlace", "PuzzleDone"):
        out.append((content_path("Audio", "Sfx", name + ".ogg"), audio_io.TARGET_SFX_DB, 0.05, 2.0, False))
    return out


class ClipTest(unittest.TestCase):
    def setUp(self):
        require_content(self)

    def test_clips(self):
        for path, target, shortest, longest, loops in clips():
            with self.subTest(clip=path):
                x, rate = audio_io.decode(path)
                self.assertEqual(rate, 48000)
                self.assertTrue(shortest <= len(x) / rate <= longest, len(x) / rate)
                self.assertLess(abs(audio_io.gated_rms_db(x, rate) - target), TOLERANCE_DB)
                self.assertLess(np.abs(x).max(), 0.999, "clipped")
                if loops:  # the wrap point must not jump: compare with the usual sample-to-sample step
                    step = np.abs(np.diff(x)).mean()
                    self.assertLess(abs(x[0] - x[-1]), 12 * step + 1e-3)

    def test_voices_differ_per_language_and_country(self):
        seen = set()
        for n in (1, 13):
            for lang in LANGUAGES:
                x, _ = audio_io.decode(content_path("Audio", "Voice", lang, "Name_%s.ogg" % nn(n)))
                seen.add((len(x), round(float(np.abs(x).sum()), 1)))
        self.assertEqual(len(seen), 4)


class LoudnessTest(unittest.TestCase):
    """The normaliser on signals whose loudness is known."""

    def test_normalise_reaches_target_under_the_ceiling(self):
        rate = audio_io.RATE
        t = np.arange(rate * 2) / rate
        rng = np.random.default_rng(3)
        spiky = 0.05 * np.sin(2 * np.pi * 220 * t)
        spiky[::4000] = 0.9
        gappy = np.concatenate([0.2 * rng.standard_normal(rate), np.zeros(rate), 0.2 * rng.standard_normal(rate)])
        for name, signal in (("sine", 0.01 * np.sin(2 * np.pi * 440 * t)), ("spiky", spiky), ("gappy", gappy)):
            for target in (-16.0, -22.0):
                with self.subTest(signal=name, target=target):
                    y = audio_io.normalise(signal, target)
                    self.assertAlmostEqual(audio_io.gated_rms_db(y), target, delta=0.5)
                    self.assertLessEqual(np.abs(y).max(), 10 ** (audio_io.CEILING_DB / 20) + 1e-9)

    def test_a_clip_already_at_the_target_still_has_its_peaks_limited(self):
        rate = audio_io.RATE
        for target in (-16.0, -22.0):
            with self.subTest(target=target):
                peaked = 10 ** (target / 20) * np.sqrt(2) * np.sin(2 * np.pi * 220 * np.arange(rate * 2) / rate)
                peaked[::9000] = 0.99
                at_target = peaked * 10 ** ((target - audio_io.gated_rms_db(peaked)) / 20)
                self.assertGreater(np.abs(at_target).max(), 10 ** (audio_io.CEILING_DB / 20), "the case needs a peak")
                y = audio_io.normalise(at_target, target)
                self.assertLessEqual(np.abs(y).max(), 10 ** (audio_io.CEILING_DB / 20) + 1e-9)
                self.assertAlmostEqual(audio_io.gated_rms_db(y), target, delta=0.5)

    def test_gate_ignores_pauses(self):
        rate = audio_io.RATE
        tone = 0.1 * np.sin(2 * np.pi * 300 * np.arange(rate) / rate)
        with_pause = np.concatenate([tone, np.zeros(3 * rate)])
        self.assertAlmostEqual(audio_io.gated_rms_db(with_pause), audio_io.gated_rms_db(tone), delta=0.1)


if __name__ == "__main__":
    unittest.main()
