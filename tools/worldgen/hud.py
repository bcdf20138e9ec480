"""The driving scene's screens: the HUD, pause, game over and level complete."""
from worldgen.objects import obj
from worldgen.ui import BLUE, GOLD, GREEN, PANEL, RED, WHITE, button, icon, image, label, on, rect, text, tween, ui


def hud_prefab():
    top_panel = lambda name, anchor, pos, size: ui(name, rect(anchor, pos, size), [image("rounded", PANEL, cornerRadius=26)])
    minimap = [
        ui("MiniMap", rect((1, 0), (-34, 160), (356, 356)), [image("rounded", [0.05, 0.08, 0.13, 0.95], cornerRadius=30)], [
            ui("View", rect((0.5, 0.5), (0, 0), (324, 324)), [image("rt:minimap", WHITE, cornerRadius=22)], [
                ui("StationMarker", rect((0.5, 0.5), (0, 0), (42, 42)), [image("fuel", [1, 0.62, 0.1, 1]),
                    {"type": "MinimapMarker", "fields": {"mapCamera": "/MinimapCamera", "targetTag": "OilStation", "edgeMargin": 24}}]),
                ui("DeliveryMarker", rect((0.5, 0.5), (0, 0), (42, 42)), [image("star", [0.3, 0.95, 0.4, 1]),
                    {"type": "MinimapMarker", "fields": {"mapCamera": "/MinimapCamera", "targetTag": "DeliveryPoint", "edgeMargin": 24}}]),
                ui("TruckMarker", rect((0.5, 0.5), (0, 0), (40, 40)), [image("arrow-up", [1, 1, 1, 1]),
                    {"type": "MinimapMarker", "fields": {"mapCamera": "/MinimapCamera", "targetTag": "Player", "turnWithTarget": True}}]),
            ]),
            ui("Rim", rect((0.5, 0.5), (0, 0), (340, 340)), [image("rounded-outline", [0.9, 0.9, 0.95, 0.9], cornerRadius=28)]),
            label("North", "N", (0.5, 0), (0, 6), (40, 34), 28, [1, 0.85, 0.3, 1]),
            label("Legend", "FUEL  /  DELIVERY", (0.5, 1), (0, 30), (340, 36), 22, [0.85, 0.88, 0.95, 1]),
            ui("Shade", rect((0.5, 1), (0, -10), (320, 8)), [image("shadow", [0, 0, 0, 0.4])]),
        ]),
    ]
    hud = ui("HUD", rect(stretch=True), [
        {"type": "GamePlayUI", "fields": {
            "Name": "GAME_PLAY", "emptyTankMessage": "EmptyTank", "refillIndicator": "Refill",
            "barProgress": "Refill/Percent", "loadingBar": "Refill/BarBack/Bar",
            "miniMap": "/MinimapCamera", "miniMap1": "MiniMap", "miniMap2": "MiniMap/View",
            "miniMap3": "MiniMap/View/StationMarker", "miniMap4": "MiniMap/View/DeliveryMarker",
            "miniMap5": "MiniMap/View/TruckMarker", "miniMap6": "MiniMap/Rim", "miniMap7": "MiniMap/North",
            "miniMap8": "MiniMap/Legend", "miniMap9": "MiniMap/Shade",
            "insObj": "Instructions", "dangerSheet": "Danger", "lives": "LivesPanel/Lives"}},
        tween("TRANSLATE", [0, -160, 0], [0, 0, 0], [0, -160, 0], "easeOutCubic", 0.3),
    ], [
        ui("Danger", rect(stretch=True), [image("white", [0.9, 0.05, 0.02, 0.28])], [
            ui("Frame", rect(stretch=True), [image("rounded-outline", [1, 0.1, 0.05, 0.9], cornerRadius=40)]),
            label("Warning", "CAREFUL! YOU HIT A HURDLE", (0.5, 0), (0, 150), (1100, 90), 60, [1, 0.95, 0.9, 1]),
        ], active=False),
        top_panel("LivesPanel", (0, 0), (30, 30), (300, 100)) | {"children": [
            icon("Heart", "heart", (0, 0.5), (22, 0), (60, 60), [1, 0.3, 0.32, 1]),
            label("Caption", "LIVES", (0, 0.5), (96, -22), (180, 36), 24, [0.75, 0.8, 0.9, 1], "MiddleLeft"),
            label("Lives", "3 / 3", (0, 0.5), (96, 14), (190, 56), 46, WHITE, "MiddleLeft"),
        ]},
        top_panel("ClockPanel", (0.5, 0), (0, 30), (320, 100)) | {"children": [
            icon("Clock", "clock", (0, 0.5), (26, 0), (58, 58), GOLD),
            ui("Timer", rect((0, 0.5), (100, 0), (200, 80), pivot=(0, 0.5)), [text("--:--", 58, WHITE, True, "MiddleLeft", [0, 0, 0, 0.6]),
                                                                              {"type": "Timer", "fields": {"warnSound": "ClockPanel/Timer/Tick"}}],
               [{"name": "Tick", "components": [{"type": "AudioSource", "fields": {"clip": "click", "volume": 0.7}}]}]),
        ]},
        ui("PauseButton", rect((1, 0), (-34, 30), (110, 110)), [image("circle", PANEL, raycast=True),
            {"type": "Button", "fields": {"onClick": [on("GamePlayUI", "OnPauseButton", target=".")]}}], [
            icon("Icon", "pause", (0.5, 0.5), (0, 0), (56, 56)),
        ]),
        *minimap,
        # The dial: small, at the left edge above the camera button, clear of the minimap, the lives
        # panel and the banner slots.
        obj("Dial", prefab="world/dial", comps=[{"type": "arrowF", "fields": {
            "camera1": "/MainCamera", "ScreenpointToAlign": "LeftMiddle", "relativePosition": [120, -190],
            "size": 150, "referenceHeight": 1080}}]),
        ui("Instructions", rect((0.5, 0), (0, 150), (1180, 130)), [image("rounded", [0.05, 0.09, 0.16, 0.82], cornerRadius=30)], [
            icon("Fuel", "fuel", (0, 0.5), (40, 0), (70, 70), [1, 0.65, 0.1, 1]),
            label("Line1", "Drive to the OIL STATION and fill your tanker,", (0, 0.5), (140, -24), (1000, 50), 36, WHITE, "MiddleLeft"),
            label("Line2", "then DELIVER it before the clock runs out. Hurdles cost a life.", (0, 0.5), (140, 26), (1020, 46), 30, [0.8, 0.86, 0.95, 1], "MiddleLeft", False),
            # With the instructions: an arrow just under them, over the road ahead: this way.
            obj("ScreenArrow", prefab="world/screen_arrow", comps=[{"type": "maparrow", "fields": {
                "ScreenpointToAlign": "TopMiddle", "relativePosition": [0, 330], "size": [84, 84],
                "referenceHeight": 1080}}]),
        ], active=False),
        ui("Refill", rect((0.5, 1), (0, -300), (760, 170)), [image("rounded", [0.06, 0.1, 0.18, 0.94], cornerRadius=34)], [
            icon("Fuel", "fuel", (0, 0.5), (44, -10), (78, 78), [1, 0.65, 0.1, 1]),
            label("Title", "FILLING THE TANKER", (0, 0), (150, 22), (460, 50), 36, WHITE, "MiddleLeft"),
            ui("BarBack", rect((0, 0), (150, 88), (460, 44), pivot=(0, 0)), [image("rounded", [0.18, 0.22, 0.3, 1], cornerRadius=22)], [
                ui("Bar", rect(stretch=True), [image("rounded", [1, 0.62, 0.1, 1], cornerRadius=22, type="Filled", fillMethod="Horizontal", fillAmount=0)]),
            ]),
            label("Percent", "0 %", (1, 0.5), (-40, 22), (130, 60), 44, GOLD, "MiddleRight"),
        ], active=False),
        ui("EmptyTank", rect(stretch=True), [image("white", [0, 0, 0, 0.45], raycast=True)], [
            ui("Dialog", rect((0.5, 0.5), (0, 0), (860, 470)), [image("rounded", PANEL, cornerRadius=40)], [
                icon("Fuel", "fuel", (0.5, 0), (0, 40), (110, 110), RED),
                label("Title", "YOUR TANKER IS EMPTY!", (0.5, 0), (0, 180), (800, 70), 54, WHITE),
                label("Body", "Fill it up at the oil station first, then bring it here.", (0.5, 0), (0, 250), (800, 50), 32, [0.82, 0.87, 0.95, 1], bold=False),
                button("OkButton", "GOT IT", "check", GREEN, [on("GamePlayUI", "HideRefillMessage", target=".")], (0.5, 1), (0, -40), (300, 100)),
            ]),
        ], active=False),
    ], active=False)
    return hud


