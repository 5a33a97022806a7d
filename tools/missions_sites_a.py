"""Missions 2 to 8: where each happens and what the player finds there.

Each function returns the mission's description for gen_missions.build: the activity point and
its park point (the vehicle is set down facing the way out), the wrecks and casualties, the
police car the officer walks from, the cut scene's moving parts and its camera. The sites keep
the traffic lanes clear and sit where the way in from the depot and the way on to the hospital
do not pass the wreck. A mission's texts, rain and timings are in data/missions.json."""

from missions_common import fire, mover, riser, smoke
from missions_models import (crack, debris, motorbike, paint, plane_flying, plane_wreck, rubble,
                             skid, slab_leaning, tanker, tape)
from people import bystander, firefighter
from scenegen import node, part

POLICE = "Vehicle 2"


def police(crashed=False):
    """The police car model. Its siren slot is renamed: the director finds the player's siren
    by the name "SirenSource"."""
    overrides = {"SirenSource": {"name": "Siren Slot"}}
    if crashed:
        overrides["Body"] = {"rotation": [0, 0, -3]}
    return {"template": POLICE, "tag": "Obstacle", "overrides": overrides}


def police_car(pos, yaw, name="Police Car", crashed=False):
    return {**police(crashed), "name": name, "position": list(pos), "rotation": [0, yaw, 0]}


def crashed_car(pos, yaw, colour=None, overrides=None):
    """The vehicles' crashed car, in another paint if given."""
    c = {"template": "CrashedCar", "position": list(pos), "rotation": [0, yaw, 0]}
    o = dict(overrides or {})
    if colour:
        o.update(paint(colour, "Body/Paint", "Body/Roof", "Crumpled Bonnet", "Open Door"))
    if o:
        c["overrides"] = o
    return c


def car(template, pos, yaw, tilt=0.0, name=None, body=False):
    c = {"template": template, "tag": "Obstacle", "position": list(pos), "rotation": [0, yaw, 0]}
    if name:
        c["name"] = name
    if tilt:
        c["overrides"] = {"Body": {"rotation": [0, 0, tilt]}}
    if body:
        # In a cut scene a collider with no body would be baked into the navigation mesh.
        c["components"] = [{"type": "Rigidbody", "isKinematic": True}]
    return c


def mark(name, id, pos):
    return node(name, id=id, pos=list(pos))


def crowd(spots, seed=0):
    shirts = ["#7a4fb5", "#f2a541", "#3aa0a8", "#e8eef2", "#c0392b", "#2a9d4a", "#f4d3b5"]
    legs = ["#3b3f46", "#2d3e63", "#55483b", "#1d1f23"]
    return node("Bystanders", children=[
        bystander("Bystander %d" % (k + 1), shirts[(k + seed) % 7], legs[(k + seed) % 4],
                  [x, y, z], yaw, skin=(k + seed) % 4, hair=(k * 3 + seed) % 4)
        for k, (x, y, z, yaw) in enumerate(spots)])


