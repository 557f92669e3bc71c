"""The dark, sand and rumble fruits' own skills: the dark rocks, black spiral,
dark bomb and black hole; the desert sword, desert funeral and heavy sand;
the sky beam, sky thunder and thunder bomb. ROWS places each at its fruit's
slot; write_assets writes their configs and payloads (templates/effects/
skills/), from the same shapes and particles as the other launched skills.

First numbers: as flame_ice.py's, the later slots stronger and slower to come
back. A skill that ticks or splits (the hole, the rocks, heavy sand, the
thunder strikes, the beam's column, the thunder bomb) shares its damage among
its hits; the dark bomb, like the flame destroyer, deals it with each tick.
"""

import math

import normal_attacks as na

from . import projectiles as pj

shape, group, orb, quiet, spin, swirl = pj.shape, pj.group, pj.orb, pj.quiet, pj.spin, pj.swirl
payload = pj.payload

DARK = (0.55, 0.3, 0.85, 0.9)
DARK_END = (0.2, 0.05, 0.35)
SAND, SAND_END = pj.SAND, pj.SAND_END
SPARK, SPARK_END = pj.SPARK, pj.SPARK_END

# Seven rocks rise at the release and leave one after another.
ROCK_TIMES = [0.15, 0.3, 0.45, 0.6, 0.75, 0.9, 1.05]
# The bombs hold their casting pose this long after the release.
HOLD = 1
BOMB_RELEASE = 0.5
HOLE_LIFE = 3.5
HOLE_TICK = 0.5
SPIRAL_TIME = 2
WAVE_TIME = 0.5
WAVE_RANGE = 7
FUNERAL_STUN = 2
HEAVY_TIME = 2
BEAM_FALL = 0.35
BEAM_HEIGHT = 14
THUNDER_SPREAD = 1.6
THUNDER_DELAY = 0.35

