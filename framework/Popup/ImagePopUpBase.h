#pragma once

#include "engine/core/Boxed.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "framework/Popup/PopUpBase.h"

namespace BrightloomLib {

// A popup that shows one picture (a news image, a promotion banner) with up to three buttons over its bottom
// and an optional close button. It is usable once Init has given it its picture; until then it shows what its
// template shows. While it closes, its buttons are blocked.
class ImagePopUpBase : public PopUpBase {
public:
    static void Reflect(engine::TypeBuilder<ImagePopUpBase>& type);

    // Button height as a percentage of the picture's height.
    int ButtonsHeightInPercents = 20;
    engine::Ref<engine::SceneObject> CancelButton;
    engine::Ref<engine::SceneObject> LaterButton;
    engine::Ref<engine::SceneObject> YesButton;
    engine::Ref<engine::SceneObject> CloseButton;
    bool ShowCloseButton = false;
    // The screen margin around the picture, as a percentage of the screen width.
    int MarginPercent = 5;

    engine::SceneObject* ObjectForOpenCloseAnimation() const override { return &GetSceneObject(); }
    void DisableTouches() override;

    virtual void OnTick(const engine::Boxed& value) = 0;
    // Init with three buttons.
    virtual void Init(engine::Texture* texture) { Init(texture, 3); }
    virtual void Init(engine::Texture* /*texture*/, int /*buttonCount*/) {}

protected:
    void Awake() override;
};

} // namespace BrightloomLib
