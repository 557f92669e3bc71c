/*
 * Holds the GLSL text for meshes and camera-built quads, and turns a vertex and fragment pair into
 * a linked GL program. The sources carry no version line; Build puts the desktop or ES header in
 * front, compiles both stages and links them. Both fragment sources begin with the same sun,
 * ambient and fog functions, so both programs take the same uniform names for them.
 */
#include "engine/render/GlShaders.h"

#include <epoxy/gl.h>

#include <vector>

#include "engine/core/Log.h"

namespace eng {

namespace {

// Fog, sun and ambient shared by both programs.
constexpr const char* kShading = R"(
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uEye;
uniform vec4 uFogColor;
uniform float uFogDensity;
vec3 Shade(vec3 base, vec3 n) {
    float sun = max(dot(n, -uSunDir), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    return base * (ambient * 0.6 + uSunColor * sun * 0.7);
}
vec3 Fog(vec3 color, vec3 world) {
    float d = distance(world, uEye) * uFogDensity;
    return mix(color, uFogColor.rgb, 1.0 - exp(-d * d));
}
)";

// True when `status` is set; else logs the object's info log and deletes it.
template <class GetIv, class GetLog, class Delete>
bool Check(GLuint object, GLenum status, GetIv getIv, GetLog getLog, Delete del, const std::string& what) {
    GLint ok = 0;
    getIv(object, status, &ok);
    if (ok) return true;
    GLint len = 0;
    getIv(object, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed byte, so info.data() is a terminated string even when the driver reports
    // no log.
    std::vector<char> info(static_cast<size_t>(std::max(len, 1)));
    getLog(object, len, nullptr, info.data());
    Log::Error(what + info.data());
    del(object);
    return false;
}

// Returns 0 when the compile fails; Check has deleted the shader by then, so callers free only the
// names they get back.
GLuint Compile(GLenum kind, const std::string& source, const std::string& label) {
    GLuint s = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    auto getIv = [](GLuint o, GLenum e, GLint* v) { glGetShaderiv(o, e, v); };
    auto getLog = [](GLuint o, GLsizei n, GLsizei* l, char* t) { glGetShaderInfoLog(o, n, l, t); };
    auto del = [](GLuint o) { glDeleteShader(o); };
    return Check(s, GL_COMPILE_STATUS, getIv, getLog, del, "Shader '" + label + "' does not compile: ") ? s
                                                                                                        : 0;
}

}  // namespace

const char* GlShaders::MeshVertex() {
    return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform int uShading;
uniform float uTime;
out vec3 vWorld;
out vec3 vLocal;
out vec3 vNormal;
out vec3 vLocalNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = uNormalMatrix * aNormal;
    if (uShading == 2) {
        // Two crossing swells; the normal leans with their slope.
        float a = world.x * 0.45 + uTime * 1.1;
        float b = world.z * 0.6 + uTime * 1.5;
        world.y += 0.12 * sin(a) + 0.08 * sin(b);
        n = normalize(vec3(-0.054 * cos(a), 1.0, -0.048 * cos(b)));
    }
    vWorld = world.xyz;
    vLocal = aPosition;
    vNormal = n;
    vLocalNormal = aNormal;
    gl_Position = uViewProjection * world;
}
)";
}

