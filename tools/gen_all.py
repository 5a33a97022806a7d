#!/usr/bin/env python3
"""Runs every scene generator in order, writing assets/scenes under the repository root whatever
the working folder:

    python3 tools/gen_all.py           regenerate every generated scene file
    python3 tools/gen_all.py --check   regenerate into a temporary folder and compare byte for
                                       byte with the committed files: one line per stale file
                                       and exit status 1, or nothing and 0

Writing also re-bakes the navigation meshes in assets/nav from the new scenes, with the C++ bake
tool of a build tree (build/bin/sirencity_navbake, or the one $SIRENCITY_NAVBAKE names); the
ctest nav.fresh checks them. Without a built tool it says so and leaves assets/nav as it is.

A generated file names its generator in its top-level "generator" key; every other scene file
(gameplay.json, mainmenu.json, ...) is hand-written and not looked at here."""

import argparse
import json
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep tools/ free of caches

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENES = os.path.join("assets", "scenes")

# In order: the missions are placed on the city's layout, and the gameplay parts read the city
# and vehicle templates that gen_city.py has just written under the same root.
GENERATORS = [
    "tools/gen_city.py",         # templates/city.json, templates/vehicles.json, citypreview.json
    "tools/gen_missions.py",     # templates/missions.json
    "tools/gen_gameplay.py",     # parts/gameplay.json
    "tools/gen_robotlevels.py",  # robotlevels.json
    "tools/gen_levelselection.py",  # parts/levelselection.json
]


def run_all(out, quiet):
    """Runs each generator with --out out, from an empty working folder of its own so that one
    writing where it stands is caught rather than hidden. Returns the stray files it left."""
    env = dict(os.environ, PYTHONDONTWRITEBYTECODE="1")
    with tempfile.TemporaryDirectory(prefix="sc-gen-cwd-") as cwd:
        for gen in GENERATORS:
            done = subprocess.run([sys.executable, os.path.join(REPO, gen), "--out", out], cwd=cwd,
                                  env=env, capture_output=quiet, text=True)
            if done.returncode != 0:
                if quiet:
                    sys.stderr.write(done.stdout + done.stderr)
                raise SystemExit("gen_all: %s failed (exit status %d)" % (gen, done.returncode))
        return sorted(os.path.relpath(os.path.join(d, f), cwd)
                      for d, _, files in os.walk(cwd) for f in files)


def scene_files(root):
    """Paths of the .json files under root/assets/scenes, relative to root."""
    top = os.path.join(root, SCENES)
    return sorted(os.path.relpath(os.path.join(d, f), root)
                  for d, _, files in os.walk(top) for f in files if f.endswith(".json"))


def generator_of(path):
    """The generator a scene file names, or None for a hand-written (or unreadable) one."""
    try:
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
    except (OSError, ValueError):
        return None
    return doc.get("generator") if isinstance(doc, dict) else None


def same_bytes(a, b):
    with open(a, "rb") as fa, open(b, "rb") as fb:
        return fa.read() == fb.read()


def check():
    """The stale files, one line each."""
    problems = []
    with tempfile.TemporaryDirectory(prefix="sc-gen-check-") as out:
        for stray in run_all(out, quiet=True):
            problems.append("%s: written into the working folder, not under --out" % stray)
        fresh = scene_files(out)
        for rel in fresh:
            committed = os.path.join(REPO, rel)
            gen = generator_of(os.path.join(out, rel))
            if not os.path.exists(committed):
                problems.append("%s: missing (run %s)" % (rel, gen or "tools/gen_all.py"))
            elif not same_bytes(committed, os.path.join(out, rel)):
                problems.append("%s: stale, differs from what %s writes" % (rel, gen))
        for rel in scene_files(REPO):
            gen = generator_of(os.path.join(REPO, rel))
            if gen and rel not in fresh:
                problems.append("%s: names %s, which no longer writes it" % (rel, gen))
    return problems


def bake_nav():
    """Re-bakes assets/nav with the built bake tool, when there is one."""
    tool = os.environ.get("SIRENCITY_NAVBAKE") or os.path.join(REPO, "build", "bin",
                                                                "sirencity_navbake")
    if not os.access(tool, os.X_OK):
        print("gen_all: %s is not built, so assets/nav was not re-baked (build the target "
              "sirencity_navbake and run it)" % tool)
        return
    env = dict(os.environ, SIRENCITY_ASSETS=os.path.join(REPO, "assets"))
    done = subprocess.run([tool, "--out", os.path.join(REPO, "assets", "nav")], env=env)
    if done.returncode != 0:
        raise SystemExit("gen_all: %s failed (exit status %d)" % (tool, done.returncode))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true",
                        help="compare with the committed files instead of writing them")
    if parser.parse_args().check:
        problems = check()
        for p in problems:
            print(p)
        return 1 if problems else 0
    run_all(REPO, quiet=False)
    bake_nav()
    return 0


if __name__ == "__main__":
    sys.exit(main())
