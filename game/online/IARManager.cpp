/*
 * Decides when to open the rating panel. Start reads the saved answer and the settings, Update
 * waits until the local player has a level and joins its level-up event, and a level-up is then
 * tested against the first level and the loop. A stored rating keeps the panel closed.
 */
#include "game/online/IARManager.h"

#include <cstdlib>

#include "engine/core/Runtime.h"
#include "game/entities/Entity.h"
#include "game/framework/GameSettings.h"
#include "game/persistence/FileLoader.h"
#include "game/persistence/FileSaver.h"
#include "game/player/Player.h"

void IARManager::Start() {
    data = FileLoader::LoadIARData();
    const Orvik::GameSettings* settings = Orvik::GameSettings::Instance();
    if ((settings != nullptr && !settings->rating_app_active) || data.isRating) return;
    if (settings != nullptr) {
        levelActive = settings->rating_app_level;
        levelLoop = settings->rating_app_loop_level;
    }
    activeIAR = true;
}

void IARManager::Update() {
    // playerLevel doubles as the mark that the listener is joined; if that level goes away, the
    // next local player's is joined.
    if (!activeIAR || playerLevel) return;
    Player* player = Player::localPlayer.Get();
    Level* level = player ? player->level.Get() : nullptr;
    if (level == nullptr) return;
    playerLevel = level;
    eng::Ref<IARManager> self(this);
    levelListener = level->onLevelUp.AddListener([self] {
        if (IARManager* manager = self.Get()) manager->ShowIARPanelByLevel();
    });
}

void IARManager::OnDestroy() {
    if (Level* level = playerLevel.Get()) level->onLevelUp.RemoveListener(levelListener);
}

bool IARManager::ShowsAt(int32_t level, int32_t first, int32_t loop) {
    const int64_t d = int64_t{level} - first;
    if (d < 0) return false;
    if (d == 0) return true;
    // First 5 and loop 3 show at 5, 8 and 11; loop 0 shows at 5 alone, and -3 works like 3. The
    // 64-bit type keeps the smallest int32 from overflowing here.
    const int64_t every = std::llabs(int64_t{loop});
    return every != 0 && d % every == 0;
}

void IARManager::ShowIARPanelByLevel() {
    const Level* level = playerLevel.Get();
    if (level != nullptr && ShowsAt(level->current, levelActive, levelLoop)) ShowIARPanel();
}

void IARManager::ShowIARPanel() {
    if (data.isRating) return;
    if (eng::GameObject* tmpl = iarPanel.Get()) {
        newIarPanel = eng::Instantiate(tmpl, panelParent ? panelParent.Get() : transform());
        if (eng::GameObject* panel = newIarPanel.Get()) panel->SetActive(true);
    }
}

void IARManager::RateAppDone() {
    data.isRating = true;
    FileSaver::SaveIARData(&data);
}
