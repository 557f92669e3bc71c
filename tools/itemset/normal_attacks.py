"""The weapons' normal attacks: the skill component each weapon's template
carries as skill 0, its SkillConfig, the slash and hit effects, and the status
effects the attacks put on. make_item_set.py asks skill_components(name) for
each weapon's template and calls write_assets(write) once.

Swords reach furthest of the melee weapons and sweep wide arcs; fists are
short, quick one-two strikes; fruits throw a narrow burst further ahead and
hit hardest. Rarer weapons hit harder. A normal attack's coolDown below 0 is
its speed: -0.25 makes a 0.75 s attack (the cast time is coolDown + 1).
"""

# Each attack clip is 0.75 s long; where in it the blow lands (fists: the
# cross after the jab). Each slash style says where in the clip it starts.
ANIM_TIME = 0.75
RELEASE = {"Fighting": 0.42, "Sword": 0.36, "Fruit": 0.34}
# Every side's fighters are on these; CanAttack picks the victims.
LAYERS = ["Default", "Monster", "Player"]


def payload(name):
    """A pooled payload a shooting attack launches."""
    return {"asset": f"templates/effects/skills/{name}"}


# weapon: class, clip, percentDamage, coolDown, castRange, cone angle,
# slash styles (first, second), hit effect, start and impact sounds, extras.
ATTACKS = {
    # Fighting styles. Combat and Superhuman are plain fist fighters: the
    # plain cone strike, each fighter hit once, a jab and a cross.
    "Combat": dict(cls="SwordNormalAttack", clip="Fighting", pct=1.0, cd=-0.2, range=2.2, angle=100,
                   slashes=["jab", "cross"], hit="PunchHit", start="swing", impact="punch"),
    "Dark Step": dict(cls="DarkStepNormalAttack", clip="Fighting", pct=1.0, cd=-0.2, range=2.4, angle=120,
                      slashes=["kick"], hit="DarkStepHit", start="swing", impact="punch",
                      extra={"burnData": {"asset": "Resources/StatusEffects/DarkStepBurn"}}),
    "Electric": dict(cls="ElectricNormalAttack", clip="Fighting", pct=1.1, cd=-0.3, range=2.3, angle=110,
                     slashes=["sparkjab", "sparkcross"], hit="ElectricHit", start="swing", impact="zap",
                     extra={"stunChance": 0.1, "stunTime": 1}),
    "Water Kung Fu": dict(cls="WaterKungFuNormalAttack", clip="Fighting", pct=1.15, cd=-0.15, range=2.8,
                          angle=140, slashes=["wavejab", "wavecross"], hit="WaterHit", start="swing",
                          impact="splash"),
    "Dragon Breath": dict(cls="DragonAutoAttack", clip="Fighting", pct=1.3, cd=-0.1, range=2.6, angle=120,
                          slashes=[], hit="FireHit", start="swing", impact="fire",
                          extra={"statusEffect": {"asset": "Resources/StatusEffects/DragonBurn"}}),
    "Superhuman": dict(cls="SwordNormalAttack", clip="Fighting", pct=1.4, cd=-0.2, range=2.5, angle=120,
                       slashes=["bigjab", "bigcross"], hit="SuperPunchHit", start="swing", impact="punch"),
    # Swords.
    "Cutlass": dict(cls="SwordNormalAttack", clip="Sword", pct=1.05, cd=-0.15, range=2.8, angle=130,
                    slashes=["steel"], hit="SwordHit", start="swing", impact="slash"),
    "Jitte": dict(cls="SwordNormalAttack", clip="Sword", pct=1.1, cd=-0.25, range=2.7, angle=100,
                  slashes=["steelnarrow"], hit="SwordHit", start="swing", impact="slash"),
    "Iron Mace": dict(cls="SwordNormalAttack", clip="Sword", pct=1.3, cd=0, range=2.6, angle=140,
                      slashes=["iron"], hit="MaceHit", start="swing", impact="punch"),
    "Twin Hooks": dict(cls="SwordNormalAttack", clip="Sword", pct=1.2, cd=-0.3, range=2.8, angle=150,
                       slashes=["steel", "steelback"], hit="SwordHit", start="swing", impact="slash"),
    "Dual Katana": dict(cls="SwordNormalAttack", clip="Sword", pct=1.25, cd=-0.3, range=3.0, angle=140,
                        slashes=["katana", "katanaback"], hit="SwordHit", start="swing", impact="slash"),
    "Shark Saw": dict(cls="SwordNormalAttack", clip="Sword", pct=1.45, cd=-0.05, range=3.0, angle=150,
                      slashes=["sea"], hit="SharkHit", start="swing", impact="slash"),
    "Dark Sword": dict(cls="SwordNormalAttack", clip="Sword", pct=1.45, cd=-0.2, range=3.2, angle=150,
                       slashes=["crimson", "crimsonback"], hit="CrimsonHit", start="swing", impact="slash"),
    # Fruit powers (the others' normal attacks come with their own kinds).
    "Ice Fruit": dict(cls="IceAutoAttack", clip="Fruit", pct=1.3, cd=-0.1, range=4.0, angle=70,
                      slashes=["frost"], hit="IceHit", start="ice", impact="ice"),
    "Dark Fruit": dict(cls="DarkAutoAttack", clip="Fruit", pct=1.45, cd=-0.1, range=4.0, angle=80,
                       slashes=["gloom"], hit="DarkHit", start="dark", impact="dark",
                       extra={"statusEffect": {"asset": "Resources/StatusEffects/DarkFruitPassive"}}),
    "Light Fruit": dict(cls="LightAutoAttack", clip="Fruit", pct=1.5, cd=-0.3, range=4.5, angle=60,
                        slashes=["beam"], hit="LightHit", start="shine", impact="shine"),
    # Fruit powers that shoot: a small homing shot from the hand at the target
    # (none without one), or a bomb lobbed at it; the shot reaches further than
    # a burst and hits a little softer for its flight. Their payloads are
    # written with the skills (skills/projectiles.py).
    "Flame Fruit": dict(cls="FlameAutoAttack", clip="Fruit", pct=1.2, cd=-0.15, range=5.5, start="fire",
                        impact="fire", extra=dict(chasingSkillTemplate=payload("FlameShot"), speed=16)),
    "Sand Fruit": dict(cls="SandAutoAttack", clip="Fruit", pct=1.2, cd=-0.15, range=5.5, start="swing",
                       impact="sand", extra=dict(chasingSkillTemplate=payload("SandShot"), speed=15)),
    "Smoke Fruit": dict(cls="SmokeAutoAttack", clip="Fruit", pct=1.1, cd=-0.2, range=5.0, start="smoke",
                        impact="smoke", extra=dict(chasingSkillTemplate=payload("SmokeShot"), speed=14)),
    "Rumble Fruit": dict(cls="RumbleAutoAttack", clip="Fruit", pct=1.4, cd=-0.25, range=6.0, start="zap",
                         impact="zap", extra=dict(chasingSkillTemplate=payload("RumbleSpark"), speed=20)),
    "Bomb Fruit": dict(cls="BombAutoAttack", clip="Fruit", pct=1.1, cd=-0.1, range=5.0, start="throw",
                       impact="blast", extra=dict(throwingSkillTemplate=payload("Bomb"), speed=10, curveAngle=40)),
    # The leopard claws three times in one quick attack; the Buddha's palm
    # strikes twice, slow and wide. Their skills come with skills/fruit_forms.py.
    "Leopard Fruit": dict(cls="LeopardAutoAttack", clip="Fruit", pct=1.35, cd=-0.2, range=2.6, angle=110,
                          slashes=[], hit="ClawHit", start="swing", impact="punch",
                          extra={"statusEffect": {"asset": "Resources/StatusEffects/LeopardPassive"},
                                 "modelTemplate": payload("LeopardForm"), "hitTime": [0.18, 0.33, 0.48],
                                 "transformEffectTemplate": payload("LeopardTransformation")}),
    "Buddha Fruit": dict(cls="BuddhaNormalAttack", clip="Fruit", pct=1.5, cd=0, range=3.2, angle=120, slashes=[],
                         hit="BuddhaPalm", start="swing", impact="punch"),
    # Fruit powers that strike with their own limbs (skills/limbs.py writes
    # them): the rubber fists stretch out at each punch of the clip (the
    # release comes before the first, so every punch counts), the chop hands
    # fly to the target and back, the left one 0.3 s after the right.
    "Rubber Fruit": dict(cls="RubberAutoAttack", clip="Fruit", pct=1.3, cd=-0.2, range=3.6, start="swing",
                         impact="punch", release=0.05, own=True,
                         extra=dict(handTemplate=payload("RubberFist"), punchTime=0.12, punchRange=3.2,
                                    punchAudio="Sounds/swing.wav")),
    "Chop Fruit": dict(cls="ChopAutoAttack", clip="Fruit", pct=1.2, cd=-0.1, range=5.0, start="swing",
                       impact="slash", own=True,
                       extra=dict(rightHandTemplate=payload("ChopHandRight"), leftHandTemplate=payload("ChopHandLeft"),
                                  releaseDamageTimeSecondPhase=0.753, speed=16, punch="Sounds/throw.wav")),
}
# The shots' homing and hit: straight at the body, hurting the target alone.
SHOT = dict(followTarget=True, targetToBody=True, isAoe=False, explodeDuration=0.5, radius=0.3)


