#pragma once

#include "framework/Pages/UIButtonLockableBase.h"
#include "widgets/input/IPointerHandler.h"

namespace BrightloomLib {

// The guarded button of the widget toolkit. It hears only the toolkit's pointer notifications, so no key can
// press, hold or complete it. A hold belongs to the one pointer (a finger or the left mouse button) that pressed
// the button while no other pointer was down; releasing it, dragging it off, any other pointer going down
// anywhere, deactivation, focus loss and minimising all end the hold without a click.
class UIButtonLockable : public UIButtonLockableBase, public widgets::IPointerHandler {
public:
    static void Reflect(engine::TypeBuilder<UIButtonLockable>& type);

    void Press() override;
    void Unpress() override;
    void FinishBanner() override;

    void OnClick() override;
    void OnPress(bool pressed) override;
    void OnDragOut(engine::SceneObject* dragged) override;

protected:
    void Update() override;
    bool HoldStillValid() const override;

private:
    static constexpr int NoPointer = -2;

    bool Held() const { return _pressedButton.Get() == &GetSceneObject(); }

    // The pointer holding this button; NoPointer when it is not held.
    int _pressingPointer = NoPointer;
};

} // namespace BrightloomLib