def mission2():
    """High-speed bike and car on Mill Street, south of the Glass Tower, in the rain."""
    impact_car, impact_bike = (62.6, -123.0), (66.4, -121.7)
    cut = [
        mover("Car", {"template": "Sedan White", "tag": "Obstacle"}, [30, 0, -122.8], "carStop",
              7, 0.3, yaw=90),
        node("Bike", pos=[110, 0, -121.7], comps=[
            {"type": "WayPointAI", "WayPoints": ["bikeStop"], "MinDist": 0.4, "Speed": 9.5,
             "Rand": True}], children=[motorbike("Motorbike", [0, 0, 0], 0, fallen=False),
                                       node("Rider", children=[bystander(
                                           "Rider", "#d62828", "#1d1f23", [0, 0.35, -0.1], 0)])]),
        mark("Car Stop", "carStop", [impact_car[0], 0, impact_car[1]]),
        mark("Bike Stop", "bikeStop", [impact_bike[0], 0, impact_bike[1]]),
    ] + riser("Crash Smoke", (64.6, 0.9, -123.2), 4.8, [
        {"effect": "smoke", "color": "#5b5e63", "rate": 22, "lifetime": 3.5, "speed": 1.6,
         "size": 1.0, "area": [1.0, 0, 1.0]},
        {"name": "Sparks", "effect": "sparks", "color": "#ffd27a", "rate": 50, "lifetime": 0.5,
         "speed": 4, "size": 0.12, "area": [1, 0, 1]}])
    props = [
        crashed_car([63.5, 0, -123.0], 100, "#eceff1"),
        motorbike("Fallen Motorbike", [68.2, 0, -121.2], 30),
        skid("Skid Marks", (52.5, -122.9), 90, 8.5),
        skid("Bike Skid", (80.0, -121.4), 265, 11.0),
        debris("Debris", (66.0, -122.2), 14, seed=2),
        node("Cones", children=[{"template": "TrafficCone", "position": [x, 0, z]} for x, z in
                                ((57.5, -120.6), (61.0, -120.4), (70.5, -120.4), (74.0, -120.6))]),
    ]
    return dict(
        n=2, point=(50.0, -122.5), trigger=(7, 11, 90), park=(50.0, -122.5, 270),
        route_in=[(50.0, -120.0)], route_out=[(50.0, -120.0)], beacon=(65.0, -122.2),
        injured=(61.4, -121.0, 10), casualties=[(71.2, -121.7, 300)],
        police=(79.0, 0, -122.6, 270), officer=[(77.0, -121.0), (73.0, -120.9), (68.5, -120.8)],
        level=[crowd([(60.5, 0.15, -126.6, 20), (62.0, 0.15, -127.2, 340),
                      (69.5, 0.15, -126.8, 0)])],
        props=props, cut=cut, team=[],
        cut_cam=dict(centre=(64.0, -122.0), yaw=80, distance=26, height=7, look=1.0, speed=3.0))


def mission3():
    """A commuter plane comes down in the Central Park, beside Market Avenue."""
    crash = (-47.0, 41.0)
    plane = plane_flying("Plane")
    start = [crash[0] - 70, 62.0, crash[1] - 70]
    cut = [
        {**plane, "position": start, "components": [
            {"type": "WayPointAI", "WayPoints": ["planeStop"], "MinDist": 0.6, "Speed": 30,
             "Rand": True}]},
        mark("Plane Stop", "planeStop", [crash[0], 2.2, crash[1]]),
    ] + riser("Impact Fire", (crash[0] + 1, 0.4, crash[1] + 2), 4.0, [
        {"effect": "fire", "color": "#ff8a2a", "rate": 80, "lifetime": 1.0, "speed": 3,
         "size": 1.0, "area": [3, 0, 3]},
        {"name": "Smoke", "effect": "smoke", "color": "#2f3135", "rate": 30, "lifetime": 5.0,
         "speed": 2.6, "size": 2.0, "area": [3, 0, 3]}])
    props = [
        plane_wreck("Plane Wreck", [crash[0], 0, crash[1]], 0),
        fire("Fire Wing", [crash[0] + 3.6, 0.6, crash[1] + 3.6], 1.3),
        fire("Fire Break", [crash[0] - 0.6, 0.5, crash[1] - 1.0], 1.1),
        fire("Fire Torn Wing", [crash[0] - 6.0, 0.4, crash[1] + 2.4], 0.8),
        debris("Debris", (crash[0] - 1, crash[1] - 14), 22, seed=3),
        node("Barriers", children=[{"template": "Barrier", "position": [x, 0.15, 10.2]}
                                   for x in (-56.0, -53.5, -51.0, -36.0)]),
        tape("Tape", (-58.0, 12.5), (-36.0, 12.5)),
    ]
    team = [firefighter("Firefighter 1", [crash[0] + 6.5, 0, crash[1] - 3.0], 300, skin=1),
            firefighter("Firefighter 2", [crash[0] - 3.5, 0, crash[1] - 8.5], 20, skin=3, hair=2)]
    return dict(
        n=3, point=(-47.0, 3.5), trigger=(7, 11, 90), park=(-47.0, 3.5, 270),
        route_in=[(-47.0, 0.0)], route_out=[(-47.0, 0.0)], beacon=crash,
        injured=(-50.5, 13.4, 100), casualties=[(-53.0, 20.5, 30), (-40.5, 22.0, 250),
                                                 (-44.5, 17.0, 160)],
        police=(-29.0, 0, 5.3, 270), officer=[(-30.5, 7.6), (-37.5, 11.8), (-45.0, 13.8)],
        level=[crowd([(-34.0, 0.15, 9.6, 320), (-33.0, 0.15, 8.5, 300), (-58.5, 0.15, 9.3, 40),
                      (-60.0, 0.15, 8.7, 20)], seed=1)],
        props=props, cut=cut, team=team,
        cut_cam=dict(centre=(crash[0], 30.0), yaw=345, distance=34, height=9, look=2.0, speed=3.3))