SKILLS = {
    "rocks": dict(cls="DarkRocksSkill", weapon="Dark Fruit", file="DarkRocks", text="dark_rocks",
                  pct=3.2, mana=25, cd=7, range=11, target=False, release=0.4, cast="dark", impact="blast",
                  fields={"rockTemplate": payload("DarkRock"), "moveSpeed": 18, "explodeRange": 1.6,
                          "hitTime": ROCK_TIMES, "hitSound": pj.sound("throw")}),
    "black spiral": dict(cls="DarkBlackSpiralSkill", weapon="Dark Fruit", file="DarkBlackSpiral",
                         text="dark_black_spiral", pct=3.6, mana=30, cd=9, range=10, target=True, release=0.45,
                         cast="dark", impact="blast",
                         fields={"suckPerTime": 0.5, "suckAllTime": SPIRAL_TIME, "suckSpeed": 4, "suckRange": 5,
                                 "suckTemplate": payload("DarkSpiral"), "suckAudio": pj.sound("wind")}),
    "dark bomb": dict(cls="DarkBombSkill", weapon="Dark Fruit", file="DarkBomb", text="dark_bomb",
                      pct=1.5, mana=35, cd=13, range=12, target=False, release=BOMB_RELEASE,
                      cast_time=BOMB_RELEASE + HOLD + 0.3, cast="dark", impact="explosion",
                      fields={"flamdeDestroyerFireball": payload("DarkBombOrb"), "speed": 14,
                              "explodeDuration": 2.4, "isAoe": True, "releaseDamageCount": 4, "holdTime": HOLD,
                              "fireBallHeight": 3, "explodeRange": 3.2, "footEffectTemplate": payload("DarkBombFoot")}),
    "black hole": dict(cls="DarkBlackHoleSkill", weapon="Dark Fruit", file="DarkBlackHole", text="dark_black_hole",
                       pct=3.6, mana=40, cd=15, range=4.5, target=False, release=0.4, cast="dark", impact="dark",
                       fields={"explodeEffectTemplate": payload("DarkBlackHole"), "lifeTime": HOLE_LIFE,
                               "releaseDamagePerTime": HOLE_TICK, "castEffectTemplate": payload("DarkHoleGather")}),
    "desert sword": dict(cls="DesertSwordSkill", weapon="Sand Fruit", file="DesertSword", text="desert_sword",
                         pct=3.0, mana=25, cd=8, range=WAVE_RANGE, target=False, release=0.4, cast="sand",
                         impact="sand",
                         fields={"effect": payload("DesertWave"), "lifeTime": 1.0, "effectTime": WAVE_TIME,
                                 "affectedAngle": 90}),
    "desert funeral": dict(cls="DesertFuneralSkill", weapon="Sand Fruit", file="DesertFuneral",
                           text="desert_funeral", pct=4.0, mana=35, cd=12, range=10, target=True, release=0.45,
                           cast="sand", impact="wind",
                           fields={"desertFuneralTemplate": payload("DesertFuneral"), "stunTime": FUNERAL_STUN,
                                   "explodeRange": 3.5, "explodeAudio": pj.sound("explosion")}),
    "heavy sand": dict(cls="HeavySandSkill", weapon="Sand Fruit", file="HeavySand", text="heavy_sand",
                       pct=4.4, mana=40, cd=14, range=4.5, target=False, release=0.45, cast="sand", impact="sand",
                       fields={"explode": payload("HeavySand"), "isAoe": True, "explodeDuration": HEAVY_TIME,
                               "releaseDamageCount": 4}),
    "sky beam": dict(cls="SkyBeamSkill", weapon="Rumble Fruit", file="SkyBeam", text="sky_beam",
                     pct=3.2, mana=25, cd=8, range=10, target=False, release=0.4, cast="zap", impact="zap",
                     fields={"lifeTime": 2.25, "releaseDamageCount": 3, "fireColumnTemplate": payload("SkyBeamColumn"),
                             "effectColumn": payload("SkyBeam"), "effectColumnHeight": BEAM_HEIGHT,
                             "effectColumnTime": BEAM_FALL, "releaseDamageRange": 2.2, "isAoe": True,
                             "layerMask": ["Ground"], "explodeAudio": pj.sound("blast")}),
    "sky thunder": dict(cls="SkyThunderSkill", weapon="Rumble Fruit", file="SkyThunder", text="sky_thunder",
                        pct=4.4, mana=35, cd=12, range=4, target=False, release=0.45, cast="zap", impact="blast",
                        fields={"skyThunderTemplate": payload("SkyThunderStrike"), "explodeRange": 2.4,
                                "effectDuration": 0.8, "lightDelay": THUNDER_SPREAD, "explodeDelay": THUNDER_DELAY,
                                "bombCount": 8}),
    "thunder bomb": dict(cls="ThunderBombSkill", weapon="Rumble Fruit", file="ThunderBomb", text="thunder_bomb",
                         pct=4.8, mana=45, cd=16, range=12, target=True, release=BOMB_RELEASE,
                         cast_time=BOMB_RELEASE + HOLD + 0.3, cast="zap", impact="explosion",
                         fields={"flamdeDestroyerFireball": payload("ThunderBombOrb"),
                                 "onHandEffect": payload("ThunderHands"), "speed": 14, "explodeDuration": 2,
                                 "isAoe": True, "releaseDamageCount": 4, "holdTime": HOLD, "fireBallHeight": 5,
                                 "explodeRange": 3.2}),
}

ROWS = {key: pj.skill_row(s) for key, s in SKILLS.items()}


# ---------------------------------------------------------------- shapes
def ring_of(name, material, radius, n, size, height=0.05, y=0.03, kind="Box"):
    """`n` flat pieces round a circle, turned along it: reads as a ring."""
    out = []
    for i in range(n):
        a = i * 2 * math.pi / n
        out.append(shape(f"{name}{i}", kind, material, (round(radius * math.cos(a), 3), y,
                                                         round(radius * math.sin(a), 3)),
                         (0, round(-math.degrees(a), 1), 0), size=[size * 0.35, height, size]))
    return out


