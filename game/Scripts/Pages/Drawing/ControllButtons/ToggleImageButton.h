#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "widgets/controls/ImageButton.h"
#include "widgets/core/SpriteWidget.h"
#include "widgets/input/IPointerHandler.h"

#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gridgami {

// A button with two looks on the image button and sprite of its own object: usual (the normal sprite) and active
// (the hover sprite shown as the normal one). What a tap does is the subclass's. Main thread only.
class ToggleImageButton : public engine::Component, public widgets::IPointerHandler {
public:
    static void Reflect(engine::TypeBuilder<ToggleImageButton>& type);

    bool Active() const { return IsActive; }
    // The active look.
    void ChangeState();
    // Back to the normal sprite, size and look remembered when the component was created.
    virtual void ReturnToUsualState();

    void OnClick() override;

protected:
    virtual void ClickBehaviour() = 0;
    void Awake() override;

    bool IsActive = false;
    engine::Ref<widgets::ImageButton> ImageButton;
    engine::Ref<widgets::SpriteWidget> BackgroundSprite;

private:
    std::string _defaultButtonSpriteName;
    engine::Vector2 _defaultDimensions;
};

} // namespace gridgami
