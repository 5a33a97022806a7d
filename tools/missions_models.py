"""The models the later missions need beyond the vehicle templates, composed of primitives the
same way: origin on the ground under the middle, forward +Z, one box collider on the root for
what is solid. Wrecks are posed as they came to rest."""

import math

from scenegen import box_collider, node, part, r

DARK = "#24282e"
TYRE = "#1d1f23"
STEEL = "#c3c8ce"
SCORCH = "#1a1b1e"


def paint(colour, *paths):
    """Overrides that give the named parts of a template instance another colour."""
    return {p: {"components": [{"type": "MeshRenderer", "color": colour}]} for p in paths}


def wheel(name, pos, radius, width, color=TYRE):
    return part(name, "cylinder", color, [radius * 2, width, radius * 2], pos, rot=[0, 0, 90])


def motorbike(name, pos, yaw, fallen=True, color="#d62828"):
    """A sports bike; fallen, it lies on its right side."""
    kids = [
        wheel("Front Wheel", [0, 0.33, 0.72], 0.33, 0.14),
        wheel("Rear Wheel", [0, 0.33, -0.68], 0.33, 0.18),
        part("Frame", "box", DARK, [0.16, 0.18, 1.2], [0, 0.55, 0.02], rot=[-8, 0, 0]),
        part("Tank", "box", color, [0.34, 0.26, 0.5], [0, 0.82, 0.18]),
        part("Fairing", "wedge", color, [0.4, 0.42, 0.45], [0, 0.82, 0.58]),
        part("Seat", "box", "#2b2e33", [0.28, 0.1, 0.5], [0, 0.86, -0.3]),
        part("Fork", "box", STEEL, [0.08, 0.6, 0.08], [0, 0.6, 0.62], rot=[-24, 0, 0]),
        part("Handlebar", "box", DARK, [0.7, 0.05, 0.05], [0, 1.0, 0.5]),
        part("Exhaust", "cylinder", STEEL, [0.1, 0.6, 0.1], [0.18, 0.35, -0.45], rot=[80, 0, 0])]
    body = node("Bike", rot=[0, 0, 82] if fallen else None, pos=[0, 0.18 if fallen else 0, 0],
                children=kids)
    return node(name, pos=pos, rot=[0, yaw, 0], children=[body])


def tanker(name, pos, yaw, burnt=True):
    """An articulated fuel tanker, 13 m long: cab in front, the tank on its trailer."""
    paint = "#5a5d63" if burnt else "#f4f5f2"
    tank = "#6b6e73" if burnt else "#dfe3e6"
    kids = [
        part("Chassis", "box", DARK, [2.3, 0.35, 12.6], [0, 0.75, 0]),
        part("Cab", "box", paint, [2.45, 2.3, 2.3], [0, 1.95, 5.0]),
        part("Cab Windscreen", "box", "#3a3f45", [2.3, 0.9, 0.06], [0, 2.45, 6.16]),
        part("Grille", "box", "#30353b", [1.9, 0.8, 0.06], [0, 1.15, 6.17]),
        part("Tank", "cylinder", tank, [2.5, 9.4, 2.5], [0, 2.35, -1.6], rot=[90, 0, 0]),
        part("Tank Front", "sphere", tank, [2.5, 2.5, 0.9], [0, 2.35, 3.1]),
        part("Tank Rear", "sphere", tank, [2.5, 2.5, 0.9], [0, 2.35, -6.3]),
        part("Hazard Band", "box", "#f2a100", [2.56, 0.35, 7.0], [0, 2.35, -1.6]),
        part("Walkway", "box", "#8d9096", [0.6, 0.08, 8.8], [0, 3.62, -1.6]),
        part("Hazard Plate", "box", "#f2a100", [0.06, 0.6, 0.8], [1.28, 1.6, -5.6])]
    for k, z in enumerate((4.6, -3.4, -4.7, -6.0)):
        for side, x in (("L", -1.05), ("R", 1.05)):
            kids.append(wheel("Wheel %d%s" % (k, side), [x, 0.52, z], 0.52, 0.4))
    return node(name, tag="Obstacle", pos=pos, rot=[0, yaw, 0],
                comps=[box_collider([2.6, 3.5, 13.0], [0, 2.05, -0.3])], children=kids)