def spiral_outline(inner, outer, turn, width, n=16):
    """An arm winding `turn` degrees from `inner` out to `outer`, widening
    as it goes, flat in x-z."""
    out_side, in_side = [], []
    for i in range(n + 1):
        t = i / n
        r, a = inner + (outer - inner) * t, math.radians(turn * t)
        w = width * (0.3 + 0.7 * t)
        out_side.append([round((r + w / 2) * math.cos(a), 3), round((r + w / 2) * math.sin(a), 3)])
        in_side.append([round(max(r - w / 2, 0.05) * math.cos(a), 3), round(max(r - w / 2, 0.05) * math.sin(a), 3)])
    return out_side + in_side[::-1]


def spiral_arms(material, radius, arms=3, y=0.0, width=0.5, turn=200, thickness=0.06):
    """Arms winding into the centre, flat in x-z."""
    return [shape(f"Arm{k}", "Extrusion", material, (0, y, 0), (0, round(k * 360 / arms, 1), 0),
                  outline=spiral_outline(radius * 0.15, radius, turn, width), height=thickness)
            for k in range(arms)]


def rock(name, r, material="black", at=(0, 0, 0), rot=(0, 0, 0)):
    """A rough rock: a coarse sphere with a flat-faced chunk on it."""
    return group(name, [shape("Stone", "Sphere", material, radius=r, segments=5, scale=(1, 0.8, 1.1)),
                        shape("Chunk", "Box", "darksteel", (r * 0.35, r * 0.3, -r * 0.2), (25, 35, 10),
                              size=[r * 0.9, r * 0.7, r * 0.8])], at=at, rot=rot)


def dark_flames(name, radius=0.3, rate=40):
    return na.system(name, additive=False, duration=1, looping=True, emissionRate=rate, startLifetime=[0.3, 0.5],
                     startSpeed=[0.6, 1.4], startSize=[0.25, 0.4], startColor=list(DARK), gravity=-2,
                     maxParticles=int(rate * 0.5) + 8, shape="Sphere", shapeRadius=radius, simulationSpace="World",
                     sizeOverLife=[[0, 1], [1, 0.2]], colorOverLife=na.fade(DARK, DARK_END))


def inward_swirl(name, colour, end, radius, rate=50, y=0.2, additive=False):
    """Specks drawn in toward the centre from a ring round it."""
    return na.system(name, (0, y, 0), None, additive=additive, duration=1, looping=True, emissionRate=rate,
                     startLifetime=[0.5, 0.7], startSpeed=[-radius * 1.6, -radius * 1.2], startSize=[0.2, 0.32],
                     startColor=list(colour), maxParticles=int(rate * 0.7) + 10, shape="Circle",
                     shapeRadius=radius, shapeThickness=0, sizeOverLife=[[0, 1], [1, 0.3]],
                     colorOverLife=na.fade(colour, end))


def dark_burst(name, size=1.0):
    return [na.sparks("Shards", (0.8, 0.6, 1, 1), DARK_END, speed=(5 * size, 9 * size), count=int(24 * size),
                      size=(0.14, 0.22), gravity=4, life=(0.3, 0.5)),
            na.puff("Gloom", (0.3, 0.12, 0.45, 0.8), int(10 * size), (0.8 * size, 1.2 * size), (1.5, 3), (0.5, 0.8)),
            pj.ring_burst("Ring", (0.7, 0.45, 1, 0.9), speed=8 * size, count=30, size=0.35),
            na.flash((0.75, 0.5, 1, 0.9), 2.6 * size, 0.2)]


