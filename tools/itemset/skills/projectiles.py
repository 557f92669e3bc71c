"""Skills that launch something: homing shots, thrown bombs, straight slashes
and smoke shots, a stunning water shot, and damage columns. ROWS places each
at its weapon's slot; write_assets writes their configs and the pooled
payloads they launch (templates/effects/skills/), which the five fruits'
payload normal attacks (normal_attacks.ATTACKS) launch too.

First numbers: a skill hits two to four times as hard as its weapon's normal
attack, on a cooldown of 5 to 10 s, costing a quarter of a fresh player's
mana; target-bound shots reach further than strikes around the caster.
"""

import math

import normal_attacks as na

EFFECTS = "templates/effects/skills"
ANIM_TIME = 1.0  # each cast clip is 1 s long
LAYERS = na.LAYERS


def payload(name):
    return {"asset": f"{EFFECTS}/{name}"}


def sound(name):
    return f"Sounds/{name}.wav"


# ---------------------------------------------------------------- the skills
# key in SLOTS: class, weapon, config file, text id, damage, mana, cooldown,
# cast range, target needed, release (s into the 1 s cast), sounds, fields.
SKILLS = {
    "burning blast": dict(cls="BurningBlastSkill", weapon="Flame Fruit", file="BurningBlast", text="burnung_blast",
                          pct=3.0, mana=25, cd=7, range=11, target=True, release=0.45, cast="fire", impact="explosion",
                          fields={"chasingSkillTemplate": payload("Fireball"), "speed": 14, "explodeDuration": 1.2,
                                  "isAoe": True, "followTarget": True, "targetToBody": True, "explodeRange": 2.5}),
    "ice bird": dict(cls="IceBirdSkill", weapon="Ice Fruit", file="IceBird", text="ice_bird",
                     pct=2.8, mana=25, cd=8, range=12, target=True, release=0.45, cast="ice", impact="ice",
                     fields={"chasingSkillTemplate": payload("IceBird"), "speed": 12, "explodeDuration": 1.2,
                             "isAoe": True, "followTarget": True, "targetToBody": True, "explodeRange": 2.2,
                             "canFreeze": True, "freezeTime": 1.5, "freezeChange": 0.4}),
    "finger revolver": dict(cls="LeopardFingerRevolver", weapon="Leopard Fruit", file="FingerRevolver",
                            text="finger_revolver", pct=2.5, mana=20, cd=5, range=10, target=True, release=0.35,
                            cast="dash", impact="punch",
                            fields={"chasingSkillTemplate": payload("FingerBullet"), "speed": 26,
                                    "explodeDuration": 0.4, "isAoe": False, "followTarget": True,
                                    "targetToBody": True, "radius": 0.4}),
    "rumble dragon": dict(cls="RumbleDragonSkill", weapon="Rumble Fruit", file="RumbleDragon", text="rumble_dragon",
                          pct=3.6, mana=30, cd=9, range=13, target=True, release=0.5, cast="zap", impact="blast",
                          fields={"chasingSkillTemplate": payload("ThunderDragon"), "speed": 16,
                                  "explodeDuration": 1.2, "isAoe": True, "followTarget": True, "targetToBody": True,
                                  "explodeRange": 3, "explodeDelay": 0.1, "castEffect": payload("RumbleFlash")}),
    "targeted bomb": dict(cls="TargetedBombSkill", weapon="Bomb Fruit", file="TargetedBomb", text="targeted_bomb",
                          pct=2.6, mana=25, cd=7, range=10, target=False, release=0.45, cast="throw",
                          impact="explosion",
                          fields={"throwingSkillTemplate": payload("BigBomb"), "speed": 11, "explodeDuration": 1.2,
                                  "isAoe": True, "curveAngle": 35, "explodeRange": 3}),
    "smoke blast": dict(cls="SmokeBlastSkill", weapon="Smoke Fruit", file="SmokeBlast", text="smoke_blast",
                        pct=2.4, mana=20, cd=6, range=9, target=False, release=0.4, cast="smoke", impact="smoke",
                        fields={"airSlashTemplate": payload("SmokeBlastShot"),
                                "energyEffectTemplate": payload("SmokeEnergy"), "speed": 14}),
    "deadly shower": dict(cls="DeadlyShowerSkill", weapon="Water Kung Fu", file="DeadlyShower", text="deadly_shower",
                          pct=2.2, mana=25, cd=10, range=9, target=True, release=0.45, cast="splash",
                          impact="splash",
                          fields={"projectileTemplate": payload("WaterShot"), "speed": 15, "stunChance": 1,
                                  "stunTime": 3}),
    "sand tornado": dict(cls="SandTornadoSkill", weapon="Sand Fruit", file="SandTornado", text="sand_tornado",
                         pct=3.2, mana=25, cd=9, range=9, target=False, release=0.5, cast="wind", impact="sand",
                         fields={"fireColumnTemplate": payload("SandTornado"), "lifeTime": 3.25,
                                 "releaseDamageCount": 4, "releaseDamageRange": 2.4, "isAoe": True}),
    "air slash": dict(cls="AirSlashSkill", weapon="Cutlass", file="AirSlash", text="air_slash",
                      pct=2.0, mana=15, cd=5, range=10, target=False, release=0.4, cast="wind", impact="slash",
                      fields={"airSlashTemplate": payload("AirSlash"), "energyEffectTemplate": payload("SlashEnergy"),
                              "speed": 20}),
    "whirlwind": dict(cls="WhirlwindSkill", weapon="Dual Katana", file="Whirlwind", text="dual_katana_whirlwind",
                      pct=1.8, mana=20, cd=7, range=9, target=False, release=0.4, cast="wind", impact="slash",
                      fields={"projectileTemplate": payload("WhirlwindBlade"), "energyTemplate": payload("WindEnergy"),
                              "speed1": 18, "speed2": 13, "lifeTime": 1.5, "offset": 0.6}),
    "smoke barrage": dict(cls="SmokeBarrageSkill", weapon="Dark Sword", file="SmokeBarrage", text="smoke_barrage",
                          pct=3.0, mana=20, cd=6, range=10, target=False, release=0.4, cast="smoke", impact="dark",
                          fields={"airSlashTemplate": payload("SmokeBarrageShot"),
                                  "energyEffectTemplate": payload("CrimsonEnergy"), "speed": 16}),
    "sky cyclone": dict(cls="SkyCycloneSkill", weapon="Shark Saw", file="SkyCyclone", text="sky_cyclone",
                        pct=3.0, mana=25, cd=8, range=9, target=False, release=0.5, cast="wind", impact="splash",
                        fields={"fireColumnTemplate": payload("SkyCyclone"), "lifeTime": 3.25,
                                "releaseDamageCount": 3, "releaseDamageRange": 2.2, "isAoe": True}),
}
# A skill further down its weapon's list unlocks at a higher mastery.
UNLOCK_BY_SLOT = [1, 10, 20, 35]


