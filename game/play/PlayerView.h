// What a player sees of the game, and nothing more: shown HUD objects and
// where they are on the screen, the texts of labels (markup stripped), the
// fill of bars, and where the fighters in view stand on the screen. The play
// driver's conditions and policies read the game only through this.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

class Map;
class Monster;
class Npc;
namespace eng {
class GameObject;
class Joystick;
}  // namespace eng

class PlayerView {
public:
    // A fighter drawn on the screen: where its feet and its body's middle are, in pixels.
    struct Figure {
        glm::vec2 feet{0};
        glm::vec2 body{0};
        float depth = 0;  // distance in front of the camera
        bool hostile = false;
        // The level its name plate showed ("Bandit [Lv.2]"), remembered for
        // its kind while the plate is hidden (a hurt foe shows its health bar
        // instead); 0 when no plate of its kind was ever seen.
        int level = 0;
        // Tells one figure from another across frames, as a player tells them apart.
        uint64_t who = 0;
    };

    glm::vec2 ScreenSize() const;
    // Screen fractions (from the bottom left) to pixels.
    glm::vec2 ToPixels(float x, float y) const;

    // A shown object by name or path of names; null when none is shown.
    eng::GameObject* Find(std::string_view path) const;
    bool Visible(std::string_view path) const;
    // Whether a touch at the point lands on the HUD rather than the world.
    bool OverInterface(glm::vec2 screen) const;
    // The centre of a shown object's rectangle; nothing when it is not shown.
    std::optional<glm::vec2> ScreenCenter(std::string_view path) const;
    // The text the label on the object (or below it) shows, markup stripped.
    std::optional<std::string> Text(std::string_view path) const;
    // The name of the picture the object's image shows ("Icons/Skills/FistAttack");
    // nothing when it shows none.
    std::optional<std::string> Picture(std::string_view path) const;
    // A slider's place in its range, else an image's fill, from 0 to 1.
    std::optional<double> Bar(std::string_view path) const;
    // The first whole number in the object's text ("Lv.12" gives 12).
    std::optional<double> Number(std::string_view path) const;

    // The movement stick: its centre and the pixels of a full deflection.
    // `known` remembers the stick found, so a thumb held on it does not
    // search the whole island every frame.
    bool Stick(glm::vec2& center, float& radius, eng::Ref<eng::Joystick>* known = nullptr) const;

    // The player's own figure, when it is on the screen.
    std::optional<Figure> Self() const;
    // Living fighters that the player may fight and that are on the screen,
    // nearest to the camera first.
    std::vector<Figure> Foes() const;
    // Villagers (quest givers, the shop keeper) on the screen, nearest to the camera first.
    std::vector<Figure> Villagers() const;
    // Whether the figure seen as `who` fell (a foe killed, or gone with its body).
    bool Fell(uint64_t who) const;
    // Whether the player's own fighter lies dead.
    bool SelfFallen() const;

    // The first whole number of a text, digits only ("1,250" reads 1).
    static std::optional<double> FirstNumber(std::string_view text);
    // The level a name plate's text shows ("Bandit [Lv.2]" gives 2); 0 without one.
    static int PlateLevel(std::string_view text);

private:
    // Components of one kind in the world, inactive ones too, in creation
    // order, held by handle: each look drops the gone and adds those on the
    // objects made since the last, as a search walks every object of the
    // island and a policy looks several times a frame. (A part added later
    // to an object already looked at is not seen; the game adds none of
    // these kinds so.)
    template <class T>
    struct Gathered {
        std::vector<eng::Ref<T>> found;
        uint64_t newest = 0;  // the newest object looked at
        const std::vector<eng::Ref<T>>& Look();
    };
    mutable Gathered<Monster> monsters;
    mutable Gathered<Npc> npcs;
    mutable Gathered<Map> maps;
    // The levels of the plates seen, by kind of monster, as a player remembers them.
    mutable std::map<std::string, int, std::less<>> platesSeen;
};
