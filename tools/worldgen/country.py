"""The countryside outside the ring: fields with hedges round them, rocks, the shores of the lake,
the marsh and the river, and the water itself (an animated surface)."""
import math

from worldgen.objects import box, mesh, obj
from worldgen.output import write

# Fields: centre x, z, width (x), depth (z), crop colour.
FIELDS = [
    (330, -150, 90, 70, "#c9b25a"), (330, -250, 90, 80, "#7fa04a"), (420, -200, 70, 150, "#a8864f"),
    (-290, -150, 70, 80, "#d1bb62"), (-290, -260, 70, 90, "#8aa955"), (-430, -200, 60, 120, "#b49a5c"),
    (-120, 270, 110, 60, "#96b356"), (-130, 345, 90, 60, "#cdb35e"), (-280, 300, 80, 70, "#a68a55"),
]
# Water: the river under the bridge, the lake south of town, the marsh by the north road.
WATER = {"river": ((-350, 0.06, 0), (32, 900)), "lake": ((120, 0.06, -262), (110, 64)), "marsh": ((160, 0.06, 262), (80, 44))}
# Ground kept level for the fields, the water and the depots (the terrain's mounds stay clear).
FLAT_EXTRA = [(452, 272, 60, 50), (-505, 82, 60, 50), (318, 284, 50, 70)]


def flat_areas():
    rects = [(x, z, w + 12, d + 12) for x, z, w, d, _ in FIELDS]
    rects += [(p[0], p[2], s[0] + 40, s[1] + 40) for p, s in WATER.values()]
    return rects + FLAT_EXTRA


def in_field(x, z, margin=4):
    return any(abs(x - fx) < w / 2 + margin and abs(z - fz) < d / 2 + margin for fx, fz, w, d, _ in FIELDS)


def part(name, at, yaw=0.0, scale=None):
    p = {"mesh": name, "at": [round(v, 3) for v in at], "yaw": round(yaw, 1)}
    if scale is not None:
        p["scale"] = scale
    return p


def fields(rng):
    parts = []
    for i, (x, z, w, d, colour) in enumerate(FIELDS):
        parts.append(part("field:w=%g,d=%g,color=%s" % (w, d, colour), (x, 0.05, z)))
        # Hedges on three sides, a gap (the gate) on the fourth.
        for side, (hx, hz, length, yaw) in enumerate([(x - w / 2, z - d / 2, w, 0), (x - w / 2, z + d / 2, w, 0),
                                                      (x - w / 2, z + d / 2, d, 90)]):
            parts.append(part("hedge:length=%g,height=1.5,seed=%d" % (length, i * 3 + side), (hx, 0, hz), yaw))
        parts.append(part("fence:length=%g,kind=wood" % (d - 8), (x + w / 2, 0, z + d / 2 - 8), 90))
    return parts


def rocks(rng, avoid):
    parts, placed = [], 0
    while placed < 60:
        x, z = rng.uniform(-650, 650), rng.uniform(-560, 560)
        if abs(x) < 250 and abs(z) < 210 or in_field(x, z, 8) or avoid(x, z):
            continue
        parts.append(part("rock:size=%.1f,seed=%d" % (rng.uniform(0.6, 2.2), rng.randint(1, 50)), (x, 0, z), rng.uniform(0, 360)))
        placed += 1
    return parts


def water():
    """The water surfaces (rippling, shaded) and their sandy shores just below them."""
    kids = []
    sand = [0.78, 0.72, 0.55, 1]
    for name, (pos, (w, d)) in WATER.items():
        if name == "river":
            kids.append(obj("RiverShore", (pos[0], 0.035, pos[2]), None, (w / 10 + 1.6, 1, d / 10), [mesh("plane", sand, castShadows=False)]))
            kids.append(obj("River", pos, None, (w / 10, 1, d / 10), [mesh("plane:divisions=40", [0.16, 0.42, 0.62, 0.92], shininess=0.9,
                                                                            waves=1.0, castShadows=False)]))
        else:
            colour = [0.16, 0.42, 0.62, 0.92] if name == "lake" else [0.2, 0.38, 0.36, 0.92]
            kids.append(obj(name.capitalize() + "Shore", (pos[0], 0.035, pos[2]), None, (w + 12, 0.02, d + 12),
                            [mesh("cylinder:segments=28", sand, castShadows=False)]))
            kids.append(obj(name.capitalize(), pos, None, (w, 0.02, d), [mesh("cylinder:segments=28", colour, shininess=0.9,
                                                                                waves=1.0 if name == "lake" else 0.5, castShadows=False)]))
    return kids


def countryside(rng, avoid):
    parts = fields(rng) + rocks(rng, avoid)
    write("prefabs/driving_world/country.json", {"parts": parts})
    return [obj("Countryside", comps=[mesh("batch:file=prefabs/driving_world/country.json")])] + water()