def file_name(name):
    return name.replace(" ", "")


def cast_time(a):
    return round(a["cd"] + 1, 3) if a["cd"] < 0 else 1.0


def config_path(name):
    return f"Resources/SkillConfig/{file_name(name)}/Attack"


def slash_path(name, i):
    return f"templates/effects/attacks/{file_name(name)}Slash{i + 1}"


def skill_components(name):
    """The normal attack of a weapon's template, or nothing."""
    a = ATTACKS.get(name)
    if a is None:
        return []
    fields = {
        "skillId": 0, "skillConfig": {"asset": config_path(name)}, "skillName": name + " Attack",
        "animTime": ANIM_TIME, "castTime": cast_time(a), "releaseDamageTime": round(a.get("release", RELEASE[a["clip"]]) / ANIM_TIME, 3),
        "isNormalAttack": True, "cancelCastIfTargetDied": True,
        "startCastAudio": f"Sounds/{a['start']}.wav", "impactAudio": f"Sounds/{a['impact']}.wav",
        "localizationSkillName": "attack", "interactLayer": LAYERS,
    }
    if "angle" in a:
        # A cone strike, with its hit effect and slashes.
        fields["effectTemplate"] = {"asset": "templates/effects/attacks/" + a["hit"]}
        fields["affectedAngle"] = a["angle"]
    elif "chasingSkillTemplate" in a["extra"]:
        fields.update(SHOT)
    elif not a.get("own"):
        fields.update(isAoe=False, explodeDuration=0.5)
    if a["clip"] == "Fighting" and a["cls"] == "SwordNormalAttack":
        # Plain fist fighters share the sword's attack kind, not its picture.
        fields["icon"] = {"asset": "Icons/Skills/FistAttack"}
    if a["cls"] != "DragonAutoAttack":
        for i, _ in enumerate(a.get("slashes", [])):
            fields[f"slashEffect{i + 1}Template"] = {"asset": slash_path(name, i)}
    fields.update(a.get("extra", {}))
    return [{"type": a["cls"], "fields": fields}]


