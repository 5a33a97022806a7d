"""Vehicle and prop templates: the five player vehicles (garage order), traffic cars and the
props of the rescue sites, all composed of primitives.

Conventions every model keeps, so the vehicle controller and the scenes can rely on them:
origin at ground level under the middle of the vehicle, forward +Z, right +X; the four wheels are
unrotated pivots "Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR" at the wheel centres (spin them
about local X, steer them about local Y), the tyre inside is a child; one BoxCollider on the root
for the body; "SirenSource" is an empty child at the light bar for the scene's siren audio. On
the player vehicles the wheel pivots and the siren slot carry ids (wheelFL, wheelFR, wheelRL,
wheelRR, siren), scoped by the instance's id: "vehicle0/wheelFL".
Traffic cars, cones, barriers and the crashed car are tagged "Obstacle" so that traffic brakes
for them. A car that drives needs a (kinematic) Rigidbody: a collider without one is static
ground furniture, and the navigation mesh is cut around it where it stood at load."""

from scenegen import box_collider, node, part, r

WHITE = "#f4f5f2"
RED = "#d62828"
DEEP_RED = "#b5121b"
BLUE = "#1f4fd6"
NAVY = "#1b2f6b"
DARK = "#24282e"
GLASS = "#3e5670"
CHROME = "#c3c8ce"
METAL = "#cfd4da"
TYRE = "#1c1c1e"
HUB = "#b9bec5"
YELLOW = "#f2c81f"
ORANGE = "#ef6c1a"
HIVIS = "#d5e61f"
GREEN = "#1f8a3b"
AMBER = "#ffb21e"
HEAD = "#fff6d0"
TAIL = "#ff2a2a"
LAMP_BLUE = "#2a6bff"
LAMP_RED = "#ff2020"

PLAYER_VEHICLES = ["Ambulance", "FireEngine", "PoliceCar", "RescueTruck", "ParamedicSUV"]


def wheels(x, r_, w, z_front, z_rear, hub=True):
    out = []
    for name, sx, z in (("Wheel FL", -1, z_front), ("Wheel FR", 1, z_front),
                        ("Wheel RL", -1, z_rear), ("Wheel RR", 1, z_rear)):
        kids = [part("Tyre", "cylinder", TYRE, [2 * r_, w, 2 * r_], [0, 0, 0], rot=[0, 0, 90])]
        if hub:
            kids.append(part("Hub", "cylinder", HUB, [1.05 * r_, w + 0.03, 1.05 * r_], [0, 0, 0],
                             rot=[0, 0, 90]))
        out.append(node(name, pos=[sx * x, r_, z], children=kids))
    return out


def body_collider(width, bottom, top, length, z=0.0):
    return box_collider([width, top - bottom, length], [0, (bottom + top) / 2, z])


def vehicle(name, collider, parts, wheel_list, siren=None, tag=None):
    kids = [node("Body", children=parts)] + wheel_list
    if siren is not None:
        # Player vehicles: the scene reaches the wheel pivots and the siren slot by id
        # ("vehicle0/wheelFL", "vehicle0/siren"), so the vehicle controller can turn them.
        kids = kids[:1] + [dict({"id": "wheel" + w["name"].split()[-1]}, **w) for w in wheel_list]
        kids.append(node("SirenSource", pos=siren, id="siren"))
    return node(name, tag=tag, comps=[collider], children=kids)


def lamp(name, color, size, pos):
    return part(name, "box", color, size, pos, emissive=True)


