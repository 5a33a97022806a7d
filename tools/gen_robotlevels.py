"""The robot-and-truck levels (scene "RobotLevels", build index 4): a fenced rescue yard with the
depot, the truck lane and the truck bay, and the fire ground east of the bay, all of primitives
and the vehicle templates.

What the level logic needs, by name: the robot "Idle" (walks under the joystick), the truck
"Maintruck" (a vehicle controller), the water robot "Robotwater", the second robot "Robosecond",
the markers "Robotpos", "Truckpos" and "SecRobopos", the staging camera tagged "cam", the results
flow on "Canvas", and one object per level ("Level1".."Level10") holding that level's bays
(tagged "park1".."park6"), truck models, fires and patients. The robot, the truck, the second
robot and the ambulance each carry a Parking with the same references.

The robot cameras stand on the yard mast and turn to follow their robot (a PointerHandler aimed
at a point on the robot); the walking stick is read in the camera's heading, so up on the stick
is always up on the screen.

Run from anywhere: python3 tools/gen_robotlevels.py [--out ROOT], or all generators in order
with python3 tools/gen_all.py."""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep tools/ free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import mission_data  # noqa: E402
from robot_props import door_ramp, nozzle, spray_hud, switches_of  # noqa: E402
from scenegen import box_collider, generated, node, part, r, scene_folder, write  # noqa: E402

WHITE = "#f4f5f2"
DARK = "#24282e"
NAVY = "#0d1526"
YELLOW = "#ffcc33"
ORANGE = "#ff7a1a"
RED = "#d62828"
GREEN = "#33ff88"
CYAN = "#5fe3ff"
CONCRETE = "#b9bcc0"
GLASS = "#3e5670"

# Yard plan (metres, +X east, +Z north, ground at y = 0).
YARD_MIN, YARD_MAX = (-32, -42), (32, 32)
ROBOT_START = (-15, 0, -25)  # "Robotpos", in front of the depot door
TRUCK_START = (-7, 0, -25)  # "Truckpos", the truck facing north
BOARDING = (-7, 0, -30.6)  # behind the truck's tail
TRUCK_BAY = (7, 0, -26)  # the truck comes down the east lane and stops facing south
ROBOT_OUT = (10.8, 0, -26)  # "SecRobopos", beside the parked truck
MAST = (1, 0, -37)  # the camera mast at the south end of the divider
MAST_HEIGHT = 12


def yaw_to(frm, to):
    return r(math.degrees(math.atan2(to[0] - frm[0], to[2] - frm[2])))


def ref(obj_id, component):
    return {"object": obj_id, "component": component}


def bind(target, op, component=None, arg=None):
    b = {"target": target, "op": op}
    if component:
        b["component"] = component
    if arg is not None:
        b["arg"] = arg
    return b


# ---------------------------------------------------------------- UI helpers

def rect(anchor, size=None, anchor_max=None, position=None, pivot=None):
    c = {"type": "UIRect", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor)}
    if size is not None:
        c["size"] = list(size)
    if position is not None:
        c["position"] = list(position)
    if pivot is not None:
        c["pivot"] = list(pivot)
    return c


def full():
    return rect((0, 0), anchor_max=(1, 1))


def text(t, size=40, color=WHITE, bold=False, align=None):
    c = {"type": "Text", "text": t, "fontSize": size, "color": color}
    if bold:
        c["bold"] = True
    if align is not None:
        c["align"] = align
    return c


def image(color, shape=None, raycast=None):
    c = {"type": "Image", "color": color}
    if shape:
        c["shape"] = shape
    if raycast is not None:
        c["raycastTarget"] = raycast
    return c


def label(name, t, anchor, size, font=40, color=WHITE, bold=False, align=None, id=None):
    return node(name, id=id, comps=[rect(anchor, size), text(t, font, color, bold, align)])


def button(name, anchor, size, face, caption, on_click=None, held=None, id=None, active=None,
           icon=None, caption_color=NAVY, font=40, shape="rounded", extra=None):
    b = {"type": "Button"}
    if on_click:
        b["onClick"] = on_click
    if held:
        b["whileHeld"] = held
    kids = []
    if icon:
        kids.append(node(name + " Icon", comps=[rect((0.5, 0.5), (size[1] * 0.55, size[1] * 0.55)),
                                                image(caption_color, icon, raycast=False)]))
    if caption:
        kids.append(node(name + " Label", comps=[full(), text(caption, font, caption_color, True)]))
    kids += extra or []
    return node(name, id=id, active=active, comps=[rect(anchor, size), image(face, shape), b],
                children=kids)


# ---------------------------------------------------------------- models

def robot_body(main, trim, visor=CYAN, beacon="#ffb21e"):
    """A tracked rescue robot about 2 m tall, origin between its tracks, facing +Z."""
    s = 1.15
    def p(name, mesh, color, size, pos, rot=None, emissive=False, texture=None):
        return part(name, mesh, color, [c * s for c in size], [c * s for c in pos], rot=rot,
                    emissive=emissive, texture=texture)
    return node("Model", children=[
        p("Track L", "box", DARK, [0.26, 0.42, 1.0], [-0.36, 0.21, 0]),
        p("Track R", "box", DARK, [0.26, 0.42, 1.0], [0.36, 0.21, 0]),
        p("Wheel L", "cylinder", "#5c636d", [0.3, 0.28, 0.3], [-0.36, 0.21, 0.38], rot=[0, 0, 90]),
        p("Wheel R", "cylinder", "#5c636d", [0.3, 0.28, 0.3], [0.36, 0.21, 0.38], rot=[0, 0, 90]),
        p("Hip", "box", "#3b4048", [0.5, 0.22, 0.6], [0, 0.5, 0]),
        p("Torso", "box", main, [0.8, 0.62, 0.56], [0, 0.92, 0]),
        p("Chest Band", "box", trim, [0.82, 0.12, 0.58], [0, 1.0, 0]),
        p("Chest Lamp", "box", visor, [0.26, 0.1, 0.02], [0, 0.8, 0.29], emissive=True),
        p("Neck", "cylinder", "#3b4048", [0.18, 0.12, 0.18], [0, 1.28, 0]),
        p("Head", "box", WHITE, [0.52, 0.36, 0.44], [0, 1.5, 0]),
        p("Visor", "box", visor, [0.42, 0.12, 0.02], [0, 1.53, 0.225], emissive=True),
        p("Antenna", "cylinder", DARK, [0.03, 0.3, 0.03], [0.16, 1.82, -0.1]),
        p("Beacon", "sphere", beacon, [0.11, 0.11, 0.11], [0.16, 1.98, -0.1], emissive=True),
        p("Shoulder L", "sphere", trim, [0.26, 0.26, 0.26], [-0.5, 1.12, 0]),
        p("Shoulder R", "sphere", trim, [0.26, 0.26, 0.26], [0.5, 1.12, 0]),
        p("Arm L", "cylinder", "#5c636d", [0.14, 0.5, 0.14], [-0.52, 0.86, 0.08], rot=[-20, 0, 0]),
        p("Arm R", "cylinder", "#5c636d", [0.14, 0.5, 0.14], [0.52, 0.86, 0.08], rot=[-20, 0, 0]),
        p("Claw L", "box", DARK, [0.16, 0.16, 0.2], [-0.52, 0.62, 0.2]),
        p("Claw R", "box", DARK, [0.16, 0.16, 0.2], [0.52, 0.62, 0.2]),
    ])


