/*
 * Draws a frame plan into memory at the sample resolution, then averages the samples into pixels.
 * Draw sends the opaque meshes and then the blended ones through DrawMesh, which transforms the
 * vertices once and passes each triangle to Clip. Clip cuts it at the near plane, and Fill tests
 * every covered sample against the shared depth buffer before ColorAt lights and fogs it. Colours
 * stay premultiplied until the final averaging.
 */
#include "engine/render/SoftwareRasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/mat3x3.hpp>

namespace eng {

namespace {

// Width and height count samples, not picture pixels. Row 0 is the top, and depth runs from 0
// (near) to 1 (far).
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<glm::vec4> color;  // premultiplied by alpha
    std::vector<float> depth;
};

// A vertex before the perspective divide, so Clip can blend all three members linearly.
struct Corner {
    glm::vec4 clip;
    glm::vec3 world;
    glm::vec3 normal;
};

// Settings shared by all triangles of one mesh. `plan` must be set before ColorAt runs.
struct Look {
    const FramePlan* plan = nullptr;
    glm::vec4 base{1};
    ShadingModel shading = ShadingModel::Lit;
    bool writeDepth = true;
    bool blend = false;
};

// Expects a unit normal. The sun's direction is the way its light travels, hence the minus. The
// ambient mix is all sky for a normal straight up, all ground straight down and half each for a
// wall. The result may exceed 1; ColorAt clamps it after the fog.
glm::vec3 Shade(const FramePlan& plan, glm::vec3 base, glm::vec3 n) {
    const float sun = std::max(glm::dot(n, -plan.sun.direction), 0.0f);
    const glm::vec3 ambient = glm::mix(plan.sun.groundAmbient, plan.sun.skyAmbient, n.y * 0.5f + 0.5f);
    return base * (ambient * 0.6f + plan.sun.color * sun * 0.7f);
}

glm::vec3 Fog(const FramePlan& plan, glm::vec3 color, glm::vec3 world) {
    // The squared falloff keeps near things clear: density 0.01 at distance 50 gives d = 0.5, so 1
    // - exp(-0.25), about 22% sky.
    const float d = glm::distance(world, plan.eye) * plan.fogDensity;
    return glm::mix(color, glm::vec3(plan.sky), 1.0f - std::exp(-d * d));
}

glm::vec4 ColorAt(const Look& look, glm::vec3 world, glm::vec3 normal) {
    const float len = glm::length(normal);
    // Blending between corners shortens normals, so they are made unit length again; one of no
    // length counts as pointing up.
    const glm::vec3 n = len > 1e-6f ? normal / len : glm::vec3(0, 1, 0);
    glm::vec3 rgb = glm::vec3(look.base);
    if (look.shading != ShadingModel::Unlit) rgb = Shade(*look.plan, rgb, n);
    // Unlit surfaces are fogged as well, while alpha passes through unchanged.
    rgb = glm::clamp(Fog(*look.plan, rgb, world), glm::vec3(0), glm::vec3(1));
    return {rgb, look.base.w};
}

// Fills a triangle already past the near plane, with perspective-correct
// world positions and normals.
void Fill(Frame& f, const Look& look, const Corner& a, const Corner& b, const Corner& c) {
    std::array<const Corner*, 3> v{&a, &b, &c};
    std::array<glm::vec3, 3> s;  // pixel x, pixel y (rows down), depth 0..1
    std::array<float, 3> invW;
    for (int i = 0; i < 3; ++i) {
        // Needs a w other than zero, which is why Clip goes first.
        invW[i] = 1.0f / v[i]->clip.w;
        const glm::vec3 ndc = glm::vec3(v[i]->clip) * invW[i];
        // In a 200 x 100 frame the centre (0, 0, 0) lands on pixel (100, 50) at depth 0.5, and y =
        // 1 lands on row 0.
        s[i] = {(ndc.x * 0.5f + 0.5f) * static_cast<float>(f.width),
                (0.5f - ndc.y * 0.5f) * static_cast<float>(f.height), ndc.z * 0.5f + 0.5f};
    }
    // Front faces wind clockwise as the GL renderer sees them (y up), so
    // anticlockwise with rows running down.
    const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[1].y - s[0].y) * (s[2].x - s[0].x);
    // Drops back faces, triangles seen edge-on and NaN areas, so the divisions by area below have
    // a positive divisor.
    if (!(area > 0)) return;
    // The box is cut to the frame, so a triangle wholly off screen gives empty loops.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
    const int x1 = std::min(f.width - 1, static_cast<int>(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
    const int y1 = std::min(f.height - 1, static_cast<int>(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
    auto edge = [](const glm::vec3& p, const glm::vec3& q, float x, float y) {
        // Twice the signed area of p, q and the point; with the winding kept above it is not
        // negative on the inner side of an edge.
        return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
    };
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Coverage is tested at the sample's centre.
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float w0 = edge(s[1], s[2], px, py), w1 = edge(s[2], s[0], px, py),
                        w2 = edge(s[0], s[1], px, py);
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            // The three edge values add up to area, so these weights add up to 1.
            const float l0 = w0 / area, l1 = w1 / area, l2 = w2 / area;
            const float z = l0 * s[0].z + l1 * s[1].z + l2 * s[2].z;
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(f.width) + static_cast<size_t>(x);
            // The far plane is enforced here, sample by sample, since Clip handles only the near
            // one. At equal depth the sample drawn first stays.
            if (z < 0 || z > 1 || !(z < f.depth[at])) continue;
            // Dividing by w undoes the perspective: halfway on screen between corners with w 1 and
            // 3, the weights become 0.75 and 0.25 in favour of the nearer one. Depth needs no such
            // step, as it is already linear on screen.
            const float p0 = l0 * invW[0], p1 = l1 * invW[1], p2 = l2 * invW[2];
            const float sum = p0 + p1 + p2;
            const glm::vec3 world = (a.world * p0 + b.world * p1 + c.world * p2) / sum;
            const glm::vec3 normal = (a.normal * p0 + b.normal * p1 + c.normal * p2) / sum;
            const glm::vec4 src = ColorAt(look, world, normal);
            glm::vec4& dst = f.color[at];
            if (look.blend) {
                // Source over destination, both premultiplied: alpha 0.25 over an opaque sample
                // leaves 0.25 + 0.75 = 1, and over an empty one 0.25.
                dst = glm::vec4(glm::vec3(src) * src.w, src.w) + dst * (1.0f - src.w);
            } else {
                dst = glm::vec4(glm::vec3(src), 1);
            }
            if (look.writeDepth) f.depth[at] = z;
        }
    }
}

// Cuts the part of a triangle in front of the near plane (z > -w) and fills it.
void Clip(Frame& f, const Look& look, const Corner& a, const Corner& b, const Corner& c) {
    std::array<Corner, 3> in{a, b, c};
    std::vector<Corner> out;
    out.reserve(4);
    auto inside = [](const Corner& k) { return k.clip.z + k.clip.w > 0; };
    for (int i = 0; i < 3; ++i) {
        const Corner& p = in[static_cast<size_t>(i)];
        const Corner& q = in[static_cast<size_t>((i + 1) % 3)];
        if (inside(p)) out.push_back(p);
        if (inside(p) != inside(q)) {
            const float dp = p.clip.z + p.clip.w, dq = q.clip.z + q.clip.w;
            // The share of the way from p to q where the plane is crossed: distances 1 and -3 give
            // 0.25. One end is inside and the other is not, so the divisor cannot be zero.
            const float t = dp / (dp - dq);
            out.push_back({p.clip + (q.clip - p.clip) * t, p.world + (q.world - p.world) * t,
                           p.normal + (q.normal - p.normal) * t});
        }
    }
    // One corner inside leaves a triangle, two leave a quad drawn as a fan of two, and none leaves
    // nothing. The corner order is kept, so the back-face test still works.
    for (size_t i = 2; i < out.size(); ++i) Fill(f, look, out[0], out[i - 1], out[i]);
}

void DrawMesh(Frame& f, const FramePlan& plan, const MeshDraw& draw, bool blended) {
    if (!draw.mesh) return;
    static const Material fallback;
    const Material& mat = draw.material != nullptr ? *draw.material : fallback;
    Look look;
    look.plan = &plan;
    look.base = mat.color;
    look.shading = mat.shading;
    look.blend = blended;
    // See-through surfaces leave the depth alone so that later ones behind them still show. A
    // solid material in the blended list does write it.
    look.writeDepth = !(blended && (mat.transparent || mat.color.w < 1));
    const glm::mat4 viewProjection = plan.projection * plan.view;
    // Keeps normals square to the surface under uneven scale: with x doubled, (1, 1, 0) becomes
    // (0.5, 1, 0).
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(draw.model));
    const std::vector<glm::vec3>& points = draw.mesh->vertices();
    const std::vector<glm::vec3>& normals = draw.mesh->normals();
    const std::vector<int>& tris = draw.mesh->triangles();
    std::vector<Corner> corners(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::vec4 world = draw.model * glm::vec4(points[i], 1);
        corners[i] = {viewProjection * world, glm::vec3(world),
                      i < normals.size() ? normalMatrix * normals[i] : glm::vec3(0, 1, 0)};
    }
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        const int i0 = tris[t], i1 = tris[t + 1], i2 = tris[t + 2];
        const int n = static_cast<int>(corners.size());
        // A triangle with an index outside the vertex list is skipped and the rest of the mesh is
        // still drawn.
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
        Clip(f, look, corners[static_cast<size_t>(i0)], corners[static_cast<size_t>(i1)],
             corners[static_cast<size_t>(i2)]);
    }
}

}  // namespace

