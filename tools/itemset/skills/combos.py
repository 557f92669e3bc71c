"""Dragon Breath's three skills, the fighting styles' timed strikes and blasts
(barrage, break dance, thunder clap, steam-charged fist, electric floor), the
swords' combos, whirls and the mace smash, and the ground markers that warn
of an attack: their skill rows, SkillConfigs, effects and the dragon heads'
animation.

First numbers: a skill deals two to four normal attacks' worth of damage,
the later slots of a weapon more and dearer; every scheduled hit falls
inside its cast, and the orb lands before the explosion's cast ends.
"""

import math

import normal_attacks as na
from normal_attacks import fade, flames, flash, puff, ring, sparks, system, template

FX = "templates/effects/skills"
ANIM = "anim/effects"
# Weapon mastery at which a weapon's first, second and third skill unlocks.
UNLOCK = {1: 1, 2: 5, 3: 10}


def fx(name):
    return {"asset": f"{FX}/{name}"}


def sound(name):
    return f"Sounds/{name}.wav"


# key in SLOTS: weapon, slot, class, display text id, SkillConfig
# (percentDamage, manaCost, coolDown, castRange, requireTarget), castTime,
# releaseDamageTime, sounds and the class's own fields.
SKILLS = {
    "dragon rush": dict(
        weapon="Dragon Breath", slot=1, cls="DragonRushSkill", text="dragon_rush",
        config=(2.4, 20, 6, 7, True), cast=1.6, release=0.3,
        sounds=dict(startCastAudio="swing", dashClip="dash", impactAudio="fire"),
        fields=dict(trailTemplate=fx("DragonRushTrail"), attackEffectTemplate=fx("DragonRushStrike"),
                    moveSpeed=18, attackRange=2)),
    "dragon flames": dict(
        weapon="Dragon Breath", slot=2, cls="DragonFlamesSkill", text="dragon_flames",
        config=(2.2, 30, 9, 6, False), cast=1.5, release=0.4,
        sounds=dict(startCastAudio="cast", castAudio="fire"),
        fields=dict(dragonTemplate=fx("DragonFlames"),
                    statusEffect={"asset": "Resources/StatusEffects/DragonBurn"})),
    "dragon explosion": dict(
        weapon="Dragon Breath", slot=3, cls="DragonExplosionSkill", text="dragon_explode",
        config=(3.2, 45, 12, 9, True), cast=1.4, release=0.6,
        sounds=dict(startCastAudio="cast", castAudio="fire", impactAudio="blast", explodeAudio="explosion"),
        fields=dict(handEffect=fx("DragonHandFire"), holdEffect=fx("DragonOrb"), tornadoEffect=fx("DragonTornado"),
                    explodeEffect=fx("DragonBlast"), explodeLifeTime=1.2,
                    statusEffect={"asset": "Resources/StatusEffects/DragonBurn"})),
    "barrage": dict(
        weapon="Combat", slot=3, cls="BarrageSkill", text="barrage",
        config=(2.5, 25, 8, 3, False), cast=1.8, release=0.3,
        sounds=dict(castAudio="swing", impactAudio="punch"),
        fields=dict(effectTemplate=fx("Barrage"), numOfAttackTurn=5, damageWidth=2)),
    "break dance": dict(
        weapon="Dark Step", slot=1, cls="BreakDanceSkill", text="break_dance",
        config=(0.6, 20, 7, 3, False), cast=1.8, release=0.35,
        sounds=dict(castAudio="swing", impactAudio="punch"),
        fields=dict(effectTemplate=fx("BreakDance"), numOfAttackTurn=3,
                    burnData={"asset": "Resources/StatusEffects/DarkStepBurn"})),
    "thunder clap": dict(
        weapon="Superhuman", slot=3, cls="ThunderClapSkill", text="thunder_clap",
        config=(3.6, 45, 11, 5, False), cast=1.3, release=0.7,
        sounds=dict(startCastAudio="zap", castAudio="blast"),
        fields=dict(windEffectTemplate=fx("ThunderWind"), smokeEffectTemplate=fx("ThunderClap"))),
    "steam charged fist": dict(
        weapon="Water Kung Fu", slot=2, cls="SteamChargedFistSkill", text="steam_charged_fist",
        config=(2.6, 30, 8, 5, False), cast=1.1, release=0.5,
        sounds=dict(startCastAudio="swing", castAudio="splash"),
        fields=dict(effectTemplate=fx("SteamFist"), damageWidth=2.5)),
    "electric floor": dict(
        weapon="Electric", slot=2, cls="ElectricFloorSkill", text="electric_floor",
        config=(2.0, 30, 10, 5, False), cast=1.2, release=0.6,
        sounds=dict(startCastAudio="zap", castAudio="zap"),
        fields=dict(effectTemplate=fx("ElectricFloor"), affectedAngle=120, stunChance=1, stunTime=2)),
    "consecutive slashes": dict(
        weapon="Cutlass", slot=2, cls="ConsecutiveSlashesSkill", text="consecutive_slashes",
        config=(0.8, 25, 8, 3.2, False), cast=1.5, release=0.35,
        sounds=dict(castAudio="slash"),
        fields=dict(effectTemplate=fx("ConsecutiveSlashes"), numOfAttackTurn=3, durationBetweenTurn=0.3,
                    affectedAngle=180)),
    "mace smash": dict(
        weapon="Iron Mace", slot=1, cls="MaceSmashSkill", text="mace_smash",
        config=(2.2, 20, 8, 2.5, False), cast=1.2, release=0.55,
        sounds=dict(startCastAudio="swing", castAudio="blast"),
        fields=dict(effectTemplate=fx("MaceSmash"), damageFrontOffset=2, stunChance=1, stunTime=2)),
    "killer combo": dict(
        weapon="Iron Mace", slot=2, cls="KillerComboSkill", text="killer_combo",
        config=(2.7, 30, 9, 3, False), cast=1.4, release=0.35,
        sounds=dict(castAudio="swing", impactAudio="punch"),
        fields=dict(effectTemplate=fx("KillerCombo"), numOfAttackTurn=3, durationBetweenTurn=0.3,
                    affectedAngle=140)),
    "tornado": dict(
        weapon="Dual Katana", slot=2, cls="TornadoSkill", text="dual_katana_tornado",
        config=(2.8, 30, 9, 3.5, False), cast=1.6, release=0.3,
        sounds=dict(castAudio="swing"),
        fields=dict(effectTemplate=fx("KatanaTornado"), numOfAttackTurn=4, numOfRotations=3)),
    "execution": dict(
        weapon="Shark Saw", slot=2, cls="ExecutionSkill", text="execution",
        config=(3.6, 40, 11, 3.5, False), cast=1.8, release=0.3,
        sounds=dict(castAudio="swing", impactAudio="slash"),
        fields=dict(effectTemplate=fx("Execution"), numOfAttackTurn=4, numOfRotations=4)),
}
# Every skill's cast clip is a second long at speed 1.
ANIM_TIME = 1.0


