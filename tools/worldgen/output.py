"""Where the generated content goes: the content folder, or another folder for a check."""
import json
import os

ROOT = {"dir": os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content"))}
WRITTEN = []


def set_root(path):
    ROOT["dir"] = path


def path(rel):
    return os.path.join(ROOT["dir"], rel)


def write(rel, data):
    """Writes one content file as JSON (one-space indent, a final newline) and remembers it."""
    full = path(rel)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
    WRITTEN.append(rel)


def read(rel):
    with open(path(rel)) as f:
        return json.load(f)
