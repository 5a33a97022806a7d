#!/usr/bin/env python3
"""Writes the generated parts of the gameplay scene (assets/scenes/parts/gameplay.json), which
the hand-written assets/scenes/gameplay.json places with { "part": ... }:

    "Gameplay World"  the city district, the truck camera with the map camera and the play HUD
                      (driving controls, siren switch, cash), the player's vehicles at the depot,
                      mission 1 in Level1 / CutScene1 / Props1 and missions 2 to 15 as instances
                      of their templates (templates/missions.json, from tools/gen_missions.py),
                      the end point at the hospital, the rain, the traffic on the city's routes
                      and the route guide (the route line and distance)
    "Progress Bars"   the activity point's and the end point's bars, first on "Canvas"

The director, the results flow, the countdown and the panels and buttons of "Canvas" are the
hand-written file's; this reads only its own sources: this code, gameplay_hud.py,
gameplay_world.py, mission1.py, the missions' table data/missions.json (tools/mission_data.py:
the count of missions and the ids of their groups) and the city and vehicle templates that tools/gen_city.py writes
before it (under the same --out root).

Run from anywhere: python3 tools/gen_gameplay.py [--out ROOT], or all generators in order with
python3 tools/gen_all.py."""

import json
import os
import sys

sys.dont_write_bytecode = True  # keep tools/ free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gameplay_hud as hud  # noqa: E402
import gameplay_world as world  # noqa: E402
import mission1  # noqa: E402
import mission_data  # noqa: E402
from scenegen import generated, node, scene_folder, write  # noqa: E402

ABOUT = (
    "The generated parts of the gameplay scene, placed by gameplay.json: \"Gameplay World\" (the "
    "city district, templates/city.json; one player vehicle per garage vehicle, Vehicle0..4 "
    "tagged \"Main\", at the depot; the truck camera with the map camera and the play HUD; the "
    "missions' groups; the end point at the hospital's stop bay with the ambulance bay beside it; the rain; traffic on the "
    "city's rings; the route guide) and \"Progress Bars\" (the first children of \"Canvas\"). Every per-mission "
    "group has %d entries: mission 1's are dressed here, missions 2 to %d are instances of their "
    "templates (templates/missions.json), each cut scene with its own orbiting camera over the "
    "director's cut-scene camera. The director's cut-scene camera and cut-scene buildings film "
    "mission 1, so they live in CutScene1 and Level1 and stay hidden in the other missions."
    % (mission_data.COUNT, mission_data.COUNT))


def city_markers(scenes):
    """Marker positions and route waypoints of the city template, by id."""
    with open(os.path.join(scenes, "templates", "city.json"), encoding="utf-8") as f:
        city = json.load(f)["templates"]["City"]
    groups = {g["name"]: g for g in city["children"]}
    markers = {m["id"]: (m["position"][0], m["position"][2], (m.get("rotation") or [0, 0, 0])[1])
               for m in groups["Markers"]["children"] if "position" in m}
    routes = {r["id"]: [(w["position"][0], w["position"][2]) for w in r["children"]]
              for r in groups["Routes"]["children"]}
    return markers, routes


def player_templates(scenes):
    with open(os.path.join(scenes, "templates", "vehicles.json"), encoding="utf-8") as f:
        doc = json.load(f)
    return [doc["templates"][name] for name in doc["playerVehicles"]]


def mission_groups(n):
    """Mission n's Levels, allCutScenes and allLevelsProps entries: inactive instances of its
    templates under the ids the director's arrays hold (data/missions.json's groupIds), named like
    mission 1's groups. The road arrows live in the level, as mission 1's do; the second set waits
    for the pick-up."""
    m = str(n)
    ids = {array: mission_data.group_id(array, n) for array in mission_data.DATA["groupIds"]}
    level = {"template": "Mission %d Level" % n, "id": ids["Levels"], "name": "Level" + m,
             "active": False, "children": [
                 {"template": "Mission %d Arrows" % n, "id": ids["arrows1"]},
                 {"template": "Mission %d Arrows After Pickup" % n, "id": ids["arrows2"],
                  "active": False}]}
    cut = {"template": "Mission %d CutScene" % n, "id": ids["allCutScenes"],
           "name": "CutScene" + m, "active": False}
    props = {"template": "Mission %d Props" % n, "id": ids["allLevelsProps"], "name": "Props" + m,
             "active": False}
    return level, cut, props


def world_part(markers, routes, vehicles):
    depot = markers["depotStart"]
    crash = markers["supermarketCrash"]
    bay = markers["hospitalBay"]
    # The director's cut-scene camera and buildings are mission 1's: they live in its groups, so
    # no other mission films the Super Market or finds its road-closed sign there. Each later
    # mission's cut scene brings its own camera.
    level1 = node("Level1", id=mission_data.group_id("Levels", 1), active=False,
                  children=mission1.level(markers, ["pointer%d" % i for i in range(5)]) +
                  [world.cut_scene_buildings((crash[0], crash[1]))])
    # The orbit starts over the Super Market's car park looking south at the street and turns a
    # quarter round, to look west along it, where the blue car comes from.
    cut1 = node("CutScene1", id=mission_data.group_id("allCutScenes", 1), active=False,
                children=world.cut_scene_rig((crash[0], crash[1]), 180) + mission1.cut_scene())
    props1 = node("Props1", id=mission_data.group_id("allLevelsProps", 1), active=False,
                  children=mission1.props(markers))
    later = [mission_groups(n) for n in range(2, mission_data.COUNT + 1)]
    return ([{"template": "City", "id": "city"},
             world.truck_camera(hud.play_canvas(world.MAP_VIEWPORT))] +
            [world.player_vehicle(i, v, [depot[0], 0, depot[1]], depot[2])
             for i, v in enumerate(vehicles)] +
            [node("Levels", children=[level1] + [g[0] for g in later]),
             node("CutScenes", children=[cut1] + [g[1] for g in later]),
             node("LevelProps", children=[props1] + [g[2] for g in later]),
             world.end_point((bay[0], bay[1]), bay[2]),
             world.weather((crash[0] - 4, crash[1] - 2)),
             world.traffic(routes),
             world.route_guide()])


def document(scenes):
    markers, routes = city_markers(scenes)
    return {"about": ABOUT,
            "include": ["templates/vehicles.json", "templates/city.json", "templates/missions.json"],
            "parts": {"Gameplay World": world_part(markers, routes, player_templates(scenes)),
                      "Progress Bars": hud.progress_bars()}}


def main():
    scenes = scene_folder(__doc__)
    size = write(os.path.join(scenes, "parts", "gameplay.json"),
                 generated(__file__, document(scenes)), width=130)
    print("parts/gameplay.json %8d bytes" % size)


if __name__ == "__main__":
    main()
