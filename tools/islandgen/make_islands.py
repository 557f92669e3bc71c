#!/usr/bin/env python3
"""Writes the six island scenes, the monster definitions and templates, the
rival fighters' data and the islands' materials from the tables in content.py.

Run by hand from the repository root when the tables change:
    python3 tools/islandgen/make_islands.py
The output is committed; the build bakes each island's navigation mesh from
its scene (tools/navbake). The same tables always give the same files.
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content import (BOSS_DROPS, DROPS, EXTRAS, FIGHTER_NAMES, FIGHTERS, ISLANDS, MONSTERS, THEMES,  # noqa: E402
                     exp_at, health_at)
from characters import CHAT_PALETTE, CHAT_RANGE, SHOP_RANGE, chat_character, quest_giver_parts, shop_keeper  # noqa: E402
from quests import quest_giver, write_quests  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

COLUMNS = 73
CELL = 1.6
HALF = (COLUMNS - 1) * CELL / 2
SAND_TOP = 0.75
PATH_PASSES = 2
# How far a camp's monster follows a target from its place: past its wander
# and its sight (6 + 5 m), short of the village, where a player comes back.
CAMP_LEASH = 13.0
LAYER_GROUND, LAYER_SELECTOR, LAYER_MONSTER, LAYER_PLAYER, LAYER_INTERACT, LAYER_TRANSPARENT = 1, 2, 3, 4, 5, 6


def r3(v):
    return [r3(x) if isinstance(x, (list, tuple)) else round(float(x), 3) for x in v]


def write_json(path, data, compact=False):
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        if compact:
            # One top-level object a line: small to read, and a diff still shows which object changed.
            f.write('{"objects": [\n')
            f.write(",\n".join(json.dumps(o, separators=(",", ":")) for o in data["objects"]))
            f.write("\n]}\n")
        else:
            json.dump(data, f, indent=1)
            f.write("\n")


def smoothstep(e0, e1, x):
    t = min(max((x - e0) / (e1 - e0), 0.0), 1.0)
    return t * t * (3 - 2 * t)


def lerp(a, b, t):
    return a + (b - a) * t


# ---- materials ----

class Materials:
    def __init__(self):
        self.made = {}

    def get(self, name, color, transparent=False):
        path = "materials/islands/" + name
        if path not in self.made:
            fields = {"name": name, "color": r3(list(color[:3]) + [color[3] if len(color) > 3 else 1])}
            if transparent:
                fields["transparent"] = True
            self.made[path] = {"type": "Material", "fields": fields}
        return {"asset": path}

    def write(self):
        for path, data in sorted(self.made.items()):
            write_json(path + ".json", data)


MATS = Materials()


def colour_name(c):
    return "c%02x%02x%02x" % tuple(int(round(x * 255)) for x in c[:3])


def mat(color):
    return MATS.get(colour_name(color), color)


# ---- scene objects ----

class Scene:
    def __init__(self):
        self.next_id = 1
        self.objects = []

    def new_id(self):
        i = self.next_id
        self.next_id += 1
        return i


def obj(scene, name, pos=None, rot=None, scale=None, comps=None, children=None, layer=None, tag=None):
    o = {"id": scene.new_id(), "name": name}
    if pos is not None:
        o["position"] = r3(pos)
    if rot is not None and any(abs(x) > 1e-6 for x in rot):
        o["rotation"] = r3(rot)
    if scale is not None:
        o["scale"] = r3(scale)
    if layer:
        o["layer"] = layer
    if tag:
        o["tag"] = tag
    o["components"] = comps or []
    if children:
        o["children"] = children
    return o


def prim(shape, color, **fields):
    f = {"shape": shape}
    for k, v in fields.items():
        f[k] = r3(v) if isinstance(v, (list, tuple)) else v
    return [{"type": "PrimitiveMesh", "fields": f},
            {"type": "MeshRenderer", "fields": {"materials": [mat(color)]}}]


def part(scene, name, shape, color, pos, rot=None, layer=None, collider=None, **fields):
    comps = prim(shape, color, **fields)
    if collider:
        comps.append(collider)
    return obj(scene, name, pos, rot, comps=comps, layer=layer)


# ---- the height grid ----

class Terrain:
    def __init__(self, isl):
        self.isl = isl
        self.rng = random.Random(isl["seed"])
        self.spots = []  # (x, z, radius, height)
        self.paths = []  # polylines
        n = COLUMNS
        self.h = [[0.0] * n for _ in range(n)]
        self.noise = [(self.rng.uniform(0.05, 0.12), self.rng.uniform(0, 6.3), self.rng.uniform(0, 6.3),
                       self.rng.uniform(0.5, 1.0)) for _ in range(4)]

    def coast(self, theta):
        return self.isl["R"] * (1 + sum(a * math.sin(k * theta + p) for a, k, p in self.isl["lobes"]))

    def raw(self, x, z):
        r = math.hypot(x, z)
        t = r / self.coast(math.atan2(z, x))
        if t >= 1:
            base = -3.0 * smoothstep(1.0, 1.2, t) - 0.02
        elif t >= 0.84:
            base = lerp(0.9, 0.0, (t - 0.84) / 0.16)
        else:
            base = 0.9 + 1.6 * smoothstep(0.84, 0.5, t)
        inland = smoothstep(1.0, 0.72, t)
        hills = sum(hh * math.exp(-((x - hx) ** 2 + (z - hz) ** 2) / (hr * hr)) for hx, hz, hh, hr in self.isl["hills"])
        wobble = sum(a * math.sin(f * x * 0.3 + p) * math.cos(f * z * 0.3 + q) for a, p, q, f in self.noise) * 4
        return base + inland * (hills + wobble)

    def build(self):
        n = COLUMNS
        for r in range(n):
            for c in range(n):
                x, z = self.point(c, r)
                self.h[r][c] = self.raw(x, z)
        # Paths: smoothed along their line so they stay walkable.
        blur = self.blurred(3)
        for r in range(n):
            for c in range(n):
                x, z = self.point(c, r)
                d = self.path_distance(x, z)
                w = smoothstep(4.0, 1.5, d)
                if w > 0:
                    self.h[r][c] = lerp(self.h[r][c], max(blur[r][c], SAND_TOP + 0.2), w)
        # Flat places for the village, the landing and the monster areas.
        for r in range(n):
            for c in range(n):
                x, z = self.point(c, r)
                for sx, sz, sr, sh in self.spots:
                    d = math.hypot(x - sx, z - sz)
                    w = smoothstep(sr + 5, sr, d)
                    if w > 0:
                        self.h[r][c] = lerp(self.h[r][c], sh, w)
        # A place on a hill stands on a steep rim; the paths up to it are
        # smoothed once more so a player can walk them.
        for _ in range(PATH_PASSES):
            blur = self.blurred(2)
            for r in range(n):
                for c in range(n):
                    x, z = self.point(c, r)
                    w = smoothstep(3.5, 1.5, self.path_distance(x, z))
                    if w > 0:
                        self.h[r][c] = lerp(self.h[r][c], blur[r][c], w)

    def add_spot(self, x, z, radius, minimum=1.3):
        self.spots.append((x, z, radius, max(self.raw(x, z), minimum)))

    def blurred(self, k):
        n = COLUMNS
        out = [[0.0] * n for _ in range(n)]
        for r in range(n):
            for c in range(n):
                s, cnt = 0.0, 0
                for dr in range(-k, k + 1):
                    for dc in range(-k, k + 1):
                        rr, cc = r + dr, c + dc
                        if 0 <= rr < n and 0 <= cc < n:
                            s += self.h[rr][cc]
                            cnt += 1
                out[r][c] = s / cnt
        return out

    def path_distance(self, x, z):
        best = 1e9
        for line in self.paths:
            for (ax, az), (bx, bz) in zip(line, line[1:]):
                dx, dz = bx - ax, bz - az
                L = dx * dx + dz * dz
                t = 0 if L == 0 else min(max(((x - ax) * dx + (z - az) * dz) / L, 0), 1)
                best = min(best, math.hypot(x - (ax + t * dx), z - (az + t * dz)))
        return best

    @staticmethod
    def point(c, r):
        return -HALF + c * CELL, -HALF + r * CELL

    def height_at(self, x, z):
        u, v = (x + HALF) / CELL, (z + HALF) / CELL
        c, r = min(max(int(u), 0), COLUMNS - 2), min(max(int(v), 0), COLUMNS - 2)
        fu, fv = u - c, v - r
        h00, h10, h11, h01 = self.h[r][c], self.h[r][c + 1], self.h[r + 1][c + 1], self.h[r + 1][c]
        if fu >= fv:
            return h00 + fu * (h10 - h00) + fv * (h11 - h10)
        return h00 + fv * (h01 - h00) + fu * (h11 - h01)

    def land_t(self, x, z):
        return math.hypot(x, z) / self.coast(math.atan2(z, x))

    def flat(self):
        return [round(self.h[r][c], 3) for r in range(COLUMNS) for c in range(COLUMNS)]


# ---- monsters ----

def kind_of(name):
    return next(m for m in MONSTERS if m["name"] == name)


def monster_stat(m):
    lv, boss = m["level"], m.get("boss", False)
    exp = exp_at(lv) * (6 if boss else 1)
    health = health_at(lv) * (8 if boss else 1)
    rows = (BOSS_DROPS if boss else DROPS)[m["island"]]
    return {"type": "MonsterStat", "fields": {
        "monterName": m["name"],
        "localizationMonterName": m["text"],
        "showLevel": lv,
        "islandAppearIndex": m["island"],
        "level": lv,
        "baseHealth": int(round(health)),
        "respawnTime": 30.0 if boss else 10.0,
        "deathTime": 5.0 if boss else 3.0,
        "moveDistance": 4.0 if boss else 6.0,
        "followDistance": 18.0 if boss else CAMP_LEASH,
        "isAggressive": boss or m["island"] >= 3,
        "aggressiveRange": 7.0 if boss else (5.0 if m["island"] >= 3 else 0.0),
        "inHungryHealthRecoveryRate": 0.1,
        "minRewardExperience": int(math.floor(exp * 0.9)),
        "maxRewardExperience": int(math.ceil(exp * 1.1)),
        "minRewardGold": int(math.floor(exp * 0.45)),
        "maxRewardGold": int(math.ceil(exp * 0.55)),
        "dropChances": [{"rarity": ra, "itemType": tab, "minAmount": lo, "maxAmount": hi, "dropChance": w}
                        for ra, tab, lo, hi, w in rows],
    }}


PLAN_CHAINS = {
    "Humanoid": {"HatAnchor": ["Hips", "Spine", "Chest", "Head"], "CoatAnchor": ["Hips", "Spine", "Chest"],
                 "ChestAnchor": ["Hips", "Spine", "Chest"], "HipHolster": ["Hips"]},
    "Brute": {"HatAnchor": ["Hips", "Spine", "Chest", "Head"], "CoatAnchor": ["Hips", "Spine", "Chest"],
              "ChestAnchor": ["Hips", "Spine", "Chest"], "HipHolster": ["Hips"]},
    "Quadruped": {"HatAnchor": ["Hips", "Chest", "Head"], "CoatAnchor": ["Hips", "Chest"],
                  "ChestAnchor": ["Hips", "Chest"], "HipHolster": ["Hips"]},
    "Round": {"HatAnchor": ["Body"], "CoatAnchor": ["Body"], "ChestAnchor": ["Body"], "HipHolster": ["Body"]},
}
PLAN_RADIUS = {"Humanoid": (0.4, 1.7), "Brute": (0.6, 2.2), "Quadruped": (0.55, 1.3), "Round": (0.5, 1.1)}


def extras_tree(scene, m):
    """Extra parts hung under the body's own anchors: the body finds the named
    parts and anchors when it builds, puts them in place, and the extras ride along."""
    chains = PLAN_CHAINS[m["plan"]]
    root_children = {}

    def node(parent_list, name):
        for ch in parent_list:
            if ch["name"] == name:
                return ch
        ch = obj(scene, name)
        parent_list.append(ch)
        return ch

    top = []
    for ename in m.get("extras", []):
        for i, (anchor, shape, size, off, turn, color) in enumerate(EXTRAS[ename]):
            level = top
            holder = None
            for pname in chains[anchor] + [anchor]:
                holder = node(level, pname)
                level = holder.setdefault("children", [])
            fields = {"size": size} if shape == "Box" else \
                {"radius": size[0], "height": size[1]} if shape in ("Cylinder", "Cone", "Capsule") else \
                {"radius": 0.5}
            segs = {"segments": 8} if shape != "Box" else {}
            piece = obj(scene, "%s %d" % (ename, i), off, turn,
                        scale=[1, 1, 1] if shape != "Sphere" else size, comps=prim(shape, color, **fields, **segs))
            level.append(piece)
    del root_children
    return top


def has_skill(node):
    """Whether a template tree carries a component that is a skill (its type ends in Attack or Skill)."""
    if isinstance(node, dict):
        kind = node.get("type", "")
        if isinstance(kind, str) and (kind.endswith("Attack") or kind.endswith("Skill")):
            return True
        return any(has_skill(v) for v in node.values())
    if isinstance(node, list):
        return any(has_skill(v) for v in node)
    return False


def weapon_asset(name):
    """The item-set file of the weapon whose display name is `name`; a weapon
    without a skill would leave its monster unable to attack, so it is refused."""
    for group in ("Fighting", "Sword", "Fruit"):
        folder = os.path.join(ASSETS, "Resources/ItemData", group)
        for f in sorted(os.listdir(folder)):
            with open(os.path.join(folder, f)) as fh:
                if json.load(fh)["fields"].get("itemName") != name:
                    continue
            path = "Resources/ItemData/%s/%s" % (group, os.path.splitext(f)[0])
            if not item_has_skill(path):
                raise SystemExit("the weapon %r has no skill to attack with" % name)
            return {"asset": path}
    raise SystemExit("no weapon named %r in the item set" % name)


def name_plate(scene, height):
    """The name over the monster at full health, its health bar otherwise; it faces the camera."""
    fill = obj(scene, "Fill", comps=[
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "Image", "fields": {"color": [0.86, 0.2, 0.16, 1]}}])
    bar = obj(scene, "Bar", comps=[
        {"type": "RectTransform", "fields": {"anchorMin": [0.12, 0.08], "anchorMax": [0.88, 0.3],
                                             "sizeDelta": [0, 0]}},
        {"type": "Image", "fields": {"color": [0.16, 0.1, 0.08, 0.8]}},
        {"type": "Slider", "fields": {"minValue": 0, "maxValue": 1, "value": 1, "fillRect": {"ref": fill["id"]}}}],
        children=[fill])
    bar["active"] = False
    name = obj(scene, "Name", comps=[
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0.3], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "Label", "fields": {"text": "", "fontSize": 30, "alignment": "MiddleCenter", "wordWrap": False,
                                     "color": [1, 0.96, 0.86, 1]}}])
    canvas = obj(scene, "Canvas", rot=[0, 180, 0], scale=[0.01, 0.01, 0.01], comps=[
        {"type": "RectTransform", "fields": {"sizeDelta": [240, 64]}},
        {"type": "Canvas", "fields": {"renderMode": "WorldSpace"}}], children=[name, bar])
    ui = obj(scene, "UI", [0, round(height + 0.4, 2), 0], comps=[NAME_PLATE], children=[canvas])
    return ui, name, bar


def monster_tree(scene, m, pos=None, yaw=0.0):
    boss = m.get("boss", False)
    root_id = scene.new_id()
    model_id = scene.new_id()
    scale = 1.6 if boss else 1.0
    radius, height = PLAN_RADIUS[m["plan"]]
    sh = m.get("shape", {})
    height *= sh.get("height", 1.0) * scale
    radius *= sh.get("girth", 1.0) * scale
    body_fields = {"plan": {"asset": "anim/bodies/" + m["plan"]}}
    if sh:
        body_fields["shape"] = sh
    if m.get("palette"):
        body_fields["palette"] = {k: r3(v) for k, v in m["palette"].items()}
    model = {"id": model_id, "name": "Model", "scale": [scale] * 3, "components": [
        {"type": "Body", "fields": body_fields},
        {"type": "Animator", "fields": {
            "controller": {"asset": "anim/controllers/%s.%s" % (m["plan"], m["kind"])}}},
        {"type": "ModelBase"}]}
    extra = extras_tree(scene, m)
    if extra:
        model["children"] = extra
    container = obj(scene, "ModelContainer", children=[model])
    shadow = obj(scene, "Shadow", [0, 0.05, 0], comps=[
        {"type": "BlobShadow", "fields": {"radius": round(radius * 1.6, 2), "opacity": 0.45}}])
    items = obj(scene, "Items")
    # What a tap on the monster hits; the player's capsule passes through this layer.
    selector = obj(scene, "TargetSelector", layer=LAYER_SELECTOR, comps=[
        {"type": "CapsuleCollider", "fields": {"radius": round(radius * 1.25, 2), "height": round(height * 1.1, 2),
                                               "center": [0, round(height * 0.55, 2), 0]}}])
    ui, name, bar = name_plate(scene, height)
    root = {"id": root_id, "name": m["name"], "layer": LAYER_MONSTER}
    if pos is not None:
        root["position"] = r3(pos)
    if yaw:
        root["rotation"] = [0, round(yaw, 1), 0]
    ref = {"ref": root_id}
    monster_id = scene.new_id()
    lv = m["level"]
    speed = 3.5 if boss else 3.0
    root["components"] = [
        {"type": m.get("cls", "Monster"), "id": monster_id, "fields": {
            "monsterStat": {"asset": "Resources/Monsters/" + m["name"]},
            "monsterTranslateName": m["text"], "weapon": weapon_asset(m["weapon"]), "useOnlyNormalAttack": True,
            "health": ref, "mana": ref, "level": ref, "combat": ref, "col": ref, "movement": ref,
            "equipment": ref, "inventory": ref, "animator": ref, "statusEffectHandler": ref,
            "modelContainer": {"ref": container["id"]}, "baseModel": {"ref": model_id},
            "shadow": {"ref": shadow["id"]}, "uiComponent": {"ref": ui["id"]}, "nameTxt": {"ref": name["id"]}}},
        {"type": "Level", "fields": {"current": lv, "max": 100, "baseMeleeLevel": lv + 1, "baseSwordLevel": lv + 1,
                                     "baseFruitLevel": lv + 1}},
        # Monsters regenerate only while walking home hungry (and the bars' least step).
        {"type": "Health", "fields": {"entity": ref, "level": ref, "health": ref, "baseRecoveryRate": 0,
                                      "slider": {"ref": bar["id"]},
                                      "onChange": [{"target": {"ref": monster_id}, "op": "OnChangeHealth"}],
                                      "baseHealth": {"baseValue": monster_stat(m)["fields"]["baseHealth"],
                                                     "bonusPerLevel": 0}}},
        {"type": "Mana", "fields": {"entity": ref, "level": ref, "health": ref,
                                    "baseMana": {"baseValue": 100, "bonusPerLevel": 0}}},
        {"type": "Combat", "fields": {"entity": ref, "level": ref}},
        {"type": "Inventory", "fields": {"entity": ref}},
        {"type": "Equipment", "fields": {"entity": ref, "equipmentContainer": {"ref": items["id"]}}},
        {"type": "AnimatorHandler", "fields": {"animators": [{"ref": model_id}]}},
        {"type": "StatusEffectHandler", "fields": {"entity": ref}},
        {"type": "CapsuleCollider", "fields": {"radius": round(radius, 2), "height": round(height, 2),
                                               "center": [0, round(height / 2, 2), 0]}},
        {"type": "NavMeshAgent", "fields": {"speed": speed, "stoppingDistance": 0, "acceleration": 20,
                                            "angularSpeed": 360}},
        {"type": "NavmeshMovement", "fields": {"entity": ref, "agent": ref, "baseSpeed": speed}},
    ]
    root["children"] = [container, shadow, items, selector, ui]
    return root


def write_monsters():
    for m in MONSTERS:
        write_json("Resources/Monsters/%s.json" % m["name"], monster_stat(m))
        write_json("templates/monsters/%s.json" % m["name"], {"template": monster_tree(Scene(), m)})


def item_path(group, name):
    rel = "Resources/ItemData/%s/%s" % (group, name)
    return rel if os.path.exists(os.path.join(ASSETS, rel + ".json")) else None


def item_has_skill(path):
    with open(os.path.join(ASSETS, path + ".json")) as fh:
        model = json.load(fh)["fields"].get("modelItem", {}).get("asset")
    with open(os.path.join(ASSETS, model + ".json")) as fh:
        return has_skill(json.load(fh))


def write_fighters():
    for index, f in sorted(FIGHTERS.items()):
        def refs(group, names, armed=False):
            out = []
            for n in names:
                g, nm = (n.split("/") if "/" in n else (group, n))
                p = item_path(g, nm)
                # A fighter rolled with a weapon that has no skill yet would never attack.
                if p and armed and not item_has_skill(p):
                    print("Island%d: %s left out of the fighters' weapons, it has no skill yet" % (index, n))
                    p = None
                if p:
                    out.append({"asset": p})
            return out
        names = FIGHTER_NAMES[(index - 1) * 6:(index - 1) * 6 + 6]
        skins = [{"asset": "Resources/SkinData/" + os.path.splitext(s)[0]}
                 for s in sorted(os.listdir(os.path.join(ASSETS, "Resources/SkinData")))]
        write_json("Resources/FakePlayers/Island%d.json" % index, {"type": "FakePlayerData", "fields": {
            "hats": refs("Hat", f["hats"]), "coats": refs("Coat", f["coats"]),
            "weapon": refs("", f["weapons"], armed=True), "skins": skins, "playerNames": names,
            "numOfPlayer": 0, "minLevel": f["levels"][0], "maxLevel": f["levels"][1]}})


def write_fighter_template():
    """The rival fighter: the shared humanoid body, dressed at each roll with a
    hat, a coat, a weapon and a skin; a name over its head."""
    scene = Scene()
    root_id, fighter_id, body_id = scene.new_id(), scene.new_id(), scene.new_id()
    ref = {"ref": root_id}
    body = {"id": body_id, "name": "Body", "components": [
        {"type": "Body", "fields": {"plan": {"asset": "anim/bodies/Humanoid"}}},
        {"type": "Animator", "fields": {"controller": {"asset": "anim/controllers/Humanoid.Fighting"}}},
        {"type": "ModelBase"}]}
    container = obj(scene, "ModelContainer", children=[body])
    shadow = obj(scene, "Shadow", [0, 0.05, 0], comps=[
        {"type": "BlobShadow", "fields": {"radius": 0.64, "opacity": 0.45}}])
    items = obj(scene, "Items")
    skins = obj(scene, "Skins")
    name = obj(scene, "Name", comps=[
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "Label", "fields": {"text": "", "fontSize": 30, "alignment": "MiddleCenter", "wordWrap": False,
                                     "color": [0.75, 0.92, 1, 1]}}])
    canvas = obj(scene, "Canvas", rot=[0, 180, 0], scale=[0.01, 0.01, 0.01], comps=[
        {"type": "RectTransform", "fields": {"sizeDelta": [240, 44]}},
        {"type": "Canvas", "fields": {"renderMode": "WorldSpace"}}], children=[name])
    ui = obj(scene, "UI", [0, 2.1, 0], comps=[NAME_PLATE], children=[canvas])
    speed = 3.5
    root = {"id": root_id, "name": "FakePlayer", "layer": LAYER_PLAYER, "components": [
        {"type": "FakePlayer", "id": fighter_id, "fields": {
            "nameTxt": {"ref": name["id"]}, "skin": ref,
            "health": ref, "mana": ref, "level": ref, "combat": ref, "col": ref, "movement": ref,
            "equipment": ref, "inventory": ref, "animator": ref, "statusEffectHandler": ref,
            "modelContainer": {"ref": container["id"]}, "baseModel": {"ref": body_id},
            "shadow": {"ref": shadow["id"]}, "uiComponent": {"ref": ui["id"]}}},
        {"type": "Level", "fields": {"current": 1, "max": 100}},
        {"type": "Health", "fields": {"entity": ref, "level": ref, "health": ref}},
        {"type": "Mana", "fields": {"entity": ref, "level": ref, "health": ref}},
        {"type": "Combat", "fields": {"entity": ref, "level": ref,
                                      "onKilledEnemy": [{"target": {"ref": fighter_id}, "op": "OnKilledEnemy"}]}},
        {"type": "Inventory", "fields": {"entity": ref}},
        {"type": "FakePlayerEquipment", "fields": {"entity": ref, "equipmentContainer": {"ref": items["id"]}}},
        {"type": "CharacterSkin", "fields": {"entity": ref, "skinContainer": {"ref": skins["id"]},
                                             "defaultSkin": {"asset": "Resources/SkinData/default"},
                                             "modelBase": {"ref": body_id}}},
        {"type": "AnimatorHandler", "fields": {"animators": [{"ref": body_id}]}},
        {"type": "StatusEffectHandler", "fields": {"entity": ref}},
        {"type": "CapsuleCollider", "fields": {"radius": 0.4, "height": 1.7, "center": [0, 0.85, 0]}},
        {"type": "NavMeshAgent", "fields": {"speed": speed, "stoppingDistance": 0, "acceleration": 20,
                                            "angularSpeed": 360}},
        {"type": "NavmeshMovement", "fields": {"entity": ref, "agent": ref, "baseSpeed": speed}},
    ], "children": [container, shadow, items, skins, ui]}
    write_json("templates/FakePlayer.json", {"template": root})


# ---- scenery ----

# A fighter's name and bar face the camera, look no larger close up than
# from 8 m, and step aside while over one of the HUD's controls.
NAME_PLATE = {"type": "Billboard", "fields": {"nearDistance": 8.0, "clearOfControls": True}}


def see_through(o, color, collider):
    """Scenery that can stand between the camera and the player: the player's
    occluder check finds it through a trigger (which blocks no one and stays
    out of the navigation mesh) on the "Transparent" layer and shows the
    see-through copy of its colour while it is in the way."""
    collider["fields"]["isTrigger"] = True
    o["layer"] = LAYER_TRANSPARENT
    o["components"] += [collider, {"type": "TransparentObject", "fields": {
        "transparents": [MATS.get(colour_name(color) + "_see", list(color[:3]) + [0.3], transparent=True)]}}]
    return o


def sphere_trigger(r):
    return {"type": "SphereCollider", "fields": {"radius": round(r, 2)}}


def box_trigger(size, center=None):
    f = {"size": r3(size)}
    if center is not None:
        f["center"] = r3(center)
    return {"type": "BoxCollider", "fields": f}


def tree(scene, kind, x, y, z, s, th, rng):
    trunk_col = {"type": "CapsuleCollider", "fields": {"radius": round(0.35 * s, 2), "height": round(3 * s, 2),
                                                       "center": [0, round(1.5 * s, 2), 0]}}
    yaw = rng.uniform(0, 360)
    kids = []
    if kind == "broadleaf":
        kids.append(part(scene, "Trunk", "Cylinder", th["wood"], [0, 1.2 * s, 0], radius=0.25 * s, height=2.4 * s,
                         segments=6))
        kids.append(see_through(part(scene, "Crown", "Sphere", th["leaves"], [0, 3.1 * s, 0], radius=1.6 * s,
                                     segments=6), th["leaves"], sphere_trigger(1.6 * s)))
        kids.append(see_through(part(scene, "Crown Top", "Sphere", th["leaves2"], [0.5 * s, 4.0 * s, 0.3 * s],
                                     radius=1.0 * s, segments=5), th["leaves2"], sphere_trigger(1.0 * s)))
    elif kind == "palm":
        lean = rng.uniform(6, 16)
        kids.append(part(scene, "Trunk", "Cylinder", th["wood"], [0, 1.7 * s, 0], [lean, 0, 0], radius=0.18 * s,
                         height=3.4 * s, segments=6))
        top = [0, 3.3 * s, 0.45 * s * lean / 10]
        for i in range(6):
            a = i * 60 + rng.uniform(-10, 10)
            leaf = th["leaves"] if i % 2 else th["leaves2"]
            kids.append(see_through(part(scene, "Frond", "Box", leaf, top, [0, a, 0],
                                         size=[0.45 * s, 0.08 * s, 2.1 * s]),
                                    leaf, box_trigger([0.45 * s, 0.08 * s, 2.1 * s])))
            kids[-1]["children"] = []
            # Fronds droop: a box tilted down about its inner end.
            kids[-1]["rotation"] = r3([30, a, 0])
            kids[-1]["position"] = r3([top[0] + math.sin(math.radians(a)) * 0.9 * s, top[1] - 0.45 * s,
                                       top[2] + math.cos(math.radians(a)) * 0.9 * s])
        kids.append(part(scene, "Nuts", "Sphere", [0.5, 0.34, 0.2], top, radius=0.3 * s, segments=5))
    elif kind == "pine":
        kids.append(part(scene, "Trunk", "Cylinder", th["wood"], [0, 0.6 * s, 0], radius=0.22 * s, height=1.2 * s,
                         segments=6))
        for i, (ry, rr, hh) in enumerate([(1.2, 1.7, 2.0), (2.4, 1.3, 1.8), (3.4, 0.9, 1.5)]):
            leaf = th["leaves"] if i != 1 else th["leaves2"]
            kids.append(see_through(part(scene, "Tier %d" % i, "Cone", leaf, [0, ry * s, 0], radius=rr * s,
                                         height=hh * s, segments=7),
                                    leaf, box_trigger([1.4 * rr * s, hh * s, 1.4 * rr * s], [0, hh * s / 2, 0])))
        if th is THEMES["snow"]:
            kids.append(part(scene, "Snow Cap", "Cone", [0.96, 0.98, 1.0], [0, 4.15 * s, 0], layer=LAYER_TRANSPARENT,
                             radius=0.45 * s, height=0.7 * s, segments=7))
    elif kind == "cactus":
        green = [0.36, 0.6, 0.34]
        kids.append(part(scene, "Stem", "Capsule", green, [0, 1.4 * s, 0], radius=0.32 * s, height=2.8 * s,
                         segments=7))
        for side in (-1, 1):
            if rng.random() < 0.8:
                hgt = rng.uniform(1.0, 1.8) * s
                kids.append(part(scene, "Arm", "Capsule", green, [side * 0.6 * s, hgt + 0.4 * s, 0],
                                 radius=0.2 * s, height=1.0 * s, segments=6))
                kids.append(part(scene, "Elbow", "Capsule", green, [side * 0.35 * s, hgt, 0], [0, 0, 90],
                                 radius=0.18 * s, height=0.7 * s, segments=6))
        kids.append(part(scene, "Flower", "Sphere", th["flower"], [0, 2.85 * s, 0], radius=0.16 * s, segments=5))
        trunk_col["fields"]["radius"] = round(0.4 * s, 2)
    elif kind == "coral":
        for i in range(3):
            c = [[1.0, 0.5, 0.45], [0.98, 0.7, 0.35], [0.85, 0.45, 0.7]][i]
            a = math.radians(i * 120 + yaw)
            kids.append(part(scene, "Branch", "Cone", c, [math.cos(a) * 0.4 * s, 0.9 * s, math.sin(a) * 0.4 * s],
                             [math.sin(a) * 15, 0, math.cos(a) * 15], layer=LAYER_TRANSPARENT, radius=0.35 * s,
                             height=1.8 * s + i * 0.3, segments=5))
        trunk_col["fields"].update({"radius": round(0.7 * s, 2), "height": round(1.8 * s, 2),
                                    "center": [0, round(0.9 * s, 2), 0]})
    t = obj(scene, kind.capitalize(), [x, y - 0.1, z], [0, yaw, 0], comps=[trunk_col], children=kids)
    return t


def rock(scene, th, x, y, z, s, rng):
    kids = [part(scene, "Stone", "Sphere", th["rock"], [0, 0.3 * s, 0], [rng.uniform(-10, 10), 0, 0],
                 radius=1.0, segments=5)]
    kids[0]["scale"] = r3([1.3 * s, 0.8 * s, 1.0 * s])
    if rng.random() < 0.5:
        kids.append(part(scene, "Pebble", "Sphere", [c * 0.9 for c in th["rock"]], [0.9 * s, 0.1 * s, 0.4 * s],
                         radius=0.35 * s, segments=4))
    return obj(scene, "Rock", [x, y, z], [0, rng.uniform(0, 360), 0], comps=[
        {"type": "SphereCollider", "fields": {"radius": round(0.85 * s, 2), "center": [0, round(0.3 * s, 2), 0]}}],
        children=kids)


def house(scene, th, x, y, z, yaw, w, d, rng, name="House"):
    hgt = 2.4
    wall = see_through(part(scene, "Walls", "Box", th["wall"], [0, hgt / 2, 0], size=[w, hgt, d]),
                       th["wall"], box_trigger([w, hgt, d]))
    # A gable: the triangle stands in the y-z plane and runs along x. The
    # outline lies in the extrusion's own x-z plane, extruded along its y.
    roof = see_through(part(scene, "Roof", "Extrusion", th["roof"], [w / 2 + 0.3, hgt, -d / 2 - 0.3], [0, 0, 90],
                            height=w + 0.6, outline=[[0, 0], [0, d + 0.6], [1.6, (d + 0.6) / 2]]),
                       th["roof"], box_trigger([1.6, w + 0.6, d + 0.6], [0.8, (w + 0.6) / 2, (d + 0.6) / 2]))
    # The door and window fade with the walls (each finds the view through the
    # walls' own box), so neither floats in front of the hero.
    door = see_through(part(scene, "Door", "Box", th["wood"], [0, 0.8, d / 2 + 0.02], size=[0.9, 1.6, 0.06]),
                       th["wood"], box_trigger([w, hgt, d], [0, hgt / 2 - 0.8, -d / 2 - 0.02]))
    glass = [0.98, 0.9, 0.6]
    win = see_through(part(scene, "Window", "Box", glass, [w / 4 + 0.2, 1.5, d / 2 + 0.02], size=[0.6, 0.5, 0.05]),
                      glass, box_trigger([w, hgt, d], [-w / 4 - 0.2, hgt / 2 - 1.5, -d / 2 - 0.02]))
    return obj(scene, name, [x, y - 0.05, z], [0, yaw, 0], comps=[
        {"type": "BoxCollider", "fields": {"size": r3([w, hgt + 1.6, d]), "center": [0, round((hgt + 1.6) / 2, 2), 0]}}],
        children=[wall, roof, door, win])


def npc(scene, name, palette, x, y, z, yaw, extra):
    body = obj(scene, "Model", comps=[
        {"type": "Body", "fields": {"plan": {"asset": "anim/bodies/Humanoid"}, "palette": palette}},
        {"type": "Animator", "fields": {"controller": {"asset": "anim/controllers/Humanoid.Fighting"}}}])
    return obj(scene, name, [x, y, z], [0, yaw, 0], children=[body] + extra, layer=LAYER_INTERACT)


def face(fx, fz, tx, tz):
    return math.degrees(math.atan2(tx - fx, tz - fz))


# ---- the shore ----

WADE = 0.5        # the deepest water the player walks into
SHORE_STEPS = 120  # wall pieces around an island
PIER_HALF = 1.15   # the pier's rails stand this far either side of its middle


def wall_box(scene, name, a, b, thick=0.4, low=-4.0, high=6.0):
    """An unseen upright wall from a to b (x, z): it stops the player and
    stays out of the way of the camera, taps and the see-through check."""
    (ax, az), (bx, bz) = a, b
    length = math.hypot(bx - ax, bz - az) + thick
    return obj(scene, name, [(ax + bx) / 2, (low + high) / 2, (az + bz) / 2], [0, face(ax, az, bx, bz), 0], comps=[
        {"type": "BoxCollider", "fields": {"size": r3([thick, high - low, length])}}])


def shore_line(ter):
    """Where the water grows deeper than WADE, walking out from the middle
    along each of SHORE_STEPS directions."""
    points = []
    for i in range(SHORE_STEPS):
        theta = 2 * math.pi * i / SHORE_STEPS
        r = 0.5 * ter.coast(theta)
        while r < HALF - 1 and ter.height_at(math.cos(theta) * r, math.sin(theta) * r) >= -WADE:
            r += 0.2
        points.append((math.cos(theta) * r, math.sin(theta) * r))
    return points


def shore_walls(scene, ter, lx, lz, dock_dir, pier_len):
    """The walls along the shore, open where the pier goes out to sea and
    closed to the pier's rails on either side."""
    dx, dz = dock_dir
    sx, sz = dz, -dx  # across the pier

    def local(p):
        px, pz = p[0] - lx, p[1] - lz
        return px * sx + pz * sz, px * dx + pz * dz

    def world(x, z):
        return lx + x * sx + z * dx, lz + x * sz + z * dz

    points = shore_line(ter)
    walls, ends = [], []
    n = len(points)
    for i in range(n):
        a, b = points[i], points[(i + 1) % n]
        mx, mz = local(((a[0] + b[0]) / 2, (a[1] + b[1]) / 2))
        if abs(mx) < PIER_HALF + 1.4 and -2 < mz < pier_len + 3:
            ends += [a, b]
            continue
        walls.append(wall_box(scene, "Shore", a, b))
    # The two wall ends beside the gap meet the rails.
    gap = [p for p in ends if ends.count(p) == 1]
    for p in gap:
        x, z = local(p)
        side = PIER_HALF if x > 0 else -PIER_HALF
        walls.append(wall_box(scene, "Shore", p, world(side, min(max(z, 1.0), pier_len + 1))))
    return obj(scene, "Shore", children=walls)


