"""Retained user-interface widgets as the content files spell them."""
from worldgen.objects import obj


WHITE = [1, 1, 1, 1]
PANEL = [0.08, 0.12, 0.2, 0.92]
GOLD = [1, 0.78, 0.16, 1]
GREEN = [0.22, 0.72, 0.32, 1]
RED = [0.86, 0.2, 0.16, 1]
BLUE = [0.16, 0.5, 0.86, 1]
SHADOW = [0, 0, 0, 0.85]


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, stretch=False):
    if stretch:
        return {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                                    "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}}
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                "pivot": list(pivot or anchor), "anchoredPosition": list(pos),
                                                "sizeDelta": list(size)}}


def image(sprite="rounded", color=WHITE, raycast=False, **extra):
    # Rounded corners come from the shader: the shape is a plain sprite then.
    if sprite == "rounded" and extra.get("cornerRadius"):
        sprite = "white"
    f = {"sprite": sprite, "color": color, "raycastTarget": raycast}
    f.update(extra)
    return {"type": "Image", "fields": f}


def text(t, size=40, color=WHITE, bold=True, align="MiddleCenter", outline=None):
    f = {"text": t, "fontSize": size, "color": color, "bold": bold, "alignment": align}
    if outline:
        f["outlineColor"] = outline
    return {"type": "Text", "fields": f}


def ui(name, r, comps=(), children=(), active=None):
    return obj(name, comps=[r] + list(comps), children=list(children), active=active)


def label(name, t, anchor=(0.5, 0.5), pos=(0, 0), size=(400, 60), fs=40, color=WHITE, align="MiddleCenter", bold=True):
    return ui(name, rect(anchor, pos, size), [text(t, fs, color, bold, align, outline=[0, 0, 0, 0.55])])


def icon(name, sprite, anchor=(0.5, 0.5), pos=(0, 0), size=(64, 64), color=WHITE):
    return ui(name, rect(anchor, pos, size), [image(sprite, color)])


def button(name, caption, sprite_icon, color, handlers, anchor=(0.5, 0.5), pos=(0, 0), size=(260, 96)):
    return ui(name, rect(anchor, pos, size), [image("rounded", color, raycast=True, cornerRadius=28),
                                             {"type": "Button", "fields": {"onClick": handlers}}], [
        icon("Icon", sprite_icon, (0, 0.5), (26, 0), (52, 52)) if sprite_icon else None,
        ui("Caption", rect((0.5, 0.5), (30 if sprite_icon else 0, 0), (size[0] - 80, size[1])), [text(caption, 34)]),
    ][0 if sprite_icon else 1:])


def on(component, method, arg=None, target="."):
    h = {"target": target, "component": component, "method": method}
    if arg is not None:
        h["arg"] = arg
    return h


def tween(kind, frm, to, hide, ease="easeOutBack", time=0.35):
    return {"type": "t_BasicAlgo", "fields": {"tweenType": kind, "fromValue": frm, "toValue": to, "hideValue": hide,
                                              "easeType": ease, "time": time}}