def mission4():
    """An oil tanker on fire on Oak Street, between the church and the Super Market."""
    stop = (122.6, 168.0)
    rolling = tanker("Tanker", [0, 0, 0], 0, burnt=False)
    cut = [
        {**rolling, "position": [122.5, 0, 128.0], "components": rolling["components"] + [
            {"type": "Rigidbody", "isKinematic": True},
            {"type": "WayPointAI", "WayPoints": ["tankerStop"], "MinDist": 0.4, "Speed": 9,
             "Rand": True}]},
        mark("Tanker Stop", "tankerStop", [stop[0], 0, stop[1]]),
    ] + riser("Tank Fire", (stop[0], 2.6, stop[1] - 2), 4.6, [
        {"effect": "fire", "color": "#ff7a1a", "rate": 90, "lifetime": 1.0, "speed": 3,
         "size": 1.1, "area": [2, 0, 5]},
        {"name": "Smoke", "effect": "smoke", "color": "#1f2024", "rate": 30, "lifetime": 6,
         "speed": 3, "size": 2.2, "area": [2, 0, 4]}])
    props = [
        tanker("Burning Tanker", [stop[0], 0, stop[1]], 0),
        fire("Fire Tank Front", [stop[0], 3.6, stop[1] + 1.5], 1.4, smoke="#1f2024"),
        fire("Fire Tank Rear", [stop[0], 3.6, stop[1] - 4.5], 1.4, smoke="#1f2024"),
        fire("Fire Cab", [stop[0], 2.2, stop[1] + 5.0], 0.9, smoke="#1f2024"),
        node("Burning Fuel", pos=[stop[0] - 0.5, 0.02, stop[1] - 9.0], children=[
            part("Spill", "cylinder", "#2a2c30", [4.5, 0.01, 3.2], [0, 0, 0]),
            fire("Fire Spill", [0, 0.1, 0], 0.8, smoke="#1f2024")]),
        node("Cones", children=[{"template": "TrafficCone", "position": [x, 0, 157.5]}
                                for x in (120.9, 122.6, 124.3)]),
        {"template": "FireHydrant", "position": [126.2, 0.15, 163.0]},
        node("Hydrant Jet", pos=[126.2, 0.9, 163.0], comps=[
            {"type": "ParticleEffect", "effect": "water", "rate": 60, "lifetime": 1.1,
             "speed": 4.5, "size": 0.14, "area": [0.2, 0, 0.2]}]),
    ]
    team = [firefighter("Firefighter 1", [119.0, 0, 163.5], 40, skin=2),
            firefighter("Firefighter 2", [125.8, 0.15, 160.5], 330, skin=0, hair=1)]
    return dict(
        n=4, point=(122.5, 150.0), trigger=(7, 11, 0), park=(122.5, 150.0, 180),
        route_in=[(120.0, 150.0)], route_out=[(120.0, 150.0)], beacon=stop,
        injured=(118.4, 158.5, 80), casualties=[],
        police=(117.5, 0, 186.0, 180), officer=[(118.8, 183.0), (118.5, 172.0), (118.2, 162.5)],
        level=[crowd([(127.5, 0.15, 146.0, 320), (128.0, 0.15, 147.5, 300),
                      (112.5, 0.15, 150.0, 40)], seed=2)],
        props=props, cut=cut, team=team,
        cut_cam=dict(centre=(121.0, 168.0), yaw=345, distance=30, height=9, look=2.0, speed=3.3))


