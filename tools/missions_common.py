"""What every rescue mission from 2 to 15 is made of, in the shape mission 1 has in the gameplay
scene: the activity point with its park point, the staged rescue (team, camera, the patient on
the stretcher), the officer and his path, the guidance pointer's goals, the cut-scene camera rig,
the crash beacon, the objective line, and the road arrows from the depot to the site and from
the site to the hospital.

Ids inside a template are scoped by the instance, so a mission's templates reach each other
through the instance ids the gameplay scene gives them: "levelN", "cutN", "propsN", "arrowsAN",
"arrowsBN" (the ids its placeholders already have). The scene's own ids used here are
"activitySlider", "endpoint" and "pointer0".."pointer4"."""

import math

import mission_data
from people import lying, officer, paramedic
from scenegen import box_collider, node, part, r

YELLOW = "#ffcc33"
GREEN = "#33ff88"
BEACON = "#ff5a36"
RAIN_SKY = "#505041"  # the director's overcast background, (80, 80, 65)
PLAYER_POINTERS = ["pointer%d" % i for i in range(5)]
MISSIONS = mission_data.COUNT


def yaw_to(a, b):
    """Heading from a to b in degrees (0 north, 90 east)."""
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])) % 360


def look(pos, target):
    """Euler rotation [pitch, yaw, 0] that turns +Z from pos towards target (both x, y, z)."""
    dx, dy, dz = (target[i] - pos[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return [r(pitch), r(yaw % 360), 0]


def offset(x, z, yaw, right, ahead):
    """The point `right` metres to the right and `ahead` metres ahead of (x, z) facing yaw."""
    t = math.radians(yaw)
    return (x + ahead * math.sin(t) + right * math.cos(t),
            z + ahead * math.cos(t) - right * math.sin(t))


def camera(name, pos, rot, depth, rain, id=None, active=None, fov=55):
    cam = {"type": "Camera", "clearMode": 1 if rain else 0, "depth": depth, "fieldOfView": fov,
           "farClip": 900}
    if rain:
        cam["background"] = RAIN_SKY
    return node(name, id=id, active=active, pos=pos, rot=rot, comps=[cam])


def cut_rig(centre, yaw, distance, height, look_height, speed, rain, shake=None, fov=55):
    """The cut scene's own camera, on a pivot that the orbit camera turns slowly round the site.
    It draws over the chase camera waiting at the depot and over the director's cut-scene
    camera, which is mission 1's (it lives in CutScene1, so here it stays hidden)."""
    cx, cz = centre
    pitch = math.degrees(math.atan2(height - look_height, distance))
    cam = camera("Cut Camera", [0, height, -distance], [r(pitch), 0, 0], 1.5, rain, fov=fov)
    if shake:
        # A quick bob of the camera's holder reads as the ground shaking.
        cam = node("Shake", comps=[{"type": "Animator", "clip": "bob", "speed": shake[0],
                                    "amount": shake[1]}], children=[cam])
    rig = node("Cut Camera Rig", id="cutRig", pos=[cx, 0, cz], rot=[0, yaw, 0], children=[cam])
    target = node("Cut Camera Target", id="cutTarget", pos=[cx, 0, cz], rot=[0, yaw, 0], comps=[
        {"type": "CameraRotationHandler", "cameraParentPivot": "cutRig",
         "targetObject": "cutTarget", "cameraSpeed": speed}])
    return [rig, target]


def mover(name, template_or_node, start, goal_id, speed, min_dist=0.5, yaw=None, body=True):
    """A cut-scene object that goes straight to one waypoint and stays there (WayPointAI with
    Rand). Objects with a collider get a kinematic body so the moving collider is not ground."""
    obj = dict(template_or_node)
    obj["name"] = name
    # A template instance without an id cannot see the ids of the template it sits in.
    obj.setdefault("id", name[0].lower() + name.title().replace(" ", "")[1:] + "Mover")
    obj["position"] = [r(c) for c in start]
    if yaw is not None:
        obj["rotation"] = [0, r(yaw), 0]
    comps = list(obj.get("components", []))
    if body:
        comps.append({"type": "Rigidbody", "isKinematic": True})
    comps.append({"type": "WayPointAI", "WayPoints": [goal_id], "MinDist": min_dist,
                  "Speed": speed, "Rand": True})
    obj["components"] = comps
    return obj


def riser(name, at, arrive, effects, depth=40.0):
    """An effect that climbs out of the ground at `arrive` seconds: emitted below the road it is
    hidden, so it needs no timer. It comes up at 45 degrees (straight up has no heading), and its
    emitters lean back to stand upright."""
    x, y, z = at
    speed = depth * math.sqrt(2) / arrive
    start = [x, y - depth, z - depth]
    kids = [node(e.get("name", e["effect"].title()), rot=[45, 0, 0],
                 comps=[{k: v for k, v in e.items() if k != "name"} | {"type": "ParticleEffect"}])
            for e in effects]
    top = node(name + " Top", id=name.replace(" ", "") + "Top", pos=[x, y, z])
    # Within one fixed step of the top it stops, rather than stepping past and turning back.
    return [node(name, pos=start, comps=[{"type": "WayPointAI", "WayPoints": [top["id"]],
                                          "MinDist": r(max(0.1, speed * 0.015)),
                                          "Speed": r(speed), "Rand": True}],
                 children=kids), top]


def fire(name, pos, size=1.0, smoke="#3a3c40", id=None, active=None):
    s = size
    return node(name, id=id, active=active, pos=pos, children=[
        node("Flames", comps=[{"type": "ParticleEffect", "effect": "fire", "color": "#ff8a2a",
                               "rate": r(55 * s), "lifetime": 0.9, "speed": r(2.4 * s),
                               "size": r(0.7 * s), "area": [r(1.6 * s), 0, r(1.6 * s)]}]),
        node("Smoke", pos=[0, r(1.6 * s), 0], comps=[
            {"type": "ParticleEffect", "effect": "smoke", "color": smoke, "rate": r(16 * s),
             "lifetime": 5.0, "speed": r(2.2 * s), "size": r(1.5 * s),
             "area": [r(1.2 * s), 0, r(1.2 * s)]}])])


def smoke(name, pos, color="#55585d", rate=16, size=1.0, area=1.0):
    return node(name, pos=pos, comps=[
        {"type": "ParticleEffect", "effect": "smoke", "color": color, "rate": rate,
         "lifetime": 4.0, "speed": 1.6, "size": size, "area": [area, 0, area]}])


def rain(centre, rate=1400, area=90):
    return node("Site Rain", pos=[centre[0], 18, centre[1]], comps=[
        {"type": "ParticleEffect", "effect": "rain", "rate": rate, "lifetime": 1.8, "speed": 11,
         "size": 0.06, "area": [area, 0, area]}])


def beacon(x, z):
    """A tall light pillar over the site: seen over the roofs and, from above, on the map."""
    return node("Crash Beacon", id="beacon", pos=[x, 0, z], children=[
        part("Pillar", "cylinder", BEACON, [1.1, 70, 1.1], [0, 35, 0], emissive=True),
        part("Crown", "sphere", BEACON, [4.5, 4.5, 4.5], [0, 70, 0], emissive=True),
        part("Ground Ring", "cylinder", BEACON, [5.0, 0.05, 5.0], [0, 0.03, 0], emissive=True)])


def hud(text):
    """The mission's own line under the timer, on a canvas of its own below the main one."""
    label = node("Objective", comps=[
        {"type": "UIRect", "anchorMin": [0.5, 0.86], "anchorMax": [0.5, 0.86], "size": [1100, 64]},
        {"type": "Image", "shape": "rounded", "color": "#0d1526b3", "raycastTarget": False}],
        children=[node("Objective Text", comps=[
            {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1]},
            {"type": "Text", "text": text, "fontSize": 36, "color": YELLOW, "bold": True}])])
    return node("Mission Objective", id="hud", comps=[{"type": "Canvas", "sortOrder": -1}],
                children=[label])


def arrow(name, x, z, yaw, color):
    """A flat road arrow pointing along yaw, like mission 1's."""
    kids = [part("Shaft", "box", color, [0.9, 0.04, 3.2], [0, 0, -0.9], emissive=True),
            part("Head L", "box", color, [0.9, 0.04, 2.6], [-0.62, 0, 1.0], rot=[0, 45, 0],
                 emissive=True),
            part("Head R", "box", color, [0.9, 0.04, 2.6], [0.62, 0, 1.0], rot=[0, -45, 0],
                 emissive=True)]
    return node(name, pos=[r(x), 0.04, r(z)], rot=[0, r(yaw % 360), 0], children=kids)


def activity_point(point, size, items_removed):
    """The trigger where the vehicle is set down on the park point; done, it takes the beacon,
    the objective line and the other casualties with it."""
    (x, z), (w, length, yaw) = point, size
    return node("Activity Point", id="activityPoint", pos=[x, 0, z], rot=[0, yaw, 0], comps=[
        box_collider([w, 3, length], [0, 1.5, 0], trigger=True),
        {"type": "PointActivityController", "ObjectsRemoveOnExit": items_removed,
         "ProgressSlider": "activitySlider", "parkPoint": "parkPoint",
         "GarbageCollectedSource": {"object": "activityPoint", "component": "AudioSource"}},
        {"type": "AudioSource", "clip": "collect", "volume": 0.8}])


def park_point(park):
    """A sibling of the activity point, not its child: the point's own turn must not turn it."""
    px, pz, pyaw = park
    return node("Park Point", id="parkPoint", pos=[px, 0, pz], rot=[0, pyaw, 0])


def stretcher_spot(park):
    """Behind the parked vehicle, clear of the longest one (the fire engine, 9.1 m)."""
    px, pz, pyaw = park
    return offset(px, pz, pyaw, 0, -5.7)


def rescue(n, park, team, cam_pos, cam_look, rain, stretcher_yaw=None, patient_clothes=None):
    """The staged rescue of mission n: the team that appears behind the black-out, its camera,
    and the patient on the stretcher at the back of the parked vehicle (shown by the officer's
    walkNow)."""
    sx, sz = stretcher_spot(park)
    syaw = park[2] if stretcher_yaw is None else stretcher_yaw
    shirt, trousers = patient_clothes or ("#c0392b", "#2d3e63")
    patient = node("Patient On Stretcher", id="patient", active=False, children=[
        {"template": "Stretcher", "position": [r(sx), 0, r(sz)], "rotation": [0, r(syaw), 0]},
        lying("Patient", shirt, trousers, skin=n % 4, hair=(n + 1) % 4, pos=[r(sx), 0, r(sz)],
              yaw=r(syaw), height=0.82)])
    team_node = node("Rescue Team", id="team", active=False, children=list(team) + [patient])
    cam = camera("Rescue Camera", [r(c) for c in cam_pos], look(cam_pos, cam_look), 1, rain,
                 id="rescueCam", active=False)
    return node("Rescue", id="rescue", comps=[
        {"type": "RescueStrether", "resuceSoldiers": "team", "cutSceneCam": "rescueCam"}],
        children=[team_node, cam])


def paramedics_at(n, injured, park, y=0.0):
    """Two paramedics kneeling at the casualty (on the pavement when y is its height) and one
    bringing the kit from the vehicle."""
    x, z, yaw = injured
    a = offset(x, z, yaw, -0.9, 0.3)
    b = offset(x, z, yaw, 0.9, -0.2)
    px, pz, pyaw = park
    c = offset(px, pz, pyaw, 1.9, -3.6)
    return [paramedic("Paramedic 1", [r(a[0]), y, r(a[1])], r(yaw + 90), skin=n % 4,
                      hair=n % 3, pose="kneel"),
            paramedic("Paramedic 2", [r(b[0]), y, r(b[1])], r(yaw - 90), skin=(n + 2) % 4,
                      hair=(n + 1) % 3, pose="kneel"),
            paramedic("Paramedic 3", [r(c[0]), 0, r(c[1])], r(yaw_to(c, (x, z))),
                      skin=(n + 1) % 4, hair=(n + 2) % 3)]


def stop_sign():
    """The paddle the officer holds up for a second when he turns back (his fadeinout), as
    mission 1's officer does."""
    return node("Stop Sign", id="stopSign", active=False, pos=[0.36, 1.45, 0.3], children=[
        part("Handle", "cylinder", "#30353b", [0.04, 0.5, 0.04], [0, -0.2, 0]),
        part("Paddle", "cylinder", "#e02424", [0.4, 0.03, 0.4], [0, 0.15, 0], rot=[90, 0, 0],
             emissive=True)])


def officer_with_path(n, points, start_yaw, injured_id="injured"):
    """The officer walks his path from the first frame (he is on his way when the cut scene
    plays); the staged rescue's walkNow sends him back along it and swaps the casualty on the
    road for the patient on the stretcher. His arrays have one entry per mission; only this
    mission's is set."""
    path = node("Officer Path", id="officerPath", children=[
        node("P%d" % i, pos=[r(x), 0, r(z)]) for i, (x, z) in enumerate(points)])
    roads = [None] * MISSIONS
    starts = [None] * MISSIONS
    roads[n - 1] = "props%d/%s" % (n, injured_id)
    starts[n - 1] = "patient"
    x, z = points[0]
    cop = officer("Officer", [r(x), 0, r(z)], r(start_yaw), skin=(n + 1) % 4, hair=n % 4,
                  id="officer", comps=[
                      {"type": "PathFollower", "pathRoot": "officerPath", "speed": 1.3,
                       "turnSpeed": 220},
                      {"type": "policeRescuecontroller",
                       "sp": {"object": "officer", "component": "PathFollower"},
                       "roadpa": roads, "starturpa": starts, "fadeinout": "stopSign"}],
                  extra=[stop_sign()])
    return [cop, path]


def guidance(n):
    return node("Guidance", id="guidance", comps=[
        {"type": "PointerHandler", "Points": "props%d/activityPoint" % n,
         "DestinationObject": "endpoint", "PointerObject": PLAYER_POINTERS}])


def injured(name, pos, yaw, n, k=0, id=None, clothes=None):
    shirts = ["#2a6bd6", "#7a4fb5", "#e8eef2", "#f2a541", "#3aa0a8", "#c0392b"]
    trousers = ["#3b3f46", "#2d3e63", "#55483b", "#1d1f23"]
    shirt, legs = clothes or (shirts[(n + k) % len(shirts)], trousers[(n + 2 * k) % len(trousers)])
    return lying(name, shirt, legs, skin=(n + k) % 4, hair=(n + 3 * k) % 4,
                 pos=[r(pos[0]), r(pos[1]) if len(pos) == 3 else 0, r(pos[-1])], yaw=r(yaw), id=id)
