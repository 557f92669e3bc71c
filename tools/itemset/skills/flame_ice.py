"""The flame and ice fruits' own skills: the fire bullets, the pillar of fire
and the flame destroyer's great fireball; the ice spears, the ice surge and
the glacial epoch. ROWS places each at its fruit's slot; write_assets writes
their configs and payloads (templates/effects/skills/), built from the same
shapes and particles as the other launched skills.

First numbers: as projectiles.py's, the later slots a little stronger and
slower to come back; the volley's damage is shared among its four bullets,
the fireball's is dealt by each of its burn ticks.
"""

import math

import normal_attacks as na

from . import projectiles as pj

BURN = {"asset": "Resources/StatusEffects/FlameBurn"}
# The fire bullets leave one per "SpawnBulletEvent" of the flame fruit's Cast2 clip (four of them).
BULLETS = 4
# The flame destroyer holds its pose this long after the release; its cast lasts until the fireball is off.
HOLD = 1
FD_RELEASE = 0.5
# The glacial epoch's frost gathers this long before it bursts.
GLACIAL_DELAY = 0.7

SKILLS = {
    "fire bullets": dict(cls="FireBulletsSkill", weapon="Flame Fruit", file="FireBullets", text="fire_bullets",
                         pct=3.2, mana=25, cd=7, range=11, target=True, release=0.2, cast="fire",
                         impact="explosion",
                         fields={"chasingSkillTemplate": pj.payload("FireBullet"), "speed": 18,
                                 "explodeDuration": 0.6, "isAoe": True, "followTarget": True, "targetToBody": True,
                                 "explodeRange": 1.4, "bulletCount": BULLETS, "burnData": BURN}),
    "fire column": dict(cls="FireColumnSkill", weapon="Flame Fruit", file="FireColumn", text="fire_column",
                        pct=3.6, mana=30, cd=9, range=4, target=False, release=0.45, cast="fire",
                        impact="explosion",
                        fields={"fireColumnTemplate": pj.payload("FirePillar"), "lifeTime": 2.25,
                                "releaseDamageCount": 4, "releaseDamageRange": 2.2, "isAoe": True}),
    "flame destroyer": dict(cls="FlameDestroyerSkill", weapon="Flame Fruit", file="FlameDestroyer",
                            text="flame_destroyer", pct=1.3, mana=40, cd=14, range=12, target=False,
                            release=FD_RELEASE, cast_time=FD_RELEASE + HOLD + 0.3, cast="fire", impact="explosion",
                            fields={"flamdeDestroyerFireball": pj.payload("FlameDestroyerFireball"), "speed": 14,
                                    "explodeDuration": 2.4, "isAoe": True, "releaseDamageCount": 4,
                                    "holdTime": HOLD, "fireBallHeight": 3, "explodeRange": 3.2, "burnData": BURN}),
    "ice spears": dict(cls="IceSpearsSkill", weapon="Ice Fruit", file="IceSpears", text="ice_spears",
                       pct=3.2, mana=25, cd=7, range=12, target=True, release=0.4, cast="ice", impact="ice",
                       fields={"castingEffectTemplate": pj.payload("IceSpearsCharge"),
                               "chasingSkillTemplate": pj.payload("IceSpear"), "speed": 22, "explodeLifeTime": 0.8,
                               "isAoe": True, "targetToBody": True, "releaseDamageCount": 1, "explodeRange": 1.8}),
    "ice surge": dict(cls="IceSurgeSkill", weapon="Ice Fruit", file="IceSurge", text="ice_surge",
                      pct=3.4, mana=30, cd=9, range=4, target=False, release=0.45, cast="ice", impact="ice",
                      fields={"iceEffect": pj.payload("IceSurge"), "lifeTime": 2, "effectDelay": 0.5}),
    "glacial epoch": dict(cls="GlacialEpochSkill", weapon="Ice Fruit", file="GlacialEpoch", text="glacial_epoch",
                          pct=4.2, mana=40, cd=14, range=5, target=False, release=0.5, cast="ice", impact="ice",
                          fields={"explode": pj.payload("GlacialBlast"), "explodeRange": 5.5, "isAoe": True,
                                  "explodeDuration": GLACIAL_DELAY + 1.5, "effectDelay": GLACIAL_DELAY,
                                  "canFreeze": True, "freezeTime": 2.5, "freezeChange": 0.6}),
}

ROWS = {key: pj.skill_row(s) for key, s in SKILLS.items()}

FIRE, FIRE_END, ICE, ICE_END = pj.FIRE, pj.FIRE_END, pj.ICE, pj.ICE_END
shape, group, orb, trail_of, quiet = pj.shape, pj.group, pj.orb, pj.trail_of, pj.quiet


