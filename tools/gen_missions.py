#!/usr/bin/env python3
"""Writes the scene templates of rescue missions 2 to 15 (assets/scenes/templates/missions.json),
five per mission, shaped like mission 1's groups in the gameplay scene:

    "Mission N Level"                Levels entry: the staged rescue, the officer and his path,
                                     the police car, onlookers, the guidance pointer's goals
    "Mission N CutScene"             allCutScenes entry: the event itself and a camera round it
    "Mission N Props"                allLevelsProps entry: the activity point and park point,
                                     the wrecks, casualties, fire, cones, beacon, objective line
    "Mission N Arrows"               arrows1 entry: road arrows from the depot to the site
    "Mission N Arrows After Pickup"  arrows2 entry: road arrows from the site to the hospital

In the missions of tools/missions_boarding.py's BOARDING the crew starts on foot at the depot:
the Level holds the boarding zone and its fade, the Props the runner, its camera, route and HUD.

Where each mission happens and what stands there is in tools/missions_sites_a.py and _b.py; its
objective line, its rain and its cut-scene length come from the missions' table,
data/missions.json (tools/mission_data.py), which the game's mission tables are compiled from.

Run from anywhere: python3 tools/gen_missions.py [--out ROOT], or all generators in order with
python3 tools/gen_all.py. The output depends only on this code, the table and the city's layout
(fixed seeds, rounded numbers), so running it twice gives the same bytes. It checks
what it can without the engine: every activity and park point on a drivable surface, and no
cut-scene camera inside a building."""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep tools/ free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gen_city  # noqa: E402
import mission_data  # noqa: E402
import missions_boarding as boarding  # noqa: E402
import missions_sites_a as sites_a  # noqa: E402
import missions_sites_b as sites_b  # noqa: E402
from missions_common import (GREEN, YELLOW, activity_point, beacon, cut_rig,  # noqa: E402
                             guidance, hud, injured, offset, officer_with_path, paramedics_at,
                             park_point, rain, rescue, stretcher_spot, yaw_to)
from missions_routes import DEPOT_EXIT, HOSPITAL_ENTRY, arrows  # noqa: E402
from missions_sites_a import police_car  # noqa: E402
from scenegen import generated, node, scene_folder, write  # noqa: E402

ABOUT = (
    "Scene templates of rescue missions 2 to 15, five per mission, shaped like mission 1's groups "
    "in the gameplay scene and placed on the city district (templates/city.json). For mission N, "
    "instantiate \"Mission N Level\" as the Levels entry (id \"levelN\", inactive) with "
    "\"Mission N Arrows\" (id \"arrowsAN\") and \"Mission N Arrows After Pickup\" (id "
    "\"arrowsBN\", inactive) as its children, \"Mission N CutScene\" as the allCutScenes entry "
    "(id \"cutN\", inactive) and \"Mission N Props\" as the allLevelsProps entry (id \"propsN\", "
    "inactive). The templates reach each other through those instance ids "
    "(\"propsN/activityPoint\", \"propsN/injured\") and the scene through \"activitySlider\" (the "
    "activity point's progress bar), \"endpoint\", \"pointer0\"..\"pointer4\" (the vehicles' "
    "guidance arrows) and \"drvCanvas\" (the driving controls, which a boarding zone brings out). "
    "In missions %s the crew starts on foot at the depot (the boarding zone in the Level, the "
    "runner in the Props). Units are metres, +X east, +Z north, as in the city. Written by "
    "tools/gen_missions.py." % ", ".join(str(n) for n in boarding.BOARDING))


def rescue_view(s, open_ground):
    """The staged rescue seen from the side: the back of the parked vehicle, the stretcher and
    the team at the casualty, from ten metres off the line between them, on open ground."""
    px, pz, pyaw = s["park"]
    sx, sz = stretcher_spot(s["park"])
    x, z = s["injured"][:2]
    mx, mz = (sx + x) / 2, (sz + z) / 2
    t = math.radians(pyaw)
    for dist in (10.0, 8.0, 12.0, 6.5):
        for side in (1, -1):
            cx = mx + side * dist * math.cos(t) + 2.0 * math.sin(t)
            cz = mz - side * dist * math.sin(t) + 2.0 * math.cos(t)
            if open_ground(cx, cz):
                return (cx, 4.5, cz), (mx, 0.8, mz)
    raise SystemExit("missions: mission %d has no open ground for its rescue camera" % s["n"])


def level(s, open_ground, depot):
    n, park = s["n"], s["park"]
    x, z, yaw = s["injured"][:3]
    y = s["injured"][3] if len(s["injured"]) > 3 else 0
    team = paramedics_at(n, (x, z, yaw), park, y) + list(s["team"])
    cam_pos, cam_look = rescue_view(s, open_ground)
    kids = [rescue(n, park, team, cam_pos, cam_look, s["rain"])]
    path = s["officer"]
    kids += officer_with_path(n, path, yaw_to(path[0], path[1]))
    if s["police"]:
        px, py, pz, pyaw = s["police"]
        kids.append(police_car([px, py, pz], pyaw))
    kids += list(s["level"])
    if s["rain"]:
        kids.append(rain(s["beacon"]))
    kids.append(guidance(n))
    if n in boarding.BOARDING:
        kids += boarding.level_nodes(n, depot)
    return node("Mission %d Level" % n, children=kids)


