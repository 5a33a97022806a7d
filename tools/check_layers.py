#!/usr/bin/env python3
"""Checks every #include "..." under src/ against the layer order in docs/ARCHITECTURE.md.

A folder of src/ may include headers of its own layer and of the layers below it:

    platform < ads < core < mission < world, ambient < frontend < app

world and ambient stand side by side and may not include each other. Every quoted include must
name its folder ("core/StoredIndex.h"); one that names no layer folder or climbs out with ".."
is reported too. One line per fault: FILE:LINE: what is wrong, naming both layers.

    python3 tools/check_layers.py [SRC_DIR]     exit 0 clean, 1 with faults, 2 on bad use
    python3 tools/check_layers.py --self-test   runs the checker over small trees of its own
"""
import re
import sys
import tempfile
from pathlib import Path

# Rank of each layer; equal ranks are siblings that may not include each other.
RANKS = {
    "platform": 0,
    "ads": 1,
    "core": 2,
    "mission": 3,
    "world": 4,
    "ambient": 4,
    "frontend": 5,
    "app": 6,
}
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cpp.in", ".h.in")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def allowed(source, target):
    if source == target:
        return True
    return RANKS[target] < RANKS[source]


def check_file(path, rel, layer):
    faults = []
    text = path.read_text(encoding="utf-8", errors="replace")
    for number, line in enumerate(text.splitlines(), start=1):
        m = INCLUDE.match(line)
        if not m:
            continue
        name = m.group(1)
        where = f"{rel}:{number}"
        parts = name.split("/")
        if ".." in parts:
            faults.append(f'{where}: {layer} includes "{name}", which climbs out of its folder; '
                          f'name the layer folder instead')
            continue
        target = parts[0]
        if len(parts) < 2 or target not in RANKS:
            faults.append(f'{where}: {layer} includes "{name}", which names no layer folder '
                          f'({", ".join(RANKS)})')
            continue
        if not allowed(layer, target):
            if RANKS[target] == RANKS[layer]:
                why = f"{target} stands beside {layer}, and siblings do not include each other"
            else:
                why = f"{target} is above {layer}"
            faults.append(f'{where}: {layer} includes {target} ("{name}"): {why}')
    return faults


def check_tree(src):
    faults = []
    for path in sorted(src.rglob("*")):
        if not path.is_file() or not path.name.endswith(SOURCE_SUFFIXES):
            continue
        rel = path.relative_to(src.parent).as_posix()
        layer = path.relative_to(src).parts[0]
        if layer not in RANKS:
            faults.append(f"{rel}:1: {layer}/ is not a layer of the order ({', '.join(RANKS)})")
            continue
        faults.extend(check_file(path, rel, layer))
    return faults


# (what the case shows, files of the tree, the faults expected as "file:line: layer -> target")
SELF_TEST_CASES = [
    ("own layer and the layers below are fine",
     {"core/A.cpp": '#include "core/A.h"\n#include "ads/B.h"\n#include "platform/x/C.h"\n'},
     []),
    ("app may include every layer",
     {"app/M.cpp": "".join(f'#include "{l}/H.h"\n' for l in RANKS)},
     []),
    ("angle-bracket includes are not layers",
     {"platform/x/P.cpp": "#include <SDL.h>\n#include <nlohmann/json.hpp>\n"},
     []),
    ("an include of a higher layer is reported with file, line and both layers",
     {"core/SceneLoader.cpp": '#include "core/SceneLoader.h"\n\n#include "frontend/Level.h"\n'},
     ["src/core/SceneLoader.cpp:3: core includes frontend"]),
    ("the engine may not include game code",
     {"platform/scene/W.h": '#pragma once\n#include "mission/GameManager.h"\n'},
     ["src/platform/scene/W.h:2: platform includes mission"]),
    ("world and ambient do not include each other",
     {"world/Z.cpp": '#include "ambient/P.h"\n', "ambient/P.cpp": '  #  include "world/Z.h"\n'},
     ["src/ambient/P.cpp:1: ambient includes world", "src/world/Z.cpp:1: world includes ambient"]),
    ("mission may not reach world or frontend",
     {"mission/G.cpp": '#include "world/T.h"\n#include "frontend/L.h"\n#include "core/K.h"\n'},
     ["src/mission/G.cpp:1: mission includes world", "src/mission/G.cpp:2: mission includes frontend"]),
    ("configured sources are read too",
     {"ads/V.cpp.in": '#include "core/K.h"\n'},
     ["src/ads/V.cpp.in:1: ads includes core"]),
    ("an include without a layer folder, or climbing out, is a fault",
     {"world/T.cpp": '#include "T.h"\n#include "../core/K.h"\n'},
     ["src/world/T.cpp:1: world includes \"T.h\"", "src/world/T.cpp:2: world includes \"../core/K.h\""]),
    ("a folder that is no layer is reported",
     {"extra/E.cpp": '#include "platform/x/C.h"\n'},
     ["src/extra/E.cpp:1: extra/ is not a layer"]),
]


def self_test():
    failed = 0
    for what, files, expected in SELF_TEST_CASES:
        with tempfile.TemporaryDirectory() as tmp:
            src = Path(tmp) / "src"
            for name, text in files.items():
                (src / name).parent.mkdir(parents=True, exist_ok=True)
                (src / name).write_text(text, encoding="utf-8")
            faults = check_tree(src)
        ok = len(faults) == len(expected) and all(
            f.startswith(e) for f, e in zip(faults, expected))
        if not ok:
            failed += 1
            print(f"self-test: {what}: expected {expected}, got {faults}")
    if failed:
        print(f"self-test: {failed} of {len(SELF_TEST_CASES)} cases failed")
        return 1
    print(f"self-test: {len(SELF_TEST_CASES)} cases pass")
    return 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) > 2 or (len(argv) == 2 and argv[1].startswith("-")):
        print("usage: check_layers.py [SRC_DIR] | --self-test", file=sys.stderr)
        return 2
    src = Path(argv[1]) if len(argv) == 2 else Path(__file__).resolve().parent.parent / "src"
    if not src.is_dir():
        print(f"check_layers: {src} is not a folder", file=sys.stderr)
        return 2
    faults = check_tree(src)
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_layers: {len(faults)} include(s) break the layer order")
        return 1
    print("check_layers: every include keeps the layer order")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
