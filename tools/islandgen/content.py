# The islands' content tables: monster kinds, their looks, the rival
# fighters' data and each island's layout and palette. make_islands.py turns
# them into assets.

# Experience of a kill at level L follows the level table's pace
# (about 10 x 1.0476^(L-1), see tools/leveltable); gold is half of that,
# health grows a little faster than the player's damage so later kills take
# longer. A boss is worth six normal kills and has eight times the health.
PACE = 1.0476


def exp_at(level):
    return 10 * PACE ** (level - 1)


def health_at(level):
    # A fresh player hits for about 10 (every blow deals its stat share plus
    # 10), so the first levels are softer: a level-2 bandit falls in about six
    # blows of the first fighting style, and from level 6 on the curve holds.
    return 120 * 1.055 ** (level - 1) * min(1.0, (level + 2) / 8)


# name, text id, island, level, plan, controller kind, weapon item (one
# with a normal attack), boss, aggressive, look, and the monster class when
# the kind has one of its own (cls, else Monster)
MONSTERS = [
    # Island 1: bandits and monkeys of the jungle cove, the axe chief.
    dict(name="Bandit", text="bandit", island=1, level=2, plan="Humanoid", kind="Sword", weapon="Cutlass",
         cls="BanditBot",
         palette={"shirt": [0.62, 0.24, 0.2, 1], "pants": [0.36, 0.26, 0.2, 1], "shoes": [0.24, 0.16, 0.12, 1],
                  "hair": [0.2, 0.13, 0.1, 1], "accent": [0.4, 0.3, 0.2, 1]},
         extras=["bandana_red"]),
    dict(name="Monkey", text="monkey", island=1, level=6, plan="Brute", kind="Fighting", weapon="Combat",
         cls="MonkeyBot",
         shape={"height": 0.62, "head": 1.35, "girth": 0.8, "armLength": 1.3, "legLength": 0.8},
         palette={"skin": [0.6, 0.38, 0.22, 1], "belly": [0.93, 0.76, 0.55, 1], "cloth": [0.6, 0.38, 0.22, 1],
                  "strap": [0.5, 0.3, 0.17, 1], "dark": [0.42, 0.26, 0.15, 1], "ivory": [0.6, 0.38, 0.22, 1],
                  "eye": [0.15, 0.1, 0.08, 1]},
         extras=["monkey_tail"]),
    dict(name="Axe", text="axe", island=1, level=12, plan="Humanoid", kind="Sword", weapon="Iron Mace", boss=True,
         cls="AxeBoss",
         shape={"height": 1.2, "girth": 1.5, "head": 0.95},
         palette={"shirt": [0.3, 0.22, 0.2, 1], "pants": [0.22, 0.18, 0.16, 1], "skin": [0.86, 0.62, 0.46, 1],
                  "hair": [0.62, 0.22, 0.12, 1], "accent": [0.85, 0.6, 0.2, 1]},
         extras=["horned_helmet"]),
    # Island 2: the training grounds in the highland jungle, its gorillas and their king.
    dict(name="Trainee", text="trainee", island=2, level=16, plan="Humanoid", kind="Fighting", weapon="Combat",
         cls="TraineeBot",
         palette={"shirt": [0.97, 0.95, 0.9, 1], "pants": [0.97, 0.95, 0.9, 1], "accent": [0.15, 0.13, 0.12, 1],
                  "shoes": [0.3, 0.22, 0.16, 1], "hair": [0.12, 0.1, 0.1, 1]},
         extras=["headband"]),
    dict(name="Gorilla", text="gorilla", island=2, level=22, plan="Brute", kind="Fighting", weapon="Combat",
         shape={"height": 1.05, "girth": 1.15, "armLength": 1.2},
         palette={"skin": [0.3, 0.28, 0.3, 1], "belly": [0.55, 0.5, 0.5, 1], "cloth": [0.3, 0.28, 0.3, 1],
                  "strap": [0.24, 0.22, 0.24, 1], "dark": [0.2, 0.18, 0.2, 1], "ivory": [0.3, 0.28, 0.3, 1],
                  "eye": [0.9, 0.6, 0.2, 1]}),
    dict(name="TheGorillaKing", text="the_gorilla_king", island=2, level=28, plan="Brute", kind="Fighting",
         weapon="Superhuman", boss=True, shape={"height": 1.15, "girth": 1.25, "armLength": 1.25},
         palette={"skin": [0.18, 0.16, 0.18, 1], "belly": [0.42, 0.38, 0.4, 1], "cloth": [0.72, 0.16, 0.16, 1],
                  "strap": [0.9, 0.7, 0.2, 1], "dark": [0.12, 0.1, 0.12, 1], "ivory": [0.18, 0.16, 0.18, 1],
                  "eye": [1.0, 0.3, 0.2, 1]},
         extras=["crown"]),
    # Island 3: the pirates' bay, their brute and the bomb man.
    dict(name="Pirate", text="pirate", island=3, level=31, plan="Humanoid", kind="Sword", weapon="Cutlass",
         palette={"shirt": [0.92, 0.9, 0.84, 1], "pants": [0.2, 0.3, 0.55, 1], "accent": [0.75, 0.2, 0.18, 1],
                  "shoes": [0.2, 0.14, 0.1, 1], "hair": [0.25, 0.16, 0.1, 1]},
         extras=["tricorn"]),
    dict(name="Brute", text="brute", island=3, level=37, plan="Brute", kind="Sword", weapon="Iron Mace"),
    dict(name="Boomman", text="boomman", island=3, level=43, plan="Round", kind="Fruit", weapon="Bomb Fruit",
         boss=True, shape={"height": 1.2, "girth": 1.1},
         palette={"body": [0.2, 0.2, 0.24, 1], "belly": [0.35, 0.35, 0.4, 1], "leaf": [0.2, 0.2, 0.24, 1],
                  "dark": [0.14, 0.14, 0.16, 1], "blush": [0.95, 0.4, 0.25, 1], "eye": [1.0, 0.85, 0.3, 1]},
         extras=["fuse"]),
    # Island 4: the fishmen's reef and the shark.
    dict(name="FishmanWarrior", text="fishman_warrior", island=4, level=46, plan="Humanoid", kind="Fighting",
         weapon="Water Kung Fu",
         palette={"skin": [0.45, 0.72, 0.74, 1], "shirt": [0.95, 0.62, 0.3, 1], "pants": [0.2, 0.45, 0.5, 1],
                  "hair": [0.2, 0.42, 0.5, 1], "blush": [0.4, 0.62, 0.66, 1], "shoes": [0.2, 0.42, 0.5, 1]},
         extras=["head_fin"]),
    dict(name="FishmanCommando", text="fishman_commando", island=4, level=52, plan="Humanoid", kind="Sword",
         weapon="Twin Hooks", shape={"height": 1.08, "girth": 1.1},
         palette={"skin": [0.36, 0.58, 0.66, 1], "shirt": [0.3, 0.42, 0.3, 1], "pants": [0.25, 0.32, 0.24, 1],
                  "hair": [0.16, 0.3, 0.4, 1], "blush": [0.32, 0.52, 0.6, 1], "accent": [0.9, 0.75, 0.3, 1]},
         extras=["head_fin", "goggles"]),
    dict(name="Shark", text="shark", island=4, level=58, plan="Brute", kind="Sword", weapon="Shark Saw", boss=True,
         shape={"height": 1.1, "girth": 1.1},
         palette={"skin": [0.42, 0.54, 0.66, 1], "belly": [0.95, 0.95, 0.92, 1], "cloth": [0.18, 0.26, 0.42, 1],
                  "strap": [0.9, 0.7, 0.2, 1], "dark": [0.3, 0.4, 0.52, 1], "ivory": [0.98, 0.98, 0.96, 1],
                  "eye": [0.1, 0.1, 0.12, 1]},
         extras=["dorsal_fin"]),
    # Island 5: the desert bandits and officers of the dunes, and the great beast Boddy.
    dict(name="DesertBandit", text="desert_bandit", island=5, level=61, plan="Humanoid", kind="Sword",
         weapon="Jitte",
         palette={"shirt": [0.85, 0.7, 0.48, 1], "pants": [0.6, 0.45, 0.3, 1], "accent": [0.7, 0.25, 0.2, 1],
                  "skin": [0.8, 0.58, 0.4, 1], "shoes": [0.45, 0.3, 0.2, 1]},
         extras=["turban"]),
    dict(name="DesertOfficer", text="desert_officer", island=5, level=67, plan="Humanoid", kind="Sword",
         weapon="Dual Katana", shape={"height": 1.06},
         palette={"shirt": [0.62, 0.58, 0.4, 1], "pants": [0.5, 0.46, 0.32, 1], "accent": [0.9, 0.72, 0.25, 1],
                  "shoes": [0.25, 0.18, 0.14, 1], "hair": [0.15, 0.12, 0.1, 1]},
         extras=["officer_cap"]),
    dict(name="Boddy", text="boddy", island=5, level=73, plan="Quadruped", kind="Fighting", weapon="Electric",
         boss=True, shape={"height": 1.3, "girth": 1.2},
         palette={"fur": [0.86, 0.6, 0.32, 1], "dark": [0.55, 0.32, 0.18, 1], "snout": [0.7, 0.45, 0.3, 1],
                  "ivory": [0.98, 0.94, 0.82, 1], "hoof": [0.3, 0.2, 0.14, 1]},
         extras=["back_spikes"]),
    # Island 6: the snow bandits of the peaks, the snowmen and the yeti.
    dict(name="SnowBandit", text="snow_bandit", island=6, level=77, plan="Humanoid", kind="Sword", weapon="Cutlass",
         palette={"shirt": [0.42, 0.5, 0.62, 1], "pants": [0.3, 0.3, 0.36, 1], "accent": [0.95, 0.93, 0.9, 1],
                  "shoes": [0.3, 0.22, 0.18, 1], "blush": [1.0, 0.55, 0.55, 1]},
         extras=["fur_hat"]),
    dict(name="SnowMan", text="snow_man", island=6, level=85, plan="Round", kind="Fighting", weapon="Combat",
         shape={"height": 1.05},
         palette={"body": [0.96, 0.97, 1.0, 1], "belly": [0.88, 0.92, 0.98, 1], "leaf": [0.45, 0.3, 0.2, 1],
                  "dark": [0.8, 0.86, 0.95, 1], "blush": [0.9, 0.7, 0.75, 1]},
         extras=["carrot", "top_hat"]),
    dict(name="Yeti", text="yeti", island=6, level=95, plan="Brute", kind="Fighting", weapon="Superhuman", boss=True,
         shape={"height": 1.2, "girth": 1.2, "armLength": 1.15},
         palette={"skin": [0.93, 0.95, 0.98, 1], "belly": [0.68, 0.8, 0.92, 1], "cloth": [0.93, 0.95, 0.98, 1],
                  "strap": [0.7, 0.82, 0.94, 1], "dark": [0.55, 0.68, 0.82, 1], "ivory": [0.75, 0.88, 1.0, 1],
                  "eye": [0.2, 0.5, 0.9, 1]}),
]

