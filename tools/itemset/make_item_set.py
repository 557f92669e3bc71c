#!/usr/bin/env python3
"""Writes the game's item and skin set: the definitions under assets/Resources
(ItemData/<kind>/, SkinData/), the worn-item and skin-part templates under
assets/templates/, the shared item palette and the skins' materials under
assets/materials/, and the database and drop-pool lists that name them.

Run by hand after changing a table below; the JSON it writes is committed.
The balance rules are at the top and explained in the issue note.

    python3 tools/itemset/make_item_set.py [assets-dir]
"""
import json
import math
import os
import sys

import normal_attacks
import rewards
import store
import skills

ASSETS = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")

# The worn-item and skin templates name the game's item components; the
# definitions point at them once those component types are built
# (until then a template would load with unknown components).
LINK_ITEM_TEMPLATES = True
LINK_SKIN_TEMPLATES = True
# The character kit's body plans beside the humanoid, each with its own moves
# for every weapon kind (assets/anim/controllers/<plan>.<kind>).
OTHER_BODY_PLANS = ["Brute", "Round", "Quadruped", "Winged"]

# ---------------------------------------------------------------- balance
# Gold a player earns while on island n (1-6), from the shipped monsters
# (assets/Resources/Monsters, written by tools/islandgen): about three kills
# a minute of the island's ordinary monsters (their mean kill gold) over the
# minutes the level curve gives each island (10, 15, 22, 31, 44, 120), and
# the boss beaten twice. Re-run this after the monsters' gold changes.
ISLAND_MINUTES = [10, 15, 22, 31, 44, 120]
KILLS_PER_MINUTE = 3
BOSS_KILLS = 2


def island_monsters(n):
    out = []
    folder = os.path.join(ASSETS, "Resources", "Monsters")
    for name in sorted(os.listdir(folder)):
        if name.endswith(".json"):
            with open(os.path.join(folder, name)) as f:
                m = json.load(f)["fields"]
            if m.get("islandAppearIndex") == n:
                out.append((m["level"], (m["minRewardGold"] + m["maxRewardGold"]) / 2))
    if len(out) < 2:
        sys.exit(f"island {n} has no ordinary monsters and boss to balance against")
    return sorted(out)


def island_gold(n):
    monsters = island_monsters(n)
    ordinary, boss = monsters[:-1], monsters[-1]  # the boss is the island's highest level
    mean = sum(g for _, g in ordinary) / len(ordinary)
    return mean * KILLS_PER_MINUTE * ISLAND_MINUTES[n - 1] + boss[1] * BOSS_KILLS


def round2(x):
    """Two significant figures, as the shop's prices read."""
    if x <= 0:
        return 0
    e = 10 ** max(0, int(math.floor(math.log10(x))) - 1)
    return int(round(x / e) * e)


# Share of the island's earnings an item of a rarity costs: a common item
# is a first purchase, a rare one most of the island's gold; legendary
# items are bought with gems or merged from fragments.
RARITY_SHARE = {"COMMON": 0.25, "UNCOMMON": 0.45, "RARE": 0.8, "LEGENDARY": 1.4}
# Gem prices of legendary items by island.
LEGENDARY_GEMS = {5: 200, 6: 300}
MASTERY_CAP = {"COMMON": 50, "UNCOMMON": 70, "RARE": 85, "LEGENDARY": 100}
MERGE_AMOUNT = {"COMMON": 1, "UNCOMMON": 5, "RARE": 25, "LEGENDARY": 125}
# Accessory strength by island: one step is a small fraction for
# percentages and a health step for the flat bonuses.
PCT_STEP = [0.03, 0.05, 0.07, 0.09, 0.12, 0.15]
HEALTH_STEP = [25, 60, 120, 220, 380, 650]
MANA_STEP = [10, 25, 50, 90, 150, 260]


def price_of(island, rarity, free=False):
    if free:
        return ("FREE", 0)
    if rarity == "LEGENDARY" and island in LEGENDARY_GEMS:
        return ("GEM", LEGENDARY_GEMS[island])
    return ("GOLD", max(50, round2(island_gold(island) * RARITY_SHARE[rarity])))


# ---------------------------------------------------------------- palette
PALETTE = {
    "steel": (0.82, 0.85, 0.9), "iron": (0.5, 0.53, 0.58), "darksteel": (0.22, 0.22, 0.28),
    "gold": (0.96, 0.76, 0.26), "wood": (0.55, 0.34, 0.18), "leather": (0.42, 0.26, 0.15),
    "wrapred": (0.78, 0.18, 0.16), "wrapblack": (0.16, 0.14, 0.16), "cloth": (0.95, 0.93, 0.86),
    "straw": (0.96, 0.84, 0.46), "strawband": (0.86, 0.2, 0.2), "black": (0.12, 0.11, 0.13),
    "white": (0.97, 0.97, 0.95), "navy": (0.16, 0.24, 0.5), "sky": (0.45, 0.7, 0.95),
    "pink": (0.98, 0.56, 0.7), "hotpink": (0.93, 0.3, 0.55), "red": (0.86, 0.22, 0.18),
    "orange": (0.98, 0.55, 0.18), "green": (0.36, 0.66, 0.32), "olive": (0.45, 0.5, 0.22),
    "purple": (0.5, 0.28, 0.66), "teal": (0.2, 0.62, 0.62), "bone": (0.95, 0.92, 0.82),
    "lens": (0.1, 0.12, 0.18), "sand": (0.9, 0.76, 0.5), "shark": (0.42, 0.55, 0.66),
    "crimson": (0.62, 0.08, 0.12), "cream": (0.99, 0.9, 0.7), "stem": (0.45, 0.3, 0.15),
    "leaf": (0.3, 0.72, 0.3), "fur": (0.98, 0.62, 0.74),
}
# Glowing colours: drawn unlit so they read as light in the shade.
GLOW = {
    "glowfire": (1.0, 0.55, 0.12), "glowgold": (1.0, 0.86, 0.35), "glowice": (0.7, 0.95, 1.0),
    "glowdark": (0.36, 0.12, 0.5), "glowspark": (1.0, 0.95, 0.35), "glowwater": (0.35, 0.7, 1.0),
    "glowlight": (1.0, 1.0, 0.8), "glowsand": (0.95, 0.8, 0.5), "glowsmoke": (0.85, 0.85, 0.85),
    "glowrubber": (0.8, 0.45, 0.95), "glowblue": (0.45, 0.65, 1.0), "glowbomb": (1.0, 0.4, 0.2),
    "glowchop": (0.5, 0.85, 1.0), "glowleopard": (1.0, 0.8, 0.3), "glowred": (1.0, 0.25, 0.2),
}


def write(path, data):
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def material_files():
    for name, c in PALETTE.items():
        write(f"materials/items/{name}.json",
              {"type": "Material", "fields": {"name": name, "color": [*c, 1]}})
    for name, c in GLOW.items():
        write(f"materials/items/{name}.json",
              {"type": "Material", "fields": {"name": name, "shading": "Unlit", "color": [*c, 1]}})
        # The see-through halo around a glowing thing.
        write(f"materials/items/{name}_soft.json",
              {"type": "Material", "fields": {"name": name + "_soft", "shading": "Unlit", "color": [*c, 0.4],
                                               "transparent": True}})


# ---------------------------------------------------------------- shapes
def mesh(name, shape, mat, at=(0, 0, 0), rot=None, scale=None, **fields):
    node = {"name": name, "position": list(at)}
    if rot is not None:
        node["rotation"] = list(rot)
    if scale is not None:
        node["scale"] = list(scale)
    f = {"shape": shape}
    for k, v in fields.items():
        f[k] = list(v) if isinstance(v, tuple) else v
    node["components"] = [
        {"type": "PrimitiveMesh", "fields": f},
        {"type": "MeshRenderer", "fields": {"materials": [{"asset": f"materials/items/{mat}"}]}},
    ]
    return node


def box(name, mat, size, at=(0, 0, 0), rot=None):
    return mesh(name, "Box", mat, at, rot, size=tuple(size))


def ball(name, mat, r, at=(0, 0, 0), scale=None, seg=8):
    return mesh(name, "Sphere", mat, at, None, scale, radius=r, segments=seg)


def cyl(name, mat, r, h, at=(0, 0, 0), rot=None, seg=10, scale=None):
    return mesh(name, "Cylinder", mat, at, rot, scale, radius=r, height=h, segments=seg)


def cone(name, mat, r, h, at=(0, 0, 0), rot=None, seg=6):
    return mesh(name, "Cone", mat, at, rot, radius=r, height=h, segments=seg)