def config_path(key):
    s = SKILLS[key]
    return f"Resources/SkillConfig/{na.file_name(s['weapon'])}/{na.file_name(key.title())}"


def row(key):
    s = SKILLS[key]
    fields = {"skillConfig": {"asset": config_path(key)}, "skillName": key.title(), "animTime": ANIM_TIME,
              "castTime": s["cast"], "releaseDamageTime": s["release"], "localizationSkillName": s["text"],
              "interactLayer": na.LAYERS}
    fields.update({k: sound(v) for k, v in s["sounds"].items()})
    fields.update(s["fields"])
    return {"type": s["cls"], "fields": fields}


ROWS = {key: row(key) for key in SKILLS}


# ---------------------------------------------------------------- shapes
def node(name, children=(), at=(0, 0, 0), rot=None, components=(), scale=None, **extra):
    n = {"name": name, "position": list(at), "components": list(components), "children": list(children)}
    if rot is not None:
        n["rotation"] = list(rot)
    if scale is not None:
        n["scale"] = list(scale)
    n.update(extra)
    return n


def mesh(name, shape, mat, at=(0, 0, 0), rot=None, scale=None, **fields):
    f = {"shape": shape}
    f.update({k: list(v) if isinstance(v, tuple) else v for k, v in fields.items()})
    return node(name, at=at, rot=rot, scale=scale, components=[
        {"type": "PrimitiveMesh", "fields": f},
        {"type": "MeshRenderer", "fields": {"materials": [{"asset": f"materials/items/{mat}"}]}}])


def looping(name, at=(0, 0, 0), rot=None, **fields):
    return system(name, at, rot, looping=True, **fields)


# Colours.
FIRE = (1, 0.72, 0.28, 1)
EMBER = (0.95, 0.25, 0.06)
GOLD = (1, 0.9, 0.45, 1)
SPARK = (1, 1, 0.7, 1)
VOLT = (1, 0.85, 0.2)
DARK = (0.85, 0.6, 1, 1)
DUSK = (0.45, 0.1, 0.7)
STEAM = (0.95, 0.97, 1, 0.7)
DUST = (0.85, 0.76, 0.6, 0.8)

