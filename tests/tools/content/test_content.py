"""The built content folder: every asset at its path, the manifest, images and PDFs."""
import json
import os
import re
import struct
import unittest

from support import DATA_DIR, LANGUAGES, NUMBERS, content_path, nn, require_content
import content_data
import tasks

UI = ["Home", "Mode_Clothes", "Mode_Flags", "Quiz", "Close", "TurnLeft", "TurnRight", "Language_Korean",
      "Language_English", "SearchMarker", "FocusRing", "PopupFrame", "LoadingBar_Back", "LoadingBar_Fill", "Button"]
SFX = ["Button", "Success", "Fail", "QuizStart", "QuizRight", "PuzzlePlace", "PuzzleDone"]


def expected_files():
    files = ["Textures/Poster/Poster.png", "Print/Poster_A2.pdf", "Print/Poster_A3.pdf", "Textures/Globe/Earth.png",
             "Textures/Globe/Stars.png", "Textures/Globe/Moon.png", "Textures/Globe/Shadow.png", "Textures/Globe/Pin.png",
             "Audio/Music/Ambient.ogg", "CREDITS.md"]
    files += ["Textures/UI/%s.png" % n for n in UI] + ["Audio/Sfx/%s.ogg" % n for n in SFX]
    for n in NUMBERS:
        files += ["Textures/Art/Figure_%s.png" % nn(n), "Textures/Art/Landmark_%s.png" % nn(n),
                  "Textures/Flags/Flag_%s.png" % nn(n), "Textures/Puzzle/Puzzle_%s.png" % nn(n),
                  "Textures/Cards/Card_%s.png" % nn(n), "Audio/Music/Country_%s.ogg" % nn(n),
                  "Textures/Coloring/Page%d.png" % n, "Textures/Coloring/Page%d.json" % n,
                  "Print/Coloring_Page%d.pdf" % n]
        for lang in LANGUAGES:
            files += ["Audio/Voice/%s/%s_%s.ogg" % (lang, kind, nn(n)) for kind in ("Name", "Landmark", "Cloth")]
            files += ["Captions/%s/%s_%s.txt" % (lang, kind, nn(n)) for kind in ("Landmark", "Cloth")]
    return files


def png_info(path):
    """(width, height, colour type) from the PNG header."""
    with open(path, "rb") as f:
        head = f.read(26)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise AssertionError("%s is not a PNG" % path)
    width, height = struct.unpack(">II", head[16:24])
    return width, height, head[25]


