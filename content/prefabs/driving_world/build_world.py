#!/usr/bin/env python3
"""Writes the driving world's content: the road files, the world prefab, the station, delivery,
hurdle and pit prefabs, the ten levels with their routes, and scene 2.

The roads are defined once here; each level's route is read off the same smoothed centre lines
the road meshes follow, so the autopilot drives where the asphalt is.
Run from anywhere: python3 content/prefabs/driving_world/build_world.py [--no-traffic]
"""
import json
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", ".."))
ROAD_Y = 0.04
# Each level also gets its traffic set (world/traffic_level<N>.json) when one exists, unless --no-traffic.
TRAFFIC = "--no-traffic" not in sys.argv
SMOOTH = 6


def write(rel, data):
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- roads

def catmull(p0, p1, p2, p3, t):
    t2, t3 = t * t, t * t * t
    return tuple(0.5 * ((2 * p1[i]) + (-p0[i] + p2[i]) * t + (2 * p0[i] - 5 * p1[i] + 4 * p2[i] - p3[i]) * t2 +
                        (-p0[i] + 3 * p1[i] - 3 * p2[i] + p3[i]) * t3) for i in range(3))


def centre_line(points, closed):
    """The same smoothing the road mesh uses (Catmull-Rom, SMOOTH samples a segment)."""
    n = len(points)
    segs = n if closed else n - 1

    def pt(i):
        if closed:
            return points[i % n]
        if i < 0:
            return tuple(2 * points[0][k] - points[1][k] for k in range(3))
        if i >= n:
            return tuple(2 * points[-1][k] - points[-2][k] for k in range(3))
        return points[i]

    out = []
    for s in range(segs):
        for k in range(SMOOTH):
            out.append(catmull(pt(s - 1), pt(s), pt(s + 1), pt(s + 2), k / SMOOTH))
    out.append(out[0] if closed else points[-1])
    return out


def rounded_rect(a, b, r, y):
    """A closed ring: half-sizes a (x) and b (z), corner radius r; side midpoints are junctions."""
    pts = []
    corners = [(a, b, 0), (a, -b, 90), (-a, -b, 180), (-a, b, 270)]  # clockwise from NE
    mids = [(a, 0), (0, -b), (-a, 0), (0, b)]
    for (cx, cz, start), mid in zip(corners, mids):
        ox, oz = cx - math.copysign(r, cx), cz - math.copysign(r, cz)
        for k in range(3):
            ang = math.radians(start + 45 * k)
            pts.append((round(ox + r * math.sin(ang), 2), y, round(oz + r * math.cos(ang), 2)))
        pts.append((mid[0], y, mid[1]))
    # start at the north junction so index 0 is a junction
    i = pts.index((0, y, b))
    return pts[i:] + pts[:i]


ROADS = {
    "ring": {"points": rounded_rect(220, 180, 55, ROAD_Y), "closed": True, "width": 11},
    "ns": {"points": [(0, ROAD_Y + 0.02, -180), (0, ROAD_Y + 0.02, -90), (0, ROAD_Y + 0.02, 0),
                      (0, ROAD_Y + 0.02, 90), (0, ROAD_Y + 0.02, 180)], "width": 10, "kerbs": False},
    "ew": {"points": [(-220, ROAD_Y + 0.04, 0), (-110, ROAD_Y + 0.04, 0), (0, ROAD_Y + 0.04, 0),
                      (110, ROAD_Y + 0.04, 0), (220, ROAD_Y + 0.04, 0)], "width": 10, "kerbs": False},
    # East: over a hill to the farm depot.
    "hill": {"points": [(220, ROAD_Y + 0.04, 0), (270, ROAD_Y, 4), (320, 2.2, 22), (365, 5.0, 62),
                        (395, 5.6, 112), (420, 3.2, 165), (432, 0.8, 215), (430, ROAD_Y, 262)],
             "width": 10, "skirt": 7},
    # West: across the river bridge to the harbour depot.
    # The ramps rise and fall gently enough that the smoothed line never dips under the ground.
    "bridge": {"points": [(-220, ROAD_Y + 0.04, 0), (-262, ROAD_Y + 0.04, 0), (-282, 0.3, 1), (-302, 1.5, 2),
                          (-324, 3.5, 4), (-350, 4.2, 5), (-376, 3.5, 6), (-398, 1.5, 8), (-418, 0.3, 10),
                          (-438, ROAD_Y + 0.04, 12), (-468, ROAD_Y, 32), (-482, ROAD_Y, 70)],
               "width": 10, "skirt": 6, "kerbs": False},
    # North: out of town past the marsh to the refinery.
    "north": {"points": [(0, ROAD_Y + 0.02, 180), (0, ROAD_Y, 228), (28, ROAD_Y, 280), (90, ROAD_Y, 318),
                         (170, ROAD_Y, 330), (240, ROAD_Y, 312), (290, ROAD_Y, 276)], "width": 10},
}

LINES = {name: centre_line(r["points"], r.get("closed", False)) for name, r in ROADS.items()}


def road_mesh(name):
    return "road:file=prefabs/driving_world/roads/%s.json" % name


def piece(road, i, j):
    """The smoothed centre line of a road from control point i to control point j (either way)."""
    line = LINES[road]
    n = len(ROADS[road]["points"])
    closed = ROADS[road].get("closed", False)
    if closed:
        step = 1 if (j - i) % n <= n // 2 else -1
        if step == 1:
            k = [(i * SMOOTH + s) % (n * SMOOTH) for s in range(((j - i) % n) * SMOOTH + 1)]
        else:
            k = [(i * SMOOTH - s) % (n * SMOOTH) for s in range(((i - j) % n) * SMOOTH + 1)]
        return [line[x] for x in k]
    a, b = i * SMOOTH, j * SMOOTH
    return line[a:b + 1] if a <= b else line[b:a + 1][::-1]