# ---- one island ----

# ---- the harbour: the travel gate, its boats and the ride ----

SAIL_OUT = 46.0   # how far past the pier's end the boat sails before the screen is black


def ship_info(scene, name, come, cam, kids):
    """One boat model with its ShipInfo: where the player stands on it and
    where the ride camera looks from (behind and above, towards the bow)."""
    come_o = obj(scene, "Board Point", come)
    cam_o = obj(scene, "Camera View", cam, [16, 0, 0])
    o = obj(scene, name, comps=[{"type": "ShipInfo", "fields": {"comeBoardPoint": {"ref": come_o["id"]},
                                                                "camPos": {"ref": cam_o["id"]}}}],
            children=kids + [come_o, cam_o])
    return o


def rowing_boat(scene, th):
    wood = th["wood"]
    kids = [part(scene, "Hull", "Box", [0.62, 0.38, 0.24], [0, 0.2, 0], size=[1.3, 0.4, 2.8]),
            part(scene, "Bow", "Box", [0.62, 0.38, 0.24], [0, 0.2, 1.55], [0, 45, 0], size=[0.92, 0.4, 0.92]),
            part(scene, "Floor", "Box", wood, [0, 0.42, 0], size=[1.1, 0.06, 2.6]),
            part(scene, "Seat", "Box", [c * 0.85 for c in wood], [0, 0.6, -0.7], size=[1.1, 0.08, 0.35])]
    for side in (-1, 1):
        kids.append(part(scene, "Oar", "Box", [c * 0.8 for c in wood], [side * 0.95, 0.55, -0.6], [0, side * 20, side * 12],
                         size=[0.9, 0.06, 0.12]))
    return ship_info(scene, "Rowing Boat", [0, 0.45, 0.35], [0, 3.2, -6.5], kids)


