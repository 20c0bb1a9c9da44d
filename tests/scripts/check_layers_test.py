#!/usr/bin/env python3
"""scripts/check_layers on small trees: each case writes one file into a tree that is clean
otherwise and says whether the check must fail and which file:line it must name."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check_layers"

# The engine of every tree: two accessors declared the ways the engine writes them.
ENGINE = {
    "engine/core/runtime.h": "class Runtime {\n public:\n  static Runtime* Current();\n};\n",
    "engine/tween/tweens.h": "class Tweens {\n public:\n  // The current runtime's tweens.\n  static Tweens& Current();\n};\n",
    "engine/audio/mixer.h": "class Mixer {\n  static const Mixer& Current();\n};\n",
}

# (name, path, text, offending line or None when the tree must pass)
CASES = [
    ("runtime in modules", "modules/fight/a.cpp", "void A() {\n  engine::Runtime::Current()->Frame();\n}\n", 2),
    ("tweens in compui", "compui/b.cpp", "\n\nvoid B() { engine::Tweens::Current().Kill(x); }\n", 3),
    ("accessor found in the engine's headers", "bridge/c.cpp", "auto& m = engine::Mixer::Current();\n", 1),
    ("spaced out", "gamedata/d.cpp", "x = Tweens :: Current ( );\n", 1),
    ("config", "config/e.h", "inline void E() { Runtime::Current(); }\n", 1),
    ("a comment only", "modules/f.cpp", "// not Runtime::Current(): the owner hands it in\nvoid F();\n", None),
    ("a game class of the same name", "compui/g.cpp", "QoNotice* n = QoNotice::Current();\n", None),
    ("with an argument", "modules/h.cpp", "Shown(runtime); Tweens::Current(runtime);\n", None),
    ("at the program's edge", "app/main.cpp", "engine::Runtime::Current()->Frame();\n", None),
    ("in a tool", "tools/x/main.cpp", "engine::Tweens::Current();\n", None),
    ("include of a layer above", "engine/core/i.cpp", '#include "modules/fight/fight.h"\n', 1),
    ("compui includes modules", "compui/j.cpp", '\n#include "modules/common/open_window.h"\n', 2),
]


class CheckLayersTest(unittest.TestCase):
    def run_on(self, files: dict[str, str]) -> subprocess.CompletedProcess:
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            for path, text in {**ENGINE, **files}.items():
                (root / path).parent.mkdir(parents=True, exist_ok=True)
                (root / path).write_text(text, encoding="utf-8")
            return subprocess.run([sys.executable, str(SCRIPT), "--root", str(root)], capture_output=True, text=True)

    def test_clean_tree_passes(self):
        result = self.run_on({"modules/ok.cpp": "void Ok(engine::Runtime& runtime) { runtime.Frame(); }\n"})
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertEqual(result.stdout, "")

    def test_cases(self):
        for name, path, text, line in CASES:
            with self.subTest(name):
                result = self.run_on({path: text})
                if line is None:
                    self.assertEqual(result.returncode, 0, result.stdout)
                else:
                    self.assertEqual(result.returncode, 1, result.stdout)
                    self.assertIn(f"{path}:{line}: ", result.stdout)
                    self.assertEqual(result.stdout.count(f"{path}:"), 1, result.stdout)


if __name__ == "__main__":
    unittest.main()
