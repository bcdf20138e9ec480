"""The mission sites: the oil station, the delivery point, the hurdles and the construction pit."""
from worldgen.objects import box, mesh, obj, solid


BRAND = "#d42a1e"
WARM = [1.0, 0.92, 0.72, 1]


def bay_light(name, w, d, y=0.075):
    """A pool of lamplight on the ground under a bay: a faint warm sheet that glows."""
    return obj(name, (0, y, 0), None, (w / 10, 1, d / 10), [mesh("plane", [1, 0.95, 0.8, 0.22], emissive=[0.22, 0.19, 0.12, 1],
                                                              castShadows=False, receiveShadows=False)])


def pump_works():
    """What moves at the pump while the tanker fills: the hose, the counter, the gauge, the sounds."""
    face = -7.6 + 0.46  # the pump's side that faces the bay
    dark = [0.12, 0.12, 0.13, 1]
    hose = [obj("Piece%d" % i, None, None, (0.16, 0.5, 0.16), [mesh("cylinder", dark, castShadows=False)]) for i in range(6)]
    return obj("PumpWorks", comps=[{"type": "FuelPump", "fields": {
        "outlet": "PumpWorks/Outlet", "hose": "PumpWorks/Hose", "counter": "PumpWorks/Dial/Needle",
        "gauge": "PumpWorks/Gauge/Level", "fillSound": "PumpWorks/FillSound", "fullSound": "PumpWorks/FullSound",
        "fillRate": 0.3}}], children=[
        obj("Outlet", (face + 0.05, 1.2, -1.4)),
        obj("Nozzle", (face + 0.08, 1.2, -1.4), None, (0.14, 0.3, 0.14), [mesh("cube", dark)]),
        obj("Hose", active=False, children=hose),
        obj("Dial", (face + 0.01, 1.25, -2.2), (0, 90, 0), None, children=[
            obj("Face", None, (90, 0, 0), (0.5, 0.02, 0.5), [mesh("cylinder", [0.95, 0.95, 0.92, 1], castShadows=False)]),
            obj("Needle", (0, 0, 0.02), None, (0.04, 0.42, 0.02), [mesh("cube", [0.1, 0.1, 0.1, 1], castShadows=False)]),
        ]),
        obj("Gauge", (face + 0.01, 0.75, -2.75), (0, 90, 0), None, children=[
            obj("Back", None, None, (0.16, 0.9, 0.01), [mesh("cube", [0.15, 0.15, 0.16, 1], castShadows=False)]),
            obj("Level", (0, 0, 0.01), None, (0.12, 0.86, 0.01), [mesh("cube", [0.2, 0.85, 0.3, 1], emissive=[0.1, 0.6, 0.15, 1], castShadows=False)]),
        ]),
        obj("FillSound", (face, 1, -2), comps=[{"type": "AudioSource", "fields": {"clip": "fill", "loop": True, "volume": 0.55}}]),
        obj("FullSound", (face, 1.5, -2), comps=[{"type": "AudioSource", "fields": {"clip": "chime", "volume": 0.6}}]),
    ])


def station_prefab():
    """The oil station over and beside the lane: canopy on four columns with lights under it, two
    pumps (the first one's hose, counter and gauge work while the tanker fills), a kiosk and a tall
    price sign seen from far down the road. The fill bay's marker holds the trigger: the fill hides
    the marker, the station stays."""
    kids = [
        # The roof's collider keeps the driving camera under it (trucks pass well below 5.4 m).
        obj("Canopy", comps=[mesh("canopy:w=16,d=12,h=5.4,color=" + BRAND), box((16.1, 1.05, 12.1), (0, 5.925, 0))]),
        obj("CanopyLights", (0, 5.36, 0), None, (13.5, 0.05, 9.5), [mesh("cube", WARM, emissive=[0.95, 0.88, 0.7, 1], castShadows=False)]),
        obj("Kiosk", (-15, 0, 2), (0, -90, 0), None, [mesh("building:w=10,d=7,h=4,seed=3,color=#efeae0,shop=1,awning=" + BRAND),
                                                     box((10, 4, 7), (0, 2, 0))]),
        obj("PriceSign", (10, 0, -9), None, None, [mesh("pylon:height=13,color=" + BRAND), box((3.6, 13, 0.8), (0, 6.5, 0))]),
        obj("VentPipes", (-9.5, 0, -6), None, None, [mesh("fence:length=2,kind=metal,height=3.2,color=#8a8f96")]),
    ]
    # Both pumps face the lane; the first one's working parts are PumpWorks.
    kids.append(obj("Pump1", (-7.6, 0, -2), None, None, [mesh("pump:color=" + BRAND)]))
    kids.append(obj("Pump2", (-7.6, 0, 2), None, None, [mesh("pump:color=" + BRAND)], [
        obj("Hose", (0.46, 1.8, 0.3), None, None, [mesh("hose:drop=0.95,reach=0.3")]),
    ]))
    kids.append(obj("FillBay", children=[
        bay_light("BayLight", 13, 11),
        obj("Arrow", (0, 0.12, 0), (90, 0, 0), (2.2, 2.2, 2.2), [mesh("arrow3d:color=#ffd23a", emissive=[0.6, 0.45, 0.05, 1], castShadows=False)]),
        obj("Trigger", (0, 2, 0), None, None, [box((9, 4, 10), trigger=True)], tag="OilStation"),
    ]))
    kids.append(pump_works())
    return obj("OilStationSite", children=kids)


