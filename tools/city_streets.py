"""The street network: road segments with lane markings, zebra crossings and junctions,
pavements with openings for driveways, street lights, avenue trees, traffic lights, hydrants,
bus stops, kerbside parking, the traffic routes, the ground and the outskirts."""

import math

from city_layout import (AVENUE, CROSS, EW_NAMES, GRID, KERB, NS_NAMES, PAVE, half_width,
                         lane_offset, node, part, plane, slab)
from city_places import ROOFS, WALLS
from scenegen import box_collider, renderer

ROUTES = {
    # Corners (junctions) in driving order; each loop closes on its first corner.
    "Route A": ("routeA", [(-120, -120), (-120, 120), (120, 120), (120, -120)]),
    "Route B": ("routeB", [(240, -240), (240, 240), (-240, 240), (-240, -240)]),
    "Route C": ("routeC", [(-240, 0), (240, 0), (240, 120), (-240, 120)]),
}
WAYPOINT_GAP = 40.0
PAVEMENT = "#c8c4bb"


def road_piece(L, name, rect, along, kind, lanes):
    x0, z0, x1, z1 = rect
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    w, length = (x1 - x0, z1 - z0) if along == "z" else (z1 - z0, x1 - x0)
    texture, tscale = {"road": ("road", [lanes / 2, length / 12.0]),
                       "crossing": ("crossing", [w / 7.2, 1]),
                       "junction": ("asphalt", [w / 10.0, length / 10.0])}[kind]
    obj = node(name, pos=[cx, 0, cz], rot=[0, 90, 0] if along == "x" else None, scale=[w, 1, length],
               comps=[renderer("plane", "#ffffff", texture, tscale),
                      box_collider([1, 0.5, 1], [0, -0.25, 0])])
    L.road(obj, rect, name)


def roads(L):
    for i, x in enumerate(GRID):
        hw, lanes = half_width(i), 4 if i == AVENUE else 2
        for j in range(4):
            za, zb = GRID[j] + half_width(j), GRID[j + 1] - half_width(j + 1)
            n = "%s %d" % (NS_NAMES[i], j)
            road_piece(L, n + " Crossing S", (x - hw, za, x + hw, za + CROSS), "z", "crossing", lanes)
            road_piece(L, n, (x - hw, za + CROSS, x + hw, zb - CROSS), "z", "road", lanes)
            road_piece(L, n + " Crossing N", (x - hw, zb - CROSS, x + hw, zb), "z", "crossing", lanes)
    for j, z in enumerate(GRID):
        hw, lanes = half_width(j), 4 if j == AVENUE else 2
        for i in range(4):
            xa, xb = GRID[i] + half_width(i), GRID[i + 1] - half_width(i + 1)
            n = "%s %d" % (EW_NAMES[j], i)
            road_piece(L, n + " Crossing W", (xa, z - hw, xa + CROSS, z + hw), "x", "crossing", lanes)
            road_piece(L, n, (xa + CROSS, z - hw, xb - CROSS, z + hw), "x", "road", lanes)
            road_piece(L, n + " Crossing E", (xb - CROSS, z - hw, xb, z + hw), "x", "crossing", lanes)
    for i, x in enumerate(GRID):
        for j, z in enumerate(GRID):
            hx, hz = half_width(i), half_width(j)
            road_piece(L, "Junction %s & %s" % (NS_NAMES[i], EW_NAMES[j]),
                       (x - hx, z - hz, x + hx, z + hz), "z", "junction", 2)


def split(a, b, gaps):
    pieces, start = [], a
    for g0, g1 in sorted(gaps):
        if g0 > start:
            pieces.append((start, g0))
        start = max(start, g1)
    if b > start:
        pieces.append((start, b))
    return pieces


def pavements(L):
    tile = lambda r: [(r[2] - r[0]) / 3.0, (r[3] - r[1]) / 3.0]  # noqa: E731
    strips = []
    for i in range(4):
        for j in range(4):
            x0, z0, x1, z1 = L.block(i, j)
            g = lambda side: L.gaps.get((i, j, side), [])  # noqa: E731
            strips += [(a, z0, b, z0 + PAVE) for a, b in split(x0, x1, g("S"))]
            strips += [(a, z1 - PAVE, b, z1) for a, b in split(x0, x1, g("N"))]
            strips += [(x0, a, x0 + PAVE, b) for a, b in split(z0 + PAVE, z1 - PAVE, g("W"))]
            strips += [(x1 - PAVE, a, x1, b) for a, b in split(z0 + PAVE, z1 - PAVE, g("E"))]
    e = GRID[-1] + half_width(4)
    strips += [(-e - PAVE, -e - PAVE, -e, e + PAVE), (e, -e - PAVE, e + PAVE, e + PAVE),
               (-e, -e - PAVE, e, -e), (-e, e, e, e + PAVE)]
    for r in strips:
        obj = slab("Pavement", r, 0, KERB, PAVEMENT, "tiles", tile(r))
        obj["tag"] = "Pavement"
        L.add("Pavements", obj)


