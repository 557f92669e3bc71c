/*
 * Draws frames with OpenGL from the plans FrameBuilder makes. DrawFrame orders the cameras by
 * depth, draws those with texture targets first, then those on the screen, then the UI on top; for
 * each camera it refills the one shared plan and DrawCamera submits it as opaque meshes, shadows,
 * blended meshes, and then lines, trails and particles. Meshes and textures are uploaded on first
 * use and cached by address, with an owner and a version deciding when a copy is stale. Init must
 * succeed before anything is drawn, and the GL context must be current for it, for drawing and for
 * Shutdown.
 */
#include "engine/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <fstream>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/StableSort.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/GlShaders.h"
#include "engine/render/GlUiPass.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Texture.h"
#include "engine/storage/Png.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

// Uniform locations of one program; -1 where the program has no such uniform.
struct Uniforms {
    // GL silently ignores writes to location -1, which lets SetFrameUniforms send the same values
    // to both programs.
    GLint model = -1, viewProjection = -1, normalMatrix = -1, color = -1, texture = -1, hasTexture = -1,
          textureTransform = -1, shading = -1, dissolve = -1, time = -1, sunDir = -1, sunColor = -1,
          skyAmbient = -1, groundAmbient = -1, eye = -1, fogColor = -1, fogDensity = -1, tint = -1, mode = -1;

    // Locations belong to one linked program, so this has to run again if the program is rebuilt.
    void Find(GLuint p) {
        auto at = [p](const char* n) { return glGetUniformLocation(p, n); };
        model = at("uModel");
        viewProjection = at("uViewProjection");
        normalMatrix = at("uNormalMatrix");
        color = at("uColor");
        texture = at("uTexture");
        hasTexture = at("uHasTexture");
        textureTransform = at("uTextureTransform");
        shading = at("uShading");
        dissolve = at("uDissolve");
        time = at("uTime");
        sunDir = at("uSunDir");
        sunColor = at("uSunColor");
        skyAmbient = at("uSkyAmbient");
        groundAmbient = at("uGroundAmbient");
        eye = at("uEye");
        fogColor = at("uFogColor");
        fogDensity = at("uFogDensity");
        tint = at("uTint");
        mode = at("uMode");
    }
};

// One vertex as it lies in the buffer. The attribute setup in Upload relies on this layout:
// position at location 0, normal at location 1.
struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

}  // namespace

// The renderer's GL state. Zero names mean "not created", which Shutdown relies on when it swaps
// in a fresh one.
struct GlRenderer::Gl {
    GLuint meshProgram = 0;
    GLuint quadProgram = 0;
    Uniforms mesh;
    Uniforms quad;
    GLuint quadVao = 0;
    GLuint quadVbo = 0;
    // Bytes allocated in `quadVbo`, not bytes in use; it only grows until Shutdown.
    size_t quadCapacity = 0;
    // A single white texel, bound where a material has no texture.
    GLuint white = 0;

    // A mesh's GPU copy. It has no destructor, so it can be copied into the map freely, but Free
    // must run before its entry is erased or the GL objects leak.
    struct GpuMesh {
        // Weak, so the cache does not keep a mesh alive and can tell when it is gone.
        std::weak_ptr<Mesh> owner;
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei count = 0;
        uint64_t version = 0;
        // Frame number of the last draw, from which Collect works out how long the mesh has gone
        // unused.
        int64_t lastUsed = 0;
    };
    // Keyed by address, which a new mesh may take over from a freed one; a hit therefore counts
    // only if the owner still matches.
    std::unordered_map<const Mesh*, GpuMesh> meshes;

    struct GpuTexture {
        Ref<Texture> owner;
        GLuint name = 0;
        uint64_t version = 0;
        // Created only for render targets, and zero otherwise.
        GLuint fbo = 0, depth = 0;
        // The size last uploaded, which DrawFrame uses as the viewport of a texture camera.
        int width = 0, height = 0;
    };
    std::unordered_map<const Texture*, GpuTexture> textures;

    std::unique_ptr<GlUiPass> ui;
    // Tells DrawCamera which winding is the front; DrawFrame sets it before the cameras of each
    // kind.
    bool targetFlipped = false;
    // What a renderer without a material draws with.
    Material fallback;

