// The drawing kit of uiart: a float picture filled with covered shapes
// (4x4 samples a pixel) and the shapes themselves. y grows downward.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/storage/RgbaImage.h"

namespace uiart {

constexpr float kPi = 3.14159265f;

struct Rgba {
    float r, g, b, a;
};

// Takes 0xRRGGBB: 0xf2d39b has red 242/255, about 0.95. Alpha stays separate.
inline Rgba Hex(unsigned v, float a = 1) {
    return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, a};
}

// A float picture drawn with covered shapes, 4x4 samples per pixel.
class Canvas {
public:
    Canvas(int w, int h) : w(w), h(h), px(static_cast<size_t>(w) * h, Rgba{0, 0, 0, 0}) {}

    using Inside = std::function<bool(float, float)>;
    using Paint = std::function<Rgba(float, float)>;

    // Tests the shape at 16 points in each pixel and scales the paint's alpha by the share hit: 8
    // hits at alpha 0.5 blend at 0.25. Later calls draw over earlier ones.
    void Fill(const Inside& inside, const Paint& paint) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        hits += inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4) ? 1 : 0;
                if (hits == 0) continue;
                // Colour is sampled once, at the pixel's centre. On an edge pixel that may lie
                // outside the shape, so paints must cope with such points.
                Rgba c = paint(x + 0.5f, y + 0.5f);
                Over(px[static_cast<size_t>(y) * w + x], c, c.a * hits / 16.0f);
            }
    }
    void Fill(const Inside& inside, Rgba color) {
        Fill(inside, [color](float, float) { return color; });
    }

    eng::RgbaImage Image() const {
        eng::RgbaImage out;
        out.width = w;
        out.height = h;
        out.pixels.resize(px.size() * 4);
        for (size_t i = 0; i < px.size(); ++i) {
            const Rgba& c = px[i];
            // Stored straight (not premultiplied), as the renderer expects.
            const float a = std::clamp(c.a, 0.0f, 1.0f);
            // Undoes the premultiplying in Over; a clear pixel gets 0 instead of a division by
            // zero. Half-covered white holds 0.5 in red and alpha, and comes out as 255 and 128.
            const float k = a > 0 ? 1 / a : 0;
            out.pixels[i * 4 + 0] = static_cast<uint8_t>(std::lround(std::clamp(c.r * k, 0.0f, 1.0f) * 255));
            out.pixels[i * 4 + 1] = static_cast<uint8_t>(std::lround(std::clamp(c.g * k, 0.0f, 1.0f) * 255));
            out.pixels[i * 4 + 2] = static_cast<uint8_t>(std::lround(std::clamp(c.b * k, 0.0f, 1.0f) * 255));
            out.pixels[i * 4 + 3] = static_cast<uint8_t>(std::lround(a * 255));
        }
        return out;
    }

    const int w, h;

private:
    // Premultiplied "over".
    static void Over(Rgba& dst, Rgba src, float alpha) {
        // `src` is straight, `dst` premultiplied. `alpha` already holds src.a times the coverage,
        // so src.a is not read here.
        dst.r = src.r * alpha + dst.r * (1 - alpha);
        dst.g = src.g * alpha + dst.g * (1 - alpha);
        dst.b = src.b * alpha + dst.b * (1 - alpha);
        dst.a = alpha + dst.a * (1 - alpha);
    }
    std::vector<Rgba> px;
};

inline Canvas::Inside Disc(float cx, float cy, float r) {
    return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}
inline Canvas::Inside Ring(float cx, float cy, float r0, float r1) {
    return [=](float x, float y) {
        const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d >= r0 * r0 && d <= r1 * r1;
    };
}
inline Canvas::Inside RoundRect(float x0, float y0, float x1, float y1, float r) {
    return [=](float x, float y) {
        if (x < x0 || x > x1 || y < y0 || y > y1) return false;
        // How far the point lies into a corner's zone, 0 between the corners. In RoundRect(1, 1,
        // 95, 95, 26) the point (2, 2) gives 25 both ways, and 1250 exceeds 676, so it is outside.
        const float qx = std::max({x0 + r - x, 0.0f, x - (x1 - r)});
        const float qy = std::max({y0 + r - y, 0.0f, y - (y1 - r)});
        return qx * qx + qy * qy <= r * r;
    };
}
inline Canvas::Inside Polygon(std::vector<std::pair<float, float>> pts) {
    return [pts = std::move(pts)](float x, float y) {
        bool in = false;
        // j starts at the last point, which closes the outline. An empty list contains nothing.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const auto [xi, yi] = pts[i];
            const auto [xj, yj] = pts[j];
            // Each edge crossed to the right of the point flips `in`. A level edge fails the first
            // test, so the division never sees yj - yi as 0.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    };
}
inline Canvas::Inside Segment(float ax, float ay, float bx, float by, float r) {
    return [=](float x, float y) {
        const float dx = bx - ax, dy = by - ay;
        // The nearest place on the line, held between the ends, which makes round caps. The ends
        // must differ, as their squared distance is the divisor.
        const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        const float ex = x - (ax + t * dx), ey = y - (ay + t * dy);
        return ex * ex + ey * ey <= r * r;
    };
}
inline Canvas::Inside Star(float cx, float cy, float r0, float r1, int points, float turn = 0) {
    std::vector<std::pair<float, float>> pts;
    for (int i = 0; i < points * 2; ++i) {
        // With no turn the first outer point is at the top, since y grows downward. Five points
        // step by 36 degrees, outer and inner alternating.
        const float a = turn - kPi / 2 + i * kPi / points;
        const float r = i % 2 == 0 ? r1 : r0;
        pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return Polygon(pts);
}
// A point in several parts counts once, so a translucent fill of a union stays even where parts
// overlap.
inline Canvas::Inside Union(std::vector<Canvas::Inside> parts) {
    return [parts = std::move(parts)](float x, float y) {
        for (const auto& p : parts)
            if (p(x, y)) return true;
        return false;
    };
}
inline Canvas::Inside Minus(Canvas::Inside a, Canvas::Inside b) {
    return [=](float x, float y) { return a(x, y) && !b(x, y); };
}

}  // namespace uiart
