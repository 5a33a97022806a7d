"""The crew's run to the vehicle at the depot, in the missions that start with the crew on foot
(BOARDING): the call comes in while the crew is in the station, so after the cut scene a
paramedic runs from the bay doors to the parked vehicle, and the boarding zone at its door
fades the screen, swaps the crew for the vehicle and starts the siren.

    Level (from the first frame, so the director's enableAmbulance finds the zone):
        the boarding zone (a glowing mark at the driver's door, TruckInHandler, trigger) and
        the fade image on a canvas of its own over everything
    Props (from the end of the cut scene, the zone's CharacterObjs):
        the paramedic (tagged "Player", a capsule, CharacterController, CrewOnFoot: the vehicle
        waits while the crew is on foot), the camera on the apron that keeps the runner in view,
        the route to the door (a RouteGuide with the runner as its vehicle), a marker over the
        door, and the walking HUD: the prompt, the distance and the on-screen stick

The zone's TruckObjs are the driving controls, which the crew hides while it walks. Its siren
is left empty: it sounds the boarded vehicle's, as the director's siren buttons find it."""

import math

from missions_common import camera, look
from people import standing
from scenegen import node, part, r

BOARDING = (3, 8, 14)  # missions whose crew starts in the station
GREEN = "#33ff88"
INK = "#0d1526"
CREW_LAYER = 3  # the runner's route chevrons: only the crew camera draws them
UNSEEN_LAYER = 4  # the runner's route guide also draws a map line; no camera shows it
RUN_SPEED = 3.6


def door(depot):
    """The boarding zone's centre: beside the driver's door of a vehicle parked on the depot's
    start, on its left (the vehicles are 2.5 m wide at most and face along the depot's yaw)."""
    (x, z), yaw = depot
    t = math.radians(yaw)
    ahead, left = 1.0, 2.75
    return (x + ahead * math.sin(t) - left * math.cos(t), z + ahead * math.cos(t) + left * math.sin(t))


def crew_start(depot):
    """Outside the station's bay doors, 21 m behind and to the left of the parked vehicle."""
    (x, z), _ = depot
    return (x - 20.5, z + 10.0)


def level_nodes(n, depot):
    """The Level template's boarding zone and fade image."""
    zx, zz = door(depot)
    props = "props%d/" % n
    zone = node("Boarding Zone", id="boardingZone", pos=[r(zx), 0, r(zz)], scale=[2.6, 0.05, 2.6],
                comps=[
                    {"type": "MeshRenderer", "mesh": "cylinder", "color": GREEN, "emissive": True},
                    # 2 m tall once scaled, standing on the ground.
                    {"type": "BoxCollider", "size": [1, 40, 1], "center": [0, 20, 0],
                     "isTrigger": True},
                    {"type": "TruckInHandler",
                     "CharacterObjs": [props + "crew", props + "crewCam", props + "crewRoute",
                                       props + "doorMarker", props + "walkHud"],
                     "TruckObjs": ["drvCanvas"],
                     "FadeInFadeOutImage": {"object": "boardingFade", "component": "Image"}}])
    fade = node("Boarding Fade Canvas", comps=[{"type": "Canvas", "sortOrder": 20}], children=[
        node("Boarding Fade", id="boardingFade", active=False, comps=[
            {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1]},
            {"type": "Image", "color": INK, "raycastTarget": False}])])
    return [zone, fade]


