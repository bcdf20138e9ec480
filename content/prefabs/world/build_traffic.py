#!/usr/bin/env python3
"""Writes the traffic of the driving world: one route prefab per stretch of road
(world/traffic_<route>.json: gates across the right-hand lane and the vehicles that drive them)
and one traffic set per level (world/traffic_level<N>.json) made of the routes that keep clear of
that level's own route, hurdles, station and delivery point.

It reads the road files and the level prefabs of the driving world, so run it again whenever they
change:  python3 content/prefabs/world/build_traffic.py
"""
import glob
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
PREFABS = os.path.normpath(os.path.join(HERE, ".."))
ROADS_DIR = os.path.join(PREFABS, "driving_world", "roads")

GATE = (3.4, 3.0, 1.6)   # across the lane, high, along the lane
JUNCTION_CLEAR = 15.0    # no gates this close to a junction: other routes cross there
LEVEL_CLEAR = 16.0       # a level's traffic runs this far from the level's own route, but where it crosses
THING_CLEAR = 12.0       # and this far from the level's hurdles, pits, station and delivery point
TURN_GATE = 8.0          # how far from a junction the gates before and after a turn stand
SPACING = 14.0           # gates along a flat road; hills and bridges get them closer
HILL_SPACING = 9.0


def write(name, data):
    with open(os.path.join(HERE, name + ".json"), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def load_road(name):
    with open(os.path.join(ROADS_DIR, name + ".json")) as f:
        return json.load(f)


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


def route(name, gates, vehicles, speed=9.0, accel=0.7, starter=None, how=""):
    """A route prefab: the gates, and the vehicles spread along them, each starting with the gate ahead."""
    n = len(gates)
    kids = [{"name": "Route", "comment": "Gates across the lane; each one a vehicle meets sends it on to its next waypoint.",
             "children": gate_objects(gates)}]
    path = []
    for i in range(n):
        p, q = gates[i][0], gates[(i + 1) % n][0]
        steps = max(1, int(math.dist(p, q) / 3))
        path += [[p[k] + (q[k] - p[k]) * s / steps for k in range(3)] for s in range(steps)]
    for k, prefab in enumerate(vehicles):
        at = (int(round(k * n / len(vehicles))) + 1) % n  # between gate at-1 and gate at
        p, q = gates[at - 1][0], gates[at][0]
        pos = [(p[j] + q[j]) / 2 for j in range(3)]
        yaw = math.degrees(heading(p, q))
        ai = {"type": "AiS", "fields": {"speedLimit": speed, "accel": accel,
                                        "waypoints": ["Route/W%d" % ((at + j) % n) for j in range(n)]}}
        comps = [ai]
        if starter:
            ai["enabled"] = False
            comps.append({"type": starter})
        kids.append({"name": "%s%d" % (prefab.split("/")[-1].split("_")[0].capitalize(), k + 1), "prefab": prefab,
                     "position": [round(pos[0], 2), round(pos[1], 2), round(pos[2], 2)],
                     "rotation": [0, round(yaw, 1), 0], "components": comps})
    late = " The vehicles wait for %s before they set off." % starter if starter else ""
    write("traffic_" + name, {"name": "Traffic_" + name, "comment": "Traffic on %s, %d gates.%s" % (how, n, late),
                              "children": kids})
    return path


def level_data(path):
    with open(path) as f:
        lv = json.load(f)
    kids = lv.get("children", [])
    route_pts = [c["position"] for r in kids if r.get("name") == "Route" for c in r.get("children", [])]
    # Dense enough that no traffic gate slips between two points of the level's route.
    dense = []
    for p, q in zip(route_pts, route_pts[1:]):
        steps = max(1, int(math.dist(p, q) / 3))
        dense += [[p[k] + (q[k] - p[k]) * s / steps for k in range(3)] for s in range(steps)]
    if route_pts:
        dense.append(route_pts[-1])
    things = [c["position"] for c in kids if "position" in c and c.get("name") not in ("FinishPoint", "PlayerSpawningPoint", "Route")
              and not c.get("name", "").startswith("DeadArea")]
    return dense, things


def fits(path, level):
    """Whether a route's path keeps clear of a level: away from its hurdles, station, delivery
    and spawn point, and along its route only where it crosses it (a small share of the path)."""
    route_pts, things = level
    if any(math.hypot(p[0] - q[0], p[2] - q[2]) < THING_CLEAR for p in path for q in things):
        return False
    shared = sum(1 for p in path if any(math.hypot(p[0] - q[0], p[2] - q[2]) < LEVEL_CLEAR for q in route_pts))
    return shared <= 0.1 * len(path)


def main():
    roads = {os.path.basename(f)[:-5]: load_road(os.path.basename(f)[:-5]) for f in glob.glob(os.path.join(ROADS_DIR, "*.json"))}
    lines = {k: centre_line(v) for k, v in roads.items()}
    ring, rw = lines["ring"], roads["ring"]["width"]
    ns, nsw = lines["ns"], roads["ns"]["width"]
    ew, eww = lines["ew"], roads["ew"]["width"]
    jn = [(0, 180), (220, 0), (0, -180), (-220, 0), (0, 0)]
    N, E, S, W = (index_near(ring, x, z) for x, z in jn[:4])
    nsC, ewC = index_near(ns, 0, 0), index_near(ew, 0, 0)
    ring_piece = lambda a, b: (stretch(ring, True, a, b), rw)
    # The ring, one way round each; its junctions are crossed straight on.
    ring_gates = lambda line: [g for g in right_lane(resample(line, SPACING, True), rw / 4.0, True)
                               if all(math.hypot(g[0][0] - x, g[0][2] - z) > JUNCTION_CLEAR for x, z in jn)]
    # The four quarters of the town, each driven clockwise with right turns only: together they use
    # every lane of the cross roads once and the ring's clockwise lane, so they never share a lane
    # with each other or with the ring's anticlockwise traffic.
    quarters = {
        "town_ne": [(ns[nsC:], nsw), ring_piece(N, E), (ew[ewC:][::-1], eww)],
        "town_se": [(ew[ewC:], eww), ring_piece(E, S), (ns[:nsC + 1], nsw)],
        "town_sw": [(ns[:nsC + 1][::-1], nsw), ring_piece(S, W), (ew[:ewC + 1], eww)],
        "town_nw": [(ew[:ewC + 1][::-1], eww), ring_piece(W, N), (ns[nsC:][::-1], nsw)],
    }
    # Vehicles of one route share a speed and a start, so they keep their spacing.
    paths = {
        "ring_ccw": route("ring_ccw", ring_gates(ring[::-1]), ["world/car_taxi", "world/car_silver", "world/van_white",
                          "world/car_red", "world/car_blue", "world/van_green"], how="the ring road, anticlockwise"),
        "ring_cw": route("ring_cw", ring_gates(ring), ["world/car_red", "world/van_white", "world/car_blue",
                         "world/car_taxi", "world/car_silver"], starter="OnOffScritp", how="the ring road, clockwise"),
    }
    fleets = {"town_ne": (["world/car_blue", "world/van_green", "world/car_taxi"], None),
              "town_se": (["world/car_silver", "world/car_red", "world/van_white"], "OnOff1"),
              "town_sw": (["world/van_white", "world/car_taxi", "world/car_blue"], None),
              "town_nw": (["world/car_red", "world/car_silver", "world/van_green"], "OnOff2")}
    for name, pieces in quarters.items():
        vehicles, starter = fleets[name]
        paths[name] = route(name, loop_gates(pieces, jn), vehicles, starter=starter,
                            how="a quarter of the town, clockwise")
    # The clockwise ring shares its lane with the quarters.
    conflicts = {"ring_cw": set(quarters)}
    for path in sorted(glob.glob(os.path.join(PREFABS, "levels", "level*.json"))):
        n = int(os.path.basename(path)[5:-5])
        level = level_data(path)
        chosen = []
        for name in paths:
            clash = any(name in conflicts.get(c, ()) or c in conflicts.get(name, ()) for c in chosen)
            if not clash and fits(paths[name], level):
                chosen.append(name)
        write("traffic_level%d" % n, {"name": "Traffic", "comment": "The traffic of level %d: routes clear of its own." % n,
                                      "children": [{"name": c, "prefab": "world/traffic_" + c} for c in chosen]})
        print("level %d: %s" % (n, ", ".join(chosen) or "none"))


if __name__ == "__main__":
    main()
