"""What fills the blocks: the depot, the supermarket, the hospital, the park and the landmarks,
and ordinary city blocks of buildings around a courtyard."""

import math

from city_layout import PAVE, centre, node, overlaps, part, plane, shrink, size, subtract
from scenegen import box_collider, renderer

WALLS = ["#f2e8d5", "#e9c9a8", "#d98e73", "#a9c5d9", "#b8d8c4", "#e6b8b8", "#c9c3e6", "#f0d98c",
         "#d4d4cf", "#9fb6c8", "#f4d3b5", "#c7dbe8"]
ROOFS = ["#8d9096", "#a39a8f", "#7f8c95", "#b1a79a", "#9aa5ad", "#a8705c"]
FASCIAS = ["#d64545", "#2a9d4a", "#2f6fd6", "#f2b51f", "#8a4fd6", "#1f9e9a", "#ef6c1a"]
CONCRETE = "#8f9397"   # aprons and forecourts: concrete slabs
YARD = "#a49d90"       # the open ground of the special blocks
PAVING = "#c4bdb0"
GRASS = "#ffffff"

DEPOT, SUPERMARKET, HOSPITAL, PARK = (0, 0), (3, 3), (0, 3), (1, 2)
CHURCH, TV_TOWER, GLASS_TOWER = (2, 3), (3, 0), (2, 1)


def max_height(rect):
    """Taller buildings towards the middle of the district."""
    cx, cz = centre(rect)
    return 14 + 46 * math.exp(-((math.hypot(cx, cz) / 190.0) ** 2))


def storeys(L, rect, low=0.35):
    top = max_height(rect)
    n_max = max(2, int(top / 3.5))
    return 3.5 * L.rng.randint(max(2, int(n_max * low)), n_max)


def cells(L, block, rect, nx, nz, skip=(), courtyard=None):
    """Buildings on a grid of cells, a margin inside each; skipped cells stay open."""
    x0, z0, x1, z1 = rect
    cw, cd = (x1 - x0) / nx, (z1 - z0) / nz
    for a in range(nx):
        for b in range(nz):
            cell = (x0 + a * cw, z0 + b * cd, x0 + (a + 1) * cw, z0 + (b + 1) * cd)
            if (a, b) in skip:
                if courtyard:
                    courtyard(cell)
                continue
            lot = shrink(cell, 1.5)
            w, d = size(lot)
            parts = [lot]
            if L.rng.random() < 0.45:
                # Two narrower buildings side by side read as a street front.
                if w >= d:
                    m = lot[0] + w * L.rng.uniform(0.4, 0.6)
                    parts = [(lot[0], lot[1], m - 0.5, lot[3]), (m + 0.5, lot[1], lot[2], lot[3])]
                else:
                    m = lot[1] + d * L.rng.uniform(0.4, 0.6)
                    parts = [(lot[0], lot[1], lot[2], m - 0.5), (lot[0], m + 0.5, lot[2], lot[3])]
            for p in parts:
                n = len(L.items["Buildings"])
                h = storeys(L, p)
                shop = L.rng.choice(FASCIAS) if h >= 10.5 and L.rng.random() < 0.45 else None
                L.building("Building %d" % n, p, h, L.rng.choice(WALLS), L.rng.choice(ROOFS), shop=shop)


def courtyard_garden(L, block):
    def make(cell):
        g = shrink(cell, 3.0)
        L.floor(block, g, "Courtyard", GRASS, "grass", 8.0)
        (cx, cz), (w, d) = centre(g), size(g)
        for k in range(3):
            x = cx + L.rng.uniform(-w / 3, w / 3)
            z = cz + L.rng.uniform(-d / 3, d / 3)
            L.furniture(L.rng.choice(["Tree", "TreeDark"]), x, z, y=0, group="Trees",
                        scale=L.rng.uniform(0.85, 1.2), footprint=0.5, height=5.5)
    return make