def ring_index(x, z):
    for k, p in enumerate(ROADS["ring"]["points"]):
        if abs(p[0] - x) < 0.01 and abs(p[2] - z) < 0.01:
            return k
    raise KeyError((x, z))


RING_N, RING_E, RING_S, RING_W = ring_index(0, 180), ring_index(220, 0), ring_index(0, -180), ring_index(-220, 0)


def join(*pieces):
    out = []
    for p in pieces:
        for q in p:
            if not out or math.dist(out[-1], q) > 0.5:
                out.append(q)
    return out


def length(route):
    return sum(math.dist(route[k], route[k + 1]) for k in range(len(route) - 1))


def at(route, d):
    """Position and heading (degrees) at distance d along a route."""
    for k in range(len(route) - 1):
        seg = math.dist(route[k], route[k + 1])
        if d <= seg or k == len(route) - 2:
            t = max(0.0, min(1.0, d / seg if seg else 0))
            p = tuple(route[k][i] + (route[k + 1][i] - route[k][i]) * t for i in range(3))
            yaw = math.degrees(math.atan2(route[k + 1][0] - route[k][0], route[k + 1][2] - route[k][2]))
            return p, yaw
        d -= seg
    return route[-1], 0.0


def offset(p, yaw, side):
    """A point `side` metres to the right of p for heading yaw."""
    r = math.radians(yaw)
    return (p[0] + math.cos(r) * side, p[1], p[2] - math.sin(r) * side)


# ---------------------------------------------------------------- building blocks

def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, tag=None, active=None, prefab=None):
    o = {"name": name}
    if prefab:
        o["prefab"] = prefab
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = [round(v, 3) for v in pos]
    if rot is not None:
        o["rotation"] = [round(v, 3) for v in rot]
    if scale is not None:
        o["scale"] = [round(v, 3) for v in scale]
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def mesh(name, color=None, **extra):
    f = {"mesh": name}
    if color:
        f["color"] = color
    f.update(extra)
    return {"type": "MeshRenderer", "fields": f}


def box(size, center=(0, 0, 0), trigger=False):
    f = {"size": list(size), "center": list(center)}
    if trigger:
        f["isTrigger"] = True
    return {"type": "BoxCollider", "fields": f}


def solid(name, pos, size, color, rot=(0, 0, 0), collide=True):
    comps = [mesh("cube", color)]
    o = obj(name, pos, rot, size, comps)
    if collide:
        comps.append(box((1, 1, 1)))
    return o


# ---------------------------------------------------------------- prefabs

def station_prefab():
    kids = [
        solid("Canopy", (0, 5.6, 0), (15, 0.5, 11), [0.93, 0.93, 0.9, 1], collide=False),
        solid("CanopyStripe", (0, 5.25, 0), (15.1, 0.35, 11.1), [0.85, 0.16, 0.12, 1], collide=False),
        solid("Pump1", (-7.6, 0.8, -2), (0.9, 1.6, 1.4), [0.85, 0.16, 0.12, 1], collide=False),
        solid("Pump2", (-7.6, 0.8, 2), (0.9, 1.6, 1.4), [0.85, 0.16, 0.12, 1], collide=False),
        obj("StorageTank", (-11, 0, 0), (0, 0, 0), (1, 1, 1), [mesh("tank:color=#e8e4d8,length=7,radius=1.6")]),
        obj("Sign", (8.5, 4.5, -5), (0, 0, 0), (0.5, 2.2, 2.2), [mesh("cube", [0.12, 0.45, 0.2, 1])]),
        obj("SignPole", (8.5, 1.7, -5), None, (0.3, 3.4, 0.3), [mesh("cylinder", [0.5, 0.5, 0.52, 1])]),
        obj("Trigger", (0, 2, 0), None, None, [box((9, 4, 10), trigger=True)], tag="OilStation"),
    ]
    for i, (x, z) in enumerate([(-7, -5), (7, -5), (-7, 5), (7, 5)]):
        kids.append(obj("Pillar%d" % i, (x, 2.7, z), None, (0.45, 5.4, 0.45), [mesh("cube", [0.85, 0.85, 0.82, 1])]))
    return obj("OilStationSite", children=kids)


def delivery_prefab():
    return obj("DeliveryPoint", tag="DeliveryPoint", comps=[box((10, 4, 10), (0, 2, 0), trigger=True)], children=[
        obj("Pad", (0, 0.09, 0), None, (0.85, 0.02, 0.85), [mesh("cylinder", [0.15, 0.8, 0.3, 1], emissive=[0.05, 0.4, 0.1, 1])]),
        obj("Ring", (0, 0.11, 0), None, (1, 0.02, 1), [mesh("cylinder", [0.95, 0.95, 0.95, 1])]),
        obj("Beacon", (0, 7, 0), (180, 0, 0), (2.2, 2.2, 2.2), [mesh("arrow3d:color=#3bd15a", emissive=[0.1, 0.5, 0.15, 1])]),
        obj("PostL", (-5.5, 2, 0), None, (0.3, 4, 0.3), [mesh("cube", [0.2, 0.7, 0.3, 1])]),
        obj("PostR", (5.5, 2, 0), None, (0.3, 4, 0.3), [mesh("cube", [0.2, 0.7, 0.3, 1])]),
        obj("Banner", (0, 4.2, 0), None, (11.3, 0.8, 0.2), [mesh("cube", [0.2, 0.7, 0.3, 1])]),
    ])


def hurdle_prefab(kind):
    if kind == "barrier":
        kids = [solid("Block%d" % i, (x, 0.45, 0), (0.7, 0.9, 0.5), [0.9, 0.15, 0.1, 1] if i % 2 == 0 else [0.95, 0.95, 0.95, 1], collide=False)
                for i, x in enumerate([-1.05, -0.35, 0.35, 1.05])]
        size = (2.6, 1.4, 1.4)
    else:
        kids = [obj("Barrel%d" % i, (x, 0.55, z), None, (0.75, 1.1, 0.75), [mesh("cylinder", [0.95, 0.55, 0.08, 1])])
                for i, (x, z) in enumerate([(-0.7, 0), (0.15, 0.3), (0.8, -0.2)])]
        size = (2.4, 1.4, 1.6)
    return obj("Hurdle", tag="Hurdle", comps=[box(size, (0, 0.7, 0), trigger=True)], children=kids)


