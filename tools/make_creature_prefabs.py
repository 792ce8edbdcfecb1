#!/usr/bin/env python3
"""Writes the prefabs of the small enemy kinds (assets/prefabs/enemies/*.prefab.json), their
remains and the hider's stone (assets/prefabs/fx, assets/prefabs/combat):

  Hider          pops out of its pot to throw stones at the hero it sees; stands on ground
  SandWorm       rises out of its sand hole and sinks again; stands on ground
  SwimmingFish   swims 3 units to the right and back; place it in water
  LeapingFish    waits in a chasm and leaps straight up when the hero passes over it; place it
                 at the bottom of a chasm, its detector reaches 7 units up
  HangingMonster hangs from a ceiling hook and drops on its rope when the hero walks under it;
                 place the root at the ceiling, about 5 units above the floor
  FireSpirit     drifts right for 6 s and burns out (FireSpiritLeft drifts left); anywhere
  FireJet        bursts into a 2-unit column of flame every 3 s; stands on ground
  LavaBall       leaps 4 units out of lava and back; place it at the lava's surface
  Chaser         a spiked roller that runs to its "End" point 24 units ahead and back; place it
                 switched off and let a trap room switch it on
  Mine           a buried mine that blows up when anything comes within 1.2 units; on ground
  Parachutist    a shooter floating down on a parachute; place it in the air

Every enemy has its body on the enemy layer, contact damage where it has none of its own, its
sounds, and a drop. Our art faces right: the leaping fish, whose head leads along its left side,
shows its picture mirrored.

Run from anywhere:  python3 tools/make_creature_prefabs.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_enemy_prefabs import PREFABS as WALKERS, P, SFX, contact, drop  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
PREFABS_DIR = os.path.join(HERE, "..", "assets", "prefabs")


def sprite(name, atlas="creatures", **extra):
    out = {"type": "SpriteRenderer", "sprite": "sprites/%s#%s" % (atlas, name), "sortingLayerName": "Enemy"}
    out.update(extra)
    return out


def animator(controller, **extra):
    out = {"type": "Animator", "controller": "anim/%s.controller.json" % controller}
    out.update(extra)
    return out


def box(size, offset=(0, None), trigger=True):
    off = [offset[0], size[1] / 2 if offset[1] is None else offset[1]]
    return {"type": "BoxCollider", "size": list(size), "offset": off, "isTrigger": trigger}


def circle(radius):
    return {"type": "CircleCollider", "radius": radius, "isTrigger": True}


def enemy_obj(name, components, children=(), **extra):
    out = {"name": name, "layer": "Enemy", "tag": "Enemy", "components": components}
    if children:
        out["children"] = list(children)
    out.update(extra)
    return out


def at(x, y):
    return {"position": [x, y, 0]}


def remains(name, frame, life=0.7):
    """What is left for a moment where a one-hit kind died."""
    return {"name": name, "layer": "Default",
            "components": [sprite(frame, sortingLayerName="Effect"),
                           {"type": "AutoDestroy", "destroyAfterTime": life}]}


FX = {
    "WormRemains": remains("WormRemains", "worm_dead_0"),
    "HangerRemains": remains("HangerRemains", "hanger_dead_0"),
    "FishRemains": remains("FishRemains", "fish_dead_0"),
    "Splash": {"name": "Splash", "layer": "Default",
               "components": [sprite("splash_burst_0", sortingLayerName="Effect"), animator("creature_splash"),
                              {"type": "AutoDestroy", "destroyAfterTime": 0.35}]},
}

COMBAT = {
    # the hider's stone: thrown at the hero's middle, pooled like the other enemy shots
    "HiderStone": {"name": "HiderStone", "layer": "EnemyProjectile", "tag": "Projectile",
                   "components": [sprite("stone_0", "enemies"), circle(0.15),
                                  {"type": "SimpleProjectile", "Speed": 7, "Damage": 20,
                                   "LayerCollision": ["Player", "Ground"], "pointToGivePlayer": 5, "timeToLive": 3,
                                   "DestroyEffect": P("fx/HitSpark"), "soundHitEnemy": SFX + "hurt.wav",
                                   "soundHitNothing": SFX + "wood_knock.wav"}]},
}

ENEMIES = {
    "Hider": enemy_obj("Hider", [
        sprite("hider_hidden_0", "enemies"), animator("creature_hider"),
        box((0.7, 0.9)),
        {"type": "CheckTargetHelper", "checkTargetType": "Circle", "targetLayer": ["Player"], "radius": 6,
         "circleOffset": [0, 0.5]},
        contact(15),
        {"type": "EnemyHitAndHide", "showRandomMin": 1, "showRandomMax": 2, "projectile": P("combat/HiderStone"),
         "throwPoint": "ThrowPoint", "DestroyEffect": P("combat/SmokeFx"), "health": 40, "healthBarOffset": [0, 1.1],
         "soundHit": SFX + "enemy_hit.wav", "soundDead": SFX + "enemy_death.wav", "soundThrow": SFX + "enemy_swing.wav"},
        drop(0.6),
    ], [{"name": "ThrowPoint", "transform": at(0.3, 0.8)}]),

    "SandWorm": {"name": "SandWorm", "layer": "Default",
                 "components": [sprite("hole_idle_0", sortingOrder=2), animator("creature_worm", target="Body")],
                 "children": [enemy_obj("Body", [
                     sprite("worm_wiggle_0"), box((0.55, 1.35)),
                     {"type": "MonsterUpDown", "destroyFX": P("fx/WormRemains"), "deadSound": SFX + "squish.wav"},
                     contact(20), drop(0.5)])]},

    "SwimmingFish": {"name": "SwimmingFish", "layer": "Default",
                     "components": [animator("creature_swimmer", target="Body")],
                     "children": [enemy_obj("Body", [
                         sprite("fish_swim_0", "enemies"), circle(0.35),
                         {"type": "FishAI", "DestroyEffect": P("fx/Splash"), "deadSound": SFX + "splash.wav",
                          "deadSoundVolume": 0.6},
                         contact(15), drop(0.4)])]},

    "LeapingFish": {"name": "LeapingFish", "layer": "Default", "components": [], "children": [
        enemy_obj("Fish", [
            sprite("fish_swim_0", "enemies", flipX=True), animator("creature_leaper"), circle(0.35),
            {"type": "RigidBody", "bodyType": "Kinematic", "gravityScale": 1.5, "freezeRotation": True},
            {"type": "MonsterFish", "Attackdirection": [0, 1], "AttackForce": 600, "delayAttack": 0.25,
             "soundAttack": SFX + "splash.wav", "soundDead": SFX + "squish.wav", "deadFx": P("fx/FishRemains"),
             "scoreRewarded": 50},
            contact(20), drop(0.4)]),
        {"name": "Detector", "layer": "Trigger", "transform": at(0, 0),
         "components": [box((4, 7), (0, 3.5)), {"type": "MonsterFishDetect", "monsterFish": "../Fish"}]},
    ]},

    "HangingMonster": {"name": "HangingMonster", "layer": "Default", "components": [], "children": [
        {"name": "Hook", "layer": "Default",
         "components": [sprite("hook_idle_0"), {"type": "RigidBody", "bodyType": "Kinematic"}]},
        enemy_obj("Monster", [
            sprite("hanger_idle_0"), animator("creature_hanger"), circle(0.45),
            {"type": "RigidBody", "bodyType": "Kinematic", "freezeRotation": True, "linearDrag": 0.2},
            {"type": "SpringJoint", "connectedBody": "../Hook", "autoConfigureDistance": False, "distance": 3.6,
             "frequency": 1.3, "dampingRatio": 0.3},
            {"type": "LineRenderer", "startWidth": 0.06, "endWidth": 0.06, "startColor": [0.16, 0.12, 0.1, 1],
             "endColor": [0.3, 0.22, 0.16, 1], "sortingLayerName": "Enemy", "sortingOrder": -1},
            {"type": "MonsterIV", "soundDead": SFX + "squish.wav", "deadFx": P("fx/HangerRemains"),
             "scoreRewarded": 50, "linePoint": "../Hook"},
            contact(25), drop(0.5)], transform=at(0, -0.9)),
        {"name": "Detector", "layer": "Trigger", "transform": at(0, -3.2),
         "components": [box((3, 2.6), (0, -0.4)),
                        {"type": "DetectMonsterFalling", "monsterIV": "../Monster", "soundShowUp": SFX + "drop.wav"}]},
    ]},

    "FireSpirit": enemy_obj("FireSpirit", [
        sprite("spirit_float_0"), animator("creature_spirit"), circle(0.4),
        {"type": "FireEvil", "speed": 3, "showUpSound": SFX + "fire_whoosh.wav", "deadSound": SFX + "burst.wav",
         "timeLive": 6},
        contact(20), drop(0.5)]),

    "FireJet": {"name": "FireJet", "layer": "Hazard", "tag": "Trap",
                "components": [sprite("flame_off_0", "enemies"), animator("creature_flame"),
                               box((0.5, 1.5), (0, 1.05)),
                               {"type": "FlameFire", "fireRate": 3, "damageToPlayer": 50}]},

    "LavaBall": {"name": "LavaBall", "layer": "Default",
                 "components": [animator("creature_lava", target="Ball")],
                 "children": [enemy_obj("Ball", [sprite("lava_idle_0"), circle(0.3), {"type": "FireBallAI"},
                                                 contact(30)], transform=at(0, -0.7))]},

    "Chaser": enemy_obj("Chaser", [
        sprite("chaser_roll_0"), animator("creature_chaser"), box((1.8, 1.5)),
        {"type": "SimpleChasePlayer", "speed": 6, "soundShowUp": SFX + "horn.wav", "endPoint": "End",
         "sound": SFX + "engine_loop.wav"},
        {"type": "GiveDamageToPlayer", "DamageToPlayer": 50, "rateDamage": 0.5, "pushPlayerBack": [9, 6]},
    ], [{"name": "End", "transform": at(24, 0)}]),

    "Mine": enemy_obj("Mine", [
        sprite("mine_off_0"), box((0.6, 0.35)),
        {"type": "Miner", "imageOn": "sprites/creatures#mine_on_0",
         "imageOff": "sprites/creatures#mine_off_0", "ExplosionFX": [P("combat/ExplosionFx")],
         "soundDestroy": SFX + "explosion.wav", "autoCheckPlayer": True, "checkRadius": 1.2,
         "damageFromCenter": 40, "radius": 2.5, "targetLayer": ["Player", "Enemy"]},
    ]),
}

# A shooter that comes down on a parachute and shoots once it lands.
_para = json.loads(json.dumps(WALKERS["Shooter"]))
_para["name"] = "Parachutist"
for c in _para["components"]:
    if c["type"] == "SmartEnemyGrounded":
        c.update({"startBehavior": "PARACHUTE", "parachuteObj": "Parachute", "parachuteSpeedPercent": 0.8})
_para["children"].append({"name": "Parachute", "active": False, "transform": at(0, 0.85),
                          "components": [{"type": "SpriteRenderer", "sprite": "sprites/enemies#parachute_0",
                                          "sortingLayerName": "Enemy", "sortingOrder": -1}]})
ENEMIES["Parachutist"] = _para

_left = json.loads(json.dumps(ENEMIES["FireSpirit"]))
_left["name"] = "FireSpiritLeft"
_left["transform"] = {"rotation": [0, 180, 0]}
ENEMIES["FireSpiritLeft"] = _left


def main():
    for folder, docs in (("enemies", ENEMIES), ("fx", FX), ("combat", COMBAT)):
        out = os.path.join(PREFABS_DIR, folder)
        os.makedirs(out, exist_ok=True)
        for name, doc in docs.items():
            path = os.path.join(out, name + ".prefab.json")
            with open(path, "w") as f:
                json.dump(doc, f, indent=1)
                f.write("\n")
            print("wrote", os.path.relpath(path, os.path.join(HERE, "..")))


if __name__ == "__main__":
    main()
