#include "game/framework/GameSettings.h"

namespace Orvik {

void GameSettings::OnEnable() {
    eng::Log::Info("GameSettings: OnEnable");
    // A damaged copy must not lock the player out: it is ignored whole and
    // the shipped values stay.
    std::string shipped = eng::GeneralJson::Write(*this);
    if (!LoadFromPersistentData()) {
        eng::GeneralJson::Populate(shipped, *this);
        eng::Log::Error("GameSettings: the saved copy GameSettings.json is ignored");
    }
}

}  // namespace Orvik