def floors(L, block, color=YARD, texture=None, tile=None):
    """Ground over whatever of the block's inside no lot, garden or plaza covers."""
    pieces = [L.interior(*block)]
    for h in L.holes.get(block, []):
        pieces = subtract(pieces, h)
    for k, p in enumerate(pieces):
        L.add("Lots", plane("Block Floor", p, color, texture, tile))


def bay_lines(L, x0, x1, z0, z1, width, color="#f4f5f2", along="x"):
    """Painted bay dividers across a row of parking bays."""
    n = int(round((x1 - x0) / width)) if along == "x" else int(round((z1 - z0) / width))
    for k in range(n + 1):
        if along == "x":
            x = x0 + k * width
            L.add("Lots", plane("Bay Line", (x - 0.06, z0, x + 0.06, z1), color, y=0.02))
        else:
            z = z0 + k * width
            L.add("Lots", plane("Bay Line", (x0, z - 0.06, x1, z + 0.06), color, y=0.02))
    return n


def park_cars(L, slots, chance, facing, length=4.8):
    cars = ["Sedan", "Sedan Red", "Sedan White", "Sedan Silver", "Sedan Black", "Sedan Green",
            "Hatchback", "Hatchback Teal", "Hatchback Red", "Hatchback Blue", "Hatchback White"]
    for x, z in slots:
        if L.rng.random() < chance:
            name = L.rng.choice(cars)
            ln = 3.9 if name.startswith("Hatchback") else 4.8
            yaw = facing + (180 if L.rng.random() < 0.3 else 0)
            L.parked(name, x, z, yaw, ln, 1.9)


def depot(L):
    b = DEPOT
    L.lot("Depot Apron", (-176, -205, -129, -155), b, CONCRETE, None, None)
    L.driveway(b, "E", -200, -160, "Depot Driveway")
    hall = (-206, -210, -176, -150)
    L.building("Emergency Services Depot", hall, 10, "#c2553f", "#5b5f66", texture="brick",
               rooftop=False, tscale=[8, 2])
    for k in range(5):
        z = -200 + 10 * k
        L.add("Buildings", part("Bay Door %d" % k, "box", "#d62828", [0.3, 5.4, 7.0],
                                [-175.9, 2.7, z], texture="metal"))
        L.add("Lots", plane("Bay Line", (-176, z + 4.94, -164, z + 5.06), "#f2c81f", y=0.02))
        L.depot_bays.append((-168.0, float(z)))
        L.marker("DepotBay %d" % k, "depotBay%d" % k, -168, z, 90)
    L.add("Lots", plane("Bay Line", (-176, -205.06, -164, -204.94), "#f2c81f", y=0.02))
    L.add("Buildings", part("Depot Sign", "box", "#f4f5f2", [0.4, 1.2, 40], [-175.8, 7.4, -180]))
    L.add("Buildings", part("Depot Sign Stripe", "box", "#d62828", [0.45, 0.3, 40], [-175.8, 7.4, -180]))
    # Helipad on the roof.
    for name, s, p in (("Helipad", [14, 0.1, 14], [-191, 10.55, -180]),
                       ("Helipad H Left", [1.2, 0.12, 7], [-193.2, 10.6, -180]),
                       ("Helipad H Right", [1.2, 0.12, 7], [-188.8, 10.6, -180]),
                       ("Helipad H Bar", [3.2, 0.12, 1.2], [-191, 10.6, -180])):
        L.add("Buildings", part(name, "cylinder" if name == "Helipad" else "box",
                                "#3a3f45" if name == "Helipad" else "#f4f5f2", s, p))
    L.building("Drill Tower", (-227, -227, -219, -219), 24, "#c2553f", "#5b5f66", texture="brick",
               rooftop=False, tscale=[2, 5])
    L.add("Landmarks", part("Flagpole", "cylinder", "#d0d4d9", [0.15, 12, 0.15], [-178.5, 6, -140]))
    L.add("Landmarks", part("Flag", "box", "#d62828", [0.05, 1.2, 2.0], [-178.5, 11.3, -139]))
    L.solid((-178.7, -140.2, -178.3, -139.8), 0, 12, "Flagpole")
    L.add("Landmarks", node("Flagpole Base", pos=[-178.5, 0, -140],
                            comps=[box_collider([0.3, 12, 0.3], [0, 6, 0], thin=True)]))
    L.building("Depot Offices", (-172, -229, -134, -213), 10.5, "#ece6da", "#8d9096", rooftop=False)
    # A driving yard beside the apron with a slalom of cones; off the navigation mesh.
    L.floor(b, (-176, -155, -129, -131), "Driving Yard", "#ffffff", "asphalt", 10.0)
    for k in range(5):
        L.add("Landmarks", {"template": "TrafficCone", "position": [-166 + 7 * k, 0, -143 + (k % 2) * 3]})
        L.solid((-166.2 + 7 * k, -143.2 + (k % 2) * 3, -165.8 + 7 * k, -142.8 + (k % 2) * 3), 0, 0.74,
                "Traffic Cone")
    for k in range(4):
        L.furniture("Tree" if k % 2 else "TreeDark", -212 + 9 * k, -221, y=0, group="Trees",
                    footprint=0.5, height=5.5)
    # Staff car park towards Mill Street.
    L.lot("Depot Staff Parking", (-226, -146, -180, -129), b)
    L.driveway(b, "N", -222, -208, "Depot Staff Driveway")
    bay_lines(L, -206, -182, -146, -141, 3.0)
    park_cars(L, [(-204.5 + 3 * k, -143.5) for k in range(8)], 0.6, 0)
    L.marker("DepotStart", "depotStart", -152, -180, 90)
    floors(L, b)


