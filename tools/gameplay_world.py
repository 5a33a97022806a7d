"""The gameplay scene's world outside the per-mission groups: the player's vehicles (one per garage
vehicle, in garage order), the cameras, the weather, the end point at the hospital, the
cut-scene buildings and the traffic on the city's routes."""

import math

from gameplay_hud import progress
from scenegen import box_collider, node, part, r

# Every vehicle's chase camera sits the same way behind it, so the map camera, which rides on the
# chase camera, can be set once: looking straight down from MAP_HEIGHT above the car.
CHASE_OFFSET = [0, 4.6, -11.5]
LOOK_HEIGHT = 1.2  # the chase camera looks at this height above the car
MAP_HEIGHT = 70.0
MAP_VIEWPORT = [0.795, 0.44, 0.19, 0.338]  # a square on a 16:9 screen, right of the road ahead
# Renderer layers: the route guide's chevrons show in the chase view only, its thick line on the
# map only; every other camera (cut scenes, the rescue) draws layer 0 alone.
ROAD_GUIDE_LAYER = 1
MAP_LINE_LAYER = 2
CHASE_LAYERS = 1 | 1 << ROAD_GUIDE_LAYER
MAP_LAYERS = 1 | 1 << MAP_LINE_LAYER
SUSPENSION_REST = 0.3
SUSPENSION_SAG = 0.09  # how far the springs settle under the body's weight


# How each garage vehicle pulls, how fast it goes and how hard it corners (m/s2 at full
# throttle, km/h, m/s2 sideways), in garage order: the ambulance, the fire engine, the police
# car, the rescue truck, the paramedic SUV, ranked as the garage's bars show them. The heavy
# ones pull harder than a real truck would, so a chase against the clock stays fun.
AMBULANCE = 0  # the garage's first vehicle
PERFORMANCE = [(4.5, 95, 7.5), (3.2, 80, 6.0), (6.0, 115, 9.0), (3.6, 85, 8.0), (5.2, 105, 7.8)]


def player_vehicle(i, vehicle, start, yaw):
    """Garage vehicle i as the player drives it: controller, body, siren, sounds, pointer."""
    vid = "vehicle%d" % i
    wheels = [c for c in vehicle["children"] if c["name"].startswith("Wheel")]
    radius = wheels[0]["children"][0]["scale"][0] / 2
    # The springs hang from above the wheel centres by their settled length.
    lift = SUSPENSION_REST - SUSPENSION_SAG
    positions = [[w["position"][0], r(w["position"][1] + lift), w["position"][2]] for w in wheels]
    box = vehicle["components"][0]
    roof = box["center"][1] + box["size"][1] / 2
    # The guidance pointer turns to face the goal; its arrow leans nose-up so that its face,
    # not its edge, looks back at the chase camera.
    arrow = node("Arrow", rot=[-32, 0, 0], children=[
        part("Shaft", "box", "#ffcc33", [0.42, 0.12, 1.5], [0, 0, -0.45], emissive=True),
        part("Head L", "box", "#ffcc33", [0.42, 0.12, 1.25], [-0.36, 0, 0.55], rot=[0, 40, 0],
             emissive=True),
        part("Head R", "box", "#ffcc33", [0.42, 0.12, 1.25], [0.36, 0, 0.55], rot=[0, -40, 0],
             emissive=True)])
    pointer = node("Pointer", id="pointer%d" % i, pos=[0, r(roof + 1.5), 0], children=[arrow])
    # Traffic brakes for colliders tagged "Player"; the body itself is tagged "Main" for the
    # zones, so a shell a little larger than the body carries the other tag. Only rays see the
    # shell: no zone hears it (a boarding zone tests "Player", some zones take any collider) and
    # it adds nothing to the body.
    c, size = box["center"], box["size"]
    shell = node("Bodywork", tag="Player", comps=[
        {"type": "BoxCollider", "size": [r(size[0] + 0.1), r(size[1] + 0.05), r(size[2] + 0.1)],
         "center": c, "raycastOnly": True}])
    kids = []
    if i == AMBULANCE:
        # The ambulance's back doors, which the hospital's ambulance bay listens for ("park2"):
        # a small box inside the body's own, so the body's shape and handling stay as they were.
        rear = c[2] - size[2] / 2
        kids.append(node("Back Doors", tag="park2", comps=[
            box_collider([1.6, 0.5, 0.4], [0, r(c[1]), r(rear + 0.25)])]))
    return {
        "template": "Vehicle %d" % i, "id": vid, "name": "Vehicle%d" % i, "tag": "Main",
        "active": False, "position": start, "rotation": [0, yaw, 0],
        "components": [
            {"type": "Rigidbody", "mass": 2400, "angularDrag": 0.4},
            {"type": "VehicleController", "acceleration": PERFORMANCE[i][0],
             "topSpeed": PERFORMANCE[i][1], "maxCornering": PERFORMANCE[i][2],
             "wheelRadius": r(radius),
             "suspensionRest": SUSPENSION_REST, "wheelPositions": positions,
             "wheelObjects": [vid + "/wheel" + k for k in ("FL", "FR", "RL", "RR")],
             "camera": "truckcam", "cameraOffset": CHASE_OFFSET, "canvas": "drvCanvas",
             "buttonControls": "drvButtons", "wheelControls": "drvWheel",
             "soundContainer": "sounds%d" % i,
             "engineSound": {"object": "sounds%d" % i, "component": "AudioSource"}}],
        "overrides": {"SirenSource": {"components": [
            {"type": "AudioSource", "clip": "siren", "loop": True, "volume": 0.55}]}},
        "children": [
            node("All Audio Sources", id="sounds%d" % i, comps=[
                {"type": "AudioSource", "clip": "engine", "loop": True, "playOnAwake": True,
                 "volume": 0.45}]),
            pointer, shell] + kids}