def sloop(scene, th):
    wood = th["wood"]
    # The hull's outline lies in x-z and rises to the deck, which sits on it.
    kids = [part(scene, "Hull", "Extrusion", [0.75, 0.3, 0.22], [-0.9, -0.25, 0], height=0.8,
                 outline=[[0, -2.6], [1.8, -2.6], [1.8, 2.0], [0.9, 3.0], [0, 2.0]]),
            part(scene, "Deck", "Box", wood, [0, 0.55, 0], size=[1.7, 0.1, 4.2]),
            part(scene, "Mast", "Cylinder", wood, [0, 2.4, 0], radius=0.09, height=3.8, segments=5),
            part(scene, "Sail", "Box", [0.98, 0.95, 0.88], [0, 2.7, 0.15], size=[0.06, 2.4, 2.0])]
    return ship_info(scene, "Sloop", [0, 0.62, -0.8], [0, 4.2, -8.5], kids)


def ship(scene, th):
    wood = th["wood"]
    hull = [0.55, 0.24, 0.16]
    kids = [part(scene, "Hull", "Extrusion", hull, [-1.5, -0.85, 0], height=1.4,
                 outline=[[0, -4.2], [3.0, -4.2], [3.0, 3.2], [1.5, 4.8], [0, 3.2]]),
            part(scene, "Deck", "Box", wood, [0, 0.55, 0], size=[2.9, 0.1, 7.2]),
            part(scene, "Cabin", "Box", [0.93, 0.86, 0.72], [0, 1.2, -3.0], size=[2.2, 1.2, 1.4]),
            part(scene, "Cabin Roof", "Box", th["roof"], [0, 1.86, -3.0], size=[2.4, 0.12, 1.6]),
            part(scene, "Rail", "Box", wood, [1.45, 0.85, 0.2], size=[0.1, 0.5, 6.6]),
            part(scene, "Rail", "Box", wood, [-1.45, 0.85, 0.2], size=[0.1, 0.5, 6.6])]
    for z, h in ((1.6, 5.2), (-1.2, 4.4)):
        kids.append(part(scene, "Mast", "Cylinder", wood, [0, 0.6 + h / 2, z], radius=0.12, height=h, segments=6))
        kids.append(part(scene, "Sail", "Box", [0.98, 0.95, 0.88], [0, 0.9 + h * 0.55, z + 0.2],
                         size=[2.6, h * 0.55, 0.06]))
    kids.append(part(scene, "Flag", "Box", [0.85, 0.22, 0.18], [0, 6.1, 1.9], size=[0.04, 0.35, 0.6]))
    return ship_info(scene, "Ship", [0, 0.62, 0.2], [0, 6.0, -12.0], kids)


