// A quest named by its id, as the player's save and the panels hold it. Every
// property resolves the definition through the registry first; an id the
// registry lacks (-1, "no active quest", included) throws std::out_of_range
// with the registry's message, so callers test for -1 before asking.
#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/Sprite.h"
#include "game/world/quests/ScriptableQuest.h"

class Quest {
public:
    int32_t questID = -1;

    Quest() = default;
    explicit Quest(int32_t id) : questID(id) {}

    // The definition; the only look-up.
    ScriptableQuest* data() const;
    std::string name() const;
    int32_t id() const;
    QuestType type() const;
    int32_t requiredLevel() const;
    // The predecessor's asset name; empty without one.
    std::string predecessor() const;
    int64_t rewardGold() const;
    int64_t rewardExperience() const;
    eng::Sprite* avatar() const;

    std::string ToolTip() const;
    std::string QuestTarget() const;
    std::string QuestTargetName() const;
    std::string QuestDescription() const;
    void OnKilled(const std::string& monsterName) const;
    void OnLocation(const eng::Collider* volume) const;
    bool IsFulfilledKillQuest(int32_t count) const;
    bool IsFulfilledLocalQuest(const eng::Collider* volume) const;
};
