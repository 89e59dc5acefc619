#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace keyloom {

// Shortens a failing sequence while `fails` still holds for it, by delta debugging: chunks of
// half its length are taken out, then of a quarter, and so on down to single items, each size
// for as long as something comes out. The result fails, and taking out any one item of it
// makes it pass.
template <typename T, typename Fails>
std::vector<T> Shrink(std::vector<T> items, Fails fails) {
    for (std::size_t chunk = items.size() / 2; chunk > 0; chunk /= 2) {
        for (bool shortened = true; shortened;) {
            shortened = false;
            for (std::size_t start = 0; start < items.size();) {
                const auto first = items.begin() + static_cast<std::ptrdiff_t>(start);
                const auto last = start + chunk < items.size()
                                      ? first + static_cast<std::ptrdiff_t>(chunk)
                                      : items.end();
                std::vector<T> rest(items.begin(), first);
                rest.insert(rest.end(), last, items.end());
                if (fails(std::as_const(rest))) {
                    items = std::move(rest);
                    shortened = true;
                } else {
                    start += chunk;
                }
            }
        }
    }
    return items;
}

}  // namespace keyloom
