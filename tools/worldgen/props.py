"""Ambient props of the town, as data: where each stands and what it tracks. The fuel signs stand
beside the main street, the warning beacons before the bridge and the hill road (their lamps
light while a truck is near), and two balloons drift high over the town until play stops."""
from worldgen.objects import obj

TRUCKS = ["/Trucks/Truck%d" % n for n in range(1, 6)]

# (prefab, name, position, yaw in degrees)
PROPS = [
    ("world/fuel_sign", "FuelSignWest", (-130, 0, 8.5), 180),
    ("world/fuel_sign", "FuelSignEast", (80, 0, -8.5), 0),
    ("world/warning_beacon", "BeaconBridge", (-238, 0, 7.5), 270),
    ("world/warning_beacon", "BeaconHill", (245, 0, -8), 90),
    ("world/balloon", "BalloonNorth", (-60, 55, 120), 80),
    ("world/balloon", "BalloonSouth", (90, 70, -140), 250),
]


def prop(prefab, name, pos, yaw):
    comps = None
    if prefab == "world/warning_beacon":
        fields = {("player" if k == 0 else "player%d" % k): t for k, t in enumerate(TRUCKS)}
        comps = [{"type": "playAudio", "fields": fields}]
    return obj(name, pos, (0, yaw, 0), None, comps, prefab=prefab)


def town_props():
    return obj("Props", children=[prop(*p) for p in PROPS])