def supermarket(L):
    b = SUPERMARKET
    L.lot("Supermarket Car Park", (129, 129, 231, 185), b)
    L.driveway(b, "S", 140, 158, "Supermarket Driveway")
    L.floor(b, (129, 185, 231, 190), "Supermarket Walkway", PAVING, "tiles", 3.0)
    store = (138, 190, 222, 226)
    L.building("Supermarket", store, 9, "#f3efe6", "#6b7078", texture="noise", rooftop=False,
               tscale=[6, 1])
    L.add("Buildings", part("Shop Front", "box", "#8fb4cf", [62, 4.6, 0.3], [180, 2.5, 189.95],
                            texture="grid", tscale=[16, 1]))
    L.add("Buildings", part("Sign Band", "box", "#2a9d4a", [72, 2.2, 0.5], [180, 7.2, 189.8]))
    L.add("Buildings", part("Sign Logo", "cylinder", "#f4a100", [4.2, 0.3, 4.2], [180, 7.2, 189.4],
                            rot=[90, 0, 0], emissive=True))
    L.add("Buildings", part("Entrance Canopy", "box", "#2a9d4a", [22, 0.4, 4.5], [180, 4.9, 187.7]))
    for x in (170.5, 189.5):
        L.add("Buildings", part("Canopy Post", "box", "#30353b", [0.25, 4.7, 0.25], [x, 2.35, 186]))
        L.solid((x - 0.15, 185.85, x + 0.15, 186.15), 0, 4.7, "Canopy Post")
        L.add("Buildings", node("Canopy Post Collider", pos=[x, 0, 186],
                                comps=[box_collider([0.25, 4.7, 0.25], [0, 2.35, 0], thin=True)]))
    for k in range(4):
        L.add("Buildings", part("Roof Unit", "box", "#a9adb3", [5, 1.6, 3], [150 + 18 * k, 9.8, 212]))
    # Bays: one row along the south edge, a double row in the middle, one row by the shop.
    bay_lines(L, 164, 224, 131, 136, 2.6)
    bay_lines(L, 140, 223.2, 151, 161, 2.6)
    L.add("Lots", plane("Bay Line", (140, 155.94, 223.2, 156.06), "#f4f5f2", y=0.02))
    bay_lines(L, 140, 168.6, 174, 179, 2.6)
    bay_lines(L, 192, 223.2, 174, 179, 2.6)
    slots = [(165.3 + 2.6 * k, 133.5) for k in range(23)]
    park_cars(L, slots, 0.25, 0)
    slots = [(141.3 + 2.6 * k, 153.5) for k in range(32)] + [(141.3 + 2.6 * k, 158.5) for k in range(32)]
    park_cars(L, slots, 0.18, 0)
    slots = [(141.3 + 2.6 * k, 176.5) for k in range(11)] + [(193.3 + 2.6 * k, 176.5) for k in range(12)]
    park_cars(L, slots, 0.3, 180)
    for k in range(3):
        L.furniture("Bench", 150 + 30 * k, 188, 180, y=0, footprint=1.8, height=0.9)
    L.marker("SupermarketEntrance", "supermarketEntrance", 180, 187.5, 180)
    L.marker("SupermarketCrash", "supermarketCrash", 190, 120, 90)
    L.marker("SupermarketCrashPark", "supermarketCrashPark", 172, 117.5, 90)
    floors(L, b)