# ---------------------------------------------------------------- dark payloads
def black_hole():
    """A dark vortex on the ground round the caster: a black eye, purple and
    black arms turning into it inside a broken rim, specks drawn in."""
    r = SKILLS["black hole"]["range"]
    vortex = group("Vortex", [shape("Eye", "Cylinder", "black", (0, 0.05, 0), radius=0.9, height=0.05, segments=12),
                              *spiral_arms("glowdark", r * 0.95, 3, 0.04, 0.9),
                              *[dict(a, name=f"Shade{i}") for i, a in enumerate(
                                  spiral_arms("black", r * 0.8, 3, 0.03, 0.6, 230))]],
                   components=[spin(-140)])
    for i, arm in enumerate(vortex["children"][4:]):
        arm["rotation"] = [0, round(60 + i * 120, 1), 0]
    return {"template": {"id": 1, "name": "DarkBlackHole", "components": [
        {"type": "DarkBlackHoldObject", "fields": {"interactLayer": pj.LAYERS}}],
        "children": [vortex, group("Rim", ring_of("Stone", "purple", r, 14, 0.7, 0.12, 0.06)),
                     inward_swirl("Drawn", DARK, DARK_END, r, 60),
                     inward_swirl("Glints", (0.85, 0.6, 1, 1), DARK_END, r * 0.8, 20, 0.4, True),
                     shape("Core", "Sphere", "glowdark", (0, 0.25, 0), radius=0.45, segments=8, scale=(1, 0.5, 1))]}}


def hole_gather():
    return pj.effect("DarkHoleGather", [inward_swirl("Gather", DARK, DARK_END, 1.6, 50, 1.0),
                                        shape("Glow", "Sphere", "glowdark", (0, 1, 0), radius=0.25, segments=8)])


def dark_spiral():
    """A spiral of darkness turning in the air, its black heart pulling."""
    body = group("Spiral", [*spiral_arms("glowdark", 2.2, 3, 0, 0.6, 260, 0.1),
                            *[dict(a, name=f"Shade{i}", rotation=[0, 60 + 120 * i, 0]) for i, a in enumerate(
                                spiral_arms("black", 1.8, 3, -0.04, 0.45, 260, 0.1))],
                            shape("Heart", "Sphere", "black", radius=0.55, segments=8)],
                 rot=(12, 0, 0), components=[spin(240)])
    return {"template": {"id": 1, "name": "DarkSpiral", "components": [
        {"type": "DarkBlackSpiralObject", "fields": {"interactLayer": pj.LAYERS,
                                                     "explodeTemplate": payload("DarkSpiralBurst")}}],
        "children": [body, inward_swirl("Drawn", DARK, DARK_END, 2.8, 50, 0),
                     inward_swirl("Glints", (0.85, 0.6, 1, 1), DARK_END, 2.4, 20, 0, True)]}}


def dark_rock():
    """A burning rock: dark stone wrapped in purple flames while it hovers."""
    fire = group("Fire", [dark_flames("Flames", 0.35, 45),
                          na.system("Embers", additive=True, duration=1, looping=True, emissionRate=20,
                                    startLifetime=[0.2, 0.35], startSpeed=[0.5, 1.5], startSize=[0.08, 0.12],
                                    startColor=[0.9, 0.6, 1, 1], gravity=-2, maxParticles=12, shape="Sphere",
                                    shapeRadius=0.35, simulationSpace="World", sizeOverLife=[[0, 1], [1, 0.3]],
                                    colorOverLife=na.fade((0.9, 0.6, 1, 1), DARK_END))], oid=10)
    return {"template": {"id": 1, "name": "DarkRock", "components": [
        {"type": "DarkRocksObject", "fields": {"interactLayer": pj.LAYERS, "explodeTemplate": payload("DarkRockBurst"),
                                               "fire": {"ref": 10}}}],
        "children": [rock("Rock", 0.35), fire,
                     pj.trail_of("Trail", DARK, DARK_END, rate=50, size=(0.2, 0.3), additive=True, radius=0.2)]}}