def mission5():
    """A tyre bursts at speed on Market Avenue; the car spins into the kerb."""
    rest = (164.0, 5.0)
    cut = [
        mover("Car", {"template": "Sedan Green", "tag": "Obstacle"}, [226, 0, 3.5], "carStop",
              15, 0.4, yaw=270),
        mark("Car Stop", "carStop", [rest[0], 0, rest[1]]),
    ] + riser("Burst", (188.0, 0.3, 3.5), 2.5, [
        {"effect": "sparks", "color": "#ffd27a", "rate": 70, "lifetime": 0.5, "speed": 4,
         "size": 0.12, "area": [0.6, 0, 0.6]},
        {"name": "Smoke", "effect": "smoke", "color": "#8a8d92", "rate": 18, "lifetime": 2.0,
         "speed": 1.0, "size": 0.8, "area": [0.6, 0, 0.6]}])
    tread = node("Tyre Shreds", children=[
        part("Shred %d" % k, "box", "#1d1f23", [0.35, 0.04, 0.8], [178.0 + 2.6 * k, 0.02,
                                                                    2.2 + (k % 3) * 0.4],
             rot=[0, (k * 47) % 180, 0]) for k in range(7)])
    props = [
        {"template": "CrashedCar", "position": [rest[0], 0, rest[1]], "rotation": [0, 245, 0],
         "overrides": {"Wheel RR": {"rotation": [0, 0, 30]}}},
        part("Loose Wheel", "cylinder", "#1d1f23", [0.68, 0.24, 0.68], [172.5, 0.12, 2.0],
             rot=[90, 30, 0]),
        tread, skid("Skid Marks", (196.0, 3.2), 262, 28.0),
        debris("Debris", (166.0, 3.5), 12, seed=5),
        node("Cones", children=[{"template": "TrafficCone", "position": [x, 0, z]} for x, z in
                                ((158.2, 6.2), (169.5, 1.2), (170.5, 6.3))]),
    ]
    return dict(
        n=5, point=(150.0, 3.5), trigger=(7, 11, 90), park=(150.0, 3.5, 270),
        route_in=[(150.0, 0.0)], route_out=[(150.0, 0.0)], beacon=rest,
        injured=(160.0, 2.0, 280), casualties=[],
        police=(182.0, 0, 5.3, 270), officer=[(180.0, 3.8), (172.0, 3.2), (163.0, 2.6)],
        level=[crowd([(166.0, 0.15, 9.0, 180), (162.5, 0.15, 8.6, 200), (199.0, 0.15, 9.2, 190)],
                     seed=3)],
        props=props, cut=cut, team=[],
        cut_cam=dict(centre=(170.0, 3.0), yaw=260, distance=28, height=8, look=1.0, speed=2.7))