def hospital(L):
    b = HOSPITAL
    L.lot("Hospital Forecourt", (-176, 168, -129, 202), b, CONCRETE, None, None)
    L.driveway(b, "E", 170, 200, "Hospital Driveway")
    L.floor(b, (-188, 164, -176, 206), "Hospital Walkway", PAVING, "tiles", 3.0)
    L.building("Hospital", (-226, 164, -188, 226), 24, "#f4f6f7", "#8a8f96", rooftop=False,
               tscale=[3.5, 24 / 14.0])
    L.building("Hospital Wing", (-188, 206, -150, 226), 12, "#e3edf2", "#8a8f96", rooftop=False)
    L.add("Buildings", part("Entrance Doors", "box", "#8fb4cf", [0.3, 3.2, 10], [-187.95, 1.6, 185],
                            texture="grid", tscale=[4, 1]))
    L.add("Buildings", part("Cross Upright", "box", "#e02424", [0.3, 4.2, 1.3], [-187.8, 17, 185],
                            emissive=True))
    L.add("Buildings", part("Cross Bar", "box", "#e02424", [0.3, 1.3, 4.2], [-187.8, 17, 185],
                            emissive=True))
    # The emergency canopy reaches over the ambulance bay; its posts stand on the walkway.
    L.add("Buildings", part("Emergency Canopy", "box", "#f4f5f2", [24, 0.45, 16], [-176, 5.0, 185]))
    L.solid((-188, 177, -164, 193), 4.8, 5.2, "Emergency Canopy")
    L.add("Buildings", node("Emergency Canopy Collider", pos=[-176, 5.0, 185],
                            comps=[box_collider([24, 0.45, 16])]))
    L.add("Buildings", part("Emergency Sign", "box", "#e02424", [0.3, 0.9, 9], [-164.0, 5.7, 185],
                            emissive=True))
    for z in (177.5, 192.5):
        L.add("Buildings", part("Canopy Post", "box", "#c3c8ce", [0.3, 4.8, 0.3], [-177, 2.4, z]))
        L.solid((-177.15, z - 0.15, -176.85, z + 0.15), 0, 4.8, "Canopy Post")
        L.add("Buildings", node("Canopy Post Collider", pos=[-177, 0, z],
                                comps=[box_collider([0.3, 4.8, 0.3], [0, 2.4, 0], thin=True)]))
    # The ambulance bay: a yellow box with a red cross, nose towards the doors.
    bx0, bz0, bx1, bz1 = -175, 182.7, -163, 187.3
    for name, r in (("Bay Edge N", (bx0, bz1 - 0.2, bx1, bz1)), ("Bay Edge S", (bx0, bz0, bx1, bz0 + 0.2)),
                    ("Bay Edge W", (bx0, bz0, bx0 + 0.2, bz1)), ("Bay Edge E", (bx1 - 0.2, bz0, bx1, bz1))):
        L.add("Lots", plane("Ambulance " + name, r, "#f2c81f", y=0.02))
    L.add("Lots", plane("Ambulance Bay Keep Clear", (bx0 + 0.2, bz0 + 0.2, bx0 + 1.6, bz1 - 0.2),
                        "#ffffff", "hazard", 1.4, y=0.02))
    L.add("Lots", plane("Ambulance Bay Cross", (-170, 184.4, -166, 185.6), "#e02424", y=0.02))
    L.add("Lots", plane("Ambulance Bay Cross", (-168.6, 183.0, -167.4, 187.0), "#e02424", y=0.021))
    L.marker("HospitalBay", "hospitalBay", -169, 185, 270)
    L.marker("HospitalEntrance", "hospitalEntrance", -186, 185, 270)
    # Helipad on the roof.
    L.add("Buildings", part("Helipad", "cylinder", "#3a3f45", [16, 0.1, 16], [-207, 24.55, 195]))
    for name, s, p in (("Helipad H Left", [1.3, 0.12, 8], [-209.5, 24.6, 195]),
                       ("Helipad H Right", [1.3, 0.12, 8], [-204.5, 24.6, 195]),
                       ("Helipad H Bar", [3.7, 0.12, 1.3], [-207, 24.6, 195])):
        L.add("Buildings", part(name, "box", "#f4f5f2", s, p))
    # Visitors' car park on Park Street, a lawn between it and the forecourt.
    L.lot("Hospital Car Park", (-226, 129, -192, 160), b)
    L.driveway(b, "S", -215, -200, "Hospital Car Park Driveway")
    bay_lines(L, -225, -192.4, 154, 159, 2.6, along="x")
    park_cars(L, [(-223.7 + 2.6 * k, 156.5) for k in range(12)], 0.5, 0)
    lawn = (-186, 131, -131, 164)
    L.floor(b, lawn, "Hospital Lawn", GRASS, "grass", 8.0)
    for k in range(6):
        L.furniture("TreeDark" if k % 2 else "Tree", -180 + 9.5 * k, 139 + 12 * (k % 2), y=0,
                    group="Trees", scale=1.1, footprint=0.5, height=5.5)
    floors(L, b)


