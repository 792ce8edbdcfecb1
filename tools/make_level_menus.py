#!/usr/bin/env python3
"""Writes the level's menu and HUD prefabs (assets/prefabs/ui/*.prefab.json) in the game's skin.

Each panel is its own prefab; LevelMenus puts them under one canvas with the MenuManager and binds
the buttons that call the menu manager (a panel file cannot name an object outside itself).
Layout is in canvas units of the 1280x720 reference screen, y up.
"""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "prefabs", "ui")
UI = "sprites/ui#"
MENU = "MENU"  # binding target: the menu manager (bound by LevelMenus)

WHITE = "#FFFFFF"
GOLD = "#FFD34D"
DIM = "#000000AA"


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5), stretch=False):
    if stretch:
        return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def image(sprite=None, color=WHITE, sliced=False, raycast=True, **extra):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = UI + sprite
    if sliced:
        c["type_"] = "Sliced"
    c.update(extra)
    return c


def text(s, size=24, align="MiddleCenter", color=WHITE, bold=False):
    return {"type": "Text", "text": s, "fontSize": size, "alignment": align, "color": color, "bold": bold,
            "wrap": False}


def obj(name, comps, children=None, active=True):
    o = {"name": name, "components": comps}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def button(name, sprite, pos, size, calls=None, label=None, label_size=18, children=None, anchor=(0.5, 0.5)):
    comps = [rect(pos, size, anchor=anchor), image(sprite), {"type": "Button", "_calls": calls or []}]
    kids = list(children or [])
    if label:
        kids.append(obj("Label", [rect((0, -size[1] / 2 - 14), (160, 26)), text(label, label_size)]))
    return obj(name, comps, kids)


def dim():
    return obj("Dim", [rect(stretch=True), image(color=DIM)])


def panel_box(size, children, sprite="panel_dark"):
    return obj("Panel", [rect((0, 0), size), image(sprite, sliced=True)], children)


def fix(node):
    """Turns the shorthand above into the data format."""
    for c in node.get("components", []):
        if c.get("type") == "Image" and c.pop("type_", None):
            c["fields"] = {"type": "Sliced"}
    for ch in node.get("children", []):
        fix(ch)
    return node


def strip_calls(node, path, out):
    """Moves the menu-manager bindings out of a panel, keeping bindings inside it."""
    for c in node.get("components", []):
        if c.get("type") == "Button":
            calls = c.pop("_calls", [])
            own = [k for k in calls if k[0] != MENU]
            menu = [k for k in calls if k[0] == MENU]
            if own:
                c["onClick"] = [binding(t, m, a) for (t, m, a) in own]
            if menu:
                out.append((path, menu))
    for ch in node.get("children", []):
        strip_calls(ch, path + [ch["name"]], out)


def binding(target, method, arg=None):
    b = {"target": target, "method": method}
    if arg is not None:
        b["argument"] = arg
    return b


def override_for(path, calls, menu_path):
    """A nested child override that sets a button's bindings to the menu manager."""
    node = {"components": [{"type": "Button",
                            "onClick": [binding(menu_path, m, a) for (_, m, a) in calls]}]}
    for name in reversed(path):
        node = {"name": name, **node} if "name" not in node else {"name": name, "children": [node]}
    return node


def merge(overrides):
    """Merges child overrides that share a path prefix."""
    merged = {}
    for o in overrides:
        key = o["name"]
        if key not in merged:
            merged[key] = o
            continue
        m = merged[key]
        if "components" in o:
            m.setdefault("components", []).extend(o["components"])
        if "children" in o:
            m["children"] = merge(m.get("children", []) + o["children"])
    return list(merged.values())


# ---- panels ----

