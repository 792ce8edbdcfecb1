#!/usr/bin/env python3
"""Writes the boot screen, the main menu (with the level map) and the services the boot scene keeps,
and the two scenes that hold them:

  assets/prefabs/ui/BootScreen.prefab.json   background, logo, loading bar, the popup slot
  assets/prefabs/ui/MainMenu.prefab.json     every panel of the main menu under one canvas
  assets/prefabs/app/*.prefab.json           RemoteConfigManager, AnalyticsEvents, GameMode
  assets/scenes/Boot.scene.json, assets/scenes/MainMenu.scene.json

Layout is in canvas units of the 1280x720 reference screen, y up. Buttons call the menu's
controller at "/MainMenu". Slots other parts of the game fill: the "Shop" and "SpecialOffer" panels
of the menu (shop_panel(), special_offer_panel() below), the "Popups" object of the boot screen,
and the service list SERVICES (also made by a start straight into a level, src/app/GameStart.cpp).

Run: python3 tools/make_main_menus.py
"""
import json
import os

from make_level_menus import WHITE, GOLD, DIM, rect, text, fix

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
PREFABS = os.path.join(ROOT, "prefabs")
SCENES = os.path.join(ROOT, "scenes")
UI = "sprites/ui#"
MENU = "sprites/menu#"
HOME = "/MainMenu"

LEVELS = 30
PER_PAGE = 10
PAGES = 3
PAGE_W = 1280  # one page is the whole screen, so the pages beside it stay out of sight
WORLDS = ["FOREST", "DESERT", "ICE"]
SERVICES = ["RemoteConfigManager", "AnalyticsEvents", "GameMode", "AdsManager", "Purchaser", "DirectAdController",
            "CharacterHolder", "NetworkPopup", "UpdatePopup"]


def image(sprite=None, color=WHITE, sliced=False, raycast=True, **extra):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite if sprite.startswith("sprites/") else UI + sprite
    if sliced:
        c["type_"] = "Sliced"
    c.update(extra)
    return c


def obj(name, comps, children=None, active=True):
    o = {"name": name, "components": comps}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def call(method, arg=None, target=HOME):
    b = {"target": target, "method": method}
    if arg is not None:
        b["argument"] = arg
    return b


def button(name, sprite, pos, size, calls, label=None, label_size=20, children=None, anchor=(0.5, 0.5),
           sliced=False, active=True, extra=None):
    comps = [rect(pos, size, anchor=anchor), image(sprite, sliced=sliced), {"type": "Button", "onClick": calls}]
    comps += extra or []
    kids = list(children or [])
    if label:
        kids.append(obj("Label", [rect((0, -size[1] / 2 - 16), (220, 28)), text(label, label_size, bold=True)]))
    return obj(name, comps, kids, active)


def wide_button(name, caption, pos, size, calls, sprite="button_normal", size_text=30, active=True, children=None):
    kids = [obj("Text", [rect(stretch=True), text(caption, size_text, bold=True)])] + list(children or [])
    return button(name, sprite, pos, size, calls, sliced=True, children=kids, active=active)


def dim():
    return obj("Dim", [rect(stretch=True), image(color=DIM)])


def panel_box(size, children, sprite="panel_dark", pos=(0, 0)):
    return obj("Panel", [rect(pos, size), image(sprite, sliced=True)], children)


def title(s, y, size=44, color=GOLD):
    return obj("Title", [rect((0, y), (700, 60)), text(s, size, bold=True, color=color)])


def body(s, pos, size, font=24, name="Body"):
    t = text(s, font)
    t["wrap"] = True
    return obj(name, [rect(pos, size), t])


# ---------------------------------------------------------------- boot

def boot_screen():
    return obj("BootScreen", [
        {"type": "Canvas", "sortingOrder": 0},
        {"type": "LoadingAnim", "progressTxt": "Percent", "loadingSlider": "Bar", "loadTime": 3},
    ], [
        obj("Background", [rect(stretch=True), image("sprites/menu_bg#bg", raycast=False)]),
        obj("Logo", [rect((0, 150), (680, 160)), image("logo", raycast=False)]),
        obj("Hint", [rect((0, -150), (700, 34)), text("Sharpening the darts...", 26, color=WHITE)]),
        obj("Bar", [rect((0, -200), (640, 28)), image("bar_back", sliced=True, raycast=False),
                    {"type": "Slider", "value": 0, "interactable": False, "fillRect": "Fill"}], [
            obj("Fill", [rect(stretch=True), image("bar_fill_gold", raycast=False)]),
            obj("Frame", [rect(stretch=True), image("bar_frame", sliced=True, raycast=False)]),
        ]),
        obj("Percent", [rect((0, -250), (200, 40)), text("0%", 30, bold=True, color=GOLD)]),
        # The network and update popups go here, over everything else.
        obj("Popups", [rect(stretch=True)]),
    ])


