"""The weapons' skills after their normal attack: each module of this package
(one per family of skills) gives ROWS, a dict from a skill's key in SLOTS to
the skill component's fields (with "type", the class, and optionally
"components", parts of the weapon's own object the skill refers to), and may
give write_assets(write) for the configs and effects its skills use.

SLOTS lists every weapon's skills in skill-id order after the normal attack
(id 0); a weapon's template carries those of its skills that have rows, in
that order.
"""

import importlib
import pkgutil

SLOTS = {
    # Fruits.
    "Flame Fruit": ["burning blast", "fire bullets", "fire column", "flame destroyer"],
    "Ice Fruit": ["ice bird", "ice spears", "ice surge", "glacial epoch"],
    "Smoke Fruit": ["smoke blast", "smoke slam", "smoke liberation", "smoke bomber"],
    "Bomb Fruit": ["targeted bomb", "land mines", "bomb grab", "self-destruct"],
    "Leopard Fruit": ["finger revolver", "afterimage assault", "body flicker", "spiraling kick"],
    "Light Fruit": ["light ray", "reflection kick", "barrage of light", "sky-beam barrage"],
    "Buddha Fruit": ["impact", "leap", "transform"],
    "Rubber Fruit": ["cannon", "rush", "smash", "elephant gun"],
    "Chop Fruit": ["call canon", "fury", "chop tornado"],
    "Dark Fruit": ["rocks", "black spiral", "dark bomb", "black hole"],
    "Sand Fruit": ["sand tornado", "desert sword", "desert funeral", "heavy sand"],
    "Rumble Fruit": ["rumble dragon", "sky beam", "sky thunder", "thunder bomb"],
    # Fighting styles.
    "Combat": ["ground smash", "quick tackle", "barrage"],
    "Dark Step": ["break dance", "flying kick"],
    "Dragon Breath": ["dragon rush", "dragon flames", "dragon explosion"],
    "Electric": ["electric tackle", "electric floor", "stomp"],
    "Superhuman": ["conqueror gun", "beast owl pounce", "thunder clap"],
    "Water Kung Fu": ["heavy water punch", "steam charged fist", "deadly shower"],
    # Swords.
    "Cutlass": ["air slash", "consecutive slashes"],
    "Jitte": ["proficient impale", "quiet rush"],
    "Iron Mace": ["mace smash", "killer combo"],
    "Dual Katana": ["whirlwind", "tornado"],
    "Dark Sword": ["smoke barrage", "smoke apparition"],
    "Shark Saw": ["sky cyclone", "execution"],
    "Twin Hooks": ["twin hooks", "shaming slash"],
}


def _families():
    mods = []
    for info in sorted(pkgutil.iter_modules(__path__), key=lambda m: m.name):
        mods.append(importlib.import_module(f"{__name__}.{info.name}"))
    return mods


def _rows():
    rows = {}
    for mod in _families():
        for key, row in getattr(mod, "ROWS", {}).items():
            if key in rows:
                raise SystemExit(f"itemset: skill {key!r} has rows in two families")
            rows[key] = row
    known = {k for keys in SLOTS.values() for k in keys}
    for key in rows:
        if key not in known:
            raise SystemExit(f"itemset: skill {key!r} is on no weapon's list")
    return rows


def skill_components(name):
    """The skills after the normal attack of a weapon's template, in id order,
    then any other components of the weapon's object that their rows bring.
    A weapon without its normal attack yet carries none: its skill 1 would
    sit where the HUD's attack button looks for skill 0."""
    import normal_attacks
    if name not in normal_attacks.ATTACKS:
        return []
    rows = _rows()
    skills, extras = [], []
    for key in SLOTS.get(name, []):
        row = rows.get(key)
        if row is None:
            continue
        fields = dict(row["fields"])
        fields["skillId"] = len(skills) + 1
        skills.append({"type": row["type"], "fields": fields})
        # Parts of the weapon's own object the skill's fields refer to (a rope).
        extras += row.get("components", [])
    return skills + extras


def write_assets(write):
    for mod in _families():
        if hasattr(mod, "write_assets"):
            mod.write_assets(write)
