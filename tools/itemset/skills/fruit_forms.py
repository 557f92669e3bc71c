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
LEOPARD_SKILLS = {
    "afterimage assault": dict(cls="LeopardAfterimageAssaultSkill", weapon="Leopard Fruit", file="AfterimageAssault",
                               text="afterimage_assault", pct=3.2, mana=25, cd=8, range=9, target=True, cast_time=1.0,
                               release=0.3, cast="teleport", impact="punch",
                               fields={"castEffect": fx("LeopardBlur"), "explodeEffect": fx("LeopardPounce"),
                                       "explodeRange": 2.6}),
    "body flicker": dict(cls="LeopardBodyFlickerSkill", weapon="Leopard Fruit", file="BodyFlicker", text="body_flicker",
                         pct=3.8, mana=30, cd=10, range=9, target=True, cast_time=1.4, release=0.25, cast="teleport",
                         impact="punch",
                         fields={"castEffectTemplate": fx("LeopardBlur"), "hitEffectTemplate": fx("LeopardPunch"),
                                 "mainHitEffectTemplate": fx("LeopardMainPunch"),
                                 "releaseHitTime": [0.1, 0.25, 0.4, 0.55], "mainHitTime": 0.8,
                                 "mainHitAudio": sound("blast")}),
    "spiraling kick": dict(cls="LeopardSpiralingKickSkill", weapon="Leopard Fruit", file="SpiralingKick",
                           text="spiraling_kick", pct=4.0, mana=35, cd=11, range=8, target=False, cast_time=1.0,
                           release=0.4, cast="wind", impact="slash",
                           fields={"kickObjectTemplate": fx("LeopardWhirl"), "explodeRange": 2.8,
                                   "explodeLifetime": 1.2, "moveSpeed": 6, "range": 1.6, "windDamageCount": 3,
                                   "objectLifeTime": 1.5, "explodeAudio": sound("blast")}),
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


SKILLS = {**BOMB_SKILLS, **BUDDHA_SKILLS, **LEOPARD_SKILLS}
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
LEOPARD_EFFECTS = {
    "LeopardBlur": effect("LeopardBlur", [
        na.puff("Dust", (0.95, 0.85, 0.65, 0.6), 8, (0.5, 0.8), (1.5, 2.5), (0.3, 0.5)),
        na.sparks("Streaks", LEOPARD, LEOPARD_END, speed=(5, 9), count=16, gravity=0, life=(0.12, 0.2))]),
    "LeopardPounce": effect("LeopardPounce", [
        flat_ring("Ring", (1, 0.85, 0.45, 0.9), speed=10, count=40, size=0.4),
        na.puff("Dust", (0.9, 0.8, 0.62, 0.7), 12, (0.7, 1.0), (2, 3.2), (0.45, 0.7)),
        na.flash((1, 0.85, 0.45, 0.85), 3.0, 0.2)]),
    "LeopardPunch": effect("LeopardPunch", [na.ring("Ring", (1, 0.9, 0.6, 1), speed=6, count=20, size=0.2),
                                            na.flash((1, 0.88, 0.5, 0.85), 0.9, 0.1)]),
    "LeopardMainPunch": effect("LeopardMainPunch", [
        na.ring("Ring", (1, 0.85, 0.45, 1), speed=10, count=34, size=0.32),
        na.sparks("Sparks", LEOPARD, LEOPARD_END, speed=(5, 9), count=18),
        na.flash((1, 0.85, 0.45, 0.95), 1.8, 0.14)]),
    "LeopardWhirl": whirl(),
    "LeopardWindCut": effect("LeopardWindCut", [
        na.sparks("Cuts", (1, 0.97, 0.85, 1), LEOPARD_END, speed=(6, 10), count=12, gravity=0, life=(0.1, 0.18)),
        na.flash((1, 0.95, 0.75, 0.7), 1.0, 0.12)]),
    "LeopardWhirlBlast": effect("LeopardWhirlBlast", [
        pj.swirl("Burst", (0.95, 0.92, 0.75, 0.8), LEOPARD_END, 1.4, 80),
        flat_ring("Ring", (1, 0.9, 0.6, 0.9), speed=10, count=40, size=0.4),
        na.flash((1, 0.9, 0.6, 0.85), 3.2, 0.22)]),
    # Put on and taken off with the Leopard fruit.
    "LeopardTransformation": effect("LeopardTransformation", [
        glow_swirl("Motes", LEOPARD, LEOPARD_END, rate=70, radius=0.8, looping=False, duration=1.2),
        na.puff("Smoke", (0.95, 0.88, 0.7, 0.55), 12, (0.7, 1.1), (0.8, 1.6), (0.6, 1.0)),
        na.flash((1, 0.85, 0.45, 0.8), 2.6, 0.3)]),
    "LeopardAura": effect("LeopardAura", [glow_swirl("Motes", (1, 0.85, 0.4, 0.5), LEOPARD_END, rate=8,
                                                     radius=0.5)]),
}

# The leopard: the boar-shaped body plan as a slender spotted cat, golden
# with dark rosettes, a cream muzzle, small white fangs and a long tail.
LEOPARD_PALETTE = {"fur": [0.95, 0.72, 0.3, 1], "dark": [0.3, 0.18, 0.08, 1], "snout": [0.98, 0.9, 0.72, 1],
                   "ivory": [1, 1, 0.96, 1], "eye": [0.2, 0.55, 0.2, 1], "hoof": [0.35, 0.22, 0.1, 1]}


def spots(where, n, spread, y, z0, seed):
    out = []
    for i in range(n):
        a = (i * 137 + seed) % 360
        x = round(spread[0] * (((i * 53 + seed) % 100) / 50 - 1), 3)
        z = round(z0 + spread[1] * (((i * 71 + seed * 3) % 100) / 50 - 1), 3)
        out.append(shape(f"{where}Spot{i}", "Cylinder", "black", (x, y, z), (0, a, 0),
                         radius=0.045 + 0.015 * (i % 3), height=0.02, segments=6))
    return out


def leopard_model():
    body = {"id": 2, "name": "Model", "scale": [1.25, 1.25, 1.25], "components": [
        {"type": "Body", "fields": {"plan": {"asset": "anim/bodies/Quadruped"},
                                    "shape": {"height": 1.1, "legLength": 1.15, "hair": True},
                                    "palette": LEOPARD_PALETTE}},
        {"type": "Animator", "fields": {"controller": {"asset": "anim/controllers/Quadruped.Fruit"}}}],
        "children": [{"id": 3, "name": "Hips", "components": [], "children": [
            {"id": 4, "name": "Tail", "components": [], "children": [
                shape("TailTip", "Cylinder", "black", (0, -0.38, 0), radius=0.035, height=0.3, segments=6)]},
            *spots("Hips", 6, (0.2, 0.22), 0.272, 0, 7),
            {"id": 5, "name": "Chest", "components": [], "children": [
                *spots("Chest", 6, (0.22, 0.22), 0.315, 0, 3),
                {"id": 6, "name": "Head", "components": [], "children": [
                    {"id": 7, "name": "Hair", "components": [], "children": []}]}]}]}]}
    return {"template": {"id": 1, "name": "LeopardForm", "components": [
        {"type": "LeopardChangeModel", "fields": {"animator": [{"ref": 2}], "model": {"ref": 2},
                                                  "modelHair": {"ref": 7}, "modelTail": {"ref": 4}}}],
        "children": [body]}}


STATUS = {
    # The leopard is quick and hits a little harder while it is one.
    "LeopardPassive": dict(type="HEALING", lifeTime=1.0e9, moveSpeedBonus=0.15, damageBonus=0.06,
                           effect="LeopardAura"),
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
    for name, tpl in {**BOMB_EFFECTS, **BUDDHA_EFFECTS, **LEOPARD_EFFECTS}.items():
        write(f"{FX}/{name}.json", tpl)
    write(f"{FX}/LeopardForm.json", leopard_model())
    for name, a in STATUS.items():
        fields = {k: v for k, v in a.items() if k != "effect"}
        fields["effectProb"] = 1
        fields["skillEffect"] = fx(a["effect"])
        write(f"Resources/StatusEffects/{name}.json", {"type": "StatusEffectData", "fields": fields})