# ---------------------------------------------------------------- network and update windows
# Kept across scenes on canvases of their own, over everything else.

def network_popup():
    window = obj("NetworkWindowsUI", [rect(stretch=True)], [dim(), panel_box((560, 320), [
        title("No connection", 90),
        body("Check your connection and try again.", (0, 15), (480, 70), 26, name="Message"),
        wide_button("Retry", "Retry", (0, -90), (240, 80), [call("CloseWindow", target="/NetworkPopup")]),
    ])], active=False)
    return obj("NetworkPopup", [
        {"type": "Canvas", "sortingOrder": 100},
        {"type": "NetwrokPopUpUI", "NetworkWindowsUI": "NetworkWindowsUI",
         "retryButton": "NetworkWindowsUI/Panel/Retry"},
    ], [window])


def update_popup():
    window = obj("UpdateWindowsUI", [rect(stretch=True)], [dim(), panel_box((620, 320), [
        title("A new version is available", 90, 40),
        body("Update to get the newest levels and fixes.", (0, 15), (520, 70), 26, name="Message"),
        wide_button("Update", "Update", (-130, -90), (220, 80), []),
        wide_button("NotNow", "Not now", (130, -90), (220, 80), [], sprite="button2_normal"),
    ])], active=False)
    return obj("UpdatePopup", [
        {"type": "Canvas", "sortingOrder": 100},
        {"type": "NewUpdatesPopupUI", "UpdateWindowsUI": "UpdateWindowsUI",
         "uiNotNowButton": "UpdateWindowsUI/Panel/NotNow", "uiUpdateButton": "UpdateWindowsUI/Panel/Update"},
    ], [window])


# ---------------------------------------------------------------- main menu panels

def start_panel():
    row_y = -250
    bottom = [
        ("Shop", "btn_shop", call("OpenShop", True), "Shop"),
        ("Settings", MENU + "btn_settings", call("OpenSettings", True), "Settings"),
        ("Share", MENU + "btn_share", call("ShareButton"), "Share"),
        ("Rate", MENU + "btn_rate", call("OpenStoreLink"), "Rate"),
        ("Info", MENU + "btn_info", call("ShowHelper"), "Help"),
        ("Exit", MENU + "btn_exit", call("TurnExitPanel", True), "Quit"),
    ]
    xs = [-375 + i * 150 for i in range(len(bottom))]
    row = [button(n, s, (x, row_y), (96, 96), [c], label=lab) for (n, s, c, lab), x in zip(bottom, xs)]
    practice = obj("ModesBtnHolder", [rect((0, -20), (700, 200))], [
        button("Skill", MENU + "btn_practice", (-130, 20), (120, 120),
               [call("Open", target=".")], label="Test -Platform and Obstacles", label_size=18,
               extra=[{"type": "OpenScene", "sceneName": "Test -Platform and Obstacles"}]),
        button("Enemies", MENU + "btn_enemy", (130, 20), (120, 120),
               [call("Open", target=".")], label="Test -Enemies", label_size=18,
               extra=[{"type": "OpenScene", "sceneName": "Test -Enemies"}]),
        button("Back", "btn_back", (-320, 20), (72, 72), [call("levelMode")], label="Back"),
    ], active=False)
    coins = obj("Coins", [rect((-60, -44), (220, 56), anchor=(1, 1), pivot=(1, 0.5)),
                          image("panel_dark", sliced=True, raycast=False),
                          {"type": "MainMenuUpdateCoins", "coins": "Text"}], [
        obj("Icon", [rect((-84, 0), (36, 36)), image("hud_coin", raycast=False)]),
        obj("Text", [rect((18, 0), (150, 44)), text("0", 30, "MiddleRight", bold=True, color=GOLD)]),
    ])
    offer = button("SpecialOffer", "shop_offer", (90, -150), (96, 96), [call("openSpecialOffer")], label="Offer",
                   anchor=(0, 1), children=[obj("Badge", [rect((36, 36), (40, 40)), image(MENU + "badge", raycast=False)], [
                       obj("Text", [rect(stretch=True), text("%", 22, bold=True)])])])
    bell = button("Notice", MENU + "btn_bell", (90, -290), (88, 88), [call("openNotice")], label="News", anchor=(0, 1))
    promo = obj("Promotion", [rect((-150, -20), (220, 260), anchor=(1, 0.5)), image(MENU + "promo_frame", sliced=True),
                              {"type": "Button", "onClick": [call("openInGameAds")]}], [
        obj("Caption", [rect((0, 100), (200, 30)), text("ALSO TRY", 22, bold=True, color=GOLD)]),
        obj("Picture", [rect((0, 10), (160, 120)), image(MENU + "promo_frame", sliced=True, raycast=False)]),
        obj("Name", [rect((0, -80), (200, 40)), dict(text("", 24, bold=True), richText=True)]),
    ])
    remove_ads = wide_button("RemoveAds", "REMOVE ADS $", (170, 60), (300, 64), [call("RemoveAds")],
                             sprite="button2_normal", size_text=24)
    remove_ads["components"][0] = rect((-148, -118), (272, 56), anchor=(1, 1))
    return obj("StartMenu", [rect(stretch=True), {"type": "PanelGroup"}, {"type": "MainMenu_StartMenu"}], [
        obj("Logo", [rect((0, 220), (680, 160)), image("logo", raycast=False)]),
        coins,
        wide_button("Play", "PLAY", (0, 40), (300, 96), [call("OpenWorldChoose")], size_text=44),
        wide_button("Practice", "PRACTICE", (0, -70), (300, 72), [call("practiseMode")], sprite="button2_normal"),
        practice, offer, bell, promo, remove_ads,
    ] + row)


