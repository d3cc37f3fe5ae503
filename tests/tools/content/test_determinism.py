"""Same input, same bytes; and the cache skips only what is really unchanged."""
import os
import tempfile
import unittest

from support import DATA_DIR
import tasks


def pick(name):
    return next(t for t in tasks.plan(DATA_DIR) if t.name == name)


class DeterminismTest(unittest.TestCase):
    def build_twice(self, name):
        task = pick(name)
        digests = []
        for _ in range(2):
            with tempfile.TemporaryDirectory() as out, tempfile.TemporaryDirectory() as cache:
                _, ran, files = tasks.run(task, out, DATA_DIR, cache)
                self.assertTrue(ran)
                digests.append(files)
        return digests

    def test_pieces_repeat_byte_for_byte(self):
        for name in ("art:13", "card:5", "music:7", "voice:Korean:Name:13", "sfx:Success", "coloring:pdf1"):
            with self.subTest(task=name):
                first, second = self.build_twice(name)
                self.assertEqual(first, second)

    def test_cache_skips_unchanged_and_rebuilds_damaged_outputs(self):
        task = pick("flag:4")
        with tempfile.TemporaryDirectory() as out, tempfile.TemporaryDirectory() as cache:
            self.assertTrue(tasks.run(task, out, DATA_DIR, cache)[1])
            self.assertFalse(tasks.run(task, out, DATA_DIR, cache)[1])
            with open(os.path.join(out, task.outputs[0]), "ab") as f:
                f.write(b"damage")
            _, ran, files = tasks.run(task, out, DATA_DIR, cache)
            self.assertTrue(ran)
            self.assertEqual(files, tasks.run(task, out, DATA_DIR, cache)[2])

    def test_key_follows_the_data_tables(self):
        task = pick("voice:English:Name:1")
        with tempfile.TemporaryDirectory() as data:
            for name in ("Countries.json", "Catalogue.json"):
                with open(os.path.join(DATA_DIR, name), "rb") as src, open(os.path.join(data, name), "wb") as dst:
                    dst.write(src.read())
            before = tasks.task_key(task, data)
            with open(os.path.join(data, "Catalogue.json"), "ab") as f:
                f.write(b" ")
            self.assertNotEqual(before, tasks.task_key(task, data))


if __name__ == "__main__":
    unittest.main()
