#pragma once

namespace widgets {

// How a panel limits its widgets to its clip region. Soft and alpha clipping are drawn as a hard clip: the
// renderer has clip rectangles, not per-pixel fades.
enum class PanelClipping { None, SoftClip, AlphaClip };

} // namespace widgets
