#include "tools/uiart/PanelArt.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

namespace uiart {

namespace {

const Rgba kWhite{1, 1, 1, 1};
const Rgba kShade{0, 0, 0, 0.28f};
const Rgba kInk = Hex(0x2b2233);

// The warm palette of the islands: cream, sand, coral, teal, gold.
constexpr unsigned kCream = 0xfff4dc, kSand = 0xf2d39b, kCoral = 0xe8613c, kTeal = 0x26a69a, kGold = 0xf7c325,
                   kWood = 0x9a5b2e, kRed = 0xe03b3b, kGreen = 0x3fb950, kSky = 0x4aa3df, kPlum = 0x8e5bd1;

// Lighter or darker by `by` (-1 to 1).
Rgba Tone(unsigned color, float by) {
    Rgba c = Hex(color);
    auto f = [by](float v) { return by >= 0 ? v + (1 - v) * by : v * (1 + by); };
    return {f(c.r), f(c.g), f(c.b), 1};
}

// A top-lit fill: `color` lightened toward the top edge of [y0, y1].
Canvas::Paint Lit(unsigned color, float y0, float y1, float lift = 0.22f) {
    return [=](float, float y) {
        const float t = std::clamp((y - y0) / std::max(1.0f, y1 - y0), 0.0f, 1.0f);
        return Tone(color, lift * (1 - t));
    };
}

// ---- sliced frames and buttons (drawn in greys: the scenes tint them) ----

void DrawFrames(Writer& w) {
    // A panel with a rim and an inner face.
    Canvas frame(96, 96);
    frame.Fill(RoundRect(1, 1, 95, 95, 26), Rgba{0.78f, 0.78f, 0.78f, 1});
    frame.Fill(RoundRect(7, 7, 89, 89, 20), kWhite);
    frame.Fill(RoundRect(9, 9, 87, 22, 10), Rgba{1, 1, 1, 0.5f});
    w.Save("UI/Frame", frame, {32, 32, 32, 32});

    // A title ribbon across a panel's top.
    Canvas header(128, 56);
    header.Fill(RoundRect(1, 4, 127, 55, 16), Rgba{0.72f, 0.72f, 0.72f, 1});
    header.Fill(RoundRect(1, 1, 127, 48, 16), kWhite);
    w.Save("UI/Header", header, {24, 24, 24, 24});

    // A button with a darker lip under its face, so it stands off the panel.
    Canvas button(96, 72);
    button.Fill(RoundRect(1, 8, 95, 71, 26), Rgba{0.62f, 0.62f, 0.62f, 1});
    button.Fill(RoundRect(1, 1, 95, 63, 26), kWhite);
    button.Fill(RoundRect(10, 5, 86, 20, 8), Rgba{1, 1, 1, 0.55f});
    w.Save("UI/Button", button, {30, 30, 30, 30});

    // An item slot: a sunken square.
    Canvas slot(96, 96);
    slot.Fill(RoundRect(1, 1, 95, 95, 20), Rgba{0.8f, 0.8f, 0.8f, 1});
    slot.Fill(RoundRect(6, 8, 90, 90, 16), kWhite);
    w.Save("UI/Slot", slot, {26, 26, 26, 26});
}

// ---- signs ----

void DrawSigns(Writer& w) {
    Canvas badge(48, 48);
    badge.Fill(Disc(24, 24, 23), Hex(0xffffff));
    badge.Fill(Disc(24, 24, 19), Hex(kRed));
    badge.Fill(Union({RoundRect(21, 10, 27, 29, 3), Disc(24, 36, 3.5f)}), kWhite);
    w.Save("UI/Badge", badge);

    Canvas close(64, 64);
    close.Fill(Disc(32, 34, 30), Tone(kRed, -0.35f));
    close.Fill(Disc(32, 31, 29), Hex(kRed));
    close.Fill(Union({Segment(20, 19, 44, 43, 5), Segment(44, 19, 20, 43, 5)}), kWhite);
    w.Save("UI/Close", close);

    Canvas add(64, 64);
    add.Fill(Disc(32, 34, 30), Tone(kGreen, -0.35f));
    add.Fill(Disc(32, 31, 29), Hex(kGreen));
    add.Fill(Union({RoundRect(15, 27, 49, 35, 3), RoundRect(28, 14, 36, 48, 3)}), kWhite);
    w.Save("UI/Add", add);

    Canvas arrow(64, 64);
    arrow.Fill(Polygon({{6, 24}, {34, 24}, {34, 8}, {60, 32}, {34, 56}, {34, 40}, {6, 40}}), kWhite);
    w.Save("UI/Arrow", arrow);

    // A pointing hand, fingertip at the top left, for hints.
    Canvas hand(128, 128);
    const Canvas::Inside palm =
        Union({RoundRect(36, 52, 104, 118, 22), Segment(48, 60, 24, 16, 11), RoundRect(66, 44, 86, 80, 10),
               RoundRect(84, 50, 104, 84, 10), Segment(36, 86, 18, 70, 10)});
    hand.Fill([&](float x, float y) { return palm(x - 3, y - 4); }, kShade);
    hand.Fill(
        Union({RoundRect(32, 48, 108, 122, 26), Segment(48, 60, 24, 16, 15), Segment(36, 86, 18, 70, 14),
               RoundRect(62, 40, 90, 84, 14), RoundRect(80, 46, 108, 88, 14)}),
        kInk);
    hand.Fill(palm, Hex(kCream));
    hand.Fill(RoundRect(40, 96, 100, 110, 7), Hex(kSand));
    w.Save("UI/Hand", hand);

    // The settings' switch: the track shows on or off (a tick or a dash at
    // the end the knob leaves free) and the knob slides over it on its own.
    for (const bool on : {true, false}) {
        Canvas toggle(96, 52);
        toggle.Fill(RoundRect(1, 3, 95, 51, 24), Tone(on ? kGreen : 0x9aa0a6, -0.3f));
        toggle.Fill(RoundRect(1, 1, 95, 47, 23), Hex(on ? kGreen : 0x9aa0a6));
        toggle.Fill(RoundRect(5, 4, 91, 14, 5), Rgba{1, 1, 1, 0.22f});
        if (on)
            toggle.Fill(Union({Segment(18, 25, 25, 32, 3.5f), Segment(25, 32, 37, 17, 3.5f)}), kWhite);
        else
            toggle.Fill(RoundRect(62, 21, 82, 27, 3), Rgba{1, 1, 1, 0.85f});
        w.Save(on ? "UI/ToggleOn" : "UI/ToggleOff", toggle);
    }
    Canvas knob(48, 48);
    knob.Fill(Disc(24, 26, 21), kShade);
    knob.Fill(Disc(24, 23, 20), kWhite);
    knob.Fill(Ring(24, 23, 17, 20), Hex(0xe6e0d4));
    w.Save("UI/ToggleKnob", knob);
}

// ---- icons ----

void DrawIcons(Writer& w) {
    Canvas coin(96, 96);
    coin.Fill(Disc(48, 50, 46), Tone(kWood, -0.3f));
    coin.Fill(Disc(48, 47, 45), Hex(0xe9823a));
    coin.Fill(Ring(48, 47, 33, 38), Hex(0xffd8a8));
    // An anchor: ring, shank, stock and flukes.
    coin.Fill(Union({Ring(48, 26, 4, 8), RoundRect(45, 30, 51, 68, 3), RoundRect(34, 36, 62, 41, 2.5f),
                     Minus(Ring(48, 54, 15, 20), [](float, float y) { return y < 56; })}),
              Hex(0xfff1c4));
    w.Save("UI/TreasureCoin", coin);

    // A screen with a bold slash: no ads.
    Canvas adFree(96, 96);
    adFree.Fill(RoundRect(10, 20, 86, 72, 10), Hex(kSky));
    adFree.Fill(RoundRect(18, 28, 78, 64, 5), Tone(kSky, 0.55f));
    adFree.Fill(RoundRect(38, 72, 58, 82, 2), Hex(kSky));
    adFree.Fill(RoundRect(28, 80, 68, 86, 3), Hex(kSky));
    adFree.Fill(Segment(16, 16, 80, 84, 8), kWhite);
    adFree.Fill(Segment(16, 16, 80, 84, 5), Hex(kRed));
    w.Save("UI/AdFree", adFree);

    auto boost = [&](const char* name, unsigned color, const Canvas::Inside& glyph) {
        Canvas icon(96, 96);
        icon.Fill(Disc(48, 50, 45), Tone(color, -0.35f));
        icon.Fill(Disc(48, 47, 44), Lit(color, 3, 91));
        icon.Fill([&](float x, float y) { return glyph(x - 2, y - 3); }, kShade);
        icon.Fill(glyph, kWhite);
        // The rising arrow of a boost.
        icon.Fill(Polygon({{70, 58}, {86, 40}, {94, 58}, {86, 58}, {86, 80}, {78, 80}, {78, 58}}),
                  Hex(kGreen));
        w.Save(name, icon);
    };
    boost("UI/BoostGold", kGold, Union({Ring(42, 48, 12, 20), Star(42, 48, 5, 11, 5)}));
    boost("UI/BoostExp", kPlum, Star(42, 48, 10, 24, 5));
}

// ---- rarity frames, card borders and logos ----

struct Rarity {
    const char* name;
    unsigned color;
    int stars;
};
const Rarity kRarities[] = {
    {"Common", 0xc9c4bb, 1}, {"Uncommon", 0x2fc4c9, 2}, {"Rare", 0xc267e6, 3}, {"Legendary", 0xff9a1f, 4}};

void DrawRarities(Writer& w) {
    for (const Rarity& r : kRarities) {
        Canvas frame(96, 96);
        frame.Fill(RoundRect(1, 1, 95, 95, 20), Tone(r.color, -0.35f));
        frame.Fill(RoundRect(5, 5, 91, 91, 17), Lit(r.color, 5, 91, 0.35f));
        frame.Fill(RoundRect(10, 10, 86, 86, 13), [&](float, float y) {
            const Rgba c = Tone(r.color, 0.5f - 0.35f * std::clamp((y - 10) / 76, 0.0f, 1.0f));
            return Rgba{c.r, c.g, c.b, 1};
        });
        w.Save(std::string("UI/RarityFrame") + r.name, frame, {26, 26, 26, 26});

        // The obtained-item card: a dark face inside a rim of the rarity.
        Canvas border(128, 160);
        border.Fill(RoundRect(1, 1, 127, 159, 22), Tone(r.color, -0.3f));
        border.Fill(RoundRect(5, 5, 123, 155, 19), Hex(r.color));
        border.Fill(RoundRect(11, 11, 117, 149, 15), [&](float, float y) {
            const float t = std::clamp((y - 11) / 138, 0.0f, 1.0f);
            const Rgba top = Hex(0x3a3050), low = Hex(0x1f1a2b);
            return Rgba{top.r + (low.r - top.r) * t, top.g + (low.g - top.g) * t, top.b + (low.b - top.b) * t,
                        1};
        });
        border.Fill(Disc(64, 66, 44), Rgba{Hex(r.color).r, Hex(r.color).g, Hex(r.color).b, 0.22f});
        w.Save(std::string("UI/RarityBorder") + r.name, border, {32, 32, 32, 32});

        // The rarity's logo: a banner with one star per step of rarity.
        Canvas logo(192, 72);
        logo.Fill(Polygon({{4, 14}, {28, 14}, {28, 62}, {4, 62}, {14, 38}}), Tone(r.color, -0.4f));
        logo.Fill(Polygon({{188, 14}, {164, 14}, {164, 62}, {188, 62}, {178, 38}}), Tone(r.color, -0.4f));
        logo.Fill(RoundRect(20, 6, 172, 58, 12), Tone(r.color, -0.25f));
        logo.Fill(RoundRect(20, 4, 172, 54, 12), Lit(r.color, 4, 54, 0.3f));
        const float step = 30, first = 96 - step * (r.stars - 1) / 2.0f;
        for (int i = 0; i < r.stars; ++i) {
            const float cx = first + step * i;
            logo.Fill(Star(cx + 1, 31, 6, 13, 5), kShade);
            logo.Fill(Star(cx, 29, 6, 13, 5), Hex(0xfffaf0));
        }
        w.Save(std::string("UI/RarityLogo") + r.name, logo);
    }
}

// ---- the stat panel's four stats ----

void DrawStats(Writer& w) {
    auto stat = [&](const char* name, unsigned color, const Canvas::Inside& glyph) {
        Canvas icon(96, 96);
        icon.Fill(RoundRect(2, 4, 94, 94, 22), Tone(color, -0.35f));
        icon.Fill(RoundRect(2, 2, 94, 90, 22), Lit(color, 2, 90));
        icon.Fill([&](float x, float y) { return glyph(x - 2, y - 3); }, kShade);
        icon.Fill(glyph, kWhite);
        w.Save(name, icon);
    };
    stat("UI/StatMelee", kCoral,
         Union({RoundRect(24, 30, 72, 70, 12), RoundRect(16, 42, 32, 62, 7), Segment(72, 50, 84, 50, 4)}));
    stat("UI/StatSword", kSky,
         Union({Polygon({{74, 12}, {84, 16}, {40, 66}, {32, 58}}), Segment(22, 52, 44, 74, 5),
                Segment(30, 66, 16, 80, 6)}));
    stat("UI/StatDefense", kTeal,
         Polygon({{48, 12}, {78, 22}, {76, 50}, {66, 70}, {48, 84}, {30, 70}, {20, 50}, {18, 22}}));
    stat("UI/StatFruit", kPlum,
         Union({Disc(48, 54, 28), Polygon({{44, 26}, {52, 12}, {58, 14}, {52, 28}}), Disc(64, 22, 7)}));
}

// ---- the HUD's menu buttons ----

void DrawMenuIcons(Writer& w) {
    auto menu = [&](const char* name, unsigned color, const Canvas::Inside& glyph,
                    const Canvas::Inside& detail = nullptr) {
        Canvas icon(128, 128);
        icon.Fill([&](float x, float y) { return glyph(x - 3, y - 5); }, kShade);
        icon.Fill(glyph, Lit(color, 10, 118, 0.3f));
        if (detail) icon.Fill(detail, Tone(color, -0.45f));
        w.Save(name, icon);
    };
    menu("UI/MenuInventory", kWood,
         Union({RoundRect(22, 44, 106, 112, 20),
                Minus(Ring(64, 44, 16, 26), [](float, float y) { return y > 44; })}),
         Union({RoundRect(22, 62, 106, 70, 3), RoundRect(56, 58, 72, 78, 4)}));
    menu(
        "UI/MenuStats", kCoral,
        Union({RoundRect(18, 72, 42, 110, 5), RoundRect(52, 52, 76, 110, 5), RoundRect(86, 30, 110, 110, 5)}),
        Polygon({{20, 56}, {62, 22}, {58, 14}, {80, 14}, {76, 36}, {70, 30}, {26, 64}}));
    menu("UI/MenuSkin", kPlum,
         Polygon({{40, 18},
                  {54, 26},
                  {74, 26},
                  {88, 18},
                  {116, 40},
                  {102, 62},
                  {92, 56},
                  {92, 112},
                  {36, 112},
                  {36, 56},
                  {26, 62},
                  {12, 40}}),
         Minus(Disc(64, 26, 12), [](float, float y) { return y < 26; }));
    menu("UI/MenuStore", kTeal, RoundRect(20, 50, 108, 114, 8),
         Union({Polygon({{14, 52}, {26, 20}, {102, 20}, {114, 52}}), RoundRect(52, 72, 76, 114, 4)}));
    menu("UI/MenuDaily", kRed, RoundRect(16, 24, 112, 114, 14),
         Union({RoundRect(16, 24, 112, 50, 12), RoundRect(34, 12, 44, 36, 4), RoundRect(84, 12, 94, 36, 4),
                Star(64, 82, 9, 20, 5)}));
    menu("UI/MenuOnline", kGold, RoundRect(18, 50, 110, 114, 10),
         Union({RoundRect(12, 38, 116, 58, 6), RoundRect(56, 38, 72, 114, 3), Disc(48, 30, 12),
                Disc(80, 30, 12)}));
    menu("UI/MenuSpin", kSky, Disc(64, 64, 50),
         Union({Segment(64, 14, 64, 114, 4), Segment(14, 64, 114, 64, 4), Segment(29, 29, 99, 99, 4),
                Segment(99, 29, 29, 99, 4), Disc(64, 64, 10)}));
    menu("UI/MenuTreasure", kGold, RoundRect(16, 46, 112, 112, 10),
         Union({RoundRect(16, 40, 112, 58, 8), RoundRect(56, 52, 72, 76, 3), Disc(64, 84, 8)}));
    menu("UI/MenuMap", kSand,
         Polygon({{14, 28}, {46, 18}, {82, 28}, {114, 18}, {114, 100}, {82, 110}, {46, 100}, {14, 110}}),
         Union({Segment(46, 18, 46, 100, 2), Segment(82, 28, 82, 110, 2), Segment(34, 70, 58, 56, 4),
                Segment(58, 56, 72, 76, 4), Segment(72, 76, 94, 50, 4)}));
    menu("UI/MenuQuest", kSand, RoundRect(24, 16, 104, 112, 10),
         Union({RoundRect(58, 32, 70, 76, 5), Disc(64, 92, 7)}));
    menu("UI/MenuMore", kCream,
         Union(
             {RoundRect(20, 26, 108, 44, 9), RoundRect(20, 55, 108, 73, 9), RoundRect(20, 84, 108, 102, 9)}));
}

// ---- the store's two chests ----

// The chest in the coordinates of its whole picture (192 x 160), drawn onto
// a canvas whose top row is the picture's row `top`: the whole chest for the
// store, and its box and lid as the parts of the opening's skeleton.
struct ChestLook {
    unsigned body, band, lock;
};

Canvas::Inside Up(const Canvas::Inside& inside, float top) {
    return [=](float x, float y) { return inside(x, y + top); };
}
Canvas::Paint LitAt(unsigned color, float y0, float y1, float lift, float top) {
    const Canvas::Paint paint = Lit(color, y0, y1, lift);
    return [=](float x, float y) { return paint(x, y + top); };
}

void DrawChestBox(Canvas& c, const ChestLook& k, float top) {
    c.Fill(Up(RoundRect(20, 142, 172, 156, 7), top), Rgba{0, 0, 0, 0.22f});
    c.Fill(Up(RoundRect(16, 70, 176, 148, 10), top), Tone(k.body, -0.35f));
    c.Fill(Up(RoundRect(20, 74, 172, 144, 8), top), LitAt(k.body, 74, 144, 0.2f, top));
    // The dark inside shows above the front once the lid has lifted.
    c.Fill(Up(RoundRect(22, 70, 170, 78, 3), top), Tone(k.body, -0.6f));
    for (float y : {96.0f, 120.0f}) c.Fill(Up(RoundRect(22, y, 170, y + 3, 1.5f), top), Tone(k.body, -0.25f));
    for (float x : {40.0f, 140.0f}) {
        c.Fill(Up(RoundRect(x, 74, x + 14, 148, 3), top), Tone(k.band, -0.3f));
        c.Fill(Up(RoundRect(x + 2, 74, x + 12, 146, 3), top), LitAt(k.band, 74, 148, 0.35f, top));
    }
    c.Fill(Up(RoundRect(80, 76, 112, 104, 8), top), Tone(k.lock, -0.35f));
    c.Fill(Up(RoundRect(82, 76, 110, 100, 7), top), LitAt(k.lock, 76, 100, 0.4f, top));
    c.Fill(Up(Union({Disc(96, 86, 5), RoundRect(94, 88, 98, 96, 1.5f)}), top), kInk);
}

void DrawChestLid(Canvas& c, const ChestLook& k, float top) {
    c.Fill(Up(RoundRect(18, 22, 174, 76, 30), top), Tone(k.body, -0.35f));
    c.Fill(Up(RoundRect(22, 24, 170, 72, 26), top), LitAt(k.body, 24, 72, 0.3f, top));
    for (float x : {40.0f, 140.0f}) {
        c.Fill(Up(RoundRect(x, 22, x + 14, 78, 3), top), Tone(k.band, -0.3f));
        c.Fill(Up(RoundRect(x + 2, 22, x + 12, 76, 3), top), LitAt(k.band, 22, 78, 0.35f, top));
    }
    c.Fill(Up(RoundRect(14, 68, 178, 80, 4), top), Tone(k.band, -0.3f));
    c.Fill(Up(RoundRect(14, 68, 178, 77, 4), top), LitAt(k.band, 68, 77, 0.35f, top));
    // The hasp hanging from the lid's rim over the lock.
    c.Fill(Up(RoundRect(88, 68, 104, 84, 4), top), Tone(k.lock, -0.35f));
    c.Fill(Up(RoundRect(90, 68, 102, 81, 3), top), LitAt(k.lock, 68, 81, 0.4f, top));
}

// Where the parts sit in the picture: the box from row 66, the lid from row 16.
constexpr float kBoxTop = 66, kBoxHeight = 94, kLidTop = 16, kLidHeight = 68;

void DrawChest(Writer& w, const std::string& name, const ChestLook& look) {
    Canvas chest(192, 160);
    DrawChestBox(chest, look, 0);
    DrawChestLid(chest, look, 0);
    w.Save("UI/" + name, chest);
    Canvas box(192, static_cast<int>(kBoxHeight));
    DrawChestBox(box, look, kBoxTop);
    w.Save("UI/" + name + "Box", box);
    Canvas lid(192, static_cast<int>(kLidHeight));
    DrawChestLid(lid, look, kLidTop);
    w.Save("UI/" + name + "Lid", lid);
}

// The light that pours out of an opened chest: a fan of soft rays upward.
void DrawChestShine(Writer& w) {
    Canvas shine(160, 140);
    shine.Fill(
        [](float x, float y) {
            const float dx = x - 80, dy = 140 - y;
            return dy > 0 && std::abs(dx) < 20 + dy * 0.45f;
        },
        [](float x, float y) {
            const float dx = x - 80, dy = 140 - y;
            const float a = std::atan2(dx, dy);
            const float rays = 0.55f + 0.45f * std::cos(a * 14);
            const float fade = std::clamp(1 - dy / 140, 0.0f, 1.0f);
            return Rgba{1, 0.96f, 0.78f, rays * fade * fade};
        });
    w.Save("UI/ChestShine", shine);
}

// The opening's skeleton of one chest: the shine behind, the box, and the
// lid hinged at its back left corner on the box. "close" rocks the shut
// chest, "open" throws the lid up and lets the light out. Positions in the
// player's units, y up, from the picture's centre.
nlohmann::ordered_json ChestSkeleton(const std::string& name) {
    using J = nlohmann::ordered_json;
    const float centre = 80;
    const float boxY = centre - (kBoxTop + kBoxHeight / 2);
    // The hinge: a tenth into the lid from its left and from its bottom.
    const float hingeX = 0.1f * 192 - 96, hingeY = centre - (kLidTop + 0.9f * kLidHeight);
    const auto key = [](float t, std::initializer_list<float> v) { return J{{"time", t}, {"value", J(v)}}; };
    const auto line = [](const char* bone, const char* property, J keys) {
        return J{{"bone", bone}, {"property", property}, {"keys", std::move(keys)}};
    };
    J bones = J::array({
        J{{"name", "shine"},
          {"sprite", "ChestShine"},
          {"position", {0, centre - 74}},
          {"scale", {0, 0}},
          {"size", {160, 140}},
          {"pivot", {0.5, 0}}},
        J{{"name", "box"}, {"sprite", name + "Box"}, {"position", {0, boxY}}, {"size", {192, kBoxHeight}}},
        J{{"name", "lid"},
          {"parent", "box"},
          {"sprite", name + "Lid"},
          {"position", {hingeX, hingeY - boxY}},
          {"size", {192, kLidHeight}},
          {"pivot", {0.1, 0.1}}},
    });
    J close =
        J{{"name", "close"},
          {"timelines", J::array({line("box", "rotation",
                                       J::array({key(0, {0}), key(0.15f, {-3}), key(0.3f, {3}),
                                                 key(0.45f, {-2}), key(0.6f, {0})})),
                                  line("lid", "rotation", J::array({key(0, {0}), key(0.6f, {0})})),
                                  line("shine", "scale", J::array({key(0, {0, 0}), key(0.6f, {0, 0})}))})}};
    J open = J{{"name", "open"},
               {"timelines",
                J::array({line("box", "rotation", J::array({key(0, {0}), key(0.5f, {0})})),
                          line("box", "scale",
                               J::array({key(0, {1, 1}), key(0.1f, {1.06f, 0.92f}),
                                         key(0.25f, {0.97f, 1.04f}), key(0.4f, {1, 1})})),
                          line("lid", "rotation",
                               J::array({key(0, {0}), key(0.18f, {48}), key(0.32f, {38}), key(0.5f, {42})})),
                          line("shine", "scale",
                               J::array({key(0, {0.2f, 0}), key(0.2f, {1.1f, 1.1f}), key(0.5f, {1, 1})}))})}};
    return J{{"type", "SkeletonData"},
             {"fields", {{"bones", bones}, {"animations", J::array({close, open})}}}};
}

void DrawChests(Writer& w) {
    DrawChest(w, "ChestWooden", {kWood, 0x8d8d8d, 0xb8b8b8});
    DrawChest(w, "ChestGolden", {0x8a2f2f, kGold, 0xfff1c4});
    DrawChestShine(w);
    for (const char* name : {"ChestWooden", "ChestGolden"})
        w.SaveData(std::string("Skeletons/") + name, ChestSkeleton(name));
}

// ---- the chest opening's effects and the store's small signs ----

void DrawStoreSigns(Writer& w) {
    // Rays of light round a centre, fading outward: behind an opened chest.
    Canvas rays(256, 256);
    rays.Fill(Disc(128, 128, 128), [](float x, float y) {
        const float dx = x - 128, dy = y - 128;
        const float d = std::hypot(dx, dy) / 128;
        const float a = std::atan2(dy, dx);
        const float ray = std::clamp(std::cos(a * 12) * 1.6f - 0.4f, 0.0f, 1.0f);
        return Rgba{1, 1, 1, ray * std::clamp(1 - d, 0.0f, 1.0f)};
    });
    w.Save("UI/Rays", rays);

    // A four-pointed sparkle with a soft core.
    Canvas spark(48, 48);
    spark.Fill(Disc(24, 24, 10), Rgba{1, 1, 1, 0.5f});
    spark.Fill(
        Union({Polygon({{24, 1}, {28, 20}, {47, 24}, {28, 28}, {24, 47}, {20, 28}, {1, 24}, {20, 20}})}),
        kWhite);
    w.Save("UI/Spark", spark);

    // The odds button's letter.
    Canvas info(64, 64);
    info.Fill(Union({Disc(32, 15, 6), RoundRect(26, 26, 38, 54, 5)}), kWhite);
    w.Save("UI/Info", info);

    // A fragment's mark on the item card: a broken shard.
    Canvas shard(48, 48);
    shard.Fill(Polygon({{6, 10}, {30, 4}, {42, 20}, {36, 44}, {12, 40}, {20, 26}}), Tone(kPlum, -0.3f));
    shard.Fill(Polygon({{10, 12}, {28, 8}, {38, 21}, {33, 40}, {15, 37}, {22, 26}}), Lit(kPlum, 8, 40, 0.4f));
    shard.Fill(Segment(22, 26, 33, 14, 1.5f), Rgba{1, 1, 1, 0.7f});
    w.Save("UI/FragmentMark", shard);
}

// ---- the quest-giver panel ----

void DrawQuestArt(Writer& w) {
    // A quest in the list: a cream strip, and a gold one with a wood rim and a
    // pointer for the quest whose details are shown.
    Canvas entry(96, 72);
    entry.Fill(RoundRect(1, 1, 95, 71, 18), Hex(kSand));
    entry.Fill(RoundRect(4, 4, 92, 66, 15), Hex(kCream));
    w.Save("UI/QuestEntry", entry, {24, 24, 24, 24});
    Canvas chosen(96, 72);
    chosen.Fill(RoundRect(1, 1, 95, 71, 18), Hex(kWood));
    chosen.Fill(RoundRect(5, 5, 91, 65, 14), Lit(kGold, 5, 65, 0.35f));
    chosen.Fill(Polygon({{8, 24}, {18, 36}, {8, 48}}), Hex(kWood));
    w.Save("UI/QuestEntrySelected", chosen, {24, 24, 24, 24});

    // The mark of the active quest: a teal seal with a white tick.
    Canvas mark(64, 64);
    mark.Fill(Disc(32, 32, 31), kWhite);
    mark.Fill(Disc(32, 32, 27), Hex(kTeal));
    mark.Fill(Union({Segment(18, 33, 28, 43, 4.5f), Segment(28, 43, 47, 22, 4.5f)}), kWhite);
    w.Save("UI/QuestActive", mark);
}

}  // namespace

void DrawPanelArt(Writer& w) {
    DrawFrames(w);
    DrawSigns(w);
    DrawIcons(w);
    DrawRarities(w);
    DrawStats(w);
    DrawMenuIcons(w);
    DrawChests(w);
    DrawStoreSigns(w);
    DrawQuestArt(w);
}

}  // namespace uiart
