/*
 * Answers questions about the screen from the live objects, in pixels, plain text and numbers,
 * with an empty result for what is not shown. Questions by name go through Find and then read a
 * component of the object found. Fighters and villagers are gathered by Look, projected through
 * the main camera and sorted by depth. The gathered lists and the remembered plate levels change
 * inside const methods, so a view must not be shared between threads without a lock.
 */
#include "game/play/PlayerView.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"
#include "game/entities/Entity.h"
#include "game/entities/monsters/Monster.h"
#include "game/player/Player.h"
#include "game/player/PlayerInteraction.h"
#include "game/world/Map.h"
#include "game/world/Npc.h"

namespace {

// The canvas's event camera maps the rectangle to the screen; an object under no canvas is
// measured with a null camera. Without a RectTransform the result is a default rectangle, so
// callers test for that or for its size.
eng::Rect ScreenRectOf(eng::GameObject* go) {
    eng::Canvas* canvas = eng::Canvas::Of(go);
    eng::RectTransform* rect = eng::RectTransform::Of(go);
    if (rect == nullptr) return {};
    return rect->ScreenRect(canvas ? canvas->eventCamera() : nullptr);
}

// The model a player would see: the fighter's model part when it has one.
bool Shown(const Entity& e) {
    // Both are tested because the model can be switched off while the fighter's own object stays
    // active.
    if (!e.gameObject()->activeInHierarchy()) return false;
    if (const eng::GameObject* model = e.modelContainer.Get()) return model->activeInHierarchy();
    return true;
}

// Fills what all fighters share; `hostile` and `level` keep their defaults for the caller to set.
// Nothing tests whether a wall hides the fighter.
std::optional<PlayerView::Figure> Project(const Entity& e, glm::vec2 screen) {
    const eng::Camera* camera = eng::Camera::main();
    if (camera == nullptr || !Shown(e)) return std::nullopt;
    const glm::vec3 feet = camera->WorldToScreenPoint(e.position());
    const glm::vec3 body = camera->WorldToScreenPoint(e.center());
    // At or behind the camera the projected x and y mean nothing, so this must come before they
    // are used.
    if (feet.z <= 0) return std::nullopt;
    // The body's middle decides, not the feet: on a 1280x720 screen a body at y 20 counts although
    // its feet are at y -30. The edges themselves are inside.
    if (body.x < 0 || body.y < 0 || body.x > screen.x || body.y > screen.y) return std::nullopt;
    PlayerView::Figure f;
    f.feet = {feet.x, feet.y};
    f.body = {body.x, body.y};
    f.depth = feet.z;
    // The id of the entity component, which is what Fell compares with.
    f.who = e.InstanceId();
    return f;
}

}  // namespace

glm::vec2 PlayerView::ScreenSize() const {
    return eng::UiSystem::Get().screenSize();
}

// On a 1280x720 screen (0.5, 0.25) gives (640, 180). Fractions outside 0..1 are not clamped.
glm::vec2 PlayerView::ToPixels(float x, float y) const {
    const glm::vec2 size = ScreenSize();
    return {x * size.x, y * size.y};
}

eng::GameObject* PlayerView::Find(std::string_view path) const {
    return eng::UiDriver::Find(path);
}

bool PlayerView::Visible(std::string_view path) const {
    return Find(path) != nullptr;
}

bool PlayerView::OverInterface(glm::vec2 screen) const {
    return PlayerInteraction::OverInterface(screen);
}

std::optional<glm::vec2> PlayerView::ScreenCenter(std::string_view path) const {
    eng::GameObject* go = Find(path);
    if (go == nullptr) return std::nullopt;
    // Without this test the default rectangle's centre would pass for a real place to tap.
    if (eng::RectTransform::Of(go) == nullptr) return std::nullopt;
    return ScreenRectOf(go).center();
}

// Takes the first label on the object or below it. The parser drops markup only as the label's own
// rich text setting says, and its characters are encoded back to UTF-8. A label with no text gives
// an empty string, not an empty result.
std::optional<std::string> PlayerView::Text(std::string_view path) const {
    eng::GameObject* go = Find(path);
    if (go == nullptr) return std::nullopt;
    const eng::Label* label = go->GetComponentInChildren<eng::Label>();
    if (label == nullptr) return std::nullopt;
    return eng::Utf8::Encode(eng::RichText::Parse(label->text(), label->richText).chars);
}