# ---------------------------------------------------------------- effects
def system(name, at=(0, 0, 0), rot=None, sprite="Soft", additive=True, stretched=False, velocity_scale=0.05,
           **fields):
    ps = {"duration": 0.1, "looping": False, "simulationSpace": "Local", "emissionRate": 0}
    ps.update(fields)
    renderer = {"sprite": sprite, "additive": additive}
    if stretched:
        renderer.update({"renderMode": "Stretched", "velocityScale": velocity_scale})
    node = {"name": name, "position": list(at), "components": [
        {"type": "ParticleSystem", "fields": ps}, {"type": "ParticleSystemRenderer", "fields": renderer}]}
    if rot is not None:
        node["rotation"] = list(rot)
    return node


def fade(c, mid=None, end_alpha=0.0):
    """Colour over life: full, then `mid` (or the colour), then gone."""
    m = mid or c
    return [[0, [1, 1, 1, 1]], [0.55, [*m[:3], 1]], [1, [*m[:3], end_alpha]]]


def trail(name, colour, end, rate, size, life, speed, at=(0, 0, 0), radius=0.12, grow=0.3, additive=True,
          gravity=0.0):
    """A looping world-space stream of specks left behind by whatever moves it."""
    c = [*colour[:3], colour[3] if len(colour) > 3 else 1]
    return system(name, at, additive=additive, duration=1, looping=True, emissionRate=rate, startLifetime=list(life),
                  startSpeed=list(speed), startSize=list(size), startColor=c, gravity=gravity,
                  maxParticles=int(rate * life[1]) + 8, shape="Sphere", shapeRadius=radius, simulationSpace="World",
                  sizeOverLife=[[0, 1], [1, grow]], colorOverLife=fade(c, end))


