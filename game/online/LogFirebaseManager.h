// The game's event logger over analytics. So far it sends "level_up" with
// the new level on every level-up of the local player, joining the player's
// level once both exist; the checkpoints and the retention day join it with
// the online services.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Serialize.h"

class Level;

class LogFirebaseManager : public eng::Behaviour {
    ENG_TYPE(LogFirebaseManager, eng::Behaviour)
public:
    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
    }

    void Update() override;
    void OnDestroy() override;

    static void LogLevel(const std::string& level);

private:
    eng::Ref<Level> playerLevel;
    eng::ListenerId levelListener = 0;
};