// Looks at the object itself only, unlike Text, which also searches below it.
std::optional<std::string> PlayerView::Picture(std::string_view path) const {
    eng::GameObject* go = Find(path);
    const eng::Image* image = go != nullptr ? go->GetComponent<eng::Image>() : nullptr;
    if (image == nullptr || !image->isActiveAndEnabled()) return std::nullopt;
    const eng::Sprite* sprite = image->sprite.Get();
    // A picture with zero alpha is still enabled, but a player sees nothing of it.
    if (sprite == nullptr || image->color().w <= 0) return std::nullopt;
    // A loaded picture goes by its resource path, one made at run time by its own name.
    return sprite->ResourcePath().empty() ? sprite->name() : sprite->ResourcePath();
}

std::optional<double> PlayerView::Bar(std::string_view path) const {
    eng::GameObject* go = Find(path);
    if (go == nullptr) return std::nullopt;
    // The slider goes first, so an object that has both a slider and an image answers with the
    // slider's value.
    if (const eng::Slider* slider = go->GetComponentInChildren<eng::Slider>())
        return slider->normalizedValue();
    if (const eng::Image* image = go->GetComponent<eng::Image>()) return image->fillAmount();
    return std::nullopt;
}

std::optional<double> PlayerView::Number(std::string_view path) const {
    std::optional<std::string> text = Text(path);
    if (!text) return std::nullopt;
    return FirstNumber(*text);
}

// Skips to the first digit and reads until the digits end: "x12y" goes 1, then 1 * 10 + 2 = 12.
// The casts matter because isdigit is undefined for the negative chars that UTF-8 bytes can be. A
// long run of digits loses precision in the double instead of overflowing.
std::optional<double> PlayerView::FirstNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && !std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i == text.size()) return std::nullopt;
    // Only a minus touching the digit counts: "-5" gives -5, "- 5" gives 5.
    const bool negative = i > 0 && text[i - 1] == '-';
    double value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

// Searching from "Lv." on keeps digits in the name out: "Guard 7 [Lv.12]" gives 12, not 7.
int PlayerView::PlateLevel(std::string_view text) {
    const size_t at = text.find("Lv.");
    if (at == std::string_view::npos) return 0;
    const std::optional<double> level = FirstNumber(text.substr(at));
    // The range is tested before the cast, as a double too large for an int makes the cast
    // undefined. Zero, negative and huge levels read as no level.
    return level && *level > 0 && *level < 1'000'000 ? static_cast<int>(*level) : 0;
}

// Tries the remembered stick first and searches all of them only when that one is gone, disabled
// or without size. `center` and `radius` are written only when true is returned.
bool PlayerView::Stick(glm::vec2& center, float& radius, eng::Ref<eng::Joystick>* known) const {
    auto measure = [&](eng::Joystick* stick) {
        if (stick == nullptr || !stick->isActiveAndEnabled()) return false;
        // The background is the area the thumb moves over; a stick without one is measured by its
        // own object.
        eng::GameObject* pad = stick->background ? stick->background->gameObject() : stick->gameObject();
        const eng::Rect r = ScreenRectOf(pad);
        if (r.width <= 0 || r.height <= 0) return false;
        center = r.center();
        // The shorter side sets the radius, so a pad of 200x180 gives 90.
        radius = std::min(r.width, r.height) * 0.5f;
        return true;
    };
    if (known != nullptr && measure(known->Get())) return true;
    for (eng::Joystick* stick : eng::FindObjectsOfType<eng::Joystick>())
        if (measure(stick)) {
            if (known != nullptr) *known = stick;
            return true;
        }
    return false;
}

// The reference returned points at the stored list, which the next Look of the same kind changes.
// Inactive objects are included, so callers must filter.
template <class T>
const std::vector<eng::Ref<T>>& PlayerView::Gathered<T>::Look() {
    std::erase_if(found, [](const eng::Ref<T>& t) { return !t.IsAlive(); });
    const auto& objects = eng::Runtime::Current().objects;
    // The objects stand in creation order: the new ones are at the end.
    size_t from = objects.size();
    while (from > 0 && (!objects[from - 1] || objects[from - 1]->InstanceId() > newest)) --from;
    // The walk back stops at the first object already seen and steps over empty slots. With
    // `newest` 40 and ids 38, 40, empty, 43, 45 it starts at the empty slot, looks at 43 and 45,
    // and leaves `newest` at 45. This relies on ids rising with creation.
    for (size_t i = from; i < objects.size(); ++i) {
        const eng::GameObject* go = objects[i].get();
        if (go == nullptr) continue;
        // Raised before the skip below, so templates and destroyed objects are not looked at
        // again.
        newest = go->InstanceId();
        if (go->IsTemplate() || go->IsDestroyed()) continue;
        for (T* t : go->GetComponents<T>()) found.emplace_back(t);
    }
    return found;
}