def slab(name, mat, outline, thick, at=(0, 0, 0), rot=None):
    """A flat outline (x, y) raised `thick` along z: the extrusion turned so
    its outline stands in the x-y plane."""
    # Extrusion raises along +y from an x-z outline; -90 about x turns z into y.
    pts = [[x, y] for x, y in outline]
    node = mesh(name, "Extrusion", mat, at, rot, outline=pts, height=thick)
    # the part's own turn goes on a parent so `rot` stays the caller's
    inner = node
    inner["rotation"] = [-90, 0, 0]
    if rot is None:
        return inner
    return {"name": name + "Pivot", "position": list(at), "rotation": list(rot),
            "components": [], "children": [dict(inner, position=[0, 0, 0])]}


def blade_along_z(name, mat, outline, thick, at=(0, 0, 0)):
    """A blade outline given as (across, along) with its edge up: the flat
    faces look sideways (x), the length runs along the hand's +z."""
    pts = [[a, l] for a, l in outline]
    node = mesh(name, "Extrusion", mat, at, (0, 0, 90), outline=pts, height=thick)
    # Extrusion spans y 0..thick; shift half a thickness so the blade is centred.
    node["position"] = [at[0] + thick / 2, at[1], at[2]]
    return node


def group(name, children, at=(0, 0, 0), rot=None, scale=None):
    node = {"name": name, "position": list(at), "components": [], "children": children}
    if rot is not None:
        node["rotation"] = list(rot)
    if scale is not None:
        node["scale"] = [scale, scale, scale]
    return node


# ---------------------------------------------------------------- item looks
# Hand anchors: grip at the origin, length along +z, top along +y.
def sword_parts(grip_mat, guard, blade, extra=()):
    return [cyl("Grip", grip_mat, 0.028, 0.22, (0, 0, 0), (90, 0, 0), 6),
            cyl("Pommel", "gold", 0.04, 0.04, (0, 0, -0.12), (90, 0, 0), 6), guard, blade, *extra]


def curved(length, width, curve, tip=0.08, n=6):
    """A curved blade outline (across, along): the back bows up by `curve`."""
    top, bottom = [], []
    for i in range(n + 1):
        t = i / n
        l = 0.14 + t * length
        bow = curve * math.sin(t * math.pi * 0.9)
        w = width * (1 - 0.35 * t)
        top.append((bow + w / 2, l))
        bottom.append((bow - w / 2, l))
    tip_pt = (curve * 0.3 + width * 0.6, 0.14 + length + tip)
    return bottom + [tip_pt] + top[::-1]


LOOKS = {}


def look(name):
    def deco(fn):
        LOOKS[name] = fn
        return fn
    return deco


def held(parts, using="RIGHT_HAND", holster="RIGHT_OUT", name="Model", trail=None):
    m = {"name": name, "using": using, "holster": holster, "parts": parts}
    if trail is not None:
        m["trail"] = trail
    return m


# Swing trails: a ribbon behind a point near the blade's end, shown by the
# sword clips' events while the blade strokes (the Weapon's `trails`). The
# ribbon faces the camera, so a point two thirds up the blade with a width
# of about half the blade reads as a band swept by the blade's outer half.
# Light and warm by default, fading to clear; a glowing blade trails its glow.
TRAIL_WARM = [[0, [1.0, 0.98, 0.9, 0.85]], [0.5, [1.0, 0.92, 0.74, 0.45]], [1, [1.0, 0.84, 0.6, 0]]]


def trail(at, width=0.34, colors=TRAIL_WARM, time=0.16):
    return {"at": list(at), "fields": {"time": time, "minVertexDistance": 0.03, "widthMultiplier": width,
                                       "widthCurve": [[0, 1], [0.6, 0.7], [1, 0.15]],
                                       "colorGradient": colors, "additive": False}}


@look("Cutlass")
def _():
    return [held(sword_parts("leather",
                             group("Guard", [cyl("Cup", "gold", 0.09, 0.04, (0, 0, 0.12), (90, 0, 0), 8),
                                             box("Knuckle", "gold", (0.02, 0.16, 0.02), (0.0, -0.07, 0.04),
                                                 (35, 0, 0))]),
                             blade_along_z("Blade", "steel", curved(0.62, 0.1, 0.08), 0.03)),
                 trail=trail((0, 0.08, 0.6)))]


@look("Jitte")
def _():
    return [held([cyl("Grip", "wrapred", 0.03, 0.2, (0, 0, 0), (90, 0, 0), 6),
                  cyl("Pommel", "gold", 0.04, 0.04, (0, 0, -0.12), (90, 0, 0), 6),
                  cyl("Rod", "iron", 0.025, 0.5, (0, 0, 0.36), (90, 0, 0), 6),
                  box("HookArm", "iron", (0.02, 0.1, 0.02), (0, 0.05, 0.14)),
                  box("Hook", "iron", (0.02, 0.02, 0.16), (0, 0.1, 0.21)),
                  ball("Tip", "iron", 0.03, (0, 0, 0.61))], trail=trail((0, 0, 0.5), 0.26))]


@look("Iron Mace")
def _():
    # Cones stand on +y; these turns point them up, down, out to both sides and forward.
    turns = [(0, 0, 0), (180, 0, 0), (0, 0, 90), (0, 0, -90), (90, 0, 0), (45, 0, 0), (135, 0, 0),
             (0, 0, 45), (0, 0, -45)]
    spikes = [cone(f"Spike{i}", "steel", 0.04, 0.21, (0, 0, 0.62), t, 5) for i, t in enumerate(turns)]
    return [held([cyl("Grip", "leather", 0.03, 0.24, (0, 0, 0), (90, 0, 0), 6),
                  cyl("Shaft", "wood", 0.025, 0.36, (0, 0, 0.3), (90, 0, 0), 6),
                  ball("Head", "iron", 0.13, (0, 0, 0.62), seg=8), *spikes],
                 trail=trail((0, 0, 0.62), 0.3, [[0, [1.0, 0.9, 0.72, 0.8]], [0.5, [0.95, 0.8, 0.6, 0.4]],
                                                 [1, [0.9, 0.72, 0.5, 0]]]))]


def hook_sword(name, using, holster):
    hook = [(-0.03, 0.14), (0.03, 0.14), (0.03, 0.62), (0.07, 0.72), (0.15, 0.76), (0.23, 0.72), (0.26, 0.62),
            (0.2, 0.6), (0.17, 0.68), (0.1, 0.68), (-0.03, 0.6)]
    return held([cyl("Grip", "wrapblack", 0.026, 0.2, (0, 0, 0), (90, 0, 0), 6),
                 blade_along_z("Crescent", "steel", [(-0.08, 0.1), (0.08, 0.1), (0.0, 0.16)], 0.02),
                 blade_along_z("Blade", "steel", hook, 0.03),
                 cone("Butt", "steel", 0.03, 0.1, (0, 0, -0.1), (-90, 0, 0), 5)],
                using, holster, name, trail((0, 0.12, 0.62), 0.3))


@look("Twin Hooks")
def _():
    return [hook_sword("Right", "RIGHT_HAND", "RIGHT_OUT"), hook_sword("Left", "LEFT_HAND", "LEFT_OUT")]


def thrown_hook():
    """The copy of the right hook that the twin hooks' skill throws, with its trail."""
    m = hook_sword("Right", "RIGHT_HAND", "RIGHT_OUT")
    streak = {"name": "Trail", "position": m["trail"]["at"],
              "components": [{"type": "TrailRenderer", "fields": m["trail"]["fields"]}]}
    return {"template": {"name": "ThrownHook", "components": [], "children": m["parts"] + [streak]}}


def katana(name, using, holster):
    return held([cyl("Grip", "wrapblack", 0.025, 0.24, (0, 0, 0), (90, 0, 0), 6),
                 cyl("Guard", "gold", 0.065, 0.025, (0, 0, 0.13), (90, 0, 0), 8),
                 blade_along_z("Blade", "steel", curved(0.7, 0.065, 0.04, 0.06), 0.024)],
                using, holster, name, trail((0, 0.05, 0.64), 0.32))


@look("Dual Katana")
def _():
    return [katana("Right", "RIGHT_HAND", "RIGHT_OUT"), katana("Left", "LEFT_HAND", "LEFT_OUT")]