def walker(name, obj_id, main, trim, cam_id, extra=None):
    comps = [
        {"type": "CapsuleCollider", "radius": 0.45, "height": 2.0, "center": [0, 1.0, 0]},
        {"type": "CharacterController", "camera": cam_id, "speed": 3.6, "radius": 0.45,
         "height": 2.0},
    ]
    kids = [robot_body(main, trim), node("Camera Target", id=obj_id + "Aim", pos=[0, 1.1, 0])]
    kids += extra or []
    return node(name, id=obj_id, active=False, pos=ROBOT_START, comps=comps, children=kids)


def fire(name, at, size=1.0, obj_id=None, lift=0.4):
    """Flames and a smoke column over a burning thing (lift: how high the flames start, on
    its roof or bonnet); switched off when the fire is out."""
    return node(name, id=obj_id, pos=at, children=[
        node("Flames", pos=[0, lift, 0], comps=[
            {"type": "ParticleEffect", "effect": "fire", "rate": r(70 * size), "lifetime": 0.9,
             "speed": r(2.6 * size), "size": r(0.8 * size),
             "area": [r(1.6 * size), 0, r(1.3 * size)]}]),
        node("Smoke", pos=[0, lift + 1.6 * size, 0], comps=[
            {"type": "ParticleEffect", "effect": "smoke", "color": "#4a4d52", "rate": 12,
             "lifetime": 4.5, "speed": 1.8, "size": r(1.4 * size), "area": [r(1.2 * size), 0, 1]}]),
        part("Glow", "cylinder", "#ff8a2a80", [2.6 * size, 0.02, 2.6 * size], [0, 0.02, 0],
             emissive=True),
        {"name": "Crackle", "components": [
            {"type": "AudioSource", "clip": "fire", "loop": True, "playOnAwake": True,
             "volume": 0.25}]},
    ])


def bay(name, tag, at, yaw, color, trigger=(2, 2, 2), active=True, pad=2.4, trigger_z=0):
    """A trigger volume with a glowing pad and a bobbing arrow over it."""
    return node(name, id=name, tag=tag, pos=at, rot=[0, yaw, 0], active=active, comps=[
        box_collider(trigger, [0, trigger[1] / 2, trigger_z], trigger=True)], children=[
        part("Pad", "cylinder", color + "66", [pad, 0.02, pad], [0, 0.02, 0], emissive=True),
        part("Ring", "cylinder", color, [pad + 0.3, 0.01, pad + 0.3], [0, 0.01, 0], emissive=True),
        node("Arrow", pos=[0, 3.2, 0], comps=[{"type": "Animator", "clip": "bob", "speed": 0.8,
                                                "amount": [0, 0.35, 0]}], children=[
            part("Head", "cone", color, [0.7, 0.8, 0.7], [0, 0, 0], rot=[180, 0, 0],
                 emissive=True)]),
    ])


def truck_model(name, at, yaw, active):
    """The rescue truck as scenery: where it waits, or where it was parked."""
    return {"template": "Vehicle 3", "name": name, "id": name, "position": list(at),
            "rotation": [0, yaw, 0], "active": active}


def patient(name, at, yaw):
    return node(name, id=name, pos=at, rot=[0, yaw, 0], children=[
        part("Blanket", "box", "#e8e0c8", [0.7, 0.25, 1.6], [0, 0.13, -0.1]),
        part("Jacket", "box", "#2f6fd6", [0.6, 0.28, 0.7], [0, 0.16, 0.35]),
        part("Head", "sphere", "#e2b48c", [0.28, 0.26, 0.3], [0, 0.17, 0.9]),
        node("Help", pos=[0, 1.6, 0], comps=[{"type": "Animator", "clip": "pulse", "speed": 1.2}],
             children=[part("Cross V", "box", RED, [0.18, 0.6, 0.06], [0, 0, 0], emissive=True),
                       part("Cross H", "box", RED, [0.6, 0.18, 0.06], [0, 0, 0], emissive=True)]),
    ])


def cone(at):
    return {"template": "TrafficCone", "position": list(at)}


def barrier(at, yaw=0):
    return {"template": "Barrier", "position": list(at), "rotation": [0, yaw, 0]}


def pallets(at):
    kids = []
    for i, (x, z, h) in enumerate([(0, 0, 0), (1.3, 0.2, 0), (0.5, 1.2, 0), (0.6, 0.5, 0.5)]):
        kids.append(part("Pallet %d" % i, "box", "#a8793f", [1.2, 0.5, 1.0], [x, 0.25 + h, z],
                         texture="wood"))
    return node("Pallets", pos=at, comps=[box_collider([2.6, 1.0, 2.3], [0.6, 0.5, 0.6])],
                children=kids)


def dumpster(at, yaw):
    return node("Dumpster", pos=at, rot=[0, yaw, 0],
                comps=[box_collider([2.2, 1.4, 1.4], [0, 0.7, 0])],
                children=[part("Bin", "box", "#2e7d4f", [2.2, 1.2, 1.4], [0, 0.7, 0]),
                          part("Lid", "box", "#23603c", [2.25, 0.08, 1.45], [0, 1.33, 0],
                               rot=[8, 0, 0])])


def drums(at):
    kids = []
    for i, (x, z) in enumerate([(0, 0), (0.75, 0.1), (0.3, 0.7), (-0.5, 0.6), (1.1, 0.8)]):
        kids.append(part("Drum %d" % i, "cylinder", "#c0392b" if i % 2 else "#1f4fd6",
                         [0.62, 0.95, 0.62], [x, 0.48, z]))
        kids.append(part("Drum %d Hoop" % i, "cylinder", DARK, [0.64, 0.06, 0.64], [x, 0.7, z]))
    return node("Oil Drums", pos=at, comps=[box_collider([2.4, 1.0, 1.8], [0.3, 0.5, 0.4])],
                children=kids)


def container(name, at, yaw, color):
    return node(name, pos=at, rot=[0, yaw, 0], comps=[box_collider([2.5, 2.6, 6.0], [0, 1.3, 0])],
                children=[part("Box", "box", color, [2.5, 2.6, 6.0], [0, 1.3, 0], texture="stripes",
                               tscale=[6, 1]),
                          part("Doors", "box", "#5c636d", [2.3, 2.4, 0.05], [0, 1.3, -3.01])])


