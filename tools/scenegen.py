"""Small helpers for writing scene files from Python: objects, renderers, colliders, a compact,
deterministic JSON writer (same input, same bytes) and the command line every generator shares."""

import argparse
import json
import os

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

def r(x):
    """Rounds to millimetres and writes whole numbers without a fraction."""
    v = round(float(x), 3)
    if v == 0:
        return 0
    return int(v) if v == int(v) else v


def vec(v):
    return [r(c) for c in v]


def node(name, pos=None, rot=None, scale=None, comps=None, children=None, tag=None, id=None,
         active=None):
    o = {}
    if id is not None:
        o["id"] = id
    o["name"] = name
    if tag is not None:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if pos is not None and any(c != 0 for c in pos):
        o["position"] = vec(pos)
    if rot is not None and any(c != 0 for c in rot):
        o["rotation"] = vec(rot)
    if scale is not None and any(c != 1 for c in scale):
        o["scale"] = vec(scale)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def renderer(mesh, color, texture=None, tscale=None, emissive=False):
    c = {"type": "MeshRenderer", "mesh": mesh, "color": color}
    if texture:
        c["texture"] = texture
        if tscale is not None:
            c["textureScale"] = vec(tscale)
    if emissive:
        c["emissive"] = True
    return c


def box_collider(size=(1, 1, 1), center=(0, 0, 0), trigger=False, thin=False):
    """thin marks a slender prop (a pole, a trunk): the chase camera looks past it and fades it."""
    c = {"type": "BoxCollider"}
    if any(s != 1 for s in size):
        c["size"] = vec(size)
    if any(x != 0 for x in center):
        c["center"] = vec(center)
    if trigger:
        c["isTrigger"] = True
    if thin:
        c["thin"] = True
    return c


def part(name, mesh, color, size, pos, rot=None, texture=None, tscale=None, emissive=False,
         collider=False, thin=False):
    """One visible primitive, sized by its own scale (never give a parent of parts a scale)."""
    comps = [renderer(mesh, color, texture, tscale, emissive)]
    if collider:
        comps.append(box_collider(thin=thin))
    return node(name, pos=pos, rot=rot, scale=size, comps=comps)


def _dump(v, indent, width, lead=0):
    """Writes a value on one line when it fits in the width, else one item per line."""
    flat = json.dumps(v, separators=(", ", ": "))
    numbers = isinstance(v, list) and all(isinstance(x, (int, float)) for x in v)
    if indent + lead + len(flat) <= width or numbers or not isinstance(v, (dict, list)) or not v:
        return flat
    pad = " " * (indent + 2)
    if isinstance(v, dict):
        items = []
        for k, x in v.items():
            key = json.dumps(k) + ": "
            items.append(pad + key + _dump(x, indent + 2, width, len(key)))
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + _dump(x, indent + 2, width) for x in v]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def write(path, doc, width=110):
    text = _dump(doc, 0, width) + "\n"
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    return len(text)


def scene_folder(description):
    """The scene folder a generator writes into: assets/scenes under --out (by default the
    repository), never under the working folder. gen_all.py --check points --out at a temporary
    copy, so nothing in assets/ is written."""
    parser = argparse.ArgumentParser(description=description.strip().split("\n\n")[0])
    parser.add_argument("--out", default=REPO, metavar="ROOT",
                        help="root to write assets/scenes under (default: the repository)")
    return os.path.join(os.path.abspath(parser.parse_args().out), "assets", "scenes")


def generated(generator, doc):
    """doc with its generator named first ("generator": "tools/gen_city.py"): the loader ignores
    the key, gen_all.py --check and a reader see where the file comes from."""
    out = {"generator": "tools/" + os.path.basename(generator)}
    out.update(doc)
    return out
