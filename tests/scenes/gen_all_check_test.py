#!/usr/bin/env python3
"""tools/gen_all.py --check on a copy of the repository's tools, mission table and scenes, changed
one way per case: it names exactly the file that went stale (and exits 1), ignores hand-written
files, and leaves the copy's scene folder as it was."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCENES = os.path.join("assets", "scenes")


def flip_byte(path, offset=40):
    with open(path, "r+b") as f:
        f.seek(offset)
        b = f.read(1)
        f.seek(offset)
        f.write(bytes([b[0] ^ 1]))


def append(path, text):
    with open(path, "a", encoding="utf-8") as f:
        f.write(text)


def retitle_mission_one(root):
    """A mission's record changed in the table, as a reader renaming mission 1 would."""
    path = os.path.join(root, "data", "missions.json")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    with open(path, "w", encoding="utf-8") as f:
        f.write(text.replace('"title": "Supermarket Crash"', '"title": "Market Crash"', 1))


def snapshot(root):
    out = {}
    for d, _, files in os.walk(os.path.join(root, SCENES)):
        for name in files:
            with open(os.path.join(d, name), "rb") as f:
                out[os.path.relpath(os.path.join(d, name), root)] = f.read()
    return out


# (what is done to the copy, the lines --check prints)
CASES = [
    ("nothing", lambda root: None, []),
    ("one byte of a generated template",
     lambda root: flip_byte(os.path.join(root, SCENES, "templates", "city.json")),
     ["assets/scenes/templates/city.json: stale, differs from what tools/gen_city.py writes"]),
    ("the last byte of a generated part",
     lambda root: flip_byte(os.path.join(root, SCENES, "parts", "gameplay.json"),
                            os.path.getsize(os.path.join(root, SCENES, "parts", "gameplay.json")) - 2),
     ["assets/scenes/parts/gameplay.json: stale, differs from what tools/gen_gameplay.py writes"]),
    ("a generated file removed",
     lambda root: os.remove(os.path.join(root, SCENES, "citypreview.json")),
     ["assets/scenes/citypreview.json: missing (run tools/gen_city.py)"]),
    ("a leftover file that names a generator",
     lambda root: shutil.copy(os.path.join(root, SCENES, "robotlevels.json"),
                              os.path.join(root, SCENES, "robotlevels_old.json")),
     ["assets/scenes/robotlevels_old.json: names tools/gen_robotlevels.py, which no longer "
      "writes it"]),
    ("a mission's title changed in data/missions.json", retitle_mission_one,
     ["assets/scenes/parts/levelselection.json: stale, differs from what "
      "tools/gen_levelselection.py writes"]),
    ("a hand-written scene edited",
     lambda root: flip_byte(os.path.join(root, SCENES, "gameplay.json")), []),
    ("a generator that writes where it is run",
     lambda root: append(os.path.join(root, "tools", "gen_robotlevels.py"),
                         "\nwith open('stray.json', 'w') as _f:\n    _f.write('{}')\n"),
     ["stray.json: written into the working folder, not under --out"]),
]


class GenAllCheck(unittest.TestCase):
    def test_reports_each_stale_file_once(self):
        for what, change, lines in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory(prefix="sc-gen-all-test-") as root:
                shutil.copytree(os.path.join(REPO, "tools"), os.path.join(root, "tools"),
                                ignore=shutil.ignore_patterns("__pycache__"))
                shutil.copytree(os.path.join(REPO, SCENES), os.path.join(root, SCENES))
                shutil.copytree(os.path.join(REPO, "data"), os.path.join(root, "data"))
                change(root)
                before = snapshot(root)
                done = subprocess.run([sys.executable, os.path.join(root, "tools", "gen_all.py"),
                                       "--check"], cwd=root, capture_output=True, text=True)
                self.assertEqual(done.stdout.splitlines(), lines, done.stderr)
                self.assertEqual(done.returncode, 1 if lines else 0, done.stderr)
                self.assertEqual(snapshot(root), before, "--check wrote into the scene folder")


if __name__ == "__main__":
    unittest.main()
