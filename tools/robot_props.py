"""What the robot yard switches and fires, for tools/gen_robotlevels.py: the switch volumes of
levels 1, 2, 4 and 10 (a movecar trigger and the pair of objects it swaps, one shown before, one
after, so the player sees what the switch did), and the water robot's cannon (a gun for the muzzle
flash and the sound, a turret for the water it throws, each shot removed after its life)."""

from scenegen import box_collider, node, part, r

RED = "#d62828"
WHITE = "#f4f5f2"
DARK = "#24282e"
YELLOW = "#ffcc33"
NAVY = "#0d1526"
WATER = "#bfe9ff"

# Where the truck comes down the east lane after rounding the divider's north end: every truck
# bound for its bay crosses this strip, and the robot never walks here.
LANE_SWITCH = dict(at=(5.25, 0, -11), size=(13.5, 3, 3))
# Across the bay's mouth: the truck noses in through it; the robot gets out beside the bay.
BAY_MOUTH_SWITCH = dict(at=(7, 0, -18.5), size=(4.4, 3, 3))


def switch_volume(n, fields, where):
    """The trigger of level n; fields names movecar's pair for that level."""
    refs = {k: v for k, v in fields.items()}
    return node("Switch Volume %d" % n, id="switch%d" % n, pos=where["at"], comps=[
        box_collider(where["size"], [0, where["size"][1] / 2, 0], trigger=True),
        dict({"type": "movecar"}, **refs)])


def cone_shape(name, at):
    """A traffic cone to look at (no collider: it stands where the truck is about to go)."""
    return node(name, pos=at, children=[
        part("Base", "box", DARK, [0.5, 0.06, 0.5], [0, 0.03, 0]),
        part("Cone", "cone", "#ff6a13", [0.38, 0.72, 0.38], [0, 0.42, 0]),
        part("Band", "cylinder", WHITE, [0.27, 0.1, 0.27], [0, 0.5, 0], emissive=True)])


def boom(name, obj_id, pivot, raised, active):
    """The arm of the lane gate, hinged at its post; no collider, the volume lifts it first."""
    return node(name, id=obj_id, active=active, pos=pivot, rot=[0, 0, -80 if raised else 0],
                children=[part("Arm", "box", WHITE, [10.4, 0.18, 0.18], [-5.2, 0, 0],
                               texture="hazard", tscale=[14, 1]),
                          part("Lamp", "sphere", RED, [0.22, 0.22, 0.22], [-10.3, 0.12, 0],
                               emissive=True)])


def level1_gate():
    """Level 1: a boom gate over the east lane, lifted by the truck (it carries the yard's gate
    tag, "cube1"); the robot walking about does not open it."""
    post_at = (11.6, 0, -14)
    pivot = (post_at[0] - 0.1, 1.05, post_at[2])
    return [
        node("Gate Post", pos=post_at, comps=[box_collider([0.4, 1.3, 0.4], [0, 0.65, 0])],
             children=[part("Post", "box", YELLOW, [0.4, 1.3, 0.4], [0, 0.65, 0]),
                       part("Motor", "box", DARK, [0.5, 0.4, 0.5], [0, 1.05, 0])]),
        boom("Gate Boom", "gateBoom1", pivot, False, True),
        boom("Gate Boom Raised", "gateBoomUp1", pivot, True, False),
        switch_volume(1, {"Truck11": "gateBoom1", "Truck12": "gateBoomUp1"}, LANE_SWITCH),
    ]


def level2_car():
    """Level 2: a car left across the bay's approach is pulled over against the divider as the
    truck comes down the lane. Where it stood it is a ghost to the truck (a trigger), since it
    is gone before the truck gets there; where it ends up it is solid."""
    return [
        {"template": "Sedan White", "name": "Parked Car", "id": "laneCar2",
         "position": [6.8, 0, -19], "rotation": [0, 75, 0],
         "components": [{"type": "BoxCollider", "isTrigger": True}]},
        {"template": "Sedan White", "name": "Parked Car Moved", "id": "laneCarAside2",
         "position": [2.2, 0, -24], "rotation": [0, 180, 0], "active": False},
        switch_volume(2, {"Truck21": "laneCar2", "Truck22": "laneCarAside2"}, LANE_SWITCH),
    ]


def fire_ground_gate(name, obj_id, z0, active):
    """Two barriers along the fire ground's edge, shut across the robot's way or slid aside."""
    return node(name, id=obj_id, active=active, children=[
        {"template": "Barrier", "position": [12.1, 0, r(z0 + 1)], "rotation": [0, 90, 0]},
        {"template": "Barrier", "position": [12.1, 0, r(z0 + 3)], "rotation": [0, 90, 0]}])


def level4_gate():
    """Level 4: the fire ground's barriers slide aside when the truck pulls into the bay, so the
    robot can walk from the parked truck to the skip."""
    return [
        fire_ground_gate("Fire Ground Gate", "groundGate4", -25, True),
        fire_ground_gate("Fire Ground Gate Open", "groundGateOpen4", -31, False),
        switch_volume(4, {"Truck41": "groundGate4", "Truck42": "groundGateOpen4"},
                      BAY_MOUTH_SWITCH),
    ]