def hud():
    lifes = [obj("Life%d" % i, [rect((34 + i * 36, -34), (32, 32), anchor=(0, 1)), image("life_full")])
             for i in range(5)]
    slots = []
    for i, x in enumerate((-80, 0, 80)):
        n = i + 1
        slots.append(obj("Slot%d" % n, [rect((x, -38), (52, 52)),
                                         {"type": "Animator", "controller": "anim/ui_scroll_slot.controller.json"}], [
            obj("Empty", [rect(stretch=True), image("scroll_empty", color="#FFFFFF99")]),
            obj("Full", [rect(stretch=True), image("scroll_full")]),
            obj("Lives", [rect((0, -40), (90, 18)), text("", 15, color=GOLD)]),
            obj("Coins", [rect((0, -58), (110, 18)), text("", 15, color=GOLD)]),
        ]))
    scroll_group = obj("ScrollGroup", [rect((0, 0), (300, 120), anchor=(0.5, 1), pivot=(0.5, 1))], slots)

    def right_row(name, icon, y, initial, size=26, name_text=None):
        return [obj(name + "Icon", [rect((-262, y), (28, 28), anchor=(1, 1)), image(icon)]),
                obj(name_text or name, [rect((-96, y), (150, 32), anchor=(1, 1), pivot=(1, 0.5)),
                                        text(initial, size, "MiddleRight", bold=True)])]

    health = obj("HealthBar", [rect((34, -100), (210, 18), anchor=(0, 1), pivot=(0, 0.5)),
                               {"type": "HealthBar", "healthBar": "Slider", "forceGroundSprite": "Slider/Force"}], [
        obj("Slider", [rect(stretch=True), image("bar_back", sliced=True, raycast=False),
                       {"type": "Slider", "value": 1, "interactable": False, "fillRect": "Fill"}], [
            obj("Fill", [rect(stretch=True), image("bar_fill_red", raycast=False)]),
            obj("Force", [rect((0, -11), (210, 4), anchor=(0, 0.5), pivot=(0, 0.5)),
                          image("bar_fill_gold", raycast=False)]),
            obj("Frame", [rect(stretch=True), image("bar_frame", sliced=True, raycast=False)]),
        ]),
    ])
    key = obj("Key", [rect((34, -140), (36, 36), anchor=(0, 1), pivot=(0, 0.5)),
                      {"type": "Animator", "controller": "anim/ui_key.controller.json"}, {"type": "KeyUI"}], [
        obj("Slot", [rect(stretch=True), image("hud_key", color="#FFFFFF40", raycast=False)]),
        obj("Icon", [rect(stretch=True), image("hud_key", raycast=False)]),
    ])
    god = obj("God", [rect((-70, 40), (84, 84), anchor=(1, 0.5)),
                      {"type": "GodActiveUI", "godLeftTxt": "Button/Count/Text", "godBtn": "Button"}], [
        button("Button", "ring_back", (0, 0), (84, 84), calls=[("..", "Active", None)], children=[
            obj("Ring", [rect(stretch=True), image("ring_fill", raycast=False)]),
            obj("Caption", [rect((0, 0), (80, 30)), text("GOD", 22, bold=True, color=GOLD)]),
            obj("Count", [rect((30, 30), (34, 34)), image("life_empty", color="#D03030", raycast=False)], [
                obj("Text", [rect(stretch=True), text("0", 18, bold=True)])]),
        ]),
    ])
    pause = button("Pause", "btn_pause", (-46, -46), (64, 64), calls=[(MENU, "Pause", None)], anchor=(1, 1))
    # The boss's bar hangs under the scroll slots at the top centre; it stays invisible until a
    # boss starts its fight.
    boss_bar = obj("BossBar", [rect((0, -154), (460, 56), anchor=(0.5, 1), pivot=(0.5, 0.5)),
                               {"type": "PanelGroup", "alpha": 0, "interactable": False, "blocksTouches": False},
                               {"type": "BossHealthbar", "healthBar": "Slider", "bossIcon": "Portrait/Icon",
                                "forceGroundSprite": "Slider/Force", "canvasG": "."}], [
        obj("Slider", [rect((28, -6), (380, 22)), image("bar_back", sliced=True, raycast=False),
                       {"type": "Slider", "value": 1, "interactable": False, "fillRect": "Fill"}], [
            obj("Fill", [rect(stretch=True), image("bar_fill_red", raycast=False)]),
            obj("Force", [rect((0, -13), (380, 4), anchor=(0, 0.5), pivot=(0, 0.5)),
                          image("bar_fill_gold", raycast=False)]),
            obj("Frame", [rect(stretch=True), image("bar_frame", sliced=True, raycast=False)]),
        ]),
        obj("Portrait", [rect((-196, 0), (56, 56)), image("ring_back", raycast=False)], [
            obj("Icon", [rect((0, 0), (46, 46)), image(raycast=False)])]),
        obj("Name", [rect((28, 16), (380, 22)), text("BOSS", 18, bold=True, color=GOLD)]),
    ])
    # The heads on the left are this level's lives (grey once used); the lives the player owns
    # (bought in the shop) are a counter of their own among the other stock on the right.
    children = lifes + [
        health, key, scroll_group,
        obj("Score", [rect((-96, -30), (260, 40), anchor=(1, 1), pivot=(1, 0.5)),
                      text("0000000", 32, "MiddleRight", bold=True, color=GOLD)]),
    ] + right_row("Coins", "hud_coin", -70, "0") + right_row("Darts", "hud_dart", -104, "0/6") + \
        right_row("Lives", "shop_life", -138, "3 Lives", name_text="LiveTxt") + [god, pause, boss_bar]
    gui = {"type": "Menu_GUI", "lifes": ["Life%d" % i for i in range(5)], "scoreText": "Score",
           "bulletText": "Darts", "coinText": "Coins", "liveTxt": "LiveTxt", "scrollGroup": "ScrollGroup"}
    for n in (1, 2, 3):
        gui["scroll%dLives" % n] = "ScrollGroup/Slot%d/Lives" % n
        gui["scroll%dCoins" % n] = "ScrollGroup/Slot%d/Coins" % n
        gui["scroll%dAnim" % n] = "ScrollGroup/Slot%d" % n
    return obj("HUD", [rect(stretch=True), {"type": "PanelGroup", "blocksTouches": False}, gui], children)