# Slash styles of the sword skills, drawn by the normal attacks' slash effect.
na.SLASHES.update({
    "dragonclaw": dict(radius=1.6, arc=180, tilt=-12, y=0.0, core=(1, 0.85, 0.4, 0.95), edge=(0.95, 0.3, 0.05),
                       size=0.42, sweep=0.08),
    "cutlassfwd": dict(radius=2.2, arc=170, tilt=-15, y=1.0, core=(1, 0.98, 0.9, 0.95), edge=(0.75, 0.85, 1.0),
                       size=0.38, sweep=0.08),
    "cutlassback": dict(radius=2.1, arc=170, tilt=15, y=1.15, core=(1, 0.98, 0.9, 0.95), edge=(0.75, 0.85, 1.0),
                        size=0.38, sweep=0.08, mirror=True),
    "macefwd": dict(radius=1.9, arc=140, tilt=-40, y=1.0, core=(1, 0.9, 0.7, 0.95), edge=(0.75, 0.6, 0.45),
                    size=0.46, sweep=0.09),
    "maceback": dict(radius=1.9, arc=140, tilt=40, y=1.1, core=(1, 0.9, 0.7, 0.95), edge=(0.75, 0.6, 0.45),
                     size=0.46, sweep=0.09, mirror=True),
    "katanaspin": dict(radius=2.4, arc=200, tilt=-6, y=0.9, core=(0.95, 0.98, 1, 0.95), edge=(0.55, 0.75, 1.0),
                       size=0.4, sweep=0.14),
    "seaspin": dict(radius=2.4, arc=200, tilt=-6, y=0.9, core=(0.8, 0.95, 1, 0.95), edge=(0.2, 0.55, 0.95),
                    size=0.44, sweep=0.14),
})


def slashes(name, styles, interval):
    """Slashes one after another, `interval` seconds apart, as one effect."""
    layers = []
    for i, style in enumerate(styles):
        one = na.slash_effect(f"{name}{i}", style, i * interval, na.ANIM_TIME)["template"]["children"]
        layers += [dict(layer, name=f"{layer['name']}{i + 1}") for layer in one]
    return template(name, layers)


# ---------------------------------------------------------------- dragon
def dragon_orb():
    return template("DragonOrb", [
        mesh("Core", "Sphere", "glowfire", radius=0.32, segments=10),
        mesh("Halo", "Sphere", "glowfire_soft", radius=0.55, segments=10),
        looping("Trail", duration=1, emissionRate=70, startLifetime=[0.3, 0.45], startSpeed=[0, 0.3],
                startSize=[0.3, 0.45], startColor=list(FIRE), maxParticles=40, shape="Sphere", shapeRadius=0.2,
                simulationSpace="World", sizeOverLife=[[0, 1], [1, 0.2]], colorOverLife=fade(FIRE, EMBER)),
        looping("Sparks", duration=1, emissionRate=25, startLifetime=[0.2, 0.35], startSpeed=[1, 2],
                startSize=[0.06, 0.1], startColor=list(GOLD), maxParticles=16, shape="Sphere", shapeRadius=0.3,
                simulationSpace="World", stretched=True, colorOverLife=fade(GOLD, EMBER)),
    ])


def dragon_tornado():
    # Spawned tipped a quarter turn about x: its child turns back upright.
    return template("DragonTornado", [node("Upright", rot=(-90, 0, 0), children=[
        # A ring of fire marks the blast's reach; a filled disc only muddied the ground.
        looping("Rim", duration=1, emissionRate=240, startLifetime=[0.35, 0.5], startSpeed=0.2,
                startSize=[0.35, 0.55], startColor=list(FIRE), gravity=-3, maxParticles=140, shape="Circle",
                shapeRadius=3.9, shapeThickness=0, sizeOverLife=[[0, 1], [1, 0.3]], colorOverLife=fade(FIRE, EMBER)),
        looping("Column", duration=1, emissionRate=80, startLifetime=[0.5, 0.8], startSpeed=[0.5, 1],
                startSize=[0.4, 0.7], startColor=list(GOLD), gravity=-7, maxParticles=80, shape="Circle",
                shapeRadius=0.8, shapeThickness=1, sizeOverLife=[[0, 0.6], [0.5, 1.2], [1, 0.2]],
                colorOverLife=fade(GOLD, EMBER)),
    ])])


