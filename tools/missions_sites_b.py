"""Missions 9 to 15: where each happens and what the player finds there (see missions_sites_a)."""

from missions_common import fire, mover, riser, smoke
from missions_models import (debris, fallen_tree, flood, helicopter, news_van, skid, tape)
from missions_sites_a import crashed_car, crowd, mark, police, police_car
from people import bystander, firefighter, standing
from scenegen import node, part


def bus(pos, yaw, tilt=0.0, name="Bus", colour=None):
    b = {"template": "Bus", "name": name, "tag": "Obstacle", "position": list(pos),
         "rotation": [0, yaw, 0], "overrides": {}}
    if tilt:
        b["overrides"]["Body"] = {"rotation": [0, 0, tilt]}
    if colour:
        b["overrides"]["Body/Paint"] = {"components": [{"type": "MeshRenderer", "color": colour}]}
    if not b["overrides"]:
        del b["overrides"]
    return b


def mission9():
    """Chasing a thief, a police car hits a public bus on South Road."""
    cut = [
        mover("Thief Car", {"template": "Sedan Black", "tag": "Obstacle"}, [-20, 0, -242.5],
              "thiefGone", 25, 0.6, yaw=90),
        mark("Thief Gone", "thiefGone", [150.0, 0, -242.5]),
        mover("Chasing Police Car", police(), [-10, 0, -240.0],
              "policeStop", 11, 0.4, yaw=90),
        mark("Police Stop", "policeStop", [53.4, 0, -238.3]),
        mover("Bus", {"template": "Bus", "tag": "Obstacle"}, [110, 0, -237.6], "busStop", 8, 0.3,
              yaw=270),
        mark("Bus Stop", "busStop", [62.0, 0, -237.6]),
    ] + riser("Crash Smoke", (55.5, 0.9, -238.0), 5.9, [
        {"effect": "smoke", "color": "#5b5e63", "rate": 24, "lifetime": 3.5, "speed": 1.6,
         "size": 1.1, "area": [1.2, 0, 1.2]},
        {"name": "Sparks", "effect": "sparks", "color": "#ffd27a", "rate": 60, "lifetime": 0.5,
         "speed": 4, "size": 0.12, "area": [1, 0, 1]}])
    props = [
        bus([62.0, 0, -237.6], 270, tilt=1.5),
        {**police_car([53.4, 0, -238.3], 65, name="Crashed Police Car", crashed=True),
         "children": [smoke("Smoke", [0, 1.2, 2.0], rate=16, size=0.9, area=0.7)]},
        debris("Debris", (55.5, -237.5), 16, seed=9),
        part("Broken Windscreen", "box", "#a9c7dd", [1.8, 0.02, 1.2], [57.2, 0.01, -236.5],
             rot=[0, 20, 0]),
        node("Cones", children=[{"template": "TrafficCone", "position": [x, 0, -239.9]}
                                for x in (46.0, 50.0, 70.0)]),
    ]
    passengers = crowd([(58.0, 0.15, -233.2, 180), (60.0, 0.15, -232.8, 200),
                        (63.5, 0.15, -233.4, 170), (66.0, 0.15, -232.6, 190)], seed=7)
    return dict(
        n=9, point=(36.0, -237.5), trigger=(7, 11, 90), park=(36.0, -237.5, 270),
        route_in=[(36.0, -240.0)], route_out=[(36.0, -240.0)], beacon=(56.0, -237.8),
        injured=(49.5, -236.4, 200), casualties=[(59.0, -234.0, 95), (64.5, -234.2, 280)],
        police=(77.0, 0, -237.5, 270), officer=[(75.0, -236.0), (68.5, -235.6), (52.0, -235.8)],
        level=[passengers], props=props, cut=cut, team=[],
        cut_cam=dict(centre=(58.0, -238.0), yaw=75, distance=26, height=8, look=1.5, speed=3.0))