def start_banner():
    return obj("Startmenu", [rect(stretch=True), {"type": "Menu_StartScreen", "worldTxt": "Banner/Text"}], [
        obj("Banner", [rect((0, 80), (620, 120)), image("banner", sliced=True, raycast=False),
                       {"type": "Animator", "controller": "anim/ui_start_banner.controller.json"}], [
            obj("Text", [rect((0, 8), (560, 70)), text("LEVEL: 1", 52, bold=True)]),
        ]),
        obj("Hint", [rect((0, -10), (600, 30)), text("Get ready!", 24, color=GOLD)]),
    ])


def key_focus(default, back=None):
    """Keys and pad drive the panel: the default button has the focus, Escape and B press `back`."""
    c = {"type": "PanelKeyFocus", "defaultButton": default}
    if back:
        c["backButton"] = back
    return c


def pause_panel():
    return obj("GamePause", [key_focus("Panel/Resume", "Panel/Resume"), rect(stretch=True)], [dim(), panel_box((560, 380), [
        obj("Title", [rect((0, 140), (400, 56)), text("PAUSED", 46, bold=True, color=GOLD)]),
        button("Resume", "btn_play", (-150, 20), (104, 104), [(MENU, "Pause", None)], "Resume"),
        button("Restart", "btn_restart", (0, 20), (104, 104), [(MENU, "RestartGame", None)], "Restart"),
        button("Home", "btn_home", (150, 20), (104, 104), [(MENU, "HomeScene", None)], "Home"),
        button("Sound", "btn_sound", (-60, -120), (72, 72), [(MENU, "TurnSound", None)]),
        button("Music", "btn_music", (60, -120), (72, 72), [(MENU, "TurnMusic", None)]),
    ])], active=False)