def map_camera(play_hud):
    """The map view rides on the chase camera and looks straight down on the car, heading up.
    The chase camera pitches down by `pitch`; the map camera's own pitch makes up the rest.
    The play HUD (driving controls, siren, cash) hangs under it: both come and go with play."""
    import math
    back, up = -CHASE_OFFSET[2], CHASE_OFFSET[1] - LOOK_HEIGHT
    pitch = math.degrees(math.atan2(up, back))
    t = math.radians(pitch)
    # Offset from the chase camera to the point above the car, in the chase camera's yawed frame,
    # turned into its pitched frame.
    y, z = MAP_HEIGHT - CHASE_OFFSET[1], back
    local = [0, y * math.cos(t) + z * math.sin(t), -y * math.sin(t) + z * math.cos(t)]
    return node("MapCamera", id="mapcam", active=False, pos=local, rot=[90 - pitch, 0, 0], comps=[
        {"type": "Camera", "clearMode": 1, "background": "#26302a", "depth": 2,
         "orthographic": True, "orthographicSize": 60, "nearClip": 1, "farClip": 160,
         "viewport": MAP_VIEWPORT, "layers": MAP_LAYERS}], children=[play_hud])


def truck_camera(play_hud):
    rain = node("RainFall", id="rain1", active=False, pos=[0, 12, 12], comps=[
        {"type": "ParticleEffect", "effect": "rain", "rate": 900, "lifetime": 1.6, "speed": 11,
         "size": 0.06, "area": [44, 0, 44]}])
    return node("TruckCamera", id="truckcam", pos=[-164, 5, -180], rot=[16, 90, 0], comps=[
        {"type": "Camera", "clearMode": 0, "depth": 0, "fieldOfView": 60, "farClip": 900,
         "layers": CHASE_LAYERS}],
        children=[map_camera(play_hud), rain])


def route_guide():
    """The driving route from the equipped vehicle to the guidance pointer's goal: a line on the
    map and chevrons on the road (built by the component), and the distance on the play HUD."""
    return node("RouteGuide", id="routeGuide", comps=[
        {"type": "RouteGuide", "Vehicles": ["vehicle%d" % i for i in range(5)],
         "DistanceText": "routeDistance", "mapLayer": MAP_LINE_LAYER,
         "roadLayer": ROAD_GUIDE_LAYER}])


