"""Skills that carry their caster: the fighting styles' dashes, leaps and
lunges, the swords' rush, apparition, impale and shaming slash, and the twin
hooks' throw. Their configs under Resources/SkillConfig/<Weapon>/ and their
effects under templates/effects/skills/.

First numbers: a weapon's later skills hit harder, cost more mana and cool
down longer; a dash covers its cast range in about half a second; every move
ends well inside its cast time, so nothing of a cast outlives it.
"""

import normal_attacks as na

from . import SLOTS

# Every clip of a skill slot is one second long.
ANIM_TIME = 1.0
FX = "templates/effects/skills/"


def fx(name):
    return {"asset": FX + name}


def hit_fx(name):
    return {"asset": "templates/effects/attacks/" + name}


def sound(name):
    return f"Sounds/{name}.wav"


# weapon, skill key, class, text id, SkillConfig (percentDamage, manaCost,
# coolDown, castRange, requireTarget), castTime, releaseDamageTime, sounds
# (start, cast, impact), the class's own fields.
SKILLS = [
    ("Combat", "quick tackle", "QuickTackleSkill", "quick_tackle",
     dict(pct=2.2, mana=15, cd=6, range=7), 0.9, 0.25, ("dash", "punch", None),
     {"moveSpeed": 18, "trailTemplate": fx("TackleTrail"), "smokeTemplate": fx("TackleDust")}),
    ("Dark Step", "flying kick", "FlyingKickSkill", "flying_kick",
     dict(pct=3.0, mana=25, cd=9, range=9, target=True), 1.0, 0.6, ("jump", "dark", None),
     {"damangeRange": 2.8, "startMoveTime": 0.15, "flightHeight": 1.8, "explosionEffectTemplate": fx("KickBlast")}),
    ("Electric", "electric tackle", "ElectricTackleSkill", "electric_tackle",
     dict(pct=2.6, mana=18, cd=6, range=8), 0.9, 0.25, ("dash", "zap", None),
     {"moveSpeed": 20, "smokeTemplate": fx("SparkTrail"), "energyEffectTemplate": fx("SparkBurst"),
      "collideEffectTemplate": hit_fx("ElectricHit")}),
    ("Electric", "stomp", "ElectricStomeSkill", "stomp",
     dict(pct=3.6, mana=35, cd=11, range=8), 1.2, 0.95, ("jump", "zap", None),
     {"jumpHeigh": 4, "moveToSpaceTime": 0.35, "moveToLandTime": 0.25, "radiusDamage": 3.2,
      "trailEffectTemplate": fx("SparkTrail"), "startExplosionEffectTemplate": fx("StompTakeOff"),
      "endExplosionEffectTemplate": fx("StompBlast")}),
    ("Superhuman", "conqueror gun", "ConquerorGunSkill", "conqueror_gun",
     dict(pct=3.2, mana=25, cd=7, range=7), 1.0, 0.55, ("dash", "punch", None),
     {"moveSpeed": 18, "attackRange": 1.8, "affectedAngle": 100, "trailEffectTemplate": fx("GoldTrail"),
      "attackEffectTemplate": fx("GoldBurst")}),
    ("Superhuman", "beast owl pounce", "BeastOwlPounceSkill", "beast_owl_pounce",
     dict(pct=4.2, mana=35, cd=10, range=5), 1.7, 0.2, ("dash", "swing", None),
     {"moveSpeed": 18, "attackRange": 1.6, "affectedAngle": 110, "numOfAttackTurn": 4,
      "durationBetweenTurn": [0.25, 0.25, 0.25, 0.35], "smokeTemplate": fx("PounceDust"),
      "attackEffectTemplate": fx("PounceBurst")}),
    ("Water Kung Fu", "heavy water punch", "HeavyWaterPunchSkill", "heavy_water_punch",
     dict(pct=2.8, mana=20, cd=7, range=7), 0.9, 0.5, ("dash", "splash", None),
     {"moveSpeed": 18, "attackRange": 1.6, "trailTemplate": fx("WaterTrail"),
      "attackEffectTemplate": fx("WaterBurst")}),
    ("Jitte", "proficient impale", "ProficientImpaleSkill", "proficient_impale",
     dict(pct=2.4, mana=15, cd=6, range=8, target=True), 0.9, 0.45, ("swing", "slash", None),
     {"moveSpeed": 20, "attackRange": 1.5, "effectTemplate": fx("SteelTrail")}),
    ("Jitte", "quiet rush", "QuietRushSkill", "quiet_rush",
     dict(pct=3.0, mana=25, cd=9, range=9), 1.0, 0.3, ("swing", "dash", "slash"),
     {"moveSpeed": 22, "energyEffectTemplate": fx("SteelFlash"), "collideEffectTemplate": hit_fx("SwordHit")}),
    ("Dark Sword", "smoke apparition", "SmokeApparitionSkill", "smoke_apparition",
     dict(pct=4.5, mana=35, cd=11, range=8), 1.2, 0.35, ("dash", "dark", "slash"),
     {"releaseDamageCount": 5, "hitEffectTime": 0.5, "hitEffect": fx("CrimsonCut"), "moveSpeed": 20,
      "attackRange": 1.5, "trailTemplate": fx("SmokeTrail"), "attackEffectTemplate": fx("SmokeBurst")}),
    ("Twin Hooks", "twin hooks", "TwinHooksSkill", "twin_hooks_skill",
     dict(pct=2.6, mana=25, cd=9, range=10), 1.2, 0.25, ("swing", "swing", "slash"),
     {"speed": 24, "stunTime": 1.5, "releaseDamageStunPhaseTime": 0.25, "hookRange": 1.2,
      "currentWeapon": fx("ThrownHook"), "castEffect": fx("HookFlash"), "stunEffect": fx("HookStun"),
      "damagePhase2Audio": sound("punch"), "rightLine": {"ref": 1}}),
    ("Twin Hooks", "shaming slash", "ShamingSlashSkill", "shaming_slash",
     dict(pct=3.4, mana=30, cd=10, range=10, target=True), 1.0, 0.6, ("swing", "slash", None),
     {"speed": 28, "attackRange": 1.6, "startThrowKnifeTime": 0.12, "knifeTemplate": fx("ThrowingKnife"),
      "smokeEffectTemplate": fx("VanishSmoke"), "attackEffectTemplate": fx("SteelFlash")}),
]