    Gl() { fallback.color = {0.82f, 0.8f, 0.76f, 1}; }

    void Free(GpuMesh& m) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    void Free(GpuTexture& t) {
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
        glDeleteTextures(1, &t.name);
    }

    // Returns the mesh's GPU copy, creating it if absent and refilling it if the mesh changed. The
    // pointer survives later insertions, since an unordered_map does not move its elements, but
    // not the erasing of its own entry.
    GpuMesh* Upload(const std::shared_ptr<Mesh>& mesh, int64_t frame) {
        auto it = meshes.find(mesh.get());
        if (it != meshes.end() && it->second.owner.lock() != mesh) {
            Free(it->second);  // a new mesh at a freed one's address
            meshes.erase(it);
            it = meshes.end();
        }
        if (it == meshes.end()) {
            GpuMesh m;
            m.owner = mesh;
            // Any value other than the mesh's present version would do; it makes the comparison
            // below fail.
            m.version = mesh->Version() + 1;  // forces the first fill
            glGenVertexArrays(1, &m.vao);
            glGenBuffers(1, &m.vbo);
            glGenBuffers(1, &m.ebo);
            glBindVertexArray(m.vao);
            glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
            // The vertex array remembers this binding as long as it is bound at the time, so the
            // index buffer is attached here, once.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
            // Unbinding keeps later element buffer bindings from landing in this mesh's vertex
            // array.
            glBindVertexArray(0);
            it = meshes.emplace(mesh.get(), m).first;
        }
        GpuMesh& m = it->second;
        m.lastUsed = frame;
        if (m.version != mesh->Version()) {
            const auto& points = mesh->vertices();
            const auto& normals = mesh->normals();
            std::vector<MeshVertex> data(points.size());
            // A mesh with fewer normals than points gets an upward normal for the rest, which also
            // keeps the read within bounds.
            for (size_t i = 0; i < points.size(); ++i)
                data[i] = {points[i], i < normals.size() ? normals[i] : glm::vec3(0, 1, 0)};
            // Copied to 32 bits to match the GL_UNSIGNED_INT that DrawMeshes passes.
            std::vector<uint32_t> indices(mesh->triangles().begin(), mesh->triangles().end());
            // Binding the vertex array brings its index buffer back with it, so only the vertex
            // buffer needs a bind of its own before the two fills.
            glBindVertexArray(m.vao);
            glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(MeshVertex)),
                         data.data(), GL_STATIC_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                         indices.data(), GL_STATIC_DRAW);
            glBindVertexArray(0);
            m.count = static_cast<GLsizei>(indices.size());
            m.version = mesh->Version();
        }
        return &m;
    }

    // Returns the texture's GPU copy, filling it when its version changed. A fill leaves this
    // texture bound and, for a render target, leaves the default framebuffer bound, so callers
    // make their own bindings afterwards.
    GpuTexture& TextureEntry(Texture& texture) {
        auto it = textures.find(&texture);
        if (it != textures.end() && it->second.owner.Get() != &texture) {
            Free(it->second);
            textures.erase(it);
            it = textures.end();
        }
        if (it == textures.end()) {
            GpuTexture t;
            t.owner = &texture;
            glGenTextures(1, &t.name);
            it = textures.emplace(&texture, t).first;
        }
        GpuTexture& t = it->second;
        // Filter, wrap and size are applied only in here, so a change to them reaches GL only once
        // the texture's version moves.
        if (t.version != texture.version()) {
            glBindTexture(GL_TEXTURE_2D, t.name);
            // Only repeating textures get mipmaps. A render target's picture is redrawn by
            // cameras, and a chain made here would go out of date.
            const bool mips = texture.repeat && !texture.isRenderTarget();
            GLint filter = texture.smooth ? GL_LINEAR : GL_NEAREST;
            glTexParameteri(
                GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                mips ? (texture.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            GLint wrap = texture.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            const RgbaImage* image = texture.image().get();
            int w = std::max(texture.width(), 1), h = std::max(texture.height(), 1);
            static const uint8_t kWhite[4] = {255, 255, 255, 255};
            // Three cases: an image's pixels, empty storage for a render target, or one white
            // texel for a texture with no image.
            const void* pixels = image ? image->pixels.data() : (texture.isRenderTarget() ? nullptr : kWhite);
            // The white texel is just four bytes, so a larger size would make GL read past its
            // end.
            if (!image && !texture.isRenderTarget()) w = h = 1;
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
            // Must follow the upload of the base level. Without a full chain, the mipmap filter
            // chosen above would leave the texture incomplete.
            if (mips) glGenerateMipmap(GL_TEXTURE_2D);
            if (texture.isRenderTarget()) {
                // The names are kept when a target is filled again, so a resize gives new storage
                // to the same objects.
                if (!t.fbo) glGenFramebuffers(1, &t.fbo);
                if (!t.depth) glGenRenderbuffers(1, &t.depth);
                glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
                // Depth and stencil take the same size as the colour texture they are attached
                // with.
                glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
                glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
                glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.name, 0);
                glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                          t.depth);
                if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
                    Log::Error("Render target of " + std::to_string(w) + "x" + std::to_string(h) +
                               " cannot be drawn into");
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
            }
            // Recorded even when the framebuffer check failed, so the error is logged once per
            // version and not each frame.
            t.width = w;
            t.height = h;
            t.version = texture.version();
            texture.gpuHandle = t.name;
            texture.gpuVersion = t.version;
        }
        return t;
    }

    // Drops GPU copies of meshes and textures that are gone.
    void Collect(int64_t frame) {
        for (auto it = meshes.begin(); it != meshes.end();) {
            // A live mesh that goes undrawn for more than 600 frames is dropped too and uploaded
            // again when next drawn. As this runs every 120 frames, one last drawn in frame 10 is
            // kept at frame 600 (590 unused) and freed at frame 720 (710 unused).
            if (it->second.owner.expired() || frame - it->second.lastUsed > 600) {
                Free(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textures.begin(); it != textures.end();) {
            // Textures have no such age limit; they keep their GPU copy while the object lives.
            if (!it->second.owner.IsAlive()) {
                Free(it->second);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }
};

GlRenderer::GlRenderer() : gl(std::make_unique<Gl>()) {}

GlRenderer::~GlRenderer() {
    Shutdown();
}

// Returns false only if a program fails to build. A UI that cannot start is logged and left out,
// and the scene is still drawn.
bool GlRenderer::Init() {
    gl->meshProgram = GlShaders::Build(GlShaders::MeshVertex(), GlShaders::MeshFragment(), "mesh");
    gl->quadProgram = GlShaders::Build(GlShaders::QuadVertex(), GlShaders::QuadFragment(), "quad");
    // A program that failed is 0; Shutdown deletes the other one if it was built.
    if (!gl->meshProgram || !gl->quadProgram) {
        Shutdown();
        return false;
    }
    gl->mesh.Find(gl->meshProgram);
    gl->quad.Find(gl->quadProgram);

    glGenVertexArrays(1, &gl->quadVao);
    glGenBuffers(1, &gl->quadVbo);
    glBindVertexArray(gl->quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, gl->quadVbo);
    // Locations 0, 1 and 2 follow QuadVertex's fields in order. The buffer has no storage yet;
    // DrawQuads allocates it when first needed.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(offsetof(QuadVertex, color)));
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &gl->white);
    glBindTexture(GL_TEXTURE_2D, gl->white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter expects mipmaps, and this texture has none, so the filter has
    // to be set for it to be usable.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    gl->ui = std::make_unique<GlUiPass>();
    if (gl->ui->Init()) {
        // Lets the UI pass draw engine textures through the same cache; an object that is not a
        // texture yields name 0. The const is cast away because an upload writes the GPU handle
        // back into the texture.
        gl->ui->textureName = [this](const Object& o) -> unsigned {
            auto* t = dynamic_cast<const Texture*>(&o);
            return t ? TextureName(const_cast<Texture&>(*t)) : 0u;
        };
    } else {
        Log::Error("The UI will not be drawn");
        gl->ui.reset();
    }
    startSeconds = Time::realtimeSinceStartup();
    return true;
}

// Frees the GL objects and starts over with an empty state, so a second call finds nothing to
// free, DrawFrame returns at once, and Init may be run again.
void GlRenderer::Shutdown() {
    if (!gl) return;
    if (gl->ui) gl->ui->Shutdown();
    gl->ui.reset();
    // The cached copies do not free themselves, so each is freed by hand before the map is
    // cleared.
    for (auto& [_, m] : gl->meshes) gl->Free(m);
    gl->meshes.clear();
    for (auto& [_, t] : gl->textures) gl->Free(t);
    gl->textures.clear();
    if (gl->meshProgram) glDeleteProgram(gl->meshProgram);
    if (gl->quadProgram) glDeleteProgram(gl->quadProgram);
    if (gl->quadVao) glDeleteVertexArrays(1, &gl->quadVao);
    if (gl->quadVbo) glDeleteBuffers(1, &gl->quadVbo);
    if (gl->white) glDeleteTextures(1, &gl->white);
    gl = std::make_unique<Gl>();
}

unsigned GlRenderer::TextureName(Texture& texture) {
    return gl->TextureEntry(texture).name;
}

// Makes `program` current and sends it the values shared by a whole camera pass. Any program other
// than the mesh one is taken to be the quad program.
void GlRenderer::SetFrameUniforms(unsigned program) {
    const Uniforms& u = program == gl->meshProgram ? gl->mesh : gl->quad;
    glUseProgram(program);
    glm::mat4 vp = plan.projection * plan.view;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(vp));
    glUniform3fv(u.sunDir, 1, glm::value_ptr(plan.sun.direction));
    glUniform3fv(u.sunColor, 1, glm::value_ptr(plan.sun.color));
    glUniform3fv(u.skyAmbient, 1, glm::value_ptr(plan.sun.skyAmbient));
    glUniform3fv(u.groundAmbient, 1, glm::value_ptr(plan.sun.groundAmbient));
    glUniform3fv(u.eye, 1, glm::value_ptr(plan.eye));
    // Fog takes the camera's background colour, so distant things fade into the colour a solid
    // clear leaves behind them.
    glUniform4fv(u.fogColor, 1, glm::value_ptr(plan.sky));
    glUniform1f(u.fogDensity, plan.fogDensity);
    glUniform1f(u.time, static_cast<float>(Time::time()));
    // The sampler reads texture unit 0, the unit both draw methods activate.
    glUniform1i(u.texture, 0);
}

// Draws a sorted list of meshes. It leaves face culling on, blending off and depth writes on, so
// DrawCamera sets its quad state again after each call.
void GlRenderer::DrawMeshes(const std::vector<MeshDraw>& draws, bool blended) {
    if (draws.empty()) return;
    SetFrameUniforms(gl->meshProgram);
    const Uniforms& u = gl->mesh;
    glEnable(GL_CULL_FACE);
    if (blended) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    // Starts null in each call, so the first mesh drawn always sends its material. After that only
    // a change does, which is why the opaque list is grouped by material.
    const Material* bound = nullptr;
    for (const MeshDraw& d : draws) {
        Gl::GpuMesh* m = gl->Upload(d.mesh, frames);
        if (m->count == 0) continue;
        const Material& mat = d.material ? *d.material : gl->fallback;
        if (&mat != bound) {
            bound = &mat;
            glUniform4fv(u.color, 1, glm::value_ptr(mat.color));
            glUniform1i(u.shading, static_cast<int>(mat.shading));
            glUniform1f(u.dissolve, mat.dissolve());
            // Scale goes in x and y, offset in z and w.
            glm::vec4 st(mat.textureScale, mat.textureOffset);
            glUniform4fv(u.textureTransform, 1, glm::value_ptr(st));
            Texture* tex = mat.texture.Get();
            glActiveTexture(GL_TEXTURE0);
            // TextureName runs before the bind, so whatever an upload left bound is replaced by
            // the right texture.
            glBindTexture(GL_TEXTURE_2D, tex ? TextureName(*tex) : gl->white);
            glUniform1i(u.hasTexture, tex ? 1 : 0);
            // See-through surfaces do not hide what is behind them.
            glDepthMask(blended && (mat.transparent || mat.color.w < 1) ? GL_FALSE : GL_TRUE);
        }
        // Keeps normals perpendicular to the surface under uneven scale. With scale (2, 1, 1), the
        // normal (1, 1, 0) becomes (0.5, 1, 0), still square to the surface direction (1, -1, 0)
        // that became (2, -1, 0).
        glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(d.model));
        glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(d.model));
        glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glBindVertexArray(m->vao);
        glDrawElements(GL_TRIANGLES, m->count, GL_UNSIGNED_INT, nullptr);
        ++drawCalls;
    }
    glBindVertexArray(0);
    // The last material may have turned depth writes off, and a depth clear obeys this mask as
    // well.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Uploads and draws one batch. The caller must have made the quad program current with
// SetFrameUniforms and turned blending on.
void GlRenderer::DrawQuads(const QuadBatch& batch) {
    // Also passes over the emptied batches a plan keeps from earlier frames, before their old
    // material pointers are touched.
    if (batch.vertices.empty()) return;
    const Uniforms& u = gl->quad;
    size_t bytes = batch.vertices.size() * sizeof(QuadVertex);
    glBindVertexArray(gl->quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, gl->quadVbo);
    if (bytes > gl->quadCapacity) {
        // At least doubling keeps reallocations rare: with 1000 bytes held and 1200 needed, 2000
        // are allocated. The first batch gets exactly what it needs.
        gl->quadCapacity = std::max(bytes, gl->quadCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gl->quadCapacity), nullptr, GL_STREAM_DRAW);
    }
    // Each batch overwrites the start of the same buffer. GL keeps commands in order, so draws
    // already issued still see their own vertices.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), batch.vertices.data());
    const Material* mat = batch.material;
    glm::vec4 tint = mat ? mat->color : glm::vec4(1);
    // Without a material the white tint, a scale of 1 and an offset of 0 leave the vertex colours
    // and coordinates as they are.
    glm::vec4 st = mat ? glm::vec4(mat->textureScale, mat->textureOffset) : glm::vec4(1, 1, 0, 0);
    Texture* tex = mat ? mat->texture.Get() : nullptr;
    glUniform4fv(u.tint, 1, glm::value_ptr(tint));
    glUniform4fv(u.textureTransform, 1, glm::value_ptr(st));
    // The shader receives the enum's number, so reordering QuadStyle changes what it is told.
    glUniform1i(u.mode, static_cast<int>(batch.style));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex ? TextureName(*tex) : gl->white);
    glUniform1i(u.hasTexture, tex ? 1 : 0);
    // Both modes weight the source by its alpha; additive keeps all of what is behind, so
    // overlapping quads brighten.
    glBlendFunc(GL_SRC_ALPHA, batch.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.vertices.size()));
    glBindVertexArray(0);
    ++drawCalls;
}

