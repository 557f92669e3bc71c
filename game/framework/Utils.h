// Shared rules of the game: time texts, geometry on the horizontal plane,
// rarity colours, fragment amounts and a probability roll. Stateless; called
// by the panels, the skills, the entities and the rewards.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/physics/Bounds.h"
#include "game/data/GameEnums.h"

class Entity;
class ItemData;

class Utils {
public:
    // The whole part of `t`, at least two digits.
    static std::string TimeFormat(double t);
    // "1d 0h", "2h 0m" or "05m 09s", by the largest non-zero unit.
    static std::string TimeFormat(int day, int hour, int minute, int second);
    // Whether checkPos lies strictly inside the cone of full opening `angle`
    // degrees around `forward`, heights ignored; 360 or more takes every point.
    static bool CheckInCone(const glm::vec3& posCast, const glm::vec3& forward, const glm::vec3& checkPos,
                            float angle);
    // The point of the entity's body nearest to `point`: on the line to its
    // centre at the body's radius, or the centre itself when `point` is within half of it.
    static glm::vec3 ClosestPoint(const Entity& entity, const glm::vec3& point);
    static float BoundsRadius(const eng::Bounds& bounds);
    // The ground at most 5 units below checkPos, raised by 0.1; the origin when there is none.
    static glm::vec3 GetGroundPoint(const glm::vec3& checkPos);
    // The nearest navigation-mesh point within 100 units; `from` when there is none.
    static glm::vec3 NavMeshClosestPoint(const glm::vec3& from);
    static float DistanceFromTo(const glm::vec3& from, const glm::vec3& to);
    static glm::vec3 Direction2D(const glm::vec3& from, const glm::vec3& to);
    static float CalculatePathDistance(const std::vector<glm::vec3>& positions);
    // The items of a tab, in order; ALL (and any other tab) leaves out fragments.
    static std::vector<ItemData*> GetItemsByType(const std::vector<ItemData*>& items, ItemTab tab);
    static int GetFlagRequireAmountByRarity(ItemRarity rarity);
    static std::string GetItemRarityHexColor(ItemRarity rarity);
    static bool GetResultFromProbility(float probability);
    // The platform's Wi-Fi settings screen (the desktop logs the request);
    // false when the platform has none to open.
    static bool OpenWiFiSettings();
    // The mouse pointer or any current touch is over a UI element. There is no
    // immediate-mode GUI here, so that case never holds.
    static bool IsCursorOverUserInterface();
};
