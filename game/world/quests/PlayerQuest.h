// The player's quest progress, a part of the player: at most one active quest
// at a time, accepted from a quest giver, counted by the player's own kills,
// saved whole in "dataQuest.json" at each change, completed with its rewards
// or abandoned. While no quest is active it works out the recommended quest
// (the giver to visit next) and keeps the tracker's distance to it current
// every 0.1 s; it runs the tracker's walks to the giver, to the quest's
// monsters and to the travel gate. Quest givers, the tracker (QuestUI), the
// island travel and the tutorial call it.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/Serialize.h"
#include "engine/core/Transform.h"
#include "game/data/UserQuestData.h"
#include "game/entities/EntityComponent.h"
#include "game/world/quests/MonterAreaScriptable.h"
#include "game/world/quests/NpcQuestData.h"
#include "game/world/quests/Quest.h"

class Entity;
class Player;
class PlayerInput;

class PlayerQuest : public EntityComponent {
    ENG_TYPE(PlayerQuest, EntityComponent)
public:
    static constexpr double kReloadDelaySeconds = 0.1;
    static constexpr double kDistancePeriodSeconds = 0.1;
    // How near each walk ends: at the quest giver, at the monster area, at the gate.
    static constexpr float kGiverStopDistance = 2;
    static constexpr float kAreaStopDistance = 1;
    static constexpr float kGateStopDistance = 0.5f;
    // The distance timer's name.
    static constexpr const char* kDistanceTimer = "ShowDistantUI";

    eng::Ref<Player> player;
    UserQuestData dataQuest;
    // The active quest; kept when the quest is cleared, so a finished quest's rewards can still be read.
    Quest currentQuest;
    // After a quest is completed and paid; after a quest is abandoned.
    eng::Event<> onCompleteCurrentQuest;
    eng::Event<> onAbandonCurrentQuest;
    eng::Ref<NpcQuestData> npcQuestData;
    // Carried; nothing reads it.
    eng::Ref<MonterAreaScriptable> monterAreaScriptable;
    // The recommended quest giver (or the gate) the distance is measured to;
    // found once after each island load.
    eng::Ref<eng::Transform> recommendQuestTarget;

    template <class V>
    void Visit(V& v) {
        EntityComponent::Visit(v);
        v("player", player);
        v("npcQuestData", npcQuestData);
        v("monterAreaScriptable", monterAreaScriptable);
        v("onCompleteCurrentQuest", onCompleteCurrentQuest);
        v("onAbandonCurrentQuest", onAbandonCurrentQuest);
    }
    static void Operations(eng::OpTable<PlayerQuest>& ops);

    // Reloads 0.1 s later, and joins the level-up and the accepted skill requests.
    void InitComponent(bool active) override;
    // Cancels the walks and locks the track buttons while the joystick is in
    // use or the player is off the ground.
    void Update() override;

    // After an island load: the saved quest, or the recommended view with the distance timer.
    void OnSceneLoaded();
    void OnLevelUp();
    // Joined to the player's own combat part only, so no one else's kill counts.
    void OnKilledEnemy(Entity* victim);

    bool CanAcceptQuest(const ScriptableQuest* quest) const;
    bool QuestIsActive(const ScriptableQuest* quest) const;
    // Replaces any active quest with no reward and no abandon event; callers
    // test CanAcceptQuest first.
    void AcceptQuest(const ScriptableQuest* quest);
    void AbandonQuest();

    // The quest (and its giver's entry) with the highest requiredLevel not
    // above the level, the last met among equals; none when none qualifies.
    const AllNpcQuestData* LoadRecommentQuest(int32_t level) const;
    ScriptableQuest* LoadRecommentScriptableQuest(int32_t level) const;
    // The loaded quest giver offering one of the entry's quests, else the
    // travel gate (tagged "TeleportGate"); none when neither is there.
    static eng::Transform* FindRecommendTrans(const AllNpcQuestData* entry);

    void TrackRecommentRoad();
    // To the active quest's monster area on this island, else to the gate.
    void MoveToQuestTarget(std::function<void()> callback);
    void UnTrackRecommentRoad();
    void CancelShowDistantUI();
    void ShowDistantUI();
    // Whole metres from the player, truncated.
    int32_t CalDistant(const glm::vec3& target) const;

    void LoadQuestData();
    void SaveQuestData();
    // Deletes "dataQuest.json" and loads the defaults.
    void ClearQuestData();
    // True with a quest active, shown in the tracker's quest view.
    bool LoadCurrentQuest();
    void UpdateUI();
    void UpdateKillQuestProgress();
    void CheckKillQuestProgress();
    void CompleteQuest();
    void MoveToRecommentNpcQuest();
    void ResetValue();

private:
    Player* Owner() const;
    int32_t PlayerLevel() const;
    void ShowRecommended();
    void StartShowDistantUI();
    void CancelTracks();
    void DropUnknownSavedQuest();
    void CheckIsland();

    eng::ListenerId castListener = 0;
    eng::Ref<PlayerInput> joinedInput;
};

// The player and its parts refer to each other; see the end of Entity.h.
#include "game/player/Player.h"
