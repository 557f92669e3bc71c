/*
 * Builds a tree of UI objects from skeleton data and poses it by sampling keyed animations over
 * time. Awake builds the parts before it starts an animation, since posing finds them by name
 * under the root. SetAnimation resets the clock and the pose, then Update advances the clock and
 * Pose writes the sampled values onto the parts. The parts themselves hold the current pose.
 */
#include "engine/ui/SkeletonPlayer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {

// Build uses this name both to create the root and to recognise one that already exists, so the
// two must agree.
constexpr const char* kRootName = "Skeleton";

// Keys must be in time order. Before the first key and after the last, the end value is held; no
// keys give an empty result, which Pose skips.
std::vector<float> Sample(const std::vector<SkeletonData::Key>& keys, float t) {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const auto& a = keys[i - 1];
        const auto& b = keys[i];
        if (t > b.time) continue;
        float span = b.time - a.time;
        // Between a key at 0 with value 0 and one at 2 with value 10, t = 0.5 gives f = 0.25 and
        // the value 2.5. Angles blend the same plain way, so 350 to 10 passes through 180.
        float f = span > 0 ? (t - a.time) / span : 1;
        std::vector<float> out(a.value.size());
        // A component that the later key lacks keeps the earlier key's value.
        for (size_t k = 0; k < out.size(); ++k)
            out[k] = a.value[k] + (k < b.value.size() ? b.value[k] - a.value[k] : 0) * f;
        return out;
    }
    return keys.back().value;
}

}  // namespace

void SkeletonPlayer::Awake() {
    Build();
    if (!startingAnimation.empty()) SetAnimation(0, startingAnimation, startingLoop);
}

GameObject* SkeletonPlayer::FindBone(std::string_view name) const {
    GameObject* r = root.Get();
    if (r == nullptr) return nullptr;
    for (auto* c : r->GetComponentsInChildren<RectTransform>(true))
        if (c->gameObject() != r && c->gameObject()->name() == name) return c->gameObject();
    return nullptr;
}

void SkeletonPlayer::Build() {
    RectTransform::Of(gameObject());
    // A copied player already carries the parts it built.
    if (Transform* existing = transform()->Find(kRootName)) {
        root = existing->gameObject();
        // Returns before the setup pose, leaving the existing parts as they stand.
        return;
    }
    const SkeletonData* data = skeletonData.Get();
    if (data == nullptr) return;
    GameObject* r = GameObject::Create(kRootName);
    r->transform()->SetParent(transform(), false);
    RectTransform::Of(r)->SetSizeDelta({0, 0});
    root = r;
    for (const SkeletonData::Bone& bone : data->bones) {
        // Only parts already created can be found, so a parent listed after its child is reported
        // as unknown and the child goes under the root.
        GameObject* parent = bone.parent.empty() ? r : FindBone(bone.parent);
        if (parent == nullptr) {
            Log::Error("SkeletonPlayer: part \"" + bone.name + "\" names an unknown parent \"" + bone.parent +
                       "\"");
            parent = r;
        }
        GameObject* go = GameObject::Create(bone.name);
        go->transform()->SetParent(parent->transform(), false);
        auto* rect = RectTransform::Of(go);
        rect->SetSizeDelta(bone.size);
        rect->SetPivot(bone.pivot);
        if (!bone.sprite.empty()) {
            auto* image = go->AddComponent<Image>();
            image->raycastTarget = false;
            // Without an atlas the sprite is null and is reported like a missing one; the part is
            // still built, so its children and timelines keep working.
            image->sprite = atlas ? atlas->GetSprite(bone.sprite) : nullptr;
            if (!image->sprite)
                Log::Error("SkeletonPlayer: no sprite \"" + bone.sprite + "\" for part \"" + bone.name +
                           "\"");
        }
    }
    SetupPose();
}

// Puts the parts back to the data's own position, angle and scale. Size and pivot are set once in
// Build and are not touched here.
void SkeletonPlayer::SetupPose() {
    const SkeletonData* data = skeletonData.Get();
    if (data == nullptr) return;
    for (const SkeletonData::Bone& bone : data->bones) {
        GameObject* go = FindBone(bone.name);
        if (go == nullptr) continue;
        RectTransform::Of(go)->SetAnchoredPosition(bone.position);
        go->transform()->SetLocalEulerAngles({0, 0, bone.rotation});
        go->transform()->SetLocalScale({bone.scale, 1});
    }
}

bool SkeletonPlayer::SetAnimation(int track, const std::string& name, bool loop) {
    if (track != 0) {
        Log::Error("SkeletonPlayer: only track 0 plays, not track " + std::to_string(track));
        return false;
    }
    const SkeletonData* data = skeletonData.Get();
    if (data == nullptr || data->FindAnimation(name) == nullptr) {
        Log::Error("SkeletonPlayer: no animation \"" + name + "\"");
        return false;
    }
    // Nothing is written until the checks have passed, so a refused request leaves the current
    // animation playing.
    playing = name;
    looping = loop;
    complete = false;
    time = 0;
    // Parts that the new animation has no timeline for would otherwise keep the pose of the
    // previous one. Pose(0) then shows the first frame at once, without waiting for Update.
    SetupPose();
    Pose(0);
    return true;
}

void SkeletonPlayer::Update() {
    const SkeletonData* data = skeletonData.Get();
    const SkeletonData::Animation* anim = data ? data->FindAnimation(playing) : nullptr;
    if (anim == nullptr || (complete && !looping)) return;
    float duration = anim->Duration();
    time += Time::deltaTime() * timeScale;
    if (time >= duration) {
        if (looping && duration > 0) {
            // Keeps the overshoot so that loops do not drift: at duration 2, a time of 2.3
            // continues from 0.3.
            time = std::fmod(time, duration);
        } else {
            time = duration;
            complete = true;
        }
        Pose(complete ? duration : time);
        // Raised at the end of a loop as well as of a single run, after the pose is written, so
        // listeners see the parts already in place. A step spanning several loops raises it once.
        onComplete.Invoke(playing);
        return;
    }
    Pose(time);
}

void SkeletonPlayer::Pose(float at) {
    const SkeletonData* data = skeletonData.Get();
    const SkeletonData::Animation* anim = data ? data->FindAnimation(playing) : nullptr;
    if (anim == nullptr) return;
    // Sampled values replace the setup values rather than adding to them, and properties without a
    // timeline are left alone.
    for (const SkeletonData::Timeline& line : anim->timelines) {
        GameObject* go = FindBone(line.bone);
        std::vector<float> v = Sample(line.keys, at);
        // Timelines for unknown parts are skipped; the empty check is also what makes v[0] valid
        // below.
        if (go == nullptr || v.empty()) continue;
        if (line.property == "rotation") {
            go->transform()->SetLocalEulerAngles({0, 0, v[0]});
        } else if (line.property == "position" && v.size() >= 2) {
            RectTransform::Of(go)->SetAnchoredPosition({v[0], v[1]});
        } else if (line.property == "scale" && v.size() >= 2) {
            go->transform()->SetLocalScale({v[0], v[1], 1});
        }
    }
}

}  // namespace eng