def walk_hud():
    """What the player reads and holds while the crew is on foot."""
    def text(value, size, color="#ffffff"):
        return {"type": "Text", "text": value, "fontSize": size, "color": color, "bold": True}

    prompt = node("Run Prompt", comps=[
        {"type": "UIRect", "anchorMin": [0.5, 0.76], "anchorMax": [0.5, 0.76], "size": [900, 120]},
        {"type": "Image", "shape": "rounded", "color": INK + "cc", "raycastTarget": False}],
        children=[
            node("Run Prompt Text", comps=[
                {"type": "UIRect", "anchorMin": [0, 0.45], "anchorMax": [1, 1]},
                text("RUN TO YOUR VEHICLE", 44, GREEN)]),
            node("Run Prompt Keys", comps=[
                {"type": "UIRect", "anchorMin": [0, 0.05], "anchorMax": [1, 0.45]},
                text("ARROWS OR WASD, OR DRAG ON THE LEFT", 28)])])
    distance = node("Run Distance Box", comps=[
        {"type": "UIRect", "anchorMin": [0.5, 0.67], "anchorMax": [0.5, 0.67], "size": [200, 60]},
        {"type": "Image", "shape": "rounded", "color": INK + "b3", "raycastTarget": False}],
        children=[node("Run Distance", id="runDistance", comps=[
            {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1]}, text("-- m", 38, GREEN)])])
    # Press anywhere on the left of the screen and drag, as on the robot yard.
    stick = node("Crew Stick", id="crewStick", comps=[
        {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0.5, 0.6]},
        {"type": "Joystick", "radius": 110}], children=[
        node("Crew Stick Base", comps=[
            {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "size": [260, 260],
             "position": [230, 220]},
            {"type": "Image", "shape": "circle", "color": INK + "88", "raycastTarget": False}]),
        node("Crew Stick Knob", comps=[
            {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "size": [110, 110],
             "position": [230, 220]},
            {"type": "Image", "shape": "circle", "color": "#ffcc33e0", "raycastTarget": False}])])
    return node("Walk HUD", id="walkHud", comps=[{"type": "Canvas", "sortOrder": -1}],
                children=[prompt, distance, stick])


def props_nodes(n, depot, rain):
    """The Props template's crew on foot, its camera, route, door marker and HUD."""
    (vx, vz), vyaw = depot
    sx, sz = crew_start(depot)
    zx, zz = door(depot)
    facing = math.degrees(math.atan2(zx - sx, zz - sz)) % 360
    crew = standing("Paramedic", "#2f7d4f", "#26553a", skin=n % 4, hair=(n + 1) % 4,
                    vest="#d5e61f", walking=True, pos=[r(sx), 0, r(sz)], yaw=r(facing), id="crew",
                    comps=[
                        {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8,
                         "center": [0, 0.9, 0]},
                        {"type": "CharacterController", "camera": "crewCam", "speed": RUN_SPEED,
                         "radius": 0.4, "height": 1.8},
                        {"type": "CrewOnFoot"}],
                    extra=[node("Crew Focus", id="crewFocus", pos=[0, 1.2, 0])])
    crew["tag"] = "Player"  # what the boarding zone listens for
    # On the apron behind the bay doors' corner, high enough to see the runner and the vehicle;
    # it turns to keep the runner in view, so up on the stick runs where it looks.
    cam_pos = (sx - 2.0, 5.5, sz + 7.0)
    cam = camera("Crew Camera", [r(c) for c in cam_pos], look(cam_pos, (zx, 1.0, zz)), 1.2, rain,
                 id="crewCam", fov=58)
    cam["components"][0]["layers"] = 1 | 1 << CREW_LAYER
    cam["components"].append({"type": "PointerHandler", "Points": "crewFocus",
                              "DestinationObject": "crewFocus",
                              "PointerObject": ["crewCam"] * 5})
    route = node("Crew Route", id="crewRoute", comps=[
        {"type": "RouteGuide", "Vehicles": ["crew"] * 5, "Target": "level%d/boardingZone" % n,
         "DistanceText": "runDistance", "color": GREEN, "mapLayer": UNSEEN_LAYER,
         "roadLayer": CREW_LAYER, "roadAhead": 40, "chevronSpacing": 3}])
    marker = node("Door Marker", id="doorMarker", pos=[r(zx), 0, r(zz)], children=[
        part("Marker Post", "cylinder", GREEN, [0.12, 3.2, 0.12], [0, 1.6, 0], emissive=True),
        part("Marker Head", "sphere", GREEN, [0.6, 0.6, 0.6], [0, 3.4, 0], emissive=True)])
    return [node("Crew On Foot", children=[crew, cam, route, marker, walk_hud()])]