def level_button(n, x, y):
    stars = [obj("Star%d" % k, [rect((sx, 0), (30, 30)), image("scroll_full", raycast=False)])
             for k, sx in zip((1, 2, 3), (-34, 0, 34))]
    return obj("Level%d" % n, [
        rect((x, y), (150, 150)), image(MENU + "map_button"),
        {"type": "Button", "onClick": [call("LoadScene", target=".")]},
        {"type": "Animator", "controller": "anim/ui_level_current.controller.json"},
        # The first level opens with the story comic, which then plays the level.
        {"type": "MainMenu_Level", "levelNumber": n, "loadSceneManual": n == 1, "TextLevel": "Number", "imgLock": "Lock", "imgOpen": "Current",
         "imgPass": "Passed", "imgSoon": "Soon", "StarGroup": "Stars", "Star1": "Stars/Star1", "Star2": "Stars/Star2",
         "Star3": "Stars/Star3"},
    ], [
        obj("Current", [rect((0, 0), (176, 176)), image(MENU + "map_current", raycast=False)]),
        obj("Number", [rect((0, 14), (120, 70)), text(str(n), 56, bold=True, color="#6A3C20")]),
        obj("Lock", [rect((0, 14), (80, 80)), image("level_lock", raycast=False)]),
        obj("Passed", [rect((52, 52), (40, 40)), image(MENU + "map_pass", raycast=False)]),
        obj("Stars", [rect((0, -40), (120, 34))], stars),
        obj("Soon", [rect((0, -52), (130, 36)), image(MENU + "map_soon", sliced=True, raycast=False)], [
            obj("Text", [rect(stretch=True), text("SOON", 20, bold=True)])]),
    ])


def level_map():
    pages = []
    for p in range(PAGES):
        buttons = []
        for i in range(PER_PAGE):
            n = p * PER_PAGE + i + 1
            col, row = i % 5, i // 5
            buttons.append(level_button(n, -420 + col * 210, 70 - row * 220))
        world = obj("World", [rect((0, 250), (360, 64)), image("banner", sliced=True, raycast=False),
                              {"type": "MainMenu_World", "worldNumber": p + 1, "Locked": "Locked"}], [
            obj("Text", [rect((0, 4), (320, 50)), text("WORLD %d: %s" % (p + 1, WORLDS[p]), 30, bold=True)]),
            obj("Locked", [rect((150, 0), (40, 40)), image("level_lock", raycast=False)], active=False),
        ])
        pages.append(obj("Page%d" % (p + 1), [rect((p * PAGE_W, 0), (PAGE_W, 720))], [world] + buttons))
    dots = [obj("Dot%d" % (k + 1), [rect((-40 + k * 40, 40), (20, 20), anchor=(0.5, 0)), image(MENU + "dot", raycast=False)])
            for k in range(PAGES)]
    return obj("WorldsChoose", [
        rect(stretch=True), {"type": "PanelGroup"},
        {"type": "MapControllerUI", "BlockLevel": "Block", "howManyBlocks": PAGES, "step": PAGE_W,
         "levelPerBlock": PER_PAGE, "Dots": ["Dots/Dot%d" % (k + 1) for k in range(PAGES)], "music": "audio/music/map.wav",
         "btnNext": "Next", "btnPre": "Previous"},
    ], [
        obj("Block", [rect((0, -20), (PAGE_W, 720), anchor=(0.5, 0.5), pivot=(0.5, 0.5))], pages),
        button("Previous", "btn_back", (70, 0), (96, 96), [call("Pre", target="..")], anchor=(0, 0.5)),
        button("Next", "btn_next", (-70, 0), (96, 96), [call("Next", target="..")], anchor=(1, 0.5)),
        button("Back", "btn_home", (70, -60), (88, 88), [call("OpenStartMenu")], anchor=(0, 1)),
        obj("Dots", [rect(stretch=True)], dots),
    ], active=False)


