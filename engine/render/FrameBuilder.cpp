/*
 * Build turns one camera's view into a FramePlan: it sets the view and sun values, walks the
 * world's drawables, drops what is hidden, masked or outside the frustum, and files the rest as
 * mesh draws or quad vertices. Particles, trails and lines go through helpers that append
 * world-space triangles to a batch. Particle and trail batches are found again by material, blend
 * mode and style, and stay in the plan between builds while counters local to Build say how many
 * are live. Lines come from their own component list after the drawables, and the two mesh lists
 * are sorted last.
 */
#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/anim/LineRenderer.h"
#include "engine/core/ComponentList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TrailRenderer.h"

namespace eng {

namespace {

// The corners must run around the quad's edge, in either direction. The triangles a-b-c and a-c-d
// then share the diagonal a-c; corners given crosswise would fold the quad over itself.
void AddQuad(std::vector<QuadVertex>& out, const QuadVertex& a, const QuadVertex& b, const QuadVertex& c,
             const QuadVertex& d) {
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
    out.push_back(a);
    out.push_back(c);
    out.push_back(d);
}

// Only the first `used` batches belong to the current build; those behind them are leftovers open
// for reuse. The returned reference lasts until the next call, which may grow the vector and move
// its batches.
QuadBatch& BatchFor(std::vector<QuadBatch>& batches, size_t& used, const Material* material, bool additive,
                    QuadStyle style) {
    for (size_t i = 0; i < used; ++i)
        if (batches[i].material == material && batches[i].additive == additive && batches[i].style == style)
            return batches[i];
    if (used == batches.size()) batches.emplace_back();
    // A recycled batch still holds its old key, so all three key fields are written again.
    // Clearing the vertices keeps their memory.
    QuadBatch& b = batches[used++];
    b.material = material;
    b.additive = additive;
    b.style = style;
    b.vertices.clear();
    return b;
}

// Soft leaves the switch and shares the final return with a value outside the enum, so a glow is
// the fallback.
QuadStyle StyleOf(ParticleSprite sprite) {
    switch (sprite) {
        case ParticleSprite::Disc:
            return QuadStyle::Disc;
        case ParticleSprite::Square:
            return QuadStyle::Square;
        case ParticleSprite::Soft:
            break;
    }
    return QuadStyle::Soft;
}

// Appends one quad per particle, turned to the camera. `forward`, `right` and `up` are the
// camera's unit axes; one set serves the whole system, so the quads lie parallel to the screen and
// do not each turn towards the eye.
void AddParticles(const ParticleSystem& ps, const ParticleSystemRenderer& look, const glm::vec3& forward,
                  const glm::vec3& right, const glm::vec3& up, std::vector<QuadVertex>& out) {
    const bool stretched = look.renderMode == ParticleRenderMode::Stretched;
    // Local-space particles ride on the emitter's place and turn, read once here.
    const bool local = ps.simulationSpace == ParticleSimulationSpace::Local;
    const glm::vec3 origin = local ? ps.transform()->position() : glm::vec3(0);
    const glm::quat turn = local ? ps.transform()->rotation() : glm::quat(1, 0, 0, 0);
    for (const Particle& p : ps.particles()) {
        const glm::vec3 at = local ? origin + turn * p.position : p.position;
        const float half = 0.5f * ps.SizeOf(p);
        const glm::vec4 color = ps.ColorOf(p);
        if (stretched) {
            // Along the motion as seen on screen, reaching back over `velocityScale` seconds of it.
            glm::vec3 v = local ? turn * p.velocity : p.velocity;
            // Takes out the part of the velocity that runs along the view, leaving the motion
            // across the screen. This needs `forward` to be of unit length.
            glm::vec3 across = v - forward * glm::dot(v, forward);
            float speed = glm::length(across);
            // A particle at rest, or moving straight along the view, has no direction on screen to
            // stretch along. It falls through to the plain quad below, which also avoids a
            // division by zero.
            if (speed > 1e-5f) {
                glm::vec3 axis = across / speed;
                glm::vec3 side = glm::normalize(glm::cross(axis, forward)) * half;
                glm::vec3 head = at + axis * half;
                // With size 0.2, speed 5 and velocityScale 0.1, the head lies 0.1 ahead of the
                // particle and the tail 0.1 + 0.5 = 0.6 behind it, so the streak is 0.7 long.
                glm::vec3 tail = at - axis * (half + speed * look.velocityScale);
                AddQuad(out, {tail - side, {0, 1}, color}, {tail + side, {1, 1}, color},
                        {head + side, {1, 0}, color}, {head - side, {0, 0}, color});
                continue;
            }
        }
        // This angle hides the quaternion of the same name for the rest of the loop body. The
        // emitter's turn moves a local particle's position but does not roll its quad.
        float turn = glm::radians(p.rotation);
        float c = std::cos(turn), s = std::sin(turn);
        // Turns the quad's two half axes within the screen plane. At 90 degrees c is 0 and s is 1,
        // so `rx` becomes up * half and `uy` becomes -right * half.
        glm::vec3 rx = (right * c + up * s) * half, uy = (up * c - right * s) * half;
        AddQuad(out, {at - rx - uy, {0, 1}, color}, {at + rx - uy, {1, 1}, color},
                {at + rx + uy, {1, 0}, color}, {at - rx + uy, {0, 0}, color});
    }
}

}  // namespace

// Empties the lists but keeps their memory. Batches stay in place with their old material
// pointers, and only their empty vertex lists keep them from being drawn. The camera and light
// fields are left alone because Build overwrites them.
void FramePlan::Clear() {
    opaque.clear();
    blended.clear();
    shadows.vertices.clear();
    for (auto& b : particles) b.vertices.clear();
    for (auto& b : lines) b.vertices.clear();
    for (auto& b : trails) b.vertices.clear();
    culled = 0;
}

bool FrameBuilder::SphereVisible(const glm::mat4& m, const glm::vec3& c, float r) {
    // Rows of the clip matrix give the planes (Gribb and Hartmann).
    glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    // glm indexes a matrix by column first, so a row is gathered from the same element of each
    // column.
    glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // A point is inside when -w <= x <= w, and likewise for y and z. Each bound becomes one plane
    // whose positive side faces into the frustum: x >= -w gives row3 + row0, x <= w gives row3 -
    // row0.
    const glm::vec4 planes[6] = {row3 + row0, row3 - row0, row3 + row1,
                                 row3 - row1, row3 + row2, row3 - row2};
    for (const glm::vec4& p : planes) {
        float len = glm::length(glm::vec3(p));
        // A plane with no normal cannot be measured against, so it rejects nothing.
        if (len <= 0) continue;
        // The planes are not normalised, so dividing by the length gives a true distance. With
        // radius 2, a centre 1.5 outside a plane is kept and one 2.5 outside is rejected. A sphere
        // near a frustum corner can pass all six tests and still be out of view, which costs a
        // draw but loses nothing visible.
        if ((glm::dot(glm::vec3(p), c) + p.w) / len < -r) return false;
    }
    return true;
}

void FrameBuilder::BuildRibbon(const LineRenderer& line, const glm::vec3& eye, std::vector<QuadVertex>& out) {
    const auto& local = line.Positions();
    if (local.size() < 2) return;
    std::vector<glm::vec3> pts;
    pts.reserve(local.size() + 1);
    for (const glm::vec3& p : local)
        pts.push_back(line.useWorldSpace ? p : line.transform()->TransformPoint(p));
    // The closing point repeats the first, so the last segment is built like the others and its
    // length counts in the total.
    if (line.loop) pts.push_back(pts.front());
    std::vector<float> along(pts.size(), 0);
    for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + glm::distance(pts[i - 1], pts[i]);
    float total = along.back();
    // Points that all coincide have no length to divide by below, so no ribbon is made.
    if (total <= 0) return;
    glm::vec3 planeNormal = line.transform()->forward();
    auto side = [&](size_t i) {
        // The direction at a point runs from its previous neighbour to its next, so the ribbon
        // bends evenly at a corner. At the two ends the point itself stands in for the absent
        // neighbour.
        glm::vec3 tangent = pts[std::min(i + 1, pts.size() - 1)] - pts[i > 0 ? i - 1 : 0];
        glm::vec3 facing = line.alignment == LineAlignment::View ? eye - pts[i] : planeNormal;
        glm::vec3 s = glm::cross(tangent, facing);
        float len = glm::length(s);
        // Where the path runs straight at the viewer there is no sideways direction, and the
        // ribbon narrows to nothing at that point instead of producing NaNs.
        return len > 1e-6f ? s / len : glm::vec3(0);
    };
    QuadVertex prevL, prevR;
    for (size_t i = 0; i < pts.size(); ++i) {
        // Width and colour follow length travelled, not point index. For points at 0, 1 and 4
        // along the line, the middle one has t = 0.25; with widths 1 to 0.2 it is 0.8 wide.
        float t = along[i] / total;
        float half = 0.5f * (line.startWidth + (line.endWidth - line.startWidth) * t);
        glm::vec4 color = line.startColor + (line.endColor - line.startColor) * t;
        glm::vec3 s = side(i) * half;
        QuadVertex l{pts[i] - s, {t, 0}, color};
        QuadVertex r{pts[i] + s, {t, 1}, color};
        if (i > 0) AddQuad(out, prevL, prevR, r, l);
        prevL = l;
        prevR = r;
    }
}

// Works in one pass over the path with a window of three points, so the path is never copied. For
// points A, B, C: B's arrival places A, C's arrival places B, and the line after the loop places
// C, giving two quads.
void FrameBuilder::BuildTrail(const TrailRenderer& trail, const glm::vec3& eye,
                              std::vector<QuadVertex>& out) {
    struct PathPoint {
        glm::vec3 position;
        float along;
    };
    PathPoint before{}, current{};
    bool haveBefore = false, haveCurrent = false, haveLast = false;
    QuadVertex lastL, lastR;
    auto emit = [&](const PathPoint& at, const glm::vec3& tangent) {
        glm::vec3 s = glm::cross(tangent, eye - at.position);
        float len = glm::length(s);
        // `s` still has length `len` here, so one factor both normalises it and scales it to half
        // the width.
        s = len > 1e-6f ? s * (0.5f * trail.WidthAt(at.along) / len) : glm::vec3(0);
        glm::vec4 color = trail.colorGradient.Evaluate(at.along);
        QuadVertex l{at.position - s, {at.along, 0}, color};
        QuadVertex r{at.position + s, {at.along, 1}, color};
        if (haveLast) AddQuad(out, lastL, lastR, r, l);
        lastL = l;
        lastR = r;
        haveLast = true;
    };
    // Each point is placed once its next neighbour is known, so its side follows the path's bend.
    trail.ForEachPathPoint([&](const glm::vec3& p, float along) {
        // A point on top of the current one would give a zero direction, so it is skipped along
        // with its `along` value.
        if (haveCurrent && glm::distance(p, current.position) < 1e-5f) return;
        PathPoint next{p, along};
        if (haveCurrent) emit(current, next.position - (haveBefore ? before.position : current.position));
        before = current;
        haveBefore = haveCurrent;
        current = next;
        haveCurrent = true;
    });
    // The last point has no successor to trigger its placing. `haveBefore` is set only once two
    // distinct points were seen, so a trail of one point draws nothing.
    if (haveBefore) emit(current, current.position - before.position);
}

void FrameBuilder::Build(const Camera& camera, bool flipY, FramePlan& plan) {
    plan.Clear();
    plan.camera = &camera;
    plan.view = camera.ViewMatrix();
    plan.projection = camera.ProjectionMatrix(flipY);
    plan.eye = camera.transform()->position();
    plan.sky = camera.backgroundColor;
    plan.fogDensity = camera.fogDensity;
    RenderWorld& world = RenderWorld::Get();
    if (Light* light = world.light()) {
        plan.sun.direction = glm::normalize(light->direction());
        plan.sun.color = glm::vec3(light->color) * light->intensity;
        plan.sun.skyAmbient = glm::vec3(light->skyAmbient);
        plan.sun.groundAmbient = glm::vec3(light->groundAmbient);
    } else {
        // A default sun from behind the viewer's left shoulder, so an unlit scene still reads.
        plan.sun.direction = glm::normalize(glm::vec3(0.4f, -0.8f, 0.45f));
        plan.sun.color = glm::vec3(1, 0.96f, 0.88f);
        plan.sun.skyAmbient = glm::vec3(0.52f, 0.6f, 0.72f);
        plan.sun.groundAmbient = glm::vec3(0.36f, 0.32f, 0.28f);
    }
    const glm::mat4 viewProjection = plan.projection * plan.view;
    const glm::vec3 forward = camera.forward();
    const glm::vec3 right = camera.right();
    const glm::vec3 up = camera.up();
    // These restart at zero with each build, in step with Clear having emptied the kept batches.
    size_t particleBatches = 0, trailBatches = 0;
    // A batch starts out as Ribbon, so the shadow batch has to be given its style.
    plan.shadows.style = QuadStyle::Shadow;

    for (Drawable* d : world.drawables()) {
        // Hidden and masked drawables, and those without bounds, are passed over without counting
        // as culled.
        if (!d->shown() || !camera.DrawsLayer(d->gameObject()->layer())) continue;
        glm::vec3 center;
        float radius = 0;
        if (!d->WorldBounds(center, radius)) continue;
        if (!SphereVisible(viewProjection, center, radius)) {
            ++plan.culled;
            continue;
        }
        switch (d->kind()) {
            case DrawableKind::Mesh: {
                auto* mr = static_cast<MeshRenderer*>(d);
                MeshDraw draw;
                draw.mesh = mr->meshToDraw();
                draw.material = mr->sharedMaterial();
                draw.model = d->transform()->localToWorldMatrix();
                // Depth is measured along the view, not as a straight distance: with forward +z, a
                // centre at (3, 0, 4) from the eye has depth 4, not 5.
                draw.viewDepth = glm::dot(center - plan.eye, forward);
                if (draw.material && draw.material->dissolve() >= 1) break;  // fully dissolved
                if (draw.material && draw.material->blends())
                    plan.blended.push_back(std::move(draw));
                else
                    plan.opaque.push_back(std::move(draw));
                break;
            }
            case DrawableKind::Particles: {
                auto* pr = static_cast<ParticleSystemRenderer*>(d);
                QuadBatch& batch = BatchFor(plan.particles, particleBatches, pr->sharedMaterial(),
                                            pr->additive, StyleOf(pr->sprite));
                AddParticles(*pr->system(), *pr, forward, right, up, batch.vertices);
                break;
            }
            case DrawableKind::Trail: {
                auto* tr = static_cast<TrailRenderer*>(d);
                QuadBatch& batch = BatchFor(plan.trails, trailBatches, tr->sharedMaterial(), tr->additive,
                                            QuadStyle::Ribbon);
                BuildTrail(*tr, plan.eye, batch.vertices);
                break;
            }
            case DrawableKind::BlobShadow: {
                auto* s = static_cast<BlobShadow*>(d);
                float r = s->worldRadius();
                // Lifted slightly so the shadow does not fight with the ground for depth. The quad
                // lies flat in the world's xz plane however the object is turned; a radius of 0.5
                // covers a 1 by 1 square.
                glm::vec3 c = d->transform()->position() + glm::vec3(0, 0.02f, 0);
                glm::vec4 color(0, 0, 0, s->opacity);
                AddQuad(plan.shadows.vertices, {c + glm::vec3(-r, 0, -r), {0, 0}, color},
                        {c + glm::vec3(-r, 0, r), {0, 1}, color}, {c + glm::vec3(r, 0, r), {1, 1}, color},
                        {c + glm::vec3(r, 0, -r), {1, 0}, color});
                break;
            }
        }
    }

    size_t lineBatches = 0;
    // Lines are not tested against the frustum, and each one gets a batch of its own.
    for (LineRenderer* line : ComponentList<LineRenderer>::Get().Items()) {
        if (!line->isActiveAndEnabled() || !camera.DrawsLayer(line->gameObject()->layer())) continue;
        if (line->positionCount() < 2) continue;
        if (lineBatches == plan.lines.size()) plan.lines.emplace_back();
        QuadBatch& batch = plan.lines[lineBatches++];
        // A material of another type becomes null, and the ribbon is then drawn untinted and
        // untextured.
        batch.material = dynamic_cast<const Material*>(line->material.Get());
        batch.additive = false;
        batch.vertices.clear();
        BuildRibbon(*line, plan.eye, batch.vertices);
        // The line's own texture scale and offset come first, then the material's.
        for (QuadVertex& v : batch.vertices) v.uv = v.uv * line->textureScale + line->textureOffset;
    }
    // Unlike particle and trail batches, line batches beyond those used are removed.
    plan.lines.resize(lineBatches);

    // Opaque: grouped by material, then near to far for early depth rejection.
    std::sort(plan.opaque.begin(), plan.opaque.end(), [](const MeshDraw& a, const MeshDraw& b) {
        // The address order itself means nothing; it only brings equal materials together, so
        // DrawMeshes sets each one up once.
        if (a.material != b.material) return a.material < b.material;
        return a.viewDepth < b.viewDepth;
    });
    // Blending needs what lies behind to be drawn already, so far meshes come first. Depth
    // outranks material here, even if materials then alternate.
    std::sort(plan.blended.begin(), plan.blended.end(),
              [](const MeshDraw& a, const MeshDraw& b) { return a.viewDepth > b.viewDepth; });
}

}  // namespace eng