def star_podium(at):
    return node("Podium", pos=at, children=[
        part("Step", "cylinder", "#1f4fd6", [3.0, 0.3, 3.0], [0, 0.15, 0]),
        part("Step Rim", "cylinder", YELLOW, [3.1, 0.06, 3.1], [0, 0.31, 0], emissive=True),
    ])


# ---------------------------------------------------------------- the yard

def ground_and_walls():
    (x0, z0), (x1, z1) = YARD_MIN, YARD_MAX
    w, d = x1 - x0, z1 - z0
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    objs = [
        node("Grass", pos=[0, -0.03, 0], scale=[360, 0.02, 360], comps=[
            {"type": "MeshRenderer", "mesh": "box", "color": "#8fcf6a", "texture": "grass",
             "textureScale": [60, 60]}]),
        node("Yard", tag="Road", pos=[cx, -0.5, cz], comps=[
            {"type": "MeshRenderer", "mesh": "box", "color": "#858d96"},
            box_collider()], scale=[w, 1, d]),
    ]
    # Low walls all round, and the grass beyond them is out of reach.
    walls = [("Wall South", [cx, 0.5, z0 - 0.3], [w + 1.2, 1.0, 0.6]),
             ("Wall North", [cx, 0.5, z1 + 0.3], [w + 1.2, 1.0, 0.6]),
             ("Wall West", [x0 - 0.3, 0.5, cz], [0.6, 1.0, d]),
             ("Wall East", [x1 + 0.3, 0.5, cz], [0.6, 1.0, d])]
    for name, pos, size in walls:
        objs.append(node(name, pos=pos, comps=[box_collider(size)], children=[
            part("Block", "box", CONCRETE, size, [0, 0, 0], texture="noise"),
            part("Cap", "box", RED, [size[0] + 0.02, 0.12, size[2] + 0.02], [0, 0.5, 0])]))
    return objs


def markings():
    """Lane lines, the truck bay outline and the painted apron of the fire ground."""
    line = "#ffffffd0"
    yel = "#ffd21f"
    kids = []
    # The centre line of the truck lane, up the west side of the divider.
    for i, z in enumerate(range(-36, 26, 6)):
        kids.append(part("Lane West %d" % i, "box", line, [0.2, 0.01, 3], [-3.5, 0.006, z]))
    # Truck bay outline, open to the north where the truck comes in; a wall closes the south.
    bx, _, bz = TRUCK_BAY
    kids += [part("Bay Left", "box", yel, [0.25, 0.01, 10.5], [bx - 2.2, 0.008, bz]),
             part("Bay Right", "box", yel, [0.25, 0.01, 10.5], [bx + 2.2, 0.008, bz]),
             part("Bay End", "box", yel, [4.65, 0.01, 0.25], [bx, 0.008, bz - 5.25])]
    # The fire ground, a painted apron east of the bay.
    kids.append(part("Fire Ground", "box", "#c9a27a", [19, 0.01, 32], [21.5, 0.004, -25]))
    kids.append(part("Fire Ground Edge", "box", yel, [0.3, 0.012, 32], [12.1, 0.007, -25]))
    # Depot apron.
    kids.append(part("Depot Apron", "box", "#949ba3", [14, 0.01, 16], [-11, 0.004, -27]))
    return node("Markings", children=kids)


def bay_wall():
    """The wall at the end of the truck bay, so the truck stops with all of it in the bay."""
    bx, _, bz = TRUCK_BAY
    return node("Bay Wall", pos=[bx, 0, bz - 5.9],
                comps=[box_collider([4.8, 0.9, 0.6], [0, 0.45, 0])],
                children=[part("Block", "box", CONCRETE, [4.8, 0.9, 0.6], [0, 0.45, 0],
                               texture="noise"),
                          part("Stripe", "box", "#ffffff", [4.82, 0.3, 0.62], [0, 0.6, 0],
                               texture="hazard", tscale=[6, 1])])


def depot():
    """The robot's depot on the west side; its roller door opens once the robot is aboard."""
    return [
        node("Depot", pos=[-24, 0, -25], comps=[box_collider([12, 8, 18], [0, 4, 0])], children=[
            part("Walls", "box", "#e9e4da", [12, 7, 18], [0, 3.5, 0], texture="brick",
                 tscale=[6, 3]),
            part("Roof", "box", RED, [12.6, 0.6, 18.6], [0, 7.3, 0]),
            part("Stripe", "box", YELLOW, [12.05, 0.5, 18.05], [0, 6.2, 0]),
            part("Frame", "box", DARK, [0.3, 5.6, 7.0], [6.0, 2.8, 0]),
            part("Lamp", "box", "#fff6d0", [0.3, 0.3, 2.0], [6.1, 5.9, 0], emissive=True),
            part("Window N", "box", GLASS, [0.06, 1.4, 3.0], [6.0, 3.2, 6.0]),
            part("Window S", "box", GLASS, [0.06, 1.4, 3.0], [6.0, 3.2, -6.0]),
        ]),
        node("dummydor", id="dummydor", pos=[-17.9, 0, -25], children=[
            part("Shutter", "box", "#cfd4da", [0.12, 5.2, 6.2], [0, 2.6, 0], texture="stripes",
                 tscale=[1, 12]),
            part("Sign", "box", ORANGE, [0.14, 0.5, 2.4], [0, 4.6, 0], emissive=True)]),
        node("maindor", id="maindor", active=False, pos=[-17.9, 0, -25], children=[
            part("Opening", "box", "#1a1d22", [0.05, 5.2, 6.2], [-0.05, 2.6, 0]),
            part("Rolled Shutter", "box", "#cfd4da", [0.5, 0.6, 6.4], [0.2, 5.0, 0])]),
    ]


def divider():
    """Jersey barriers between the truck lane and the bay lane, and the camera mast."""
    length = 32
    z0 = YARD_MIN[1]
    kids = [part("Block %d" % i, "box", WHITE if i % 2 else RED, [0.6, 0.9, 3.2],
                 [0, 0.45, z0 + 1.6 + 3.2 * i], texture="noise") for i in range(10)]
    objs = [node("Divider", pos=[0, 0, 0],
                 comps=[box_collider([0.6, 0.9, length], [0, 0.45, z0 + length / 2])],
                 children=kids)]
    mx, _, mz = MAST
    objs.append(node("Camera Mast", pos=[mx, 0, mz], comps=[
        box_collider([0.6, MAST_HEIGHT, 0.6], [0, MAST_HEIGHT / 2, 0], thin=True)], children=[
        part("Footing", "box", CONCRETE, [1.2, 0.5, 1.2], [0, 0.25, 0]),
        part("Pole", "cylinder", "#8a9099", [0.35, MAST_HEIGHT, 0.35], [0, MAST_HEIGHT / 2, 0]),
        part("Bands", "cylinder", RED, [0.38, 0.5, 0.38], [0, 3, 0]),
        part("Head", "box", DARK, [1.2, 0.5, 1.2], [0, MAST_HEIGHT - 1.2, 0]),
        part("Flood", "box", "#fff6d0", [1.0, 0.1, 1.0], [0, MAST_HEIGHT - 1.5, 0], emissive=True),
    ]))
    return objs


