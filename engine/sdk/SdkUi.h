// The pieces every screen of the simulated services is built from: one
// warm palette, a root canvas above the game's, nodes placed by anchors or
// by a point and a size, fills, labels and buttons. Main thread.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "engine/ui/TextAnchor.h"

namespace eng {

class Button;
class GameObject;
class Image;
class Label;
class RectTransform;

namespace sdk_ui {

constexpr glm::vec4 kBackdrop{0.08f, 0.12f, 0.16f, 0.92f};
constexpr glm::vec4 kShade{0.08f, 0.12f, 0.16f, 0.6f};
constexpr glm::vec4 kCard{0.99f, 0.95f, 0.86f, 1};
constexpr glm::vec4 kInk{0.24f, 0.16f, 0.10f, 1};
constexpr glm::vec4 kSoftInk{0.45f, 0.36f, 0.28f, 1};
constexpr glm::vec4 kAccent{0.95f, 0.55f, 0.20f, 1};
constexpr glm::vec4 kCalm{0.35f, 0.62f, 0.60f, 1};
constexpr glm::vec4 kBanner{0.99f, 0.84f, 0.45f, 1};
constexpr glm::vec4 kStarOff{0.80f, 0.74f, 0.64f, 1};
constexpr glm::vec4 kStarOn{0.98f, 0.72f, 0.12f, 1};

// A screen-space canvas kept across scene loads; `scaled` lays it out for
// 1280x720 at the screen's height, else in screen pixels.
GameObject* Root(const std::string& name, int order, bool scaled);
// A node filling the part of its parent between the anchors, less the offsets.
RectTransform* Node(GameObject* parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                    glm::vec2 offsetMin = {0, 0}, glm::vec2 offsetMax = {0, 0});
// A fixed-size node centred on a point of its parent.
RectTransform* Box(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size);
Image* Fill(RectTransform* node, glm::vec4 color, bool takesTaps = true);
Label* Text(RectTransform* node, const std::string& text, float size, glm::vec4 color,
            TextAnchor alignment = TextAnchor::MiddleCenter);
// A filled box with a centred caption that calls `onClick` when tapped.
Button* MakeButton(GameObject* parent, const std::string& name, const std::string& caption, glm::vec2 anchor,
                   glm::vec2 position, glm::vec2 size, glm::vec4 color, std::function<void()> onClick,
                   float captionSize = 26);

}  // namespace sdk_ui
}  // namespace eng
