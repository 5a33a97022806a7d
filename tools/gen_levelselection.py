#!/usr/bin/env python3
"""Writes the missions' texts into the level-selection scene (assets/scenes/levelselection.json)
from the missions' table, data/missions.json (tools/mission_data.py): each mission button's
caption ("Level<n> Title"), the caption of its brief picture in capitals ("Picture<n> Title") and
the brief the LevelSelection types (its ObjTexts, in mission order).

Everything else in the scene is written by hand and kept as the file has it, in its own layout
(one object per line with its fields, one component per line), so this touches only those texts
and gives the same bytes when they already match. Run from anywhere:
python3 tools/gen_levelselection.py."""

import json
import os
import re
import sys

sys.dont_write_bytecode = True  # keep tools/ free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import mission_data  # noqa: E402

SCENE = os.path.join(mission_data.ROOT, "assets", "scenes", "levelselection.json")
WIDTH = 100  # a single component stays on its object's line up to this column


def walk(objects):
    for o in objects:
        yield o
        yield from walk(o.get("children", []))


def component(obj, type_name):
    for c in obj.get("components", []):
        if c.get("type") == type_name:
            return c
    raise SystemExit("gen_levelselection: \"%s\" has no %s" % (obj.get("name"), type_name))


def dress(doc):
    objects = list(walk(doc["objects"]))
    seen = set()
    for o in objects:
        m = re.fullmatch(r"(Level|Picture)(\d+) Title", o.get("name", ""))
        if not m:
            continue
        n = int(m.group(2))
        if not 1 <= n <= mission_data.COUNT:
            raise SystemExit("gen_levelselection: \"%s\" has no mission in data/missions.json"
                             % o["name"])
        title = mission_data.mission(n)["title"]
        component(o, "Text")["text"] = title if m.group(1) == "Level" else title.upper()
        seen.add((m.group(1), n))
    missing = [(kind, n) for kind in ("Level", "Picture") for n in range(1, mission_data.COUNT + 1)
               if (kind, n) not in seen]
    if missing:
        raise SystemExit("gen_levelselection: no \"%s%d Title\" in levelselection.json" % missing[0])
    selections = [c for o in objects for c in o.get("components", [])
                  if c.get("type") == "LevelSelection"]
    if len(selections) != 1:
        raise SystemExit("gen_levelselection: levelselection.json needs one LevelSelection, has %d"
                         % len(selections))
    selections[0]["ObjTexts"] = [m["selectionBrief"] for m in mission_data.MISSIONS]
    return doc


def _value(x):
    return json.dumps(x, ensure_ascii=False)


def _list(key, items, indent, item):
    if key == "components" and len(items) == 1:
        one = '"%s": [ %s ]' % (key, item(items[0], indent + 2))
        if indent + 2 + len(one) + 3 <= WIDTH:
            return one
    pad = " " * (indent + 4)
    return '"%s": [\n' % key + ",\n".join(pad + item(i, indent + 4) for i in items) + " ]"


def _object(o, indent):
    text = "{ " + ", ".join("%s: %s" % (_value(k), _value(v)) for k, v in o.items()
                            if k not in ("components", "children"))
    if "components" in o:
        text += ",\n" + " " * (indent + 2) + _list("components", o["components"], indent,
                                                   lambda c, _: _value(c))
    if "children" in o:
        text += ",\n" + " " * (indent + 2) + _list("children", o["children"], indent, _object)
    return text + " }"


def dump(doc):
    items = []
    for k, v in doc.items():
        if k == "objects":
            items.append('  "objects": [\n' + ",\n".join("    " + _object(o, 4) for o in v) +
                         "\n  ]")
        else:
            items.append("  %s: %s" % (_value(k), _value(v)))
    return "{\n" + ",\n".join(items) + "\n}\n"


def main():
    with open(SCENE, encoding="utf-8") as f:
        doc = json.load(f)
    text = dump(dress(doc))
    with open(SCENE, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    print("levelselection.json %8d bytes" % len(text))


if __name__ == "__main__":
    main()