def pit_prefab():
    """A construction pit: whoever drives in is wrecked."""
    kids = [solid("Hole", (0, 0.02, 0), (14, 0.04, 10), [0.16, 0.12, 0.1, 1], collide=False),
            obj("Digger", (5, 0, 3), (0, -30, 0), (1, 1, 1), [mesh("truckcab:color=#f2b90f")]),
            obj("Zone", (0, 1.5, 0), None, None, [box((13, 3, 9), trigger=True)], tag="kill")]
    for i, x in enumerate([-6, -2, 2, 6]):
        kids.append(obj("Tape%d" % i, (x, 0.5, -5.4), None, (0.3, 1, 0.3), [mesh("cone", [1, 0.45, 0.05, 1])]))
    return obj("ConstructionPit", children=kids)


# ---------------------------------------------------------------- world

def world_prefab():
    kids = [
        obj("Ground", (0, -0.5, 0), None, None, [box((2400, 1, 2400))]),
        obj("Terrain", (0, -0.02, 0), None, None, [mesh("terrain:size=1800,res=150,height=26,seed=7,flat=560,base=0", receiveShadows=True, castShadows=False)]),
    ]
    for name, r in ROADS.items():
        desc = {"points": [list(p) for p in r["points"]], "width": r.get("width", 10), "kerbs": r.get("kerbs", True),
                "closed": r.get("closed", False), "smooth": SMOOTH, "skirt": r.get("skirt", 0.8), "markings": True}
        write("prefabs/driving_world/roads/%s.json" % name, desc)
        kids.append(obj("Road_" + name, comps=[mesh(road_mesh(name), castShadows=False),
                                               {"type": "MeshCollider", "fields": {"mesh": road_mesh(name)}}]))
    water = [0.16, 0.42, 0.62, 1]
    # The river under the bridge, the lake south of town and the marsh by the north road.
    kids.append(obj("River", (-350, 0.06, 0), None, (3.2, 1, 90), [mesh("plane", water, shininess=0.9)]))
    kids.append(obj("RiverDeadArea", (-350, 0.5, 0), None, None, [box((30, 3, 900), trigger=True)], tag="DeadArea"))
    kids.append(obj("Lake", (120, 0.06, -262), None, (11, 1, 6.4), [mesh("cylinder", water, shininess=0.9)]))
    kids.append(obj("LakeDeadArea", (120, 0.5, -262), None, None, [box((104, 3, 60), trigger=True)], tag="DeadArea"))
    kids.append(obj("Marsh", (160, 0.06, 262), None, (8, 1, 4.4), [mesh("cylinder", [0.2, 0.38, 0.4, 1], shininess=0.8)]))
    kids.append(obj("MarshDeadArea", (160, 0.5, 262), None, None, [box((76, 3, 40), trigger=True)], tag="DeadArea"))
    # The bridge: railings and piers.
    for side in (-5.6, 5.6):
        kids.append(solid("Rail%+d" % side, (-350, 5.0, 5 + side), (64, 0.9, 0.3), [0.8, 0.8, 0.78, 1], rot=(0, -2, 0)))
    for x in (-336, -350, -364):
        kids.append(solid("Pier%d" % x, (x, 1.55, 5), (2, 3.1, 8), [0.62, 0.6, 0.58, 1]))
    rng = random.Random(11)
    # Town blocks between the streets and the ring.
    palette = ["#c8b8a0", "#d9c7a7", "#a8b8c8", "#c09a84", "#b5c4a8", "#e0d6c2", "#9aa5b5"]
    blocks = [(-110, 90), (110, 90), (-110, -90), (110, -90)]
    for bi, (bx, bz) in enumerate(blocks):
        for gx in (-55, -20, 20, 55):
            for gz in (-48, 48):
                if rng.random() < 0.15:
                    continue
                w, d, h = rng.choice([12, 14, 16]), rng.choice([12, 14]), rng.choice([9, 12, 16, 22, 28])
                x, z = bx + gx, bz + gz * (0.92 if abs(gz) > 40 else 1)
                kids.append(obj("Building%d_%d_%d" % (bi, gx, gz), (x, 0, z), (0, rng.choice([0, 90]), 0), None,
                                [mesh("building:w=%d,d=%d,h=%d,seed=%d,color=%s" % (w, d, h, bi * 10 + len(kids), rng.choice(palette))),
                                 box((w, h, d), (0, h / 2, 0))]))
    # Trees along the country roads and scattered outside the ring.
    def tree(name, x, z):
        kind = rng.choice(["pine", "round"])
        h = rng.uniform(5, 9)
        return obj(name, (x, 0, z), (0, rng.uniform(0, 360), 0), None,
                   [mesh("tree:kind=%s,seed=%d,height=%.1f" % (kind, rng.randint(1, 40), h)), box((0.8, 4, 0.8), (0, 2, 0))])
    count = 0
    for name in ("hill", "bridge", "north"):
        line = LINES[name]
        for k in range(3, len(line) - 3, 2):
            p, yaw = line[k], math.degrees(math.atan2(line[k + 1][0] - line[k][0], line[k + 1][2] - line[k][2]))
            for side in (-1, 1):
                if rng.random() < 0.55:
                    q = offset(p, yaw, side * rng.uniform(13, 22))
                    if abs(q[0] + 350) < 22:  # not in the river
                        continue
                    kids.append(tree("Tree%d" % count, q[0], q[2]))
                    count += 1
    while count < 260:
        x, z = rng.uniform(-700, 700), rng.uniform(-620, 620)
        near_road = any(math.dist((x, 0, z), (p[0], 0, p[2])) < 16 for line in LINES.values() for p in line[::2])
        inside = abs(x) < 235 and abs(z) < 195
        wet = abs(x + 350) < 25 or math.dist((x, z), (120, -262)) < 60 or math.dist((x, z), (160, 262)) < 45
        if near_road or inside or wet:
            continue
        kids.append(tree("Tree%d" % count, x, z))
        count += 1
    # Depots at the road ends.
    kids.append(obj("FarmBarn", (452, 0, 272), (0, 90, 0), None, [mesh("building:w=16,d=12,h=9,seed=5,color=#b04a3a"), box((16, 9, 12), (0, 4.5, 0))]))
    kids.append(obj("HarbourShed", (-505, 0, 82), (0, 0, 0), None, [mesh("building:w=20,d=14,h=10,seed=8,color=#8a9bb0"), box((20, 10, 14), (0, 5, 0))]))
    kids.append(obj("RefineryTank1", (318, 0, 268), None, None, [mesh("tank:color=#dcdcd4,length=9,radius=3.5")]))
    kids.append(obj("RefineryTank2", (316, 0, 300), (0, 40, 0), None, [mesh("tank:color=#c8c8c0,length=9,radius=3.5")]))
    return obj("DrivingWorld", children=kids)