def dialog_screen(name, comp, screen_name, title, title_color, body, buttons, timescale_zero=False, extra_fields=None):
    fields = {"Name": screen_name, "isTimeScaleSetZero": timescale_zero}
    fields.update(extra_fields or {})
    return ui(name, rect(stretch=True), [{"type": comp, "fields": fields},
                                        tween("SCALE", [0.6, 0.6, 1], [1, 1, 1], [0.01, 0.01, 1], "easeOutBack", 0.35)], [
        ui("Dim", rect(stretch=True), [image("white", [0.02, 0.04, 0.08, 0.6], raycast=True)]),
        ui("DialogueBG", rect((0.5, 0.5), (0, 0), (980, 760)), [image("rounded", PANEL, cornerRadius=48)], [
            ui("Header", rect((0.5, 0), (0, 0), (980, 130), pivot=(0.5, 0)), [image("rounded", title_color, cornerRadius=48)], [
                label("Title", title, (0.5, 0.5), (0, 0), (900, 100), 64, WHITE)]),
            *body,
            *buttons,
        ]),
    ], active=False)


def pause_prefab():
    b = lambda n, c, i, col, h, x: button(n, c, i, col, [on("GamePause", h, target=".")], (0.5, 1), (x, -70), (300, 104))
    return dialog_screen("Pause", "GamePause", "PAUSE", "PAUSED", BLUE, [
        icon("Icon", "pause", (0.5, 0.5), (0, -90), (150, 150), [1, 1, 1, 0.9]),
        label("Hint", "Take a breather. The clock is stopped.", (0.5, 0.5), (0, 60), (900, 60), 36, [0.82, 0.87, 0.95, 1], bold=False),
    ], [b("MenuButton", "MENU", "home", [0.35, 0.4, 0.5, 1], "OnMenuButton", -315),
        b("RestartButton", "RESTART", "restart", [0.9, 0.55, 0.1, 1], "OnRestartButton", 0),
        b("ResumeButton", "RESUME", "play", GREEN, "OnResumeButton", 315)], timescale_zero=True)


