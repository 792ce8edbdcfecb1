#!/usr/bin/env python3
"""Writes the first boss's prefabs: the ogre itself (assets/prefabs/bosses/Boss1.prefab.json) with
its rotation, hover and teleport points, and what its attacks make (assets/prefabs/combat/
BossStone, BossBoomerang, BossFlame), the zone that starts the fight (bosses/BossStart) and the
white flash material of its blink.

The hover and teleport points are children of the boss, placed for an arena about 28 units wide
with the boss starting on the floor at its middle; they stay put once the fight starts.

Run from anywhere:  python3 tools/make_boss_prefabs.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "assets")
SFX = "audio/sfx/"
SPR = "sprites/boss1#"


def P(name):
    return {"prefab": name}


def point(name, x, y, children=None):
    o = {"name": name, "transform": {"position": [x, y, 0]}}
    if children:
        o["children"] = children
    return o


def slot(lo, hi, attacks):
    return {"delayMin": lo, "delayMax": hi, "attackRandomList": attacks}


ROTATION = [
    # the first round shows every attack once, in an order that teaches: first what can be
    # walked away from, later what needs a jump or a dodge
    slot(1.5, 2, ["ThrowStone"]),
    slot(1.5, 2, ["SpeedAttack"]),
    slot(1.5, 2, ["FlyingThrow"]),
    slot(1.5, 2, ["SuperAttack"]),
    slot(1.5, 2, ["Disappear"]),
    slot(1.5, 2, ["FallingObjAttack"]),
    slot(1.5, 2, ["FlyingAttack"]),
    slot(1.5, 2, ["TornadoAttack"]),
    slot(1.5, 2, ["FlyingSpreadBullet"]),
    slot(1.5, 2, ["Boomerang"]),
    # then they come mixed
    slot(1, 2, ["SpeedAttack", "ThrowStone", "Boomerang"]),
    slot(1, 2, ["FlyingAttack", "FlyingSpreadBullet", "TornadoAttack"]),
    slot(1, 2, ["SuperAttack", "FallingObjAttack", "Disappear", "FlyingThrow"]),
]

def boss1():
    fields = {
        "type": "BOSS_1", "bossType": "BOSS", "bossIcon": SPR + "portrait_0", "deadBehavior": "FinishLevel",
        "speed": 1.5, "health": 500, "gravity": 35, "centerPoint": "Center", "deadFX": P("combat/SmokeFx"),
        "showupSound": SFX + "boss_roar.wav", "attackSound": SFX + "boss_punch.wav",
        "deadSound": SFX + "boss_die.wav", "hurtSound": SFX + "boss_hurt.wav",
        "dieExplosionFX": P("combat/ExplosionFx"), "dieExplosionSize": [2, 3],
        "dieExplosionSound": SFX + "explosion.wav", "blinking": 1.5,
        "whiteMaterial": "sprites/white_flash.material.json", "punchType": "Auto", "MA_rate": 2,
        "meleeDamageZone": 0.7, "givePlayerDamage": 30, "MeleePoint": "MeleePoint",
        # teleport
        "disappearSound": SFX + "boss_vanish.wav", "disappearPointGroup": "TeleportPoints", "characterImage": ".",
        # stones
        "useTrack": False, "ts_timeToLive": 6, "Stone": P("combat/BossStone"), "attackPoint": "Hand",
        "speadBullet": 5, "throwSound": SFX + "boss_throw.wav",
        # speed rush
        "speedAttackSound": SFX + "boss_rush.wav", "speedAttackTime": 3, "Speed": 3, "speedAttackUseGhostFX": True,
        # ground flames
        "useWaveAnimation": True, "SuperAttackBullet": P("combat/BossFlame"), "delayPerAttack": 1.5,
        "attackTimes": 3, "superAttackSound": SFX + "boss_slam.wav",
        # falling row
        "numberBulletFA": 4, "delayFA": 1, "speedFA": 20, "spaceFA": 2, "distancePlayerHeadFA": 5,
        "soundBPrepareFA": SFX + "boss_windup.wav", "soundAttackFA": SFX + "boss_slam.wav",
        "fallingAttackBullet": P("combat/FallingRow"), "layerGround": ["Ground"],
        # flying
        "flyPointGroup": "FlyPoints", "fly_speed": 4, "waitingBeforeAttack": 1, "flyAttackSpeed": 12,
        "flyingAttackDamage": 30, "FlyingAttackBeginFX": P("fx/TeleportFlash"),
        "FlyingAttackEndFX": P("combat/ExplosionFx"), "soundFlyingAttackPrepare": SFX + "boss_windup.wav",
        "soundFlyingAttackExplosion": SFX + "explosion.wav", "airAttackSound": SFX + "boss_dive.wav",
        "spreadBullet": P("combat/SpreadFan"), "spreadBulletAttackSound": SFX + "boss_spread.wav",
        # tornado
        "TA_Trigger": "tornadoAttack", "TA_twoDirection": True, "TA_damagePerBullet": 25, "TA_bulletSpeed": 6,
        "TA_Tornado": P("combat/Tornado"), "TA_sound": SFX + "boss_tornado.wav", "TA_numberOfTornado": 2,
        "TA_timneDelayTornado": 1, "TA_earthQuakeFX": True,
        # boomerang
        "BA_bullet": P("combat/BossBoomerang"), "BA_startPoint": "Hand", "BA_distance": 8, "BA_bulletSpeed": 3,
        "BA_soundBegin": SFX + "boss_boomerang.wav", "BA_soundEnd": SFX + "boss_catch.wav",
    }
    return {
        "name": "Boss1", "layer": "Enemy", "tag": "Enemy",
        "components": [
            {"type": "SpriteRenderer", "sprite": SPR + "boss1_idle_0", "sortingLayerName": "Enemy"},
            {"type": "Animator", "controller": "anim/boss1.controller.json"},
            {"type": "BoxCollider", "size": [1.6, 2.4], "offset": [0, 1.2], "isTrigger": True},
            {"type": "Controller2D", "collisionMask": ["Ground", "Platform"], "horizontalRayCount": 4,
             "verticalRayCount": 4},
            # the probe covers the arena both ways
            {"type": "CheckTargetHelper", "checkTargetType": "Box", "targetLayer": ["Player"], "checkPoint": "Center",
             "size": [30, 10], "boxOffset": [0, 0]},
            {"type": "GiveDamageToPlayer", "DamageToPlayer": 20, "rateDamage": 1, "pushPlayerBack": [7, 5]},
            {"type": "AfterimageTrail", "interval": 0.05, "fadeTime": 0.3, "color": [1, 0.55, 0.4, 0.6]},
            {"type": "EnemySpawnItem"},
            fields,
            {"type": "Boss1AttackOrder", "attackOrders": ROTATION},
        ],
        "children": [
            point("MeleePoint", 1.3, 1.1), point("Center", 0, 1.4), point("Hand", 0.9, 2.3),
            point("FlyPoints", 0, 0, [point("Left", -8, 4.5), point("Middle", 0, 5), point("Right", 8, 4.5)]),
            point("TeleportPoints", 0, 0, [point("Left", -10, 0.2), point("Right", 10, 0.2), point("Middle", 0, 0.2)]),
        ],
    }


def stone():
    return {"name": "BossStone", "layer": "Enemy",
            "components": [
                {"type": "SpriteRenderer", "sprite": SPR + "boss_stone_0", "sortingLayerName": "Enemy"},
                {"type": "CircleCollider", "radius": 0.28, "isTrigger": True},
                {"type": "AutoRotate", "speed": 360},
                {"type": "GiveDamageToPlayer", "DamageToPlayer": 15, "rateDamage": 0.5, "pushPlayerBack": [4, 3],
                 "isDestroyWhenHitPlayer": True, "DestroyFx": P("fx/StoneDebris")},
                {"type": "ChasingStone", "speedMin": 3, "speedMax": 4, "ExplosionFx": P("fx/StoneDebris"),
                 "destroySound": SFX + "prop_break.wav"},
            ]}


def boomerang():
    return {"name": "BossBoomerang", "layer": "Enemy",
            "components": [
                {"type": "SpriteRenderer", "sprite": SPR + "boomerang_0", "sortingLayerName": "Enemy"},
                {"type": "CircleCollider", "radius": 0.4, "isTrigger": True},
                {"type": "AutoRotate", "speed": 720},
                {"type": "GiveDamageToPlayer", "DamageToPlayer": 25, "rateDamage": 0.5, "pushPlayerBack": [6, 4]},
            ]}


def flame():
    fire = {"name": "Fire", "active": False, "components": [
        {"type": "SpriteRenderer", "sprite": SPR + "flame_0", "sortingLayerName": "Effect"},
        {"type": "Animator", "controller": "anim/boss_flame.controller.json"},
        {"type": "ParticleSystem", "playOnEnable": False, "rate": 24, "lifetime": 0.6, "speed": 2.5,
         "speedVariation": 0.4, "direction": [0, 1], "spread": 20, "startColor": [1, 0.75, 0.2, 1],
         "endColor": [0.9, 0.2, 0.1, 0], "startSize": 0.22, "endSize": 0.05}]}
    warn = {"name": "Warn", "components": [
        {"type": "SpriteRenderer", "sprite": SPR + "flame_warn_0", "sortingLayerName": "Effect"},
        {"type": "ParticleSystem", "rate": 10, "lifetime": 0.5, "speed": 1, "direction": [0, 1], "spread": 40,
         "startColor": [1, 0.6, 0.2, 0.8], "endColor": [1, 0.3, 0.1, 0], "startSize": 0.12, "endSize": 0}]}
    return {"name": "BossFlame", "layer": "Enemy",
            "components": [
                {"type": "BoxCollider", "size": [0.9, 1.4], "offset": [0, 0.7], "isTrigger": True},
                {"type": "Boss_SuperAttackFlame", "layerGround": ["Ground", "Platform"], "timeOn": 1, "timeOff": 1.5,
                 "damage": 20, "beginParticSys": "Warn", "effectChoose": "Effect1", "FX1": ["Fire"],
                 "sound": SFX + "boss_flame.wav"},
                # the flame is spent a little after it goes out
                {"type": "AutoDestroy", "destroyAfterTime": 3},
            ],
            "children": [warn, fire]}


def start_zone():
    return {"name": "BossStart", "layer": "Trigger",
            "components": [{"type": "BoxCollider", "size": [1, 6], "offset": [0, 3], "isTrigger": True},
                           {"type": "BossStartTrigger", "delay": 0.5}]}


def arena_look():
    """Placed on the floor just inside the arena's door: the camera looks at the boss, the camera's
    edges become the arena's walls, the hero is walked in, the door closes behind him and the
    boss music starts. Offsets fit the arena of a 28 unit wide fight with its door 2.5 units to
    the left of this zone."""
    gate = {"name": "Gate", "active": False, "layer": "Ground", "transform": {"position": [-2, 1.5, 0]},
            "components": [
                {"type": "SpriteRenderer", "sprite": "sprites/tiles_forest#forest_wall_1", "drawMode": "Tiled",
                 "size": [1, 3], "sortingLayerName": "Ground"},
                {"type": "BoxCollider", "size": [1, 3]}]}
    return {"name": "ArenaLook", "layer": "Trigger",
            "components": [
                {"type": "BoxCollider", "size": [1, 6], "offset": [0, 3], "isTrigger": True},
                {"type": "CameraLookPoint", "setCameraLimitMin": True, "setCameraLimitMax": True,
                 "movePlayerToPoint": True, "activeGate": True, "changeGameMusic": True,
                 "soundShowUp": SFX + "wave_show.wav", "cameraMoveToSpeed": 1, "cameraMoveBackSpeed": 2,
                 "movePlayerSpeed": 1.5, "delayGate": 1, "targetCameraLook": "Look", "limitMinPos": "LimitMin",
                 "limitMaxPos": "LimitMax", "movePlayerToPointPos": "MoveTo", "theGate": "Gate",
                 "newMusic": "audio/music/boss.wav"}],
            "children": [point("Look", 12.5, 2), point("LimitMin", -2.5, 0), point("LimitMax", 26.5, 0),
                         point("MoveTo", 2.5, 0), gate]}


def dart_spawner():
    """Collectable darts during the fight, at three spots of the arena (offsets from its middle)."""
    return {"name": "DartSpawner",
            "components": [{"type": "DartCreator", "pointsHolder": ["A", "B", "C"],
                            "dartTemplate": P("level/DartBundle")}],
            "children": [point("A", -9, 1), point("B", 0, 1), point("C", 8, 1)]}


def flame_controller():
    with open(os.path.join(ASSETS, "sprites", "boss1.atlas.json")) as f:
        a = json.load(f)["animations"]["flame"]
    return {"atlas": "sprites/boss1", "parameters": [],
            "clips": [{"name": "burn", "fps": a["fps"], "frames": a["frames"]}], "defaultState": "Burn",
            "states": [{"name": "Burn", "clip": "burn", "loop": True}], "transitions": [], "anyState": []}


def write(rel, doc):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    print("wrote", rel)


def main():
    write("prefabs/bosses/Boss1.prefab.json", boss1())
    write("prefabs/bosses/BossStart.prefab.json", start_zone())
    write("prefabs/bosses/ArenaLook.prefab.json", arena_look())
    write("prefabs/bosses/DartSpawner.prefab.json", dart_spawner())
    write("prefabs/combat/BossStone.prefab.json", stone())
    write("prefabs/combat/BossBoomerang.prefab.json", boomerang())
    write("prefabs/combat/BossFlame.prefab.json", flame())
    write("anim/boss_flame.controller.json", flame_controller())
    write("sprites/white_flash.material.json", {"name": "WhiteFlash", "flash": 1.0})


if __name__ == "__main__":
    main()