def mission10():
    """A police car at speed runs into the TTS News van outside the TV tower."""
    van = news_van("TTS News Van", [123.4, 0, -166.0], 0)
    parked = {**van, "name": "Parked News Van", "components": [{"type": "Rigidbody",
                                                                "isKinematic": True}]}
    cut = [
        parked,
        mover("Police Car", police(), [122.8, 0, -235.0],
              "policeStop", 16, 0.5, yaw=0),
        mark("Police Stop", "policeStop", [123.0, 0, -171.9]),
        node("Camera Crew", children=[
            bystander("Reporter", "#d62828", "#1d1f23", [126.8, 0.15, -160.0], 250, skin=1),
            standing("Camera Operator", "#3b3f46", "#2d3e63", skin=3, hair=2,
                     pos=[127.4, 0.15, -157.5], yaw=230, extra=[
                         part("Camera", "box", "#24282e", [0.25, 0.3, 0.6], [0.25, 1.62, 0.2])])]),
    ] + riser("Crash Smoke", (123.0, 0.9, -169.6), 4.1, [
        {"effect": "smoke", "color": "#5b5e63", "rate": 22, "lifetime": 3.5, "speed": 1.6,
         "size": 1.0, "area": [1.0, 0, 1.0]},
        {"name": "Sparks", "effect": "sparks", "color": "#ffd27a", "rate": 60, "lifetime": 0.5,
         "speed": 4, "size": 0.12, "area": [1, 0, 1]}])
    props = [
        {**van, "overrides": {**van["overrides"], "Body": {"rotation": [0, 0, 2.0]}}},
        {**police_car([123.0, 0, -172.2], 10, name="Crashed Police Car", crashed=True),
         "children": [smoke("Smoke", [0, 1.2, 2.1], rate=18, size=0.9, area=0.7)]},
        debris("Debris", (122.8, -169.5), 14, seed=10),
        skid("Skid Marks", (122.6, -190.0), 2, 15.5),
        node("Cones", children=[{"template": "TrafficCone", "position": [x, 0, z]} for x, z in
                                ((120.6, -162.0), (120.4, -167.5), (120.6, -173.0))]),
        tape("Tape", (126.2, -161.5), (126.2, -176.0)),
    ]
    crew = crowd([(127.0, 0.15, -158.5, 250), (127.6, 0.15, -156.5, 230),
                  (112.5, 0.15, -166.0, 90)], seed=8)
    return dict(
        n=10, point=(122.5, -150.0), trigger=(7, 11, 0), park=(122.5, -150.0, 0),
        route_in=[(120.0, -150.0)], route_out=[(120.0, -150.0)], beacon=(123.2, -169.0),
        injured=(119.0, -164.5, 20), casualties=[],
        police=(117.5, 0, -186.0, 0), officer=[(118.8, -183.5), (118.6, -175.0), (118.4, -167.0)],
        level=[crew], props=props, cut=cut, team=[],
        cut_cam=dict(centre=(123.0, -168.0), yaw=160, distance=28, height=8, look=1.5, speed=3.0))