def mission6():
    """A car out of control hits the fuel pumps of the Super Market's station."""
    from missions_models import fuel_station
    station = (150.0, 143.5)
    rest = (156.2, 145.8)
    cut = [
        mover("Car", {"template": "Hatchback Teal", "tag": "Obstacle"}, [200, 0, 145.2], "carStop",
              12, 0.4, yaw=268),
        mark("Car Stop", "carStop", [rest[0], 0, rest[1]]),
    ] + riser("Pump Sparks", (153.6, 0.6, 146.3), 3.7, [
        {"effect": "sparks", "color": "#ffd27a", "rate": 80, "lifetime": 0.6, "speed": 5,
         "size": 0.12, "area": [0.8, 0, 0.8]},
        {"name": "Smoke", "effect": "smoke", "color": "#5b5e63", "rate": 20, "lifetime": 3.5,
         "speed": 1.6, "size": 1.0, "area": [1, 0, 1]}])
    props = [
        crashed_car([rest[0], 0, rest[1]], 262, "#1f9e9a"),
        fire("Pump Fire", [154.2, 0.3, 147.0], 0.7),
        debris("Debris", (155.0, 144.0), 12, seed=6),
        {"template": "Barrier", "position": [161.5, 0, 143.5], "rotation": [0, 90, 0]},
        {"template": "Barrier", "position": [161.5, 0, 140.8], "rotation": [0, 90, 0]},
        node("Cones", children=[{"template": "TrafficCone", "position": [x, 0, z]} for x, z in
                                ((152.0, 137.6), (155.5, 137.6), (159.0, 137.6))]),
    ]
    team = [firefighter("Firefighter", [152.0, 0, 149.8], 160, skin=1, hair=1)]
    level = [fuel_station("Fuel Station", station),
             crowd([(135.0, 0, 138.0, 60), (136.0, 0, 136.8, 40), (163.0, 0, 147.8, 250)], seed=4)]
    return dict(
        n=6, point=(149.0, 133.0), trigger=(7, 9, 0), park=(149.0, 133.0, 180),
        route_in=[(149.0, 120.0), (149.0, 133.0)], route_out=[(149.0, 133.0), (149.0, 120.0)],
        beacon=(155.0, 146.0), injured=(157.8, 142.6, 100), casualties=[],
        police=(167.0, 0, 140.0, 270), officer=[(165.0, 141.6), (161.0, 142.0), (159.2, 142.2)],
        level=level, props=props, cut=cut, team=team,
        cut_cam=dict(centre=(150.0, 143.0), yaw=30, distance=28, height=10, look=1.5, speed=2.7))


def mission7():
    """A speeding car hits a pedestrian on the zebra crossing of North Road."""
    cut = [
        mover("Car", {"template": "Sedan Red", "tag": "Obstacle"}, [-80, 0, 237.6], "carStop",
              15, 0.4, yaw=90),
        mark("Car Stop", "carStop", [-12.0, 0, 237.6]),
        node("Walker", pos=[-8.5, 0.15, 233.0], comps=[
            {"type": "WayPointAI", "WayPoints": ["walkerStop"], "MinDist": 0.1, "Speed": 0.85,
             "Rand": True}], children=[bystander("Pedestrian", "#f2a541", "#2d3e63", [0, 0, 0], 0,
                                                 skin=2, hair=1)]),
        mark("Walker Stop", "walkerStop", [-8.5, 0.15, 236.8]),
    ]
    props = [
        {"template": "Sedan Red", "tag": "Obstacle", "position": [-15.0, 0, 237.5],
         "rotation": [0, 97, 0],
         "overrides": {"Body": {"rotation": [0, 0, -1.5]}, "Body/Windscreen": {
             "components": [{"type": "MeshRenderer", "color": "#6c737b"}]}}},
        skid("Skid Marks", (-31.0, 237.6), 90, 13.5),
        debris("Debris", (-9.5, 237.2), 8, seed=7),
        node("Shopping", children=[
            part("Bag", "box", "#f4f5f2", [0.35, 0.4, 0.2], [-6.0, 0.2, 238.4], rot=[0, 30, 80]),
            part("Apple 1", "sphere", "#d62828", [0.09, 0.09, 0.09], [-5.2, 0.05, 238.9]),
            part("Apple 2", "sphere", "#d62828", [0.09, 0.09, 0.09], [-6.8, 0.05, 237.3])]),
        node("Cones", children=[{"template": "TrafficCone", "position": [x, 0, 239.6]}
                                for x in (-19.0, -12.0, -4.5)]),
    ]
    return dict(
        n=7, point=(-32.0, 237.5), trigger=(7, 11, 90), park=(-32.0, 237.5, 270),
        route_in=[(-32.0, 240.0)], route_out=[(-32.0, 240.0)], beacon=(-8.5, 237.2),
        injured=(-6.8, 237.2, 60), casualties=[],
        police=(3.5, 0, 222.0, 0), officer=[(2.0, 224.5), (-1.5, 231.0), (-5.0, 235.5)],
        level=[crowd([(-9.0, 0.15, 233.0, 0), (-11.5, 0.15, 232.6, 20), (-4.5, 0.15, 232.8, 340),
                      (-14.0, 0.15, 233.4, 30)], seed=5)],
        props=props, cut=cut, team=[],
        cut_cam=dict(centre=(-14.0, 237.0), yaw=75, distance=26, height=7, look=1.0, speed=3.0))