# ---------------------------------------------------------------- levels

def level_routes():
    ring = lambda a, b: piece("ring", a, b)
    return {
        1: join(piece("ns", 1, 2), piece("ew", 2, 4)),
        2: join(piece("ns", 0, 2), piece("ew", 2, 4), ring(RING_E, RING_N))[14:],
        3: join(ring(RING_W, RING_S), ring(RING_S, RING_E), piece("ew", 4, 2), piece("ns", 2, 4))[30:],
        4: join(piece("ew", 3, 4), piece("hill", 0, 7)),
        5: join(piece("ew", 2, 0), piece("bridge", 0, 11)),
        6: join(piece("ns", 1, 4), piece("north", 0, 6)),
        7: join(ring(RING_W, RING_N), ring(RING_N, RING_E), ring(RING_E, RING_S))[6:],
        8: join(piece("bridge", 11, 0), ring(RING_W, RING_S), piece("ns", 0, 2), piece("ew", 2, 3)),
        9: join(piece("hill", 7, 0), ring(RING_E, RING_N), piece("north", 0, 6)),
        10: join(piece("bridge", 11, 0), piece("ew", 0, 2), piece("ns", 2, 0), ring(RING_S, RING_E), piece("hill", 0, 7)),
    }


# share of the route where the station stands, hurdles, level time, pits (share, side)
LEVELS = {
    1: dict(station=0.2, hurdles=[0.55, 0.8], time=100),
    2: dict(station=0.4, hurdles=[0.2, 0.6, 0.85], time=145),
    3: dict(station=0.3, hurdles=[0.15, 0.5, 0.7, 0.88], time=160),
    4: dict(station=0.22, hurdles=[0.12, 0.4, 0.6, 0.78], time=130),
    5: dict(station=0.3, hurdles=[0.2, 0.45, 0.8, 0.92], time=130),
    6: dict(station=0.35, hurdles=[0.1, 0.3, 0.55, 0.7, 0.9], time=140, pits=[(0.62, 1)]),
    7: dict(station=0.45, hurdles=[0.1, 0.25, 0.4, 0.6, 0.75, 0.9], time=185),
    8: dict(station=0.2, hurdles=[0.1, 0.3, 0.45, 0.6, 0.75, 0.9], time=210, pits=[(0.36, -1)]),
    9: dict(station=0.3, hurdles=[0.08, 0.2, 0.4, 0.52, 0.65, 0.8, 0.92], time=220, pits=[(0.58, 1)]),
    10: dict(station=0.25, hurdles=[0.06, 0.15, 0.3, 0.42, 0.55, 0.68, 0.8, 0.9], time=260, pits=[(0.47, -1), (0.74, 1)]),
}

DEAD_AREAS = {  # the water each level passes, as its own dead-area volume
    "river": ((-350, 0.5, 0), (30, 3, 900)),
    "lake": ((120, 0.5, -262), (104, 3, 60)),
    "marsh": ((160, 0.5, 262), (76, 3, 40)),
}
LEVEL_WATER = {3: ["lake"], 4: ["marsh"], 5: ["river"], 6: ["marsh"], 7: ["lake"], 8: ["river", "lake"],
               9: ["marsh"], 10: ["river", "lake"]}


