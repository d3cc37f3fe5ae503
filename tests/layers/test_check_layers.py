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

    def test_includes_are_read_as_the_compiler_finds_them(self):
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            files = {
                "engine/diag/Log.h": "",
                "engine/ui/Canvas.h": "",
                "app/quiz/QuizCtrl.h": "",
                "engine/render/Camera.cpp": '#include <vector>\n#include "engine/diag/Log.h"\n'
                                            '#include "engine/ui/Canvas.h"\n',
                "engine/render/Sprite.cpp": "#include <app/quiz/QuizCtrl.h>\n",
                "app/poster/MainCtrl.cpp": '#include "../quiz/QuizCtrl.h"\n#include "../common/Missing.h"\n',
                "app/poster/InfoView.cpp": '#include "../../engine/diag/Log.h"\n',
            }
            for name, text in files.items():
                (root / name).parent.mkdir(parents=True, exist_ok=True)
                (root / name).write_text(text)
            found = list(check_layers.violations(root, check_layers.Layers(TABLE)))
        self.assertEqual(found, [
            "app/poster/MainCtrl.cpp:1: includes ../quiz/QuizCtrl.h: app/poster and app/quiz are peers",
            "engine/render/Camera.cpp:3: includes engine/ui/Canvas.h: engine/ui is above engine/render",
            "engine/render/Sprite.cpp:1: includes app/quiz/QuizCtrl.h: engine never includes app",
        ])


if __name__ == "__main__":
    unittest.main()
