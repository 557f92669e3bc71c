/*
 * Keeps a stack of short notices, with one coroutine per line: Life makes the line, slides it into
 * the slot after the last one, waits, and hands it to RemoveNotification, which closes the gap and
 * lets it fade. `notifies` is ordered oldest first, so a line's place in it is its slot. Ids rise
 * by one per line, so while lines leave oldest first, the distance to the first line's id gives
 * the same slot.
 */
#include "game/ui/hud/IngameNotification.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

void IngameNotification::Awake() {
    if (!Instance) Instance = this;
}

void IngameNotification::OnDestroy() {
    // Only the registered instance clears the reference; destroying a later one leaves the first
    // in place.
    if (Instance.Get() == this) Instance = nullptr;
}

void IngameNotification::OnDisable() {
    notifies.clear();
    eng::Transform* slots = container.Get();
    if (slots == nullptr) return;
    const std::vector<eng::Transform*> lines = slots->Children();
    for (eng::Transform* child : lines) {
        if (auto* line = child->gameObject()->GetComponent<NotifyText>()) line->StopTweens();
        eng::Destroy(child->gameObject());
    }
}

bool IngameNotification::VerifyContent(const std::string& content) const {
    for (const eng::Ref<NotifyText>& line : notifies)
        if (const NotifyText* l = line.Get(); l != nullptr && l->content == content) return false;
    return true;
}

void IngameNotification::PushNotification(const std::string& content) {
    if (!VerifyContent(content)) return;
    // A push while the HUD is inactive is dropped, not queued for later.
    if (!gameObject()->activeInHierarchy()) return;
    StartCoroutine(Life(content));
}

std::vector<std::string> IngameNotification::ShownTexts() const {
    std::vector<std::string> out;
    for (const eng::Ref<NotifyText>& line : notifies)
        if (const NotifyText* l = line.Get()) out.push_back(l->content);
    return out;
}

eng::Transform* IngameNotification::Container() {
    // Without a container the lines sit directly under this object.
    return container ? container.Get() : transform();
}

glm::vec3 IngameNotification::SlotPosition(int slot) const {
    return glm::vec3(0, -spaceBetweenNotify * static_cast<float>(slot), 0);
}

NotifyText* IngameNotification::MakeLine() {
    eng::Transform* parent = Container();
    eng::GameObject* made = nullptr;
    if (eng::GameObject* tpl = notifyTemplate.Get())
        made = eng::Instantiate(tpl, parent, false);
    else
        made = eng::GameObject::Create("Notify");
    made->transform()->SetParent(parent, false);
    made->SetActive(true);
    NotifyText* line = made->GetComponent<NotifyText>();
    if (line == nullptr) line = made->AddComponent<NotifyText>();
    // A label already bound in the template is kept; otherwise one is searched for beneath the
    // line.
    if (!line->contentTxt) line->contentTxt = made->GetComponentInChildren<eng::Label>(true);
    return line;
}

// Slides toward `slot`; on every step a line whose elders have left since
// heads for the slot it has moved up to.
void IngameNotification::SlideTo(NotifyText* line, int slot, std::shared_ptr<int> target) {
    eng::Ref<IngameNotification> self(this);
    eng::Ref<NotifyText> lineRef(line);
    line->move.Kill();
    line->move = eng::Tweens::LocalMove(line->transform(), SlotPosition(slot), kSlideSeconds)
                     .OnUpdate([self, lineRef, target] {
                         IngameNotification* notices = self.Get();
                         NotifyText* l = lineRef.Get();
                         if (notices == nullptr || l == nullptr || notices->notifies.empty()) return;
                         const NotifyText* first = notices->notifies.front().Get();
                         if (first == nullptr) return;
                         const int ahead = l->id - first->id;
                         // The strict comparison keeps the slide from restarting on each step.
                         // With first id 5, a line with id 7 starts with target 3; it has 2 ahead,
                         // so the target becomes 2 and the slide restarts once, after which 2 < 2
                         // is false.
                         if (ahead < *target) {
                             *target = ahead;
                             notices->SlideTo(l, ahead, target);
                         }
                     });
}

eng::Routine IngameNotification::Life(std::string content) {
    // Read before the line joins `notifies`, so the first line gets slot 0.
    const int slot = static_cast<int>(notifies.size());
    NotifyText* line = MakeLine();
    // With a spacing of 56, slot 2 lies at y = -112 and its line starts at 88.
    line->transform()->SetLocalPosition(SlotPosition(slot) + glm::vec3(0, kEnterDrop, 0));
    line->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
    line->id = index++;
    line->SetContent(content);
    notifies.emplace_back(line);
    eng::Ref<NotifyText> lineRef(line);
    SlideTo(line, slot, std::make_shared<int>(slot + 1));
    co_await eng::Seconds(kLifeSeconds);
    // The line may be gone after the wait, so it is fetched again through the reference instead of
    // using the raw pointer.
    if (NotifyText* living = lineRef.Get()) RemoveNotification(living);
}

void IngameNotification::RemoveNotification(NotifyText* notify) {
    if (notify == nullptr) return;
    // References to lines that no longer exist are dropped too, which lets the loop below use each
    // entry without a null check.
    std::erase_if(notifies, [notify](const eng::Ref<NotifyText>& l) { return l.Get() == notify || !l; });
    notify->StopTweens();
    if (eng::Transform* away = spawnNotify.Get()) notify->transform()->SetParent(away, true);
    // The leaving line is already out of the list, so the rest are numbered afresh: of lines at 0,
    // -56 and -112, the last two move to 0 and -56 when the first leaves.
    for (size_t k = 0; k < notifies.size(); ++k) {
        NotifyText* line = notifies[k].Get();
        // A line may still be sliding in; that slide has to stop, or two tweens would move it at
        // once.
        line->move.Kill();
        line->move =
            eng::Tweens::LocalMoveY(line->transform(), SlotPosition(static_cast<int>(k)).y, kCloseGapSeconds);
    }
    notify->Disappear(kLeaveSeconds);
}

glm::vec2 IngameNotification::worldToUISpace(const glm::vec3& worldPosition) const {
    const eng::Camera* camera = eng::Camera::main();
    // Without a main camera the result is (0, 0), which a caller cannot tell from a real point
    // there.
    if (camera == nullptr) return glm::vec2(0);
    return glm::vec2(camera->WorldToScreenPoint(worldPosition));
}