# The rope of the twin hooks: a line on the weapon's own object, drawn in the
# world between the flying hook and the hand.
ROPE = {"type": "LineRenderer", "fields": {"startWidth": 0.05, "endWidth": 0.04,
                                           "startColor": [0.62, 0.45, 0.28, 1], "endColor": [0.5, 0.35, 0.2, 1],
                                           "material": {"asset": "materials/items/leather"}}}


# Mastery a weapon's skill needs, by its place after the normal attack:
# the first at once, the last well before the lowest mastery cap (50).
UNLOCK = [1, 8, 20, 35]


def unlock_of(weapon, key):
    return UNLOCK[SLOTS[weapon].index(key)]


def config_path(weapon, key):
    return f"Resources/SkillConfig/{na.file_name(weapon)}/{na.file_name(key.title())}"


def _row(weapon, key, cls, text, cfg, cast, release, sounds, own):
    start, cast_sound, impact = sounds
    fields = {"skillConfig": {"asset": config_path(weapon, key)}, "skillName": key.title(), "animTime": ANIM_TIME,
              "castTime": cast, "releaseDamageTime": release, "startCastAudio": sound(start),
              "castAudio": sound(cast_sound), "localizationSkillName": text, "interactLayer": na.LAYERS}
    if impact:
        fields["impactAudio"] = sound(impact)
    fields.update(own)
    row = {"type": cls, "fields": fields}
    if cls == "TwinHooksSkill":
        row["components"] = [ROPE]
    return row


ROWS = {s[1]: _row(*s) for s in SKILLS}


# ---------------------------------------------------------------- effects
def ribbon(name, colour, width=0.8, time=0.22, at=(0, 1.0, 0), additive=False):
    """A ribbon behind the caster's body: the streak of a dash."""
    c = list(colour[:3])
    gradient = [[0, [*c, 0.75]], [0.5, [*c, 0.35]], [1, [*c, 0]]]
    return {"name": name, "position": list(at), "components": [
        {"type": "TrailRenderer", "fields": {"time": time, "minVertexDistance": 0.05, "widthMultiplier": width,
                                             "widthCurve": [[0, 1], [0.7, 0.6], [1, 0.1]],
                                             "colorGradient": gradient, "additive": additive}}]}


def stream(name, colour, end, rate=50, size=(0.18, 0.3), life=(0.25, 0.4), at=(0, 0.9, 0), additive=True,
           speed=(0.2, 0.6), gravity=0):
    """Specks left behind in the world as the caster moves."""
    return na.trail(name, colour, end, rate, size, life, speed, at=at, radius=0.35, additive=additive,
                    gravity=gravity)


