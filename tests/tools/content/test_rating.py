"""The poster and the 21 coloring pages as tracking targets, scored by the project's rater when it has been built."""
import os
import re
import subprocess
import unittest

from support import content_path, require_content

MIN_SCORE = 75.0


def find_rater():
    """The rater the build made (CMake passes its path), or None."""
    rater = os.environ.get("ORVANTA_RATER", "")
    return rater if rater and os.path.isfile(rater) and os.access(rater, os.X_OK) else None


class PosterRatingTest(unittest.TestCase):
    def test_targets_score_high_enough(self):
        rater = find_rater()
        if rater is None:
            print("SKIP: orvanta-rate is not part of this build")
            self.skipTest("orvanta-rate is not built yet")
        require_content(self)
        pages = ["Textures/Coloring/Page%d.png" % n for n in range(1, 22)]
        for rel in ["Textures/Poster/Poster.png"] + pages:
            with self.subTest(image=rel):
                result = subprocess.run([rater, content_path(rel)], capture_output=True, text=True, timeout=120)
                self.assertEqual(result.returncode, 0, result.stderr)
                scores = re.findall(r"score\D*?(\d+(?:\.\d+)?)", result.stdout, re.I) or \
                    re.findall(r"^\s*(\d+(?:\.\d+)?)\s*$", result.stdout, re.M)
                self.assertTrue(scores, "no score in rater output: %r" % result.stdout)
                self.assertGreaterEqual(float(scores[0]), MIN_SCORE, result.stdout)


if __name__ == "__main__":
    unittest.main()
