"""The generated popup templates, sound manager and main scenes, read from the built content
folder: every country in both languages, with the parts the app's code relies on."""

import json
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
                        self.assertEqual(len(touch), 1, hotspot["name"])
                        self.assertTrue(components(touch[0], "BoxCollider"))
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

if __name__ == "__main__":
    unittest.main()
