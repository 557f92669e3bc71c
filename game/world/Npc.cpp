/*
 * Runs what the kinds of character have in common. Start sizes the trigger and wires the button,
 * the trigger callbacks switch the prompt and the button on and off, and Interact raises the
 * event. Derived kinds extend these steps by calling the base version first.
 */
#include "game/world/Npc.h"

#include "engine/core/GameObject.h"
#include "game/player/Player.h"
#include "game/services/LanguageManager.h"

namespace {

// The colour travels inside the text, because SetInteractable changes the label's own colour and
// leaving the range does not set it back.
std::string NpcNameMarkup(const std::string& name) {
    return "<color=#00FF1E>" + name + "</color>";
}

}  // namespace

void Npc::Start() {
    // The range replaces whatever radius the collider was given in the scene.
    if (eng::SphereCollider* sphere = collier.Get()) sphere->SetRadius(interactRange);
    if (eng::Button* button = interactBtn.Get()) {
        eng::Ref<Npc> self(this);
        // The kind's own Interact: the call goes through the virtual slot.
        button->onClick.AddListener([self] {
            if (Npc* npc = self.Get()) npc->Interact();
        });
    }
}

void Npc::OnDestroy() {
    // Ends the language subscription, so a later language change does not redraw a destroyed
    // character.
    redraw.Leave();
}

bool Npc::IsPlayerCollider(const eng::Collider* other) {
    // The search climbs from the collider's object, so a collider on a child counts as the
    // player's.
    return other != nullptr && other->gameObject()->GetComponentInParent<Player>(true) != nullptr;
}

void Npc::OnTriggerEnter(eng::Collider* other) {
    if (IsPlayerCollider(other)) SetInteractable();
}

void Npc::OnTriggerExit(eng::Collider* other) {
    if (IsPlayerCollider(other)) SetUnInteractable();
}

void Npc::Interact() {
    onInteract.Invoke();
}

void Npc::SetInteractable() {
    interactable = true;
    if (eng::Button* button = interactBtn.Get()) button->SetInteractable(true);
    if (eng::Label* label = text.Get()) {
        PopupAnimation::SetText(
            label,
            "<color=#FFF200>" + LanguageManager::Translate(LanguageantIndex::click_to_interact) + "</color>");
        label->SetColor(kPromptColor);
    }
}

// Leaves the prompt on the label: each kind draws its own name again in its override.
void Npc::SetUnInteractable() {
    interactable = false;
    if (eng::Button* button = interactBtn.Get()) button->SetInteractable(false);
}

void Npc::RenderName(const std::string& name) {
    if (eng::Label* label = text.Get()) label->SetText(NpcNameMarkup(name));
}

void Npc::RenderTranslatedName() {
    if (eng::Label* label = text.Get())
        PopupAnimation::SetText(label, NpcNameMarkup(LanguageManager::Translate(transNpcName)));
}

void Npc::JoinLanguageRedraw() {
    redraw.Join(this, &Npc::RenderTranslatedName);
}
