"""The bomb, Buddha and leopard fruits' own skills: the bomb grab, the land
mines and the self-destruct; the Buddha's impact, leap and giant form; the
leopard's afterimage assault, body flicker and spiraling kick. Their configs
under Resources/SkillConfig/<Weapon>/, their effects and pooled objects under
templates/effects/skills/, and the leopard the Leopard fruit's user turns
into (its normal attack, in normal_attacks.ATTACKS, makes it).

First numbers: as the other fruits' skills, two to four times the normal
attack's blow on a cooldown of 6 to 12 s; the blasts that carry their caster
into the fight (the grab, the leap, the assault) cool down longer; the giant
form is a toggle on a short cooldown, its price the mana.
"""

import normal_attacks as na

from . import projectiles as pj

FX = pj.EFFECTS
ANIM_TIME = 1.0
LAYERS = na.LAYERS


def fx(name):
    return {"asset": f"{FX}/{name}"}


def sound(name):
    return f"Sounds/{name}.wav"


GOLD = (1, 0.88, 0.4, 1)
GOLD_END = (1, 0.6, 0.15)
LEOPARD = (1, 0.82, 0.35, 1)
LEOPARD_END = (0.85, 0.5, 0.12)

# key in SLOTS: class, weapon, config file, text id, damage, mana, cooldown,
# cast range, target needed, cast time, release, sounds (cast, impact), fields.
BOMB_SKILLS = {
    "land mines": dict(cls="LandMinesSkill", weapon="Bomb Fruit", file="LandMines", text="land_mines",
                       pct=3.2, mana=25, cd=9, range=6, target=False, cast_time=1.0, release=0.45, cast="throw",
                       impact="explosion",
                       fields={"landMineBombTemplate": fx("LandMine"), "range": 3.5, "explodeRange": 2.2,
                               "explodeDuration": 1.5, "isExplodeAoe": True, "bombCount": 5, "lifeTime": 12}),
    "bomb grab": dict(cls="BombGrabSkill", weapon="Bomb Fruit", file="BombGrab", text="bomb_grap",
                      pct=2.8, mana=30, cd=10, range=8, target=False, cast_time=1.0, release=0.3, cast="dash",
                      impact="blast",
                      fields={"explodeTemplate": fx("GrabBlast"), "speed": 16, "explodeDuration": 1.5,
                              "explodeRange": 1.6, "isExplodeAoe": True}),
    "self-destruct": dict(cls="SelfDestructSkill", weapon="Bomb Fruit", file="SelfDestruct", text="self_destruct",
                          pct=4.5, mana=35, cd=12, range=4.5, target=False, cast_time=1.2, release=0.8, cast="fire",
                          impact="explosion",
                          fields={"effectHoldTemplate": fx("SelfDestructCharge"),
                                  "effectExplodeTemplate": fx("SelfDestructBlast")}),
}
BUDDHA_SKILLS = {
    "impact": dict(cls="BuddhaImpactSkill", weapon="Buddha Fruit", file="Impact", text="buddha_impact",
                   pct=3.0, mana=25, cd=7, range=5, target=False, cast_time=1.0, release=0.5, cast="shine",
                   impact="blast",
                   fields={"effectTemplate": fx("BuddhaImpactWave"), "affectedAngle": 100,
                           "onHandEffectTemplate": fx("BuddhaHandGlow")}),
    "leap": dict(cls="BuddhaLeapSkill", weapon="Buddha Fruit", file="Leap", text="buddha_leap",
                 pct=3.6, mana=30, cd=10, range=10, target=True, cast_time=1.1, release=0.7, cast="jump",
                 impact="explosion",
                 fields={"damangeRange": 3.2, "startMoveTime": 0.2, "explosionEffectTemplate": fx("BuddhaLanding")}),
    "transform": dict(cls="BuddhaTransfromSkill", weapon="Buddha Fruit", file="Transform", text="buddha_transform",
                      pct=0, mana=30, cd=3, range=1, target=False, cast_time=1.0, release=0.3, cast="shine",
                      impact="shine",
                      fields={"data": {"asset": "Resources/StatusEffects/BuddhaGiant"},
                              "growUpEffectTemplate": fx("BuddhaGrowUp"), "growDownEffectTemplate": fx("BuddhaGrowDown")}),
}


def config_path(s):
    return f"Resources/SkillConfig/{na.file_name(s['weapon'])}/{s['file']}"


def _row(s):
    fields = {
        "skillConfig": {"asset": config_path(s)}, "skillName": s["file"], "animTime": ANIM_TIME,
        "castTime": s["cast_time"], "releaseDamageTime": s["release"], "cancelCastIfTargetDied": s["target"],
        "startCastAudio": sound("cast"), "castAudio": sound(s["cast"]), "impactAudio": sound(s["impact"]),
        "localizationSkillName": s["text"], "interactLayer": LAYERS,
    }
    fields.update(s["fields"])
    return {"type": s["cls"], "fields": fields}


