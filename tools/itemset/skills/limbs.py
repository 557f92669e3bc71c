"""The rubber and chop fruits' skills: fists that stretch from the hands, a
limb slammed down from the foot, a flurry, the elephant gun's giant fist;
hands that fly off and back, shells called in from either side, bombs from
the sky and a twister. ROWS places each at its weapon's slot; write_assets
writes their configs and the pooled limbs, shells and effects they use,
which the two fruits' normal attacks (normal_attacks.ATTACKS) use too.

First numbers as for the other fruits: two to four times the normal attack,
5 to 10 s cooldowns; the rush and the call canon hold their target, so they
hit a little softer for their stun.
"""

import normal_attacks as na
from . import projectiles as pj

EFFECTS = pj.EFFECTS
LAYERS = na.LAYERS
ANIM_TIME = pj.ANIM_TIME
payload = pj.payload
shape, group = pj.shape, pj.group

SKILLS = {
    "cannon": dict(cls="CannonSkill", weapon="Rubber Fruit", file="Cannon", text="rubber_cannon", pct=2.6, mana=20,
                   cd=6, range=6, target=False, release=0.35, cast="swing", impact="punch",
                   fields={"handTemplate": payload("RubberCannonFist"), "holdTime": 0.25, "punchTime": 0.14,
                           "punchRange": 6, "explodeDuration": 0.5}),
    "rush": dict(cls="RushSkill", weapon="Rubber Fruit", file="Rush", text="rubber_rush", pct=2.8, mana=25, cd=8,
                 range=3.5, target=True, release=0.2, cast="swing", impact="punch", cast_time=2.0,
                 fields={"attackEffect": payload("RubberRushBlur"), "hitEffect": payload("RubberRushHit"),
                         "releaseDamageCount": 6, "hitEffectTime": 0.4}),
    "smash": dict(cls="SmashSkill", weapon="Rubber Fruit", file="Smash", text="rubber_smash", pct=3.2, mana=25,
                  cd=8, range=5, target=False, release=0.3, cast="swing", impact="explosion",
                  fields={"handTemplate": payload("RubberLeg"), "holdTime": 0.35, "returnTime": 0.2,
                          "smashHeight": 6, "explode": payload("RubberSmashBlast"), "explodeDuration": 1.2,
                          "explodeRange": 3.2}),
    "elephant gun": dict(cls="RubberElepantGun", weapon="Rubber Fruit", file="ElephantGun", text=None,
                         pct=4.0, mana=35, cd=10, range=4.5, target=False, release=0.55, cast="swing",
                         impact="explosion",
                         fields={"castEffectTemplate": payload("ElephantCharge"),
                                 "punchTemplate": payload("ElephantFist"),
                                 "explodeTemplate": payload("ElephantBlast")}),
    "call canon": dict(cls="ChopCallCanon", weapon="Chop Fruit", file="CallCanon", text="call_canon", pct=2.8,
                       mana=25, cd=9, range=9, target=True, release=0.4, cast="throw", impact="explosion",
                       fields={"stunTime": 3, "chasingSkillTemplate": payload("ChopShell"), "speed": 18,
                               "explodeDuration": 0.6, "isAoe": False, "targetToBody": True, "explodeRange": 1.5,
                               "bulletCount": 6, "callCanonAudio": "Sounds/blast.wav",
                               "shotCanonEffect": payload("ChopMuzzle")}),
    "fury": dict(cls="ChopFury", weapon="Chop Fruit", file="Fury", text="fury", pct=3.0, mana=25, cd=8, range=4,
                 target=False, release=0.4, cast="throw", impact="explosion",
                 fields={"skyThunderTemplate": payload("ChopBomb"), "bombExplode": payload("ChopBombBlast"),
                         "explodeRange": 2.2, "explodeDuration": 1.2, "furyTime": 1.2, "bombCount": 6, "speed": 16,
                         "isAoe": True, "callCanonAudio": "Sounds/throw.wav",
                         "triggerLayer": ["Default", "Ground", "Monster", "Player"]}),
    "chop tornado": dict(cls="ChopTornado", weapon="Chop Fruit", file="ChopTornado", text="chop_tornado", pct=3.2,
                         mana=30, cd=9, range=9, target=False, release=0.45, cast="wind", impact="slash",
                         fields={"fireColumnTemplate": payload("ChopTwister"), "releaseDamageCount": 4,
                                 "releaseDamageRange": 2.2, "isAoe": True, "tornadoLifeTime": 3.25,
                                 "tornadoMoveDistance": 9, "tornadoMoveSpeed": 3.5}),
}


