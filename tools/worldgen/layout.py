"""The driving screens' fit to every screen shape, 4:3 to 21:9: the canvas follows the height
(1440 units across at 4:3) and the HUD's panels keep clear of one another there; the back keys'
buttons. Applied to the screens as built, by path of object names."""


def find(root, path):
    o = root
    for name in path.split("/")[1:]:
        o = next(c for c in o.get("children", []) if c.get("name") == name)
    return o


def fields(o, comp):
    for c in o.setdefault("components", []):
        if c["type"] == comp:
            return c.setdefault("fields", {})
    c = {"type": comp, "fields": {}}
    o["components"].append(c)
    return c["fields"]


def edit(root, path, comp, **values):
    fields(find(root, path), comp).update(values)


def fit_hud(h):
    edit(h, "HUD", "GamePlayUI", livesPanel="LivesPanel", clockPanel="ClockPanel", minimapLegend="MiniMap/Legend")
    h["components"].append({"type": "MissionInstructions", "fields": {
        "panel": "Instructions", "step": "Instructions/Line1", "hint": "Instructions/Line2", "warning": "Danger",
        "fillStep": "Drive to the OIL STATION", "fillHint": "Follow the orange arrow and fill up your tanker.",
        "deliverStep": "Now DELIVER the fuel", "deliverHint": "Follow the green arrow before the clock runs out.",
        "deliverSeconds": 6}})
    # Between the lives and the minimap at 4:3: 640 wide, two lines of hint.
    edit(h, "HUD/Instructions", "RectTransform", anchoredPosition=[0, 150], sizeDelta=[640, 150])
    edit(h, "HUD/Instructions/Fuel", "RectTransform", anchoredPosition=[28, 0], sizeDelta=[64, 64])
    edit(h, "HUD/Instructions/Line1", "RectTransform", anchoredPosition=[110, -34], sizeDelta=[510, 52])
    edit(h, "HUD/Instructions/Line1", "Text", fontSize=34, text="Drive to the OIL STATION")
    edit(h, "HUD/Instructions/Line2", "RectTransform", anchoredPosition=[110, 26], sizeDelta=[510, 66])
    edit(h, "HUD/Instructions/Line2", "Text", fontSize=26, text="Follow the orange arrow and fill up your tanker.")
    # The warning takes the same place (the instructions step aside), on two lines if it must.
    edit(h, "HUD/Danger/Warning", "RectTransform", sizeDelta=[640, 150])
    edit(h, "HUD/Danger/Warning", "Text", fontSize=56)
    # The refill clear of the minimap, the steering wheel and the steering label.
    edit(h, "HUD/Refill", "RectTransform", anchoredPosition=[0, -480], sizeDelta=[640, 170])
    edit(h, "HUD/Refill/Title", "RectTransform", anchoredPosition=[136, 22], sizeDelta=[330, 50])
    edit(h, "HUD/Refill/BarBack", "RectTransform", anchoredPosition=[136, 88], sizeDelta=[330, 44])
    edit(h, "HUD/Refill/Percent", "RectTransform", anchoredPosition=[-26, 22], sizeDelta=[140, 60])
    edit(h, "HUD/PauseButton", "Button", cancel=True)
    edit(h, "HUD/EmptyTank/Dialog/OkButton", "Button", cancel=True)
    return h


def fit_pause(p):
    edit(p, "Pause", "GamePause", hint="DialogueBG/Hint", missionHint="Take a breather. The clock is stopped.",
         freeRideHint="Take a breather.")
    edit(p, "Pause/DialogueBG/ResumeButton", "Button", cancel=True)
    return p


def fit_result(r):
    edit(r, r["name"] + "/DialogueBG/MenuButton", "Button", cancel=True)
    return r


def fit_canvas(canvas_fields):
    canvas_fields.update(matchWidthOrHeight=1, minimumSize=[1440, 1080])