def settings_panel():
    return obj("Settings", [rect(stretch=True)], [dim(), panel_box((620, 460), [
        title("SETTINGS", 180),
        button("Sound", "btn_sound", (-180, 50), (104, 104), [call("TurnSound")], label="Sound"),
        button("Music", "btn_music", (0, 50), (104, 104), [call("TurnMusic")], label="Music"),
        button("Contact", MENU + "btn_mail", (180, 50), (104, 104), [call("OpenContactUs")], label="Contact us"),
        wide_button("Terms", "Terms", (-140, -110), (220, 56), [call("Terms")], sprite="button2_normal", size_text=24),
        wide_button("Privacy", "Privacy", (140, -110), (220, 56), [call("Policy")], sprite="button2_normal", size_text=24),
        button("Close", "btn_close", (290, 210), (72, 72), [call("OpenSettings", False)]),
    ])], active=False)


def notice_panel():
    return obj("Notice", [rect(stretch=True)], [dim(), panel_box((720, 440), [
        title("NEWS", 170),
        body("", (0, 0), (640, 240), 26, name="Details"),
        wide_button("Close", "OK", (0, -160), (220, 64), [call("closeNotice")]),
    ])], active=False)


def finish_game_panel():
    return obj("FinishGame", [rect(stretch=True)], [dim(), panel_box((760, 440), [
        title("YOU DID IT!", 160, 52),
        body("You have finished every level there is, scrolls and all. New worlds are on their way; "
             "until then, go back and find the scrolls you missed.", (0, 10), (660, 180), 26),
        wide_button("Close", "OK", (0, -150), (220, 64), [call("FinishGameClose")]),
    ])], active=False)


def exit_panel():
    return obj("ExitPanel", [rect(stretch=True)], [dim(), panel_box((600, 320), [
        title("LEAVE THE GAME?", 90),
        body("Your progress is saved.", (0, 20), (520, 40), 26),
        wide_button("No", "STAY", (-130, -90), (220, 70), [call("TurnExitPanel", False)]),
        wide_button("Yes", "QUIT", (130, -90), (220, 70), [call("Exit")], sprite="button2_normal"),
    ])], active=False)


def terms_window():
    return obj("TermsWindow", [rect(stretch=True)], [dim(), panel_box((760, 460), [
        title("WELCOME!", 180, 52),
        body("Before you start: the game keeps your progress on this computer and counts how it is played "
             "(levels started and finished, buttons pressed) to make it better. Read the terms and the "
             "privacy notice, then accept to play.", (0, 40), (680, 200), 25),
        wide_button("Terms", "Terms", (-220, -150), (200, 60), [call("Terms")], sprite="button2_normal", size_text=24),
        wide_button("Privacy", "Privacy", (0, -150), (200, 60), [call("Policy")], sprite="button2_normal", size_text=24),
        wide_button("Accept", "Accept", (220, -150), (200, 60), [call("Accept")], size_text=28),
    ])], active=False)


def loading_screen():
    return obj("LoadingScreen", [rect(stretch=True)], [
        obj("Back", [rect(stretch=True), image("sprites/menu_bg#bg")]),
        obj("Shade", [rect(stretch=True), image(color="#10182099", raycast=False)]),
        obj("Title", [rect((0, 40), (500, 60)), text("LOADING...", 44, bold=True)]),
        obj("Bar", [rect((0, -40), (640, 28)), image("bar_back", sliced=True, raycast=False),
                    {"type": "Slider", "value": 0, "interactable": False, "fillRect": "Fill"}], [
            obj("Fill", [rect(stretch=True), image("bar_fill_gold", raycast=False)]),
            obj("Frame", [rect(stretch=True), image("bar_frame", sliced=True, raycast=False)]),
        ]),
        obj("Percent", [rect((0, -90), (200, 40)), text("0%", 30, bold=True, color=GOLD)]),
    ], active=False)


def help_overlay():
    return obj("Help", [rect(stretch=True)], [dim(), panel_box((760, 460), [
        title("HOW TO PLAY", 180),
        body("Arrows run, Space jumps (twice for a double jump, against a wall to jump off it), J swings the "
             "sword, K throws a dart, L a power dart, Left Shift dodges, Escape pauses.\n\nIn the menus the "
             "arrows or the pad move between buttons, Enter or A presses, Escape or B goes back.",
             (0, 20), (680, 260), 24),
        wide_button("Close", "OK", (0, -170), (220, 60), [call("HideHelper")]),
    ])], active=False)


def developer_panel():
    row = [("Clear all", call("clearAll")), ("Unlock all", call("unlockAll")), ("Coins", call("giveUnlmtdCoins")),
           ("Reset", call("Reset", target="/MainMenu/Developer")), ("Unlock levels", call("UnlockAllLevels", target="/MainMenu/WorldsChoose"))]
    kids = [title("DEVELOPER", 110, 36)]
    for i, (cap, c) in enumerate(row):
        kids.append(wide_button("B%d" % i, cap, (-360 + i * 180, 0), (170, 56), [c], sprite="button2_normal", size_text=20))
    kids.append(button("Close", "btn_close", (440, 110), (64, 64), [call("ToggleDeveloperPanel")]))
    return obj("Developer", [rect(stretch=True), {"type": "ResetData"}], [dim(), panel_box((960, 300), kids)],
               active=False)


