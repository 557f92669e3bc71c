// Scenery between the camera and the player turns see-through and back, once
// per object, and only scenery that carries the see-through set.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "game/gameplay/PlayerFixture.h"
#include "game/gameplay/PlayerTransparentation.h"

namespace {

// Builds walls on the watched layer and puts the watcher on a hero. A wall keeps both materials at
// hand, so a test can tell by pointer which one is shown.
class OccluderTest : public PlayerTest {
public:
    struct Occluder {
        eng::GameObject* go = nullptr;
        eng::MeshRenderer* renderer = nullptr;
        TransparentObject* see = nullptr;
        eng::Material* own = nullptr;
        eng::Material* glass = nullptr;
    };
    // A wall on the "Transparent" layer; `colliders` boxes on its object's children.
    Occluder Wall(const std::string& name, glm::vec3 at, int colliders, bool withGlass) {
        Occluder o;
        o.go = eng::GameObject::Create(name);
        o.go->SetLayer(eng::LayerMask::NameToLayer("Transparent"));
        o.go->transform()->SetPosition(at);
        o.renderer = o.go->AddComponent<eng::MeshRenderer>();
        o.own = eng::Material::Create(name + " stone");
        o.renderer->SetSharedMaterial(o.own);
        o.see = o.go->AddComponent<TransparentObject>();
        // Without glass the component is there but its set stays empty, which is the case of
        // scenery that must keep its own look.
        if (withGlass) {
            o.glass = eng::Material::Create(name + " glass");
            o.see->transparents = {o.glass};
        }
        // The boxes share the wall's object. The first is 4 wide and 0.3 deep, the second 3 wide
        // and 0.5 deep.
        for (int i = 0; i < colliders; ++i)
            o.go->AddComponent<eng::BoxCollider>()->SetSize({4 - static_cast<float>(i), 4, 0.3f + 0.2f * i});
        return o;
    }
    PlayerTransparentation* Watch(Hero& h) {
        auto* t = h.player->gameObject()->AddComponent<PlayerTransparentation>();
        // Player and layer mask are set before InitComponent, so that it starts with both in
        // place.
        t->player = h.player;
        t->transparentObjectLayer = eng::LayerMask::GetMask({"Transparent"});
        t->InitComponent(true);
        return t;
    }
};

TEST_F(OccluderTest, AWallInTheWayTurnsSeeThroughUntilItNoLongerBlocks) {
    Occluder wall = Wall("Wall", {0, 1, -4}, 2, true);
    Occluder bare = Wall("Bare", {0, 1, -2}, 1, false);
    // On the watched layer but without a TransparentObject, so it must be passed over.
    eng::GameObject* plain = Box("Hedge", {0, 1, -3}, {4, 4, 0.3f}, "Transparent");
    Hero h = MakeHero({0, 0, 0}, {0, 1, -8});
    PlayerTransparentation* watch = Watch(h);
    Frames(5);
    EXPECT_EQ(wall.renderer->sharedMaterial(), wall.glass);
    EXPECT_EQ(bare.renderer->sharedMaterial(), bare.own) << "no see-through set: its own look stays";
    EXPECT_EQ(plain->GetComponent<TransparentObject>(), nullptr);
    ASSERT_EQ(watch->transparentObjects.size(), 2u) << "each object once";
    // Two hits on the wall and one on the bare wall; the hedge adds none.
    EXPECT_EQ(watch->currentlyInTheWay.size(), 3u) << "the wall is hit through both its colliders";

    // The controller is switched off before the player is moved by hand. At x = 10 the view no
    // longer crosses the walls, which reach only to x = 2.
    h.movement->EnableController(false);
    h.player->transform()->SetPosition({10, 0, 0});
    Frames(5);
    EXPECT_EQ(wall.renderer->sharedMaterial(), wall.own);
    EXPECT_TRUE(watch->transparentObjects.empty());
}

}  // namespace