# Extra parts: anchor, shape, size, offset, turn, colour.
EXTRAS = {
    "bandana_red": [("HatAnchor", "Sphere", [0.52, 0.16, 0.5], [0, -0.16, 0], [0, 0, 0], [0.85, 0.2, 0.16, 1]),
                    ("HatAnchor", "Box", [0.1, 0.08, 0.2], [0, -0.18, -0.26], [30, 0, 0], [0.85, 0.2, 0.16, 1])],
    "monkey_tail": [("HipHolster", "Capsule", [0.09, 0.7, 0.09], [0.24, 0.1, -0.3], [-55, 0, 0],
                     [0.5, 0.3, 0.17, 1])],
    "horned_helmet": [("HatAnchor", "Sphere", [0.56, 0.34, 0.54], [0, -0.1, 0], [0, 0, 0], [0.55, 0.55, 0.58, 1]),
                      ("HatAnchor", "Cone", [0.1, 0.34, 0.1], [0.27, 0.06, 0], [0, 0, -50], [0.98, 0.94, 0.82, 1]),
                      ("HatAnchor", "Cone", [0.1, 0.34, 0.1], [-0.27, 0.06, 0], [0, 0, 50], [0.98, 0.94, 0.82, 1])],
    "headband": [("HatAnchor", "Cylinder", [0.52, 0.07, 0.5], [0, -0.2, 0], [0, 0, 0], [0.85, 0.18, 0.16, 1])],
    "crown": [("HatAnchor", "Cylinder", [0.34, 0.14, 0.34], [0, -0.02, 0], [0, 0, 0], [0.96, 0.76, 0.2, 1]),
              ("HatAnchor", "Cone", [0.07, 0.14, 0.07], [0.12, 0.1, 0], [0, 0, 0], [0.96, 0.76, 0.2, 1]),
              ("HatAnchor", "Cone", [0.07, 0.14, 0.07], [-0.12, 0.1, 0], [0, 0, 0], [0.96, 0.76, 0.2, 1]),
              ("HatAnchor", "Cone", [0.07, 0.14, 0.07], [0, 0.1, 0.12], [0, 0, 0], [0.96, 0.76, 0.2, 1])],
    "tricorn": [("HatAnchor", "Cylinder", [0.66, 0.05, 0.62], [0, -0.06, 0], [0, 0, 0], [0.16, 0.14, 0.14, 1]),
                ("HatAnchor", "Cone", [0.44, 0.3, 0.44], [0, 0.08, 0], [0, 0, 0], [0.16, 0.14, 0.14, 1])],
    "fuse": [("HatAnchor", "Cylinder", [0.08, 0.22, 0.08], [0, 0.1, 0], [0, 0, 0], [0.6, 0.5, 0.4, 1]),
             ("HatAnchor", "Sphere", [0.14, 0.14, 0.14], [0, 0.26, 0], [0, 0, 0], [1.0, 0.72, 0.2, 1])],
    "head_fin": [("HatAnchor", "Cone", [0.06, 0.36, 0.3], [0, -0.06, -0.06], [-20, 0, 0], [0.95, 0.55, 0.35, 1])],
    "goggles": [("HatAnchor", "Box", [0.46, 0.1, 0.08], [0, -0.32, 0.23], [0, 0, 0], [0.2, 0.2, 0.22, 1])],
    "dorsal_fin": [("CoatAnchor", "Cone", [0.08, 0.55, 0.4], [0, 0.35, -0.3], [-25, 0, 0], [0.42, 0.54, 0.66, 1])],
    "turban": [("HatAnchor", "Sphere", [0.56, 0.3, 0.56], [0, -0.08, 0], [0, 0, 0], [0.96, 0.92, 0.82, 1]),
               ("HatAnchor", "Box", [0.4, 0.12, 0.1], [0, -0.36, 0.22], [0, 0, 0], [0.7, 0.25, 0.2, 1])],
    "officer_cap": [("HatAnchor", "Cylinder", [0.46, 0.16, 0.46], [0, -0.06, 0], [0, 0, 0], [0.5, 0.46, 0.3, 1]),
                    ("HatAnchor", "Box", [0.3, 0.03, 0.18], [0, -0.13, 0.24], [0, 0, 0], [0.2, 0.16, 0.12, 1])],
    "back_spikes": [("CoatAnchor", "Cone", [0.12, 0.3, 0.12], [0, 0.3, -0.1], [0, 0, 0], [0.55, 0.32, 0.18, 1]),
                    ("CoatAnchor", "Cone", [0.12, 0.3, 0.12], [0, 0.3, 0.15], [0, 0, 0], [0.55, 0.32, 0.18, 1]),
                    ("CoatAnchor", "Cone", [0.12, 0.26, 0.12], [0, 0.26, -0.35], [0, 0, 0], [0.55, 0.32, 0.18, 1])],
    "fur_hat": [("HatAnchor", "Cylinder", [0.5, 0.26, 0.5], [0, -0.02, 0], [0, 0, 0], [0.95, 0.93, 0.9, 1])],
    "carrot": [("ChestAnchor", "Cone", [0.08, 0.3, 0.08], [0, 0.2, 0.04], [90, 0, 0], [1.0, 0.55, 0.15, 1])],
    "top_hat": [("HatAnchor", "Cylinder", [0.5, 0.04, 0.5], [0, 0.0, 0], [0, 0, 0], [0.16, 0.14, 0.16, 1]),
                ("HatAnchor", "Cylinder", [0.32, 0.34, 0.32], [0, 0.17, 0], [0, 0, 0], [0.16, 0.14, 0.16, 1])],
}

