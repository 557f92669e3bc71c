// A runtime with a screen-space canvas of the screen's own pixels, and
// helpers that build UI nodes under it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"

class UiTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        eng::UiSystem::Get().SetScreenSize({1280, 720});
        canvas = eng::GameObject::Create("Canvas")->AddComponent<eng::Canvas>();
        driver = std::make_unique<eng::UiDriver>(*rt);
    }
    void TearDown() override {
        driver.reset();
        EngineTest::TearDown();
    }

    // A node under `parent` (the canvas when null) with a centred point anchor.
    eng::RectTransform* Node(const std::string& name, glm::vec2 anchoredPosition, glm::vec2 size,
                             eng::GameObject* parent = nullptr) {
        auto* go = eng::GameObject::Create(name);
        go->transform()->SetParent((parent ? parent : canvas->gameObject())->transform(), false);
        auto* r = eng::RectTransform::Of(go);
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(anchoredPosition);
        return r;
    }

    eng::Canvas* canvas = nullptr;
    std::unique_ptr<eng::UiDriver> driver;
};

// An orthographic camera looking along +z from `origin`, `unitsPerPixel`
// world units per screen pixel, the screen's lower-left corner at the origin.
class TestCamera : public eng::Behaviour, public eng::ViewCamera {
public:
    eng::ViewRay ScreenPointToRay(glm::vec2 p) const override {
        return {origin + glm::vec3(p * unitsPerPixel, 0), {0, 0, 1}};
    }
    glm::vec3 WorldToScreenPoint(const glm::vec3& w) const override {
        return {(glm::vec2(w) - glm::vec2(origin)) / unitsPerPixel, w.z - origin.z};
    }
    glm::vec3 origin{0};
    float unitsPerPixel = 1;
};
