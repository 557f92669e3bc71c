/*
 * Builds the simulated services' screens as UI objects: one full-screen test ad at a time, strips
 * keyed by kind and unit, and dialogs keyed by name. Each screen shown gets a new root, and
 * file-level refs remember it so that later calls can query, hide or close it. The ad and the
 * dialogs carry a view component that ends once, through Close or Choose, and then runs the
 * caller's callback, whether a tap or code ended it. Sorting orders rise from strips to the ad to
 * dialogs.
 */
#include "engine/sdk/SdkScreens.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/DeviceServices.h"
#include "engine/render/Texture.h"
#include "engine/sdk/SdkUi.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {

using namespace sdk_ui;

// A white five-pointed star on clear, tinted by its widget; made once per world.
Texture* StarTexture() {
    // The ref reads null once its texture is gone, and the star is then drawn again.
    static Ref<Texture> made;
    if (Texture* t = made.Get()) return t;
    constexpr int kSize = 64;
    constexpr int kSamples = 4;
    glm::vec2 corners[10];
    for (int i = 0; i < 10; ++i) {
        // Corners lie 36 degrees apart and alternate between radius 0.48 and 0.2. Corner 0, at 90
        // degrees, lands on (0.5, 0.04): the top tip, as y runs downwards here.
        const float angle = 3.14159265f * (0.5f + static_cast<float>(i) / 5);
        const float radius = i % 2 == 0 ? 0.48f : 0.2f;
        corners[i] = {0.5f + radius * std::cos(angle), 0.52f - radius * std::sin(angle)};
    }
    // Even-odd test: a ray towards +x flips the result at each edge it crosses. The first
    // condition passes only edges whose ends lie on different sides of p.y, so the division never
    // sees b.y equal to a.y.
    auto inside = [&](glm::vec2 p) {
        bool in = false;
        for (int i = 0, j = 9; i < 10; j = i++) {
            const glm::vec2 a = corners[i], b = corners[j];
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    };
    auto image = std::make_shared<RgbaImage>();
    image->width = kSize;
    image->height = kSize;
    image->pixels.assign(static_cast<size_t>(kSize) * kSize * 4, 255);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Sixteen samples per pixel smooth the edges: 8 of them inside give alpha 255 * 8 / 16
            // = 127. Only alpha is written; the colour stays the white filled in above.
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    covered += inside({(static_cast<float>(x) + (sx + 0.5f) / kSamples) / kSize,
                                       (static_cast<float>(y) + (sy + 0.5f) / kSamples) / kSize})
                                   ? 1
                                   : 0;
            image->pixels[(static_cast<size_t>(y) * kSize + x) * 4 + 3] =
                static_cast<uint8_t>(255 * covered / (kSamples * kSamples));
        }
    made = Texture::Create(std::move(image));
    return made.Get();
}

// Rounds up, so 4.2 shows as 5; a negative rest shows as 0. The 1e-9 keeps a small summing error
// from turning 3.0000000001 into 4.
std::string Seconds(double s) {
    return std::to_string(static_cast<int>(std::ceil(std::max(0.0, s) - 1e-9)));
}

// The full-screen test ad: counts down on real frame time, then offers close.
class SdkTestAdView final : public Behaviour {
    ENG_TYPE(SdkTestAdView, Behaviour)
public:
    SdkScreens::TestAd ad;
    Ref<Label> countdown;
    Ref<GameObject> close;
    double shown = 0;
    bool counted = false;
    // Set before onClosed runs, so the ad counts as gone even if its object still exists.
    bool closing = false;
    // The time scale found when the ad opened; used only if the ad pauses the game.
    float heldScale = 1;

    void Refresh() {
        if (Label* l = countdown.Get())
            l->SetText((ad.rewarded ? "Reward in " : "Close in ") + Seconds(ad.countdownSeconds - shown) +
                       " s");
    }

    void Update() override {
        // The time scale is 0 while the ad pauses the game, so scaled time would never finish the
        // countdown.
        shown += Time::unscaledDeltaTime();
        const double left = ad.countdownSeconds - shown;
        if (!counted) {
            Refresh();
            if (left <= 0) {
                // Set before the callback, so onCountdownEnd runs at most once per ad.
                counted = true;
                if (Label* l = countdown.Get()) l->SetText(ad.rewarded ? "Reward earned" : "");
                if (GameObject* c = close.Get()) c->SetActive(true);
                if (ad.onCountdownEnd) ad.onCountdownEnd();
            }
        }
        const bool canClose = counted || ad.closeEarly;
        // With a 5 second countdown and a viewer delay of 1, the ad closes at 6 seconds, or at 1
        // second if an early close is offered. A delay of 4 would then be cut to 2.5, half the
        // countdown. Below 0, the ad waits for the button or CloseTestAd.
        if (canClose && ad.viewerCloseAfterSeconds >= 0) {
            // A viewer offered an early close leaves before the reward.
            const double at = ad.closeEarly && !counted
                                  ? std::min(ad.viewerCloseAfterSeconds, ad.countdownSeconds * 0.5)
                                  : ad.countdownSeconds + ad.viewerCloseAfterSeconds;
            if (shown >= at) Close();
        }
    }