def save_me_panel():
    box = panel_box((600, 440), [
        obj("Title", [rect((0, 170), (500, 56)), text("CONTINUE?", 44, bold=True, color=GOLD)]),
        obj("Ring", [rect((0, 40), (170, 170)), image("ring_back", raycast=False)], [
            obj("Fill", [rect(stretch=True), image("ring_fill", raycast=False, fields={
                "type": "Filled", "fillMethod": "Radial360", "fillOrigin": 2, "fillClockwise": True,
                "fillAmount": 1})]),
            obj("Timer", [rect((0, 0), (120, 90)), text("5", 72, bold=True)]),
        ]),
        obj("Coin", [rect((-130, -130), (220, 80)), image("button2_normal", sliced=True),
                     {"type": "Button", "_calls": [("../..", "SaveByCoin", None)]}], [
            obj("Icon", [rect((-60, 0), (36, 36)), image("hud_coin", raycast=False)]),
            obj("Cost", [rect((20, 0), (120, 44)), text("-100", 32, bold=True)]),
        ]),
        obj("Video", [rect((130, -130), (220, 80)), image("button_normal", sliced=True),
                      {"type": "Button", "_calls": [("../..", "WatchVideoAd", None)]}], [
            obj("Icon", [rect((-70, 0), (44, 44)), image("btn_play", raycast=False)]),
            obj("Lives", [rect((20, 0), (140, 44)), text("+1 Lifes", 28, bold=True)]),
        ]),
    ])
    return obj("SaveMe", [key_focus("Panel/Coin"), rect(stretch=True), {
        "type": "Menu_AskSaveMe", "coinCostTxt": "Panel/Coin/Cost", "timerTxt": "Panel/Ring/Timer",
        "livesTxt": "Panel/Video/Lives", "timerImage": "Panel/Ring/Fill", "btnSaveByCoin": "Panel/Coin",
        "btnWatchVideoAd": "Panel/Video"}], [dim(), box], active=False)


def game_over_panel():
    return obj("Gameover", [key_focus("Panel/Retry", "Panel/Home"), rect(stretch=True),
                            {"type": "Menu_Gameover", "attemptTxt": "Panel/Attempt"}], [
        dim(), panel_box((560, 380), [
            obj("Title", [rect((0, 140), (480, 60)), text("GAME OVER", 50, bold=True, color="#FF5A4A")]),
            obj("AttemptLabel", [rect((-80, 60), (200, 40)), text("Attempt", 30, "MiddleRight")]),
            obj("Attempt", [rect((80, 60), (100, 44)), text("1", 36, "MiddleLeft", bold=True, color=GOLD)]),
            button("Retry", "btn_restart", (-90, -70), (104, 104), [("../..", "TryAgain", None)], "Retry"),
            button("Home", "btn_home", (90, -70), (104, 104), [(MENU, "HomeScene", None)], "Home"),
        ])], active=False)