# The rival fighters' names; each island takes its own slice.
FIGHTER_NAMES = [
    "Kaito", "Mira", "Dox", "Lena", "Rook", "Tama", "Juno", "Pip", "Zed", "Noor", "Bram", "Suki", "Vex", "Ola",
    "Finn", "Ivy", "Taro", "Kiko", "Remy", "Sol", "Anya", "Bo", "Cass", "Duro", "Elio", "Faye", "Gus", "Hana",
    "Ike", "Jade", "Kofi", "Lux", "Milo", "Nell", "Oren", "Pia",
]

# Per island: hats, coats, weapons and skins the rival fighters roll from,
# and their level range (minimum included, maximum not), inside the island's levels.
FIGHTERS = {
    1: dict(levels=(3, 14), hats=["StrawHat", "ClothHat"], coats=["PinkCoat", "BlueSpikes"],
            weapons=["Fighting/Combat", "Sword/Cutlass"]),
    2: dict(levels=(16, 29), hats=["ClothHat", "MarineCap", "ZebraCap"], coats=["BlueSpikes", "RedSpikes"],
            weapons=["Fighting/Combat", "Sword/Cutlass", "Sword/Jitte", "Fighting/DarkStep"]),
    3: dict(levels=(31, 44), hats=["ZebraCap", "CoolShades", "SwordsmanHat"], coats=["RedSpikes", "BlackCape"],
            weapons=["Sword/IronMace", "Fruit/ChopFruit", "Fruit/BombFruit", "Fighting/DarkStep"]),
    4: dict(levels=(46, 59), hats=["SwordsmanHat", "TopHat", "SwanGlasses"], coats=["WhiteCoat", "BlackSpikes"],
            weapons=["Fighting/WaterKungFu", "Sword/TwinHooks", "Fruit/RubberFruit", "Fruit/FlameFruit"]),
    5: dict(levels=(61, 74), hats=["TopHat", "ChoppaHat", "SwanGlasses"], coats=["DarkCoat", "TomoeRing"],
            weapons=["Sword/DualKatana", "Fruit/SandFruit", "Fighting/Electric", "Fruit/IceFruit"]),
    6: dict(levels=(76, 100), hats=["ChoppaHat", "GhoulMask", "WarriorHelmet"],
            coats=["WhiteAngelWings", "BlackAngelWings", "TomoeRing"],
            weapons=["Sword/SharkSaw", "Sword/DarkSword", "Fruit/LightFruit", "Fighting/DragonBreath"]),
}

