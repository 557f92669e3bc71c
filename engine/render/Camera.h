// A 3D camera with a field of view: looks along its object's +z with +y up, clears to a
// colour (the sky), draws the layers in its culling mask, in `depth` order
// among cameras, into the screen or into a target texture (the wardrobe
// preview). The enabled camera tagged "MainCamera" is the main one; the UI,
// touch targeting and billboards ask it for rays and screen points.
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Serialize.h"
#include "engine/physics/CameraProjection.h"
#include "engine/render/Texture.h"
#include "engine/ui/ViewCamera.h"

namespace eng {

// SolidColor clears colour and depth; Depth keeps what earlier cameras drew.
enum class CameraClearFlags { SolidColor, Depth, Nothing };
ENG_ENUM(CameraClearFlags, SolidColor, Depth, Nothing)

class Camera final : public Behaviour, public ViewCamera {
    ENG_TYPE(Camera, Behaviour)
public:
    template <class V>
    void Visit(V& v) {
        Behaviour::Visit(v);
        v("fieldOfView", fieldOfView);
        v("nearClipPlane", nearClipPlane);
        v("farClipPlane", farClipPlane);
        v("clearFlags", clearFlags);
        v("backgroundColor", backgroundColor);
        v("depth", depth);
        v("cullingMask", cullingMask);
        v("targetTexture", targetTexture);
        v("fogDensity", fogDensity);
    }

    // The enabled camera tagged "MainCamera" (first made wins); else the
    // first enabled camera that draws to the screen; else null.
    static Camera* main();
    // Enabled cameras in drawing order: lower depth first, then creation order.
    static std::vector<Camera*> allCameras();

    void OnEnable() override;
    void OnDisable() override;

    glm::vec3 forward() const;
    glm::vec3 up() const;
    glm::vec3 right() const;

    // Size of what it draws into: the target texture's, else the screen's.
    float pixelWidth() const;
    float pixelHeight() const;
    // Width over height.
    float aspect() const;

    // Pixels count from the bottom-left corner.
    ViewRay ScreenPointToRay(glm::vec2 screenPoint) const override;
    // x, y in pixels; z the distance in front of the camera (negative behind).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const override;
    // The same mapping as the physics module takes it (touch targeting).
    CameraProjection Projection() const;

    // GL clip-space matrices: the view turns the engine's +z-forward into
    // GL's -z-forward. `flipY` draws upside down (render targets, so their
    // rows read top first like every other texture).
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(bool flipY = false) const;

    // Whether a layer (0..31) is drawn by this camera.
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 400;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    // The sky; fog fades distant things towards it.
    glm::vec4 backgroundColor{0.55f, 0.78f, 0.93f, 1};
    float depth = 0;
    uint32_t cullingMask = 0xFFFFFFFFu;
    Ref<Texture> targetTexture;
    // Exponential-squared fog per world unit; 0 turns it off.
    float fogDensity = 0.006f;
};

}  // namespace eng
