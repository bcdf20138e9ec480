"""Geometry of the traffic lanes: centre lines read from the road files, resampled, moved to the
right-hand lane, and the gates across a lane that send a vehicle on to its next waypoint."""
import math

GATE = (3.4, 3.0, 1.6)   # across the lane, high, along the lane
JUNCTION_CLEAR = 15.0    # no gates this close to a junction: other routes cross there
TURN_GATE = 8.0          # how far from a junction the gates before and after a turn stand
SPACING = 14.0           # gates along a flat road; hills and bridges get them closer
HILL_SPACING = 9.0


def catmull(p0, p1, p2, p3, t):
    t2, t3 = t * t, t * t * t
    return [0.5 * ((2 * p1[i]) + (-p0[i] + p2[i]) * t + (2 * p0[i] - 5 * p1[i] + 4 * p2[i] - p3[i]) * t2 +
                   (-p0[i] + 3 * p1[i] - 3 * p2[i] + p3[i]) * t3) for i in range(3)]


def centre_line(road):
    """The smoothed centre line the road mesh follows (Catmull-Rom through the points)."""
    pts, closed, smooth = road["points"], road.get("closed", False), road.get("smooth", 6)
    n = len(pts)

    def pt(i):
        if closed:
            return pts[i % n]
        if i < 0:
            return [2 * pts[0][k] - pts[1][k] for k in range(3)]
        if i >= n:
            return [2 * pts[-1][k] - pts[-2][k] for k in range(3)]
        return pts[i]

    out = []
    for s in range(n if closed else n - 1):
        for k in range(smooth):
            out.append(catmull(pt(s - 1), pt(s), pt(s + 1), pt(s + 2), k / smooth))
    if not closed:
        out.append(list(pts[-1]))
    return out


def index_near(line, x, z):
    return min(range(len(line)), key=lambda i: math.hypot(line[i][0] - x, line[i][2] - z))


def stretch(line, closed, a, b):
    """The part of a centre line from sample a to sample b (forwards, wrapping on a ring)."""
    if not closed:
        return line[a:b + 1]
    n = len(line)
    return [line[(a + k) % n] for k in range((b - a) % n + 1)]


def resample(line, spacing, loop):
    pts = line + ([line[0]] if loop else [])
    out, carry = [list(pts[0])], 0.0
    for p, q in zip(pts, pts[1:]):
        d = math.dist(p, q)
        s = spacing - carry
        while s <= d:
            out.append([p[k] + (q[k] - p[k]) * s / d for k in range(3)])
            s += spacing
        carry = d - (s - spacing)
    if loop and math.dist(out[-1], out[0]) < spacing * 0.5:
        out.pop()
    elif not loop and math.dist(out[-1], pts[-1]) > 1:
        out.append(list(pts[-1]))
    return out


def right_lane(points, offset, loop):
    """(position, heading) of each point moved `offset` to the right of the driving direction."""
    n, out = len(points), []
    for i in range(n):
        a = points[i - 1] if (loop or i > 0) else points[i]
        b = points[(i + 1) % n] if (loop or i + 1 < n) else points[i]
        dx, dz = b[0] - a[0], b[2] - a[2]
        l = math.hypot(dx, dz) or 1.0
        out.append(([points[i][0] + dz / l * offset, points[i][1], points[i][2] - dx / l * offset],
                    math.degrees(math.atan2(dx, dz))))
    return out


def gate_objects(gates):
    return [{"name": "W%d" % i, "position": [round(p[0], 2), round(p[1], 2), round(p[2], 2)],
             "rotation": [0, round(yaw, 1), 0],
             "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": list(GATE), "center": [0, GATE[1] / 2, 0]}}]}
            for i, (p, yaw) in enumerate(gates)]


def heading(p, q):
    return math.atan2(q[0] - p[0], q[2] - p[2])


def along(line, d):
    """The point and heading (radians) d metres along a line from its start."""
    for p, q in zip(line, line[1:]):
        seg = math.dist(p, q)
        if d <= seg:
            return [p[k] + (q[k] - p[k]) * d / seg for k in range(3)], heading(p, q)
        d -= seg
    return list(line[-1]), heading(line[-2], line[-1])


def lane_point(p, h, lane):
    return [p[0] + math.cos(h) * lane, p[1], p[2] - math.sin(h) * lane]


def loop_gates(pieces, junctions):
    """Gates along a loop made of road pieces [(centre line, width)], joined by right turns at
    junctions. Away from the turn none stand near a junction (other routes cross there); each turn
    has a gate shortly before it and one shortly after, so it is taken in two easy halves (a
    vehicle turning hard on a gate can touch it again, which would skip a waypoint)."""
    gates = []
    for k, (line, width) in enumerate(pieces):
        lane = width / 4.0
        pts = resample(line, SPACING if all(abs(p[1] - line[0][1]) < 0.5 for p in line) else HILL_SPACING, False)
        kept = [g for g in right_lane(pts, lane, False)
                if all(math.hypot(g[0][0] - x, g[0][2] - z) > JUNCTION_CLEAR for x, z in junctions)]
        p, h = along(line, TURN_GATE)
        gates.append((lane_point(p, h, lane), math.degrees(h)))  # just after the turn onto this piece
        gates += kept
        p, h = along(line[::-1], TURN_GATE)
        h += math.pi  # the reversed line runs the other way
        gates.append((lane_point(p, h, lane), math.degrees(h)))  # just before the next turn
    return gates