def clear_spot(route, total, share, side, away, margin):
    """A spot `away` metres beside the route near `share` of its length, at least `margin` metres
    from every road (so a pit never sits on another road at a junction)."""
    for k in range(40):
        for sd in (side, -side):
            sh = share + (k // 2) * 0.01 * (1 if k % 2 == 0 else -1)
            p, yaw = at(route, total * sh)
            q = offset(p, yaw, sd * away)
            if all(math.dist((q[0], 0, q[2]), (c[0], 0, c[2])) > margin for line in LINES.values() for c in line):
                return q, yaw
    raise RuntimeError("no clear spot near share %.2f" % share)


def level_prefab(n, route):
    cfg = LEVELS[n]
    total = length(route)
    kids = []
    p0, yaw0 = at(route, 0)
    kids.append(obj("PlayerSpawningPoint", (p0[0], p0[1] + 0.6, p0[2]), (0, yaw0, 0)))
    pe, yawe = at(route, total)
    kids.append(obj("FinishPoint", (pe[0], pe[1], pe[2]), (0, yawe, 0)))
    ps, yaws = at(route, total * cfg["station"])
    kids.append(obj("OilStation", (ps[0], ps[1], ps[2]), (0, yaws, 0), prefab="driving_world/oil_station"))
    pd, yawd = at(route, total - 6)
    kids.append(obj("DeliveryPoint", (pd[0], pd[1], pd[2]), (0, yawd, 0), prefab="driving_world/delivery_point"))
    for i, share in enumerate(cfg["hurdles"]):
        p, yaw = at(route, total * share)
        q = offset(p, yaw, 3.9 if i % 2 == 0 else -3.9)
        kind = "barrier" if i % 2 == 0 else "barrels"
        kids.append(obj("Hurdle%d" % (i + 1), q, (0, yaw, 0), prefab="driving_world/hurdle_" + kind))
    for i, (share, side) in enumerate(cfg.get("pits", [])):
        q, yaw = clear_spot(route, total, share, side, 16, 13)
        kids.append(obj("ConstructionPit%d" % (i + 1), q, (0, yaw, 0), prefab="driving_world/construction_pit"))
    for water in LEVEL_WATER.get(n, []):
        pos, size = DEAD_AREAS[water]
        kids.append(obj("DeadArea_" + water, pos, None, None, [box(size, trigger=True)], tag="DeadArea"))
    if TRAFFIC and os.path.exists(os.path.join(CONTENT, "prefabs/world/traffic_level%d.json" % n)):
        kids.append(obj("Traffic", prefab="world/traffic_level%d" % n))
    # The arrow above the truck: to the oil station first, then to the delivery point.
    kids.append(obj("Guide", prefab="world/guide_arrow",
                    comps=[{"type": "MissionGuide", "fields": {"station": "OilStation", "delivery": "DeliveryPoint"}}]))
    pts = route[::2] + ([route[-1]] if (len(route) - 1) % 2 else [])
    kids.append(obj("Route", children=[obj("P%d" % k, (p[0], p[1], p[2])) for k, p in enumerate(pts)]))
    return obj("Level%d" % n, active=False, comps=[{"type": "Level", "fields": {"LevelTime": cfg["time"]}}], children=kids), total


def main():
    write("prefabs/driving_world/oil_station.json", station_prefab())
    write("prefabs/driving_world/delivery_point.json", delivery_prefab())
    write("prefabs/driving_world/hurdle_barrier.json", hurdle_prefab("barrier"))
    write("prefabs/driving_world/hurdle_barrels.json", hurdle_prefab("barrels"))
    write("prefabs/driving_world/construction_pit.json", pit_prefab())
    write("prefabs/driving_world/world.json", world_prefab())
    for n, route in level_routes().items():
        prefab, total = level_prefab(n, route)
        write("prefabs/levels/level%d.json" % n, prefab)
        print("level %2d: route %5.0f m, LevelTime %d" % (n, total, LEVELS[n]["time"]))



# ---------------------------------------------------------------- screens (HUD, pause, game over, level complete)

WHITE = [1, 1, 1, 1]
PANEL = [0.08, 0.12, 0.2, 0.92]
GOLD = [1, 0.78, 0.16, 1]
GREEN = [0.22, 0.72, 0.32, 1]
RED = [0.86, 0.2, 0.16, 1]
BLUE = [0.16, 0.5, 0.86, 1]
SHADOW = [0, 0, 0, 0.85]


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, stretch=False):
    if stretch:
        return {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                                    "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}}
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                "pivot": list(pivot or anchor), "anchoredPosition": list(pos),
                                                "sizeDelta": list(size)}}


def image(sprite="rounded", color=WHITE, raycast=False, **extra):
    # Rounded corners come from the shader: the shape is a plain sprite then.
    if sprite == "rounded" and extra.get("cornerRadius"):
        sprite = "white"
    f = {"sprite": sprite, "color": color, "raycastTarget": raycast}
    f.update(extra)
    return {"type": "Image", "fields": f}


def text(t, size=40, color=WHITE, bold=True, align="MiddleCenter", outline=None):
    f = {"text": t, "fontSize": size, "color": color, "bold": bold, "alignment": align}
    if outline:
        f["outlineColor"] = outline
    return {"type": "Text", "fields": f}


def ui(name, r, comps=(), children=(), active=None):
    return obj(name, comps=[r] + list(comps), children=list(children), active=active)


def label(name, t, anchor=(0.5, 0.5), pos=(0, 0), size=(400, 60), fs=40, color=WHITE, align="MiddleCenter", bold=True):
    return ui(name, rect(anchor, pos, size), [text(t, fs, color, bold, align, outline=[0, 0, 0, 0.55])])


def icon(name, sprite, anchor=(0.5, 0.5), pos=(0, 0), size=(64, 64), color=WHITE):
    return ui(name, rect(anchor, pos, size), [image(sprite, color)])


def button(name, caption, sprite_icon, color, handlers, anchor=(0.5, 0.5), pos=(0, 0), size=(260, 96)):
    return ui(name, rect(anchor, pos, size), [image("rounded", color, raycast=True, cornerRadius=28),
                                             {"type": "Button", "fields": {"onClick": handlers}}], [
        icon("Icon", sprite_icon, (0, 0.5), (26, 0), (52, 52)) if sprite_icon else None,
        ui("Caption", rect((0.5, 0.5), (30 if sprite_icon else 0, 0), (size[0] - 80, size[1])), [text(caption, 34)]),
    ][0 if sprite_icon else 1:])


def on(component, method, arg=None, target="."):
    h = {"target": target, "component": component, "method": method}
    if arg is not None:
        h["arg"] = arg
    return h


def tween(kind, frm, to, hide, ease="easeOutBack", time=0.35):
    return {"type": "t_BasicAlgo", "fields": {"tweenType": kind, "fromValue": frm, "toValue": to, "hideValue": hide,
                                              "easeType": ease, "time": time}}


