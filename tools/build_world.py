#!/usr/bin/env python3
"""Writes the driving world's content from the data in tools/worldgen: the road files, the world
prefab, the mission sites, the ten levels with their routes, the traffic, the driving scene's
screens and scene 2 itself.

  tools/build_world.py            write into content/
  tools/build_world.py --check [CONTENT]
                                  write into a temporary folder and compare with content/ (or
                                  CONTENT): exit 1, naming each file that differs, when it is stale
"""
import filecmp
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from worldgen import layout, output, traffic  # noqa: E402
from worldgen.free_ride import free_ride_prefab  # noqa: E402
from worldgen.hud import game_over_prefab, hud_prefab, level_complete_prefab, pause_prefab  # noqa: E402
from worldgen.levels import LEVELS, level_prefab, level_routes  # noqa: E402
from worldgen.scene2 import scene2, scene93  # noqa: E402
from worldgen.sites import (delivery_prefab, depot_bay_prefab, depot_prefab, hurdle_prefab, pit_prefab,  # noqa: E402
                            station_prefab)
from worldgen.world import world_prefab  # noqa: E402


def build(verbose):
    output.write("prefabs/driving_world/oil_station.json", station_prefab())
    output.write("prefabs/driving_world/depot_right.json", depot_prefab(1))
    output.write("prefabs/driving_world/depot_left.json", depot_prefab(-1))
    output.write("prefabs/driving_world/depot_bay.json", depot_bay_prefab())
    output.write("prefabs/driving_world/delivery_point.json", delivery_prefab())
    output.write("prefabs/driving_world/hurdle_barrier.json", hurdle_prefab("barrier"))
    output.write("prefabs/driving_world/hurdle_barrels.json", hurdle_prefab("barrels"))
    output.write("prefabs/driving_world/construction_pit.json", pit_prefab())
    output.write("prefabs/driving_world/world.json", world_prefab())
    levels = {}
    for n, route in level_routes().items():
        prefab, total = level_prefab(n, route)
        levels[n] = prefab
        output.write("prefabs/levels/level%d.json" % n, prefab)
        if verbose:
            print("level %2d: route %5.0f m, LevelTime %d" % (n, total, LEVELS[n]["time"]))
    output.write("prefabs/levels/free_ride.json", free_ride_prefab())
    # The traffic reads the roads and levels just written.
    for n, chosen in traffic.build(len(LEVELS)).items():
        if verbose:
            print("level %2d traffic: %s" % (n, ", ".join(chosen) or "none"))
    output.write("prefabs/hud/hud.json", layout.fit_hud(hud_prefab()))
    output.write("prefabs/hud/pause.json", layout.fit_pause(pause_prefab()))
    output.write("prefabs/hud/game_over.json", layout.fit_result(game_over_prefab()))
    output.write("prefabs/hud/level_complete.json", layout.fit_result(level_complete_prefab()))
    output.write("scenes/scene2.json", scene2(len(LEVELS)))
    output.write("scenes/scene93.json", scene93(levels))


def check(content):
    with tempfile.TemporaryDirectory() as tmp:
        output.set_root(tmp)
        build(False)
        stale = [rel for rel in output.WRITTEN
                 if not os.path.exists(os.path.join(content, rel)) or
                 not filecmp.cmp(os.path.join(tmp, rel), os.path.join(content, rel), shallow=False)]
    for rel in stale:
        print("%s: differs from what tools/build_world.py writes" % os.path.join(content, rel))
    if stale:
        print("%d of %d generated files are stale: run tools/build_world.py and commit the result" % (len(stale), len(output.WRITTEN)))
        return 1
    print("all %d generated files match the generators" % len(output.WRITTEN))
    return 0


if __name__ == "__main__":
    if sys.argv[1:2] == ["--check"] and len(sys.argv) <= 3:
        sys.exit(check(sys.argv[2] if len(sys.argv) == 3 else output.ROOT["dir"]))
    if sys.argv[1:]:
        print(__doc__.strip())
        sys.exit(2)
    build(True)