def dark_bomb_orb():
    """A ball of dark fire; where it lands a pool of darkness burns."""
    look = na.system("Ball", duration=1, looping=True, emissionRate=70, startLifetime=[0.35, 0.55],
                     startSpeed=[0.3, 0.9], startSize=[0.6, 1.0], startColor=list(DARK), gravity=-1.5,
                     maxParticles=50, shape="Sphere", shapeRadius=0.6, simulationSpace="World",
                     sizeOverLife=[[0, 1], [1, 0.3]], colorOverLife=na.fade(DARK, DARK_END))
    look["id"] = 10
    look["components"][1]["fields"]["additive"] = False
    look["children"] = [shape("Heart", "Sphere", "black", radius=0.55, segments=10),
                        group("Rings", [shape("RingA", "Cylinder", "glowdark", rot=(70, 0, 0), radius=0.75,
                                              height=0.06, segments=12),
                                        shape("RingB", "Cylinder", "glowdark", rot=(-70, 60, 0), radius=0.75,
                                              height=0.06, segments=12)], components=[spin(200)])]
    patch = dark_flames("Patch", 2.2, 70)
    patch["components"][0]["fields"].update({"playOnAwake": False, "startSpeed": [1.5, 3], "shape": "Cone",
                                             "shapeAngle": 8})
    patch.update({"id": 20, "active": False, "rotation": [-90, 0, 0]})
    # The patch's flames point up (its x axis turned); the pool lies on the ground below them.
    patch["children"] = [group("Pool", [shape("Dark", "Cylinder", "black", (0, 0.02, 0), radius=3.0, height=0.03,
                                              segments=12),
                                        *spiral_arms("glowdark", 2.6, 3, 0.04, 0.5, 200)], rot=(90, 0, 0)),
                         *[quiet(b) for b in dark_burst("Blast", 1.4)]]
    return {"template": {"id": 1, "name": "DarkBombOrb", "components": [
        {"type": "FlamdeDestroyerFireball", "fields": {"castEffect": {"ref": 10}, "explode": {"ref": 2}}},
        {"type": "FlameDestroyerExplosion", "id": 2, "fields": {"explosionEffect": {"ref": 20}}}],
        "children": [look, patch]}}


def dark_bomb_foot():
    return pj.effect("DarkBombFoot", [
        shape("Mark", "Cylinder", "black", radius=1.4, height=0.03, segments=14),
        group("Runes", ring_of("Rune", "glowdark", 1.15, 8, 0.4, 0.05, 0.03), components=[spin(90)]),
        na.system("Rise", (0, 0.1, 0), (-90, 0, 0), additive=False, duration=1, looping=True, emissionRate=30,
                  startLifetime=[0.5, 0.8], startSpeed=[1, 2], startSize=[0.2, 0.3], startColor=list(DARK),
                  maxParticles=30, shape="Circle", shapeRadius=1.2, shapeThickness=0,
                  sizeOverLife=[[0, 1], [1, 0.2]], colorOverLife=na.fade(DARK, DARK_END))])


# ---------------------------------------------------------------- sand payloads
def desert_funeral():
    """Sand swirling round the victim, and a pillar of sand under the
    ground that rises with it (its top at the object's origin)."""
    sand = swirl("Sand", SAND, SAND_END, 2.0, 50)
    sand["id"] = 10
    sand["components"][0]["fields"].update({"playOnAwake": False, "looping": False,
                                            "duration": FUNERAL_STUN * 0.9})
    pillar = na.system("Pillar", duration=FUNERAL_STUN, looping=False, playOnAwake=False, emissionRate=40,
                       startLifetime=[0.4, 0.6], startSpeed=[1, 2], startSize=[0.4, 0.6], startColor=list(SAND),
                       maxParticles=30, shape="Circle", shapeRadius=0.9, additive=False,
                       sizeOverLife=[[0, 1], [1, 1.6]], colorOverLife=na.fade(SAND, SAND_END))
    pillar.update({"id": 20})
    pillar["children"] = [shape("Column", "Cylinder", "sand", (0, -1.6, 0), radius=0.85, height=3.2, segments=8),
                          shape("Cap", "Cone", "glowsand", (0, -0.1, 0), (180, 0, 0), radius=1.1, height=0.3,
                                segments=8),
                          group("Bands", [shape(f"Band{i}", "Cylinder", "glowsand_soft", (0, -0.6 - 0.9 * i, 0),
                                                radius=1.0, height=0.12, segments=8) for i in range(3)],
                                components=[spin(200)])]
    return {"template": {"id": 1, "name": "DesertFuneral", "components": [
        {"type": "DesertFuneralObject", "fields": {"desertEffect": {"ref": 10}, "stunEffect": {"ref": 20}}}],
        "children": [sand, pillar,
                     shape("Pit", "Cylinder", "sand", (0, 0.02, 0), radius=1.5, height=0.04, segments=12)]}}