def ambulance():
    p = [
        part("Chassis", "box", DARK, [2.0, 0.3, 5.9], [0, 0.55, 0]),
        part("Module", "box", WHITE, [2.3, 2.3, 3.9], [0, 1.85, -1.1]),
        part("Cab", "box", WHITE, [2.2, 1.875, 1.5], [0, 1.663, 1.6]),
        part("Nose", "box", WHITE, [2.2, 0.85, 0.75], [0, 1.1, 2.7]),
        part("Bonnet", "wedge", WHITE, [2.2, 0.35, 0.75], [0, 1.7, 2.7]),
        part("Windscreen", "box", GLASS, [2.0, 0.62, 0.06], [0, 2.22, 2.37]),
        part("Side Windows", "box", GLASS, [2.24, 0.55, 0.9], [0, 2.22, 1.7]),
        part("Stripe", "box", RED, [2.34, 0.32, 5.44], [0, 1.45, -0.35]),
        part("Cross Upright", "box", RED, [2.34, 0.95, 0.3], [0, 2.3, -1.3]),
        part("Cross Bar", "box", RED, [2.34, 0.3, 0.95], [0, 2.3, -1.3]),
        part("Roof Cross Upright", "box", RED, [0.3, 0.02, 1.1], [0, 3.01, -1.1]),
        part("Roof Cross Bar", "box", RED, [1.1, 0.02, 0.3], [0, 3.01, -1.1]),
        part("Rear Chevrons", "box", WHITE, [2.1, 0.7, 0.04], [0, 1.15, -3.07], texture="hazard",
             tscale=[2, 0.7]),
        part("Rear Window", "box", GLASS, [1.4, 0.5, 0.04], [0, 2.3, -3.07]),
        part("Grille", "box", DARK, [1.0, 0.3, 0.04], [0, 1.05, 3.09]),
        part("Bumper Front", "box", DARK, [2.2, 0.25, 0.15], [0, 0.75, 3.13]),
        part("Bumper Rear", "box", DARK, [2.2, 0.25, 0.15], [0, 0.75, -3.1]),
        part("Mirror L", "box", DARK, [0.12, 0.22, 0.12], [-1.18, 2.0, 2.25]),
        part("Mirror R", "box", DARK, [0.12, 0.22, 0.12], [1.18, 2.0, 2.25]),
        lamp("Headlight L", HEAD, [0.4, 0.22, 0.04], [-0.75, 1.2, 3.09]),
        lamp("Headlight R", HEAD, [0.4, 0.22, 0.04], [0.75, 1.2, 3.09]),
        lamp("Taillight L", TAIL, [0.2, 0.35, 0.04], [-0.95, 1.1, -3.08]),
        lamp("Taillight R", TAIL, [0.2, 0.35, 0.04], [0.95, 1.1, -3.08]),
        part("Light Bar", "box", DARK, [1.6, 0.1, 0.36], [0, 2.65, 1.6]),
        lamp("Beacon Red", LAMP_RED, [0.7, 0.16, 0.3], [-0.4, 2.78, 1.6]),
        lamp("Beacon Blue", LAMP_BLUE, [0.7, 0.16, 0.3], [0.4, 2.78, 1.6]),
        lamp("Rear Beacon L", LAMP_RED, [0.25, 0.15, 0.15], [-1.0, 3.07, -2.95]),
        lamp("Rear Beacon R", LAMP_BLUE, [0.25, 0.15, 0.15], [1.0, 3.07, -2.95]),
    ]
    return vehicle("Ambulance", body_collider(2.3, 0.45, 3.05, 6.2), p,
                   wheels(0.98, 0.42, 0.3, 2.2, -1.9), siren=[0, 2.8, 1.6])


