"""The island characters' parts that make them answer the player: the trigger
sphere that notices the player, the label over the head (the character's
name, or the prompt while the player is near) on a plate that is also the
interact button, and the component of each kind: the shop keeper with its
island's goods, the quest giver, and Brenn, who chats in island 1's village.

make_islands.py builds the figures and calls these with them.
"""
import importlib
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# Trigger radius of each kind: the shop and the quest giver reach across their
# counter and board but not to the respawn point, so a player starts out of
# every range; Brenn only answers a player who walks up to him, so crossing
# the plaza does not keep raising his prompt.
SHOP_RANGE = 3.5
QUEST_RANGE = 3.5
CHAT_RANGE = 3.0
# Where the label floats, over a humanoid's head.
PLATE_HEIGHT = 2.35

CHAT_NAME = "Brenn"
CHAT_LINES = ["Brenn_npc_chat_1", "Brenn_npc_chat_2", "Brenn_npc_chat_3"]
# Brenn: an old sailor in a navy coat with a white beard and a red cap,
# beside his barrels and a coil of rope, so he never reads as the keeper
# (orange, at a counter) or the quest giver (blue, at a notice board).
CHAT_PALETTE = {"shirt": [0.16, 0.22, 0.42, 1], "pants": [0.88, 0.84, 0.72, 1], "hair": [0.96, 0.96, 0.94, 1],
                "accent": [0.85, 0.2, 0.18, 1], "shoes": [0.2, 0.14, 0.1, 1]}


def item_tables():
    """(kind, name, island) of every full item of the item set, from its own
    tables (tools/itemset), imported from their folder by name."""
    folder = os.path.join(ROOT, "tools", "itemset")
    if folder not in sys.path:
        sys.path.insert(0, folder)
    module = importlib.import_module("make_item_set")
    rows = []
    for kind, table in (("FIGHTING", module.FIGHTING), ("SWORD", module.SWORDS), ("FRUIT", module.FRUIT),
                        ("HAT", module.HATS), ("COAT", module.COATS)):
        for row in table:
            rows.append((kind, row[0], row[3]))
    return rows, module.FOLDERS, module.file_name


def shop_goods(island):
    """The items meant for the island: those the item set prices for it, in
    the item set's order (weapons by kind, then hats and coats)."""
    rows, folders, file_name = item_tables()
    goods = []
    for kind, name, at in rows:
        if at != island:
            continue
        path = "Resources/ItemData/%s/%s" % (folders[kind], file_name(name))
        if not os.path.exists(os.path.join(ROOT, "assets", path + ".json")):
            raise SystemExit("the shop of island %d sells %r, which the item set has not written" % (island, name))
        goods.append({"asset": path})
    if not goods:
        raise SystemExit("the shop of island %d has nothing to sell" % island)
    return goods


def plate(obj, scene):
    """The label over the character, facing the camera; the plate behind it is
    the interact button, which answers only while the player is in range."""
    label = obj(scene, "Text", comps=[
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-16, 0]}},
        {"type": "Label", "fields": {"text": "", "fontSize": 32, "alignment": "MiddleCenter", "wordWrap": False,
                                     "richText": True, "color": [1, 1, 1, 1]}}])
    back = obj(scene, "Button", comps=[
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "Image", "fields": {"color": [0.08, 0.1, 0.16, 0.55], "raycastTarget": True,
                                     "sprite": {"asset": "UI/Pill"}, "type": "Sliced"}},
        {"type": "Button", "fields": {"interactable": False, "disabledColor": [1, 1, 1, 0.8]}}], children=[label])
    find(back, "Button")["fields"]["targetGraphic"] = {"ref": back["id"]}
    canvas = obj(scene, "Canvas", rot=[0, 180, 0], scale=[0.01, 0.01, 0.01], comps=[
        {"type": "RectTransform", "fields": {"sizeDelta": [320, 58]}},
        {"type": "Canvas", "fields": {"renderMode": "WorldSpace"}}], children=[back])
    ui = obj(scene, "UI", [0, PLATE_HEIGHT, 0], comps=[{"type": "Billboard"}], children=[canvas])
    return ui, label, back


def find(o, kind):
    for c in o["components"]:
        if c["type"] == kind:
            return c
    raise KeyError(kind)


def answer(obj, scene, figure, kind, reach, fields):
    """Makes the figure a character of `kind` (NpcShop, NpcQuest, NpcChat)
    with its trigger sphere of radius `reach` and its label plate."""
    ui, label, back = plate(obj, scene)
    figure.setdefault("children", []).append(ui)
    figure["components"].append({"type": "SphereCollider", "fields": {"isTrigger": True, "radius": reach,
                                                                       "center": [0, 1, 0]}})
    all_fields = {"interactRange": reach, "interactBtn": {"ref": back["id"]}, "text": {"ref": label["id"]},
                  "collier": {"ref": figure["id"]}}
    all_fields.update(fields)
    figure["components"].append({"type": kind, "fields": all_fields})
    return figure


def shop_keeper(obj, scene, figure, island):
    return answer(obj, scene, figure, "NpcShop", SHOP_RANGE, {"transNpcName": "shop",
                                                              "shopData": shop_goods(island)})


def quest_giver_parts(obj, scene, figure, giver):
    """`giver` is the quest giver's component (quests.quest_giver); it takes the
    label and the range here."""
    fields = dict(giver["fields"])
    fields["transNpcName"] = "quest"
    return answer(obj, scene, figure, "NpcQuest", QUEST_RANGE, fields)


def chat_character(obj, scene, figure):
    body = figure["children"][0]
    fields = {"npcName": CHAT_NAME, "dialogsTrans": CHAT_LINES, "animator": {"ref": body["id"]}}
    return answer(obj, scene, figure, "NpcChat", CHAT_RANGE, fields)