def unlock_level(key, slots):
    for names in slots.values():
        if key in names:
            return UNLOCK_BY_SLOT[names.index(key)]
    raise SystemExit(f"itemset: skill {key!r} is on no weapon's list")


def config_path(s):
    return f"Resources/SkillConfig/{na.file_name(s['weapon'])}/{s['file']}"


def skill_row(s):
    """A skill component's row from its table entry; a skill whose cast
    outlasts its clip (the pose held) gives `cast_time`."""
    fields = {
        "skillConfig": {"asset": config_path(s)}, "skillName": s["file"], "animTime": ANIM_TIME,
        "castTime": s.get("cast_time", ANIM_TIME), "releaseDamageTime": s["release"],
        "cancelCastIfTargetDied": s["target"],
        "startCastAudio": sound("cast"), "castAudio": sound(s["cast"]), "impactAudio": sound(s["impact"]),
        "localizationSkillName": s["text"], "interactLayer": LAYERS,
    }
    fields.update(s["fields"])
    return {"type": s["cls"], "fields": fields}


ROWS = {key: skill_row(s) for key, s in SKILLS.items()}


# ---------------------------------------------------------------- shapes
def mat(name):
    return {"asset": f"materials/items/{name}"}


def shape(name, kind, material, at=(0, 0, 0), rot=None, scale=None, **fields):
    node = {"name": name, "position": list(at), "components": [
        {"type": "PrimitiveMesh", "fields": {"shape": kind, **{k: list(v) if isinstance(v, tuple) else v
                                                             for k, v in fields.items()}}},
        {"type": "MeshRenderer", "fields": {"materials": [mat(material)]}}]}
    if rot is not None:
        node["rotation"] = list(rot)
    if scale is not None:
        node["scale"] = list(scale)
    return node