def game_finish_panel():
    marks = []
    for i, x in enumerate((-120, 0, 120)):
        marks.append(obj("Slot%d" % (i + 1), [rect((x, 0), (80, 80)), image("scroll_empty", raycast=False)], [
            obj("Mark", [rect(stretch=True), image("scroll_full", raycast=False)])]))
    return obj("GameFinish", [key_focus("Panel/Buttons/Next", "Panel/Buttons/Home"), rect(stretch=True), {
        "type": "Menu_Gamefinish", "Buttons": "Panel/Buttons", "Next": "Panel/Buttons/Next",
        "ScrollHolder": "Panel/ScrollHolder", "BossHolder": "Panel/BossHolder",
        "scroll1": "Panel/ScrollHolder/Slot1/Mark", "scroll2": "Panel/ScrollHolder/Slot2/Mark",
        "scroll3": "Panel/ScrollHolder/Slot3/Mark", "soundScroll1": "audio/sfx/scroll.wav",
        "soundScroll2": "audio/sfx/scroll.wav", "soundScroll3": "audio/sfx/scroll.wav", "attemptTxt": "Panel/Attempt"},
        {"type": "WatchAdToFinishLevel", "buttonVideo": "Panel/SkipVideo"}], [
        dim(), panel_box((640, 460), [
            obj("Title", [rect((0, 180), (560, 60)), text("LEVEL COMPLETE", 46, bold=True, color=GOLD)]),
            obj("ScrollHolder", [rect((0, 60), (400, 100))], marks),
            obj("BossHolder", [rect((0, 60), (500, 100))], [
                obj("Text", [rect(stretch=True), text("BOSS DEFEATED", 40, bold=True)])], active=False),
            obj("AttemptLabel", [rect((-80, -30), (200, 36)), text("Attempt", 26, "MiddleRight")]),
            obj("Attempt", [rect((80, -30), (100, 40)), text("1", 32, "MiddleLeft", bold=True, color=GOLD)]),
            obj("Buttons", [rect((0, -130), (480, 110))], [
                button("Home", "btn_home", (-150, 0), (96, 96), [(MENU, "HomeScene", None)], "Home"),
                button("Restart", "btn_restart", (0, 0), (96, 96), [(MENU, "RestartGame", None)], "Restart"),
                button("Next", "btn_next", (150, 0), (96, 96), [(MENU, "NextLevel", False)], "Next"),
            ]),
            # Shown while a rewarded video is ready: the next level, finished by watching it.
            obj("SkipVideo", [rect((230, -30), (150, 56)), image("button_normal", sliced=True),
                              {"type": "Button", "_calls": [("../..", "WatchAd", None)]}], [
                obj("Icon", [rect((-48, 0), (36, 36)), image("btn_play", raycast=False)]),
                obj("Label", [rect((18, 0), (96, 40)), text("Skip", 24, bold=True)]),
            ], active=False),
        ])], active=False)


def not_enough_coins_panel():
    """The coin shortage popup: a video for coins, or the large pack; closed by its cross."""
    box = obj("Box", [rect((0, 0), (580, 360)), image("panel_dark", sliced=True)], [
        obj("Title", [rect((0, 130), (440, 56)), text("NOT ENOUGH COINS", 36, bold=True, color=GOLD)]),
        obj("Headline", [rect((0, 60), (520, 44)), text("Watch video for coins!", 28)]),
        obj("Watch", [rect((0, -50), (300, 90)), image("button_normal", sliced=True),
                      {"type": "Button", "_calls": [("../../..", "watchVideo", None)]}], [
            obj("Icon", [rect((-100, 0), (48, 48)), image("btn_play", raycast=False)]),
            obj("Coins", [rect((10, 0), (120, 50)), text("100", 36, "MiddleRight", bold=True)]),
            obj("Coin", [rect((100, 0), (40, 40)), image("hud_coin", raycast=False)]),
        ]),
        obj("Buy", [rect((0, -50), (300, 90)), image("button2_normal", sliced=True),
                    {"type": "Button", "_calls": [("../../..", "buyPackage", None)]}], [
            obj("Label", [rect((0, 0), (280, 50)), text("Buy $ 2.99", 32, bold=True)]),
        ], active=False),
        button("Close", "btn_close", (260, 150), (64, 64), [("../../..", "DirectClose", None)]),
    ])
    return obj("NotEnoughCoins", [rect(stretch=True), {
        "type": "NotEnoughCoins", "Panel": "Panel", "headlineTxt": "Panel/Box/Headline",
        "btnCoinsTxt": "Panel/Box/Watch/Coins", "iapCoinsTxt": "Panel/Box/Buy/Label",
        "watchAdBtn": "Panel/Box/Watch", "BuyItemBtn": "Panel/Box/Buy"}], [
        obj("Panel", [rect(stretch=True), {"type": "PanelKeyFocus", "defaultButton": "Box/Watch",
                                           "backButton": "Box/Close"}], [dim(), box], active=False)])