def plane_wreck(name, pos, yaw):
    """A twin-engine commuter plane broken in two on the grass, one wing torn off beside it."""
    white, stripe = "#eef1f4", "#1f4fd6"
    front = node("Front Section", pos=[0, 0, 4.0], rot=[0, 8, 0], children=[
        part("Fuselage", "cylinder", white, [2.6, 9.0, 2.6], [0, 1.35, 0], rot=[92, 0, 0]),
        part("Nose", "sphere", white, [2.6, 2.5, 3.2], [0, 1.25, 4.6]),
        part("Cockpit", "box", "#3e5670", [1.8, 0.6, 1.2], [0, 2.1, 4.3], rot=[-20, 0, 0]),
        part("Window Band", "box", "#3e5670", [2.66, 0.4, 7.0], [0, 1.7, -0.3]),
        part("Stripe", "box", stripe, [2.68, 0.3, 8.6], [0, 1.0, 0]),
        part("Wing Stub", "box", white, [7.5, 0.35, 2.4], [4.4, 0.7, -1.2], rot=[0, 0, -4]),
        part("Engine", "cylinder", "#8d9096", [1.1, 2.6, 1.1], [3.4, 0.55, -0.6], rot=[90, 0, 0]),
        part("Prop", "box", DARK, [0.25, 2.4, 0.1], [3.4, 0.55, 0.8], rot=[0, 0, 35]),
        part("Broken Edge", "cylinder", SCORCH, [2.5, 0.3, 2.5], [0, 1.35, -4.6], rot=[90, 0, 0])])
    rear = node("Rear Section", pos=[-1.6, 0, -6.0], rot=[0, -14, 6], children=[
        part("Fuselage", "cylinder", white, [2.4, 7.0, 2.4], [0, 1.3, 0], rot=[88, 0, 0]),
        part("Tail Cone", "cone", white, [2.4, 3.2, 2.4], [0, 1.45, -5.0], rot=[-90, 0, 0]),
        part("Fin", "wedge", stripe, [0.25, 3.2, 3.0], [0, 3.6, -5.2], rot=[0, 180, 0]),
        part("Stabiliser", "box", white, [5.6, 0.2, 1.4], [0, 1.7, -5.6]),
        part("Window Band", "box", "#3e5670", [2.46, 0.38, 5.5], [0, 1.65, 0.4]),
        part("Broken Edge", "cylinder", SCORCH, [2.3, 0.3, 2.3], [0, 1.3, 3.5], rot=[90, 0, 0])])
    wing = node("Torn Wing", pos=[-7.4, 0, 1.6], rot=[0, 28, 8], children=[
        part("Wing", "box", white, [7.8, 0.32, 2.3], [0, 0.45, 0]),
        part("Engine", "cylinder", "#6b6e73", [1.1, 2.5, 1.1], [1.6, 0.55, 0.5], rot=[90, 0, 0]),
        part("Tip Light", "sphere", "#e02424", [0.3, 0.3, 0.3], [-3.9, 0.5, 0], emissive=True)])
    scorch = part("Scorch", "cylinder", SCORCH, [16, 0.02, 22], [0, 0.02, 0])
    return node(name, pos=pos, rot=[0, yaw, 0], comps=[
        box_collider([3.2, 3.2, 22.0], [0, 1.6, -1.0]),
        box_collider([4.5, 1.4, 8.5], [-6.6, 0.7, 1.4])], children=[scorch, front, rear, wing])


def plane_flying(name):
    """The same plane whole, for its dive in the cut scene; origin at its middle."""
    white, stripe = "#eef1f4", "#1f4fd6"
    return node(name, children=[
        part("Fuselage", "cylinder", white, [2.6, 17.0, 2.6], [0, 0, 0], rot=[90, 0, 0]),
        part("Nose", "sphere", white, [2.6, 2.5, 3.2], [0, -0.1, 8.6]),
        part("Tail Cone", "cone", white, [2.4, 3.2, 2.4], [0, 0.1, -10.0], rot=[-90, 0, 0]),
        part("Fin", "wedge", stripe, [0.25, 3.2, 3.0], [0, 2.2, -10.2], rot=[0, 180, 0]),
        part("Wings", "box", white, [19.0, 0.32, 2.4], [0, -0.5, 0.6]),
        part("Stabiliser", "box", white, [5.6, 0.2, 1.4], [0, 0.3, -10.4]),
        part("Stripe", "box", stripe, [2.68, 0.3, 15.6], [0, -0.35, 0]),
        part("Engine L", "cylinder", "#8d9096", [1.1, 2.6, 1.1], [-3.4, -0.8, 1.2], rot=[90, 0, 0]),
        part("Engine R", "cylinder", "#8d9096", [1.1, 2.6, 1.1], [3.4, -0.8, 1.2], rot=[90, 0, 0]),
        node("Engine Smoke", pos=[3.4, -0.8, -0.6], comps=[
            {"type": "ParticleEffect", "effect": "smoke", "color": "#2f3135", "rate": 40,
             "lifetime": 3.0, "speed": 0.6, "size": 1.2, "area": [0.6, 0, 0.6]}])])


