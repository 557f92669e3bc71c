/*
 * Faults are only logged, so the loaded table stays in use.
 */
#include "game/world/quests/NpcQuestData.h"

#include "engine/core/Log.h"
#include "game/world/quests/QuestDataCheck.h"

void NpcQuestData::Awake() {
    for (const std::string& fault : QuestDataCheck::Check(*this)) eng::Log::Error(fault);
}
