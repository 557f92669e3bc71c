// The game's interface pictures, drawn from code into the generated assets
// folder at build time: round buttons, panels, bar ends, the small glyphs
// (jump, settings, lock, plus, currencies), the reward panels' art, the title
// art and one icon per skill the game's templates carry.
//   uiart --out DIR --assets DIR
//   uiart check --out DIR --assets DIR
// The panels' and the HUD's pictures are packed into one atlas (Writer.h);
// the check fails on a picture the assets name that the atlas lacks.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/storage/Png.h"
#include "engine/storage/RgbaImage.h"
#include "game/skills/BaseSkill.h"
#include "tools/uiart/PanelArt.h"
#include "tools/uiart/Writer.h"

namespace {

namespace fs = std::filesystem;
using namespace uiart;

const Rgba kWhite{1, 1, 1, 1};

// Coordinates in all these drawings are pixels with y growing downward, and a later Fill paints
// over an earlier one, so the order of the calls is the order of the layers.
void DrawShapes(Writer& w) {
    Canvas circle(128, 128);
    circle.Fill(Disc(64, 64, 62), kWhite);
    w.Save("UI/Circle", circle);

    Canvas ring(128, 128);
    ring.Fill(Ring(64, 64, 52, 62), kWhite);
    w.Save("UI/Ring", ring);

    // The corners have radius 18 and start one pixel in, so they end at 19. A border of 22 keeps
    // them out of the stretched part and leaves a middle strip of 64 - 44 = 20 pixels.
    Canvas panel(64, 64);
    panel.Fill(RoundRect(1, 1, 63, 63, 18), kWhite);
    w.Save("UI/Panel", panel, {22, 22, 22, 22});

    // A 47-pixel square with radius 23.5 is a full circle. The border of 23 leaves two pixels in
    // the middle to stretch, which turns the circle into a pill of any length.
    Canvas pill(48, 48);
    pill.Fill(RoundRect(0.5f, 0.5f, 47.5f, 47.5f, 23.5f), kWhite);
    w.Save("UI/Pill", pill, {23, 23, 23, 23});

    Canvas glow(128, 128);
    glow.Fill(Disc(64, 64, 64), [](float x, float y) {
        // Alpha is the square of the remaining distance: 1 at the centre, 0.25 at half the radius,
        // 0 at the rim. The clamp has to come before squaring, as a negative remainder would
        // square to a positive alpha.
        const float d = std::hypot(x - 64, y - 64) / 64;
        return Rgba{1, 1, 1, std::clamp(1 - d, 0.0f, 1.0f) * std::clamp(1 - d, 0.0f, 1.0f)};
    });
    w.Save("UI/Glow", glow);
}

void DrawGlyphs(Writer& w) {
    // Two chevrons rising over a shadow left on the ground: a leap, not an
    // upload arrow over a bar.
    Canvas jump(128, 128);
    // `top` is the y of the tip; the arms end 40 below it and the notch lies 20 below it. The
    // calls with 12 and 44 span y 12 to 52 and 44 to 84, leaving a 12-pixel gap on the centre
    // line.
    const auto chevron = [](float top) {
        return Polygon(
            {{64, top}, {106, top + 40}, {84, top + 40}, {64, top + 20}, {44, top + 40}, {22, top + 40}});
    };
    // An ellipse 60 wide and 14 high round (64, 110). Its top at y 103 stays clear of the lower
    // chevron's end at 84.
    const Canvas::Inside shadow = [](float x, float y) {
        const float dx = (x - 64) / 30, dy = (y - 110) / 7;
        return dx * dx + dy * dy <= 1;
    };
    jump.Fill(Union({chevron(12), chevron(44)}), kWhite);
    jump.Fill(shadow, Rgba{1, 1, 1, 0.55f});
    w.Save("UI/Jump", jump);

    Canvas gear(128, 128);
    std::vector<Canvas::Inside> teeth{Disc(64, 64, 40)};
    // Eight teeth, 45 degrees apart. Each starts at radius 36, inside the hub's 40, so no gap can
    // open between tooth and hub.
    for (int i = 0; i < 8; ++i) {
        const float a = i * kPi / 4;
        teeth.push_back(Segment(64 + 36 * std::cos(a), 64 + 36 * std::sin(a), 64 + 54 * std::cos(a),
                                64 + 54 * std::sin(a), 10));
    }
    // The hole is subtracted from the finished union, which leaves it transparent instead of
    // painted.
    gear.Fill(Minus(Union(teeth), Disc(64, 64, 17)), kWhite);
    w.Save("UI/Settings", gear);

    Canvas lock(128, 128);
    // The shackle is a ring with everything below y 52 cut away, exactly where the body begins.
    // The keyhole, a disc and a slot, is cut out of the body, so the background shows through it.
    lock.Fill(Union({Minus(Ring(64, 52, 20, 32), [](float, float y) { return y > 52; }),
                     Minus(RoundRect(26, 52, 102, 116, 12),
                           Union({Disc(64, 78, 9), RoundRect(60, 80, 68, 100, 3)}))}),
              kWhite);
    w.Save("UI/Lock", lock);

    Canvas plus(64, 64);
    plus.Fill(Disc(32, 32, 30), Hex(0x3fb950));
    plus.Fill(Union({RoundRect(14, 28, 50, 36, 3), RoundRect(28, 14, 36, 50, 3)}), kWhite);
    w.Save("UI/Plus", plus);

    Canvas gold(96, 96);
    // The rim is what the smaller face leaves uncovered: radius 46 less 38 is 8 pixels. The
    // copper-coloured coin below is built the same way.
    gold.Fill(Disc(48, 48, 46), Hex(0xc98a12));
    gold.Fill(Disc(48, 48, 38), Hex(0xf7c325));
    gold.Fill(Star(48, 48, 10, 24, 5), Hex(0xfde68a));
    w.Save("UI/Gold", gold);

    Canvas gem(96, 96);
    gem.Fill(Polygon({{48, 6}, {88, 36}, {48, 90}, {8, 36}}), Hex(0x1e9bd7));
    gem.Fill(Polygon({{48, 6}, {68, 36}, {48, 90}, {28, 36}}), Hex(0x67d4f5));
    gem.Fill(Polygon({{30, 14}, {66, 14}, {48, 6}}), Hex(0xc9f1ff));
    w.Save("UI/Gem", gem);

    Canvas coin(96, 96);
    coin.Fill(Disc(48, 48, 46), Hex(0x8f4d1c));
    coin.Fill(Disc(48, 48, 38), Hex(0xe9823a));
    coin.Fill(Polygon({{48, 22}, {70, 48}, {48, 74}, {26, 48}}), Hex(0xffd8a8));
    w.Save("UI/Coin", coin);

    // The revive popup: a heart inside its countdown, a film mark on the ad button.
    Canvas heart(128, 128);
    // The triangle's upper corners lie exactly on the discs' edges: each is 24 across and 10 down
    // from its disc's centre, and 24² + 10² = 26². Moving or resizing one shape alone puts a step
    // in the outline.
    heart.Fill(Union({Disc(44, 50, 26), Disc(84, 50, 26), Polygon({{20, 60}, {108, 60}, {64, 110}})}),
               Hex(0xe8473f));
    heart.Fill(Disc(40, 44, 8), Rgba{1, 1, 1, 0.45f});
    w.Save("UI/Heart", heart);

    Canvas video(96, 96);
    video.Fill(RoundRect(8, 22, 70, 74, 10), kWhite);
    video.Fill(Polygon({{70, 42}, {90, 28}, {90, 68}, {70, 54}}), kWhite);
    w.Save("UI/Video", video);

    // Stand-ins on the weapon buttons of weapons whose own icon is missing.
    Canvas fist(128, 128);
    fist.Fill(Union({RoundRect(30, 40, 98, 100, 18), RoundRect(22, 56, 44, 84, 10)}), kWhite);
    fist.Fill(
        Union({RoundRect(48, 40, 52, 70, 2), RoundRect(64, 40, 68, 70, 2), RoundRect(80, 40, 84, 70, 2)}),
        Rgba{0, 0, 0, 0.35f});
    w.Save("UI/Fighting", fist);

    Canvas sword(128, 128);
    sword.Fill(Union({Polygon({{100, 14}, {110, 18}, {50, 86}, {42, 78}}), Segment(30, 70, 58, 98, 6),
                      Segment(40, 88, 22, 106, 7)}),
               kWhite);
    w.Save("UI/Sword", sword);

    Canvas fruit(128, 128);
    fruit.Fill(Union({Disc(64, 72, 42), Polygon({{60, 32}, {70, 14}, {76, 16}, {68, 34}})}), kWhite);
    fruit.Fill(Union({Ring(64, 72, 20, 24), Segment(36, 60, 92, 60, 2.5f)}), Rgba{0, 0, 0, 0.3f});
    w.Save("UI/Fruit", fruit);

    // The stat panel's defense beside the three weapon glyphs.
    Canvas shield(128, 128);
    // The triangle starts at y 56 while the rectangle runs on to 64, so the two overlap and no
    // seam shows.
    const Canvas::Inside shieldShape =
        Union({RoundRect(24, 16, 104, 64, 10), Polygon({{24, 56}, {104, 56}, {64, 116}})});
    shield.Fill(shieldShape, kWhite);
    shield.Fill(Union({RoundRect(60, 26, 68, 96, 3), RoundRect(34, 42, 94, 50, 3)}), Rgba{0, 0, 0, 0.3f});
    w.Save("UI/Shield", shield);
}

// Warm sky over the sea with six islands on the horizon: the loading screen's picture.
void DrawTitleArt(Writer& w) {
    const int W = 1024, H = 576;
    Canvas art(W, H);
    // 576 * 0.62 puts the horizon at about y 357; sun, sea, islands and boat are all placed
    // relative to it.
    const float horizon = H * 0.62f;
    art.Fill([](float, float) { return true; },
             [=](float, float y) {
                 const float t = std::clamp(y / horizon, 0.0f, 1.0f);
                 const Rgba top = Hex(0x2d6cc0), bottom = Hex(0xffc48a);
                 return Rgba{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                             top.b + (bottom.b - top.b) * t, 1};
             });
    art.Fill(Disc(W * 0.5f, horizon, 120), Hex(0xffe7a3, 0.35f));
    // Centred on the horizon and drawn before the sea, which then covers its lower half.
    art.Fill(Disc(W * 0.5f, horizon, 84), Hex(0xfff1c4));
    art.Fill([=](float, float y) { return y >= horizon; },
             [=](float, float y) {
                 // 0 at the horizon and 1 at the bottom edge, taking the colour from (0.17, 0.45,
                 // 0.68) to the darker (0.12, 0.30, 0.58).
                 const float t = std::clamp((y - horizon) / (H - horizon), 0.0f, 1.0f);
                 return Rgba{0.12f + 0.05f * (1 - t), 0.45f - 0.15f * t, 0.68f - 0.1f * t, 1};
             });
    // Sunlight on the water: a soft glow under the sun and a few glints close
    // to the horizon, all above the loading bar and its label.
    const float glow = 64;
    art.Fill(
        [=](float x, float y) { return y >= horizon && y < horizon + glow && std::abs(x - W * 0.5f) < 90; },
        [=](float x, float y) {
            // Fades to nothing at the lower edge and at both sides, so the rectangular area shows
            // no border there. Under the sun's centre, 32 pixels down, `down` is 0.5 and the alpha
            // 0.4 * 0.25 = 0.1.
            const float down = 1 - (y - horizon) / glow;
            const float across = 1 - std::abs(x - W * 0.5f) / 90;
            return Hex(0xfff1c4, 0.4f * down * down * across);
        });
    // Pairs of distance below the horizon and half width: the first bar is 8 pixels down and 116
    // wide, and they narrow as they come nearer.
    const float glints[][2] = {{8, 58}, {19, 44}, {31, 30}, {44, 18}};
    for (const auto& [below, half] : glints)
        art.Fill(RoundRect(W * 0.5f - half, horizon + below, W * 0.5f + half, horizon + below + 3, 1.5f),
                 Hex(0xfff1c4, 0.5f));
    struct Isle {
        // `x` is the island's centre and `width` its full width; both are in pixels, as is the
        // height above the horizon.
        float x, width, height;
        unsigned color;
    };
    const Isle isles[] = {{120, 150, 60, 0x3f8f4a}, {290, 120, 90, 0x4b9e52},  {430, 90, 45, 0x5aa85a},
                          {640, 110, 70, 0x47974e}, {790, 160, 110, 0x3a8545}, {940, 100, 50, 0x4f9f55}};
    for (const Isle& isle : isles) {
        art.Fill(
            [=](float x, float y) {
                // `u` runs from -1 to 1 across the island. The outline is a parabola, zero at both
                // shores, pulled in a little by the cosine: a 60-pixel island is 60 high in the
                // middle and about 34.5 at u = 0.5.
                const float u = (x - isle.x) / (isle.width / 2);
                if (std::abs(u) > 1 || y > horizon + 4) return false;
                return y >= horizon - isle.height * (1 - u * u) * (0.75f + 0.25f * std::cos(u * 3));
            },
            Hex(isle.color));
        // The sand goes on after the land, whose foot reaches four pixels below the horizon; the
        // strip from 3 above to 5 below hides that edge.
        art.Fill(
            RoundRect(isle.x - isle.width / 2 - 6, horizon - 3, isle.x + isle.width / 2 + 6, horizon + 5, 4),
            Hex(0xf2d39b));
    }
    // A sail on the way.
    art.Fill(Polygon({{560, horizon + 52}, {610, horizon + 52}, {600, horizon + 64}, {570, horizon + 64}}),
             Hex(0x6b3f22));
    art.Fill(Polygon({{584, horizon - 4}, {584, horizon + 50}, {610, horizon + 50}}), Hex(0xfffaf0));
    w.Save("UI/TitleArt", art);
}

// ---- island travel ----

// One round icon per island: its land in its own colours on the sea, for the
// map's entries and the new-island popup.
void DrawIslandIcons(Writer& w) {
    // Local to this function; the skill icons further down use a different type of the same name.
    struct Look {
        unsigned land, hill, peak;
    };
    const Look looks[] = {{0x5aa85a, 0x3f8f4a, 0x3f8f4a}, {0x2f7a3c, 0x1f5e2c, 0x4b9e52},
                          {0xd9a566, 0x8a5a33, 0xb03a2e}, {0x5cc7c2, 0x3a9ec9, 0xfff1c4},
                          {0xf0c46a, 0xd89a48, 0xc07a38}, {0xe8f2fa, 0xa9cbe6, 0xffffff}};
    // The position in `looks` decides the file: looks[0] becomes Island1 and looks[5] Island6.
    // Reordering the table gives islands each other's colours, and the loop's bound has to match
    // its length.
    for (int i = 0; i < 6; ++i) {
        const Look& look = looks[i];
        Canvas icon(128, 128);
        icon.Fill(Disc(64, 64, 62), Hex(0x2a78b8));
        icon.Fill(Ring(64, 64, 56, 62), Hex(0xfff1c4, 0.9f));
        icon.Fill(Polygon({{22, 84}, {36, 60}, {60, 50}, {88, 54}, {106, 78}, {98, 90}, {30, 92}}),
                  Hex(0xf2d39b));
        // Lies inside the sand polygon drawn just before, so a rim of beach stays visible round
        // the land.
        icon.Fill(Polygon({{30, 82}, {44, 62}, {62, 54}, {84, 58}, {98, 78}, {90, 86}, {38, 88}}),
                  Hex(look.land));
        icon.Fill(Polygon({{44, 80}, {64, 34}, {86, 80}}), Hex(look.hill));
        icon.Fill(Polygon({{56, 52}, {64, 34}, {72, 52}, {64, 48}}), Hex(look.peak));
        // The lower wave is shorter, following the disc's curve: at y 100 it runs from x 40 to 88,
        // at y 108 from 48 to 80.
        for (float y : {100.0f, 108.0f})
            icon.Fill(RoundRect(40 + (y - 100), y, 88 - (y - 100), y + 3, 1.5f), Hex(0xfff1c4, 0.6f));
        // The name does not start with "UI/", so the writer stores it as a picture of its own,
        // outside the atlas.
        w.Save("Icons/Islands/Island" + std::to_string(i + 1), icon);
    }
}

// The ship marker of the map and its button: a hull under a sail.
void DrawShipGlyph(Writer& w) {
    Canvas glyph(64, 64);
    glyph.Fill(Polygon({{6, 42}, {58, 42}, {50, 54}, {14, 54}}), Hex(0x8a5a33));
    glyph.Fill(Polygon({{31, 6}, {31, 38}, {54, 38}}), Hex(0xfffaf0));
    glyph.Fill(Polygon({{28, 12}, {28, 38}, {12, 38}}), Hex(0xf2e6cc));
    // The mast comes last, to lie over the inner edge of the right sail and fill most of the gap
    // between the two sails.
    glyph.Fill(RoundRect(29, 4, 32, 42, 1), Hex(0x6b3f22));
    w.Save("UI/Ship", glyph);
}

// The island map's chart: a warm sea with wave marks, a compass rose and a
// rope border; the islands are the entries' icons laid over it.
void DrawSeaChart(Writer& w) {
    const int W = 960, H = 540;
    Canvas chart(W, H);
    chart.Fill(RoundRect(0, 0, W, H, 28), Hex(0xe9d3a4));
    // Inset by 14 on each side; what stays visible of the rectangle beneath is the border.
    chart.Fill(RoundRect(14, 14, W - 14, H - 14, 20), [=](float x, float y) {
        // Distance from the centre divided by 576. Even the canvas corner, about 551 away, stays
        // below 1, so the sea darkens outward without a colour leaving its range.
        const float t = std::hypot(x - W / 2.0f, y - H / 2.0f) / (W * 0.6f);
        return Rgba{0.32f - 0.1f * t, 0.62f - 0.12f * t, 0.78f - 0.1f * t, 1};
    });
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 9; ++col) {
            // Odd rows are shifted by 50, about half the column spacing of 105, so the marks do
            // not line up in columns.
            const float x = 70 + col * 105 + (row % 2) * 50, y = 60 + row * 70;
            // Keeps marks off the right border: a centre past x 900 is dropped, such as 70 + 8 *
            // 105 = 910.
            if (x > W - 60) continue;
            chart.Fill(Ring(x, y + 14, 12, 15), Hex(0xeaf6ff, 0.35f));
            chart.Fill(RoundRect(x - 16, y + 14, x + 16, y + 22, 2), Hex(0x3f88b8));
        }
    // The rose is drawn after the waves so that its disc covers those beneath it. With radius 50
    // and its centre 92 from both edges, it stays clear of the 14-pixel border.
    const float cx = W - 92, cy = H - 92;
    chart.Fill(Disc(cx, cy, 50), Hex(0xfff1c4, 0.85f));
    chart.Fill(Polygon({{cx, cy - 46}, {cx + 9, cy}, {cx, cy + 46}, {cx - 9, cy}}), Hex(0xb03a2e));
    chart.Fill(Polygon({{cx - 46, cy}, {cx, cy - 9}, {cx + 46, cy}, {cx, cy + 9}}), Hex(0x6b3f22));
    chart.Fill(Disc(cx, cy, 6), Hex(0xfff1c4));
    w.Save("Icons/Islands/SeaChart", chart);
}