@look("Shark Saw")
def _():
    outline = [(-0.06, 0.14), (0.07, 0.14), (0.09, 0.5), (0.06, 0.8), (-0.02, 0.86), (-0.08, 0.6)]
    teeth = [cone(f"Tooth{i}", "white", 0.022, 0.06, (0, 0.08, 0.2 + i * 0.09), (0, 0, 0), 4)
             for i in range(7)]
    return [held(sword_parts("navy", box("Guard", "darksteel", (0.06, 0.22, 0.05), (0, 0, 0.12)),
                             blade_along_z("Blade", "shark", outline, 0.03), teeth),
                 trail=trail((0, 0.02, 0.6), 0.36, [[0, [0.9, 0.97, 1.0, 0.85]], [0.5, [0.7, 0.88, 0.95, 0.45]],
                                                   [1, [0.6, 0.8, 0.9, 0]]]))]


@look("Dark Sword")
def _():
    outline = [(-0.055, 0.14), (0.055, 0.14), (0.05, 0.86), (0.0, 0.98), (-0.05, 0.86)]
    core = [(-0.015, 0.2), (0.015, 0.2), (0.012, 0.8), (0, 0.86), (-0.012, 0.8)]
    return [held(sword_parts("wrapred", box("Guard", "darksteel", (0.05, 0.3, 0.05), (0, 0, 0.12)),
                             blade_along_z("Blade", "darksteel", outline, 0.03),
                             [blade_along_z("Core", "glowred", core, 0.036),
                              ball("Gem", "glowred", 0.03, (0, 0, 0.12))]),
                 trail=trail((0, 0, 0.68), 0.36, [[0, [1.0, 0.45, 0.3, 0.9]], [0.5, [0.85, 0.15, 0.15, 0.5]],
                                                 [1, [0.4, 0.05, 0.12, 0]]]))]


# Fighting styles: worn on both hands (or feet), only seen while in use.
def on_hands(make, scale=1.3):
    return [held([group("Look", make("R"), scale=scale)], "RIGHT_HAND", "RIGHT_HAND", "Right"),
            held([group("Look", make("L"), scale=scale)], "LEFT_HAND", "LEFT_HAND", "Left")]


@look("Combat")
def _():
    return on_hands(lambda s: [cyl("Wrap", "cloth", 0.085, 0.06, (0, 0.06, 0.0), (0, 0, 0), 8),
                               cyl("Wrist", "cloth", 0.075, 0.05, (0, 0.13, 0.0), (0, 0, 0), 8)])


@look("Dark Step")
def _():
    def foot(s):
        return [cyl("Anklet", "purple", 0.11, 0.06, (0, 0.08, 0), seg=8),
                ball("Aura", "glowdark_soft", 0.16, (0, 0.02, 0.02), (1, 0.8, 1.4)),
                ball("Wisp1", "glowdark", 0.05, (0.08, 0.05, -0.14)),
                ball("Wisp2", "glowdark", 0.04, (-0.07, 0.1, -0.18)),
                cone("Flame", "glowdark", 0.08, 0.24, (0, 0.02, -0.08), (-60, 0, 0))]
    return [held(foot("R"), "RIGHT_FOOT", "RIGHT_FOOT", "Right"),
            held(foot("L"), "LEFT_FOOT", "LEFT_FOOT", "Left")]


@look("Dragon Breath")
def _():
    return on_hands(lambda s: [ball("Gauntlet", "red", 0.1, (0, 0.03, 0), (1, 0.9, 1.1)),
                               *[cone(f"Claw{i}", "gold", 0.02, 0.09, (-0.05 + i * 0.05, 0.0, 0.07), (80, 0, 0), 4)
                                 for i in range(3)],
                               cone("Flame", "glowfire", 0.08, 0.2, (0, 0.08, -0.02), (0, 0, 0)),
                               ball("Heat", "glowfire_soft", 0.15, (0, 0.05, 0.0))])


@look("Electric")
def _():
    return on_hands(lambda s: [ball("Spark", "glowspark_soft", 0.12, (0, 0.02, 0.02), seg=6),
                               box("Bolt1", "glowspark", (0.02, 0.12, 0.02), (0.08, 0.06, 0), (0, 0, 30)),
                               box("Bolt2", "glowspark", (0.02, 0.12, 0.02), (-0.08, 0.04, 0.02), (0, 0, -35)),
                               cyl("Cuff", "navy", 0.08, 0.05, (0, 0.12, 0), seg=8)])


@look("Superhuman")
def _():
    return on_hands(lambda s: [box("Gauntlet", "iron", (0.17, 0.14, 0.17), (0, 0.03, 0)),
                               box("Knuckles", "gold", (0.18, 0.05, 0.05), (0, 0.0, 0.09)),
                               cyl("Cuff", "iron", 0.09, 0.08, (0, 0.13, 0), seg=8)])


@look("Water Kung Fu")
def _():
    return on_hands(lambda s: [ball("Orb", "glowwater_soft", 0.12, (0, 0.02, 0.02), seg=8),
                               cyl("Swirl", "sky", 0.13, 0.02, (0, 0.08, 0), (20, 0, 10), 10)])


# Fruit powers: the glowing fruit in the left hand, its element in the right.
FRUITS = {
    "Bomb Fruit": ("black", "orange", "glowbomb", "fuse"),
    "Buddha Fruit": ("gold", "cream", "glowgold", "halo"),
    "Chop Fruit": ("sky", "white", "glowchop", "blades"),
    "Dark Fruit": ("purple", "black", "glowdark", "orb"),
    "Flame Fruit": ("orange", "red", "glowfire", "flame"),
    "Ice Fruit": ("sky", "white", "glowice", "shards"),
    "Leopard Fruit": ("gold", "leather", "glowleopard", "claws"),
    "Light Fruit": ("cream", "gold", "glowlight", "star"),
    "Rubber Fruit": ("purple", "pink", "glowrubber", "orb"),
    "Rumble Fruit": ("navy", "gold", "glowspark", "bolt"),
    "Sand Fruit": ("sand", "orange", "glowsand", "swirl"),
    "Smoke Fruit": ("white", "iron", "glowsmoke", "puffs"),
}


def fruit_look(name):
    body, swirl, glow, element = FRUITS[name]
    fruit = [ball("Halo", glow + "_soft", 0.14, (0, 0.0, 0.05), seg=8),
             ball("Fruit", body, 0.1, (0, 0.0, 0.05), (1, 0.92, 1), seg=10),
             cyl("Swirl1", swirl, 0.103, 0.02, (0, 0.02, 0.05), (0, 0, 15), 10),
             cyl("Swirl2", swirl, 0.103, 0.02, (0, -0.035, 0.05), (0, 0, -12), 10),
             cyl("Stem", "stem", 0.012, 0.06, (0, 0.11, 0.05), (0, 0, 15), 5),
             ball("Leaf", "leaf", 0.04, (0.035, 0.12, 0.05), (1, 0.3, 0.6), 6)]
    if element == "fuse":
        fruit[4] = cyl("Fuse", "leather", 0.012, 0.08, (0, 0.12, 0.05), (0, 0, 25), 5)
        fruit[5] = ball("Spark", "glowfire", 0.03, (0.03, 0.17, 0.05), seg=6)
    el = {"fuse": [ball("Ember", glow, 0.08, (0, 0.03, 0.04), seg=6),
                   ball("Ember2", "glowfire", 0.05, (0.05, 0.1, 0.02), seg=6)],
          "halo": [cyl("Ring", glow, 0.12, 0.02, (0, 0.05, 0.03), (70, 0, 0), 12), ball("Core", glow, 0.06, (0, 0.05, 0.03))],
          "blades": [box(f"Blade{i}", "steel", (0.02, 0.14, 0.04), (0.03 * (i - 1), 0.07, 0.04), (0, 0, -20 + 20 * i))
                     for i in range(3)] + [ball("Glow", glow, 0.07, (0, 0.02, 0.03))],
          "orb": [ball("Core", glow, 0.05, (0, 0.03, 0.04), seg=6), ball("Orb", glow + "_soft", 0.11, (0, 0.03, 0.04), seg=8)],
          "flame": [cone("Flame", glow, 0.08, 0.2, (0, 0.0, 0.04)), cone("Tongue", "glowgold", 0.05, 0.13, (0, 0.0, 0.04))],
          "shards": [cone(f"Shard{i}", glow, 0.035, 0.16, (0.04 * (i - 1), 0.0, 0.04), (0, 0, -25 + 25 * i), 4)
                     for i in range(3)],
          "claws": [cone(f"Claw{i}", "white", 0.02, 0.1, (-0.05 + i * 0.05, 0.0, 0.08), (80, 0, 0), 4) for i in range(3)]
          + [ball("Glow", glow, 0.08, (0, 0.03, 0.02))],
          "star": [box("Ray1", glow, (0.24, 0.04, 0.04), (0, 0.04, 0.04)), box("Ray2", glow, (0.04, 0.24, 0.04), (0, 0.04, 0.04)),
                   box("Ray3", glow, (0.17, 0.04, 0.04), (0, 0.04, 0.04), (0, 0, 45)),
                   box("Ray4", glow, (0.17, 0.04, 0.04), (0, 0.04, 0.04), (0, 0, -45))],
          "bolt": [box("Bolt1", glow, (0.03, 0.12, 0.03), (0.02, 0.1, 0.04), (0, 0, 25)),
                   box("Bolt2", glow, (0.03, 0.12, 0.03), (-0.01, 0.0, 0.04), (0, 0, -25)),
                   ball("Spark", glow, 0.06, (0, -0.02, 0.04))],
          "swirl": [cyl(f"Sand{i}", glow, 0.1 - 0.025 * i, 0.03, (0, 0.02 + 0.05 * i, 0.03), (10, 0, 8), 8) for i in range(3)],
          "puffs": [ball(f"Puff{i}", glow, 0.07 - 0.012 * i, (0.03 * (i - 1), 0.05 * i, 0.03), seg=6) for i in range(3)],
          }[element]
    if element == "flame":
        el.append(cone("Blaze", glow + "_soft", 0.12, 0.3, (0, -0.02, 0.04)))
    return [held([group("Look", fruit, scale=1.2)], "LEFT_HAND", "LEFT_HAND", "Fruit"),
            held([group("Look", el, scale=1.5)], "RIGHT_HAND", "RIGHT_HAND", "Power")]


