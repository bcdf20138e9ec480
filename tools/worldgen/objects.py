"""Scene objects and their components as the content files spell them."""


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, tag=None, active=None, prefab=None):
    o = {"name": name}
    if prefab:
        o["prefab"] = prefab
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = [round(v, 3) for v in pos]
    if rot is not None:
        o["rotation"] = [round(v, 3) for v in rot]
    if scale is not None:
        o["scale"] = [round(v, 3) for v in scale]
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def mesh(name, color=None, **extra):
    f = {"mesh": name}
    if color:
        f["color"] = color
    f.update(extra)
    return {"type": "MeshRenderer", "fields": f}


def box(size, center=(0, 0, 0), trigger=False):
    f = {"size": list(size), "center": list(center)}
    if trigger:
        f["isTrigger"] = True
    return {"type": "BoxCollider", "fields": f}


def solid(name, pos, size, color, rot=(0, 0, 0), collide=True):
    comps = [mesh("cube", color)]
    o = obj(name, pos, rot, size, comps)
    if collide:
        comps.append(box((1, 1, 1)))
    return o

