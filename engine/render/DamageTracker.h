#pragma once

#include "engine/core/Object.h"
#include "engine/image/PixelRect.h"
#include "engine/render/DrawList.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// Finds what must be redrawn by comparing a frame's sorted draw list with the previous frame's. Items that
// appear in both, with the same texture (and texture revision), blend, corners, colours and clip, and in the
// same order relative to each other, are unchanged; the old and new bounds of every other item are damaged.
// A pixel outside the damage is covered by the same items in the same order in both frames, so it needs no
// redraw. Main thread only.
class DamageTracker {
public:
    // More rectangles than this are merged, trading some overdraw for fewer clears and passes.
    static constexpr std::size_t MaxRects = 8;

    // items is this frame's sorted list and bounds[i] the ScreenBounds of items[i]. Returns the rectangles to
    // redraw, inside screen and not overlapping one another: the whole screen when full is set or there is
    // no previous frame, none when nothing changed. Remembers this frame for the next call. The rectangles live
    // in the tracker until the next Update: every per-frame buffer is kept and reused, so a steady frame
    // allocates nothing.
    std::span<const PixelRect> Update(std::span<const DrawItem> items, std::span<const PixelRect> bounds,
                                      const PixelRect& screen, bool full);
    // The next Update reports the whole screen.
    void Reset() { _hasPrevious = false; }

private:
    struct Snapshot {
        std::array<DrawVertex, 4> Vertices;
        ObjectId Texture;
        std::uint64_t Revision = 0;
        BlendMode Blend = BlendMode::Alpha;
        std::optional<PixelRect> Clip;
        PixelRect Bounds;

        bool SameLook(const Snapshot& other) const {
            return Texture == other.Texture && Revision == other.Revision && Blend == other.Blend &&
                   Clip == other.Clip && Vertices == other.Vertices;
        }
    };

    // Marks in _oldChanged/_newChanged the items outside a common subsequence of the two lists.
    void MarkChanged();

    std::vector<Snapshot> _previous;
    std::vector<Snapshot> _current;
    bool _hasPrevious = false;
    std::vector<bool> _oldChanged;
    std::vector<bool> _newChanged;
    // The common-subsequence table of the lists' changed middles.
    std::vector<std::uint16_t> _lcs;
    std::vector<PixelRect> _damage;
};

} // namespace engine