def _row(s):
    row = pj.skill_row(s)
    if s["text"] is None:
        # Its name's text comes with the weapons' content.
        del row["fields"]["localizationSkillName"]
    if "cast_time" in s:
        # The rush's flurry plays its clip at full speed over the whole cast.
        row["fields"]["animTime"] = s["cast_time"]
    return row


ROWS = {key: _row(s) for key, s in SKILLS.items()}


# ---------------------------------------------------------------- limbs
SKIN = "cream"
SLEEVE = "red"


def fist(name, scale, reach, glow):
    """A fist on a rubber arm, reaching along +x: the arm is one unit long at
    rest and stretches with the root's X scale; the fist at its end is drawn
    thin along x so that at full reach (`reach`) it comes out round. The
    trigger child spans the arm and the fist."""
    k = 1.0 / reach
    r = 0.09 * scale
    f = 0.2 * scale
    limb = group("Limb", [
        shape("Arm", "Cylinder", SKIN, (0.5, 0, 0), (0, 0, 90), radius=r, height=1.0, segments=8),
        shape("Cuff", "Cylinder", SLEEVE, (0.04, 0, 0), (0, 0, 90), radius=r * 1.5, height=0.08, segments=8),
        shape("Fist", "Box", SKIN, (1.0 + f * k * 0.5, 0, 0), size=[2 * f * k, 1.6 * f, 1.8 * f]),
        shape("Knuckles", "Box", "orange", (1.0 + f * k * 1.05, 0.2 * f, 0), size=[0.25 * f * k, 1.0 * f, 1.7 * f]),
        shape("Thumb", "Box", SKIN, (1.0 + f * k * 0.6, -0.55 * f, 0.7 * f), size=[0.9 * f * k, 0.5 * f, 0.5 * f]),
        shape("Glow", "Sphere", glow, (1.0 + f * k, 0, 0), scale=(k, 1, 1), radius=f * 1.4, segments=8)],
        oid=10)
    cast = pj.trail_of("Whoosh", (1, 0.9, 0.95, 0.7), (1, 0.55, 0.75), rate=60, size=(0.25, 0.4),
                       life=(0.12, 0.2), radius=0.1)
    cast["position"] = [1.0, 0, 0]
    cast = pj.quiet(dict(cast, id=20))
    back = pj.quiet(dict(na.puff("Snap", (1, 0.85, 0.9, 0.6), 5, (0.3, 0.45), (0.5, 1.0), (0.2, 0.3)), id=21))
    reach_box = {"name": "Reach", "id": 30, "position": [0, 0, 0], "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0.5 + f * k, 0, 0],
                                           "size": [1.0 + 2 * f * k, 3.2 * f, 3.2 * f]}},
        {"type": "RubberAAGetTrigger", "fields": {"rubberAutoAttackHand": {"ref": 2}}}]}
    return {"template": {"id": 1, "name": name, "components": [
        {"type": "RubberSkillHand", "id": 2, "fields": {
            "castEffect": [{"ref": 20}], "returnEffect": [{"ref": 21}], "handCube": {"ref": 10},
            "explodeTemplate": payload("RubberPunchHit"), "explodeDuration": 0.5}}],
        "children": [limb, cast, back, reach_box]}}


def leg(name, reach):
    """A leg reaching along +y from the foot: one unit long at rest, the boot
    at its end thin along y so it comes out round at full reach."""
    k = 1.0 / reach
    return pj.effect(name, [
        shape("Leg", "Cylinder", SKIN, (0, 0.5, 0), radius=0.11, height=1.0, segments=8),
        shape("Trouser", "Cylinder", "navy", (0, 0.1, 0), radius=0.15, height=0.2, segments=8),
        shape("Foot", "Box", SKIN, (0, 1.0 + 0.18 * k, 0.08), size=[0.36, 0.36 * k, 0.6]),
        shape("Sandal", "Box", "wood", (0, 1.0 + 0.38 * k, 0.08), size=[0.4, 0.06 * k, 0.66])])


