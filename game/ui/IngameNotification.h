// Short floating notices on the HUD ("not enough mana", "level up", ...):
// each shows for 3 s, stacked under those already on screen, and a text
// already on screen is not shown twice. Gameplay code pushes them through
// `Instance`; without an instance a push does nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Serialize.h"
#include "engine/core/Transform.h"

class IngameNotification : public eng::Behaviour {
    ENG_TYPE(IngameNotification, eng::Behaviour)
public:
    static constexpr float kShowSeconds = 3;

    // The first instance created; later ones leave it unchanged.
    static inline eng::Ref<IngameNotification> Instance;

    // One notice: an object with a Label, copied under `content` per push.
    eng::Ref<eng::GameObject> notificationTemplate;
    eng::Ref<eng::Transform> content;
    // Vertical distance between stacked notices, in canvas units.
    float spacing = 60;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("notificationTemplate", notificationTemplate);
        v("content", content);
        v("spacing", spacing);
    }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void PushNotification(const std::string& text);

    // The texts on screen now, oldest first.
    std::vector<std::string> ShownTexts() const;

private:
    struct Shown {
        std::string text;
        double endTime = 0;
        eng::Ref<eng::GameObject> view;
    };
    void Layout();

    std::vector<Shown> shown;
};
