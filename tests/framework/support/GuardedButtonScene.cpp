/*
 * Builds a screen with guarded buttons and drives it along an exact timeline. The constructor
 * fills the global type registry, then makes the camera, the UI root and an inactive holder for
 * banner templates. Tests add buttons, queue input through At, and read the clicks map or
 * BannerCount. Until moves the scene's own clock, now, which has to stay in step with the frames
 * the engine has run.
 */
#include "tests/framework/support/GuardedButtonScene.h"

#include "engine/application/Application.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflection/EngineTypes.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "framework/ChildLock/UIChildLockBannerBalloon.h"
#include "framework/FrameworkTypes.h"
#include "widgets/WidgetTypes.h"
#include "widgets/core/Panel.h"
#include "widgets/core/SpriteWidget.h"
#include "widgets/core/UIRoot.h"
#include "widgets/core/Widget.h"

#include <cmath>

namespace BrightloomLib::testing {
GuardedButtonScene::GuardedButtonScene() {
    engine::Screen::SetSize(Width, Height);
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    // The registry is shared by the whole process, so it is emptied before this scene registers
    // its types.
    registry.Clear();
    engine::RegisterEngineTypes(registry);
    widgets::RegisterWidgetTypes(registry);
    RegisterFrameworkTypes(registry);
    engine::SceneObject& camera = engine::SceneObject::Create("Camera");
    camera.GetTransform().SetPosition({0, 0, -10});
    camera.AddComponent<engine::Camera>().IsMain = true;
    Root = &engine::SceneObject::Create("Root");
    Root->AddComponent<widgets::UIRoot>();
    Root->AddComponent<widgets::Panel>();
    Templates = &engine::SceneObject::Create("Templates", Root);
    // Switched off before anything is put under it, so template components never come alive.
    // BannerTemplate is made after this because it is parented here.
    Templates->SetActive(false);
    BannerTemplate = &FrameworkBannerTemplate("Banner");
}

GuardedButtonScene::~GuardedButtonScene() {
    // Focus and pause are process-wide; the next test starts with the app in front.
    engine::Application::ReportFocus(true);
    engine::Application::ReportPause(false);
    engine::TypeRegistry::Global().Clear();
}

engine::SceneObject& GuardedButtonScene::AddButtonObject(const std::string& name, float x, float y, float scale) {
    engine::SceneObject& object = engine::SceneObject::Create(name, Root);
    // Turns a screen pixel into an offset from the screen centre: x = 1060 on the 1920 wide screen
    // becomes 100, and y = 600 becomes 0.
    object.GetTransform().SetLocalPosition({x - Width / 2.f, y - Height / 2.f, 0});
    object.GetTransform().SetLocalScale({scale, scale, scale});
    object.AddComponent<engine::BoxCollider>();
    auto& widget = object.AddComponent<widgets::Widget>();
    widget.Width = 200;
    widget.Height = 200;
    widget.AutoResizeBoxCollider = true;
    // Called once the width and height are set, so the collider fits before any frame has run.
    widget.ResizeCollider();
    return object;
}

UIButtonLockable& GuardedButtonScene::AddButton(const std::string& name, float x, float y, float scale) {
    auto& button = AddButtonObject(name, x, y, scale).AddComponent<UIButtonLockable>();
    button.UseChildLock = true;
    button.ChildLockTemplate = BannerTemplate;
    CountClicks(button);
    return button;
}

void GuardedButtonScene::CountClicks(UIButtonSimpleBase& button) {
    // The handler keeps its own copy of the name, so a button renamed later still counts under the
    // name it had here.
    const std::string name = button.GetSceneObject().Name();
    button.Click.Add([this, name](engine::Object*, const engine::EventArgs&) {
        Clicks& count = clicks[name];
        ++count.Count;
        // Input is read at the moment of the click, which tells a click raised on or after release
        // from one raised while the pointer is still held.
        if (engine::Input::TouchCount() == 0 && !engine::Input::GetMouseButton(0))
            ++count.WithPointerUp;
    });
}

engine::SceneObject& GuardedButtonScene::FrameworkBannerTemplate(const std::string& name, bool withPanel) {
    engine::SceneObject& banner = engine::SceneObject::Create(name, Templates);
    if (withPanel)
        banner.AddComponent<widgets::Panel>();
    engine::SceneObject& background = engine::SceneObject::Create("Background", &banner);
    background.GetTransform().SetLocalPosition({107, -67, 0});
    auto& art = background.AddComponent<widgets::Widget>();
    art.Width = 320;
    art.Height = 200;
    engine::SceneObject& text = engine::SceneObject::Create("Text", &banner);
    engine::SceneObject& seconds = engine::SceneObject::Create("Seconds", &text);
    engine::SceneObject& suffix = engine::SceneObject::Create("Suffix", &text);
    // Added last because its fields point at the children made above.
    auto& balloon = banner.AddComponent<UIChildLockBannerBalloon>();
    balloon.Background = &background.GetTransform();
    balloon.Text = &text.GetTransform();
    balloon.Seconds = &seconds.AddComponent<widgets::SpriteWidget>();
    balloon.Suffix = &suffix.AddComponent<widgets::SpriteWidget>();
    return banner;
}

int GuardedButtonScene::BannerCount() {
    int count = 0;
    for (std::size_t i = 0; i < TheEngine.LiveScene().RootCount(); ++i)
        count += static_cast<int>(
            TheEngine.LiveScene().Root(i).GetComponentsInChildren<UIChildLockBannerBase>(false).size());
    return count;
}

void GuardedButtonScene::Until(double seconds) {
    const double left = seconds - now;
    if (left <= 1e-9)
        return;
    // Rounds the frame count up and stretches the frames evenly, so none is longer than Frame and
    // the last ends on time. For 0.04 s, 2.4 frames become 3 of 0.0133 s. The small subtraction
    // keeps a whole number of frames from gaining one through rounding error.
    const int frames = static_cast<int>(std::ceil(left / Frame - 1e-9));
    TheEngine.RunFrames(frames, left / frames);
    // Takes the requested time rather than a sum of frame lengths, so rounding errors do not build
    // up from call to call.
    now = seconds;
}

// Calls must come in rising time order. At(1.0) runs to 0.9833, performs the action and runs one
// frame of 1/60 s. If less than one Frame is left, the first Until does nothing and the final
// frame is shorter. If the time is not after now, the action runs but no frame follows it.
void GuardedButtonScene::At(double seconds, const std::function<void()>& action) {
    Until(seconds - Frame);
    action();
    Until(seconds);
}

} // namespace BrightloomLib::testing