std::optional<PlayerView::Figure> PlayerView::Self() const {
    const Player* player = Player::localPlayer.Get();
    if (player == nullptr) return std::nullopt;
    return Project(*player, ScreenSize());
}

std::vector<PlayerView::Figure> PlayerView::Foes() const {
    std::vector<Figure> out;
    const glm::vec2 screen = ScreenSize();
    for (const eng::Ref<Monster>& seen : monsters.Look()) {
        Monster* monster = seen.Get();
        // Dead monsters stay in the gathered list, as their objects may live on, so life is tested
        // at each call.
        if (monster == nullptr || !monster->gameObject()->activeInHierarchy() || !monster->alive()) continue;
        if (std::optional<Figure> f = Project(*monster, screen)) {
            f->hostile = true;
            // Monsters of a kind look alike: a hurt one, its plate hidden, is
            // known by a plate seen on one of its kind.
            const std::string& kind = monster->gameObject()->name();
            // A level is stored only when one can be read, so a hidden or odd plate never wipes a
            // known level. A hurt monster that comes before the first plate of its kind in this
            // loop gets 0 until the next call.
            if (const eng::Label* plate = monster->nameTxt.Get();
                plate != nullptr && plate->isActiveAndEnabled())
                if (const int level = PlateLevel(plate->text()); level > 0) platesSeen[kind] = level;
            if (auto seen = platesSeen.find(kind); seen != platesSeen.end()) f->level = seen->second;
            out.push_back(*f);
        }
    }
    // Stable, so monsters at equal depth keep creation order and the nearest foe is the same in
    // each run.
    std::stable_sort(out.begin(), out.end(),
                     [](const Figure& a, const Figure& b) { return a.depth < b.depth; });
    return out;
}

std::vector<PlayerView::Figure> PlayerView::Villagers() const {
    std::vector<Figure> out;
    const eng::Camera* camera = eng::Camera::main();
    if (camera == nullptr) return out;
    // The people of the village: those one can talk to, and the island's shop
    // keeper and quest giver, who stand there whether or not they talk yet.
    std::vector<eng::Transform*> people;
    for (const eng::Ref<Npc>& seen : npcs.Look())
        if (Npc* npc = seen.Get(); npc->isActiveAndEnabled()) people.push_back(npc->transform());
    for (const eng::Ref<Map>& seen : maps.Look()) {
        const Map* map = seen.Get();
        if (!map->gameObject()->activeInHierarchy()) continue;
        // One person can be both an Npc and the map's shop keeper or quest giver; comparing
        // transforms keeps them from being listed twice.
        for (eng::Transform* t : {map->ncpShop.Get(), map->ncpQuest.Get()})
            if (t != nullptr && t->gameObject()->activeInHierarchy() &&
                std::find(people.begin(), people.end(), t) == people.end())
                people.push_back(t);
    }
    const glm::vec2 screen = ScreenSize();
    for (eng::Transform* person : people) {
        const glm::vec3 at = person->position();
        const glm::vec3 feet = camera->WorldToScreenPoint(at);
        // These people are known by transform only, so a point one unit above the feet stands for
        // the body's middle. The tests below match those of Project.
        const glm::vec3 body = camera->WorldToScreenPoint(at + glm::vec3(0, 1, 0));
        if (feet.z <= 0 || body.x < 0 || body.y < 0 || body.x > screen.x || body.y > screen.y) continue;
        Figure f;
        f.feet = {feet.x, feet.y};
        f.body = {body.x, body.y};
        f.depth = feet.z;
        // The id of the game object, not of an entity component as in Project, so it must not be
        // handed to Fell.
        f.who = person->gameObject()->InstanceId();
        out.push_back(f);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Figure& a, const Figure& b) { return a.depth < b.depth; });
    return out;
}

// An id found on no monster counts as fallen, which covers a body already removed. A monster that
// is alive again under the same id reads as not fallen.
bool PlayerView::Fell(uint64_t who) const {
    for (const eng::Ref<Monster>& seen : monsters.Look())
        if (const Monster* monster = seen.Get(); monster != nullptr && monster->InstanceId() == who)
            return !monster->alive();
    return true;
}

// Having no local player is not the same as being dead, so that gives false.
bool PlayerView::SelfFallen() const {
    const Player* player = Player::localPlayer.Get();
    return player != nullptr && !player->alive();
}