def mission11():
    """An overtaking bus cuts in and hits the bus it passed on North Road."""
    cut = [
        mover("Bus A", {"template": "Bus", "tag": "Obstacle"}, [0, 0, 237.5], "busAStop", 9, 0.3,
              yaw=90),
        mark("Bus A Stop", "busAStop", [52.0, 0, 237.5]),
        mover("Bus B", {"template": "Bus", "tag": "Obstacle", "overrides": {
            "Body/Paint": {"components": [{"type": "MeshRenderer", "color": "#2a9d4a"}]}}},
              [-20, 0, 242.0], "busBStop", 15, 0.4, yaw=90),
        mark("Bus B Stop", "busBStop", [66.0, 0, 237.2]),
    ] + riser("Crash Smoke", (58.5, 1.2, 237.4), 5.8, [
        {"effect": "smoke", "color": "#5b5e63", "rate": 26, "lifetime": 3.5, "speed": 1.6,
         "size": 1.2, "area": [1.4, 0, 1.4]},
        {"name": "Sparks", "effect": "sparks", "color": "#ffd27a", "rate": 60, "lifetime": 0.5,
         "speed": 4, "size": 0.12, "area": [1, 0, 1]}])
    props = [
        bus([52.0, 0, 237.5], 90, tilt=-1.0, name="Bus A"),
        {**bus([66.0, 0, 237.2], 102, tilt=3.0, name="Bus B", colour="#2a9d4a"),
         "children": [smoke("Smoke", [0, 1.6, 5.0], rate=18, size=1.1, area=1.0)]},
        debris("Debris", (59.0, 237.0), 20, seed=11),
        skid("Skid Marks", (30.0, 241.5), 96, 24.0),
        node("Cones", children=[{"template": "TrafficCone", "position": [x, 0, 239.7]}
                                for x in (42.0, 46.0, 74.5)]),
    ]
    passengers = crowd([(48.0, 0.15, 232.6, 0), (53.5, 0.15, 232.2, 20), (57.0, 0.15, 232.8, 340),
                        (70.0, 0.15, 232.4, 0)], seed=9)
    return dict(
        n=11, point=(32.0, 237.5), trigger=(7, 11, 90), park=(32.0, 237.5, 270),
        route_in=[(32.0, 240.0)], route_out=[(32.0, 240.0)], beacon=(59.0, 237.4),
        injured=(44.0, 236.6, 120), casualties=[(50.5, 233.6, 80), (61.0, 233.4, 260),
                                                 (55.0, 234.0, 10)],
        police=(83.0, 0, 237.5, 270), officer=[(81.0, 236.0), (70.0, 234.0), (47.0, 235.4)],
        level=[passengers], props=props, cut=cut, team=[],
        cut_cam=dict(centre=(58.0, 237.0), yaw=245, distance=30, height=9, look=1.5, speed=3.75))


def mission12():
    """A van runs the red light at Central Avenue and South Road and hits a crossing car."""
    cut = [
        mover("Van", {"template": "Van Blue", "tag": "Obstacle"}, [2.6, 0, -140.0], "vanStop", 16,
              0.5, yaw=180),
        mark("Van Stop", "vanStop", [2.6, 0, -232.5]),
        mover("Car", {"template": "Sedan Silver", "tag": "Obstacle"}, [60.0, 0, -237.5],
              "carStop", 10, 0.3, yaw=270),
        mark("Car Stop", "carStop", [-3.0, 0, -237.3]),
    ] + riser("Crash Smoke", (0.0, 0.9, -235.0), 6.0, [
        {"effect": "smoke", "color": "#5b5e63", "rate": 22, "lifetime": 3.5, "speed": 1.6,
         "size": 1.0, "area": [1.0, 0, 1.0]},
        {"name": "Sparks", "effect": "sparks", "color": "#ffd27a", "rate": 60, "lifetime": 0.5,
         "speed": 4, "size": 0.12, "area": [1, 0, 1]}])
    # The signal the van ran, still red for Central Avenue (the city's lights are always green).
    signal = node("Red Signal", pos=[-7.8, 0.15, -234.2], children=[
        part("Red Lit", "box", "#ff2a2a", [0.27, 0.27, 0.04], [0, 4.0, 0.23], emissive=True),
        part("Green Off", "box", "#1d3a26", [0.27, 0.27, 0.04], [0, 3.3, 0.23])])
    props = [
        {"template": "Van Blue", "tag": "Obstacle", "position": [2.6, 0, -232.5],
         "rotation": [0, 205, 0], "overrides": {"Body": {"rotation": [0, 0, 2.0]}},
         "children": [smoke("Smoke", [0, 1.0, 2.5], rate=14, size=0.8, area=0.6)]},
        crashed_car([-3.0, 0, -237.3], 250, "#9aa3ad"),
        debris("Debris", (0.0, -235.5), 16, seed=12),
        skid("Skid Marks", (2.8, -214.0), 180, 14.0),
        node("Cones", children=[{"template": "TrafficCone", "position": [x, 0, z]} for x, z in
                                ((-10.0, -238.8), (-8.0, -239.6), (5.5, -239.4))]),
    ]
    return dict(
        n=12, point=(-24.0, -237.5), trigger=(7, 11, 90), park=(-24.0, -237.5, 270),
        route_in=[(-24.0, -240.0)], route_out=[(-24.0, -240.0)], beacon=(0.0, -235.0),
        injured=(-7.6, -236.0, 300), casualties=[(4.5, -229.0, 30)],
        police=(-3.5, 0, -214.0, 180), officer=[(-5.0, -216.5), (-5.5, -226.0), (-6.0, -233.5)],
        level=[signal, crowd([(-9.0, 0.15, -232.0, 150), (-10.5, 0.15, -231.0, 160),
                              (9.0, 0.15, -231.5, 210)], seed=10)],
        props=props, cut=cut, team=[],
        cut_cam=dict(centre=(0.0, -236.0), yaw=165, distance=30, height=10, look=1.0, speed=3.0))


