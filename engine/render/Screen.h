#pragma once

#include "engine/core/Event.h"
#include "engine/math/Rect.h"

namespace engine {

enum class ScreenOrientation { Portrait, Landscape };

// The output surface as game code sees it: size in pixels (origin bottom left), safe area, orientation and
// DPI. One per process; the host sets it at start and on every window resize. Main thread only.
class Screen {
public:
    static constexpr float DefaultDpi = 96.f;

    static int Width();
    static int Height();
    static float Dpi();
    // The whole screen on desktop, where nothing covers the window.
    static Rect SafeArea();
    // Landscape when the width is at least the height.
    static ScreenOrientation Orientation();

    // Raises Resized when the size changed. A non-positive side (a minimised window reports one) is ignored
    // with a warning, so camera maths never divides by zero.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);

    // Raised after the size changed; handlers read the new size from Screen.
    static Event<>& Resized();
};

} // namespace engine