# Drop rows by island: fragments of rising rarity, and now and then a
# common fighting style.
DROPS = {
    1: [("COMMON", "FLAG", 1, 2, 0.8), ("UNCOMMON", "FLAG", 1, 1, 0.2)],
    2: [("COMMON", "FLAG", 1, 3, 0.6), ("UNCOMMON", "FLAG", 1, 2, 0.35), ("RARE", "FLAG", 1, 1, 0.05)],
    3: [("COMMON", "FLAG", 2, 3, 0.45), ("UNCOMMON", "FLAG", 1, 2, 0.4), ("RARE", "FLAG", 1, 1, 0.15)],
    4: [("UNCOMMON", "FLAG", 1, 3, 0.55), ("RARE", "FLAG", 1, 2, 0.4), ("LEGENDARY", "FLAG", 1, 1, 0.05)],
    5: [("UNCOMMON", "FLAG", 2, 3, 0.4), ("RARE", "FLAG", 1, 2, 0.5), ("LEGENDARY", "FLAG", 1, 1, 0.1)],
    6: [("RARE", "FLAG", 1, 3, 0.65), ("LEGENDARY", "FLAG", 1, 2, 0.35)],
}
BOSS_DROPS = {
    1: [("UNCOMMON", "FLAG", 2, 3, 0.8), ("RARE", "FLAG", 1, 1, 0.2)],
    2: [("UNCOMMON", "FLAG", 2, 4, 0.6), ("RARE", "FLAG", 1, 2, 0.4)],
    3: [("RARE", "FLAG", 1, 3, 0.8), ("LEGENDARY", "FLAG", 1, 1, 0.2)],
    4: [("RARE", "FLAG", 2, 3, 0.7), ("LEGENDARY", "FLAG", 1, 1, 0.3)],
    5: [("RARE", "FLAG", 2, 4, 0.6), ("LEGENDARY", "FLAG", 1, 2, 0.4)],
    6: [("LEGENDARY", "FLAG", 1, 3, 1.0)],
}

