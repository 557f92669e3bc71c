/*
 * Lays out the UI, orders it for drawing and answers which graphics lie under a point. Rebuild,
 * called by the render hook, refreshes the root canvases, hashes the UI's state with ChangeKey and
 * lays the roots out again when the hash differs from the one kept after the last pass.
 * LayoutSubtree settles rectangles from parent to child, lets groups and fitters measure and
 * place, then settles the rectangles again. DrawList and RaycastAll gather graphics through the
 * same walk, one reading it forwards and the other backwards, so what is drawn last is hit first.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/StableSort.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/FixedAdvanceGlyphs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TypedComponents.h"

namespace eng {

namespace {

// Pre-order over active objects; `fn` returns false to skip a node's children.
template <class Fn>
void WalkActive(Transform* t, Fn&& fn) {
    if (!t->gameObject()->activeInHierarchy()) return;
    if (!fn(t)) return;
    for (Transform* child : t->Children()) WalkActive(child, fn);
}

// Hands each node its parent's rectangle on the way down. A node without a RectTransform passes
// null on, so rectangles below it are not fitted to a more distant ancestor.
void SyncBelow(Transform* t, const Rect* parentRect) {
    if (!t->gameObject()->activeInHierarchy()) return;
    Rect own;
    const Rect* handed = nullptr;
    if (auto* r = TypedComponents::Get<RectTransform>(t->gameObject())) {
        r->SyncSelf(parentRect);
        own = r->RectIn(parentRect);
        handed = &own;
    }
    for (Transform* child : t->Children()) SyncBelow(child, handed);
}

// The root has no rectangle handed to it here, so it updates itself first; its descendants then
// depend on that result.
void SyncTree(RectTransform* root) {
    root->ForceUpdate();
    Rect own = root->rect();
    for (Transform* child : root->transform()->Children()) SyncBelow(child, &own);
}

// Appends parents before their children and siblings in child order, which is the drawing order.
void CollectGraphics(Canvas* canvas, std::vector<Graphic*>& out) {
    WalkActive(canvas->transform(), [&](Transform* t) {
        GameObject* go = t->gameObject();
        // A disabled nested canvas takes its whole subtree out of the list. The canvas the walk
        // began at is exempt, so the caller decides whether that one counts.
        if (auto* nested = TypedComponents::Get<Canvas>(go);
            nested && nested != canvas && !nested->IsEnabled())
            return false;
        TypedComponents::ForEach<Graphic>(go, [&](Graphic* g) {
            if (g->isActiveAndEnabled()) out.push_back(g);
        });
        return true;
    });
}

}  // namespace

// The glyph source is set before the hooks exist, so glyphs() has something to return from the
// start. Both hooks capture `this` and must be removed before the object goes.
UiSystem::UiSystem() : glyphSource(std::make_shared<FixedAdvanceGlyphs>()) {
    Runtime& rt = Runtime::Current();
    inputHook = rt.AddPhaseHook(FramePhase::Input, [this] { eventSystem.Process(); });
    renderHook = rt.AddPhaseHook(FramePhase::Render, [this] { Rebuild(); });
}

UiSystem::~UiSystem() {
    // With no current runtime there is nothing to unhook from.
    if (Runtime* rt = Runtime::TryCurrent()) {
        rt->RemovePhaseHook(inputHook);
        rt->RemovePhaseHook(renderHook);
    }
}

void UiSystem::SetScreenSize(glm::vec2 pixels) {
    screen = pixels;
}

namespace {
// File-wide because NoteChange is static: a note made for one UiSystem changes the key of any
// other as well.
uint64_t noted = 0;
}  // namespace

void UiSystem::NoteChange() {
    ++noted;
}

// Adding a part twice makes it count twice in the key; RemoveKeyed drops every entry it has.
void UiSystem::AddKeyed(Behaviour* part, AddKeyFn add) {
    keyed.push_back({part, add});
}

void UiSystem::RemoveKeyed(Behaviour* part) {
    std::erase_if(keyed, [part](const Keyed& k) { return k.part == part; });
}

uint64_t UiSystem::ChangeKey() {
    UiKey key;
    key.Mix(Transform::WatchedChanges());
    key.Mix(noted);
    key.Add(screen);
    for (const auto& ref : canvases)
        if (Canvas* c = ref.Get()) {
            // The address goes in too, so swapping one canvas for another with equal fields still
            // changes the key.
            key.Bits(reinterpret_cast<uintptr_t>(c));
            // The key itself is the visitor, so a field reaches the hash by being listed in the
            // canvas's Visit.
            c->Visit(key);
        }
    for (const Keyed& k : keyed) k.add(k.part, key);
    return key.hash;
}

// The source is not part of ChangeKey, so the change has to be noted by hand or labels would keep
// their old layout.
void UiSystem::SetGlyphSource(std::shared_ptr<GlyphSource> source) {
    glyphSource = source ? std::move(source) : std::make_shared<FixedAdvanceGlyphs>();
    NoteChange();
}

// The returned pointer stays good when the vector grows: the owning pointers move, the objects do
// not.
Object* UiSystem::Own(std::unique_ptr<Object> object) {
    owned.push_back(std::move(object));
    return owned.back().get();
}

void UiSystem::AddCanvas(Canvas* canvas) {
    if (std::find(canvases.begin(), canvases.end(), canvas) == canvases.end()) canvases.emplace_back(canvas);
}

// Also sweeps out references whose canvas is already gone.
void UiSystem::RemoveCanvas(Canvas* canvas) {
    std::erase_if(canvases, [canvas](const Ref<Canvas>& c) { return !c || c.Get() == canvas; });
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    std::vector<Canvas*> out;
    RootCanvases(out);
    return out;
}

void UiSystem::RootCanvases(std::vector<Canvas*>& out) const {
    out.clear();
    for (const auto& ref : canvases)
        if (Canvas* c = ref.Get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    // Overlays draw over canvases in the scene; then by sorting order.
    auto before = [](const Canvas* a, const Canvas* b) {
        bool oa = a->renderMode() == RenderMode::ScreenSpaceOverlay;
        bool ob = b->renderMode() == RenderMode::ScreenSpaceOverlay;
        // When a is an overlay and b is not, ob is false and a does not go first. An overlay of
        // order 0 is therefore drawn after a scene canvas of order 10; orders are compared only
        // within the same kind.
        if (oa != ob) return ob;
        return a->sortingOrder < b->sortingOrder;
    };
    // Stability matters: canvases with equal orders keep their registration order, so they don't
    // swap places between frames.
    StableSortSmall(out, before);
}

std::vector<Graphic*> UiSystem::DrawList() const {
    std::vector<Graphic*> out;
    for (Canvas* c : RootCanvases()) CollectGraphics(c, out);
    return out;
}

// Both lists are read from the back, last canvas first and last graphic first within it, which
// gives the topmost hit first.
std::vector<RaycastResult> UiSystem::RaycastAll(glm::vec2 point) const {
    std::vector<RaycastResult> hits;
    auto roots = RootCanvases();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        const ViewCamera* camera = (*it)->eventCamera();
        std::vector<Graphic*> graphics;
        CollectGraphics(*it, graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            if (!(*g)->raycastTarget || !CanvasGroup::BlocksRaycastsAt((*g)->gameObject())) continue;
            if ((*g)->Raycast(point, camera)) hits.push_back({*g, (*g)->gameObject(), camera});
        }
    }
    return hits;
}

// Before the first layout there is no kept key, so the present state is hashed instead.
uint64_t UiSystem::HitKey() {
    UiKey key;
    key.Mix(laidOut ? laidOutKey : ChangeKey());
    for (const auto& ref : canvases)
        if (Canvas* c = ref.Get(); c && c->renderMode() != RenderMode::ScreenSpaceOverlay) {
            // The version is one static value, so mixing it in for the first such canvas serves
            // for the rest.
            key.Mix(Transform::AnyVersion());
            break;
        }
    return key.hash;
}

void UiSystem::Rebuild() {
    std::vector<Canvas*>& roots = rootScratch;
    roots.clear();
    // Unlike RootCanvases, this asks only for an active object, so a canvas is laid out even while
    // its component is disabled.
    for (const auto& ref : canvases)
        if (Canvas* c = ref.Get(); c && c->gameObject()->activeInHierarchy() && c->isRootCanvas())
            roots.push_back(c);
    // Canvases follow the screen (and their camera) first: that may itself be the change.
    for (Canvas* c : roots) c->Refresh();
    // laidOut is asked first because the initial key of 0 does not stand for a layout that was
    // done.
    if (laidOut && ChangeKey() == laidOutKey) return;
    for (Canvas* c : roots) LayoutSubtree(RectTransform::Of(c->gameObject()));
    // The pass's own moves are part of the state it leaves.
    laidOutKey = ChangeKey();
    laidOut = true;
}

// The kept key is left alone, so moves made here that count in ChangeKey bring a full layout at
// the next Rebuild.
void UiSystem::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (root != nullptr) LayoutSubtree(root);
}

void UiSystem::LayoutSubtree(RectTransform* root) {
    SyncTree(root);
    struct Node {
        LayoutGroup* group;
        ContentSizeFitter* fitter;
    };
    std::vector<Node> nodes;
    // Nodes are stored parents first, an order both loops below rely on. A disabled group or
    // fitter is treated as absent.
    WalkActive(root->transform(), [&](Transform* t) {
        GameObject* go = t->gameObject();
        auto* group = TypedComponents::Get<LayoutGroup>(go);
        auto* fitter = TypedComponents::Get<ContentSizeFitter>(go);
        if (group && !group->IsEnabled()) group = nullptr;
        if (fitter && !fitter->IsEnabled()) fitter = nullptr;
        if (group || fitter) nodes.push_back({group, fitter});
        return true;
    });
    // With no groups or fitters, the first sync has already settled everything.
    if (nodes.empty()) return;
    // Widths first, so heights of wrapped text are asked at their final width.
    for (RectAxis axis : {RectAxis::Horizontal, RectAxis::Vertical}) {
        // Backwards through the list, children are measured before the parents that add them up.
        // Within a node the group calculates before the fitter applies, so the fitter can use the
        // group's fresh sizes.
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
            if (it->group) it->group->CalculateInput(axis);
            if (it->fitter) it->fitter->Apply(axis);
        }
        // Forwards again: a parent gives its children their size before they divide it among their
        // own.
        for (Node& n : nodes)
            if (n.group) n.group->Arrange(axis);
    }
    // Groups and fitters have changed rectangles since the first sync, so anchored nodes below
    // them must be fitted again.
    SyncTree(root);
}

}  // namespace eng
