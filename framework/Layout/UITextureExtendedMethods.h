#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string_view>

namespace engine {
class Texture;
}

namespace widgets {
class TextureWidget;
}

namespace BrightloomLib {

// Small operations on texture widgets. A null widget reads as zero and is left alone. Main thread only.
struct UITextureExtendedMethods {
    // The texture's pixel size.
    static engine::Vector2 GetScale(const engine::Texture* texture);
    // The widget's width and height.
    static engine::Vector2 GetScale(const widgets::TextureWidget* widget);
    // Width and height, truncated to whole units.
    static void SetScale(widgets::TextureWidget* widget, engine::Vector2 scale);
    // The y and x of the node's local scale.
    static float Height(const widgets::TextureWidget* widget);
    static float Widht(const widgets::TextureWidget* widget);
    static void SetPosition(widgets::TextureWidget* widget, engine::Vector3 position);
    static engine::Vector3 GetPosition(const widgets::TextureWidget* widget);
    static float X(const widgets::TextureWidget* widget);
    static float Y(const widgets::TextureWidget* widget);
    // Loads the texture at `path` through the app's resource loader into the widget and sizes the widget to its
    // pixels. False, with the reason logged, when there is no loader or no such texture; the widget keeps what it
    // showed.
    static bool LoadTexture(widgets::TextureWidget* widget, std::string_view path);
};

} // namespace BrightloomLib