for _n in FRUITS:
    LOOKS[_n] = (lambda n: lambda: fruit_look(n))(_n)


# Hats: the anchor is the top of the head; the head's centre is 0.24 below,
# the eyes 0.22 below and 0.23 in front.
def worn(parts, position, name="Model"):
    return {"name": name, "using": position, "holster": position, "parts": parts}


@look("Straw Hat")
def _():
    return [worn([cyl("Brim", "straw", 0.48, 0.03, (0, -0.09, -0.03), seg=14),
                  cyl("Crown", "straw", 0.3, 0.2, (0, 0.0, -0.05), seg=12),
                  cyl("Band", "strawband", 0.305, 0.06, (0, -0.05, -0.05), seg=12)], "HAT")]


@look("Cloth Hat")
def _():
    return [worn([ball("Dome", "green", 0.3, (0, -0.06, -0.04), (1, 0.62, 1), 10),
                  cyl("Brim", "green", 0.31, 0.02, (0, -0.12, 0.02), seg=12),
                  box("Patch", "cream", (0.09, 0.06, 0.02), (0.1, -0.02, 0.22), (0, 20, 0))], "HAT")]


@look("Top Hat")
def _():
    return [worn([cyl("Brim", "black", 0.36, 0.025, (0, -0.07, -0.04), seg=14),
                  cyl("Crown", "black", 0.27, 0.4, (0, 0.13, -0.05), seg=12),
                  cyl("Band", "crimson", 0.275, 0.06, (0, -0.02, -0.05), seg=12)], "HAT")]


@look("Marine Cap")
def _():
    return [worn([cyl("Top", "white", 0.31, 0.08, (0, 0.02, -0.04), seg=12),
                  cyl("Band", "navy", 0.28, 0.1, (0, -0.06, -0.03), seg=12),
                  box("Visor", "black", (0.3, 0.02, 0.14), (0, -0.115, 0.24), (-12, 0, 0)),
                  box("Badge", "gold", (0.06, 0.05, 0.02), (0, -0.07, 0.26))], "HAT")]


@look("Zebra Cap")
def _():
    # Rings just outside the dome at three heights read as the stripes.
    stripes = [cyl(f"Stripe{i}", "black", 0.27 * math.sqrt(1 - (h / 0.168) ** 2) + 0.008, 0.028,
                   (0, -0.08 + h, -0.01), seg=12) for i, h in enumerate([0.005, 0.065, 0.118])]
    return [worn([ball("Dome", "white", 0.27, (0, -0.08, -0.01), (1, 0.62, 1), 10), *stripes,
                  box("Visor", "black", (0.3, 0.025, 0.2), (0, -0.13, 0.27), (-8, 0, 0))], "HAT")]


@look("Cool Shades")
def _():
    return [worn([box("LensL", "lens", (0.14, 0.08, 0.02), (-0.1, -0.22, 0.25)),
                  box("LensR", "lens", (0.14, 0.08, 0.02), (0.1, -0.22, 0.25)),
                  box("Bridge", "black", (0.08, 0.02, 0.02), (0, -0.2, 0.25)),
                  box("ArmL", "black", (0.02, 0.02, 0.22), (-0.2, -0.2, 0.14)),
                  box("ArmR", "black", (0.02, 0.02, 0.22), (0.2, -0.2, 0.14))], "HAT")]


@look("Swan Glasses")
def _():
    return [worn([cyl("LensL", "hotpink", 0.075, 0.02, (-0.1, -0.22, 0.25), (90, 0, 0), 10),
                  cyl("LensR", "hotpink", 0.075, 0.02, (0.1, -0.22, 0.25), (90, 0, 0), 10),
                  box("Bridge", "white", (0.06, 0.02, 0.02), (0, -0.2, 0.25)),
                  ball("WingL", "white", 0.07, (-0.22, -0.17, 0.2), (0.5, 1, 1.4), 6),
                  ball("WingR", "white", 0.07, (0.22, -0.17, 0.2), (0.5, 1, 1.4), 6),
                  cyl("Neck", "white", 0.015, 0.1, (0, -0.14, 0.26), (0, 0, 0), 5)], "HAT")]


@look("Swordsman Hat")
def _():
    return [worn([ball("Wrap", "olive", 0.265, (0, -0.1, -0.01), (1, 0.58, 1), 10),
                  cyl("Band", "olive", 0.262, 0.06, (0, -0.14, -0.01), seg=12),
                  box("TailL", "olive", (0.05, 0.14, 0.02), (-0.04, -0.22, -0.25), (0, 0, 15)),
                  box("TailR", "olive", (0.05, 0.14, 0.02), (0.04, -0.22, -0.25), (0, 0, -15)),
                  ball("Knot", "olive", 0.04, (0, -0.14, -0.25))], "HAT")]


@look("Choppa Hat")
def _():
    return [worn([ball("Fluff", "fur", 0.3, (0, 0.0, -0.01), (1, 0.9, 1), 10),
                  cyl("Brim", "white", 0.28, 0.07, (0, -0.13, -0.01), seg=12),
                  ball("PomL", "white", 0.06, (-0.2, 0.14, 0)), ball("PomR", "white", 0.06, (0.2, 0.14, 0)),
                  box("Cross1", "white", (0.14, 0.035, 0.02), (0, 0.03, 0.29), (0, 0, 45)),
                  box("Cross2", "white", (0.14, 0.035, 0.02), (0, 0.03, 0.29), (0, 0, -45))], "HAT")]


@look("Ghoul Mask")
def _():
    return [worn([ball("Mask", "bone", 0.24, (0, -0.24, 0.06), (1, 1, 0.8), 10),
                  ball("EyeL", "black", 0.05, (-0.09, -0.2, 0.24), (1.2, 0.8, 0.5), 6),
                  ball("EyeR", "black", 0.05, (0.09, -0.2, 0.24), (1.2, 0.8, 0.5), 6),
                  *[box(f"Tooth{i}", "black", (0.015, 0.05, 0.02), (-0.06 + 0.03 * i, -0.34, 0.23)) for i in range(5)],
                  cone("HornL", "crimson", 0.04, 0.14, (-0.14, -0.05, 0.1), (0, 0, 25), 5),
                  cone("HornR", "crimson", 0.04, 0.14, (0.14, -0.05, 0.1), (0, 0, -25), 5)], "HAT")]


@look("Warrior Helmet")
def _():
    return [worn([ball("Dome", "iron", 0.28, (0, -0.1, -0.01), (1, 0.8, 1), 10),
                  cyl("Rim", "gold", 0.285, 0.05, (0, -0.15, -0.01), seg=12),
                  box("NoseGuard", "iron", (0.04, 0.16, 0.03), (0, -0.21, 0.27)),
                  cone("HornL", "bone", 0.055, 0.22, (-0.26, -0.08, 0), (0, 0, 60), 6),
                  cone("HornR", "bone", 0.055, 0.22, (0.26, -0.08, 0), (0, 0, -60), 6)], "HAT")]