def harbour(scene, th, index, gy, pier_len):
    """Beside the pier: the boat that sails (three models of rising size, one
    shown by the player's level), the spot on the pier where the player
    boards, the point on the deck it rides on, where the boat sails to, the
    ride camera and the wake; and the gate at the pier's foot, tagged for
    travel, whose trigger opens the island map. The gate comes last."""
    boats = [rowing_boat(scene, th), sloop(scene, th), ship(scene, th)]
    on_board = obj(scene, "On Board", [0, 0.62, -0.8])
    camera = obj(scene, "Ride Camera", [0, 4.2, -8.5], [16, 0, 0], comps=[
        {"type": "Camera", "fields": {"fieldOfView": 55, "depth": 1, "backgroundColor": [0.53, 0.78, 0.95, 1],
                                      "fogDensity": 0.006, "farClipPlane": 400}}])
    camera["active"] = False
    wake = obj(scene, "Wake", [0, 0.05, -2.4], [180, 0, 0], comps=[{"type": "ParticleSystem", "fields": {
        "duration": 1, "looping": True, "playOnAwake": False, "simulationSpace": "World",
        "startLifetime": [1.2, 1.8], "startSpeed": [0.4, 0.9], "startSize": [0.35, 0.7],
        "startColor": [0.95, 0.98, 1.0, 0.55], "emissionRate": 26, "maxParticles": 80}}])
    board = obj(scene, "Boat", [3.4, -gy + 0.15, pier_len + 1], children=boats + [on_board, camera, wake])
    target = obj(scene, "Sailing Target", [3.4, -gy + 0.15, pier_len + 1 + SAIL_OUT])
    come = obj(scene, "Boarding Spot", [0.55, 0.1, pier_len - 0.4])
    # A trigger: it must stop no one on the pier and stay out of the navigation mesh.
    walk_through = box_trigger([2.7, 3.0, 1.2], [0, 1.5, 0])
    walk_through["fields"]["isTrigger"] = True
    gate = obj(scene, "TeleportGate", [0, 0, 0.5], tag="TeleportGate", comps=[
        walk_through,
        {"type": "TeleportGate", "fields": {
            "sceneIndex": index, "comeBoardPoint": {"ref": come["id"]}, "onBoardPoint": {"ref": on_board["id"]},
            "board": {"ref": board["id"]}, "targetPoint": {"ref": target["id"]},
            "teleportCamera": {"ref": camera["id"]}, "boardEffect": {"ref": wake["id"]},
            "shipInfo": [{"ref": b["id"]} for b in boats]}}], children=[
        part(scene, "Post L", "Box", th["rock"], [-1.6, 1.5, 0], size=[0.45, 3.0, 0.45]),
        part(scene, "Post R", "Box", th["rock"], [1.6, 1.5, 0], size=[0.45, 3.0, 0.45]),
        part(scene, "Lintel", "Box", th["roof"], [0, 3.15, 0], size=[4.2, 0.4, 0.6]),
        part(scene, "Glow", "Box", [0.55, 0.85, 1.0, 0.5], [0, 1.5, 0], size=[2.7, 2.9, 0.05])])
    return [board, target, come, gate]