def main_menu():
    home = {"type": "MainMenuHomeScene",
            "gdprWindow": "TermsWindow", "AdsHolder": "StartMenu/Promotion", "iconImg": "StartMenu/Promotion/Picture",
            "gameName": "StartMenu/Promotion/Name", "NoticeHolder": "StartMenu/Notice",
            "NoticeDetails": "Notice/Panel/Details", "specialOfferPanel": "SpecialOffer",
            "specialOfferbtn": "StartMenu/SpecialOffer", "practiseModebtn": "StartMenu/Practice",
            "levelModebtn": "StartMenu/Play", "settingBtn": "StartMenu/Settings", "shopBtn": "StartMenu/Shop",
            "removeAdBtn": "StartMenu/RemoveAds", "contactusBtn": "Settings/Panel/Contact",
            "shareBtn": "StartMenu/Share", "rateButton": "StartMenu/Rate", "modesBtnHolder": "StartMenu/ModesBtnHolder",
            "AnnouncementUI": "Notice", "StartMenu": "StartMenu", "WorldsChoose": "WorldsChoose",
            "LoadingScreen": "LoadingScreen", "Shop": "Shop", "Settings": "Settings",
            "removeBtnTxt": "StartMenu/RemoveAds/Text", "adRewardsTxt": "Shop/Panel/VideoCoins",
            "finishGame": "FinishGame", "exitPanel": "ExitPanel",
            "soundImage": "Settings/Panel/Sound", "musicImage": "Settings/Panel/Music",
            "soundImageOn": UI + "btn_sound", "soundImageOff": UI + "btn_sound_off",
            "musicImageOn": UI + "btn_music", "musicImageOff": UI + "btn_music_off",
            "slider": "LoadingScreen/Bar", "progressText": "LoadingScreen/Percent", "developerPanel": "Developer",
            "sharePicture": "sprites/share.png", "focusFrame": "FocusFrame"}
    return obj("MainMenu", [
        {"type": "Canvas", "sortingOrder": 0},
        home,
        {"type": "MainMenuHelper", "Helper": "Help"},
    ], [
        obj("Backdrop", [rect(stretch=True), image("sprites/menu_bg#bg", raycast=False)]),
        start_panel(), level_map(), settings_panel(), shop_panel(), special_offer_panel(), notice_panel(),
        help_overlay(), finish_game_panel(), exit_panel(), terms_window(), developer_panel(),
        {"name": "NotEnoughCoins", "prefab": "ui/NotEnoughCoinsPanel"}, loading_screen(),
        obj("Fade", [rect(stretch=True), image(color="#00000000", raycast=False),
                     {"type": "BlackScreenSprite", "image": "."}]),
        obj("FocusFrame", [rect((0, 0), (100, 100)), image(MENU + "focus", sliced=True, raycast=False)], active=False),
    ])


# ---------------------------------------------------------------- shop

SHOP = "sprites/shop#"
SHOP_ROWS = "/MainMenu/Shop/Panel/Rows"
TABS = [("Coins", "COINS"), ("Upgrades", "UPGRADES"), ("Items", "ITEMS"), ("Heroes", "HEROES")]


def card_back(size):
    return image(SHOP + "card", sliced=True, raycast=False)


def coin_icon(pos, size=28):
    return obj("Coin", [rect(pos, (size, size)), image("hud_coin", raycast=False)])


def shop_row(name, kind, pos, icon, caption, coins_price, sound="audio/sfx/purchase.wav"):
    """A ShopItemUI card: icon, amount, caption and the buy button with its price."""
    size = (260, 160)
    price = [obj("Price", [rect((14 if coins_price else 0, 0), (120, 40)), text("", 24, bold=True)])]
    if coins_price:
        price.append(coin_icon((-52, 0)))
    buy_kids = price
    comp = {"type": "ShopItemUI", "itemType": kind, "priceTxt": "Buy/Price", "rewardedTxt": "Amount",
            "soundRewarded": sound}
    kids = [
        obj("Icon", [rect((-80, 30), (64, 64)), image(icon, raycast=False, preserveAspect=True)]),
        obj("Amount", [rect((40, 44), (150, 40)), text("", 28, bold=True, color=GOLD)]),
        obj("Caption", [rect((40, 10), (150, 28)), text(caption, 20)]),
    ]
    if kind == "buyLive":
        comp["buyBtnTxt"] = "Buy/Label"
        buy_kids = [obj("Label", [rect((-56, 0), (76, 36)), text("BUY", 22, bold=True)]),
                    obj("Price", [rect((36, 0), (80, 40)), text("", 24, bold=True)]), coin_icon((90, 0), 24)]
    if kind == "watchVideo":
        comp["watchVideocontainer"] = "Buy"
        comp["rewardTimeCountDownTxt"] = "Countdown"
        buy_kids = [obj("Play", [rect((-60, 0), (36, 36)), image(SHOP + "shop_video", raycast=False)]),
                    obj("Price", [rect((24, 0), (120, 40)), text("", 24, bold=True)])]
        kids.append(obj("Countdown", [rect((0, -45), (220, 50)), text("", 26, bold=True, color=GOLD)]))
    kids.append(obj("Buy", [rect((0, -45), (220, 56)), image("button_normal", sliced=True),
                            {"type": "Button", "onClick": [call("Buy", target="..")]}], buy_kids))
    return obj(name, [rect(pos, size), card_back(size), comp], kids)


