// Position, rotation and scale of a GameObject and its place in the hierarchy.
// Conventions: +x right, +y up, +z forward; Euler angles in degrees, applied
// z, then x, then y. World values are kept from the last read and computed
// again only after a write to the transform or one of its ancestors.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);  // each angle in [0, 360)
// Rotation whose forward is `forward` and whose up leans toward `up`.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

class Transform final : public Component {
    ENG_TYPE(Transform, Component)

    // World space.
    glm::vec3 position() const { return glm::vec3(World().matrix[3]); }
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const { return World().rotation; }
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
    void SetEulerAngles(const glm::vec3& e) { SetRotation(QuatFromEuler(e)); }
    glm::vec3 lossyScale() const { return World().scale; }
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    // Local space.
    const glm::vec3& localPosition() const { return localPos; }
    void SetLocalPosition(const glm::vec3& p);
    const glm::quat& localRotation() const { return localRot; }
    void SetLocalRotation(const glm::quat& q);
    glm::vec3 localEulerAngles() const { return EulerFromQuat(localRot); }
    void SetLocalEulerAngles(const glm::vec3& e) { SetLocalRotation(QuatFromEuler(e)); }
    const glm::vec3& localScale() const { return localScl; }
    void SetLocalScale(const glm::vec3& s);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    void SetForward(const glm::vec3& f) { SetRotation(LookRotation(f)); }

    glm::mat4 localToWorldMatrix() const { return World().matrix; }
    glm::mat4 worldToLocalMatrix() const { return Inverse(); }
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;
    glm::vec3 TransformVector(const glm::vec3& v) const;

    void Translate(const glm::vec3& delta, bool worldSpace = false);
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = {0, 1, 0});
    void LookAt(const Transform& target, const glm::vec3& worldUp = {0, 1, 0}) {
        LookAt(target.position(), worldUp);
    }

    // Hierarchy.
    Transform* parent() const { return parentTf; }
    // Keeps the world position, rotation and scale unless told otherwise, when
    // the local values are kept as they are.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    // Child of `newParent` at zero local position, identity rotation, unit scale.
    void SetParentAndReset(Transform* newParent);
    Transform* root();
    int childCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;
    // Child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    // Changes after every write to this transform or an ancestor; followers of
    // the world pose (colliders, agents) compare it with what they saw.
    uint64_t Version() const { return World().version; }
    // Bumped on every write to any transform: followers skip their sweep when it has not moved.
    static uint64_t AnyVersion();
    // A watched transform (the UI watches its rectangles) bumps WatchedChanges()
    // on every write, re-parenting, sibling move, and (from the runtime) when its
    // object or one of its components turns on or off.
    void SetWatched(bool value) { watched = value; }
    bool isWatched() const { return watched; }
    static uint64_t WatchedChanges();
    static void NoteWatchedChange();
    // An observed transform reports each turn from fresh to stale (a write to
    // it or an ancestor) to the hook: the physics world keeps the colliders
    // that moved so, instead of checking every one.
    void Observe(bool on) { observers += on ? 1 : -1; }
    static void SetStaleHook(void (*hook)(Transform* moved));

private:
    friend class GameObject;
    friend class Runtime;
    // World values as of the last read. A stale transform's descendants are
    // all stale too, so marking stops at the first one already marked.
    struct WorldCache {
        glm::mat4 matrix{1};
        glm::mat4 inverse{1};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 scale{1};
        uint64_t version = 0;
        bool stale = true;
        bool inverseStale = true;
    };
    const WorldCache& World() const {
        if (world.stale) Recompute();
        return world;
    }
    void Recompute() const;
    const glm::mat4& Inverse() const;
    void MarkStale();
    void Touch();
    void AttachTo(Transform* newParent, int index);

    glm::vec3 localPos{0};
    glm::quat localRot{1, 0, 0, 0};
    glm::vec3 localScl{1};
    Transform* parentTf = nullptr;
    std::vector<Transform*> children;
    mutable WorldCache world;
    bool watched = false;
    int observers = 0;
};

}  // namespace eng