def make_island(isl):
    th = THEMES[isl["theme"]]
    scene = Scene()
    ter = Terrain(isl)
    rng = random.Random(isl["seed"] * 7 + 1)

    vx, vz = isl["village"]
    theta = isl["landing"]
    cr = ter.coast(theta)
    lx, lz = math.cos(theta) * cr * 0.87, math.sin(theta) * cr * 0.87
    dock_dir = (math.cos(theta), math.sin(theta))
    areas = [(n, x, z, False) for n, x, z in isl["areas"]] + [(isl["boss"][0], isl["boss"][1], isl["boss"][2], True)]

    ter.add_spot(vx, vz, 10, 1.6)
    ter.add_spot(lx, lz, 4.5, 1.1)
    for n, x, z, boss in areas:
        ter.add_spot(x, z, 8 if boss else 7.5, 1.6)
    # Paths: landing to village, village to each normal area, on to the boss.
    ter.paths.append([(lx, lz), ((lx + vx) / 2, (lz + vz) / 2), (vx, vz)])
    for n, x, z, boss in areas[:-1]:
        ter.paths.append([(vx, vz), (x, z)])
    ter.paths.append([(areas[0][1], areas[0][2]), (areas[1][1], areas[1][2])])
    near = min(areas[:-1], key=lambda a: math.hypot(a[1] - areas[-1][1], a[2] - areas[-1][2]))
    ter.paths.append([(near[1], near[2]), (areas[-1][1], areas[-1][2])])
    ter.build()
    heights = ter.flat()
    H = ter.height_at

    objects = []
    sun_color = {"desert": [1.0, 0.94, 0.82, 1], "snow": [0.95, 0.97, 1.0, 1]}.get(isl["theme"], [1.0, 0.97, 0.9, 1])
    objects.append(obj(scene, "Sun", rot=[52, -35, 0], comps=[{"type": "Light", "fields": {"color": sun_color}}]))

    # The island's root: ground, beach, paths, sea and everything placed.
    root_children = []
    ground_mat = mat(th["ground"])
    root_children.append(obj(scene, "Ground", layer=LAYER_GROUND, comps=[
        {"type": "TerrainCollider", "fields": {"columns": COLUMNS, "cellSize": CELL, "heights": heights}},
        {"type": "PrimitiveMesh", "fields": {"shape": "Terrain"}},
        {"type": "MeshRenderer", "fields": {"materials": [ground_mat]}}]))
    # Beach and paths are drawn as thin skins over the ground from the same
    # grid, sunk out of sight where they do not belong.
    sand = [round(h + 0.04 if h < SAND_TOP else SAND_TOP - 0.35, 3) for h in heights]
    path = []
    for r in range(COLUMNS):
        for c in range(COLUMNS):
            x, z = ter.point(c, r)
            h = ter.h[r][c]
            on = ter.path_distance(x, z) < 2.0 or any(
                math.hypot(x - sx, z - sz) < sr - 1.5 for sx, sz, sr, _ in ter.spots[:1])
            path.append(round(h + 0.06 if on and h > SAND_TOP - 0.1 else h - 0.6, 3))
    root_children.append(obj(scene, "Beach", comps=[
        {"type": "PrimitiveMesh", "fields": {"shape": "Terrain", "columns": COLUMNS, "cellSize": CELL,
                                             "heights": sand}},
        {"type": "MeshRenderer", "fields": {"materials": [mat(th["sand"])]}}]))
    root_children.append(obj(scene, "Paths", comps=[
        {"type": "PrimitiveMesh", "fields": {"shape": "Terrain", "columns": COLUMNS, "cellSize": CELL,
                                             "heights": path}},
        {"type": "MeshRenderer", "fields": {"materials": [mat(th["path"])]}}]))
    # A floor under the whole sea, so the grid's edge does not show through the water.
    root_children.append(part(scene, "Sea Floor", "Plane", th["sand"], [0, -3.05, 0], size=[420, 1, 420]))
    # The sea lets the sand of the shallows show through.
    root_children.append(obj(scene, "Sea", [0, 0, 0], comps=[
        {"type": "PrimitiveMesh", "fields": {"shape": "Plane", "size": [420, 1, 420]}},
        {"type": "MeshRenderer", "fields": {"materials": [
            MATS.get("Sea" + str(isl["index"]), th["sea"] + [0.78], transparent=True)]}}]))

    # Village: houses around a plaza, the shop, the quest giver and the respawn point.
    village = []
    vy = H(vx, vz)
    spots = []
    for i in range(4):
        a = math.radians(45 + 90 * i + rng.uniform(-12, 12))
        hx, hz = vx + math.cos(a) * 8.2, vz + math.sin(a) * 8.2
        if ter.path_distance(hx, hz) < 3.0:
            a += math.radians(40)
            hx, hz = vx + math.cos(a) * 8.2, vz + math.sin(a) * 8.2
        if ter.path_distance(hx, hz) < 3.0:
            continue
        village.append(house(scene, th, hx, H(hx, hz), hz, face(hx, hz, vx, vz), rng.uniform(3.2, 4.2),
                             rng.uniform(3.0, 3.6), rng))
    # A player (new, or back from a defeat) faces the island's weakest camp,
    # the way into the island, with the shop ahead on the left and the quest
    # giver ahead on the right, in view and never between the camera and the hero.
    first = min(areas[:-1], key=lambda a: kind_of(isl["monsters"][a[0]])["level"])
    yaw = face(vx, vz, first[1], first[2])
    fx, fz = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))

    def ahead(side, along):
        """A place `side` metres to the right and `along` ahead of the respawn
        point, turned about the plaza a step at a time until it is clear of the
        paths (or the clearest of those steps)."""
        r, turn = math.hypot(side, along), math.atan2(side, along)
        best = None
        for step in (0, 1, -1, 2, -2, 3, -3, 4, -4):
            a = turn + math.radians(15 * step)
            x, z = vx + r * (fz * math.sin(a) + fx * math.cos(a)), vz + r * (-fx * math.sin(a) + fz * math.cos(a))
            if ter.path_distance(x, z) >= 3.0:
                return x, z
            if best is None or ter.path_distance(x, z) > ter.path_distance(*best):
                best = (x, z)
        return best

    respawn = obj(scene, "RespawnPoint", [vx, vy, vz], [0, yaw, 0], children=[
        part(scene, "Stone Ring", "Cylinder", th["rock"], [0, 0.02, 0], radius=1.6, height=0.12, segments=10),
        part(scene, "Mark", "Cylinder", th["flower"], [0, 0.05, 0], radius=1.1, height=0.12, segments=10)])
    village.append(respawn)
    sx, sz = ahead(-3.8, 2.3)
    shop = npc(scene, "NpcShop", {"shirt": [0.95, 0.75, 0.3, 1], "pants": [0.45, 0.3, 0.2, 1]}, sx, H(sx, sz), sz,
               face(sx, sz, vx, vz), [
                   part(scene, "Counter", "Box", th["wood"], [0, 0.5, 1.0], size=[2.4, 1.0, 0.7]),
                   see_through(part(scene, "Awning", "Box", th["roof"], [0, 2.6, 0.6], [12, 0, 0],
                                    size=[3.0, 0.1, 2.2]), th["roof"], box_trigger([3.0, 0.1, 2.2])),
                   part(scene, "Post L", "Cylinder", th["wood"], [-1.3, 1.3, 1.5], radius=0.08, height=2.6,
                        segments=5),
                   part(scene, "Post R", "Cylinder", th["wood"], [1.3, 1.3, 1.5], radius=0.08, height=2.6,
                        segments=5),
                   part(scene, "Goods", "Box", [0.9, 0.35, 0.3], [-0.6, 1.15, 1.0], size=[0.4, 0.3, 0.4]),
                   part(scene, "Goods", "Sphere", [0.98, 0.8, 0.3], [0.5, 1.15, 1.0], radius=0.2, segments=6)])
    qx, qz = ahead(4.3, 1.2)
    quest = npc(scene, "NpcQuest", {"shirt": [0.35, 0.55, 0.85, 1], "hair": [0.85, 0.85, 0.82, 1]}, qx, H(qx, qz),
                qz, face(qx, qz, vx, vz), [
                    part(scene, "Board", "Box", th["wood"], [1.2, 1.4, 0.2], size=[1.2, 0.9, 0.1]),
                    part(scene, "Note", "Box", [0.98, 0.94, 0.8], [1.2, 1.45, 0.26], size=[0.7, 0.5, 0.02]),
                    part(scene, "Board Post", "Cylinder", th["wood"], [1.2, 0.5, 0.15], radius=0.07, height=1.0,
                         segments=5)])
    shop_keeper(obj, scene, shop, isl["index"])
    quest_giver_parts(obj, scene, quest, quest_giver(isl["index"]))
    village += [shop, quest]
    if isl["index"] == 1:
        # Brenn, who welcomes a new player, further ahead, where his range
        # meets neither the shop's nor the quest giver's (or the clearest spot).
        def apart(p):
            return min(math.hypot(p[0] - sx, p[1] - sz), math.hypot(p[0] - qx, p[1] - qz))

        spots = [ahead(side, along) for side, along in ((0.5, 7.5), (-1.5, 8.0), (2.5, 8.0), (-3.0, 7.0), (0.0, 9.5))]
        bx, bz = next((p for p in spots if apart(p) >= SHOP_RANGE + CHAT_RANGE), max(spots, key=apart))
        brenn = npc(scene, "NpcChat", CHAT_PALETTE, bx, H(bx, bz), bz, face(bx, bz, vx, vz), [
            part(scene, "Barrel", "Cylinder", th["wood"], [1.0, 0.45, 0.3], radius=0.38, height=0.9, segments=8),
            part(scene, "Hoop", "Cylinder", [0.3, 0.3, 0.32, 1], [1.0, 0.7, 0.3], radius=0.4, height=0.06,
                 segments=8),
            part(scene, "Barrel", "Cylinder", th["wood"], [1.1, 0.45, -0.6], radius=0.34, height=0.9, segments=8),
            part(scene, "Rope", "Cylinder", [0.86, 0.76, 0.52, 1], [-0.9, 0.08, 0.4], radius=0.36, height=0.16,
                 segments=8),
            part(scene, "Cap", "Cylinder", CHAT_PALETTE["accent"], [0, 1.98, 0], radius=0.2, height=0.14,
                 segments=8)])
        chat_character(obj, scene, brenn)
        village.append(brenn)
    for i in range(3):
        a = math.radians(rng.uniform(0, 360))
        px, pz = vx + math.cos(a) * 5.5, vz + math.sin(a) * 5.5
        village.append(obj(scene, "Lamp", [px, H(px, pz), pz], children=[
            part(scene, "Pole", "Cylinder", th["wood"], [0, 1.2, 0], radius=0.07, height=2.4, segments=5),
            part(scene, "Light", "Sphere", [1.0, 0.85, 0.45], [0, 2.5, 0], radius=0.22, segments=6)]))
    objects_village = obj(scene, "Village", children=village)
    root_children.append(objects_village)

    # Landing: a pier into the sea, a boat beside it and the travel gate at its foot.
    gy = H(lx, lz)
    gate_yaw = face(lx, lz, lx + dock_dir[0], lz + dock_dir[1])
    landing_kids = []
    pier_len = 14
    for i in range(7):
        d = 2.0 + i * 2.0
        # Planks are ground: the player walks out to the end of the pier.
        landing_kids.append(part(scene, "Plank", "Box", th["wood"], [0, 0.0, d], layer=LAYER_GROUND,
                                 collider={"type": "BoxCollider", "fields": {"size": [2.2, 0.2, 1.9]}},
                                 size=[2.2, 0.2, 1.9]))
        landing_kids.append(part(scene, "Pile", "Cylinder", [c * 0.8 for c in th["wood"]], [1.0, -0.6, d],
                                 radius=0.12, height=1.6, segments=5))
        landing_kids.append(part(scene, "Pile", "Cylinder", [c * 0.8 for c in th["wood"]], [-1.0, -0.6, d],
                                 radius=0.12, height=1.6, segments=5))
    # Rails along both sides and across the end; their walls reach higher
    # than a jump, unseen above the wood.
    for side in (-PIER_HALF, PIER_HALF):
        landing_kids.append(part(scene, "Rail", "Box", th["wood"], [side, 0.75, 8.0], size=[0.12, 0.12, 13.9],
                                 collider={"type": "BoxCollider", "fields": {"size": [0.3, 9.0, 13.9],
                                                                               "center": [0, 2.5, 0]}}))
        for d in (1.2, 4.6, 8.0, 11.4, 14.8):
            landing_kids.append(part(scene, "Rail Post", "Box", th["wood"], [side, 0.45, d], size=[0.12, 0.7, 0.12]))
    landing_kids.append(part(scene, "Rail", "Box", th["wood"], [0, 0.75, 14.95], size=[2.42, 0.12, 0.12],
                             collider={"type": "BoxCollider", "fields": {"size": [2.42, 9.0, 0.3],
                                                                           "center": [0, 2.5, 0]}}))
    landing_kids += harbour(scene, th, isl["index"], gy, pier_len)
    gate = landing_kids[-1]
    landing = obj(scene, "Landing", [lx, gy, lz], [0, gate_yaw, 0], children=landing_kids)
    root_children.append(landing)
    root_children.append(shore_walls(scene, ter, lx, lz, dock_dir, pier_len))

    # Monster areas with their monsters and a few props on the rim.
    area_objs, monster_refs = [], {}
    for n, ax, az, boss in areas:
        kids = []
        kind = kind_of(isl["boss_kind"] if boss else isl["monsters"][n])
        count = 1 if boss else 5
        mons = []
        # A camp's monsters stand round the fire over 4 m apart, out of reach
        # of one blow together (and clear of the tents), so a player walking
        # up fights the nearest alone.
        for i in range(count):
            a = math.radians(i * 360 / count + rng.uniform(-8, 8) + 20)
            rad = 0 if boss else rng.uniform(4.3, 4.8)
            mx, mz = ax + math.cos(a) * rad, az + math.sin(a) * rad
            m = monster_tree(scene, kind, [mx - ax, H(mx, mz) - H(ax, az), mz - az], rng.uniform(0, 360))
            mons.append(m)
        for i in range(3 if not boss else 4):
            a = math.radians(i * 360 / (3 if not boss else 4) + 45)
            px, pz = ax + math.cos(a) * 6.8, az + math.sin(a) * 6.8
            if ter.path_distance(px, pz) < 2.2:
                continue
            prop_y = H(px, pz) - H(ax, az)
            if boss:
                kids.append(part(scene, "Pillar", "Cylinder", th["rock"], [px - ax, prop_y + 1.6, pz - az],
                                 radius=0.5, height=3.2, segments=7, collider={
                                     "type": "CapsuleCollider", "fields": {"radius": 0.5, "height": 3.2}}))
            else:
                kids.append(obj(scene, "Tent", [px - ax, prop_y, pz - az], [0, face(px, pz, ax, az), 0], comps=[
                    {"type": "BoxCollider", "fields": {"size": [2.4, 2.0, 2.4], "center": [0, 1.0, 0]}}],
                    children=[part(scene, "Canvas", "Cone", th["roof"], [0, 1.0, 0], radius=1.6, height=2.2,
                                   segments=4)]))
        kids.append(part(scene, "Fire Pit", "Cylinder", th["rock"], [0, 0.05, 0], radius=0.7, height=0.15,
                         segments=8))
        kids.append(part(scene, "Embers", "Cone", [1.0, 0.55, 0.2], [0, 0.4, 0], radius=0.35, height=0.6,
                         segments=5))
        if boss:
            kids = [k for k in kids if k["name"] not in ("Fire Pit", "Embers")]
            kids.append(part(scene, "Arena", "Cylinder", th["rock"], [0, 0.1, 0], radius=7.0, height=0.12,
                             segments=14))
        area_id = scene.new_id()
        area = {"id": area_id, "name": n, "position": r3([ax, H(ax, az), az]), "components": [
            {"type": "MonsterArea", "fields": {"monsters": [{"ref": m["id"]} for m in mons], "isBossArea": boss}}],
            "children": kids + mons}
        monster_refs[n] = area_id
        area_objs.append(area)
    root_children.append(obj(scene, "MonsterAreas", children=area_objs))

    # Scenery: trees and rocks off the paths and places; tall ones shade the camera at times.
    placed = []
    kinds = th["trees"]
    attempts = 0
    while len(placed) < 95 and attempts < 6000:
        attempts += 1
        x, z = rng.uniform(-HALF, HALF), rng.uniform(-HALF, HALF)
        t = ter.land_t(x, z)
        y = H(x, z)
        if t > 0.86 or y < 0.4:
            continue
        if ter.path_distance(x, z) < 3.2:
            continue
        if any(math.hypot(x - sx, z - sz) < sr + 2.5 for sx, sz, sr, _ in ter.spots):
            continue
        if any(math.hypot(x - px, z - pz) < 3.2 for px, pz in placed):
            continue
        placed.append((x, z))
    scenery = []
    for i, (x, z) in enumerate(placed):
        y = H(x, z)
        t = ter.land_t(x, z)
        if i % 5 == 4:
            scenery.append(rock(scene, th, x, y, z, rng.uniform(0.7, 1.6), rng))
            continue
        kind = kinds[i % len(kinds)]
        if kind == "palm" and t < 0.6 and "broadleaf" in kinds:
            kind = "broadleaf"
        scenery.append(tree(scene, kind, x, y, z, rng.uniform(0.85, 1.3), th, rng))
    # A few flowers and shrubs that nothing needs to walk around.
    for i in range(30):
        x, z = rng.uniform(-HALF, HALF), rng.uniform(-HALF, HALF)
        if ter.land_t(x, z) > 0.8 or ter.path_distance(x, z) < 2 or any(
                math.hypot(x - sx, z - sz) < sr for sx, sz, sr, _ in ter.spots):
            continue
        color = th["flower"] if i % 3 == 0 else th["leaves2"]
        scenery.append(part(scene, "Shrub", "Sphere", color, [x, H(x, z) + 0.15, z], radius=0.45, segments=5))
    root_children.append(obj(scene, "Scenery", children=scenery))

    map_id = scene.new_id()
    island = {"id": map_id, "name": isl_name(isl), "components": [{"type": "Map", "fields": {
        "index": isl["index"],
        "respawnTransfrom": {"ref": respawn["id"]},
        "teleportGate": {"ref": gate["id"]},
        "mapObject": {"ref": map_id},
        "ncpShop": {"ref": shop["id"]},
        "ncpQuest": {"ref": quest["id"]},
        # Keyed by the raw monster name: the kill quests' targets. The rival
        # fighters start at the first normal areas of this table: the camp a
        # new player meets first comes last, so they start elsewhere.
        "monterAreas": [{"name": kind_of(isl["boss_kind"] if boss else isl["monsters"][n])["name"],
                         "area": {"ref": monster_refs[n]}}
                        for n, _, _, boss in [a for a in areas[:-1] if a is not first] + [first] + areas[-1:]],
        "fakePlayerData": {"asset": "Resources/FakePlayers/Island%d" % isl["index"]}}}],
        "children": root_children}
    objects.append(island)
    write_json("scenes/%s.json" % isl_name(isl), {"objects": objects}, compact=True)


def isl_name(isl):
    return "Island%d" % isl["index"]


def main():
    write_monsters()
    write_fighters()
    write_fighter_template()
    for isl in ISLANDS:
        make_island(isl)
    write_quests(ISLANDS, MONSTERS, monster_stat, write_json)
    MATS.write()
    write_json("NavMeshBuildSettings.json", {"agentRadius": 0.5, "agentHeight": 2, "agentClimb": 0.5,
                                              "agentSlope": 40, "cellSize": 0.3, "cellHeight": 0.1})


if __name__ == "__main__":
    main()
