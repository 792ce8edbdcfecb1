#!/usr/bin/env python3
"""Writes the story's scenes and prefabs: the opening and closing comics, the level's conversation
and tutorial panels, the speech bubbles, the signs that teach the controls, Master Oak's talk zone
and the tutorial flag.

  assets/scenes/story1.scene.json, assets/scenes/story_end_game.scene.json
  assets/prefabs/ui/DialogPanel, DialogBubbleLeft, DialogBubbleRight, TutorialPanel
  assets/prefabs/level/SignJump, SignDodge, SignWeapons, TalkZoneOak, TutorialFlag

Layout is in canvas units of the 1280x720 reference screen, y up. Run: python3 tools/make_story_ui.py
(the level menus pick up the two panels from tools/make_level_menus.py).
"""
import json
import os

import make_level_menus as lm
from make_level_menus import obj, rect, text

ROOT = os.path.join(os.path.dirname(__file__), "..", "assets")
STORY = "sprites/story#"
INK = "#3A2A1A"

HEROES = {1: "portrait_hero1", 2: "portrait_hero2", 3: "portrait_hero3"}


def image(sprite=None, color="#FFFFFF", sliced=False, raycast=True, **extra):
    """An interface picture; `sprite` is a full asset path ("sprites/ui#panel")."""
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if sliced:
        c["type_"] = "Sliced"
    c.update(extra)
    return c

# ---- the comics

OPENING = [
    ("Long ago, three wind scrolls rested on the old stone altar, and the valley lived in peace.", 5.0),
    ("Then the ogre brothers came down from the mountains and tore the scrolls away.", 5.0),
    ("They hid them far apart: one in the forest, one in the desert, one in the ice.", 5.0),
    ("Three young ninjas swore to bring them back, each with a sword and a bag of darts.", 5.0),
    ("Master Oak waits at the edge of the forest. Go, and find the scrolls!", 5.0),
]

CLOSING = [
    ("The last ogre fell in the ice, and the last scroll was free.", 5.0),
    ("The three ninjas carried the scrolls home across the burning sands.", 5.0),
    ("On the old altar the scrolls woke, and the wind came back to the valley.", 5.0),
    ("THE END - thank you for playing!", 6.0),
]


def write(path, doc):
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def comic_scene(name, panels, prefix, next_scene):
    pictures = [obj("Panel%d" % i, [rect((0, 70), (960, 540)), image(STORY + "%s_%d" % (prefix, i), raycast=False)],
                    active=False) for i in range(len(panels))]
    frame = obj("Frame", [rect((0, 70), (976, 556)), image("sprites/ui#panel_dark", sliced=True, raycast=False)])
    caption = obj("Caption", [rect((0, -280), (1000, 130)), image("sprites/ui#panel", sliced=True, raycast=False)], [
        obj("Text", [rect((0, 0), (940, 110)), dict(text("", 30, color=INK, bold=True), wrap=True),
                     {"type": "TextTyper", "letterPause": 0.03}]),
    ])
    skip = obj("Skip", [rect((-72, -40), (124, 50), anchor=(1, 1)), image("sprites/ui#button_normal", sliced=True),
                        {"type": "Button", "onClick": [{"target": "../..", "method": "Skip"}]}], [
        obj("Label", [rect((0, 0), (116, 40)), text("SKIP", 24, bold=True)]),
    ])
    comic = {"type": "StoryComic", "textTyper": "Comic/Caption/Text", "textObj": "Comic/Caption", "delay": 1.0,
             "nextSceneName": next_scene, "LoadingObj": "Comic/Loading", "backgroundMusic": "audio/music/story.wav",
             "slider": "Comic/Loading/Bar", "progressText": "Comic/Loading/Percent",
             "sceneDatas": [{"message": m, "sceneLengthTime": t, "activeObj": "Comic/Panel%d" % i,
                             "sound": "audio/sfx/dialog_line.wav"} for i, (m, t) in enumerate(panels)]}
    canvas = obj("Comic", [{"type": "Canvas", "sortingOrder": 10},
                           {"type": "PanelKeyFocus", "defaultButton": "Skip", "backButton": "Skip"}],
                 [obj("Back", [rect(stretch=True), image(color="#15121E", raycast=False)]), frame] + pictures +
                 [caption, skip, {"name": "Loading", "prefab": "ui/LoadingPanel", "active": False},
                  {"name": "BlackScreen", "prefab": "ui/BlackScreen"}])
    canvas = lm.fix(canvas)
    # The comic component sits on the scene's root object and names the canvas parts by path.
    story = {"name": "Story", "components": [comic], "children": [canvas]}
    return {"name": name, "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "orthographicSize": 5.625, "backgroundColor": "#15121E"}]},
        {"name": "SoundManager", "components": [{"type": "SoundManager", "musicsGameVolume": 0.8,
                                                 "soundClick": "audio/sfx/click.wav"}]},
        story,
    ]}


