// A quest to defeat `targetKill` of one kind of monster. Kills are matched by
// the monster's raw name, exactly as written (case included), which is also
// the key of the island's monster areas that the tracker walks to.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Serialize.h"
#include "game/entities/monsters/Monster.h"
#include "game/world/quests/ScriptableQuest.h"

class KillQuest : public ScriptableQuest {
    ENG_TYPE(KillQuest, ScriptableQuest)
public:
    // The monster's template; its MonsterStat names it.
    eng::Ref<Monster> monster;
    int32_t targetKill = 0;

    template <class V>
    void Visit(V& v) {
        ScriptableQuest::Visit(v);
        v("monster", monster);
        v("targetKill", targetKill);
    }

    // The base tool-tip with {KILLTARGET} (the shown monster name) and {KILLAMOUNT}.
    std::string ToolTip() const override;
    // The monster's raw name; empty without a monster or a name.
    std::string QuestTargetName() const override;
    // "Defeat 5 Bandit" in the current language.
    std::string QuestDescription() const override;
    // targetKill in decimal.
    std::string QuestTarget() const override;
    // A kill of this quest's monster counts for the local player's quest.
    void OnKilled(const std::string& monsterName) override;
    bool IsFulfilledKillQuest(int32_t count) const override;

private:
    const MonsterStat* Stat() const;
    std::string MonsterShownName() const;
};