def fire_engine():
    p = [
        part("Chassis", "box", DARK, [2.3, 0.35, 8.8], [0, 0.7, 0]),
        part("Cab", "box", RED, [2.5, 2.3, 2.5], [0, 1.95, 3.2]),
        part("Cab Roof", "box", WHITE, [2.52, 0.12, 2.52], [0, 3.16, 3.2]),
        part("Windscreen", "box", GLASS, [2.3, 0.9, 0.06], [0, 2.45, 4.47]),
        part("Side Windows", "box", GLASS, [2.54, 0.7, 1.6], [0, 2.5, 3.35]),
        part("Grille", "box", CHROME, [1.4, 0.6, 0.05], [0, 1.35, 4.47]),
        part("Bumper", "box", CHROME, [2.5, 0.3, 0.2], [0, 0.85, 4.55]),
        lamp("Headlight L", HEAD, [0.4, 0.25, 0.05], [-0.9, 1.35, 4.47]),
        lamp("Headlight R", HEAD, [0.4, 0.25, 0.05], [0.9, 1.35, 4.47]),
        part("Appliance", "box", RED, [2.5, 2.1, 6.3], [0, 1.85, -1.25]),
        part("Lockers", "box", METAL, [2.54, 1.3, 5.6], [0, 1.65, -1.3], texture="metal"),
        part("Band", "box", YELLOW, [2.56, 0.18, 8.85], [0, 0.98, 0.025]),
        part("Pump Panel", "box", METAL, [2.0, 1.4, 0.05], [0, 1.7, -4.42], texture="metal"),
        lamp("Taillight L", TAIL, [0.25, 0.3, 0.05], [-1.05, 1.2, -4.42]),
        lamp("Taillight R", TAIL, [0.25, 0.3, 0.05], [1.05, 1.2, -4.42]),
        part("Ladder Rest Front", "box", DARK, [1.2, 0.25, 0.25], [0, 3.02, 1.4]),
        part("Turntable", "cylinder", DARK, [1.3, 0.25, 1.3], [0, 3.02, -3.5]),
        part("Light Bar", "box", DARK, [1.8, 0.1, 0.35], [0, 3.27, 3.5]),
        lamp("Beacon L", LAMP_BLUE, [0.8, 0.16, 0.3], [-0.45, 3.4, 3.5]),
        lamp("Beacon R", LAMP_BLUE, [0.8, 0.16, 0.3], [0.45, 3.4, 3.5]),
    ]
    ladder = [part("Rail L", "box", METAL, [0.08, 0.14, 6.1], [-0.5, 0, 0]),
              part("Rail R", "box", METAL, [0.08, 0.14, 6.1], [0.5, 0, 0])]
    for i in range(8):
        ladder.append(part("Rung %d" % i, "box", METAL, [1.0, 0.05, 0.07], [0, 0, -2.8 + 0.8 * i]))
    p.append(node("Ladder", pos=[0, 3.2, -1.25], children=ladder))
    return vehicle("FireEngine", body_collider(2.5, 0.55, 3.3, 9.1), p,
                   wheels(1.05, 0.55, 0.4, 3.1, -2.6), siren=[0, 3.45, 3.5])


def sedan_shape(name, paint, roof, cabin_glass=GLASS, length=4.8, width=1.9, r_=0.34, tag=None,
                extras=(), siren=None):
    """The common saloon: painted lower body, glass cabin with sloped screens, painted roof."""
    hl = length / 2
    p = [
        part("Paint", "box", paint, [width, 0.62, length], [0, 0.72, 0]),
        part("Cabin", "box", cabin_glass, [width - 0.18, 0.5, 2.3], [0, 1.28, -0.25]),
        part("Roof", "box", roof, [width - 0.22, 0.06, 1.9], [0, 1.56, -0.3]),
        part("Windscreen", "wedge", cabin_glass, [width - 0.18, 0.5, 0.7], [0, 1.28, 1.25]),
        part("Rear Window", "wedge", cabin_glass, [width - 0.18, 0.5, 0.5], [0, 1.28, -1.65],
             rot=[0, 180, 0]),
        part("Bumper Front", "box", DARK, [width + 0.02, 0.2, 0.15], [0, 0.5, hl + 0.02]),
        part("Bumper Rear", "box", DARK, [width + 0.02, 0.2, 0.15], [0, 0.5, -hl - 0.02]),
        lamp("Headlights", HEAD, [width - 0.3, 0.12, 0.04], [0, 0.86, hl + 0.01]),
        lamp("Taillights", TAIL, [width - 0.3, 0.12, 0.04], [0, 0.88, -hl - 0.01]),
    ] + list(extras)
    return vehicle(name, body_collider(width, 0.35, 1.62, length), p,
                   wheels(width / 2 - 0.13, r_, 0.24, 1.5, -1.5, hub=siren is not None),
                   siren=siren, tag=tag)


def police_car():
    extras = [
        part("Doors", "box", WHITE, [1.92, 0.42, 2.1], [0, 0.7, -0.15]),
        part("Grille", "box", DARK, [0.8, 0.15, 0.04], [0, 0.66, 2.41]),
        part("Light Bar", "box", DARK, [1.3, 0.08, 0.3], [0, 1.63, -0.3]),
        lamp("Beacon Red", LAMP_RED, [0.55, 0.14, 0.26], [-0.33, 1.73, -0.3]),
        lamp("Beacon Blue", LAMP_BLUE, [0.55, 0.14, 0.26], [0.33, 1.73, -0.3]),
    ]
    return sedan_shape("PoliceCar", BLUE, WHITE, extras=extras, siren=[0, 1.8, -0.3])