def template(name, children):
    return {"template": {"name": name, "components": [], "children": children}}


# Slash styles: radius, opening, tilt, height, core and edge colours, width,
# mirrored (sweeps left to right), particles, additive.
SLASHES = {
    "steel": dict(radius=1.6, arc=150, tilt=-18, y=1.0, core=(1, 0.98, 0.9, 0.95), edge=(0.75, 0.85, 1.0)),
    "steelback": dict(at=0.3, radius=1.5, arc=140, tilt=14, y=1.15, core=(1, 0.98, 0.9, 0.9), edge=(0.75, 0.85, 1.0),
                      mirror=True),
    "steelnarrow": dict(radius=1.5, arc=100, tilt=-10, y=1.05, core=(1, 0.98, 0.9, 0.95), edge=(0.8, 0.85, 0.95)),
    "iron": dict(radius=1.5, arc=140, tilt=-55, y=1.1, core=(1, 0.9, 0.7, 0.95), edge=(0.75, 0.6, 0.45),
                 size=0.42),
    "katana": dict(radius=1.8, arc=140, tilt=-25, y=1.0, core=(0.95, 0.98, 1, 0.95), edge=(0.55, 0.75, 1.0)),
    "katanaback": dict(at=0.3, radius=1.7, arc=140, tilt=25, y=1.1, core=(0.95, 0.98, 1, 0.95), edge=(0.55, 0.75, 1.0),
                       mirror=True),
    "sea": dict(radius=1.8, arc=150, tilt=-15, y=1.0, core=(0.8, 0.95, 1, 0.95), edge=(0.2, 0.55, 0.95),
                size=0.4),
    "crimson": dict(radius=1.9, arc=150, tilt=-20, y=1.0, core=(1, 0.55, 0.45, 0.95), edge=(0.6, 0.05, 0.15)),
    "crimsonback": dict(at=0.3, radius=1.8, arc=150, tilt=20, y=1.15, core=(1, 0.55, 0.45, 0.95), edge=(0.6, 0.05, 0.15),
                        mirror=True),
    # Fists: short arcs at shoulder height, the jab from the left hand, the cross from the right.
    "jab": dict(at=0.04, radius=1.25, arc=70, tilt=8, y=1.3, core=(1, 0.96, 0.85, 0.8), edge=(1, 0.8, 0.55), size=0.22,
                mirror=True, sweep=0.05),
    "cross": dict(at=0.33, radius=1.35, arc=80, tilt=-8, y=1.25, core=(1, 0.96, 0.85, 0.85), edge=(1, 0.8, 0.55),
                  size=0.26, sweep=0.06),
    "bigjab": dict(at=0.04, radius=1.4, arc=75, tilt=8, y=1.3, core=(1, 0.92, 0.6, 0.9), edge=(1, 0.65, 0.2), size=0.32,
                   mirror=True, sweep=0.05),
    "bigcross": dict(at=0.33, radius=1.5, arc=85, tilt=-8, y=1.25, core=(1, 0.92, 0.6, 0.95), edge=(1, 0.65, 0.2),
                     size=0.38, sweep=0.06),
    "sparkjab": dict(at=0.04, radius=1.3, arc=70, tilt=8, y=1.3, core=(1, 1, 0.7, 0.95), edge=(1, 0.85, 0.2), size=0.22,
                     mirror=True, sweep=0.05),
    "sparkcross": dict(at=0.33, radius=1.4, arc=80, tilt=-8, y=1.25, core=(1, 1, 0.7, 0.95), edge=(1, 0.85, 0.2),
                       size=0.26, sweep=0.06),
    "wavejab": dict(at=0.03, radius=1.45, arc=85, tilt=10, y=1.25, core=(0.85, 0.95, 1, 0.85), edge=(0.25, 0.6, 1.0),
                    size=0.3, mirror=True, sweep=0.07),
    "wavecross": dict(at=0.32, radius=1.6, arc=95, tilt=-10, y=1.2, core=(0.85, 0.95, 1, 0.9), edge=(0.25, 0.6, 1.0),
                      size=0.34, sweep=0.08),
    # Dark Step kicks low, sweeping the ground.
    "kick": dict(at=0.32, radius=1.4, arc=150, tilt=-8, y=0.45, core=(0.9, 0.7, 1, 0.95), edge=(0.45, 0.1, 0.7),
                 size=0.34, sweep=0.1),
}
# Fruit bursts thrown forward: speed, spread, colours, sprite and blend.
BURSTS = {
    "frost": dict(speed=(9, 12), spread=14, core=(0.9, 1, 1, 0.95), edge=(0.55, 0.85, 1.0), size=(0.12, 0.2),
                  stretched=True, glow=(0.7, 0.95, 1.0, 0.6)),
    "gloom": dict(speed=(7, 10), spread=18, core=(0.35, 0.15, 0.5, 0.85), edge=(0.1, 0.02, 0.15), size=(0.35, 0.6),
                  additive=False, glow=(0.5, 0.2, 0.8, 0.5)),
    "beam": dict(speed=(15, 18), spread=5, core=(1, 1, 0.9, 1), edge=(1, 0.85, 0.35), size=(0.16, 0.24),
                 stretched=True, glow=(1, 0.95, 0.6, 0.8)),
}


