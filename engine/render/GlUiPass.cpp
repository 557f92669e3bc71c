/*
 * Draws the UI as batched, textured triangles over whatever the bound framebuffer already holds.
 * Init makes the program, buffers and a white texture; each Draw has the batcher fill the draw
 * list, resolves a GL texture for every command, uploads the geometry once and then walks the
 * commands in order, switching scissor, stencil, colour mask and texture only where they differ.
 * Nested masks count up and down in the stencil buffer, so command order matters. The GL state is
 * read before drawing and put back after, and Shutdown frees the GL objects while the context is
 * still current.
 */
#include "engine/render/GlUiPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Texture.h"
#include "engine/render/UiBatcher.h"
#include "engine/ui/FixedAdvanceGlyphs.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

// GLSL 330 core that also reads as ES 3.0 once the version line is swapped.
constexpr const char* kVertexShader = R"(#version 330 core
uniform vec2 uScreen;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The discard tests the texture's own alpha, before vColor is applied, so a mask graphic tinted
// fully transparent still marks its shape. A negative uAlphaClip discards nothing, since no texel
// has an alpha below 0.
constexpr const char* kFragmentShader = R"(#version 330 core
precision mediump float;
uniform sampler2D uTexture;
uniform float uAlphaClip;
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    // Mask shapes write the stencil only where their picture is.
    if (texel.a < uAlphaClip) discard;
    outColor = texel * vColor;
}
)";

GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_FALSE) {
        // Zero-filled, so the message is an empty string if the driver writes nothing.
        char info[1024] = {};
        glGetShaderInfoLog(shader, sizeof(info), nullptr, info);
        Log::Error(std::string("UI shader does not compile: ") + info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLenum CompareOf(UiStencilCompare c) {
    switch (c) {
        case UiStencilCompare::Equal:
            return GL_EQUAL;
        case UiStencilCompare::NotEqual:
            return GL_NOTEQUAL;
        case UiStencilCompare::Always:
            break;
    }
    // Always leaves the switch by its break and ends here, as would a value outside the enum,
    // which then draws without a stencil test.
    return GL_ALWAYS;
}

// Everything the pass changes, read before and put back after.
struct SavedState {
    // Nothing here has a value until Read has run, so Restore may only follow it.
    GLboolean blend, depthTest, stencilTest, scissorTest, cullFace;
    GLint blendSrcRgb, blendDstRgb, blendSrcAlpha, blendDstAlpha, blendEqRgb, blendEqAlpha;
    GLboolean depthMask;
    GLboolean colorMask[4];
    GLint stencilFunc, stencilRef, stencilValueMask, stencilWriteMask;
    GLint stencilFail, stencilPassDepthFail, stencilPass;
    GLint scissor[4], viewport[4];
    // texture2d is the binding of texture unit 0, whichever unit was active. The index buffer is
    // not listed because its binding belongs to the vertex array and comes back with it.
    GLint program, vertexArray, arrayBuffer, activeTexture, texture2d, unpackAlignment;

    // Also leaves texture unit 0 active, which the uploads and binds that follow in Draw count on.
    // A state newly changed by Draw needs a line both here and in Restore.
    void Read() {
        blend = glIsEnabled(GL_BLEND);
        depthTest = glIsEnabled(GL_DEPTH_TEST);
        stencilTest = glIsEnabled(GL_STENCIL_TEST);
        scissorTest = glIsEnabled(GL_SCISSOR_TEST);
        cullFace = glIsEnabled(GL_CULL_FACE);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEqRgb);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEqAlpha);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
        glGetIntegerv(GL_STENCIL_FUNC, &stencilFunc);
        glGetIntegerv(GL_STENCIL_REF, &stencilRef);
        glGetIntegerv(GL_STENCIL_VALUE_MASK, &stencilValueMask);
        glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilWriteMask);
        glGetIntegerv(GL_STENCIL_FAIL, &stencilFail);
        glGetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &stencilPassDepthFail);
        glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &stencilPass);
        glGetIntegerv(GL_SCISSOR_BOX, scissor);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        // The active unit has to be read before the switch to unit 0, or the caller's choice would
        // be lost.
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture2d);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
    }

    static void Set(GLenum cap, GLboolean on) {
        if (on)
            glEnable(cap);
        else
            glDisable(cap);
    }

    // Needs the same context and framebuffer setup that Read saw; the saved names must still
    // exist.
    void Restore() const {
        Set(GL_BLEND, blend);
        Set(GL_DEPTH_TEST, depthTest);
        Set(GL_STENCIL_TEST, stencilTest);
        Set(GL_SCISSOR_TEST, scissorTest);
        Set(GL_CULL_FACE, cullFace);
        glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb), static_cast<GLenum>(blendDstRgb),
                            static_cast<GLenum>(blendSrcAlpha), static_cast<GLenum>(blendDstAlpha));
        glBlendEquationSeparate(static_cast<GLenum>(blendEqRgb), static_cast<GLenum>(blendEqAlpha));
        glDepthMask(depthMask);
        glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
        glStencilFunc(static_cast<GLenum>(stencilFunc), stencilRef, static_cast<GLuint>(stencilValueMask));
        glStencilMask(static_cast<GLuint>(stencilWriteMask));
        glStencilOp(static_cast<GLenum>(stencilFail), static_cast<GLenum>(stencilPassDepthFail),
                    static_cast<GLenum>(stencilPass));
        glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glUseProgram(static_cast<GLuint>(program));
        glBindVertexArray(static_cast<GLuint>(vertexArray));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
        // Unit 0 gets its texture back first, then the caller's unit becomes active again; the
        // other way round, the texture would land on the caller's unit.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture2d));
        glActiveTexture(static_cast<GLenum>(activeTexture));
        glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
    }
};

