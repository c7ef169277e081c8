/*
 * Places a balloon beside a guarded button, shows a number of seconds on it and fades it out
 * before destroying it. Init finds the panel and prepares the timer, so it comes before the other
 * steps. DrawBanner then parents, scales, mirrors and positions the balloon for the button's
 * quarter. CreateHideAnimation builds the fade, whose ticks drive the panel's alpha and whose
 * completion destroys the object. The panel, timer and storyboards are tested before each later
 * use, as they may be missing.
 */
#include "framework/ChildLock/UIChildLockBannerBalloon.h"

#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "framework/Animations/ValueAnimations.h"
#include "framework/ChildLock/BannerQuarter.h"
#include "framework/StandardClassesExtended/SceneObjectExtendetMethods.h"
#include "widgets/core/UIRoot.h"
#include "widgets/core/Widget.h"

#include <algorithm>
#include <memory>
#include <string>

namespace BrightloomLib {
namespace {

constexpr float FadeSeconds = 0.7f;

// A button without a widget is taken as a point at its position.
std::array<engine::Vector3, 4> ButtonCorners(const UIButtonLockableBase& button) {
    if (const auto* widget = button.GetSceneObject().GetComponent<widgets::Widget>())
        return widget->WorldCorners();
    const engine::Vector3 position = button.GetTransform().Position();
    return {position, position, position, position};
}

// Takes all four corners, since on a rotated widget no fixed index is sure to be the highest.
float Top(const std::array<engine::Vector3, 4>& corners) {
    return std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
}

float Bottom(const std::array<engine::Vector3, 4>& corners) {
    return std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
}

} // namespace

// Tests the condition Init depends on, but changes nothing and logs nothing.
std::string UIChildLockBannerBalloon::UnusableReason() const {
    return GetSceneObject().GetComponent<widgets::Panel>() ? std::string() : "has no panel";
}

void UIChildLockBannerBalloon::Init() {
    _panel = GetSceneObject().GetComponent<widgets::Panel>();
    if (!_panel) {
        engine::Log::Error("UIChildLockBannerBalloon '" + GetSceneObject().Path() + "' has no panel attached");
        return;
    }
    _panel->Alpha = 1;
    // Reuses a timer already on the object, so a second Init does not add another.
    DispatcherTimer* timer = GetSceneObject().GetComponent<DispatcherTimer>();
    if (!timer)
        timer = &GetSceneObject().AddComponent<DispatcherTimer>();
    timer->Interval = engine::TimeSpan::FromMilliseconds(MillisecondsBeforeHide);
    timer->DestroyOnDisable = false;
    // Removing before adding keeps a single subscription however often Init runs.
    timer->Tick.Remove(this, &UIChildLockBannerBalloon::OnBeforeHideTick);
    timer->Tick.Add(this, &UIChildLockBannerBalloon::OnBeforeHideTick);
    _timerBeforeHide = timer;
}

void UIChildLockBannerBalloon::DrawBanner(UIButtonLockableBase& button) {
    engine::SceneObject& buttonObject = button.GetSceneObject();
    GetSceneObject().SetParent(&buttonObject, true);
    const widgets::UIRoot* root = buttonObject.GetComponentInParent<widgets::UIRoot>();
    const float rootScale = root ? root->GetTransform().LocalScale().x : 1.f;
    const float buttonScale = buttonObject.GetTransform().LossyScale().x;
    // Dividing by the button's lossy scale cancels what the balloon inherits from its new parent;
    // a zero scale counts as 1 to avoid dividing by zero. With a screen twice the default width, a
    // default scale of 1, a button scale of 0.5 and a root scale of 0.25, this gives 2 * 1 / 0.5 *
    // 0.25 = 1.
    const float scale = static_cast<float>(engine::Screen::Width()) / DefaultScreenSize.x * DefaultLocalScale.x /
                        (buttonScale != 0 ? buttonScale : 1.f) * rootScale;
    GetTransform().SetLocalScale({scale, scale, scale});
    if (widgets::Panel* panel = _panel.Get()) {
        panel->Depth = widgets::Panel::NextUnusedDepth();
        panel->Alpha = 1;
    }
    // Must run before the position is set below, because each branch also chooses the
    // _getYPosition used there.
    switch (QuarterOf(buttonObject.GetTransform().Position())) {
    case BannerQuarter::RightBottom:
        MakeRightBottom();
        break;
    case BannerQuarter::LeftBottom:
        MakeLeftBottom();
        break;
    case BannerQuarter::LeftTop:
        MakeLeftTop();
        break;
    case BannerQuarter::RightTop:
        MakeRightTop();
        break;
    }
    const Corners corners = ButtonCorners(button);
    const float left = std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const float right = std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const float width = right - left;
    const float height = Top(corners) - Bottom(corners);
    const engine::Vector2 shift = button.ChildLockBannerShift;
    // The shift is a fraction of the button's size. For a button spanning x 1 to 3 and y 0 to 1,
    // anchored at its bottom, a shift of (0.25, -0.5) gives x = 1 + 1 + 0.5 = 2.5 and y = 0 - 0.5
    // = -0.5. A button without a widget has no size, so its shift has no effect.
    GetTransform().SetPosition({left + width * 0.5f + shift.x * width, _getYPosition(corners) + shift.y * height, 0.f});
}

void UIChildLockBannerBalloon::MakeRightBottom() {
    SetRotations(QuarterEulerAngles(BannerQuarter::RightBottom));
    // In the lower quarters the balloon is anchored to the button's top edge, in the upper ones to
    // its bottom edge, so it sits on the side facing the middle of the screen.
    _getYPosition = Top;
}

void UIChildLockBannerBalloon::MakeLeftBottom() {
    SetRotations(QuarterEulerAngles(BannerQuarter::LeftBottom));
    _getYPosition = Top;
}

void UIChildLockBannerBalloon::MakeLeftTop() {
    SetRotations(QuarterEulerAngles(BannerQuarter::LeftTop));
    _getYPosition = Bottom;
}

void UIChildLockBannerBalloon::MakeRightTop() {
    SetRotations(QuarterEulerAngles(BannerQuarter::RightTop));
    _getYPosition = Bottom;
}

void UIChildLockBannerBalloon::SetSeconds(unsigned seconds) {
    if (widgets::SpriteWidget* sprite = Seconds.Get()) {
        // The number itself is the sprite name, so the atlas needs a sprite for each value shown:
        // 5 looks up "5".
        sprite->SpriteName = std::to_string(seconds);
        sprite->MakePixelPerfect();
    }
}

void UIChildLockBannerBalloon::SetSuffix(unsigned seconds) {
    if (widgets::SpriteWidget* sprite = Suffix.Get()) {
        // Only exactly 1 is singular; 0 takes the plural.
        sprite->SpriteName = seconds == 1 ? "singular_suffix" : "plural_suffix";
        sprite->MakePixelPerfect();
    }
}

void UIChildLockBannerBalloon::CreateHideAnimation() {
    // Stop does not raise Completed, so replacing a running fade does not destroy the balloon.
    if (Storyboard* running = _hideStoryboard.Get())
        running->Stop();
    // An interrupted fade leaves the alpha part-way, so it is set back to opaque.
    if (widgets::Panel* panel = _panel.Get())
        panel->Alpha = 1;
    if (DispatcherTimer* timer = _timerBeforeHide.Get())
        timer->Stop();
    auto fade = std::make_shared<DoubleAnimation>();
    fade->From = 1;
    fade->To = 0;
    fade->Duration = engine::TimeSpan::FromSeconds(FadeSeconds);
    fade->Tick.Add([this](const engine::Boxed& value) { OnFade(value); });
    // A storyboard is used once, so each call adds a new one. It is not begun here.
    auto& board = GetSceneObject().AddComponent<Storyboard>();
    board.Children.push_back(fade);
    board.Completed.Add(this, &UIChildLockBannerBalloon::OnFadeCompleted);
    _hideStoryboard = &board;
}

void UIChildLockBannerBalloon::OnFade(const engine::Boxed& value) {
    // The boxed value is a float, despite the name DoubleAnimation, and must be read as one.
    if (widgets::Panel* panel = _panel.Get())
        panel->Alpha = value.As<float>();
}

void UIChildLockBannerBalloon::OnFadeCompleted(engine::Object* /*sender*/, const engine::EventArgs& /*args*/) {
    // The zoom is stopped before the object that it animates is destroyed.
    if (Storyboard* zoom = _scalingStoryboard.Get())
        zoom->Stop();
    SceneObjectExtendetMethods::Destroy(&GetSceneObject());
}

// _getYPosition is left out of reflection; DrawBanner chooses it again on each call.
void UIChildLockBannerBalloon::Reflect(engine::TypeBuilder<UIChildLockBannerBalloon>& type) {
    type.Field("Seconds", &UIChildLockBannerBalloon::Seconds)
        .Field("Suffix", &UIChildLockBannerBalloon::Suffix)
        .Lookup("_panel", &UIChildLockBannerBalloon::_panel)
        .NotReflected("_getYPosition");
}

} // namespace BrightloomLib
