// A quest giver: it offers the quests of its entry in NpcQuestData (keyed by
// `npcQuestId`); interacting fills the quest-giver panel with them, each with
// its state for this player, shows the first one and opens the panel. The
// tracker's walk to it ends in `Interact`; the recommended quest's target is
// the giver whose quests hold the recommended entry's. A giver whose id or
// entry is missing is a data fault the quest check reports at load.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Serialize.h"
#include "game/world/Npc.h"
#include "game/world/quests/NpcQuestData.h"
#include "game/world/quests/QuestState.h"

class PlayerQuest;
class UINpcQuest;

class NpcQuest : public Npc {
    ENG_TYPE(NpcQuest, Npc)
public:
    eng::Ref<NpcQuestData> questData;
    int32_t npcQuestId = 0;
    // The local player's, taken at each interaction.
    eng::Ref<PlayerQuest> playerQuest;
    // The entry's quests, in display order; filled when the giver starts.
    std::vector<eng::Ref<ScriptableQuest>> quests;

    template <class V>
    void Visit(V& v) {
        Npc::Visit(v);
        v("questData", questData);
        v("npcQuestId", npcQuestId);
    }

    void Start() override;
    void Interact() override;
    // The quest panel stays open.
    void SetUnInteractable() override;

    // Empties the panel, lists the quests and shows the first one's details.
    void ResetAndShowQuest();
    void ShowQuest();
    void Show1thQuest();

    // Lock below the quest's level, else InProgress for the active quest and Pending for the rest.
    QuestState CanPlayerHadAnyQuestHere(const ScriptableQuest* quest) const;
    // Accepts the quest when the player's level allows it; otherwise nothing.
    void SendQuest(const ScriptableQuest* quest);
    void AbandonQuest();

    // The game manager's quest-giver panel, when the scene has one.
    static UINpcQuest* Panel();

private:
    PlayerQuest* LocalQuest() const;
};