def tree(at, s=1.0, dark=False):
    return node("Tree", pos=at, children=[
        part("Trunk", "cylinder", "#7a5533", [0.35 * s, 2.2 * s, 0.35 * s], [0, 1.1 * s, 0]),
        part("Crown", "sphere", "#2f8a3b" if dark else "#4caf50", [2.6 * s, 2.6 * s, 2.6 * s],
             [0, 3.0 * s, 0]),
        part("Crown Top", "sphere", "#3f9e48" if dark else "#66bb4c", [1.7 * s, 1.7 * s, 1.7 * s],
             [0.3 * s, 3.9 * s, 0.2 * s]),
    ])


def light_pole(at, yaw):
    return node("Light Pole", pos=at, rot=[0, yaw, 0],
                comps=[box_collider([0.3, 6, 0.3], [0, 3, 0], thin=True)],
                children=[part("Pole", "cylinder", "#8a9099", [0.18, 6, 0.18], [0, 3, 0]),
                          part("Arm", "box", "#8a9099", [0.12, 0.12, 1.4], [0, 5.9, 0.6]),
                          part("Lamp", "box", "#fff6d0", [0.4, 0.12, 0.6], [0, 5.8, 1.2],
                               emissive=True)])


def scenery():
    objs = [
        # The warehouse along the north wall and its loading dock.
        node("Warehouse", pos=[0, 0, 27], comps=[box_collider([26, 9, 9], [0, 4.5, 0])], children=[
            part("Walls", "box", "#dfe6ee", [26, 9, 9], [0, 4.5, 0], texture="stripes",
                 tscale=[13, 1]),
            part("Roof", "box", "#1f4fd6", [26.6, 0.5, 9.6], [0, 9.2, 0]),
            part("Band", "box", YELLOW, [26.05, 0.6, 9.05], [0, 7.6, 0]),
            part("Door 1", "box", "#8a9099", [4, 4.5, 0.1], [-6, 2.25, -4.52], texture="stripes",
                 tscale=[1, 10]),
            part("Door 2", "box", "#8a9099", [4, 4.5, 0.1], [6, 2.25, -4.52], texture="stripes",
                 tscale=[1, 10])]),
        container("Container Blue", [-26, 0, 4], 0, "#2f6fd6"),
        container("Container Red", [-26, 0, 12], 0, "#c0392b"),
        container("Container Green", [-22.5, 0, 8], 0, "#2e7d4f"),
        {"template": "FireHydrant", "position": [-2.5, 0, -12]},
        # The depot's yard: stores along its wall, clear of the robot's way to the truck.
        pallets([-16.6, 0, -19.5]), drums([-16.2, 0, -33.5]),
        cone([-14, 0, -19]), cone([-12.5, 0, -19]), cone([-11, 0, -19]),
        {"template": "FireHydrant", "position": [-17, 0, -29.5]},
        {"template": "FireHydrant", "position": [13, 0, -10]},
        {"template": "FireEngine", "name": "Parked Fire Engine", "position": [26, 0, 10],
         "rotation": [0, 180, 0]},
        light_pole([-31, 0, -6], 90), light_pole([-31, 0, 18], 90),
        light_pole([31, 0, 0], -90), light_pole([31, 0, -30], -90),
    ]
    for z in (-18, -6, 6):
        objs.append(barrier([-30, 0, z], 90))
    for x, z, s, dark in [(-38, -30, 1.2, False), (-40, -10, 1.0, True), (-37, 8, 1.3, False),
                          (-39, 26, 1.1, True), (-20, 38, 1.2, False), (-4, 39, 1.0, True),
                          (14, 38, 1.3, False), (30, 39, 1.0, True), (38, 20, 1.2, False),
                          (40, 0, 1.1, True), (37, -20, 1.3, False), (39, -38, 1.0, True),
                          (20, -48, 1.2, False), (0, -49, 1.1, True), (-20, -48, 1.3, False)]:
        objs.append(tree([x, 0, z], s, dark))
    return objs


# ---------------------------------------------------------------- the levels

def level_hud(n, title, goal):
    return node("Level%d Hud" % n, comps=[{"type": "Canvas", "sortOrder": -1}], children=[
        node("Level%d Banner" % n, comps=[rect((0.38, 0.955), (980, 78)),
                                          image(NAVY + "cc", "rounded")],
             children=[
                 node("Level%d Number" % n, comps=[rect((0.0, 0.5), (220, 78), position=[110, 0]),
                                                   image(YELLOW, "rounded"),
                                                   text("LEVEL %d" % n, 40, NAVY, True)]),
                 node("Level%d Title" % n, comps=[rect((0.6, 0.5), (740, 70)),
                                                  text(title, 40, WHITE, True)])]),
        node("Level%d Goal" % n, comps=[rect((0.38, 0.893), (1100, 50)),
                                        image(NAVY + "99", "rounded"), text(goal, 30, "#e8f0ff")]),
    ])


# Per robot level: bay and truck-model names (as Parking calls them), the third bay, its fire
# and the dressing of the fire ground. Third bays face what the water robot aims at.
ROBOT_LEVELS = {
    1: dict(names=("park11", "park12", "park13", "dummytruck", "Dummytruck2"),
            third=(15.5, 0, -21), target=(21, 0, -17), title="CRASH SITE FIRE",
            goal="Walk to the truck, park it in the bay, then put out the car fire"),
    2: dict(names=("park21", "park22", "park23", "dummytruck21", "dummytruck22"),
            third=(15, 0, -30), target=(21, 0, -33), title="TRAPPED DRIVER",
            goal="Put out the car fire, then send the medic robot to the driver"),
    4: dict(names=("park41", "park42", "park43", "dummytruck41", "dummytruck42"),
            third=(15.5, 0, -16), target=(21.5, 0, -16), title="BIN FIRE",
            goal="Park the truck in the bay and put out the burning skip"),
    5: dict(names=("park51", "park52", "park53", "dummytruck51", "dummytruck52"),
            third=(16, 0, -28), target=(22, 0, -30), title="PALLET STACK",
            goal="Park the truck in the bay and put out the pallet fire"),
    6: dict(names=("park61", "park62", "park63", "dummytruck61", "dummytruck62"),
            third=(18, 0, -20), target=None, title="STAR ROBOT",
            goal="Park the truck, then take the robot up onto the podium"),
    7: dict(names=("park71", "park72", "park73", "dummytruck71", "dummytruck72"),
            third=(16, 0, -15.5), target=(22, 0, -14), title="TWO FIRES",
            goal="Put out the van and the container, then rescue the worker"),
    9: dict(names=("park91", "park92", "park93", "dummytruck91", "dummytruck92"),
            third=(15.5, 0, -22.5), target=(21.5, 0, -24), title="OIL DRUMS",
            goal="Park the truck in the bay and put out the burning drums"),
    10: dict(names=("park10", "park101", "park102", "dummytruck10", "dummytruck101"),
             third=(16, 0, -25), target=(23, 0, -29), title="BUS FIRE",
             goal="Park the truck in the bay and put out the burning bus"),
}

