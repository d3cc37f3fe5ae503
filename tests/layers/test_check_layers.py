"""The layer check on a small tree: which includes it lets through and which it reports."""
import tempfile
import unittest
from pathlib import Path

import check_layers

TABLE = Path(__file__).with_name("layers.txt").read_text(encoding="utf-8")


class LayerCheck(unittest.TestCase):
    def test_each_kind_of_include(self):
        cases = [
            # source, included header, expected reason (None: allowed)
            ("engine/render/Camera.cpp", "engine/core/World.h", None),
            ("engine/core/World.cpp", "engine/scene/SceneManager.h", None),  # one library
            ("cmd/orvanta/AppHost.cpp", "app/shell/ContentCtrl.h", None),
            ("app/poster/MainCtrl.cpp", "engine/ui/Text.h", None),
            ("engine/render/Camera.cpp", "engine/ui/Canvas.h", "engine/ui is above engine/render"),
            ("engine/anim/Animator.cpp", "engine/audio/AudioSource.h", "engine/anim and engine/audio are peers"),
            ("app/shell/ContentCtrl.cpp", "app/poster/MainCtrl.h", "app/shell and app/poster are peers"),
            ("app/common/Visibility.h", "app/audio/SoundManager.h", "app/audio is above app/common"),
            ("app/audio/SoundManager.cpp", "backends/gl/GlProgram.h", "app never includes backends"),
            ("engine/ui/Text.cpp", "app/common/CountryNumber.h", "engine never includes app"),
            ("app/unlisted/Thing.cpp", "engine/core/World.h", "its folder has no layer in the table"),
            ("app/quiz/QuizCtrl.cpp", "app/poster/MainCtrl.h", "app/quiz and app/poster are peers"),
            ("engine/ui/Text.cpp", "engine/missing/Thing.h", "engine/missing/Thing.h is in no module of the table"),
        ]
        layers = check_layers.Layers(TABLE)
        for source, header, expected in cases:
            with self.subTest(source=source, header=header):
                self.assertEqual(layers.why_forbidden(source, header), expected)

    def test_a_tree_with_one_upward_include_is_reported_with_its_line(self):
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            (root / "engine/render").mkdir(parents=True)
            (root / "engine/render/Camera.cpp").write_text('#include <vector>\n#include "engine/core/Log.h"\n'
                                                           '#include "engine/ui/Canvas.h"\n')
            found = list(check_layers.violations(root, check_layers.Layers(TABLE)))
        self.assertEqual(found, ["engine/render/Camera.cpp:3: includes engine/ui/Canvas.h: engine/ui is above engine/render"])


if __name__ == "__main__":
    unittest.main()