def slash_effect(name, style, delay, cast):
    """A crescent swept along the blade's path: a soft coloured halo, the
    body of the slash and a thin bright edge, each born along the arc in
    order so the slash draws itself and fades from its tail."""
    s = SLASHES[style]
    sweep = round(s.get("sweep", 0.11) * cast / ANIM_TIME, 3)
    turn = (0, 0, 180 + s["tilt"]) if s.get("mirror") else (0, 0, s["tilt"])
    size = s.get("size", 0.34)
    at = (0, s["y"], 0)
    common = dict(duration=sweep, startDelay=round(delay, 3), shape="Circle", shapeArc=s["arc"], arcSweep=True,
                  maxParticles=120)
    halo_colour = [*s["edge"][:3], 0.22]
    layers = [
        system("Halo", at, turn, **common, emissionRate=round(40 / sweep), startLifetime=[0.2, 0.26],
               startSpeed=0.2, startSize=[size * 1.8, size * 2.2], startColor=halo_colour,
               shapeRadius=s["radius"] * 0.97, shapeThickness=0.1, sizeOverLife=[[0, 1], [1, 0.4]],
               colorOverLife=fade(halo_colour, s["edge"])),
        system("Arc", at, turn, **common, emissionRate=round(90 / sweep), startLifetime=[0.18, 0.24],
               startSpeed=0.3, startSize=[size * 0.7, size * 0.9], startColor=list(s["core"]),
               shapeRadius=s["radius"], shapeThickness=0.12, sizeOverLife=[[0, 1], [1, 0.25]],
               colorOverLife=fade(s["core"], s["edge"])),
        system("Edge", at, turn, **common, emissionRate=round(70 / sweep), startLifetime=[0.1, 0.14],
               startSpeed=0.6, startSize=[size * 0.4, size * 0.5], startColor=[1, 1, 1, 1],
               shapeRadius=s["radius"] * 1.04, shapeThickness=0, sizeOverLife=[[0, 1], [1, 0.4]],
               colorOverLife=fade(s["core"])),
    ]
    return template(name, layers)


