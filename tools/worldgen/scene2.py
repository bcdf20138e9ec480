"""Scene 2, the driving scene: sun, sky, cameras, the world, the trucks, the levels and the screens."""
from worldgen.objects import mesh, obj
from worldgen.props import town_props
from worldgen.roads import ROAD_Y
from worldgen.ui import rect


def truck_instance(n):
    return {"name": "Truck%d" % n, "prefab": "truck%d" % n, "active": False, "position": [0, 0.6, 0],
            "components": [{"type": "Player", "fields": {"Explosion": "Trucks/Truck%d/Explosion" % n, "Explosion1": "Trucks/Truck%d/Explosion1" % n,
                                                     "aaww": "Trucks/Truck%d/aaww" % n}}],
            "children": [
                # The wreck going up (particles): the fireball over the tank, the smoke rising out of it.
                obj("Explosion", (0, 2.8, -3.5), None, None, [{"type": "Fireball"}], active=False),
                obj("Explosion1", (0, 4.0, -3.5), None, None, [{"type": "SmokeColumn"}], active=False),
                obj("aaww", (0, 6.5, -3), None, None, active=False, children=[
                    obj("Sign", (0, 0, 0), (90, 0, 0), (1.6, 1.6, 1.6), [mesh("arrow3d:color=#ff3b2f", emissive=[0.6, 0.05, 0.02, 1])]),
                ]),
            ]}


def render_settings():
    # The fog thickens to the sky's own horizon colour well before the terrain's edge.
    return obj("RenderSettings", comps=[{"type": "RenderSettings", "fields": {
        "skyTop": [0.3, 0.52, 0.86, 1], "skyHorizon": [0.78, 0.87, 0.95, 1], "fog": True,
        "fogColor": [0.78, 0.87, 0.95, 1], "fogStart": 200, "fogEnd": 720, "clouds": 0.65}}])


def sun():
    return obj("Sun", (0, 80, 0), (50, -35, 0), None, [{"type": "Light", "fields": {"color": [1, 0.96, 0.88, 1], "intensity": 1.1, "shadows": True}}])


def scene93(levels):
    """The world without a mission, seen from the settings view.from and view.to (screenshots):
    every level's station and depot, and the town's traffic."""
    sites = []
    for n, prefab in levels.items():
        for child in prefab["children"]:
            if child["name"] in ("OilStation", "OilStationSite", "DeliveryPoint", "Depot"):
                sites.append(dict(child, name="L%d_%s" % (n, child["name"])))
    return {"objects": [
        sun(), render_settings(),
        obj("MainCamera", (0, 60, -200), None, None, [
            {"type": "Camera", "fields": {"fieldOfView": 58, "nearClipPlane": 0.3, "farClipPlane": 1400}}, {"type": "ViewPoint"}],
            tag="MainCamera"),
        {"name": "World", "prefab": "driving_world/world"},
        {"name": "Sites", "children": sites},
        {"name": "Traffic", "prefab": "world/traffic_level9"},
    ]}


def scene2(level_count):
    canvas = {"name": "Canvas", "components": [
        {"type": "Canvas", "fields": {"referenceResolution": [1920, 1080], "sortingOrder": 10,
                                      "matchWidthOrHeight": 1, "minimumSize": [1440, 1080]}},
        rect(stretch=True),
        {"type": "UIManager", "fields": {"UI_LIST": ["Canvas/HUD", "Canvas/Pause", "Canvas/GameOver", "Canvas/LevelComplete"]}}],
        "children": [{"name": "HUD", "prefab": "hud/hud", "active": False},
                     {"name": "Pause", "prefab": "hud/pause", "active": False},
                     {"name": "GameOver", "prefab": "hud/game_over", "active": False},
                     {"name": "LevelComplete", "prefab": "hud/level_complete", "active": False}]}
    return {"objects": [
        {"prefab": "game_manager"},
        {"prefab": "ads_manager"},
        {"prefab": "save_notice"},
        sun(),
        render_settings(),
        obj("MainCamera", (0, 8, -14), None, None, [
            {"type": "Camera", "fields": {"fieldOfView": 58, "nearClipPlane": 0.3, "farClipPlane": 1400}},
            # The road ahead over the tank: high, looking at a point well above the truck; C for
            # the far view.
            {"type": "SmoothFollowCamera", "fields": {"distance": 12, "height": 6.5, "heightOffset": 4,
                                                      "farDistance": 19, "farHeight": 9, "farHeightOffset": 4.5}},
            # Pulls the camera in while a building stands between it and the truck.
            {"type": "VeiwTester", "fields": {"objectTagToSee": "Player", "minimumDistance": 4,
                                              "maximumDistance": 12, "smoothTime": 0.3,
                                              # the town's buildings: drawn in batches, each a collider of its own
                                              "hidingNames": ["Building"]}},
            # Comes down under the oil station's canopy instead of looking through it.
            {"type": "Headroom", "fields": {"roofNames": ["Canopy"], "clearance": 0.6, "lookAhead": 12}},
            {"type": "AudioListener"}], tag="MainCamera"),
        obj("MinimapCamera", (0, 150, 0), (90, 0, 0), None, [
            {"type": "Camera", "fields": {"orthographic": True, "orthographicSize": 110, "nearClipPlane": 1, "farClipPlane": 400,
                                          "depth": -1, "targetTexture": "minimap", "targetWidth": 512, "targetHeight": 512,
                                          "clearFlags": 1, "backgroundColor": [0.36, 0.55, 0.3, 1]}},
            {"type": "MinimapCamera", "fields": {"followTag": "Player", "height": 150}}], active=False),
        {"name": "World", "prefab": "driving_world/world"},
        town_props(),
        obj("FreeRidePoint", (-150, ROAD_Y + 0.6, 0), (0, 90, 0)),
        {"name": "FreeRide", "prefab": "levels/free_ride", "active": False},
        obj("GameController", comps=[{"type": "GameController", "fields": {
            "levels": ["Levels/Level%d" % n for n in range(1, level_count + 1)],
            "vehicles": ["Trucks/Truck%d" % n for n in range(1, 6)], "freeRidePoint": "FreeRidePoint",
            "freeRide": "FreeRide"}},
            {"type": "StartFromSettings"}]),
        {"name": "Trucks", "children": [truck_instance(n) for n in range(1, 6)]},
        {"name": "Levels", "children": [{"name": "Level%d" % n, "prefab": "levels/level%d" % n, "active": False}
                                        for n in range(1, level_count + 1)]},
        {"name": "DriveControls", "prefab": "drive_controls"},
        # The road music, under the engine; the settings' music button pauses it with the rest.
        obj("Music", comps=[{"type": "AudioSource", "fields": {"clip": "music_road", "loop": True, "playOnAwake": True, "volume": 0.3}}]),
        canvas,
    ]}