def flying_hand(name, mirror):
    """A gloved hand flying fingers first along +z, with a cut of light where
    it left its arm."""
    s = -1 if mirror else 1
    fingers = [shape(f"Finger{i}", "Box", SKIN, (s * (-0.09 + 0.06 * i), 0, 0.2), size=[0.05, 0.06, 0.16])
               for i in range(4)]
    return pj.effect(name, [
        shape("Palm", "Box", SKIN, (0, 0, 0.05), size=[0.26, 0.08, 0.22]),
        *fingers,
        shape("Thumb", "Box", SKIN, (s * 0.16, 0, 0.04), (0, s * 35, 0), size=[0.06, 0.06, 0.14]),
        shape("Cuff", "Cylinder", "white", (0, 0, -0.1), (90, 0, 0), radius=0.09, height=0.12, segments=8),
        shape("Cut", "Cylinder", "glowchop", (0, 0, -0.17), (90, 0, 0), radius=0.1, height=0.02, segments=8),
        pj.trail_of("Streak", (0.85, 0.95, 1, 0.7), (0.5, 0.75, 1.0), rate=60, size=(0.14, 0.22),
                    life=(0.15, 0.25), radius=0.08)])


def shell():
    body = [shape("Shell", "Capsule", "iron", (0, 0, 0), (90, 0, 0), radius=0.14, height=0.5, segments=8),
            shape("Band", "Cylinder", "gold", (0, 0, -0.1), (90, 0, 0), radius=0.15, height=0.06, segments=8)]
    smoke = pj.trail_of("Smoke", (0.8, 0.78, 0.74, 0.6), (0.5, 0.48, 0.45), rate=50, size=(0.25, 0.4),
                        life=(0.3, 0.5), additive=False, grow=1.8)
    return pj.chasing("ChopShell", body, [smoke], pj.big_blast(0.6))


def bomb():
    """A bomb that hangs in the sky until its fall starts; its fuse (the first
    child) burns once it falls."""
    fuse = pj.fuse_sparks(0.3)
    fuse["components"][0]["fields"]["playOnAwake"] = False
    return pj.effect("ChopBomb", [fuse, *pj.bomb_body(0.3)])


def twister():
    node = pj.column("ChopTwister", pj.tornado_cones("glowchop_soft", "glowchop"),
                     [pj.swirl("Gust", (0.9, 0.97, 1, 0.7), (0.55, 0.8, 1.0)),
                      pj.swirl("Glints", (1, 1, 1, 0.9), (0.7, 0.9, 1.0), 0.8, 24)])
    # The funnel is spun by the skill, not by itself.
    node["template"]["children"][0]["components"] = []
    return node


def blast(name, parts):
    return {"template": {"id": 1, "name": name, "components": [
        {"type": "Explode", "id": 2, "fields": {"explodeEffect": [{"ref": 30 + i} for i in range(len(parts))],
                                                "interactLayer": LAYERS}}],
        "children": [dict(pj.quiet(p), id=30 + i) for i, p in enumerate(parts)]}}


RUBBER = (1, 0.75, 0.85, 1)
RUBBER_END = (0.85, 0.35, 0.6)
DUST = (0.93, 0.87, 0.74, 0.75)
WIND = pj.WIND
WIND_END = pj.WIND_END


def ground_ring(name, colour, speed, count, size, life=0.35):
    node = na.system(name, (0, 0.1, 0), additive=True, startLifetime=life, startSpeed=speed, startSize=size,
                     startColor=list(colour), bursts=[{"time": 0, "count": count}], maxParticles=count + 4,
                     shape="Circle", shapeRadius=0.3, shapeThickness=0, sizeOverLife=[[0, 1], [1, 0.6]],
                     colorOverLife=na.fade(colour))
    return node


def giant_fist():
    """The elephant gun's fist coming down in front of the caster."""
    return pj.effect("ElephantFist", [
        group("Fist", [
            shape("Knuckles", "Box", SKIN, (0, 0, 0), size=[1.6, 1.3, 1.4]),
            shape("Ridge", "Box", "orange", (0, -0.55, 0.45), size=[1.5, 0.3, 0.45]),
            shape("Thumb", "Box", SKIN, (-0.85, -0.1, 0.3), size=[0.4, 0.45, 0.7]),
            shape("Wrist", "Cylinder", SKIN, (0, 1.1, 0), radius=0.45, height=1.2, segments=8),
            shape("Aura", "Sphere", "glowrubber_soft", radius=1.5, segments=10)],
            at=(0, 1.4, 2.2)),
        na.puff("Rush", (1, 0.9, 0.95, 0.6), 10, (0.6, 0.9), (2, 4), (0.25, 0.4))])


