/*
 * Builds the scene and the test atlas that the widget tests share. The constructor body sets up a
 * camera and a UI root with a panel, after the engine, renderers and atlas have been built as
 * members. Tests then add sprites or panels below the root and call Frame to advance the engine
 * and read back the screen.
 */
#include "tests/widgets/support/WidgetFixture.h"

namespace widgets::testing {

std::unique_ptr<engine::Texture> MakeAtlasTexture() {
    engine::Image image(64, 32);
    image.Fill({0, 0, 8, 8}, Red);
    image.Fill({8, 0, 8, 8}, Green);
    image.Fill({16, 0, 8, 8}, Blue);
    image.Fill({24, 0, 8, 8}, White);
    image.Fill({32, 0, 8, 16}, Red);
    image.Fill({40, 0, 8, 16}, Blue);
    // The order of fills matters: this green square replaces the upper half of the red column just
    // drawn, because image rows run bottom-up.
    image.Fill({32, 8, 8, 8}, Green);
    image.Fill({48, 0, 16, 16}, Yellow);
    // Blue covers 52..59 by 4..11, leaving 4 yellow pixels on each side to match the border of
    // "frame".
    image.Fill({52, 4, 8, 8}, Blue);
    auto texture = std::make_unique<engine::Texture>(std::move(image));
    // Point filtering keeps neighbouring texels from blending, so tests can compare exact colours.
    texture->SetFilter(engine::FilterMode::Point);
    texture->SetName("test atlas");
    return texture;
}

std::unique_ptr<Atlas> MakeAtlas(engine::Texture& texture) {
    std::vector<AtlasSprite> sprites = {
        {.Name = "red", .Rect = {0, 0, 8, 8}},      {.Name = "green", .Rect = {8, 0, 8, 8}},
        {.Name = "blue", .Rect = {16, 0, 8, 8}},    {.Name = "white", .Rect = {24, 0, 8, 8}},
        {.Name = "arrow", .Rect = {32, 0, 16, 16}}, {.Name = "frame", .Rect = {48, 0, 16, 16}, .Border = {4, 4, 4, 4}},
    };
    // The atlas gets the texture by address. The fixture declares AtlasTexture ahead of TestAtlas,
    // so the texture is built first and destroyed last.
    return std::make_unique<Atlas>(&texture, std::move(sprites), "TestAtlas");
}

WidgetFixture::WidgetFixture() {
    engine::Screen::SetSize(Width, Height);
    CameraObject = &engine::SceneObject::Create("Camera");
    CameraObject->GetTransform().SetPosition({0.f, 0.f, -10.f});
    auto& camera = CameraObject->AddComponent<engine::Camera>();
    camera.IsMain = true;
    Root = &engine::SceneObject::Create("UI Root");
    Root->AddComponent<UIRoot>();
    Root->AddComponent<Panel>();
}

engine::Image WidgetFixture::Frame() {
    TheEngine.RunFrames(1);
    return TheRenderer.CaptureScreen();
}

SpriteWidget& WidgetFixture::AddSprite(const std::string& spriteName, float x, float y, int width, int height,
                                       engine::SceneObject* parent, int depth) {
    engine::SceneObject& object = engine::SceneObject::Create(spriteName, parent ? parent : Root);
    object.GetTransform().SetLocalPosition({x, y, 0.f});
    auto& sprite = object.AddComponent<SpriteWidget>();
    sprite.Atlas = TestAtlas.get();
    sprite.SpriteName = spriteName;
    sprite.Width = width;
    sprite.Height = height;
    sprite.Depth = depth;
    return sprite;
}

Panel& WidgetFixture::AddPanel(const std::string& name, int depth, engine::SceneObject* parent) {
    engine::SceneObject& object = engine::SceneObject::Create(name, parent ? parent : Root);
    auto& panel = object.AddComponent<Panel>();
    panel.Depth = depth;
    return panel;
}

} // namespace widgets::testing
