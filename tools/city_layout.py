"""The district's grid, the bookkeeping of what stands where, and the small pieces that the
street and place builders share (surfaces, buildings, markers, furniture templates)."""

import math

from scenegen import box_collider, node, part, renderer

# Street centre lines: north-south streets at x = GRID[i], east-west streets at z = GRID[j].
GRID = [-240, -120, 0, 120, 240]
AVENUE = 2  # the middle line each way is a four-lane avenue
NS_NAMES = ["West Road", "Elm Street", "Central Avenue", "Oak Street", "East Road"]
EW_NAMES = ["South Road", "Mill Street", "Market Avenue", "Park Street", "North Road"]
PAVE = 4.0    # pavement width
KERB = 0.15   # pavement height
CROSS = 3.0   # depth of the zebra crossing at each end of a street segment
CLEARANCE = 4.2  # anything higher than this above a drivable surface does not block it

GROUPS = ["Ground", "Roads", "Lots", "Pavements", "Buildings", "Landmarks", "Street Furniture",
          "Trees", "Parked Cars", "Markers", "Routes"]


def half_width(i):
    return 7.0 if i == AVENUE else 5.0


def lane_offset(i):
    """Distance of the traffic lane's centre from the street's centre line."""
    return 5.25 if i == AVENUE else 2.5


def overlaps(a, b, tol=0.01):
    return a[0] < b[2] - tol and b[0] < a[2] - tol and a[1] < b[3] - tol and b[1] < a[3] - tol


def shrink(r, d):
    return (r[0] + d, r[1] + d, r[2] - d, r[3] - d)


def centre(r):
    return ((r[0] + r[2]) / 2, (r[1] + r[3]) / 2)


def size(r):
    return (r[2] - r[0], r[3] - r[1])


def subtract(rects, hole):
    """Rectangles covering rects minus hole (the pieces never overlap each other)."""
    out = []
    for r in rects:
        if not overlaps(r, hole, 0):
            out.append(r)
            continue
        x0, z0, x1, z1 = r
        hx0, hz0, hx1, hz1 = max(x0, hole[0]), max(z0, hole[1]), min(x1, hole[2]), min(z1, hole[3])
        pieces = [(x0, z0, x1, hz0), (x0, hz1, x1, z1), (x0, hz0, hx0, hz1), (hx1, hz0, x1, hz1)]
        out.extend(p for p in pieces if p[2] - p[0] > 0.05 and p[3] - p[1] > 0.05)
    return out


def plane(name, rect, color, texture=None, tile=None, y=0.0, comps=(), tag=None):
    (cx, cz), (w, d) = centre(rect), size(rect)
    tscale = [w / tile, d / tile] if tile else None
    return node(name, pos=[cx, y, cz], scale=[w, 1, d], tag=tag,
                comps=[renderer("plane", color, texture, tscale)] + list(comps))


def slab(name, rect, y0, y1, color, texture=None, tscale=None, collider=True, emissive=False):
    (cx, cz), (w, d) = centre(rect), size(rect)
    comps = [renderer("box", color, texture, tscale, emissive)]
    if collider:
        comps.append(box_collider())
    return node(name, pos=[cx, (y0 + y1) / 2, cz], scale=[w, y1 - y0, d], comps=comps)