# ---- the level's panels


def bubble(side):
    """A speech bubble: the panel's text typer types the line into it."""
    x = -20 if side == "Left" else 20
    return lm.fix(obj("DialogBubble" + side, [
        rect((x, 0), (640, 170)), image("sprites/ui#panel", sliced=True, raycast=False),
        {"type": "TextTyper", "text": "Text", "letterPause": 0.02}], [
        obj("Text", [rect((0, 0), (590, 140)), dict(text("", 28, "MiddleLeft", color=INK), wrap=True)]),
    ]))


def dialog_panel():
    def portrait(name, x):
        return obj(name, [rect((x, 0), (160, 160)), image(STORY + "portrait_oak", raycast=False,
                                                           preserveAspect=True)])

    panel = obj("Panel", [rect((0, -230), (1200, 230)),
                          {"type": "PanelKeyFocus", "defaultButton": "Next", "backButton": "Skip"}], [
        obj("Box", [rect(stretch=True), image("sprites/ui#panel_dark", sliced=True)]),
        portrait("LeftIcon", -500),
        portrait("RightIcon", 500),
        obj("Container", [rect((0, 10), (640, 170))]),
        obj("Next", [rect((385, -82), (100, 44)), image("sprites/ui#button_normal", sliced=True),
                     {"type": "Button", "onClick": [{"target": "../..", "method": "Next"}]}], [
            obj("Label", [rect((0, 0), (96, 40)), text("NEXT", 22, bold=True)])]),
        obj("Skip", [rect((500, 140), (120, 48)), image("sprites/ui#button2_normal", sliced=True),
                     {"type": "Button", "onClick": [{"target": "../..", "method": "Skip"}]}], [
            obj("Label", [rect((0, 0), (110, 40)), text("SKIP", 22, bold=True)])]),
    ], active=False)
    manager = {"type": "DialogManager", "Panel": "Panel", "Container": "Panel/Container",
               "leftIconImage": "Panel/LeftIcon", "rightIconImage": "Panel/RightIcon", "colorNoTalk": "#7A7A8A",
               "LeftDialog": {"prefab": "ui/DialogBubbleLeft"}, "RightDialog": {"prefab": "ui/DialogBubbleRight"}}
    images = {"type": "DialogPlayerImages", "listPlayerImage": [
        {"ID": n, "Normal": STORY + HEROES[n], "Cry": STORY + HEROES[n], "Sad": STORY + HEROES[n],
         "Smile": STORY + HEROES[n], "Angry": STORY + HEROES[n]} for n in (1, 2, 3)]}
    return lm.fix(obj("Dialog", [rect(stretch=True), manager, images], [panel]))


def tutorial_panel():
    box = obj("Box", [rect((0, 0), (700, 500)), image("sprites/ui#panel", sliced=True)], [
        obj("Title", [rect((0, 200), (600, 50)), text("HOW TO", 38, bold=True, color="#B0621A")]),
        obj("Picture", [rect((0, 40), (400, 240)), image(raycast=False)]),
        obj("Caption", [rect((0, -130), (620, 80)), dict(text("", 26, color=INK), wrap=True)]),
        obj("Close", [rect((0, -205), (180, 56)), image("sprites/ui#button_normal", sliced=True),
                      {"type": "Button", "onClick": [{"target": "../../..", "method": "Close"}]}], [
            obj("Label", [rect((0, 0), (170, 44)), text("GOT IT", 24, bold=True)])]),
    ])
    panel = obj("Panel", [rect(stretch=True), {"type": "PanelKeyFocus", "defaultButton": "Box/Close",
                                               "backButton": "Box/Close"}], [lm.dim(), box], active=False)
    return lm.fix(obj("Tutorial", [rect(stretch=True), {"type": "Tutorial", "ImageTut": "Panel/Box/Picture",
                                                        "Panel": "Panel", "TextTut": "Panel/Box/Caption",
                                                        "sound": "audio/sfx/tutorial.wav"}], [panel]))


# ---- level objects


SIGNS = {
    "SignJump": ("Jump", "Tap the jump button to jump. Tap it again in the air to jump higher.",
                 "SPACE (pad A) jumps. Press it again in the air to jump higher."),
    "SignDodge": ("Dash", "Tap the dodge button to dash forward, past danger.",
                  "LEFT SHIFT (pad B) dodges: a quick dash forward, past danger."),
    "SignWeapons": ("Weapon", "Tap the sword to strike, the dart to throw, hold it for a power dart.",
                    "J (pad X) swings the sword, K (pad Y) throws a dart, L a power dart."),
}


