/*
 * Keeps a tree of transforms in which local position, rotation and scale are stored and world
 * values are derived from them on demand. Setters write local values and call Touch, which bumps
 * change counters and marks the subtree stale; readers go through World or Inverse. World-space
 * setters first convert into the parent's space. SetParent and AttachTo rewire the tree and keep
 * scene roots, scene membership and active state in step with it.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ParentChanges.h"
#include "engine/core/Runtime.h"

namespace eng {

namespace {

// Maps an angle into [0, 360), so -10 becomes 350.
float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative such as -1e-8 rounds to exactly 360 after the addition above; this brings it
    // back to 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

}  // namespace

// The product applies roll about z first, then pitch about x, then yaw about y. EulerFromQuat
// assumes the same order, so change them together.
glm::quat QuatFromEuler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 EulerFromQuat(const glm::quat& qIn) {
    glm::quat q = glm::normalize(qIn);
    glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]; R = Ry * Rx * Rz gives row 1, column 2 = -sin(x).
    float m12 = m[2][1];
    float x, y, z;
    // Beyond this limit, within about a quarter degree of vertical, yaw and roll turn about nearly
    // the same axis and cannot be separated.
    if (m12 < 0.99999f && m12 > -0.99999f) {
        x = std::asin(-m12);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: fold the roll into the yaw.
        x = m12 <= -0.99999f ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

// Builds a rotation whose z axis is forward and whose y axis is as near to up as possible. A
// forward shorter than 1e-6 gives the identity.
glm::quat LookRotation(const glm::vec3& forwardIn, const glm::vec3& upIn) {
    float len = glm::length(forwardIn);
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = forwardIn / len;
    glm::vec3 r = glm::cross(upIn, f);
    if (glm::length(r) < 1e-6f) {
        // Up parallel to forward: any right axis perpendicular to forward will do.
        r = glm::cross(std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

// Rebuilds the cached world values from the local ones and the parent's cache. The scale is a
// per-axis product that ignores rotation, so under a rotated, unevenly scaled parent only the
// matrix is exact.
void Transform::Recompute() const {
    // Translation * rotation * scale, built directly.
    glm::mat3 r = glm::mat3_cast(localRot);
    glm::mat4 local(glm::vec4(r[0] * localScl.x, 0), glm::vec4(r[1] * localScl.y, 0),
                    glm::vec4(r[2] * localScl.z, 0), glm::vec4(localPos, 1));
    if (parentTf) {
        const WorldCache& up = parentTf->World();
        world.matrix = up.matrix * local;
        world.rotation = up.rotation * localRot;
        world.scale = up.scale * localScl;
    } else {
        world.matrix = local;
        world.rotation = localRot;
        world.scale = localScl;
    }
    world.stale = false;
    // The inverse is costly, so it is only flagged here and computed when Inverse next needs it.
    world.inverseStale = true;
    ++world.version;
}

const glm::mat4& Transform::Inverse() const {
    // World must come first: a recompute sets inverseStale, which the next test depends on.
    const WorldCache& w = World();
    if (w.inverseStale) {
        world.inverse = glm::inverse(w.matrix);
        world.inverseStale = false;
    }
    return world.inverse;
}

void Transform::SetPosition(const glm::vec3& p) {
    localPos = parentTf ? parentTf->InverseTransformPoint(p) : p;
    Touch();
}

void Transform::SetRotation(const glm::quat& q) {
    // Since world = parent * local, local = inverse(parent) * world. Normalizing keeps rounding
    // errors from building up.
    localRot = parentTf ? glm::normalize(glm::inverse(parentTf->rotation()) * q) : q;
    Touch();
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPos = p;
    Touch();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    localRot = q;
    Touch();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    localScl = s;
    Touch();
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(World().matrix * glm::vec4(p, 1));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(Inverse() * glm::vec4(p, 1));
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
    // Uses rotation alone, so scale is ignored and length is kept, unlike TransformVector.
    return glm::inverse(rotation()) * d;
}

glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
    // With w = 0 the translation drops out while rotation and scale still apply.
    return glm::vec3(World().matrix * glm::vec4(v, 0));
}

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    glm::quat r = QuatFromEuler(eulerDegrees);
    // Multiplying on the left turns about world axes, on the right about the transform's own axes.
    if (worldSpace)
        SetRotation(glm::normalize(r * rotation()));
    else
        SetLocalRotation(glm::normalize(localRot * r));
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    glm::vec3 dir = worldPoint - position();
    // A target at the transform's own position has no direction, so the current rotation stays.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(LookRotation(dir, worldUp));
}

namespace {
uint64_t anyTransformVersion = 0;
uint64_t watchedChanges = 0;
uint64_t parentChanges = 0;
void (*staleHook)(Transform*) = nullptr;
}  // namespace

void Transform::SetStaleHook(void (*hook)(Transform* moved)) {
    staleHook = hook;
}

uint64_t Transform::AnyVersion() {
    return anyTransformVersion;
}

uint64_t ParentChanges() {
    return parentChanges;
}

uint64_t Transform::WatchedChanges() {
    return watchedChanges;
}

void Transform::NoteWatchedChange() {
    ++watchedChanges;
}

void Transform::Touch() {
    // Counted here rather than in MarkStale, which returns early on a transform that is already
    // stale and would miss repeated changes.
    ++anyTransformVersion;
    if (watched) ++watchedChanges;
    MarkStale();
}

void Transform::MarkStale() {
    // Stopping here relies on a stale transform having no fresh descendants, and keeps repeated
    // moves between reads cheap.
    if (world.stale) return;
    world.stale = true;
    // Runs once per change from fresh to stale, before the children are marked.
    if (observers != 0 && staleHook != nullptr) staleHook(this);
    for (Transform* c : children) c->MarkStale();
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parentTf) t = t->parentTf;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children[static_cast<size_t>(index)];
}

// Position among the parent's children, or among the scene's roots when there is no parent; 0 if
// no scene is found.
int Transform::GetSiblingIndex() const {
    if (parentTf) {
        auto& sib = parentTf->children;
        return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
    }
    if (auto* scene = Runtime::Current().FindScene(gameObject()->sceneHandle)) {
        auto& roots = scene->roots;
        return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject()) - roots.begin());
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    if (watched) ++watchedChanges;
    if (parentTf) {
        auto& sib = parentTf->children;
        // Removal comes first, so index refers to the list without this entry: moving A to 2 in A,
        // B, C gives B, C, A.
        std::erase(sib, this);
        index = std::clamp(index, 0, static_cast<int>(sib.size()));
        sib.insert(sib.begin() + index, this);
        return;
    }
    if (auto* scene = Runtime::Current().FindScene(gameObject()->sceneHandle)) {
        auto& roots = scene->roots;
        std::erase(roots, gameObject());
        index = std::clamp(index, 0, static_cast<int>(roots.size()));
        roots.insert(roots.begin() + index, gameObject());
    }
}

void Transform::SetAsLastSibling() {
    // An oversized index that SetSiblingIndex clamps to the end.
    SetSiblingIndex(1 << 30);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t != nullptr; t = t->parentTf)
        if (t == other) return true;
    return false;
}

// Walks a slash-separated path one level per part, taking the first child with a matching name and
// never backtracking to a later namesake. An empty path or a missing part gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t != nullptr) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        t = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t == this ? nullptr : t);
}

void Transform::DetachChildren() {
    // SetParent erases from children, so the loop needs its own copy.
    auto copy = children;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

void Transform::SetParentAndReset(Transform* newParent) {
    // Returns early if the parent is unchanged, yet the local values below are still reset.
    SetParent(newParent, false);
    localPos = glm::vec3(0);
    localRot = glm::quat(1, 0, 0, 0);
    localScl = glm::vec3(1);
    Touch();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTf) return;
    GameObject* go = gameObject();
    // IsChildOf counts the transform itself, so self-parenting is refused along with cycles.
    if (newParent != nullptr && newParent->IsChildOf(this)) {
        Log::Error("SetParent: '" + go->name() + "' cannot become a child of its own descendant");
        return;
    }
    // The world pose must be read before AttachTo replaces the parent it depends on.
    glm::vec3 wp{}, ws{};
    glm::quat wr{};
    if (worldPositionStays) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    AttachTo(newParent, -1);
    if (worldPositionStays) {
        localPos = parentTf ? parentTf->InverseTransformPoint(wp) : wp;
        localRot = parentTf ? glm::normalize(glm::inverse(parentTf->rotation()) * wr) : wr;
        glm::vec3 ps = parentTf ? parentTf->lossyScale() : glm::vec3(1);
        // World scale 6 under parent scale 2 gives local 3. A zero parent axis cannot be divided
        // by, so the world value is kept.
        for (int i = 0; i < 3; ++i) localScl[i] = ps[i] != 0 ? ws[i] / ps[i] : ws[i];
    }
    Touch();

    if (go->isTemplate) return;
    // Active state depends on the new parent: an object with activeOwn set is deactivated when
    // moved under an inactive one.
    bool shouldBeActive = go->activeOwn && (parentTf == nullptr || parentTf->gameObject()->activeInTree);
    Runtime& rt = Runtime::Current();
    if (shouldBeActive && !go->activeInTree)
        rt.Activate(go);
    else if (!shouldBeActive && go->activeInTree)
        rt.Deactivate(go);
}

// Moves the transform between child or root lists without checking for cycles or fixing the local
// pose; SetParent does both. Templates never enter the root lists. A negative or too large index
// appends, and index is ignored when there is no new parent.
void Transform::AttachTo(Transform* newParent, int index) {
    GameObject* go = gameObject();
    Runtime* rt = go->isTemplate ? nullptr : &Runtime::Current();
    if (watched || (parentTf && parentTf->watched) || (newParent && newParent->watched)) ++watchedChanges;
    ++parentChanges;
    // The old list is chosen by the old parent, so this must precede the assignment below.
    if (parentTf)
        std::erase(parentTf->children, this);
    else if (rt)
        rt->RemoveRoot(go);
    parentTf = newParent;
    MarkStale();
    if (parentTf) {
        auto& sib = parentTf->children;
        if (index < 0 || index > static_cast<int>(sib.size()))
            sib.push_back(this);
        else
            sib.insert(sib.begin() + index, this);
        // A child has to share its parent's scene, so attaching across scenes moves the object
        // too.
        if (rt && parentTf->gameObject()->sceneHandle != go->sceneHandle)
            rt->MoveToScene(go, parentTf->gameObject()->sceneHandle);
    } else if (rt) {
        rt->AddRoot(go);
    }
}

}  // namespace eng