def props(s, depot):
    n = s["n"]
    x, z, yaw = s["injured"][:3]
    y = s["injured"][3] if len(s["injured"]) > 3 else 0
    removed = ["beacon", "hud"]
    kids = [activity_point(s["point"], s["trigger"], removed), park_point(s["park"]),
            beacon(*s["beacon"])]
    kids += list(s["props"])
    kids.append(injured("Injured", (x, y, z), yaw, n, id="injured"))
    if s["casualties"]:
        removed.append("casualties")
        kids.append(node("Casualties", id="casualties", children=[
            injured("Casualty %d" % (k + 1), (cx, cz), cyaw, n, k + 1)
            for k, (cx, cz, cyaw) in enumerate(s["casualties"])]))
    kids.append(hud(s["objective"]))
    if n in boarding.BOARDING:
        kids += boarding.props_nodes(n, depot, s["rain"])
    return node("Mission %d Props" % n, children=kids)


def cut_scene(s):
    c = s["cut_cam"]
    rig = cut_rig(c["centre"], c["yaw"], c["distance"], c["height"], c["look"], c["speed"],
                  s["rain"], c.get("shake"), c.get("fov", 55))
    return node("Mission %d CutScene" % s["n"], children=rig + list(s["cut"]))


def mission_templates(s, open_ground, depot):
    n = s["n"]
    return {
        "Mission %d Level" % n: level(s, open_ground, depot),
        "Mission %d CutScene" % n: cut_scene(s),
        "Mission %d Props" % n: props(s, depot),
        "Mission %d Arrows" % n: arrows("Arrows%d" % n, YELLOW, DEPOT_EXIT, s["route_in"], None),
        "Mission %d Arrows After Pickup" % n: arrows("ArrowsAfterPickup%d" % n, GREEN,
                                                     s["route_out"], HOSPITAL_ENTRY, None,
                                                     active=False),
    }


def check(specs, layout):
    problems = []

    def drivable(x, z):
        return any(r[0] <= x <= r[2] and r[1] <= z <= r[3] for r, _, _ in layout.drive)

    buildings = [(rect, top) for rect, _, top, _, kind in layout.solids if kind == "building"]
    for s in specs:
        n = s["n"]
        px, pz, pyaw = s["park"]
        for what, (x, z) in (("activity point", s["point"]), ("park point", (px, pz))):
            if not drivable(x, z):
                problems.append("mission %d: the %s is off the road" % (n, what))
        # The longest vehicle, the fire engine, parked on the park point stays on the road.
        for right in (-1.25, 1.25):
            for ahead in (-4.55, 4.55):
                if not drivable(*offset(px, pz, pyaw, right, ahead)):
                    problems.append("mission %d: a parked fire engine leaves the road" % n)
        c = s["cut_cam"]
        sweep = c["speed"] * mission_data.mission(n)["cutSceneSeconds"]
        for k in range(11):
            yaw = math.radians(c["yaw"] + sweep * k / 10)
            x = c["centre"][0] - c["distance"] * math.sin(yaw)
            z = c["centre"][1] - c["distance"] * math.cos(yaw)
            for rect, top in buildings:
                if rect[0] <= x <= rect[2] and rect[1] <= z <= rect[3] and c["height"] < top + 1:
                    problems.append("mission %d: the cut-scene camera goes into a building" % n)
    if problems:
        raise SystemExit("missions: " + "; ".join(sorted(set(problems))))


def site_spec(n):
    """Mission n's site (from the sites modules) with its objective line and rain from the table."""
    site = getattr(sites_a, "mission%d" % n, None) or getattr(sites_b, "mission%d" % n, None)
    if site is None:
        raise SystemExit("missions: data/missions.json has mission %d, tools/missions_sites_*.py "
                         "no site for it" % n)
    s = site()
    record = mission_data.mission(n)
    s.update(objective=record["objective"], rain=record["rain"])
    return s


def main():
    out = os.path.join(scene_folder(__doc__), "templates", "missions.json")
    _, layout = gen_city.city_document()
    specs = [site_spec(n) for n in range(2, mission_data.COUNT + 1)]
    check(specs, layout)

    def open_ground(x, z):
        """Inside the district and clear of everything the city built there."""
        if abs(x) > 248 or abs(z) > 248:
            return False
        return not any(r[0] - 1 <= x <= r[2] + 1 and r[1] - 1 <= z <= r[3] + 1 and top > 0.3
                       for r, bottom, top, name, kind in layout.solids)

    # The player's vehicles wait on the depot's start; the boarding crew runs to them there.
    depot = layout.markers["DepotStart"]
    for spot in (boarding.crew_start(depot), boarding.door(depot)):
        if not open_ground(*spot):
            raise SystemExit("missions: the boarding crew's run at the depot is blocked at %s" %
                             (spot,))
    templates = {}
    for s in specs:
        templates.update(mission_templates(s, open_ground, depot))
    doc = {"about": ABOUT, "include": ["templates/vehicles.json"], "templates": templates,
           "objects": []}
    size = write(out, generated(__file__, doc))
    print("templates/missions.json %8d bytes, %d templates" % (size, len(templates)))


if __name__ == "__main__":
    main()
