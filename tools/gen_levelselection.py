#!/usr/bin/env python3
"""Writes the generated parts of the level-selection scene (assets/scenes/parts/levelselection.json),
which the hand-written assets/scenes/levelselection.json places, one entry per mission of the
missions' table, data/missions.json (tools/mission_data.py):

    "Mission Buttons"      part: the mission buttons (number, lock, caption, the hidden DONE mark)
                           on the list, five a row
    "Mission Lock Overlays" part: the overlays under "LevelsLock" that UnLockVideo removes
    "Mission Pictures"     part: the brief pictures (colour, icon, caption in capitals)
    "Mission Briefs"       template: the LevelSelection's per-mission arrays (its buttons, its
                           pictures, the briefs it types and the DONE marks); the scene's "LevelSelection" object
                           is an instance of it and adds the rest of the component's fields

Run from anywhere: python3 tools/gen_levelselection.py [--out ROOT], or all generators in order
with python3 tools/gen_all.py."""

import os
import sys

sys.dont_write_bytecode = True  # keep tools/ free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import mission_data  # noqa: E402
from scenegen import generated, scene_folder, write  # noqa: E402

ABOUT = (
    "The generated parts of the level-selection scene, placed by levelselection.json: one mission "
    "button, lock overlay and brief picture per mission, and the \"Mission Briefs\" template that "
    "the scene's LevelSelection object instantiates for its per-mission arrays. The titles, "
    "pictures and briefs are those of data/missions.json.")

COLUMNS = 5
ROWS = 3
TILE_GAP = 8  # canvas units between a tile and its cell's edge
WHITE = "#ffffff"


def rect(anchor_min, anchor_max, **more):
    return {"type": "UIRect", "anchorMin": anchor_min, "anchorMax": anchor_max, **more}


def select(op, n=None):
    call = {"target": "sel", "component": "LevelSelection", "op": op}
    if n is not None:
        call["arg"] = n
    return call


def button(m):
    n = m["mission"]
    col, row = (n - 1) % COLUMNS, (n - 1) // COLUMNS
    # Each tile fills its cell of the list, less a gap, so the grid never overlaps however the
    # window's shape stretches the list.
    cell_w, cell_h = 1.0 / COLUMNS, 1.0 / ROWS
    cell = rect([round(cell_w * col, 4), round(1 - cell_h * (row + 1), 4)],
                [round(cell_w * (col + 1), 4), round(1 - cell_h * row, 4)],
                offsetMin=[TILE_GAP, TILE_GAP], offsetMax=[-TILE_GAP, -TILE_GAP])
    lock = {"name": "Lock%d" % n, "components": [
        rect([0, 0], [1, 1]),
        {"type": "Image", "color": "#0d1526d8", "shape": "rounded"},
        {"type": "Button", "onClick": [select("LockClicked", n), select("LockedMessage")]}],
        "children": [{"name": "Lock%d Icon" % n, "components": [
            rect([0.5, 0.6], [0.5, 0.6], size=[90, 90]),
            {"type": "Image", "color": "#ffffffcc", "shape": "lock", "raycastTarget": False}]}]}
    title = {"name": "Level%d Title" % n, "components": [
        rect([0, 0], [1, 0.3], offsetMin=[4, 6], offsetMax=[-4, 0]),
        {"type": "Text", "text": m["title"], "fontSize": 22, "color": WHITE, "bold": True}]}
    return {"id": "level%d" % n, "name": "Level%d" % n, "components": [
        cell,
        {"type": "Image", "color": "#2f6bff", "shape": "rounded"},
        {"type": "Button", "onClick": [select("LevelSelectionButton", n)]},
        {"type": "Text", "text": str(n), "fontSize": 96, "color": WHITE, "bold": True}],
        "children": [lock, title, done_mark(n)]}


def done_mark(n):
    """The DONE badge of a completed mission, in the tile's top-right corner; hidden at start."""
    return {"id": "done%d" % n, "name": "Done%d" % n, "active": False, "components": [
        rect([1, 1], [1, 1], pivot=[1, 1], position=[-8, -8], size=[120, 40]),
        {"type": "Image", "color": "#2bb673", "shape": "rounded", "raycastTarget": False}],
        "children": [{"name": "Done%d Label" % n, "components": [
            rect([0, 0], [1, 1]),
            {"type": "Text", "text": "DONE", "fontSize": 26, "color": WHITE, "bold": True}]}]}


def lock_overlay(m):
    return {"name": "VideoLock%d" % m["mission"],
            "components": [rect([0.5, 0.5], [0.5, 0.5], size=[10, 10])]}


def picture(m):
    n = m["mission"]
    return {"id": "picture%d" % n, "name": "Picture%d" % n, "active": False, "components": [
        rect([0, 0], [1, 1]),
        {"type": "Image", "color": m["picture"]["colour"], "shape": "rounded",
         "raycastTarget": False}],
        "children": [
            {"name": "Picture%d Icon" % n, "components": [
                rect([0.5, 0.58], [0.5, 0.58], size=[150, 150]),
                {"type": "Image", "color": "#ffffffdd", "shape": m["picture"]["icon"],
                 "raycastTarget": False}]},
            {"name": "Picture%d Title" % n, "components": [
                rect([0, 0], [1, 0.3]),
                {"type": "Text", "text": m["title"].upper(), "fontSize": 40, "color": WHITE,
                 "bold": True}]}]}


def document():
    missions = mission_data.MISSIONS
    if len(missions) > COLUMNS * ROWS:
        sys.exit("gen_levelselection: %d missions do not fit the %dx%d grid of tiles"
                 % (len(missions), COLUMNS, ROWS))
    briefs = {"name": "LevelSelection", "components": [{
        "type": "LevelSelection",
        "Levels": [button(m)["id"] for m in missions],
        "levelsDecsImg": [picture(m)["id"] for m in missions],
        "CompletedMarks": ["done%d" % m["mission"] for m in missions],
        "ObjTexts": [m["selectionBrief"] for m in missions]}]}
    return generated(__file__, {
        "about": ABOUT,
        "templates": {"Mission Briefs": briefs},
        "parts": {"Mission Buttons": [button(m) for m in missions],
                  "Mission Lock Overlays": [lock_overlay(m) for m in missions],
                  "Mission Pictures": [picture(m) for m in missions]},
    })


def main():
    out = os.path.join(scene_folder(__doc__), "parts", "levelselection.json")
    size = write(out, document())
    print("parts/levelselection.json %8d bytes" % size)


if __name__ == "__main__":
    main()
