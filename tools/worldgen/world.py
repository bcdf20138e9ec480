"""The driving world's prefab: ground, terrain, roads, water, the bridge, the town and the trees."""
import math
import random

from worldgen.country import countryside, flat_areas, in_field
from worldgen.objects import box, mesh, obj, solid
from worldgen.output import write
from worldgen.roads import LINES, ROADS, SMOOTH, TOWN_JUNCTIONS, offset, road_mesh
from worldgen.town import town


def wet(x, z):
    return abs(x + 350) < 25 or math.dist((x, z), (120, -262)) < 62 or math.dist((x, z), (160, 262)) < 46


def terrain_name():
    """Hills far out, low mounds nearer in, the ground following every road (an embankment under
    the hill road and the bridge's ramps) and level under the fields, the water and the depots."""
    roads = ";".join("prefabs/driving_world/roads/%s.json" % name for name in ROADS)
    flats = ";".join("%g %g %g %g" % f for f in flat_areas())
    return "terrain:size=2600,res=160,height=26,seed=7,flat=560,base=0,gentle=1.6,roads=%s,flats=%s" % (roads, flats)


def ground_y(x, z):
    """About the terrain's height next to the roads (the mounds aside): trees stand on it."""
    best, y = 1e9, 0.0
    for name, line in LINES.items():
        half = ROADS[name].get("width", 10) / 2 + 2.5
        for p in line:
            d = math.hypot(p[0] - x, p[2] - z) - half
            if d < best:
                best, y = d, p[1]
    t = max(0.0, min(1.0, best / 14.0))
    return (y - 0.25) * (1 - t * t * (3 - 2 * t))


def bridge_rails():
    """A railing along each edge of the bridge, in pieces that follow the road as it bends and
    humps over the river, each end turned out and down away from the lane, so that a truck keeping
    to its lane never meets a rail head-on."""
    line = [p for p in LINES["bridge"] if -381 <= p[0] <= -319]  # the river and 5 m either side
    half = ROADS["bridge"].get("width", 10) / 2 + 0.6
    colour = [0.8, 0.8, 0.78, 1]
    kids = []

    def piece(name, a, b):
        dx, dy, dz = b[0] - a[0], b[1] - a[1], b[2] - a[2]
        flat = math.hypot(dx, dz)
        rot = (0, round(math.degrees(math.atan2(-dz, dx)), 2), round(math.degrees(math.atan2(dy, flat)), 2))
        mid = tuple(round((a[i] + b[i]) / 2, 3) for i in range(3))
        o = solid(name, mid, (round(math.hypot(flat, dy) + 0.06, 3), 0.9, 0.3), colour, rot=rot)
        o["components"][-1]["fields"]["friction"] = 0.1  # a truck that meets it slides along it
        return o

    for side, label in ((-1, "L"), (1, "R")):
        edge = []
        for k, p in enumerate(line):
            q, r = line[max(k - 1, 0)], line[min(k + 1, len(line) - 1)]
            yaw = math.degrees(math.atan2(r[0] - q[0], r[2] - q[2]))
            e = offset(p, yaw, side * half)
            edge.append((e[0], e[1] + 0.8, e[2], yaw))
        for k in range(len(edge) - 1):
            kids.append(piece("Rail%s%d" % (label, k), edge[k][:3], edge[k + 1][:3]))
        # The ends: 3 m turned 30 degrees out from the road and down to a post's height.
        for end, inward, name in ((edge[0], 1, "Start"), (edge[-1], -1, "End")):
            yaw = math.radians(end[3] - inward * side * 30 + (180 if inward > 0 else 0))
            tip = (end[0] + math.sin(yaw) * 3, end[1] - 0.45, end[2] + math.cos(yaw) * 3)
            kids.append(piece("Rail%s%s" % (label, name), tip, end[:3]))
    return kids


def world_prefab():
    kids = [
        obj("Ground", (0, -0.5, 0), None, None, [box((2400, 1, 2400))]),
        # The ground off the road is the ground that is drawn: the verges slope up to the raised
        # roads and the mounds are solid. The flat ground box below stays under the hollows.
        obj("Terrain", (0, -0.02, 0), None, None, [mesh(terrain_name(), receiveShadows=True, castShadows=False),
                                                   {"type": "TerrainCollider", "fields": {"mesh": terrain_name()}}]),
    ]
    for name, r in ROADS.items():
        desc = {"points": [list(p) for p in r["points"]], "width": r.get("width", 10), "kerbs": r.get("kerbs", True),
                "closed": r.get("closed", False), "smooth": SMOOTH, "skirt": r.get("skirt", 0.8), "markings": True}
        if desc["kerbs"]:
            desc.update(pavement=r.get("pavement", 0), junctions=TOWN_JUNCTIONS)
        write("prefabs/driving_world/roads/%s.json" % name, desc)
        kids.append(obj("Road_" + name, comps=[mesh(road_mesh(name), castShadows=False),
                                               {"type": "MeshCollider", "fields": {"mesh": road_mesh(name)}}]))
    kids += countryside(random.Random(5), lambda x, z: any(math.dist((x, 0, z), (p[0], 0, p[2])) < 16
                                                             for line in LINES.values() for p in line[::3]) or wet(x, z))
    # The water is deadly: a dead area over each.
    kids.append(obj("RiverDeadArea", (-350, 0.5, 0), None, None, [box((30, 3, 900), trigger=True)], tag="DeadArea"))
    kids.append(obj("LakeDeadArea", (120, 0.5, -262), None, None, [box((104, 3, 60), trigger=True)], tag="DeadArea"))
    kids.append(obj("MarshDeadArea", (160, 0.5, 262), None, None, [box((76, 3, 40), trigger=True)], tag="DeadArea"))
    # The bridge: railings and piers.
    kids += bridge_rails()
    for x in (-336, -350, -364):
        kids.append(solid("Pier%d" % x, (x, 1.55, 5), (2, 3.1, 8), [0.62, 0.6, 0.58, 1]))
    rng = random.Random(11)
    kids += town(rng)
    # Trees along the country roads and scattered outside the ring.
    def tree(name, x, z):
        kind = rng.choice(["pine", "round"])
        h = rng.uniform(5, 9)
        return obj(name, (x, round(ground_y(x, z) - 0.15, 2), z), (0, rng.uniform(0, 360), 0), None,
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
        if near_road or inside or wet(x, z) or in_field(x, z):
            continue
        kids.append(tree("Tree%d" % count, x, z))
        count += 1
    # Depots at the road ends.
    kids.append(obj("FarmBarn", (402, 0, 284), (0, 90, 0), None, [mesh("building:w=16,d=12,h=9,seed=5,color=#b04a3a"), box((16, 9, 12), (0, 4.5, 0))]))
    kids.append(obj("HarbourShed", (-505, 0, 82), (0, 0, 0), None, [mesh("building:w=20,d=14,h=10,seed=8,color=#8a9bb0"), box((20, 10, 14), (0, 5, 0))]))
    kids.append(obj("RefineryTank1", (318, 0, 268), None, None, [mesh("tank:color=#dcdcd4,length=9,radius=3.5")]))
    kids.append(obj("RefineryTank2", (316, 0, 300), (0, 40, 0), None, [mesh("tank:color=#c8c8c0,length=9,radius=3.5")]))
    return obj("DrivingWorld", children=kids)