def cut_scene_rig(centre, yaw):
    """The cut-scene camera on a pivot that turns slowly round the crash (the orbit camera)."""
    cam = node("CutSceneCamera", id="braincam", active=False, pos=[0, 12, -30], rot=[20, 0, 0],
               comps=[{"type": "Camera", "clearMode": 0, "depth": 1, "fieldOfView": 55,
                       "farClip": 900}])
    rig = node("CutSceneRig", id="cutRig", pos=[centre[0], 0, centre[1]], rot=[0, yaw, 0],
               children=[cam])
    target = node("CutSceneRigTarget", id="cutRigTarget", pos=[centre[0], 0, centre[1]],
                  rot=[0, yaw, 0], comps=[
                      {"type": "CameraRotationHandler", "cameraParentPivot": "cutRig",
                       "targetObject": "cutRigTarget", "cameraSpeed": 9}])
    return [rig, target]


def weather(centre):
    """RainFall2 and the overcast light of the rainy missions (the sun goes out in them)."""
    light = node("Overcast Light", rot=[58, -40, 0], comps=[
        {"type": "Light", "color": "#f2f4f7", "intensity": 0.75, "ambient": "#9ea4ad",
         "fog": "#6f7064", "fogDensity": 0.0022}])
    return node("RainFall2", id="rain2", active=False, pos=[centre[0], 16, centre[1]], comps=[
        {"type": "ParticleEffect", "effect": "rain", "rate": 1100, "lifetime": 1.8, "speed": 11,
         "size": 0.06, "area": [70, 0, 70]}], children=[light])


def local(parent, parent_yaw, at, yaw):
    """Position (x, z) and yaw `at` in the world, as a child of a parent at `parent` turned by
    `parent_yaw`."""
    t = math.radians(parent_yaw)
    dx, dz = at[0] - parent[0], at[1] - parent[1]
    # The parent's +X is (cos t, -sin t) in the world and its +Z (sin t, cos t).
    return [r(dx * math.cos(t) - dz * math.sin(t)), 0, r(dx * math.sin(t) + dz * math.cos(t))], \
        r((yaw - parent_yaw) % 360)


# The ambulance bay beside the hospital's stop bay, clear of the canopy: the ambulance backs in
# from the forecourt until its back doors (the "park2" box) stand over the bay's inner end.
AMBULANCE_BAY = (-173.4, 172.6, 90)  # the inner end's centre and the way a parked one faces
BAY_LENGTH, BAY_WIDTH = 12.0, 4.6
BAY_RED = "#ff5a5a"


def ambulance_bay(parent, parent_yaw):
    x, z, yaw = AMBULANCE_BAY
    yellow, white = "#f2c81f", "#f4f5f2"
    # In the bay's own frame: +Z out of the bay, +X across it; the inner end 2.6 m behind the
    # trigger's centre, the mouth BAY_LENGTH beyond that.
    inner, half = -2.6, BAY_WIDTH / 2
    mid = inner + BAY_LENGTH / 2
    marks = [part("Bay Side L", "box", yellow, [0.2, 0.02, BAY_LENGTH], [-half, 0.02, mid]),
             part("Bay Side R", "box", yellow, [0.2, 0.02, BAY_LENGTH], [half, 0.02, mid]),
             part("Bay End", "box", yellow, [BAY_WIDTH, 0.02, 0.2], [0, 0.02, inner + 0.1]),
             part("Bay Keep Clear", "box", white, [BAY_WIDTH - 0.4, 0.02, 1.2],
                  [0, 0.021, inner + 0.8], texture="hazard", tscale=[1.4, 1.4]),
             part("Bay Cross Bar", "box", BAY_RED, [1.2, 0.02, 4.0], [0, 0.022, mid]),
             part("Bay Cross Upright", "box", BAY_RED, [4.0, 0.02, 1.2], [0, 0.023, mid]),
             part("Bay Post L", "cylinder", BAY_RED, [0.2, 1.4, 0.2], [-half, 0.7, inner],
                  emissive=True),
             part("Bay Post R", "cylinder", BAY_RED, [0.2, 1.4, 0.2], [half, 0.7, inner],
                  emissive=True),
             # Seen over the forecourt and from the map: where the ambulance backs to.
             part("Bay Beacon", "cylinder", BAY_RED, [0.35, 9, 0.35], [-half - 0.6, 4.5, inner],
                  emissive=True),
             part("Bay Beacon Crown", "sphere", BAY_RED, [1.4, 1.4, 1.4], [-half - 0.6, 9.2, inner],
                  emissive=True)]
    pos, rot = local(parent, parent_yaw, (x, z), yaw)
    return node("Ambulance Bay", id="ambulanceBay", pos=pos, rot=[0, rot, 0], comps=[
        box_collider([BAY_WIDTH - 0.8, 2.0, 3.0], [0, 1.0, 0], trigger=True),
        {"type": "Ambulacepark", "parkingslider": {"object": "baySlider", "component": "Slider"}}],
        children=marks)