# Coats: the anchor is the middle of the chest (0.5 wide, 0.3 tall, 0.32 deep).
def coat(color, trim, tails=True, collar=True):
    parts = [box("Body", color, (0.54, 0.34, 0.36), (0, 0, 0)),
             box("Waist", color, (0.46, 0.24, 0.32), (0, -0.26, 0)),
             box("Trim", trim, (0.05, 0.4, 0.02), (0, -0.16, 0.185)),
             box("LapelL", trim, (0.07, 0.22, 0.02), (-0.07, 0.06, 0.186), (0, 0, -22)),
             box("LapelR", trim, (0.07, 0.22, 0.02), (0.07, 0.06, 0.186), (0, 0, 22)),
             *[ball(f"Button{i}", "gold", 0.018, (0.05, -0.08 - 0.1 * i, 0.19)) for i in range(3)]]
    if tails:
        parts.append(box("Tails", color, (0.48, 0.5, 0.04), (0, -0.6, -0.16), (-6, 0, 0)))
    if collar:
        parts.append(box("Collar", trim, (0.5, 0.09, 0.36), (0, 0.2, -0.02), (-10, 0, 0)))
    return parts


def spikes(color, tip):
    parts = []
    for side in (-1, 1):
        parts.append(ball(f"Pad{side}", color, 0.14, (0.28 * side, 0.15, 0), (1, 0.7, 1), 8))
        for i in range(3):
            parts.append(cone(f"Spike{side}{i}", tip, 0.035, 0.14, (0.28 * side + 0.06 * (i - 1) * side, 0.22, 0.06 * (i - 1)),
                              (0, 0, -side * (20 + 10 * i)), 5))
    parts.append(box("Strap", color, (0.5, 0.06, 0.37), (0, 0.1, 0)))
    for i in range(3):
        parts.append(cone(f"Back{i}", tip, 0.04, 0.13, (0.12 * (i - 1), 0.05 - 0.1 * i + 0.1, -0.2), (-90, 0, 0), 5))
    return parts


def wings(color, tip):
    outline = [(0.0, 0.0), (0.2, 0.22), (0.5, 0.36), (0.62, 0.2), (0.5, 0.02), (0.42, -0.2), (0.28, -0.28),
               (0.12, -0.2)]
    parts = []
    for side in (-1, 1):
        pts = [(x * side, y) for x, y in outline]
        if side < 0:
            pts = pts[::-1]
        parts.append(slab(f"Wing{side}", color, pts, 0.03, (0.08 * side, 0.08, -0.2), (0, 15 * side, 0)))
        parts.append(ball(f"Tip{side}", tip, 0.05, (0.58 * side, 0.42, -0.28)))
    return parts


@look("Pink Coat")
def _():
    return [worn(coat("pink", "white"), "COAT")]


@look("White Coat")
def _():
    return [worn(coat("white", "navy"), "COAT")]


@look("Dark Coat")
def _():
    return [worn(coat("darksteel", "crimson") + [box("Epaulet1", "gold", (0.14, 0.04, 0.16), (-0.27, 0.18, 0)),
                                                  box("Epaulet2", "gold", (0.14, 0.04, 0.16), (0.27, 0.18, 0))], "COAT")]


@look("Black Cape")
def _():
    return [worn([box("Cape", "black", (0.58, 0.95, 0.03), (0, -0.36, -0.2), (-6, 0, 0)),
                  box("Lining", "crimson", (0.54, 0.9, 0.01), (0, -0.34, -0.18), (-6, 0, 0)),
                  box("Collar", "black", (0.56, 0.16, 0.06), (0, 0.2, -0.18), (-20, 0, 0)),
                  ball("ClaspL", "gold", 0.035, (-0.2, 0.14, 0.17)), ball("ClaspR", "gold", 0.035, (0.2, 0.14, 0.17))],
                 "COAT")]


@look("Black Spikes")
def _():
    return [worn(spikes("black", "iron"), "COAT")]


@look("Blue Spikes")
def _():
    return [worn(spikes("navy", "sky"), "COAT")]


@look("Red Spikes")
def _():
    return [worn(spikes("crimson", "orange"), "COAT")]


@look("White Angel Wings")
def _():
    return [worn(wings("white", "gold"), "COAT")]


@look("Black Angel Wings")
def _():
    return [worn(wings("black", "crimson"), "COAT")]


@look("Tomoe Ring")
def _():
    parts = []
    n = 8
    for i in range(n):
        a = 2 * math.pi * i / n
        x, y = 0.42 * math.cos(a), 0.42 * math.sin(a) + 0.15
        parts.append(cyl(f"Drum{i}", "crimson", 0.075, 0.06, (x, y, -0.34), (90, 0, 0), 8))
        parts.append(ball(f"Mark{i}", "glowgold", 0.03, (x, y, -0.37)))
        b = 2 * math.pi * (i + 0.5) / n
        parts.append(box(f"Ring{i}", "gold", (0.035, 0.3, 0.03),
                         (0.42 * math.cos(b), 0.42 * math.sin(b) + 0.15, -0.34), (0, 0, math.degrees(b))))
    parts.append(box("Mount", "leather", (0.06, 0.06, 0.18), (0, 0.15, -0.25)))
    return [worn(parts, "COAT")]


# ---------------------------------------------------------------- the set
# name, file, text id stem, fragment text id, island, rarity, bonuses
FIGHTING = [
    ("Combat", "combat", "combat_frag", 1, "COMMON"),
    ("Dark Step", "dark_step", "dark_step_frag", 2, "UNCOMMON"),
    ("Electric", "electric", "electric_frag", 3, "RARE"),
    ("Water Kung Fu", "water_kung_fu", "water_kungfu_frag", 4, "RARE"),
    ("Dragon Breath", "dragon_breath", "dragon_breath_frag", 5, "LEGENDARY"),
    ("Superhuman", "super_human", "super_human_frag", 6, "LEGENDARY"),
]
SWORDS = [
    ("Cutlass", "cutlass", "cutlass_frag", 1, "COMMON"),
    ("Jitte", "jitte", "jitte_frag", 2, "UNCOMMON"),
    ("Iron Mace", "iron_mace", "iron_mace_frag", 2, "UNCOMMON"),
    ("Twin Hooks", "twin_hooks", "twin_hooks_frag", 3, "RARE"),
    ("Dual Katana", "dual_katana", "dual_katana_frag", 4, "RARE"),
    ("Shark Saw", "shark_saw", "shark_saw_frag", 5, "LEGENDARY"),
    ("Dark Sword", "dark_sword", "dark_sword_frag", 6, "LEGENDARY"),
]
FRUIT = [
    ("Chop Fruit", "chop", "chop_frag", 1, "UNCOMMON"),
    ("Bomb Fruit", "bomb", "bomb_frag", 1, "UNCOMMON"),
    ("Smoke Fruit", "smoke", "smoke_frag", 2, "UNCOMMON"),
    ("Rubber Fruit", "rubber", "rubber_frag", 2, "RARE"),
    ("Flame Fruit", "flame", "flame_frag", 3, "RARE"),
    ("Sand Fruit", "sand", "sand_frag", 3, "RARE"),
    ("Ice Fruit", "ice", "ice_frag", 4, "RARE"),
    ("Leopard Fruit", "leopard", "leopard_frag", 4, "RARE"),
    ("Dark Fruit", "dark", "dark_frag", 5, "LEGENDARY"),
    ("Rumble Fruit", "rumble", "rumble_frag", 5, "LEGENDARY"),
    ("Light Fruit", "light", "light_frag", 6, "LEGENDARY"),
    ("Buddha Fruit", "buddha", "buddha_frag", 6, "LEGENDARY"),
]
# Accessory bonuses in island steps: ("pct", field, steps) or ("hp"/"mp", steps).
HATS = [
    ("Cloth Hat", "cloth_hat", "cloth_hat_frag", 1, "COMMON", [("hp", 1.0), ("defenseAgainstAttack", 0.5)]),
    ("Straw Hat", "straw_hat", "straw_hat_frag", 1, "COMMON", [("meleeDamageBonus", 1.5), ("hp", 0.5)]),
    ("Marine Cap", "marine_cap", "marine_cap_frag", 2, "COMMON", [("defenseAgainstAttack", 1.0), ("hp", 1.0)]),
    ("Zebra Cap", "zebra_cap", "zebra_cap_frag", 2, "UNCOMMON", [("movementSpeedBonus", 1.2), ("reduceAttackCooldown", 0.6)]),
    ("Cool Shades", "cool_shades", "cool_shades_frag", 3, "UNCOMMON", [("reduceAttackCooldown", 1.0), ("fruitDamageBonus", 1.0)]),
    ("Swordsman Hat", "swordsman_hat", "swordsman_frag", 3, "UNCOMMON", [("swordDamageBonus", 1.5), ("reduceSwordCoolDown", 0.8)]),
    ("Top Hat", "top_hat", "top_hat_frag", 4, "RARE", [("damageBonus", 1.0), ("mp", 1.0), ("hp", 0.5)]),
    ("Swan Glasses", "swan_glasses", "swan_frag", 4, "RARE", [("fruitDamageBonus", 1.5), ("reduceFruitCoolDown", 1.0)]),
    ("Choppa Hat", "choppa", "choppa_frag", 5, "RARE", [("hp", 1.5), ("defenseAgainstFruitAttack", 1.2), ("mp", 0.5)]),
    ("Ghoul Mask", "ghoul_mask", "ghoul_mask_frag", 5, "LEGENDARY", [("damageBonus", 1.0), ("meleeDamageBonus", 1.0), ("defenseAgainstMeleeAttack", 1.0)]),
    ("Warrior Helmet", "warrior_helmet", "warrior_helmet_frag", 6, "LEGENDARY", [("defenseAgainstAttack", 1.0), ("defenseAgainstSwordAttack", 1.0), ("hp", 1.5)]),
]
COATS = [
    ("Pink Coat", "pink_coat", "pink_coat_frag", 1, "COMMON", [("hp", 1.0), ("mp", 1.0)]),
    ("Blue Spikes", "blue_spikey", "blue_spikey_frag", 1, "COMMON", [("defenseAgainstMeleeAttack", 1.5), ("movementSpeedBonus", 0.5)]),
    ("White Coat", "white_coat", "white_coat_frag", 2, "UNCOMMON", [("defenseAgainstAttack", 1.0), ("hp", 1.0)]),
    ("Red Spikes", "red_spikey", "red_spikey_frag", 2, "UNCOMMON", [("meleeDamageBonus", 1.2), ("reduceMeleeCoolDown", 0.8)]),
    ("Black Cape", "black_cape", "black_cape_frag", 3, "UNCOMMON", [("movementSpeedBonus", 1.0), ("defenseAgainstSwordAttack", 1.0)]),
    ("Black Spikes", "black_spikey", "black_spikey_frag", 3, "RARE", [("swordDamageBonus", 1.2), ("defenseAgainstSwordAttack", 1.0)]),
    ("Dark Coat", "dark_coat", "dark_coat_frag", 4, "RARE", [("damageBonus", 0.8), ("hp", 1.0), ("mp", 1.0)]),
    ("Tomoe Ring", "tomoe_ring", "tomoe_ring_frag", 5, "RARE", [("fruitDamageBonus", 1.2), ("reduceFruitCoolDown", 1.0), ("mp", 1.0)]),
    ("White Angel Wings", "white_angels", "white_angels_frag", 5, "LEGENDARY", [("movementSpeedBonus", 1.0), ("hp", 1.2), ("defenseAgainstAttack", 0.8)]),
    ("Black Angel Wings", "black_angles", "black_angels_frag", 6, "LEGENDARY", [("damageBonus", 1.0), ("reduceAttackCooldown", 0.8), ("hp", 1.0)]),
]
EN = {}
FOLDERS = {"FIGHTING": "Fighting", "SWORD": "Sword", "FRUIT": "Fruit", "HAT": "Hat", "COAT": "Coat"}
RARITY_BOOST = {"COMMON": 1.0, "UNCOMMON": 1.1, "RARE": 1.25, "LEGENDARY": 1.5}