def dragon_blast():
    return template("DragonBlast", [
        flames("Fireball", (1, 0.8, 0.35, 1), (0.95, 0.25, 0.08), count=60, size=(0.6, 1.0), speed=(3, 7)),
        sparks("Embers", (1, 0.75, 0.3, 1), EMBER, speed=(6, 10), count=30, gravity=3, life=(0.4, 0.7)),
        system("Shockwave", (0, -1.9, 0), startLifetime=0.3, startSpeed=12, startSize=0.6, startColor=list(FIRE),
               bursts=[{"time": 0, "count": 48}], maxParticles=52, shape="Circle", shapeRadius=0.5,
               shapeThickness=0, sizeOverLife=[[0, 1], [1, 0.4]], colorOverLife=fade(FIRE, EMBER)),
        puff("Smoke", (0.35, 0.3, 0.28, 0.7), 12, (0.8, 1.3), speed=(1, 2), life=(0.8, 1.1)),
        flash((1, 0.6, 0.2, 0.9), 5, 0.25),
    ])


def dragon_fire_hit():
    # The heads' hit: a template whose own object plays the burst.
    root = flames("DragonFireHit", (1, 0.8, 0.35, 1), EMBER, count=20, size=(0.35, 0.6))
    root["children"] = [flash((1, 0.6, 0.2, 0.85), 1.4, 0.14)]
    root["components"][0]["fields"]["playOnAwake"] = False
    return {"template": root}


def dragon_head_model():
    """A low-poly dragon's head looking along +z: red skull and snout, gold
    horns, glowing eyes, a breath of fire and a trail of embers that draws
    its body as it moves."""
    parts = [
        mesh("Skull", "Box", "red", at=(0, 0.05, 0), size=(0.55, 0.45, 0.6)),
        mesh("Snout", "Box", "red", at=(0, -0.02, 0.5), size=(0.42, 0.28, 0.55)),
        mesh("Jaw", "Box", "orange", at=(0, -0.22, 0.42), rot=(14, 0, 0), size=(0.38, 0.12, 0.5)),
        mesh("Brow", "Box", "orange", at=(0, 0.22, 0.22), rot=(-12, 0, 0), size=(0.5, 0.08, 0.3)),
    ]
    for side, x in (("L", -1), ("R", 1)):
        parts += [
            mesh(f"Horn.{side}", "Cone", "gold", at=(0.17 * x, 0.3, -0.15), rot=(-60, 0, -12 * x), radius=0.08,
                 height=0.5, segments=6),
            mesh(f"Eye.{side}", "Sphere", "glowgold", at=(0.2 * x, 0.14, 0.24), radius=0.06, segments=6),
        ]
    for i, z in enumerate((-0.25, -0.45)):
        parts.append(mesh(f"Crest{i}", "Cone", "glowfire", at=(0, 0.28 - 0.05 * i, z), rot=(-50, 0, 0),
                          radius=0.07, height=0.3, segments=5))
    parts += [
        looping("Breath", (0, -0.08, 0.8), duration=1, emissionRate=80, startLifetime=[0.25, 0.4],
                startSpeed=[4, 6], startSize=[0.25, 0.45], startColor=list(FIRE), maxParticles=40, shape="Cone",
                shapeRadius=0.08, shapeAngle=12, simulationSpace="World", sizeOverLife=[[0, 0.5], [1, 1.4]],
                colorOverLife=fade(FIRE, EMBER)),
        looping("Body", (0, 0, -0.35), duration=1, emissionRate=90, startLifetime=[0.45, 0.6], startSpeed=0,
                startSize=[0.45, 0.55], startColor=[0.95, 0.35, 0.12, 1], maxParticles=60, shape="Sphere",
                shapeRadius=0.15, simulationSpace="World", sizeOverLife=[[0, 1], [1, 0.15]],
                colorOverLife=fade((0.95, 0.35, 0.12, 1), (0.7, 0.1, 0.05))),
    ]
    return parts


# The left head's attack, in the caster's axes (x right, y up, z ahead), as
# offsets from its neck: it rears, lunges down ahead, sweeps across, lunges
# again, pulls back and soars away. The right head mirrors it.
HEAD_KEYS = [
    # time, position, rotation, scale
    (0.0, (0, 0, 0), (0, 0, 0), 0.2),
    (0.2, (-0.5, 0.9, -0.3), (-35, -20, 0), 1),
    (0.55, (0.2, -1.4, 3.6), (30, 10, 0), 1),
    (0.85, (2.0, -1.5, 3.2), (30, 50, 0), 1),
    (1.1, (0.6, -1.1, 5.0), (25, 0, 0), 1),
    (1.35, (0.3, 0.6, 1.5), (-20, 0, 0), 1),
    (1.6, (0, 5.0, 0.5), (-70, 0, 0), 0),
]
HEAD_SECONDS = HEAD_KEYS[-1][0]


