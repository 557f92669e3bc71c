// Short floating notices on the HUD (gold and experience earned, an item,
// a level-up, too little mana, a skill without a target, a weapon that cannot
// be switched now): each line slides in to the next free slot, lives 3 s,
// then rises and fades while the lines below it move up. A text already on
// screen is not shown twice. Callers pass finished rich text through
// `Instance`; without an instance a push does nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Serialize.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/ui/hud/NotifyText.h"

class IngameNotification : public eng::Behaviour {
    ENG_TYPE(IngameNotification, eng::Behaviour)
public:
    static constexpr float kLifeSeconds = 3;
    static constexpr float kSlideSeconds = 0.1f;
    static constexpr float kCloseGapSeconds = 0.5f;
    static constexpr float kLeaveSeconds = 0.5f;
    // A new line starts this far above its slot.
    static constexpr float kEnterDrop = 200;

    // The first instance to wake; later ones leave it unchanged.
    static inline eng::Ref<IngameNotification> Instance;

    eng::Ref<eng::Canvas> parentCanvas;
    // Leaving lines move under it, out of the slots.
    eng::Ref<eng::Transform> spawnNotify;
    // Living lines sit under it; its origin is the top slot.
    eng::Ref<eng::Transform> container;
    // A line: an object with a NotifyText (and its label), copied per push.
    eng::Ref<eng::GameObject> notifyTemplate;
    float spaceBetweenNotify = 56;
    // Oldest first.
    std::vector<eng::Ref<NotifyText>> notifies;
    int32_t index = 0;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("parentCanvas", parentCanvas);
        v("spawnNotify", spawnNotify);
        v("container", container);
        v("notifyTemplate", notifyTemplate);
        v("spaceBetweenNotify", spaceBetweenNotify);
    }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    void PushNotification(const std::string& content);
    // True when no living line shows exactly this text.
    bool VerifyContent(const std::string& content) const;
    void RemoveNotification(NotifyText* notify);
    // The screen point where the main camera sees a world position.
    glm::vec2 worldToUISpace(const glm::vec3& worldPosition) const;

    // The texts of the living lines, oldest first.
    std::vector<std::string> ShownTexts() const;
    // A slot's position under the container: slot 0 at its origin, then down.
    glm::vec3 SlotPosition(int slot) const;

private:
    eng::Routine Life(std::string content);
    NotifyText* MakeLine();
    eng::Transform* Container();
    void SlideTo(NotifyText* line, int slot, std::shared_ptr<int> target);
};