AMBULANCE_LEVELS = {
    3: dict(bay=(22, 0, 18), title="AMBULANCE RUN",
            goal="Drive the ambulance to the glowing hospital bay"),
    8: dict(bay=(-22, 0, 20), title="AMBULANCE RUN: WEST GATE",
            goal="Drive the ambulance round the yard to the hospital bay"),
}

GREEN_BAY, YELLOW_BAY, BLUE_BAY, RED_BAY = "#33ff88", "#ffd21f", "#5fc8ff", "#ff5a5a"


def robot_level(n, row):
    boarding, truck_bay, third, before, parked = row["names"]
    kids = [
        bay(boarding, "park1", BOARDING, 0, GREEN_BAY),
        # A small trigger near the far end of the bay: only a truck that is all the way in, and
        # near the middle, touches it.
        bay(truck_bay, "park2", TRUCK_BAY, 180, YELLOW_BAY, trigger=(0.4, 2, 1.0), active=False,
            pad=3.4, trigger_z=3.5),
        truck_model(before, TRUCK_START, 0, True),
        truck_model(parked, TRUCK_BAY, 180, False),
    ]
    target = row["target"]
    # Level 6's podium has nothing to aim at: it faces the mast camera.
    yaw = yaw_to(row["third"], target or MAST)
    kids.append(bay(third, "park3", row["third"], yaw, BLUE_BAY, active=False))
    kids += site_of(n, target)
    kids += switches_of(n)
    kids.append(level_hud(n, row["title"], row["goal"]))
    return node("Level%d" % n, id="level%d" % n, active=False, children=kids)


AMBULANCE_PROP = (26, 0, -37.5)  # facing east, its doors to the fire ground
AMBULANCE_TAIL = (21.2, 0, -37.5)


def site_of(n, target):
    """What burns (or waits) on the fire ground of level n, and the later bays."""
    if n == 1:
        return [{"template": "CrashedCar", "position": list(target), "rotation": [0, 35, 0]},
                fire("Car Fire", target, 0.9, lift=1.15),
                cone([17, 0, -12]), cone([19, 0, -11.5]), cone([23.5, 0, -13]),
                barrier([25, 0, -20], 100)]
    if n == 2:
        return [{"template": "Sedan Red", "position": list(target), "rotation": [0, 80, 0]},
                fire("burn1part", target, 1.0, obj_id="burn1part", lift=1.3),
                patient("Pat21", [18.5, 0, -36.5], 70),
                bay("park24", "park4", (17, 0, -35), 90, RED_BAY, active=False),
                {"template": "Ambulance", "position": list(AMBULANCE_PROP), "rotation": [0, 90, 0]},
                bay("park25", "park5", AMBULANCE_TAIL, 0, GREEN_BAY, active=False),
                cone([14, 0, -38]), cone([20, 0, -39])]
    if n == 4:
        return [dumpster(target, 0), fire("Skip Fire", target, 0.8, lift=1.2),
                cone([18, 0, -12]), cone([18, 0, -20]), barrier([24, 0, -19], 90)]
    if n == 5:
        return [pallets([target[0] - 0.6, 0, target[2] - 0.6]),
                fire("Pallet Fire", target, 1.0, lift=0.8),
                pallets([26, 0, -36]), cone([19, 0, -34]), cone([24, 0, -26])]
    if n == 6:
        # Cones round the podium, off the robot's way up to it.
        return [cone([18, 0, -15.5]), cone([22.5, 0, -20]), cone([18, 0, -24.5]),
                cone([13.5, 0, -20])]
    if n == 7:
        burn3_at = (23, 0, -33)
        return [{"template": "Van Blue", "position": list(target), "rotation": [0, 10, 0]},
                fire("burn2part", target, 1.0, obj_id="burn2part", lift=2.3),
                container("Burning Container", [burn3_at[0] + 1.5, 0, burn3_at[2]], 90, "#c0392b"),
                fire("burn3", burn3_at, 1.1, obj_id="burn3", lift=2.65),
                bay("park74", "park4", (17, 0, -32), yaw_to((17, 0, -32), burn3_at), BLUE_BAY,
                    active=False),
                patient("Pat22", [14.5, 0, -38.5], -60),
                bay("park55", "park5", (14.5, 0, -36.3), 0, RED_BAY, active=False),
                {"template": "Ambulance", "position": list(AMBULANCE_PROP), "rotation": [0, 90, 0]},
                bay("park56", "park6", AMBULANCE_TAIL, 0, GREEN_BAY, active=False)]
    if n == 9:
        return [drums([target[0] - 0.3, 0, target[2] - 0.4]),
                fire("Drum Fire", target, 0.9, lift=1.0),
                barrier([25, 0, -22], 90), barrier([25, 0, -26], 90)]
    if n == 10:
        return [{"template": "Bus", "position": [target[0] + 1.5, 0, target[2]]},
                fire("Bus Fire", [target[0], 0, target[2] + 2], 1.2),
                cone([19, 0, -22]), cone([19, 0, -35])]
    return []


def ambulance_level(n, row):
    at = row["bay"]
    kids = [bay("HospitalBay%d" % n, "park6", at, 0, GREEN_BAY, trigger=(2.5, 2, 2.5), pad=4.5),
            node("Hospital Sign %d" % n, pos=[at[0], 0, at[2] + 4], children=[
                part("Post", "box", "#8a9099", [0.2, 3.4, 0.2], [0, 1.7, 0]),
                part("Board", "box", "#1f4fd6", [2.2, 2.2, 0.15], [0, 3.9, 0]),
                part("H Left", "box", WHITE, [0.35, 1.5, 0.17], [-0.5, 3.9, 0], emissive=True),
                part("H Right", "box", WHITE, [0.35, 1.5, 0.17], [0.5, 3.9, 0], emissive=True),
                part("H Bar", "box", WHITE, [0.7, 0.3, 0.17], [0, 3.9, 0], emissive=True)])]
    if n == 3:
        kids += [cone([-7, 0, 0]), cone([-3.5, 0, 4]), cone([4, 0, 8]), cone([12, 0, 12]),
                 barrier([18, 0, 14], 0), barrier([26, 0, 14], 0)]
    else:
        kids += [barrier([-10, 0, -2], 90), barrier([-10, 0, 4], 90), cone([-14, 0, 8]),
                 cone([-18, 0, 12]), barrier([-18, 0, 16], 0), barrier([-26, 0, 16], 0)]
    kids.append(level_hud(n, row["title"], row["goal"]))
    return node("Level%d" % n, id="level%d" % n, active=False, children=kids)


