#!/usr/bin/env python3
"""Writes the pickup prefabs (assets/prefabs/level) and their animation controllers (assets/anim).

Run from the repository root after changing the art or the tuning here; the files are committed.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def write(rel, data):
    path = os.path.join(ROOT, "assets", rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def loop_controller(name, atlas, frames, fps):
    return {
        "atlas": atlas,
        "parameters": [],
        "clips": [{"name": name, "fps": fps, "frames": frames}],
        "defaultState": "Spin",
        "states": [{"name": "Spin", "clip": name, "loop": True}],
        "transitions": [],
        "anyState": [],
    }


def frames(prefix, n):
    return [f"{prefix}_{i}" for i in range(n)]


SPARKLE = {"prefab": "fx/PickupSparkle"}


def sprite(atlas_frame, layer="Item", order=0, color=None):
    c = {"type": "SpriteRenderer", "sprite": f"sprites/{atlas_frame}", "sortingLayerName": layer}
    if order:
        c["sortingOrder"] = order
    if color:
        c["color"] = color
    return c


def item(name, frame_prefix, count, fps, radius, item_fields, tag=None):
    ctrl = f"anim/item_{frame_prefix}.controller.json"
    write(ctrl[len(""):], loop_controller(frame_prefix, "sprites/items", frames(frame_prefix, count), fps))
    obj = {
        "name": name,
        "layer": "Item",
        "components": [
            sprite(f"items#{frame_prefix}_0"),
            {"type": "Animator", "controller": ctrl},
            {"type": "CircleCollider", "radius": radius, "isTrigger": True},
        ] + item_fields,
    }
    if tag:
        obj["tag"] = tag
    write(f"prefabs/level/{name}.prefab.json", obj)


def main():
    # Effects.
    write("prefabs/fx/PickupSparkle.prefab.json", {
        "name": "PickupSparkle",
        "components": [
            sprite("fx#sparkle_0", "Effect"),
            {"type": "Animator", "controller": "anim/fx_sparkle.controller.json"},
            {"type": "PooledEffect", "lifeTime": 0.35},
        ],
    })
    write("prefabs/fx/BoxBurst.prefab.json", {
        "name": "BoxBurst",
        "components": [
            sprite("fx#smoke_0", "Effect"),
            {"type": "Animator", "controller": "anim/fx_smoke.controller.json"},
            {"type": "PooledEffect", "lifeTime": 0.5},
        ],
    })

    # Small items.
    def small(kind, sound, vol=0.8, amount=None):
        f = {"type": "ItemType", "itemType": kind, "sound": f"audio/sfx/{sound}.wav", "soundVol": vol,
             "effect": SPARKLE}
        if amount is not None:
            f["amount"] = amount
        return f

    item("Coin", "coin", 6, 10, 0.25, [small("coin", "coin", 0.6)], tag="Coin")
    item("DartBundle", "dart_bundle", 2, 3, 0.3, [small("dart", "powerup", 0.7, amount=3)])
    item("Heart", "heart", 4, 8, 0.3, [small("hearth", "heart")])
    item("TripleDart", "power_dart", 4, 12, 0.3, [small("tripleDart", "powerup")])

    # Scrolls, one prefab; the level sets the ID of each (1, 2, 3).
    item("Scroll", "scroll", 4, 6, 0.35, [
        {"type": "ScrollItem", "ID": 1, "sound": "audio/sfx/scroll.wav", "effect": SPARKLE}])
    item("Key", "key", 4, 8, 0.3, [
        {"type": "KeyItem", "sound": "audio/sfx/key.wav", "effect": SPARKLE}])

    # Power-ups.
    item("MagnetItem", "magnet", 4, 6, 0.35, [
        {"type": "MagnetItem", "timeUse": 10, "Effect": SPARKLE, "sound": "audio/sfx/powerup.wav",
         "soundVolume": 0.5}])
    item("SpeedItem", "speed", 4, 10, 0.35, [
        {"type": "SpeedItem", "mulSpeed": 1.5, "time": 10, "Effect": SPARKLE, "sound": "audio/sfx/powerup.wav",
         "allowShadowEffect": True, "soundVolume": 0.5}])
    item("GodItem", "god", 4, 8, 0.35, [
        {"type": "GodItemProp", "useImmediately": True, "numberAddIfNoUseImmediately": 3,
         "sound": "audio/sfx/powerup.wav"}])

    # The magnet field the hero carries: a child of the hero, with a body of its own so that what
    # it touches is not taken for the hero's own contacts.
    write("prefabs/level/Magnet.prefab.json", {
        "name": "Magnet",
        "layer": "Trigger",
        "transform": {"position": [0, 0.55, 0]},
        "components": [
            {"type": "RigidBody", "bodyType": "Kinematic"},
            {"type": "CircleCollider", "radius": 3.5, "isTrigger": True},
            {"type": "Magnet", "icon": "Icon"},
        ],
        "children": [{
            "name": "Icon",
            "transform": {"position": [0, 1.1, 0], "scale": [0.6, 0.6, 1]},
            "components": [sprite("items#magnet_0", "Effect")],
        }],
    })

    # Breakable treasure box: breaks on any hit and drops coins, sometimes a heart or darts.
    write("prefabs/level/TreasureBox.prefab.json", {
        "name": "TreasureBox",
        "layer": "Ground",
        "tag": "Ground",
        "components": [
            sprite("objects#crate_1", "Ground"),
            {"type": "BoxCollider", "size": [1, 1], "offset": [0, 0.5]},
            {"type": "BrokenTreasure", "blockTyle": "Destroyable", "destroyFX": {"prefab": "fx/BoxBurst"},
             "volume": 0.6, "sound": "audio/sfx/hit.wav"},
            {"type": "EnemySpawnItem", "useSpawn": True, "spawnNumber": 2, "chanceSpawn": 0.5,
             "randomChanceItem": [{"prefab": "level/Coin"}, {"prefab": "level/Heart"},
                                  {"prefab": "level/DartBundle"}],
             "useForceSpawnItem": True, "forceSpawnRandomItem": [{"prefab": "level/Coin"}],
             "sound": "audio/sfx/coin.wav", "localOffset": [0, 1], "spawnForce": [1.5, 4]},
        ],
    })

    # Finish flag: waves once the level is finished.
    write("anim/level_finish_flag.controller.json", {
        "atlas": "sprites/objects",
        "parameters": [{"name": "finish", "type": "bool"}],
        "clips": [{"name": "idle", "fps": 6, "frames": ["finish_0"]},
                  {"name": "wave", "fps": 6, "frames": frames("finish", 4)}],
        "defaultState": "Idle",
        "states": [{"name": "Idle", "clip": "idle", "loop": True},
                   {"name": "Wave", "clip": "wave", "loop": True}],
        "transitions": [{"from": "Idle", "to": "Wave", "conditions": [{"parameter": "finish", "is": True}]}],
        "anyState": [],
    })
    write("prefabs/level/FinishFlag.prefab.json", {
        "name": "FinishFlag",
        "layer": "Trigger",
        "tag": "Finish",
        "components": [
            sprite("objects#finish_0"),
            {"type": "Animator", "controller": "anim/level_finish_flag.controller.json"},
            {"type": "BoxCollider", "size": [1, 2], "offset": [0, 1], "isTrigger": True},
            {"type": "GameFinishFlag", "sound": "audio/sfx/finish.wav"},
        ],
    })

    # Gates: the moving part is "Door"; the hero test looks around the gate's foot.
    def gate(name, locked):
        return {
            "name": name,
            "components": [
                {"type": "TheGate", "gate": "Door", "speed": 2, "moveY": 3, "checkingRadius": 1.0,
                 "isLocked": locked, "buttonTrigger": "Prompt", "statusDoorSr": "Status",
                 "lockedSprite": "sprites/objects#door_locked", "openImage": "sprites/objects#door_open",
                 "soundOpen": "audio/sfx/gate_open.wav", "soundLocked": "audio/sfx/not_enough.wav",
                 "soundUnlock": "audio/sfx/key.wav",
                 "lockMessage": {"message": "Need a key", "localTextOffset": [0, 3.5],
                                 "textColor": [1, 0.4, 0.3, 1]},
                 "unlockMessage": {"message": "Unlocked!", "localTextOffset": [0, 3.5],
                                   "textColor": [1, 0.92, 0.016, 1]}},
            ],
            "children": [
                {"name": "Door", "layer": "Ground", "tag": "Ground",
                 "components": [sprite("objects#gate_0", "Ground"),
                                {"type": "BoxCollider", "size": [1, 3], "offset": [0, 1.5]}]},
                {"name": "Status", "transform": {"position": [0, 3.1, 0], "scale": [0.5, 0.5, 1]},
                 "components": [sprite("objects#door_locked" if locked else "objects#door_open", "Item", 1)]},
                {"name": "Prompt", "active": False,
                 "transform": {"position": [0, 4.2, 0], "scale": [0.7, 0.7, 1]},
                 "components": [sprite("items#key_0", "Effect")]},
            ],
        }

    write("prefabs/level/Gate.prefab.json", gate("Gate", False))
    write("prefabs/level/KeyGate.prefab.json", gate("KeyGate", True))

    # Teleport pair: the two points are the children the pair sends the hero between.
    def point(name, x):
        return {"name": name, "layer": "Trigger", "transform": {"position": [x, 0.6, 0]},
                "components": [sprite("fx#sparkle_1", "Item", 0, [0.45, 0.9, 1, 0.9]),
                               {"type": "CircleCollider", "radius": 0.45, "isTrigger": True},
                               {"type": "TeleportPoint", "Teleport": ".."}]}

    write("prefabs/level/TeleportPair.prefab.json", {
        "name": "TeleportPair",
        "components": [{"type": "Teleport", "position1": "Point1", "position2": "Point2",
                        "teleportTimer": 1.2, "sound": "audio/sfx/respawn.wav"}],
        "children": [point("Point1", 0), point("Point2", 6)],
    })


if __name__ == "__main__":
    main()