def desert_wave():
    """A crescent front of sand spreading over the cone as fast as the
    skill's reach grows, grit and dust behind it; the effect sits two units
    ahead of the caster, the front starts at the caster."""
    speed = WAVE_RANGE / WAVE_TIME
    common = dict(additive=False, duration=0.05, shape="Circle", shapeArc=90, shapeRadius=0.3, shapeThickness=0,
                  simulationSpace="World", colorOverLife=na.fade(SAND, SAND_END))
    front = na.system("Front", (0, 0.5, -2), startLifetime=WAVE_TIME * 1.05, startSpeed=speed,
                      startSize=[0.8, 1.1], startColor=list(SAND), bursts=[{"time": 0, "count": 90}],
                      maxParticles=100, sizeOverLife=[[0, 0.5], [1, 1.4]], **common)
    crest = na.system("Crest", (0, 1.0, -2), startLifetime=WAVE_TIME * 1.05, startSpeed=speed * 0.97,
                      startSize=[0.5, 0.7], startColor=[0.98, 0.88, 0.62, 1], bursts=[{"time": 0, "count": 70}],
                      maxParticles=80, sizeOverLife=[[0, 0.4], [1, 1.2]], **common)
    trail = na.system("Trail", (0, 0.3, -2), startLifetime=[WAVE_TIME * 0.6, WAVE_TIME], startSpeed=[speed * 0.4,
                                                                                                   speed * 0.8],
                      startSize=[0.5, 0.8], startColor=[*SAND[:3], 0.6], startDelay=0.05,
                      bursts=[{"time": 0, "count": 60}], maxParticles=70, sizeOverLife=[[0, 0.6], [1, 1.8]],
                      **common)
    return pj.effect("DesertWave", [front, crest, trail])


def heavy_sand():
    """Sand pressing down round the caster: grains pouring onto a heap of
    sand and stones, and dust rolling out."""
    r = SKILLS["heavy sand"]["range"]
    pour = na.system("Pour", (0, 4, 0), (180, 0, 0), additive=False, duration=HEAVY_TIME, looping=False,
                     playOnAwake=False, emissionRate=90, startLifetime=[0.5, 0.7], startSpeed=[6, 8],
                     startSize=[0.3, 0.5], startColor=list(SAND), gravity=4, maxParticles=70, shape="Box",
                     shapeBoxSize=[r * 1.4, 0.1, r * 1.4], simulationSpace="World",
                     sizeOverLife=[[0, 1], [1, 1.4]], colorOverLife=na.fade(SAND, SAND_END))
    pour["id"] = 10
    heap = group("Heap", [shape("Mound", "Cone", "sand", (0, 0.2, 0), radius=r, height=0.4, segments=12),
                          *[rock(f"Stone{i}", 0.25, "sand", (round(r * 0.7 * math.cos(i * 1.3), 3), 0.15,
                                                            round(r * 0.7 * math.sin(i * 1.3), 3)), (0, i * 50, 0))
                            for i in range(5)]])
    return {"template": {"id": 1, "name": "HeavySand", "components": [
        {"type": "HeavySandExplode", "fields": {"explosionEffect": {"ref": 10}}}],
        "children": [pour, heap, swirl("Dust", SAND, SAND_END, r, 40)]}}


# ---------------------------------------------------------------- rumble payloads
def bolt(name, height, width=0.22, zig=0.5, n=6, material="glowspark"):
    """A jagged bolt of lightning from `height` down to the origin."""
    parts, x0, y0 = [], 0.0, float(height)
    for i in range(n):
        x1 = 0.0 if i == n - 1 else (zig if i % 2 == 0 else -zig) * (1 - i / n)
        y1 = height * (1 - (i + 1) / n)
        length = math.hypot(x1 - x0, y0 - y1)
        tilt = math.degrees(math.atan2(x1 - x0, y0 - y1))
        parts.append(shape(f"{name}{i}", "Box", material, (round((x0 + x1) / 2, 3), round((y0 + y1) / 2, 3), 0),
                           (0, 0, round(tilt, 1)), size=[width, round(length, 3), width]))
        x0, y0 = x1, y1
    return parts