# ---------------------------------------------------------------- actors and cameras

def parking_refs():
    """Every reference Parking takes, the same for each instance."""
    refs = {"Maintruck": "truck", "Robo": "robot", "Robocam": "robocam", "Drvcam": "drvcam",
            "joy": "joy", "dummydor": "dummydor", "maindor": "maindor",
            "parkingslider": ref("parkingSlider", "Slider"), "Drvcanvas": "drvCanvas",
            "Bottel": "bottle", "Robotwater": "waterRobot", "Rightbtn": "rightBtn",
            "Leftbtn": "leftBtn", "joybase": ref("joybase", "Image"),
            "joybtn": ref("joybtn", "Image"), "Robosecondcam": "robosecondcam",
            "Robosecond": "robosecond", "starrobo": "starrobo", "frontcam": "frontcam",
            "c1btn": "c1btn", "c2btn": "c2btn"}
    for row in ROBOT_LEVELS.values():
        for name in row["names"]:
            refs[name] = name
    for name in ("park24", "park25", "park74", "park55", "park56", "burn1part", "burn2part",
                 "burn3", "Pat21", "Pat22"):
        refs[name] = name
    return dict(refs, type="Parking")


def tracking_camera(name, obj_id, aim, fov=38):
    mx, _, mz = MAST
    return node(name, id=obj_id, active=False, pos=[mx, MAST_HEIGHT + 1.5, mz], comps=[
        {"type": "Camera", "clearMode": 0, "fieldOfView": fov, "farClip": 600, "depth": 0},
        {"type": "PointerHandler", "Points": aim, "PointerObject": [obj_id] * 5}])


def actors():
    parking = parking_refs()
    truck_wheels = [[-1.05, 0.73, 2.5], [1.05, 0.73, 2.5], [-1.05, 0.73, -2.3], [1.05, 0.73, -2.3]]
    amb_wheels = [[-0.98, 0.63, 2.2], [0.98, 0.63, 2.2], [-0.98, 0.63, -1.9], [0.98, 0.63, -1.9]]
    bottle = node("Bottel", id="bottle", active=False, pos=[0, 0.85, -0.42], rot=[-10, 0, 0],
                  children=[part("Tank", "cylinder", RED, [0.32, 0.8, 0.32], [0, 0.3, 0]),
                            part("Valve", "cylinder", DARK, [0.1, 0.18, 0.1], [0, 0.78, 0]),
                            part("Label", "cylinder", WHITE, [0.33, 0.14, 0.33], [0, 0.3, 0])])
    stretcher = node("Carried Stretcher", pos=[0, 0, 1.2], children=[
        part("Frame", "box", "#c3c8ce", [0.7, 0.08, 1.9], [0, 0.75, 0]),
        part("Mattress", "box", "#f0f0f0", [0.62, 0.12, 1.8], [0, 0.84, 0]),
        part("Patient", "box", "#2f6fd6", [0.45, 0.25, 1.1], [0, 1.0, 0.15]),
        part("Head", "sphere", "#e2b48c", [0.26, 0.24, 0.28], [0, 1.02, -0.65])])
    # Over the right shoulder, so the jet shows from the side on its way to the fire.
    water_cam = node("Water Camera", pos=[2.6, 2.9, -4.2], rot=[9, -14, 0], comps=[
        {"type": "Camera", "clearMode": 0, "fieldOfView": 55, "farClip": 600, "depth": 0}])
    cannon = node("Cannon", pos=[0, 2.05, 0.1], children=[
        part("Turret", "cylinder", "#c3c8ce", [0.5, 0.3, 0.5], [0, 0, 0]),
        part("Barrel", "cylinder", RED, [0.18, 1.0, 0.18], [0, 0.15, 0.5], rot=[80, 0, 0]),
        nozzle()])
    star = node("Star", pos=[0, 3.1, 0], comps=[{"type": "Animator", "clip": "spin", "speed": 0.5}],
                children=[part("Star Core", "sphere", YELLOW, [0.6, 0.6, 0.6], [0, 0, 0], emissive=True),
                          part("Star Ring", "cylinder", "#fff3b0", [1.2, 0.06, 1.2], [0, 0, 0],
                               rot=[90, 0, 0], emissive=True)])
    third6 = ROBOT_LEVELS[6]["third"]
    return [
        walker("Idle", "robot", ORANGE, WHITE, "robocam", extra=[bottle]),
        walker("Robosecond", "robosecond", WHITE, RED, "robosecondcam", extra=[stretcher]),
        node("Robotwater", id="waterRobot", active=False, children=[
            robot_body("#1f4fd6", CYAN), cannon, water_cam, spray_hud()]),
        node("starrobo", id="starrobo", active=False, pos=list(third6),
             rot=[0, yaw_to(third6, MAST), 0], children=[
            star_podium([0, 0, 0]),
            node("Gold Robot", pos=[0, 0.32, 0], children=[robot_body("#ffc21f", WHITE, beacon=GREEN)]),
            star,
            node("Confetti", pos=[0, 3.2, 0], comps=[
                {"type": "ParticleEffect", "effect": "confetti", "rate": 40, "lifetime": 2.5,
                 "speed": 4, "size": 0.18, "area": [1.5, 0.2, 1.5]}]),
            {"name": "Cheer", "components": [{"type": "AudioSource", "clip": "fanfare",
                                               "playOnAwake": True}]}]),
        # The drivable truck; the level staging puts it on "Truckpos".
        # The yard's lane gate (level 1) opens for what carries its tag, "cube1": the truck.
        {"template": "Vehicle 3", "id": "truck", "name": "Maintruck", "tag": "cube1", "active": False,
         "position": list(TRUCK_START),
         "components": [
             {"type": "Rigidbody", "mass": 4000, "drag": 0.05},
             {"type": "VehicleController", "topSpeed": 32, "acceleration": 4, "maxSteerAngle": 38,
              "highSpeedSteerAngle": 16,
              "wheelRadius": 0.52, "suspensionRest": 0.3, "wheelPositions": truck_wheels,
              "wheelObjects": ["truck/wheelFL", "truck/wheelFR", "truck/wheelRL", "truck/wheelRR"],
              "camera": "drvcam", "cameraOffset": [0, 5.0, -12.5], "canvas": "drvCanvas"},
             parking],
         "overrides": {"SirenSource": {"components": [{"type": "AudioSource", "clip": "siren",
                                                       "loop": True, "volume": 0.5}]}},
         "children": [
             node("frontcam", id="frontcam", active=False, pos=[0, 2.7, 3.9], rot=[20, 0, 0], comps=[
                 {"type": "Camera", "clearMode": 0, "fieldOfView": 60, "farClip": 600,
                  "depth": 2}]),
             {"name": "All Audio Sources", "components": [
                 {"type": "AudioSource", "clip": "engine", "loop": True, "playOnAwake": True,
                  "volume": 0.45}]},
             truck_hud()]},
        # Levels 3 and 8: the ambulance, driven to the hospital bay.
        {"template": "Vehicle 0", "id": "ambulance", "name": "Ambulance", "active": False,
         "position": list(TRUCK_START),
         "components": [
             {"type": "Rigidbody", "mass": 2600, "drag": 0.05},
             {"type": "VehicleController", "topSpeed": 60, "wheelRadius": 0.42,
              "suspensionRest": 0.3, "wheelPositions": amb_wheels,
              "wheelObjects": ["ambulance/wheelFL", "ambulance/wheelFR", "ambulance/wheelRL",
                               "ambulance/wheelRR"],
              "camera": "drvcam", "cameraOffset": [0, 4.2, -10], "canvas": "drvCanvas"},
             {"type": "Parking", "Robotwater": "waterRobot"}],
         "children": [{"name": "All Audio Sources", "components": [
             {"type": "AudioSource", "clip": "engine", "loop": True, "playOnAwake": True,
              "volume": 0.45}]}]},
        node("Robotpos", pos=ROBOT_START),
        node("Truckpos", pos=TRUCK_START),
        node("SecRobopos", pos=ROBOT_OUT),
        # Cameras: the staging shot, the mast cameras that follow the robots, the chase camera.
        # The staging shot; its title goes with it when the robot is handed over.
        node("StageCam", tag="cam", pos=[-2, 4.2, -13.5], rot=[14, -135, 0], comps=[
            {"type": "Camera", "clearMode": 0, "fieldOfView": 50, "farClip": 600, "depth": 5}],
             children=[stage_hud()]),
        tracking_camera("Robocam", "robocam", "robotAim"),
        tracking_camera("Robosecondcam", "robosecondcam", "robosecondAim"),
        node("Drvcam", id="drvcam", active=False, pos=[-7, 5, -38], comps=[
            {"type": "Camera", "clearMode": 0, "fieldOfView": 58, "farClip": 600, "depth": 1}]),
    ]


