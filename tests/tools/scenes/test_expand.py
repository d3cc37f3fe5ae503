"""The base-file expansion: placeholders, typed values, per-country copies, clear errors."""

import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "tools" / "scenes"))
from expand import ExpandError, dump, expand  # noqa: E402

COUNTRIES = {"countries": [{"N": 1, "name": "미국"}, {"N": 21, "name": "Italy"}]}


class ExpandTest(unittest.TestCase):
    def test_text_and_typed_values(self):
        node = {"name": "FinishParent${N}", "id": "#{100 + N}", "on": "#{inEnglish}", "path": "Audio/${NN}.ogg"}
        out = expand(node, {"N": 7, "NN": "07", "inEnglish": True}, {})
        self.assertEqual(out, {"name": "FinishParent7", "id": 107, "on": True, "path": "Audio/07.ogg"})

    def test_each_copies_an_item_per_country_keeping_outer_variables(self):
        node = {"objects": [{"name": "Canvas"}, {"$each": "countries", "item": {"name": "${name} ${Language}", "id": "#{N * 10}"}}]}
        out = expand(node, {"Language": "Korean"}, COUNTRIES)
        self.assertEqual(out["objects"], [{"name": "Canvas"}, {"name": "미국 Korean", "id": 10},
                                          {"name": "Italy Korean", "id": 210}])

    def test_faults_name_the_place(self):
        cases = [
            ({"a": ["${missing}"]}, "/a/0/: unknown variable 'missing'"),
            ({"a": "#{1 +}"}, "/a/: cannot evaluate"),
            ({"a": [{"$each": "cities", "item": 1}]}, "unknown group 'cities'"),
            ({"a": [{"$each": "countries", "item": 1, "extra": 2}]}, "exactly the keys"),
            ({"a": "#{open('x')}"}, "cannot evaluate"),
        ]
        for node, message in cases:
            with self.subTest(node=node):
                with self.assertRaises(ExpandError) as raised:
                    expand(node, {}, COUNTRIES)
                self.assertIn(message, str(raised.exception))

    def test_dump_is_stable(self):
        document = {"b": 1, "a": ["한국어", 2.5]}
        self.assertEqual(dump(document), dump(expand(document, {}, {})))
        self.assertIn("한국어", dump(document))


if __name__ == "__main__":
    unittest.main()
