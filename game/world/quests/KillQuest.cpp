/*
 * Answers what a kill quest needs from its monster template's MonsterStat: the shown name goes
 * into texts, the raw name into matching. No count is kept here; a matching kill is handed to the
 * local player's PlayerQuest, and the count to judge comes in as an argument.
 */
#include "game/world/quests/KillQuest.h"

#include "engine/core/Format.h"
#include "game/framework/Extensions.h"
#include "game/player/Player.h"
#include "game/services/LanguageManager.h"
#include "game/world/quests/PlayerQuest.h"

const MonsterStat* KillQuest::Stat() const {
    const Monster* m = monster.Get();
    return m != nullptr ? m->monsterStat.Get() : nullptr;
}

std::string KillQuest::MonsterShownName() const {
    const MonsterStat* stat = Stat();
    return stat != nullptr ? stat->MonterName() : "";
}

std::string KillQuest::ToolTip() const {
    std::string text = Extensions::ReplaceAll(ScriptableQuest::ToolTip(), "{KILLTARGET}", MonsterShownName());
    return Extensions::ReplaceAll(std::move(text), "{KILLAMOUNT}", std::to_string(targetKill));
}

std::string KillQuest::QuestTargetName() const {
    const MonsterStat* stat = Stat();
    return stat != nullptr ? stat->monterName : "";
}

std::string KillQuest::QuestDescription() const {
    return eng::Format("{0} {1} {2}", LanguageManager::Translate(LanguageantIndex::defeat_2), targetKill,
                       MonsterShownName());
}

std::string KillQuest::QuestTarget() const {
    return eng::Format("{0}", targetKill);
}

void KillQuest::OnKilled(const std::string& monsterName) {
    const MonsterStat* stat = Stat();
    // Without a stat there is no name to match, so no kill counts.
    if (stat == nullptr || monsterName != stat->monterName) return;
    const Player* local = Player::localPlayer.Get();
    if (PlayerQuest* quest = local != nullptr ? local->quest.Get() : nullptr)
        quest->UpdateKillQuestProgress();
}

bool KillQuest::IsFulfilledKillQuest(int32_t count) const {
    // With a target of 5, the fifth kill fulfils it; a target of 0 is met by any count from 0 up.
    return count >= targetKill;
}