def mission13():
    """A man jumps from the roof of a block of flats onto the Elm Street pavement."""
    roof = (-131.5, 25.2, -60.0)
    cut = [
        node("Jumper", pos=list(roof), comps=[
            {"type": "WayPointAI", "WayPoints": ["jumperStop"], "MinDist": 0.3, "Speed": 9,
             "Rand": True}], children=[bystander("Man", "#e8eef2", "#2d3e63", [0, 0, 0], 0,
                                                 skin=0, hair=2)]),
        mark("Jumper Stop", "jumperStop", [-127.4, 0.3, -60.0]),
        mover("Police Car", police(), [-127.2, 0.15, -140.0],
              "policeStop", 10, 0.4, yaw=0),
        mark("Police Stop", "policeStop", [-127.2, 0.15, -74.0]),
    ]
    props = [
        police_car([-127.2, 0.15, -74.0], 0),
        node("Barriers", children=[{"template": "Barrier", "position": [-127.0, 0.15, z],
                                    "rotation": [0, 90, 0]} for z in (-52.5, -67.5)]),
        tape("Tape", (-125.4, -53.5), (-125.4, -66.5)),
        part("Stain", "cylinder", "#5a1e1e", [1.6, 0.01, 1.3], [-127.6, 0.16, -59.4]),
    ]
    onlookers = crowd([(-126.4, 0.15, -49.5, 180), (-127.8, 0.15, -49.0, 170),
                       (-126.0, 0.15, -70.5, 20), (-128.2, 0.15, -71.0, 0),
                       (-112.5, 0.15, -61.0, 270),
                       (-112.8, 0.15, -58.5, 260)], seed=11)
    return dict(
        n=13, point=(-122.5, -64.0), trigger=(7, 11, 0), park=(-122.5, -64.0, 0),
        route_in=[(-120.0, -64.0)], route_out=[(-120.0, -64.0)], beacon=(-127.4, -60.0),
        injured=(-127.4, -60.0, 10, 0.15), casualties=[],
        police=None, officer=[(-126.0, -72.0), (-126.4, -67.0), (-126.2, -61.5)],
        level=[onlookers], props=props, cut=cut, team=[],
        cut_cam=dict(centre=(-128.0, -60.0), yaw=250, distance=16, height=3, look=8.2, speed=3.3,
                     fov=70))


