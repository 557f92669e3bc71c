#include "engine/ui/UiDriver.h"

#include <algorithm>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {

// A shown object's place in a depth-first walk from the roots: its root, then
// the sibling index of each object on the way down.
struct Place {
    GameObject* go;
    GameObject* root;
    std::vector<int> steps;
};

bool WalkedBefore(const Place& a, const Place& b) {
    // The roots are walked in creation order.
    if (a.root != b.root) return a.root->InstanceId() < b.root->InstanceId();
    return a.steps < b.steps;
}

}  // namespace

GameObject* UiDriver::Find(std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // Each root's first shown object of the first name, found through the
    // runtime's names rather than by walking every object of the world.
    std::vector<Place> places;
    for (GameObject* go : Runtime::Current().ObjectsNamed(first)) {
        if (go->IsTemplate() || go->IsDestroyed() || !go->activeInHierarchy()) continue;
        Place p{go, nullptr, {}};
        Transform* t = go->transform();
        for (; t->parent() != nullptr; t = t->parent()) p.steps.push_back(t->GetSiblingIndex());
        std::reverse(p.steps.begin(), p.steps.end());
        p.root = t->gameObject();
        places.push_back(std::move(p));
    }
    if (places.size() > 1) std::sort(places.begin(), places.end(), WalkedBefore);
    for (size_t i = 0; i < places.size(); ++i) {
        if (i > 0 && places[i].root == places[i - 1].root) continue;
        if (slash == std::string_view::npos) return places[i].go;
        Transform* t = places[i].go->transform()->Find(path.substr(slash + 1));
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
