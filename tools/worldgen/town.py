"""The town inside the ring road: buildings along the streets with shops at street level, street
lights, benches, bins, signs and fences on the pavements, car parks with parked cars, and the
traffic lights and crossings at the junctions. Small props go into one batch mesh per quarter."""
import math

from worldgen.objects import box, mesh, obj
from worldgen.output import write
from worldgen.roads import JUNCTIONS, LINES, ROADS, offset

PALETTE = ["#c8b8a0", "#d9c7a7", "#a8b8c8", "#c09a84", "#b5c4a8", "#e0d6c2", "#9aa5b5", "#d7a48a", "#e8dcb5"]
ROOFS = ["#7a4a3a", "#5a5f66", "#8a3b2e", "#4f5a4a"]
AWNINGS = ["#c0392b", "#2e86c1", "#27ae60", "#f39c12", "#8e44ad", "#16a085"]
BLOCKS = [(-110, 90), (110, 90), (-110, -90), (110, -90)]
QUARTERS = {"ne": (1, 1), "nw": (-1, 1), "se": (1, -1), "sw": (-1, -1)}
SIGNAL_HEIGHT = 3.2


def quarter_of(x, z):
    return ("n" if z >= 0 else "s") + ("e" if x >= 0 else "w")


def part(name, at, yaw=0.0, scale=None):
    p = {"mesh": name, "at": [round(v, 3) for v in at], "yaw": round(yaw, 1)}
    if scale is not None:
        p["scale"] = scale
    return p


def near_junction(p, r):
    return any(math.hypot(p[0] - x, p[2] - z) < r for x, z in JUNCTIONS)


def buildings(rng):
    """Rows of buildings facing the cross streets and the ring, of mixed heights and roofs, those on
    the cross streets with shops at street level; low houses with pitched roofs fill the middle of
    each block. Their meshes go into the quarter's batch; each keeps a collider of its own."""
    parts, kids = {q: [] for q in QUARTERS}, []

    def add(name, x, z, yaw, w, d, h):
        parts[quarter_of(x, z)].append(part(name, (x, 0, z), yaw))
        kids.append(obj("Building%d" % len(kids), (x, 0, z), (0, yaw, 0), None, [box((w, h, d), (0, h / 2, 0))]))

    for bi, (bx, bz) in enumerate(BLOCKS):
        for gx in (-55, -20, 20, 55):
            for gz in (-44, 44):
                if rng.random() < 0.12:
                    continue
                w, d = rng.choice([12, 14, 16]), rng.choice([12, 14])
                x, z = bx + gx, bz + gz
                street_side = abs(z) < abs(bz)  # the row nearer the east-west street
                h = rng.choice([9, 12, 16, 22, 28] if street_side else [7, 9, 12, 16])
                top = "flat" if h > 14 else rng.choice(["gable", "hip", "flat"])
                # The shop front (the -z face) turns to the street the row faces.
                yaw = 0 if (z > 0) == street_side else 180
                name = "building:w=%d,d=%d,h=%d,seed=%d,color=%s,top=%s" % (w, d, h, bi * 10 + len(kids), rng.choice(PALETTE), top)
                if top != "flat":
                    name += ",roof=%s" % rng.choice(ROOFS)
                if street_side:
                    name += ",shop=1,awning=%s" % rng.choice(AWNINGS)
                add(name, x, z, yaw, w, d, h)
        # Houses down the middle of the block, gardens between them.
        for gx in (-60, -38, -16, 16, 38, 60):
            if rng.random() < 0.25:
                continue
            x, z, w, d, h = bx + gx, bz, rng.choice([8, 9, 10]), rng.choice([8, 9]), rng.choice([5, 6, 7])
            name = "building:w=%d,d=%d,h=%d,seed=%d,color=%s,top=%s,roof=%s" % (
                w, d, h, 100 + len(kids), rng.choice(PALETTE), rng.choice(["gable", "hip"]), rng.choice(ROOFS))
            add(name, x, z, rng.choice([0, 90, 180, 270]), w, d, h)
            if rng.random() < 0.7:
                t = (x + rng.choice([-1, 1]) * 7, 0, z + rng.uniform(-5, 5))
                parts[quarter_of(x, z)].append(part("tree:kind=round,seed=%d,height=%.1f" % (rng.randint(1, 40), rng.uniform(5, 7)), t,
                                                    rng.uniform(0, 360)))
    return parts, kids


def kerb_offset(road):
    r = ROADS[road]
    return r["width"] / 2 + 0.25 + r.get("pavement", 0)


def along_street(road, spacing, clear):
    """(point, heading) every `spacing` metres along a street, none within `clear` of a junction."""
    line, out, carry = LINES[road], [], spacing / 2
    for a, b in zip(line, line[1:]):
        seg = math.dist(a, b)
        d = carry
        while d < seg:
            p = [a[k] + (b[k] - a[k]) * d / seg for k in range(3)]
            yaw = math.degrees(math.atan2(b[0] - a[0], b[2] - a[2]))
            if not near_junction(p, clear):
                out.append((p, yaw))
            d += spacing
        carry = d - seg
    return out