def coins_page():
    rows = [
        shop_row("Darts", "buyDart", (-280, 85), "shop_dart", "darts", True),
        shop_row("Lives", "buyLive", (0, 85), "shop_life", "lives", True),
        shop_row("Video", "watchVideo", (280, 85), SHOP + "shop_video", "coins for a video", False,
                 sound="audio/sfx/coin.wav"),
        shop_row("SmallPack", "iap1", (-140, -85), "shop_coins_1", "coins", False),
        shop_row("LargePack", "iap3", (140, -85), "shop_coins_3", "coins", False),
    ]
    return obj("Coins", [rect((0, -25), (840, 340))], rows)


UPGRADES = [("sword", "Sword Power", "shop_sword", "Upgrade"), ("dart", "Dart Power", "shop_dart", "Upgrade"),
            ("dartHoler", "Dart Capacity", "shop_capacity", "Upgrade"),
            ("doggeRecharge", "Dodge Recharge", "shop_dodge", "Upgrade"), ("buyLifes", "Lives", "shop_life", "BuyLifes")]


def upgrade_row(i, kind, name, icon, method):
    y = 130 - i * 65
    dots = [obj("Dot%d" % (k + 1), [rect((-70 + k * 34, 0), (26, 26)), image(SHOP + "dot_off", raycast=False)])
            for k in range(5)]
    return obj(kind, [rect((0, y), (800, 58)), card_back((800, 58)), {
        "type": "UpgradeItemUI", "upgradeType": kind, "itemName": name,
        "itemUpgrade": [{"price": 100, "power": 1} for _ in range(5)],
        "upgradeDots": ["Dots/Dot%d" % (k + 1) for k in range(5)],
        "dotImageOn": SHOP + "dot_on", "dotImageOff": SHOP + "dot_off",
        "nameTxt": "Name", "extraTxt": "Extra", "coinTxt": "Price", "upgradeButton": "Button"}], [
        obj("Icon", [rect((-365, 0), (46, 46)), image(icon, raycast=False)]),
        obj("Name", [rect((-240, 10), (190, 28)), text(name, 22, "MiddleLeft", bold=True)]),
        obj("Extra", [rect((-240, -14), (190, 24)), text("", 18, "MiddleLeft", color=GOLD)]),
        obj("Dots", [rect((0, 0), (200, 30))], dots),
        coin_icon((150, 0)),
        obj("Price", [rect((222, 0), (110, 36)), text("", 24, "MiddleLeft", bold=True)]),
        obj("Button", [rect((340, 0), (96, 46)), image("button_normal", sliced=True),
                       {"type": "Button", "onClick": [call(method, target="..")]}], [
            obj("Text", [rect(stretch=True), text("BUY", 22, bold=True)])]),
    ])


def upgrades_page():
    return obj("Upgrades", [rect((0, -25), (840, 340))],
               [upgrade_row(i, *u) for i, u in enumerate(UPGRADES)], active=False)


ITEMS = [("Life", "shop_life", "1 life", "BuyLive", "livePriceTxt", None),
         ("Dart", "shop_dart", "1 dart", "BuyBullet", "bulletPriceTxt", "bulletTxt"),
         ("PowerDart", SHOP + "shop_power_dart", "1 power dart", "BuyPowerBullet", "powerBulletPriceTxt",
          "powerBulletTxt"),
         ("God", SHOP + "shop_god", "1 god mode", "BuyGodItem", "godPriceTxt", "godItemTxt")]


