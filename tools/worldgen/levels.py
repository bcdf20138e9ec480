"""The ten mission levels: each one's route read off the roads, its station, hurdles, pits, water
and delivery point placed along it."""
import math

from worldgen.objects import box, mesh, obj
from worldgen.roads import LINES, RING_E, RING_N, RING_S, RING_W, at, join, length, offset, piece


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


def depot_for(p, yaw):
    """The depot beside the delivery bay, its yard on whichever side has room (a bay alone in town)."""
    for side in (1, -1):
        yard = offset(p, yaw, side * 26)
        in_town = abs(yard[0]) < 240 and abs(yard[2]) < 200
        clear = all(math.dist((yard[0], 0, yard[2]), (c[0], 0, c[2])) > 20 for line in LINES.values() for c in line)
        if clear and not in_town:
            return "driving_world/depot_right" if side > 0 else "driving_world/depot_left"
    return "driving_world/depot_bay"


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
    if ps[1] > 0.5:
        # A station up on a ramp: its kiosk, pumps and sign stand on concrete down to the ground.
        h = ps[1]
        kids.append(obj("OilStationBase", (ps[0], ps[1], ps[2]), (0, yaws, 0), children=[
            obj("Base%d" % i, (x, -h / 2, z), None, (w, h, d), [mesh("cube", [0.62, 0.6, 0.57, 1])])
            for i, (x, z, w, d) in enumerate([(-15, 2, 11, 8), (-7.6, 0, 2, 6), (10, -9, 4, 1.5)])]))
    pd, yawd = at(route, total - 6)
    kids.append(obj("DeliveryPoint", (pd[0], pd[1], pd[2]), (0, yawd, 0), prefab="driving_world/delivery_point"))
    kids.append(obj("Depot", (pd[0], pd[1], pd[2]), (0, yawd, 0), prefab=depot_for(pd, yawd)))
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
    kids.append(obj("Traffic", prefab="world/traffic_level%d" % n))
    # The arrow above the truck: to the oil station first, then to the delivery point.
    kids.append(obj("Guide", prefab="world/guide_arrow",
                    comps=[{"type": "MissionGuide", "fields": {"station": "OilStation/FillBay", "delivery": "DeliveryPoint"}}]))
    pts = route[::2] + ([route[-1]] if (len(route) - 1) % 2 else [])
    kids.append(obj("Route", children=[obj("P%d" % k, (p[0], p[1], p[2])) for k, p in enumerate(pts)]))
    return obj("Level%d" % n, active=False, comps=[{"type": "Level", "fields": {"LevelTime": cfg["time"]}}], children=kids), total