def sides(L):
    """Every street segment's two pavements: (street index, segment, is NS, side sign, the
    block side whose openings apply or None on the outer ring, from, to)."""
    out = []
    for i in range(5):
        for j in range(4):
            za, zb = GRID[j] + half_width(j) + CROSS, GRID[j + 1] - half_width(j + 1) - CROSS
            out.append((i, j, True, -1, (i - 1, j, "E") if i > 0 else None, za, zb))
            out.append((i, j, True, 1, (i, j, "W") if i < 4 else None, za, zb))
    for j in range(5):
        for i in range(4):
            xa, xb = GRID[i] + half_width(i) + CROSS, GRID[i + 1] - half_width(i + 1) - CROSS
            out.append((j, i, False, -1, (i, j - 1, "N") if j > 0 else None, xa, xb))
            out.append((j, i, False, 1, (i, j, "S") if j < 4 else None, xa, xb))
    return out


def spot(L, street, ns, sign, s, inset):
    """World position on a pavement: inset metres from the kerb, s along the street, and the
    yaw that faces the road."""
    edge = GRID[street] + sign * (half_width(street) + inset)
    if ns:
        return edge, s, (90 if sign < 0 else -90)
    return s, edge, (0 if sign < 0 else 180)


def in_gap(L, side, s, margin):
    return side is not None and any(a - margin <= s <= b + margin for a, b in L.gaps.get(side, []))


def traffic_lights(L):
    for i, x in enumerate(GRID):
        for j, z in enumerate(GRID):
            if AVENUE not in (i, j):
                continue
            hx, hz = half_width(i) + 0.8, half_width(j) + 0.8
            approaches = [(j > 0, x + hx, z - hz, 180), (j < 4, x - hx, z + hz, 0),
                          (i > 0, x - hx, z - hz, -90), (i < 4, x + hx, z + hz, 90)]
            for exists, px, pz, yaw in approaches:
                if exists:
                    L.furniture("TrafficLight", px, pz, yaw, footprint=0.4, height=4.2)


def lights_and_trees(L):
    for street, seg, ns, sign, side, a, b in sides(L):
        k, s = 0, a + 5
        while s <= b - 5:
            if k % 2 == (0 if sign < 0 else 1) and not in_gap(L, side, s, 3):
                x, z, yaw = spot(L, street, ns, sign, s, 0.7)
                L.furniture("StreetLight", x, z, yaw)
            k, s = k + 1, s + 25.0
        if street != AVENUE:
            continue
        s = a + 5 + 12.5
        while s <= b - 5:
            x, z, _ = spot(L, street, ns, sign, s, 2.2)
            if not in_gap(L, side, s, 4) and L.is_free((x - 1, z - 1, x + 1, z + 1)):
                L.furniture(L.rng.choice(["Tree", "TreeDark"]), x, z, group="Trees",
                            scale=L.rng.uniform(0.9, 1.15), footprint=0.5, height=5.5)
            s += 25.0


def street_extras(L):
    # Bus stops along Market Avenue, facing the road.
    for i, sign in ((1, 1), (2, -1), (3, 1), (0, -1)):
        s = (GRID[i] + GRID[i + 1]) / 2 + 20
        for shift in (0, 6, -6, 12, -12):
            x, z, yaw = spot(L, AVENUE, False, sign, s + shift, 2.6)
            if L.is_free((x - 1.8, z - 0.9, x + 1.8, z + 0.9)):
                L.furniture("BusStop", x, z, yaw, footprint=3.4, height=2.7)
                break
    # A hydrant on each block's north pavement, one by each bus stop's street too.
    for i in range(4):
        for j in range(4):
            x0, _, _, z1 = L.block(i, j)
            for shift in range(0, 40, 3):
                x, z = x0 + 14 + shift, z1 - 1.0
                if L.is_free((x - 0.6, z - 0.6, x + 0.6, z + 0.6)):
                    L.furniture("FireHydrant", x, z, footprint=0.4, height=0.9)
                    break