SKILLS = {**BOMB_SKILLS, **BUDDHA_SKILLS}
ROWS = {key: _row(s) for key, s in SKILLS.items()}

# ---------------------------------------------------------------- looks
shape, group, effect = pj.shape, pj.group, pj.effect


def glow_swirl(name, colour, end, rate=40, radius=0.6, life=(0.5, 0.8), looping=True, duration=1.0):
    """Specks rising round a fighter."""
    return na.system(name, (0, 0.1, 0), (-90, 0, 0), duration=duration, looping=looping, emissionRate=rate,
                     startLifetime=list(life), startSpeed=[1.2, 2.2], startSize=[0.1, 0.18], startColor=list(colour),
                     gravity=-1, maxParticles=int(rate * life[1]) + 10, shape="Cone", shapeRadius=radius,
                     shapeAngle=15, simulationSpace="World", sizeOverLife=[[0, 1], [1, 0.3]],
                     colorOverLife=na.fade(colour, end))


def flat_ring(name, colour, speed=7, count=30, size=0.3):
    return pj.ring_burst(name, colour, speed=speed, count=count, size=size)


def mine_body():
    """A flat round mine with a short fuse and a blinking light on top."""
    return [shape("Shell", "Cylinder", "black", (0, 0.09, 0), radius=0.34, height=0.18, segments=12),
            shape("Dome", "Sphere", "iron", (0, 0.18, 0), scale=(1, 0.45, 1), radius=0.24, segments=10),
            shape("Band", "Cylinder", "orange", (0, 0.1, 0), radius=0.35, height=0.05, segments=12),
            shape("Fuse", "Cylinder", "cloth", (0.06, 0.3, 0), (0, 0, 25), radius=0.025, height=0.14, segments=5),
            shape("Light", "Sphere", "glowbomb", (0.1, 0.37, 0), radius=0.05, segments=6),
            shape("Halo", "Sphere", "glowbomb_soft", (0.1, 0.37, 0), radius=0.1, segments=6)]


def land_mine():
    blast = [dict(pj.quiet(b), id=30 + i) for i, b in enumerate(pj.big_blast(0.9))]
    return {"template": {"id": 1, "name": "LandMine", "components": [
        {"type": "LandMineBomb", "fields": {"bombExplode": {"ref": 2}, "bombRender": {"ref": 10},
                                            "layerMask": ["Ground"]}},
        {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.7, "center": [0, 0.3, 0]}},
        {"type": "Explode", "id": 2, "fields": {"explodeEffect": [{"ref": b["id"]} for b in blast],
                                                "interactLayer": LAYERS}}],
        "children": [group("Render", mine_body() + [pj.fuse_sparks(0.22)], oid=10), *blast]}}


def grab_blast():
    blast = [dict(b, id=30 + i) for i, b in enumerate(pj.big_blast(0.7))]
    for b in blast:
        pj.quiet(b)
    return {"template": {"id": 1, "name": "GrabBlast", "components": [
        {"type": "Explode", "fields": {"explodeEffect": [{"ref": b["id"]} for b in blast], "interactLayer": LAYERS}}],
        "children": blast}}


def whirl():
    """The spiraling kick's whirlwind: spinning golden crescents of wind."""
    blades = (pj.blade_of_wind(0.9, 0.3, 150, (0, 0, -0.5)) +
              pj.blade_of_wind(0.9, 0.3, 150, (0, 0, 0.5), (0, 180, 0)))
    return {"template": {"id": 1, "name": "LeopardWhirl", "components": [
        {"type": "LeopardSprialingKickObject", "fields": {
            "windSlashEffectTemplate": fx("LeopardWindCut"), "explodeEffectTemplate": fx("LeopardWhirlBlast"),
            "explodePos": {"ref": 20}, "layerMask": ["Ground"]}}],
        "children": [group("Spin", blades, at=(0, 0.7, 0), components=[pj.spin(900)]),
                     group("SpinHigh", [dict(b, scale=[0.7, 0.7, 0.7]) for b in blades], at=(0, 1.3, 0),
                           rot=(0, 60, 0), components=[pj.spin(-700)]),
                     pj.swirl("Gust", (0.95, 0.92, 0.75, 0.7), LEOPARD_END, 0.9, 36),
                     group("ExplodePos", [], at=(0, 0.2, 0), oid=20)]}}