def sky_beam():
    """A shaft of lightning standing on its foot (the origin), ringed with
    sparks, that falls from the sky onto the ground."""
    return pj.effect("SkyBeam", [
        shape("Core", "Cylinder", "glowspark", (0, BEAM_HEIGHT / 2, 0), radius=0.35, height=BEAM_HEIGHT, segments=8),
        shape("Halo", "Cylinder", "glowspark_soft", (0, BEAM_HEIGHT / 2, 0), radius=0.8, height=BEAM_HEIGHT,
              segments=8),
        *bolt("Bolt", BEAM_HEIGHT, 0.12, 0.6, 8, "white"),
        pj.trail_of("Sparks", SPARK, SPARK_END, rate=60, size=(0.1, 0.16), life=(0.15, 0.3), speed=(2, 5),
                    radius=0.5)])


def beam_column():
    """Where the beam strikes: a crackling ring of lightning on the ground."""
    sparks = na.sparks("Crackle", (1, 1, 0.75, 1), SPARK_END, speed=(3, 6), count=0, gravity=2, life=(0.15, 0.3))
    sparks["components"][0]["fields"].update({"duration": 1, "looping": True, "emissionRate": 60,
                                              "maxParticles": 40, "shape": "Circle", "shapeRadius": 1.8})
    return {"template": {"id": 1, "name": "SkyBeamColumn", "components": [
        {"type": "TornadoSkillObject", "fields": {"layerMask": ["Ground"], "interactLayer": pj.LAYERS}}],
        "children": [shape("Scorch", "Cylinder", "glowspark_soft", (0, 0.03, 0), radius=2.2, height=0.04, segments=14),
                     group("Arcs", ring_of("Arc", "glowspark", 1.9, 10, 0.6, 0.06, 0.08), components=[spin(300)]),
                     group("Pillar", bolt("Bolt", 3.5, 0.14, 0.35, 5), components=[spin(500)]), sparks]}}


def thunder_strike():
    """A bolt from high above onto the spot, a flash and a ring of sparks;
    the bolt (inactive until it lights) and its blast come after their delays."""
    light = na.flash((1, 0.97, 0.6, 1), 3.0, 0.25)
    light.update({"id": 10, "name": "Bolt"})
    light["components"][0]["fields"]["playOnAwake"] = False
    light["children"] = [*bolt("Zig", 16, 0.25, 0.8, 7), *bolt("Glow", 16, 0.6, 0.8, 7, "glowspark_soft"),
                         *[dict(b, components=[dict(c, fields=dict(c["fields"], startDelay=THUNDER_DELAY))
                                               if c["type"] == "ParticleSystem" else c for c in b["components"]])
                           for b in [na.sparks("Sparks", (1, 1, 0.75, 1), SPARK_END, speed=(5, 10), count=36,
                                               gravity=3, life=(0.25, 0.45)),
                                     pj.ring_burst("Shock", (1, 0.95, 0.5, 0.9), speed=9, count=32, size=0.32)]]]
    return {"template": {"id": 1, "name": "SkyThunderStrike", "components": [
        {"type": "SkyThunderObject", "fields": {"skillEffect": {"ref": 10}, "layerMask": ["Ground"]}}],
        "children": [light, shape("Mark", "Cylinder", "glowspark_soft", (0, 0.03, 0), radius=0.9, height=0.03,
                                  segments=10)]}}


