#pragma once

#include "engine/core/Boxed.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "framework/Popup/PopUpBase.h"

#include <string>

namespace BrightloomLib {

// A popup with a title, a message, up to three buttons (OK, Later, Cancel) and a cross, laid out on PopUpLayout,
// the node that slides. The buttons are the template's; whoever creates the popup listens to them. While it
// closes, all four buttons are blocked. The text operations do nothing here; the widget-toolkit popup fills them.
class TextPopUpBase : public PopUpBase {
public:
    static void Reflect(engine::TypeBuilder<TextPopUpBase>& type);

    engine::Ref<engine::SceneObject> CancelButton;
    engine::Ref<engine::SceneObject> LaterButton;
    engine::Ref<engine::SceneObject> OkButton;
    engine::Ref<engine::SceneObject> CrossCancel;
    engine::Ref<engine::SceneObject> PopUpLayout;

    engine::SceneObject* ObjectForOpenCloseAnimation() const override { return PopUpLayout.Get(); }
    void DisableTouches() override;

    virtual int Depth() const { return _depth; }
    virtual void SetDepth(int depth) { _depth = depth; }
    // Receives the open/close progress.
    virtual void OnTick(const engine::Boxed& value) = 0;
    virtual void SetButtonsCount(int /*count*/, bool /*okButtonLeft*/) {}
    virtual void SetTitle(const std::string& /*text*/) {}
    virtual void SetMessage(const std::string& /*text*/) {}
    virtual void SetOkButtonLable(const std::string& /*text*/) {}
    virtual void SetCancelButtonLable(const std::string& /*text*/) {}

protected:
    // Follows its own progress, then opens.
    void Awake() override;

private:
    int _depth = 0;
};

} // namespace BrightloomLib
