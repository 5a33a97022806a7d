"""Mission 1, "Car Collision Near Super Market": what the gameplay scene's Level1, CutScene1 and
Props1 hold, placed on the city's markers.

  CutScene1 (the 10-second cut scene): two cars meet head-on in Park Street outside the Super
      Market and come to rest; smoke rises. The cars walk to their impact points on their own
      (WayPointAI with Rand, so each stops for good at its point).
  Level1 (from the first frame): the police car and the officer who walks from it to the wreck,
      the bystanders, the staged rescue (team, its camera, the patient on the stretcher), the
      guidance pointer's goals and the road arrows before and after the pick-up.
  Props1 (from the end of the cut scene): the wrecks, the casualty on the road, cones and debris,
      the activity point where the vehicle is set down, the crash beacon and the first objective.

Ids used here are global in gameplay.json and start with "m1"; the arrow groups keep the
director's ids (data/missions.json's groupIds: "arrowsA1" and "arrowsB1"). The objective line and
the count of missions come from that table too (tools/mission_data.py)."""

import mission_data

from people import bystander, firefighter, kneeling, lying, officer, paramedic
from scenegen import box_collider, node, part

YELLOW = "#ffcc33"
GREEN = "#33ff88"
BEACON = "#ff5a36"
SIDEWALK = 0.15  # pavement height


def arrow(name, x, z, yaw, color):
    """A flat road arrow pointing along yaw (0 north, 90 east), readable from the chase camera
    and from the map camera above."""
    kids = [part("Shaft", "box", color, [0.9, 0.04, 3.2], [0, 0, -0.9], emissive=True),
            part("Head L", "box", color, [0.9, 0.04, 2.6], [-0.62, 0, 1.0], rot=[0, 45, 0],
                 emissive=True),
            part("Head R", "box", color, [0.9, 0.04, 2.6], [0.62, 0, 1.0], rot=[0, -45, 0],
                 emissive=True)]
    return node(name, pos=[x, 0.04, z], rot=[0, yaw, 0], children=kids)


# The way a player drives: out of the depot onto Elm Street, north to Park Street, east to the
# Super Market; then back west along Park Street, north on Elm Street and into the hospital.
TO_CRASH = [(-136, -180, 90), (-117.5, -168, 0), (-117.5, -95, 0), (-117.5, -25, 0),
            (-117.5, 45, 0), (-117.5, 104, 45), (-95, 117.5, 90), (-40, 117.5, 90),
            (20, 117.5, 90), (80, 117.5, 90), (135, 117.5, 90), (158, 117.5, 90)]
TO_HOSPITAL = [(160, 122.5, 270), (110, 122.5, 270), (50, 122.5, 270), (-10, 122.5, 270),
               (-70, 122.5, 270), (-110, 124, 315), (-117.5, 150, 0), (-119, 176, 315),
               (-140, 185, 270), (-156, 185, 270)]


def arrows():
    first = [arrow("Arrow %d" % i, x, z, yaw, YELLOW) for i, (x, z, yaw) in enumerate(TO_CRASH)]
    after = [arrow("Arrow %d" % i, x, z, yaw, GREEN) for i, (x, z, yaw) in enumerate(TO_HOSPITAL)]
    return (node("Arrows1", id=mission_data.group_id("arrows1", 1), children=first),
            node("ArrowsAfterPickup1", id=mission_data.group_id("arrows2", 1), active=False,
                 children=after))


def beacon(name, x, z, color, id=None, active=None, children=()):
    """A tall light pillar over a goal: seen over the roofs and, from above, on the map."""
    kids = [part("Pillar", "cylinder", color, [1.1, 70, 1.1], [0, 35, 0], emissive=True),
            part("Crown", "sphere", color, [4.5, 4.5, 4.5], [0, 70, 0], emissive=True),
            part("Ground Ring", "cylinder", color, [5.0, 0.05, 5.0], [0, 0.03, 0], emissive=True)]
    return node(name, pos=[x, 0, z], id=id, active=active, children=kids + list(children))


def hud(name, text, color, id=None):
    """A mission's own line under the timer, on a canvas of its own below the main one."""
    label = node("Objective", comps=[
        {"type": "UIRect", "anchorMin": [0.5, 0.86], "anchorMax": [0.5, 0.86], "size": [1100, 64]},
        {"type": "Image", "shape": "rounded", "color": "#0d1526b3", "raycastTarget": False}],
        children=[node("Objective Text", comps=[
            {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1]},
            {"type": "Text", "text": text, "fontSize": 36, "color": color, "bold": True}])])
    return node(name, id=id, comps=[{"type": "Canvas", "sortOrder": -1}], children=[label])