def group(name, children, at=(0, 0, 0), rot=None, oid=None, components=(), active=True):
    node = {"name": name, "position": list(at), "components": list(components), "children": list(children)}
    if rot is not None:
        node["rotation"] = list(rot)
    if oid is not None:
        node["id"] = oid
    if not active:
        node["active"] = False
    return node


def orb(glow, r, seg=8):
    """A glowing ball in a soft halo: reads as light from far away."""
    return [shape("Core", "Sphere", glow, radius=r, segments=seg),
            shape("Halo", "Sphere", glow + "_soft", radius=r * 1.7, segments=seg)]


def crescent(radius, width, arc, n=9):
    """A flat crescent in x-z bulging toward +z, thickest in the middle."""
    half = math.radians(arc / 2)
    outer, inner = [], []
    for i in range(n + 1):
        a = -half + 2 * half * i / n
        w = width * (0.15 + 0.85 * math.cos(a / half * math.pi / 2))
        outer.append([round(radius * math.sin(a), 3), round(radius * math.cos(a), 3)])
        inner.append([round((radius - w) * math.sin(a), 3), round((radius - w) * math.cos(a) - w * 0.3, 3)])
    return outer + inner[::-1]


def blade_of_wind(radius, width, arc, at, rot=None):
    """A crescent of wind: a bright pale core with a white edge in a soft halo."""
    return [shape("Halo", "Extrusion", "glowice_soft", (at[0], at[1] - 0.02, at[2] - 0.08), rot,
                  outline=crescent(radius * 1.08, width * 1.8, arc + 10), height=0.1),
            shape("Blade", "Extrusion", "glowice", at, rot, outline=crescent(radius, width, arc), height=0.06),
            shape("Edge", "Extrusion", "white", (at[0], at[1] + 0.01, at[2] + 0.03), rot,
                  outline=crescent(radius * 1.02, width * 0.25, arc - 20), height=0.07)]


def spin(speed):
    return {"type": "SpinAround", "fields": {"degreesPerSecond": speed}}


def trail_of(name, colour, end, rate=60, size=(0.22, 0.34), life=(0.25, 0.4), speed=(0.1, 0.4), additive=True,
             gravity=0.0, grow=0.3, radius=0.12):
    """A looping world-space stream left behind a moving payload."""
    return na.trail(name, colour, end, rate, size, life, speed, radius=radius, grow=grow, additive=additive,
                    gravity=gravity)


def quiet(node):
    """A burst that waits for its Explode or its skill to play it."""
    for c in node["components"]:
        if c["type"] == "ParticleSystem":
            c["fields"]["playOnAwake"] = False
    return node


def ring_burst(name, colour, speed=7, count=28, size=0.3, flat=True):
    node = na.ring(name, colour, speed=speed, count=count, size=size)
    if flat:
        node["rotation"] = [0, 0, 0]  # lies on the ground, spreading outward
    return node


# ---------------------------------------------------------------- payloads
def with_blast(name, kind, fields, body, flight, blast, be_hit, flight_on_body):
    """A launched payload of `kind` with its Explode: its body (id 10), its
    flight effects (ids 20...) and its blast's particles (ids 30...)."""
    flights = [dict(f, id=20 + i) for i, f in enumerate(flight)]
    blasts = [dict(quiet(b), id=30 + i) for i, b in enumerate(blast)]
    fields = dict(fields, castEffect=[{"ref": f["id"]} for f in flights], explode={"ref": 2}, bullet={"ref": 10})
    if be_hit:
        fields["beHitTemplate"] = {"asset": be_hit}
    bullet = group("Bullet", body + (flights if flight_on_body else []), oid=10)
    return {"template": {"id": 1, "name": name, "components": [
        {"type": kind, "fields": fields},
        {"type": "Explode", "id": 2, "fields": {"explodeEffect": [{"ref": b["id"]} for b in blasts],
                                                "interactLayer": LAYERS}}],
        "children": [bullet, *([] if flight_on_body else flights), *blasts]}}