    bool CanClose() const { return counted || ad.closeEarly; }

    // Shared by the Close button, the simulated viewer and CloseTestAd; calls after the first do
    // nothing.
    void Close() {
        if (closing) return;
        closing = true;
        // The game resumes before onClosed is called, so a callback that opens another ad lets it
        // save the real time scale, not 0.
        if (ad.pausesGame) {
            Time::SetTimeScale(heldScale);
            Runtime::Current().SendApplicationPause(false);
        }
        // Moved out first, so the callback no longer depends on the component being destroyed.
        auto closed = std::move(ad.onClosed);
        Destroy(gameObject());
        if (closed) closed();
    }
};

class SdkDialogView final : public Behaviour {
    ENG_TYPE(SdkDialogView, Behaviour)
public:
    std::function<void(const std::string&)> onChoice;
    std::vector<Ref<RawImage>> stars;
    bool chosen = false;

    // Reports the button's name once; later choices are ignored.
    void Choose(const std::string& choice) {
        if (chosen) return;
        chosen = true;
        auto then = std::move(onChoice);
        Destroy(gameObject());
        if (then) then(choice);
    }
    // A tap on the third star lights stars 1 to 3 and dims the rest. The count is only displayed:
    // onChoice receives a button's name, not a rating.
    void Light(int count) {
        for (size_t i = 0; i < stars.size(); ++i)
            if (RawImage* s = stars[i].Get()) s->SetColor(static_cast<int>(i) < count ? kStarOn : kStarOff);
    }
};

// An entry can outlive its object, so a lookup must check Get() as well as the key.
Ref<SdkTestAdView> testAd;
std::map<std::string, Ref<GameObject>> strips;
std::map<std::string, Ref<SdkDialogView>> dialogs;

// The newline keeps the parts apart: without it, "ab" with "c" and "a" with "bc" would share a
// key.
std::string StripKey(const std::string& kind, const std::string& unitId) {
    return kind + "\n" + unitId;
}

// Fractions of the screen with y upwards, so (0, 1) is the top left.
glm::vec2 Anchor(AdNetworkB::AdViewPosition p) {
    using P = AdNetworkB::AdViewPosition;
    switch (p) {
        case P::TopLeft:
            return {0, 1};
        case P::TopCenter:
            return {0.5f, 1};
        case P::TopRight:
            return {1, 1};
        case P::Centered:
            return {0.5f, 0.5f};
        case P::CenterLeft:
            return {0, 0.5f};
        case P::CenterRight:
            return {1, 0.5f};
        case P::BottomLeft:
            return {0, 0};
        case P::BottomCenter:
            return {0.5f, 0};
        case P::BottomRight:
            return {1, 0};
    }
    // Reached by a value that no case names; it lands at the bottom centre.
    return {0.5f, 0};
}

}  // namespace