def file_name(name):
    return name.replace(" ", "")


# The build draws every item's and skin's icon into the generated assets
# folder (tools/itemicons), named after the item's template or the skin.
def item_icon(fname):
    return {"asset": f"Icons/Items/{fname}"}


def skin_icon(name):
    return {"asset": f"Icons/Skins/{name}"}


def item_template(name, kind, rarity):
    models = LOOKS[name]()
    root_id = 1
    children, refs, trails = [], [], []
    for i, m in enumerate(models):
        mid = 10 + i
        refs.append({"ref": mid})
        parts = list(m["parts"])
        if "trail" in m:
            # Hidden until a swing shows it.
            tid = 100 + i
            trails.append({"ref": tid})
            parts.append({"id": tid, "name": "Trail", "active": False, "position": m["trail"]["at"],
                          "components": [{"type": "TrailRenderer", "fields": m["trail"]["fields"]}]})
        children.append({"id": mid, "name": m["name"], "position": [0, 0, 0], "components": [
            {"type": "ItemModel", "fields": {"usingPostion": m["using"], "notUsePostion": m["holster"]}}],
            "children": parts})
    if kind in ("HAT", "COAT"):
        comps = [{"type": "Accessory", "fields": {"models": refs}}]
    else:
        comps = [{"type": "Weapon", "fields": {"models": refs, "masteryLevel": {"ref": root_id}, "experience": {"ref": root_id},
                                               "trails": trails}},
                 {"type": "Level", "fields": {"current": 1, "max": MASTERY_CAP[rarity]}},
                 {"type": "WeaponExperience", "fields": {"level": {"ref": root_id}}}]
        # Skill components follow the weapon's own, in skill-id order: the normal attack first.
        comps += normal_attacks.skill_components(name)
        comps += skills.skill_components(name)
    return {"template": {"id": root_id, "name": name, "components": comps, "children": children}}


def accessory_fields(island, rarity, bonuses):
    out = {}
    k = RARITY_BOOST[rarity]
    for field, steps in bonuses:
        if field == "hp":
            out["healthMaxBonus"] = int(round2(HEALTH_STEP[island - 1] * steps * k))
        elif field == "mp":
            out["manaMaxBonus"] = int(round2(MANA_STEP[island - 1] * steps * k))
        else:
            out[field] = round(PCT_STEP[island - 1] * steps * k, 3)
    return out


