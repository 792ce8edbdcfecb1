#!/usr/bin/env python3
"""Writes the prefabs of the walking enemies (assets/prefabs/enemies/*.prefab.json): the forest
walker with its club, the shooter with its blowpipe, the flyer that spits from above, the slow
snail and the seed-spitting turret. Every one has its body box on the enemy layer, its mover, the
probe it notices the hero with, contact damage (the walker and the snail can be stomped), the "!"
over its head, its sounds, its effects from the level's pool and a drop. The ...Left variants start
facing left.

Run from anywhere:  python3 tools/make_enemy_prefabs.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "assets", "prefabs", "enemies")

SFX = "audio/sfx/"


def P(name):
    return {"prefab": name}


def body(sprite, controller, size, layer_mask=("Ground", "Platform")):
    return [
        {"type": "SpriteRenderer", "sprite": "sprites/enemies#" + sprite, "sortingLayerName": "Enemy"},
        {"type": "Animator", "controller": "anim/%s.controller.json" % controller},
        {"type": "BoxCollider", "size": list(size), "offset": [0, size[1] / 2], "isTrigger": True},
        {"type": "Controller2D", "collisionMask": list(layer_mask), "horizontalRayCount": 3, "verticalRayCount": 3},
    ]


def probe(kind="LookAHead", **fields):
    out = {"type": "CheckTargetHelper", "checkTargetType": kind, "targetLayer": ["Player"], "checkPoint": "Eye"}
    out.update(fields)
    return out


def contact(damage, stomp=False, head_damage=0):
    out = {"type": "GiveDamageToPlayer", "DamageToPlayer": damage, "rateDamage": 0.5, "pushPlayerBack": [6, 4]}
    if stomp:
        out.update({"canBeKillOnHead": True, "pushPlayerBeJumpOn": [0, 9], "damageOnHead": head_damage,
                    "headPoint": "Head"})
    return out


def drop(chance=0.5):
    return {"type": "EnemySpawnItem", "useSpawn": True, "spawnNumber": 1, "chanceSpawn": chance,
            "randomChanceItem": [P("level/Coin"), P("level/Heart"), P("level/DartBundle")],
            "useForceSpawnItem": True, "forceSpawnRandomItem": [P("level/Coin")], "sound": SFX + "coin.wav",
            "localOffset": [0, 0.6], "spawnForce": [1.5, 4]}


def smart(**fields):
    out = {"type": "SmartEnemyGrounded", "warningIconDetectPlayer": "Warning", "hitFX": P("fx/HitSpark"),
           "dieFX": P("combat/SmokeFx"), "explosionFX": [P("combat/ExplosionFx")],
           "soundDetectPlayer": [SFX + "enemy_alert.wav"], "soundHit": [SFX + "enemy_hit.wav"],
           "soundDie": [SFX + "enemy_death.wav"], "soundDieBlow": [SFX + "explosion.wav"],
           "healthBarOffset": [0, 1.25]}
    out.update(fields)
    return out


def children(eye, head=0.7, warning=1.5, extra=()):
    out = [{"name": "Eye", "transform": {"position": list(eye) + [0]}},
           {"name": "Head", "transform": {"position": [0, head, 0]}},
           {"name": "Warning", "active": False, "transform": {"position": [0, warning, 0]},
            "components": [{"type": "SpriteRenderer", "sprite": "sprites/enemies#warning_0",
                            "sortingLayerName": "Top"}]}]
    return out + list(extra)


def point(name, at):
    return {"name": name, "transform": {"position": list(at) + [0]}}


def enemy(name, components, kids):
    return {"name": name, "layer": "Enemy", "tag": "Enemy", "components": components, "children": kids}


PREFABS = {
    "ForestWalker": enemy("ForestWalker", body("walker_walk_0", "enemy_walker", (0.8, 0.9)) + [
        probe(detectDistance=5, width=2, numberLineCheck=4),
        {"type": "ShakingHelper"},
        contact(20, stomp=True, head_damage=40),
        {"type": "EnemyMeleeAttack", "targetPlayer": ["Player"], "checkPoint": "MeleePoint",
         "meleePoint": "MeleePoint", "detectDistance": 0.4, "meleeRate": 1.2, "meleeAttackZone": 0.7,
         "meleeDamage": 20, "soundAttacks": [SFX + "enemy_swing.wav"]},
        smart(attackType="MELEE", health=60, walkSpeed=1.5, runSpeed=2.8, detectPlayerAct="RunAndCheckAttack",
              delayAttackWhenDetectPlayer=0.6, patrolLimitLeft=2, patrolLimitRight=3, dismissPlayerDistance=9),
        drop(0.5),
    ], children((0.3, 0.55), extra=[point("MeleePoint", (0.5, 0.45))])),

    "Shooter": enemy("Shooter", body("shooter_walk_0", "enemy_shooter", (0.7, 0.9)) + [
        probe(detectDistance=7, width=2.5, numberLineCheck=5),
        {"type": "ShakingHelper"},
        contact(15),
        {"type": "EnemyRangeAttack", "allowAimPlayer": False, "firePoint": "FirePoint", "bulletSpeed": 6,
         "damage": 25, "bullet": P("combat/EnemyBullet"), "shootingRate": 2.5, "multiShoot": 2,
         "multiShootRate": 0.35, "soundAttack": SFX + "enemy_shoot.wav"},
        smart(attackType="RANGE", health=50, walkSpeed=1.2, runSpeed=1.2, delayAttackWhenDetectPlayer=0.7,
              patrolLimitLeft=2, patrolLimitRight=2, dismissPlayerDistance=10),
        drop(0.6),
    ], children((0.3, 0.5), extra=[point("FirePoint", (0.85, 0.4))])),

    "Flyer": enemy("Flyer", body("bird_fly_0", "enemy_flyer", (0.8, 0.6)) + [
        probe("Circle", radius=4.5, circleOffset=[0, -2.5]),
        {"type": "ShakingHelper"},
        contact(15),
        {"type": "EnemyRangeAttack", "allowAimPlayer": True, "firePoint": "FirePoint", "bulletSpeed": 5,
         "damage": 20, "bullet": P("combat/EnemyBullet"), "shootingRate": 2.2,
         "soundAttack": SFX + "enemy_shoot.wav"},
        smart(attackType="RANGE", enemyType="FLY", health=40, walkSpeed=1.6, runSpeed=2.2,
              chasingOffset=[3, 3], delayAttackWhenDetectPlayer=0.5, patrolLimitLeft=3, patrolLimitRight=3,
              dismissPlayerDistance=11, healthBarOffset=[0, 0.9]),
        drop(0.5),
    ], children((0, 0), head=0.5, warning=1.1, extra=[point("FirePoint", (0.6, 0.0))])),

    "Snail": enemy("Snail", body("snail_crawl_0", "enemy_snail", (0.9, 0.7)) + [
        probe(detectDistance=3, width=1, numberLineCheck=2),
        {"type": "ShakingHelper"},
        contact(15, stomp=True, head_damage=100),
        smart(attackType="NONE", health=40, walkSpeed=0.7, runSpeed=0.7, hitBehavior="NONE",
              delayAttackWhenDetectPlayer=0.8, patrolLimitLeft=2, patrolLimitRight=2, healthBarOffset=[0, 1.0]),
        drop(0.4),
    ], children((0.3, 0.3), head=0.5, warning=1.2)),

    "Turret": {"name": "Turret", "layer": "Enemy", "tag": "Enemy",
               "components": body("turret_idle_0", "enemy_turret", (0.9, 0.9)) + [
                   probe(detectDistance=7, width=1.5, numberLineCheck=3),
                   contact(20),
                   {"type": "EnemyGrounded", "moveSpeed": 0, "attackType": "Fire", "attackRate": 2.5,
                    "health": 60, "rangePoint": "FirePoint", "rangeprojectile": P("combat/EnemyBullet"),
                    "bulletDamage": 25, "bulletSpeed": 6, "HurtEffect": P("fx/HitSpark"),
                    "DestroyEffect": P("combat/ExplosionFx"), "healthBarOffset": [0, 1.25],
                    "soundRangAttack": SFX + "enemy_shoot.wav", "hurtSound": SFX + "enemy_hit.wav",
                    "deadSound": SFX + "enemy_death.wav"},
                   drop(0.6),
               ],
               "children": [point("Eye", (0.3, 0.4)), point("FirePoint", (0.85, 0.38))]},
}


# Our sprites face right; these start turned about the vertical axis, facing left.
for base in ("Turret", "Shooter"):
    doc = json.loads(json.dumps(PREFABS[base]))
    doc["name"] = base + "Left"
    doc["transform"] = {"rotation": [0, 180, 0]}
    PREFABS[base + "Left"] = doc


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, doc in PREFABS.items():
        path = os.path.join(OUT, name + ".prefab.json")
        with open(path, "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path, os.path.join(HERE, "..")))


if __name__ == "__main__":
    main()
