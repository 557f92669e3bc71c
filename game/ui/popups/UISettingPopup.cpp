/*
 * Connects the settings popup to the saved settings, the sound manager and the consent service.
 * The first activation adds the listeners and sets the switches; after that each switch passes its
 * new status straight to the sound manager. Show and Hide share one animation handle, and each
 * kills what runs there before starting its own.
 */
#include "game/ui/popups/UISettingPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/online/ConsentFlow.h"
#include "game/persistence/FileLoader.h"
#include "game/services/SoundManager.h"
#include "game/ui/PopupAnimation.h"

void UISettingPopup::OnEnable() {
    if (joined) return;
    joined = true;
    if (eng::Button* b = closeBtn.Get()) b->onClick.AddListener(this, &UISettingPopup::Hide);
    if (UIToggleButton* sound = soundBtn.Get()) {
        sound->onClick.AddListener(this, &UISettingPopup::OnSoundChanged);
        // SetStatus does not raise onClick, so loading the saved value neither calls
        // OnSoundChanged nor plays a click.
        sound->SetStatus(FileLoader::LoadSoundSetting());
    }
    if (UIToggleButton* music = musicBtn.Get()) {
        music->onClick.AddListener(this, &UISettingPopup::OnMusicChanged);
        music->SetStatus(FileLoader::LoadMusicSetting());
    }
    // Decided once: the consent service's answer at the first opening.
    if (eng::Button* privacy = modifyConsenflowBtn.Get()) {
        privacy->gameObject()->SetActive(Orvik::UMP::ConsentFlow::IsPrivacyOptionsRequired());
        PopupAnimation::Join(
            modifyConsenflowBtn,
            [] {
                Orvik::UMP::ConsentFlow::ShowPolicyOptionsForm();
                PlayClickSound();
            },
            PopupAnimation::Click::Silent);
    }
}

void UISettingPopup::OnSoundChanged(bool on) {
    // The setting goes first, so the sound manager already has it when the click is asked for.
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->SetSoundSetting(on);
    PlayClickSound();
}

void UISettingPopup::OnMusicChanged(bool on) {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->SetMusicSetting(on);
    PlayClickSound();
}

void UISettingPopup::Show() {
    animation.Kill();
    eng::Transform* tf = frame.Get();
    gameObject()->SetActive(true);
    // Without a frame the popup still opens, just without the pop.
    if (tf != nullptr) animation = PopupAnimation::Open(tf);
}

void UISettingPopup::Hide() {
    PlayClickSound();
    animation.Kill();
    // The closure runs when the animation ends, so it holds a Ref and checks it then instead of
    // keeping a bare pointer.
    eng::Ref<UISettingPopup> self(this);
    auto closed = [self] {
        if (UISettingPopup* popup = self.Get()) popup->gameObject()->SetActive(false);
    };
    eng::Transform* tf = frame.Get();
    // With nothing to animate, the popup is hidden at once through the same closure.
    if (tf == nullptr) {
        closed();
        return;
    }
    animation = PopupAnimation::Close(tf, closed);
}

void UISettingPopup::PlayClickSound() {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayClickButtonSound();
}