def end_point(bay, yaw):
    """The hospital: the vehicle's centre within 1.5 units of the stop bay's mark for eight
    frames completes the mission; so does the ambulance backed into the ambulance bay beside it
    (its bar reaching 50). The yellow stop-bay markings are the city's; this adds the goal's own
    marks and the ambulance bay."""
    green = "#33ff88"
    beacon = node("Hospital Beacon", id="endBeacon", children=[
        part("Pillar", "cylinder", green, [1.1, 70, 1.1], [0, 35, 0], emissive=True),
        part("Crown", "sphere", green, [4.5, 4.5, 4.5], [0, 70, 0], emissive=True),
        part("Stop Ring", "cylinder", green, [3.0, 0.05, 3.0], [0, 0.035, 0], emissive=True),
        part("Stop Ring Inner", "cylinder", "#1f3a2a", [2.4, 0.05, 2.4], [0, 0.04, 0])])
    label = node("Objective", comps=[
        {"type": "UIRect", "anchorMin": [0.5, 0.86], "anchorMax": [0.5, 0.86], "size": [1100, 64]},
        {"type": "Image", "shape": "rounded", "color": "#0d1526b3", "raycastTarget": False}],
        children=[node("Objective Text", comps=[
            {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1]},
            {"type": "Text", "text": "Take the patient to the hospital's ambulance bay",
             "fontSize": 36, "color": green, "bold": True}])])
    # The ambulance bay's bar shows from the pick-up on: it fills while the back doors are in.
    bar = progress("BaySlider", "baySlider", [0.5, 0.18], "BACK INTO THE BAY", 50, BAY_RED)
    del bar["active"]
    hud = node("Hospital Objective", comps=[{"type": "Canvas", "sortOrder": -1}],
               children=[label, bar])
    controllers = [{"object": "vehicle%d" % i, "component": "VehicleController"} for i in range(5)]
    return node("EndPoint", id="endpoint", active=False, pos=[bay[0], 0, bay[1]], rot=[0, yaw, 0],
                comps=[{"type": "EndPointManager", "DisableObjOnEnter": "endBeacon",
                        "TruckController": controllers, "ProgressSlider": "stopSlider"}],
                children=[beacon, hud, ambulance_bay(bay, yaw)])


