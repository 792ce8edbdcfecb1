#!/usr/bin/env python3
"""Writes the trap prefabs (assets/prefabs/traps), their effects (assets/prefabs/fx), the ambush
signs (assets/prefabs/ui/WaveSigns) and the traps' animation controllers (assets/anim/trap_*).

Run from anywhere after changing the art (tools/make_traps.py) or the tuning here; the files are
committed.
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


def sprite(frame, layer="Item", order=0, **extra):
    c = {"type": "SpriteRenderer", "sprite": "sprites/traps#" + frame, "sortingLayerName": layer}
    if order:
        c["sortingOrder"] = order
    c.update(extra)
    return c


def box(size, offset=(0, 0), trigger=False):
    c = {"type": "BoxCollider", "size": list(size)}
    if offset != (0, 0):
        c["offset"] = list(offset)
    if trigger:
        c["isTrigger"] = True
    return c


KINEMATIC = {"type": "RigidBody", "bodyType": "Kinematic"}
HERO_AND_ENEMIES = ["Player", "Enemy"]


def hurt(damage, push=(0, 0), mode="Contact"):
    c = {"type": "GiveDamageToTarget", "Damage": damage, "targetLayer": HERO_AND_ENEMIES, "damageRate": 0.5}
    if push != (0, 0):
        c["pushTargetForce"] = list(push)
    if mode != "Contact":
        c["deadDamageToPlayer"] = mode
    return c


def sfx(name):
    return "audio/sfx/%s.wav" % name


def falling_controller():
    # The slab (its "Art" child) shivers while it is about to fall.
    jitter = [{"time": round(i * 0.05, 3), "value": [(-0.06, 0.06)[i % 2] if i < 6 else 0, 0]} for i in range(7)]
    return {
        "atlas": "sprites/traps",
        "parameters": [{"name": "shake", "type": "trigger"}, {"name": "reset", "type": "trigger"}],
        "clips": [
            {"name": "idle", "fps": 8, "frames": [],
             "tracks": [{"path": "Art", "property": "position", "keys": [{"time": 0, "value": [0, 0]}]}]},
            {"name": "shake", "fps": 8, "frames": [], "length": 0.3,
             "tracks": [{"path": "Art", "property": "position", "keys": jitter}]},
        ],
        "defaultState": "Idle",
        "states": [{"name": "Idle", "clip": "idle", "loop": True}, {"name": "Shake", "clip": "shake", "loop": True}],
        "transitions": [],
        "anyState": [{"to": "Shake", "conditions": [{"parameter": "shake"}]},
                     {"to": "Idle", "conditions": [{"parameter": "reset"}], "toSelf": True}],
    }


def spark_controller():
    return {
        "atlas": "sprites/traps",
        "parameters": [],
        "clips": [{"name": "laser_spark", "fps": 12, "frames": ["laser_spark_0", "laser_spark_1"]}],
        "defaultState": "Spark",
        "states": [{"name": "Spark", "clip": "laser_spark", "loop": True}],
        "transitions": [],
        "anyState": [],
    }


def gate_controller():
    # "open" is up while the gate turns: the plank shows its lighter side.
    return {
        "atlas": "sprites/traps",
        "parameters": [{"name": "open", "type": "bool"}],
        "clips": [{"name": "still", "fps": 8, "frames": []},
                  {"name": "turning", "fps": 8, "frames": [],
                   "tracks": [{"path": "Bar/Plank", "property": "scale",
                               "keys": [{"time": 0, "value": [1, 1]}, {"time": 0.05, "value": [1.05, 1.2]},
                                        {"time": 0.1, "value": [1, 1]}]}]}],
        "defaultState": "Still",
        "states": [{"name": "Still", "clip": "still", "loop": True}, {"name": "Turning", "clip": "turning", "loop": True}],
        "transitions": [{"from": "Still", "to": "Turning", "conditions": [{"parameter": "open", "is": True}]},
                        {"from": "Turning", "to": "Still", "conditions": [{"parameter": "open", "is": False}]}],
        "anyState": [],
    }


def debris_piece(i, frame, vx):
    return {
        "name": "Piece %d" % (i + 1),
        "layer": "Default",
        "transform": {"position": [(i - 1) * 0.25, 0.5, 0]},
        "components": [
            sprite(frame, "Effect"),
            box((0.2, 0.2)),
            {"type": "RigidBody", "bodyType": "Dynamic", "gravityScale": 2},
            {"type": "SpawnItem", "timeToLive": 1.0, "minForce": [vx - 1, 5], "maxForce": [vx + 1, 8]},
        ],
    }


def debris(name, frames):
    return {
        "name": name,
        "components": [{"type": "AutoDestroy", "destroyAfterTime": 1.2}],
        "children": [debris_piece(i, f, (-3, 0, 3)[i]) for i, f in enumerate(frames)],
    }


def main():
    write("anim/trap_falling.controller.json", falling_controller())
    write("anim/trap_spark.controller.json", spark_controller())
    write("anim/trap_gate.controller.json", gate_controller())

    write("prefabs/fx/LaserSpark.prefab.json", {
        "name": "LaserSpark",
        "components": [sprite("laser_spark_0", "Effect"),
                       {"type": "Animator", "controller": "anim/trap_spark.controller.json"}],
    })
    write("prefabs/fx/StoneDebris.prefab.json", debris("StoneDebris", ["debris_1", "debris_1", "debris_1"]))
    write("prefabs/fx/BarrelDebris.prefab.json", debris("BarrelDebris", ["debris_0", "debris_1", "debris_2"]))
    write("prefabs/fx/IceDebris.prefab.json", debris("IceDebris", ["debris_1", "debris_1", "debris_1"]))

    def falling(name, frame, size, fx, spikes, **tuning):
        trap = {"type": "StandFallingSpikedObject", "passengerMask": HERO_AND_ENEMIES, "speed": 9,
                "fallingDelay": 0.6, "detectPlayerDistanceX": 1.2, "detectPlayerDistanceY": 6,
                "soundFalling": sfx("trap_shake"), "soundDestroy": sfx("trap_smash"),
                "destroyFX": {"prefab": "fx/" + fx}, "verticalRayCount": 6}
        trap.update(tuning)
        return {
            "name": name,
            "layer": "Platform",
            "tag": "Trap",
            "components": [box(size), KINEMATIC,
                           {"type": "Animator", "controller": "anim/trap_falling.controller.json"}, trap],
            "children": [
                {"name": "Art", "components": [sprite(frame, "Ground")]},
                {"name": "Spikes", "layer": "Hazard", "components": [box(*spikes, trigger=True), hurt(40)]},
            ],
        }

    # A slab to stand on with spikes under it.
    write("prefabs/traps/SpikedPlatform.prefab.json",
          falling("SpikedPlatform", "spiked_platform", (2, 0.44), "StoneDebris", ((1.8, 0.3), (0, -0.4))))
    # An icicle: nothing to stand on (it is on the hazard layer); it drops on a hero passing under.
    icicle = falling("Icicle", "icicle", (0.7, 1.4), "IceDebris", ((0.5, 0.6), (0, -0.4)),
                     detectPlayerDistanceX=0.9, detectPlayerDistanceY=8, fallingDelay=0.4, speed=12)
    icicle["layer"] = "Hazard"
    icicle["components"][0]["isTrigger"] = True
    write("prefabs/traps/Icicle.prefab.json", icicle)

    beam_line = {"type": "LineRenderer", "sprite": "sprites/traps#laser_beam", "textureMode": "Tile",
                 "tileLength": 1, "sortingLayerName": "Effect"}
    write("prefabs/traps/Laser.prefab.json", {
        "name": "Laser",
        "tag": "Trap",
        "components": [sprite("laser_emitter", "Item"), beam_line,
                       {"type": "LaserObstacle", "startPoint": "Start", "endPoint": "End",
                        "laserContactFX": {"prefab": "fx/LaserSpark"}, "numberReflect": 1,
                        "soundKillPlayer": sfx("laser_zap"), "lineWidth": 0.22, "lineCorner": 0}],
        "children": [{"name": "Start", "transform": {"position": [0, 0.4, 0]}},
                     {"name": "End", "transform": {"position": [0, 6, 0]}}],
    })
    write("prefabs/traps/BouncingLaser.prefab.json", {
        "name": "BouncingLaser",
        "tag": "Trap",
        "components": [sprite("laser_emitter", "Item"), beam_line,
                       {"type": "LaserObstacle", "fields": {"type": "Reflect"}, "startPoint": "Start", "laserLength": 30, "numberReflect": 3,
                        "reflectLayer": ["Ground", "Platform", "Player"],
                        "laserContactFX": {"prefab": "fx/LaserSpark"},
                        "soundKillPlayer": sfx("laser_zap"), "lineWidth": 0.22, "lineCorner": 0}],
        "children": [{"name": "Start", "transform": {"position": [0, 0.4, 0], "rotation": -45}}],
    })
    write("prefabs/traps/Mirror.prefab.json", {
        "name": "Mirror",
        "layer": "Ground",
        "components": [sprite("mirror", "Ground"), box((0.3, 2))],
    })

    write("prefabs/traps/Spear.prefab.json", {
        "name": "Spear",
        "layer": "Hazard",
        "components": [sprite("spear", "Parallax", 50), box((0.2, 1.6), (0, 1.0), trigger=True), KINEMATIC,
                       hurt(30, (0, 8))],
    })
    write("prefabs/traps/SpearTrap.prefab.json", {
        "name": "SpearTrap",
        "tag": "Trap",
        "components": [sprite("spear_base", "Ground", 5),
                       {"type": "SpearTrap", "spearObj": {"prefab": "traps/Spear"}, "numberOfSpear": 5,
                        "widthOfSpear": 0.3, "arrangeToRight": True, "offset": [-0.6, -2.5],
                        "localWaypoints": [[0, 0, 0], [0, 2.2, 0]], "speed": 10, "sound": sfx("spear"),
                        "checkSize": [2.4, 2.5], "checkOffset": [0, 1.25, 0]}],
    })

    write("prefabs/traps/Boulder.prefab.json", {
        "name": "[SOBSTACLE] Stone Rolling",
        "layer": "Default",
        "tag": "Trap",
        "components": [sprite("boulder", "Item"), {"type": "CircleCollider", "radius": 0.72},
                       {"type": "RigidBody", "bodyType": "Dynamic", "gravityScale": 2},
                       {"type": "SmartFallingStone", "torgeForce": 150, "hitGroundFX": {"prefab": "fx/LandingDust"},
                        "soundHitGround": sfx("boulder"), "_eqTime": 0.3, "_eqSpeed": 60, "_eqSize": 0.3},
                       {"type": "FallingObj"}],
        "children": [{"name": "Crush", "layer": "Hazard",
                      "components": [{"type": "CircleCollider", "radius": 0.7, "isTrigger": True}, hurt(50, (6, 6))]}],
    })

    def pendulum(name, frame, length, size, damage):
        return {
            "name": name,
            "tag": "Trap",
            "components": [
                {"type": "LineRenderer", "sprite": "sprites/traps#rope", "textureMode": "Tile", "tileLength": 1,
                 "sortingLayerName": "Item"},
                {"type": "SmartRotationObject", "angle": 50, "speed": 70, "easeAmount": 1.5, "drawLine": True,
                 "objectLocalWaypoints": ["Top", "Weight"], "lineWidth": 0.25, "offsetLineZ": 0},
            ],
            "children": [
                {"name": "Top", "components": [sprite("wheel", "Item", 2, size=[0.5, 0.5], drawMode="Sliced")]},
                {"name": "Weight", "layer": "Hazard", "transform": {"position": [0, -length, 0]},
                 "components": [sprite(frame, "Item", 3), box(size, trigger=True), KINEMATIC, hurt(damage, (8, 6))]},
            ],
        }

    write("prefabs/traps/PendulumLog.prefab.json", pendulum("PendulumLog", "log", 3.5, (2.7, 0.6), 25))
    write("prefabs/traps/PendulumBlade.prefab.json", pendulum("PendulumBlade", "blade", 3.0, (1.2, 0.6), 40))

    write("prefabs/traps/WheelCart.prefab.json", {
        "name": "WheelCart",
        "prefab": "level/MovingPlatform",
        "children": [
            {"name": "Wheel L", "transform": {"position": [-0.6, -0.4, 0], "scale": [0.6, 0.6, 1]},
             "components": [sprite("wheel", "Ground", 1), {"type": "WheelRotation", "speed": 300}]},
            {"name": "Wheel R", "transform": {"position": [0.6, -0.4, 0], "scale": [0.6, 0.6, 1]},
             "components": [sprite("wheel", "Ground", 1), {"type": "WheelRotation", "speed": 300}]},
        ],
    })

    write("prefabs/traps/Barrel.prefab.json", {
        "name": "Barrel",
        "layer": "Enemy",
        "components": [sprite("barrel_0", "Item"), box((0.8, 0.9), (0, 0.45), trigger=True),
                       {"type": "SmartDamageObject", "health": 50, "HurtEffect": {"prefab": "fx/HitSpark"},
                        "DestroyEffect": {"prefab": "fx/BarrelDebris"}, "hurtSound": sfx("prop_hurt"),
                        "deadSound": sfx("prop_break")}],
    })

    write("prefabs/traps/TurnGate.prefab.json", {
        "name": "TurnGate",
        "components": [{"type": "Animator", "controller": "anim/trap_gate.controller.json"}],
        "children": [
            {"name": "Bar", "children": [
                {"name": "Plank", "layer": "Ground", "transform": {"position": [0, -1.5, 0], "rotation": 90},
                 "components": [sprite("turn_gate", "Ground", 4), box((3, 0.45))]}]},
            {"name": "Hitbox", "layer": "Enemy", "transform": {"position": [0, -1.5, 0]},
             "components": [box((0.8, 2.6), trigger=True),
                            {"type": "RotateObjController", "target": "../Bar", "anim": "..", "angleStep": 90,
                             "speedRotate": 4}]},
        ],
    })

    # A crate that is back where it started whenever the hero respawns.
    write("prefabs/traps/GuardedCrate.prefab.json", {
        "name": "GuardedCrate",
        "prefab": "level/Crate",
        "components": [{"type": "RespawnObjGuard"}],
    })

    write("prefabs/traps/DarkRoom.prefab.json", {
        "name": "DarkRoom",
        "layer": "Trigger",
        "components": [sprite("dark_cover", "Foreground", 0, drawMode="Sliced", size=[6, 4]),
                       box((6, 4), trigger=True), {"type": "DarkRoomTrigger", "overPlayer": True}],
    })

    # An ambush zone: the level fills in its groups ("GroupEnemySystem.EnemyGroup[0].miniGroup[0]")
    # and their order ("GroupEnemySystem.showOrderGroup[0]"); the camera glances at "Look".
    write("prefabs/enemies/AmbushZone.prefab.json", {
        "name": "AmbushZone",
        "layer": "Trigger",
        "components": [box((1.5, 5), (0, 2.5), trigger=True),
                       {"type": "GroupEnemySystem", "showEnemyType": "OneByOne", "sendMessage": True,
                        "soundShowUp": sfx("wave_show"), "soundWarning": sfx("siren"),
                        "soundClean": sfx("wave_clean"), "soundGetKey": sfx("key"),
                        "targetCameraLook": "Look", "moveCameraSpeed": 2.5, "getKeyType": "KEY"}],
        "children": [{"name": "Look", "transform": {"position": [7, 2, 0]}}],
    })

    # The ambush's screen signs, on their own canvas over the level's menus.
    def sign(name, text, colour, y):
        return {
            "name": name,
            "components": [
                {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                 "anchoredPosition": [0, y], "sizeDelta": [420, 90]},
                {"type": "Image", "color": colour, "raycastTarget": False, "sprite": "sprites/ui#panel"},
            ],
            "children": [{"name": "Text", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                 "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
                {"type": "Text", "text": text, "fontSize": 44, "alignment": "MiddleCenter", "color": "#FFFFFF",
                 "bold": True, "wrap": False}]}],
        }

    write("prefabs/ui/WaveSigns.prefab.json", {
        "name": "WaveSigns",
        "components": [{"type": "Canvas", "sortingOrder": 12},
                       {"type": "GroupEnemySystemUI", "warning": "Warning", "clean": "Clean"}],
        "children": [sign("Warning", "WARNING!", "#D03030", 150), sign("Clean", "ALL CLEAR!", "#30A050", 150)],
    })
    print("wrote the trap prefabs")


if __name__ == "__main__":
    main()