class ContentFolderTest(unittest.TestCase):
    def setUp(self):
        require_content(self)
        with open(content_path("Manifest.json"), encoding="utf-8") as f:
            self.manifest = {e["path"]: e for e in json.load(f)["files"]}

    def test_every_asset_exists_and_is_in_the_manifest(self):
        for rel in expected_files():
            with self.subTest(path=rel):
                self.assertTrue(os.path.isfile(content_path(rel)), rel)
                self.assertIn(rel, self.manifest)

    def test_manifest_matches_the_files(self):
        for rel, entry in self.manifest.items():
            with self.subTest(path=rel):
                path = content_path(rel)
                self.assertEqual(os.path.getsize(path), entry["size"])
                self.assertEqual(tasks.sha256_file(path), entry["sha256"])

    def test_build_plan_and_manifest_agree(self):
        planned = {rel for t in tasks.plan(DATA_DIR) for rel in t.outputs}
        self.assertEqual(planned | {"CREDITS.md"}, set(self.manifest))

    def test_image_sizes(self):
        cases = [("Textures/Poster/Poster.png", (2048, 1448)), ("Textures/Globe/Earth.png", (2048, 1024)),
                 ("Textures/Puzzle/Puzzle_01.png", (1024, 768)), ("Textures/Flags/Flag_10.png", (640, 480)),
                 ("Textures/Art/Figure_13.png", (320, 512)), ("Textures/Art/Landmark_13.png", (512, 512))]
        for rel, size in cases:
            with self.subTest(path=rel):
                self.assertEqual(png_info(content_path(rel))[:2], size)

    def test_overlay_art_and_ui_are_transparent(self):
        for rel in ["Textures/Art/Figure_%s.png" % nn(n) for n in NUMBERS] + ["Textures/UI/%s.png" % n for n in UI]:
            with self.subTest(path=rel):
                self.assertEqual(png_info(content_path(rel))[2], 6, "expected RGBA")  # colour type 6

    def test_the_turn_arrows_point_their_way(self):
        import cairo
        for name, side in (("TurnLeft", -1), ("TurnRight", 1)):
            with self.subTest(name=name):
                surface = cairo.ImageSurface.create_from_png(content_path("Textures/UI/%s.png" % name))
                data, stride = surface.get_data(), surface.get_stride()
                # The arrowhead alone reaches above the shaft: its white pixels lie on the tip's side.
                xs = [x for y in range(64, 96) for x in range(surface.get_width())
                      if all(data[y * stride + x * 4 + c] > 240 for c in range(3))]
                self.assertTrue(xs, name)
                self.assertEqual(side, 1 if sum(xs) / len(xs) > surface.get_width() / 2 else -1, name)

    def test_printables_have_their_paper_size_plus_slug(self):
        mm = 72.0 / 25.4
        margin = 2 * 13.0 * mm  # bleed and crop-mark slug on both sides
        for rel, (w, h) in (("Print/Poster_A2.pdf", (594, 420)), ("Print/Poster_A3.pdf", (420, 297)),
                            ("Print/Coloring_Page1.pdf", (210, 297))):
            with self.subTest(path=rel):
                with open(content_path(rel), "rb") as f:
                    data = f.read()
                self.assertTrue(data.startswith(b"%PDF"))
                box = re.search(rb"/MediaBox \[\s*0 0 ([\d.]+) ([\d.]+)\s*\]", data)
                self.assertIsNotNone(box)
                self.assertAlmostEqual(float(box.group(1)), w * mm + margin, delta=1.0)
                self.assertAlmostEqual(float(box.group(2)), h * mm + margin, delta=1.0)

    def test_captions_are_the_narrations_of_the_catalogue_texts(self):
        for lang in LANGUAGES:
            for kind in ("Landmark", "Cloth"):
                table = content_data.catalogue(DATA_DIR)[content_data.TABLES[(lang, kind)]]
                for n in NUMBERS:
                    with self.subTest(lang=lang, kind=kind, number=n):
                        with open(content_path("Captions", lang, "%s_%s.txt" % (kind, nn(n))), encoding="utf-8") as f:
                            caption = f.read().strip()
                        self.assertNotIn("<", caption)
                        self.assertEqual(caption, content_data.narration(DATA_DIR, lang, kind, n))
                        self.assertTrue(content_data.strip_tags(table[n - 1]).endswith(caption),
                                        "the entry's body, with its title only when the body does not name it")

    def test_poster_layout_places_every_country_on_the_sheet_without_overlap(self):
        with open(content_path("Textures", "Poster", "PosterLayout.json"), encoding="utf-8") as f:
            layout = json.load(f)
        items = layout["countries"]
        self.assertEqual([c["number"] for c in items], list(NUMBERS))
        boxes = []
        for c in items:
            x, y, w, h = c["plate"]
            lx, ly, lw, lh = c["label"]
            self.assertTrue(0 <= x and x + w <= layout["width"] and 0 <= y and ly + lh <= layout["height"], c["number"])
            boxes.append((c["number"], min(x, lx), y, max(x + w, lx + lw), ly + lh))
        for i, a in enumerate(boxes):
            for b in boxes[i + 1:]:
                overlap = min(a[3], b[3]) > max(a[1], b[1]) and min(a[4], b[4]) > max(a[2], b[2])
                self.assertFalse(overlap, "art of countries %d and %d overlap" % (a[0], b[0]))

    def test_credits_name_every_source(self):
        with open(content_path("CREDITS.md"), encoding="utf-8") as f:
            credits = f.read()
        for source in ("gmt-dcw", "LGPL-3", "iso-flags-svg", "Public domain", "fonts-nanum", "Open Font License",
                       "espeak-ng", "GPL-3", "festival", "festvox-us-slt-hts"):
            self.assertIn(source, credits)


if __name__ == "__main__":
    unittest.main()
