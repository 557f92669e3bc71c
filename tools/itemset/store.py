"""The store's chests and packs (Resources/StoreData.json) and the chests'
scripted first rewards (the game database's two lists).

Sized against the set's prices and the gems a player earns. Gold items
cost 66 to 330 gold on the first islands and 590 to 11,000 for the rare
ones; the legendary ones 200 and 300 gems. A week of the daily calendar
pays 290 gems, the online milestones about 70 a session, and the free gem
pack 10 gems five times a day (up to 350 a week).

Gold packs trade at about 75 gold a gem for the smallest bought pack and
up to 85 for the largest, so a rare item of the middle islands (1,600 to
4,200 gold) costs 20 to 55 gems of gold; the free gold pack gives 510 gold
at level 1 (a Cutlass and a fruit of the first island), growing with the
level. A wooden chest is worth about 10 gems on average (60 % a common
item, 1 % a legendary one) and costs 20; a golden chest about 36 (7 %
legendary) and costs 80, so a week's gems buy three or four golden chests
and the free ones come by ad: three wooden an hour apart and one golden a
day. The first chests of each kind give set starter items: a sword, a
second fruit and a coat from the wooden chest, a rare fruit and a second
fighting style from the golden one, so the first chest a new player opens
always gives a new weapon.
"""

WOODEN = {"maxFreeInDay": 3, "freeDuration": 60, "price": 20,
          "commonProb": 60, "uncommonProb": 30, "rareProb": 9, "legendaryProb": 1}
GOLDEN = {"maxFreeInDay": 1, "freeDuration": 480, "price": 80,
          "commonProb": 20, "uncommonProb": 45, "rareProb": 28, "legendaryProb": 7}

# Every gem pack shares the saved "GEM" timer and count, so one free pack.
GEM_PACKS = [{"gemReceive": 10, "currency": "ADS", "maxFreeInDay": 5, "freeDuration": 30}]
# (factor of level x 20 + 1000, currency, gem price, daily cap, wait in minutes); the first is the free one.
GOLD_PACKS = [
    (0.5, "ADS", 0, 3, 30),
    (1.5, "GEM", 20, 0, 0),
    (4.0, "GEM", 50, 0, 0),
    (10.0, "GEM", 120, 0, 0),
]

WOODEN_SCRIPT = ["Cutlass", "Bomb Fruit", "Blue Spikes"]
GOLDEN_SCRIPT = ["Rubber Fruit", "Dark Step"]


def chest(fields):
    total = fields["commonProb"] + fields["uncommonProb"] + fields["rareProb"]
    if total > 100:
        raise SystemExit(f"store: a chest's first three shares sum to {total}, above 100")
    return {"currency": "GEM", **fields}


def write_assets(write, item_paths):
    """`item_paths`: each item's name to its asset path. Returns the two scripted lists."""
    packs = [{"baseGoldReceive": f, "currency": c, "price": p, "maxFreeInDay": m, "freeDuration": d}
             for f, c, p, m, d in GOLD_PACKS]
    write("Resources/StoreData.json", {"type": "StoreData", "fields": {
        "woodenChess": chest(WOODEN), "goldenChess": chest(GOLDEN), "gemPacks": GEM_PACKS, "goldPacks": packs}})

    def script(names):
        for name in names:
            if name not in item_paths:
                raise SystemExit(f"store: no item is named {name!r}")
        return [{"amount": 1, "item": {"asset": item_paths[name]}} for name in names]

    return script(WOODEN_SCRIPT), script(GOLDEN_SCRIPT)