def sign(name, button, touch_tip, key_tip):
    def tip_text(n, s):
        return obj(n, [rect((40, 0), (640, 76)), dict(text(s, 26, "MiddleLeft"), wrap=True)])

    # Just under the HUD's top row (scroll slots, counters) and low enough to stay over the hero's
    # head on a wide window too, where the interface scales up.
    tip = obj("Tip", [{"type": "Canvas", "sortingOrder": 5}], [
        obj("Panel", [rect((0, -208), (760, 90), anchor=(0.5, 1)), image("sprites/ui#panel_dark", sliced=True,
                                                                            raycast=False)], [
            obj("Icon", [rect((-325, 0), (56, 56)), image(STORY + "sign_hint", raycast=False)]),
            tip_text("Touch", touch_tip),
            tip_text("Keys", key_tip),
        ])], active=False)
    return lm.fix(obj(name, [{"type": "InformationSign", "activeButton": button, "detectZone": "Circle",
                              "radius": 3.0, "sound": "audio/sfx/sign.wav", "spriteRenderer": "Hint",
                              "inforContainer": "Tip", "mobileTut": "Tip/Panel/Touch",
                              "windowsTut": "Tip/Panel/Keys"}], [
        obj("Post", [{"type": "SpriteRenderer", "sprite": STORY + "signpost", "sortingLayerName": "Item",
                      "sortingOrder": -1}]),
        dict(obj("Hint", [{"type": "SpriteRenderer", "sprite": STORY + "sign_hint", "sortingLayerName": "Item"}]),
             transform={"position": [0, 1.7, 0]}),
        tip,
    ]))


OAK_TALK = [
    ("oak", "Welcome, young one. So the ogres have taken our wind scrolls..."),
    ("hero", "I will bring all three back, Master Oak. Which way?"),
    ("oak", "East, past the gate. It has been locked since the ogres came."),
    ("oak", "Take this key. Walk into the gate with it and it will open for you."),
    ("hero", "Thank you, Master! I will not let you down."),
]

OAK_AGAIN = [
    ("oak", "The gate is to the east. Keep your sword ready!"),
]


def lines(talk):
    out = []
    for who, words in talk:
        out.append({"leftIcon": STORY + "portrait_oak", "rightIcon": STORY + "portrait_hero1",
                    "isLeftFirst": who == "oak", "messages": words, "soundMessages": "audio/sfx/dialog_line.wav"})
    return out


def talk_zone():
    return {
        "name": "TalkZoneOak",
        "layer": "Trigger",
        "components": [
            {"type": "BoxCollider", "size": [2, 3], "offset": [0, 1.5], "isTrigger": True},
            {"type": "DialogUITrigger", "givePlayerAKey": True, "keyItem": {"prefab": "level/Key"},
             "soundDetectPlayer": "audio/sfx/talk.wav", "dialogs": lines(OAK_TALK),
             "talkAgainDialogs": lines(OAK_AGAIN), "canTalkAgain": False, "changeMusic": False,
             "setCameraLimitMin": False, "setCameraLimitMax": False},
        ],
        "children": [
            {"name": "Oak", "transform": {"position": [0.6, 0, 0]},
             "components": [{"type": "SpriteRenderer", "sprite": STORY + "oak_idle_0", "sortingLayerName": "Item"}]},
        ],
    }


def tutorial_flag():
    return {"name": "TutorialFlag", "layer": "Trigger", "components": [
        {"type": "BoxCollider", "size": [1, 4], "offset": [0, 2], "isTrigger": True},
        {"type": "TutorialFlag", "tutorialSprite": STORY + "tut_wall_jump",
         "tutorialText": "Jump at a wall and hold toward it to slide down. Press jump while sliding to spring off."},
    ]}


def main():
    write(os.path.join(ROOT, "scenes", "story1.scene.json"), comic_scene("story1", OPENING, "story1", "Playing"))
    write(os.path.join(ROOT, "scenes", "story_end_game.scene.json"),
          comic_scene("story end game", CLOSING, "end", "MainMenu"))
    ui = os.path.join(ROOT, "prefabs", "ui")
    write(os.path.join(ui, "DialogBubbleLeft.prefab.json"), bubble("Left"))
    write(os.path.join(ui, "DialogBubbleRight.prefab.json"), bubble("Right"))
    write(os.path.join(ui, "DialogPanel.prefab.json"), dialog_panel())
    write(os.path.join(ui, "TutorialPanel.prefab.json"), tutorial_panel())
    level = os.path.join(ROOT, "prefabs", "level")
    for name, (button, touch, keys) in SIGNS.items():
        write(os.path.join(level, name + ".prefab.json"), sign(name, button, touch, keys))
    write(os.path.join(level, "TalkZoneOak.prefab.json"), talk_zone())
    write(os.path.join(level, "TutorialFlag.prefab.json"), tutorial_flag())


if __name__ == "__main__":
    main()
