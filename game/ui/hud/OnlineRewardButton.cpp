/*
 * Counts the reward as due once the HUD's claim time lies strictly before world time; without a
 * HUD it is not due.
 */
#include "game/ui/hud/OnlineRewardButton.h"

#include "game/services/WorldTimeAPI.h"
#include "game/ui/hud/UIIngame.h"

bool OnlineRewardButton::ActiveCondition() {
    const UIIngame* hud = ingamePanel.Get();
    return hud != nullptr && hud->nextClaimOnlineTime < WorldTimeAPI::GetCurrentDateTime();
}