def central_park(L):
    b = PARK
    inside = L.interior(*b)
    cx, cz = centre(inside)
    paths = [(inside[0], cz - 2, inside[2], cz + 2), (cx - 2, inside[1], cx + 2, cz - 2),
             (cx - 2, cz + 2, cx + 2, inside[3])]
    grass = [inside]
    for p in paths:
        grass = subtract(grass, p)
        L.add("Lots", plane("Park Path", p, PAVING, "tiles", 3.0))
    for g in grass:
        L.add("Lots", plane("Park Lawn", g, GRASS, "grass", 8.0))
    L.holes.setdefault(b, []).append(inside)
    L.add("Landmarks", part("Park Plaza", "cylinder", PAVING, [20, 0.06, 20], [cx, 0.03, cz],
                            texture="tiles", tscale=[6, 6]))
    fountain = node("Fountain", pos=[cx, 0, cz], comps=[box_collider([6.4, 0.7, 6.4], [0, 0.35, 0])],
                    children=[
                        part("Basin", "cylinder", "#cfc8b8", [7.2, 0.7, 7.2], [0, 0.35, 0]),
                        part("Water", "cylinder", "#ffffff", [6.6, 0.1, 6.6], [0, 0.66, 0],
                             texture="water", tscale=[2, 2]),
                        part("Column", "cylinder", "#cfc8b8", [0.8, 2.4, 0.8], [0, 1.5, 0]),
                        part("Bowl", "cylinder", "#cfc8b8", [2.6, 0.3, 2.6], [0, 2.7, 0]),
                        node("Jet", pos=[0, 2.9, 0],
                             comps=[{"type": "ParticleEffect", "effect": "water", "rate": 40,
                                     "lifetime": 1.2, "speed": 3.0, "size": 0.15,
                                     "area": [0.3, 0, 0.3]}])])
    L.solid((cx - 3.6, cz - 3.6, cx + 3.6, cz + 3.6), 0, 3, "Fountain")
    L.add("Landmarks", fountain)
    pond = (inside[0] + 8, cz + 14, inside[0] + 32, cz + 32)
    (px, pz), (pw, pd) = centre(pond), size(pond)
    L.add("Landmarks", part("Pond", "cylinder", "#ffffff", [pw, 0.06, pd], [px, 0.03, pz],
                            texture="water", tscale=[3, 3]))
    # The clock tower on the corner by the two avenues.
    tx, tz = inside[2] - 9, inside[1] + 9
    tower = [node("Shaft", pos=[0, 10, 0], scale=[6, 20, 6],
                  comps=[renderer("box", "#e2d4b4", "brick", [2, 6]), box_collider()]),
             part("Cornice", "box", "#b9a988", [7, 1, 7], [0, 20.5, 0]),
             part("Spire", "cone", "#4a5a6a", [6.6, 7, 6.6], [0, 24.5, 0])]
    for k, (dx, dz, yaw) in enumerate(((0, 3.02, 0), (3.02, 0, 90), (0, -3.02, 180), (-3.02, 0, 270))):
        face = node("Clock %d" % k, pos=[dx, 16, dz], rot=[0, yaw, 0], children=[
            part("Face", "cylinder", "#f7f3e8", [3.2, 0.1, 3.2], [0, 0, 0], rot=[90, 0, 0]),
            part("Hour Hand", "box", "#22262b", [0.16, 0.9, 0.06], [0, 0.4, 0.07]),
            part("Minute Hand", "box", "#22262b", [1.2, 0.12, 0.06], [0.55, 0, 0.08])])
        tower.append(face)
    L.add("Landmarks", node("Clock Tower", pos=[tx, 0, tz], children=tower))
    L.solid((tx - 3, tz - 3, tx + 3, tz + 3), 0, 28, "Clock Tower")
    trees = 0
    while trees < 26:
        x = L.rng.uniform(inside[0] + 3, inside[2] - 3)
        z = L.rng.uniform(inside[1] + 3, inside[3] - 3)
        spot = (x - 2.5, z - 2.5, x + 2.5, z + 2.5)
        if any(overlaps(spot, p) for p in paths) or overlaps(spot, shrink(pond, -2)) or \
                math.hypot(x - cx, z - cz) < 13 or overlaps(spot, (tx - 6, tz - 6, tx + 6, tz + 6)):
            continue
        L.furniture(L.rng.choice(["Tree", "TreeDark", "Pine"]), x, z, y=0, group="Trees",
                    scale=L.rng.uniform(0.9, 1.35), footprint=0.5, height=6)
        trees += 1
    for k, (x, z, yaw) in enumerate(((cx - 20, cz + 3.2, 180), (cx + 20, cz + 3.2, 180),
                                     (cx - 30, cz - 3.2, 0), (cx + 30, cz - 3.2, 0),
                                     (cx - 3.2, cz + 25, 90), (cx + 3.2, cz - 25, 270))):
        L.furniture("Bench", x, z, yaw, y=0, footprint=1.8, height=0.9)


