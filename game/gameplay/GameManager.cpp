#include "game/gameplay/GameManager.h"

#include "game/framework/GameSettings.h"
#include "game/framework/Utils.h"

void GameManager::Awake() {
    if (!Instance) Instance = this;
}

void GameManager::ShowNoInternetPopup() {
    UIConfirmPopup* popup = noInternetPopup.Get();
    if (popup == nullptr) return;
    const Orvik::GameSettings* settings = Orvik::GameSettings::Instance();
    const bool required = settings != nullptr && settings->require_internet;
    popup->Show(
        [](bool yes) {
            if (yes) Utils::OpenWiFiSettings();
        },
        "", !required);
}

void GameManager::HideInternetPopup() {
    if (UIConfirmPopup* popup = noInternetPopup.Get()) popup->Hide();
}