def loading_panel():
    return obj("Loading", [rect(stretch=True)], [
        obj("Back", [rect(stretch=True), image(color="#101820")]),
        obj("Title", [rect((0, 40), (500, 60)), text("LOADING...", 44, bold=True)]),
        obj("Bar", [rect((0, -40), (640, 28)), image("bar_back", sliced=True, raycast=False),
                    {"type": "Slider", "value": 0, "interactable": False, "fillRect": "Fill"}], [
            obj("Fill", [rect(stretch=True), image("bar_fill_gold", raycast=False)]),
            obj("Frame", [rect(stretch=True), image("bar_frame", sliced=True, raycast=False)]),
        ]),
        obj("Percent", [rect((0, -90), (200, 40)), text("0%", 30, bold=True, color=GOLD)]),
    ], active=False)


def black_screen():
    return obj("BlackScreen", [rect(stretch=True), image(color="#000000", raycast=False),
                               {"type": "PanelGroup", "alpha": 0, "interactable": False, "blocksTouches": False},
                               {"type": "BlackScreenUI", "canvas": ".", "image": "."}])


def warn_sign():
    return obj("WarnSign", [rect((0, 190), (90, 90)), image("btn_close", color="#FFB030", raycast=False)], [
        obj("Text", [rect(stretch=True), text("!", 56, bold=True)])])


def floating_text():
    return obj("FloatingText", [rect((0, 0), (320, 40)), {"type": "FloatingText", "floatingText": "Text"}], [
        obj("Text", [rect(stretch=True), text("MESSAGE", 24, bold=True, color=GOLD)])])


PANELS = [("HUD", hud), ("WarnSign", warn_sign), ("StartBanner", start_banner), ("PausePanel", pause_panel),
          ("SaveMePanel", save_me_panel), ("GameOverPanel", game_over_panel),
          ("GameFinishPanel", game_finish_panel), ("LoadingPanel", loading_panel),
          ("BlackScreen", black_screen), ("NotEnoughCoinsPanel", not_enough_coins_panel)]


def write(name, node):
    with open(os.path.join(OUT, name + ".prefab.json"), "w") as f:
        json.dump(node, f, indent=1)
        f.write("\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    children, overrides = [], []
    for file_name, make in PANELS:
        node = fix(make())
        found = []
        strip_calls(node, [], found)
        for path, calls in found:
            overrides.append(override_for([node["name"]] + path, calls, "/LevelMenus"))
        write(file_name, node)
        entry = {"name": node["name"], "prefab": "ui/" + file_name}
        if not node.get("active", True):
            entry["active"] = False
        children.append(entry)
    write("FloatingText", fix(floating_text()))
    # The conversation and tutorial panels (written by make_story_ui.py) sit under the loading
    # screen and the black screen.
    at = next(i for i, c in enumerate(children) if c["name"] == "Loading")
    children[at:at] = [{"name": "Dialog", "prefab": "ui/DialogPanel"}, {"name": "Tutorial", "prefab": "ui/TutorialPanel"}]

    # Child overrides of the same panel are merged into its entry.
    by_name = {c["name"]: c for c in children}
    for o in merge(overrides):
        target = by_name[o["name"]]
        if "children" in o:
            target["children"] = o["children"]
        if "components" in o:
            target["components"] = o["components"]

    menus = {
        "name": "LevelMenus",
        "components": [
            {"type": "Canvas", "sortingOrder": 10},
            {"type": "MenuManager", "warnSign": "WarnSign", "Startmenu": "Startmenu", "GUI": "HUD",
             "Gameover": "Gameover", "GameFinish": "GameFinish", "GamePause": "GamePause", "SaveMe": "SaveMe",
             "Loading": "Loading", "soundImage": "GamePause/Panel/Sound", "musicImage": "GamePause/Panel/Music",
             "soundImageOn": UI + "btn_sound", "soundImageOff": UI + "btn_sound_off",
             "musicImageOn": UI + "btn_music", "musicImageOff": UI + "btn_music_off",
             "slider": "Loading/Bar", "progressText": "Loading/Percent"},
            {"type": "FloatingTextManager", "FloatingText": {"prefab": "ui/FloatingText"}},
        ],
        "children": children,
    }
    write("LevelMenus", menus)


if __name__ == "__main__":
    main()
