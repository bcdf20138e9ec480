"""The mission sites: the oil station, the delivery point, the hurdles and the construction pit."""
from worldgen.objects import box, mesh, obj, solid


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
    kids = [
        solid("Canopy", (0, 5.6, 0), (15, 0.5, 11), [0.93, 0.93, 0.9, 1], collide=False),
        solid("CanopyStripe", (0, 5.25, 0), (15.1, 0.35, 11.1), [0.85, 0.16, 0.12, 1], collide=False),
        solid("Pump1", (-7.6, 0.8, -2), (0.9, 1.6, 1.4), [0.85, 0.16, 0.12, 1], collide=False),
        solid("Pump2", (-7.6, 0.8, 2), (0.9, 1.6, 1.4), [0.85, 0.16, 0.12, 1], collide=False),
        obj("StorageTank", (-11, 0, 0), (0, 0, 0), (1, 1, 1), [mesh("tank:color=#e8e4d8,length=7,radius=1.6")]),
        obj("Sign", (8.5, 4.5, -5), (0, 0, 0), (0.5, 2.2, 2.2), [mesh("cube", [0.12, 0.45, 0.2, 1])]),
        obj("SignPole", (8.5, 1.7, -5), None, (0.3, 3.4, 0.3), [mesh("cylinder", [0.5, 0.5, 0.52, 1])]),
        # The fill bay's marker holds the trigger: the fill hides the marker, the station stays.
        obj("FillBay", children=[
            obj("Pad", (0, 0.04, 0), None, (4.6, 0.03, 9), [mesh("cube", [0.98, 0.72, 0.1, 1], emissive=[0.5, 0.32, 0.02, 1], castShadows=False)]),
            obj("Arrow", (0, 0.07, 0), (90, 0, 0), (2.2, 2.2, 2.2), [mesh("arrow3d:color=#ffd23a", emissive=[0.6, 0.45, 0.05, 1], castShadows=False)]),
            obj("Trigger", (0, 2, 0), None, None, [box((9, 4, 10), trigger=True)], tag="OilStation"),
        ]),
        pump_works(),
    ]
    for i, (x, z) in enumerate([(-7, -5), (7, -5), (-7, 5), (7, 5)]):
        kids.append(obj("Pillar%d" % i, (x, 2.7, z), None, (0.45, 5.4, 0.45), [mesh("cube", [0.85, 0.85, 0.82, 1])]))
    return obj("OilStationSite", children=kids)


def delivery_prefab():
    return obj("DeliveryPoint", tag="DeliveryPoint", comps=[box((10, 4, 10), (0, 2, 0), trigger=True)], children=[
        obj("Pad", (0, 0.09, 0), None, (0.85, 0.02, 0.85), [mesh("cylinder", [0.15, 0.8, 0.3, 1], emissive=[0.05, 0.4, 0.1, 1])]),
        obj("Ring", (0, 0.11, 0), None, (1, 0.02, 1), [mesh("cylinder", [0.95, 0.95, 0.95, 1])]),
        obj("Beacon", (0, 7, 0), (180, 0, 0), (2.2, 2.2, 2.2), [mesh("arrow3d:color=#3bd15a", emissive=[0.1, 0.5, 0.15, 1])]),
        obj("PostL", (-5.5, 2, 0), None, (0.3, 4, 0.3), [mesh("cube", [0.2, 0.7, 0.3, 1])]),
        obj("PostR", (5.5, 2, 0), None, (0.3, 4, 0.3), [mesh("cube", [0.2, 0.7, 0.3, 1])]),
        obj("Banner", (0, 4.2, 0), None, (11.3, 0.8, 0.2), [mesh("cube", [0.2, 0.7, 0.3, 1])]),
    ])


def hurdle_prefab(kind):
    if kind == "barrier":
        kids = [solid("Block%d" % i, (x, 0.45, 0), (0.7, 0.9, 0.5), [0.9, 0.15, 0.1, 1] if i % 2 == 0 else [0.95, 0.95, 0.95, 1], collide=False)
                for i, x in enumerate([-1.05, -0.35, 0.35, 1.05])]
        size = (2.6, 1.4, 1.4)
    else:
        kids = [obj("Barrel%d" % i, (x, 0.55, z), None, (0.75, 1.1, 0.75), [mesh("cylinder", [0.95, 0.55, 0.08, 1])])
                for i, (x, z) in enumerate([(-0.7, 0), (0.15, 0.3), (0.8, -0.2)])]
        size = (2.4, 1.4, 1.6)
    return obj("Hurdle", tag="Hurdle", comps=[box(size, (0, 0.7, 0), trigger=True)], children=kids)


def pit_prefab():
    """A construction pit: whoever drives in is wrecked."""
    kids = [solid("Hole", (0, 0.02, 0), (14, 0.04, 10), [0.16, 0.12, 0.1, 1], collide=False),
            obj("Digger", (5, 0, 3), (0, -30, 0), (1, 1, 1), [mesh("truckcab:color=#f2b90f")]),
            obj("Zone", (0, 1.5, 0), None, None, [box((13, 3, 9), trigger=True)], tag="kill")]
    for i, x in enumerate([-6, -2, 2, 6]):
        kids.append(obj("Tape%d" % i, (x, 0.5, -5.4), None, (0.3, 1, 0.3), [mesh("cone", [1, 0.45, 0.05, 1])]))
    return obj("ConstructionPit", children=kids)