def stage_hud():
    return node("StageHud", comps=[{"type": "Canvas", "sortOrder": 2}], children=[
        node("StageTitleBox", comps=[rect((0.5, 0.2), (900, 190)), image(NAVY + "cc", "rounded")],
             children=[label("StageTitle", "ROBOT RESCUE", (0.5, 0.64), (860, 100), 84, YELLOW, True),
                       label("StageSub", "The rescue robot is on its way...", (0.5, 0.24),
                             (860, 50), 36, WHITE)])])


def truck_hud():
    """The truck-bay progress bar, shown while the truck is out."""
    return node("TruckHud", comps=[{"type": "Canvas", "sortOrder": 1}], children=[
        node("ParkingBox", comps=[rect((0.5, 0.12), (760, 120)), image(NAVY + "cc", "rounded")],
             children=[
                 node("ParkingLabel", comps=[rect((0.5, 0.74), (720, 40)),
                                             text("STOP IN THE YELLOW BAY", 32, YELLOW, True)]),
                 node("ParkingSlider", id="parkingSlider", comps=[
                     rect((0.5, 0.3), (680, 34)),
                     {"type": "Slider", "minValue": 0, "maxValue": 50, "fillColor": "#33ff88",
                      "backColor": "#ffffff33"}])])])


# ---------------------------------------------------------------- the canvas

def panel_button(name, x, y, caption, op, face=YELLOW, size=(320, 110), icon=None, id=None):
    return button(name, (x, y), size, face, caption, on_click=[bind("canvas", op, "UIManager")],
                  id=id, icon=icon)


def canvas():
    kids = [
        # The robot's joystick: press anywhere on the left of the screen and drag.
        node("joy", id="joy", active=False, comps=[
            rect((0, 0), anchor_max=(0.5, 0.8)), {"type": "Joystick", "radius": 110}], children=[
            node("joybase", id="joybase", comps=[rect((0, 0), (300, 300), position=[260, 250]),
                                                 image(NAVY + "88", "circle")]),
            node("joybtn", id="joybtn", comps=[rect((0, 0), (130, 130), position=[260, 250]),
                                               image(YELLOW + "e0", "circle")]),
            node("JoyHint", comps=[rect((0, 0), (560, 56), position=[300, 450]),
                                   image(NAVY + "cc", "rounded"), text("DRAG OR USE THE ARROW KEYS", 28,
                                                                       WHITE, True)])]),
        node("DriveControls", id="drvCanvas", active=False, comps=[full()], children=[
            node("DriveHint", comps=[rect((0.5, 0.035), (900, 52)), image(NAVY + "cc", "rounded"),
                                     text("ARROWS OR WASD TO DRIVE  -  SPACE TO BRAKE", 28, WHITE,
                                          True)]),
            # Back on the yard's lane, facing along it: the truck stuck on a container.
            node("ResetPad", comps=[rect((0.93, 0.47), (200, 80)), image(NAVY + "cc", "rounded"),
                                    {"type": "HoldButton", "axis": "reset", "value": 1}],
                 children=[node("ResetPadText", comps=[full(), text("RESET  R", 32, WHITE, True)])]),
            # The speed of the truck or the ambulance, over the camera buttons.
            node("SpeedBox", comps=[rect((0.93, 0.75), (220, 72)), image(NAVY + "d9", "rounded", False),
                                    {"type": "Speedometer", "Vehicles": ["truck", "ambulance"],
                                     "SpeedText": "robotSpeed"}],
                 children=[node("Speed", id="robotSpeed", comps=[full(), text("-- km/h", 38, WHITE,
                                                                              True)])]),
            button("c1btn", (0.93, 0.62), (200, 96), WHITE, "FRONT", id="c1btn", active=False,
                   on_click=[bind("truck", "Cam1", "Parking")], font=34),
            button("c2btn", (0.93, 0.62), (200, 96), YELLOW, "CHASE", id="c2btn", active=False,
                   on_click=[bind("truck", "Cam2", "Parking")], font=34)]),
        # The water robot's turn buttons, held down to keep turning.
        button("Leftbtn", (0.09, 0.2), (220, 220), YELLOW, None, id="leftBtn", active=False,
               held=[bind("robot", "LeftBtn", "Parking")], icon="arrowleft", shape="circle",
               extra=[node("AimHint", comps=[rect((1, 0.5), (760, 60), position=[720, 0]),
                                             image(NAVY + "cc", "rounded"),
                                             text("HOLD THE ARROWS TO AIM THE WATER", 32, WHITE,
                                                  True)])]),
        button("Rightbtn", (0.91, 0.2), (220, 220), YELLOW, None, id="rightBtn", active=False,
               held=[bind("robot", "RightBtn", "Parking")], icon="arrowright", shape="circle"),
        button("PauseButton", (0.045, 0.92), (110, 100), YELLOW, None, id="pauseBtn",
               on_click=[bind("canvas", "Pause", "UIManager")], icon="pause"),
        complete_panel(), pause_panel(), rate_panel(),
    ]
    return node("Canvas", id="canvas", comps=[
        {"type": "Canvas"}, {"type": "AudioSource"},
        {"type": "UIManager", "gamecompletepenel": "complete", "pausebutton": "pauseBtn",
         "pausepenel": "pause", "Rateus": "rateus", "As": "canvas",
         "source": ref("music", "AudioSource"), "Ac": "click",
         "TrucksSiren": ["truck/siren"] * 5, "unlocksMissions": False}], children=kids)


