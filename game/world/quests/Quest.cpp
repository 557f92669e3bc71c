/*
 * Forwards questions about a quest to its definition, which is looked up by id in the registry
 * that ScriptableQuest::All builds. Each call goes through data() again and no pointer is kept, so
 * a Quest holds nothing but its number.
 */
#include "game/world/quests/Quest.h"

#include <stdexcept>

ScriptableQuest* Quest::data() const {
    const auto& all = ScriptableQuest::All();
    // An entry counts only if its reference still resolves; a null one falls through to the same
    // exception as an unknown id. When duplicate asset names leave the registry empty, every id
    // throws.
    if (auto it = all.find(questID); it != all.end())
        if (ScriptableQuest* q = it->second.Get()) return q;
    throw std::out_of_range("There is no ScriptableQuest with ID=" + std::to_string(questID) +
                            ". Make sure that all ScriptableQuests are in the Resources folder so they are "
                            "loaded properly.");
}

std::string Quest::name() const {
    return data()->LocalizationQuestName();
}

int32_t Quest::id() const {
    return data()->questID;
}

QuestType Quest::type() const {
    return data()->questType;
}

int32_t Quest::requiredLevel() const {
    return data()->requiredLevel;
}

std::string Quest::predecessor() const {
    const ScriptableQuest* before = data()->predecessor.Get();
    return before != nullptr ? before->AssetName() : "";
}

int64_t Quest::rewardGold() const {
    return data()->rewardGold;
}

int64_t Quest::rewardExperience() const {
    return data()->rewardExperience;
}

eng::Sprite* Quest::avatar() const {
    return data()->questAvata.Get();
}

std::string Quest::ToolTip() const {
    return data()->ToolTip();
}

std::string Quest::QuestTarget() const {
    return data()->QuestTarget();
}

std::string Quest::QuestTargetName() const {
    return data()->QuestTargetName();
}

std::string Quest::QuestDescription() const {
    return data()->QuestDescription();
}

// The definition is shared by every Quest with this id, so whatever an override changes in it
// changes for all of them.
void Quest::OnKilled(const std::string& monsterName) const {
    data()->OnKilled(monsterName);
}

void Quest::OnLocation(const eng::Collider* volume) const {
    data()->OnLocation(volume);
}

bool Quest::IsFulfilledKillQuest(int32_t count) const {
    return data()->IsFulfilledKillQuest(count);
}

bool Quest::IsFulfilledLocalQuest(const eng::Collider* volume) const {
    return data()->IsFulfilledLocalQuest(volume);
}
