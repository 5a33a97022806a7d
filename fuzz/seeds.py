#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora: the shipped scenes and scenarios, and the JSON and
argument lists the tests themselves use as fixtures.

usage: seeds.py SOURCE_DIR OUT_DIR   (OUT_DIR/<target>/ gets one file per seed, named by hash)
"""
import ast
import hashlib
import json
import pathlib
import re
import shutil
import sys

# Larger files are left out of the corpora: the fuzzer mutates within a length limit, and a
# scene can still reach the big template files through "include".
MAX_SEED = 64 * 1024
# A template or part up to this size is a seed on its own (placed alone in a scene): a small
# world that builds in milliseconds, where a whole shipped scene builds thousands of objects.
SMALL_WORLD = 32 * 1024

RAW = re.compile(r'R"([A-Za-z_]*)\((.*?)\)\1"', re.S)
PLAIN = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
ARGS = re.compile(r'\{\s*("--(?:[^"\\\n]|\\.)*"(?:\s*,\s*"(?:[^"\\\n]|\\.)*")*)\s*\}')


def literals(text):
    """Raw strings, and plain string literals that look like JSON (adjacent ones joined)."""
    for m in RAW.finditer(text):
        yield m.group(2)
    for m in PLAIN.finditer(text):
        body = m.group(1)
        if body.lstrip().startswith(("{", "[")):
            try:
                yield ast.literal_eval('"' + body + '"')
            except (ValueError, SyntaxError):
                pass


def as_json(text):
    try:
        return json.loads(text)
    except ValueError:
        return None


def main():
    src, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    corpora = {name: set() for name in ("scene", "settings", "preferences", "scenario", "command_line")}

    scenes = src / "assets" / "scenes"
    for f in sorted(scenes.rglob("*.json")):
        corpora["scene"].add(f.read_bytes())
    for f in sorted(scenes.glob("*/*.json")):
        rel = f.relative_to(scenes).as_posix()
        doc = json.loads(f.read_text(encoding="utf-8"))
        for kind, key in (("templates", "template"), ("parts", "part")):
            for name, body in sorted(doc.get(kind, {}).items()):
                if len(json.dumps(body)) <= SMALL_WORLD:
                    small = {"include": [rel], "objects": [{key: name}]}
                    corpora["scene"].add(json.dumps(small, indent=1).encode("utf-8"))
    for f in sorted((src / "tests" / "scenarios").glob("*.json")):
        if not f.name.endswith(".expect.json"):
            corpora["scenario"].add(f.read_bytes())

    for f in sorted((src / "tests").rglob("*.cpp")):
        text = f.read_text(encoding="utf-8")
        for lit in literals(text):
            doc = as_json(lit)
            data = lit.encode("utf-8")
            if "store" in f.parts or f.stem.startswith(("SettingsStore", "Prefs", "StoreFiles")):
                corpora["settings"].add(data)  # damaged fixtures are seeds too
                corpora["preferences"].add(data)  # the same store reads both files
            elif f.stem.startswith(("DesktopKeys", "ControlsStore", "Bindings", "SettingsPanel")):
                corpora["preferences"].add(data)
            elif f.stem.startswith("ScenarioRunner"):
                corpora["scenario"].add(data)
            elif isinstance(doc, dict) and ({"objects", "templates", "include", "parts"} & set(doc)):
                corpora["scene"].add(data)
        if f.stem in ("BindingsTest", "ControlsStoreTest"):
            # The bindings texts the tests read, as the preferences hold them.
            for m in PLAIN.finditer(text):
                if "=" in m.group(1):
                    try:
                        body = ast.literal_eval('"' + m.group(1) + '"')
                    except (ValueError, SyntaxError):
                        continue
                    corpora["preferences"].add(json.dumps({"controls": body}).encode("utf-8"))
        if f.stem == "OptionsTest":
            for m in ARGS.finditer(text):
                args = [ast.literal_eval(a) for a in PLAIN.findall(m.group(1)) for a in ['"' + a + '"']]
                corpora["command_line"].add("\0".join(args).encode("utf-8"))

    # A store that has every key type, and one with its last good copy after the 0xFF byte.
    corpora["settings"].add(b'{"TotalCash": 200, "levelno": 3, "ad_service": "simulated"}')
    corpora["settings"].add(b'{"TotalCash": 1e400}\xff{"TotalCash": 950}')
    # Every desktop key, some out of range or of the wrong type; and one damaged with a good copy.
    corpora["preferences"].add(
        b'{"window_fullscreen": 1, "ad_service": "none", "effects_volume": 140, "music_volume": -3,'
        b' "vsync": 0, "antialiasing": "4x", "render_scale": 83,'
        b' "controls": "throttle=up,w,pad right trigger;brake=none;steer_left=a,left,pad dpad left"}')
    corpora["preferences"].add(
        b'{"antialiasing": 8, "controls": "nonsense=q;throttle=up,up"}\xff{"render_scale": 50}')

    for name, seeds in corpora.items():
        d = out / name
        shutil.rmtree(d, ignore_errors=True)
        d.mkdir(parents=True)
        for data in sorted(seeds):
            if 0 < len(data) <= MAX_SEED:
                (d / hashlib.sha1(data).hexdigest()).write_bytes(data)
    (out / ".stamp").write_text("")
    for name in corpora:
        print(f"seeds: {name}: {len(list((out / name).iterdir()))}")


if __name__ == "__main__":
    main()