def thunder_bomb_orb():
    """A crackling ball of lightning; where it hits, the ground arcs."""
    look = na.system("Ball", duration=1, looping=True, emissionRate=90, startLifetime=[0.1, 0.2],
                     startSpeed=[2, 4], startSize=[0.1, 0.16], startColor=list(SPARK), maxParticles=30,
                     shape="Sphere", shapeRadius=0.7, simulationSpace="World", stretched=True,
                     sizeOverLife=[[0, 1], [1, 0.3]], colorOverLife=na.fade(SPARK, SPARK_END))
    look["id"] = 10
    look["children"] = [shape("Heart", "Sphere", "white", radius=0.45, segments=10),
                        shape("Orb", "Sphere", "glowspark", radius=0.8, segments=10),
                        shape("Glow", "Sphere", "glowspark_soft", radius=1.3, segments=8),
                        group("Rings", [shape("RingA", "Cylinder", "glowgold", rot=(70, 0, 0), radius=1.05,
                                              height=0.05, segments=12),
                                        shape("RingB", "Cylinder", "glowgold", rot=(-70, 60, 0), radius=1.05,
                                              height=0.05, segments=12)], components=[spin(260)])]
    patch = na.sparks("Patch", (1, 1, 0.75, 1), SPARK_END, speed=(3, 7), count=0, gravity=2, life=(0.2, 0.35))
    patch["components"][0]["fields"].update({"duration": 1, "looping": True, "emissionRate": 70, "maxParticles": 40,
                                             "playOnAwake": False, "shape": "Circle", "shapeRadius": 2.4})
    patch.update({"id": 20, "active": False})
    patch["children"] = [shape("Scorch", "Cylinder", "glowspark_soft", (0, -0.9, 0), radius=3.0, height=0.05,
                               segments=14),
                         group("Arcs", ring_of("Arc", "glowspark", 2.4, 12, 0.7, 0.06, -0.85), components=[spin(240)]),
                         *[quiet(b) for b in [na.sparks("Burst", (1, 1, 0.8, 1), SPARK_END, speed=(6, 12), count=50,
                                                        gravity=3, life=(0.3, 0.5)),
                                              pj.ring_burst("Shock", (1, 0.95, 0.5, 0.9), speed=11, count=40,
                                                            size=0.4),
                                              na.flash((1, 0.97, 0.6, 1), 5.0, 0.3)]]]
    return {"template": {"id": 1, "name": "ThunderBombOrb", "components": [
        {"type": "FlamdeDestroyerFireball", "fields": {"castEffect": {"ref": 10}, "explode": {"ref": 2}}},
        {"type": "FlameDestroyerExplosion", "id": 2, "fields": {"explosionEffect": {"ref": 20}}}],
        "children": [look, patch]}}


def thunder_hands():
    return pj.effect("ThunderHands", [
        shape("Glow", "Sphere", "glowspark", radius=0.12, segments=6),
        pj.trail_of("Sparks", SPARK, SPARK_END, rate=50, size=(0.06, 0.1), life=(0.1, 0.2), speed=(1.5, 3),
                    radius=0.2)])


PAYLOADS = {
    "DarkBlackHole": black_hole(),
    "DarkHoleGather": hole_gather(),
    "DarkSpiral": dark_spiral(),
    "DarkSpiralBurst": pj.effect("DarkSpiralBurst", dark_burst("Burst", 1.6)),
    "DarkRock": dark_rock(),
    "DarkRockBurst": pj.effect("DarkRockBurst", [*dark_burst("Burst", 0.7),
                                                 na.sparks("Chips", (0.3, 0.3, 0.35, 1), (0.1, 0.1, 0.12),
                                                           speed=(3, 6), count=12, size=(0.12, 0.2), gravity=9,
                                                           life=(0.4, 0.6))]),
    "DarkBombOrb": dark_bomb_orb(),
    "DarkBombFoot": dark_bomb_foot(),
    "DesertFuneral": desert_funeral(),
    "DesertWave": desert_wave(),
    "HeavySand": heavy_sand(),
    "SkyBeam": sky_beam(),
    "SkyBeamColumn": beam_column(),
    "SkyThunderStrike": thunder_strike(),
    "ThunderBombOrb": thunder_bomb_orb(),
    "ThunderHands": thunder_hands(),
}


def write_assets(write):
    pj.write_configs(write, SKILLS)
    for name, tpl in PAYLOADS.items():
        write(f"{pj.EFFECTS}/{name}.json", tpl)