def hud_prefab():
    top_panel = lambda name, anchor, pos, size: ui(name, rect(anchor, pos, size), [image("rounded", PANEL, cornerRadius=26)])
    minimap = [
        ui("MiniMap", rect((1, 0), (-34, 160), (356, 356)), [image("rounded", [0.05, 0.08, 0.13, 0.95], cornerRadius=30)], [
            ui("View", rect((0.5, 0.5), (0, 0), (324, 324)), [image("rt:minimap", WHITE, cornerRadius=22)], [
                ui("StationMarker", rect((0.5, 0.5), (0, 0), (42, 42)), [image("fuel", [1, 0.62, 0.1, 1]),
                    {"type": "MinimapMarker", "fields": {"mapCamera": "/MinimapCamera", "targetTag": "OilStation", "edgeMargin": 24}}]),
                ui("DeliveryMarker", rect((0.5, 0.5), (0, 0), (42, 42)), [image("star", [0.3, 0.95, 0.4, 1]),
                    {"type": "MinimapMarker", "fields": {"mapCamera": "/MinimapCamera", "targetTag": "DeliveryPoint", "edgeMargin": 24}}]),
                ui("TruckMarker", rect((0.5, 0.5), (0, 0), (40, 40)), [image("arrow-up", [1, 1, 1, 1]),
                    {"type": "MinimapMarker", "fields": {"mapCamera": "/MinimapCamera", "targetTag": "Player", "turnWithTarget": True}}]),
            ]),
            ui("Rim", rect((0.5, 0.5), (0, 0), (340, 340)), [image("rounded-outline", [0.9, 0.9, 0.95, 0.9], cornerRadius=28)]),
            label("North", "N", (0.5, 0), (0, 6), (40, 34), 28, [1, 0.85, 0.3, 1]),
            label("Legend", "FUEL  /  DELIVERY", (0.5, 1), (0, 30), (340, 36), 22, [0.85, 0.88, 0.95, 1]),
            ui("Shade", rect((0.5, 1), (0, -10), (320, 8)), [image("shadow", [0, 0, 0, 0.4])]),
        ]),
    ]
    hud = ui("HUD", rect(stretch=True), [
        {"type": "GamePlayUI", "fields": {
            "Name": "GAME_PLAY", "emptyTankMessage": "EmptyTank", "refillIndicator": "Refill",
            "barProgress": "Refill/Percent", "loadingBar": "Refill/BarBack/Bar",
            "miniMap": "/MinimapCamera", "miniMap1": "MiniMap", "miniMap2": "MiniMap/View",
            "miniMap3": "MiniMap/View/StationMarker", "miniMap4": "MiniMap/View/DeliveryMarker",
            "miniMap5": "MiniMap/View/TruckMarker", "miniMap6": "MiniMap/Rim", "miniMap7": "MiniMap/North",
            "miniMap8": "MiniMap/Legend", "miniMap9": "MiniMap/Shade",
            "insObj": "Instructions", "dangerSheet": "Danger", "lives": "LivesPanel/Lives"}},
        tween("TRANSLATE", [0, -160, 0], [0, 0, 0], [0, -160, 0], "easeOutCubic", 0.3),
    ], [
        ui("Danger", rect(stretch=True), [image("white", [0.9, 0.05, 0.02, 0.28])], [
            ui("Frame", rect(stretch=True), [image("rounded-outline", [1, 0.1, 0.05, 0.9], cornerRadius=40)]),
            label("Warning", "CAREFUL! YOU HIT A HURDLE", (0.5, 0), (0, 150), (1100, 90), 60, [1, 0.95, 0.9, 1]),
        ], active=False),
        top_panel("LivesPanel", (0, 0), (30, 30), (300, 100)) | {"children": [
            icon("Heart", "heart", (0, 0.5), (22, 0), (60, 60), [1, 0.3, 0.32, 1]),
            label("Caption", "LIVES", (0, 0.5), (96, -22), (180, 36), 24, [0.75, 0.8, 0.9, 1], "MiddleLeft"),
            label("Lives", "3 / 3", (0, 0.5), (96, 14), (190, 56), 46, WHITE, "MiddleLeft"),
        ]},
        top_panel("ClockPanel", (0.5, 0), (0, 30), (320, 100)) | {"children": [
            icon("Clock", "clock", (0, 0.5), (26, 0), (58, 58), GOLD),
            ui("Timer", rect((0, 0.5), (100, 0), (200, 80), pivot=(0, 0.5)), [text("--:--", 58, WHITE, True, "MiddleLeft", [0, 0, 0, 0.6]),
                                                                              {"type": "Timer"}]),
        ]},
        ui("PauseButton", rect((1, 0), (-34, 30), (110, 110)), [image("circle", PANEL, raycast=True),
            {"type": "Button", "fields": {"onClick": [on("GamePlayUI", "OnPauseButton", target=".")]}}], [
            icon("Icon", "pause", (0.5, 0.5), (0, 0), (56, 56)),
        ]),
        *minimap,
        ui("Instructions", rect((0.5, 0), (0, 150), (1180, 130)), [image("rounded", [0.05, 0.09, 0.16, 0.82], cornerRadius=30)], [
            icon("Fuel", "fuel", (0, 0.5), (40, 0), (70, 70), [1, 0.65, 0.1, 1]),
            label("Line1", "Drive to the OIL STATION and fill your tanker,", (0, 0.5), (140, -24), (1000, 50), 36, WHITE, "MiddleLeft"),
            label("Line2", "then DELIVER it before the clock runs out. Hurdles cost a life.", (0, 0.5), (140, 26), (1020, 46), 30, [0.8, 0.86, 0.95, 1], "MiddleLeft", False),
        ], active=False),
        ui("Refill", rect((0.5, 1), (0, -300), (760, 170)), [image("rounded", [0.06, 0.1, 0.18, 0.94], cornerRadius=34)], [
            icon("Fuel", "fuel", (0, 0.5), (44, -10), (78, 78), [1, 0.65, 0.1, 1]),
            label("Title", "FILLING THE TANKER", (0, 0), (150, 22), (460, 50), 36, WHITE, "MiddleLeft"),
            ui("BarBack", rect((0, 0), (150, 88), (460, 44), pivot=(0, 0)), [image("rounded", [0.18, 0.22, 0.3, 1], cornerRadius=22)], [
                ui("Bar", rect(stretch=True), [image("rounded", [1, 0.62, 0.1, 1], cornerRadius=22, type="Filled", fillMethod="Horizontal", fillAmount=0)]),
            ]),
            label("Percent", "0 %", (1, 0.5), (-40, 22), (130, 60), 44, GOLD, "MiddleRight"),
        ], active=False),
        ui("EmptyTank", rect(stretch=True), [image("white", [0, 0, 0, 0.45], raycast=True)], [
            ui("Dialog", rect((0.5, 0.5), (0, 0), (860, 470)), [image("rounded", PANEL, cornerRadius=40)], [
                icon("Fuel", "fuel", (0.5, 0), (0, 40), (110, 110), RED),
                label("Title", "YOUR TANKER IS EMPTY!", (0.5, 0), (0, 180), (800, 70), 54, WHITE),
                label("Body", "Fill it up at the oil station first, then bring it here.", (0.5, 0), (0, 250), (800, 50), 32, [0.82, 0.87, 0.95, 1], bold=False),
                button("OkButton", "GOT IT", "check", GREEN, [on("GamePlayUI", "HideRefillMessage", target=".")], (0.5, 1), (0, -40), (300, 100)),
            ]),
        ], active=False),
    ], active=False)
    return hud