// ---- skill icons ----

struct Look {
    unsigned background;
    // Called to build the shape, so LookOf constructs the geometry of the kind it returns and no
    // other.
    std::function<Canvas::Inside()> glyph;
};

// Matches anywhere in the name and minds case: "Ice" is found in "IceSpear" but not in "Slice".
bool Has(const std::string& name, std::initializer_list<const char*> words) {
    for (const char* word : words)
        if (name.find(word) != std::string::npos) return true;
    return false;
}

// The first match wins, so the order of the tests is their priority: a name with both "Dark" and
// "Blade" gets the dark look, not the sword. A new word has to be checked against the groups above
// it as well as its own. A name that matches nothing falls through to the fist, so there is always
// a glyph.
Look LookOf(const std::string& name) {
    if (Has(name, {"Flame", "Fire", "Burn", "Magma"}))
        return {0xd9480f, [] {
                    return Union({Polygon({{64, 14}, {94, 62}, {92, 90}, {64, 112}, {36, 90}, {34, 62}}),
                                  Polygon({{40, 40}, {52, 66}, {36, 66}})});
                }};
    if (Has(name, {"Ice", "Frost", "Freeze", "Snow", "Glacial"}))
        return {0x1c7ed6, [] {
                    std::vector<Canvas::Inside> arms;
                    // Each segment runs through the centre to both sides, so three of them, 60
                    // degrees apart, make six arms.
                    for (int i = 0; i < 3; ++i) {
                        const float a = i * kPi / 3;
                        arms.push_back(Segment(64 - 46 * std::cos(a), 64 - 46 * std::sin(a),
                                               64 + 46 * std::cos(a), 64 + 46 * std::sin(a), 6));
                    }
                    arms.push_back(Disc(64, 64, 12));
                    return Union(arms);
                }};
    // Before the sky's light: a sky cyclone is wind.
    if (Has(name, {"Whirlwind", "Cyclone"}))
        return {0x0b7285, [] {
                    // Each crescent is a disc less a smaller one set off centre. The two are
                    // shifted in opposite directions, the outer thick at the lower left and the
                    // inner at the upper right, which together read as a swirl.
                    return Union({Minus(Disc(64, 64, 46), Disc(72, 58, 34)),
                                  Minus(Disc(64, 64, 26), Disc(58, 70, 18)), Segment(20, 96, 52, 96, 6),
                                  Segment(30, 110, 70, 110, 6)});
                }};
    // Before the sky's light too: the sky thunder is lightning.
    if (Has(name, {"Electric", "Rumble", "Thunder", "Lightning"}))
        return {0xfab005, [] {
                    return Polygon({{76, 10}, {34, 70}, {60, 70}, {48, 118}, {96, 52}, {68, 52}});
                }};
    // "Lightning" contains "Light", so this test must stay below the lightning one.
    if (Has(name, {"Light", "Beam", "Ray", "Sky"})) return {0xf59f00, [] { return Star(64, 64, 20, 50, 8); }};
    // The cut disc sits about 23 pixels off centre and reaches past the rim, which opens the ring
    // into a moon.
    if (Has(name, {"Dark", "Black", "Shadow"}))
        return {0x5f3dc4, [] { return Minus(Disc(64, 64, 46), Disc(84, 52, 40)); }};
    if (Has(name, {"Water", "Wave", "Shower"}))
        return {0x1098ad, [] { return Union({Disc(64, 76, 32), Polygon({{64, 14}, {92, 66}, {36, 66}})}); }};
    if (Has(name, {"Sand", "Desert", "Smoke", "Tornado"}))
        return {0xb08968, [] {
                    // Four bars, 84, 68, 48 and 24 wide from top to bottom, form a funnel.
                    return Union({RoundRect(22, 30, 106, 44, 7), RoundRect(32, 54, 100, 68, 7),
                                  RoundRect(44, 78, 92, 92, 7), RoundRect(56, 100, 80, 112, 6)});
                }};
    if (Has(name, {"Bomb", "Explode", "Blast", "Mine", "Destruct"}))
        return {0xc92a2a, [] { return Union({Star(64, 68, 26, 48, 10), Disc(64, 68, 26)}); }};
    if (Has(name, {"Dragon", "Claw", "Leopard"}))
        return {0x2b8a3e, [] {
                    return Union({Segment(36, 24, 52, 104, 7), Segment(60, 20, 72, 108, 7),
                                  Segment(84, 24, 92, 104, 7)});
                }};
    // Steel on a deep blue: a grey disc read as a switched-off button.
    if (Has(name, {"Sword", "Slash", "Blade", "Cut", "Chop", "Hook", "Mace", "Impale", "Combo", "Execution"}))
        return {0x364fc7, [] {
                    return Union({Polygon({{100, 14}, {112, 18}, {50, 88}, {40, 78}}),
                                  Segment(30, 72, 58, 100, 6), Segment(40, 90, 20, 110, 8)});
                }};
    if (Has(name, {"Dash", "Rush", "Lunge", "Leap", "Step", "Tackle", "Kick", "Pounce"}))
        return {0x0ca678, [] {
                    return Union({Polygon({{24, 24}, {60, 64}, {24, 104}, {40, 104}, {76, 64}, {40, 24}}),
                                  Polygon({{60, 24}, {96, 64}, {60, 104}, {76, 104}, {112, 64}, {76, 24}})});
                }};
    if (Has(name, {"Buddha", "Palm", "Shield", "Buff", "Heal"}))
        return {0xe8590c, [] { return Minus(Disc(64, 64, 46), Union({Disc(64, 64, 30)})); }};
    // Fists and everything else: a clenched fist seen from the front, four
    // knuckles over the folded fingers and the thumb across them.
    return {0xe03131, [] {
                const Canvas::Inside hand = Union({RoundRect(28, 46, 100, 104, 16), Disc(40, 44, 12),
                                                   Disc(58, 40, 12), Disc(76, 40, 12), Disc(92, 46, 11)});
                // The upright creases run between neighbouring knuckles, for example x 49 between
                // the centres at 40 and 58. They are subtracted from the hand, so the disc and the
                // glyph's shadow show through.
                const Canvas::Inside creases =
                    Union({Segment(49, 34, 49, 66, 2.5f), Segment(67, 30, 67, 66, 2.5f),
                           Segment(85, 34, 85, 66, 2.5f), Segment(32, 70, 80, 70, 2.5f),
                           Segment(80, 70, 86, 88, 2.5f)});
                return Minus(hand, creases);
            }};
}