def level10_cones():
    """Level 10: the bay is coned off until the truck comes down the lane; then the cones stand
    aside along the bay's right line."""
    across = [cone_shape("Cone %d" % i, [r(5.3 + 1.2 * i), 0, -20.6]) for i in range(4)]
    aside = [{"template": "TrafficCone", "position": [9.9, 0, r(-19.5 - 1.3 * i)]}
             for i in range(4)]
    return [
        node("Bay Cones", id="bayCones10", children=across),
        node("Bay Cones Aside", id="bayConesAside10", active=False, children=aside),
        switch_volume(10, {"Truck101": "bayCones10", "Truck102": "bayConesAside10"}, LANE_SWITCH),
    ]


SWITCHES = {1: level1_gate, 2: level2_car, 4: level4_gate, 10: level10_cones}


def switches_of(n):
    return SWITCHES[n]() if n in SWITCHES else []


# ---------------------------------------------------------------- the water cannon

SHOT_LIFE = 1.4  # seconds a thrown gob of water lasts before it is removed
# The turret pushes its shots along world -x scaled by this; the fire ground lies east (+x) of
# every bay the water robot stands at, so the scale is negative. About 12 m/s at 50 frames a second.
SHOT_PUSH = -16000


def spouts():
    """Sixteen spouts on the nozzle's face, used in turn, so the water comes as a spray."""
    kids = []
    for i in range(16):
        x, y = (i % 4 - 1.5) * 0.07, (i // 4 - 1.5) * 0.07
        kids.append(node("Spout %d" % i, id="spout%d" % i, pos=[r(x), r(y), 0.1]))
    return kids


def water_shot():
    """The template the turret copies: a gob of water that falls and is removed after its life."""
    return node("Water Shot", id="waterShot", active=False, comps=[
        {"type": "Rigidbody", "mass": 0.5, "drag": 0.05},
        {"type": "SphereCollider", "radius": 0.12},
        {"type": "DestroyObject", "lifeTime": SHOT_LIFE}], children=[
        part("Drop", "sphere", WATER, [0.3, 0.3, 0.3], [0, 0, 0], emissive=True),
        part("Spray", "sphere", "#e8f8ffa0", [0.5, 0.2, 0.5], [0, 0, 0])])


def nozzle():
    """The nozzle: while the fire control is held (the pointer, or Space) the gun flashes and
    hisses, and the turret throws water from the spouts."""
    flash = node("Muzzle Flash", id="muzzleFlash", active=False, children=[
        part("Flash", "sphere", "#e6fbff", [0.45, 0.45, 0.45], [0, 0, 0.15], emissive=True),
        node("Burst", comps=[{"type": "ParticleEffect", "effect": "water", "rate": 160,
                              "lifetime": 0.5, "speed": 6, "size": 0.22,
                              "area": [0.1, 0.1, 0.05]}])])
    return node("Nozzle", id="nozzle", pos=[0, 0.25, 1.0], rot=[-12, 0, 0], comps=[
        {"type": "AudioSource", "volume": 0.5},
        {"type": "GunController", "audio": {"object": "nozzle", "component": "AudioSource"},
         "shoot": "spray", "FireParticle": "muzzleFlash", "delay": 0.3},
        {"type": "TurretController", "rocket": {"object": "waterShot", "component": "Rigidbody"},
         "rocketSpawn": ["spout%d" % i for i in range(16)], "rocketSpeed": SHOT_PUSH,
         "delay": 0.1}], children=[flash, water_shot()] + spouts())


def spray_hud():
    """The fire control on screen while the water robot is out, over the right turn button and
    clear of the fire: hold the pad (any press fires) or Space on the keyboard."""
    return node("Water Hud", comps=[{"type": "Canvas", "sortOrder": 1}], children=[
        node("SprayPad", comps=[
            {"type": "UIRect", "anchorMin": [0.88, 0.44], "anchorMax": [0.88, 0.44],
             "size": [440, 120]},
            {"type": "Image", "color": "#5fe3ffd9", "shape": "rounded"}], children=[
            node("SprayLabel", comps=[
                {"type": "UIRect", "anchorMin": [0.5, 0.64], "anchorMax": [0.5, 0.64],
                 "size": [420, 56]},
                {"type": "Text", "text": "HOLD TO SPRAY", "fontSize": 40, "color": NAVY,
                 "bold": True}]),
            node("SprayKey", comps=[
                {"type": "UIRect", "anchorMin": [0.5, 0.24], "anchorMax": [0.5, 0.24],
                 "size": [420, 40]},
                {"type": "Text", "text": "OR HOLD SPACE", "fontSize": 28, "color": NAVY,
                 "bold": True}])])])


def door_ramp(door_x, door_z, width=6.0, length=1.2, height=0.25):
    """The kerb ramp at the depot's roller door, sloping down from the door sill to the yard: a
    wedge to look at and the same wedge as a convex mesh collider."""
    hw, hl = width / 2, length / 2
    verts = [[-hw, 0, -hl], [hw, 0, -hl], [hw, 0, hl], [-hw, 0, hl], [-hw, height, -hl],
             [hw, height, -hl]]
    tris = [0, 1, 2, 0, 2, 3, 0, 1, 5, 0, 5, 4, 4, 5, 2, 4, 2, 3, 1, 5, 2, 0, 4, 3]
    # Turned a quarter so the wedge's high back (local -z) meets the door and it falls to the east.
    return node("Door Ramp", pos=[r(door_x + hl), 0, door_z], rot=[0, 90, 0], comps=[
        {"type": "MeshCollider", "vertices": [[r(c) for c in v] for v in verts],
         "indices": tris, "convex": True}], children=[
        part("Ramp", "wedge", "#a9adb2", [width, height, length], [0, height / 2, 0],
             texture="noise")])
