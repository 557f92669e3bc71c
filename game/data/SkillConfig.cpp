/*
 * Runs the shared skill check on waking and logs each fault.
 */
#include "game/data/SkillConfig.h"

#include "engine/core/Log.h"
#include "game/data/DefinitionCheck.h"

void SkillConfig::Awake() {
    for (const std::string& fault : DefinitionCheck::CheckSkillConfig(*this)) eng::Log::Error(fault);
}