// Submits `plan`, which must have been built for this same camera just before, into the
// framebuffer the caller has bound.
void GlRenderer::DrawCamera(const Camera& camera, int width, int height) {
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Clearing depth has no effect while depth writes are off, so they are turned on first.
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::SolidColor:
            glClearColor(camera.backgroundColor.x, camera.backgroundColor.y, camera.backgroundColor.z,
                         camera.backgroundColor.w);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    // The engine's +z-forward view mirrors the picture once; a flipped target mirrors it back.
    glFrontFace(gl->targetFlipped ? GL_CCW : GL_CW);
    glCullFace(GL_BACK);
    // Opaque meshes go first and fill the depth buffer that the later passes are tested against.
    DrawMeshes(plan.opaque, false);

    // Quads are built without regard to winding, so culling would drop some of them. They test
    // depth but do not write it, and so never hide one another.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    SetFrameUniforms(gl->quadProgram);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the shadows towards the viewer in depth, in addition to the small lift they were built
    // with, so they win against the ground below them.
    glPolygonOffset(-1, -1);
    DrawQuads(plan.shadows);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);

    DrawMeshes(plan.blended, true);

    // DrawMeshes may have turned culling on, blending off and switched programs, so the quad state
    // is set up a second time.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    SetFrameUniforms(gl->quadProgram);
    for (const QuadBatch& b : plan.lines) DrawQuads(b);
    for (const QuadBatch& b : plan.trails) DrawQuads(b);
    for (const QuadBatch& b : plan.particles) DrawQuads(b);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::DrawFrame(int width, int height) {
    // Without a built program, before Init or after Shutdown, there is nothing to draw with.
    if (!gl->meshProgram) return;
    // A minimised window may report a size of 0; at least 1 keeps an aspect ratio finite.
    width = std::max(width, 1);
    height = std::max(height, 1);
    UiSystem::Get().SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    RenderWorld::Get().ConnectPreviews();
    drawCalls = 0;
    std::vector<Camera*>& cameras = cameraScratch;
    RenderWorld::Get().Cameras(cameras);
    // Lower depth draws first, and cameras of equal depth keep the order they were listed in.
    StableSortSmall(cameras, [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // Texture cameras first, so the screen's UI can show what they drew.
    for (Camera* c : cameras) {
        Texture* target = c->targetTexture.Get();
        if (target == nullptr || !target->isRenderTarget()) continue;
        // Comes before the bind because filling a render target leaves the default framebuffer
        // bound.
        Gl::GpuTexture& t = gl->TextureEntry(*target);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        gl->targetFlipped = true;
        // The plan is shared by all cameras, so each one has to be drawn before the next is built.
        FrameBuilder::Build(*c, true, plan);
        DrawCamera(*c, t.width, t.height);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl->targetFlipped = false;
    bool cleared = false;
    for (Camera* c : cameras) {
        if (c->targetTexture) continue;
        // If the first screen camera does not clear colour itself, it would draw over whatever the
        // buffer last held, so the screen is blacked out for it. Later cameras layer over the
        // earlier ones.
        if (!cleared && c->clearFlags != CameraClearFlags::SolidColor) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        }
        cleared = true;
        FrameBuilder::Build(*c, false, plan);
        DrawCamera(*c, width, height);
    }
    if (!cleared) {
        // No camera: the loading screen's UI still needs a clean frame under it.
        glViewport(0, 0, width, height);
        glClearColor(0.08f, 0.12f, 0.18f, 1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    glViewport(0, 0, width, height);
    if (gl->ui) gl->ui->Draw(width, height);
    // Counted after drawing, so a nonzero count tells SaveScreenshot that a frame exists.
    ++frames;
    lastWidth = width;
    lastHeight = height;
    if (frames % 120 == 0) gl->Collect(frames);
}

// Reads back the default framebuffer at the last drawn size. It belongs after DrawFrame and before
// the window swaps its buffers, as their contents are not guaranteed after a swap.
bool GlRenderer::SaveScreenshot(const std::string& path) {
    if (frames == 0 || lastWidth <= 0 || lastHeight <= 0) {
        Log::Error("Screenshot '" + path + "' not written: nothing drawn yet");
        return false;
    }
    RgbaImage image;
    image.width = lastWidth;
    image.height = lastHeight;
    // Widened before multiplying, so a large picture does not overflow int.
    image.pixels.resize(static_cast<size_t>(lastWidth) * lastHeight * 4);
    std::vector<uint8_t> rows(image.pixels.size());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, lastWidth, lastHeight, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL rows run bottom up; PNG rows top down. The window's alpha means nothing in a picture.
    const size_t stride = static_cast<size_t>(lastWidth) * 4;
    // For a height of 3, picture rows 0, 1 and 2 take GL rows 2, 1 and 0.
    for (int y = 0; y < lastHeight; ++y)
        std::copy_n(rows.data() + static_cast<size_t>(lastHeight - 1 - y) * stride, stride,
                    image.pixels.data() + static_cast<size_t>(y) * stride);
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    std::vector<uint8_t> png = Png::Encode(image);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (png.empty() ||
        !out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()))) {
        Log::Error("Screenshot '" + path + "' could not be written");
        return false;
    }
    // Closing flushes what is still buffered, so a full disk may show up only here; hence the
    // second check.
    out.close();
    if (!out) {
        Log::Error("Screenshot '" + path + "' could not be written");
        return false;
    }
    Log::Info("Screenshot written to '" + path + "'");
    return true;
}

}  // namespace eng
