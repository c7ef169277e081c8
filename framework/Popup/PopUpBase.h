#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "framework/Animations/EasingFunction/EasingFunctionBase.h"
#include "framework/Animations/SimpleAnimationBase.h"
#include "framework/Animations/Storyboard.h"

#include <functional>
#include <initializer_list>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

// A popup on top of a page, made by the page's factories from a template; a page's PopUps list is its stack.
// It slides its animated node in from above when created and out downwards on Close, reporting the progress
// (0 closed, 1 open) through EnableDisableAnimationTick, blocks its buttons while closing and raises ClosedEvent
// when its object is destroyed. Main thread only.
class PopUpBase : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<PopUpBase>& type);

    // When false, popups appear and disappear without sliding.
    static bool AnimateOpenClose;
    float MaxAlphaForGrayBackground = 0.5f;
    engine::Event<> ClosedEvent;
    AnimationTickEventHandler EnableDisableAnimationTick;

    // The node that slides; null means the popup is shown at once and closes at once.
    virtual engine::SceneObject* ObjectForOpenCloseAnimation() const = 0;
    // Starts closing; `onComplete` (may be empty) runs once when the popup has gone, possibly in a later frame.
    virtual void Close(std::function<void()> onComplete);
    // Blocks the popup's buttons for the closing slide.
    virtual void DisableTouches() {}
    // Whether Close has been called: the buttons stay blocked from then on.
    bool IsClosing() const { return _closing; }

    // Seconds each slide takes.
    static constexpr float SlideSeconds = 0.6f;

protected:
    virtual void OnClosedEvent();
    // The creation hook: starts the opening routine when there is something to slide.
    void Awake() override;
    virtual engine::Routine OpenRoutine();
    // A stored completion runs once when the popup is deactivated (which its destruction includes).
    void OnDisable() override;
    void OnDestroy() override;

    // Disables the box collider of each present button that has one.
    static void DisableColliders(std::initializer_list<engine::SceneObject*> buttons);
    // Runs the stored completion, if any, after clearing it, so a completion that deactivates the popup is not
    // run again from inside that deactivation.
    void RunStoredCompletion();

private:
    void SlideIn(engine::SceneObject& node);
    void SlideOut(engine::SceneObject& node);
    // A storyboard on this popup's object moving the node's y from `from` to `to` and reporting the progress
    // through EnableDisableAnimationTick, mapped by `progress`.
    Storyboard& Slide(engine::SceneObject& node, float from, float to, EasingMode mode, float amplitude,
                      std::function<float(float)> progress);
    // Screen height over the popup root's own y scale: the distance that takes the node off the screen.
    float OffScreenDistance() const;

    std::function<void()> _onPopupDestroy;
    bool _closing = false;
    engine::Ref<Storyboard> _opening;
};

} // namespace BrightloomLib