RgbaImage SoftwareRasterizer::Draw(const FramePlan& plan, int width, int height, int samples, bool clear) {
    RgbaImage image;
    if (width <= 0 || height <= 0) return image;
    // Cost grows with the square: 8 samples mean 64 per pixel.
    samples = std::clamp(samples, 1, 8);
    Frame f;
    f.width = width * samples;
    f.height = height * samples;
    const size_t count = static_cast<size_t>(f.width) * static_cast<size_t>(f.height);
    const glm::vec4 background = clear ? glm::vec4(0) : glm::vec4(glm::vec3(plan.sky), 1);
    f.color.assign(count, background);
    // 1 is the far plane, so anything nearer passes the first test.
    f.depth.assign(count, 1.0f);
    // Opaque meshes go first so that the blended ones are hidden by their depth and mix with their
    // finished colour.
    for (const MeshDraw& d : plan.opaque) DrawMesh(f, plan, d, false);
    for (const MeshDraw& d : plan.blended) DrawMesh(f, plan, d, true);

    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const float share = 1.0f / static_cast<float>(samples * samples);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            glm::vec4 sum(0);
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx)
                    sum += f.color[static_cast<size_t>(y * samples + sy) * static_cast<size_t>(f.width) +
                                   static_cast<size_t>(x * samples + sx)];
            sum *= share;
            // Stored premultiplied; the picture keeps straight alpha.
            const glm::vec3 rgb = sum.w > 0 ? glm::vec3(sum) / sum.w : glm::vec3(0);
            uint8_t* px =
                &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                              4];
            for (int k = 0; k < 3; ++k)
                px[k] = static_cast<uint8_t>(std::lround(std::clamp(rgb[k], 0.0f, 1.0f) * 255.0f));
            px[3] = static_cast<uint8_t>(std::lround(std::clamp(sum.w, 0.0f, 1.0f) * 255.0f));
        }
    }
    return image;
}

}  // namespace eng
