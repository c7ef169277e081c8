#pragma once

#include "engine/core/Boxed.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "framework/Popup/PopUpBase.h"

namespace BrightloomLib {

// A popup whose template is fully designed (the rate-this-app popup): the code only drives its backdrop and
// blocks its four buttons while it closes. YesButton is meant to be a press-and-hold guarded button, the others
// simple buttons; the popup reaches each only through its object.
class SimpleImagePopUpBase : public PopUpBase {
public:
    static void Reflect(engine::TypeBuilder<SimpleImagePopUpBase>& type);

    engine::Ref<engine::SceneObject> YesButton;
    engine::Ref<engine::SceneObject> LaterButton;
    engine::Ref<engine::SceneObject> CancelButton;
    engine::Ref<engine::SceneObject> CancelCrossButton;

    engine::SceneObject* ObjectForOpenCloseAnimation() const override { return &GetSceneObject(); }
    void DisableTouches() override;
    virtual void OnTick(const engine::Boxed& value) = 0;

protected:
    void Awake() override;
};

} // namespace BrightloomLib