def dialog_screen(name, comp, screen_name, title, title_color, body, buttons, timescale_zero=False, extra_fields=None):
    fields = {"Name": screen_name, "isTimeScaleSetZero": timescale_zero}
    fields.update(extra_fields or {})
    return ui(name, rect(stretch=True), [{"type": comp, "fields": fields},
                                        tween("SCALE", [0.6, 0.6, 1], [1, 1, 1], [0.01, 0.01, 1], "easeOutBack", 0.35)], [
        ui("Dim", rect(stretch=True), [image("white", [0.02, 0.04, 0.08, 0.6], raycast=True)]),
        ui("DialogueBG", rect((0.5, 0.5), (0, 0), (980, 760)), [image("rounded", PANEL, cornerRadius=48)], [
            ui("Header", rect((0.5, 0), (0, 0), (980, 130), pivot=(0.5, 0)), [image("rounded", title_color, cornerRadius=48)], [
                label("Title", title, (0.5, 0.5), (0, 0), (900, 100), 64, WHITE)]),
            *body,
            *buttons,
        ]),
    ], active=False)


def pause_prefab():
    b = lambda n, c, i, col, h, x: button(n, c, i, col, [on("GamePause", h, target=".")], (0.5, 1), (x, -70), (300, 104))
    return dialog_screen("Pause", "GamePause", "PAUSE", "PAUSED", BLUE, [
        icon("Icon", "pause", (0.5, 0.5), (0, -90), (150, 150), [1, 1, 1, 0.9]),
        label("Hint", "Take a breather. The clock is stopped.", (0.5, 0.5), (0, 60), (900, 60), 36, [0.82, 0.87, 0.95, 1], bold=False),
    ], [b("MenuButton", "MENU", "home", [0.35, 0.4, 0.5, 1], "OnMenuButton", -315),
        b("RestartButton", "RESTART", "restart", [0.9, 0.55, 0.1, 1], "OnRestartButton", 0),
        b("ResumeButton", "RESUME", "play", GREEN, "OnResumeButton", 315)], timescale_zero=True)


def game_over_prefab():
    b = lambda n, c, i, col, h, x: button(n, c, i, col, [on("GameOver", h, target=".")], (0.5, 1), (x, -70), (320, 104))
    return dialog_screen("GameOver", "GameOver", "GAME_OVER", "LEVEL FAILED", RED, [
        icon("Icon", "close", (0.5, 0.5), (0, -95), (150, 150), [1, 0.35, 0.3, 1]),
        label("Hint", "The load did not make it. Try again!", (0.5, 0.5), (0, 55), (900, 60), 40, [0.85, 0.88, 0.95, 1], bold=False),
    ], [b("MenuButton", "MENU", "home", [0.35, 0.4, 0.5, 1], "OnMenuButton", -190),
        b("RestartButton", "RETRY", "restart", [0.9, 0.55, 0.1, 1], "OnRestartButton", 190)])


def level_complete_prefab():
    stars = []
    for i, x in enumerate([-190, 0, 190]):
        y = -150 if i == 1 else -125
        stars.append(icon("StarSlot%d" % i, "star", (0.5, 0.5), (x, y), (170, 170), [0.2, 0.25, 0.35, 1]))
    lit = [icon("Star%d" % i, "star", (0.5, 0.5), (x, -150 if i == 1 else -125), (170, 170), GOLD) for i, x in enumerate([-190, 0, 190])]
    for s in lit:
        s["active"] = False
    b = lambda n, c, i, col, h, x, comp="LevelComplete": button(n, c, i, col, [on(comp, h, target=".")], (0.5, 1), (x, -64), (300, 104))
    body = stars + lit + [
        ui("Trophy", rect((0.5, 0.5), (0, 40), (130, 130)), [image("trophy", GOLD)], active=False),
        ui("TooSlow", rect((0.5, 0.5), (0, 40), (330, 84)), [image("rounded", RED, cornerRadius=30)], [
            icon("Clock", "clock", (0, 0.5), (22, 0), (50, 50)),
            label("Text", "TOO SLOW!", (0, 0.5), (84, 0), (230, 60), 38, WHITE, "MiddleLeft"),
        ], active=False),
        label("TimeCaption", "TIME TAKEN", (0.5, 0.5), (-110, 150), (300, 60), 34, [0.78, 0.84, 0.95, 1]),
        label("Time", "00:00", (0.5, 0.5), (130, 150), (220, 70), 56, GOLD),
    ]
    buttons = [b("MenuButton", "MENU", "home", [0.35, 0.4, 0.5, 1], "OnMenuButton", -315),
               b("RestartButton", "REPLAY", "restart", [0.9, 0.55, 0.1, 1], "OnRestartButton", 0),
               b("Next", "NEXT", "chevron-right", GREEN, "OnNextButton", 315)]
    return dialog_screen("LevelComplete", "LevelComplete", "LEVEL_COMPLETE", "LEVEL COMPLETE!", GREEN, body, buttons,
                         extra_fields={"stars": ["DialogueBG/Star0", "DialogueBG/Star1", "DialogueBG/Star2"],
                                       "completionTime": "DialogueBG/Time", "tooSlowText": "DialogueBG/TooSlow",
                                       "trophy": "DialogueBG/Trophy"})