def shockwave(name, colour, speed=7, count=32, size=0.3, at=(0, 0.1, 0), additive=True, life=0.3):
    """A ring running out along the ground."""
    return na.system(name, at, additive=additive, startLifetime=life, startSpeed=speed, startSize=size,
                     startColor=list(colour), bursts=[{"time": 0, "count": count}], maxParticles=count + 4,
                     shape="Circle", shapeRadius=0.2, shapeThickness=0, sizeOverLife=[[0, 1], [1, 0.6]],
                     colorOverLife=na.fade(colour))


def column(name, colour, end, count=14, height=3.0):
    """Streaks thrown straight up: light leaving the ground."""
    return na.system(name, (0, 0.1, 0), stretched=True, velocity_scale=0.06, startLifetime=[0.2, 0.35],
                     startSpeed=[height * 2.5, height * 4], startSize=[0.12, 0.2], startColor=list(colour),
                     bursts=[{"time": 0, "count": count}], maxParticles=count + 4, shape="Cone", shapeRadius=0.5,
                     shapeAngle=8, rot=(-90, 0, 0), simulationSpace="World", sizeOverLife=[[0, 1], [1, 0.4]],
                     colorOverLife=na.fade(colour, end))


GOLD = (1, 0.85, 0.4, 1)
GOLD_EDGE = (1, 0.6, 0.15)
SPARK = (1, 0.96, 0.55, 1)
SPARK_EDGE = (1, 0.8, 0.15)
WATER = (0.55, 0.82, 1, 0.9)
WATER_EDGE = (0.2, 0.55, 0.95)
STEEL = (0.92, 0.95, 1, 0.95)
STEEL_EDGE = (0.6, 0.72, 0.9)
CRIMSON = (0.9, 0.25, 0.25, 0.95)
SMOKE = (0.24, 0.18, 0.24, 0.75)
DUST = (0.93, 0.87, 0.74, 0.7)
PURPLE = (0.85, 0.6, 1, 1)
PURPLE_EDGE = (0.45, 0.1, 0.75)

EFFECTS = {
    # Combat: a warm streak and a puff of dust where the tackle sets off.
    "TackleTrail": [ribbon("Streak", (1, 0.96, 0.86), 0.9), ribbon("Low", (1, 0.9, 0.7), 0.5, at=(0, 0.45, 0))],
    "TackleDust": [na.puff("Dust", DUST, 8, (0.45, 0.7), (0.8, 1.6), (0.35, 0.5))],
    # Electric: sparks crackling round the body, a burst where it sets off and lands.
    "SparkTrail": [ribbon("Streak", (1, 0.95, 0.5), 0.7, additive=True),
                   stream("Sparks", SPARK, SPARK_EDGE, rate=70, size=(0.06, 0.12), life=(0.12, 0.22),
                          speed=(1.5, 3))],
    "SparkBurst": [shockwave("Ring", SPARK, 6, 28, 0.22), na.sparks("Bolts", SPARK, SPARK_EDGE, speed=(6, 10),
                                                                     count=22, size=(0.07, 0.11), gravity=0,
                                                                     life=(0.08, 0.16)),
                   na.flash((1, 0.95, 0.45, 0.95), 1.6, 0.12)],
    "StompTakeOff": [shockwave("Ring", SPARK, 5, 24, 0.25), na.puff("Dust", DUST, 6, (0.4, 0.6)),
                     column("Lift", SPARK, SPARK_EDGE, 10, 2)],
    "StompBlast": [shockwave("Ring", SPARK, 11, 44, 0.4, life=0.32), shockwave("Inner", (1, 1, 0.85, 1), 6, 24, 0.3),
                   column("Bolts", SPARK, SPARK_EDGE, 16, 3), na.puff("Dust", DUST, 10, (0.6, 0.9), (1.5, 3)),
                   na.flash((1, 0.95, 0.5, 1), 3.2, 0.16)],
    # Dark Step: violet flames where the kick comes down.
    "KickBlast": [shockwave("Ring", PURPLE, 9, 36, 0.35), na.flames("Flames", PURPLE, PURPLE_EDGE, 20),
                  na.puff("Dust", DUST, 8, (0.5, 0.8), (1.2, 2.4)), na.flash((0.8, 0.5, 1, 0.9), 2.4, 0.14)],
    # Superhuman: gold.
    "GoldTrail": [ribbon("Streak", (1, 0.88, 0.45), 0.9, additive=True),
                  stream("Glints", GOLD, GOLD_EDGE, rate=40, size=(0.1, 0.18))],
    "GoldBurst": [na.ring("Ring", GOLD, speed=9, count=34, size=0.3), na.flash((1, 0.9, 0.55, 1), 2.0, 0.14),
                  na.sparks("Sparks", GOLD, GOLD_EDGE, speed=(5, 9), count=18)],
    "PounceDust": [na.puff("Dust", DUST, 10, (0.5, 0.8), (1.0, 2.0), (0.4, 0.6))],
    "PounceBurst": [na.ring("Ring", GOLD, speed=7, count=28, size=0.26), na.flash((1, 0.9, 0.6, 0.9), 1.6, 0.12),
                    shockwave("Ground", GOLD, 6, 24, 0.22)],
    # Water Kung Fu.
    "WaterTrail": [ribbon("Streak", (0.6, 0.85, 1), 0.85),
                   stream("Spray", WATER, WATER_EDGE, rate=40, size=(0.08, 0.14), additive=False, gravity=6,
                          speed=(0.5, 1.5))],
    "WaterBurst": [na.ring("Spray", WATER, speed=8, count=30, size=0.24), na.drops("Drops", WATER, 26),
                   na.flash((0.7, 0.9, 1, 0.8), 1.8, 0.14)],
    # Swords: steel flashes and streaks.
    "SteelTrail": [ribbon("Streak", (0.9, 0.94, 1), 0.7, time=0.18)],
    "SteelFlash": [na.flash((0.95, 0.97, 1, 0.95), 1.4, 0.12), na.sparks("Glints", STEEL, STEEL_EDGE, count=12)],
    # Dark Sword: crimson smoke.
    "SmokeTrail": [ribbon("Streak", (0.35, 0.12, 0.2), 1.0, time=0.3),
                   stream("Smoke", SMOKE, (0.1, 0.05, 0.1), rate=30, size=(0.35, 0.6), life=(0.35, 0.55),
                          additive=False)],
    "SmokeBurst": [na.puff("Smoke", SMOKE, 12, (0.6, 0.9), (1, 2), (0.4, 0.6)),
                   na.flash((0.9, 0.3, 0.3, 0.8), 1.6, 0.14)],
    "CrimsonCut": [na.sparks("Cut", CRIMSON, (0.5, 0.05, 0.1), speed=(5, 8), count=12, size=(0.1, 0.16)),
                   na.flash((1, 0.45, 0.4, 0.9), 1.0, 0.1)],
    "VanishSmoke": [na.puff("Smoke", SMOKE, 14, (0.6, 1.0), (0.8, 1.8), (0.4, 0.6))],
    # Twin Hooks.
    "HookFlash": [na.sparks("Glints", STEEL, STEEL_EDGE, speed=(3, 5), count=8, size=(0.06, 0.1)),
                  na.flash((0.95, 0.97, 1, 0.9), 0.6, 0.1)],
    "HookStun": [na.ring("Stars", SPARK, speed=3, count=16, size=0.2), na.flash((1, 0.95, 0.6, 0.9), 1.2, 0.12),
                 na.sparks("Sparks", SPARK, SPARK_EDGE, speed=(3, 6), count=10, gravity=0)],
}