BOMB_EFFECTS = {
    "GrabBlast": grab_blast(),
    "LandMine": land_mine(),
    "SelfDestructCharge": effect("SelfDestructCharge", [
        glow_swirl("Sparks", (1, 0.6, 0.2, 1), (0.9, 0.2, 0.05), rate=60, radius=0.7),
        na.system("Glow", (0, 1, 0), duration=1, looping=True, emissionRate=6, startLifetime=0.4, startSpeed=0,
                  startSize=[1.6, 2.2], startColor=[1, 0.45, 0.15, 0.35], maxParticles=6, shapeRadius=0,
                  sizeOverLife=[[0, 0.6], [1, 1.2]], colorOverLife=na.fade((1, 0.45, 0.15, 0.35)))]),
    "SelfDestructBlast": effect("SelfDestructBlast", pj.big_blast(1.8)),
}
BUDDHA_EFFECTS = {
    "BuddhaHandGlow": effect("BuddhaHandGlow", [
        na.system("Glow", duration=1, looping=True, emissionRate=8, startLifetime=0.35, startSpeed=0,
                  startSize=[0.7, 0.9], startColor=list(GOLD), maxParticles=6, shapeRadius=0,
                  sizeOverLife=[[0, 0.7], [1, 1.2]], colorOverLife=na.fade(GOLD, GOLD_END)),
        glow_swirl("Motes", GOLD, GOLD_END, rate=30, radius=0.2, life=(0.3, 0.5))]),
    "BuddhaImpactWave": effect("BuddhaImpactWave", [
        na.system("Palm", (0, 1.2, 1.4), (90, 0, 0), startLifetime=0.35, startSpeed=0, startSize=2.6,
                  startColor=[1, 0.9, 0.5, 0.8], bursts=[{"time": 0, "count": 1}], maxParticles=2, shapeRadius=0,
                  sizeOverLife=[[0, 0.5], [1, 1.6]], colorOverLife=na.fade((1, 0.9, 0.5, 0.8), GOLD_END)),
        dict(na.ring("Shock", (1, 0.9, 0.55, 0.9), speed=12, count=40, size=0.45), position=[0, 1.2, 0.8]),
        na.flash((1, 0.92, 0.6, 0.9), 3.0, 0.2)]),
    "BuddhaLanding": effect("BuddhaLanding", [
        flat_ring("Ring", (1, 0.88, 0.5, 0.9), speed=11, count=44, size=0.45),
        na.puff("Dust", (0.95, 0.88, 0.72, 0.7), 14, (0.8, 1.2), (2, 3.5), (0.5, 0.8)),
        na.flash((1, 0.9, 0.55, 0.9), 3.6, 0.22)]),
    "BuddhaGrowUp": effect("BuddhaGrowUp", [glow_swirl("Rise", GOLD, GOLD_END, rate=80, radius=0.9, looping=False,
                                                       duration=0.7),
                                            flat_ring("Ring", (1, 0.9, 0.5, 0.8), speed=6, count=36, size=0.35),
                                            na.flash((1, 0.92, 0.6, 0.8), 3.0, 0.3)]),
    "BuddhaGrowDown": effect("BuddhaGrowDown", [
        na.puff("Mist", (1, 0.95, 0.8, 0.45), 10, (0.6, 0.9), (0.6, 1.2), (0.5, 0.8)),
        na.flash((1, 0.92, 0.6, 0.6), 2.0, 0.25)]),
    "BuddhaAura": effect("BuddhaAura", [glow_swirl("Motes", (1, 0.9, 0.5, 0.6), GOLD_END, rate=14, radius=0.7)]),
}

STATUS = {
    # The giant takes far less and hits harder while it stands tall.
    "BuddhaGiant": dict(type="HEALING", lifeTime=1.0e9, defenseBonus=0.25, damageBonus=0.15, healthMaxBonus=0,
                        effect="BuddhaAura"),
}


def write_assets(write):
    from . import SLOTS
    for key, s in SKILLS.items():
        write(config_path(s) + ".json", {"type": "SkillConfig", "fields": {
            "skillName": s["file"], "levelUnlock": pj.unlock_level(key, SLOTS), "percentDamage": s["pct"],
            "manaCost": s["mana"], "coolDown": s["cd"], "castRange": s["range"], "requireTarget": s["target"]}})
    for name, tpl in {**BOMB_EFFECTS, **BUDDHA_EFFECTS}.items():
        write(f"{FX}/{name}.json", tpl)
    for name, a in STATUS.items():
        fields = {k: v for k, v in a.items() if k != "effect"}
        fields["effectProb"] = 1
        fields["skillEffect"] = fx(a["effect"])
        write(f"Resources/StatusEffects/{name}.json", {"type": "StatusEffectData", "fields": fields})
