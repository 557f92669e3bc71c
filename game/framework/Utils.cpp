/*
 * Stateless helpers for time text, ground-plane geometry, physics and navigation queries, item
 * filtering and rarity tables, chance rolls and interface checks. Several of the geometry helpers
 * ignore height and work on x and z alone, so check which kind a caller needs before swapping one
 * for another.
 */
#include "game/framework/Utils.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/device/DeviceServices.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/ui/EventSystem.h"
#include "game/data/ItemData.h"
#include "game/entities/Entity.h"

// The fraction is cut off, not rounded: 59.9 is shown as 59.
std::string Utils::TimeFormat(double t) {
    return eng::Format("{0:D2}", static_cast<long long>(std::trunc(t)));
}

// Only the two largest units are shown: 1 day, 2 hours and 30 minutes gives "1d 2h", without the
// minutes.
std::string Utils::TimeFormat(int day, int hour, int minute, int second) {
    if (day > 0) return eng::Format("{0}d {1}h", day, hour);
    if (hour > 0) return eng::Format("{0}h {1}m", hour, minute);
    return eng::Format("{0:D2}m {1:D2}s", minute, second);
}

// The angle is the full width of the cone in degrees, so 90 accepts points less than 45 degrees to
// either side. Height is removed from the offset but not from forward, so a tilted forward widens
// the measured angle.
bool Utils::CheckInCone(const glm::vec3& posCast, const glm::vec3& forward, const glm::vec3& checkPos,
                        float angle) {
    // The whole circle: the point straight behind lies at 180 degrees, which
    // the strict test below would leave out.
    if (angle >= 360) return true;
    const glm::dvec3 d(checkPos.x - posCast.x, 0.0, checkPos.z - posCast.z);
    const glm::dvec3 f(forward);
    const double m = std::sqrt(glm::dot(f, f) * glm::dot(d, d));
    // The point is straight above, below or at the origin of the cone, or forward is zero. No
    // direction can be measured, so any positive angle accepts it.
    if (m < 1e-15) return angle / 2 > 0;
    // Rounding can push the cosine just past 1, where acos would return NaN.
    const double c = std::clamp(glm::dot(f, d) / m, -1.0, 1.0);
    const float degrees = static_cast<float>(std::acos(c)) * 57.29578f;
    return degrees < angle / 2;
}

glm::vec3 Utils::ClosestPoint(const Entity& entity, const glm::vec3& point) {
    // Without a body collider the radius is 0 and the answer the position.
    const float r = entity.col ? BoundsRadius(entity.col->bounds()) : 0.0f;
    const glm::vec3 position = entity.position();
    const glm::vec3 d = position - point;
    const float length = glm::length(d);
    // The distance left to the rim of the body: from 5 away with radius 1 it is 4, so the result
    // lies 0.8 of the way to the centre.
    const float a = length - r;
    // This also catches a zero length, so the division below cannot be by zero.
    if (length * length <= a * a) return position;
    return point + d * (a / length);
}

// Averages the half-widths on x and z and ignores height: 0.5 and 0.3 give 0.4.
float Utils::BoundsRadius(const eng::Bounds& bounds) {
    return (bounds.extents.x + bounds.extents.z) / 2;
}

// A hit is raised by 0.1 above the ground. A miss returns the zero vector, not checkPos.
glm::vec3 Utils::GetGroundPoint(const glm::vec3& checkPos) {
    eng::RaycastHit hit;
    if (eng::Physics::Raycast(checkPos, {0, -1, 0}, hit, 5, eng::LayerMask::GetMask({"Ground"})))
        return hit.point + glm::vec3(0, 0.1f, 0);
    return glm::vec3(0);
}

glm::vec3 Utils::NavMeshClosestPoint(const glm::vec3& from) {
    eng::NavMeshHit hit;
    if (eng::NavMesh::SamplePosition(from, hit, 100, eng::NavMesh::AllAreas)) return hit.position;
    return from;
}

float Utils::DistanceFromTo(const glm::vec3& from, const glm::vec3& to) {
    const float dx = to.x - from.x;
    const float dz = to.z - from.z;
    return std::sqrt(dx * dx + dz * dz);
}

// The result is not normalised: a step of 3 on x and 4 on z has length 5.
glm::vec3 Utils::Direction2D(const glm::vec3& from, const glm::vec3& to) {
    return {to.x - from.x, 0.0f, to.z - from.z};
}

// Unlike DistanceFromTo, this counts height. Fewer than two points give 0.
float Utils::CalculatePathDistance(const std::vector<glm::vec3>& positions) {
    float total = 0;
    for (size_t i = 1; i < positions.size(); ++i) total += glm::length(positions[i] - positions[i - 1]);
    return total;
}

std::vector<ItemData*> Utils::GetItemsByType(const std::vector<ItemData*>& items, ItemTab tab) {
    const auto keep = [tab](ItemType type) {
        switch (tab) {
            case ItemTab::SWORD:
                return type == ItemType::SWORD;
            case ItemTab::FIGHTING:
                return type == ItemType::FIGHTING;
            case ItemTab::FRUIT:
                return type == ItemType::FRUIT;
            case ItemTab::ACCESSORY:
                return type == ItemType::HAT || type == ItemType::COAT;
            case ItemTab::FLAG:
                return type == ItemType::FLAGMENT;
            // Any other tab shows everything except FLAGMENT items, which appear only under FLAG.
            default:
                return type != ItemType::FLAGMENT;
        }
    };
    // The result keeps the input order and points to the same items; null entries are dropped.
    std::vector<ItemData*> out;
    for (ItemData* item : items)
        if (item != nullptr && keep(item->itemType)) out.push_back(item);
    return out;
}

int Utils::GetFlagRequireAmountByRarity(ItemRarity rarity) {
    switch (rarity) {
        case ItemRarity::UNCOMMON:
            return 5;
        case ItemRarity::RARE:
            return 25;
        case ItemRarity::LEGENDARY:
            return 125;
        default:
            return 1;
    }
}

std::string Utils::GetItemRarityHexColor(ItemRarity rarity) {
    switch (rarity) {
        case ItemRarity::COMMON:
            return "#EAEAEA";
        case ItemRarity::UNCOMMON:
            return "#00FCFF";
        case ItemRarity::RARE:
            return "#E871FF";
        case ItemRarity::LEGENDARY:
            return "#FF9300";
        default:
            return "#A6E900";
    }
}

bool Utils::GetResultFromProbility(float probability) {
    // The comparison is strict: with a probability of 0.25, a draw of 0.2 succeeds and one of 0.25
    // fails.
    return eng::Random::Value() < probability;
}

bool Utils::OpenWiFiSettings() {
    return eng::DeviceServices::Launcher().OpenWiFiSettings();
}

bool Utils::IsCursorOverUserInterface() {
    eng::EventSystem& events = eng::EventSystem::current();
    // The call without an id covers the pointer; touches are then asked about one by one by finger
    // id, and one over the interface is enough.
    if (events.IsPointerOverGameObject()) return true;
    for (int i = 0; i < eng::Input::touchCount(); ++i)
        if (events.IsPointerOverGameObject(eng::Input::GetTouch(i).fingerId)) return true;
    return false;
}