def head_clip(side):
    x = 1 if side == "L" else -1
    # The right head sweeps a little higher, so the two pass each other.
    lift = 0 if side == "L" else 0.5

    def keys(pick):
        return [{"time": t, "value": list(pick(p, r, s)), "easing": "OutQuad" if i in (2, 4) else "InOutSine"}
                for i, (t, p, r, s) in enumerate(HEAD_KEYS)]

    tracks = [
        {"part": "Head", "property": "Position",
         "keys": keys(lambda p, r, s: (p[0] * x, p[1] + (lift if p[1] < 0 else 0), p[2]))},
        {"part": "Head", "property": "Rotation", "keys": keys(lambda p, r, s: (r[0], r[1] * x, r[2] * x))},
        {"part": "Head", "property": "Scale", "keys": keys(lambda p, r, s: (s, s, s))},
    ]
    return {"type": "AnimationClip", "fields": {"length": HEAD_SECONDS, "loop": False, "tracks": tracks}}


def hidden_clip():
    return {"type": "AnimationClip", "fields": {"length": 1, "loop": True, "tracks": [
        {"part": "Head", "property": "Scale", "keys": [{"time": 0, "value": [0, 0, 0]}]}]}}


def head_controller(side):
    return {"type": "AnimatorController", "fields": {
        "parameters": [{"name": "TriggerDragon", "type": "Trigger"}],
        "layers": [{"name": "Base Layer", "defaultState": "Hidden", "states": [
            {"name": "Hidden", "clip": {"asset": f"{ANIM}/DragonHead.Hidden"}},
            {"name": "Attack", "clip": {"asset": f"{ANIM}/DragonHead.Attack.{side}"}}],
            "transitions": [
                {"to": "Attack", "conditions": [{"parameter": "TriggerDragon", "mode": "If"}], "duration": 0},
                {"from": "Attack", "to": "Hidden", "hasExitTime": True, "exitTime": 1, "duration": 0}]}]}}


def dragon_flames():
    necks = []
    for i, (side, x) in enumerate((("L", -1), ("R", 1))):
        neck, head = 10 + 10 * i, 11 + 10 * i
        necks.append(node(f"Neck.{side}", at=(0.9 * x, 0, -0.2), id=neck, components=[
            {"type": "Animator", "fields": {"controller": {"asset": f"{ANIM}/DragonHead.{side}"}}}],
            children=[node("Head", id=head, children=dragon_head_model())]))
    end = system("End", startLifetime=[0.4, 0.7], startSpeed=[1.5, 3], startSize=[0.5, 0.9], startColor=list(FIRE),
                 bursts=[{"time": 0, "count": 30}], maxParticles=34, shape="Sphere", shapeRadius=0.8,
                 simulationSpace="World", gravity=-2, sizeOverLife=[[0, 1], [1, 0.2]], colorOverLife=fade(FIRE, EMBER),
                 playOnAwake=False)
    end["id"] = 30
    # The object is spawned tipped back a quarter turn about x; "Upright"
    # turns back, so the heads move in the caster's axes.
    return {"template": {"id": 1, "name": "DragonFlames", "components": [
        {"type": "DragonFlamesObject", "fields": {
            "dragonHead": [{"ref": 11}, {"ref": 21}], "dragonAnim": [{"ref": 10}, {"ref": 20}],
            "explodeEffect": fx("DragonFireHit"), "endEffect": {"ref": 30}}}],
        "children": [node("Upright", rot=(90, 0, 0), children=necks + [end])]}}


def dragon_rush_trail():
    return template("DragonRushTrail", [
        system("Streak", duration=0.35, emissionRate=140, startLifetime=[0.3, 0.45], startSpeed=0,
               startSize=[0.4, 0.6], startColor=list(FIRE), maxParticles=70, shape="Sphere", shapeRadius=0.35,
               simulationSpace="World", sizeOverLife=[[0, 1], [1, 0.2]], colorOverLife=fade(FIRE, EMBER)),
        system("Embers", duration=0.35, emissionRate=40, startLifetime=[0.3, 0.5], startSpeed=[0.5, 1.5],
               startSize=[0.06, 0.1], startColor=list(GOLD), gravity=-1, maxParticles=24, shape="Sphere",
               shapeRadius=0.4, simulationSpace="World", stretched=True, colorOverLife=fade(GOLD, EMBER)),
    ])