def knife():
    """A small throwing knife along +z: a dark grip and a bright blade."""
    parts = [
        {"name": "Grip", "rotation": [90, 0, 0], "components": [
            {"type": "PrimitiveMesh", "fields": {"shape": "Cylinder", "radius": 0.02, "height": 0.12, "segments": 6}},
            {"type": "MeshRenderer", "fields": {"materials": [{"asset": "materials/items/wrapblack"}]}}]},
        {"name": "Blade", "position": [0, 0, 0.14], "components": [
            {"type": "PrimitiveMesh", "fields": {"shape": "Box", "size": [0.05, 0.012, 0.18]}},
            {"type": "MeshRenderer", "fields": {"materials": [{"asset": "materials/items/steel"}]}}]},
        {"name": "Point", "position": [0, 0, 0.25], "rotation": [90, 0, 0], "components": [
            {"type": "PrimitiveMesh", "fields": {"shape": "Cone", "radius": 0.025, "height": 0.06, "segments": 4}},
            {"type": "MeshRenderer", "fields": {"materials": [{"asset": "materials/items/steel"}]}}]},
        ribbon("Trail", (0.9, 0.94, 1), 0.12, time=0.12, at=(0, 0, 0)),
    ]
    return na.template("ThrowingKnife", parts)


def write_assets(write):
    for weapon, key, cls, text, cfg, cast, release, sounds, own in SKILLS:
        write(config_path(weapon, key) + ".json", {"type": "SkillConfig", "fields": {
            "skillName": key.title(), "levelUnlock": unlock_of(weapon, key), "percentDamage": cfg["pct"], "manaCost": cfg["mana"],
            "coolDown": cfg["cd"], "castRange": cfg["range"], "requireTarget": cfg.get("target", False)}})
    for name, children in EFFECTS.items():
        write(FX + name + ".json", na.template(name, children))
    write(FX + "ThrowingKnife.json", knife())