def cut_scene_buildings(centre):
    """The director's three cut-scene objects, for mission 1 at the Super Market: a news
    helicopter over the crash (gone when play starts), the store's screen that pulses during the
    cut scene and the road-closed sign that goes up two seconds into play."""
    cx, cz = centre
    rotor = node("Rotor", pos=[0, 1.55, 0], comps=[
        {"type": "HeliFanRotation", "Speed": 900, "HeliAxisToRotate": 1}], children=[
        part("Blade 1", "box", "#30353b", [0.25, 0.05, 9], [0, 0, 0]),
        part("Blade 2", "box", "#30353b", [9, 0.05, 0.25], [0, 0, 0])])
    heli = node("Building1", id="building1", pos=[cx + 5, 11, cz - 9], rot=[6, 40, 0], comps=[
        {"type": "Animator", "clip": "bob", "speed": 0.35, "amount": [0, 0.8, 0]}], children=[
        part("Cabin", "sphere", "#1f4fd6", [2.2, 2.1, 3.6], [0, 0.5, 0.3]),
        part("Window", "sphere", "#3e5670", [1.8, 1.3, 1.6], [0, 0.75, 1.35]),
        part("Tail", "box", "#1f4fd6", [0.35, 0.4, 4.2], [0, 0.7, -3.4]),
        part("Fin", "box", "#f4f5f2", [0.1, 1.1, 0.8], [0, 1.2, -5.3]),
        part("Skid L", "box", "#30353b", [0.12, 0.12, 3.2], [-0.85, -0.65, 0.2]),
        part("Skid R", "box", "#30353b", [0.12, 0.12, 3.2], [0.85, -0.65, 0.2]),
        part("News Band", "box", "#f4f5f2", [2.25, 0.35, 1.6], [0, 0.35, -0.4]), rotor])
    # A warning board on a trailer at the kerb before the crash, facing the oncoming traffic.
    lamps = [part("Lamp %d" % k, "sphere", "#ffb21e", [0.32, 0.32, 0.12], [x, y, 0.09],
                  emissive=True)
             for k, (x, y) in enumerate([(-0.8, 0.5), (-0.4, 0.5), (0, 0.5), (0.4, 0.5), (0.8, 0.5),
                                         (0.4, 0), (0.8, 0), (0.4, -0.5), (0.8, -0.5),
                                         (-0.8, 0), (-0.8, -0.5), (0, -0.5), (-0.4, -0.5)])]
    screen = node("Building2", id="building2", pos=[cx - 36, 0, cz - 6.6], rot=[0, 270, 0],
                  children=[
        part("Trailer", "box", "#f2c81f", [1.6, 0.5, 2.2], [0, 0.7, 0]),
        part("Wheel L", "cylinder", "#1c1c1e", [0.6, 0.2, 0.6], [-0.85, 0.3, 0], rot=[0, 0, 90]),
        part("Wheel R", "cylinder", "#1c1c1e", [0.6, 0.2, 0.6], [0.85, 0.3, 0], rot=[0, 0, 90]),
        part("Mast", "box", "#30353b", [0.15, 1.6, 0.15], [0, 1.7, 0]),
        node("Board", pos=[0, 3.2, 0], comps=[
            {"type": "Animator", "clip": "pulse", "speed": 1.5}], children=[
            part("Panel", "box", "#1d1f23", [2.3, 1.6, 0.12], [0, 0, 0])] + lamps)])
    sign = node("Building3", id="building3", active=False, pos=[cx + 13, 0, cz + 2.5],
                rot=[0, 270, 0], children=[
        {"template": "Barrier", "position": [0, 0, 0]},
        part("Sign Post", "cylinder", "#c3c8ce", [0.1, 2.2, 0.1], [0, 1.1, 0.4]),
        part("Sign", "box", "#d62828", [1.4, 0.9, 0.05], [0, 2.1, 0.4], emissive=True),
        part("Sign Bar", "box", "#f4f5f2", [1.0, 0.22, 0.06], [0, 2.1, 0.43], emissive=True)])
    return node("CutSceneBuildings", children=[heli, screen, sign])


TRAFFIC_MODELS = ["Sedan White", "Hatchback Red", "Van Blue", "Sedan Silver", "Hatchback Teal",
                  "Sedan Black", "Van Grey", "Hatchback White", "Sedan Green", "Sedan Red"]


def traffic(routes):
    """Cars spread along the city's three routes, about one per 200 m of lane; each starts on
    its waypoint heading for the next (its pointer), so no car turns back to the first one.
    They brake for the player's vehicle (its shell is tagged "Player"), which passes them."""
    import math
    cars, k = [], 0
    for route, count in (("routeA", 5), ("routeB", 9), ("routeC", 6)):
        points = routes[route]
        for n in range(count):
            at = (n * len(points)) // count + 1
            x, z = points[at]
            nx, nz = points[(at + 1) % len(points)]
            yaw = math.degrees(math.atan2(nx - x, nz - z))
            model = TRAFFIC_MODELS[k % len(TRAFFIC_MODELS)]
            wheels = {w: {"components": [{"type": "HeliFanRotation", "Speed": 700}]}
                      for w in ("Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR")}
            cars.append({
                "template": model, "name": "Traffic Car %d" % k, "tag": "Obstacle",
                "position": [x, 0, z], "rotation": [0, r(yaw), 0],
                "components": [
                    {"type": "Rigidbody", "isKinematic": True},
                    {"type": "NavAgent", "speed": 4, "acceleration": 5, "angularSpeed": 150,
                     "radius": 1.3, "height": 1.6, "stoppingDistance": 0.5},
                    # Waypoints[0] is the group itself, so waypoint `at` is element at + 1;
                    # the car heads for the next one.
                    {"type": "CarRouteController", "WaypointGroup": "city/" + route,
                     "pointer": (at + 1) % len(points) + 1}],
                "overrides": wheels})
            k += 1
    return node("Traffic", id="traffic", children=cars)
