#pragma once

#include "engine/image/Image.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "widgets/assets/Atlas.h"
#include "widgets/core/Panel.h"
#include "widgets/core/SpriteWidget.h"
#include "widgets/core/UIRoot.h"
#include "widgets/render/WidgetRenderer.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace widgets::testing {

inline constexpr engine::Color32 Black{0, 0, 0, 255};
inline constexpr engine::Color32 Red{255, 0, 0, 255};
inline constexpr engine::Color32 Green{0, 255, 0, 255};
inline constexpr engine::Color32 Blue{0, 0, 255, 255};
inline constexpr engine::Color32 White{255, 255, 255, 255};
inline constexpr engine::Color32 Yellow{255, 255, 0, 255};

// An atlas texture of 64 x 32 pixels holding: "red", "green", "blue", "white" (solid 8 x 8 at the bottom);
// "arrow" (16 x 16 at x 32: red left half, blue right half, with a green top-left quarter) to see mirroring;
// "frame" (16 x 16 at x 48, border 4 on every side: yellow border, blue middle) for nine-slicing.
std::unique_ptr<engine::Texture> MakeAtlasTexture();
std::unique_ptr<Atlas> MakeAtlas(engine::Texture& texture);

// One engine, a headless screen of Width x Height, the renderer and widget renderer, a main camera looking at
// a UIRoot (so widget units are pixels, origin at the screen centre) that carries a Panel.
class WidgetFixture : public ::testing::Test {
protected:
    static constexpr int Width = 64;
    static constexpr int Height = 48;

    WidgetFixture();

    // Runs one frame through the engine and returns the whole screen.
    engine::Image Frame();

    // A child of `parent` (the root when null) at local (x, y) carrying a sprite of the test atlas.
    SpriteWidget& AddSprite(const std::string& spriteName, float x, float y, int width, int height,
                            engine::SceneObject* parent = nullptr, int depth = 0);
    Panel& AddPanel(const std::string& name, int depth, engine::SceneObject* parent = nullptr);
    // Pixel at widget coordinates (x, y) relative to the screen centre.
    static engine::Color32 At(const engine::Image& frame, int x, int y) {
        return frame.GetPixel(Width / 2 + x, Height / 2 + y);
    }

    engine::Engine TheEngine;
    engine::HeadlessRenderDevice Device{Width, Height};
    engine::Renderer TheRenderer{TheEngine, Device};
    WidgetRenderer Widgets{TheEngine, TheRenderer};
    std::unique_ptr<engine::Texture> AtlasTexture = MakeAtlasTexture();
    std::unique_ptr<Atlas> TestAtlas = MakeAtlas(*AtlasTexture);
    engine::SceneObject* CameraObject = nullptr;
    engine::SceneObject* Root = nullptr;
};

} // namespace widgets::testing
