// Definition types register from their headers; including every header-only
// one here puts them in each program that links the game, so their assets load.
#include "game/data/AccessoryData.h"
#include "game/data/DailyRewardData.h"
#include "game/data/FakePlayerData.h"
#include "game/data/OfflineNotificationData.h"
#include "game/data/OnlineRewardsData.h"
#include "game/data/PoolItemData.h"
#include "game/data/SkillConfig.h"
#include "game/data/SkinShopData.h"
#include "game/data/StoreData.h"
#include "game/data/TreasureShopData.h"
#include "game/data/WeaponData.h"
