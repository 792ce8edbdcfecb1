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


def patrol(kind, **fields):
    """The fields every small patrolling kind shares: hurt and death effects, sounds and a drop."""
    out = {"type": kind, "HurtEffect": P("fx/HitSpark"), "DestroyEffect": P("combat/ExplosionFx"),
           "hurtSound": SFX + "enemy_hit.wav", "deadSound": SFX + "enemy_death.wav", "dieBehavior": "FALLOUT",
           "shootableLayer": ["Player", "Ground"]}
    out.update(fields)
    return out


# The patrolling kinds walk left first and face by their horizontal scale: our art looks right, so
# they start mirrored.
LEFT = {"scale": [-1, 1, 1]}

PREFABS.update({
    # A beetle that patrols a ledge and turns at its ends; two hits, or one stomp and a hit.
    "Beetle": dict(enemy("Beetle", body("beetle_walk_0", "enemy_beetle", (0.8, 0.5)) + [
        contact(15, stomp=True, head_damage=10),
        patrol("MonsterSimpleAI", moveSpeed=1.5, maxHitToKill=2, hitEventName="hit", deadEventName="die"),
        drop(0.4),
    ], [point("Head", (0, 0.45))]), transform=LEFT),

    # A snail that hides in its shell after a hit and comes out whole three seconds later unless it
    # is hit again in there.
    "ShellSnail": dict(enemy("ShellSnail", body("snail_crawl_0", "enemy_shell_snail", (0.9, 0.7)) + [
        contact(15, stomp=True, head_damage=10),
        patrol("MonsterSnail", moveSpeed=0.8, maxHitToKill=2, timeBackToAlive=3),
        drop(0.5),
    ], [point("Head", (0, 0.6))]), transform=LEFT),

    # A bird that hovers where it is placed until the hero enters the zone below it, then flies at him.
    "Bird": dict(enemy("Bird", [
        {"type": "SpriteRenderer", "sprite": "sprites/enemies#bird_fly_0", "sortingLayerName": "Enemy",
         "color": [0.55, 0.75, 1.0, 1.0]},
        {"type": "Animator", "controller": "anim/enemy_bird.controller.json"},
        {"type": "BoxCollider", "size": [0.8, 0.6], "isTrigger": True},
        {"type": "Controller2D", "collisionMask": ["Ground", "Platform"], "horizontalRayCount": 3,
         "verticalRayCount": 3},
        contact(20),
        patrol("BirdAI", gravity=0, moveSpeed=0, ignoreCheckGroundAhead=True, chaseSpeed=3, offsetPlayerY=0.5,
               hitEventName="hit", deadEventName="die"),
        drop(0.5),
    ], [{"name": "ChaseZone", "layer": "Trigger", "transform": {"position": [0, -2.5, 0]},
         "components": [{"type": "BoxCollider", "size": [9, 6], "isTrigger": True},
                        {"type": "BirdDetectPlayerHelper", "bird": ".."}]}]), transform=LEFT),

    # A frog that hops about, turning back at walls; stomp it or cut it down.
    "Frog": enemy("Frog", body("frog_idle_0", "enemy_frog", (0.8, 0.6)) + [
        contact(20, stomp=True, head_damage=100),
        {"type": "EnemyJumping", "health": 30, "hitBehavior": "NONE", "gravity": 30, "jumpForce": [3, 9],
         "waitMin": 1, "waitMax": 2, "jumpSound": SFX + "frog_jump.wav", "dieFX": P("combat/SmokeFx"),
         "hitFX": P("fx/HitSpark"), "soundHit": [SFX + "enemy_hit.wav"], "soundDie": [SFX + "enemy_death.wav"],
         "healthBarOffset": [0, 1.0]},
        drop(0.5),
    ], [point("Head", (0, 0.5))]),

    # A wasp that sweeps three units either way of where it is placed, bobbing a unit up and down.
    "Wasp": enemy("Wasp", [
        {"type": "SpriteRenderer", "sprite": "sprites/enemies#wasp_fly_0", "sortingLayerName": "Enemy"},
        {"type": "Animator", "controller": "anim/enemy_wasp.controller.json"},
        {"type": "BoxCollider", "size": [0.8, 0.5], "isTrigger": True},
        {"type": "Controller2D", "collisionMask": ["Ground", "Platform"]},
        {"type": "SimpleFlyingEnemy", "dieBehavior": "FALLOUT", "minX": 3, "maxX": 3, "minY": 1, "maxY": 1,
         "speedX": 2.5, "speedY": 1.5, "health": 30, "makeDamage": 20, "rateDamage": 0.5,
         "DestroyEffect": P("combat/ExplosionFx"), "soundHit": SFX + "enemy_hit.wav",
         "soundDead": SFX + "enemy_death.wav", "healthBarOffset": [0, 0.8]},
        drop(0.5),
    ], []),

    # A spider hanging where it is placed; it drops 3.5 units on its thread when the hero walks
    # below it and climbs back.
    "Spider": enemy("Spider", [
        {"type": "SpriteRenderer", "sprite": "sprites/enemies#spider_hang_0", "sortingLayerName": "Enemy"},
        {"type": "Animator", "controller": "anim/enemy_spider.controller.json"},
        {"type": "BoxCollider", "size": [0.7, 0.7], "isTrigger": True},
        {"type": "LineRenderer", "sprite": "sprites/enemies#thread_0", "startWidth": 0.06, "endWidth": 0.06,
         "startColor": [0.9, 0.9, 0.95, 0.9], "endColor": [0.9, 0.9, 0.95, 0.9], "sortingLayerName": "Enemy",
         "sortingOrder": -1},
        {"type": "CheckTargetHelper", "checkTargetType": "Box", "targetLayer": ["Player"], "size": [2.5, 5],
         "boxOffset": [0, -2.5]},
        contact(20),
        {"type": "EnemySpider", "attackType": "DetectPlayer", "speedDown": 5, "speedUp": 2, "waitAtBottom": 1,
         "waitAtTop": 0.5, "health": 30, "localDownPoint": [0, -3.5], "DestroyEffect": P("fx/HitSpark"),
         "soundAttack": SFX + "spider_drop.wav", "soundHit": SFX + "enemy_hit.wav",
         "soundDie": SFX + "enemy_death.wav", "healthBarOffset": [0, 0.7]},
        drop(0.4),
    ], []),

    # A bomber: once it sees the hero it walks up to him, blinks and beeps for a second within 1.5
    # units and goes off as a mine.
    "Bomber": enemy("Bomber", body("bomber_walk_0", "enemy_bomber", (0.7, 0.9)) + [
        probe(detectDistance=6, width=2, numberLineCheck=4),
        {"type": "ShakingHelper"},
        contact(10),
        {"type": "EnemyBomberAttack", "targetPlayer": ["Player"], "checkPoint": "Eye", "checkRadius": 1.5,
         "enemyBomb": P("combat/BomberMine"), "damageMax": 50, "damageRadius": 2.5, "delayBlowUp": 1,
         "soundActiveBomb": SFX + "bomb_beep.wav"},
        smart(attackType="BOMBER", health=40, walkSpeed=1.2, runSpeed=2.5, detectPlayerAct="RunAndCheckAttack",
              delayAttackWhenDetectPlayer=0.4, patrolLimitLeft=2, patrolLimitRight=2, dismissPlayerDistance=10),
        drop(0.6),
    ], children((0.3, 0.5))),

    # A thrower that lobs bombs at the hero within five units.
    "Thrower": enemy("Thrower", body("thrower_walk_0", "enemy_thrower", (0.7, 0.9)) + [
        probe(detectDistance=7, width=2.5, numberLineCheck=5),
        {"type": "ShakingHelper"},
        contact(15),
        {"type": "EnemyThrowAttack", "throwAction": "WaitPlayerInRange", "angleThrow": 60, "throwForce": 300,
         "addTorque": 100, "throwRate": 2.5, "throwPosition": "ThrowPoint", "_Grenade": P("combat/Grenade"),
         "delayWhenContactGround": 0.5, "makeDamage": 30, "radius": 1.5, "targetPlayer": ["Player"],
         "checkPoint": "Eye", "radiusDetectPlayer": 5},
        smart(attackType="THROW", health=50, walkSpeed=1.0, runSpeed=1.0, delayAttackWhenDetectPlayer=0.6,
              patrolLimitLeft=2, patrolLimitRight=2, dismissPlayerDistance=10),
        drop(0.6),
    ], children((0.3, 0.5), extra=[point("ThrowPoint", (0.3, 1.0))])),

    # A summoner that calls up to two beetles onto the ground ahead of it.
    "Summoner": enemy("Summoner", body("summoner_walk_0", "enemy_summoner", (0.7, 0.95)) + [
        probe(detectDistance=7, width=2.5, numberLineCheck=5),
        {"type": "ShakingHelper"},
        contact(15),
        {"type": "EnemyCallMinion", "minion": P("enemies/Beetle"), "layerAsGround": ["Ground", "Platform"],
         "delayCallMin": 4, "delayCallMax": 7, "distanceMin": 1, "distanceMax": 2.5, "numberMinionMax": 2},
        smart(attackType="CALLMINION", health=70, walkSpeed=0.8, runSpeed=0.8, delayAttackWhenDetectPlayer=0.6,
              patrolLimitLeft=2, patrolLimitRight=2, dismissPlayerDistance=11),
        drop(0.8),
    ], children((0.3, 0.55))),
})