def rescue_truck():
    p = [
        part("Chassis", "box", DARK, [2.3, 0.35, 7.4], [0, 0.7, 0]),
        part("Cab", "box", ORANGE, [2.5, 2.2, 2.3], [0, 1.9, 2.6]),
        part("Cab Roof", "box", WHITE, [2.52, 0.1, 2.32], [0, 3.05, 2.6]),
        part("Windscreen", "box", GLASS, [2.3, 0.85, 0.06], [0, 2.4, 3.77]),
        part("Side Windows", "box", GLASS, [2.54, 0.7, 1.4], [0, 2.45, 2.75]),
        part("Grille", "box", DARK, [1.4, 0.55, 0.05], [0, 1.35, 3.77]),
        part("Bumper", "box", DARK, [2.5, 0.3, 0.25], [0, 0.85, 3.85]),
        part("Winch", "box", DARK, [0.7, 0.3, 0.25], [0, 0.85, 4.05]),
        lamp("Headlight L", HEAD, [0.4, 0.25, 0.05], [-0.9, 1.35, 3.77]),
        lamp("Headlight R", HEAD, [0.4, 0.25, 0.05], [0.9, 1.35, 3.77]),
        part("Equipment Body", "box", ORANGE, [2.5, 2.3, 5.0], [0, 1.95, -1.3]),
        part("Lockers", "box", METAL, [2.54, 1.4, 4.6], [0, 1.75, -1.3], texture="metal"),
        part("Hazard Band", "box", WHITE, [2.56, 0.25, 7.5], [0, 0.95, 0], texture="hazard",
             tscale=[2, 7.5]),
        part("Rear Chevrons", "box", WHITE, [2.2, 0.9, 0.04], [0, 1.75, -3.82], texture="hazard",
             tscale=[2, 0.9]),
        lamp("Taillight L", TAIL, [0.25, 0.3, 0.05], [-1.05, 1.2, -3.82]),
        lamp("Taillight R", TAIL, [0.25, 0.3, 0.05], [1.05, 1.2, -3.82]),
        part("Crane Base", "cylinder", YELLOW, [0.8, 0.4, 0.8], [0.6, 3.3, -3.0]),
        part("Crane Boom", "box", YELLOW, [0.35, 0.35, 4.0], [0.6, 3.62, -1.2]),
        part("Crane Hook", "box", DARK, [0.2, 0.4, 0.2], [0.6, 3.3, 0.75]),
        part("Light Bar", "box", DARK, [1.8, 0.1, 0.35], [0, 3.15, 2.9]),
        lamp("Beacon Amber", AMBER, [0.8, 0.16, 0.3], [-0.45, 3.28, 2.9]),
        lamp("Beacon Blue", LAMP_BLUE, [0.8, 0.16, 0.3], [0.45, 3.28, 2.9]),
        lamp("Rear Beacon L", AMBER, [0.25, 0.15, 0.15], [-1.1, 3.18, -3.6]),
        lamp("Rear Beacon R", AMBER, [0.25, 0.15, 0.15], [1.1, 3.18, -3.6]),
    ]
    return vehicle("RescueTruck", body_collider(2.5, 0.55, 3.3, 7.8, 0.1), p,
                   wheels(1.05, 0.52, 0.38, 2.5, -2.3), siren=[0, 3.3, 2.9])


