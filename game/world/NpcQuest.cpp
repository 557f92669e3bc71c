#include "game/world/NpcQuest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/gameplay/GameManager.h"
#include "game/player/Player.h"
#include "game/world/quests/PlayerQuest.h"

void NpcQuest::Start() {
    const NpcQuestData* data = questData.Get();
    AllNpcQuestData entry;
    if (data == nullptr || !data->npcQuestData.TryGetValue(npcQuestId, entry)) {
        eng::Log::Error("NpcQuest on '" + gameObject()->name() + "': no quest giver " +
                        std::to_string(npcQuestId) + " in its quest data");
        return;
    }
    quests = entry.quests;
}

PlayerQuest* NpcQuest::LocalQuest() const {
    if (PlayerQuest* own = playerQuest.Get()) return own;
    const Player* local = Player::localPlayer.Get();
    return local != nullptr ? local->quest.Get() : nullptr;
}

void NpcQuest::Interact() {
    Npc::Interact();
    const Player* local = Player::localPlayer.Get();
    playerQuest = local != nullptr ? local->quest.Get() : nullptr;
    // The quest-giver panel lists this giver's quests; until it has its own
    // class it is shown as it stands.
    GameManager* game = GameManager::Instance.Get();
    if (eng::GameObject* panel = game ? game->npcQuestPanel.Get() : nullptr) panel->SetActive(true);
}

QuestState NpcQuest::CanPlayerHadAnyQuestHere(const ScriptableQuest* quest) const {
    const PlayerQuest* own = LocalQuest();
    if (own == nullptr || !own->CanAcceptQuest(quest)) return QuestState::Lock;
    return own->QuestIsActive(quest) ? QuestState::InProgress : QuestState::Pending;
}

void NpcQuest::SendQuest(const ScriptableQuest* quest) {
    if (PlayerQuest* own = LocalQuest(); own != nullptr && own->CanAcceptQuest(quest))
        own->AcceptQuest(quest);
}

void NpcQuest::AbandonQuest() {
    if (PlayerQuest* own = LocalQuest()) own->AbandonQuest();
}
