// A non-player character. A trigger sphere of `interactRange` around it
// notices the player (a collider of the player's object or of one of its
// children) coming and going: in range, its label reads the yellow prompt and
// its button answers; out of range, the label shows its name. Interaction
// comes by that button, by a tap on the character within range, or by a
// direct call; every kind raises `onInteract` before doing its own part.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Serialize.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/LanguageantIndex.h"
#include "game/ui/PopupAnimation.h"

class Npc : public eng::Behaviour {
    ENG_TYPE(Npc, eng::Behaviour)
public:
    // The label's colour while the player is in range.
    static constexpr glm::vec4 kPromptColor{1, 0.92156863f, 0.015686275f, 1};

    // The chat character's name, shown as written.
    std::string npcName;
    // The trigger sphere's radius, and the reach of a tap.
    float interactRange = 4;
    eng::Ref<eng::Button> interactBtn;
    eng::Ref<eng::Label> text;
    eng::Ref<eng::SphereCollider> collier;
    // The shop and quest characters' names, in the current language.
    LanguageantIndex transNpcName = LanguageantIndex::loading;
    bool interactable = false;
    eng::Event<> onInteract;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("npcName", npcName);
        v("interactRange", interactRange);
        v("interactBtn", interactBtn);
        v("text", text);
        v("collier", collier);
        v("transNpcName", transNpcName);
    }

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerExit(eng::Collider* other) override;

    virtual void Interact();
    virtual void SetInteractable();
    virtual void SetUnInteractable();

    // The collider belongs to the player's object or to one of its children.
    static bool IsPlayerCollider(const eng::Collider* other);

protected:
    // The name as the chat character shows it, in the label's own font.
    void RenderName(const std::string& name);
    // The translated name in the current language's font.
    void RenderTranslatedName();
    // The translated name again at every language change, also over the prompt.
    void JoinLanguageRedraw();

private:
    PopupAnimation::LanguageRedraw redraw;
};