def items_page():
    comp = {"type": "MainMenuShopItems", "boughtSound": "audio/sfx/purchase.wav", "boughtSoundVolume": 0.5,
            "normalBtn": "Dart"}
    cards = []
    for i, (name, icon, caption, method, price_field, count_field) in enumerate(ITEMS):
        comp[price_field] = name + "/Buy/Price"
        if count_field:
            comp[count_field] = name + "/Count"
        cards.append(obj(name, [rect((-300 + i * 200, 0), (180, 250)), card_back((180, 250))], [
            obj("Icon", [rect((0, 64), (72, 72)), image(icon, raycast=False)]),
            obj("Caption", [rect((0, 6), (170, 30)), text(caption, 22, bold=True)]),
            obj("Count", [rect((0, -26), (170, 28)), text("", 20, color=GOLD)]),
            obj("Buy", [rect((0, -82), (150, 52)), image("button_normal", sliced=True),
                        {"type": "Button", "onClick": [call(method, target="../..")]}], [
                coin_icon((-40, 0), 26),
                obj("Price", [rect((16, 0), (80, 40)), text("", 24, bold=True)])]),
        ]))
    return obj("Items", [rect((0, -25), (840, 340)), comp], cards, active=False)


HEROES = [(1, "NINJA", True, 0), (2, "RONIN", False, 200), (3, "MONK", False, 300)]


def heroes_page():
    cards = []
    for i, (cid, name, unlocked, price) in enumerate(HEROES):
        cards.append(obj("Hero%d" % cid, [
            rect((-270 + i * 270, 0), (240, 320)), image(SHOP + "card", sliced=True),
            {"type": "Button", "onClick": [call("Pick", target=".")]},
            {"type": "MainMenu_ChracterChoose", "characterID": cid, "price": price,
             "CharacterTemplate": {"prefab": "player/Hero%d" % cid}, "unlockDefault": unlocked,
             "UnlockButton": "Unlock", "pricetxt": "Unlock/Price", "state": "State",
             "pickSound": "audio/sfx/powerup.wav"},
        ], [
            obj("Portrait", [rect((0, 56), (150, 150)),
                             image("sprites/hero#hero%d_idle_0" % cid, raycast=False, preserveAspect=True)]),
            obj("Name", [rect((0, -40), (220, 34)), text(name, 28, bold=True, color=GOLD)]),
            obj("State", [rect((0, -78), (220, 30)), text("", 22)]),
            obj("Unlock", [rect((0, -122), (190, 52)), image("button2_normal", sliced=True),
                           {"type": "Button", "onClick": [call("Unlock", target="..")]}], [
                obj("Lock", [rect((-62, 0), (34, 34)), image(SHOP + "shop_lock", raycast=False)]),
                obj("Price", [rect((14, 0), (90, 40)), text(str(price), 24, bold=True)]),
                coin_icon((68, 0), 26)], active=not unlocked),
        ]))
    return obj("Heroes", [rect((0, -25), (840, 340))], cards, active=False)


def shop_panel():
    tabs = [obj(name + "Tab", [rect((-315 + i * 210, 175), (200, 44)), image(SHOP + ("tab_on" if i == 0 else "tab"), sliced=True),
                               {"type": "Button", "onClick": [call("ShowPage", i, target=SHOP_ROWS)]}], [
        obj("Text", [rect(stretch=True), text(cap, 22, bold=True)])]) for i, (name, cap) in enumerate(TABS)]
    rows = obj("Rows", [rect((0, -10), (840, 400)), {
        "type": "ShopTabs", "pages": [name for name, _ in TABS], "tabs": [name + "Tab" for name, _ in TABS],
        "tabOn": SHOP + "tab_on", "tabOff": SHOP + "tab"}],
        tabs + [coins_page(), upgrades_page(), items_page(), heroes_page()])
    return obj("Shop", [rect(stretch=True)], [dim(), panel_box((900, 560), [
        title("SHOP", 230),
        rows,
        obj("VideoCoins", [rect((0, -240), (400, 36)), text("+100 Coins", 26, bold=True, color=GOLD)]),
        button("Close", "btn_close", (430, 260), (72, 72), [call("OpenShop", False)]),
    ])], active=False)


def special_offer_panel():
    offer = "/MainMenu/SpecialOffer"
    content = obj("Content", [rect((0, -10), (580, 280))], [
        obj("Picture", [rect((-190, 30), (150, 150)), image("shop_offer", raycast=False, preserveAspect=True)]),
        obj("Money", [rect((60, 90), (320, 44))], [
            coin_icon((-130, 0), 36),
            obj("Text", [rect((20, 0), (250, 44)), text("10000 Coins", 30, "MiddleLeft", bold=True, color=GOLD)])]),
        obj("Plus", [rect((60, 50), (60, 36)), text("+", 30, bold=True)]),
        obj("NoAds", [rect((60, 10), (320, 44))], [
            obj("Icon", [rect((-130, 0), (40, 40)), image("shop_noads", raycast=False)]),
            obj("Text", [rect((20, 0), (250, 44)), text("NO ADS", 30, "MiddleLeft", bold=True)])]),
        obj("OldPrice", [rect((-40, -55), (140, 40)), text("4.99", 26, color="#8A8A9A")]),
        obj("NewPrice", [rect((110, -55), (140, 44)), text("1.99", 34, bold=True, color=GOLD)]),
        obj("Discount", [rect((230, 110), (110, 110)), image(MENU + "badge", raycast=False)], [
            obj("Text", [rect(stretch=True), dict(text("60%\nOff", 24, bold=True), wrap=True)])]),
        wide_button("Buy", "BUY", (0, -115), (240, 60), [call("Buy", target=offer)], size_text=30),
    ])
    return obj("SpecialOffer", [rect(stretch=True), {
        "type": "SpecialOffer", "OfferImage": "Panel/Content/Picture", "Icons": UI + "shop_offer",
        "moneyHolder": "Panel/Content/Money", "noAdsHolder": "Panel/Content/NoAds",
        "adsIcon": "Panel/Content/NoAds/Icon", "discountLabel": "Panel/Content/Discount",
        "plusTxt": "Panel/Content/Plus", "oldPriceTxt": "Panel/Content/OldPrice",
        "newPriceTxt": "Panel/Content/NewPrice", "discountTxt": "Panel/Content/Discount/Text",
        "moneyTxt": "Panel/Content/Money/Text"}], [dim(), panel_box((640, 440), [
        title("SPECIAL OFFER", 170),
        content,
        button("Close", "btn_close", (300, 200), (72, 72), [call("Back"), call("closeOffer", target=offer)]),
    ])], active=False)