void DrawSkillIcon(Writer& w, const std::string& type) {
    const Look look = LookOf(type);
    Canvas icon(128, 128);
    icon.Fill(Disc(64, 64, 63), Hex(look.background));
    // A lighter face over the plain disc. It spans y 2 to 114 against the disc's 1 to 127, so the
    // darker rim is 1 pixel at the top and 13 at the bottom.
    icon.Fill(Disc(64, 58, 56), [&](float, float y) {
        const Rgba c = Hex(look.background);
        // Adds 0.18 to each channel at the top edge, falling evenly to 0 at the bottom; the result
        // is capped at 1 for backgrounds that are already bright.
        const float lift = 0.18f * (1 - std::clamp(y / 128, 0.0f, 1.0f));
        return Rgba{std::min(1.0f, c.r + lift), std::min(1.0f, c.g + lift), std::min(1.0f, c.b + lift), 1};
    });
    const Canvas::Inside glyph = look.glyph();
    // Testing the glyph at (x - 3, y - 4) moves the shape 3 right and 4 down. The shadow must be
    // filled before the white glyph, which covers most of it.
    icon.Fill([&](float x, float y) { return glyph(x - 3, y - 4); }, Rgba{0, 0, 0, 0.3f});
    icon.Fill(glyph, kWhite);
    w.Save("Icons/Skills/" + type, icon);
}

