"""The traffic of the driving world: one route prefab per stretch of road
(world/traffic_<route>.json: gates across the right-hand lane and the vehicles that drive them)
and one traffic set per level (world/traffic_level<N>.json) made of the routes that keep clear of
that level's own route, hurdles, station and delivery point. It reads the road files and the level
prefabs written before it, so it always sees the world as it now is."""
import math

from worldgen.output import read, write
from worldgen.traffic_lanes import (JUNCTION_CLEAR, SPACING, gate_objects, heading, index_near, centre_line,
                                    loop_gates, resample, right_lane, stretch)

LEVEL_CLEAR = 16.0       # a level's traffic runs this far from the level's own route, but where it crosses
THING_CLEAR = 12.0       # and this far from the level's hurdles, pits, station and delivery point
ROAD_NAMES = ("bridge", "ew", "hill", "north", "ns", "ring")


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
    write("prefabs/world/traffic_%s.json" % name, {"name": "Traffic_" + name, "comment": "Traffic on %s, %d gates.%s" % (how, n, late),
                              "children": kids})
    return path


def level_data(lv):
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


def build(level_count):
    roads = {name: read("prefabs/driving_world/roads/%s.json" % name) for name in ROAD_NAMES}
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
    sets = {}
    for n in range(1, level_count + 1):
        level = level_data(read("prefabs/levels/level%d.json" % n))
        chosen = []
        for name in paths:
            clash = any(name in conflicts.get(c, ()) or c in conflicts.get(name, ()) for c in chosen)
            if not clash and fits(paths[name], level):
                chosen.append(name)
        write("prefabs/world/traffic_level%d.json" % n, {"name": "Traffic", "comment": "The traffic of level %d: routes clear of its own." % n,
                                      "children": [{"name": c, "prefab": "world/traffic_" + c} for c in chosen]})
        sets[n] = chosen
    return sets