# Island layouts. Positions in metres from the island's centre (x east, z
# north); the coast radius is R times the lobes' swing; hills are
# (x, z, height, radius). Areas are listed in the map's table order, the
# boss's last.
ISLANDS = [
    dict(index=1, theme="jungle", seed=101, R=40, lobes=[(0.10, 2, 0.4), (0.07, 3, 2.1), (0.04, 5, 0.7)],
         hills=[(-14, 14, 6, 14), (14, 16, 4, 11), (16, -18, 2.5, 10), (-20, -6, 3, 9)],
         village=(2, -10), landing=-1.35, areas=[("Bandit Camp", -18.6, -2.3), ("Monkey Grove", 18, 8)],
         boss=("Axe's Lair", -6, 28), monsters={"Bandit Camp": "Bandit", "Monkey Grove": "Monkey"},
         boss_kind="Axe"),
    dict(index=2, theme="highland", seed=202, R=42, lobes=[(0.14, 2, 1.6), (0.06, 3, 0.2), (0.05, 6, 1.1)],
         hills=[(0, 10, 9, 18), (-18, -10, 4, 10), (18, -12, 3, 10)],
         village=(-4, -18), landing=-1.0, areas=[("Training Yard", -18, 4), ("Gorilla Woods", 18, 2)],
         boss=("King's Rock", 2, 22), monsters={"Training Yard": "Trainee", "Gorilla Woods": "Gorilla"},
         boss_kind="TheGorillaKing"),
    dict(index=3, theme="pirate", seed=303, R=41, lobes=[(0.18, 1, 0.3), (0.08, 3, 1.9), (0.05, 4, 2.8)],
         hills=[(16, 14, 7, 14), (-16, 14, 4, 10), (14, -14, 3, 9)],
         village=(-10, -8), landing=3.6, areas=[("Pirate Docks", 9.7, -18.9), ("Brute Hollow", -22, 16)],
         boss=("Powder Hill", 16, 20), monsters={"Pirate Docks": "Pirate", "Brute Hollow": "Brute"},
         boss_kind="Boomman"),
    dict(index=4, theme="reef", seed=404, R=39, lobes=[(0.12, 2, 2.5), (0.10, 3, 0.9), (0.06, 5, 1.5)],
         hills=[(-8, 10, 4, 16), (12, -10, 3.5, 12), (-16, -14, 2.5, 8)],
         village=(18, 2), landing=0.15, areas=[("Coral Shore", 4, -14), ("Kelp Ridge", 2, 22)],
         boss=("Shark Lagoon", -24, 10), monsters={"Coral Shore": "FishmanWarrior", "Kelp Ridge": "FishmanCommando"},
         boss_kind="Shark"),
    dict(index=5, theme="desert", seed=505, R=44, lobes=[(0.09, 2, 0.9), (0.09, 3, 2.6), (0.05, 7, 0.4)],
         hills=[(14, 14, 5, 12), (-16, 12, 6, 11), (0, -20, 3, 12), (20, -10, 2.5, 8)],
         village=(-12, -10), landing=-2.4, areas=[("Dune Camp", -24, 10), ("Officers' Fort", 16, -16)],
         boss=("Boddy's Pit", 16, 24), monsters={"Dune Camp": "DesertBandit", "Officers' Fort": "DesertOfficer"},
         boss_kind="Boddy"),
    dict(index=6, theme="snow", seed=606, R=42, lobes=[(0.13, 2, 2.9), (0.07, 4, 0.6), (0.05, 5, 1.9)],
         hills=[(0, 16, 7.5, 18), (-20, -4, 5, 10), (18, -2, 4, 10)],
         village=(0, -16), landing=-1.57, areas=[("Frost Camp", -16, 0), ("Snowman Field", 18, 8)],
         boss=("Yeti's Peak", 0, 26), monsters={"Frost Camp": "SnowBandit", "Snowman Field": "SnowMan"},
         boss_kind="Yeti"),
]