// Every component type in the templates that is a skill, and every skill
// icon a template names (a skill whose picture is not its kind's).
void CollectSkillTypes(const nlohmann::json& node, std::set<std::string>& out) {
    static const std::string kNamed = "Icons/Skills/";
    if (node.is_object()) {
        // Asking the type registry rather than matching names catches every registered class
        // derived from BaseSkill. A type the registry does not know yields null and is passed
        // over.
        if (auto t = node.find("type"); t != node.end() && t->is_string())
            if (const eng::TypeInfo* info = eng::TypeRegistry::Find(t->get<std::string>()))
                if (info->IsA(BaseSkill::StaticType())) out.insert(info->ShortName());
        if (auto a = node.find("asset"); a != node.end() && a->is_string()) {
            // Accepts exactly one path part after the prefix: "Icons/Skills/Foo" adds "Foo", while
            // the bare prefix and "Icons/Skills/A/B" add nothing. It shares the set with the
            // types, so a name found both ways is drawn once.
            const std::string path = a->get<std::string>();
            if (path.rfind(kNamed, 0) == 0 && path.size() > kNamed.size() &&
                path.find('/', kNamed.size()) == std::string::npos)
                out.insert(path.substr(kNamed.size()));
        }
        // Goes into every value, including those of a node that matched, because skills and icon
        // references can sit at any depth.
        for (const auto& [key, value] : node.items()) CollectSkillTypes(value, out);
    } else if (node.is_array()) {
        for (const auto& value : node) CollectSkillTypes(value, out);
    }
}