# The result and pause panels come up with the MREC box (600 units wide at the left edge): their
# controls are placed from the centre, shifted right by half the box, so they keep their spacing
# and stay clear of it at every window width. The panel's AdClearance moves them back to the
# centre while no MREC is on screen.
MREC_SHIFT = 300
CLEARANCE = {"type": "AdClearance", "shift": MREC_SHIFT}


def from_centre(n, dx):
    r = n["components"][0]
    y = r["anchorMin"][1]
    r["anchorMin"], r["anchorMax"] = [0.5, y], [0.5, y]
    r["position"] = [dx + MREC_SHIFT, 0]
    return n


def complete_panel():
    # The panel opens only on a completed level, so its RobotLevelResults opens the next robot
    # level there; its NEXT plays that level in this scene (the results flow's own Next is the
    # missions' and loads the gameplay scene).
    results = {"type": "RobotLevelResults", "As": "canvas", "Ac": "click"}
    return node("CompletePanel", id="complete", active=False,
                comps=[full(), image(NAVY + "e6"), results, CLEARANCE],
                children=[
                    from_centre(label("CompleteTitle", "LEVEL COMPLETE", (0.5, 0.78), (1000, 120),
                                      92, GREEN, True), 0),
                    from_centre(node("CompleteStar", comps=[rect((0.5, 0.62), (150, 150)),
                                                            image(YELLOW, "star")]), 0),
                    from_centre(node("CompleteReward", comps=[rect((0.5, 0.49), (520, 90)),
                                                              image("#ffffff14", "rounded")], children=[
                        node("CompleteCoin", comps=[rect((0.16, 0.5), (64, 64)), image(YELLOW, "coin")]),
                        label("CompleteCash", "+500", (0.55, 0.5), (360, 70), 58, YELLOW, True)]), 0),
                    from_centre(panel_button("HomeButton", 0.3, 0.3, "HOME", "Home",
                                             size=(320, 110)), -350),
                    from_centre(panel_button("RestartButton", 0.5, 0.3, "PLAY AGAIN", "Restart",
                                             size=(320, 110)), 0),
                    from_centre(button("NextButton", (0.7, 0.3), (320, 110), GREEN, "NEXT",
                                       on_click=[bind("complete", "Next", "RobotLevelResults")]), 350),
                    from_centre(panel_button("MoreGames1", 0.4, 0.13, "FIRE BRIGADE", "Link1",
                                             face="#8ab4ff", size=(340, 80)), -185),
                    from_centre(panel_button("MoreGames2", 0.6, 0.13, "CITY POLICE", "Link2",
                                             face="#8ab4ff", size=(340, 80)), 185),
                    {"name": "Fanfare", "components": [{"type": "AudioSource", "clip": "fanfare",
                                                         "playOnAwake": True}]}])


def pause_panel():
    return node("PausePanel", id="pause", active=False,
                comps=[full(), image(NAVY + "cc"), CLEARANCE],
                children=[
                    from_centre(label("PauseTitle", "PAUSED", (0.5, 0.75), (1000, 120), 90, WHITE,
                                      True), 0),
                    from_centre(panel_button("ResumeButton", 0.5, 0.5, "RESUME", "Resume",
                                             size=(380, 120)), 0),
                    from_centre(panel_button("PauseRestartButton", 0.38, 0.3, "RESTART",
                                             "Restart"), -230),
                    from_centre(panel_button("PauseHomeButton", 0.62, 0.3, "HOME", "Home"), 230)])


def rate_panel():
    return node("RateUsPanel", id="rateus", active=False, comps=[full(), image("#000000aa")],
                children=[
                    label("RateUsTitle", "ENJOYING SIREN CITY? RATE US!", (0.5, 0.62), (1200, 90), 56,
                          WHITE, True),
                    panel_button("RateYesButton", 0.42, 0.45, "YES", "yes", size=(260, 100)),
                    panel_button("RateNoButton", 0.58, 0.45, "NO", "No", face="#8a8f99",
                                 size=(260, 100))])


def document():
    levels = []
    for n in range(1, mission_data.ROBOT_LEVELS + 1):
        levels.append(robot_level(n, ROBOT_LEVELS[n]) if n in ROBOT_LEVELS
                      else ambulance_level(n, AMBULANCE_LEVELS[n]))
    objects = [
        node("Sun", rot=[48, -35, 0], comps=[
            {"type": "Light", "intensity": 1.1, "ambient": "#8c95a3", "fog": "#cfe3f5",
             "fogDensity": 0.003}]),
        {"name": "Music", "id": "music", "components": [
            {"type": "AudioSource", "clip": "music", "group": "music", "loop": True,
             "playOnAwake": True, "volume": 0.5}]},
    ]
    objects += ground_and_walls() + [markings(), bay_wall()] + depot() + [door_ramp(-17.9, -25)]
    objects += divider() + scenery()
    objects += actors()
    objects.append(node("Levels", children=levels))
    objects.append({"name": "LevelManager", "components": [
        {"type": "LevelManager", "truck_position": "truck", "Robotpos": "robot",
         "Ambulancepos": "ambulance", "levels": ["level%d" % n for n in range(1, mission_data.ROBOT_LEVELS + 1)],
         "Drvcam": "drvcam", "Drvcan": "drvCanvas", "joy": "joy", "robocam": "robocam"}]})
    objects.append(canvas())
    # The robot and the second robot walk the level with the same references as the truck.
    for o in objects:
        if o.get("id") in ("robot", "robosecond"):
            o["components"].append(parking_refs())
    return {
        "about": __doc__.split("\n\n")[0].replace("\n", " "),
        "include": ["templates/vehicles.json"],
        "objects": objects,
    }


if __name__ == "__main__":
    n = write(os.path.join(scene_folder(__doc__), "robotlevels.json"), generated(__file__, document()))
    print("robotlevels.json %8d bytes" % n)
