/*
 * Builds the registry of quest definitions and supplies the base behaviour that a kind of quest
 * overrides. All fills the registry from the resources on first use, and Quest reads it for each
 * look-up. The base names no target and is never fulfilled, so a kind that overrides nothing
 * cannot be completed through these tests.
 */
#include "game/world/quests/ScriptableQuest.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "game/framework/Extensions.h"
#include "game/services/LanguageManager.h"

namespace {

// Kept per runtime: a run's definitions die with it.
struct QuestRegistry : eng::Subsystem {
    std::map<int32_t, eng::Ref<ScriptableQuest>> cache;
};

}  // namespace

const std::map<int32_t, eng::Ref<ScriptableQuest>>& ScriptableQuest::All() {
    QuestRegistry& registry = eng::Runtime::Current().Get<QuestRegistry>();
    if (!registry.cache.empty()) return registry.cache;
    const std::vector<ScriptableQuest*> quests = eng::Resources::LoadAll<ScriptableQuest>();
    // Names are compared without their folders, so "Warrior/BeginnerQuest" and
    // "Archer/BeginnerQuest" clash.
    const auto duplicates =
        Extensions::FindDuplicates(quests, [](const ScriptableQuest* q) { return q->AssetName(); });
    for (const std::string& name : duplicates)
        eng::Log::Error(
            "Resources folder contains multiple ScriptableQuests with the name " + name +
            ". If you are using subfolders like 'Warrior/BeginnerQuest' and 'Archer/BeginnerQuest', "
            "then rename them to 'Warrior/(Warrior)BeginnerQuest' and "
            "'Archer/(Archer)BeginnerQuest' instead.");
    // One clash keeps every definition out, not just the clashing ones. As the cache stays empty,
    // the next call loads and logs again.
    if (!duplicates.empty()) return registry.cache;
    // A second definition of an id is the data check's to report; the first one stays.
    for (ScriptableQuest* q : quests) registry.cache.emplace(q->questID, q);
    return registry.cache;
}

// "Quests/Wolf" gives "Wolf", and a path without a slash is returned whole.
std::string ScriptableQuest::AssetName() const {
    const std::string& path = ResourcePath();
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ScriptableQuest::LocalizationQuestName() const {
    return LanguageManager::Translate(localizationQuestName);
}

// The placeholders are filled one after another on the same text: "{NAME}: {REWARDGOLD}" with a
// reward of 50 becomes the translated name followed by ": 50". A placeholder inside the translated
// name would be filled too.
std::string ScriptableQuest::ToolTip() const {
    std::string text = Extensions::ReplaceAll(toolTip, "{NAME}", LocalizationQuestName());
    text = Extensions::ReplaceAll(std::move(text), "{REWARDGOLD}", std::to_string(rewardGold));
    return Extensions::ReplaceAll(std::move(text), "{REWARDEXPERIENCE}", std::to_string(rewardExperience));
}

std::string ScriptableQuest::QuestTargetName() const {
    return "";
}

std::string ScriptableQuest::QuestDescription() const {
    return "";
}

std::string ScriptableQuest::QuestTarget() const {
    return "";
}

void ScriptableQuest::OnKilled(const std::string&) {}

void ScriptableQuest::OnLocation(const eng::Collider*) {}

bool ScriptableQuest::IsFulfilledKillQuest(int32_t) const {
    return false;
}

bool ScriptableQuest::IsFulfilledLocalQuest(const eng::Collider*) const {
    return false;
}