def dragon_rush_strike():
    claw = na.slash_effect("DragonRushStrike", "dragonclaw", 0, na.ANIM_TIME)
    claw["template"]["children"].append(flames("Burst", (1, 0.8, 0.35, 1), EMBER, count=14, size=(0.3, 0.5)))
    return claw


# ---------------------------------------------------------------- fists
def barrage():
    # A second of fists: flashes all over the box ahead, with motion lines.
    return template("Barrage", [
        looping("Fists", (0, 1.2, 1.5), duration=1, emissionRate=45, startLifetime=[0.1, 0.18], startSpeed=0,
                startSize=[0.45, 0.7], startColor=[1, 0.96, 0.85, 0.9], maxParticles=16, shape="Box",
                shapeBoxSize=[1.8, 0.8, 2.4], sprite="Disc", sizeOverLife=[[0, 0.4], [1, 1.3]],
                colorOverLife=fade((1, 0.96, 0.85, 0.9), (1, 0.8, 0.55))),
        looping("Streaks", (0, 1.2, 0.3), duration=1, emissionRate=70, startLifetime=0.12, startSpeed=[10, 14],
                startSize=[0.08, 0.12], startColor=[1, 0.95, 0.8, 0.9], maxParticles=16, shape="Cone",
                shapeRadius=0.4, shapeAngle=15, stretched=True, velocity_scale=0.04,
                colorOverLife=fade((1, 0.95, 0.8, 0.9))),
    ])


def break_dance():
    spin = dict(duration=0.25, looping=True, shape="Circle", shapeArc=360, arcSweep=True, shapeThickness=0.1,
                maxParticles=90, startLifetime=[0.2, 0.28], startSpeed=0.2, sizeOverLife=[[0, 1], [1, 0.3]])
    return template("BreakDance", [
        system("Low", (0, 0.45, 0), **spin, emissionRate=240, shapeRadius=1.6, startSize=[0.3, 0.4],
               startColor=list(DARK), colorOverLife=fade(DARK, DUSK)),
        system("High", (0, 1.0, 0), **spin, emissionRate=160, shapeRadius=1.3, startSize=[0.22, 0.3],
               startColor=[0.95, 0.85, 1, 0.9], colorOverLife=fade((0.95, 0.85, 1, 0.9), DUSK)),
        puff("Dust", (0.75, 0.6, 0.85, 0.5), 8, (0.4, 0.6)),
    ])


def thunder_wind():
    # Air drawn in to the clapping hands, crackling.
    return template("ThunderWind", [
        looping("Wind", (0, 1.2, 0), duration=1, emissionRate=90, startLifetime=[0.4, 0.5], startSpeed=[-4.5, -3.5],
                startSize=[0.08, 0.12], startColor=[0.85, 0.92, 1, 0.7], maxParticles=50, shape="Circle",
                shapeRadius=2, shapeThickness=0, stretched=True, velocity_scale=0.06,
                colorOverLife=[[0, [1, 1, 1, 0]], [0.3, [1, 1, 1, 1]], [1, [0.8, 0.9, 1, 0]]]),
        looping("Crackle", (0, 1.3, 0.35), duration=1, emissionRate=30, startLifetime=[0.06, 0.12],
                startSpeed=[3, 6], startSize=[0.05, 0.08], startColor=list(SPARK), maxParticles=12, shape="Sphere",
                shapeRadius=0.1, stretched=True, colorOverLife=fade(SPARK, VOLT)),
    ])


def thunder_clap():
    return template("ThunderClap", [
        system("Ring", (0, 0.1, 0), startLifetime=0.4, startSpeed=12, startSize=0.5, startColor=list(SPARK),
               bursts=[{"time": 0, "count": 64}], maxParticles=70, shape="Circle", shapeRadius=0.3,
               shapeThickness=0, sizeOverLife=[[0, 1], [1, 0.4]], colorOverLife=fade(SPARK, VOLT)),
        system("Ring2", (0, 0.1, 0), startDelay=0.12, startLifetime=0.4, startSpeed=8, startSize=0.35,
               startColor=[1, 1, 1, 0.9], bursts=[{"time": 0, "count": 48}], maxParticles=52, shape="Circle",
               shapeRadius=0.3, shapeThickness=0, sizeOverLife=[[0, 1], [1, 0.4]],
               colorOverLife=fade((1, 1, 1, 0.9), VOLT)),
        ring("Clap", SPARK, speed=7, count=32, size=0.3),
        sparks("Bolts", SPARK, VOLT, speed=(7, 12), count=30, size=(0.07, 0.1), gravity=0, life=(0.1, 0.2)),
        puff("Dust", DUST, 12, (0.6, 0.9), speed=(2, 3.5), life=(0.5, 0.7)),
        flash((1, 0.95, 0.55, 0.95), 3, 0.14),
    ])