def burst_effect(name, style, delay, reach):
    """A fruit's narrow burst thrown ahead, living just long enough to reach
    the end of the cone, with a flare at the hand."""
    b = BURSTS[style]
    add = b.get("additive", True)
    speed = sum(b["speed"]) / 2
    life = round(reach / speed * 1.1, 3)
    # A faint glow along the burst; the flare at the hand is the bright part.
    trail_colour = [*b["glow"][:3], round(b["glow"][3] * 0.4, 3)]
    stream = system("Burst", (0, 1.15, 0.3), None, sprite="Soft", additive=add, stretched=b.get("stretched", False),
                    velocity_scale=0.035, duration=0.1, emissionRate=450, startDelay=round(delay, 3),
                    startLifetime=[life * 0.85, life], startSpeed=list(b["speed"]), startSize=list(b["size"]),
                    startColor=list(b["core"]), shape="Cone", shapeRadius=0.15, shapeAngle=b["spread"],
                    maxParticles=70, sizeOverLife=[[0, 0.6], [0.3, 1], [1, 1.4 if not add else 0.6]],
                    colorOverLife=fade(b["core"], b["edge"]))
    trail = system("Trail", (0, 1.15, 0.3), None, sprite="Soft", additive=True, duration=0.1, emissionRate=200,
                   startDelay=round(delay, 3), startLifetime=[life * 0.9, life * 1.1], startSpeed=[speed * 0.6, speed * 0.8],
                   startSize=[b["size"][1] * 2.2, b["size"][1] * 2.8], startColor=trail_colour, shape="Cone",
                   shapeRadius=0.1, shapeAngle=b["spread"] * 0.6, maxParticles=30, sizeOverLife=[[0, 0.5], [1, 1.2]],
                   colorOverLife=fade(trail_colour))
    glow = system("Glow", (0, 1.15, 0.35), None, duration=0.05, startDelay=round(delay, 3), startLifetime=0.18,
                  startSpeed=0, startSize=1.0, startColor=list(b["glow"]), bursts=[{"time": 0, "count": 1}],
                  maxParticles=2, shapeRadius=0, sizeOverLife=[[0, 0.6], [1, 1.5]], colorOverLife=fade(b["glow"]))
    return template(name, [trail, stream, glow])


def flash(colour, size=1.0, life=0.14):
    return system("Flash", startLifetime=life, startSpeed=0, startSize=size, startColor=list(colour),
                  startRotation=[0, 90], bursts=[{"time": 0, "count": 1}], maxParticles=2, shapeRadius=0,
                  sizeOverLife=[[0, 0.5], [1, 1.3]], colorOverLife=fade(colour))


def sparks(name, colour, end, speed=(4, 7), count=14, size=(0.1, 0.16), gravity=6, life=(0.14, 0.26)):
    return system(name, stretched=True, startLifetime=list(life), startSpeed=list(speed), startSize=list(size),
                  startColor=list(colour), gravity=gravity, bursts=[{"time": 0, "count": count}],
                  maxParticles=count + 4, shape="Sphere", shapeRadius=0.05, simulationSpace="World",
                  sizeOverLife=[[0, 1], [1, 0.4]], colorOverLife=fade(colour, end))


def ring(name, colour, speed=5, count=24, size=0.18, additive=True):
    # The ring stands across the caster's line of sight: its disc faces the caster.
    return system(name, (0, 0, 0), (90, 0, 0), additive=additive, startLifetime=0.16, startSpeed=speed,
                  startSize=size, startColor=list(colour), bursts=[{"time": 0, "count": count}],
                  maxParticles=count + 4, shape="Circle", shapeRadius=0.05, shapeThickness=0,
                  sizeOverLife=[[0, 1], [1, 0.5]], colorOverLife=fade(colour))


def puff(name, colour, count=6, size=(0.4, 0.6), speed=(0.5, 1.2), life=(0.3, 0.45), additive=False, grow=1.8):
    return system(name, additive=additive, startLifetime=list(life), startSpeed=list(speed), startSize=list(size),
                  startColor=list(colour), bursts=[{"time": 0, "count": count}], maxParticles=count + 2,
                  shape="Sphere", shapeRadius=0.1, simulationSpace="World",
                  sizeOverLife=[[0, 0.6], [1, grow]], colorOverLife=fade(colour))


def flames(name, colour, end, count=16, size=(0.28, 0.45), speed=(1.2, 2.6)):
    return system(name, startLifetime=[0.3, 0.5], startSpeed=list(speed), startSize=list(size),
                  startColor=list(colour), gravity=-2, bursts=[{"time": 0, "count": count}],
                  maxParticles=count + 4, shape="Hemisphere", shapeRadius=0.15, simulationSpace="World",
                  sizeOverLife=[[0, 0.7], [0.4, 1.2], [1, 0.3]], colorOverLife=fade(colour, end))


