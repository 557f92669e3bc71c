#!/usr/bin/env python3
"""Writes assets/templates/Player.json, the player character the game manager
spawns at the island's respawn point. Run by hand after changing a value here:
python3 tools/playertemplate/make_player_template.py

Tuning (phone play, a thumb on the joystick): the hero runs 7 units/s and
turns toward its way quickly (rotationSpeed 12, about a tenth of a second for
a half turn); a jump rises about 1.9 units and lands after 0.7 s (jumpSpeed 9.5,
gravity -24, which is also the fastest fall); the camera pad turns 0.3 degrees
per pixel, so a swipe across half a phone screen turns the view about half
round."""
import json
import os

# Component ids (object ids share the space): refs to one of two components
# of the same kind on the root name them.
PLAYER, MOVE, WALK, CAPSULE, INVENTORY, QUEST = 100, 101, 102, 103, 104, 105
ROOT, CONTAINER, MODEL, SHADOW, SHADOW_VIEW, CAMERA_ROOT, LINE, SMOKE = 1, 2, 3, 4, 5, 6, 7, 8
PROBES = [9, 10, 11, 12, 13]
ITEMS, SKINS = 14, 15

RADIUS, HEIGHT = 0.45, 1.9
# Every blow deals its stat share plus 10, so at the first levels health is
# counted in blows: 250 holds two bandits of the first camp for about ten
# seconds, and one costs a quarter of it (the fists need about six blows).
HEALTH = 250


def ref(i):
    return {"ref": i}


def probe(i, x, z):
    return {"id": i, "name": "GroundProbe", "position": [x, 0.15, z], "components": []}


player = {
    "type": "Player", "id": PLAYER,
    "fields": {
        "animator": ref(ROOT), "movement": ref(MOVE), "health": ref(ROOT), "mana": ref(ROOT),
        "equipment": ref(ROOT), "inventory": ref(ROOT), "combat": ref(ROOT), "level": ref(ROOT),
        "statusEffectHandler": ref(ROOT), "col": ref(CAPSULE), "modelContainer": ref(CONTAINER),
        "baseModel": ref(MODEL), "shadow": ref(SHADOW), "uiComponent": None,
        "experience": ref(ROOT), "input": ref(ROOT), "autoMovement": ref(WALK), "trackArrow": ref(ROOT), "skin": ref(ROOT),
        "quest": ref(QUEST),
        "cameraRoot": ref(CAMERA_ROOT), "targetMarkerTemplate": {"asset": "templates/TargetMarker"},
    },
}
del player["fields"]["uiComponent"]

components = [
    player,
    {"type": "PlayerLevel", "fields": {"player": ref(PLAYER), "current": 1, "max": 100,
                                       "baseMeleeLevel": 1, "baseSwordLevel": 1, "baseFruitLevel": 1,
                                       "baseDefenseLevel": 1}},
    # Each bar names the health bar, which stops regeneration while it is empty:
    # without it neither bar regenerates at all.
    {"type": "Health", "fields": {"entity": ref(PLAYER), "level": ref(ROOT), "health": ref(ROOT), "spawnFull": True,
                                  "baseHealth": {"baseValue": HEALTH, "bonusPerLevel": 20}}},
    {"type": "Mana", "fields": {"entity": ref(PLAYER), "level": ref(ROOT), "health": ref(ROOT), "spawnFull": True,
                                "baseMana": {"baseValue": 100, "bonusPerLevel": 10}}},
    # Kills count for the quest only through the player's own combat part.
    {"type": "Combat", "fields": {"entity": ref(PLAYER), "level": ref(ROOT),
                                  "onKilledEnemy": [{"target": ref(PLAYER), "op": "OnKilledEnemy"},
                                                    {"target": ref(QUEST), "op": "OnKilledEnemy"}]}},
    # Every change of the owned items is saved.
    {"type": "Inventory", "id": INVENTORY, "fields": {
        "entity": ref(PLAYER), "onChange": [{"target": ref(INVENTORY), "op": "OnChangeInventory"}]}},
    {"type": "PlayerEquipment", "fields": {"entity": ref(PLAYER), "equipmentContainer": ref(ITEMS)}},
    # The body's clothes, face, hair and skirt are bound by the player when it
    # starts, once the kit body has built them.
    {"type": "PlayerSkin", "fields": {"entity": ref(PLAYER), "skinContainer": ref(SKINS),
                                      "defaultSkin": {"asset": "Resources/SkinData/default"},
                                      "modelBase": ref(MODEL)}},
    {"type": "AnimatorHandler", "fields": {"animators": [ref(MODEL)]}},
    {"type": "StatusEffectHandler", "fields": {"entity": ref(PLAYER)}},
    {"type": "PlayerExperience", "fields": {"level": ref(ROOT)}},
    {"type": "PlayerInput", "fields": {"player": ref(PLAYER)}},
    {"type": "PlayerMovement", "id": MOVE, "fields": {
        "entity": ref(PLAYER), "player": ref(PLAYER), "baseSpeed": 7,
        "characterController": ref(ROOT), "cameraTarget": ref(CAMERA_ROOT),
        "rotationSpeed": 12, "jumpSpeed": 9.5, "gravity": -24, "groundOffset": 0.3,
        "cameraSensitive": 0.3, "groundChecker": [ref(i) for i in PROBES], "smokeEffect": ref(SMOKE),
        "blockLayer": ["Default", "Transparent"]}},
    # The capsule that moves and collides the hero, and beside it a collider of
    # the same size on the "Player" layer so triggers and queries see the hero.
    {"type": "CharacterController", "fields": {"center": [0, HEIGHT / 2, 0], "radius": RADIUS,
                                               "height": HEIGHT, "stepOffset": 0.45, "slopeLimit": 50,
                                               # ground, scenery and the islanders; never the monsters' query colliders
                                               "collisionMask": ["Default", "Ground", "Interact", "Transparent"]}},
    {"type": "CapsuleCollider", "id": CAPSULE, "fields": {"center": [0, HEIGHT / 2, 0], "radius": RADIUS,
                                                          "height": HEIGHT}},
    {"type": "NavMeshAgent", "fields": {"speed": 7, "angularSpeed": 720, "acceleration": 40,
                                        "stoppingDistance": 0}},
    {"type": "NavmeshMovement", "id": WALK, "fields": {"entity": ref(PLAYER), "agent": ref(ROOT),
                                                       "baseSpeed": 7, "blockLayer": ["Default", "Transparent"]}},
    {"type": "PlayerTrackArrow", "fields": {"lineRender": ref(LINE)}},
    {"type": "PlayerQuest", "id": QUEST, "fields": {"player": ref(PLAYER),
                                                   "npcQuestData": {"asset": "Resources/NpcQuestData"}}},
    {"type": "PlayerTransparentation", "fields": {"player": ref(PLAYER),
                                                  "transparentObjectLayer": ["Transparent"]}},
    {"type": "PlayerInteraction", "fields": {"interactLayer": ["Interact"]}},
    {"type": "PlayerTeleport", "fields": {"playerNavMesh": ref(ROOT), "playerMovement": ref(MOVE)}},
]