def paramedic_suv():
    p = [
        part("Paint", "box", HIVIS, [2.0, 0.75, 4.9], [0, 0.85, 0]),
        part("Cabin", "box", HIVIS, [1.9, 0.7, 3.4], [0, 1.575, -0.7]),
        part("Side Windows", "box", GLASS, [1.94, 0.42, 2.7], [0, 1.64, -0.6]),
        part("Windscreen", "wedge", GLASS, [1.9, 0.6, 0.55], [0, 1.525, 1.275]),
        part("Rear Window", "box", GLASS, [1.6, 0.4, 0.04], [0, 1.64, -2.42]),
        part("Grille", "box", DARK, [1.0, 0.25, 0.04], [0, 0.8, 2.46]),
        part("Bumper Front", "box", DARK, [2.02, 0.22, 0.15], [0, 0.55, 2.47]),
        part("Bumper Rear", "box", DARK, [2.02, 0.22, 0.15], [0, 0.55, -2.47]),
        lamp("Headlights", HEAD, [1.6, 0.12, 0.04], [0, 1.0, 2.46]),
        lamp("Taillights", TAIL, [1.6, 0.12, 0.04], [0, 1.05, -2.46]),
        part("Light Bar", "box", DARK, [1.4, 0.08, 0.3], [0, 1.97, -0.2]),
        lamp("Beacon L", LAMP_BLUE, [0.6, 0.14, 0.26], [-0.35, 2.07, -0.2]),
        lamp("Beacon R", LAMP_BLUE, [0.6, 0.14, 0.26], [0.35, 2.07, -0.2]),
    ]
    # The high-visibility chequers along both flanks.
    for i in range(4):
        p.append(part("Chequer %d" % i, "box", GREEN, [2.02, 0.36, 0.6], [0, 0.85, -1.95 + 1.2 * i]))
    return vehicle("ParamedicSUV", body_collider(2.0, 0.4, 2.0, 4.9), p,
                   wheels(0.88, 0.38, 0.26, 1.55, -1.55), siren=[0, 2.1, -0.2])


def sedan():
    return sedan_shape("Sedan", "#4a6fa5", "#4a6fa5", tag="Obstacle")


def hatchback():
    p = [
        part("Paint", "box", "#e0a526", [1.75, 0.6, 3.9], [0, 0.7, 0]),
        part("Cabin", "box", GLASS, [1.6, 0.55, 2.3], [0, 1.275, -0.6]),
        part("Roof", "box", "#e0a526", [1.56, 0.06, 2.1], [0, 1.58, -0.6]),
        part("Windscreen", "wedge", GLASS, [1.6, 0.55, 0.7], [0, 1.275, 0.9]),
        part("Bumper Front", "box", DARK, [1.77, 0.2, 0.15], [0, 0.48, 1.97]),
        part("Bumper Rear", "box", DARK, [1.77, 0.2, 0.15], [0, 0.48, -1.97]),
        lamp("Headlights", HEAD, [1.4, 0.12, 0.04], [0, 0.84, 1.96]),
        lamp("Taillights", TAIL, [1.4, 0.12, 0.04], [0, 0.86, -1.96]),
    ]
    return vehicle("Hatchback", body_collider(1.75, 0.35, 1.62, 3.9), p,
                   wheels(0.75, 0.32, 0.22, 1.25, -1.25, hub=False), tag="Obstacle")


def van():
    p = [
        part("Paint", "box", "#e8eaed", [2.0, 0.7, 1.6], [0, 0.85, 1.8]),
        part("Cargo", "box", "#e8eaed", [2.0, 2.1, 3.6], [0, 1.55, -0.8]),
        part("Cabin", "box", GLASS, [1.9, 0.6, 0.9], [0, 1.5, 1.45]),
        part("Cab Roof", "box", "#e8eaed", [1.9, 0.3, 0.9], [0, 1.95, 1.45]),
        part("Windscreen", "wedge", GLASS, [1.9, 0.6, 0.6], [0, 1.5, 2.2]),
        part("Bumper Front", "box", DARK, [2.02, 0.22, 0.15], [0, 0.55, 2.62]),
        part("Bumper Rear", "box", DARK, [2.02, 0.22, 0.15], [0, 0.55, -2.62]),
        lamp("Headlights", HEAD, [1.6, 0.12, 0.04], [0, 0.95, 2.61]),
        lamp("Taillights", TAIL, [1.6, 0.12, 0.04], [0, 1.0, -2.61]),
    ]
    return vehicle("Van", body_collider(2.0, 0.4, 2.6, 5.2), p,
                   wheels(0.88, 0.38, 0.26, 1.85, -1.7, hub=False), tag="Obstacle")


