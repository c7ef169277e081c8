/*
 * Places a balloon beside a lockable button, turned and shifted by the quarter of the screen the
 * button is in, and later fades it out and destroys it. Show, Reattach and Restart each bring it
 * to the front, make it opaque and prepare a new fade without starting it. Finish starts the
 * timer, its tick begins the fade, and the end of the fade destroys the scene object. Awake has to
 * run first, since it finds the panel and sets up the timer that the other steps use.
 */
#include "game/Scripts/Pages/MainMenu/CustomUIChildLockBannerBaloon.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "framework/Animations/ValueAnimations.h"
#include "framework/Pages/UIButtonLockableBase.h"
#include "framework/StandardClassesExtended/SceneObjectExtendetMethods.h"
#include "widgets/core/TextureWidget.h"

#include <memory>

namespace gridgami {

using BrightloomLib::BannerQuarter;
using BrightloomLib::IsRight;
using BrightloomLib::IsTop;
using BrightloomLib::QuarterOf;

// Names the same condition on which Awake gives up: without a panel there is nothing to fade.
std::string CustomUIChildLockBannerBaloon::UnusableReason() const {
    return GetSceneObject().GetComponent<widgets::Panel>() ? std::string() : "has no panel";
}

void CustomUIChildLockBannerBaloon::Awake() {
    _panel = GetSceneObject().GetComponent<widgets::Panel>();
    _transform = &GetTransform();
    _backgroundTransform = Background;
    if (!_panel) {
        engine::Log::Error("CustomUIChildLockBannerBaloon '" + GetSceneObject().Path() + "' has no panel attached");
        return;
    }
    _panel->Alpha = 1;
    // A timer already on the object is reused and set up again. It is not started here; that is
    // left to Finish.
    auto* timer = GetSceneObject().GetComponent<BrightloomLib::DispatcherTimer>();
    if (!timer)
        timer = &GetSceneObject().AddComponent<BrightloomLib::DispatcherTimer>();
    timer->Interval = engine::TimeSpan::FromMilliseconds(MillisecondsBeforeHide);
    timer->DestroyOnDisable = false;
    // Removed before it is added, so a reused timer that already has this handler does not call it
    // twice per tick.
    timer->Tick.Remove(this, &CustomUIChildLockBannerBaloon::OnHideTimerTick);
    timer->Tick.Add(this, &CustomUIChildLockBannerBaloon::OnHideTimerTick);
    _timerForHide = timer;
}

// Places the balloon afresh. The order matters: the background gets its natural size first,
// because its width sets the sideways shift here and its height is read by
// PlaceRotationsAndHeight, which in turn must set _yPosition before the position is applied.
void CustomUIChildLockBannerBaloon::Show(BrightloomLib::UIButtonLockableBase& button) {
    ShowAtFrontAndOpaque();
    float width = 0;
    if (engine::Transform* background = _backgroundTransform.Get())
        if (auto* picture = background->GetSceneObject().GetComponent<widgets::TextureWidget>()) {
            picture->MakePixelPerfect();
            width = static_cast<float>(picture->Width);
        }
    PlaceRotationsAndHeight(button);
    // Towards the screen centre: the mirrored tail then points back at the button, and the balloon stays on screen.
    const int side = engine::Mathf::RoundToInt(width / 3);
    const engine::Vector3 buttonPosition = ButtonPosition(button);
    const float x =
        buttonPosition.x + static_cast<float>(IsRight(QuarterOf(button.GetTransform().Position())) ? -side : side);
    GetTransform().SetLocalPosition({x, static_cast<float>(_yPosition), GetTransform().LocalPosition().z});
    PrepareFade();
}

// Moves the balloon under another button. The scale is set back to one after the change of parent,
// and because the button is now the parent, ButtonPosition gives zero and Show places the balloon
// around the button's own origin.
void CustomUIChildLockBannerBaloon::Reattach(BrightloomLib::UIButtonLockableBase& button) {
    GetSceneObject().SetParent(&button.GetSceneObject(), false);
    GetTransform().SetLocalScale(engine::Vector3::One());
    Show(button);
}

// Shows a balloon again for its button, switching the object back on if it was inactive.
// PrepareFade stops a countdown or fade still under way, so the balloon stays until the next
// Finish.
void CustomUIChildLockBannerBaloon::Restart(BrightloomLib::UIButtonLockableBase& button) {
    ShowAtFrontAndOpaque();
    GetSceneObject().SetActive(true);
    PlaceRotationsAndHeight(button);
    PrepareFade();
}

// Starts the countdown to the fade. Until this is called the balloon stays visible, as the calls
// that show it leave the timer stopped.
void CustomUIChildLockBannerBaloon::Finish() {
    if (BrightloomLib::DispatcherTimer* timer = _timerForHide.Get())
        timer->Begin();
}

void CustomUIChildLockBannerBaloon::ShowAtFrontAndOpaque() {
    if (widgets::Panel* panel = _panel.Get()) {
        panel->Depth = widgets::Panel::NextUnusedDepth();
        panel->Alpha = 1;
    }
}

// The button's position in the space that the balloon's local position is given in. A balloon
// under the button itself needs no conversion, since the button is the origin there; under another
// parent the world position is converted, and without a parent local and world space are the same.
engine::Vector3 CustomUIChildLockBannerBaloon::ButtonPosition(const BrightloomLib::UIButtonLockableBase& button) const {
    const engine::SceneObject* parent = GetSceneObject().Parent();
    if (parent == &button.GetSceneObject())
        return engine::Vector3::Zero();
    const engine::Vector3 world = button.GetTransform().Position();
    return parent ? parent->GetTransform().InverseTransformPoint(world) : world;
}

void CustomUIChildLockBannerBaloon::PlaceRotationsAndHeight(BrightloomLib::UIButtonLockableBase& button) {
    const BannerQuarter quarter = QuarterOf(button.GetTransform().Position());
    engine::Vector3 angles;
    switch (quarter) {
    case BannerQuarter::RightBottom:
        angles = _rightBottomEulerAngles;
        break;
    case BannerQuarter::LeftBottom:
        angles = _leftBottomEulerAngles;
        break;
    case BannerQuarter::RightTop:
        angles = _rightTopEulerAngles;
        break;
    // The left top quarter keeps the default angles: it is the way the balloon is drawn, and the
    // other three are turned from it.
    case BannerQuarter::LeftTop:
        break;
    }
    GetTransform().SetLocalEulerAngles(angles);
    if (engine::Transform* text = Text.Get())
        text->SetLocalEulerAngles(angles);
    float height = 0;
    if (engine::Transform* background = _backgroundTransform.Get()) {
        background->SetLocalEulerAngles({0, 0, 0});
        if (auto* picture = background->GetSceneObject().GetComponent<widgets::TextureWidget>())
            height = static_cast<float>(picture->Height);
    }
    const auto* collider = button.GetSceneObject().GetComponent<engine::BoxCollider>();
    const float buttonHeight = collider ? collider->Size.y : 0.f;
    const float y = ButtonPosition(button).y;
    // Half the button takes the offset from its centre to its edge, and a third of the picture is
    // added to that. A collider 120 high and a picture 90 high give 60 + 30 = 90, so the balloon
    // goes 90 below a button in the top half and 90 above one in the bottom half. A button without
    // a collider counts as having no height.
    const float offset = buttonHeight * 0.5f + height / 3;
    _yPosition = engine::Mathf::RoundToInt(IsTop(quarter) ? y - offset : y + offset);
}

// Brings the balloon back to fully visible with a fresh fade waiting. The old fade is stopped
// before the alpha is set, or its next step could dim the panel again, and the timer is stopped so
// that an earlier countdown cannot start the new fade.
void CustomUIChildLockBannerBaloon::PrepareFade() {
    if (BrightloomLib::Storyboard* running = _hideStoryboard.Get())
        running->Stop();
    if (widgets::Panel* panel = _panel.Get())
        panel->Alpha = 1;
    if (BrightloomLib::DispatcherTimer* timer = _timerForHide.Get())
        timer->Stop();
    auto fade = std::make_shared<BrightloomLib::DoubleAnimation>();
    fade->From = 1;
    fade->To = 0;
    fade->Duration = engine::TimeSpan::FromSeconds(FadeSeconds);
    fade->Tick.Add([this](const engine::Boxed& value) { OnFade(value); });
    auto& board = GetSceneObject().AddComponent<BrightloomLib::Storyboard>();
    // The storyboard shares ownership of the animation, which keeps it alive after this method
    // returns.
    board.Children.push_back(fade);
    board.Completed.Add(this, &CustomUIChildLockBannerBaloon::OnFadeCompleted);
    _hideStoryboard = &board;
}

// Starts the fade built by PrepareFade and stops the timer, so one Finish leads to one fade and a
// further tick cannot begin it again.
void CustomUIChildLockBannerBaloon::OnHideTimerTick(engine::Object* /*sender*/, const engine::EventArgs& /*args*/) {
    if (BrightloomLib::Storyboard* fade = _hideStoryboard.Get())
        fade->Begin();
    if (BrightloomLib::DispatcherTimer* timer = _timerForHide.Get())
        timer->Stop();
}

// Called with each value of the fade on its way from 1 to 0. The panel is looked up every time, so
// a missing one is simply passed over.
void CustomUIChildLockBannerBaloon::OnFade(const engine::Boxed& value) {
    if (widgets::Panel* panel = _panel.Get())
        panel->Alpha = value.As<float>();
}

// The faded balloon is destroyed and not just hidden, so its timer and storyboards go with the
// scene object and it cannot be shown again.
void CustomUIChildLockBannerBaloon::OnFadeCompleted(engine::Object* /*sender*/, const engine::EventArgs& /*args*/) {
    BrightloomLib::SceneObjectExtendetMethods::Destroy(&GetSceneObject());
}

void CustomUIChildLockBannerBaloon::Reflect(engine::TypeBuilder<CustomUIChildLockBannerBaloon>& type) {
    type.Field("Background", &CustomUIChildLockBannerBaloon::Background)
        .Field("Text", &CustomUIChildLockBannerBaloon::Text)
        .Lookup("_panel", &CustomUIChildLockBannerBaloon::_panel)
        .Lookup("_timerForHide", &CustomUIChildLockBannerBaloon::_timerForHide)
        .Lookup("_hideStoryboard", &CustomUIChildLockBannerBaloon::_hideStoryboard)
        .Lookup("_yPosition", &CustomUIChildLockBannerBaloon::_yPosition)
        .Lookup("_rightBottomEulerAngles", &CustomUIChildLockBannerBaloon::_rightBottomEulerAngles)
        .Lookup("_leftBottomEulerAngles", &CustomUIChildLockBannerBaloon::_leftBottomEulerAngles)
        .Lookup("_rightTopEulerAngles", &CustomUIChildLockBannerBaloon::_rightTopEulerAngles)
        .Lookup("_transform", &CustomUIChildLockBannerBaloon::_transform)
        .Lookup("_backgroundTransform", &CustomUIChildLockBannerBaloon::_backgroundTransform);
}

} // namespace gridgami
