#!/usr/bin/env python3
"""Writes the city district and the vehicle templates as scene files:

    assets/scenes/templates/city.json      template "City" and its street furniture
    assets/scenes/templates/vehicles.json  player vehicles, traffic cars and props
    assets/scenes/citypreview.json         a camera and light over the district

Run from anywhere: python3 tools/gen_city.py [--out ROOT], or all generators in order with
python3 tools/gen_all.py. The output depends only on this code (fixed random seeds, rounded
numbers), so running it twice gives the same bytes."""

import os
import random
import sys

sys.dont_write_bytecode = True  # keep tools/ free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gen_vehicles  # noqa: E402
from city_layout import Layout  # noqa: E402
from city_places import build_places  # noqa: E402
from city_streets import build_streets  # noqa: E402
from scenegen import generated, node, scene_folder, write  # noqa: E402

CITY_ABOUT = (
    "The city district. Instantiate the template \"City\" at the origin; scenes that use it "
    "must also include templates/vehicles.json (parked cars and hydrants come from there). "
    "Units are metres, +X east, +Z north, roads at y = 0. Surfaces you can drive on are tagged "
    "\"Road\" (streets, junctions, crossings) or \"Lot\" (car parks, aprons, driveways). Markers "
    "(empty objects, ids scoped by the instance id, e.g. \"city/depotStart\"): DepotStart "
    "(depotStart), DepotBay 0..4 (depotBay0..4), SupermarketCrash (supermarketCrash), "
    "SupermarketCrashPark (supermarketCrashPark), SupermarketEntrance (supermarketEntrance), "
    "HospitalBay (hospitalBay), HospitalEntrance (hospitalEntrance), CityCentre (cityCentre). "
    "Traffic routes are closed loops in the right-hand lanes: \"Route A\" (routeA, inner ring), "
    "\"Route B\" (routeB, outer ring), \"Route C\" (routeC, Market Avenue and Park Street); each "
    "has children \"WP 0\".. in driving order.")


def city_document():
    layout = Layout(random.Random(1187))
    build_places(layout)
    build_streets(layout)
    layout.check()
    city = node("City", children=layout.groups())
    templates = {"City": city}
    templates.update(layout.furniture_templates())
    # Include paths are relative to the scene folder at every level, also inside a template file.
    return {"about": CITY_ABOUT, "include": ["templates/vehicles.json"], "templates": templates,
            "objects": [{"template": "City", "id": "city"}]}, layout


def preview_document(layout):
    objs = [{"template": "City", "id": "city"}]
    objs.append(node("Preview Camera", pos=[-300, 190, -330], rot=[24, 42, 0],
                     comps=[{"type": "Camera", "clearMode": 0, "fieldOfView": 50,
                             "farClip": 1600}]))
    objs.append(node("Sun", rot=[52, -30, 0],
                     comps=[{"type": "Light", "intensity": 1.05, "fogDensity": 0.0008}]))
    # The five player vehicles on the depot apron and a staged crash outside the supermarket.
    for i, (x, z) in enumerate(layout.depot_bays):
        objs.append({"template": "Vehicle %d" % i, "id": "vehicle%d" % i, "position": [x, 0, z],
                     "rotation": [0, 90, 0]})
    cx, cz = layout.markers["SupermarketCrash"][0]
    objs.append({"template": "CrashedCar", "position": [cx - 1.5, 0, cz - 1.2], "rotation": [0, 70, 0]})
    objs.append({"template": "Sedan White", "position": [cx + 3.2, 0, cz + 1.0], "rotation": [0, 205, 0]})
    for k in range(4):
        objs.append({"template": "TrafficCone", "position": [cx - 7 + 4.5 * k, 0, cz - 4.2]})
    objs.append({"template": "Stretcher", "position": [cx + 1, 0, cz - 3.5], "rotation": [0, 90, 0]})
    return {"about": "A look over the district for screenshots: the city, the player vehicles at "
                     "the depot and a crash outside the supermarket.",
            "include": ["templates/vehicles.json", "templates/city.json"], "objects": objs}


def main():
    scenes = scene_folder(__doc__)
    city, layout = city_document()
    docs = {"templates/vehicles.json": gen_vehicles.document(),
            "templates/city.json": city,
            "citypreview.json": preview_document(layout)}
    sizes = {name: write(os.path.join(scenes, name), generated(__file__, doc))
             for name, doc in docs.items()}
    for name, size in sizes.items():
        print("%-26s %8d bytes" % (name, size))
    print("city: %d objects, %d renderers, %d colliders; route lengths %s m" % (
        layout.count("objects"), layout.count("renderers"), layout.count("colliders"),
        ", ".join("%s %d" % (k, v) for k, v in layout.route_lengths().items())))
    d = layout.drive_distance()
    print("depot -> supermarket -> hospital: about %d m, %d s at 50 km/h" % (d, d / (50 / 3.6)))


if __name__ == "__main__":
    main()