def street_furniture(rng):
    """Lamps on both pavements of the cross streets and the inner side of the ring; benches,
    bins and speed signs between them; railings along the ring's outer pavement."""
    parts = {q: [] for q in QUARTERS}

    def add(p, piece):
        parts[quarter_of(p[0], p[2])].append(piece)

    for road, spacing, sides in (("ns", 28, (-1, 1)), ("ew", 28, (-1, 1)), ("ring", 36, (1,))):
        edge = kerb_offset(road)
        for k, (p, yaw) in enumerate(along_street(road, spacing, 16)):
            for side in sides:
                lamp = offset(p, yaw, side * (edge - 0.6))
                # A lamp's arm reaches over the road: its +z turns towards the road.
                add(lamp, part("streetlight:height=8,arm=1.8", (lamp[0], 0.18, lamp[2]), yaw - side * 90))
                if k % 3 == 2 and road != "ring":
                    tree = offset(p, yaw, side * (edge - 1.2))
                    tree = [tree[0] + math.sin(math.radians(yaw)) * 14, 0.18, tree[2] + math.cos(math.radians(yaw)) * 14]
                    if not near_junction(tree, 16):
                        add(tree, part("tree:kind=round,seed=%d,height=6" % (k % 7 + 1), tree, k * 37.0))
                if k % 3 == 1 and road != "ring":
                    seat = offset(p, yaw, side * (edge - 0.9))
                    seat = [seat[0] + math.sin(math.radians(yaw)) * 6, seat[1], seat[2] + math.cos(math.radians(yaw)) * 6]
                    add(seat, part("bench", (seat[0], 0.18, seat[2]), yaw - side * 90))
                    bin_at = [seat[0] + math.sin(math.radians(yaw)) * 1.8, 0.18, seat[2] + math.cos(math.radians(yaw)) * 1.8]
                    add(bin_at, part("bin", bin_at))
    # Speed limits as one enters the town, warning signs before the crossings.
    for road in ("ns", "ew"):
        edge = kerb_offset(road)
        line = LINES[road]
        for end, step in ((0, 1), (len(line) - 1, -1)):
            p, nxt = line[end + step * 3], line[end + step * 4]
            yaw = math.degrees(math.atan2(nxt[0] - p[0], nxt[2] - p[2]))
            at = offset(p, yaw, edge - 0.5)
            add(at, part("roadsign:kind=speed", (at[0], 0.18, at[2]), yaw + 180))
    for x, z in JUNCTIONS:
        for dx, dz in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            p = [x + dx * 30, 0, z + dz * 30]
            if max(abs(p[0]), abs(p[2]) * 220 / 180) > 221:
                continue  # outside the ring: the country roads have their own signs
            yaw = math.degrees(math.atan2(-dx, -dz))
            at = offset(p, yaw, 8.2)
            if not near_junction(at, 12):
                add(at, part("roadsign:kind=warning", (at[0], 0.18, at[2]), yaw + 180))
    # Direction signs where the country roads leave the ring, facing the drivers heading out.
    for road in ("hill", "bridge", "north"):
        line = LINES[road]
        p, nxt = line[6], line[7]
        yaw = math.degrees(math.atan2(nxt[0] - p[0], nxt[2] - p[2]))
        at = offset(p, yaw, ROADS[road]["width"] / 2 + 1.5)
        add(at, part("roadsign:kind=direction", (at[0], at[1] - 0.05, at[2]), yaw + 180))
    # Railings along the ring's outer pavement, in lengths between the junctions.
    edge = kerb_offset("ring")
    for p, yaw in along_street("ring", 10, 18):
        a = offset(p, yaw, -(edge - 0.15))
        add(a, part("fence:length=10,kind=metal,height=1", (a[0], 0.18, a[2]), yaw - 90))
    return parts


def car_parks(rng):
    """A car park in front of each block's street row: bays, and cars in most of them."""
    parts, kids = {q: [] for q in QUARTERS}, []
    colours = ["#b03a2e", "#2e6fb0", "#d9d9d9", "#3a3a3a", "#e8c547", "#2f7d4f", "#8c8c94", "#f2f2f2"]
    for bi, (bx, bz) in enumerate(BLOCKS):
        q = quarter_of(bx, bz)
        z0 = math.copysign(20, bz)  # between the street's pavement and the shops
        for k in range(8):
            x = bx - 24 + k * 6.5
            parts[q].append(part("cube:color=#34363a", (x, 0.03, z0), 0, [6.2, 0.06, 7]))
            parts[q].append(part("cube:color=#e8e8e0", (x - 3.1, 0.07, z0), 0, [0.12, 0.02, 5.5]))
            if rng.random() < 0.75:
                kind = "van" if rng.random() < 0.2 else "sedan"
                yaw = 0 if rng.random() < 0.5 else 180
                parts[q].append(part("car:kind=%s,color=%s" % (kind, rng.choice(colours)), (x, 0.06, z0), yaw))
                kids.append(obj("ParkedCar%d_%d" % (bi, k), (x, 0, z0), None, None, [box((1.9, 1.5, 4.6 if kind == "sedan" else 5), (0, 0.75, 0))]))
    return parts, kids


