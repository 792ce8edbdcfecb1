#!/usr/bin/env python3
"""Writes the prefabs of the desert golem and ice giant fights:
  bosses/Golem        the standing boss that throws boulders (BOSS_2), the level's boss
  bosses/Giant        the flying boss that dives at the hero (BOSS_3), the level's boss
  bosses/FlightPoint  an empty marker: the giant's patrol and retreat points are placed in the map
  bosses/ArenaGateDesert, bosses/ArenaGateIce
                      the trigger that shuts the arena's portcullis behind the hero
                      (CloseGateBoss); its child Gate is the solid body, standing open 6 units up
  combat/GolemBoulder the golem's boulder: aims at the hero once and flies straight

Run: python3 tools/make_golem_giant_prefabs.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "prefabs")
ATLAS = "sprites/golem_giant#"
FLASH = "sprites/white_flash.material.json"


def golem():
    return {
        "name": "Golem", "layer": "Enemy", "tag": "Enemy",
        "components": [
            {"type": "SpriteRenderer", "sprite": ATLAS + "golem_idle_0", "sortingLayerName": "Enemy"},
            {"type": "Animator", "controller": "anim/boss_golem.controller.json"},
            # the body the sword and darts hit
            {"type": "BoxCollider", "size": [1.8, 2.6], "offset": [0, 1.3], "isTrigger": True},
            {"type": "RigidBody", "bodyType": "Kinematic"},
            {"type": "BOSS_2", "isBoss": True, "health": 300,
             "deadSound": "audio/sfx/golem_dead.wav", "throwSound": "audio/sfx/golem_throw.wav",
             "hurtSound": "audio/sfx/golem_hurt.wav", "healthBarOffset": [0, 3.3],
             "deadFX": {"prefab": "combat/SmokeFx"}, "Stone": {"prefab": "combat/GolemBoulder"},
             "attackPoint": "Hand", "MinAttackTime": 2.0, "MaxAttackTime": 3.5, "blinking": 1.5,
             "characterImage": ".", "whiteMaterial": FLASH, "bossIcon": ATLAS + "golem_portrait_0"},
        ],
        "children": [
            # the fist over the head where the boulder leaves it (the golem faces left)
            {"name": "Hand", "transform": {"position": [-0.6, 2.9, 0]}},
            # a body of stone: the hero walks up against it (or climbs on it), not through it
            {"name": "Stone Body", "layer": "Ground", "tag": "Ground",
             "components": [{"type": "BoxCollider", "size": [1.2, 2.2], "offset": [0, 1.1]}]},
        ],
    }


def giant():
    return {
        "name": "Giant", "layer": "Enemy", "tag": "Enemy",
        "components": [
            {"type": "SpriteRenderer", "sprite": ATLAS + "giant_fly_0", "sortingLayerName": "Enemy"},
            {"type": "Animator", "controller": "anim/boss_giant.controller.json"},
            # the body above its feet: the dive brings the feet to the hero's feet
            {"type": "BoxCollider", "size": [1.8, 2.0], "offset": [0, 1.1], "isTrigger": True},
            {"type": "RigidBody", "bodyType": "Kinematic"},
            {"type": "BOSS_3", "isBoss": True, "health": 240, "healthBarOffset": [0, 2.9],
             "attackSound": "audio/sfx/giant_dive.wav", "deadSound": "audio/sfx/giant_dead.wav",
             "hurtSound": "audio/sfx/giant_hurt.wav", "deadFX": {"prefab": "combat/SmokeFx"},
             "speedFly": 3.0, "speedAttack": 7.0, "attackMin": 3.0, "attackMax": 5.0,
             "DamageToPlayer": 10, "rateDamage": 0.5, "blinking": 1.5,
             "characterImage": ".", "whiteMaterial": FLASH, "bossIcon": ATLAS + "giant_portrait_0"},
        ],
    }


def flight_point():
    return {"name": "FlightPoint"}


def arena_gate(kind):
    return {
        "name": "ArenaGate" + kind.capitalize(), "layer": "Trigger",
        "components": [
            {"type": "BoxCollider", "size": [1, 6], "offset": [0, 3], "isTrigger": True},
            # shut: centred 3 above the floor this trigger stands on, 6 tall
            {"type": "CloseGateBoss", "sound": "audio/sfx/arena_gate.wav", "moveType": "Up2Down",
             "TheGate": "Gate", "bottomLocalPos": 3, "topLocalPos": 9},
        ],
        "children": [{
            "name": "Gate", "layer": "Ground", "tag": "Ground",
            # open, it waits inside the wall over the door, drawn behind the wall's tiles
            "transform": {"position": [-3, 9, 0]},
            "components": [
                {"type": "SpriteRenderer", "sprite": ATLAS + "gate_%s_0" % kind, "sortingLayerName": "Ground"},
                {"type": "BoxCollider", "size": [1, 6]},
            ],
        }],
    }


def golem_boulder():
    return {
        "name": "GolemBoulder", "layer": "Enemy",
        "components": [
            {"type": "SpriteRenderer", "sprite": ATLAS + "boulder_0", "sortingLayerName": "Enemy"},
            {"type": "CircleCollider", "radius": 0.28, "isTrigger": True},
            {"type": "AutoRotate", "speed": 360},
            {"type": "GiveDamageToPlayer", "DamageToPlayer": 15, "rateDamage": 0.5, "pushPlayerBack": [4, 3],
             "isDestroyWhenHitPlayer": True, "DestroyFx": {"prefab": "fx/StoneDebris"}},
            {"type": "ChasingStone", "speedMin": 4, "speedMax": 5, "ExplosionFx": {"prefab": "fx/StoneDebris"},
             "destroySound": "audio/sfx/prop_break.wav"},
        ],
    }


def main():
    out = {"bosses/Golem": golem(), "bosses/Giant": giant(), "bosses/FlightPoint": flight_point(),
           "bosses/ArenaGateDesert": arena_gate("desert"), "bosses/ArenaGateIce": arena_gate("ice"),
           "combat/GolemBoulder": golem_boulder()}
    for name, doc in out.items():
        path = os.path.join(ROOT, name + ".prefab.json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path, os.path.join(ROOT, "..", "..")))


if __name__ == "__main__":
    main()