def helicopter(name, pos, yaw, crashed=True, color="#d62828", rotor_speed=900):
    """A light helicopter; crashed, it lies on its left side with the main rotor broken off and
    the tail rotor running down (the rotor spinner's X axis slows while IsSlowing is set)."""
    tail_rotor = node("Tail Rotor", pos=[0.35, 1.9, -6.1], comps=[
        {"type": "HeliFanRotation", "Speed": 1400, "HeliAxisToRotate": 0,
         "IsSlowing": crashed}], children=[
        part("Blade A", "box", DARK, [0.05, 1.5, 0.16], [0, 0, 0]),
        part("Blade B", "box", DARK, [0.05, 0.16, 1.5], [0, 0, 0])])
    kids = [
        part("Cabin", "sphere", color, [2.4, 2.3, 4.0], [0, 1.5, 0.4]),
        part("Canopy", "sphere", "#3e5670", [2.0, 1.5, 1.8], [0, 1.8, 1.6]),
        part("Engine Cowl", "box", "#b8bcc2", [1.2, 0.6, 1.8], [0, 2.7, -0.4]),
        part("Tail Boom", "box", color, [0.4, 0.45, 4.8], [0, 1.7, -3.8]),
        part("Fin", "box", "#f4f5f2", [0.1, 1.2, 0.9], [0, 2.2, -6.1]),
        part("Skid L", "box", DARK, [0.12, 0.12, 3.4], [-0.95, 0.08, 0.3]),
        part("Skid R", "box", DARK, [0.12, 0.12, 3.4], [0.95, 0.08, 0.3]),
        part("Band", "box", "#f4f5f2", [2.45, 0.3, 1.6], [0, 1.1, -0.6]),
        tail_rotor]
    if crashed:
        kids.append(part("Mast", "cylinder", STEEL, [0.16, 0.6, 0.16], [0, 3.2, -0.4]))
        body = node("Airframe", pos=[0, 1.2, 0], rot=[0, 0, 78], children=kids)
        blades = [part("Broken Blade %d" % k, "box", DARK, [0.3, 0.06, length], [x, 0.04, z],
                       rot=[0, a, 0])
                  for k, (x, z, a, length) in enumerate(((3.6, 2.5, 20, 4.2), (-2.2, -4.4, 75, 3.1),
                                                          (5.4, -2.0, 140, 2.4)))]
        return node(name, tag="Obstacle", pos=pos, rot=[0, yaw, 0],
                    comps=[box_collider([3.4, 2.8, 10.0], [0, 1.4, -1.6])],
                    children=[body] + blades +
                    [part("Scorch", "cylinder", SCORCH, [9, 0.02, 13], [0.5, 0.02, -1.0])])
    rotor = node("Rotor", pos=[0, 3.1, -0.4], comps=[
        {"type": "HeliFanRotation", "Speed": rotor_speed, "HeliAxisToRotate": 1}], children=[
        part("Blade 1", "box", DARK, [0.25, 0.05, 9.5], [0, 0, 0]),
        part("Blade 2", "box", DARK, [9.5, 0.05, 0.25], [0, 0, 0])])
    return node(name, pos=pos, rot=[0, yaw, 0], children=kids + [rotor])


def news_van(name, pos, yaw, station="#d62828"):
    """The TTS News van: a white van with the station's colours and a dish on a mast."""
    return {"template": "Van", "name": name, "tag": "Obstacle", "position": pos,
            "rotation": [0, yaw, 0],
            "overrides": paint("#f4f5f2", "Body/Paint", "Body/Cargo", "Body/Cab Roof"),
            "children": [
                part("Station Band", "box", station, [2.04, 0.5, 3.5], [0, 1.45, -0.8],
                     emissive=True),
                part("Station Logo", "box", "#f4f5f2", [2.06, 0.26, 1.2], [0, 1.45, -0.4]),
                part("Mast", "cylinder", STEEL, [0.14, 1.3, 0.14], [0, 3.2, -1.6]),
                part("Dish", "cylinder", "#e8eef2", [1.5, 0.1, 1.5], [0, 3.9, -1.4],
                     rot=[-55, 0, 0]),
                part("Feed", "box", DARK, [0.08, 0.08, 0.6], [0, 4.1, -1.0], rot=[35, 0, 0]),
                part("Roof Light", "box", "#f2a100", [0.6, 0.15, 0.3], [0, 2.68, 0.2],
                     emissive=True)]}