def steam_fist():
    return template("SteamFist", [
        system("Steam", (0, 1.2, 0.4), startLifetime=[0.5, 0.7], startSpeed=[6, 9], startSize=[0.5, 0.7],
               startColor=list(STEAM), bursts=[{"time": 0, "count": 40}], maxParticles=44, shape="Cone",
               shapeRadius=0.3, shapeAngle=18, additive=False, simulationSpace="World",
               sizeOverLife=[[0, 0.6], [1, 2.2]], colorOverLife=fade(STEAM, (0.8, 0.9, 1))),
        system("Jet", (0, 1.2, 0.4), startLifetime=[0.25, 0.35], startSpeed=[12, 16], startSize=[0.12, 0.2],
               startColor=[0.7, 0.9, 1, 1], bursts=[{"time": 0, "count": 24}], maxParticles=28, shape="Cone",
               shapeRadius=0.15, shapeAngle=8, stretched=True, colorOverLife=fade((0.7, 0.9, 1, 1), (0.25, 0.6, 1))),
        na.drops("Drops", (0.6, 0.85, 1, 0.9), 14),
        flash((0.8, 0.92, 1, 0.8), 1.4, 0.12),
    ])


def electric_floor():
    # The ground ahead crackles over the skill's cone.
    arc = [(4.8 * math.sin(math.radians(a)), 4.8 * math.cos(math.radians(a))) for a in range(-60, 61, 10)]
    return template("ElectricFloor", [
        mesh("Field", "Extrusion", "glowlight_soft", at=(0, 0.03, 0), height=0.02,
             outline=[[0.0, 0.0]] + [[round(x, 4), round(z, 4)] for x, z in arc]),
        system("Floor", (0, 0.08, 0), duration=1.0, emissionRate=160, startLifetime=[0.12, 0.25], startSpeed=0,
               startSize=[0.25, 0.45], startColor=list(SPARK), maxParticles=60, shape="Circle", shapeRadius=5,
               shapeThickness=1, shapeArc=120, startRotation=[0, 90],
               colorOverLife=fade(SPARK, VOLT)),
        system("Bolts", (0, 0.1, 0), duration=1.0, emissionRate=60, startLifetime=[0.08, 0.14], startSpeed=[4, 8],
               startSize=[0.05, 0.08], startColor=list(SPARK), maxParticles=20, shape="Circle", shapeRadius=4.5,
               shapeThickness=1, shapeArc=120, stretched=True, colorOverLife=fade(SPARK, VOLT)),
    ])


# ---------------------------------------------------------------- swords
def mace_smash():
    rocks = [mesh(f"Rock{i}", "Cone", "sand", at=(0.9 * c, 0.1, 0.9 * s), rot=(20 * s, 0, -20 * c), radius=0.18,
                  height=0.45, segments=5)
             for i, (c, s) in enumerate(((1, 0), (0.5, 0.87), (-0.5, 0.87), (-1, 0), (-0.5, -0.87), (0.5, -0.87)))]
    return template("MaceSmash", rocks + [
        mesh("Crater", "Cylinder", "darksteel", at=(0, 0.02, 0), radius=0.8, height=0.02, segments=12),
        system("Wave", (0, 0.2, 0), startLifetime=0.45, startSpeed=7, startSize=[0.6, 0.8], startColor=list(DUST),
               bursts=[{"time": 0, "count": 36}], maxParticles=40, shape="Circle", shapeRadius=0.4, shapeThickness=0,
               additive=False, sizeOverLife=[[0, 0.6], [1, 1.6]], colorOverLife=fade(DUST)),
        system("Debris", (0, 0.2, 0), startLifetime=[0.5, 0.7], startSpeed=[4, 6], startSize=[0.1, 0.18],
               startColor=[0.6, 0.5, 0.4, 1], gravity=12, bursts=[{"time": 0, "count": 18}], maxParticles=22,
               shape="Hemisphere", shapeRadius=0.3, sprite="Square", additive=False, simulationSpace="World",
               colorOverLife=fade((0.6, 0.5, 0.4, 1))),
        flash((1, 0.95, 0.8, 0.9), 2.5, 0.14),
    ])