const char* GlShaders::MeshFragment() {
    // Static, because the returned pointer is into this string. Dissolve drops whole cells a ninth
    // of a local unit wide, those whose hash is below uDissolve. Box mapping looks along the
    // normal's largest axis: a local normal of (0.2, 0.9, 0.1) takes vLocal.xz.
    static const std::string source = std::string(kShading) + R"(
in vec3 vWorld;
in vec3 vLocal;
in vec3 vNormal;
in vec3 vLocalNormal;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uHasTexture;
uniform vec4 uTextureTransform;
uniform int uShading;
uniform float uDissolve;
out vec4 fragColor;
float Hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
void main() {
    if (uDissolve > 0.0 && Hash(floor(vLocal * 9.0)) < uDissolve) discard;
    vec3 n = normalize(vNormal);
    vec4 base = uColor;
    if (uHasTexture == 1) {
        // Box mapping in the object's own space: no texture coordinates needed.
        vec3 a = abs(vLocalNormal);
        vec2 uv = (a.y >= a.x && a.y >= a.z) ? vLocal.xz : ((a.x >= a.z) ? vLocal.zy : vLocal.xy);
        base *= texture(uTexture, uv * uTextureTransform.xy + uTextureTransform.zw);
    }
    vec3 color = base.rgb;
    if (uShading == 0) {
        color = Shade(base.rgb, n);
    } else if (uShading == 2) {
        vec3 toEye = normalize(uEye - vWorld);
        color = Shade(base.rgb, n);
        float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
        color = mix(color, uFogColor.rgb, rim * 0.55);
        float glint = pow(max(dot(reflect(uSunDir, n), toEye), 0.0), 48.0);
        color += uSunColor * glint * 0.6;
    }
    fragColor = vec4(Fog(color, vWorld), base.a);
}
)";
    return source.c_str();
}

// Positions arrive in world space, so there is no model matrix and vWorld feeds the fog distance
// as it is.
const char* GlShaders::QuadVertex() {
    return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";
}

// r is 0 at the quad's centre and 1 at the middle of an edge: vUv (1, 0.5) gives 0.5 * 2 = 1.
// Modes 1 to 3 fade alpha to 0 by there, which cuts off the corners; mode 2 also skips the fog.
const char* GlShaders::QuadFragment() {
    static const std::string source = std::string(kShading) + R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uHasTexture;
uniform vec4 uTextureTransform;
uniform vec4 uTint;
uniform int uMode;
out vec4 fragColor;
void main() {
    vec4 c = vColor * uTint;
    vec2 uv = vUv * uTextureTransform.xy + uTextureTransform.zw;
    if (uHasTexture == 1) c *= texture(uTexture, uMode == 0 ? uv : vUv);
    float r = length(vUv - vec2(0.5)) * 2.0;
    if (uMode == 1) c.a *= 1.0 - smoothstep(0.4, 1.0, r);
    if (uMode == 2) c.a *= 1.0 - smoothstep(0.2, 1.0, r);
    // A hard round spot, its rim smoothed over about a pixel.
    if (uMode == 3) c.a *= 1.0 - smoothstep(1.0 - 2.0 * fwidth(r), 1.0, r);
    if (c.a <= 0.003) discard;
    fragColor = vec4(uMode == 2 ? c.rgb : Fog(c.rgb, vWorld), c.a);
}
)";
    return source.c_str();
}

unsigned GlShaders::Build(const char* vertex, const char* fragment, const std::string& label, bool es) {
    // GLSL wants the version on the first line, so it is joined on here. Both mesh stages use
    // uShading, and ES wants one precision for a shared uniform; its fragment stage defaults int
    // to mediump, hence the explicit highp int.
    const std::string header =
        es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    GLuint vs = Compile(GL_VERTEX_SHADER, header + vertex, label + " vertex");
    GLuint fs = Compile(GL_FRAGMENT_SHADER, header + fragment, label + " fragment");
    // Both stages are compiled before this test, so one run logs the errors of both; whichever did
    // compile is freed here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // GL keeps an attached shader until its program goes, so only the program is left to free.
    glDeleteShader(vs);
    glDeleteShader(fs);
    auto getIv = [](GLuint o, GLenum e, GLint* v) { glGetProgramiv(o, e, v); };
    auto getLog = [](GLuint o, GLsizei n, GLsizei* l, char* t) { glGetProgramInfoLog(o, n, l, t); };
    auto del = [](GLuint o) { glDeleteProgram(o); };
    return Check(p, GL_LINK_STATUS, getIv, getLog, del, "Shader '" + label + "' does not link: ") ? p : 0;
}

}  // namespace eng
