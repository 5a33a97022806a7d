"""The road arrows of a mission: the shortest way along the street grid from the depot to the
site and from the site to the hospital's ambulance bay, with an arrow in the right-hand lane at
every turn and about every 45 m between."""

import heapq
import math

from city_layout import AVENUE, GRID
from missions_common import arrow
from scenegen import node

DEPOT_EXIT = [(-152.0, -180.0), (-120.0, -180.0)]  # DepotStart, then Elm Street
HOSPITAL_ENTRY = [(-120.0, 185.0), (-158.0, 185.0)]  # Elm Street, then up to the bay
SPACING = 45.0


def lane(street_index):
    """Right-hand lane centre from the street's centre line: the middle of an avenue's half."""
    return 3.5 if street_index == AVENUE else 2.5


def on_grid(p):
    """(axis, index) of the street centre line p lies on: "x" for a north-south street."""
    x, z = p
    if x in GRID:
        return "x", GRID.index(x)
    if z in GRID:
        return "z", GRID.index(z)
    return None


def neighbours(p, extra):
    """Grid points next along each street from p, including the extra attach points."""
    out = []
    pts = [(gx, gz) for gx in GRID for gz in GRID] + list(extra)
    for axis in ("x", "z"):
        k = 0 if axis == "x" else 1
        if p[k] not in GRID:
            continue
        same = [q for q in pts if q[k] == p[k] and q != p]
        other = 1 - k
        up = [q for q in same if q[other] > p[other]]
        down = [q for q in same if q[other] < p[other]]
        if up:
            out.append(min(up, key=lambda q: q[other]))
        if down:
            out.append(max(down, key=lambda q: q[other]))
    return out


def shortest(a, b):
    """Grid points from attach point a to attach point b along the streets."""
    extra = [a, b]
    dist, prev, seen = {a: 0.0}, {}, set()
    heap = [(0.0, a)]
    while heap:
        d, p = heapq.heappop(heap)
        if p in seen:
            continue
        seen.add(p)
        if p == b:
            break
        for q in neighbours(p, extra):
            nd = d + math.dist(p, q)
            if nd < dist.get(q, 1e18) - 1e-9:
                dist[q], prev[q] = nd, p
                heapq.heappush(heap, (nd, q))
    way = [b]
    while way[-1] != a:
        way.append(prev[way[-1]])
    return way[::-1]


def street_of(a, b):
    """The street index a leg from a to b runs along, or None when it leaves the grid."""
    if a[0] == b[0] and a[0] in GRID:
        return GRID.index(a[0])
    if a[1] == b[1] and a[1] in GRID:
        return GRID.index(a[1])
    return None


def heading(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])) % 360


def arrows(name, color, lead_in, lead_out, id, active=None):
    """Arrows from the first point of lead_in to the last of lead_out: lead_in ends on a street
    centre line, lead_out starts on one, and the streets in between are the shortest way."""
    way = list(lead_in[:-1]) + shortest(lead_in[-1], lead_out[0]) + list(lead_out[1:])
    # Drop repeats and the points that do not turn.
    pts = [way[0]]
    for p in way[1:]:
        if math.dist(p, pts[-1]) > 1e-6:
            pts.append(p)
    legs = list(zip(pts, pts[1:]))
    placed = []
    for k, (a, b) in enumerate(legs):
        length = math.dist(a, b)
        h = heading(a, b)
        street = street_of(a, b)
        side = lane(street) if street is not None else 0.0
        t = math.radians(h)
        ux, uz = math.sin(t), math.cos(t)
        rx, rz = uz, -ux

        def at(s, yaw=h):
            placed.append(arrow("Arrow %d" % len(placed), a[0] + ux * s + rx * side,
                                a[1] + uz * s + rz * side, yaw, color))

        last = k == len(legs) - 1
        turn = None if last else heading(*legs[k + 1])
        if length < 24:
            at(length / 2)
            continue
        s = 10.0
        end = length - (4.0 if last else 16.0)
        while s <= end:
            at(s)
            s += SPACING
        if turn is not None and abs(((turn - h + 180) % 360) - 180) > 1:
            # Before the corner, half turned towards the new street.
            d = ((turn - h + 180) % 360) - 180
            at(length - 9.0, h + d / 2)
    return node(name, id=id, active=active, children=placed)