def delivery_prefab():
    """The delivery bay: the trigger, a green pad with lamplight over it and a beacon."""
    return obj("DeliveryPoint", tag="DeliveryPoint", comps=[box((10, 4, 10), (0, 2, 0), trigger=True)], children=[
        obj("Pad", (0, 0.08, 0), None, (9, 0.02, 9), [mesh("cylinder:segments=24", [0.15, 0.8, 0.3, 0.55], emissive=[0.04, 0.3, 0.08, 1],
                                                            castShadows=False)]),
        bay_light("BayLight", 12, 12, 0.09),
        obj("Beacon", (0, 8.5, 0), (180, 0, 0), (2.2, 2.2, 2.2), [mesh("arrow3d:color=#3bd15a", emissive=[0.1, 0.5, 0.15, 1])]),
    ])


def depot_bay_prefab():
    """A delivery bay in town: the gantry and its lamps, no yard."""
    return obj("Depot", children=depot_prefab(1)["children"][:2])


def depot_prefab(side):
    """A fuel depot by the delivery bay: a loading gantry over the lane with its lamps, and beside
    the road (on `side`: 1 right, -1 left) a yard with storage tanks, a pipe rack, an office and a
    fence."""
    s = side
    kids = [
        obj("Gantry", (0, 0, 0), None, None, [mesh("gantry:w=13,h=6.2,color=#f2b90f")]),
        obj("GantryLamps", (0, 6.1, 0), None, (10, 0.08, 0.5), [mesh("cube", WARM, emissive=[0.95, 0.88, 0.7, 1], castShadows=False)]),
    ]
    for i, (x, z, r, h) in enumerate([(22, -8, 5.5, 9), (22, 6, 5.5, 9), (34, -1, 4, 7)]):
        kids.append(obj("Tank%d" % (i + 1), (s * x, 0, z), None, None,
                        [mesh("storagetank:radius=%g,height=%g,color=#e4e2da" % (r, h)), box((r * 2, h, r * 2), (0, h / 2, 0))]))
    kids += [
        obj("Yard", (s * 25, 0.03, -1), None, (30, 0.06, 40), [mesh("cube", [0.55, 0.55, 0.53, 1], castShadows=False)]),
        obj("PipeRack", (s * 12.5, 0, 0), (0, 90, 0), None, [mesh("fence:length=20,kind=metal,height=2.4,color=#9a8f3a")]),
        obj("Office", (s * 15, 0, 16), (0, 90 * s, 0), None, [mesh("building:w=9,d=7,h=4,seed=9,color=#d8dde2,top=flat"),
                                                            box((9, 4, 7), (0, 2, 0))]),
        obj("YardFence", (s * 10, 0, -18), (0, 0 if s > 0 else 180, 0), None, [mesh("fence:length=32,kind=metal,height=2")]),
        obj("YardLight", (s * 9, 0, -6), (0, -90 * s, 0), None, [mesh("streetlight:height=9,arm=2.5")]),
    ]
    return obj("Depot", children=kids)


def hurdle_prefab(kind):
    if kind == "barrier":
        kids = [solid("Block%d" % i, (x, 0.45, 0), (0.7, 0.9, 0.5), [0.9, 0.15, 0.1, 1] if i % 2 == 0 else [0.95, 0.95, 0.95, 1], collide=False)
                for i, x in enumerate([-1.05, -0.35, 0.35, 1.05])]
        size = (2.6, 1.4, 1.4)
    else:
        kids = [obj("Barrel%d" % i, (x, 0.55, z), None, (0.75, 1.1, 0.75), [mesh("cylinder", [0.95, 0.55, 0.08, 1])])
                for i, (x, z) in enumerate([(-0.7, 0), (0.15, 0.3), (0.8, -0.2)])]
        size = (2.4, 1.4, 1.6)
    # Driven into, its pieces are knocked aside and over (the hit still costs its life).
    return obj("Hurdle", tag="Hurdle", comps=[box(size, (0, 0.7, 0), trigger=True), {"type": "HurdleKnock"}], children=kids)


def pit_prefab():
    """A construction pit: whoever drives in is wrecked."""
    kids = [solid("Hole", (0, 0.02, 0), (14, 0.04, 10), [0.16, 0.12, 0.1, 1], collide=False),
            obj("Digger", (5, 0, 3), (0, -30, 0), (1, 1, 1), [mesh("truckcab:color=#f2b90f")]),
            obj("Zone", (0, 1.5, 0), None, None, [box((13, 3, 9), trigger=True)], tag="kill")]
    for i, x in enumerate([-6, -2, 2, 6]):
        kids.append(obj("Tape%d" % i, (x, 0.5, -5.4), None, (0.3, 1, 0.3), [mesh("cone", [1, 0.45, 0.05, 1])]))
    return obj("ConstructionPit", children=kids)