def level(markers, player_ids):
    """Level1's children."""
    park_x, park_z = 176.0, 122.5
    team = node("Rescue Team", id="m1Team", active=False, children=[
        paramedic("Paramedic 1", [183.2, 0, 120.1], 125, skin=1, hair=2, pose="kneel"),
        paramedic("Paramedic 2", [185.4, 0, 118.4], 300, skin=0, hair=3, pose="kneel"),
        paramedic("Paramedic 3", [180.6, 0, 120.8], 60, skin=2, hair=1),
        firefighter("Firefighter", [191.2, 0, 116.4], 335, skin=3, hair=0),
        # The patient goes onto the stretcher at the officer's walkNow, behind the black flash.
        node("Patient On Stretcher", id="m1Patient", active=False, children=[
            {"template": "Stretcher", "position": [181.6, 0, park_z], "rotation": [0, 90, 0]},
            lying("Patient", "#c0392b", "#2d3e63", skin=0, hair=1, pos=[181.6, 0, park_z],
                  yaw=90, height=0.82)]),
    ])
    rescue_cam = node("Rescue Camera", id="m1RescueCam", active=False, pos=[175.5, 3.3, 112.6],
                      rot=[12.8, 49.4, 0], comps=[{"type": "Camera", "clearMode": 0, "depth": 1,
                                               "fieldOfView": 55, "farClip": 900}])
    rescue = node("Rescue", id="m1Rescue", comps=[
        {"type": "RescueStrether", "resuceSoldiers": "m1Team", "cutSceneCam": "m1RescueCam"}],
        children=[team, rescue_cam])

    path = node("Officer Path", id="m1OfficerPath", children=[
        node("P%d" % i, pos=[x, 0, z]) for i, (x, z) in
        enumerate([(202, 119.8), (198.5, 117.6), (194.5, 116.4), (189.6, 115.8)])])
    stop_sign = node("Stop Sign", id="m1StopSign", active=False, pos=[0.36, 1.45, 0.3], children=[
        part("Handle", "cylinder", "#30353b", [0.04, 0.5, 0.04], [0, -0.2, 0]),
        part("Paddle", "cylinder", "#e02424", [0.4, 0.03, 0.4], [0, 0.15, 0], rot=[90, 0, 0],
             emissive=True)])
    later = range(2, mission_data.COUNT + 1)
    roads = ["m1Injured"] + ["roadObjects%d" % n for n in later]
    starts = ["m1Patient"] + ["startObjects%d" % n for n in later]
    cop = officer("Officer", [203.2, 0, 120.3], 240, skin=1, hair=0, id="m1Officer", comps=[
        {"type": "PathFollower", "pathRoot": "m1OfficerPath", "speed": 1.3, "turnSpeed": 220},
        {"type": "policeRescuecontroller", "sp": {"object": "m1Officer", "component": "PathFollower"},
         "roadpa": roads, "starturpa": starts, "fadeinout": "m1StopSign"}], extra=[stop_sign])
    # The officer's arrays have an entry per mission; the later missions' are empty for now.
    stages = node("Rescue Stages", children=[node("Road Objects %d" % n, id="roadObjects%d" % n)
                                             for n in later] +
                  [node("Start Objects %d" % n, id="startObjects%d" % n) for n in later])

    # The director finds the siren by the name "SirenSource": the parked car's slot is renamed so
    # that only the player's vehicle answers to it.
    police_car = {"template": "Vehicle 2", "id": "m1PoliceCar", "name": "Police Car", "tag": "Obstacle",
                  "position": [204.8, 0, park_z], "rotation": [0, 268, 0],
                  "overrides": {"SirenSource": {"name": "Siren Slot"}}}
    crowd = node("Bystanders", children=[
        bystander("Bystander 1", "#7a4fb5", "#3b3f46", [184.6, SIDEWALK, 127.4], 185, skin=2),
        bystander("Bystander 2", "#f2a541", "#2d3e63", [186.2, SIDEWALK, 127.8], 165, skin=0,
                  hair=3),
        bystander("Bystander 3", "#3aa0a8", "#55483b", [195.0, SIDEWALK, 127.3], 200, skin=1,
                  hair=1),
        bystander("Bystander 4", "#e8eef2", "#1d1f23", [170.0, SIDEWALK, 127.6], 150, skin=3,
                  hair=2)])
    guidance = node("Guidance", id="m1Guidance", comps=[
        {"type": "PointerHandler", "Points": "m1ActivityPoint", "DestinationObject": "endpoint",
         "PointerObject": player_ids}])
    first, after = arrows()
    return [rescue, cop, path, stages, police_car, crowd, guidance, first, after]