def church(L):
    b = CHURCH
    inside = L.interior(*b)
    nave = (18, 152, 36, 200)
    L.building("Church", nave, 12, "#e8dcc4", "#8c3b2e", texture="brick", rooftop=False, tscale=[6, 2])
    (cx, cz), (w, d) = centre(nave), size(nave)
    for name, x, yaw in (("Roof East", cx + w / 4 + 0.1, 90), ("Roof West", cx - w / 4 - 0.1, -90)):
        L.add("Landmarks", part(name, "wedge", "#8c3b2e", [d + 1, 6, w / 2 + 0.6], [x, 15.5, cz],
                                rot=[0, yaw, 0]))
    L.building("Church Tower", (23, 143, 31, 151), 26, "#e8dcc4", "#8c3b2e", texture="brick",
               rooftop=False, tscale=[2, 5])
    L.add("Landmarks", part("Church Spire", "cone", "#4a5a6a", [7.4, 16, 7.4], [27, 34.5, 147]))
    L.add("Landmarks", part("Rose Window", "cylinder", "#7fa6d9", [4, 0.1, 4], [27, 20, 142.9],
                            rot=[90, 0, 0]))
    cells(L, b, (48, inside[1], inside[2], inside[3]), 2, 3)
    L.floor(b, (inside[0], inside[1], 46, inside[3]), "Churchyard", GRASS, "grass", 8.0)
    for k in range(5):
        L.furniture("Pine", 14 + (k % 2) * 28, 208 + 5 * k, y=0, group="Trees", footprint=0.5,
                    height=7)
    floors(L, b)


