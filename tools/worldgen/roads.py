"""The roads of the driving world, defined once: the road files, the level routes and the traffic
all follow the same smoothed centre lines, so everything drives where the asphalt is."""
import math


ROAD_Y = 0.04
SMOOTH = 6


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


# Where roads meet: kerbs, pavements and paint stop this far (metres) from each junction's centre.
JUNCTIONS = [(0, 0), (0, 180), (220, 0), (0, -180), (-220, 0)]
JUNCTION_RADIUS = 10.5
TOWN_JUNCTIONS = [[x, z, JUNCTION_RADIUS] for x, z in JUNCTIONS]

ROADS = {
    # The town's streets have kerbs and pavements; the country roads have neither.
    "ring": {"points": rounded_rect(220, 180, 55, ROAD_Y), "closed": True, "width": 11, "pavement": 2.5},
    "ns": {"points": [(0, ROAD_Y + 0.02, -180), (0, ROAD_Y + 0.02, -90), (0, ROAD_Y + 0.02, 0),
                      (0, ROAD_Y + 0.02, 90), (0, ROAD_Y + 0.02, 180)], "width": 10, "pavement": 3},
    "ew": {"points": [(-220, ROAD_Y + 0.04, 0), (-110, ROAD_Y + 0.04, 0), (0, ROAD_Y + 0.04, 0),
                      (110, ROAD_Y + 0.04, 0), (220, ROAD_Y + 0.04, 0)], "width": 10, "pavement": 3},
    # East: over a hill to the farm depot.
    "hill": {"points": [(220, ROAD_Y + 0.04, 0), (270, ROAD_Y, 4), (320, 2.2, 22), (365, 5.0, 62),
                        (395, 5.6, 112), (420, 3.2, 165), (432, 0.8, 215), (430, ROAD_Y, 262)],
             "width": 10, "skirt": 7, "kerbs": False},
    # West: across the river bridge to the harbour depot.
    # The ramps rise and fall gently enough that the smoothed line never dips under the ground.
    "bridge": {"points": [(-220, ROAD_Y + 0.04, 0), (-262, ROAD_Y + 0.04, 0), (-282, 0.3, 1), (-302, 1.5, 2),
                          (-324, 3.5, 4), (-350, 4.2, 5), (-376, 3.5, 6), (-398, 1.5, 8), (-418, 0.3, 10),
                          (-438, ROAD_Y + 0.04, 12), (-468, ROAD_Y, 32), (-482, ROAD_Y, 70)],
               "width": 10, "skirt": 6, "kerbs": False},
    # North: out of town past the marsh to the refinery.
    "north": {"points": [(0, ROAD_Y + 0.02, 180), (0, ROAD_Y, 228), (28, ROAD_Y, 280), (90, ROAD_Y, 318),
                         (170, ROAD_Y, 330), (240, ROAD_Y, 312), (290, ROAD_Y, 276)], "width": 10, "kerbs": False},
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