def mission14():
    """A helicopter with a failing rotor comes down in the churchyard beside Central Avenue."""
    wreck = (20.0, 136.0)
    flying = helicopter("Helicopter", [0, 0, 0], 0, crashed=False)
    flying["children"][0:0] = [smoke("Smoke", [0, 2.8, -1.5], color="#2f3135", rate=30, size=1.0,
                                     area=0.6)]
    spinning = node("Spin", comps=[{"type": "Animator", "clip": "spin", "speed": 0.45}],
                    children=flying["children"])
    cut = [
        node("Falling Helicopter", pos=[70.0, 40.0, 150.0], comps=[
            {"type": "WayPointAI", "WayPoints": ["heliStop"], "MinDist": 0.4, "Speed": 9,
             "Rand": True}], children=[spinning]),
        mark("Heli Stop", "heliStop", [wreck[0], 1.5, wreck[1]]),
    ] + riser("Crash Fire", (wreck[0] - 1.0, 0.6, wreck[1] + 0.5), 7.4, [
        {"effect": "fire", "color": "#ff8a2a", "rate": 70, "lifetime": 1.0, "speed": 3,
         "size": 0.9, "area": [2.5, 0, 2.5]},
        {"name": "Smoke", "effect": "smoke", "color": "#2f3135", "rate": 26, "lifetime": 5.0,
         "speed": 2.4, "size": 1.8, "area": [2.5, 0, 2.5]}])
    props = [
        helicopter("Crashed Helicopter", [wreck[0], 0, wreck[1]], 100),
        fire("Engine Fire", [wreck[0] - 0.5, 1.2, wreck[1] + 0.3], 1.0),
        debris("Debris", (wreck[0] - 6.0, wreck[1] + 1.0), 18, seed=14),
        node("Barriers", children=[{"template": "Barrier", "position": [9.6, 0.15, z],
                                    "rotation": [0, 90, 0]} for z in (131.0, 135.0, 143.5)]),
    ]
    team = [firefighter("Firefighter 1", [25.5, 0, 131.5], 320, skin=2, hair=3),
            firefighter("Firefighter 2", [14.0, 0, 140.5], 140, skin=0)]
    return dict(
        n=14, point=(3.5, 140.0), trigger=(7, 11, 0), park=(3.5, 140.0, 180),
        route_in=[(0.0, 140.0)], route_out=[(0.0, 140.0)], beacon=wreck,
        injured=(9.0, 138.8, 170, 0.15), casualties=[(15.5, 131.0, 250)],
        police=(4.0, 0, 160.0, 180), officer=[(2.2, 157.0), (6.5, 150.0), (8.8, 141.5)],
        level=[crowd([(-8.5, 0.15, 134.0, 90), (-9.0, 0.15, 136.5, 100), (-8.8, 0.15, 146.0, 110)],
                     seed=12)],
        props=props, cut=cut, team=team,
        cut_cam=dict(centre=(18.0, 136.0), yaw=70, distance=28, height=9, look=3.0, speed=2.9))


def mission15():
    """Heavy rain floods Park Street; a car is stuck in the water by a fallen tree."""
    stuck = (-156.0, 117.0)
    cut = [
        mover("Car", {"template": "Hatchback Blue", "tag": "Obstacle"}, [-128.0, 0, 117.5],
              "carStop", 6, 0.3, yaw=270),
        mark("Car Stop", "carStop", [stuck[0], 0, stuck[1]]),
    ]
    props = [
        {"template": "Hatchback Blue", "tag": "Obstacle", "position": [stuck[0], 0, stuck[1]],
         "rotation": [0, 265, 0], "overrides": {"Body": {"rotation": [2.0, 0, -3.0]}}},
        debris("Branches", (-166.0, 115.5), 10, seed=15),
        node("Cones", children=[{"template": "TrafficCone", "position": [x, 0, 119.6]}
                                for x in (-148.0, -164.0, -176.0)]),
    ]
    level = [
        flood("Flood", (-180.0, 111.0, -146.0, 119.6), id="flood"),
        fallen_tree("Fallen Tree", [-172.0, 0.15, 113.6], 80, length=8.5),
        crowd([(-151.0, 0.15, 126.8, 180), (-148.5, 0.15, 126.4, 200)], seed=13),
    ]
    return dict(
        n=15, point=(-140.0, 117.5), trigger=(7, 11, 90), park=(-140.0, 117.5, 90),
        route_in=[(-140.0, 120.0)], route_out=[(-140.0, 120.0)], beacon=stuck,
        injured=(-150.5, 118.2, 80), casualties=[(-163.5, 112.8, 170)],
        police=(-192.0, 0, 117.5, 90), officer=[(-189.5, 116.0), (-178.0, 118.0), (-153.0, 118.8)],
        level=level, props=props, cut=cut, team=[],
        cut_cam=dict(centre=(-158.0, 117.0), yaw=250, distance=28, height=7, look=1.0, speed=4.3))