LIMBS = {
    "RubberFist": fist("RubberFist", 1.0, 3.2, "glowrubber_soft"),
    "RubberCannonFist": fist("RubberCannonFist", 1.5, 6, "glowrubber_soft"),
    "RubberLeg": leg("RubberLeg", 6),
    "ChopHandRight": flying_hand("ChopHandRight", False),
    "ChopHandLeft": flying_hand("ChopHandLeft", True),
    "ChopShell": shell(),
    "ChopBomb": bomb(),
    "ChopTwister": twister(),
    "RubberSmashBlast": blast("RubberSmashBlast", [
        ground_ring("Ring", (1, 0.9, 0.8, 0.9), 12, 40, 0.45),
        # The dust thrown up reaches as far as the blast hurts.
        na.puff("Dust", DUST, 24, (0.9, 1.4), (4, 7), (0.4, 0.6)),
        na.sparks("Chips", (0.85, 0.75, 0.6, 1), (0.5, 0.4, 0.3), speed=(5, 9), count=20, gravity=12,
                  size=(0.14, 0.22), life=(0.4, 0.6)),
        na.flash((1, 0.85, 0.9, 0.8), 3.5, 0.2)]),
    "ChopBombBlast": blast("ChopBombBlast", pj.big_blast(0.9)),
}
EXTRA_EFFECTS = {
    "RubberPunchHit": pj.effect("RubberPunchHit", [na.ring("Ring", RUBBER, speed=6, count=22, size=0.22),
                                                   na.flash((1, 0.9, 0.95, 0.9), 1.4, 0.12)]),
    "RubberRushBlur": pj.effect("RubberRushBlur", [
        na.system("Fists", (0, 0, 0.3), None, sprite="Disc", additive=False, duration=1.5, looping=True,
                  emissionRate=60, startLifetime=[0.16, 0.24], startSpeed=[6, 9], startSize=[0.4, 0.55],
                  startColor=[0.98, 0.8, 0.64, 0.95], maxParticles=24, shape="Cone", shapeRadius=0.3,
                  shapeAngle=20, simulationSpace="Local", sizeOverLife=[[0, 0.8], [1, 1.1]],
                  colorOverLife=na.fade((0.98, 0.8, 0.64, 0.95))),
        pj.trail_of("Whoosh", (1, 0.92, 0.95, 0.5), RUBBER_END, rate=40, size=(0.4, 0.6), life=(0.15, 0.25))]),
    "RubberRushHit": pj.effect("RubberRushHit", [na.sparks("Stars", (1, 0.95, 0.8, 1), RUBBER_END, count=16),
                                                 na.flash((1, 0.9, 0.9, 0.8), 1.8, 0.12)]),
    "ElephantCharge": pj.effect("ElephantCharge", [
        na.system("Swell", (0, 1.0, 0), None, startLifetime=[0.5, 0.7], startSpeed=[-2.5, -1.5],
                  startSize=[0.2, 0.3], startColor=list(RUBBER), bursts=[{"time": 0, "count": 24}],
                  maxParticles=28, shape="Sphere", shapeRadius=1.6, simulationSpace="World",
                  sizeOverLife=[[0, 0.4], [1, 1.2]], colorOverLife=na.fade(RUBBER, RUBBER_END)),
        na.flash((1, 0.8, 0.9, 0.6), 2.2, 0.4)]),
    "ElephantFist": giant_fist(),
    "ElephantBlast": pj.effect("ElephantBlast", [
        ground_ring("Ring", (1, 0.9, 0.85, 0.95), 14, 48, 0.55, 0.4),
        na.puff("Dust", DUST, 20, (1.0, 1.5), (3, 5), (0.5, 0.8)),
        na.flash((1, 0.85, 0.9, 0.9), 5, 0.25)]),
    "ChopMuzzle": pj.effect("ChopMuzzle", [
        na.flash((1, 0.85, 0.45, 1), 1.6, 0.12),
        na.puff("Smoke", (0.75, 0.72, 0.68, 0.7), 8, (0.4, 0.6), (1, 2), (0.4, 0.6)),
        na.sparks("Sparks", (1, 0.85, 0.4, 1), (1, 0.5, 0.1), speed=(4, 7), count=10)]),
}


def write_assets(write):
    pj.write_configs(write, SKILLS)
    for name, tpl in {**LIMBS, **EXTRA_EFFECTS}.items():
        write(f"{EFFECTS}/{name}.json", tpl)