def tv_tower(L):
    b = TV_TOWER
    inside = L.interior(*b)
    cx, cz = centre(inside)

    def plaza(cell):
        L.floor(b, cell, "Tower Plaza", PAVING, "tiles", 3.0)

    cells(L, b, inside, 3, 3, skip={(1, 1)}, courtyard=plaza)
    tower = [node("Base", pos=[0, 2, 0], scale=[12, 4, 12],
                  comps=[renderer("cylinder", "#d8d8d4"), box_collider([0.75, 1, 0.75])]),
             node("Shaft", pos=[0, 49, 0], scale=[4.2, 90, 4.2],
                  comps=[renderer("cylinder", "#ecece8"), box_collider([0.8, 1, 0.8])]),
             part("Pod", "sphere", "#c9d6e3", [15, 9, 15], [0, 72, 0]),
             part("Pod Windows", "cylinder", "#3e5670", [15.3, 1.6, 15.3], [0, 72.5, 0]),
             part("Deck", "cylinder", "#ecece8", [9, 2, 9], [0, 79, 0]),
             part("Antenna", "cylinder", "#d62828", [0.8, 22, 0.8], [0, 105, 0], texture="stripes",
                  tscale=[1, 6]),
             part("Beacon", "sphere", "#ff3030", [1.6, 1.6, 1.6], [0, 116.5, 0], emissive=True)]
    L.add("Landmarks", node("TV Tower", pos=[cx, 0, cz], children=tower))
    L.solid((cx - 4.5, cz - 4.5, cx + 4.5, cz + 4.5), 0, 117, "TV Tower")
    floors(L, b)


def glass_tower(L):
    b = GLASS_TOWER
    inside = L.interior(*b)

    def tower(cell):
        t = shrink(cell, 5)
        L.building("Glass Tower", t, 77, "#7fb2dd", "#4b5560", texture="grid", rooftop=False,
                   tscale=[9, 26], group="Landmarks")
        (x, z) = centre(t)
        L.add("Landmarks", part("Crown", "box", "#c7d7e6", [14, 5, 14], [x, 80, z]))
        L.add("Landmarks", part("Mast", "cylinder", "#d0d4d9", [0.6, 14, 0.6], [x, 89.5, z]))
        L.add("Landmarks", part("Mast Light", "sphere", "#ff3030", [1, 1, 1], [x, 97, z], emissive=True))
        plazas = subtract([cell], t)
        for p in plazas:
            L.floor(b, p, "Tower Plaza", PAVING, "tiles", 3.0)

    cells(L, b, inside, 3, 3, skip={(1, 1)}, courtyard=tower)
    floors(L, b)


def generic(L, block):
    cells(L, block, L.interior(*block), 3, 3, skip={(1, 1)}, courtyard=courtyard_garden(L, block))
    floors(L, block, GRASS, "grass", 8.0)


def build_places(L):
    depot(L)
    supermarket(L)
    hospital(L)
    central_park(L)
    church(L)
    tv_tower(L)
    glass_tower(L)
    special = {DEPOT, SUPERMARKET, HOSPITAL, PARK, CHURCH, TV_TOWER, GLASS_TOWER}
    for i in range(4):
        for j in range(4):
            if (i, j) not in special:
                generic(L, (i, j))