// An ad asked for while another is up is dropped, and none of its callbacks run.
void SdkScreens::ShowTestAd(TestAd ad) {
    if (TestAdShowing()) {
        Log::Warning("Simulated ads: a full-screen ad is already showing");
        return;
    }
    GameObject* root = Root("SdkTestAd", kSortingOrder + 10, true);
    Fill(Node(root, "Backdrop", {0, 0}, {1, 1}), kBackdrop);
    RectTransform* card = Box(root, "Card", {0.5f, 0.5f}, {0, 0}, {760, 440});
    Fill(card, kCard);
    GameObject* c = card->gameObject();
    Text(Box(c, "Title", {0.5f, 1}, {0, -60}, {700, 70}), "Test Ad", 52, kInk);
    Text(Box(c, "Format", {0.5f, 1}, {0, -118}, {700, 40}), ad.format + " - simulated ad network", 26,
         kSoftInk);
    Text(Box(c, "Body", {0.5f, 0.5f}, {0, 10}, {660, 110}),
         ad.rewarded ? "Watch to the end to earn your reward. No real advertiser is behind this ad."
                     : "No real advertiser is behind this ad; it stands where one would show.",
         26, kInk);
    Label* countdown = Text(Box(c, "Countdown", {0.5f, 0}, {0, 120}, {400, 44}), "", 30, kAccent);
    auto* view = root->AddComponent<SdkTestAdView>();
    // The ad is moved into the view here, so the code below must read view->ad.
    view->ad = std::move(ad);
    view->countdown = countdown;
    // The buttons capture a ref, so a tap that comes after the view is gone does nothing.
    MakeButton(c, "LearnMore", "Learn more", {0.5f, 0}, {0, 56}, {260, 64}, kCalm,
               [v = Ref<SdkTestAdView>(view)] {
                   if (SdkTestAdView* t = v.Get(); t && t->ad.onClick) t->ad.onClick();
               });
    Button* close = MakeButton(root, "Close", "Close", {1, 1}, {-110, -60}, {170, 64}, kAccent,
                               [v = Ref<SdkTestAdView>(view)] {
                                   if (SdkTestAdView* t = v.Get(); t && t->CanClose()) t->Close();
                               });
    // Unless an early close is offered, the button stays hidden until Update ends the countdown.
    close->gameObject()->SetActive(view->ad.closeEarly);
    view->close = close->gameObject();
    // The scale must be saved before it is set to 0, or Close would put back 0 and the game would
    // stand still.
    if (view->ad.pausesGame) {
        view->heldScale = Time::timeScale();
        Time::SetTimeScale(0);
        Runtime::Current().SendApplicationPause(true);
    }
    // Without this the label would stay empty until the first Update.
    view->Refresh();
    testAd = view;
}

// Turns false as soon as Close begins, so an onClosed callback can already show the next ad.
bool SdkScreens::TestAdShowing() {
    SdkTestAdView* v = testAd.Get();
    return v != nullptr && !v->closing;
}

// Obeys the same rule as the button: during the countdown it returns false unless an early close
// is offered. On true, onClosed has already been called.
bool SdkScreens::CloseTestAd() {
    SdkTestAdView* v = testAd.Get();
    if (v == nullptr || v->closing || !v->CanClose()) return false;
    v->Close();
    return true;
}

void SdkScreens::ShowStrip(Strip strip) {
    const std::string key = StripKey(strip.kind, strip.unitId);
    // Drawn afresh each time, with the ad and colour of the moment.
    if (auto it = strips.find(key); it != strips.end())
        if (GameObject* old = it->second.Get()) DestroyImmediate(old);
    // Strips are laid out in screen pixels, from points at the screen's density.
    const ScreenMetrics screen = DeviceServices::Info().Screen();
    // At 320 dpi a point is 2 pixels, so 320 by 50 points become 640 by 100 pixels. Without a
    // known dpi, a point is one pixel.
    const float density = screen.dpi > 0 ? screen.dpi / 160.0f : 1.0f;
    const glm::vec2 size = strip.sizePoints * density;
    GameObject* root = Root(strip.kind, kSortingOrder, false);
    RectTransform* area;
    if (strip.custom) {
        area = Node(root, "Area", {0, 1}, {0, 1});
        area->SetPivot({0, 1});
        area->SetSizeDelta(size);
        // The custom point is measured down from the top left while the UI's y runs up: (10, 20)
        // at density 2 becomes (20, -40).
        area->SetAnchoredPosition({strip.customPoint.x * density, -strip.customPoint.y * density});
    } else {
        const glm::vec2 a = Anchor(strip.position);
        const bool wide = strip.kind == "SdkBanner" && a.x == 0.5f && a.y != 0.5f;
        // A centred banner spans the screen's width; its ad keeps its own size.
        area = wide ? Node(root, "Area", {0, a.y}, {1, a.y}) : Node(root, "Area", a, a);
        // With the pivot equal to the anchor, the strip lies inside the screen, flush with the
        // edge or corner it is anchored to.
        area->SetPivot(a);
        // Between anchors stretched from 0 to 1, a width delta of 0 means the full width.
        area->SetSizeDelta(wide ? glm::vec2(0, size.y) : size);
        area->SetAnchoredPosition({0, 0});
    }
    Fill(area, strip.background);
    RectTransform* creative = Node(area->gameObject(), "Creative", {0.5f, 0.5f}, {0.5f, 0.5f});
    // Leaves 2 points of the background visible on each side.
    creative->SetSizeDelta(size - glm::vec2(4 * density));
    Fill(creative, kBanner);
    auto* button = creative->gameObject()->AddComponent<Button>();
    if (strip.onClick) button->onClick.AddListener(std::move(strip.onClick));
    Text(Node(creative->gameObject(), "Caption", {0, 0}, {1, 1}), strip.caption,
         std::clamp(size.y * 0.32f, 10.0f, 40.0f), kInk);
    strips[key] = root;
}