children = [
    {"id": CONTAINER, "name": "ModelContainer", "components": [], "children": [
        {"id": MODEL, "name": "Model", "components": [
            {"type": "Body", "fields": {
                "plan": {"asset": "anim/bodies/Humanoid"},
                "shape": {"height": 1.0, "girth": 1.0, "head": 1.05, "armLength": 1.0, "legLength": 1.0},
                "palette": {"skin": [0.96, 0.78, 0.62, 1], "shirt": [0.93, 0.36, 0.22, 1],
                            "pants": [0.22, 0.3, 0.52, 1], "shoes": [0.32, 0.22, 0.16, 1],
                            "accent": [0.98, 0.8, 0.25, 1]},
                "hair": True}},
            {"type": "Animator", "fields": {"controller": {"asset": "anim/controllers/Humanoid.Fighting"},
                                            "eventReceiver": ref(ROOT)}},
            {"type": "ModelBase", "fields": {}}]}]},
    {"id": SHADOW, "name": "Shadow", "components": [
        {"type": "PlayerShadow", "fields": {"player": ref(PLAYER), "view": ref(SHADOW_VIEW)}}],
     "children": [{"id": SHADOW_VIEW, "name": "View", "position": [0, 0.04, 0], "components": [
         {"type": "BlobShadow", "fields": {"radius": 0.62, "opacity": 0.45}}]}]},
    {"id": ITEMS, "name": "Items", "components": []},
    {"id": SKINS, "name": "Skins", "components": []},
    # Tilted down as the movement keeps it (PlayerMovement::kCameraPitch), so
    # the camera's first place, taken before the movement first runs, is the
    # view of play and not a look along the ground.
    {"id": CAMERA_ROOT, "name": "CameraRoot", "position": [0, 1.5, 0], "rotation": [22.5, 0, 0],
     "components": []},
    {"id": LINE, "name": "TrackLine", "components": [
        {"type": "LineRenderer", "fields": {"alignment": "TransformZ", "startWidth": 0.7, "endWidth": 0.7,
                                            "material": {"asset": "materials/TrackArrow"}}}]},
    {"id": SMOKE, "name": "RunDust", "position": [0, 0.1, -0.2], "components": [
        {"type": "ParticleSystem", "fields": {
            "duration": 1, "looping": True, "simulationSpace": "World",
            "startLifetime": [0.35, 0.55], "startSpeed": [0.3, 0.7], "startSize": [0.18, 0.3],
            "startColor": [0.86, 0.8, 0.68, 0.3], "emissionRate": 4}}]},
    probe(PROBES[0], 0, 0),
    probe(PROBES[1], 0.3, 0),
    probe(PROBES[2], -0.3, 0),
    probe(PROBES[3], 0, 0.3),
    probe(PROBES[4], 0, -0.3),
]

template = {"template": {"id": ROOT, "name": "Player", "tag": "Player", "layer": 4,
                         "components": components, "children": children}}

out = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "templates", "Player.json")
with open(os.path.normpath(out), "w") as f:
    json.dump(template, f, indent=1)
    f.write("\n")
