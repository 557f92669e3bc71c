/*
 * Keeps a label translated through one flag: a language change only clears isSet, and the next
 * Update fetches the font and text again. Update also retries joining the manager's change event
 * until that has worked.
 */
#include "game/ui/FixedUILoadLanguage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void FixedUILoadLanguage::Start() {
    JoinLanguageChange();
}

// A label that starts before the language manager exists joins it once it does.
void FixedUILoadLanguage::JoinLanguageChange() {
    // Called from Start and again from Update, so this guard keeps the callback from being added
    // twice.
    if (joinedManager) return;
    LanguageManager* manager = LanguageManager::Instance();
    if (manager == nullptr) return;
    joinedManager = manager;
    listener = manager->onChangeLanguage.AddListener(this, &FixedUILoadLanguage::OnLanguageChanged);
}

void FixedUILoadLanguage::OnLanguageChanged() {
    isSet = false;
}

void FixedUILoadLanguage::Update() {
    if (isSet) return;
    JoinLanguageChange();
    LanguageManager* manager = LanguageManager::Instance();
    if (manager == nullptr) return;
    // Set before the label is looked up, so a missing label is reported once per language change
    // and not on each frame.
    isSet = true;
    if (!tmp) {
        eng::Log::Warning(gameObject()->name() + ": FixedUILoadLanguage has no label set, using its own");
        tmp = gameObject()->GetComponent<eng::Label>();
        if (!tmp) return;
    }
    eng::Label* label = tmp.Get();
    label->font = manager->GetTranslateFont();
    label->SetText(manager->GetTranslateString(tmpIndex));
}

void FixedUILoadLanguage::OnDestroy() {
    // Leaves the manager it joined, which need not be the current instance.
    if (LanguageManager* manager = joinedManager.Get()) manager->onChangeLanguage.RemoveListener(listener);
}