// `uiart check --assets DIR --out DIR`: fails naming each picture under UI/
// that the assets ask for and the atlas lacks.
int Check(const std::string& assets, const std::string& out) {
    const std::vector<std::string> names =
        AtlasSpriteNames(fs::path(out) / (std::string(Writer::kAtlas) + ".json"));
    // An empty list stands for an absent or unreadable atlas file as well as one without sprites.
    // Stopping here avoids reporting every reference in the assets as missing.
    if (names.empty()) {
        std::cerr << "uiart check: no atlas in " << out << "; run uiart first\n";
        return 1;
    }
    const std::vector<std::string> faults = MissingAtlasSprites(assets, names);
    for (const std::string& fault : faults) std::cerr << fault << "\n";
    return faults.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, assets;
    const bool check = argc > 1 && std::string(argv[1]) == "check";
    // Reads flag and value in pairs, starting after "check" when it is given. An unknown flag is
    // skipped together with its value, a last flag without a value is ignored, and a repeated flag
    // keeps its last value.
    for (int i = check ? 2 : 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--out") out = argv[i + 1];
        if (a == "--assets") assets = argv[i + 1];
    }
    // Exit code 2 is for wrong usage; a failed check or an atlas that does not fit gives 1.
    if (out.empty() || assets.empty()) {
        std::cerr << "usage: uiart [check] --out DIR --assets DIR\n";
        return 2;
    }
    if (check) return Check(assets, out);
    Writer w(out);
    DrawShapes(w);
    DrawGlyphs(w);
    DrawPanelArt(w);
    DrawTitleArt(w);
    DrawIslandIcons(w);
    DrawShipGlyph(w);
    DrawSeaChart(w);
    // A set, so each icon is drawn once and in name order, whatever order the directory walk
    // takes.
    std::set<std::string> skills;
    // The templates folder must exist, as the iterator throws otherwise. Files that do not parse
    // as JSON are passed over.
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(assets) / "templates")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
        if (!data.is_discarded()) CollectSkillTypes(data, skills);
    }
    for (const std::string& type : skills) DrawSkillIcon(w, type);
    // Has to come after the last drawing call, because packing takes in only what has been saved
    // by then.
    if (!w.Finish()) {
        std::cerr << "uiart: the UI pictures do not fit one atlas\n";
        return 1;
    }
    // Opening the file does not create its folder; UI exists by now because Finish has written the
    // atlas into it.
    std::ofstream manifest(fs::path(out) / "UI" / "manifest.txt");
    // Lists the names in the order they were saved, packed or not; the atlas itself is not among
    // them.
    for (const std::string& name : w.written()) manifest << name << "\n";
    std::cout << "uiart: " << w.written().size() << " pictures, " << skills.size() << " skill icons\n";
    return 0;
}