# Colours per theme: ground, sand, path, rock, wall, roof, wood, leaves,
# second leaves, sea, sky, flower.
THEMES = {
    "jungle": dict(ground=[0.45, 0.7, 0.32], sand=[0.96, 0.86, 0.62], path=[0.78, 0.6, 0.4], rock=[0.6, 0.58, 0.55],
                   wall=[0.96, 0.86, 0.7], roof=[0.85, 0.42, 0.25], wood=[0.55, 0.36, 0.22],
                   leaves=[0.3, 0.62, 0.26], leaves2=[0.45, 0.72, 0.3], sea=[0.2, 0.6, 0.75], sky=[0.6, 0.82, 0.95],
                   flower=[0.98, 0.5, 0.45], trees=("broadleaf", "palm")),
    "highland": dict(ground=[0.5, 0.66, 0.34], sand=[0.92, 0.84, 0.64], path=[0.72, 0.56, 0.38],
                     rock=[0.58, 0.55, 0.52], wall=[0.92, 0.82, 0.66], roof=[0.62, 0.3, 0.22],
                     wood=[0.5, 0.32, 0.2], leaves=[0.26, 0.52, 0.24], leaves2=[0.38, 0.62, 0.26],
                     sea=[0.2, 0.55, 0.72], sky=[0.62, 0.8, 0.92], flower=[0.98, 0.8, 0.35],
                     trees=("broadleaf", "broadleaf", "pine")),
    "pirate": dict(ground=[0.58, 0.68, 0.34], sand=[0.95, 0.82, 0.58], path=[0.7, 0.52, 0.36], rock=[0.5, 0.48, 0.48],
                   wall=[0.82, 0.7, 0.55], roof=[0.35, 0.32, 0.4], wood=[0.45, 0.3, 0.2], leaves=[0.36, 0.6, 0.26],
                   leaves2=[0.5, 0.68, 0.28], sea=[0.16, 0.5, 0.7], sky=[0.7, 0.8, 0.9], flower=[0.95, 0.3, 0.3],
                   trees=("palm", "palm", "broadleaf")),
    "reef": dict(ground=[0.52, 0.76, 0.44], sand=[0.98, 0.9, 0.72], path=[0.86, 0.74, 0.56], rock=[0.62, 0.66, 0.7],
                 wall=[0.92, 0.94, 0.9], roof=[0.25, 0.6, 0.68], wood=[0.6, 0.42, 0.28], leaves=[0.3, 0.66, 0.4],
                 leaves2=[0.42, 0.76, 0.44], sea=[0.16, 0.7, 0.74], sky=[0.62, 0.88, 0.95], flower=[1.0, 0.55, 0.62],
                 trees=("palm", "palm", "coral")),
    "desert": dict(ground=[0.9, 0.74, 0.48], sand=[0.98, 0.88, 0.66], path=[0.78, 0.58, 0.38], rock=[0.8, 0.52, 0.36],
                   wall=[0.94, 0.8, 0.6], roof=[0.8, 0.45, 0.3], wood=[0.55, 0.38, 0.24], leaves=[0.4, 0.6, 0.3],
                   leaves2=[0.5, 0.66, 0.32], sea=[0.18, 0.58, 0.72], sky=[0.95, 0.86, 0.68],
                   flower=[0.95, 0.4, 0.5], trees=("cactus", "cactus", "palm")),
    "snow": dict(ground=[0.92, 0.95, 0.98], sand=[0.8, 0.78, 0.72], path=[0.7, 0.74, 0.82], rock=[0.55, 0.6, 0.68],
                 wall=[0.7, 0.5, 0.36], roof=[0.92, 0.95, 1.0], wood=[0.45, 0.3, 0.22], leaves=[0.22, 0.44, 0.36],
                 leaves2=[0.3, 0.52, 0.42], sea=[0.2, 0.45, 0.62], sky=[0.78, 0.86, 0.94], flower=[0.6, 0.8, 1.0],
                 trees=("pine", "pine", "pine")),
}