// The strip stays in the map, inactive; the next ShowStrip with the same key destroys and rebuilds
// it.
void SdkScreens::HideStrip(const std::string& kind, const std::string& unitId) {
    auto it = strips.find(StripKey(kind, unitId));
    if (it == strips.end()) return;
    if (GameObject* go = it->second.Get()) go->SetActive(false);
}

bool SdkScreens::StripShowing(const std::string& kind, const std::string& unitId) {
    auto it = strips.find(StripKey(kind, unitId));
    GameObject* go = it == strips.end() ? nullptr : it->second.Get();
    return go != nullptr && go->activeSelf();
}

// While a dialog of this name is open, a new one is dropped and its onChoice never runs.
void SdkScreens::ShowDialog(Dialog dialog) {
    if (DialogShowing(dialog.name)) return;
    GameObject* root = Root(dialog.name, kSortingOrder + 20, true);
    Fill(Node(root, "Shade", {0, 0}, {1, 1}), kShade);
    const float height = dialog.stars ? 440.0f : 380.0f;
    RectTransform* card = Box(root, "Card", {0.5f, 0.5f}, {0, 0}, {700, height});
    Fill(card, kCard);
    GameObject* c = card->gameObject();
    Text(Box(c, "Title", {0.5f, 1}, {0, -56}, {640, 60}), dialog.title, 38, kInk);
    Text(Box(c, "Text", {0.5f, 1}, {0, dialog.stars ? -140.0f : -160.0f}, {620, 150}), dialog.text, 24,
         kSoftInk);
    auto* view = root->AddComponent<SdkDialogView>();
    view->onChoice = std::move(dialog.onChoice);
    Ref<SdkDialogView> ref(view);
    if (dialog.stars)
        for (int i = 0; i < 5; ++i) {
            // Star centres run from -168 to 168 in steps of 84, which leaves 12 between
            // neighbours.
            RectTransform* node = Box(c, "Star" + std::to_string(i + 1), {0.5f, 0},
                                      {(static_cast<float>(i) - 2) * 84, 170}, {72, 72});
            auto* star = node->gameObject()->AddComponent<RawImage>();
            star->texture = StarTexture();
            star->SetColor(kStarOff);
            node->gameObject()->AddComponent<Button>()->onClick.AddListener([ref, i] {
                if (SdkDialogView* d = ref.Get()) d->Light(i + 1);
            });
            view->stars.push_back(star);
        }
    const float n = static_cast<float>(dialog.buttons.size());
    for (size_t i = 0; i < dialog.buttons.size(); ++i) {
        const std::string name = dialog.buttons[i].first;
        const std::string& caption = dialog.buttons[i].second;
        // Centres the row: two buttons sit at -110 and 110, three at -220, 0 and 220. The last in
        // the list gets the accent colour.
        const float x = (static_cast<float>(i) - (n - 1) / 2) * 220;
        MakeButton(c, name, caption, {0.5f, 0}, {x, 64}, {200, 68},
                   i + 1 == dialog.buttons.size() ? kAccent : kCalm, [ref, name] {
                       if (SdkDialogView* d = ref.Get()) d->Choose(name);
                   });
    }
    dialogs[dialog.name] = ref;
}

// False from the moment a choice is made, so onChoice may open a dialog of the same name.
bool SdkScreens::DialogShowing(const std::string& name) {
    auto it = dialogs.find(name);
    SdkDialogView* v = it == dialogs.end() ? nullptr : it->second.Get();
    return v != nullptr && !v->chosen;
}

// Makes a choice from code, by the button's object name and not its caption. An unknown name
// returns false and leaves the dialog open.
bool SdkScreens::Choose(const std::string& dialog, const std::string& button) {
    auto it = dialogs.find(dialog);
    SdkDialogView* v = it == dialogs.end() ? nullptr : it->second.Get();
    if (v == nullptr || v->chosen) return false;
    bool found = false;
    for (Transform* t : v->gameObject()->GetComponentsInChildren<Transform>(true))
        if (t->gameObject()->name() == button) found = true;
    if (!found) return false;
    v->Choose(button);
    return true;
}

// Destroys the objects without going through Close or Choose, so neither onClosed nor onChoice
// runs.
void SdkScreens::CloseAll() {
    if (SdkTestAdView* v = testAd.Get()) Destroy(v->gameObject());
    testAd = nullptr;
    for (auto& [key, ref] : strips)
        if (GameObject* go = ref.Get()) Destroy(go);
    strips.clear();
    for (auto& [key, ref] : dialogs)
        if (SdkDialogView* d = ref.Get()) Destroy(d->gameObject());
    dialogs.clear();
}

}  // namespace eng
