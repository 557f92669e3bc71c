/*
 * Offers a character's quests through the shared quest panel. Start looks up the quest list by id.
 * Interact ties the panel to this character, notes the local player's quests, fills the panel and
 * opens it last; accepting and abandoning then act on the quests noted.
 */
#include "game/world/NpcQuest.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/GameManager.h"
#include "game/player/Player.h"
#include "game/ui/panels/UINpcQuest.h"
#include "game/world/quests/PlayerQuest.h"

UINpcQuest* NpcQuest::Panel() {
    const GameManager* game = GameManager::Instance.Get();
    const eng::GameObject* panel = game != nullptr ? game->npcQuestPanel.Get() : nullptr;
    return panel != nullptr ? panel->GetComponent<UINpcQuest>() : nullptr;
}

void NpcQuest::Start() {
    Npc::Start();
    JoinLanguageRedraw();
    RenderTranslatedName();
    // A missing id or an empty entry leaves no quests here; the quest check reports it at load.
    AllNpcQuestData entry;
    // The list is copied only when the id is found; otherwise `quests` stays as it was.
    if (const NpcQuestData* data = questData.Get();
        data != nullptr && data->npcQuestData.TryGetValue(npcQuestId, entry))
        quests = entry.quests;
}

PlayerQuest* NpcQuest::LocalQuest() const {
    // The quests noted at the last interaction come first; before one, or if that reference is
    // empty, the local player is looked up afresh.
    if (PlayerQuest* own = playerQuest.Get()) return own;
    const Player* local = Player::localPlayer.Get();
    return local != nullptr ? local->quest.Get() : nullptr;
}

void NpcQuest::Interact() {
    Npc::Interact();
    UINpcQuest* panel = Panel();
    // One panel serves every quest character, so it must be pointed at this one before it is
    // filled.
    if (panel != nullptr) panel->npcQuest = this;
    const Player* local = Player::localPlayer.Get();
    playerQuest = local != nullptr ? local->quest.Get() : nullptr;
    ResetAndShowQuest();
    if (panel != nullptr) panel->OnClickShowPanel();
}

void NpcQuest::SetUnInteractable() {
    Npc::SetUnInteractable();
    RenderTranslatedName();
}

void NpcQuest::ResetAndShowQuest() {
    // The reset comes first because ShowQuest spawns a button per quest at every call.
    if (UINpcQuest* panel = Panel()) panel->ResetUI();
    ShowQuest();
    Show1thQuest();
}

void NpcQuest::ShowQuest() {
    UINpcQuest* panel = Panel();
    if (panel == nullptr) return;
    for (const eng::Ref<ScriptableQuest>& quest : quests)
        if (ScriptableQuest* q = quest.Get()) panel->SpawnQuestBtn(q, CanPlayerHadAnyQuestHere(q));
}

void NpcQuest::Show1thQuest() {
    UINpcQuest* panel = Panel();
    if (panel != nullptr && !quests.empty()) panel->ShowQuestDescription(quests.front().Get());
}

QuestState NpcQuest::CanPlayerHadAnyQuestHere(const ScriptableQuest* quest) const {
    const PlayerQuest* own = LocalQuest();
    // Lock is decided first: an active quest shows as InProgress only if CanAcceptQuest also holds
    // for it, and an acceptable one that is not active is Pending.
    if (own == nullptr || !own->CanAcceptQuest(quest)) return QuestState::Lock;
    return own->QuestIsActive(quest) ? QuestState::InProgress : QuestState::Pending;
}

void NpcQuest::SendQuest(const ScriptableQuest* quest) {
    // Asked again here, as the state shown on the button dates from when the panel was filled.
    if (PlayerQuest* own = LocalQuest(); own != nullptr && own->CanAcceptQuest(quest))
        own->AcceptQuest(quest);
}

void NpcQuest::AbandonQuest() {
    if (PlayerQuest* own = LocalQuest()) own->AbandonQuest();
}
