"""Names in each country's own language: the table is complete and its voices exist offline, the
builder makes a clip (with the written form as its caption) for exactly the countries whose
language the synthesiser has, and each clip is that language's speech, not the usual name's."""
import json
import os
import shutil
import subprocess
import tempfile
import unittest

import numpy as np

from support import DATA_DIR, LANGUAGES, NUMBERS, content_path, nn, require_content
import audio_io
import content_data
import tasks


def read_table(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def synthesiser_voices():
    listing = subprocess.run(["espeak-ng", "--voices"], check=True, capture_output=True, text=True).stdout
    return {line.split()[1] for line in listing.splitlines()[1:] if line.split()}


class NativeTableTest(unittest.TestCase):
    def test_every_country_has_its_written_form_language_and_an_offline_voice(self):
        names = content_data.native_names(DATA_DIR)
        voices = synthesiser_voices()
        countries = content_data.countries(DATA_DIR)
        for entry, country in zip(names, countries):
            with self.subTest(country=entry["number"]):
                self.assertEqual(entry["written"], entry["written"].strip())
                self.assertRegex(entry["language"], r"^[a-z]{2}$")
                if entry["voice"] is not None:
                    self.assertIn(entry["voice"], voices, "the synthesiser has no such voice here")
        by_number = {e["number"]: e for e in names}
        # Scripts other than Latin come through as written, not transliterated.
        for number, written in ((6, "Ελλάδα"), (11, "Россия"), (12, "中国"), (13, "한국"), (16, "日本")):
            self.assertEqual(by_number[number]["written"], written)

    def test_a_table_that_is_not_exactly_1_to_21_or_lacks_a_field_is_refused(self):
        table = read_table(os.path.join(DATA_DIR, "NativeNames.json"))
        broken = {
            "a country missing": dict(table, nativeNames=table["nativeNames"][:-1]),
            "no written form": dict(table, nativeNames=[dict(table["nativeNames"][0], written="")]
                                    + table["nativeNames"][1:]),
            "no voice field": dict(table, nativeNames=[{k: v for k, v in table["nativeNames"][0].items() if k != "voice"}]
                                   + table["nativeNames"][1:]),
        }
        for what, data in broken.items():
            with self.subTest(what), tempfile.TemporaryDirectory() as folder:
                with open(os.path.join(folder, "NativeNames.json"), "w", encoding="utf-8") as f:
                    json.dump(data, f, ensure_ascii=False)
                with self.assertRaises(ValueError):
                    content_data.native_names(folder)

    def test_a_country_without_a_voice_gets_no_clip_task(self):
        with tempfile.TemporaryDirectory() as folder:
            for name in os.listdir(DATA_DIR):
                shutil.copy(os.path.join(DATA_DIR, name), folder)
            path = os.path.join(folder, "NativeNames.json")
            table = read_table(path)
            table["nativeNames"][15]["voice"] = None
            with open(path, "w", encoding="utf-8") as f:
                json.dump(table, f, ensure_ascii=False)
            planned = {t.name for t in tasks.plan(folder)}
        self.assertNotIn("voice:Native:16", planned)
        self.assertIn("voice:Native:15", planned)
        self.assertIn("voice:Korean:Name:16", planned, "its usual names are still built")


class NativeClipTest(unittest.TestCase):
    def setUp(self):
        require_content(self)

    def test_each_clip_exists_with_its_written_form_as_caption(self):
        for entry in content_data.native_names(DATA_DIR):
            clip = content_path("Audio", "Voice", "Native", "Native_%s.ogg" % nn(entry["number"]))
            caption = content_path("Captions", "Native", "Native_%s.txt" % nn(entry["number"]))
            with self.subTest(country=entry["number"]):
                self.assertEqual(os.path.exists(clip), entry["voice"] is not None)
                if entry["voice"] is not None:
                    with open(caption, encoding="utf-8") as f:
                        self.assertEqual(f.read().strip(), entry["written"])

    def test_the_native_clip_is_other_speech_than_the_usual_names(self):
        # Japan (kana read by the Japanese voice), Greece and Russia against both usual names.
        for number in (6, 11, 16):
            native, _ = audio_io.decode(content_path("Audio", "Voice", "Native", "Native_%s.ogg" % nn(number)))
            for language in LANGUAGES:
                usual, _ = audio_io.decode(content_path("Audio", "Voice", language, "Name_%s.ogg" % nn(number)))
                with self.subTest(country=number, language=language):
                    self.assertFalse(len(native) == len(usual) and np.allclose(native, usual, atol=1e-3))


if __name__ == "__main__":
    unittest.main()
