"""Generators of the driving world content (run tools/build_world.py)."""