def chasing(name, body, flight, blast=(), be_hit=None, radius=0.25):
    """A homing shot; its flight effects stop at the impact."""
    return with_blast(name, "Chasing", {"radius": radius}, body, flight, blast, be_hit, False)


def thrown(name, kind, body, fuse, blast=(), be_hit=None):
    """A bomb; its fuse burns on its body and goes out with it."""
    return with_blast(name, kind, {}, body, fuse, blast, be_hit, True)


def trigger(radius, height=0.0):
    return {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": radius, "center": [0, height, 0]}}


def slash(name, body, streams, radius, height=0.0):
    """A straight slash; `height` lifts its trigger and look off the ground."""
    return {"template": {"id": 1, "name": name, "components": [
        trigger(radius, height), {"type": "ProjectileToPos", "fields": {"interactLayer": LAYERS}}],
        "children": [*body, *streams]}}


def smoke(name, body, streams, puff, delay_dead, radius=1.0):
    return {"template": {"id": 1, "name": name, "components": [
        trigger(radius), {"type": "SmokeProjectile", "fields": {
            "col": {"ref": 1}, "delayDead": delay_dead, "explodeEffectTemplate": {"asset": puff}}}],
        "children": [*body, *streams]}}


def column(name, cones, swirl, ground=("Ground",)):
    return {"template": {"id": 1, "name": name, "components": [
        {"type": "TornadoSkillObject", "fields": {"layerMask": list(ground), "interactLayer": LAYERS}}],
        "children": [group("Funnel", cones, components=[spin(320)]), *swirl]}}


def effect(name, children):
    return na.template(name, children)


FIRE = (1, 0.62, 0.18, 1)
FIRE_END = (0.9, 0.2, 0.05)
ICE = (0.8, 0.97, 1, 1)
ICE_END = (0.45, 0.8, 1.0)
SAND = (0.95, 0.8, 0.52, 0.9)
SAND_END = (0.75, 0.55, 0.3)
SMOKE = (0.92, 0.92, 0.9, 0.75)
SMOKE_END = (0.7, 0.7, 0.72)
SPARK = (1, 0.97, 0.55, 1)
SPARK_END = (1, 0.8, 0.15)
WATER = (0.65, 0.88, 1, 0.9)
WATER_END = (0.2, 0.55, 1.0)
WIND = (0.9, 0.98, 1, 0.7)
WIND_END = (0.6, 0.85, 1.0)
CRIMSON = (0.75, 0.2, 0.25, 0.8)
CRIMSON_END = (0.25, 0.02, 0.08)


def bird_body():
    """A small bird of ice flying along +z: a body, a head, two swept wings
    and a tail, in the glowing ice colour."""
    wing = [[0, 0.1], [0.55, -0.05], [0.7, -0.3], [0.2, -0.15], [0, -0.2]]
    return [shape("Body", "Sphere", "glowice", scale=(0.55, 0.45, 1.0), radius=0.28, segments=8),
            shape("Head", "Cone", "glowice", (0, 0.02, 0.32), (90, 0, 0), radius=0.12, height=0.3, segments=6),
            shape("WingL", "Extrusion", "glowice", (0.08, 0.02, 0), (0, 0, 12), outline=wing, height=0.04),
            shape("WingR", "Extrusion", "glowice", (-0.08, 0.02, 0), (0, 180, -12),
                  outline=[[x, -z] for x, z in wing][::-1], height=0.04),
            shape("Tail", "Cone", "glowice", (0, 0, -0.3), (-90, 0, 0), radius=0.1, height=0.28, segments=5),
            shape("Halo", "Sphere", "glowice_soft", radius=0.5, segments=8)]


def dragon_body():
    """A bolt-dragon: a horned head leading a tapering body of light."""
    return [shape("Head", "Cone", "glowspark", (0, 0, 0.2), (90, 0, 0), radius=0.22, height=0.5, segments=6),
            shape("HornL", "Cone", "glowgold", (0.12, 0.16, 0.05), (-40, 0, -20), radius=0.04, height=0.25,
                  segments=4),
            shape("HornR", "Cone", "glowgold", (-0.12, 0.16, 0.05), (-40, 0, 20), radius=0.04, height=0.25,
                  segments=4),
            shape("Neck", "Cylinder", "glowspark", (0, 0, -0.25), (90, 0, 0), radius=0.15, height=0.5, segments=6),
            shape("Tail", "Cone", "glowspark", (0, 0, -0.75), (-90, 0, 0), radius=0.13, height=0.6, segments=6),
            shape("Halo", "Sphere", "glowspark_soft", (0, 0, -0.2), scale=(1, 1, 2.2), radius=0.35, segments=8)]


def bomb_body(r):
    return [shape("Shell", "Sphere", "black", radius=r, segments=10),
            shape("Cap", "Cylinder", "iron", (0, r * 0.95, 0), radius=r * 0.35, height=r * 0.3, segments=8),
            shape("Fuse", "Cylinder", "cloth", (0, r * 1.2, 0), (0, 0, 25), radius=r * 0.08, height=r * 0.5,
                  segments=5)]


def fuse_sparks(r):
    node = na.system("Sparks", (0, r * 1.45, 0), None, stretched=True, duration=1, looping=True, emissionRate=40,
                     startLifetime=[0.12, 0.22], startSpeed=[1.5, 3], startSize=[0.05, 0.08],
                     startColor=list(SPARK), gravity=4, maxParticles=16, shape="Sphere", shapeRadius=0.02,
                     simulationSpace="World", sizeOverLife=[[0, 1], [1, 0.3]], colorOverLife=na.fade(SPARK, SPARK_END))
    return node


def big_blast(size):
    """A bomb's blast: a ball of fire, flying embers, smoke and a ring on the ground."""
    return [na.flames("Fireball", (1, 0.8, 0.35, 1), FIRE_END, count=int(30 * size), size=(0.7 * size, 1.1 * size),
                      speed=(3.5 * size, 6.5 * size)),
            na.sparks("Embers", (1, 0.75, 0.3, 1), (1, 0.3, 0.05), speed=(6, 11), count=22, gravity=6,
                      life=(0.35, 0.6)),
            na.puff("Smoke", (0.35, 0.32, 0.3, 0.7), int(10 * size), (0.8 * size, 1.2 * size), (1.5, 2.5),
                    (0.6, 0.9)),
            ring_burst("Ring", (1, 0.85, 0.55, 0.9), speed=10 * size, count=36, size=0.4),
            na.flash((1, 0.72, 0.35, 0.85), 2.8 * size, 0.2)]


def burst(name, colour, end, flash_colour, speed=(4, 8), count=18, size=(0.18, 0.28)):
    """A shot's hit: a spray out of the body and a flash bigger than the body."""
    return effect(name, [na.sparks("Spray", colour, end, speed=speed, count=count, size=size, gravity=3,
                                   life=(0.25, 0.45)),
                         na.flash(flash_colour, 2.2, 0.2)])


def sand_puff(name, colour, end):
    return effect(name, [na.puff("Dust", colour, 10, (0.5, 0.8), (2, 3.5), (0.4, 0.6)),
                         na.sparks("Grains", colour, end, speed=(3, 6), count=14, gravity=5, life=(0.3, 0.45)),
                         na.flash((*colour[:3], 0.7), 2.0, 0.16)])


def tornado_cones(soft, solid):
    """A funnel widening upward: soft cones point down, ringed by bright
    bands that turn with it, so it reads as a spinning column from afar."""
    parts = []
    for i, (y, r, h) in enumerate([(0.2, 0.3, 0.8), (0.9, 0.6, 0.9), (1.7, 0.95, 1.0), (2.6, 1.3, 1.0)]):
        parts.append(shape(f"Funnel{i}", "Cone", soft, (0, y + h / 2, 0), (180, i * 37, 0), radius=r, height=h,
                           segments=7))
    for i, (y, r) in enumerate([(0.6, 0.45), (1.5, 0.8), (2.5, 1.15), (3.4, 1.45)]):
        parts.append(shape(f"Band{i}", "Cylinder", solid, (0.08 * (i % 2), y, 0), (8 - 16 * (i % 2), 0, 6),
                           radius=r, height=0.07, segments=9, scale=(1, 1, 0.96)))
    parts.append(shape("Eye", "Cylinder", solid, (0, 0.05, 0), radius=0.22, height=0.1, segments=7))
    return parts


def swirl(name, colour, end, radius=1.1, rate=40):
    return na.system(name, (0, 0.3, 0), (-90, 0, 0), additive=False, duration=1, looping=True, emissionRate=rate,
                     startLifetime=[0.6, 0.9], startSpeed=[1.5, 2.5], startSize=[0.3, 0.5], startColor=list(colour),
                     gravity=-1.5, maxParticles=rate + 10, shape="Cone", shapeRadius=radius * 0.5, shapeAngle=35,
                     simulationSpace="World", sizeOverLife=[[0, 0.6], [1, 1.6]], colorOverLife=na.fade(colour, end))


def energy(name, colour, end, size=0.9):
    return effect(name, [na.sparks("Glints", colour, end, speed=(1.5, 3), count=14, gravity=-1, life=(0.3, 0.5)),
                         na.flash((*colour[:3], 0.8), size, 0.2)])


PAYLOADS = {
    # Homing shots.
    "FlameShot": chasing("FlameShot", orb("glowfire", 0.16),
                         [trail_of("Flames", FIRE, FIRE_END, rate=70, size=(0.18, 0.3), gravity=-1)],
                         be_hit=f"{EFFECTS}/FlameShotHit"),
    "Fireball": chasing("Fireball", orb("glowfire", 0.34, 10),
                        [trail_of("Flames", FIRE, FIRE_END, rate=90, size=(0.35, 0.55), life=(0.3, 0.45), gravity=-1.5,
                                  radius=0.25),
                         trail_of("Embers", (1, 0.85, 0.4, 1), FIRE_END, rate=30, size=(0.06, 0.1), speed=(0.5, 1.5),
                                  gravity=2)],
                        big_blast(1.0)),
    "IceBird": chasing("IceBird", [dict(group("Bird", bird_body()), scale=[1.4, 1.4, 1.4])],
                       [trail_of("Frost", ICE, ICE_END, rate=70, size=(0.12, 0.2), life=(0.3, 0.5), radius=0.2),
                        trail_of("Mist", (0.85, 0.95, 1, 0.35), ICE_END, rate=25, size=(0.4, 0.6), life=(0.4, 0.6),
                                 additive=False, grow=1.5)],
                       [na.sparks("Shards", (0.95, 1, 1, 1), (0.5, 0.85, 1.0), speed=(4, 8), count=26,
                                  size=(0.12, 0.2), gravity=7, life=(0.3, 0.5)),
                        ring_burst("Frost", (0.8, 0.95, 1, 0.9), speed=7, count=30, size=0.3),
                        na.puff("Mist", (0.85, 0.95, 1, 0.5), 8, (0.6, 0.9)),
                        na.flash((0.8, 0.97, 1, 1), 3.2, 0.22)],
                       ),
    "FingerBullet": chasing("FingerBullet", orb("glowleopard", 0.1),
                            [trail_of("Streak", (1, 0.95, 0.75, 0.9), (1, 0.75, 0.3), rate=90, size=(0.1, 0.14),
                                      life=(0.1, 0.16), speed=(0, 0.1))],
                            be_hit=f"{EFFECTS}/BulletHit", radius=0.4),
    "SandShot": chasing("SandShot", orb("glowsand", 0.17),
                        [trail_of("Dust", SAND, SAND_END, rate=70, size=(0.2, 0.32), additive=False, grow=1.4,
                                  gravity=1)],
                        be_hit=f"{EFFECTS}/SandHit"),
    "SmokeShot": chasing("SmokeShot", orb("glowsmoke", 0.18),
                         [trail_of("Smoke", SMOKE, SMOKE_END, rate=60, size=(0.3, 0.45), life=(0.3, 0.5),
                                   additive=False, grow=1.8)],
                         be_hit=f"{EFFECTS}/SmokeHit"),
    "RumbleSpark": chasing("RumbleSpark", orb("glowspark", 0.14),
                           [trail_of("Bolts", SPARK, SPARK_END, rate=80, size=(0.08, 0.12), life=(0.08, 0.16),
                                     speed=(1, 3), radius=0.18)],
                           be_hit=f"{EFFECTS}/SparkHit"),
    "ThunderDragon": chasing("ThunderDragon", dragon_body(),
                             [trail_of("Bolts", SPARK, SPARK_END, rate=110, size=(0.1, 0.16), life=(0.1, 0.2),
                                       speed=(2, 4), radius=0.3),
                              trail_of("Glow", (1, 0.95, 0.5, 0.45), SPARK_END, rate=40, size=(0.5, 0.7),
                                       life=(0.2, 0.3))],
                             # The bolt's charge crackles round its foe until the strike.
                             [na.sparks("Bolts", (1, 1, 0.75, 1), (1, 0.85, 0.2), speed=(5, 10), count=40,
                                        size=(0.1, 0.14), gravity=0, life=(0.3, 0.5)),
                              ring_burst("Shock", (1, 0.95, 0.5, 0.9), speed=8, count=36, size=0.32),
                              na.flash((1, 0.97, 0.6, 1), 3.4, 0.35)]),
    # Bombs.
    "Bomb": thrown("Bomb", "ThrowingToEntity", bomb_body(0.24), [fuse_sparks(0.24)],
                   be_hit=f"{EFFECTS}/BombHit"),
    "BigBomb": thrown("BigBomb", "ThrowingToPos", bomb_body(0.36), [fuse_sparks(0.36)], big_blast(1.2)),
    # Straight shots.
    "AirSlash": slash("AirSlash", blade_of_wind(1.5, 0.42, 140, (0, 0, -1.0), (0, 0, -15)),
                      [trail_of("Wind", WIND, WIND_END, rate=90, size=(0.25, 0.4), life=(0.15, 0.25), radius=0.8)],
                      1.0),
    "WhirlwindBlade": slash("WhirlwindBlade",
                            [group("Spin", blade_of_wind(1.1, 0.34, 150, (0, 0, -0.8)) +
                                   blade_of_wind(1.1, 0.34, 150, (0, 0, 0.8), (0, 180, 0)),
                                   at=(0, 0.9, 0), components=[spin(720)])],
                            [dict(trail_of("Wind", WIND, WIND_END, rate=80, size=(0.25, 0.38), life=(0.2, 0.3),
                                           radius=0.8), position=[0, 0.9, 0])],
                            0.9, 0.9),
    # Smoke shots.
    "SmokeBlastShot": smoke("SmokeBlastShot", orb("glowsmoke", 0.35, 10),
                            [trail_of("Smoke", SMOKE, SMOKE_END, rate=90, size=(0.5, 0.8), life=(0.35, 0.55),
                                      additive=False, grow=1.8, radius=0.35)],
                            f"{EFFECTS}/SmokeHit", 1.0),
    "SmokeBarrageShot": smoke("SmokeBarrageShot", orb("glowred", 0.28, 10),
                              [trail_of("Smoke", CRIMSON, CRIMSON_END, rate=90, size=(0.45, 0.7), life=(0.35, 0.55),
                                        additive=False, grow=1.8, radius=0.35),
                               trail_of("Embers", (1, 0.5, 0.45, 0.9), CRIMSON_END, rate=30, size=(0.08, 0.12),
                                        speed=(0.4, 1.2))],
                              f"{EFFECTS}/CrimsonSmokeHit", 1.0),
    # The stunning water shot.
    "WaterShot": {"template": {"id": 1, "name": "WaterShot", "components": [
        {"type": "ProjectileToTarget", "fields": {"radius": 0.6,
                                                  "hitEffectTemplate": {"asset": f"{EFFECTS}/WaterShotHit"}}}],
        "children": [*orb("glowwater", 0.26, 10),
                     trail_of("Drops", WATER, WATER_END, rate=70, size=(0.12, 0.2), gravity=6, speed=(0.5, 1.5),
                              life=(0.3, 0.45)),
                     trail_of("Spray", (0.8, 0.93, 1, 0.45), WATER_END, rate=40, size=(0.35, 0.5), life=(0.2, 0.3),
                              additive=False, grow=1.4)]}},
    # Columns.
    "SandTornado": column("SandTornado", tornado_cones("glowsand_soft", "glowsand"),
                          [swirl("Dust", SAND, SAND_END), swirl("Grit", (0.85, 0.65, 0.38, 0.9), SAND_END, 0.8, 24)]),
    "SkyCyclone": column("SkyCyclone", tornado_cones("glowice_soft", "glowice"),
                         [swirl("Spray", (0.85, 0.95, 1, 0.7), WATER_END),
                          swirl("Wind", WIND, WIND_END, 0.8, 24)]),
}
EXTRA_EFFECTS = {
    "FlameShotHit": burst("FlameShotHit", (1, 0.75, 0.3, 1), FIRE_END, (1, 0.6, 0.2, 0.9)),
    "WaterShotHit": effect("WaterShotHit", [na.drops("Drops", WATER, 26),
                                            ring_burst("Splash", (0.75, 0.92, 1, 0.9), speed=6, count=28, size=0.3),
                                            na.flash((0.7, 0.9, 1, 0.8), 2.2, 0.2)]),
    "SparkHit": burst("SparkHit", (1, 1, 0.75, 1), SPARK_END, (1, 0.95, 0.5, 0.95), speed=(6, 10)),
    "BulletHit": burst("BulletHit", (1, 0.95, 0.75, 1), (1, 0.75, 0.3), (1, 0.9, 0.6, 0.8), count=12),
    "SandHit": sand_puff("SandHit", SAND, SAND_END),
    "SmokeHit": effect("SmokeHit", [na.puff("Smoke", SMOKE, 10, (0.6, 0.9), (2, 3.5), (0.4, 0.6)),
                                    na.flash((1, 1, 1, 0.6), 2.0, 0.16)]),
    "CrimsonSmokeHit": effect("CrimsonSmokeHit", [na.puff("Smoke", CRIMSON, 10, (0.6, 0.9), (2, 3.5), (0.4, 0.6)),
                                                  na.flash((1, 0.4, 0.35, 0.85), 2.0, 0.16)]),
    "BombHit": effect("BombHit", big_blast(0.55)),
    "SmokeEnergy": energy("SmokeEnergy", SMOKE, SMOKE_END),
    "CrimsonEnergy": energy("CrimsonEnergy", (1, 0.45, 0.4, 1), CRIMSON_END),
    "SlashEnergy": energy("SlashEnergy", (1, 1, 1, 1), WIND_END, 1.2),
    "WindEnergy": effect("WindEnergy", [swirl("Gust", WIND, WIND_END, 1.0, 30), na.flash((0.9, 1, 1, 0.6), 1.6, 0.2)]),
    "RumbleFlash": effect("RumbleFlash", [na.sparks("Bolts", (1, 1, 0.75, 1), (1, 0.85, 0.2), speed=(5, 9), count=24,
                                                    size=(0.07, 0.1), gravity=0, life=(0.1, 0.2)),
                                          na.flash((1, 0.95, 0.5, 1), 1.6, 0.15)]),
}


def write_configs(write, skills):
    from . import SLOTS
    for key, s in skills.items():
        write(config_path(s) + ".json", {"type": "SkillConfig", "fields": {
            "skillName": s["file"], "levelUnlock": unlock_level(key, SLOTS), "percentDamage": s["pct"],
            "manaCost": s["mana"], "coolDown": s["cd"], "castRange": s["range"], "requireTarget": s["target"]}})


def write_assets(write):
    write_configs(write, SKILLS)
    for name, tpl in {**PAYLOADS, **EXTRA_EFFECTS}.items():
        write(f"{EFFECTS}/{name}.json", tpl)