class Layout:
    def __init__(self, rng):
        self.rng = rng
        self.items = {g: [] for g in GROUPS}
        self.gaps = {}     # (i, j, side) -> [(a, b)] openings in a block's pavement for driveways
        self.drive = []    # (rect, name, tag) of every drivable surface
        self.solids = []   # (rect, bottom, top, name, kind) of every collider's footprint
        self.holes = {}    # (i, j) -> rects a block's floor plane leaves out
        self.markers = {}  # name -> ((x, z), yaw)
        self.routes = {}   # name -> [(x, z)] waypoints in driving order
        self.depot_bays = []

    # -- the grid ------------------------------------------------------------------------
    def block(self, i, j):
        """Block (i, j) between streets i and i + 1 (x) and j and j + 1 (z), to the kerbs."""
        return (GRID[i] + half_width(i), GRID[j] + half_width(j),
                GRID[i + 1] - half_width(i + 1), GRID[j + 1] - half_width(j + 1))

    def interior(self, i, j):
        return shrink(self.block(i, j), PAVE)

    # -- adding things -------------------------------------------------------------------
    def add(self, group, obj):
        self.items[group].append(obj)
        return obj

    def solid(self, rect, bottom, top, name, kind="static"):
        self.solids.append((rect, bottom, top, name, kind))

    def road(self, obj, rect, name):
        obj["tag"] = "Road"
        self.drive.append((rect, name, "Road"))
        return self.add("Roads", obj)

    def lot(self, name, rect, block, color="#8f9398", texture="asphalt", tile=10.0):
        slab_collider = box_collider([1, 0.5, 1], [0, -0.25, 0])
        obj = plane(name, rect, color, texture, tile, comps=[slab_collider], tag="Lot")
        self.drive.append((rect, name, "Lot"))
        if block is not None:
            self.holes.setdefault(block, []).append(rect)
        return self.add("Lots", obj)

    def driveway(self, block, side, a, b, name):
        """An opening in the block's pavement on side N, S, E or W from a to b, paved as a lot."""
        x0, z0, x1, z1 = self.block(*block)
        self.gaps.setdefault((block[0], block[1], side), []).append((a, b))
        rect = {"N": (a, z1 - PAVE, b, z1), "S": (a, z0, b, z0 + PAVE),
                "E": (x1 - PAVE, a, x1, b), "W": (x0, a, x0 + PAVE, b)}[side]
        return self.lot(name, rect, None, "#8f9397", None, None)

    def floor(self, block, rect, name, color, texture, tile):
        self.holes.setdefault(block, []).append(rect)
        return self.add("Lots", plane(name, rect, color, texture, tile))

    def building(self, name, rect, height, color, roof="#8d9096", texture="windows", group="Buildings",
                 rooftop=True, tscale=None, shop=None):
        """A block of flats or offices: walls with windows, a roof slab, maybe a plant room, a
        glazed shopfront under a coloured fascia (shop is the fascia colour), a stepped top."""
        (cx, cz), (w, d) = centre(rect), size(rect)
        stepped = height > 34 and texture == "windows" and self.rng.random() < 0.6
        lower = round(height * 0.62 / 3.5) * 3.5 if stepped else height

        def walls(h, ww, dd, y0=0.0, collider=True):
            ts = tscale or [max(1.0, round(max(ww, dd) / 12.0 * 2) / 2), h / 14.0]
            comps = [renderer("box", color, texture, ts)] + ([box_collider()] if collider else [])
            return node("Walls", pos=[0, y0 + h / 2, 0], scale=[ww, h, dd], comps=comps)

        kids = [walls(lower, w, d), part("Roof", "box", roof, [w + 0.4, 0.5, d + 0.4], [0, lower + 0.25, 0])]
        top, tw, td = lower, w, d
        if stepped:
            tw, td = w * 0.68, d * 0.68
            kids.append(walls(height - lower, tw, td, lower, collider=False))
            kids[-1]["name"] = "Upper Walls"
            kids.append(part("Upper Roof", "box", roof, [tw + 0.4, 0.5, td + 0.4], [0, height + 0.25, 0]))
            top = height
        if rooftop and self.rng.random() < 0.5:
            uw, ud = max(2.0, tw * 0.25), max(2.0, td * 0.2)
            ox = self.rng.uniform(-(tw - uw) / 2 + 1, (tw - uw) / 2 - 1) if tw > uw + 2 else 0
            oz = self.rng.uniform(-(td - ud) / 2 + 1, (td - ud) / 2 - 1) if td > ud + 2 else 0
            kids.append(part("Plant Room", "box", "#b4b8bd", [uw, 1.8, ud], [ox, top + 1.4, oz]))
        if shop:
            kids.append(part("Shopfront", "box", "#8fb4cf", [w + 0.3, 3.6, d + 0.3], [0, 1.8, 0],
                             texture="grid", tscale=[max(1, round(w / 3)), 1]))
            kids.append(part("Fascia", "box", shop, [w + 0.36, 0.7, d + 0.36], [0, 3.95, 0]))
        self.solid(rect, 0, height, name, "building")
        return self.add(group, node(name, pos=[cx, 0, cz], children=kids))

    def marker(self, name, id_, x, z, yaw=0.0):
        self.markers[name] = ((x, z), yaw)
        return self.add("Markers", node(name, id=id_, pos=[x, 0, z], rot=[0, yaw, 0]))

    def furniture(self, template, x, z, yaw=0.0, y=KERB, group="Street Furniture", scale=1.0,
                  footprint=0.4, height=7.0):
        obj = {"template": template, "position": [round(x, 3), y, round(z, 3)]}
        if yaw:
            obj["rotation"] = [0, round(yaw, 3), 0]
        if scale != 1.0:
            s = round(scale, 3)
            obj["scale"] = [s, s, s]
        f = footprint * scale / 2
        self.solid((x - f, z - f, x + f, z + f), y, y + height * scale, template)
        return self.add(group, obj)

    def is_free(self, rect, kinds=None):
        if any(overlaps(rect, d[0]) for d in self.drive):
            return False
        return not any(overlaps(rect, s[0]) for s in self.solids if kinds is None or s[4] in kinds)

    def parked(self, template, x, z, yaw, length, width, group="Parked Cars"):
        along_z = abs(math.cos(math.radians(yaw))) > 0.5
        hx, hz = (width / 2, length / 2) if along_z else (length / 2, width / 2)
        self.solid((x - hx, z - hz, x + hx, z + hz), 0, 1.6, template, "vehicle")
        obj = {"template": template, "position": [round(x, 3), 0, round(z, 3)]}
        if yaw:
            obj["rotation"] = [0, yaw, 0]
        return self.add(group, obj)

    # -- output --------------------------------------------------------------------------
    def groups(self):
        # The navigation mesh is made of the colliders under these two groups; every other
        # static collider (pavements, buildings, parked cars) is an obstacle that cuts it.
        walk = {"Roads", "Lots"}
        return [node(g, children=self.items[g], comps=[{"type": "NavSurface"}] if g in walk else None)
                for g in GROUPS if self.items[g]]

    def furniture_templates(self):
        grey = "#59616a"
        light = node("Street Light", comps=[box_collider([0.3, 7.0, 0.3], [0, 3.5, 0], thin=True)], children=[
            part("Pole", "cylinder", grey, [0.2, 7.0, 0.2], [0, 3.5, 0]),
            part("Arm", "box", grey, [0.1, 0.1, 1.8], [0, 6.9, 0.85]),
            part("Lamp", "box", "#fff1bf", [0.36, 0.12, 0.6], [0, 6.8, 1.7], emissive=True)])
        signal = node("Traffic Light", comps=[box_collider([0.3, 4.2, 0.3], [0, 2.1, 0], thin=True)], children=[
            part("Pole", "cylinder", "#30353b", [0.16, 4.2, 0.16], [0, 2.1, 0]),
            part("Head", "box", "#25292e", [0.42, 1.15, 0.3], [0, 3.65, 0.05]),
            part("Red", "box", "#5c1e1e", [0.26, 0.26, 0.04], [0, 4.0, 0.21]),
            part("Green", "box", "#2cff74", [0.26, 0.26, 0.04], [0, 3.3, 0.21], emissive=True)])

        def tree(name, crown, mesh="sphere", crown_size=(3.4, 3.0, 3.4), crown_y=4.2):
            return node(name, comps=[box_collider([0.5, 3.0, 0.5], [0, 1.5, 0], thin=True)], children=[
                part("Trunk", "cylinder", "#7a5230", [0.35, 3.0, 0.35], [0, 1.5, 0]),
                part("Crown", mesh, crown, list(crown_size), [0, crown_y, 0])])

        bench = node("Bench", comps=[box_collider([1.8, 0.9, 0.6], [0, 0.45, 0])], children=[
            part("Seat", "box", "#9a6b3f", [1.8, 0.08, 0.5], [0, 0.45, 0], texture="wood"),
            part("Back", "box", "#9a6b3f", [1.8, 0.4, 0.06], [0, 0.75, -0.24], texture="wood"),
            part("Legs", "box", "#30353b", [1.6, 0.42, 0.4], [0, 0.21, 0])])
        bin_ = node("Bin", comps=[box_collider([0.5, 0.9, 0.5], [0, 0.45, 0])], children=[
            part("Can", "cylinder", "#2f5e3c", [0.5, 0.9, 0.5], [0, 0.45, 0]),
            part("Lid", "cylinder", "#30353b", [0.54, 0.06, 0.54], [0, 0.93, 0])])
        stop = node("Bus Stop", comps=[box_collider([3.2, 2.6, 1.4], [0, 1.3, 0])], children=[
            part("Roof", "box", "#30353b", [3.4, 0.12, 1.6], [0, 2.6, 0]),
            part("Back Glass", "box", "#9cc3dd", [3.2, 2.0, 0.05], [0, 1.45, -0.65]),
            part("Post L", "box", "#30353b", [0.1, 2.6, 0.1], [-1.6, 1.3, -0.65]),
            part("Post R", "box", "#30353b", [0.1, 2.6, 0.1], [1.6, 1.3, -0.65]),
            part("Sign", "box", "#f2c81f", [0.5, 0.5, 0.06], [1.75, 2.4, 0.6], emissive=True),
            part("Seat", "box", "#9a6b3f", [2.4, 0.08, 0.4], [0, 0.5, -0.4])])
        return {"StreetLight": light, "TrafficLight": signal,
                "Tree": tree("Tree", "#5aa33f"), "TreeDark": tree("Tree", "#3f8a3a"),
                "Pine": tree("Pine", "#2f6b3a", "cone", (2.8, 5.5, 2.8), 5.2),
                "Bench": bench, "Bin": bin_, "BusStop": stop}

    def count(self, what):
        tmpl = self.furniture_templates()

        def walk(o):
            if "template" in o:
                base = tmpl.get(o["template"])
                n = walk(base) if base else {"objects": 12, "renderers": 11, "colliders": 1}
            else:
                comps = o.get("components", [])
                n = {"objects": 1,
                     "renderers": sum(c["type"] == "MeshRenderer" for c in comps),
                     "colliders": sum(c["type"].endswith("Collider") for c in comps)}
            for c in o.get("children", []):
                for k, v in walk(c).items():
                    n[k] += v
            return n

        return sum(walk(o)[what] for g in GROUPS for o in self.items[g])

    def route_lengths(self):
        out = {}
        for name, pts in self.routes.items():
            out[name] = sum(math.dist(pts[k], pts[(k + 1) % len(pts)]) for k in range(len(pts)))
        return out

    def drive_distance(self):
        names = ["DepotStart", "SupermarketCrashPark", "SupermarketCrash", "HospitalBay"]
        p = [self.markers[n][0] for n in names]
        # Manhattan legs: the streets run on the grid.
        return sum(abs(a[0] - b[0]) + abs(a[1] - b[1]) for a, b in zip(p, p[1:]))

    # -- self-checks ---------------------------------------------------------------------
    def check(self):
        problems = []
        for rect, bottom, top, name, kind in self.solids:
            if kind == "vehicle" or bottom >= CLEARANCE or top <= 0.3:
                continue
            for d in self.drive:
                if overlaps(rect, d[0]):
                    problems.append("%s stands on %s" % (name, d[1]))
        roads = [d[0] for d in self.drive if d[2] == "Road"]
        for name, pts in self.routes.items():
            for k, (x, z) in enumerate(pts):
                if not any(r[0] <= x <= r[2] and r[1] <= z <= r[3] for r in roads):
                    problems.append("%s/WP %d is off the road" % (name, k))
        for name, pts in self.routes.items():
            for k in range(len(pts)):
                (ax, az), (bx, bz) = pts[k], pts[(k + 1) % len(pts)]
                lane = (min(ax, bx) - 1.5, min(az, bz) - 1.5, max(ax, bx) + 1.5, max(az, bz) + 1.5)
                for rect, _, _, what, kind in self.solids:
                    if kind == "vehicle" and overlaps(rect, lane):
                        problems.append("a parked %s blocks %s" % (what, name))
        if problems:
            raise SystemExit("city layout: " + "; ".join(problems[:10]))