def bus():
    p = [
        part("Paint", "box", "#d6332f", [2.5, 2.6, 11.0], [0, 1.85, 0]),
        part("Window Band", "box", GLASS, [2.54, 0.95, 9.6], [0, 2.3, -0.4]),
        part("Windscreen", "box", GLASS, [2.3, 1.3, 0.06], [0, 2.2, 5.51]),
        part("Roof", "box", WHITE, [2.4, 0.12, 10.8], [0, 3.2, 0]),
        lamp("Destination", AMBER, [1.6, 0.3, 0.06], [0, 3.0, 5.52]),
        part("Bumper Front", "box", DARK, [2.5, 0.3, 0.15], [0, 0.7, 5.55]),
        part("Bumper Rear", "box", DARK, [2.5, 0.3, 0.15], [0, 0.7, -5.55]),
        lamp("Headlights", HEAD, [2.0, 0.14, 0.04], [0, 1.0, 5.51]),
        lamp("Taillights", TAIL, [2.0, 0.14, 0.04], [0, 1.1, -5.51]),
    ]
    return vehicle("Bus", body_collider(2.5, 0.55, 3.26, 11.1), p,
                   wheels(1.02, 0.5, 0.34, 3.6, -3.4, hub=False), tag="Obstacle")


def variants():
    """Colour versions of the traffic cars, so parked rows and traffic are not all alike."""
    out = {}
    for base, colours in (("Sedan", {"Red": "#c0392b", "White": "#eceff1", "Silver": "#9aa3ad",
                                     "Black": "#2b2e33", "Green": "#2e7d5b"}),
                          ("Hatchback", {"Teal": "#1f9e9a", "Red": "#d9483b", "Blue": "#3b6fd9",
                                         "White": "#eceff1"}),
                          ("Van", {"Blue": "#2f5d9e", "Grey": "#7d8790"})):
        painted = ["Body/Paint", "Body/Roof"] if base != "Van" else ["Body/Paint", "Body/Cargo",
                                                                    "Body/Cab Roof"]
        for label, colour in colours.items():
            change = {"components": [{"type": "MeshRenderer", "color": colour}]}
            out[base + " " + label] = {"template": base, "name": base,
                                       "overrides": {p: change for p in painted}}
    return out


def traffic_cone():
    return node("Traffic Cone", tag="Obstacle", comps=[box_collider([0.42, 0.74, 0.42], [0, 0.37, 0])],
                children=[part("Base", "box", ORANGE, [0.42, 0.05, 0.42], [0, 0.025, 0]),
                          part("Cone", "cone", ORANGE, [0.34, 0.68, 0.34], [0, 0.39, 0]),
                          part("Band", "cylinder", WHITE, [0.17, 0.1, 0.17], [0, 0.45, 0])])


def barrier():
    kids = [part("Leg L", "box", WHITE, [0.08, 1.0, 0.5], [-0.9, 0.5, 0], rot=[0, 0, 0]),
            part("Leg R", "box", WHITE, [0.08, 1.0, 0.5], [0.9, 0.5, 0]),
            part("Foot L", "box", DARK, [0.16, 0.08, 0.6], [-0.9, 0.04, 0]),
            part("Foot R", "box", DARK, [0.16, 0.08, 0.6], [0.9, 0.04, 0]),
            lamp("Lamp", AMBER, [0.14, 0.14, 0.1], [-0.9, 1.07, 0])]
    for i in range(6):
        kids.append(part("Board %d" % i, "box", RED if i % 2 == 0 else WHITE, [0.3, 0.25, 0.05],
                         [-0.75 + 0.3 * i, 0.85, 0]))
    return node("Barrier", tag="Obstacle", comps=[box_collider([2.0, 1.1, 0.6], [0, 0.55, 0])],
                children=kids)


def stretcher():
    kids = [part("Frame", "box", METAL, [0.6, 0.06, 2.0], [0, 0.8, 0], texture="metal"),
            part("Mattress", "box", "#e8590c", [0.56, 0.12, 1.9], [0, 0.89, 0]),
            part("Pillow", "box", WHITE, [0.5, 0.1, 0.35], [0, 0.99, 0.7]),
            part("Strap Chest", "box", DARK, [0.58, 0.02, 0.08], [0, 0.96, 0.2]),
            part("Strap Legs", "box", DARK, [0.58, 0.02, 0.08], [0, 0.96, -0.5])]
    for i, (x, z) in enumerate(((-0.25, 0.85), (0.25, 0.85), (-0.25, -0.85), (0.25, -0.85))):
        kids.append(part("Leg %d" % i, "cylinder", METAL, [0.05, 0.66, 0.05], [x, 0.45, z]))
        kids.append(part("Castor %d" % i, "cylinder", DARK, [0.12, 0.04, 0.12], [x, 0.06, z],
                         rot=[0, 0, 90]))
    return node("Stretcher", comps=[box_collider([0.6, 1.05, 2.0], [0, 0.525, 0])], children=kids)