// Stencil bits of the framebuffer drawn into; masks fall back to scissors without them.
int StencilBits() {
    GLint fbo = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &fbo);
    // The window's own framebuffer (name 0) calls its stencil GL_STENCIL, while a framebuffer
    // object wants the attachment point; GL rejects the wrong one with an error.
    GLenum attachment = fbo == 0 ? GL_STENCIL : GL_STENCIL_ATTACHMENT;
    GLint type = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    // Without an attachment there is no size to ask for, and asking would raise a GL error.
    if (type == GL_NONE) return 0;
    GLint bits = 0;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment,
                                          GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &bits);
    return bits;
}

}  // namespace

struct GlUiPass::Gl {
    GLuint program = 0, vertexArray = 0, vertexBuffer = 0, indexBuffer = 0, white = 0;
    GLint screenUniform = -1, textureUniform = -1, alphaClipUniform = -1;
    // pages[i] is the GL texture of atlas page i, and pageVersions[i] the version it last
    // received; both grow together in PageName.
    std::vector<GLuint> pages;
    std::vector<uint64_t> pageVersions;
    bool warnedNoStencil = false;
    // Textures uploaded here when the renderer offers no shared uploads.
    std::vector<Ref<Object>> ownUploads;
    std::vector<GLuint> commandTextures;  // per command of the frame, kept between frames

    // Makes names for all pages up to index, so with one page known, index 2 creates entries 1 and
    // 2. Pixels are sent only for the page asked for, and only when its version differs from the
    // one last sent. It binds textures, so Draw calls it before its own binds.
    GLuint PageName(const GlyphAtlas& atlas, int index) {
        while (static_cast<int>(pages.size()) <= index) {
            GLuint name = 0;
            glGenTextures(1, &name);
            glBindTexture(GL_TEXTURE_2D, name);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            // Coverage reads as white with that alpha, so one shader draws text and pictures.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
            pages.push_back(name);
            pageVersions.push_back(0);
        }
        const GlyphAtlas::Page& p = atlas.page(index);
        GLuint name = pages[static_cast<size_t>(index)];
        if (pageVersions[static_cast<size_t>(index)] != p.version) {
            glBindTexture(GL_TEXTURE_2D, name);
            // Rows are one byte per pixel with no padding. With the default alignment of 4, a row
            // of 6 pixels would be read as 8 bytes and the picture would skew.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, p.size, p.size, 0, GL_RED, GL_UNSIGNED_BYTE,
                         p.pixels.data());
            pageVersions[static_cast<size_t>(index)] = p.version;
        }
        return name;
    }

    // Returns the texture's GL name, sending pixels only when its version has moved since the last
    // upload. Render targets and textures without a valid image keep the handle they have; that
    // may be 0, and Draw then skips the command.
    GLuint Upload(Texture& t) {
        if (t.isRenderTarget() || !t.image() || !t.image()->IsValid()) return t.gpuHandle;
        if (t.gpuHandle != 0 && t.gpuVersion == t.version()) return t.gpuHandle;
        // Only names generated here go into ownUploads, so Shutdown frees these and leaves handles
        // that came from elsewhere alone. A later version reuses the same name and replaces its
        // storage.
        if (t.gpuHandle == 0) {
            glGenTextures(1, &t.gpuHandle);
            ownUploads.emplace_back(&t);
        }
        glBindTexture(GL_TEXTURE_2D, t.gpuHandle);
        GLint filter = t.smooth ? GL_LINEAR : GL_NEAREST;
        GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        // No mipmaps are made, so the minifying filter must be one that needs none; GL's default
        // would leave the texture incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const RgbaImage& img = *t.image();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     img.pixels.data());
        t.gpuVersion = t.version();
        return t.gpuHandle;
    }
};

