/*
 * Ties the badge to the local player's unspent stat points and a click to the stat panel. The
 * condition fills the player reference when it is empty, so it can be asked before a player exists
 * and simply answers false.
 */
#include "game/ui/hud/StatButton.h"

#include "game/gameplay/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerLevel.h"
#include "game/ui/panels/UIStatPanel.h"

bool StatButton::ActiveCondition() {
    if (!player) player = Player::localPlayer;
    const Player* p = player.Get();
    const auto* level = p != nullptr ? dynamic_cast<const PlayerLevel*>(p->level.Get()) : nullptr;
    return level != nullptr && level->availablePoint() > 0;
}

void StatButton::OnClick() {
    NotifyButton::OnClick();
    GameManager* game = GameManager::Instance.Get();
    eng::GameObject* panelObject = game != nullptr ? game->statPanel.Get() : nullptr;
    if (UIStatPanel* panel = panelObject != nullptr ? panelObject->GetComponent<UIStatPanel>() : nullptr)
        panel->Show();
}