def props(markers):
    """Props1's children: the scene as the player finds it after the cut scene."""
    park_x, park_z = 176.0, 122.5
    wrecks = [
        {"template": "CrashedCar", "id": "m1Wreck", "position": [188.4, 0, 121.2],
         "rotation": [0, 244, 0]},
        {"template": "Hatchback Blue", "id": "m1Wreck2", "position": [192.2, 0, 118.3],
         "rotation": [0, 58, 0], "tag": "Obstacle",
         "overrides": {"Body": {"rotation": [0, 0, 3]}}},
    ]
    debris = node("Debris", children=[
        part("Bumper", "box", "#24282e", [1.5, 0.12, 0.25], [190.4, 0.06, 119.4], rot=[0, 30, 0]),
        part("Glass 1", "box", "#a9c7dd", [0.5, 0.02, 0.4], [189.6, 0.01, 118.7], rot=[0, 12, 0]),
        part("Glass 2", "box", "#a9c7dd", [0.35, 0.02, 0.3], [191.5, 0.01, 120.6], rot=[0, 70, 0]),
        part("Hubcap", "cylinder", "#c3c8ce", [0.5, 0.03, 0.5], [186.8, 0.02, 117.2]),
        part("Oil", "cylinder", "#1a1b1e", [2.4, 0.01, 1.6], [190.2, 0.005, 120.2])])
    cones = node("Cones", children=[
        {"template": "TrafficCone", "position": [x, 0, z]} for x, z in
        [(182.2, 116.0), (186.0, 115.6), (196.0, 115.8), (199.4, 117.4), (199.8, 120.6),
         (198.6, 124.0)]])
    injured = lying("Injured Driver", "#2a6bd6", "#3b3f46", skin=2, hair=0,
                    pos=[184.2, 0, 119.4], yaw=200, id="m1Injured")
    point = node("Activity Point", id="m1ActivityPoint", pos=[173, 0, 120], comps=[
        box_collider([12, 3, 10.5], [0, 1.5, 0], trigger=True),
        {"type": "PointActivityController", "ObjectsRemoveOnExit": ["m1CrashBeacon", "m1Hud"],
         "ProgressSlider": "activitySlider", "parkPoint": "m1ParkPoint",
         "GarbageCollectedSource": {"object": "m1ActivityPoint", "component": "AudioSource"}},
        {"type": "AudioSource", "clip": "collect", "volume": 0.8}],
        children=[node("Park Point", id="m1ParkPoint", pos=[park_x - 173, 0, park_z - 120],
                       rot=[0, 270, 0])])
    return [point, beacon("Crash Beacon", 189, 120, BEACON, id="m1CrashBeacon"), *wrecks,
            injured, debris, cones,
            hud("Mission Objective", mission_data.mission(1)["objective"], YELLOW, id="m1Hud")]


def cut_scene():
    """CutScene1's children: the collision itself. The impact is at about 4.5 s."""
    impact_a, impact_b = (191.6, 118.6), (188.8, 121.0)
    car_a = {"template": "Hatchback Blue", "name": "Car A", "position": [133, 0, 117.5],
             "rotation": [0, 90, 0],
             "components": [{"type": "Rigidbody", "isKinematic": True},
                            {"type": "WayPointAI", "WayPoints": ["m1ImpactA"], "MinDist": 0.3,
                             "Speed": 13, "Rand": True}]}
    car_b = {"template": "Sedan Red", "name": "Car B", "position": [246, 0, 122.5],
             "rotation": [0, 270, 0],
             "components": [{"type": "Rigidbody", "isKinematic": True},
                            {"type": "WayPointAI", "WayPoints": ["m1ImpactB"], "MinDist": 0.3,
                             "Speed": 12.5, "Rand": True}]}
    # The smoke climbs from under the road and breaks the surface as the cars meet: emitted below
    # the ground it is hidden, so no timer is needed to start it. It comes in at 45 degrees (a
    # walker looking straight up has no heading), and its emitters lean back to stand upright.
    smoke = node("Crash Smoke", pos=[190.2, -40, 79.2], comps=[
        {"type": "WayPointAI", "WayPoints": ["m1SmokeTop"], "MinDist": 0.3, "Speed": 12.6,
         "Rand": True}],
        children=[node("Smoke", rot=[45, 0, 0], comps=[{"type": "ParticleEffect", "effect": "smoke",
                                        "color": "#8a8d92", "rate": 30, "lifetime": 4.5,
                                        "speed": 2.4, "size": 1.7, "area": [1.6, 0, 1.6]}]),
                  node("Sparks", rot=[45, 0, 0], comps=[{"type": "ParticleEffect", "effect": "sparks",
                                         "color": "#ffd27a", "rate": 60, "lifetime": 0.5,
                                         "speed": 4, "size": 0.12, "area": [1, 0, 1]}])])
    marks = [node("Impact A", id="m1ImpactA", pos=[impact_a[0], 0, impact_a[1]]),
             node("Impact B", id="m1ImpactB", pos=[impact_b[0], 0, impact_b[1]]),
             node("Smoke Top", id="m1SmokeTop", pos=[190.2, 0.6, 119.8])]
    return [car_a, car_b, smoke] + marks
