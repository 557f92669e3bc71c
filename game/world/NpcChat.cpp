/*
 * Adds the conversation to the common character. Interact opens the chat popup and starts the
 * talking pose, and the callback given to the popup ends it.
 */
#include "game/world/NpcChat.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/GameManager.h"
#include "game/ui/popups/UIChatPopup.h"

void NpcChat::Start() {
    Npc::Start();
    RenderName(npcName);
}

void NpcChat::Interact() {
    Npc::Interact();
    GameManager* game = GameManager::Instance.Get();
    eng::GameObject* popupObject = game != nullptr ? game->chatPopup.Get() : nullptr;
    UIChatPopup* popup = popupObject != nullptr ? popupObject->GetComponent<UIChatPopup>() : nullptr;
    // Without a popup there is no callback to end the pose, so it must not start.
    if (popup == nullptr) return;
    eng::Ref<NpcChat> self(this);
    popup->Show(dialogsTrans, npcName, [self] {
        if (NpcChat* npc = self.Get()) npc->SetTalking(false);
    });
    SetTalking(true);
}

void NpcChat::SetUnInteractable() {
    Npc::SetUnInteractable();
    // Puts the name back over the prompt.
    RenderName(npcName);
}

void NpcChat::SetTalking(bool talking) {
    if (eng::Animator* a = animator.Get()) a->SetBool(kTalkingParameter, talking);
}