def kerbside_parking(L):
    """Cars along Central Avenue's kerb lanes, which no traffic route uses."""
    for j in (1, 2):
        za, zb = GRID[j] + half_width(j) + CROSS + 6, GRID[j + 1] - half_width(j + 1) - CROSS - 6
        for sign, yaw in ((-1, 180), (1, 0)):
            x = GRID[AVENUE] + sign * (half_width(AVENUE) - 0.5 - 0.95)
            z = za + 2.5
            while z <= zb - 2.5:
                if L.rng.random() < 0.3:
                    name = L.rng.choice(["Sedan", "Sedan Silver", "Sedan Black", "Hatchback Teal",
                                         "Hatchback", "Van", "Van Blue", "Sedan Red"])
                    length = {"H": 3.9, "V": 5.2}.get(name[0], 4.8)
                    L.parked(name, x, z, yaw, length, 2.0)
                z += 6.5


def routes(L):
    for name, (id_, corners) in ROUTES.items():
        legs = []
        n = len(corners)
        for k in range(n):
            (ax, az), (bx, bz) = corners[k], corners[(k + 1) % n]
            dx, dz = (bx > ax) - (bx < ax), (bz > az) - (bz < az)
            if dx == 0:  # north-south leg: right of travel is +X going north
                legs.append(("x", ax + dz * lane_offset(GRID.index(ax)), (az, bz)))
            else:
                legs.append(("z", az - dx * lane_offset(GRID.index(az)), (ax, bx)))
        pts = []
        for k, (axis, lane, (s0, s1)) in enumerate(legs):
            prev = legs[k - 1]
            corner = (lane, prev[1]) if axis == "x" else (prev[1], lane)
            nxt = legs[(k + 1) % n][1]
            end = nxt
            start = corner[1] if axis == "x" else corner[0]
            steps = max(1, int(math.ceil(abs(end - start) / WAYPOINT_GAP)))
            pts.append(corner)
            for t in range(1, steps):
                s = start + (end - start) * t / steps
                pts.append((lane, s) if axis == "x" else (s, lane))
        L.routes[name] = pts
        kids = [node("WP %d" % k, pos=[x, 0, z]) for k, (x, z) in enumerate(pts)]
        L.add("Routes", node(name, id=id_, children=kids))


def outskirts(L):
    L.add("Ground", node("Ground", pos=[0, -0.06, 0], scale=[1000, 1, 1000], tag="Ground",
                         comps=[renderer("plane", "#ffffff", "grass", [100, 100]),
                                box_collider([1, 1, 1], [0, -0.5, 0])]))
    # A skyline beyond North Road and South Road.
    for zs in ((258, 300), (-300, -258)):
        x = -236.0
        while x < 230:
            w = L.rng.uniform(16, 32)
            d = L.rng.uniform(22, zs[1] - zs[0])
            z0 = zs[0] if zs[0] > 0 else zs[1] - d
            rect = (x, z0, min(x + w, 240), z0 + d)
            L.building("Outer Building %d" % len(L.items["Buildings"]), rect,
                       3.5 * L.rng.randint(3, 11), L.rng.choice(WALLS), L.rng.choice(ROOFS))
            x += w + L.rng.uniform(2, 7)
    # Parkland east and west, hills beyond the hedge that closes the district.
    for sx in (-1, 1):
        planted = 0
        while planted < 22:
            x = sx * L.rng.uniform(258, 332)
            z = L.rng.uniform(-330, 330)
            if L.is_free((x - 2, z - 2, x + 2, z + 2)):
                L.furniture(L.rng.choice(["Tree", "TreeDark", "Pine"]), x, z, y=0, group="Trees",
                            scale=L.rng.uniform(0.9, 1.5), footprint=0.5, height=7)
                planted += 1
        for k in range(4):
            L.add("Landmarks", part("Hill", "sphere", "#6fae4f", [L.rng.uniform(120, 190), L.rng.uniform(35, 70),
                                                                 L.rng.uniform(120, 180)],
                                    [sx * L.rng.uniform(420, 470), -8, -300 + 200 * k]))
    for name, r in (("Hedge N", (-340, 338.8, 340, 340)), ("Hedge S", (-340, -340, 340, -338.8)),
                    ("Hedge E", (338.8, -338.8, 340, 338.8)), ("Hedge W", (-340, -338.8, -338.8, 338.8))):
        L.add("Landmarks", slab(name, r, 0, 1.4, "#3f7f3a", "noise", [40, 1]))


def build_streets(L):
    roads(L)
    pavements(L)
    traffic_lights(L)
    lights_and_trees(L)
    street_extras(L)
    kerbside_parking(L)
    routes(L)
    outskirts(L)
    markers_centre(L)


def markers_centre(L):
    L.marker("CityCentre", "cityCentre", 0, 0)