// The batcher is built on the atlas that glyphs owns, so glyphs has to be initialised first. The
// atlas is shared because Draw may also hand it to the UiSystem as its glyph source.
GlUiPass::GlUiPass()
    : glyphs(std::make_shared<GlyphAtlas>()), batcher(std::make_unique<UiBatcher>(*glyphs)) {}

GlUiPass::~GlUiPass() {
    // GL objects die with the context; Shutdown frees them while it is current.
}

GlyphAtlas& GlUiPass::atlas() {
    return *glyphs;
}

// The list from the last Draw that got as far as building one; a Draw that returns before that
// leaves it as it was.
const UiDrawList& GlUiPass::lastList() const {
    return list;
}

bool GlUiPass::Init() {
    // Frees the objects of an earlier Init, so calling it again starts afresh instead of leaking
    // them.
    Shutdown();
    // Only errors of our own calls count below (bounded: a lost context repeats its error).
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    // Built up in a local and moved into gl only at the end, so Draw sees either a complete set or
    // null. Gl frees nothing when destroyed, which is why the early failures below delete their GL
    // names by hand.
    auto g = std::make_unique<Gl>();
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vs == 0 || fs == 0) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    g->program = glCreateProgram();
    glAttachShader(g->program, vs);
    glAttachShader(g->program, fs);
    glLinkProgram(g->program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(g->program, GL_LINK_STATUS, &linked);
    if (linked == GL_FALSE) {
        char info[1024] = {};
        glGetProgramInfoLog(g->program, sizeof(info), nullptr, info);
        Log::Error(std::string("UI shaders do not link: ") + info);
        glDeleteProgram(g->program);
        return false;
    }
    g->screenUniform = glGetUniformLocation(g->program, "uScreen");
    g->textureUniform = glGetUniformLocation(g->program, "uTexture");
    g->alphaClipUniform = glGetUniformLocation(g->program, "uAlphaClip");

    // Init may run amid other rendering, so the bindings it disturbs are noted here and put back
    // below.
    GLint previousVao = 0, previousBuffer = 0, previousTexture = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previousVao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &previousBuffer);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glGenVertexArrays(1, &g->vertexArray);
    glGenBuffers(1, &g->vertexBuffer);
    glGenBuffers(1, &g->indexBuffer);
    glBindVertexArray(g->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, g->vertexBuffer);
    // The vertex array records this binding, so it must be made while that array is bound; Draw
    // then gets the index buffer just by binding the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->indexBuffer);
    auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    // The pointer call captures the buffer bound to GL_ARRAY_BUFFER at this moment, so
    // vertexBuffer must be bound before it. Locations 0, 1 and 2 match the layout lines of the
    // vertex shader.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glBindVertexArray(static_cast<GLuint>(previousVao));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(previousBuffer));

    // Untextured shapes sample this one white pixel, and texel * vColor then gives the vertex
    // colour unchanged, so they need no shader of their own.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &g->white);
    glBindTexture(GL_TEXTURE_2D, g->white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));

    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        Log::Error("UI pass cannot make its GL objects: error " + std::to_string(error));
        // Hand the half-made set to gl so that Shutdown can free it; names that were never made
        // are 0 and are skipped there.
        gl = std::move(g);
        Shutdown();
        return false;
    }
    gl = std::move(g);
    return true;
}

