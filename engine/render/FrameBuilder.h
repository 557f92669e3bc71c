// Turns the world as one camera sees it into plain lists the GL renderer
// submits: meshes that pass the camera's layer mask and frustum (opaque ones
// grouped by material, blended ones far to near), and the camera-facing
// geometry built on the CPU each frame: particle quads, line and trail
// ribbons, blob shadows. Touches no GL, so it is tested and measured headless.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/anim/Mesh.h"
#include "engine/render/Material.h"

namespace eng {

class Camera;
class LineRenderer;
class TrailRenderer;

struct MeshDraw {
    std::shared_ptr<Mesh> mesh;
    const Material* material = nullptr;  // null draws the default look
    glm::mat4 model{1};
    float viewDepth = 0;  // distance along the camera's forward
};

struct QuadVertex {
    glm::vec3 position{0};
    glm::vec2 uv{0};
    glm::vec4 color{1};
};

// How the quad shader shapes a batch: a ribbon (the material's texture by
// its scale and offset), a soft round glow, a shadow disc, a hard round spot,
// or the whole quad.
enum class QuadStyle { Ribbon, Soft, Shadow, Disc, Square };

// Triangles (three vertices each) drawn with one material, blend mode and style.
struct QuadBatch {
    const Material* material = nullptr;
    bool additive = false;
    QuadStyle style = QuadStyle::Ribbon;
    std::vector<QuadVertex> vertices;
};

struct SunLight {
    glm::vec3 direction{0};  // travel direction, unit
    glm::vec3 color{1};
    glm::vec3 skyAmbient{0.5f};
    glm::vec3 groundAmbient{0.3f};
};

struct FramePlan {
    const Camera* camera = nullptr;
    glm::mat4 view{1};
    glm::mat4 projection{1};
    glm::vec3 eye{0};
    glm::vec4 sky{0};
    float fogDensity = 0;
    SunLight sun;
    std::vector<MeshDraw> opaque;
    std::vector<MeshDraw> blended;
    QuadBatch shadows;
    // Particle and trail batches past the ones this frame uses stay, empty, for the next frame's use.
    std::vector<QuadBatch> particles;
    std::vector<QuadBatch> lines;
    std::vector<QuadBatch> trails;
    int culled = 0;

    void Clear();
};

class FrameBuilder {
public:
    // Fills `plan` for `camera` (kept lists are reused, so a steady scene allocates nothing).
    // `flipY` is for cameras drawing into a texture.
    static void Build(const Camera& camera, bool flipY, FramePlan& plan);

    // A line's ribbon as triangles, facing `eye` (or lying in its object's
    // plane), u running 0..1 along the line and v across it.
    static void BuildRibbon(const LineRenderer& line, const glm::vec3& eye, std::vector<QuadVertex>& out);
    // A trail's path as triangles facing `eye`, u running 0 at its object to 1
    // at its end and v across it, with its width and colour there.
    static void BuildTrail(const TrailRenderer& trail, const glm::vec3& eye, std::vector<QuadVertex>& out);
    // A sphere against the six planes of a clip matrix.
    static bool SphereVisible(const glm::mat4& viewProjection, const glm::vec3& center, float radius);
};

}  // namespace eng