def mission8():
    """A magnitude 6.7 earthquake brings a facade down onto Market Avenue."""
    heap = (66.0, 7.6)
    falling = []
    # Pieces of the facade come away one after another from t = 1 s and land on the heap.
    pieces = ((61.5, 18, 1.4), (66.0, 27, 2.0), (70.5, 23, 2.6), (64.0, 34, 3.1), (68.5, 31, 3.5),
              (60.5, 26, 3.9), (72.0, 15, 4.3), (66.5, 40, 4.8))
    for k, (x, y, arrive) in enumerate(pieces):
        goal = [x + (k % 3 - 1) * 0.8, 0.9, 7.0 + (k % 2) * 1.5]
        drop = ((y - goal[1]) ** 2 + (12.6 - goal[2]) ** 2) ** 0.5
        colour = ("#b1aba3", "#d9cfc0", "#9a9590", "#c2553f")[k % 4]
        falling.append(node("Falling Block %d" % k, pos=[x, y, 12.6], comps=[
            {"type": "WayPointAI", "WayPoints": ["block%dStop" % k], "MinDist": 0.35,
             "Speed": round(drop / arrive, 2), "Rand": True}], children=[
            part("Block", "box", colour, [2.4, 1.5, 1.8], [0, 0, 0], rot=[20, 30 + 25 * k, 10])]))
        falling.append(mark("Block %d Stop" % k, "block%dStop" % k, goal))
    cut = falling + riser("Dust", (heap[0], 0.5, heap[1]), 2.4, [
        {"effect": "smoke", "color": "#c9c2b6", "rate": 40, "lifetime": 5.0, "speed": 1.4,
         "size": 2.4, "area": [10, 0, 3]}])
    props = [
        rubble("Rubble", [heap[0], 0, heap[1]], 0, 14.0, 5.2, seed=1),
        slab_leaning("Fallen Facade", [70.0, 0.15, 9.4], 180, w=6.0, h=4.5),
        {"template": "Sedan Silver", "tag": "Obstacle", "position": [72.0, 0, 5.1],
         "rotation": [0, 270, 0],
         "overrides": {"Body/Roof": {"position": [0, -0.35, 0]},
                       "Body/Cabin": {"scale": [1.72, 0.2, 2.3], "position": [0, 1.1, -0.25]}}},
        smoke("Dust", [heap[0], 0.6, heap[1]], color="#c9c2b6", rate=14, size=2.2, area=8),
        crack("Crack 1", (51.0, -1.0), 25, 14.0), crack("Crack 2", (56.5, -6.0), 70, 9.0, 0.25),
        crack("Crack 3", (44.0, 4.0), 140, 6.0, 0.2),
        debris("Debris", (58.0, 5.0), 18, seed=8),
        node("Cones", children=[{"template": "TrafficCone", "position": [x, 0, 3.2]}
                                for x in (56.0, 60.0, 76.0)]),
    ]
    return dict(
        n=8, point=(46.0, 1.75), trigger=(7, 11, 90), park=(46.0, 1.75, 270),
        route_in=[(46.0, 0.0)], route_out=[(46.0, 0.0)], beacon=heap,
        injured=(54.0, 3.4, 250), casualties=[(56.5, 9.2, 190), (59.5, 4.1, 20), (52.5, 9.5, 90)],
        police=(84.0, 0, 3.5, 270), officer=[(82.0, 5.2), (75.0, 3.0), (60.5, 2.4)],
        level=[crowd([(40.0, 0.15, -9.0, 0), (42.0, 0.15, -9.5, 20), (47.5, 0.15, 9.6, 110)],
                     seed=6)],
        props=props, cut=cut, team=[],
        cut_cam=dict(centre=(64.0, 6.0), yaw=62, distance=24, height=7, look=5.0, speed=3.75,
                     shake=(3.1, [0.25, 0.18, 0.0])))