def drops(name, colour, count=20):
    return system(name, sprite="Disc", additive=False, startLifetime=[0.3, 0.5], startSpeed=[3, 5],
                  startSize=[0.08, 0.15], startColor=list(colour), gravity=11,
                  bursts=[{"time": 0, "count": count}], maxParticles=count + 4, shape="Hemisphere",
                  shapeRadius=0.1, simulationSpace="World", sizeOverLife=[[0, 1], [1, 0.6]],
                  colorOverLife=fade(colour))


HITS = {
    "SwordHit": [sparks("Sparks", (1, 0.96, 0.8, 1), (1, 0.7, 0.3), count=20, size=(0.12, 0.18)),
                 flash((1, 0.98, 0.9, 0.9), 1.4, 0.14)],
    "SharkHit": [sparks("Sparks", (0.85, 0.95, 1, 1), (0.25, 0.55, 1.0), count=16),
                 drops("Drops", (0.6, 0.85, 1, 0.9), 10), flash((0.8, 0.92, 1, 0.9), 1.1, 0.12)],
    "CrimsonHit": [sparks("Sparks", (1, 0.6, 0.5, 1), (0.6, 0.05, 0.1), count=16),
                   flash((1, 0.4, 0.35, 0.9), 1.2, 0.14)],
    "MaceHit": [sparks("Sparks", (1, 0.9, 0.7, 1), (1, 0.55, 0.2), speed=(3, 6), count=12),
                puff("Dust", (0.92, 0.86, 0.74, 0.7), 8, (0.45, 0.7)), flash((1, 0.95, 0.8, 0.9), 1.3, 0.12)],
    "PunchHit": [ring("Ring", (1, 0.95, 0.82, 1)), puff("Puff", (1, 0.97, 0.9, 0.5), 5, (0.3, 0.45)),
                 flash((1, 0.95, 0.85, 0.85), 0.8, 0.1)],
    "SuperPunchHit": [ring("Ring", (1, 0.88, 0.45, 1), speed=8, count=30, size=0.24),
                      puff("Puff", (1, 0.95, 0.85, 0.55), 7, (0.4, 0.6)), flash((1, 0.9, 0.55, 0.95), 1.3, 0.12)],
    "DarkStepHit": [flames("Flare", (0.85, 0.6, 1, 1), (0.45, 0.1, 0.75)), flash((0.75, 0.45, 1, 0.85), 1.0, 0.12)],
    "ElectricHit": [sparks("Bolts", (1, 1, 0.75, 1), (1, 0.85, 0.2), speed=(6, 10), count=22, size=(0.07, 0.1),
                           gravity=0, life=(0.08, 0.16)),
                    flash((1, 0.95, 0.45, 0.95), 1.2, 0.1)],
    "WaterHit": [drops("Drops", (0.6, 0.85, 1, 0.9)), ring("Spray", (0.7, 0.9, 1, 0.9), speed=4, count=18),
                 flash((0.7, 0.9, 1, 0.7), 0.9, 0.12)],
    "FireHit": [flames("Flames", (1, 0.8, 0.35, 1), (0.95, 0.25, 0.08)),
                sparks("Embers", (1, 0.75, 0.3, 1), (1, 0.3, 0.05), speed=(2, 4), count=10, gravity=-1,
                       life=(0.3, 0.5)),
                flash((1, 0.6, 0.2, 0.85), 1.1, 0.12)],
    "IceHit": [sparks("Shards", (0.95, 1, 1, 1), (0.5, 0.85, 1.0), speed=(3, 6), count=16, size=(0.1, 0.14)),
               flash((0.75, 0.95, 1, 0.9), 1.1, 0.14)],
    "LightHit": [sparks("Rays", (1, 1, 0.9, 1), (1, 0.85, 0.3), speed=(8, 12), count=12, gravity=0,
                        life=(0.08, 0.12)),
                 flash((1, 0.98, 0.75, 1), 1.6, 0.15)],
    "DarkHit": [puff("Smoke", (0.22, 0.08, 0.3, 0.8), 9, (0.4, 0.65)), flash((0.65, 0.3, 0.95, 0.85), 1.0, 0.14)],
    "ClawHit": [sparks("Scratches", (1, 0.95, 0.8, 1), (0.85, 0.5, 0.12), speed=(6, 9), count=12, size=(0.08, 0.12),
                       gravity=0, life=(0.08, 0.14)),
                flash((1, 0.9, 0.6, 0.85), 1.0, 0.12)],
    # At the Buddha's palm as it strikes: a golden shock ahead of the caster.
    "BuddhaPalm": [dict(ring("Shock", (1, 0.9, 0.55, 0.95), speed=8, count=32, size=0.35), position=[0, 1.2, 1.3]),
                   dict(flash((1, 0.9, 0.55, 0.85), 2.2, 0.18), position=[0, 1.2, 1.3])],
}


