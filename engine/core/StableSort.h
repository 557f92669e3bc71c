// A stable sort that never allocates, for the short lists sorted every frame
// (cameras, canvases): std::stable_sort takes a temporary buffer each call.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace eng {

template <class T, class Less>
void StableSortSmall(std::vector<T>& items, Less less) {
    for (size_t i = 1; i < items.size(); ++i)
        for (size_t j = i; j > 0 && less(items[j], items[j - 1]); --j) std::swap(items[j], items[j - 1]);
}

}  // namespace eng
