"""The daily calendar and the online milestones (Resources/DailyRewardData.json,
Resources/OnlineRewardsData.json), sized against the set's prices.

On island 1 a new player earns about 270 gold in its ten minutes; a Cutlass
costs 66 gold, the Chop and Bomb fruits 120, the legendary items 200 and 300
gems. The calendar's gold buys the first island's fruits and gear on days 1
to 5; its gems add up to 290, a first legendary item, and day 7 crowns the
week with a skin of the fourth group and the largest share of the gems.
Free days alternate with rewarded-ad days, the first day free. The online
milestones pay about the gold of the minutes waited on island 1, rising to
gems and an item for the patient, the first one free.
"""

# Rewards: ("GOLD" | "GEM" | "COIN", amount), ("EQUIPMENT", item name), ("SKIN", skin name).
DAYS = [
    (True, [("GOLD", 150)]),
    (False, [("GEM", 20), ("GOLD", 200)]),
    (True, [("EQUIPMENT", "Straw Hat"), ("GOLD", 250)]),
    (False, [("GEM", 40), ("COIN", 2)]),
    (True, [("GOLD", 600), ("GEM", 30)]),
    (False, [("EQUIPMENT", "Smoke Fruit"), ("GEM", 50)]),
    (True, [("SKIN", "Quillon"), ("GEM", 150)]),
]

# (free, minutes to wait after the previous claim or the launch, rewards)
MILESTONES = [
    (True, 2, [("GOLD", 50)]),
    (False, 5, [("GEM", 10), ("GOLD", 80)]),
    (True, 10, [("GOLD", 200)]),
    (False, 15, [("GEM", 20), ("COIN", 1)]),
    (True, 20, [("EQUIPMENT", "Blue Spikes"), ("GOLD", 150)]),
    (False, 30, [("GEM", 40)]),
]

CURRENCY_ICONS = {"GOLD": "UI/Gold", "GEM": "UI/Gem", "COIN": "UI/TreasureCoin"}


def reward(kind, value, items, skins, file_name):
    if kind in CURRENCY_ICONS:
        if not isinstance(value, int) or not 0 < value < 2 ** 31:
            raise SystemExit(f"rewards: {kind} amount {value!r} is not a positive 32-bit whole number")
        return {"type": kind, "text": str(value), "icon": {"asset": CURRENCY_ICONS[kind]}}
    if kind == "EQUIPMENT":
        if value not in items:
            raise SystemExit(f"rewards: no item is named {value!r}")
        return {"type": kind, "text": value, "icon": {"asset": f"Icons/Items/{file_name(value)}"}}
    if kind == "SKIN":
        if value not in skins:
            raise SystemExit(f"rewards: no skin is named {value!r}")
        return {"type": kind, "text": value, "icon": {"asset": f"Icons/Skins/{value}"}}
    raise SystemExit(f"rewards: unknown reward kind {kind!r}")


def write_assets(write, items, skins, file_name):
    """`items` and `skins`: the names the set defines; `file_name`: an item's file name."""
    days = [{"day": i + 1, "isFree": free, "slots": [reward(k, v, items, skins, file_name) for k, v in slots]}
            for i, (free, slots) in enumerate(DAYS)]
    write("Resources/DailyRewardData.json", {"type": "DailyRewardData", "fields": {"data": days}})
    milestones = [{"isFree": free, "time": minutes,
                   "slots": [reward(k, v, items, skins, file_name) for k, v in slots]}
                  for free, minutes, slots in MILESTONES]
    write("Resources/OnlineRewardsData.json", {"type": "OnlineRewardsData", "fields": {"data": milestones}})
