/*
 * Pins down how UiDriver::Find picks an object from a name or a slash-separated path, and the
 * order of the runtime's name lists. Each test builds a small tree, changes it by renaming,
 * hiding, reordering or destroying, and looks again, so a stale lookup shows up at once. The
 * fixture makes the canvas before the test body runs, so it comes ahead of any root a test adds.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "engine/core/Runtime.h"

namespace {

class UiDriverFind : public UiTest {
public:
    eng::GameObject* Child(const std::string& name, eng::GameObject* parent) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    // The found object's id, 0 when none is found.
    static uint64_t Found(std::string_view path) {
        // Comparing ids lets a failed lookup show as a plain 0 and needs no pointer to an object
        // that may be destroyed.
        eng::GameObject* go = eng::UiDriver::Find(path);
        return go ? go->InstanceId() : 0;
    }
};

TEST_F(UiDriverFind, FollowsRenamesDestructionAndCopies) {
    eng::GameObject* ok = Child("Ok", canvas->gameObject());
    const uint64_t id = ok->InstanceId();
    EXPECT_EQ(Found("Ok"), id);
    EXPECT_EQ(Found("Canvas/Ok"), id);

    ok->SetName("Yes");
    EXPECT_EQ(Found("Ok"), 0u);
    EXPECT_EQ(Found("Yes"), id);
    EXPECT_EQ(Found("Canvas/Yes"), id);

    eng::GameObject* copy = eng::Instantiate(ok, canvas->transform());
    // Instantiate adds "(Clone)" to the name, so the original is still the one match for "Yes".
    EXPECT_EQ(Found("Yes(Clone)"), copy->InstanceId());
    EXPECT_EQ(Found("Yes"), id);

    eng::Destroy(ok);
    // Destroy takes effect with the frame, so one has to run before the lookup; DestroyImmediate
    // below needs none.
    Frame();
    EXPECT_EQ(Found("Yes"), 0u);
    EXPECT_EQ(Found("Yes(Clone)"), copy->InstanceId());
    eng::DestroyImmediate(copy);
    EXPECT_EQ(Found("Yes(Clone)"), 0u);
}

TEST_F(UiDriverFind, TakesTheFirstShownObjectDepthFirstFromTheRootsInCreationOrder) {
    eng::GameObject* panel = Child("Panel", canvas->gameObject());
    eng::GameObject* other = eng::GameObject::Create("Other");  // a root made after the canvas
    eng::GameObject* inOther = Child("Item", other);
    eng::GameObject* deep = Child("Item", Child("Box", panel));
    // The canvas is walked first, though its item was made later.
    EXPECT_EQ(Found("Item"), deep->InstanceId());

    // Within a root the walk goes by the children's order, not by creation.
    eng::GameObject* front = Child("Item", panel);
    // The new item is Panel's last child, after Box, so the walk still meets the one inside Box
    // first.
    EXPECT_EQ(Found("Item"), deep->InstanceId());
    front->transform()->SetAsFirstSibling();
    EXPECT_EQ(Found("Item"), front->InstanceId());

    // Hidden ones, and those under a hidden parent, are passed over.
    front->SetActive(false);
    EXPECT_EQ(Found("Item"), deep->InstanceId());
    panel->SetActive(false);
    EXPECT_EQ(Found("Item"), inOther->InstanceId());
    other->SetActive(false);
    EXPECT_EQ(Found("Item"), 0u);
    front->SetActive(true);
    panel->SetActive(true);
    EXPECT_EQ(Found("Item"), front->InstanceId());
}

TEST_F(UiDriverFind, APathGoesOnToTheNextRootWhenItsRestIsNotShownInThisOne) {
    eng::GameObject* first = Child("Popup", canvas->gameObject());
    eng::GameObject* closeInFirst = Child("Close", Child("Frame", first));
    eng::GameObject* second = eng::GameObject::Create("Popup");
    eng::GameObject* closeInSecond = Child("Close", Child("Frame", second));
    EXPECT_EQ(Found("Popup/Frame/Close"), closeInFirst->InstanceId());
    closeInFirst->SetActive(false);
    // Both objects named Popup match the first step. With Close hidden in the first, the search
    // must try the second and not give up.
    EXPECT_EQ(Found("Popup/Frame/Close"), closeInSecond->InstanceId());
    EXPECT_EQ(Found("Popup/Frame/Missing"), 0u);
}

TEST_F(UiDriverFind, TheRuntimeKeepsEachNameListInCreationOrder) {
    eng::GameObject* a = eng::GameObject::Create("A");
    eng::GameObject* b = eng::GameObject::Create("B");
    eng::GameObject* c = eng::GameObject::Create("A");
    // Adding the renamed object at the end of the list would give a, c, b; its creation order puts
    // it between them.
    b->SetName("A");  // an older object joins in the middle
    const auto& named = rt->ObjectsNamed("A");
    ASSERT_EQ(named.size(), 3u);
    EXPECT_EQ(named[0]->InstanceId(), a->InstanceId());
    EXPECT_EQ(named[1]->InstanceId(), b->InstanceId());
    EXPECT_EQ(named[2]->InstanceId(), c->InstanceId());
    EXPECT_TRUE(rt->ObjectsNamed("B").empty());
}

}  // namespace