# ---------------------------------------------------------------- files

def write(path, node):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(node, f, indent=1)
        f.write("\n")


def services():
    return [{"name": s, "prefab": "app/" + s} for s in SERVICES]


def main():
    write(os.path.join(PREFABS, "app", "RemoteConfigManager.prefab.json"),
          obj("RemoteConfigManager", [{"type": "RemoteConfigManager"}]))
    write(os.path.join(PREFABS, "app", "AnalyticsEvents.prefab.json"),
          obj("AnalyticsEvents", [{"type": "AnalyticsEvents"}]))
    # The frame-time overlay is for --stats; the window keeps the size the player chose.
    write(os.path.join(PREFABS, "app", "GameMode.prefab.json"),
          obj("GameMode", [{"type": "GameMode", "showInfor": False, "setScreenResolution": False}]))
    # The coin video cools down for an hour of wall-clock time.
    write(os.path.join(PREFABS, "app", "AdsManager.prefab.json"),
          obj("AdsManager", [{"type": "AdsManager", "timePerWatch": 3600}]))
    write(os.path.join(PREFABS, "app", "Purchaser.prefab.json"), obj("Purchaser", [{"type": "Purchaser"}]))
    write(os.path.join(PREFABS, "app", "DirectAdController.prefab.json"),
          obj("DirectAdController", [{"type": "DirectAdController"}]))
    write(os.path.join(PREFABS, "app", "CharacterHolder.prefab.json"),
          obj("CharacterHolder", [{"type": "CharacterHolder",
                                   "Characters": [{"prefab": "player/Hero%d" % n} for n in (1, 2, 3)]}]))
    write(os.path.join(PREFABS, "app", "NetworkPopup.prefab.json"), fix(network_popup()))
    write(os.path.join(PREFABS, "app", "UpdatePopup.prefab.json"), fix(update_popup()))
    write(os.path.join(PREFABS, "ui", "BootScreen.prefab.json"), fix(boot_screen()))
    write(os.path.join(PREFABS, "ui", "MainMenu.prefab.json"), fix(main_menu()))
    camera = {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
              "components": [{"type": "Camera", "orthographicSize": 5.625, "backgroundColor": "#2A3A78"}]}
    write(os.path.join(SCENES, "Boot.scene.json"), {"name": "Boot", "objects": [
        camera, *services(),
        {"name": "DefaultValue", "components": [{"type": "DefaultValue"}]},
        {"name": "NotificationScheduler", "components": [{"type": "NotificationScheduler"}]},
        {"name": "BootScreen", "prefab": "ui/BootScreen"},
    ]})
    write(os.path.join(SCENES, "MainMenu.scene.json"), {"name": "MainMenu", "objects": [
        camera,
        {"name": "DefaultValue", "components": [{"type": "DefaultValue"}]},
        {"name": "SoundManager", "components": [{
            "type": "SoundManager", "musicsMenu": "audio/music/menu.wav", "musicMenuVolume": 0.5,
            "musicWorldChoose": "audio/music/map.wav", "musicLevelChoose": "audio/music/map.wav",
            "musicsGame": "audio/music/menu.wav", "musicsGameVolume": 0.5,
            "beginSoundInMainMenu": "audio/sfx/menu_open.wav", "soundClick": "audio/sfx/click.wav",
            "soundPurchased": "audio/sfx/purchase.wav", "soundUpgrade": "audio/sfx/upgrade.wav",
            "soundNotEnoughCoin": "audio/sfx/not_enough.wav"}]},
        {"name": "ScreenShots", "components": [{"type": "ScreenShotManager"}]},
        {"name": "MainMenu", "prefab": "ui/MainMenu"},
    ]})


if __name__ == "__main__":
    main()