def rising_flames(name, radius, rate=50, height_speed=(2.5, 4.5), size=(0.45, 0.75), life=(0.5, 0.8)):
    """Flames climbing from a disc on the ground, for as long as they play."""
    return na.system(name, (0, 0.1, 0), (-90, 0, 0), duration=1, looping=True, emissionRate=rate,
                     startLifetime=list(life), startSpeed=list(height_speed), startSize=list(size),
                     startColor=list(FIRE), gravity=-1, maxParticles=int(rate * life[1]) + 10, shape="Cone",
                     shapeRadius=radius, shapeAngle=8, simulationSpace="World",
                     sizeOverLife=[[0, 0.8], [0.5, 1], [1, 0.2]], colorOverLife=na.fade(FIRE, FIRE_END))


def pillar_of_fire():
    """Tongues of flame round a bright core, narrowing upward, turning."""
    parts = [shape("Core", "Cylinder", "glowfire", (0, 1.6, 0), radius=0.35, height=3.2, segments=7)]
    for i in range(5):
        a = i * 2 * math.pi / 5
        parts.append(shape(f"Tongue{i}", "Cone", "glowfire_soft",
                           (round(0.45 * math.cos(a), 3), 1.3 + 0.25 * (i % 2), round(0.45 * math.sin(a), 3)),
                           radius=0.45, height=2.6 + 0.5 * (i % 2), segments=6))
    parts.append(shape("Base", "Cylinder", "glowfire_soft", (0, 0.04, 0), radius=1.2, height=0.08, segments=9))
    return parts


def fire_pillar():
    tpl = pj.column("FirePillar", pillar_of_fire(), [rising_flames("Flames", 0.9), na.sparks(
        "Embers", (1, 0.85, 0.4, 1), FIRE_END, speed=(2, 4), count=0, gravity=-2, life=(0.5, 0.9))])
    # The embers stream up for the pillar's whole life.
    embers = tpl["template"]["children"][-1]["components"][0]["fields"]
    embers.update({"duration": 1, "looping": True, "emissionRate": 24, "maxParticles": 30})
    return tpl


def destroyer_fireball():
    """A great fireball whose flames trail it; where it lands a patch of fire
    (inactive until then) burns with a blast at its start."""
    ball_look = na.system("Ball", duration=1, looping=True, emissionRate=80, startLifetime=[0.35, 0.55],
                          startSpeed=[0.3, 0.9], startSize=[0.7, 1.1], startColor=list(FIRE), gravity=-1.5,
                          maxParticles=60, shape="Sphere", shapeRadius=0.6, simulationSpace="World",
                          sizeOverLife=[[0, 1], [1, 0.3]], colorOverLife=na.fade(FIRE, FIRE_END))
    ball_look["id"] = 10
    ball_look["children"] = [*orb("glowfire", 0.85, 12),
                             shape("Heart", "Sphere", "glowgold", radius=0.5, segments=10),
                             trail_of("Embers", (1, 0.85, 0.4, 1), FIRE_END, rate=40, size=(0.1, 0.16),
                                      speed=(0.5, 2), gravity=2, radius=0.6)]
    patch = rising_flames("Patch", 2.4, rate=70, height_speed=(1.5, 3), size=(0.5, 0.85))
    patch["components"][0]["fields"]["playOnAwake"] = False
    patch.update({"id": 20, "active": False})
    patch["children"] = [shape("Scorch", "Cylinder", "glowfire_soft", (0, -0.06, 0), radius=3.0, height=0.06,
                               segments=12),
                         shape("Glow", "Cylinder", "glowfire", (0, -0.04, 0), radius=1.6, height=0.06, segments=10),
                         *[quiet(b) for b in pj.big_blast(1.6)]]
    return {"template": {"id": 1, "name": "FlameDestroyerFireball", "components": [
        {"type": "FlamdeDestroyerFireball", "fields": {"castEffect": {"ref": 10}, "explode": {"ref": 2}}},
        {"type": "FlameDestroyerExplosion", "id": 2, "fields": {"explosionEffect": {"ref": 20}}}],
        "children": [ball_look, patch]}}


def spear_body():
    """A long shard of ice pointing along +z, with a frosted shaft."""
    return [shape("Tip", "Cone", "glowice", (0, 0, 0.45), (90, 0, 0), radius=0.13, height=0.7, segments=5),
            shape("Shaft", "Cylinder", "glowice", (0, 0, -0.2), (90, 0, 0), radius=0.09, height=0.9, segments=5),
            shape("Tail", "Cone", "white", (0, 0, -0.75), (-90, 0, 0), radius=0.09, height=0.3, segments=5),
            shape("Halo", "Sphere", "glowice_soft", scale=(0.5, 0.5, 1.6), radius=0.4, segments=8)]


