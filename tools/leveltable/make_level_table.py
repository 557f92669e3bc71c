#!/usr/bin/env python3
"""Writes assets/Resources/LevelInfo.json, the level table, and
assets/Resources/TeleportData.json, the islands a boat sails to with the
level that opens each (the same opening levels, so the two never disagree).

The table is fitted to a pace: a new player earns about 30 experience a
minute at level 1 (three kills a minute of monsters worth 10), and the income
grows with the level so that it is 100 times larger at level 100. Each level
is meant to take a little longer than the one before (by the factor `growth`),
with the islands opening at levels 1, 15, 30, 45, 60 and 75 and the cap at 100:
island 1 (levels 1-14) then takes about ten minutes and island 6 (levels
75-99) about two hours. A weapon's mastery needs half the player's
experience at the same level, since a player shares the kills between weapons.
"""
import json
import math
import sys

CAP = 100
ISLANDS = [1, 15, 30, 45, 60, 75]
INCOME_AT_1 = 30.0
INCOME_GROWTH = 100.0 ** (1.0 / (CAP - 1))
ISLAND_1_MINUTES = 10.0
LAST_ISLAND_MINUTES = 120.0


def minutes(t0, growth, first, last):
    return sum(t0 * growth ** (level - 1) for level in range(first, last))


def fit():
    # The growth that makes the last island take 12 times island 1, then t0.
    lo, hi = 1.0001, 1.2
    for _ in range(200):
        mid = (lo + hi) / 2
        ratio = minutes(1, mid, ISLANDS[-1], CAP) / minutes(1, mid, 1, ISLANDS[1])
        lo, hi = (mid, hi) if ratio < LAST_ISLAND_MINUTES / ISLAND_1_MINUTES else (lo, mid)
    growth = (lo + hi) / 2
    return ISLAND_1_MINUTES / minutes(1, growth, 1, ISLANDS[1]), growth


def nice(value):
    # Two significant figures below 1000, three above: numbers a designer reads.
    digits = 2 if value < 1000 else 3
    scale = 10 ** (int(math.floor(math.log10(value))) - digits + 1)
    return int(round(value / scale) * scale)


# The island scenes in island order with their display names (text ids); the
# build list (GameApp::BuildList) puts the loading scene first.
ISLAND_NAMES = ["starter_island", "jungle", "pirate_village", "water_park", "desert", "frozen_village"]


def write_travel(path):
    gates = []
    for i, (level, name) in enumerate(zip(ISLANDS, ISLAND_NAMES)):
        scene = f"Island{i + 1}"
        gates.append({"levelUnlock": level, "sceneIndex": i + 1, "sceneName": scene, "mapName": name,
                      "sceneIcon": {"asset": f"Icons/Islands/{scene}"}, "mapNameTrans": name})
    with open(path, "w") as out:
        json.dump({"type": "TeleportData", "fields": {"gateData": gates}}, out, indent=1)
        out.write("\n")


def main(path):
    t0, growth = fit()
    rows, last_exp, last_mastery = [], 0, 0
    for level in range(1, CAP + 1):
        need = t0 * growth ** (level - 1) * INCOME_AT_1 * INCOME_GROWTH ** (level - 1)
        exp = max(nice(need), last_exp + 1)
        mastery = max(nice(need / 2), last_mastery + 1)
        rows.append({"level": level, "exp": exp, "mastery": mastery})
        last_exp, last_mastery = exp, mastery
    with open(path, "w") as out:
        out.write('{\n  "Items": [\n')
        out.write(",\n".join("    " + json.dumps(r) for r in rows))
        out.write("\n  ]\n}\n")
    write_travel(path.replace("LevelInfo.json", "TeleportData.json"))
    for i, first in enumerate(ISLANDS):
        last = ISLANDS[i + 1] if i + 1 < len(ISLANDS) else CAP
        spent = sum(r["exp"] / (INCOME_AT_1 * INCOME_GROWTH ** (r["level"] - 1)) for r in rows[first - 1:last - 1])
        print(f"island {i + 1}: levels {first}-{last - 1}, {spent:.1f} min")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets/Resources/LevelInfo.json")
