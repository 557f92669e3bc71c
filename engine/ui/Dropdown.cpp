/*
 * Keeps a chosen index in step with a caption and builds the open list on demand. Show copies the
 * list template, then clones the item inside that copy once per option; each clone's click sets
 * the value and closes the list. Hide destroys the copy, so every opening starts from the current
 * options. The reference to the copy also serves as the open flag.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

namespace eng {

namespace {

// Path of `node` below `root` ("Viewport/Item"); empty when it is not below it.
std::string PathBelow(const GameObject* root, const GameObject* node) {
    // Built from the node upward, putting each parent's name in front. The root's own name is left
    // out, so root itself also gives an empty path.
    std::string path;
    for (const Transform* t = node->transform(); t != nullptr; t = t->parent()) {
        if (t == root->transform()) return path;
        path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
    }
    return {};
}

GameObject* FindBelow(GameObject* root, const std::string& path) {
    if (path.empty()) return root;
    Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

}  // namespace

int Dropdown::Clamp(int index) const {
    if (options.empty()) return 0;
    // With 3 options, 7 becomes 2 and -1 becomes 0.
    return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValueWithoutNotify(int index) {
    current = Clamp(index);
    RefreshShownValue();
}

void Dropdown::SetValue(int index) {
    int next = Clamp(index);
    if (next == current) return;
    SetValueWithoutNotify(next);
    // Runs after the index and caption are updated, so listeners that read value() see the new
    // choice.
    onValueChanged.Invoke(current);
}

void Dropdown::ClearOptions() {
    options.clear();
    // Resets the choice without raising onValueChanged.
    current = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Label* caption = captionText.Get())
        caption->SetText(options.empty() ? std::string() : options[static_cast<size_t>(Clamp(current))].text);
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The copy hangs under the template's parent, not necessarily under this node, so it is closed
    // explicitly.
    Hide();
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

Button* Dropdown::ItemButton(int index) const {
    if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
    return items[static_cast<size_t>(index)].Get();
}

void Dropdown::Show() {
    GameObject* tpl = listTemplate.Get();
    Button* itemTpl = itemTemplate.Get();
    if (tpl == nullptr || itemTpl == nullptr || IsExpanded()) return;
    // The item and text references point into the template; their paths are taken here to find the
    // matching nodes in the copies.
    std::string itemPath = PathBelow(tpl, itemTpl->gameObject());
    std::string textPath =
        itemText ? PathBelow(itemTpl->gameObject(), itemText->gameObject()) : std::string();

    GameObject* copy = Instantiate(tpl, tpl->transform()->parent(), false);
    copy->SetName("Dropdown List");
    copy->SetActive(true);
    list = copy;
    items.clear();
    GameObject* proto = FindBelow(copy, itemPath);
    if (proto == nullptr) return;
    // The listeners hold a reference instead of a bare pointer, so a click after the dropdown is
    // gone does nothing.
    Ref<Dropdown> self(this);
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* item = Instantiate(proto, proto->transform()->parent(), false);
        item->SetName("Item " + std::to_string(i) + ": " + options[i].text);
        item->SetActive(true);
        if (GameObject* textGo = itemText ? FindBelow(item, textPath) : nullptr)
            if (auto* label = textGo->GetComponent<Label>()) label->SetText(options[i].text);
        auto* button = item->GetComponent<Button>();
        if (button == nullptr) continue;
        int index = static_cast<int>(i);
        button->onClick.AddListener([self, index] {
            if (Dropdown* d = self.Get()) {
                // SetValue comes first, so onValueChanged listeners run while the list is still
                // open.
                d->SetValue(index);
                d->Hide();
            }
        });
        items.emplace_back(button);
    }
    // The copied item served only as the pattern; hidden, it leaves just the option rows showing.
    proto->SetActive(false);
}

void Dropdown::Hide() {
    if (GameObject* l = list.Get()) Destroy(l);
    // Clears the open flag at once, so Show can run again directly after Hide.
    list = nullptr;
    items.clear();
}

}  // namespace eng
