#include "engine/ui/UiDriver.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {

GameObject* FindByName(Transform* t, std::string_view name) {
    if (!t->gameObject()->activeInHierarchy()) return nullptr;
    if (t->gameObject()->name() == name) return t->gameObject();
    for (Transform* child : t->Children())
        if (GameObject* found = FindByName(child, name)) return found;
    return nullptr;
}

}  // namespace

GameObject* UiDriver::Find(std::string_view path) {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& go : Runtime::Current().objects) {
        if (!go || go->IsTemplate() || go->IsDestroyed() || !go->activeInHierarchy()) continue;
        if (go->transform()->parent() != nullptr) continue;
        GameObject* found = FindByName(go->transform(), first);
        if (found == nullptr || slash == std::string_view::npos) {
            if (found != nullptr) return found;
            continue;
        }
        Transform* t = found->transform()->Find(path.substr(slash + 1));
        if (t != nullptr && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
}

glm::vec2 UiDriver::ScreenCenter(GameObject* go) {
    Canvas* canvas = Canvas::Of(go);
    return RectTransform::Of(go)->ScreenRect(canvas ? canvas->eventCamera() : nullptr).center();
}

void UiDriver::Frames(int n) {
    rt.RunFrames(n, frame);
}

void UiDriver::TapAt(glm::vec2 screen, int finger) {
    Input::Scripted().TouchDown(finger, screen);
    Input::Scripted().TouchUp(finger, screen);
    Frames(2);
}

bool UiDriver::Tap(std::string_view path, int finger) {
    GameObject* go = Find(path);
    if (go == nullptr) return false;
    Tap(go, finger);
    return true;
}

void UiDriver::Tap(GameObject* go, int finger) {
    TapAt(ScreenCenter(go), finger);
}

void UiDriver::Drag(glm::vec2 from, glm::vec2 to, int steps, int finger) {
    ScriptedInput& in = Input::Scripted();
    in.TouchDown(finger, from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
        in.TouchMove(finger, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        Frames(1);
    }
    in.TouchUp(finger, to);
    Frames(1);
}

void UiDriver::Type(const std::string& text) {
    Input::Scripted().Type(text);
    Frames(1);
}

}  // namespace eng