def items():
    defs, summary = [], []
    table = [("FIGHTING", r + ([],)) for r in FIGHTING] + [("SWORD", r + ([],)) for r in SWORDS] + \
            [("FRUIT", r + ([],)) for r in FRUIT] + [("HAT", r) for r in HATS] + [("COAT", r) for r in COATS]
    for kind, (name, stem, frag_id, island, rarity, bonuses) in table:
        unlock, price = price_of(island, rarity, free=(name == "Combat"))
        folder = FOLDERS[kind]
        fname = file_name(name)
        weapon = kind in ("FIGHTING", "SWORD", "FRUIT")
        des_id = "sharw_saw_des" if stem == "shark_saw" else stem + "_des"
        fields = {"itemName": name, "itemType": kind, "unlockType": unlock, "rarity": rarity, "price": price,
                  "sellPrice": price // 4 if unlock == "GOLD" else (0 if unlock == "FREE" else price * 20),
                  "description": EN.get(des_id, ""), "localizationNameId": stem + "_name", "localizationDesId": des_id,
                  "icon": item_icon(fname)}
        if LINK_ITEM_TEMPLATES:
            fields["modelItem"] = {"asset": f"templates/items/{fname}"}
        if weapon:
            # The kit's humanoid moves for the weapon kind; two fruits have moves of their own.
            kind_clip = {"FIGHTING": "Fighting", "SWORD": "Sword", "FRUIT": "Fruit"}[kind]
            if name == "Flame Fruit":
                kind_clip = "FlameFruit"
            elif name == "Rubber Fruit":
                kind_clip = "RubberFruit"
            # Then each other body plan's moves for the kind, so a monster of
            # any shape that holds the weapon swings and runs with its own bones.
            own_kind = {"FIGHTING": "Fighting", "SWORD": "Sword", "FRUIT": "Fruit"}[kind]
            fields["controllers"] = [{"asset": f"anim/controllers/Humanoid.{kind_clip}"}] + [
                {"asset": f"anim/controllers/{plan}.{own_kind}"} for plan in OTHER_BODY_PLANS]
        else:
            fields.update(accessory_fields(island, rarity, bonuses))
        defs.append((f"Resources/ItemData/{folder}/{fname}", {"type": "WeaponData" if weapon else "AccessoryData",
                                                            "fields": fields}))
        write(f"templates/items/{fname}.json", item_template(name, kind, rarity))
        # The fragment: merged into the item (one at common rarity, up to 125 at legendary).
        amount = MERGE_AMOUNT[rarity]
        gold_price = price if unlock == "GOLD" else round2(island_gold(island) * 1.4)
        frag_price = max(5, round2(gold_price * 1.3 / amount))
        defs.append((f"Resources/ItemData/Fragment/{fname}_frag", {"type": "ItemData", "fields": {
            "itemName": name + "_frag", "itemType": "FLAGMENT", "unlockType": "GOLD", "rarity": rarity,
            "price": frag_price, "sellPrice": max(1, frag_price // 4), "description": "",
            "localizationNameId": frag_id, "localizationDesId": "merge_des",
            # A fragment shows its item's picture (the card's frame tells them apart).
            "icon": item_icon(fname)}}))
        summary.append((kind, name, island, rarity, unlock, price, MASTERY_CAP[rarity] if weapon else "-",
                        accessory_fields(island, rarity, bonuses) if not weapon else {}, frag_price, amount))
    return defs, summary


# ---------------------------------------------------------------- skins
# name, group, unlock, bonuses (melee, sword, fruit, defense), shirt, skin, hair, skirt, parts, vip body
SKIN_TONES = {"light": (0.98, 0.8, 0.64), "tan": (0.86, 0.62, 0.44), "brown": (0.62, 0.42, 0.28),
              "fish": (0.56, 0.72, 0.86), "ash": (0.85, 0.82, 0.78), "ember": (0.74, 0.4, 0.3)}
SKINS = [
    ("default", "Group1", "FREE", (0, 0, 0, 0), None, None, None, None, [], None),
    ("Dorvu", "Group1", "WATCH_ADS", (1, 0, 0, 1), (0.4, 0.62, 0.9), "light", (0.15, 0.12, 0.1), None, ["neckerchief"], None),
    ("grap", "Group1", "WATCH_ADS", (0, 2, 0, 0), (0.36, 0.66, 0.32), "tan", (0.95, 0.5, 0.15), None, ["goggles"], None),
    ("ken", "Group2", "WATCH_ADS", (3, 0, 0, 1), (0.97, 0.97, 0.95), "tan", (0.12, 0.1, 0.1), None, ["headband", "blackbelt"], None),
    ("mac", "Group2", "WATCH_ADS", (0, 2, 2, 0), (0.86, 0.22, 0.18), "light", (0.98, 0.82, 0.35), None, ["beard"], None),
    ("Brask", "Group2", "WATCH_ADS", (2, 0, 0, 2), (0.3, 0.45, 0.22), "brown", None, None, ["eyepatch", "beard"], None),
    ("Tavric", "Group3", "WATCH_ADS", (0, 4, 0, 2), (0.5, 0.28, 0.66), "light", (0.8, 0.82, 0.86), None, ["scarf"], None),
    ("Selka", "Group3", "WATCH_ADS", (0, 0, 4, 2), (0.2, 0.62, 0.62), "light", (0.98, 0.56, 0.7), (0.16, 0.5, 0.52), ["bow"], None),
    ("sasha", "Group3", "WATCH_ADS", (3, 0, 3, 0), (0.98, 0.55, 0.18), "tan", (0.14, 0.12, 0.14), (0.86, 0.22, 0.18), ["flower"], None),
    ("Quillon", "Group4", "WATCH_ADS", (0, 5, 2, 2), (0.16, 0.24, 0.5), "light", (0.95, 0.95, 0.95), None, ["monocle", "feather"], None),
    ("Ilvane", "Group4", "WATCH_ADS", (0, 0, 6, 3), (0.99, 0.9, 0.7), "light", (0.99, 0.92, 0.6), (0.97, 0.97, 0.95), ["circlet"], None),
    ("Corvel", "Group4", "WATCH_ADS", (4, 5, 0, 0), (0.18, 0.16, 0.2), "tan", (0.78, 0.18, 0.16), None, ["bandolier"], None),
    ("Feyr", "Group5", "WATCH_ADS", (0, 0, 7, 5), (0.3, 0.55, 0.26), "light", (0.7, 0.35, 0.18), (0.36, 0.66, 0.32), ["leafcrown"], None),
    ("sharks", "Group5", "WATCH_ADS", (7, 0, 0, 5), (0.2, 0.3, 0.45), "fish", (0.12, 0.16, 0.3), None, ["fin", "teeth"], None),
    ("Hesmir", "Group6", "WATCH_ADS", (0, 7, 9, 0), (0.62, 0.08, 0.12), "ash", (0.85, 0.86, 0.9), (0.16, 0.14, 0.16), ["horns"], None),
    ("Brenn", "Group6", "WATCH_ADS", (8, 0, 0, 8), (0.5, 0.32, 0.18), "tan", (0.85, 0.45, 0.15), None, ["beard", "belt"], None),
    ("Marrowgan", "Group7", "GEM", (12, 5, 0, 8), (0.95, 0.92, 0.82), "ash", None, None, ["skullpads"],
     {"shape": {"height": 1.12, "girth": 1.3, "head": 0.95, "armLength": 1.05, "legLength": 1.0},
      "palette": {"pants": (0.3, 0.26, 0.24), "shoes": (0.2, 0.18, 0.18), "accent": (0.62, 0.08, 0.12)}}),
    ("Volkar", "Group7", "GEM", (0, 8, 12, 5), (0.2, 0.16, 0.16), "ember", None, None, ["lavahorns", "lavacore"],
     {"shape": {"height": 1.15, "girth": 1.15, "head": 0.9, "armLength": 1.05, "legLength": 1.08},
      "palette": {"pants": (0.16, 0.12, 0.12), "shoes": (0.1, 0.08, 0.08), "accent": (1.0, 0.5, 0.1)}}),
]

SKIN_PARTS = {
    "neckerchief": ("COAT", [box("Knot", "red", (0.18, 0.1, 0.06), (0, 0.12, 0.18)),
                             box("Tail", "red", (0.08, 0.14, 0.02), (0.03, 0.02, 0.2), (0, 0, 15))]),
    "goggles": ("HAT", [cyl("Band", "leather", 0.258, 0.04, (0, -0.12, -0.01), seg=12),
                        cyl("LensL", "glowwater", 0.05, 0.05, (-0.08, -0.1, 0.24), (90, 0, 0), 8),
                        cyl("LensR", "glowwater", 0.05, 0.05, (0.08, -0.1, 0.24), (90, 0, 0), 8)]),
    "headband": ("HAT", [cyl("Band", "red", 0.258, 0.05, (0, -0.13, -0.01), seg=12),
                         box("TailL", "red", (0.04, 0.16, 0.02), (-0.03, -0.2, -0.26), (0, 0, 12)),
                         box("TailR", "red", (0.04, 0.16, 0.02), (0.03, -0.2, -0.26), (0, 0, -12))]),
    "blackbelt": ("COAT", [box("Belt", "black", (0.5, 0.06, 0.34), (0, -0.38, 0)),
                           box("Knot", "black", (0.08, 0.12, 0.02), (0.05, -0.44, 0.18), (0, 0, 20))]),
    "beard": ("HAT", [ball("Beard", "stem", 0.16, (0, -0.42, 0.1), (1.1, 0.9, 0.7), 8),
                      box("Moustache", "stem", (0.16, 0.03, 0.03), (0, -0.345, 0.235))]),
    "eyepatch": ("HAT", [box("Patch", "black", (0.09, 0.08, 0.02), (0.1, -0.22, 0.24)),
                         cyl("Strap", "black", 0.257, 0.02, (0, -0.18, -0.01), (0, 0, -20), 12)]),
    "scarf": ("COAT", [cyl("Wrap", "gold", 0.2, 0.08, (0, 0.17, 0.0), seg=10),
                       box("Tail", "gold", (0.08, 0.5, 0.03), (0.12, -0.05, -0.2), (-10, 0, 0))]),
    "bow": ("HAT", [ball("LoopL", "hotpink", 0.06, (-0.07, -0.02, -0.18), (1.2, 1, 0.5), 6),
                    ball("LoopR", "hotpink", 0.06, (0.07, -0.02, -0.18), (1.2, 1, 0.5), 6),
                    ball("Knot", "white", 0.03, (0, -0.02, -0.2))]),
    "flower": ("HAT", [ball("Petals", "white", 0.05, (0.2, -0.1, 0.1), (1, 1, 0.5), 6),
                       ball("Heart", "gold", 0.025, (0.21, -0.1, 0.125))]),
    "monocle": ("HAT", [cyl("Glass", "glowice", 0.055, 0.015, (0.1, -0.22, 0.245), (90, 0, 0), 10),
                        box("Chain", "gold", (0.01, 0.12, 0.01), (0.15, -0.29, 0.22))]),
    "feather": ("HAT", [box("Quill", "white", (0.03, 0.26, 0.01), (-0.2, 0.0, -0.05), (10, 0, 30)),
                        box("Vane", "sky", (0.06, 0.16, 0.012), (-0.24, 0.06, -0.06), (10, 0, 30))]),
    "circlet": ("HAT", [cyl("Ring", "gold", 0.258, 0.035, (0, -0.14, -0.01), seg=12),
                        ball("Gem", "glowice", 0.03, (0, -0.13, 0.26))]),
    "bandolier": ("COAT", [box("Sash", "leather", (0.08, 0.62, 0.38), (0, 0, 0), (0, 0, 40)),
                           *[box(f"Shell{i}", "gold", (0.03, 0.05, 0.02), (-0.1 + 0.06 * i, 0.1 - 0.06 * i, 0.2)) for i in range(4)]]),
    "leafcrown": ("HAT", [*[ball(f"Leaf{i}", "leaf", 0.06, (0.24 * math.cos(a), -0.12, 0.24 * math.sin(a)), (1, 0.4, 0.6), 6)
                            for i, a in enumerate([0.3, 1.1, 1.9, 2.7, 3.5, 4.3, 5.1, 5.9])]]),
    "fin": ("COAT", [cone("Fin", "shark", 0.08, 0.32, (0, 0.1, -0.2), (-80, 0, 0), 4)]),
    "teeth": ("HAT", [*[cone(f"Tooth{i}", "white", 0.012, 0.03, (-0.04 + 0.02 * i, -0.36, 0.22), (180, 0, 0), 3)
                        for i in range(5)]]),
    "horns": ("HAT", [cone("HornL", "black", 0.04, 0.18, (-0.14, -0.06, 0.0), (0, 0, 30), 5),
                      cone("HornR", "black", 0.04, 0.18, (0.14, -0.06, 0.0), (0, 0, -30), 5)]),
    "belt": ("COAT", [box("Belt", "leather", (0.5, 0.07, 0.34), (0, -0.38, 0)),
                      box("Buckle", "gold", (0.1, 0.08, 0.02), (0, -0.38, 0.18))]),
    "skullpads": ("COAT", [ball("PadL", "bone", 0.15, (-0.3, 0.16, 0), (1, 0.8, 1), 8),
                           ball("PadR", "bone", 0.15, (0.3, 0.16, 0), (1, 0.8, 1), 8),
                           ball("EyeL", "black", 0.03, (-0.3, 0.17, 0.14)), ball("EyeR", "black", 0.03, (0.3, 0.17, 0.14)),
                           box("Plate", "bone", (0.4, 0.24, 0.04), (0, 0, 0.18))]),
    "lavahorns": ("HAT", [cone("HornL", "black", 0.06, 0.26, (-0.15, -0.05, 0.0), (0, 0, 28), 5),
                          cone("HornR", "black", 0.06, 0.26, (0.15, -0.05, 0.0), (0, 0, -28), 5),
                          ball("Brow", "glowfire", 0.04, (0, -0.12, 0.24))]),
    "lavacore": ("COAT", [ball("Core", "glowfire", 0.09, (0, 0.02, 0.17), (1, 1, 0.4), 8),
                          box("Crack1", "glowfire", (0.02, 0.22, 0.01), (-0.1, -0.05, 0.17), (0, 0, 25)),
                          box("Crack2", "glowfire", (0.02, 0.2, 0.01), (0.12, -0.02, 0.17), (0, 0, -30))]),
}


def colour_material(path, name, c):
    write(path + ".json", {"type": "Material", "fields": {"name": name, "color": [*c, 1]}})
    return {"asset": path}


def skins():
    defs, summary = [], []
    for (name, groupname, unlock, (melee, sword, fruit, defense), shirt, tone, hair, skirt, parts, vip) in SKINS:
        fields = {"skinName": name, "unlockType": unlock, "skinGroup": groupname,
                  "baseType": "VIP" if vip else "QUEMBA",
                  "meleeBonus": melee, "fruitBonus": fruit, "swordBonus": sword, "defenseBonus": defense,
                  "icon": skin_icon(name)}
        base = f"materials/skins/{name}"
        if name != "default":
            fields["bodyMaterial"] = colour_material(base + "_body", name + "_body", shirt)
            fields["faceMaterial"] = colour_material(base + "_face", name + "_face", SKIN_TONES[tone])
            if hair:
                fields["hairMaterial"] = colour_material(base + "_hair", name + "_hair", hair)
            if skirt:
                fields["skirtMaterial"] = colour_material(base + "_skirt", name + "_skirt", skirt)
        else:
            pal = {"shirt": (0.9, 0.36, 0.26), "skin": (0.98, 0.8, 0.64), "hair": (0.55, 0.3, 0.16)}
            fields["bodyMaterial"] = colour_material(base + "_body", "default_body", pal["shirt"])
            fields["faceMaterial"] = colour_material(base + "_face", "default_face", pal["skin"])
            fields["hairMaterial"] = colour_material(base + "_hair", "default_hair", pal["hair"])
        if parts:
            children, refs = [], []
            for i, p in enumerate(parts):
                position, meshes = SKIN_PARTS[p]
                refs.append({"ref": 10 + i})
                children.append({"id": 10 + i, "name": p, "position": [0, 0, 0], "components": [
                    {"type": "SkinModel", "fields": {"usingPostion": position}}], "children": meshes})
            write(f"templates/skins/{name}.json", {"template": {"id": 1, "name": name + "Skin", "components": [
                {"type": "Skin", "fields": {"skinName": name, "models": refs}}], "children": children}})
            if LINK_SKIN_TEMPLATES:
                fields["skinModelTemplate"] = {"asset": f"templates/skins/{name}"}
        if vip:
            palette = {k: [*v, 1] for k, v in vip["palette"].items()}
            palette["shirt"] = [*shirt, 1]
            palette["skin"] = [*SKIN_TONES[tone], 1]
            write(f"templates/bodies/{name}.json", {"template": {"id": 1, "name": name + "Body", "components": [
                {"type": "Body", "fields": {"plan": {"asset": "anim/bodies/Humanoid"}, "shape": vip["shape"],
                                            "palette": palette, "hair": False}},
                {"type": "Animator", "fields": {}},
                {"type": "ModelBase", "fields": {}}]}})
            if LINK_SKIN_TEMPLATES:
                fields["baseModel"] = {"asset": f"templates/bodies/{name}"}
        defs.append((f"Resources/SkinData/{name}", {"type": "SkinData", "fields": fields}))
        summary.append((name, groupname, unlock, melee, sword, fruit, defense, "VIP" if vip else "default body"))
    return defs, summary


def main():
    with open(os.path.join(ASSETS, "Resources", "LanguageData.json")) as f:
        EN.update(json.load(f)["fields"]["countryLanguages"]["en"]["countryTmps"])
    material_files()
    normal_attacks.write_assets(write)
    skills.write_assets(write)
    write("templates/effects/skills/ThrownHook.json", thrown_hook())
    item_defs, item_summary = items()
    skin_defs, skin_summary = skins()
    for path, data in item_defs + skin_defs:
        write(path + ".json", data)
    rewards.write_assets(write, {d["fields"]["itemName"] for _, d in item_defs},
                         {d["fields"]["skinName"] for _, d in skin_defs}, file_name)
    wooden_script, golden_script = store.write_assets(
        write, {d["fields"]["itemName"]: p for p, d in item_defs if d["fields"]["itemType"] != "FLAGMENT"})
    item_paths = [{"asset": p} for p, _ in item_defs]
    skin_paths = [{"asset": p} for p, _ in skin_defs]
    db_path = os.path.join(ASSETS, "Resources", "GameDatabase.json")
    with open(db_path) as f:
        db = json.load(f)
    for comp in db["template"]["components"]:
        if comp["type"] == "GameDatabase":
            comp["fields"]["itemsData"] = item_paths
            comp["fields"]["skinsData"] = skin_paths
            # Chests and wheels draw from every full item; fragments come from drops.
            comp["fields"]["gachaItems"] = [{"asset": p} for p, d in item_defs if d["fields"]["itemType"] != "FLAGMENT"]
            comp["fields"]["woodenChessRewardScript"] = wooden_script
            comp["fields"]["godenChessRewardScript"] = golden_script
    write("Resources/GameDatabase.json", db)
    # Monsters drop fragments and the first island's common items.
    write("Resources/MonsterItems.json", {"type": "PoolItemData", "fields": {"data": [
        {"asset": p} for p, d in item_defs if d["fields"]["itemType"] == "FLAGMENT" or d["fields"]["rarity"] == "COMMON"]}})
    print("island gold:", [round(island_gold(n)) for n in range(1, 7)])
    for row in item_summary:
        print(*row, sep=" | ")
    for row in skin_summary:
        print(*row, sep=" | ")


if __name__ == "__main__":
    main()
