/*
 * Keeps a list of timed messages, oldest first, each with an optional view on screen.
 * PushNotification adds to the list and Update drops what has run out; both then call Layout, so
 * the remaining views close up the gaps.
 */
#include "game/ui/IngameNotification.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "game/services/LanguageManager.h"

void IngameNotification::Awake() {
    // The first one awake keeps the role; a later one does not replace it.
    if (!Instance) Instance = this;
}

void IngameNotification::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void IngameNotification::PushNotification(const std::string& text) {
    // A text still showing is not added again, and its end time is not extended.
    for (const Shown& s : shown)
        if (s.text == text) return;
    // The view stays empty if there is no template, yet the entry still expires and still takes up
    // a row in Layout.
    Shown entry{text, eng::Time::time() + kShowSeconds, {}};
    if (eng::GameObject* tmpl = notificationTemplate.Get()) {
        eng::Transform* parent = content ? content.Get() : transform();
        if (eng::GameObject* view = eng::Instantiate(tmpl, parent)) {
            view->SetActive(true);
            if (eng::Label* label = view->GetComponentInChildren<eng::Label>()) {
                if (LanguageManager* language = LanguageManager::Instance())
                    if (eng::Font* font = language->GetTranslateFont().Get()) label->font = font;
                label->SetText(text);
            }
            entry.view = view;
        }
    }
    shown.push_back(std::move(entry));
    Layout();
}

void IngameNotification::Update() {
    const double now = eng::Time::time();
    const auto expired = [now](const Shown& s) { return now >= s.endTime; };
    if (std::none_of(shown.begin(), shown.end(), expired)) return;
    // The views are destroyed first, because erasing the entries drops the refs needed to find
    // them.
    for (const Shown& s : shown)
        if (expired(s) && s.view) eng::Destroy(s.view.Get());
    std::erase_if(shown, expired);
    Layout();
}

std::vector<std::string> IngameNotification::ShownTexts() const {
    std::vector<std::string> out;
    out.reserve(shown.size());
    for (const Shown& s : shown) out.push_back(s.text);
    return out;
}

void IngameNotification::Layout() {
    float y = 0;
    for (const Shown& s : shown) {
        if (eng::GameObject* view = s.view.Get()) view->transform()->SetLocalPosition(glm::vec3(0, y, 0));
        // With a spacing of 40 the rows sit at 0, -40 and -80, the newest lowest.
        y -= spacing;
    }
}
