// The settings popup: the sound and music switches, set to the saved settings
// when it is first enabled, and the privacy-options button, shown only when
// the consent service asks for it then. Its language dropdown belongs to the
// language manager, which fills and listens to it.
#pragma once

#include "engine/core/Runtime.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "game/ui/popups/UIToggleButton.h"

class UISettingPopup : public eng::Behaviour {
    ENG_TYPE(UISettingPopup, eng::Behaviour)
public:
    eng::Ref<eng::GameObject> background;
    eng::Ref<UIToggleButton> soundBtn, musicBtn;
    eng::Ref<eng::Button> closeBtn;
    eng::Ref<eng::Transform> frame;
    eng::Ref<eng::Dropdown> languageDropdown;
    eng::Ref<eng::Button> modifyConsenflowBtn;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("background", background);
        v("soundBtn", soundBtn);
        v("musicBtn", musicBtn);
        v("closeBtn", closeBtn);
        v("frame", frame);
        v("languageDropdown", languageDropdown);
        v("modifyConsenflowBtn", modifyConsenflowBtn);
    }

    void OnEnable() override;

    void Show();
    // Closes with the click sound.
    void Hide();

    void OnSoundChanged(bool on);
    void OnMusicChanged(bool on);

private:
    static void PlayClickSound();

    bool joined = false;
    // The running open or close animation; the next one kills it, so a late
    // close never hides a popup that was opened again.
    eng::SequenceHandle animation;
};