def approaches(x, z):
    """Each road into a junction: (the unit direction out of it along that road, the road's width)."""
    out = []
    for name, road in ROADS.items():
        line = LINES[name]
        closed = road.get("closed", False)
        n = len(line) - 1 if closed else len(line)
        near = [i for i in range(n) if math.hypot(line[i][0] - x, line[i][2] - z) < 0.5]
        for i in near[:1]:
            for step in (-4, 4):
                k = (i + step) % n if closed else i + step
                if not 0 <= k < n:
                    continue
                dx, dz = line[k][0] - x, line[k][2] - z
                l = math.hypot(dx, dz)
                out.append(((dx / l, dz / l), road["width"]))
    # A road ending where another goes on gives the same direction twice.
    unique = []
    for d, w in out:
        if all(d[0] * e[0] + d[1] * e[1] < 0.9 for e, _ in unique):
            unique.append((d, w))
    return unique


def traffic_signals():
    """Signals and zebra crossings on every road into each junction. Traffic coming in along the
    north-south axis goes on one phase, along the east-west axis on the other."""
    kids, marks = [], []
    for jx, jz in JUNCTIONS:
        poles, stops, phases = [], [], []
        name = "Signals_%d_%d" % (jx, jz)
        for i, ((dx, dz), width) in enumerate(approaches(jx, jz)):
            yaw_in = math.degrees(math.atan2(-dx, -dz))  # the way traffic drives in
            cross_at = JUNCTION_DEPTH
            c = (jx + dx * cross_at, 0, jz + dz * cross_at)
            marks.append(part("crossing:width=%g,depth=3.5" % width, (c[0], 0.1, c[2]), yaw_in))
            # The stop line is on the incoming lane, 1 m before the zebra; its middle is where cars stop.
            lane = width / 4
            stop = offset((jx + dx * (cross_at + 3.0), 0, jz + dz * (cross_at + 3.0)), yaw_in, lane)
            stops.append(obj("Stop%d" % i, (stop[0], 0.05, stop[2]), (0, yaw_in, 0)))
            pole = offset((jx + dx * (cross_at + 2.2), 0, jz + dz * (cross_at + 2.2)), yaw_in, width / 2 + 1.2)
            # The signal faces the incoming traffic.
            poles.append(obj("Signal%d" % i, (pole[0], 0.18, pole[2]), (0, yaw_in + 180, 0), None,
                             [mesh("trafficlight:height=%g" % SIGNAL_HEIGHT, castShadows=True)],
                             [obj("Lamp", (0, SIGNAL_HEIGHT + 0.55, 0.14), None, (0.22, 0.22, 0.05),
                                  [mesh("sphere:segments=10,rings=6", [1, 0.15, 0.1, 1], emissive=[0.9, 0.1, 0.05, 1], castShadows=False)])]))
            phases.append(0 if abs(dz) > abs(dx) else 1)
        kids.append(obj(name, (0, 0, 0), None, None, [{"type": "TrafficSignals", "fields": {
            # Paths within the world prefab.
            "stops": ["%s/Stop%d" % (name, i) for i in range(len(stops))],
            "lamps": ["%s/Signal%d/Lamp" % (name, i) for i in range(len(poles))],
            "phases": phases, "lampHeight": SIGNAL_HEIGHT}}], stops + poles))
    return kids, marks


JUNCTION_DEPTH = 10.5


def town(rng):
    houses, kids = buildings(rng)
    furniture = street_furniture(rng)
    parks, cars = car_parks(rng)
    signals, marks = traffic_signals()
    for q in QUARTERS:
        # Buildings, trees and cars cast shadows; the small street furniture and the car parks'
        # paving do not, which keeps the sun's pass cheap.
        write("prefabs/driving_world/town/%s.json" % q, {"parts": houses[q] + [p for p in parks[q] if p["mesh"].startswith("car:")]})
        write("prefabs/driving_world/town/%s_furniture.json" % q,
              {"parts": furniture[q] + [p for p in parks[q] if not p["mesh"].startswith("car:")]})
        kids.append(obj("Street_" + q, comps=[mesh("batch:file=prefabs/driving_world/town/%s.json" % q)]))
        kids.append(obj("Furniture_" + q, comps=[mesh("batch:file=prefabs/driving_world/town/%s_furniture.json" % q, castShadows=False)]))
    write("prefabs/driving_world/town/crossings.json", {"parts": marks})
    kids.append(obj("Crossings", comps=[mesh("batch:file=prefabs/driving_world/town/crossings.json", castShadows=False)]))
    return kids + cars + signals