def ice_shards(count=26, speed=(4, 8)):
    return na.sparks("Shards", (0.95, 1, 1, 1), (0.5, 0.85, 1.0), speed=speed, count=count, size=(0.12, 0.2),
                     gravity=7, life=(0.3, 0.5))


def ring_of_spikes(name, radius, n, height, material="glowice"):
    out = []
    for i in range(n):
        a = i * 2 * math.pi / n
        h = height * (0.75 + 0.25 * (i % 3) / 2)
        out.append(shape(f"{name}{i}", "Cone", material,
                         (round(radius * math.cos(a), 3), h / 2, round(radius * math.sin(a), 3)),
                         (round(12 * math.sin(a), 1), 0, round(-12 * math.cos(a), 1)), radius=0.22, height=h,
                         segments=5))
    return out


def ice_surge():
    """A ring of ice spikes round the caster over a frosted disc; frost spreads out of it."""
    frost = pj.ring_burst("Frost", (0.8, 0.95, 1, 0.9), speed=6, count=40, size=0.35)
    frost["id"] = 10
    frost["components"][0]["fields"]["playOnAwake"] = False
    return {"template": {"id": 1, "name": "IceSurge", "components": [
        {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 3.5, "center": [0, 0.8, 0]}},
        {"type": "IceSurgeObject", "fields": {"effect": {"ref": 10}}}],
        "children": [frost,
                     shape("Disc", "Cylinder", "glowice_soft", (0, 0.03, 0), radius=3.5, height=0.05, segments=14),
                     *ring_of_spikes("Spike", 3.0, 14, 1.1), *ring_of_spikes("Inner", 1.8, 9, 0.7),
                     pj.swirl("Mist", (0.85, 0.95, 1, 0.45), ICE_END, 2.5, 30)]}}


def glacial_blast():
    """Frost gathers round the spot, then bursts in a ring of shards and mist
    as the blast hits (the bursts wait for its delay)."""
    gather = pj.swirl("Gather", (0.85, 0.95, 1, 0.6), ICE_END, 4.5, 50)
    gather["components"][0]["fields"].update({"looping": False, "duration": GLACIAL_DELAY})
    bursts = [pj.ring_burst("Frost", (0.85, 0.97, 1, 0.95), speed=11, count=60, size=0.5), ice_shards(50, (6, 12)),
              na.puff("Mist", (0.85, 0.95, 1, 0.55), 14, (1.2, 1.8), (2, 4), (0.6, 0.9)),
              na.flash((0.8, 0.97, 1, 1), 6.0, 0.3)]
    for b in bursts:
        b["components"][0]["fields"]["startDelay"] = GLACIAL_DELAY
    blasts = [dict(quiet(b), id=30 + i) for i, b in enumerate([gather, *bursts])]
    return {"template": {"id": 1, "name": "GlacialBlast", "components": [
        {"type": "Explode", "id": 2, "fields": {"explodeEffect": [{"ref": b["id"]} for b in blasts],
                                                "interactLayer": pj.LAYERS}}],
        "children": blasts}}


PAYLOADS = {
    "FireBullet": pj.chasing("FireBullet", orb("glowfire", 0.13),
                             [trail_of("Flames", FIRE, FIRE_END, rate=70, size=(0.16, 0.26), gravity=-1)],
                             [na.flames("Burst", (1, 0.8, 0.35, 1), FIRE_END, count=12, size=(0.35, 0.5),
                                        speed=(2, 3.5)),
                              na.flash((1, 0.65, 0.25, 0.9), 1.8, 0.16)]),
    "FirePillar": fire_pillar(),
    "FlameDestroyerFireball": destroyer_fireball(),
    "IceSpear": pj.chasing("IceSpear", spear_body(),
                           [trail_of("Frost", ICE, ICE_END, rate=80, size=(0.1, 0.16), life=(0.2, 0.35))],
                           [ice_shards(), pj.ring_burst("Frost", (0.8, 0.95, 1, 0.9), speed=6, count=24, size=0.28),
                            na.flash((0.8, 0.97, 1, 1), 2.6, 0.2)]),
    "IceSpearsCharge": pj.effect("IceSpearsCharge", [
        *orb("glowice", 0.3), *ring_of_spikes("Shard", 0.45, 5, 0.35, "white"),
        trail_of("Glints", ICE, ICE_END, rate=40, size=(0.08, 0.14), speed=(0.4, 1), radius=0.4)]),
    "IceSurge": ice_surge(),
    "GlacialBlast": glacial_blast(),
}


def write_assets(write):
    pj.write_configs(write, SKILLS)
    for name, tpl in PAYLOADS.items():
        write(f"{pj.EFFECTS}/{name}.json", tpl)
