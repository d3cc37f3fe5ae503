"""The generated popup templates, sound manager and main scenes, read from the built content
folder: every country in both languages, with the parts the app's code relies on."""

import json
import math
import os
import pathlib
import unittest

CONTENT = pathlib.Path(os.environ.get("ORVANTA_CONTENT_DIR", "build/content"))
LANGUAGES = {"Korean": "Main_Combine_Plane", "English": "Main_Combine_Plane_Eng"}


def load(relative):
    return json.loads((CONTENT / relative).read_text(encoding="utf-8"))


def walk(objects):
    for obj in objects:
        yield obj
        yield from walk(obj.get("children", []))


def components(obj, type_name):
    return [c for c in obj.get("components", []) if c["type"] == type_name]


class GeneratedTest(unittest.TestCase):
    def test_popups_have_their_parts_in_both_languages(self):
        for language in LANGUAGES:
            for number in range(1, 22):
                with self.subTest(language=language, number=number):
                    popup = load(f"Resources/Bundles/Orvanta_{language}/FinishParent{number}.json")
                    self.assertEqual(len(popup["objects"]), 1, "one root")
                    objects = list(walk(popup["objects"]))
                    by_id = {o["id"]: o for o in objects if "id" in o}
                    parts = components(popup["objects"][0], "FinishParentObj")[0]["fields"]
                    info = by_id[parts["Info"]]
                    self.assertTrue(components(info, "CanvasGroup"), "the text fades in")
                    parent = next(o for o in objects if info in o.get("children", []))
                    self.assertIn("Content", parent["name"])
                    buttons = [o["name"] for o in objects if components(o, "InfoAddButton")]
                    self.assertTrue(any("Cloth" in b for b in buttons) and any("Building" in b for b in buttons))
                    close = [o for o in objects if components(o, "FinishParentClose")]
                    self.assertEqual(len(close), 1)
                    clicks = components(close[0], "Button")[0]["fields"]["onClick"]
                    self.assertEqual(clicks, [{"target": close[0]["id"], "method": "Finish"}], "the close control is bound")
                    band = load(f"Resources/Bundles/Orvanta_{language}/Info3DCardBand{number}.json")
                    self.assertEqual(len(band["objects"]), 1)

    def test_sound_manager_lists_every_country_with_existing_clips(self):
        manager = load("Resources/Bundles/Orvanta/SoundManager.json")
        fields = next(c["fields"] for o in walk(manager["objects"]) for c in components(o, "SoundManager"))
        for name in ("BGMList", "ClothSFXList", "LandmarkSFXList", "ShortNameList"):
            self.assertEqual(len(fields[name]), 21, name)
        self.assertGreaterEqual(len(fields["QuizList"]), 7)
        for name in ("SFXList", "BGMList", "ClothSFXList", "LandmarkSFXList", "ShortNameList", "QuizList"):
            for clip in fields[name]:
                self.assertTrue((CONTENT / clip).is_file(), clip)

    def test_native_name_lists_leave_out_only_the_scene_language_and_missing_voices(self):
        manager = load("Resources/Bundles/Orvanta/SoundManager.json")
        fields = next(c["fields"] for o in walk(manager["objects"]) for c in components(o, "SoundManager"))
        natives = load("Data/NativeNames.json")["nativeNames"]
        for name, own in (("NativeNameList", "ko"), ("NativeNameList_Eng", "en")):
            self.assertEqual(len(fields[name]), 21, name)
            for native, clip in zip(natives, fields[name]):
                with self.subTest(list=name, country=native["number"]):
                    if native["voice"] is None or native["language"] == own:
                        self.assertIsNone(clip)
                    else:
                        self.assertEqual(clip, "Audio/Voice/Native/Native_%02d.ogg" % native["number"])
                        self.assertTrue((CONTENT / clip).is_file(), clip)

    def test_main_scenes_let_every_country_be_pressed_and_played(self):
        for language, scene_name in LANGUAGES.items():
            with self.subTest(scene=scene_name):
                scene = load(f"Scenes/{scene_name}.json")
                objects = list(walk(scene["objects"]))
                pressed = []
                for hotspot in objects:
                    kinds = components(hotspot, "Collider2D") + components(hotspot, "Collider2D_Russia")
                    if not kinds:
                        continue
                    touch = [child for child in hotspot.get("children", []) if components(child, "BoxColliderTouch")]
                    number = kinds[0]["fields"]["PuzzleNum"]
                    if touch:
                        # Its own touch box, and the flat one over its quiz tile where it answers for a country.
                        names = sorted(child["name"] for child in touch)
                        self.assertIn(names, (["TouchBox"], ["TilePress", "TouchBox"]), hotspot["name"])
                        self.assertTrue(all(components(child, "BoxCollider") for child in touch))
                        pressed.append(number)
                    else:
                        self.assertEqual(number, 0, f"{hotspot['name']} has a number but cannot be pressed")
                # Each country has its landmark and its figure, Russia one group over both.
                self.assertEqual(sorted(set(pressed)), list(range(1, 22)))
                self.assertEqual(len(pressed), 41)
                main = next(c["fields"] for o in objects for c in components(o, "MainCtrl"))
                self.assertEqual(main.get("inEnglish", False), language == "English")

    def test_landmarks_pop_up_and_figures_swing_from_their_parts(self):
        scene = load("Scenes/Main_Combine_Plane.json")
        objects = list(walk(scene["objects"]))
        by_id = {o["id"]: o for o in objects if "id" in o}
        popping, swinging = 0, 0
        for obj in objects:
            for hotspot in components(obj, "Collider2D"):
                fields = hotspot["fields"]
                if fields.get("Import3D"):
                    model = by_id[fields["Anim3D"]]
                    self.assertFalse(model.get("active", True), f"{obj['name']}: hidden until played")
                    player = components(model, "LegacyAnimation")[0]["fields"]
                    self.assertEqual([pathlib.Path(c).stem for c in player["clips"]], ["On3DBuilding", "RotateBuilding"])
                    popping += 1
                for member in fields.get("AniBand", []):
                    figure = by_id[member]
                    self.assertTrue(components(figure, "Animator"), figure["name"])
                    pictures = [c["fields"]["sprite"] for o in walk([figure]) for c in components(o, "SpriteRenderer")]
                    self.assertEqual(len(pictures), 7, figure["name"])
                    for picture in pictures:
                        self.assertTrue((CONTENT / picture).is_file(), picture)
                    swinging += 1
        self.assertEqual(swinging, 21)
        self.assertEqual(popping, 17, "every landmark that is a building")

    def test_quiz_art_lines_up_with_its_cover_on_the_print(self):
        # A country's colour art and drop zone sit under the hotspot that names the country (a
        # country hotspot resting at scale 0.8, or the group hotspot of a country spread over its
        # plate, at 1), and must land where its cover (in the quiz band, unscaled) lies.
        rest_scale = {"Collider2D": 0.8, "Collider2D_Russia": 1.0}
        for scene_name in LANGUAGES.values():
            scene = load(f"Scenes/{scene_name}.json")
            objects = list(walk(scene["objects"]))
            by_id = {o["id"]: o for o in objects if "id" in o}
            quiz = next(c["fields"] for o in objects for c in components(o, "QuizCtrl"))
            for name in ("OriObjects", "BlackObjects", "HintObjects", "FlagsSprite"):
                self.assertEqual(len(quiz[name]), 21, name)
            for number in range(1, 22):
                with self.subTest(scene=scene_name, number=number):
                    art, cover = by_id[quiz["OriObjects"][number - 1]], by_id[quiz["BlackObjects"][number - 1]]
                    hotspot = next(o for o in objects if art in o.get("children", []))
                    kind = next(k for k in rest_scale if components(hotspot, k))
                    self.assertEqual(components(hotspot, kind)[0]["fields"]["PuzzleNum"], number, hotspot["name"])
                    rest = rest_scale[kind]
                    placed = [h + rest * a for h, a in zip(hotspot["position"], art["position"])]
                    for axis in (0, 2):
                        self.assertAlmostEqual(placed[axis], cover["position"][axis], places=4)
                    art_size = components(art, "SpriteRenderer")[0]["fields"]["size"]
                    cover_size = components(cover, "SpriteRenderer")[0]["fields"]["size"]
                    for a, c in zip(art_size, cover_size):
                        self.assertAlmostEqual(a * rest, c, places=4)
                    zone = next(child for child in hotspot["children"] if components(child, "QuizBoxCollider"))
                    self.assertEqual(components(zone, "QuizBoxCollider")[0]["fields"],
                                     {"BlackBand": cover["id"], "OriBand": art["id"]})
        effect = load("Resources/IcePartical.json")
        self.assertTrue(components(effect["objects"][0], "ParticleSystem"))

    def test_globe_markers_sit_at_each_countrys_latitude_and_longitude(self):
        scene = load("Scenes/Globe.json")
        countries = json.loads((CONTENT / "Data/Countries.json").read_text(encoding="utf-8"))["countries"]
        markers = {c["fields"]["country"]: (o, c["fields"]) for o in walk(scene["objects"])
                   for c in components(o, "GlobeMarker")}
        self.assertEqual(sorted(markers), list(range(1, 22)))
        for country in countries:
            marker, fields = markers[country["number"]]
            with self.subTest(country=country["nameEn"]):
                x, y, z = marker["position"]
                radius = math.sqrt(x * x + y * y + z * z)
                # The sphere's texture puts longitude 0 toward -Z with east toward +X.
                self.assertAlmostEqual(math.degrees(math.asin(y / radius)), country["location"]["lat"], places=2)
                self.assertAlmostEqual(math.degrees(math.atan2(x, -z)), country["location"]["lon"], places=2)
                self.assertTrue((CONTENT / fields["picture"]).is_file())
                self.assertTrue(fields["title"]["English"].startswith(country["nameEn"] + " · "))
                self.assertTrue(fields["title"]["Korean"].startswith(country["nameKo"] + " · "))
        self.assertTrue(any(components(o, "SoundManager") for o in walk(scene["objects"])), "narration needs it")

    def test_coloring_scene_binds_each_page_to_its_country_and_its_figure(self):
        scene = load("Scenes/Coloring.json")
        objects = list(walk(scene["objects"]))
        by_id = {o["id"]: o for o in objects if "id" in o}
        self.assertEqual(len(by_id), sum(1 for o in objects if "id" in o), "ids are unique")
        ctrl = next(o["id"] for o in objects if components(o, "ColoringCtrl"))
        self.assertTrue(any(components(o, "SoundManager") for o in objects), "the scene has its sound manager")
        database = {t["name"]: t["image"] for t in load("AR/Targets.json")["targets"]}
        pages = [o for o in objects if components(o, "ImageTarget")]
        self.assertEqual(len(pages), 21)
        for number, page in enumerate(pages, start=1):
            with self.subTest(page=number):
                fields = components(page, "ImageTarget")[0]["fields"]
                self.assertEqual(database[fields["targetName"]], f"Textures/Coloring/Page{number}.png")
                self.assertTrue((CONTENT / database[fields["targetName"]]).exists())
                found, lost = fields["onFound"], fields["onLost"]
                self.assertIn({"target": ctrl, "method": "TargetFound", "argument": number}, found)
                self.assertIn({"target": ctrl, "method": "TargetLost"}, lost)
                figure = by_id[next(b["target"] for b in found if b["method"] == "SetActive")]
                self.assertIn(figure, page["children"])
                self.assertFalse(figure.get("active", True), "hidden until its page is found")
                self.assertEqual(components(figure, "SpriteRenderer")[0]["fields"]["sprite"],
                                 f"Textures/Art/Figure_{number:02d}.png")


if __name__ == "__main__":
    unittest.main()