def fire_hydrant():
    h = "#c92a2a"
    kids = [part("Base", "cylinder", h, [0.4, 0.08, 0.4], [0, 0.04, 0]),
            part("Barrel", "cylinder", h, [0.3, 0.6, 0.3], [0, 0.38, 0]),
            part("Cap", "sphere", WHITE, [0.32, 0.2, 0.32], [0, 0.7, 0]),
            part("Nut", "cylinder", WHITE, [0.08, 0.06, 0.08], [0, 0.82, 0]),
            part("Side Outlets", "cylinder", h, [0.12, 0.5, 0.12], [0, 0.45, 0], rot=[0, 0, 90]),
            part("Pumper Outlet", "cylinder", WHITE, [0.14, 0.16, 0.14], [0, 0.42, 0.18],
                 rot=[90, 0, 0])]
    return node("Fire Hydrant", comps=[box_collider([0.4, 0.86, 0.4], [0, 0.43, 0])], children=kids)


def crashed_car():
    smoke = {"type": "ParticleEffect", "effect": "smoke", "color": "#55585d", "rate": 18,
             "lifetime": 4.0, "speed": 1.6, "size": 0.9, "area": [0.8, 0, 0.6]}
    dented = {"components": [{"type": "MeshRenderer", "color": "#8e2a22"}]}
    return {"template": "Sedan", "name": "Crashed Car",
            "overrides": {"Body": {"rotation": [0, 0, -2.5]}, "Body/Paint": dented, "Body/Roof": dented,
                          "Body/Windscreen": {"components": [{"type": "MeshRenderer",
                                                              "color": "#6c737b"}]},
                          "Body/Headlights": {"active": False},
                          "Wheel FL": {"rotation": [0, 28, 10]}},
            "children": [part("Crumpled Bonnet", "wedge", "#8e2a22", [1.8, 0.35, 1.1], [0, 1.1, 1.75],
                              rot=[-18, 0, 6]),
                         part("Open Door", "box", "#8e2a22", [0.08, 0.6, 1.05], [-1.35, 0.85, 0.35],
                              rot=[0, -35, 0]),
                         node("SmokePoint", pos=[0, 1.3, 1.9], comps=[smoke])]}


def templates():
    t = {}
    makers = [ambulance, fire_engine, police_car, rescue_truck, paramedic_suv]
    for i, make in enumerate(makers):
        v = make()
        # The garage index holds the body itself, not a template of a template: ids inside a
        # nested template are scoped anonymously, and the scenes need "vehicleN/wheelFL".
        t[v["name"]] = {"template": "Vehicle %d" % i}
        t["Vehicle %d" % i] = v
    for make in (sedan, hatchback, van, bus):
        v = make()
        t[v["name"]] = v
    t.update(variants())
    for make in (traffic_cone, barrier, stretcher, fire_hydrant):
        p = make()
        t[p["name"].replace(" ", "")] = p
    t["CrashedCar"] = crashed_car()
    return t


def showcase(t):
    """A standalone line-up of everything, so the file loads and shows on its own."""
    objs = []
    for i in range(len(PLAYER_VEHICLES)):
        objs.append({"template": "Vehicle %d" % i, "id": "vehicle%d" % i, "position": [r(-8 + 4 * i), 0, 0]})
    traffic = ["Sedan", "Hatchback", "Van", "Bus"] + [k for k in t if " " in k and k.split()[0] in
                                                       ("Sedan", "Hatchback", "Van")]
    for i, name in enumerate(traffic):
        objs.append({"template": name, "position": [r(-20 + 4 * i), 0, 14]})
    for i, name in enumerate(["TrafficCone", "Barrier", "Stretcher", "FireHydrant", "CrashedCar"]):
        objs.append({"template": name, "position": [r(-8 + 4 * i), 0, -10]})
    return objs


def document():
    t = templates()
    return {
        "about": __doc__.replace("\n", " ").strip(),
        "playerVehicles": ["Vehicle %d" % i for i in range(len(PLAYER_VEHICLES))],
        "templates": t,
        "objects": showcase(t),
    }
