"""The kill quests of the six islands and the quest givers' table.

One quest per monster kind, named by its text id, offered by the quest giver
of the island whose monster areas hold that monster, in the order a new
player meets them: each island's camps by their monster's level, then its
boss. The number a name gives is the kills it asks (a boss quest asks one).
make_islands.py calls write_quests() with the island tables, so a camp that
moves to another island takes its quest to that island's giver.

Set against the level table (tools/leveltable):
- required level: an island's first quest opens at the island's opening
  level (1, 15, 30, 45, 60, 75), so a new player is sent to island 1's giver
  and a player who may sail on is sent to the next island; each later quest
  opens at its monster's level less 2 (always above the quest before and
  below the next island's opening). The levels rise along the givers' table,
  so the recommendation (the highest level not above the player's) is always
  the next quest a player of that level can do.
- rewards: an island's quests together pay a quarter of the experience the
  level table asks for that island's levels, shared by the experience their
  kills are worth; the gold equals the experience.
"""
import glob
import importlib
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))

# (quest id, text id, monster). The ids are kept in the players' saves:
# never renumber or reuse one.
QUESTS = [
    (101, "defeat_5_bandits", "Bandit"),
    (102, "defeat_6_monkeys", "Monkey"),
    (103, "defeat_axe", "Axe"),
    (201, "defeat_7_trainess", "Trainee"),
    (202, "defeat_8_gorillas", "Gorilla"),
    (203, "defeat_the_gorilla_king", "TheGorillaKing"),
    (301, "defeat_8_pirates", "Pirate"),
    (302, "defeat_10_brutes", "Brute"),
    (303, "defeat_boomman", "Boomman"),
    (401, "defeat_10_fishman_warrior", "FishmanWarrior"),
    (402, "defeat_12_fishman_commando", "FishmanCommando"),
    (403, "defeat_shark", "Shark"),
    (501, "defeat_12_desert_bandits", "DesertBandit"),
    (502, "defeat_14_desert_officers", "DesertOfficer"),
    (503, "defeat_boddy", "Boddy"),
    (601, "defeat_14_snow_bandit", "SnowBandit"),
    (602, "defeat_16_snow_man", "SnowMan"),
    (603, "defeat_yeti", "Yeti"),
]

# Each island's shown name, islands 1 to 6.
ISLAND_NAMES = ["starter_island", "jungle", "pirate_village", "water_park", "desert", "frozen_village"]

QUEST_SHARE = 1 / 4
# A later quest of an island opens this many levels below its monster's.
LEVEL_LEAD = 2
TOOL_TIP = "{NAME}: defeat {KILLAMOUNT} {KILLTARGET} for {REWARDGOLD} gold and {REWARDEXPERIENCE} experience."
TABLE = "Resources/NpcQuestData"


def level_table():
    # The level table's generator is a script beside this one, not a package: import it by its folder.
    folder = os.path.join(ROOT, "tools", "leveltable")
    if folder not in sys.path:
        sys.path.insert(0, folder)
    module = importlib.import_module("make_level_table")
    with open(os.path.join(ROOT, "assets", "Resources", "LevelInfo.json")) as f:
        need = {row["level"]: row["exp"] for row in json.load(f)["Items"]}
    return module.ISLANDS + [module.CAP], need, module.nice


def target_kill(text):
    found = re.search(r"_(\d+)_", text)
    return int(found.group(1)) if found else 1


def quest_path(island, text):
    return "Resources/Quests/Island%d/%s" % (island, text)


def quest_giver(island):
    """The quest giver's component for the figure in the island's village."""
    return {"type": "NpcQuest", "fields": {"questData": {"asset": TABLE}, "npcQuestId": island}}


def order_met(islands, monsters):
    """(island, monster) in the order a new player meets them."""
    level = {m["name"]: m["level"] for m in monsters}
    out = []
    for isl in islands:
        camps = sorted({isl["monsters"][a[0]] for a in isl["areas"]}, key=lambda k: (level[k], k))
        out += [(isl["index"], k) for k in camps + [isl["boss_kind"]]]
    return out


def write_quests(islands, monsters, monster_stat, write_json):
    openings, need, nice = level_table()
    kinds = {m["name"]: m for m in monsters}
    by_monster = {monster: (qid, text) for qid, text, monster in QUESTS}
    met = order_met(islands, monsters)
    seen = set()
    for island, monster in met:
        if monster not in by_monster:
            raise SystemExit("the monster %r of Island%d has no quest in tools/islandgen/quests.py" % (monster, island))
    for qid, text, monster in QUESTS:
        if not any(m == monster for _, m in met):
            raise SystemExit("the quest %r asks for %r, which lives in no island's monster area" % (text, monster))

    def kill_exp(monster):
        fields = monster_stat(kinds[monster])["fields"]
        return (fields["minRewardExperience"] + fields["maxRewardExperience"]) / 2

    # Every quest file is made here: one left from an earlier table would
    # register twice.
    for old in glob.glob(os.path.join(ROOT, "assets", "Resources", "Quests", "**", "*.json"), recursive=True):
        os.remove(old)
    givers = []
    previous = None
    for island in sorted({i for i, _ in met}):
        first, after = openings[island - 1], openings[island]
        rows = [m for i, m in met if i == island and m not in seen]
        seen.update(rows)
        if not rows:
            continue
        worth = {m: kill_exp(m) * target_kill(by_monster[m][1]) for m in rows}
        share = QUEST_SHARE * sum(need[lv] for lv in range(first, after))
        paths, required = [], first - 1
        for n, monster in enumerate(rows):
            qid, text = by_monster[monster]
            want = first if n == 0 else kinds[monster]["level"] - LEVEL_LEAD
            required = min(max(want, required + 1), after - 1)
            reward = nice(share * worth[monster] / sum(worth.values()))
            path = quest_path(island, text)
            write_json(path + ".json", {"type": "KillQuest", "fields": {
                "questID": qid, "questType": "KillQuest", "toolTip": TOOL_TIP, "localizationQuestName": text,
                "requiredLevel": required, "predecessor": {"asset": previous} if previous else None,
                "rewardGold": reward, "rewardExperience": reward,
                "monster": {"asset": "templates/monsters/" + monster}, "targetKill": target_kill(text)}})
            paths.append(path)
            previous = path
        givers.append((island, {"islandName": "Island%d" % island,
                                "languageTransId": ISLAND_NAMES[island - 1],
                                "quests": [{"asset": p} for p in paths]}))
    write_json(TABLE + ".json", {"type": "NpcQuestData", "fields": {"npcQuestData": {
        "keys": [i for i, _ in givers], "values": [g for _, g in givers]}}})