def whirl(name, style, turn_seconds, extra=()):
    spin = na.slash_effect(name, style, 0, na.ANIM_TIME)["template"]["children"]
    for layer in spin:
        ps = layer["components"][0]["fields"]
        # The arc is drawn again every turn for as long as the whirl lasts.
        ps.update({"duration": turn_seconds, "looping": True, "shapeArc": 360})
    wind = looping("Wind", (0, 0.8, 0), duration=turn_seconds, emissionRate=60, startLifetime=[0.3, 0.4],
                   startSpeed=[1, 2], startSize=[0.1, 0.14], startColor=[0.9, 0.95, 1, 0.6], maxParticles=30,
                   shape="Circle", shapeRadius=1.6, shapeThickness=0.3, stretched=True,
                   colorOverLife=fade((0.9, 0.95, 1, 0.6)))
    return template(name, spin + [wind] + list(extra))


def turn_seconds(key):
    s = SKILLS[key]
    return round((s["cast"] - s["release"]) / s["fields"]["numOfRotations"], 3)


# ---------------------------------------------------------------- markers
def circle_warning():
    # The fan lies just above the ground it is shown on.
    return {"template": {"id": 1, "name": "CircleWarning", "components": [
        {"type": "FieldOfView", "fields": {"viewRadius": 4, "viewAngle": 90, "meshResolution": 0.5,
                                           "edgeResolveIterations": 4, "edgeDstThreshold": 0.5,
                                           "maskCutawayDst": 0.1, "obstacleMask": ["Default"],
                                           "viewMeshFilter": {"ref": 2}}}],
        "children": [{"id": 2, "name": "Fan", "position": [0, 0.05, 0], "components": [
            {"type": "MeshFilter", "fields": {}},
            {"type": "MeshRenderer", "fields": {"materials": [{"asset": "materials/items/glowred_soft"}]}}]}]}}


def rectangle_warning():
    # A 1 x 1 tile from the marker's position forward, scaled by the zone.
    return template("RectangleWarning", [
        mesh("Tile", "Plane", "glowred_soft", at=(0, 0.05, 0.5), size=(1, 0, 1))])


def write_assets(write):
    for key, s in SKILLS.items():
        pct, mana, cd, reach, need = s["config"]
        write(config_path(key) + ".json", {"type": "SkillConfig", "fields": {
            "skillName": key.title(), "levelUnlock": UNLOCK[s["slot"]], "percentDamage": pct, "manaCost": mana,
            "coolDown": cd, "castRange": reach, "requireTarget": need}})
    effects = {
        "DragonHandFire": na.looping_flames("DragonHandFire", FIRE, EMBER, rate=22, size=(0.12, 0.22)),
        "DragonOrb": dragon_orb(),
        "DragonTornado": dragon_tornado(),
        "DragonBlast": dragon_blast(),
        "DragonFireHit": dragon_fire_hit(),
        "DragonFlames": dragon_flames(),
        "DragonRushTrail": dragon_rush_trail(),
        "DragonRushStrike": dragon_rush_strike(),
        "Barrage": barrage(),
        "BreakDance": break_dance(),
        "ThunderWind": thunder_wind(),
        "ThunderClap": thunder_clap(),
        "SteamFist": steam_fist(),
        "ElectricFloor": electric_floor(),
        "ConsecutiveSlashes": slashes("ConsecutiveSlashes", ["cutlassfwd", "cutlassback", "cutlassfwd"], 0.3),
        "KillerCombo": slashes("KillerCombo", ["macefwd", "maceback", "macefwd"], 0.3),
        "MaceSmash": mace_smash(),
        "KatanaTornado": whirl("KatanaTornado", "katanaspin", turn_seconds("tornado")),
        "Execution": whirl("Execution", "seaspin", turn_seconds("execution"),
                           [na.drops("Spray", (0.6, 0.85, 1, 0.9), 16)]),
        "CircleWarning": circle_warning(),
        "RectangleWarning": rectangle_warning(),
    }
    for name, data in effects.items():
        write(f"{FX}/{name}.json", data)
    write(f"{ANIM}/DragonHead.Hidden.json", hidden_clip())
    for side in ("L", "R"):
        write(f"{ANIM}/DragonHead.Attack.{side}.json", head_clip(side))
        write(f"{ANIM}/DragonHead.{side}.json", head_controller(side))