// The context must be current. Does nothing without a finished Init or after an earlier Shutdown,
// so repeated calls are harmless.
void GlUiPass::Shutdown() {
    if (!gl) return;
    if (gl->program) glDeleteProgram(gl->program);
    if (gl->vertexArray) glDeleteVertexArrays(1, &gl->vertexArray);
    if (gl->vertexBuffer) glDeleteBuffers(1, &gl->vertexBuffer);
    if (gl->indexBuffer) glDeleteBuffers(1, &gl->indexBuffer);
    if (gl->white) glDeleteTextures(1, &gl->white);
    if (!gl->pages.empty()) glDeleteTextures(static_cast<GLsizei>(gl->pages.size()), gl->pages.data());
    for (const Ref<Object>& ref : gl->ownUploads)
        if (auto* t = dynamic_cast<Texture*>(ref.Get()); t && t->gpuHandle) {
            glDeleteTextures(1, &t->gpuHandle);
            // With the handle back at 0, the next Upload generates a new name instead of using the
            // deleted one.
            t->gpuHandle = 0;
            t->gpuVersion = 0;
        }
    gl.reset();
}

// width and height are the target's size in pixels, while the list is laid out in its own
// screenSize units; the viewport and the scissor scale bridge the two. Without a successful Init,
// a positive size or a running Runtime it returns before touching anything.
void GlUiPass::Draw(int width, int height) {
    if (!gl || width <= 0 || height <= 0 || Runtime::TryCurrent() == nullptr) return;
    // Measure labels with the fonts they are drawn in; a source set on purpose stays.
    UiSystem& ui = UiSystem::Get();
    if (dynamic_cast<FixedAdvanceGlyphs*>(&ui.glyphs()) != nullptr) ui.SetGlyphSource(glyphs);
    batcher->Build(list);
    // Leaves before the state is read, so a frame without UI costs no GL queries; the positive
    // size also guards the divisions by screenSize below.
    if (list.commands.empty() || list.screenSize.x <= 0 || list.screenSize.y <= 0) return;

    SavedState saved;
    saved.Read();

    // Resolve every texture first: uploads bind textures of their own.
    std::vector<GLuint>& names = gl->commandTextures;
    // A name left at 0 means there is nothing to draw with, and the command loop skips it.
    names.assign(list.commands.size(), 0);
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const UiTextureRef& ref = list.commands[i].texture;
        switch (ref.kind) {
            case UiTextureKind::White:
                names[i] = gl->white;
                break;
            case UiTextureKind::GlyphPage:
                names[i] = ref.page < glyphs->pageCount() ? gl->PageName(*glyphs, ref.page) : 0;
                break;
            case UiTextureKind::Texture:
                if (ref.texture == nullptr) break;
                // With the textureName hook set, uploads go through it and ownUploads stays out of
                // play; otherwise this pass uploads the texture itself.
                if (textureName)
                    names[i] = textureName(*ref.texture);
                else if (auto* t = dynamic_cast<Texture*>(const_cast<Object*>(ref.texture)))
                    names[i] = gl->Upload(*t);
                break;
        }
    }

    // The framebuffer is queried only when the list has masks, and on each such frame, since the
    // bound target may differ from one Draw to the next.
    bool stencil = list.maxStencilRef > 0 && StencilBits() > 0;
    if (list.maxStencilRef > 0 && !stencil && !gl->warnedNoStencil) {
        Log::Warning("The framebuffer has no stencil: UI masks clip to their rectangles only");
        gl->warnedNoStencil = true;
    }

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    // Alpha has its own factors so that the target gathers coverage: 0.5 drawn over 0.5 gives 0.5
    // + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    if (stencil) {
        // glClear obeys both the stencil write mask and the scissor, so the mask is opened here
        // and the scissor switched off above before clearing. Mask counting starts from 0
        // everywhere.
        glStencilMask(0xFF);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        glEnable(GL_STENCIL_TEST);
    } else {
        glDisable(GL_STENCIL_TEST);
    }

    glUseProgram(gl->program);
    glUniform2f(gl->screenUniform, list.screenSize.x, list.screenSize.y);
    glUniform1i(gl->textureUniform, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(gl->vertexArray);
    // Unlike the index buffer, this binding is not part of the vertex array, so the upload below
    // needs it set explicitly.
    glBindBuffer(GL_ARRAY_BUFFER, gl->vertexBuffer);
    // Fresh storage each frame lets the driver keep the old data for draws still in flight, so the
    // upload need not wait for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);

    // Only what changes between commands is set again.
    GLuint boundTexture = 0;
    bool scissorOn = false;
    Rect scissorRect;
    float alphaClip = -1;
    int stencilKey = -1;
    bool colorOn = true;
    // Pixels per list unit: a 1920 pixel wide target with a 1280 unit screen gives 1.5.
    float sx = static_cast<float>(width) / list.screenSize.x;
    float sy = static_cast<float>(height) / list.screenSize.y;

    for (size_t i = 0; i < list.commands.size(); ++i) {
        const UiDrawCommand& c = list.commands[i];
        GLuint name = names[i];
        // The tracked state stays untouched for skipped commands, so the next drawn one still
        // compares against what GL really has.
        if (name == 0 || c.indexCount <= 0) continue;
        bool isMask = c.kind != UiCommandKind::Draw;
        if (isMask && !stencil) {
            // Without a stencil a mask only shows its own graphic; scissors do the clipping.
            if (c.kind == UiCommandKind::PopMask || !c.colorWrite) continue;
        }
        // Rectangles are compared only while clipping is on; an unclipped command may carry any
        // clip value.
        if (c.clipped != scissorOn || (c.clipped && !(c.clip == scissorRect))) {
            if (c.clipped) {
                glEnable(GL_SCISSOR_TEST);
                // Round outwards so that partly covered edge pixels stay. At scale 1.5, x 10.3 and
                // width 5 run from 15.45 to 22.95, which becomes 15 to 23, 8 pixels wide. No flip
                // in y is needed, as the shader's positions and glScissor both count from the
                // bottom left.
                auto x0 = static_cast<GLint>(std::floor(c.clip.x * sx));
                auto y0 = static_cast<GLint>(std::floor(c.clip.y * sy));
                auto x1 = static_cast<GLint>(std::ceil((c.clip.x + c.clip.width) * sx));
                auto y1 = static_cast<GLint>(std::ceil((c.clip.y + c.clip.height) * sy));
                glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            scissorOn = c.clipped;
            scissorRect = c.clip;
        }
        if (stencil) {
            // One key per distinct stencil setting, so repeats cost nothing.
            int key = static_cast<int>(c.kind) * 4096 + static_cast<int>(c.compare) * 1024 + c.stencilRef;
            if (key != stencilKey) {
                switch (c.kind) {
                    case UiCommandKind::PushMask:
                        // A mask of level n raises only pixels its parent already covers: level 1
                        // turns 0 into 1, level 2 turns 1 into 2. Where the parent is absent the
                        // test fails and the count stays, so nested masks intersect.
                        glStencilFunc(GL_EQUAL, c.stencilRef - 1, 0xFF);
                        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
                        break;
                    case UiCommandKind::PopMask:
                        // Undoes the push: pixels at level n go back to n - 1, so level 2 returns
                        // to 1 and the parent's mask holds again for what follows.
                        glStencilFunc(GL_EQUAL, c.stencilRef, 0xFF);
                        glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
                        break;
                    case UiCommandKind::Draw:
                        // Ordinary graphics test the count but leave it alone, so any number can
                        // be drawn between a push and its pop.
                        glStencilFunc(CompareOf(c.compare), c.stencilRef, 0xFF);
                        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                        break;
                }
                stencilKey = key;
            }
        }
        bool wantColor = !isMask || c.colorWrite;
        if (!stencil && isMask) wantColor = true;
        // A mask that hides its own graphic still has to be drawn for its stencil writes, so just
        // the colour writes are turned off.
        if (wantColor != colorOn) {
            GLboolean on = wantColor ? GL_TRUE : GL_FALSE;
            glColorMask(on, on, on, on);
            colorOn = wantColor;
        }
        float clip = isMask && stencil ? 0.01f : -1.0f;
        if (clip != alphaClip) {
            glUniform1f(gl->alphaClipUniform, clip);
            alphaClip = clip;
        }
        if (name != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, name);
            boundTexture = name;
        }
        // With an index buffer bound, the last argument is a byte offset, not a pointer:
        // firstIndex 6 means byte 24, as each index is a 4-byte uint32_t.
        glDrawElements(
            GL_TRIANGLES, c.indexCount, GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<uintptr_t>(c.firstIndex) * sizeof(uint32_t)));
    }

    // Every path that reaches Read also reaches this line; an early return added in between would
    // leak the UI's state into the caller's rendering.
    saved.Restore();
}

}  // namespace eng
