#!/usr/bin/env python3
"""Dresses the gameplay scene (assets/scenes/gameplay.json) on the city district: the player's
vehicles at the depot, cameras and weather, traffic on the city's routes, the end point at the
hospital, mission 1 in Level1 / CutScene1 / Props1, missions 2 to 15 as instances of their templates
(templates/missions.json, written by tools/gen_missions.py), and the progress bars and driving
controls on "Canvas".

The scene's structure (the director, the results flow, the countdown, the panels and buttons) is
kept as the file has it; this replaces only the objects it owns, found by id, so it can run again
on its own output and gives the same bytes. It owns: the "City" instance (for the stand-in
ground), the sun's light, vehicle0..4, truckcam with mapcam, rain1 and playCanvas (to which it
moves drvCanvas, sirenOn, sirenOff and the cash box; the route readout is its own), rain2,
endpoint, traffic, routeGuide (the route line and distance), the children of
level1 (with CutSceneBuildings), cut1 (with cutRig, braincam and cutRigTarget) and props1, the
objects level2..15, cut2..15 and props2..15 (template instances), the canvas's activitySlider and
stopSlider, and the layout of the howto, news, complete, failed and pause panels. Run from
anywhere: python3 tools/gen_gameplay.py."""

import json
import os
import sys

sys.dont_write_bytecode = True  # keep tools/ free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gameplay_hud as hud  # noqa: E402
import gameplay_world as world  # noqa: E402
import mission1  # noqa: E402
from scenegen import write  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENES = os.path.join(ROOT, "assets", "scenes")
SCENE = os.path.join(SCENES, "gameplay.json")

ABOUT = (
    "The gameplay scene: the mission director, the results flow on \"Canvas\", the countdown, the "
    "objective panel and the news typer, on the city district (templates/city.json). One player "
    "vehicle per garage vehicle (Vehicle0..4, tagged \"Main\") starts at the depot; traffic drives "
    "the city's rings; the end point is the hospital's ambulance bay. Every per-mission group has "
    "15 entries: mission 1's are dressed here, missions 2 to 15 are instances of their templates "
    "(templates/missions.json), each cut scene with its own orbiting camera over the director's "
    "cut-scene camera. The director's cut-scene camera and cut-scene buildings film mission 1, so "
    "they live in CutScene1 and Level1 and stay hidden in the other missions. The vehicles, "
    "cameras, weather, traffic, end point, route guide, the missions' groups and the progress bars "
    "and driving controls are written by tools/gen_gameplay.py.")


def city_markers():
    """Marker positions and route waypoints of the city template, by id."""
    with open(os.path.join(SCENES, "templates", "city.json"), encoding="utf-8") as f:
        city = json.load(f)["templates"]["City"]
    groups = {g["name"]: g for g in city["children"]}
    markers = {m["id"]: (m["position"][0], m["position"][2], (m.get("rotation") or [0, 0, 0])[1])
               for m in groups["Markers"]["children"] if "position" in m}
    routes = {r["id"]: [(w["position"][0], w["position"][2]) for w in r["children"]]
              for r in groups["Routes"]["children"]}
    return markers, routes


def player_templates():
    with open(os.path.join(SCENES, "templates", "vehicles.json"), encoding="utf-8") as f:
        doc = json.load(f)
    return [doc["templates"][name] for name in doc["playerVehicles"]]


def find(objects, id):
    """(list, index) of the object with this id anywhere in the tree, or None."""
    for i, o in enumerate(objects):
        if o.get("id") == id:
            return objects, i
        found = find(o.get("children", []), id)
        if found:
            return found
    return None


def replace(objects, id, new):
    where = find(objects, id)
    if not where:
        raise SystemExit("gen_gameplay: gameplay.json has no object \"%s\"" % id)
    where[0][where[1]] = new


def remove(objects, id):
    where = find(objects, id)
    if where:
        del where[0][where[1]]


def take(objects, id, name=None):
    """Removes the object with this id (or, before it has one, this name) and returns it."""
    where = find(objects, id)
    if not where and name:
        where = find_named(objects, name)
    if not where:
        raise SystemExit("gen_gameplay: gameplay.json has no object \"%s\"" % (name or id))
    return where[0].pop(where[1])


def find_named(objects, name):
    for i, o in enumerate(objects):
        if o.get("name") == name and "template" not in o:
            return objects, i
        found = find_named(o.get("children", []), name)
        if found:
            return found
    return None


def component(obj, type_name):
    for c in obj.get("components", []):
        if c.get("type") == type_name:
            return c
    raise SystemExit("gen_gameplay: \"%s\" has no %s" % (obj.get("name"), type_name))


def get(objects, id):
    lst, i = find(objects, id)
    return lst[i]


