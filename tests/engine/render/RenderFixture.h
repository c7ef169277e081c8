#pragma once

#include "engine/render/DrawItemProducer.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace engine::testing {

// Hands the renderer whatever quads a test put in Items.
struct QuadProducer : DrawItemProducer {
    std::vector<DrawItem> Items;
    void CollectDrawItems(DrawList& list) override {
        for (const DrawItem& item : Items)
            list.Add(item);
    }
};

// An axis-aligned quad covering the whole of texture (or, without one, the vertex colour).
inline DrawItem Quad(float x, float y, float width, float height, Ref<Texture> texture = nullptr,
                     Color32 color = {255, 255, 255, 255}, int widgetDepth = 0) {
    DrawItem item;
    item.Vertices = {DrawVertex{{x, y}, {0.f, 0.f}, color}, DrawVertex{{x, y + height}, {0.f, 1.f}, color},
                     DrawVertex{{x + width, y + height}, {1.f, 1.f}, color},
                     DrawVertex{{x + width, y}, {1.f, 0.f}, color}};
    item.MainTexture = texture;
    item.Key.WidgetDepth = widgetDepth;
    return item;
}

inline std::unique_ptr<Texture> SolidTexture(Color32 color, int width = 4, int height = 4) {
    return std::make_unique<Texture>(Image(width, height, color));
}

// 8 x 8 pixels, one colour per quarter. (SDL's triangle path samples textures this small wrongly.)
inline Image Quadrants(Color32 bottomLeft, Color32 bottomRight, Color32 topLeft, Color32 topRight) {
    Image image(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            image.SetPixel(x, y, y < 4 ? (x < 4 ? bottomLeft : bottomRight) : (x < 4 ? topLeft : topRight));
    return image;
}

// One engine, a headless device of Width x Height and a renderer fed by Producer.
class RenderFixture : public ::testing::Test {
protected:
    static constexpr int Width = 64;
    static constexpr int Height = 48;

    RenderFixture() { Screen::SetSize(Width, Height); }

    void SetUp() override { TheRenderer.AddProducer(Producer); }

    // Runs one frame through the engine and returns the whole screen.
    Image Frame() {
        TheEngine.RunFrames(1);
        return TheRenderer.CaptureScreen();
    }

    Engine TheEngine;
    HeadlessRenderDevice Device{Width, Height};
    Renderer TheRenderer{TheEngine, Device};
    QuadProducer Producer;
};

} // namespace engine::testing