def looping_flames(name, colour, end, rate=16, size=(0.18, 0.3), alpha=1.0):
    c = [*colour[:3], alpha]
    return template(name, [system("Flames", duration=1, looping=True, emissionRate=rate, startLifetime=[0.35, 0.55],
                                  startSpeed=[0.5, 1.0], startSize=list(size), startColor=c, gravity=-1.5,
                                  maxParticles=40, shape="Hemisphere", shapeRadius=0.22, simulationSpace="World",
                                  sizeOverLife=[[0, 0.6], [0.4, 1], [1, 0.2]], colorOverLife=fade(c, end))])


AILMENTS = {
    # A burn stops the victim's regeneration and softens its guard while it lasts.
    "DarkStepBurn": dict(type="BURN", lifeTime=3, healthPercentPerSecondBonus=-0.02, defenseBonus=-0.05,
                         effect="BurnDark"),
    "DragonBurn": dict(type="BURN", lifeTime=2.5, healthPercentPerSecondBonus=-0.02, defenseBonus=-0.08,
                       effect="BurnFire"),
    # The flame fruit's: its bullets and its great fireball leave it on every victim.
    "FlameBurn": dict(type="BURN", lifeTime=3, healthPercentPerSecondBonus=-0.025, defenseBonus=-0.06,
                      effect="BurnFire"),
    # The dark power's wielder hits a little harder and takes a little less, as long as it holds it.
    "DarkFruitPassive": dict(type="HEALING", lifeTime=1.0e9, damageBonus=0.08, defenseBonus=0.04,
                             effect="DarkAura"),
}
AILMENT_LOOKS = {
    "BurnDark": looping_flames("BurnDark", (0.8, 0.55, 1), (0.4, 0.1, 0.7)),
    "BurnFire": looping_flames("BurnFire", (1, 0.75, 0.3), (0.95, 0.25, 0.05)),
    "DarkAura": looping_flames("DarkAura", (0.6, 0.35, 0.9), (0.25, 0.05, 0.4), rate=6, size=(0.22, 0.34),
                               alpha=0.45),
}


def write_assets(write):
    for name, a in ATTACKS.items():
        # Bound to a target: the player's attack button takes the nearest foe
        # when none is chosen and walks the hero into reach of a far one, so a
        # swing never cuts the air; monsters and rivals cast only at a target anyway.
        write(config_path(name) + ".json", {"type": "SkillConfig", "fields": {
            "skillName": name + " Attack", "levelUnlock": 0, "percentDamage": a["pct"], "manaCost": 0,
            "coolDown": a["cd"], "castRange": a["range"], "requireTarget": True}})
        cast = cast_time(a)
        for i, style in enumerate(a.get("slashes", [])):
            if style in BURSTS:
                # Thrown so that its front reaches the end of the cone as the blow lands.
                speed = sum(BURSTS[style]["speed"]) / 2
                delay = max(0.0, cast * RELEASE[a["clip"]] / ANIM_TIME - a["range"] / speed)
            else:
                delay = cast * SLASHES[style].get("at", 0.25) / ANIM_TIME
            tpl_name = f"{file_name(name)}Slash{i + 1}"
            if style in BURSTS:
                effect = burst_effect(tpl_name, style, delay, a["range"])
            else:
                effect = slash_effect(tpl_name, style, delay, cast)
            write(slash_path(name, i) + ".json", effect)
    for name, children in HITS.items():
        write(f"templates/effects/attacks/{name}.json", template(name, children))
    for name, look in AILMENT_LOOKS.items():
        write(f"templates/effects/attacks/{name}.json", look)
    for name, a in AILMENTS.items():
        fields = {k: v for k, v in a.items() if k != "effect"}
        fields["effectProb"] = 1
        fields["skillEffect"] = {"asset": f"templates/effects/attacks/{a['effect']}"}
        write(f"Resources/StatusEffects/{name}.json", {"type": "StatusEffectData", "fields": fields})