def mission_groups(n):
    """Mission n's Levels, allCutScenes and allLevelsProps entries: inactive instances of its
    templates under the ids the director's arrays hold, named like mission 1's groups. The road
    arrows live in the level, as mission 1's do; the second set waits for the pick-up."""
    m = str(n)
    level = {"template": "Mission %d Level" % n, "id": "level" + m, "name": "Level" + m,
             "active": False, "children": [
                 {"template": "Mission %d Arrows" % n, "id": "arrowsA" + m},
                 {"template": "Mission %d Arrows After Pickup" % n, "id": "arrowsB" + m,
                  "active": False}]}
    cut = {"template": "Mission %d CutScene" % n, "id": "cut" + m, "name": "CutScene" + m,
           "active": False}
    props = {"template": "Mission %d Props" % n, "id": "props" + m, "name": "Props" + m,
             "active": False}
    return [("level" + m, level), ("cut" + m, cut), ("props" + m, props)]


def dress(doc):
    markers, routes = city_markers()
    objs = doc["objects"]
    depot = markers["depotStart"]
    crash = markers["supermarketCrash"]
    bay = markers["hospitalBay"]

    # The district replaces the stand-in ground.
    ground = [i for i, o in enumerate(objs) if o.get("name") == "Ground" and "id" not in o]
    if ground:
        objs[ground[0]] = {"template": "City", "id": "city"}
    sun = get(objs, "sun")
    sun["rotation"] = [50, -30, 0]
    component(sun, "Light").update({"intensity": 1.05, "fogDensity": 0.0012})

    # The play HUD moves under the map camera (see gameplay_hud.play_canvas); a run on this
    # script's own output finds the same objects there.
    moved = [take(objs, "drvCanvas"), take(objs, "sirenOn"), take(objs, "sirenOff"),
             take(objs, "cashBox", name="CashBox")]
    moved[0]["children"] = hud.drive_controls()
    moved[2]["active"] = False  # the director shows the sounding-siren button first
    moved[3]["id"] = "cashBox"
    cash_rect = component(moved[3], "UIRect")
    cash_rect["anchorMin"] = cash_rect["anchorMax"] = [0.19, 0.93]
    remove(objs, "mapcam")
    remove(objs, "rain1")
    replace(objs, "truckcam", world.truck_camera(hud.play_canvas(moved, world.MAP_VIEWPORT)))
    # The director's cut-scene camera and buildings are mission 1's: they live in its groups
    # (found wherever an earlier run left them), so no other mission films the Super Market or
    # finds its road-closed sign there. Each later mission's cut scene brings its own camera.
    for id in ("cutRigTarget", "cutRig", "braincam"):
        remove(objs, id)
    buildings = find_named(objs, "CutSceneBuildings")
    if buildings:
        del buildings[0][buildings[1]]
    replace(objs, "rain2", world.weather((crash[0] - 4, crash[1] - 2)))

    for i, v in enumerate(player_templates()):
        replace(objs, "vehicle%d" % i, world.player_vehicle(i, v, [depot[0], 0, depot[1]], depot[2]))

    level1 = get(objs, "level1")
    level1["children"] = (mission1.level(markers, ["pointer%d" % i for i in range(5)]) +
                          [world.cut_scene_buildings((crash[0], crash[1]))])
    # The orbit starts over the Super Market's car park looking south at the street and turns a
    # quarter round, to look west along it, where the blue car comes from.
    get(objs, "cut1")["children"] = (world.cut_scene_rig((crash[0], crash[1]), 180) +
                                     mission1.cut_scene())
    get(objs, "props1")["children"] = mission1.props(markers)
    for n in range(2, 16):
        for id, group in mission_groups(n):
            replace(objs, id, group)
    replace(objs, "endpoint", world.end_point((bay[0], bay[1]), bay[2]))
    replace(objs, "traffic", world.traffic(routes))
    if find(objs, "routeGuide"):
        replace(objs, "routeGuide", world.route_guide())
    else:
        objs.insert(find(objs, "traffic")[1] + 1, world.route_guide())

    canvas = get(objs, "canvas")
    kids = canvas["children"]
    for extra in reversed(hud.canvas_children()):
        where = find(kids, extra["id"])
        if where:
            where[0][where[1]] = extra
        else:
            kids.insert(0, extra)
    hud.restyle(lambda id: get(objs, id))
    component(canvas, "UIManager")["TrucksSiren"] = ["vehicle%d/siren" % i for i in range(5)]
    # The mission's own objective line sits under the timer; the typed one goes below it.
    objtext = component(get(objs, "objtext"), "UIRect")
    objtext["anchorMin"] = objtext["anchorMax"] = [0.5, 0.79]

    out = {"about": ABOUT, "include": ["templates/vehicles.json", "templates/city.json",
                                       "templates/missions.json"]}
    out.update({k: v for k, v in doc.items() if k not in ("about", "include")})
    return out


def main():
    with open(SCENE, encoding="utf-8") as f:
        doc = json.load(f)
    size = write(SCENE, dress(doc), width=130)
    print("gameplay.json %8d bytes" % size)


if __name__ == "__main__":
    main()
