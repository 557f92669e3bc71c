// The settings popup. Its language dropdown belongs to the language manager,
// which fills and listens to it; the popup itself only opens and closes.
#pragma once

#include "engine/core/Runtime.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"

class UISettingPopup : public eng::Behaviour {
    ENG_TYPE(UISettingPopup, eng::Behaviour)
public:
    eng::Ref<eng::GameObject> background;
    eng::Ref<eng::Button> closeBtn;
    eng::Ref<eng::Transform> frame;
    eng::Ref<eng::Dropdown> languageDropdown;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("background", background);
        v("closeBtn", closeBtn);
        v("frame", frame);
        v("languageDropdown", languageDropdown);
    }

    void OnEnable() override;

    void Show();
    // Closes with the click sound.
    void Hide();

private:
    static void PlayClickSound();

    bool joined = false;
    // The running open or close animation; the next one kills it, so a late
    // close never hides a popup that was opened again.
    eng::SequenceHandle animation;
};
