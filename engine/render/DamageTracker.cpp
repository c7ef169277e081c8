/*
 * Reduces a frame to the rectangles that differ from the last one. Update copies each draw item
 * into a snapshot, MarkChanged flags the snapshots with no partner in the other frame, and the
 * bounds of flagged ones, old and new, go through Coalesce to become a few separate rectangles.
 * The two snapshot lists then swap, so each call compares against the call before it and must see
 * frames in order.
 */
#include "engine/render/DamageTracker.h"

#include "engine/render/PixelRects.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

// Above this many cells the middle of the lists counts as changed instead of being matched item by item.
constexpr std::size_t MaxMatchCells = 1u << 18;
// Beyond this many rectangles pairwise merging costs more than drawing one bounding box.
constexpr std::size_t MaxRectsToMerge = 64;

// Merges overlapping rectangles of `rects`, in place, until none overlap, then the pairs that waste the least area
// until at most DamageTracker::MaxRects remain.
void Coalesce(std::vector<PixelRect>& rects) {
    std::erase_if(rects, [](const PixelRect& r) { return IsEmpty(r); });
    if (rects.size() > MaxRectsToMerge) {
        PixelRect all;
        for (const PixelRect& r : rects)
            all = BoundingUnion(all, r);
        rects.assign(1, all);
        return;
    }
    // Each pass makes one merge and starts over, as the grown rectangle may now overlap one
    // already checked. Every merge drops a rectangle, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rects.size() && !merged; ++j)
                if (Overlaps(rects[i], rects[j])) {
                    rects[i] = BoundingUnion(rects[i], rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
        if (!merged && rects.size() > DamageTracker::MaxRects) {
            std::size_t bestI = 0, bestJ = 1;
            long long bestWaste = -1;
            for (std::size_t i = 0; i < rects.size(); ++i)
                for (std::size_t j = i + 1; j < rects.size(); ++j) {
                    // The area of the union that neither rectangle covers: two 10 x 10 squares 10
                    // pixels apart in a row give 300 - 100 - 100 = 100. No pair overlaps here, so
                    // it is never negative and -1 can mean none yet.
                    const long long waste = Area(BoundingUnion(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
                    if (bestWaste < 0 || waste < bestWaste) {
                        bestWaste = waste;
                        bestI = i;
                        bestJ = j;
                    }
                }
            rects[bestI] = BoundingUnion(rects[bestI], rects[bestJ]);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestJ));
            merged = true;
        }
    }
}

} // namespace

void DamageTracker::MarkChanged() {
    const std::size_t n = _previous.size();
    const std::size_t m = _current.size();
    std::size_t prefix = 0;
    while (prefix < n && prefix < m && _previous[prefix].SameLook(_current[prefix]))
        ++prefix;
    std::size_t suffix = 0;
    // Bounded by what the prefix left, so no item counts twice: from A A to A the prefix takes one
    // and the suffix none, leaving one old item changed.
    while (suffix < n - prefix && suffix < m - prefix && _previous[n - 1 - suffix].SameLook(_current[m - 1 - suffix]))
        ++suffix;

    const std::size_t a = n - prefix - suffix;
    const std::size_t b = m - prefix - suffix;
    _oldChanged.assign(n, false);
    _newChanged.assign(m, false);
    std::fill_n(_oldChanged.begin() + static_cast<std::ptrdiff_t>(prefix), a, true);
    std::fill_n(_newChanged.begin() + static_cast<std::ptrdiff_t>(prefix), b, true);
    // With one middle empty there is nothing to match. The cell limit also keeps the shorter
    // middle to at most 511 items, so lengths fit 16 bits.
    if (a == 0 || b == 0 || (a + 1) * (b + 1) > MaxMatchCells)
        return;

    // Longest common subsequence of the middles; lcs[i][j] covers old items from i and new items from j.
    _lcs.assign((a + 1) * (b + 1), 0);
    const auto at = [&](std::size_t i, std::size_t j) -> std::uint16_t& { return _lcs[i * (b + 1) + j]; };
    for (std::size_t i = a; i-- > 0;)
        for (std::size_t j = b; j-- > 0;)
            at(i, j) = _previous[prefix + i].SameLook(_current[prefix + j])
                           ? static_cast<std::uint16_t>(at(i + 1, j + 1) + 1)
                           : std::max(at(i + 1, j), at(i, j + 1));
    // Walks one longest match and clears its flags. For P Q becoming Q P the tie skips old P, Q
    // matches, and P stays flagged in both lists.
    for (std::size_t i = 0, j = 0; i < a && j < b;) {
        if (_previous[prefix + i].SameLook(_current[prefix + j])) {
            _oldChanged[prefix + i] = false;
            _newChanged[prefix + j] = false;
            ++i;
            ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
}

std::span<const PixelRect> DamageTracker::Update(std::span<const DrawItem> items, std::span<const PixelRect> bounds,
                                                 const PixelRect& screen, bool full) {
    _current.clear();
    _current.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        const Texture* texture = item.MainTexture.Get();
        _current.push_back({item.Vertices, item.MainTexture.Id(), texture ? texture->Revision() : 0, item.Blend,
                            item.Clip, Intersection(bounds[i], screen)});
    }

    _damage.clear();
    if (full || !_hasPrevious) {
        _damage.push_back(screen);
    } else {
        MarkChanged();
        // Old bounds erase what an item left behind; new bounds draw it where it is now.
        for (std::size_t i = 0; i < _previous.size(); ++i)
            if (_oldChanged[i])
                _damage.push_back(_previous[i].Bounds);
        for (std::size_t i = 0; i < _current.size(); ++i)
            if (_newChanged[i])
                _damage.push_back(_current[i].Bounds);
        Coalesce(_damage);
    }
    _previous.swap(_current);
    _hasPrevious = true;
    return _damage;
}

} // namespace engine