def rubble(name, pos, yaw, width, depth, seed=0):
    """A heap of broken concrete and brick from a fallen facade, higher towards the back."""
    greys = ["#9a9590", "#b1aba3", "#8a847c", "#c2553f", "#a9a49c", "#7d7a74"]
    kids = []
    k = 0
    for row in range(3):
        for col in range(int(width / 1.6)):
            x = -width / 2 + 0.8 + col * 1.6 + ((row * 0.7 + seed) % 1.0) * 0.5
            z = -depth / 2 + (row + 0.5) * depth / 3
            h = 0.5 + 0.45 * row + ((col * 7 + row * 3 + seed) % 5) * 0.12
            mesh = "wedge" if (col + row + seed) % 3 == 0 else "box"
            kids.append(part("Block %d" % k, mesh, greys[(col + row * 2 + seed) % len(greys)],
                             [1.5, h, 1.3], [x, h / 2, z],
                             rot=[(col * 13) % 20 - 10, (col * 37 + row * 23 + seed * 11) % 90, 0]))
            k += 1
    kids.append(part("Dust", "box", "#c9c2b6", [width + 0.6, 0.12, depth + 0.6], [0, 0.06, 0]))
    top = 0.5 + 0.45 * 2 + 0.48
    return node(name, pos=pos, rot=[0, yaw, 0],
                comps=[box_collider([width, top, depth], [0, top / 2, 0])], children=kids)


def slab_leaning(name, pos, yaw, w=6.0, h=4.0):
    """A piece of facade fallen against the building, windows and all."""
    return node(name, pos=pos, rot=[0, yaw, 0], comps=[box_collider([w, 1.6, 1.6], [0, 0.8, 0.5])],
                children=[part("Facade", "box", "#d9cfc0", [w, h, 0.35], [0, h * 0.45, 0.6],
                               rot=[-62, 0, 0], texture="windows", tscale=[w / 6, 1])])


def crack(name, pos, yaw, length, width=0.35):
    return part(name, "box", SCORCH, [width, 0.02, length], [pos[0], 0.012, pos[1]],
                rot=[0, yaw, 0])


def skid(name, start, yaw, length):
    """Two tyre marks on the road behind a car that braked hard."""
    return node(name, pos=[start[0], 0.011, start[1]], rot=[0, yaw, 0], children=[
        part("Mark L", "box", "#202226", [0.22, 0.01, length], [-0.8, 0, length / 2]),
        part("Mark R", "box", "#202226", [0.22, 0.01, length], [0.8, 0, length / 2])])


def debris(name, centre, pieces, seed=0):
    """Glass, plastic and metal bits scattered round a crash."""
    colours = ["#a9c7dd", "#24282e", "#c3c8ce", "#d62828", "#f4f5f2"]
    cx, cz = centre
    kids = []
    for k in range(pieces):
        a = (k * 137.5 + seed * 40) % 360
        d = 0.8 + ((k * 53 + seed * 7) % 30) / 10.0
        x, z = cx + d * math.sin(math.radians(a)), cz + d * math.cos(math.radians(a))
        s = 0.2 + (k % 4) * 0.12
        kids.append(part("Piece %d" % k, "box", colours[(k + seed) % len(colours)],
                         [s, 0.03, s * 0.7], [r(x), 0.015, r(z)], rot=[0, (k * 71) % 180, 0]))
    return node(name, children=kids)


