#include "game/gameplay/GameManager.h"

void GameManager::Awake() {
    if (!Instance) Instance = this;
}

void GameManager::ShowNoInternetPopup() {
    if (UIConfirmPopup* popup = noInternetPopup.Get()) popup->ShowNoInternet();
}

void GameManager::HideInternetPopup() {
    if (UIConfirmPopup* popup = noInternetPopup.Get()) popup->Hide();
}
