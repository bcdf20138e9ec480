"""Free ride's own hurdles and construction pits, on a loop through the town from the free-ride
point: active only in free ride (the levels, with theirs, stay inactive there)."""
from worldgen.levels import clear_spot
from worldgen.objects import obj
from worldgen.roads import RING_E, RING_N, RING_S, RING_W, at, join, length, offset, piece

# Shares of the loop: east along the main street, up the ring, down the north-south street,
# round the ring's south-west back to the start.
HURDLES = [0.1, 0.22, 0.36, 0.56, 0.66, 0.78, 0.9]
PITS = [(0.3, 1), (0.7, -1)]  # (share, side of the road)


def free_ride_route():
    ring = lambda a, b: piece("ring", a, b)
    return join(piece("ew", 0, 4), ring(RING_E, RING_N), piece("ns", 4, 0), ring(RING_S, RING_W))


def free_ride_prefab():
    route = free_ride_route()
    total = length(route)
    kids = []
    for i, share in enumerate(HURDLES):
        p, yaw = at(route, total * share)
        kind = "barrier" if i % 2 == 0 else "barrels"
        kids.append(obj("Hurdle%d" % (i + 1), offset(p, yaw, 3.9 if i % 2 == 0 else -3.9), (0, yaw, 0),
                        prefab="driving_world/hurdle_" + kind))
    for i, (share, side) in enumerate(PITS):
        q, yaw = clear_spot(route, total, share, side, 16, 13)
        kids.append(obj("ConstructionPit%d" % (i + 1), q, (0, yaw, 0), prefab="driving_world/construction_pit"))
    return obj("FreeRide", active=False, children=kids)