# Our sprites face right; these start turned about the vertical axis, facing left.
for base in ("Turret", "Shooter", "Bomber", "Thrower", "Summoner"):
    doc = json.loads(json.dumps(PREFABS[base]))
    doc["name"] = base + "Left"
    doc["transform"] = {"rotation": [0, 180, 0]}
    PREFABS[base + "Left"] = doc


# The mine a bomber leaves behind: it goes off the moment it is made.
BOMBER_MINE = {"name": "BomberMine", "layer": "Enemy", "components": [
    {"type": "SpriteRenderer", "sprite": "sprites/enemies#bomb_0", "sortingLayerName": "Enemy"},
    {"type": "Miner", "imageOn": "sprites/enemies#bomb_1", "imageOff": "sprites/enemies#bomb_0",
     "ExplosionFX": [P("combat/ExplosionFx"), P("combat/SmokeFx")], "soundDestroy": SFX + "mine_burst.wav",
     "targetLayer": ["Player"], "damageFromCenter": 50, "radius": 2.5, "checkRadius": 1.2},
]}


def main():
    with open(os.path.join(HERE, "..", "assets", "prefabs", "combat", "BomberMine.prefab.json"), "w") as f:
        json.dump(BOMBER_MINE, f, indent=1)
        f.write("\n")
    os.makedirs(OUT, exist_ok=True)
    for name, doc in PREFABS.items():
        path = os.path.join(OUT, name + ".prefab.json")
        with open(path, "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path, os.path.join(HERE, "..")))


if __name__ == "__main__":
    main()
