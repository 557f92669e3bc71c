/*
 * Evaluates keyframed tracks and cleans up a clip's data so that evaluation can rely on it. Awake
 * repairs the length, then rebuilds the track and event lists from the entries that pass its
 * checks, logging each one it drops. Sample does no checking of its own: it needs keys in time
 * order, which Awake establishes, so keys changed afterwards must stay sorted.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Serialize.h"
#include "engine/core/Transform.h"

namespace eng {

glm::vec3 ClipTrack::Sample(float time) const {
    if (keys.empty()) return glm::vec3(0);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Few keys per track: a forward scan beats a search.
    size_t i = 1;
    while (keys[i].time < time) ++i;
    const ClipKey& a = keys[i - 1];
    const ClipKey& b = keys[i];
    const float span = b.time - a.time;
    // Keys at 0.2 and 0.6 s sampled at 0.3 s give 0.1 / 0.4 = 0.25, which the earlier key's easing
    // then shapes.
    const float t = span > 0 ? (time - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * EaseValue(a.easing, t);
}

glm::vec3 AnimationClip::Identity(ClipProperty property) {
    return property == ClipProperty::Scale ? glm::vec3(1) : glm::vec3(0);
}

glm::quat AnimationClip::Turn(const glm::vec3& degrees) {
    return QuatFromEuler(degrees);
}

void AnimationClip::Awake() {
    const std::string where = ResourcePath().empty() ? std::string("AnimationClip") : ResourcePath();
    // Comes first because the event check below compares against the length: with 0 replaced by 1,
    // an event at 0.5 s is kept.
    if (length <= 0) {
        Log::Error(where + ": length " + std::to_string(length) + " is not above 0; 1 is used");
        length = 1;
    }
    if (tracks.empty() && events.empty()) Log::Error(where + ": the clip has no tracks and no events");
    std::vector<ClipTrack> kept;
    // Where each part and property was first animated: a second track of
    // them would silently override the first.
    std::map<std::pair<std::string, ClipProperty>, size_t> firstTrack;
    for (size_t i = 0; i < tracks.size(); ++i) {
        ClipTrack& track = tracks[i];
        const std::string entry = where + ": track " + std::to_string(i) + " (\"" + track.part + "\" " +
                                  EnumName(track.property) + ")";
        // Without an avatar only an empty part name is rejected.
        const Avatar* parts = avatar.Get();
        if (track.part.empty() || (parts != nullptr && !parts->Names(track.part))) {
            Log::Error(entry + ": unknown part");
            continue;
        }
        if (auto [first, added] = firstTrack.emplace(std::pair{track.part, track.property}, i); !added) {
            Log::Error(entry + ": repeats track " + std::to_string(first->second) + "; it is dropped");
            continue;
        }
        // Testing the first key is enough, since the order check below rules out a later key with
        // a smaller time.
        if (!track.keys.empty() && track.keys.front().time < 0) {
            Log::Error(entry + ": key 0 at " + std::to_string(track.keys.front().time) +
                       " s is before the clip's start; the track is dropped");
            continue;
        }
        if (track.keys.empty()) {
            Log::Error(entry + ": no keys");
            continue;
        }
        bool ordered = true;
        // Equal times pass, and the scan ends at the first key out of order, so a track is
        // reported once.
        for (size_t k = 1; k < track.keys.size() && ordered; ++k)
            if (track.keys[k].time < track.keys[k - 1].time) {
                Log::Error(entry + ": key " + std::to_string(k) + " at " +
                           std::to_string(track.keys[k].time) + " s comes before the key ahead of it");
                ordered = false;
            }
        if (ordered) kept.push_back(std::move(track));
    }
    tracks = std::move(kept);
    std::vector<AnimationEvent> named;
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].function.empty()) {
            Log::Error(where + ": event " + std::to_string(i) + " at " + std::to_string(events[i].time) +
                       " s has no name");
            continue;
        }
        // An event outside the clip would never fire.
        if (!(events[i].time >= 0 && events[i].time <= length)) {
            // Events at exactly 0 or the length are kept; a NaN time fails both comparisons and is
            // dropped here.
            Log::Error(where + ": event " + std::to_string(i) + " (\"" + events[i].function + "\") at " +
                       std::to_string(events[i].time) + " s is outside the clip's " + std::to_string(length) +
                       " s; it is dropped");
            continue;
        }
        named.push_back(std::move(events[i]));
    }
    events = std::move(named);
    // Events may be listed in any order; those sharing a time keep their listed order.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

}  // namespace eng