def game_over_prefab():
    b = lambda n, c, i, col, h, x: button(n, c, i, col, [on("GameOver", h, target=".")], (0.5, 1), (x, -70), (320, 104))
    return dialog_screen("GameOver", "GameOver", "GAME_OVER", "LEVEL FAILED", RED, [
        icon("Icon", "close", (0.5, 0.5), (0, -95), (150, 150), [1, 0.35, 0.3, 1]),
        label("Hint", "The load did not make it. Try again!", (0.5, 0.5), (0, 55), (900, 60), 40, [0.85, 0.88, 0.95, 1], bold=False),
    ], [b("MenuButton", "MENU", "home", [0.35, 0.4, 0.5, 1], "OnMenuButton", -190),
        b("RestartButton", "RETRY", "restart", [0.9, 0.55, 0.1, 1], "OnRestartButton", 190)],
        extra_fields={"reasonLabel": "DialogueBG/Hint"})


def level_complete_prefab():
    stars = []
    for i, x in enumerate([-190, 0, 190]):
        y = -150 if i == 1 else -125
        stars.append(icon("StarSlot%d" % i, "star", (0.5, 0.5), (x, y), (170, 170), [0.2, 0.25, 0.35, 1]))
    lit = [icon("Star%d" % i, "star", (0.5, 0.5), (x, -150 if i == 1 else -125), (170, 170), GOLD) for i, x in enumerate([-190, 0, 190])]
    for s in lit:
        s["active"] = False
    b = lambda n, c, i, col, h, x, comp="LevelComplete": button(n, c, i, col, [on(comp, h, target=".")], (0.5, 1), (x, -64), (300, 104))
    body = stars + lit + [
        ui("Trophy", rect((0.5, 0.5), (0, 40), (130, 130)), [image("trophy", GOLD)], active=False),
        ui("TooSlow", rect((0.5, 0.5), (0, 40), (330, 84)), [image("rounded", RED, cornerRadius=30)], [
            icon("Clock", "clock", (0, 0.5), (22, 0), (50, 50)),
            label("Text", "TOO SLOW!", (0, 0.5), (84, 0), (230, 60), 38, WHITE, "MiddleLeft"),
        ], active=False),
        label("TimeCaption", "TIME TAKEN", (0.5, 0.5), (-110, 122), (300, 60), 34, [0.78, 0.84, 0.95, 1]),
        label("Time", "00:00", (0.5, 0.5), (130, 122), (220, 70), 56, GOLD),
        label("Score", "SCORE 0", (0.5, 0.5), (0, 186), (600, 50), 40, WHITE),
        {"name": "StarChime", "components": [{"type": "AudioSource", "fields": {"clip": "chime", "volume": 0.6}}]},
    ]
    buttons = [b("MenuButton", "MENU", "home", [0.35, 0.4, 0.5, 1], "OnMenuButton", -315),
               b("RestartButton", "REPLAY", "restart", [0.9, 0.55, 0.1, 1], "OnRestartButton", 0),
               b("Next", "NEXT", "chevron-right", GREEN, "OnNextButton", 315)]
    return dialog_screen("LevelComplete", "LevelComplete", "LEVEL_COMPLETE", "LEVEL COMPLETE!", GREEN, body, buttons,
                         extra_fields={"stars": ["DialogueBG/Star0", "DialogueBG/Star1", "DialogueBG/Star2"],
                                       "completionTime": "DialogueBG/Time", "tooSlowText": "DialogueBG/TooSlow",
                                       "trophy": "DialogueBG/Trophy", "scoreLabel": "DialogueBG/Score",
                                       "starSound": "DialogueBG/StarChime"})

