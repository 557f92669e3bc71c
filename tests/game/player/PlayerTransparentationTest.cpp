// Scenery between the camera and the player turns see-through and back, once
// per object, and only scenery that carries the see-through set.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameApp.h"
#include "game/data/GameConstant.h"
#include "game/framework/PoolManagerMy.h"
#include "game/player/PlayerFixture.h"
#include "game/player/PlayerTransparentation.h"
#include "support/DataFolderFixture.h"
#include "support/PlayerSpawn.h"
#include "support/ShippedIsland.h"

namespace {

// Places scenery on the line from the camera to the hero and checks which material each renderer
// shows after a few frames. The watcher component on the hero looks for colliders on its layer
// mask, maps them to their see-through objects and swaps the shared material, then restores it
// once the way is free. The first tests build walls, a crown and a roof by hand. The last one uses
// a real house on the shipped island, with the hero and camera placed relative to the direction
// the house faces.
class OccluderTest : public PlayerTest {
public:
    struct Occluder {
        eng::GameObject* go = nullptr;
        eng::MeshRenderer* renderer = nullptr;
        TransparentObject* see = nullptr;
        eng::Material* own = nullptr;
        eng::Material* glass = nullptr;
    };
    // A wall on the "Transparent" layer with `colliders` boxes; a second one is
    // a trigger, as on the islands' scenery, which must block nothing.
    Occluder Wall(const std::string& name, glm::vec3 at, int colliders, bool withGlass) {
        Occluder o;
        o.go = eng::GameObject::Create(name);
        o.go->SetLayer(eng::LayerMask::NameToLayer("Transparent"));
        o.go->transform()->SetPosition(at);
        o.renderer = o.go->AddComponent<eng::MeshRenderer>();
        // Each wall has its own material, so comparing pointers is enough to tell whether the
        // renderer shows the original or the glass.
        o.own = eng::Material::Create(name + " stone");
        o.renderer->SetSharedMaterial(o.own);
        o.see = o.go->AddComponent<TransparentObject>();
        // Without glass the object keeps an empty set: it still counts as see-through scenery, but
        // there is nothing to swap to.
        if (withGlass) {
            o.glass = eng::Material::Create(name + " glass");
            o.see->transparents = {o.glass};
        }
        // The boxes share a centre but differ in size: the first is 4 wide and 0.3 deep, the
        // second 3 wide and 0.5 deep. A count of 0 leaves the wall without a collider, for a test
        // that adds its own.
        for (int i = 0; i < colliders; ++i) {
            auto* box = o.go->AddComponent<eng::BoxCollider>();
            box->SetSize({4 - static_cast<float>(i), 4, 0.3f + 0.2f * i});
            box->SetIsTrigger(i == 1);
        }
        return o;
    }
    // Adds the watcher to the hero. The player and the layer mask are set before InitComponent, so
    // it starts with both in place.
    PlayerTransparentation* Watch(Hero& h) {
        auto* t = h.player->gameObject()->AddComponent<PlayerTransparentation>();
        t->player = h.player;
        t->transparentObjectLayer = eng::LayerMask::GetMask({"Transparent"});
        t->InitComponent(true);
        return t;
    }
};

TEST_F(OccluderTest, AWallInTheWayTurnsSeeThroughUntilItNoLongerBlocks) {
    Occluder wall = Wall("Wall", {0, 1, -4}, 2, true);
    Occluder bare = Wall("Bare", {0, 1, -2}, 1, false);
    // The hedge is on the watched layer but has no TransparentObject, so the watcher must pass
    // over it without failing.
    eng::GameObject* plain = Box("Hedge", {0, 1, -3}, {4, 4, 0.3f}, "Transparent");
    Hero h = MakeHero({0, 0, 0}, {0, 1, -8});
    PlayerTransparentation* watch = Watch(h);
    Frames(5);
    EXPECT_EQ(wall.renderer->sharedMaterial(), wall.glass);
    EXPECT_EQ(bare.renderer->sharedMaterial(), bare.own) << "no see-through set: its own look stays";
    EXPECT_EQ(plain->GetComponent<TransparentObject>(), nullptr);
    // Two objects carry the component, the wall and the bare one. The list of hits below has three
    // entries, because the wall's two colliders count separately and the hedge is left out.
    ASSERT_EQ(watch->transparentObjects.size(), 2u) << "each object once";
    EXPECT_EQ(watch->currentlyInTheWay.size(), 3u) << "the wall is hit through both its colliders";

    h.movement->EnableController(false);
    // The walls reach 2 to either side of x = 0, so a hero at x = 10 is well clear of them. The
    // controller is off so that it does not interfere with the new position.
    h.player->transform()->SetPosition({10, 0, 0});
    Frames(5);
    EXPECT_EQ(wall.renderer->sharedMaterial(), wall.own);
    EXPECT_TRUE(watch->transparentObjects.empty());
}

TEST_F(OccluderTest, ACrownTheCameraIsInsideAndARoofOverTheHeadAlsoTurnSeeThrough) {
    struct Case {
        const char* what;
        glm::vec3 at;
        float radius;
    };
    // The camera stands 8 behind the hero and 1 up; the body's centre ray
    // misses the roof, which only covers the line to the head.
    const Case cases[] = {{"a crown round the camera", {0, 1.2f, -7.6f}, 1.5f},
                          {"a roof over the line to the head", {0, 1.95f, -1.0f}, 0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No box colliders here: the sphere added next is the only thing that can be found, and it
        // is a trigger, so triggers have to count as well.
        Occluder crown = Wall("Crown", c.at, 0, true);
        auto* sphere = crown.go->AddComponent<eng::SphereCollider>();
        sphere->SetRadius(c.radius);
        sphere->SetIsTrigger(true);
        Hero h = MakeHero({0, 0, 0}, {0, 1, -8});
        Watch(h);
        Frames(5);
        EXPECT_EQ(crown.renderer->sharedMaterial(), crown.glass);
        eng::Destroy(crown.go);
        eng::Destroy(h.player->gameObject());
        Frames(2);
    }
}

// The shipped island and hero: a house between the camera and the hero turns
// see-through, and solid again once the camera has come round.
class IslandOccluderTest : public ShippedIslandTest {
public:
    void SetUp() override {
        ShippedIslandTest::SetUp();
        LoadIsland("Island1");
    }
};

TEST_F(IslandOccluderTest, AHouseBetweenTheCameraAndTheHeroTurnsSeeThroughAndBack) {
    TransparentObject* walls = nullptr;
    // Several houses may have such walls. The last match is kept, and any of them will do, since
    // all positions below are taken from its own parent.
    for (TransparentObject* o : eng::FindObjectsOfType<TransparentObject>())
        if (o->gameObject()->name() == "Walls") walls = o;
    ASSERT_NE(walls, nullptr) << "the island's houses carry see-through walls";
    ASSERT_FALSE(walls->transparents.empty());
    const eng::Transform* house = walls->transform()->parent();
    const glm::vec3 at = house->position();
    const glm::vec3 front = house->forward();

    eng::GameObject* cam = eng::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<eng::Camera>();
    // The camera is 8 behind the house and the hero 4 in front of it, so the line between them
    // runs through the building whichever way it faces.
    cam->transform()->SetPosition(at - front * 8.0f + glm::vec3(0, 1.5f, 0));
    Player* hero = SpawnPlayerTemplate(at + front * 4.0f + glm::vec3(0, 0.5f, 0));
    ASSERT_NE(hero, nullptr);
    Frames(20);
    auto* renderer = walls->GetComponent<eng::Drawable>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sharedMaterial(), walls->transparents[0].Get());
    EXPECT_TRUE(renderer->sharedMaterial()->blends());

    // Now the camera is 12 in front and the hero 4 in front, both on the same side, and the house
    // is behind the hero.
    cam->transform()->SetPosition(at + front * 12.0f + glm::vec3(0, 1.5f, 0));
    Frames(10);
    // Asks whether the material blends rather than comparing it with a saved one, as the walls
    // were already see-through when the renderer was first read.
    EXPECT_FALSE(renderer->sharedMaterial()->blends()) << "its own colour again";
}

}  // namespace
