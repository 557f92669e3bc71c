// A character who talks: interacting opens the chat popup with its lines and
// its name, and it plays its talking pose until the chat closes. Its name
// shows as written, in every language.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "game/world/Npc.h"

class NpcChat : public Npc {
    ENG_TYPE(NpcChat, Npc)
public:
    // The humanoid controllers' talking bool; the chat's "Talking" is this one.
    static constexpr const char* kTalkingParameter = "Talk";

    eng::Ref<eng::Animator> animator;
    // Not read: the lines come from `dialogsTrans`.
    std::vector<std::string> dialogs;
    std::vector<LanguageantIndex> dialogsTrans;

    template <class V>
    void Visit(V& v) {
        Npc::Visit(v);
        v("animator", animator);
        v("dialogs", dialogs);
        v("dialogsTrans", dialogsTrans);
    }

    void Start() override;
    void Interact() override;
    // An open chat stays open.
    void SetUnInteractable() override;

private:
    void SetTalking(bool talking);
};
