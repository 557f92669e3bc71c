// The rating prompt's saved record: whether the user has rated.
#pragma once

struct IARData {
    bool isRating = false;

    template <class V>
    void Visit(V& v) {
        v("isRating", isRating);
    }
    bool operator==(const IARData&) const = default;
};