def truck_instance(n):
    return {"name": "Truck%d" % n, "prefab": "truck%d" % n, "active": False, "position": [0, 0.6, 0],
            "components": [{"type": "Player", "fields": {"Explosion": "Trucks/Truck%d/Explosion" % n, "Explosion1": "Trucks/Truck%d/Explosion1" % n,
                                                     "aaww": "Trucks/Truck%d/aaww" % n}}],
            "children": [
                obj("Explosion", (0, 2.2, -3.5), None, None, active=False, children=[
                    obj("Fire%d" % k, p, None, (s, s, s), [mesh("sphere", [1, 0.45, 0.05, 1], emissive=[1, 0.35, 0.02, 1])])
                    for k, (p, s) in enumerate([((0, 0.5, 0), 3.2), ((1.2, 1.4, -1.5), 2.4), ((-1.1, 1.8, 1.2), 2.2)])]),
                obj("Explosion1", (0, 5.5, -3.5), None, None, active=False, children=[
                    obj("Smoke%d" % k, p, None, (s, s, s), [mesh("sphere", [0.2, 0.2, 0.22, 1])])
                    for k, (p, s) in enumerate([((0, 0, 0), 3.5), ((1.5, 1.8, -1), 3), ((-1.2, 3.2, 0.5), 2.6)])]),
                obj("aaww", (0, 6.5, -3), None, None, active=False, children=[
                    obj("Sign", (0, 0, 0), (90, 0, 0), (1.6, 1.6, 1.6), [mesh("arrow3d:color=#ff3b2f", emissive=[0.6, 0.05, 0.02, 1])]),
                ]),
            ]}


def scene2(level_count):
    canvas = {"name": "Canvas", "components": [
        {"type": "Canvas", "fields": {"referenceResolution": [1920, 1080], "sortingOrder": 10}},
        rect(stretch=True),
        {"type": "UIManager", "fields": {"UI_LIST": ["Canvas/HUD", "Canvas/Pause", "Canvas/GameOver", "Canvas/LevelComplete"]}}],
        "children": [{"name": "HUD", "prefab": "hud/hud", "active": False},
                     {"name": "Pause", "prefab": "hud/pause", "active": False},
                     {"name": "GameOver", "prefab": "hud/game_over", "active": False},
                     {"name": "LevelComplete", "prefab": "hud/level_complete", "active": False}]}
    return {"objects": [
        {"prefab": "game_manager"},
        {"prefab": "ads_manager"},
        obj("Sun", (0, 80, 0), (50, -35, 0), None, [{"type": "Light", "fields": {"color": [1, 0.96, 0.88, 1], "intensity": 1.1, "shadows": True}}]),
        obj("RenderSettings", comps=[{"type": "RenderSettings", "fields": {
            "skyTop": [0.3, 0.52, 0.86, 1], "skyHorizon": [0.78, 0.87, 0.95, 1], "fog": True,
            "fogColor": [0.76, 0.84, 0.92, 1], "fogStart": 220, "fogEnd": 900}}]),
        obj("MainCamera", (0, 8, -14), None, None, [
            {"type": "Camera", "fields": {"fieldOfView": 58, "nearClipPlane": 0.3, "farClipPlane": 1400}},
            {"type": "SmoothFollowCamera", "fields": {"distance": 13, "height": 5.5, "heightOffset": 1.5}},
            {"type": "AudioListener"}], tag="MainCamera"),
        obj("MinimapCamera", (0, 150, 0), (90, 0, 0), None, [
            {"type": "Camera", "fields": {"orthographic": True, "orthographicSize": 110, "nearClipPlane": 1, "farClipPlane": 400,
                                          "depth": -1, "targetTexture": "minimap", "targetWidth": 512, "targetHeight": 512,
                                          "clearFlags": 1, "backgroundColor": [0.36, 0.55, 0.3, 1]}},
            {"type": "MinimapCamera", "fields": {"followTag": "Player", "height": 150}}], active=False),
        {"name": "World", "prefab": "driving_world/world"},
        obj("FreeRidePoint", (-150, ROAD_Y + 0.6, 0), (0, 90, 0)),
        obj("GameController", comps=[{"type": "GameController", "fields": {
            "levels": ["Levels/Level%d" % n for n in range(1, level_count + 1)],
            "vehicles": ["Trucks/Truck%d" % n for n in range(1, 6)], "freeRidePoint": "FreeRidePoint"}},
            {"type": "StartFromSettings"}]),
        {"name": "Trucks", "children": [truck_instance(n) for n in range(1, 6)]},
        {"name": "Levels", "children": [{"name": "Level%d" % n, "prefab": "levels/level%d" % n, "active": False}
                                        for n in range(1, level_count + 1)]},
        {"name": "DriveControls", "prefab": "drive_controls"},
        canvas,
    ]}


def write_screens():
    write("prefabs/hud/hud.json", hud_prefab())
    write("prefabs/hud/pause.json", pause_prefab())
    write("prefabs/hud/game_over.json", game_over_prefab())
    write("prefabs/hud/level_complete.json", level_complete_prefab())
    write("scenes/scene2.json", scene2(len(LEVELS)))


main_world = main


def main():  # noqa: F811 (the whole content: world, levels, screens and the scene)
    main_world()
    write_screens()


if __name__ == "__main__":
    main()