def fuel_station(name, centre):
    """A forecourt of two pump islands under a high canopy, with the shop on its west side. The
    canopy is 5 m up, over every vehicle; the posts, pumps and shop are solid."""
    cx, cz = centre
    kids = [part("Canopy", "box", "#f4f5f2", [18, 0.6, 11], [0, 5.3, 0]),
            part("Canopy Band", "box", "#2a9d4a", [18.1, 0.35, 11.1], [0, 5.05, 0], emissive=True)]
    comps = []
    for k, (x, z) in enumerate(((-8, -4.5), (8, -4.5), (-8, 4.5), (8, 4.5))):
        # Each post carries its own collider, so that the chase camera fades only that post.
        kids.append(part("Post %d" % k, "box", "#c3c8ce", [0.35, 5.0, 0.35], [x, 2.5, z],
                         collider=True, thin=True))
    for k, z in enumerate((-3.0, 3.0)):
        kids.append(part("Island %d" % k, "box", "#d0d4d9", [8.0, 0.22, 1.0], [0, 0.11, z]))
        for j, x in enumerate((-2.5, 2.5)):
            if k == 1 and j == 1:
                continue  # knocked over by the car
            kids.append(node("Pump %d%d" % (k, j), pos=[x, 0.22, z], children=[
                part("Cabinet", "box", "#2a9d4a", [0.7, 1.6, 0.5], [0, 0.8, 0]),
                part("Display", "box", "#0d1526", [0.5, 0.3, 0.52], [0, 1.3, 0], emissive=True),
                part("Hose", "box", DARK, [0.05, 0.8, 0.05], [0.4, 0.7, 0.1])]))
            comps.append(box_collider([0.7, 1.8, 0.5], [x, 0.9, z]))
    kids.append(node("Fallen Pump", pos=[3.0, 0.3, 3.6], rot=[0, 20, 84], children=[
        part("Cabinet", "box", "#2a9d4a", [0.7, 1.6, 0.5], [0, 0.8, 0]),
        part("Display", "box", "#0d1526", [0.5, 0.3, 0.52], [0, 1.3, 0])]))
    kids.append(part("Fuel Spill", "cylinder", "#2a2c30", [4.2, 0.01, 3.0], [4.4, 0.006, 3.2]))
    shop = node("Shop", pos=[-16, 0, 1.5], comps=[box_collider([6, 3.4, 8], [0, 1.7, 0])],
                children=[
        part("Walls", "box", "#f3efe6", [6, 3.4, 8], [0, 1.7, 0], texture="noise"),
        part("Window", "box", "#8fb4cf", [0.1, 2.0, 6.0], [3.02, 1.6, 0], texture="grid",
             tscale=[3, 1]),
        part("Roof", "box", "#2a9d4a", [6.4, 0.4, 8.4], [0, 3.6, 0])])
    sign = node("Price Sign", pos=[-12, 0, -8], comps=[box_collider([0.4, 6, 0.4], [0, 3, 0], thin=True)],
                children=[
        part("Pole", "cylinder", "#30353b", [0.35, 6, 0.35], [0, 3, 0]),
        part("Board", "box", "#2a9d4a", [1.8, 2.4, 0.3], [0, 5.4, 0]),
        part("Prices", "box", "#f2c81f", [1.5, 1.4, 0.32], [0, 5.1, 0], emissive=True)])
    return node(name, pos=[cx, 0, cz], comps=comps, children=kids + [shop, sign])


def fallen_tree(name, pos, yaw, length=9.0):
    """A tree blown over by the storm, roots torn up, lying along yaw."""
    return node(name, pos=pos, rot=[0, yaw, 0],
                comps=[box_collider([1.0, 1.0, length], [0, 0.5, length / 2])], children=[
        part("Trunk", "cylinder", "#7a5230", [0.5, length, 0.5], [0, 0.35, length / 2],
             rot=[90, 0, 0]),
        part("Roots", "sphere", "#5a4030", [1.6, 1.4, 0.6], [0, 0.6, -0.1]),
        part("Crown", "sphere", "#3f8a3a", [3.6, 2.6, 4.4], [0, 1.3, length + 1.2]),
        part("Crown 2", "sphere", "#5aa33f", [2.6, 2.0, 3.0], [0.9, 1.0, length - 0.8])])


def flood(name, rect, id=None):
    """Standing water over the road: a slowly moving surface, nothing solid."""
    x0, z0, x1, z1 = rect
    w, d = x1 - x0, z1 - z0
    oid = id or name.replace(" ", "")
    centre = [r((x0 + x1) / 2), 0.05, r((z0 + z1) / 2)]
    return node(name, id=oid, pos=centre, scale=[w, 1, d], comps=[
        {"type": "MeshRenderer", "mesh": "plane", "color": "#62776fd9", "texture": "water",
         "textureScale": [r(w / 6), r(d / 6)]},
        {"type": "WaterAnim", "thisRenderer": {"object": oid, "component": "MeshRenderer"}}])


def scorch(name, pos, size):
    return part(name, "cylinder", SCORCH, [size[0], 0.02, size[1]], [pos[0], 0.015, pos[1]])


def tape(name, a, b, y=0.95):
    """Police tape between two points, on posts."""
    (ax, az), (bx, bz) = a, b
    length = math.hypot(bx - ax, bz - az)
    yaw = math.degrees(math.atan2(bx - ax, bz - az))
    return node(name, pos=[r(ax), 0, r(az)], rot=[0, r(yaw), 0], children=[
        part("Post A", "cylinder", "#30353b", [0.08, 1.0, 0.08], [0, 0.5, 0]),
        part("Post B", "cylinder", "#30353b", [0.08, 1.0, 0.08], [0, 0.5, r(length)]),
        part("Tape", "box", "#f2c81f", [0.02, 0.08, r(length)], [0, y, r(length / 2)],
             texture="stripes", tscale=[1, r(length / 0.6)])])
